// What the parser takes from the build: the code page whose lead bytes the tag
// search respects, chosen per fuzz binary.
#include "common/build_identity.h"

namespace build_identity {

extern const unsigned int code_page = TOVAN_FUZZ_CODE_PAGE;

}  // namespace build_identity

// QMOD2.DLL to QMOD6.DLL: the modules whose paths a driver hands to QMOD1.
// Each is built from this file with its own number, which it answers when asked.
#include "qmod.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) std::int32_t WINAPI QueryModuleId() { return QMOD_MODULE_ID; }

static_assert(std::is_same_v<decltype(&QueryModuleId), qmod_query_module_id>);

// Korean texts of the custom-properties dialog.
#include "common/lang/custom_properties_texts.h"

namespace custom_properties_texts {

const char error_caption[] = "사용자 정의 오류 ";
const char invalid_definitions[] = "정의한 파일 내용이 올바르지 않습니다.\n기본값을 사용할 것입니다.";
const char quality_360[] = "품질 선택 - 고속";
const char quality_other[] = "품질 선택 - 고품질 ";

}  // namespace custom_properties_texts

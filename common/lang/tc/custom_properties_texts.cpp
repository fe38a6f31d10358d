// Traditional Chinese texts of the custom-properties dialog.
#include "common/lang/custom_properties_texts.h"

namespace custom_properties_texts {

const char error_caption[] = "自訂性質發生錯誤";
const char invalid_definitions[] = "自訂檔案的內容不正確。\n將會使用預設值。";
const char quality_360[] = "品質選項; 快速";
const char quality_other[] = "品質選項; 高品質 ";

}  // namespace custom_properties_texts

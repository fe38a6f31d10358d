// Traditional Chinese texts of the raster output device.
#include "common/lang/device_texts.h"

const char qmod1_missing_text[] = "未安裝 QMOD1.DLL。";
const char qmod1_missing_caption[] = "Kivadex 嚴重錯誤";

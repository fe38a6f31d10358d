// Korean texts of the raster output device.
#include "common/lang/device_texts.h"

const char qmod1_missing_text[] = "QMOD1.DLL이(가) 설치되어 있지 않습니다.";
const char qmod1_missing_caption[] = "Kivadex 심각한 오류";

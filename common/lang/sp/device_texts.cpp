// Spanish texts of the raster output device.
#include "common/lang/device_texts.h"

const char qmod1_missing_text[] = "No se ha instalado QMOD1.DLL.";
const char qmod1_missing_caption[] = "Serio error de Kivadex";

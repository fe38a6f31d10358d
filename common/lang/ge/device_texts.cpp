// German texts of the raster output device.
#include "common/lang/device_texts.h"

const char qmod1_missing_text[] = "Die Datei QMOD1.DLL ist nicht installiert.";
const char qmod1_missing_caption[] = "Schwerwiegender Kivadex-Fehler";

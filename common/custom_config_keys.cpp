// Names of the custom-configuration items shared by the dialog and the device.
#include "common/custom_config_keys.h"

const char* const custom_config_keys[custom_config_key_count] = {
    "RASTER_IE_File_Type",             // 0
    "RASTER_IE_Compression_Type",      // 1
    "RASTER_IE_Module_Name",           // 2
    "RASTER_RGB_Back_Color",           // 3
    "RASTER_ChangeColor",              // 4
    "RASTER_Draw2Black",               // 5
    "RASTER_ConvertColor1",            // 6
    "RASTER_ConvertColor2",            // 7
    "RASTER_ConvertColor3",            // 8
    "RASTER_RGB_Compare1_IndexColor",  // 9
    "RASTER_RGB_Compare2_IndexColor",  // 10
    "RASTER_RGB_Compare3_IndexColor",  // 11
    "RASTER_RGB_Swap1_IndexColor",     // 12
    "RASTER_RGB_Swap2_IndexColor",     // 13
    "RASTER_RGB_Swap3_IndexColor",     // 14
    "Device_ID",                       // 15
    "PaperKindMode_mk",                // 16
    "PaperKindMode_pk",                // 17
    "ColorCorrectMode",                // 18
    "CartrigeOpt",                     // 19, kept without the d: stored configurations use it
    "Color8Mode",                      // 20
    "GammaMode_360",                   // 21
    "BothSideProcess_360",             // 22
    "CutAdjustMode_360",               // 23
    "FeedOffset_360",                  // 24
    "InkDensity_360",                  // 25
    "PathDelayTime_360",               // 26
    "PaperThick_360",                  // 27
    "VacuumIndex_360",                 // 28
    "PlatenGapMode_360",               // 29
    "EjectRollerMode_360",             // 30
    "GammaMode_720",                   // 31
    "BothSideProcess_720",             // 32
    "CutAdjustMode_720",               // 33
    "FeedOffset_720",                  // 34
    "InkDensity_720",                  // 35
    "PathDelayTime_720",               // 36
    "PaperThick_720",                  // 37
    "VacuumIndex_720",                 // 38
    "PlatenGapMode_720",               // 39
    "EjectRollerMode_720",             // 40
};

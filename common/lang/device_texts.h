// Texts of the raster output device in the build's language and code page.
#pragma once

// The message box shown when the print processing module is missing.
extern const char qmod1_missing_text[];
extern const char qmod1_missing_caption[];

// Texts of the custom-properties dialog that its code sets or shows, in the
// build's language and code page.
#pragma once

namespace custom_properties_texts {

// Caption of every message box of the custom-properties dialogs.
extern const char error_caption[];
// The advanced definitions file was invalid and is replaced by the defaults.
extern const char invalid_definitions[];
// Quality shown in 1031 at exactly 360 dpi, and at every other resolution.
extern const char quality_360[];
extern const char quality_other[];

}  // namespace custom_properties_texts

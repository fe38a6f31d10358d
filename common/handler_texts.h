// Texts of the custom-properties dialog's export and import messages and file dialogs,
// in the build's language and code page.
#pragma once

namespace handler_texts {

extern const char* const export_not_saved;  // export before the settings were saved with OK
extern const char* const filter_words;      // file dialogs' filter: words, " (", file name, ")|*.px_||"
extern const char* const export_title;
extern const char* const export_folder_refused;
extern const char* const import_title;
extern const char* const import_own_file;
extern const char* const import_other_name;
extern const char* const import_unreadable;
extern const char* const import_invalid;

}  // namespace handler_texts

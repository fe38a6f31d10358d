// Libraries and exports that tests make missing.
#include "win32_ui.h"

#include <strings.h>

#include <set>
#include <string>
#include <utility>

namespace {

// Builds the key that both sets share: the folder is dropped at the last slash of either kind,
// letters are lowered and a name without a dot gets ".dll", so "C:\App\COLOR" and "color.dll" meet
// as "color.dll".
std::string base_name(const std::string& path) {
  std::size_t p = path.find_last_of("\\/");
  std::string name = p == std::string::npos ? path : path.substr(p + 1);
  // tolower is undefined for negative values, hence the step through unsigned char.
  for (char& c : name) c = static_cast<char>(::tolower(static_cast<unsigned char>(c)));
  if (name.find('.') == std::string::npos) name += ".dll";
  return name;
}

std::set<std::string>& missing_libraries() {
  static auto* s = new std::set<std::string>;
  return *s;
}

std::set<std::pair<std::string, std::string>>& missing_exports() {
  static auto* s = new std::set<std::pair<std::string, std::string>>;
  return *s;
}

}  // namespace

namespace win32 {

void set_library_missing(const std::string& name, bool missing) {
  if (missing)
    missing_libraries().insert(base_name(name));
  else
    missing_libraries().erase(base_name(name));
}

void set_export_missing(const std::string& library, const std::string& export_name, bool missing) {
  auto key = std::make_pair(base_name(library), export_name);
  if (missing)
    missing_exports().insert(key);
  else
    missing_exports().erase(key);
}

bool library_missing(const std::string& path_or_name) {
  return !missing_libraries().empty() && missing_libraries().count(base_name(path_or_name)) > 0;
}

// Only the library part ignores case; the export name has to match exactly. Values below 0x10000
// are ordinals, not pointers, and must not be read as text.
bool export_missing(HMODULE module, const char* export_name) {
  if (missing_exports().empty() || !export_name || reinterpret_cast<UINT_PTR>(export_name) < 0x10000) return false;
  char path[4096];
  DWORD n = GetModuleFileNameA(module, path, sizeof path);
  // An answer equal to the buffer size means a cut path, whose base name could be wrong, so the
  // export counts as present.
  if (n == 0 || n >= sizeof path) return false;
  return missing_exports().count(std::make_pair(base_name(path), std::string(export_name))) > 0;
}

// Sets all three switches on each call, so choosing one mode clears what the previous mode had
// set.
void set_colour_library(colour_library mode) {
  set_library_missing("color.dll", mode == colour_library::missing);
  set_export_missing("color.dll", "InitColorDLL", mode == colour_library::without_init);
  set_export_missing("color.dll", "DoColorDialog", mode == colour_library::without_dialog);
}

}  // namespace win32

// The host program's settings file.
#include "settings_file.h"

#include "output_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace plothost {

namespace {

std::string trimmed(const std::string& text) {
  const char* blanks = " \t\r";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

bool custom_datum_text(const DT_Custom_Data* data, std::string& text) {
  if (!data) return false;
  switch (data->get_type()) {
    case DK_CUSTOM_LONG:
      text = std::to_string(static_cast<const DT_Std_Long_Custom_Data*>(data)->get_value());
      return true;
    case DK_CUSTOM_BOOLEAN:
      text = static_cast<const DT_Std_Boolean_Custom_Data*>(data)->get_value() ? "true" : "false";
      return true;
    case DK_CUSTOM_DOUBLE: {
      char number[64];
      std::snprintf(number, sizeof number, "%.17g", static_cast<const DT_Std_Double_Custom_Data*>(data)->get_value());
      text = number;
      return true;
    }
    case DK_CUSTOM_STRING:
      text = static_cast<const DT_Std_String_Custom_Data*>(data)->get_value();
      return text.find('\n') == std::string::npos;
    default: return false;
  }
}

settings_lock::~settings_lock() {
  if (m_fd >= 0) close(m_fd);
}

bool settings_lock::acquire(const std::string& path, std::string& error) {
  // The folder is locked rather than the file, which is replaced by a new one
  // and need not exist yet.
  const std::string folder = folder_of(replaced_path(path));
  m_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int result = m_fd < 0 ? -1 : 0;
  while (result == 0 && (result = flock(m_fd, LOCK_EX)) != 0 && errno == EINTR) result = 0;
  if (m_fd < 0 || result != 0) {
    error = "cannot lock the settings file " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool read_settings_file(const std::string& path, custom_settings& out, std::string& error, std::vector<int>* lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the settings file " + path;
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string text = trimmed(line);
    if (text.empty() || text[0] == '#') continue;
    const std::size_t eq = text.find('=');
    const std::string key = eq == std::string::npos ? std::string() : trimmed(text.substr(0, eq));
    if (key.empty()) {
      error = path + ":" + std::to_string(number) + ": not KEY = VALUE: \"" + text + "\"";
      return false;
    }
    out.emplace_back(key, trimmed(text.substr(eq + 1)));
    if (lines) lines->push_back(number);
  }
  if (in.bad()) {
    error = "cannot read the settings file " + path;
    return false;
  }
  return true;
}

bool write_settings_file(const std::string& path, const DT_Custom_Configurations& configuration, std::string& error) {
  std::ostringstream text;
  text << "# plothost settings: the custom-configuration items of the plot configuration.\n"
          "# KEY = VALUE; a number, true or false, or a text. Used by --settings.\n";
  for (int i = 0; i < configuration.get_count(); ++i) {
    DT_Smart_Pointer<DT_Custom_Config_Item> item = configuration.get_item(i);
    std::string value;
    if (!item || !custom_datum_text(item->get_data().get(), value)) continue;
    text << item->get_name() << " = " << value << "\n";
  }
  std::string reason;
  if (!replace_whole(path, text.str(), reason)) {
    error = "cannot write the settings file " + path + ": " + reason + "; it is left as it was";
    return false;
  }
  return true;
}

}  // namespace plothost

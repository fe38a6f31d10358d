// The host program's settings file.
#include "settings_file.h"

#include <cstdio>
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
    default:
      return false;
  }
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

bool write_settings_file(const std::string& path, const DT_Custom_Configurations& configuration,
                         std::string& error) {
  std::ostringstream text;
  text << "# plothost settings: the custom-configuration items of the plot configuration.\n"
          "# KEY = VALUE; a number, true or false, or a text. Used by --settings.\n";
  for (int i = 0; i < configuration.get_count(); ++i) {
    DT_Smart_Pointer<DT_Custom_Config_Item> item = configuration.get_item(i);
    std::string value;
    if (!item || !custom_datum_text(item->get_data().get(), value)) continue;
    text << item->get_name() << " = " << value << "\n";
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text.str();
  out.close();
  if (!out) {
    error = "cannot write the settings file " + path;
    return false;
  }
  return true;
}

}  // namespace plothost

// The host program's settings file: every custom-configuration item of a plot
// configuration, one "KEY = VALUE" line each, kept between runs so that a later
// plot or a later opening of the custom properties starts from it.
#pragma once

#include "dt_custom.h"

#include <string>
#include <utility>
#include <vector>

namespace plothost {

// Held from reading the settings file to writing it back, so that runs on one
// settings file take turns instead of losing each other's values. Waits while
// another run holds it.
class settings_lock {
 public:
  settings_lock() = default;
  ~settings_lock();
  settings_lock(const settings_lock&) = delete;
  settings_lock& operator=(const settings_lock&) = delete;
  bool acquire(const std::string& path, std::string& error);

 private:
  int m_fd = -1;
};

using custom_settings = std::vector<std::pair<std::string, std::string>>;

// Reads the settings file at path (POSIX) into out, in file order. Blank lines
// and lines starting with '#' are skipped. False with error (naming the line)
// when the file cannot be read or a line is not KEY = VALUE. With lines, the
// line number of each item read is added to it.
bool read_settings_file(const std::string& path, custom_settings& out, std::string& error,
                        std::vector<int>* lines = nullptr);

// The datum as the settings file and --custom write it; false for a kind that
// has no such form (raw data), which the file leaves out.
bool custom_datum_text(const DT_Custom_Data* data, std::string& text);

// Writes every item of the configuration: a Long as its number, a Boolean as
// true or false, a String as its text. The file is replaced whole, by a new
// file renamed over it (a link keeps naming it). False with error, and the
// earlier file as it was, when it cannot be written.
bool write_settings_file(const std::string& path, const DT_Custom_Configurations& configuration, std::string& error);

}  // namespace plothost

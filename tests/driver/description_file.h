// The printer description file beside a test program that links the driver
// code: the definition constructor reads the file named after the running
// program, so a test places the deliverable's own file there for its scope.
#pragma once

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "test_paths.h"
#include "win32_platform.h"

class description_file_beside_program {
 public:
  // Copies <deliverable>.DRC from the program folder beside the program.
  explicit description_file_beside_program(const char* deliverable) {
    char path[4096];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    m_path = win32::map_path(std::string(path, n).c_str()) + ".DRC";  // test programs have no extension
    std::ifstream in(win32::map_path((program_folder() + deliverable + ".DRC").c_str()), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    m_deliverable_text = text.str();
    write(m_deliverable_text);
  }
  ~description_file_beside_program() { std::remove(m_path.c_str()); }
  description_file_beside_program(const description_file_beside_program&) = delete;
  description_file_beside_program& operator=(const description_file_beside_program&) = delete;

  // Replaces the file's text (a test's own printer description).
  void write(const std::string& text) const { std::ofstream(m_path, std::ios::binary) << text; }
  void remove() const { std::remove(m_path.c_str()); }
  const std::string& deliverable_text() const { return m_deliverable_text; }
  const std::string& posix_path() const { return m_path; }

 private:
  std::string m_path;
  std::string m_deliverable_text;
};

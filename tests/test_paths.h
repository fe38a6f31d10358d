// Where the built modules and programs lie, for tests that load them by path.
#pragma once

#include <string>

#include "windows.h"
#include "win32_platform.h"

// The folder of the running test program, in Windows form with a trailing "\".
inline std::string program_folder() {
  char path[4096];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string p(path, n);
  return p.substr(0, p.find_last_of('\\') + 1);
}

inline std::string module_path(const char* deliverable) {
  return program_folder() + deliverable + ".drx";
}

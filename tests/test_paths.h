// Where the built modules and programs lie, for tests that load them by path.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "windows.h"
#include "win32_platform.h"

// The folder of the running test program, in Windows form with a trailing "\".
inline std::string program_folder() {
  char path[4096];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string p(path, n);
  return p.substr(0, p.find_last_of('\\') + 1);
}

inline std::string module_path(const char* deliverable) { return program_folder() + deliverable + ".drx"; }

// The platform libraries that a module links, as symbolic links in the POSIX
// folder of a module copy: an installed module finds them beside itself, and
// only there. Answers the paths made, for the test to remove.
inline constexpr const char* platform_libraries[] = {
    "libmfc.so", "libwin32.so", "libdravi6.so", "libdravi7.so", "libdxreg6.so", "libdxreg7.so", "imgeng.dll"};

inline std::vector<std::string> link_platform_libraries(const std::string& posix_folder) {
  const auto& libraries = platform_libraries;
  const std::string from = win32::map_path(program_folder().c_str());
  std::vector<std::string> made;
  for (const char* name : libraries) {
    const std::string link = posix_folder + "/" + name;
    if (::symlink((from + name).c_str(), link.c_str()) == 0) made.push_back(link);
  }
  return made;
}

// The names in a folder, less the platform libraries linked beside a module copy.
inline std::set<std::string> names_beside_libraries(const std::string& posix_folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(posix_folder)) {
    const std::string name = entry.path().filename().string();
    bool library = false;
    for (const char* l : platform_libraries) library = library || name == l;
    if (!library) names.insert(name);
  }
  return names;
}

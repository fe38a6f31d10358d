// The host program: loads a deliverable as the plotting host does and reports
// what the module answers.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dt_exception.h"
#include "windows.h"
#include "win32_platform.h"

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: plothost --driver FILE.drx [--describe]\n"
               "  --driver FILE.drx   the driver module to load\n"
               "  --describe          print what the module tells the host\n");
}

std::string version_text(const std::string& path, const char* key) {
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
  if (!size) return std::string();
  std::vector<char> block(size);
  if (!GetFileVersionInfoA(path.c_str(), handle, size, block.data())) return std::string();
  void* value = nullptr;
  UINT length = 0;
  if (std::strcmp(key, "Translation") == 0) {
    if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length)) return std::string();
    std::string text;
    for (UINT i = 0; i + 4 <= length; i += 4) {
      DWORD t;
      std::memcpy(&t, static_cast<char*>(value) + i, 4);
      char part[16];
      std::snprintf(part, sizeof part, i ? ",%X" : "%X", t);
      text += part;
    }
    return text;
  }
  std::string query = std::string("\\StringFileInfo\\040904b0\\") + key;
  if (!VerQueryValueA(block.data(), query.c_str(), &value, &length)) return std::string();
  return static_cast<char*>(value);
}

int describe(const std::string& driver) {
  HMODULE module = LoadLibraryA(driver.c_str());
  if (!module) {
    std::fprintf(stderr, "plothost: cannot load %s: %s\n", driver.c_str(), win32::last_load_error().c_str());
    return 1;
  }
  char path[4096];
  GetModuleFileNameA(module, path, sizeof path);
  char suffix[256];
  if (LoadStringA(module, 2, suffix, sizeof suffix) <= 0) suffix[0] = '\0';
  std::printf("module:        %s\n", path);
  std::printf("file version:  %s\n", version_text(path, "FileVersion").c_str());
  std::printf("module type:   %s\n", version_text(path, "ModuleType").c_str());
  std::printf("locale:        %s\n", version_text(path, "Translation").c_str());
  std::printf("maker suffix:  \"%s\"\n", suffix);
  FreeLibrary(module);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string driver;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--driver" && i + 1 < argc) {
      driver = win32::windows_path(argv[++i]);
      if (driver.size() > 2 && driver[1] != ':' && driver[0] != '\\') {
        char cwd[4096];
        GetCurrentDirectoryA(sizeof cwd, cwd);
        driver = std::string(cwd) + "\\" + driver;
      }
    } else if (a == "--describe") {
    } else if (a == "--help" || a == "-h") {
      usage();
      return 0;
    } else {
      std::fprintf(stderr, "plothost: unknown option %s\n", a.c_str());
      usage();
      return 2;
    }
  }
  if (driver.empty()) {
    usage();
    return 2;
  }
  win32::set_message_box_echo(true);
  return describe(driver);
}

// The host program's launcher: a module runs with the host build of its own
// interface, so this picks plothost6 or plothost7 by the module's file version
// (6.x or 7.x) and runs it with the same arguments; plothost6 takes the rest.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "text.h"
#include "windows.h"
#include "win32_platform.h"

namespace {

// Major file version of the module, 0 when it has no version resource.
unsigned module_major_version(const std::string& windows_path) {
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeA(windows_path.c_str(), &handle);
  if (!size) return 0;
  std::vector<char> block(size);
  if (!GetFileVersionInfoA(windows_path.c_str(), handle, size, block.data())) return 0;
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block.data(), "\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) return 0;
  VS_FIXEDFILEINFO info;
  std::memcpy(&info, value, sizeof info);
  return info.dwFileVersionMS >> 16;
}

std::string own_folder() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return std::string();
  std::string p(path, static_cast<std::size_t>(n));
  return p.substr(0, p.find_last_of('/') + 1);
}

}  // namespace

int main(int argc, char** argv) {
  const char* driver = nullptr;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--driver") == 0 && i + 1 < argc) driver = argv[i + 1];
  // Both host builds take the same options and load modules the same way: a
  // command line without a module, or a file that is no module of either
  // interface, goes to one of them, which says what is wrong with it.
  unsigned major = 6;
  if (driver) {
    std::string path = driver;
    if (!path.empty() && path[0] != '/') {
      char cwd[4096];
      if (getcwd(cwd, sizeof cwd)) path = std::string(cwd) + "/" + path;
    }
    struct stat st {};
    const bool regular = stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    // The path is read in the code page of the module's language, as the host reads it.
    win32::set_ansi_code_page(plothost::code_page_of_module(path));
    if (regular && module_major_version(win32::windows_path(path)) == 7) major = 7;
  }
  std::string host = own_folder() + "plothost" + std::to_string(major);
  std::vector<char*> args(argv, argv + argc);
  args[0] = host.data();
  args.push_back(nullptr);
  execv(host.c_str(), args.data());
  std::perror(("plothost: cannot run " + host).c_str());
  return 1;
}

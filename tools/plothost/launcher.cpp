// The host program's launcher: a module runs with the host build of its own
// interface, so this picks plothost6 or plothost7 by the module's file version
// (6.x or 7.x) and runs it with the same arguments.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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
  bool help = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--driver") == 0 && i + 1 < argc) driver = argv[i + 1];
    help = help || std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0;
  }
  if (!driver && help) {
    // Both host builds take the same options.
    std::string host = own_folder() + "plothost6";
    execv(host.c_str(), argv);
  }
  if (!driver) {
    std::fprintf(stderr, "usage: plothost --driver FILE.drx [options]\n");
    return 2;
  }
  std::string path = driver;
  if (!path.empty() && path[0] != '/') {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) path = std::string(cwd) + "/" + path;
  }
  unsigned major = module_major_version(win32::windows_path(path));
  if (major != 6 && major != 7) {
    std::fprintf(stderr, "plothost: %s is not a module of host interface 6 or 7 (file version %u)\n", driver, major);
    return 1;
  }
  std::string host = own_folder() + "plothost" + std::to_string(major);
  std::vector<char*> args(argv, argv + argc);
  args[0] = host.data();
  args.push_back(nullptr);
  execv(host.c_str(), args.data());
  std::perror(("plothost: cannot run " + host).c_str());
  return 1;
}

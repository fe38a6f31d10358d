// Fuzz target of the Win32 layer's module and resource reader: the bytes become
// a module file, which is checked as LoadLibraryA checks an image, and whose
// string table, dialog templates and version resource are read through a loaded
// module's handle and through the file's path. The loaded module is a harmless
// one: each input is renamed over its file, so the handle's path names the
// input while the mapped image stays the harmless one.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "windows.h"
#include "win32_platform.h"

namespace {

std::string folder;       // POSIX, with a trailing "/"
std::string module_file;  // POSIX path of the loaded module, replaced by each input
std::string module_name;  // the same in Windows form
HMODULE module = nullptr;

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "resources_fuzz: %s\n", what);
  std::abort();
}

bool copy_file(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  out << in.rdbuf();
  return in.good() && out.good();
}

INT_PTR CALLBACK dialog_proc(HWND, UINT, WPARAM, LPARAM) { return 0; }

// A value the reader answers lies inside the block it was asked about.
void query_version(const std::vector<std::uint8_t>& block, const char* key) {
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block.data(), key, &value, &length)) return;
  const auto* p = static_cast<const std::uint8_t*>(value);
  require(p >= block.data() && length <= block.size() && p - block.data() <= static_cast<long>(block.size() - length),
          "a version value outside its block");
}

void read_version(const std::uint8_t* data, std::size_t size) {
  DWORD handle = 0;
  const DWORD needed = GetFileVersionInfoSizeA(module_name.c_str(), &handle);
  if (needed == 0) return;
  // The whole block, and one cut to a size the input chooses.
  const DWORD cut = size > 0 ? needed * data[0] / 255u : needed;
  for (DWORD block_size : {needed, cut}) {
    std::vector<std::uint8_t> block(block_size < 4 ? 4 : block_size);
    if (!GetFileVersionInfoA(module_name.c_str(), handle, block_size, block.data())) continue;
    for (const char* key : {"\\",
                            "\\VarFileInfo\\Translation",
                            "\\StringFileInfo\\040904b0\\FileVersion",
                            "\\StringFileInfo\\040904b0\\ModuleType",
                            "\\StringFileInfo\\040904b0\\"})
      query_version(block, key);
  }
}

void read_strings(const std::uint8_t* data, std::size_t size) {
  char text[4096];
  const UINT chosen = size > 2 ? UINT(data[1]) | UINT(data[2]) << 8 : 0;
  for (UINT id : {1u, 2u, 3u, 11u, 100u, 104u, 117u, chosen}) {
    const int small = size > 3 ? 1 + data[3] % 16 : 1;
    for (int buffer_size : {static_cast<int>(sizeof text), small}) {
      std::memset(text, 'x', sizeof text);
      const int n = LoadStringA(module, id, text, buffer_size);
      require(n >= 0 && n < buffer_size && text[n] == '\0', "a string that overran its buffer");
    }
  }
}

void read_dialogs(const std::uint8_t* data, std::size_t size) {
  const std::size_t windows = win32::live_window_count();
  const WORD chosen = size > 5 ? static_cast<WORD>(data[4] | data[5] << 8) : 0;
  for (WORD id : {WORD(112), WORD(116), WORD(117), chosen}) {
    HWND dialog = CreateDialogParamA(module, MAKEINTRESOURCEA(id), nullptr, dialog_proc, 0);
    if (dialog) DestroyWindow(dialog);
  }
  require(win32::live_window_count() == windows, "a dialog left windows behind");
}

void remove_folder() {
  std::remove(module_file.c_str());
  std::remove((folder + "next.drx").c_str());
  ::rmdir(folder.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  char dir[] = "/tmp/resources_fuzzXXXXXX";
  require(mkdtemp(dir) != nullptr, "no temporary folder");
  folder = std::string(dir) + "/";
  std::atexit(remove_folder);
  module_file = folder + "module.drx";
  module_name = win32::windows_path(module_file);
  // The harmless module lies beside this program.
  std::string program = (*argv)[0];
  const std::size_t slash = program.find_last_of('/');
  const std::string holder = (slash == std::string::npos ? std::string(".") : program.substr(0, slash)) + "/holder.drx";
  require(copy_file(holder, module_file), "no holder.drx beside the program");
  module = LoadLibraryA(module_name.c_str());
  require(module != nullptr, "the holder module does not load");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string next = folder + "next.drx";
  {
    std::ofstream out(next, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  require(std::rename(next.c_str(), module_file.c_str()) == 0, "the input cannot replace the module file");
  std::string reason;
  win32::check_module_image(module_file, reason);
  read_version(data, size);
  read_strings(data, size);
  read_dialogs(data, size);
  return 0;
}

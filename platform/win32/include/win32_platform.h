// What the Win32 stand-in offers beyond the Win32 names: the one place where
// Windows paths become POSIX paths, module attach for the loader, the resource
// section of a module file, and the headless message-box record.
#pragma once

#include "windows.h"

#include <cstdint>
#include <string>
#include <vector>

namespace win32 {

// "C:\dir\file" and "\dir\file" become "/dir/file"; "dir\file" stays relative.
// A component that does not exist as spelled is matched without regard to case,
// as the Windows file system would.
std::string map_path(const char* windows_path);

// The Windows form of a POSIX path: "/dir/file" becomes "C:\dir\file".
std::string windows_path(const std::string& posix_path);

// The last "\" or "/" of a Windows path read in the process's code page, or null.
const char* last_separator(const char* path);
bool ends_with_separator(const std::string& path);

// The process's ANSI code page, which GetACP answers and every path routine
// reads paths in. It starts as the code page of the locale's character set
// (LC_ALL, LC_CTYPE, LANG: BIG5 or CP950 gives 950, EUC-KR, UHC or CP949 gives
// 949, and so on), else 1252; a program or test may set it as the system's.
void set_ansi_code_page(UINT code_page);

// The module whose image holds the address, as a module handle.
HINSTANCE module_of_address(const void* address);

// A module's start routine (its DllMain). A module registers it from its static
// initialisation; LoadLibraryA calls it once the module's initialisers have run.
using module_entry = BOOL (*)(HINSTANCE module, DWORD reason, void* reserved);
void register_module_entry(HINSTANCE module, module_entry entry);

// Programs that link a module's code statically act as its loader: this attaches
// every registered module that no LoadLibraryA has attached yet.
void attach_static_modules();

// Why the last LoadLibraryA failed, in the loader's own words.
std::string last_load_error();

// Whether a module file holds its ELF headers and every segment they name, as
// LoadLibraryA checks before the system loader maps it; reason says what is
// wrong. A file that passes may still be refused by the loader.
bool check_module_image(const std::string& posix_path, std::string& reason);

// Resource types of the module resource section.
constexpr std::uint32_t RES_BITMAP = 2;
constexpr std::uint32_t RES_DIALOG = 5;
constexpr std::uint32_t RES_STRING = 6;
constexpr std::uint32_t RES_VERSION = 16;

struct resource_view {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
};

// The resource of a loaded module (null handle: the program itself).
bool find_resource(HINSTANCE module, std::uint32_t type, std::uint32_t id, resource_view& out);
// The resource of a module file that need not be loaded (Windows path form).
bool find_file_resource(const char* windows_path, std::uint32_t type, std::uint32_t id, resource_view& out);

// Headless message boxes: every box is recorded; the answer is the next scripted
// one, else the first button. With echo on, boxes are printed to standard error.
struct message_box_record {
  std::string text;
  std::string caption;
  UINT type;
};
const std::vector<message_box_record>& message_boxes();
void clear_message_boxes();
void push_message_box_answer(int answer);
void set_message_box_echo(bool to_stderr);

// Headless windows: what a window holds, for tests and for the host program's
// display of progress. The observer hears of every change of a window.
struct window_info {
  std::string class_name;
  std::string text;
  DWORD style;
  RECT place;
  int id;
  bool visible;
  bool enabled;
  bool ended;
  INT_PTR end_result;
  int range_min, range_max, position, step;
  std::vector<HWND> children;
};
bool window_state(HWND window, window_info& out);
std::size_t live_window_count();
using window_observer = void (*)(HWND window, UINT message);
void set_window_observer(window_observer fn);

// File failures for tests: from the nth such call on, calls on a file whose
// path ends with name fail as a full disk or a bad medium would. Creating
// covers every CreateFileA that may make the file. An empty name disarms.
enum class file_failure { create, write, read };
void fail_file_calls(const char* name, file_failure call, int nth = 1);

}  // namespace win32

// Handles, last error, system version, critical sections and message boxes.
#include "handles.h"
#include "windows.h"
#include "win32_platform.h"
#include "script_runner.h"
#include "win32_ui.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_set>

#include <unistd.h>

namespace {

// Keeps a last-error code per thread, the set of live kernel objects and the message box log on
// which the Win32 calls below are built. A handle is the address of its object, and it counts only
// while it is in the set, so a stale value is refused without being read. CloseHandle removes and
// deletes the object. MessageBoxA records the call first, then takes its result from an installed
// script, a queued answer or a default, in that order.
thread_local DWORD last_error = ERROR_SUCCESS;

// Never destroyed, so that handles closed from static destructors stay valid.
std::unordered_set<win32::kernel_object*>& live_handles() {
  static auto* set = new std::unordered_set<win32::kernel_object*>;
  return *set;
}

struct message_box_state {
  std::vector<win32::message_box_record> records;
  std::deque<int> answers;
  bool echo = false;
};

message_box_state& boxes() {
  static message_box_state state;
  return state;
}

}  // namespace

namespace win32 {

HANDLE new_handle(kernel_object* object) {
  live_handles().insert(object);
  return object;
}

// The cast reads nothing from memory; only the address is looked up, so any value may be passed.
kernel_object* lookup_handle(HANDLE handle) {
  auto* object = static_cast<kernel_object*>(handle);
  return live_handles().count(object) ? object : nullptr;
}

void set_error_from_errno(int err) {
  switch (err) {
    case 0: SetLastError(ERROR_SUCCESS); break;
    case ENOENT: SetLastError(ERROR_FILE_NOT_FOUND); break;
    case ENOTDIR: SetLastError(ERROR_PATH_NOT_FOUND); break;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: SetLastError(ERROR_ACCESS_DENIED); break;
    case EEXIST: SetLastError(ERROR_FILE_EXISTS); break;
    case ENOMEM: SetLastError(ERROR_NOT_ENOUGH_MEMORY); break;
    case EBADF: SetLastError(ERROR_INVALID_HANDLE); break;
    default: SetLastError(ERROR_INVALID_PARAMETER); break;
  }
}

const std::vector<message_box_record>& message_boxes() { return boxes().records; }
void clear_message_boxes() {
  // The echo setting is kept; only the log and the unused answers go.
  boxes().records.clear();
  boxes().answers.clear();
}
void push_message_box_answer(int answer) { boxes().answers.push_back(answer); }
void set_message_box_echo(bool to_stderr) { boxes().echo = to_stderr; }

}  // namespace win32

extern "C" {

DWORD WINAPI GetLastError() { return last_error; }
void WINAPI SetLastError(DWORD code) { last_error = code; }

BOOL WINAPI CloseHandle(HANDLE object) {
  win32::kernel_object* o = win32::lookup_handle(object);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Taken out of the set before the delete, so a lookup made by the destructor no longer finds the
  // object.
  live_handles().erase(o);
  delete o;
  return TRUE;
}

DWORD WINAPI GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }

// The host machine reports itself as the Windows release the driver was made for.
BOOL WINAPI GetVersionExA(OSVERSIONINFOA* info) {
  // The caller must fill in the size first; a smaller one is refused before any field is written.
  if (!info || info->dwOSVersionInfoSize < sizeof(OSVERSIONINFOA)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  info->dwMajorVersion = 5;
  info->dwMinorVersion = 1;
  info->dwBuildNumber = 2600;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  std::snprintf(info->szCSDVersion, sizeof info->szCSDVersion, "%s", "Service Pack 3");
  return TRUE;
}

// Five 4-byte numbers and 128 characters: 20 + 128 = 148.
static_assert(sizeof(OSVERSIONINFOA) == 148);

// A recursive mutex, because a thread may enter a critical section it already holds; each entry
// then needs its own leave.
void WINAPI InitializeCriticalSection(CRITICAL_SECTION* section) { section->impl = new std::recursive_mutex; }
void WINAPI EnterCriticalSection(CRITICAL_SECTION* section) {
  static_cast<std::recursive_mutex*>(section->impl)->lock();
}
void WINAPI LeaveCriticalSection(CRITICAL_SECTION* section) {
  static_cast<std::recursive_mutex*>(section->impl)->unlock();
}
void WINAPI DeleteCriticalSection(CRITICAL_SECTION* section) {
  delete static_cast<std::recursive_mutex*>(section->impl);
  section->impl = nullptr;
}

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  message_box_state& s = boxes();
  const char* shown_caption = caption ? caption : "Error";
  s.records.push_back({text ? text : "", shown_caption, type});
  if (win32::script_installed()) return win32::scripted_message_box(owner, text ? text : "", shown_caption, type);
  if (s.echo)
    win32::ui_report("message " + win32::quoted(win32::to_utf8(shown_caption)) + " " +
                     win32::quoted(win32::to_utf8(text ? text : "")));
  // Answers are used up oldest first, and only while no script is installed.
  if (!s.answers.empty()) {
    int a = s.answers.front();
    s.answers.pop_front();
    return a;
  }
  // The low four bits hold the button set, so MB_YESNO with an icon flag still compares equal once
  // masked.
  UINT buttons = type & 0xF;
  return buttons == MB_YESNO ? IDYES : IDOK;
}

}  // extern "C"

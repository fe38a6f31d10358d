// Paths in the system's code page, which names the module's file and what
// the file dialogs answer.
#include "ui/path_text.h"

#include "windows.h"

namespace {

// Steps through paths one character at a time in the system's ANSI code page, so that a two-byte
// character is handled whole. Splitting a path and comparing text both rest on that step, while
// the disk comparison opens both paths and compares their identities.
WORD code_page() { return static_cast<WORD>(GetACP()); }

const char* next_character(const char* text) { return CharNextExA(code_page(), text, 0); }

// Volume and file index of what path names, file or folder.
bool file_identity(const char* path, BY_HANDLE_FILE_INFORMATION& info) {
  // Zero access asks for attributes only, and the sharing flags tolerate other readers and
  // writers. Without FILE_FLAG_BACKUP_SEMANTICS a folder would not open.
  HANDLE file = CreateFileA(
      path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool known = GetFileInformationByHandle(file, &info) != FALSE;
  CloseHandle(file);
  return known;
}

// Changes only A to Z, independent of locale.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::size_t directory_length(const char* path) {
  if (path == nullptr) return 0;
  std::size_t length = 0;
  for (const char* p = path; *p != '\0'; p = next_character(p)) {
    // A colon counts only as the second byte: "C:a.txt" gives 2, and "C:\d\a.txt" gives 5.
    const bool drive = p == path + 1 && *p == ':';
    if (*p == '\\' || *p == '/' || drive) length = static_cast<std::size_t>(p - path) + 1;
  }
  return length;
}

const char* file_name_part(const char* path) { return path == nullptr ? "" : path + directory_length(path); }

bool same_text_ignoring_case(const char* a, const char* b) {
  // Two nulls are equal, but null differs from an empty string.
  if (a == nullptr || b == nullptr) return a == b;
  while (*a != '\0' && *b != '\0') {
    const char* next_a = next_character(a);
    const char* next_b = next_character(b);
    if (next_a - a != next_b - b) return false;
    if (next_a - a == 1) {
      if (lower(*a) != lower(*b)) return false;
    } else {
      // Double-byte characters must match byte for byte, with no case folding.
      for (const char *x = a, *y = b; x != next_a; ++x, ++y)
        if (*x != *y) return false;
    }
    a = next_a;
    b = next_b;
  }
  // Equal only if both ended together; "ab" against "abc" compares '\0' with 'c'.
  return *a == *b;
}

bool same_file_on_disk(const char* a, const char* b) {
  if (a == nullptr || b == nullptr || *a == '\0' || *b == '\0') return false;
  BY_HANDLE_FILE_INFORMATION first{};
  BY_HANDLE_FILE_INFORMATION second{};
  if (!file_identity(a, first) || !file_identity(b, second)) return false;
  // A file index is unique only within its volume, so the serial number must match too.
  return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber && first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

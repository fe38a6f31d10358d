// Windows path forms onto POSIX paths, and the run-time library's path helpers.
// Paths are multibyte text of the process's code page: they are read character
// by character, so that a trail byte 0x5C of code page 950 is no separator.
// The file system's names are UTF-8, as Windows keeps them in Unicode: the
// code page's text becomes UTF-8 on the way in and back on the way out.
#include "windows.h"
#include "win32_platform.h"
#include "win32_ui.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

const char* next_char(UINT code_page, const char* p) { return CharNextExA(static_cast<WORD>(code_page), p, 0); }

char folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_ascii(const std::string& text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Equal UTF-8 names without regard to the case of ASCII letters; the bytes of
// other characters are never letters.
bool equal_folded(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (folded(*a) != folded(*b)) return false;
  return *a == *b;
}

// The entry of dir whose name equals name without regard to case, if any.
bool find_folded(const std::string& dir, const std::string& name, std::string& found) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  bool ok = false;
  while (dirent* e = ::readdir(d)) {
    if (equal_folded(e->d_name, name.c_str())) {
      found = e->d_name;
      ok = true;
      break;
    }
  }
  ::closedir(d);
  return ok;
}

// Walks the components and replaces each missing one by its case-folded match.
std::string resolve_case(const std::string& path) {
  if (path.empty() || exists(path)) return path;
  std::string out;
  std::size_t pos = 0;
  if (path[0] == '/') {
    out = "/";
    pos = 1;
  }
  while (pos <= path.size()) {
    std::size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    std::string part = path.substr(pos, next - pos);
    if (!part.empty()) {
      std::string candidate = out + part;
      std::string found;
      if (!exists(candidate) && part != "." && part != ".." &&
          find_folded(out.empty() ? std::string() : out, part, found))
        candidate = out + found;
      out = candidate;
      if (next < path.size()) out += '/';
    }
    pos = next + 1;
  }
  return out;
}

}  // namespace

namespace win32 {

std::string map_path(const char* windows_path) {
  if (!windows_path) return std::string();
  std::string p = windows_path;
  // A drive letter names the root: this machine has one file system.
  if (p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'))) {
    p.erase(0, 2);
    if (p.empty() || (p[0] != '\\' && p[0] != '/')) p.insert(p.begin(), '/');
  }
  const UINT code_page = GetACP();
  for (std::size_t i = 0; i < p.size(); i = static_cast<std::size_t>(next_char(code_page, p.c_str() + i) - p.c_str()))
    if (p[i] == '\\') p[i] = '/';
  // Text that is no text of the code page is taken as the name's own bytes.
  std::string name;
  if (!is_ascii(p) && from_utf8(to_utf8(p), name, code_page) && name == p) p = to_utf8(p);
  return resolve_case(p);
}

const char* last_separator(const char* path) {
  const UINT code_page = GetACP();
  const char* last = nullptr;
  for (const char* c = path; *c; c = next_char(code_page, c))
    if (*c == '\\' || *c == '/') last = c;
  return last;
}

bool ends_with_separator(const std::string& path) {
  const char* last = last_separator(path.c_str());
  return last && last + 1 == path.c_str() + path.size();
}

std::string windows_path(const std::string& posix_path) {
  std::string p = posix_path;
  // A name without a form in the code page keeps its bytes.
  std::string in_code_page;
  if (!is_ascii(p) && from_utf8(p, in_code_page)) p = in_code_page;
  for (char& c : p)
    if (c == '/') c = '\\';
  if (!p.empty() && p[0] == '\\') p.insert(0, "C:");
  return p;
}

}  // namespace win32

extern "C" {

// The old run-time library's buffer sizes bound each part: a part that does not
// fit is cut after its last whole character, never inside one.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
  const UINT code_page = GetACP();
  auto put = [code_page](char* out, const char* from, std::size_t n, std::size_t cap) {
    if (!out) return;
    std::size_t used = 0;
    while (used < n) {
      const std::size_t step = static_cast<std::size_t>(next_char(code_page, from + used) - (from + used));
      if (step == 0 || used + step > cap - 1) break;
      used += step;
    }
    std::memcpy(out, from, used);
    out[used] = '\0';
  };
  if (!path) path = "";
  const char* p = path;
  if (p[0] && !IsDBCSLeadByteEx(code_page, static_cast<BYTE>(p[0])) && p[1] == ':') {
    put(drive, p, 2, _MAX_DRIVE);
    p += 2;
  } else {
    put(drive, p, 0, _MAX_DRIVE);
  }
  const char* last_sep = win32::last_separator(p);
  const char* name = last_sep ? last_sep + 1 : p;
  const char* last_dot = nullptr;
  for (const char* q = name; *q; q = next_char(code_page, q))
    if (*q == '.') last_dot = q;
  put(dir, p, static_cast<std::size_t>(name - p), _MAX_DIR);
  if (last_dot) {
    put(fname, name, static_cast<std::size_t>(last_dot - name), _MAX_FNAME);
    put(ext, last_dot, std::strlen(last_dot), _MAX_EXT);
  } else {
    put(fname, name, std::strlen(name), _MAX_FNAME);
    put(ext, "", 0, _MAX_EXT);
  }
}

// The path is cut to _MAX_PATH bytes after its last whole character.
void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext) {
  if (!path) return;
  std::string out;
  if (drive && *drive) {
    out += drive[0];
    out += ':';
  }
  if (dir && *dir) {
    out += dir;
    if (!win32::ends_with_separator(out)) out += '\\';
  }
  if (fname) out += fname;
  if (ext && *ext) {
    if (ext[0] != '.') out += '.';
    out += ext;
  }
  const UINT code_page = GetACP();
  std::size_t n = 0;
  while (n < out.size()) {
    const std::size_t step = static_cast<std::size_t>(next_char(code_page, out.c_str() + n) - (out.c_str() + n));
    if (n + step > static_cast<std::size_t>(_MAX_PATH - 1)) break;
    n += step;
  }
  std::memcpy(path, out.data(), n);
  path[n] = '\0';
}

// Opening never waits for a FIFO's other end, as on the system.
FILE* _fsopen(const char* name, const char* mode, int) {
  if (!name || !mode) return nullptr;
  int flags = O_CLOEXEC | O_NONBLOCK;
  const bool plus = std::strchr(mode, '+') != nullptr;
  switch (mode[0]) {
    case 'r': flags |= plus ? O_RDWR : O_RDONLY; break;
    case 'w': flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
    case 'a': flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default: errno = EINVAL; return nullptr;
  }
  const int fd = ::open(win32::map_path(name).c_str(), flags, 0644);
  if (fd < 0) return nullptr;
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  FILE* file = ::fdopen(fd, mode);
  if (!file) ::close(fd);
  return file;
}

int _stricmp(const char* a, const char* b) { return ::strcasecmp(a, b); }
int _strnicmp(const char* a, const char* b, std::size_t n) { return ::strncasecmp(a, b, n); }

}  // extern "C"

// Windows path forms onto POSIX paths, and the run-time library's path helpers.
#include "windows.h"
#include "win32_platform.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

namespace {

bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The entry of dir whose name equals name without regard to case, if any.
bool find_folded(const std::string& dir, const std::string& name, std::string& found) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  bool ok = false;
  while (dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, name.c_str()) == 0) {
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
  if (p.size() >= 2 && p[1] == ':' &&
      ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'))) {
    p.erase(0, 2);
    if (p.empty() || (p[0] != '\\' && p[0] != '/')) p.insert(p.begin(), '/');
  }
  for (char& c : p)
    if (c == '\\') c = '/';
  return resolve_case(p);
}

std::string windows_path(const std::string& posix_path) {
  std::string p = posix_path;
  for (char& c : p)
    if (c == '/') c = '\\';
  if (!p.empty() && p[0] == '\\') p.insert(0, "C:");
  return p;
}

}  // namespace win32

extern "C" {

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
  auto put = [](char* out, const char* from, std::size_t n, std::size_t cap) {
    if (!out) return;
    if (n > cap - 1) n = cap - 1;
    std::memcpy(out, from, n);
    out[n] = '\0';
  };
  if (!path) path = "";
  const char* p = path;
  if (p[0] && p[1] == ':') {
    put(drive, p, 2, _MAX_DRIVE);
    p += 2;
  } else {
    put(drive, p, 0, _MAX_DRIVE);
  }
  const char* last_sep = nullptr;
  const char* last_dot = nullptr;
  for (const char* q = p; *q; ++q) {
    if (*q == '\\' || *q == '/') last_sep = q;
    if (*q == '.') last_dot = q;
  }
  const char* name = last_sep ? last_sep + 1 : p;
  put(dir, p, static_cast<std::size_t>(name - p), _MAX_DIR);
  if (last_dot && last_dot >= name) {
    put(fname, name, static_cast<std::size_t>(last_dot - name), _MAX_FNAME);
    put(ext, last_dot, std::strlen(last_dot), _MAX_EXT);
  } else {
    put(fname, name, std::strlen(name), _MAX_FNAME);
    put(ext, "", 0, _MAX_EXT);
  }
}

void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext) {
  std::string out;
  if (drive && *drive) {
    out += drive[0];
    out += ':';
  }
  if (dir && *dir) {
    out += dir;
    if (out.back() != '\\' && out.back() != '/') out += '\\';
  }
  if (fname) out += fname;
  if (ext && *ext) {
    if (ext[0] != '.') out += '.';
    out += ext;
  }
  std::size_t n = out.size() < _MAX_PATH - 1 ? out.size() : _MAX_PATH - 1;
  std::memcpy(path, out.data(), n);
  path[n] = '\0';
}

FILE* _fsopen(const char* name, const char* mode, int) {
  if (!name || !mode) return nullptr;
  return std::fopen(win32::map_path(name).c_str(), mode);
}

int _stricmp(const char* a, const char* b) { return ::strcasecmp(a, b); }
int _strnicmp(const char* a, const char* b, std::size_t n) { return ::strncasecmp(a, b, n); }

}  // extern "C"

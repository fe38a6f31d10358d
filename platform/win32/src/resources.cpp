// Module resources: the ".rsrc" section that the build adds to every module
// file, read from the file itself, so that a module's resources are found from
// its handle and from its path alike, without any exported symbol.
//
// Section layout (little-endian): "KVRS", entry count, then per entry
// {type, id, offset, size} with offsets from the section start.
#include "windows.h"
#include "win32_platform.h"

#include <elf.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using bytes = std::vector<std::uint8_t>;

// The size comes from seeking to the end and asking for the position; a negative position means
// the stream cannot tell it, and the read fails. An empty file succeeds with empty bytes and skips
// the read, since an empty vector may have no storage to point at. A short read counts as failure.
bool read_file(const std::string& path, bytes& out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fseek(f, 0, SEEK_END);
  long n = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  if (n < 0) {
    std::fclose(f);
    return false;
  }
  out.resize(static_cast<std::size_t>(n));
  bool ok = n == 0 || std::fread(out.data(), 1, out.size(), f) == out.size();
  std::fclose(f);
  return ok;
}

// Whether [offset, offset + size) lies inside a file of file_size bytes; the
// sum is never formed, so 32-bit offsets cannot wrap round.
bool inside(std::uint64_t offset, std::uint64_t size, std::size_t file_size) {
  return offset <= file_size && size <= file_size - offset;
}

// Why a module file gives no resources: the loader's error for it.
enum class section_result { found, absent, bad_image };

// One body serves both ELF classes: the 32-bit and 64-bit headers name their fields alike and
// differ in widths. Headers are copied out with memcpy because the file's bytes promise no
// alignment. On found, out holds a copy of the section's bytes, so the file buffer can go
// afterwards.
template <typename Ehdr, typename Shdr>
section_result find_section(const bytes& file, const char* wanted, bytes& out) {
  if (file.size() < sizeof(Ehdr)) return section_result::bad_image;
  Ehdr eh;
  std::memcpy(&eh, file.data(), sizeof eh);
  // A file without a section table is a sound image that merely has no resources, so this is
  // absent and not bad_image.
  if (eh.e_shoff == 0 || eh.e_shnum == 0) return section_result::absent;
  // The entry size must equal the struct, since section() steps by sizeof(Shdr), and the name
  // table's index must lie in the table. These checks come before the first call of section(),
  // which tests nothing itself.
  if (eh.e_shentsize != sizeof(Shdr) || eh.e_shstrndx >= eh.e_shnum ||
      !inside(eh.e_shoff, std::uint64_t(eh.e_shnum) * sizeof(Shdr), file.size()))
    return section_result::bad_image;
  auto section = [&](std::size_t i) {
    Shdr sh;
    std::memcpy(&sh, file.data() + static_cast<std::size_t>(eh.e_shoff) + i * sizeof(Shdr), sizeof sh);
    return sh;
  };
  const Shdr names = section(eh.e_shstrndx);
  // A NOBITS section takes up no bytes in the file, so its offset and size must not be used to
  // read from it.
  if (names.sh_type == SHT_NOBITS || !inside(names.sh_offset, names.sh_size, file.size()))
    return section_result::bad_image;
  const char* name_table = reinterpret_cast<const char*>(file.data() + static_cast<std::size_t>(names.sh_offset));
  const std::size_t name_table_size = static_cast<std::size_t>(names.sh_size);
  for (std::size_t i = 0; i < eh.e_shnum; ++i) {
    const Shdr sh = section(i);
    // A name that starts outside the table skips its own section; the rest are still searched.
    if (sh.sh_name >= name_table_size) continue;
    const char* name = name_table + sh.sh_name;
    const std::size_t room = name_table_size - sh.sh_name;
    // When strnlen reaches room there is no terminator before the table ends, and strcmp would run
    // past it. The length test must therefore stay first.
    if (strnlen(name, room) == room || std::strcmp(name, wanted) != 0) continue;
    // From here the name has matched, so a bad extent fails the file instead of moving on to the
    // next section.
    if (sh.sh_type == SHT_NOBITS || !inside(sh.sh_offset, sh.sh_size, file.size())) return section_result::bad_image;
    const auto begin = file.begin() + static_cast<std::ptrdiff_t>(sh.sh_offset);
    out.assign(begin, begin + static_cast<std::ptrdiff_t>(sh.sh_size));
    return section_result::found;
  }
  return section_result::absent;
}

// One record of the section's table, already decoded; offset counts from the start of
// resource_set::data.
struct entry {
  std::uint32_t type, id, offset, size;
};

// What was read from one module file. Views handed out by lookup point into data, so data must not
// be resized or changed once parse has accepted it.
struct resource_set {
  bytes data;
  std::vector<entry> entries;
  DWORD error = ERROR_SUCCESS;  // why the file gives no resources
  // Which file the set was read from: a file replaced under the same path is read anew.
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
};

// Built byte by byte, so neither alignment nor the machine's byte order matters: bytes 10 02 00 00
// (hex) give 0x210, that is 528.
std::uint32_t le32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// Entries are appended while they are checked, so a false return may leave some behind;
// read_resource_set clears them.
bool parse(resource_set& set) {
  const bytes& d = set.data;
  if (d.size() < 8 || std::memcmp(d.data(), "KVRS", 4) != 0) return false;
  std::uint32_t count = le32(d.data() + 4);
  // Dividing the room avoids a product that could overflow: a 40-byte section has (40 - 8) / 16 =
  // 2 places, so a count of 3 is refused before any entry is read.
  if (count > (d.size() - 8) / 16) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t* p = d.data() + 8 + i * 16;
    entry e{le32(p), le32(p + 4), le32(p + 8), le32(p + 12)};
    // The same subtraction form as inside(); an entry of size 0 at the very end of the data
    // passes.
    if (e.offset > d.size() || e.size > d.size() - e.offset) return false;
    set.entries.push_back(e);
  }
  return true;
}

// The result is a Windows error code, which resources_of stores in the set for later lookups to
// report.
DWORD read_resource_set(const std::string& posix_path, resource_set& set) {
  bytes file;
  if (!read_file(posix_path, file)) return ERROR_FILE_NOT_FOUND;
  // The size test covers both the magic bytes and the class byte that is read next.
  if (file.size() <= EI_CLASS || std::memcmp(file.data(), ELFMAG, SELFMAG) != 0) return ERROR_BAD_EXE_FORMAT;
  const section_result found = file[EI_CLASS] == ELFCLASS32
                                   ? find_section<Elf32_Ehdr, Elf32_Shdr>(file, ".rsrc", set.data)
                                   : find_section<Elf64_Ehdr, Elf64_Shdr>(file, ".rsrc", set.data);
  if (found == section_result::bad_image) return ERROR_BAD_EXE_FORMAT;
  if (found == section_result::absent) return ERROR_RESOURCE_DATA_NOT_FOUND;
  if (!parse(set)) {
    set.entries.clear();
    return ERROR_BAD_EXE_FORMAT;
  }
  return ERROR_SUCCESS;
}

// Resource sets by POSIX path, read once per file. A view into a set lasts until
// the file is replaced and read again.
const resource_set& resources_of(const std::string& posix_path) {
  static auto* cache = new std::map<std::string, std::unique_ptr<resource_set>>;  // outlives static destructors
  struct stat st {};
  const bool exists = ::stat(posix_path.c_str(), &st) == 0;
  // An unknown path gets a null slot here, which the test below treats as not yet read.
  std::unique_ptr<resource_set>& slot = (*cache)[posix_path];
  // A path that cannot be examined never matches and is tried again at the next call. A file that
  // exists but gives no resources does match, so its error is served from the cache until the file
  // changes.
  if (slot && exists && slot->device == st.st_dev && slot->inode == st.st_ino && slot->size == st.st_size &&
      slot->modified.tv_sec == st.st_mtim.tv_sec && slot->modified.tv_nsec == st.st_mtim.tv_nsec)
    return *slot;
  // Assigning frees the former set, which ends the views into it.
  slot = std::make_unique<resource_set>();
  if (exists) {
    // The identity was taken before the contents are read. If the file is replaced in between, the
    // next call sees a different identity and reads again.
    slot->device = st.st_dev;
    slot->inode = st.st_ino;
    slot->size = st.st_size;
    slot->modified = st.st_mtim;
  }
  slot->error = read_resource_set(posix_path, *slot);
  return *slot;
}

// The first entry with the type and id wins. On failure out is left alone, and the last error
// tells a file without resources, a missing type and a missing id apart.
bool lookup(const resource_set& set, std::uint32_t type, std::uint32_t id, win32::resource_view& out) {
  if (set.error != ERROR_SUCCESS) {
    SetLastError(set.error);
    return false;
  }
  bool type_found = false;
  for (const entry& e : set.entries) {
    if (e.type != type) continue;
    type_found = true;
    if (e.id == id) {
      out.data = set.data.data() + e.offset;
      out.size = e.size;
      return true;
    }
  }
  SetLastError(type_found ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
  return false;
}

std::string module_path(HINSTANCE module) {
  char buf[4096];
  DWORD n = GetModuleFileNameA(module, buf, sizeof buf);
  // GetModuleFileNameA returns the full buffer size when it had to cut the path, so that counts as
  // failure too; a cut path could name another file.
  if (n == 0 || n >= sizeof buf) return std::string();
  return win32::map_path(buf);
}

// Version block as the build writes it: total size, the fixed record, the
// translations, then {block code, key, value} text entries. On failure the last
// error says why.
bool version_of(LPCSTR name, win32::resource_view& view) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (!win32::find_file_resource(name, win32::RES_VERSION, 1, view)) return false;
  // The 8 bytes are the two counts that VerQueryValueA reads, one for translations and one for
  // text entries.
  if (view.size >= 4 + sizeof(VS_FIXEDFILEINFO) + 8) return true;
  SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
  return false;
}

}  // namespace

namespace win32 {

bool find_resource(HINSTANCE module, std::uint32_t type, std::uint32_t id, resource_view& out) {
  std::string path = module_path(module);
  if (path.empty()) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return false;
  }
  return lookup(resources_of(path), type, id, out);
}

// A null path becomes an empty one in map_path, which cannot be opened, so the lookup fails with
// ERROR_FILE_NOT_FOUND.
bool find_file_resource(const char* windows_path, std::uint32_t type, std::uint32_t id, resource_view& out) {
  return lookup(resources_of(map_path(windows_path)), type, id, out);
}

}  // namespace win32

extern "C" {

int WINAPI LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
  if (!buffer || size <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // From here on a failing call leaves an empty string in the buffer.
  buffer[0] = '\0';
  win32::resource_view text;
  if (!win32::find_resource(instance, win32::RES_STRING, id, text)) return 0;
  // An empty text is reported as missing, because a return of 0 already means failure to the
  // caller.
  if (text.size == 0) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  // One byte is kept for the terminator: with size 5 and a 10-byte text, 4 bytes are copied and 4
  // is returned.
  std::size_t n = text.size < static_cast<std::size_t>(size - 1) ? text.size : static_cast<std::size_t>(size - 1);
  std::memcpy(buffer, text.data, n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

DWORD WINAPI GetFileVersionInfoSizeA(LPCSTR name, LPDWORD handle) {
  if (handle) *handle = 0;
  win32::resource_view view;
  if (!version_of(name, view)) return 0;
  return static_cast<DWORD>(view.size);
}

BOOL WINAPI GetFileVersionInfoA(LPCSTR name, DWORD, DWORD size, LPVOID data) {
  win32::resource_view view;
  if (!data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!version_of(name, view)) return FALSE;
  // A smaller buffer gets the front part of the block. With size 100 and a block of 300 bytes, the
  // first word becomes 100, and VerQueryValueA then takes 100 as the end.
  std::size_t n = view.size < size ? view.size : size;
  std::memcpy(data, view.data, n);
  if (n >= 4) {  // the copy's own size bounds every later query of it
    std::uint32_t copied = static_cast<std::uint32_t>(n);
    std::memcpy(data, &copied, 4);
  }
  return TRUE;
}

// Answers three kinds of query: the root for the fixed record, the translation list, and one text
// by block code and key. Results point into block without a copy, so they last as long as the
// caller's buffer.
BOOL WINAPI VerQueryValueA(LPCVOID block, LPCSTR sub_block, LPVOID* buffer, UINT* length) {
  if (!block || !sub_block || !buffer) return FALSE;
  const auto* base = static_cast<const std::uint8_t*>(block);
  std::uint32_t total = le32(base);
  const std::uint32_t fixed_end = 4 + sizeof(VS_FIXEDFILEINFO);
  // Guarantees room for the fixed record and both counts, so the translation count can be read
  // without a further test.
  if (total < fixed_end + 8) return FALSE;
  std::string query = sub_block;
  for (char& c : query)
    if (c == '/') c = '\\';
  if (query == "\\" || query.empty()) {
    *buffer = const_cast<std::uint8_t*>(base + 4);
    if (length) *length = sizeof(VS_FIXEDFILEINFO);
    return TRUE;
  }
  std::uint32_t pos = fixed_end;
  std::uint32_t translations = le32(base + pos);
  pos += 4;
  if (translations > (total - pos) / 4) return FALSE;
  if (::strcasecmp(query.c_str(), "\\VarFileInfo\\Translation") == 0) {
    if (translations == 0) return FALSE;
    *buffer = const_cast<std::uint8_t*>(base + pos);
    if (length) *length = translations * 4;
    return TRUE;
  }
  pos += translations * 4;
  const char prefix[] = "\\StringFileInfo\\";
  if (::strncasecmp(query.c_str(), prefix, sizeof prefix - 1) != 0) return FALSE;
  // The size of prefix includes its terminator, hence the minus one.
  // "\StringFileInfo\040904b0\FileVersion" leaves "040904b0\FileVersion", which splits into the
  // code and the key.
  std::string rest = query.substr(sizeof prefix - 1);
  std::size_t sep = rest.find('\\');
  if (sep == std::string::npos) return FALSE;
  std::string code = rest.substr(0, sep), key = rest.substr(sep + 1);
  if (pos + 4 > total) return FALSE;
  std::uint32_t strings = le32(base + pos);
  pos += 4;
  for (std::uint32_t i = 0; i < strings; ++i) {
    // The entries have varying lengths and are walked in order; each read is bounded by total
    // first.
    if (pos + 4 > total) return FALSE;
    std::uint32_t block_code = le32(base + pos);
    pos += 4;
    const char* k = reinterpret_cast<const char*>(base + pos);
    std::size_t klen = strnlen(k, total - pos);
    // Reaching total means the key has no terminator inside the block, so the walk stops before k
    // is used as a C string. The value below is tested alike.
    if (pos + klen >= total) return FALSE;
    pos += static_cast<std::uint32_t>(klen + 1);
    const char* v = reinterpret_cast<const char*>(base + pos);
    std::size_t vlen = strnlen(v, total - pos);
    if (pos + vlen >= total) return FALSE;
    pos += static_cast<std::uint32_t>(vlen + 1);
    char code_text[16];
    // The code is compared as eight hex digits in either case, so a query must write leading
    // zeros: 0x040904B0 matches "040904B0" but not "40904b0".
    std::snprintf(code_text, sizeof code_text, "%08x", block_code);
    if (::strcasecmp(code_text, code.c_str()) == 0 && ::strcasecmp(k, key.c_str()) == 0) {
      *buffer = const_cast<char*>(v);
      // The length counts the terminator, unlike the return value of LoadStringA.
      if (length) *length = static_cast<UINT>(vlen + 1);
      return TRUE;
    }
  }
  return FALSE;
}

}  // extern "C"

// Module handles, library loading and module attach on the POSIX dynamic loader.
// A module handle is the address at which the module's image begins, as on Windows.
#include "windows.h"
#include "win32_platform.h"
#include "win32_ui.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <strings.h>
#include <unistd.h>

#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

// However often LoadLibraryA returns a module, one loader handle is kept in dl; count holds the
// calls that FreeLibrary has not yet balanced.
struct loaded_module {
  void* dl = nullptr;
  int count = 0;
};

// All maps are keyed by image base. Modules linked into the program can appear in entries and
// attached but not in loaded, which LoadLibraryA alone fills.
struct module_registry {
  std::map<HINSTANCE, win32::module_entry> entries;
  std::map<HINSTANCE, bool> attached;
  std::map<HINSTANCE, loaded_module> loaded;
  std::string last_error;
};

// Never destroyed: modules may be freed from static destructors at exit.
module_registry& registry() {
  static auto* r = new module_registry;
  return *r;
}

struct image {
  HINSTANCE base = nullptr;
  std::string path;  // POSIX; the program's own image has its /proc path resolved
};

std::string program_path() {
  char buf[4096];
  // readlink writes no terminator, so one byte of the buffer is held back for it.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return std::string();
  buf[n] = '\0';
  return buf;
}

// The address of the image's first byte: where its first load segment begins.
HINSTANCE image_base(const dl_phdr_info* info) {
  // Adding only dlpi_addr would give 0 for a program linked at a fixed address: with dlpi_addr 0,
  // p_vaddr 0x400000 and p_offset 0 the base is 0x400000.
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const auto& ph = info->dlpi_phdr[i];
    if (ph.p_type == PT_LOAD) return reinterpret_cast<HINSTANCE>(info->dlpi_addr + ph.p_vaddr - ph.p_offset);
  }
  return reinterpret_cast<HINSTANCE>(info->dlpi_addr);
}

// Visits the images in the loader's order, the program first, and stops at the first one pred
// accepts. When none matches, out keeps its old value.
template <typename Pred>
bool find_image(Pred pred, image& out) {
  struct ctx_t {
    Pred* pred;
    image* out;
    bool found;
    bool first;
  } ctx{&pred, &out, false, true};
  ::dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* p) -> int {
        auto* c = static_cast<ctx_t*>(p);
        image im;
        im.base = image_base(info);
        im.path = (c->first || !info->dlpi_name || !*info->dlpi_name) ? std::string() : info->dlpi_name;
        bool is_program = c->first;
        c->first = false;
        if (is_program) im.path = program_path();
        if (im.path.empty()) return 0;  // the vdso
        if ((*c->pred)(im)) {
          *c->out = im;
          c->found = true;
          return 1;
        }
        return 0;
      },
      &ctx);
  return ctx.found;
}

std::string base_name(const std::string& path) {
  std::size_t p = path.find_last_of('/');
  return p == std::string::npos ? path : path.substr(p + 1);
}

std::string folder_of(const std::string& path) {
  std::size_t p = path.find_last_of('/');
  return p == std::string::npos ? std::string(".") : path.substr(0, p);
}

// Whether the file name of a Windows path has an extension, read by characters.
bool has_extension(const std::string& name) {
  // Dots in folder names do not count: "v1.2\color" has no extension. A trailing dot does count,
  // so "color." is left without ".dll".
  const char* slash = win32::last_separator(name.c_str());
  const UINT code_page = GetACP();
  for (const char* c = slash ? slash + 1 : name.c_str(); *c; c = CharNextExA(static_cast<WORD>(code_page), c, 0))
    if (*c == '.') return true;
  return false;
}

// A bare module name names neither a folder nor a drive (":" is never a trail byte).
bool is_bare_name(const std::string& name) {
  return !win32::last_separator(name.c_str()) && name.find(':') == std::string::npos;
}

bool is_file(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// Reads count bytes at offset of an open file; false when the file ends first.
bool read_at(int fd, std::uint64_t offset, void* out, std::size_t count) {
  // A larger offset would turn negative in the cast to off_t.
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return false;
  auto* p = static_cast<char*>(out);
  while (count > 0) {
    // pread may deliver fewer bytes than asked, so the loop goes on from where it stopped; 0 at
    // the end of the file and -1 on an error both fail.
    const ssize_t n = ::pread(fd, p, count, static_cast<off_t>(offset));
    if (n <= 0) return false;
    p += n;
    offset += static_cast<std::uint64_t>(n);
    count -= static_cast<std::size_t>(n);
  }
  return true;
}

// The system loader maps every segment straight from the file and dies of a bus
// error on a page past its end: a cut file is refused before it gets there.
template <typename Ehdr, typename Phdr>
bool check_segments(int fd, std::uint64_t file_size, std::string& reason) {
  Ehdr eh;
  if (!read_at(fd, 0, &eh, sizeof eh)) {
    reason = "the file ends inside its ELF header";
    return false;
  }
  // The table is read below as an array of Phdr, which works only if the file's entry size is
  // exactly that of Phdr.
  if (eh.e_phnum == 0 || eh.e_phentsize != sizeof(Phdr)) {
    reason = "its ELF header names no program headers the loader can read";
    return false;
  }
  const std::uint64_t table_size = std::uint64_t(eh.e_phnum) * sizeof(Phdr);
  // Compares by subtraction so that a huge e_phoff cannot wrap the sum. With a 1000-byte file,
  // e_phoff 900 and a table of 112 bytes, 112 > 100 refuses it.
  if (eh.e_phoff > file_size || table_size > file_size - eh.e_phoff) {
    reason = "the file of " + std::to_string(file_size) + " bytes ends inside its program headers";
    return false;
  }
  std::vector<Phdr> headers(eh.e_phnum);
  if (!read_at(fd, eh.e_phoff, headers.data(), static_cast<std::size_t>(table_size))) {
    reason = "its program headers cannot be read";
    return false;
  }
  for (std::size_t i = 0; i < headers.size(); ++i) {
    const Phdr& ph = headers[i];
    // Only p_filesz matters, since memory beyond it is zero-filled and not read from the file. A
    // segment at 4096 with 512 bytes in a 4300-byte file fails, as 512 > 204.
    if (ph.p_offset <= file_size && ph.p_filesz <= file_size - ph.p_offset) continue;
    reason = "segment " + std::to_string(i) + " needs bytes up to " +
             std::to_string(std::uint64_t(ph.p_offset) + ph.p_filesz) + ", the file holds " + std::to_string(file_size);
    return false;
  }
  return true;
}

// Runs a module's entry once; modules without a registered entry are passed over. The entry's
// result is not looked at here, unlike in LoadLibraryA.
void attach(HINSTANCE module) {
  module_registry& r = registry();
  if (r.attached[module]) return;
  auto it = r.entries.find(module);
  if (it == r.entries.end()) return;
  // Set before the call, so an entry that leads back here for the same module is not run twice.
  r.attached[module] = true;
  it->second(module, DLL_PROCESS_ATTACH, nullptr);
}

}  // namespace

namespace win32 {

HINSTANCE module_of_address(const void* address) {
  Dl_info info;
  if (::dladdr(address, &info) == 0) return nullptr;
  return static_cast<HINSTANCE>(info.dli_fbase);
}

// The handle must equal the base LoadLibraryA computes, because entries are found by it. To be
// attached by that load, a module has to register before dlopen returns, for instance from a
// static initialiser. Registering again replaces the entry.
void register_module_entry(HINSTANCE module, module_entry entry) { registry().entries[module] = entry; }

// Runs in order of image address, not link order, so entries cannot count on one another having
// run. Calling it again skips modules already attached.
void attach_static_modules() {
  for (auto& [module, entry] : registry().entries) attach(module);
}

// Holds the text of the latest failure that recorded one; a successful load does not clear it.
std::string last_load_error() { return registry().last_error; }

// Fills reason only when the answer is false. The descriptor stays open through all the checks and
// is closed on the single way out.
bool check_module_image(const std::string& posix_path, std::string& reason) {
  const int fd = ::open(posix_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    reason = "cannot be read";
    return false;
  }
  struct stat st {};
  unsigned char ident[EI_NIDENT] = {};
  bool ok = ::fstat(fd, &st) == 0;
  // Stays 0 when fstat fails, and caps the read so that a short file is not read past its end.
  const std::size_t have = ok && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
  const std::size_t head = have < sizeof ident ? have : sizeof ident;
  // The loader's own words where it has them, so a user reads the same reason either way.
  if (!ok) {
    reason = "bad image: cannot be read";
  } else if (S_ISDIR(st.st_mode)) {
    reason = "cannot read file data: Is a directory";
    // Magic is tested before length: a 10-byte text file is "not a module image", a 10-byte file
    // starting with the ELF magic is "file too short", and so is anything under 4 bytes.
    ok = false;
  } else if (have >= SELFMAG && (!read_at(fd, 0, ident, head) || std::memcmp(ident, ELFMAG, SELFMAG) != 0)) {
    reason = "bad image: not a module image";
    ok = false;
  } else if (have < sizeof ident) {
    reason = "file too short";
    ok = false;
  } else if (ident[EI_CLASS] == ELFCLASS32) {
    ok = check_segments<Elf32_Ehdr, Elf32_Phdr>(fd, static_cast<std::uint64_t>(st.st_size), reason);
  } else if (ident[EI_CLASS] == ELFCLASS64) {
    ok = check_segments<Elf64_Ehdr, Elf64_Phdr>(fd, static_cast<std::uint64_t>(st.st_size), reason);
  } else {
    reason = "an ELF image of unknown class";
    ok = false;
  }
  if (!ok && ident[EI_MAG0] == ELFMAG0 && have >= sizeof ident) reason = "bad image: " + reason;
  ::close(fd);
  return ok;
}

}  // namespace win32

extern "C" {

// Finds the file, checks it, opens it and then runs its attach entry on the first load. Each
// success adds one to the count and needs its own FreeLibrary.
HMODULE WINAPI LoadLibraryA(LPCSTR name) {
  module_registry& r = registry();
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Asked before the disk is searched, and answered with the same text and error as a file that
  // really is absent.
  if (win32::library_missing(name)) {
    r.last_error = std::string(name) + ": file not found";
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  std::string wanted = name;
  if (!has_extension(wanted)) wanted += ".dll";
  std::string path;
  if (is_bare_name(wanted)) {
    // A bare name: beside the program first, then the current folder.
    std::string beside = win32::map_path(win32::windows_path(folder_of(program_path()) + "/" + wanted).c_str());
    std::string here = win32::map_path(wanted.c_str());
    // The "./" matters: dlopen searches the system's library folders for a name without a slash
    // instead of opening the file in the current folder.
    path = is_file(beside) ? beside : is_file(here) ? "./" + here : std::string();
  } else {
    path = win32::map_path(wanted.c_str());
    if (!is_file(path)) path.clear();
  }
  if (path.empty()) {
    r.last_error = std::string(name) + ": file not found";
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  std::string reason;
  if (!win32::check_module_image(path, reason)) {
    r.last_error = std::string(name) + ": " + reason;
    // A separate code tells a damaged file from one that was not found.
    SetLastError(ERROR_BAD_EXE_FORMAT);
    return nullptr;
  }
  // RTLD_NOW makes unresolved symbols fail here rather than at their first call; RTLD_LOCAL keeps
  // the module's symbols from resolving those of modules loaded later. Static initialisers of the
  // module run inside this call.
  void* dl = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!dl) {
    const char* e = ::dlerror();
    r.last_error = e ? e : "cannot load";
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  link_map* lm = nullptr;
  ::dlinfo(dl, RTLD_DI_LINKMAP, &lm);
  image im;
  // The loader's own name for the image is what find_image reports, so it is compared instead of
  // the path asked for.
  std::string real = lm && lm->l_name ? lm->l_name : path;
  HINSTANCE base = nullptr;
  if (find_image([&](const image& i) { return i.path == real; }, im)) base = im.base;
  if (!base) base = reinterpret_cast<HINSTANCE>(lm ? lm->l_addr : 0);
  loaded_module& m = r.loaded[base];
  // Opening the same file again raises the loader's own count, so that extra reference is returned
  // at once. After three loads count is 3 while one dlopen is outstanding, and the third
  // FreeLibrary closes it.
  if (m.count > 0)
    ::dlclose(dl);  // the loader counts once for us
  else
    m.dl = dl;
  ++m.count;
  if (m.count == 1) {
    auto entry = r.entries.find(base);
    // A module already attached by attach_static_modules is not attached a second time.
    if (entry != r.entries.end() && !r.attached[base]) {
      r.attached[base] = true;
      if (!entry->second(base, DLL_PROCESS_ATTACH, nullptr)) {
        // As on Windows, a refused attach is followed by a detach. The records go before dlclose,
        // because the entry points into the image being unloaded; m and entry are invalid after
        // the erases.
        entry->second(base, DLL_PROCESS_DETACH, nullptr);
        r.attached[base] = false;
        r.loaded.erase(base);
        r.entries.erase(base);
        ::dlclose(dl);
        r.last_error = std::string(name) + ": initialisation failed";
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
      }
    }
  }
  return base;
}

BOOL WINAPI FreeLibrary(HMODULE module) {
  module_registry& r = registry();
  auto it = r.loaded.find(module);
  if (it == r.loaded.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (--it->second.count > 0) return TRUE;
  // Copied out first, since erasing the record destroys it.
  void* dl = it->second.dl;
  r.loaded.erase(it);
  auto entry = r.entries.find(module);
  if (entry != r.entries.end() && r.attached[module]) {
    // Detach has to run while the module's code is still mapped. The entry is then forgotten
    // before dlclose, so no pointer into the unloaded image remains should another module land at
    // the same address.
    entry->second(module, DLL_PROCESS_DETACH, nullptr);
    r.attached.erase(module);
  }
  r.entries.erase(module);
  ::dlclose(dl);
  return TRUE;
}

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name) {
  if (!name || reinterpret_cast<std::uintptr_t>(name) < 0x10000) {
    SetLastError(ERROR_PROC_NOT_FOUND);  // ordinals are not offered
    return nullptr;
  }
  if (win32::export_missing(module, name)) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  void* dl = nullptr;
  bool opened = false;
  auto it = registry().loaded.find(module);
  if (it != registry().loaded.end()) {
    dl = it->second.dl;
  } else {
    // Not loaded through LoadLibraryA, so the handle is matched against the images in the process.
    image im;
    if (!module || !find_image([&](const image& i) { return i.base == module; }, im)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    // RTLD_NOLOAD never maps anything new, but it does raise the count of an image it finds;
    // opened makes sure that reference is given back after the lookup.
    dl = ::dlopen(im.path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    opened = dl != nullptr;
  }
  void* sym = dl ? ::dlsym(dl, name) : nullptr;
  if (opened) ::dlclose(dl);
  if (!sym) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(sym);
}

// Adds nothing to the load count, so its result must not be paired with a FreeLibrary. Folders are
// ignored and case does not matter: "COLOR" finds a loaded "color.dll", and the first match in the
// loader's order wins.
HMODULE WINAPI GetModuleHandleA(LPCSTR name) {
  image im;
  if (!name) {
    // The program is the first image visited, so a predicate that accepts everything yields it.
    find_image([](const image&) { return true; }, im);
    return im.base;
  }
  std::string wanted = base_name(win32::map_path(name));
  if (!has_extension(wanted)) wanted += ".dll";
  if (find_image([&](const image& i) { return ::strcasecmp(base_name(i.path).c_str(), wanted.c_str()) == 0; }, im))
    return im.base;
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

// Windows semantics: a buffer too small receives size - 1 characters and its
// terminator, and the answer is size.
DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
  image im;
  bool found = module ? find_image([&](const image& i) { return i.base == module; }, im)
                      : find_image([](const image&) { return true; }, im);
  if (!found) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  char real[4096];
  // Resolves links and relative parts such as a leading "./"; if that fails, the loader's path is
  // used as it is.
  std::string posix = ::realpath(im.path.c_str(), real) ? std::string(real) : im.path;
  std::string text = win32::windows_path(posix);
  // Must come before the size test below, where size - 1 would wrap for a size of 0.
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // The terminator counts: a 10-character path with size 10 gives 9 characters, a terminator and
  // the answer 10, while size 11 holds it whole and also answers 10. Callers therefore compare the
  // answer with their own size, as export_missing does.
  if (text.size() + 1 > size) {
    std::memcpy(buffer, text.data(), size - 1);
    buffer[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  // Success resets the last error too, so an earlier code does not survive this call.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(text.size());
}

}  // extern "C"

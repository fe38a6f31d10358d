// The engine's service object: memory budget and checks, purge, checkpointing,
// the writer list with its writer modules; file descriptors; the test switches.
#include "engine_state.h"

#include "windows.h"
#include "win32_platform.h"

#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace ie_internal {

engine_state& state() {
  static engine_state s;
  return s;
}

}  // namespace ie_internal

using ie_internal::counters;
using ie_internal::state;

namespace {

struct writer_entry {
  std::string file_type;
  ieWriterFunction write;
};

struct writer_module {
  std::string name;
  HMODULE handle;
};

struct writer_registry {
  std::vector<writer_entry> writers;
  std::vector<const char*> names{nullptr};
  std::vector<writer_module> modules;
};

writer_registry& writers() {
  static writer_registry r;
  return r;
}

void rebuild_names() {
  writer_registry& r = writers();
  r.names.clear();
  for (const writer_entry& w : r.writers) r.names.push_back(w.file_type.c_str());
  r.names.push_back(nullptr);
}

struct checkpoint_state {
  bool on = false;
  std::string folder;
};

checkpoint_state& checkpoint() {
  static checkpoint_state c;
  return c;
}

// Whether the address space still has one free range of that size.
bool address_space_has(std::uint64_t bytes) {
  void* p =
      ::mmap(nullptr, static_cast<std::size_t>(bytes), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) return false;
  ::munmap(p, static_cast<std::size_t>(bytes));
  return true;
}

bool memory_refused_by_test(std::int32_t kind) {
  ieTestSwitches& sw = ieTestSwitch();
  if (sw.refuse_memory_checks > 0) {
    --sw.refuse_memory_checks;
    return true;
  }
  return sw.refuse_memory_kind == -1 || (sw.refuse_memory_kind != 0 && sw.refuse_memory_kind == kind);
}

ieServiceRep service;

}  // namespace

ieServiceRep* const ieRep = &service;

void ieServiceRep::purge(std::uint32_t, int) {
  ++counters().purges;
  state().reserved = 0;
}

void ieServiceRep::setMemorySize(std::uint32_t bytes) { state().memory_size = bytes; }

std::uint32_t ieServiceRep::memorySize() const { return state().memory_size; }

std::uint64_t ieServiceRep::memoryInUse() const { return state().memory_in_use; }

std::uint64_t ieServiceRep::reservedMemory() const { return state().reserved; }

int ieServiceRep::memAvailable(const std::int32_t* pixel_kind, const ieSize& size, std::int32_t* row_bytes,
                               std::int32_t* kib, std::uint8_t* one_block, int reserve) {
  ++counters().memory_checks;
  if (!pixel_kind) return 0;
  std::uint64_t bytes = ie_internal::image_bytes(*pixel_kind, size);
  if (bytes == 0) return 0;
  if (row_bytes) *row_bytes = std::int32_t(ieRowBytes(*pixel_kind, size.width));
  if (kib) *kib = std::int32_t((bytes + 1023) / 1024);
  if (one_block) *one_block = 1;
  if (memory_refused_by_test(*pixel_kind)) return 0;
  std::uint64_t pending = reserve ? 0 : state().reserved;
  if (state().memory_in_use + pending + bytes > state().memory_size) return 0;
  if (!address_space_has(bytes)) return 0;
  if (reserve) state().reserved = bytes;
  return 1;
}

const char* const* ieServiceRep::writerList(int which) {
  static const char* const empty[] = {nullptr};
  if (which != ieListWriters) return empty;
  return writers().names.data();
}

int ieServiceRep::addWriter(const char* file_type, ieWriterFunction writer) {
  if (!file_type || !*file_type || !writer) return 0;
  writer_registry& r = writers();
  for (const writer_entry& w : r.writers)
    if (w.file_type == file_type) return 0;
  try {
    r.writers.push_back(writer_entry{file_type, writer});
    rebuild_names();
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

int ieServiceRep::loadWriterModule(const char* module_name, int flags) {
  if (!module_name || !*module_name || flags != 0) return 0;
  writer_registry& r = writers();
  for (const writer_module& m : r.modules)
    if (::strcasecmp(m.name.c_str(), module_name) == 0) return 1;
  HMODULE module = LoadLibraryA(module_name);
  if (!module) return 0;
  auto entry = reinterpret_cast<ieWriterModuleEntryFunction>(GetProcAddress(module, ieWriterModuleEntryName));
  std::size_t before = r.writers.size();
  bool ok = false;
  try {
    r.modules.reserve(r.modules.size() + 1);
    ok = entry && entry(this) != 0;
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  if (!ok) {
    // Writers of a module that goes must not stay listed.
    r.writers.resize(before);
    rebuild_names();
    FreeLibrary(module);
    return 0;
  }
  r.modules.push_back(writer_module{module_name, module});
  ++counters().writer_module_loads;
  return 1;
}

int ieServiceRep::writeImage(const char* file_type, const ieImgRep* image, const ieFileDescRep* file) {
  if (!file_type || !image || !file || !*file->name() || !image->isValid()) return 0;
  for (const writer_entry& w : writers().writers)
    if (w.file_type == file_type) return w.write(image, file->name());
  return 0;
}

int ieServiceRep::checkpointing(std::int32_t, const char* folder, int on) {
  checkpoint_state& c = checkpoint();
  c.on = false;
  c.folder.clear();
  if (!on || !folder || !*folder || ieTestSwitch().refuse_checkpointing) return 0;
  struct stat st {};
  if (::stat(win32::map_path(folder).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
  c.on = true;
  c.folder = folder;
  return 1;
}

const char* ieServiceRep::checkpointFolder() const { return checkpoint().folder.c_str(); }

// ---------------------------------------------------------------------------
// File descriptors.

ieFileDescRep* ieFileDescConstructor1(const char* name) {
  std::size_t n = name ? std::strlen(name) : 0;
  auto* text = static_cast<char*>(std::malloc(n + 1));
  if (!text) return nullptr;
  if (n) std::memcpy(text, name, n);
  text[n] = '\0';
  auto* desc = new (std::nothrow) ieFileDescRep(text);
  if (!desc) {
    std::free(text);
    return nullptr;
  }
  ++counters().file_descs_alive;
  return desc;
}

ieFileDescRep::~ieFileDescRep() {
  std::free(m_name);
  --counters().file_descs_alive;
}

void ieFileDescRep::addRef() { ++m_refs; }

void ieFileDescRep::release() {
  if (--m_refs == 0) delete this;
}

// ---------------------------------------------------------------------------
// Test switches.

ieTestSwitches& ieTestSwitch() {
  static ieTestSwitches switches;
  return switches;
}

void ieTestResetSwitches() { ieTestSwitch() = ieTestSwitches{}; }

void ieTestResetWriters() {
  writer_registry& r = writers();
  r.writers.clear();
  rebuild_names();
  for (const writer_module& m : r.modules) FreeLibrary(m.handle);
  r.modules.clear();
}

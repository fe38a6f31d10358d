// Host allocator, smart-pointer pool, strings and the global state.
#include "dravi_global.h"
#include "dt_smart_pointer.h"
#include "dt_string.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace {

// Zero means that no failure is planned.
int fail_countdown = 0;
long live_blocks = 0;
long allocation_count = 0;

// A static inside the function is built on first use, so smart pointers made while other globals
// are being set up find the map ready.
std::unordered_map<const DT_Object*, long>& pool_counts() {
  static std::unordered_map<const DT_Object*, long> counts;
  return counts;
}

}  // namespace

void* DK_Allocate(std::size_t size) noexcept {
  ++allocation_count;
  // With a countdown of 3, two calls succeed, the third returns null and later ones succeed again.
  // The failed call is still counted above.
  if (fail_countdown > 0 && --fail_countdown == 0) return nullptr;
  // malloc(0) may return null, which callers would take for a failure, so an empty request gets
  // one byte.
  void* block = std::malloc(size ? size : 1);
  if (block) ++live_blocks;
  return block;
}

void DK_Free(void* block) noexcept {
  if (!block) return;
  --live_blocks;
  std::free(block);
}

void DK_Test_Fail_Allocation(int nth) noexcept { fail_countdown = nth > 0 ? nth : 0; }
long DK_Live_Allocations() noexcept { return live_blocks; }
long DK_Allocation_Count() noexcept { return allocation_count; }

DT_Object::~DT_Object() = default;

void DT_Smart_Pointer_Pool::add_ref(const DT_Object* object) {
  if (!object) return;
  DT_Dravi_Lock lock;
  ++pool_counts()[object];
}

// True means that references remain. False covers the last reference, a null object and one the
// pool does not know.
bool DT_Smart_Pointer_Pool::release(const DT_Object* object) {
  if (!object) return false;
  DT_Dravi_Lock lock;
  auto& counts = pool_counts();
  auto it = counts.find(object);
  if (it == counts.end()) return false;
  if (--it->second > 0) return true;
  counts.erase(it);
  return false;
}

long DT_Smart_Pointer_Pool::count(const DT_Object* object) const {
  DT_Dravi_Lock lock;
  auto it = pool_counts().find(object);
  return it == pool_counts().end() ? 0 : it->second;
}

DT_Smart_Pointer_Pool& SPMP() {
  static DT_Smart_Pointer_Pool pool;
  return pool;
}

DT_String& DT_String::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  // The first pass uses up args, so the second needs its own copy. An argument must not point into
  // this string's text, which is overwritten between the passes.
  va_copy(again, args);
  int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (n < 0) {
    va_end(again);
    m_text.clear();
    return *this;
  }
  // One character extra for the terminator: "abc" needs 4, then is resized to 3.
  m_text.assign(static_cast<std::size_t>(n) + 1, '\0');
  std::vsnprintf(m_text.data(), m_text.size(), format, again);
  va_end(again);
  m_text.resize(static_cast<std::size_t>(n));
  return *this;
}

DT_Dravi::DT_Dravi() { InitializeCriticalSection(&m_critical_section); }
DT_Dravi::~DT_Dravi() { DeleteCriticalSection(&m_critical_section); }

DT_Dravi DRAVI;

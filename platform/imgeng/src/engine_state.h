// The engine's process-wide state, shared by its source files.
#pragma once

#include "imgeng.h"

#include <cstddef>
#include <cstdint>

// One contiguous block of rows, counted by the image that owns it and by the
// write contexts and source views made on it.
struct ieStorage {
  std::uint8_t* data;
  std::size_t bytes;
  std::int32_t width;
  std::int32_t height;
  std::int32_t kind;
  std::uint32_t row_bytes;
  int refs;
  bool mapped;    // from the system's page mapper, not the heap
  bool pristine;  // still all zero as the system gave it
};

namespace ie_internal {

struct engine_state {
  std::uint32_t memory_size = 0x40000000u;
  std::uint64_t memory_in_use = 0;
  std::uint64_t reserved = 0;
};

engine_state& state();
ieCounters& counters();

// A zeroed block of the storage's size, or null; counted as memory in use.
ieStorage* new_storage(std::int32_t width, std::int32_t height, std::int32_t kind);
void add_storage_ref(ieStorage* storage);
void release_storage(ieStorage* storage);

// Bytes of an image, or 0 when the arguments are wrong or it exceeds the address space.
std::uint64_t image_bytes(std::int32_t kind, const ieSize& size);

}  // namespace ie_internal

// Memory from the host's allocator, held so that it is freed on every exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "dt_object.h"

struct host_free {
  void operator()(void* block) const { DK_Free(block); }
};

// A block of the host allocator seen as an array of T; null when the
// allocator refused it.
template <class T>
using host_memory = std::unique_ptr<T[], host_free>;

// A block of `bytes` bytes from the host allocator.
template <class T = std::uint8_t>
host_memory<T> host_allocate(std::size_t bytes) {
  return host_memory<T>(static_cast<T*>(DK_Allocate(bytes)));
}

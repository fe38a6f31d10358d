// Root of every host and driver object: allocation through the host allocator.
// A failed allocation answers null (the constructor is then not run), so that
// creators can answer "no object". Tests can make the n-th allocation fail.
#pragma once

#include <cstddef>

#define DRAVI_API __attribute__((visibility("default")))

#ifndef DK_HOST_INTERFACE
#error "DK_HOST_INTERFACE (6 or 7) must be defined"
#endif

DRAVI_API void* DK_Allocate(std::size_t size) noexcept;
DRAVI_API void DK_Free(void* block) noexcept;

// Makes the nth allocation from now fail (1: the next one); 0 disarms.
DRAVI_API void DK_Test_Fail_Allocation(int nth) noexcept;
// Blocks handed out and not yet freed.
DRAVI_API long DK_Live_Allocations() noexcept;
// Allocations asked for since the process started, failed ones included.
DRAVI_API long DK_Allocation_Count() noexcept;

class DRAVI_API DT_Object {
 public:
  DT_Object() = default;
  DT_Object(const DT_Object&) = default;
  DT_Object& operator=(const DT_Object&) = default;
  virtual ~DT_Object();

  static void* operator new(std::size_t size) noexcept { return DK_Allocate(size); }
  static void operator delete(void* block) noexcept { DK_Free(block); }
  static void* operator new[](std::size_t size) noexcept { return DK_Allocate(size); }
  static void operator delete[](void* block) noexcept { DK_Free(block); }
};

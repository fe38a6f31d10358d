// Building blocks of the host's plotter parts: copies that answer null when
// memory is short, and lists of owned parts that copy deeply.
#pragma once

#include "dt_object.h"
#include "dt_smart_pointer.h"

#include <cstring>
#include <new>
#include <vector>

// A new copy of object made with the host allocator; null when memory is short.
template <typename T>
T* DK_Clone(const T& object) noexcept {
  try {
    return new T(object);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Parts owned by a list. Copying the list copies every part (a copy that cannot
// be made raises std::bad_alloc, which DK_Clone turns into null).
template <typename T>
class DT_Part_List {
 public:
  DT_Part_List() = default;
  DT_Part_List(const DT_Part_List& other) {
    m_parts.reserve(other.m_parts.size());
    for (const auto& part : other.m_parts) {
      T* copy = DK_Clone(*part);
      if (!copy) throw std::bad_alloc();
      m_parts.emplace_back(copy);
    }
  }
  DT_Part_List& operator=(const DT_Part_List& other) {
    if (this != &other) {
      DT_Part_List copy(other);
      m_parts.swap(copy.m_parts);
    }
    return *this;
  }

  int count() const { return static_cast<int>(m_parts.size()); }
  // Null outside 0 .. count - 1.
  DT_Smart_Pointer<T> at(int index) const {
    if (index < 0 || index >= count()) return DT_Smart_Pointer<T>();
    return m_parts[static_cast<std::size_t>(index)];
  }
  // Takes ownership of part; null is ignored.
  void add(T* part) {
    if (part) m_parts.emplace_back(part);
  }
  // The first part whose get_name() equals name byte for byte; null when none.
  DT_Smart_Pointer<T> find(const char* name) const {
    if (!name) return DT_Smart_Pointer<T>();
    for (const auto& part : m_parts)
      if (std::strcmp(part->get_name(), name) == 0) return part;
    return DT_Smart_Pointer<T>();
  }
  void clear() { m_parts.clear(); }

 private:
  std::vector<DT_Smart_Pointer<T>> m_parts;
};

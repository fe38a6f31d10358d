// Reference-counted holder of a host object. The holder is one pointer; the
// counts live in the process-wide pool that SPMP answers. A release that leaves
// no reference deletes the object.
#pragma once

#include "dt_object.h"

class DRAVI_API DT_Smart_Pointer_Pool {
 public:
  void add_ref(const DT_Object* object);
  // Answers whether references remain; at none the caller deletes the object.
  bool release(const DT_Object* object);
  long count(const DT_Object* object) const;
};

DRAVI_API DT_Smart_Pointer_Pool& SPMP();

template <typename T>
class DT_Smart_Pointer {
 public:
  DT_Smart_Pointer() = default;
  // Takes a reference on the object.
  DT_Smart_Pointer(T* object) : m_ptr(object) {  // NOLINT: host objects convert implicitly
    if (m_ptr) SPMP().add_ref(m_ptr);
  }
  DT_Smart_Pointer(const DT_Smart_Pointer& other) : DT_Smart_Pointer(other.m_ptr) {}
  template <typename U>
  DT_Smart_Pointer(const DT_Smart_Pointer<U>& other) : DT_Smart_Pointer(other.get()) {}
  DT_Smart_Pointer(DT_Smart_Pointer&& other) noexcept : m_ptr(other.m_ptr) { other.m_ptr = nullptr; }
  ~DT_Smart_Pointer() { release(); }

  DT_Smart_Pointer& operator=(const DT_Smart_Pointer& other) {
    if (this != &other) reset(other.m_ptr);
    return *this;
  }
  DT_Smart_Pointer& operator=(DT_Smart_Pointer&& other) noexcept {
    if (this != &other) {
      release();
      m_ptr = other.m_ptr;
      other.m_ptr = nullptr;
    }
    return *this;
  }

  // Drops this holder's reference; the object is deleted with its last one.
  void release() {
    T* p = m_ptr;
    m_ptr = nullptr;
    if (p && !SPMP().release(p)) delete p;
  }
  void reset(T* object) {
    if (object) SPMP().add_ref(object);
    release();
    m_ptr = object;
  }

  T* get() const { return m_ptr; }
  T* operator->() const { return m_ptr; }
  T& operator*() const { return *m_ptr; }
  explicit operator bool() const { return m_ptr != nullptr; }

 private:
  T* m_ptr = nullptr;
};

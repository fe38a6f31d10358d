// The image engine: engine entry, the colour-space module and colour spaces.
// Images, write contexts and file writers build on this.
#pragma once

#include <cstdint>

#define IE_API __attribute__((visibility("default")))

extern "C" {
// Enters the engine with a memory budget; every entry is matched by a leave.
IE_API int ieEnter(std::uint32_t memory_size, int flags, int mode);
IE_API void ieLeave();
// The colour-space module's own start and end; csRep counts who uses it.
IE_API int csInit();
IE_API void csExit();
}

// References on the colour-space module: the first calls csInit, the last csExit.
class IE_API csRep {
 public:
  static void addRef();
  static void release();
  static int references();
};

enum csKind : int { csKindNone = 0, csKindRgb = 1, csKindBitonal = 2, csKindIndexed = 3 };

// A colour space. The constant spaces are never freed; made ones go with their
// last reference.
class IE_API csSpaceRep {
 public:
  csSpaceRep(csKind kind, const csSpaceRep* base, int count, const std::uint8_t* table, bool constant);
  csSpaceRep(const csSpaceRep&) = delete;
  csSpaceRep& operator=(const csSpaceRep&) = delete;

  void addRef();
  void release();
  int references() const { return m_refs; }
  csKind kind() const { return m_kind; }
  int count() const { return m_count; }
  const csSpaceRep* base() const { return m_base; }
  // {red, green, blue, alpha} per entry of an indexed space.
  const std::uint8_t* table() const { return m_table; }
  bool equals(const csSpaceRep& other) const;

 ~csSpaceRep();

 private:
  csKind m_kind;
  const csSpaceRep* m_base;
  int m_count;
  std::uint8_t* m_table;
  int m_refs;
  bool m_constant;
};

IE_API extern csSpaceRep* const csNone;
IE_API extern csSpaceRep* const csRgb;
IE_API extern csSpaceRep* const csBitonal;

// Counts of the engine's start and end calls, for tests.
struct ieCounters {
  int enters;
  int leaves;
  int cs_inits;
  int cs_exits;
};
IE_API ieCounters ieTestCounters();

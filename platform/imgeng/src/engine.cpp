// Engine entry and the colour-space module.
#include "imgeng.h"

#include <cstdlib>
#include <cstring>

namespace {

ieCounters counters{};
int engine_depth = 0;
int cs_references = 0;

}  // namespace

int ieEnter(std::uint32_t, int, int) {
  ++engine_depth;
  ++counters.enters;
  return 1;
}

void ieLeave() {
  if (engine_depth > 0) --engine_depth;
  ++counters.leaves;
}

int csInit() {
  ++counters.cs_inits;
  return 1;
}

void csExit() { ++counters.cs_exits; }

void csRep::addRef() {
  if (cs_references++ == 0) csInit();
}

void csRep::release() {
  if (cs_references <= 0) return;
  if (--cs_references == 0) csExit();
}

int csRep::references() { return cs_references; }

ieCounters ieTestCounters() { return counters; }

csSpaceRep::csSpaceRep(csKind kind, const csSpaceRep* base, int count, const std::uint8_t* table,
                       bool constant)
    : m_kind(kind), m_base(base), m_count(count), m_table(nullptr), m_refs(1), m_constant(constant) {
  if (table && count > 0) {
    m_table = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(count) * 4));
    if (m_table) std::memcpy(m_table, table, static_cast<std::size_t>(count) * 4);
  }
}

csSpaceRep::~csSpaceRep() { std::free(m_table); }

void csSpaceRep::addRef() { ++m_refs; }

void csSpaceRep::release() {
  if (m_constant) {
    if (m_refs > 1) --m_refs;
    return;
  }
  if (--m_refs == 0) delete this;
}

bool csSpaceRep::equals(const csSpaceRep& other) const {
  if (this == &other) return true;
  if (m_kind != other.m_kind || m_count != other.m_count) return false;
  if ((m_base == nullptr) != (other.m_base == nullptr)) return false;
  if (m_base && !m_base->equals(*other.m_base)) return false;
  if (!m_table || !other.m_table) return m_table == other.m_table;
  return std::memcmp(m_table, other.m_table, static_cast<std::size_t>(m_count) * 4) == 0;
}

namespace {
csSpaceRep none_space(csKindNone, nullptr, 0, nullptr, true);
csSpaceRep rgb_space(csKindRgb, nullptr, 0, nullptr, true);
csSpaceRep bitonal_space(csKindBitonal, nullptr, 0, nullptr, true);
}  // namespace

csSpaceRep* const csNone = &none_space;
csSpaceRep* const csRgb = &rgb_space;
csSpaceRep* const csBitonal = &bitonal_space;

// Engine entry, the colour-space module and colour spaces.
#include "engine_state.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Counts engine entries and colour-module references for the whole process, and implements the
// reference-counted colour spaces. The first csRep reference starts the module and the last one
// ends it. A colour space starts with one reference that belongs to its creator, and holds one on
// its base for as long as it lives. The counts are plain integers with no locking.
int engine_depth = 0;
int cs_references = 0;

}  // namespace

namespace ie_internal {

// The local static is made on first call, so the counters are ready even for code that runs during
// static initialisation.
ieCounters& counters() {
  static ieCounters c{};
  return c;
}

}  // namespace ie_internal

using ie_internal::counters;

int ieEnter(std::uint32_t, int, int) {
  ++engine_depth;
  ++counters().enters;
  return 1;
}

// The depth stops at zero, but an unmatched leave is still counted.
void ieLeave() {
  if (engine_depth > 0) --engine_depth;
  ++counters().leaves;
}

int csInit() {
  ++counters().cs_inits;
  return 1;
}

void csExit() { ++counters().cs_exits; }

void csRep::addRef() {
  if (cs_references++ == 0) csInit();
}

void csRep::release() {
  if (cs_references <= 0) return;
  if (--cs_references == 0) csExit();
}

int csRep::references() { return cs_references; }

ieCounters ieTestCounters() { return counters(); }

csSpaceRep::csSpaceRep(csKind kind, csSpaceRep* base, int count, const std::uint8_t* table, bool constant)
    : m_kind(kind), m_base(base), m_count(count), m_table(nullptr), m_refs(1), m_constant(constant) {
  if (m_base) m_base->addRef();
  if (table && count > 0) {
    // The table is copied, so the caller keeps its own. If malloc fails, m_table stays null, which
    // csSpaceRepConstructor1 turns into a null result.
    m_table = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(count) * 4));
    if (m_table) std::memcpy(m_table, table, static_cast<std::size_t>(count) * 4);
  }
}

csSpaceRep::~csSpaceRep() {
  std::free(m_table);
  if (m_base) m_base->release();
}

void csSpaceRep::addRef() { ++m_refs; }

void csSpaceRep::release() {
  // Constant spaces are static objects and must not reach delete, so their count stops at 1.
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
  // Without both tables, the spaces are equal only if neither has one. The counts already match
  // here, so one length serves both in memcmp.
  if (!m_table || !other.m_table) return m_table == other.m_table;
  return std::memcmp(m_table, other.m_table, static_cast<std::size_t>(m_count) * 4) == 0;
}

csSpaceRep* csSpaceRepConstructor1(csSpaceRep* base, int count, int reserved1, const std::uint8_t* table,
                                   int reserved2) {
  if (!base || !table || count < 1 || count > csMaxIndexedEntries) return nullptr;
  if (reserved1 != 0 || reserved2 != 0) return nullptr;
  auto* space = new (std::nothrow) csSpaceRep(csKindIndexed, base, count, table, false);
  if (!space) return nullptr;
  if (!space->table()) {
    // Deletes the new space, and its destructor gives back the reference taken on the base.
    space->release();
    return nullptr;
  }
  return space;
}

namespace {
csSpaceRep none_space(csKindNone, nullptr, 0, nullptr, true);
csSpaceRep rgb_space(csKindRgb, nullptr, 0, nullptr, true);
csSpaceRep bitonal_space(csKindBitonal, nullptr, 0, nullptr, true);
}  // namespace

csSpaceRep* const csNone = &none_space;
csSpaceRep* const csRgb = &rgb_space;
csSpaceRep* const csBitonal = &bitonal_space;

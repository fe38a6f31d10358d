// The host's copy-on-write palette.
#include "dt_palette.h"

#include "dravi_global.h"
#include "dt_color_cube.h"

#include <new>

struct DT_Palette::representation {
  long references = 1;
  unsigned long changes = 0;
  DT_Palette_Entry entries[entry_count] = {};
};

DT_Palette::DT_Palette() : m_rep(new representation) {}

DT_Palette::DT_Palette(const DT_Palette& other) : DT_Object(other), m_rep(other.m_rep) {
  DT_Dravi_Lock lock;
  ++m_rep->references;
}

DT_Palette& DT_Palette::operator=(const DT_Palette& other) {
  // Also covers self-assignment, where drop() could delete the representation before it is read.
  if (m_rep == other.m_rep) return *this;
  drop();
  DT_Dravi_Lock lock;
  m_rep = other.m_rep;
  ++m_rep->references;
  return *this;
}

DT_Palette::~DT_Palette() { drop(); }

void DT_Palette::drop() {
  bool last;
  {
    DT_Dravi_Lock lock;
    // The count falls under the lock, so just one owner sees it reach zero; the delete can then
    // run outside it.
    last = --m_rep->references == 0;
  }
  if (last) delete m_rep;
  m_rep = nullptr;
}

// Call this before set_entry, which writes straight into the representation and would otherwise
// change each palette that shares it. With three owners the copy starts at one reference and the
// old one keeps two. A change count of 7 becomes 8 in the copy and stays 7 in the original.
void DT_Palette::make_unique() {
  DT_Dravi_Lock lock;
  if (m_rep->references == 1) {
    ++m_rep->changes;
    return;
  }
  representation* copy = new representation(*m_rep);
  // The copy took over the old reference count too, so it is set back to its single owner.
  copy->references = 1;
  ++copy->changes;
  --m_rep->references;
  m_rep = copy;
}

bool DT_Palette::is_shared() const {
  DT_Dravi_Lock lock;
  return m_rep->references > 1;
}

// An index out of range gives a default entry, which looks the same as a stored default.
DT_Palette_Entry DT_Palette::get_entry(int index) const {
  if (index < 0 || index >= entry_count) return DT_Palette_Entry{};
  return m_rep->entries[index];
}

bool DT_Palette::set_entry(int index, const DT_Palette_Entry& entry) {
  if (index < 0 || index >= entry_count) return false;
  m_rep->entries[index] = entry;
  ++m_rep->changes;
  return true;
}

unsigned long DT_Palette::get_change_count() const { return m_rep->changes; }

namespace {
int failing_installs = 0;
}

void DK_Test_Fail_Palette_Install(int count) noexcept { failing_installs = count > 0 ? count : 0; }

bool DT_Palette::install(const DT_Color_Cube& cube) {
  if (failing_installs > 0) {
    --failing_installs;
    return false;
  }
  return DK_Install_Color_Cube(*this, cube);
}

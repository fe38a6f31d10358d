// The host's palette handle: a copy-on-write representation shared between
// handles. Each entry holds blue in its lowest byte, then green, red and
// alpha; every set advances the representation's change counter.
#pragma once

#include "dt_object.h"

#include <cstdint>
#include <vector>

struct DT_Palette_Entry {
  std::uint8_t blue;
  std::uint8_t green;
  std::uint8_t red;
  std::uint8_t alpha;
};
static_assert(sizeof(DT_Palette_Entry) == 4, "palette entries are four bytes");

class DT_Color_Cube;

class DRAVI_API DT_Palette : public DT_Object {
 public:
  static constexpr int entry_count = 256;

  DT_Palette();
  DT_Palette(const DT_Palette& other);
  DT_Palette& operator=(const DT_Palette& other);
  ~DT_Palette() override;

  // Gives this handle a representation of its own (copy on write), with a new
  // change stamp.
  void make_unique();
  bool is_shared() const;
  DT_Palette_Entry get_entry(int index) const;
  // Sets an entry of the representation; false outside 0 .. 255.
  bool set_entry(int index, const DT_Palette_Entry& entry);
  unsigned long get_change_count() const;
  // Writes the cube's entries from its first index; false, palette untouched,
  // when the cube is not valid or does not fit.
  bool install(const DT_Color_Cube& cube);

 private:
  struct representation;
  void drop();
  representation* m_rep;
};

// Makes the next count installs answer false, the palette untouched; 0 disarms.
DRAVI_API void DK_Test_Fail_Palette_Install(int count) noexcept;

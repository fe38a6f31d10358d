// The host's colour cube: levels of red, green and blue laid out in a palette
// from a first index, red varying slowest and blue fastest. Level l of n has
// the value round(255 * scale * l / (n - 1)).
#pragma once

#include "dt_geometry.h"
#include "dt_object.h"
#include "dt_palette.h"

#include <cstdint>

class DRAVI_API DT_Color_Cube {
 public:
  static constexpr std::int32_t max_entries = DT_Palette::entry_count;

  DT_Color_Cube(const DT_Int_RGB& levels, float scale, std::int32_t first_index);

  void set_levels(const DT_Int_RGB& levels) { m_levels = levels; }
  void set_scale(float scale) { m_scale = scale; }
  void set_first_index(std::int32_t first_index) { m_first_index = first_index; }
  const DT_Int_RGB& levels() const { return m_levels; }
  float scale() const { return m_scale; }
  std::int32_t first_index() const { return m_first_index; }

  // Valid: every level count from 2 to 256, at most 256 entries in all, and a
  // scale above 0 and at most 1. The first index is checked on install.
  bool validate() const;
  std::int32_t entry_count() const;
  // Colour of one cube cell (levels counted from 0); alpha 255.
  DT_Palette_Entry color(std::int32_t red, std::int32_t green, std::int32_t blue) const;

 private:
  DT_Int_RGB m_levels;
  float m_scale;
  std::int32_t m_first_index;
};

// Writes a valid cube into the palette (made unshared first, so other handles
// keep their colours). Answers false, the palette untouched, for an invalid
// cube or one that does not fit from its first index.
DRAVI_API bool DK_Install_Color_Cube(DT_Palette& palette, const DT_Color_Cube& cube);

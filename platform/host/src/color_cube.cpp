// The host's colour cube and its installation into a palette.
#include "dt_color_cube.h"

#include <cmath>

// Spreads a fixed number of red, green and blue levels evenly over the byte range and writes every
// combination into consecutive palette entries. The constructor accepts any values; validate
// decides whether they are usable, and DK_Install_Color_Cube asks it before it touches the
// palette.
DT_Color_Cube::DT_Color_Cube(const DT_Int_RGB& levels, float scale, std::int32_t first_index)
    : m_levels(levels), m_scale(scale), m_first_index(first_index) {}

namespace {

bool level_count_ok(std::int32_t n) { return n >= 2 && n <= DT_Color_Cube::max_entries; }

// Rounds to the nearest byte and clamps. count must be at least 2, as the divisor is count - 1;
// with 6 levels at scale 1, level 1 gives 255 / 5 = 51.
std::uint8_t level_value(std::int32_t level, std::int32_t count, float scale) {
  const double v = std::floor(255.0 * scale * level / (count - 1) + 0.5);
  return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

}  // namespace

bool DT_Color_Cube::validate() const {
  if (!level_count_ok(m_levels.red) || !level_count_ok(m_levels.green) || !level_count_ok(m_levels.blue)) return false;
  if (!(m_scale > 0.0f && m_scale <= 1.0f)) return false;  // also refuses NaN
  return entry_count() <= max_entries;
}

std::int32_t DT_Color_Cube::entry_count() const {
  // Level counts are checked before they are multiplied, so nothing overflows.
  if (!level_count_ok(m_levels.red) || !level_count_ok(m_levels.green) || !level_count_ok(m_levels.blue)) return 0;
  const long long n = 1LL * m_levels.red * m_levels.green * m_levels.blue;
  return n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<std::int32_t>(n);
}

DT_Palette_Entry DT_Color_Cube::color(std::int32_t red, std::int32_t green, std::int32_t blue) const {
  DT_Palette_Entry entry{};
  entry.red = level_value(red, m_levels.red, m_scale);
  entry.green = level_value(green, m_levels.green, m_scale);
  entry.blue = level_value(blue, m_levels.blue, m_scale);
  entry.alpha = 255;
  return entry;
}

bool DK_Install_Color_Cube(DT_Palette& palette, const DT_Color_Cube& cube) {
  if (!cube.validate()) return false;
  const long long first = cube.first_index();
  // The sum is made in long long, so a large first index cannot wrap past the test.
  if (first < 0 || first + cube.entry_count() > DT_Palette::entry_count) return false;
  palette.make_unique();
  const DT_Int_RGB& n = cube.levels();
  std::int32_t index = cube.first_index();
  // Blue runs fastest: with 2, 3 and 4 levels, colour (1, 2, 3) lands at first index + (1 * 3 + 2)
  // * 4 + 3 = 23.
  for (std::int32_t r = 0; r < n.red; ++r)
    for (std::int32_t g = 0; g < n.green; ++g)
      for (std::int32_t b = 0; b < n.blue; ++b) palette.set_entry(index++, cube.color(r, g, b));
  return true;
}

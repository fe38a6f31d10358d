// Conversions of configuration and drawing values to the integers the device
// works in. Every one saturates at the ends of the target range and takes a
// NaN as 0, so that no description file, custom item or host value can make a
// conversion undefined.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace raster_convert {

// A whole value of any size into 32 bits, held at the nearer end.
inline std::int32_t saturate(std::int64_t v) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A value already whole (or to be cut toward zero) into 32 bits.
inline std::int32_t saturate(double v) {
  if (std::isnan(v)) return 0;
  if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(v);
}

// Toward zero: 2.9 gives 2, -2.9 gives -2.
inline std::int32_t truncate(double v) { return saturate(std::trunc(v)); }

// The nearest integer, halves upward: floor(v + 0.5), so 2.5 gives 3 and -2.5 gives -2.
inline std::int32_t round_half_up(double v) { return saturate(std::floor(v + 0.5)); }

// The low 16 bits of a value, as a record's 16-bit field carries it.
inline std::int16_t low_16(std::int64_t v) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(v) & 0xFFFFu));
}

}  // namespace raster_convert

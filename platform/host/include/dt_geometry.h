// The host's small geometry records: integer pairs and triples, device points.
// Device coordinates are dots with y counting upwards from the bottom edge.
#pragma once

#include <cstdint>

struct DT_Int_XY {
  std::int32_t x;
  std::int32_t y;
};
static_assert(sizeof(DT_Int_XY) == 8, "two 32-bit integers");

// Levels of red, green and blue (a colour cube's shape).
struct DT_Int_RGB {
  std::int32_t red;
  std::int32_t green;
  std::int32_t blue;
};
static_assert(sizeof(DT_Int_RGB) == 12, "three 32-bit integers");

// A device point in whole dots.
struct DT_DCI_Point {
  std::int32_t x;
  std::int32_t y;
  std::int32_t z;
};
static_assert(sizeof(DT_DCI_Point) == 12, "three 32-bit integers");

// A device point in fractions of dots.
struct DT_Point {
  float x;
  float y;
  float z;
};
static_assert(sizeof(DT_Point) == 12, "three 32-bit floats");

// A rectangle of whole dots, corners inclusive.
struct DT_Int_Rect {
  std::int32_t x0;
  std::int32_t y0;
  std::int32_t x1;
  std::int32_t y1;
};

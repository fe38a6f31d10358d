// The host program's built-in test chart: one page that exercises every
// drawing action of a device (dots, triangle strips, filled polygons, images
// at integer and floating points, image rows of the job's colour system, a
// banded image, clearing) and shows the colour substitution on patches of the
// usual plot colours.
#pragma once

#include "dt_picture.h"

#include <cstdint>

namespace plothost {

// Colours of the substitution patches, 0xRRGGBB, in the order they are drawn.
inline constexpr std::uint32_t chart_patch_colors[] = {
    0x000000,  // black
    0xFF0000,  // red
    0x00FF00,  // green
    0x0000FF,  // blue
    0xFFFF00,  // yellow
    0x00FFFF,  // cyan
    0xFF00FF,  // magenta
    0x808080,  // grey
};

// Largest side of an image on the chart, so that big pages stay cheap.
inline constexpr int chart_image_side = 512;

// The chart for a page of width x height dots (y upwards) of the given colour
// system; an empty picture when the page is smaller than 32 dots either way.
DT_Picture make_test_chart(int width, int height, DT_Color_System system);

}  // namespace plothost

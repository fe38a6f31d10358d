// HP-GL/2 shapes onto a page: plotter units (1/40 mm, y upwards) become device
// dots of the job's resolution, strokes become lines as wide as their pen and
// fills become polygons with their rule. A plot larger than the page, or one
// that reaches below or left of its origin, is scaled down and moved to fit.
#pragma once

#include "dt_picture.h"
#include "hpgl.h"

namespace plothost {

struct hpgl_placement {
  double scale = 1.0;  // dots per plotter unit
  double dx = 0.0;     // dots added after scaling
  double dy = 0.0;
  double pen_scale = 1.0;  // pens keep their width relative to a shrunk drawing
};

// Where shapes of this extent land on a page of width x height dots.
hpgl_placement place_hpgl(const hpgl::extent& extent, int width, int height, int resolution);
hpgl_placement place_hpgl(const hpgl::plot& plot, int width, int height, int resolution);

// Adds one shape, placed, to a picture.
void add_hpgl_shape(DT_Picture& picture, const hpgl::shape& shape, const hpgl_placement& at, int resolution);

// The picture of the plot on that page (empty for an empty plot).
DT_Picture hpgl_to_picture(const hpgl::plot& plot, int width, int height, int resolution);

}  // namespace plothost

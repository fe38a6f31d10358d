// HP-GL/2 shapes onto the page of a job.
#include "hpgl_picture.h"

#include <algorithm>

namespace plothost {

namespace {

// Places a plot on a page measured in dots and adds its shapes to a picture. A placement is first
// derived from the extent of the whole drawing, then applied to the points and pen width of each
// shape. The same placement has to serve every shape of a plot, or the parts would no longer fit
// together.
constexpr double mm_per_inch = 25.4;

}  // namespace

hpgl_placement place_hpgl(const hpgl::extent& extent, int width, int height, int resolution) {
  hpgl_placement at;
  // 1016 plotter units make an inch, so at 600 dots per inch they become 600 dots.
  at.scale = resolution / hpgl::units_per_inch;
  if (extent.empty || width < 1 || height < 1) return at;
  const double w = (extent.max_x - extent.min_x) * at.scale;
  const double h = (extent.max_y - extent.min_y) * at.scale;
  // The page's last column and row are width - 1 and height - 1.
  const double room_x = width - 1, room_y = height - 1;
  bool move = extent.min_x * at.scale < 0 || extent.min_y * at.scale < 0 || extent.max_x * at.scale > room_x ||
              extent.max_y * at.scale > room_y;
  if (w > room_x || h > room_y) {
    // The tighter side decides: 4000 dots across a room of 2000 gives 0.5. A side without extent
    // counts as 1, which avoids a division by zero.
    double fit = std::min(w > 0 ? room_x / w : 1.0, h > 0 ? room_y / h : 1.0);
    at.scale *= fit;
    at.pen_scale = fit;
    move = true;
  }
  if (move) {
    // Uses the final scale, so it must follow the fitting; the drawing's lower left then lands on
    // 0,0.
    at.dx = -extent.min_x * at.scale;
    at.dy = -extent.min_y * at.scale;
  }
  return at;
}

hpgl_placement place_hpgl(const hpgl::plot& plot, int width, int height, int resolution) {
  hpgl::extent extent;
  if (!plot.empty()) {
    extent.min_x = plot.min_x, extent.min_y = plot.min_y, extent.max_x = plot.max_x, extent.max_y = plot.max_y;
    extent.empty = false;
  }
  return place_hpgl(extent, width, height, resolution);
}

void add_hpgl_shape(DT_Picture& picture, const hpgl::shape& s, const hpgl_placement& at, int resolution) {
  auto to_dots = [&](const std::vector<hpgl::point>& contour) {
    std::vector<DT_Picture_Point> dots;
    dots.reserve(contour.size());
    for (const hpgl::point& p : contour) dots.push_back({p.x * at.scale + at.dx, p.y * at.scale + at.dy});
    return dots;
  };
  if (s.kind == hpgl::shape::fill) {
    std::vector<std::vector<DT_Picture_Point>> contours;
    for (const auto& c : s.contours)
      if (c.size() >= 3) contours.push_back(to_dots(c));
    if (!contours.empty()) picture.add_polygon(std::move(contours), s.rgb, s.even_odd);
    return;
  }
  // At 300 dots per inch 0.35 mm is about 4.1 dots; thinner pens are raised to one dot.
  const double pen = std::max(1.0, s.width_mm * resolution / mm_per_inch * at.pen_scale);
  for (const auto& c : s.contours)
    if (!c.empty()) picture.add_line(to_dots(c), pen, s.rgb, s.closed);
}

DT_Picture hpgl_to_picture(const hpgl::plot& plot, int width, int height, int resolution) {
  DT_Picture picture;
  if (plot.empty()) return picture;
  const hpgl_placement at = place_hpgl(plot, width, height, resolution);
  for (const hpgl::shape& s : plot.shapes) add_hpgl_shape(picture, s, at, resolution);
  return picture;
}

}  // namespace plothost

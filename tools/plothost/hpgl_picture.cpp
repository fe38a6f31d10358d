// HP-GL/2 shapes onto the page of a job.
#include "hpgl_picture.h"

#include <algorithm>

namespace plothost {

namespace {

constexpr double mm_per_inch = 25.4;

}  // namespace

hpgl_placement place_hpgl(const hpgl::plot& plot, int width, int height, int resolution) {
  hpgl_placement at;
  at.scale = resolution / hpgl::units_per_inch;
  if (plot.empty() || width < 1 || height < 1) return at;
  const double w = (plot.max_x - plot.min_x) * at.scale;
  const double h = (plot.max_y - plot.min_y) * at.scale;
  // The page's last column and row are width - 1 and height - 1.
  const double room_x = width - 1, room_y = height - 1;
  bool move = plot.min_x * at.scale < 0 || plot.min_y * at.scale < 0 || plot.max_x * at.scale > room_x ||
              plot.max_y * at.scale > room_y;
  if (w > room_x || h > room_y) {
    double fit = std::min(w > 0 ? room_x / w : 1.0, h > 0 ? room_y / h : 1.0);
    at.scale *= fit;
    move = true;
  }
  if (move) {
    at.dx = -plot.min_x * at.scale;
    at.dy = -plot.min_y * at.scale;
  }
  return at;
}

DT_Picture hpgl_to_picture(const hpgl::plot& plot, int width, int height, int resolution) {
  DT_Picture picture;
  if (plot.empty()) return picture;
  const hpgl_placement at = place_hpgl(plot, width, height, resolution);
  // Pens keep their width relative to the drawing when the plot is shrunk.
  const double shrink = at.scale / (resolution / hpgl::units_per_inch);
  auto to_dots = [&](const std::vector<hpgl::point>& contour) {
    std::vector<DT_Picture_Point> dots;
    dots.reserve(contour.size());
    for (const hpgl::point& p : contour) dots.push_back({p.x * at.scale + at.dx, p.y * at.scale + at.dy});
    return dots;
  };
  for (const hpgl::shape& s : plot.shapes) {
    if (s.kind == hpgl::shape::fill) {
      std::vector<std::vector<DT_Picture_Point>> contours;
      for (const auto& c : s.contours)
        if (c.size() >= 3) contours.push_back(to_dots(c));
      if (!contours.empty()) picture.add_polygon(std::move(contours), s.rgb, s.even_odd);
      continue;
    }
    const double pen = std::max(1.0, s.width_mm * resolution / mm_per_inch * shrink);
    for (const auto& c : s.contours)
      if (!c.empty()) picture.add_line(to_dots(c), pen, s.rgb, s.closed);
  }
  return picture;
}

}  // namespace plothost

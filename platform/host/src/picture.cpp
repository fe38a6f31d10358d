// The host's picture renderer: primitives in device dots turned into the
// renderer's drawing actions.
#include "dt_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <unordered_map>

void DT_Picture::add_clear() { m_primitives.push_back(primitive{}); }

void DT_Picture::add_dot(const DT_Picture_Point& at, std::uint32_t rgb) {
  primitive p;
  p.m_kind = kind::dot;
  p.m_rgb = rgb;
  p.m_at = at;
  m_primitives.push_back(std::move(p));
}

void DT_Picture::add_line(std::vector<DT_Picture_Point> points, double width, std::uint32_t rgb, bool closed) {
  // An empty list is dropped here because the renderer reads the first contour and its points
  // without a test. A single point is kept and drawn as a line of no length.
  if (points.empty()) return;
  primitive p;
  p.m_kind = kind::line;
  p.m_rgb = rgb;
  p.m_width = width;
  p.m_closed = closed;
  p.m_contours.push_back(std::move(points));
  m_primitives.push_back(std::move(p));
}

// Contours are taken as they come. Those with fewer than three points after cutting are left out
// at drawing time.
void DT_Picture::add_polygon(std::vector<std::vector<DT_Picture_Point>> contours, std::uint32_t rgb, bool even_odd) {
  primitive p;
  p.m_kind = kind::polygon;
  p.m_rgb = rgb;
  p.m_even_odd = even_odd;
  p.m_contours = std::move(contours);
  m_primitives.push_back(std::move(p));
}

bool DT_Picture::add_image(std::int32_t format, std::int32_t width, std::int32_t height, std::vector<std::uint8_t> rows,
                           const DT_Picture_Point& upper_left, bool floating, DT_Bitonal_Format bitonal) {
  const std::size_t row_bytes = DK_Image_Row_Bytes(format, width);
  // Dividing instead of multiplying keeps the size test from overflowing, and a row size of 0 must
  // be refused before the division. With 12 bytes a row, 40 bytes hold 3 whole rows, so a height
  // of 4 is refused.
  if (row_bytes == 0 || height < 1 || rows.size() / row_bytes < static_cast<std::size_t>(height)) return false;
  primitive p;
  p.m_kind = kind::image;
  p.m_format = format;
  p.m_width_px = width;
  p.m_height_px = height;
  p.m_pixels = std::move(rows);
  p.m_at = upper_left;
  p.m_floating = floating;
  p.m_bitonal_format = bitonal;
  m_primitives.push_back(std::move(p));
  return true;
}

bool DT_Picture::add_banded_image(std::int32_t width, std::int32_t height, std::vector<std::uint8_t> rgba,
                                  const DT_Picture_Point& upper_left, bool floating, bool direct, std::uint32_t rgb) {
  // Four bytes a pixel: 10 by 5 pixels need 200 bytes, and 200 / 4 / 10 gives the 5 rows. The
  // width is tested first because it is a divisor.
  if (width < 1 || height < 1 || rgba.size() / 4 / static_cast<std::size_t>(width) < static_cast<std::size_t>(height))
    return false;
  primitive p;
  p.m_kind = kind::banded_image;
  p.m_rgb = rgb;
  p.m_width_px = width;
  p.m_height_px = height;
  p.m_pixels = std::move(rgba);
  p.m_at = upper_left;
  p.m_floating = floating;
  p.m_direct = direct;
  m_primitives.push_back(std::move(p));
  return true;
}

namespace {

struct box {
  double x0, y0, x1, y1;
};

// Both ends are inclusive, hence the -1: origin 100 and size 50 give 100 to 149, and a margin of 2
// widens that to 98 to 151.
box window_box_of(const DT_Renderer_Data& renderer, double margin) {
  const DT_Renderer_Options& o = renderer.renderer_options();
  const double x0 = o.window_origin().x, y0 = o.window_origin().y;
  return box{x0 - margin, y0 - margin, x0 + o.window_size().x - 1 + margin, y0 + o.window_size().y - 1 + margin};
}

bool in_window(const DT_Renderer_Data& renderer, double x, double y) {
  const box b = window_box_of(renderer, 0);
  return x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1;
}

// Rounds halves upwards, so 2.5 becomes 3 and -2.5 becomes -2. Values beyond the 32-bit range are
// held at its ends, because casting them would be undefined. The negated comparison also catches a
// value that is not a number.
std::int32_t to_dot(double v) {
  const double r = std::floor(v + 0.5);
  if (!(r > std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  if (r > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(r);
}

// Cuts the segment to the box (Liang-Barsky); false when nothing is left.
bool clip_segment(DT_Picture_Point& a, DT_Picture_Point& b, const box& w) {
  // t0 and t1 bound the part of the segment that is left, from 0 at a to 1 at b. For x from -10 to
  // 10 and a left side at 0, p is -20 and q is -10, so t0 becomes 0.5 and the segment starts
  // halfway.
  double t0 = 0, t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - w.x0, w.x1 - a.x, a.y - w.y0, w.y1 - a.y};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this side: it is either wholly outside or not limited by it. A
    // segment of no length takes this branch four times and survives if its point is in the box.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  // The old start is kept because b is worked out from it after a has been overwritten.
  const DT_Picture_Point a0 = a;
  a = DT_Picture_Point{a0.x + t0 * dx, a0.y + t0 * dy};
  b = DT_Picture_Point{a0.x + t1 * dx, a0.y + t1 * dy};
  return true;
}

// Cuts a closed contour to the box (Sutherland-Hodgman) as the four sides
// one after another would, but with every point passed through all four as it
// comes, so that no side holds a copy of the contour. The edges it adds run
// along the box, outside the window, and so draw nothing there. Out takes
// each point of the cut contour in order.
template <typename Out>
class contour_clipper {
 public:
  contour_clipper(const box& w, Out& out) : m_w(w), m_out(out) {}

  void add(const DT_Picture_Point& p) { take(0, p); }
  // The closing edge of each side, in side order: what a side adds on it
  // still passes through the sides after it.
  void close() {
    for (int side = 0; side < 4; ++side)
      if (m_count[side] > 0) edge(side, m_last[side], m_first[side]);
  }

 private:
  bool inside(int side, const DT_Picture_Point& p) const {
    switch (side) {
      case 0: return p.x >= m_w.x0;
      case 1: return p.x <= m_w.x1;
      case 2: return p.y >= m_w.y0;
      default: return p.y <= m_w.y1;
    }
  }
  // Called just for edges whose ends lie on different sides of the line, so the divisor is not
  // zero. The fixed coordinate is set to the side itself and not computed, so rounding cannot move
  // it off. For a left side at 0, the edge (-4, 0) to (4, 8) gives t = 0.5 and the point (0, 4).
  DT_Picture_Point cut(int side, const DT_Picture_Point& p, const DT_Picture_Point& q) const {
    const double at = side == 0 ? m_w.x0 : side == 1 ? m_w.x1 : side == 2 ? m_w.y0 : m_w.y1;
    const bool vertical = side < 2;
    const double t = vertical ? (at - p.x) / (q.x - p.x) : (at - p.y) / (q.y - p.y);
    return vertical ? DT_Picture_Point{at, p.y + t * (q.y - p.y)} : DT_Picture_Point{p.x + t * (q.x - p.x), at};
  }
  // A side's first point is just remembered, since an edge needs two. Side 4 stands for the output
  // behind the last side.
  void take(int side, const DT_Picture_Point& p) {
    if (side == 4) return m_out(p);
    if (m_count[side]++ == 0)
      m_first[side] = p;
    else
      edge(side, m_last[side], p);
    m_last[side] = p;
  }
  // Passes on the start of the edge and the crossing, but not the end, which is the start of the
  // next edge and would otherwise come out twice. The start has to go before the crossing to keep
  // the contour in order.
  void edge(int side, const DT_Picture_Point& p, const DT_Picture_Point& q) {
    const bool pin = inside(side, p), qin = inside(side, q);
    if (pin) take(side + 1, p);
    if (pin != qin) take(side + 1, cut(side, p, q));
  }

  const box& m_w;
  Out& m_out;
  DT_Picture_Point m_first[4]{}, m_last[4]{};
  std::size_t m_count[4]{};
};

template <typename Out>
void clip_contour(const std::vector<DT_Picture_Point>& in, const box& w, Out out) {
  contour_clipper<Out> clipper(w, out);
  for (const DT_Picture_Point& p : in) clipper.add(p);
  clipper.close();
}

// An empty contour counts as inside; polygon() drops it later for having fewer than three points.
bool within(const std::vector<DT_Picture_Point>& contour, const box& w) {
  for (const DT_Picture_Point& p : contour)
    if (!(p.x >= w.x0 && p.x <= w.x1 && p.y >= w.y0 && p.y <= w.y1)) return false;
  return true;
}

// Hands out a banded image's pixels in the depth a request asks for.
struct band_provider {
  const DT_Picture::primitive* image;
  std::vector<std::uint8_t> buffer;
  DT_Band band{};
  std::unordered_map<std::uint32_t, std::uint8_t> nearest;
};

// The weights add up to 100, and a result below 128 is black. Full red gives 76 and is black; full
// green gives 150 and is not.
bool is_black(const std::uint8_t* px) { return (30 * px[0] + 59 * px[1] + 11 * px[2]) / 100 < 128; }

// The table must hold 256 colours of three bytes. On equal distance the lower index wins, and the
// answer is cached under the packed 24-bit colour.
std::uint8_t nearest_in_table(band_provider& p, const std::uint8_t* table, const std::uint8_t* px) {
  const std::uint32_t key = (std::uint32_t(px[0]) << 16) | (std::uint32_t(px[1]) << 8) | px[2];
  auto it = p.nearest.find(key);
  if (it != p.nearest.end()) return it->second;
  std::uint8_t best = 0;
  long best_d = std::numeric_limits<long>::max();
  for (int i = 0; i < 256; ++i) {
    const long dr = table[3 * i] - px[0], dg = table[3 * i + 1] - px[1], db = table[3 * i + 2] - px[2];
    const long d = dr * dr + dg * dg + db * db;
    if (d < best_d) best_d = d, best = static_cast<std::uint8_t>(i);
  }
  p.nearest.emplace(key, best);
  return best;
}

DT_Band* provide_band(DT_Band_Request* request, void* user, std::int32_t* state) {
  auto& p = *static_cast<band_provider*>(user);
  const DT_Picture::primitive& img = *p.image;
  // Starting from a fresh band keeps the data pointer of an earlier request out of a refusal.
  p.band = DT_Band{};
  const std::int32_t x0 = request->m_band[0], first = request->m_band[1];
  const std::int32_t x1 = request->m_band[2], last = request->m_band[3];
  if (x0 < 0 || x1 >= img.m_width_px || x0 > x1 || first < 0 || last >= img.m_height_px || first > last) {
    p.band.m_status[0] = 1;
    return &p.band;
  }
  const std::size_t cols = static_cast<std::size_t>(x1 - x0 + 1);
  const std::size_t rows = static_cast<std::size_t>(last - first + 1);
  // Rows are padded to four bytes. Five columns take 20 bytes at depth 32, 8 at depths 8 and 2,
  // which both use a whole byte a pixel, and 4 at depth 1.
  std::size_t stride;
  switch (request->m_depth) {
    case 32: stride = 4 * cols; break;
    case 8:
    case 2: stride = (cols + 3) / 4 * 4; break;
    case 1: stride = (cols + 31) / 32 * 4; break;
    default: p.band.m_status[0] = 1; return &p.band;
  }
  p.buffer.assign(stride * rows, 0);
  std::int16_t transparent, background;
  std::memcpy(&transparent, request->m_transparent, 2);
  std::memcpy(&background, request->m_background, 2);
  for (std::size_t i = 0; i < rows; ++i) {
    // Stored rows run the other way, so row y is found at height - 1 - y. With height 10 and rows
    // 2 to 4 requested, the output starts with y = 4 from stored row 5 and ends with y = 2 from
    // stored row 7.
    const std::size_t y = static_cast<std::size_t>(last) - i;  // source rows count upwards
    const std::uint8_t* src = &img.m_pixels[(static_cast<std::size_t>(img.m_height_px) - 1 - y) * 4 *
                                                static_cast<std::size_t>(img.m_width_px) +
                                            4 * static_cast<std::size_t>(x0)];
    std::uint8_t* out = &p.buffer[i * stride];
    for (std::size_t j = 0; j < cols; ++j, src += 4) {
      // Zero alpha means no pixel; each other alpha value counts as fully there.
      const bool there = src[3] != 0;
      switch (request->m_depth) {
        case 32: std::memcpy(out + 4 * j, src, 4); break;
        case 8:
          out[j] = !there                   ? static_cast<std::uint8_t>(transparent)
                   : request->m_color_table ? nearest_in_table(p, request->m_color_table, src)
                                            : 0;
          break;
        case 2: {
          // Ink is black on a light page (background code 2), light on a black one.
          const bool ink = background == 2 ? is_black(src) : !is_black(src);
          out[j] = !there ? 0 : ink ? 1 : 2;
          break;
        }
        default:
          // The leftmost pixel is the highest bit: column 10 sets 0x20 in byte 1. Other bits stay
          // 0 from the assign above.
          if (there && is_black(src)) out[j >> 3] |= static_cast<std::uint8_t>(0x80 >> (j & 7));
      }
    }
  }
  if (state) ++*state;
  p.band.m_data = p.buffer.data();
  p.band.m_stride = static_cast<std::int32_t>(stride);
  return &p.band;
}

// Nothing to free, since the band and its buffer belong to the provider.
void release_band(DT_Band*, void*, std::int32_t) {}

class picture_renderer {
 public:
  explicit picture_renderer(DT_Renderer_Data& r) : m_r(r) {}

  // own: the same primitive when the picture is consumed, else null.
  void draw(const DT_Picture::primitive& p, DT_Picture::primitive* own = nullptr) {
    if (!finite(p)) return;  // a point that is not a number has no place on the page
    switch (p.m_kind) {
      case DT_Picture::kind::clear: m_r.m_clear_drawing_buffer.invoke(); return;
      case DT_Picture::kind::dot: return dot(p);
      case DT_Picture::kind::line: return line(p);
      case DT_Picture::kind::polygon: return polygon(p, own);
      case DT_Picture::kind::image: return image(p);
      case DT_Picture::kind::banded_image: return banded(p);
    }
  }
  // False once a primitive was lost for want of memory. Primitives skipped for a coordinate that
  // is not finite do not count.
  bool complete() const { return m_complete; }
  void lost_one() { m_complete = false; }

 private:
  static bool finite(const DT_Picture::primitive& p) {
    if (!std::isfinite(p.m_at.x) || !std::isfinite(p.m_at.y) || !std::isfinite(p.m_width)) return false;
    for (const auto& c : p.m_contours)
      for (const DT_Picture_Point& q : c)
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) return false;
    return true;
  }

  DT_Rendition rendition_of(const DT_Picture::primitive& p) {
    DT_Rendition r;
    r.m_color = 0xFF000000u | (p.m_rgb & 0xFFFFFFu);
    // The palette search runs once for each colour in the picture, which assumes that the palette
    // stays the same while it is drawn.
    auto it = m_index.find(p.m_rgb & 0xFFFFFFu);
    if (it == m_index.end())
      it = m_index.emplace(p.m_rgb & 0xFFFFFFu, DK_Nearest_Palette_Index(m_r.renderer_options().palette(), p.m_rgb))
               .first;
    r.m_color_index = it->second;
    return r;
  }

  void dot(const DT_Picture::primitive& p) {
    const DT_DCI_Point at{to_dot(p.m_at.x), to_dot(p.m_at.y), 0};
    // Tested after rounding, so a dot at 99.6 belongs to a window that starts at 100.
    if (!in_window(m_r, at.x, at.y)) return;
    const DT_Rendition r = rendition_of(p);
    m_r.m_draw_dci_dot.invoke(&r, &at, static_cast<const std::uint32_t*>(nullptr));
  }

  void line(const DT_Picture::primitive& p) {
    const std::vector<DT_Picture_Point>& pts = p.m_contours.front();
    // The geometry uses at least one dot, while the line weight in the rendition is 0 for widths
    // up to 1.
    const double width = std::max(p.m_width, 1.0);
    DT_Rendition r = rendition_of(p);
    r.m_line_weight = static_cast<float>(p.m_width > 1.0 ? p.m_width : 0.0);
    const bool thin = p.m_width <= 1.0 && m_r.m_draw_dci_dot.is_on();
    // The margin exceeds the half width added at each end, so the ends made by cutting stay
    // outside the window.
    const box w = window_box_of(m_r, width + 1);
    const std::size_t n = pts.size();
    // Four points give three segments, or four when closed, the last running back to point 0. Two
    // closed points give one, as the way back would cover the same dots.
    const std::size_t segments = n == 1 ? 1 : (p.m_closed && n > 2 ? n : n - 1);
    for (std::size_t i = 0; i < segments; ++i) {
      DT_Picture_Point a = pts[i], b = pts[(i + 1) % n];
      if (!clip_segment(a, b, w)) continue;
      if (thin) {
        thin_segment(r, a, b);
        continue;
      }
      const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
      // A segment of no length has no direction, so it is given a horizontal one and a single
      // point comes out as a square.
      const double ux = len > 0 ? dx / len : 1.0, uy = len > 0 ? dy / len : 0.0;
      // Rounding the corners to whole dots can narrow a slanted rectangle by
      // up to this much; axis-parallel ones lose nothing.
      const double h = (width + std::fabs(ux) + std::fabs(uy) - 1.0) / 2;
      const double nx = -uy * h, ny = ux * h;
      // Both ends reach out by h along the line, so neighbouring segments overlap at a corner
      // instead of leaving a notch.
      const double ax = a.x - ux * h, ay = a.y - uy * h, bx = b.x + ux * h, by = b.y + uy * h;
      const DT_DCI_Point strip[4] = {{to_dot(ax + nx), to_dot(ay + ny), 0},
                                     {to_dot(ax - nx), to_dot(ay - ny), 0},
                                     {to_dot(bx + nx), to_dot(by + ny), 0},
                                     {to_dot(bx - nx), to_dot(by - ny), 0}};
      m_r.m_draw_dci_polytriangle.invoke(&r, std::int32_t{4}, static_cast<const DT_DCI_Point*>(strip));
    }
  }

  // One pixel per column (or row) from end to end, both ends included, through
  // the dot action: the device widens its dots as its resolution asks.
  void thin_segment(const DT_Rendition& r, const DT_Picture_Point& a, const DT_Picture_Point& b) {
    // 64-bit values, because differences of 32-bit coordinates and their doubles can exceed 32
    // bits.
    long long x = to_dot(a.x), y = to_dot(a.y);
    const long long x1 = to_dot(b.x), y1 = to_dot(b.y);
    const long long dx = std::llabs(x1 - x), dy = -std::llabs(y1 - y);
    const int sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
    long long err = dx + dy;
    for (;;) {
      if (in_window(m_r, static_cast<double>(x), static_cast<double>(y))) {
        const DT_DCI_Point at{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), 0};
        m_r.m_draw_dci_dot.invoke(&r, &at, static_cast<const std::uint32_t*>(nullptr));
      }
      if (x == x1 && y == y1) return;
      // Doubled once before either step, as the first step changes err. From (0, 0) to (3, 1) the
      // dots are (0, 0), (1, 0), (2, 1) and (3, 1).
      const long long e2 = 2 * err;
      if (e2 >= dy) err += dy, x += sx;
      if (e2 <= dx) err += dx, y += sy;
    }
  }

  // The region's points are the only copy made of a polygon's points, and
  // that in floats: a contour inside the window goes over as it is, one that
  // crosses it is cut on the way. A consumed polygon lets its own points go
  // before it is filled.
  void polygon(const DT_Picture::primitive& p, DT_Picture::primitive* own) {
    const box w = window_box_of(m_r, 2);
    // First the size of every cut contour, so that the points are held once.
    std::vector<std::size_t> counts(p.m_contours.size(), 0);
    std::vector<bool> whole(p.m_contours.size(), false);
    std::size_t total = 0, kept = 0;
    for (std::size_t i = 0; i < p.m_contours.size(); ++i) {
      const auto& c = p.m_contours[i];
      whole[i] = within(c, w);
      if (whole[i])
        counts[i] = c.size();
      else
        clip_contour(c, w, [&counts, i](const DT_Picture_Point&) { ++counts[i]; });
      // The second loop must skip by the same test, or the sizes would no longer match the points.
      if (counts[i] < 3) continue;
      total += counts[i];
      ++kept;
    }
    if (kept == 0) return;
    std::vector<DT_Point> points;
    std::vector<std::int32_t> sizes;
    // Reserving the exact total keeps the vector from growing, which would briefly hold two
    // copies.
    points.reserve(total);
    sizes.reserve(kept);
    double minx = 0, miny = 0, maxx = 0, maxy = 0;
    bool any = false;
    auto put = [&](const DT_Picture_Point& q) {
      points.push_back(DT_Point{static_cast<float>(q.x), static_cast<float>(q.y), 0.0f});
      minx = any ? std::min(minx, q.x) : q.x;
      maxx = any ? std::max(maxx, q.x) : q.x;
      miny = any ? std::min(miny, q.y) : q.y;
      maxy = any ? std::max(maxy, q.y) : q.y;
      any = true;
    };
    for (std::size_t i = 0; i < p.m_contours.size(); ++i) {
      if (counts[i] < 3) continue;
      const auto& c = p.m_contours[i];
      if (whole[i])
        for (const DT_Picture_Point& q : c) put(q);
      else
        clip_contour(c, w, put);
      sizes.push_back(static_cast<std::int32_t>(counts[i]));
    }
    const bool even_odd = p.m_even_odd;
    // own is the same primitive as p, so p has no contours after this line. Swapping with an empty
    // vector gives the memory back, which clear() need not do.
    if (own) std::vector<std::vector<DT_Picture_Point>>().swap(own->m_contours);
    auto* region =
        new DT_Contour_Set_Data(std::move(points), std::move(sizes), even_odd ? DK_Fill_Even_Odd : DK_Fill_Non_Zero);
    // Gives up this method's reference on each way out, also when the draw action throws.
    struct release {
      DT_Contour_Set_Data* region;
      ~release() { region->release_reference(); }
    } hold{region};
    DT_Rendition r = rendition_of(p);
    r.m_clip_region = region;
    // The strip covers the bounding box of the cut points, and the clip region gives it the
    // polygon's shape. An x range of 2.3 to 7.1 becomes 2 to 9.
    const std::int32_t x0 = to_dot(std::floor(minx)), x1 = to_dot(std::ceil(maxx) + 1);
    const std::int32_t y0 = to_dot(std::floor(miny)), y1 = to_dot(std::ceil(maxy) + 1);
    const DT_DCI_Point strip[4] = {{x0, y0, 0}, {x1, y0, 0}, {x0, y1, 0}, {x1, y1, 0}};
    m_r.m_draw_dci_polytriangle.invoke(
        static_cast<const DT_Rendition*>(&r), std::int32_t{4}, static_cast<const DT_DCI_Point*>(strip));
  }

  void send(const DT_Picture::primitive& p, const DT_Shared_Image& image) {
    const DT_Rendition r = rendition_of(p);
    // A floating image keeps the fraction of its position; others are rounded to a whole dot.
    if (p.m_floating) {
      m_r.m_draw_dc_image.invoke(&r, static_cast<float>(p.m_at.x), static_cast<float>(p.m_at.y), 0.0f, &image);
      return;
    }
    const DT_DCI_Point at{to_dot(p.m_at.x), to_dot(p.m_at.y), 0};
    m_r.m_draw_dci_image.invoke(&r, &at, &image);
  }

  void image(const DT_Picture::primitive& p) {
    DT_Shared_Image image{};
    image.m_format = p.m_format;
    image.m_width = p.m_width_px;
    image.m_row_count = p.m_height_px;
    image.m_stride = static_cast<std::int32_t>(DK_Image_Row_Bytes(p.m_format, p.m_width_px));
    image.m_data = p.m_pixels.data();
    image.m_bitonal_format = p.m_bitonal_format;
    send(p, image);
  }

  void banded(const DT_Picture::primitive& p) {
    // Provider and source live on this stack frame, so the image action must be done with them
    // before it returns.
    band_provider provider{&p, {}, {}, {}};
    DT_Band_Source source{};
    source.m_x1 = p.m_width_px - 1;
    source.m_y1 = p.m_height_px - 1;
    source.m_get_band = provide_band;
    source.m_release_band = release_band;
    source.m_user = &provider;
    source.m_direct_mode = p.m_direct ? 1 : 0;
    source.m_foreground[0] = (p.m_rgb >> 16) & 0xFF;
    source.m_foreground[1] = (p.m_rgb >> 8) & 0xFF;
    source.m_foreground[2] = p.m_rgb & 0xFF;
    DT_Shared_Image image{};
    image.m_format = DK_Image_Banded;
    image.m_width = p.m_width_px;
    image.m_row_count = p.m_height_px;
    image.m_band_source = &source;
    send(p, image);
  }

  DT_Renderer_Data& m_r;
  std::unordered_map<std::uint32_t, std::int32_t> m_index;
  bool m_complete = true;
};

}  // namespace

// Running out of memory costs just the primitive being drawn; the rest still follow and the result
// is false. Other exceptions pass through to the caller.
bool DK_Render_Picture(DT_Renderer_Data& renderer, const DT_Picture& picture) {
  picture_renderer r(renderer);
  for (const DT_Picture::primitive& p : picture.primitives()) {
    try {
      r.draw(p);
    } catch (const std::bad_alloc&) {
      r.lost_one();
    }
  }
  return r.complete();
}

bool DK_Render_Picture(DT_Renderer_Data& renderer, DT_Picture&& picture) {
  // The primitives are taken out first, so each can be let go as soon as it is drawn and memory
  // use falls along the way.
  std::vector<DT_Picture::primitive> primitives = picture.take_primitives();
  picture_renderer r(renderer);
  for (DT_Picture::primitive& p : primitives) {
    try {
      r.draw(p, &p);
    } catch (const std::bad_alloc&) {
      r.lost_one();
    }
    // Drawn primitives hold nothing more.
    p = DT_Picture::primitive{};
  }
  return r.complete();
}

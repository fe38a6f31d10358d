// Scan conversion shared by the host's rasterizers and region test: edges of
// closed contours, crossed at whole-dot rows by the inside rule of dt_contour.h.
// One formula for the crossing serves the span builder and point_inside, so a
// pixel drawn by spans is exactly a pixel point_inside accepts.
#pragma once

#include "dt_contour.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace dravi_scan {

// A run of pixels x0 .. x1 (inclusive) on one row.
struct span {
  std::int32_t x0;
  std::int32_t x1;
};

// An edge kept from its lower end, so that an edge gives the same crossings
// whichever way a contour runs along it.
struct edge {
  double x_low, y_low, y_high, slope;
  int dir;  // +1 upwards, -1 downwards
};

inline edge make_edge(double x0, double y0, double x1, double y1) {
  if (y0 < y1) return edge{x0, y0, y1, (x1 - x0) / (y1 - y0), 1};
  return edge{x1, y1, y0, (x0 - x1) / (y0 - y1), -1};
}

inline double crossing_x(const edge& e, double y) { return e.x_low + (y - e.y_low) * e.slope; }

inline bool crosses_row(double y0, double y1, double y) { return (y0 <= y) != (y1 <= y); }

// Edges with a coordinate that is not a finite number take no part.
inline bool finite_edge(double x0, double y0, double x1, double y1) {
  return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
}

// Where an edge crosses a row.
struct crossing {
  double x;
  int dir;
  std::size_t edge;
};

// The inside pixels of the interval [a, b) of a row, ceil(a) .. ceil(b) - 1,
// cut to x_lo .. x_hi (a NaN end counts as lying left of every pixel); false
// when there are none.
inline bool interval_pixels(double a, double b, std::int32_t x_lo, std::int32_t x_hi, span& out) {
  // ceil(v) for x_lo < v <= x_hi, where it fits 32 bits.
  auto ceil_inside = [](double v) {
    const auto t = static_cast<std::int32_t>(v);  // toward zero
    return t < v ? t + 1 : t;
  };
  std::int32_t first = x_lo;
  if (a > x_lo) {
    if (a > x_hi) return false;
    first = ceil_inside(a);
  }
  if (!(b > x_lo)) return false;
  const std::int32_t last = b > x_hi ? x_hi : ceil_inside(b) - 1;
  if (first > last) return false;
  out = span{first, last};
  return true;
}

// Appends the inside spans of the crossings c[0] .. c[n-1] (sorted by x) to
// out, cut to x_lo .. x_hi; spans that touch join.
inline void spans_of_crossings(const crossing* c, std::size_t n, DT_Fill_Rule rule, std::int32_t x_lo,
                               std::int32_t x_hi, std::vector<span>& out) {
  if (x_lo > x_hi) return;
  auto emit = [&](double a, double b) {
    span s;
    if (!interval_pixels(a, b, x_lo, x_hi, s)) return;
    if (!out.empty() && 1LL * out.back().x1 + 1 >= s.x0) {
      out.back().x1 = std::max(out.back().x1, s.x1);
      return;
    }
    out.push_back(s);
  };
  if (rule == DK_Fill_Non_Zero) {
    // Winding left of every crossing is 0; passing crossing i subtracts its dir.
    long winding = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
      winding -= c[i].dir;
      if (winding != 0) emit(c[i].x, c[i + 1].x);
    }
    return;
  }
  for (std::size_t i = 0; i + 1 < n; i += 2) emit(c[i].x, c[i + 1].x);
}

// At most four edges (a triangle, a quadrilateral) crossed edge by edge on
// every row: the spans of edge_scanner without its walk.
class small_shape {
 public:
  static constexpr std::size_t max_edges = 4;

  void clear() { m_count = 0; }
  // Adds the closed contour p[0] .. p[n-1] as edge_scanner does; false (and
  // nothing added) when its edges would be more than max_edges.
  bool add_contour(const double* xs, const double* ys, std::size_t n) {
    if (n < 3) return true;
    edge e[max_edges];
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t j = i + 1 == n ? 0 : i + 1;
      if (!finite_edge(xs[i], ys[i], xs[j], ys[j]) || ys[i] == ys[j]) continue;
      if (m_count + count == max_edges) return false;
      e[count++] = make_edge(xs[i], ys[i], xs[j], ys[j]);
    }
    for (std::size_t k = 0; k < count; ++k) add(e[k]);
    return true;
  }
  void add(const edge& e) {
    m_ymin = m_count == 0 ? e.y_low : std::min(m_ymin, e.y_low);
    m_ymax = m_count == 0 ? e.y_high : std::max(m_ymax, e.y_high);
    m_edges[m_count++] = e;
  }
  bool empty() const { return m_count == 0; }
  double ymin() const { return m_ymin; }
  double ymax() const { return m_ymax; }

  void spans_at(std::int32_t y, DT_Fill_Rule rule, std::int32_t x_lo, std::int32_t x_hi, std::vector<span>& out) const {
    out.clear();
    const double row = y;
    crossing c[max_edges];
    std::size_t n = 0;
    for (std::size_t i = 0; i < m_count; ++i) {
      const edge& e = m_edges[i];
      if (e.y_low <= row && row < e.y_high) c[n++] = crossing{crossing_x(e, row), e.dir, i};
    }
    for (std::size_t i = 1; i < n; ++i)
      for (std::size_t j = i; j > 0 && c[j].x < c[j - 1].x; --j) std::swap(c[j], c[j - 1]);
    spans_of_crossings(c, n, rule, x_lo, x_hi, out);
  }

 private:
  edge m_edges[max_edges];
  std::size_t m_count = 0;
  double m_ymin = 0, m_ymax = 0;
};

// Edges of a set of contours with an active-edge walk over increasing rows; a
// row below the last one asked restarts the walk. The active edges stay in the
// order of their crossings from row to row, so that a row costs about its
// number of crossings (plus the sort of the edges that join on it), and a
// polygon of n points about n log n plus its crossings.
class edge_scanner {
 public:
  void clear();
  // Adds the closed contour p[0] .. p[n-1]; horizontal edges cross no row.
  void add_contour(const double* xs, const double* ys, std::size_t n);
  void add_edge(double x0, double y0, double x1, double y1);
  void reserve(std::size_t edges) { m_edges.reserve(edges); }
  bool empty() const { return m_edges.empty(); }
  double ymin() const { return m_ymin; }
  double ymax() const { return m_ymax; }

  // Inside spans of row y, cut to [x_lo, x_hi]; replaces out.
  void spans_at(std::int32_t y, DT_Fill_Rule rule, std::int32_t x_lo, std::int32_t x_hi, std::vector<span>& out);

 private:
  void prepare();

  std::vector<edge> m_edges;
  std::vector<std::size_t> m_active;  // edges crossing the last row, by crossing x
  std::vector<crossing> m_cross;
  std::size_t m_next = 0;
  bool m_sorted = false;
  bool m_started = false;
  std::int32_t m_row = 0;
  double m_ymin = 0, m_ymax = 0;
};

// out := a intersected with b (both sorted, disjoint).
void intersect(const std::vector<span>& a, const std::vector<span>& b, std::vector<span>& out);

// Builds the scanner of a region's contours.
void load_region(const DT_Contour_Set_Data& region, edge_scanner& scanner);

}  // namespace dravi_scan

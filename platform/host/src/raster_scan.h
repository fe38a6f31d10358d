// Scan conversion shared by the host's rasterizers and region test: edges of
// closed contours, crossed at whole-dot rows by the inside rule of dt_contour.h.
// One formula for the crossing serves the span builder and point_inside, so a
// pixel drawn by spans is exactly a pixel point_inside accepts.
#pragma once

#include "dt_contour.h"

#include <cmath>
#include <cstdint>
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
  void spans_at(std::int32_t y, DT_Fill_Rule rule, std::int32_t x_lo, std::int32_t x_hi,
                std::vector<span>& out);

 private:
  void prepare();

  std::vector<edge> m_edges;
  struct crossing {
    double x;
    int dir;
    std::size_t edge;
  };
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

// Regions: contours, the inside test and the shared reference count.
#include "dravi_global.h"
#include "dt_contour.h"
#include "raster_scan.h"

#include <algorithm>
#include <cmath>

// Stores a region as one flat run of points plus a point count per contour, and answers inside
// tests and row spans from it. load_region turns the contours into scanner edges, which spans_at
// sweeps row by row, keeping the active edges between calls so that rising rows are cheap. The
// inside test and the scanner both close each contour implicitly and ignore contours of fewer than
// three points. References are counted under the DT_Dravi_Lock, and the last release deletes the
// region.
DT_Contour_Set_Data::DT_Contour_Set_Data(const std::vector<std::vector<DT_Point>>& contours, DT_Fill_Rule rule)
    : m_layout{0, nullptr}, m_fill_rule(rule), m_reference_count(1) {
  for (const auto& contour : contours) {
    m_points.insert(m_points.end(), contour.begin(), contour.end());
    m_sizes.push_back(static_cast<std::int32_t>(contour.size()));
  }
  m_layout.m_contour_count = static_cast<std::int32_t>(m_sizes.size());
  // Taken only after the loop, since push_back may move the array that the layout points into.
  m_layout.m_contour_sizes = m_sizes.data();
}

// Takes over both vectors without copying. m_layout reads m_sizes, so m_sizes has to be declared
// before it in the class: members are initialised in declaration order.
DT_Contour_Set_Data::DT_Contour_Set_Data(std::vector<DT_Point>&& points, std::vector<std::int32_t>&& sizes,
                                         DT_Fill_Rule rule)
    : m_points(std::move(points)),
      m_sizes(std::move(sizes)),
      m_layout{static_cast<std::int32_t>(m_sizes.size()), m_sizes.data()},
      m_fill_rule(rule),
      m_reference_count(1) {}

DT_Contour_Set_Data::~DT_Contour_Set_Data() = default;

void DT_Contour_Set_Data::add_reference() {
  DT_Dravi_Lock lock;
  ++m_reference_count;
}

void DT_Contour_Set_Data::release_reference() {
  DT_Dravi_Lock lock;
  if (--m_reference_count > 0) return;
  // The object must come from new. The lock is a local, not a member, so it can still be released
  // after the object is gone.
  delete this;
}

long DT_Contour_Set_Data::reference_count() const {
  DT_Dravi_Lock lock;
  return m_reference_count;
}

// Casts a ray from the point towards larger x and tallies the edges it meets, both as a plain
// count and signed by direction. Inside two nested contours of the same direction the count is 2
// and the winding 2 or -2: inside under the non-zero rule, outside under the parity rule.
bool DT_Contour_Set_Data::point_inside(const DT_Point& point) const {
  const double px = point.x;
  const double py = point.y;
  long count = 0;
  long winding = 0;
  std::size_t first = 0;
  for (std::int32_t size : m_sizes) {
    const std::size_t n = static_cast<std::size_t>(size);
    if (n >= 3) {
      for (std::size_t i = 0; i < n; ++i) {
        const DT_Point& a = m_points[first + i];
        const DT_Point& b = m_points[first + (i + 1) % n];
        if (!dravi_scan::finite_edge(a.x, a.y, b.x, b.y)) continue;
        if (!dravi_scan::crosses_row(a.y, b.y, py)) continue;
        if (px < dravi_scan::crossing_x(dravi_scan::make_edge(a.x, a.y, b.x, b.y), py)) {
          ++count;
          winding += b.y > a.y ? 1 : -1;
        }
      }
    }
    // Skipped contours still occupy points, so the offset advances for them too.
    first += n;
  }
  return m_fill_rule == DK_Fill_Non_Zero ? winding != 0 : (count & 1) != 0;
}

namespace dravi_scan {

void edge_scanner::clear() {
  m_edges.clear();
  m_active.clear();
  m_next = 0;
  m_sorted = false;
  m_started = false;
}

void edge_scanner::add_edge(double x0, double y0, double x1, double y1) {
  if (!finite_edge(x0, y0, x1, y1)) return;
  // A horizontal edge covers no row under the half-open test y_low <= row < y_high.
  if (y0 == y1) return;
  const edge e = make_edge(x0, y0, x1, y1);
  if (m_edges.empty()) {
    m_ymin = e.y_low;
    m_ymax = e.y_high;
  } else {
    m_ymin = std::min(m_ymin, e.y_low);
    m_ymax = std::max(m_ymax, e.y_high);
  }
  m_edges.push_back(e);
  // Makes the next spans_at sort again and restart its sweep.
  m_sorted = false;
}

void edge_scanner::add_contour(const double* xs, const double* ys, std::size_t n) {
  if (n < 3) return;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    add_edge(xs[i], ys[i], xs[j], ys[j]);
  }
}

// Sorting by lower end lets spans_at take up edges with one advancing index. It also renumbers the
// edges, so the indices in m_active become stale and the sweep has to restart.
void edge_scanner::prepare() {
  std::sort(m_edges.begin(), m_edges.end(), [](const edge& a, const edge& b) { return a.y_low < b.y_low; });
  m_sorted = true;
  m_started = false;
}

void edge_scanner::spans_at(std::int32_t y, DT_Fill_Rule rule, std::int32_t x_lo, std::int32_t x_hi,
                            std::vector<span>& out) {
  out.clear();
  if (!m_sorted) prepare();
  // Going back to a lower row restarts from the first edge; the same row or a higher one
  // continues.
  if (!m_started || y < m_row) {
    m_active.clear();
    m_next = 0;
    m_started = true;
  }
  m_row = y;
  const double row = y;
  // Edges that ended go, the others keep their order; their crossings on this
  // row are sorted again, which costs little as edges rarely pass each other.
  m_cross.clear();
  for (std::size_t i : m_active) {
    const edge& e = m_edges[i];
    // The upper end is excluded, so where an edge over 0..5 meets one over 5..9, row 5 counts only
    // the second.
    if (e.y_high <= row) continue;
    m_cross.push_back(crossing{crossing_x(e, row), e.dir, i});
  }
  const auto by_x = [](const crossing& a, const crossing& b) { return a.x < b.x; };
  // Allows 8 swaps per crossing plus 64, so 10 crossings get 144; beyond that a full sort takes
  // over and bounds the cost.
  if (!std::is_sorted(m_cross.begin(), m_cross.end(), by_x)) {
    // Insertion sort while the edges that passed each other are few.
    std::size_t budget = 8 * m_cross.size() + 64;
    bool sorted = true;
    for (std::size_t i = 1; i < m_cross.size() && sorted; ++i)
      for (std::size_t j = i; j > 0 && m_cross[j].x < m_cross[j - 1].x; --j) {
        std::swap(m_cross[j], m_cross[j - 1]);
        if (--budget == 0) {
          sorted = false;
          break;
        }
      }
    if (!sorted) std::sort(m_cross.begin(), m_cross.end(), by_x);
  }
  const std::size_t kept = m_cross.size();
  while (m_next < m_edges.size() && m_edges[m_next].y_low <= row) {
    const edge& e = m_edges[m_next];
    // An edge lying wholly between the previous row and this one is passed over for good.
    if (e.y_high > row) m_cross.push_back(crossing{crossing_x(e, row), e.dir, m_next});
    ++m_next;
  }
  if (m_cross.size() > kept) {
    std::sort(m_cross.begin() + static_cast<std::ptrdiff_t>(kept), m_cross.end(), by_x);
    // Both halves are in x order by now, which the merge requires.
    std::inplace_merge(m_cross.begin(), m_cross.begin() + static_cast<std::ptrdiff_t>(kept), m_cross.end(), by_x);
  }
  // Stored in x order, so the next row starts out nearly sorted.
  m_active.clear();
  for (const crossing& c : m_cross) m_active.push_back(c.edge);
  spans_of_crossings(m_cross.data(), m_cross.size(), rule, x_lo, x_hi, out);
}

// Both lists must be in ascending order without overlaps, and out must be neither of them, as it
// is cleared first. Ends are inclusive: 0..10 against 2..3 and 8..12 gives 2..3 and 8..10.
void intersect(const std::vector<span>& a, const std::vector<span>& b, std::vector<span>& out) {
  out.clear();
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const std::int32_t lo = std::max(a[i].x0, b[j].x0);
    const std::int32_t hi = std::min(a[i].x1, b[j].x1);
    if (lo <= hi) out.push_back(span{lo, hi});
    // The span that ends first can meet nothing further; the other may still reach the next one.
    if (a[i].x1 < b[j].x1)
      ++i;
    else
      ++j;
  }
}

void load_region(const DT_Contour_Set_Data& region, edge_scanner& scanner) {
  scanner.clear();
  const DT_Point* points = region.points();
  const DT_Contour_Layout& layout = region.layout();
  // Room for every edge at once: a long polygon's edges are the most it holds.
  std::size_t edges = 0;
  for (std::int32_t c = 0; c < layout.m_contour_count; ++c)
    if (layout.m_contour_sizes[c] >= 3) edges += static_cast<std::size_t>(layout.m_contour_sizes[c]);
  scanner.reserve(edges);
  std::size_t first = 0;
  for (std::int32_t c = 0; c < layout.m_contour_count; ++c) {
    const std::size_t n = static_cast<std::size_t>(layout.m_contour_sizes[c]);
    if (n >= 3) {
      for (std::size_t i = 0; i < n; ++i) {
        const DT_Point& p = points[first + i];
        const DT_Point& q = points[first + (i + 1) % n];
        scanner.add_edge(p.x, p.y, q.x, q.y);
      }
    }
    first += n;
  }
}

}  // namespace dravi_scan

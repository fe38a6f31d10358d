// The host's region record: closed contours of device points that clip what a
// rendition draws. Shared between renditions through a reference count that
// changes only under the DRAVI critical section.
//
// Inside rule, the one every host rasterizer keeps: a point (px, py) is inside
// when the edges that cross the horizontal line y = py (an edge from (x0, y0) to
// (x1, y1) crosses it when exactly one of y0 <= py, y1 <= py holds) and lie
// strictly to its right (px < crossing x) give an odd count (even-odd rule) or a
// non-zero sum of directions (non-zero rule). A pixel (x, y) is inside when the
// point (x, y) is: points on a left or bottom edge belong to the region, points
// on a right or top edge do not, so regions that share an edge never share a pixel.
#pragma once

#include "dt_geometry.h"
#include "dt_object.h"

#include <cstdint>
#include <vector>

enum DT_Fill_Rule : std::int32_t {
  DK_Fill_Even_Odd = 0,
  DK_Fill_Non_Zero = 1,
};

// The two words a band request copies from a region: the contour count and
// the address of the per-contour point counts.
struct DT_Contour_Layout {
  std::int32_t m_contour_count;
  const std::int32_t* m_contour_sizes;
};

class DRAVI_API DT_Contour_Set_Data : public DT_Object {
 public:
  // One reference, the creator's. Contours with fewer than three points take
  // no part in the inside test; their points stay in the point list.
  DT_Contour_Set_Data(const std::vector<std::vector<DT_Point>>& contours, DT_Fill_Rule rule = DK_Fill_Even_Odd);
  // The same from the contours' points one after another and their counts,
  // taken over without a copy.
  DT_Contour_Set_Data(std::vector<DT_Point>&& points, std::vector<std::int32_t>&& sizes,
                      DT_Fill_Rule rule = DK_Fill_Even_Odd);
  DT_Contour_Set_Data(const DT_Contour_Set_Data&) = delete;
  DT_Contour_Set_Data& operator=(const DT_Contour_Set_Data&) = delete;

  bool point_inside(const DT_Point& point) const;

  // Reference count, under the DRAVI critical section; the last release deletes
  // the region while the section is held.
  void add_reference();
  void release_reference();
  long reference_count() const;

  std::int32_t point_count() const { return static_cast<std::int32_t>(m_points.size()); }
  const DT_Point* points() const { return m_points.data(); }
  const DT_Contour_Layout& layout() const { return m_layout; }
  DT_Fill_Rule fill_rule() const { return m_fill_rule; }

 private:
  ~DT_Contour_Set_Data() override;

  std::vector<DT_Point> m_points;
  std::vector<std::int32_t> m_sizes;
  DT_Contour_Layout m_layout;
  DT_Fill_Rule m_fill_rule;
  long m_reference_count;
};

// Holds one reference on a region for a scope (none for a null region).
class DT_Contour_Reference {
 public:
  explicit DT_Contour_Reference(DT_Contour_Set_Data* region) : m_region(region) {
    if (m_region) m_region->add_reference();
  }
  ~DT_Contour_Reference() {
    if (m_region) m_region->release_reference();
  }
  DT_Contour_Reference(const DT_Contour_Reference&) = delete;
  DT_Contour_Reference& operator=(const DT_Contour_Reference&) = delete;

 private:
  DT_Contour_Set_Data* m_region;
};

#pragma once
// The bars of the cross-section under view. Section coordinates and
// diameters mm.
#include <cstdint>
#include <memory>
#include <vector>

#include "framecalc/kernel/world_mapping.h"
#include "rcdesign/model/sorted_object_list.h"

namespace rcdesign {

using Point2 = framecalc::kernel::PointF;

// A bar of a cross-section.
class TPretZbr {
 public:
  TPretZbr(std::int8_t edge, std::uint8_t present, std::uint8_t part, std::int32_t group, double layerOffset,
           double diameter, Point2 centre)
      : Edge(edge), Centre(centre), Diameter(diameter), LayerOffset(layerOffset), Group(group), Part(part),
        Present(present) {}

  // First vertex of the bar's outline edge; minus that for a placed bar not yet in a group.
  std::int8_t Edge = 0;
  Point2 Centre;
  double Diameter = 0;  // negative while selected
  double LayerOffset = 0;
  std::int32_t Group = -1;
  std::uint8_t Part = 0;
  std::uint8_t Present = 1;  // 0: shadow at the main position of a bent-away bar
};

// Bars of a cross-section by the x of their centres.
class TZCollection : public TSortedObjectList<TPretZbr> {
 public:
  int Compare(const TPretZbr& a, const TPretZbr& b) const override { return FloatSign(a.Centre.x - b.Centre.x); }
};

using TPretZbrList = std::vector<std::unique_ptr<TPretZbr>>;

}  // namespace rcdesign

#pragma once
// The working lists of BuildDesignLines. The run's DesignContext holds
// them, so their room is kept from one section design to the next without
// a hidden buffer; nothing in them outlives one call.
#include <vector>

#include "rcdesign/model/section_bars.h"

namespace rcdesign {

// A design line segment while the lines are built.
struct DesignLineSegment {
  Point2 P1, P2;
  int Mark = 0;
  int Vertex = 0;
};

struct DesignLineScratch {
  std::vector<DesignLineSegment> Segments;  // every inset edge, split at the moment line
  std::vector<DesignLineSegment> Kept;      // the main and side segments
  std::vector<char> Removed;                // per kept segment: trimmed away
  std::vector<int> Group;                   // per kept segment: its group byte
};

}  // namespace rcdesign

#pragma once
// The member model of the 1984 code: the design sections along the member
// with their cached results, the bar groups and stirrup zones (concdes's
// classes and stream records), and the per-segment steps of the outline
// integrals. Positions along the member are relative (x/L); section
// coordinates mm.
#include <cstdint>
#include <memory>

#include "rcdesign/model/design_context.h"
#include "rcdesign/model/design_section.h"
#include "rcdesign/model/outline_edges.h"
#include "rcdesign/model/reinforcement_records.h"
#include "rcdesign/model/section_bars.h"
#include "rcdesign/model/sorted_object_list.h"

namespace concdesold {

using rcdesign::FloatSign;
using rcdesign::TEdge;
using rcdesign::TOdcinek;
using rcdesign::TPretGlb;
using rcdesign::TPretZbr;
using rcdesign::TStrefa;
using rcdesign::TZCollection;

struct StrainPlane {
  double e0 = 0, k1 = 0, k2 = 0;
};

// The last capacity check at a design section.
struct CapacityResultBlock {
  double lambda = 0;
  double M = 0;  // kNm, −MxDes/10^6
  double N = 0;  // kN, NDes/1000
  StrainPlane plane;
  std::uint8_t state = 4;
};

// The last reinforcement design at a design section; areas cm².
struct DesignResultBlock {
  StrainPlane plane;
  double lambda = 0;
  double FaDes = 0, FacDes = 0;
  double requiredTension = 0;      // max(FaMin, FaReq)
  double requiredCompression = 0;  // max(FacMin, FacReq)
  double Fa = 0, Fac = 0;          // present bars
  std::uint8_t state = 4;
};

// A design section: side +1 stands for the value just left of the position
// (the segment that ends there), −1 for the value just right of it.
class TPrzekWym {
 public:
  TPrzekWym(std::int8_t side, double position) : position(position), side(side) {}

  double position = 0;
  std::int8_t side = 0;
  std::unique_ptr<CapacityResultBlock> capacityResult;
  std::unique_ptr<DesignResultBlock> designResult;
};

// Design sections in the order of position − side·0.0001; at one position
// the left value (+1) comes first.
class TPCollection : public rcdesign::TSortedObjectList<TPrzekWym> {
 public:
  int Compare(const TPrzekWym& a, const TPrzekWym& b) const override {
    return FloatSign((a.position - a.side * 0.0001) - (b.position - b.side * 0.0001));
  }
};

// A bar group as concdes makes it, but with the bent part's cover 0.
std::unique_ptr<TPretGlb> NewBarGroup(std::uint8_t edge, double d, double angle, double coverPrev, double groupCover,
                                      double coverNext);

// A zone with firstOffset 0, strut angle 26.6, stirrup angle 90 and 2 legs.
inline std::unique_ptr<TStrefa> NewStirrupZone(std::uint8_t kind, double start, double end, double spacing) {
  return std::make_unique<TStrefa>(kind, start, end, spacing);
}

// Adds the segment from vertex i to i + 1 (i = edge's vertex, 1..49) to
// `segments` when the edge belongs to `part`.
void AddOutlinePartSegments(const TEdge& edge, int part, const rcdesign::OutlinePoints& vertices,
                            rcdesign::TOdcinekList& segments);
// Per-segment steps of 12·∫x² dA and 24·∫x·y dA by Green's formula.
void AddPolygonIyy(const TOdcinek& segment, double& sum);
void AddPolygonIxy(const TOdcinek& segment, double& sum);

// Adds a design section unless one of the same side is at the position or
// the position lies outside 0..1.
void AddBarPosition(TPCollection& sections, int side, double position);
// The design sections of bar `bar` of the task from its result segments,
// the force jumps (rounded to `decimals`) and the extremes of M and N.
void LoadBarPositions(const framecalc::model::TModelTables& task, int bar, int decimals, TPCollection& sections);

}  // namespace concdesold

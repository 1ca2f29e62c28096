#pragma once
// The bar list's rules, free of widgets: a group's row, the values the
// edit row shows for the selected groups (only those they agree on), and
// the edits of cover, start and end along the member.
#include <optional>
#include <string>
#include <vector>

#include "rcdesign/model/design_context.h"
#include "rcdesign/model/reinforcement_records.h"

namespace rcdesign {

// The tab stops of the list (dialog units) scaled for the screen.
std::vector<int> BarListTabStops(int pixelsPerInch);

// A group's position on its edge (mm): its bar's centre in the section
// projected on the group's outline edge; 0 without a bar.
double BarPositionOnEdge(const DesignContext& context, const TPretGlb& group, int groupIndex);

// One row: the columns preceded and separated by tabs (L in m).
std::string BarListRowText(const TPretGlb& group, double length, double positionOnEdge);

// What the edit row shows for the selected groups; empty: they differ.
struct BarListEditRow {
  std::optional<std::string> Edge, Cover, Position, XA, XgA, XdA, CPrime, XdB, XgB, XB;
  std::optional<int> DiameterIndex;
  bool CPrimeEnabled = true;
};
BarListEditRow BarListEditRowOf(const std::vector<const TPretGlb*>& selected, double length, double positionOfOne);

// A cover typed in cm counts from 1 cm to below 20,1 cm (`belowMm` 201;
// the 1984 program's list: 101); the bent part's up to below 10,1 cm.
inline constexpr double kListCoverBelowMm = 201;
bool ListCoverAccepted(double cm, double belowMm = kListCoverBelowMm);
bool ListBentCoverAccepted(double cm);
// xA typed (fraction f of the member): taken when below xB - 0.05 and xdB;
// a bend at A lying before f goes. False: ignored.
bool SetGroupStartAlong(TPretGlb& group, double f);
// xB typed: the mirror image.
bool SetGroupEndAlong(TPretGlb& group, double f);
// The covers a new diameter needs: true when a group's own cover (or, at
// an end of its edge, the neighbour edge's) is below the minimum.
bool DiameterNeedsCover(const TPretGlb& group, double minimumCover, bool round);

}  // namespace rcdesign

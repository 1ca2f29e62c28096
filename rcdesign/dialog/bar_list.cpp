/*
 * Turns bar groups into the text of a list and takes edits back into them. Positions along the
 * member are stored as fractions of its length and shown in metres, while covers and edge
 * positions are stored in mm and shown in cm. The row text and the edit row only read the groups.
 * The two setters write to a group, and only after their limits hold, so a refused value leaves it
 * unchanged.
 */
#include "rcdesign/dialog/bar_list.h"

#include <algorithm>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/string_routines.h"
#include "rcdesign/dialog/group_bends.h"
#include "rcdesign/model/outline_geometry.h"
#include "rcdesign/model/zelbet_record.h"

namespace rcdesign {

namespace fk = framecalc::kernel;

namespace {

std::string Num(double v, int decimals) { return fk::TrimStr(fk::FloatToText(12, decimals, v)); }
std::string Degrees(double radians) { return Num(radians * 180 / 3.14159265358979, 0); }

}  // namespace

std::vector<int> BarListTabStops(int ppi) {
  constexpr int kStops[] = {4, 22, 48, 73, 102, 134, 167, 200, 217, 244, 263, 293, 326};
  std::vector<int> out;
  // The factor is 1 at 96 ppi and falls as the resolution grows: at 120 ppi it is 0.9375, so the
  // stop at 326 becomes 306.
  const double f = 1 - (ppi - 96) / 384.0;
  for (const int s : kStops) out.push_back(static_cast<int>(std::lround(s * f)));
  return out;
}

double BarPositionOnEdge(const DesignContext& context, const TPretGlb& group, int groupIndex) {
  const OutlineState& o = context.Outline;
  for (const auto& bar : context.SectionBars) {
    if (bar->Group != groupIndex || bar->Edge != group.Edge) continue;
    // The edge number indexes the vertices here and at the next place, so it is checked before
    // either is read.
    if (group.Edge < 1 || group.Edge >= kOutlinePointCount) return 0;
    const Point2& p0 = o.OutlineVertices[group.Edge];
    const Point2& p1 = o.OutlineVertices[group.Edge + 1u];
    const double l = PointDistance(p0, p1);
    // The dot product divided by the edge length gives mm from the first vertex; an edge of no
    // length gives 0 instead of a division by zero.
    return l > 0 ? PointDot(PointMinus(p1, p0), PointMinus(bar->Centre, p0)) / l : 0;
  }
  return 0;
}

std::string BarListRowText(const TPretGlb& g, double length, double positionOnEdge) {
  const bool a = GroupHasBend(g, -1), b = GroupHasBend(g, 1);
  std::vector<std::string> c;
  c.push_back(std::to_string(g.Edge - 2));
  c.push_back(Num(g.Diameter, 0));
  c.push_back(Num(g.Cover / 10, 1));
  c.push_back(Num(positionOnEdge / 10, 1));
  c.push_back(Num(g.StartPos * length, 2));
  // The bend points in their order along the member: xgA, xdA ... xdB, xgB.
  c.push_back(a ? Num(g.StartBendBegin * length, 2) : "");
  // A missing bend still adds an empty column, so the 13 columns stay on the 13 tab stops.
  c.push_back(a ? Num(g.MainBegin * length, 2) : "");
  c.push_back(a ? Degrees(g.StartBendAngle) : "");
  // Both bends share one cover, so it is shown when either end is bent.
  c.push_back(a || b ? Num(g.BentCover / 10, 1) : "");
  c.push_back(b ? Degrees(g.EndBendAngle) : "");
  c.push_back(b ? Num(g.MainEnd * length, 2) : "");
  c.push_back(b ? Num(g.EndBendEnd * length, 2) : "");
  c.push_back(Num(g.EndPos * length, 2));
  std::string row;
  for (const std::string& column : c) row += "\t" + column;
  return row;
}

BarListEditRow BarListEditRowOf(const std::vector<const TPretGlb*>& selected, double length, double positionOfOne) {
  BarListEditRow r;
  if (selected.empty()) return r;
  const TPretGlb& f = *selected.front();
  const auto all = [&](auto same) { return std::all_of(selected.begin(), selected.end(), same); };
  if (all([&](const TPretGlb* g) { return g->Edge == f.Edge; })) r.Edge = std::to_string(f.Edge - 2);
  if (all([&](const TPretGlb* g) { return g->Diameter == f.Diameter; })) {
    for (std::size_t i = 0; i < BarDiameters.size(); ++i)
      if (BarDiameters[i] == f.Diameter) r.DiameterIndex = static_cast<int>(i);
  }
  // Covers are compared with the first group's, so 30 and 30.04 mm agree and the first one's value
  // is shown.
  if (all([&](const TPretGlb* g) { return std::fabs(g->Cover - f.Cover) <= 0.05; })) r.Cover = Num(f.Cover / 10, 1);
  if (selected.size() == 1) r.Position = Num(positionOfOne / 10, 1);
  const double m = 0.005;  // m along the member
  const auto alongSame = [&](double (TPretGlb::*field)) {
    // Fractions are scaled to metres first: on a 6 m member 0.5 and 0.5005 differ by 3 mm and
    // count as the same.
    return all([&](const TPretGlb* g) { return std::fabs(g->*field - f.*field) * length <= m; });
  };
  if (alongSame(&TPretGlb::StartPos)) r.XA = Num(f.StartPos * length, 2);
  if (alongSame(&TPretGlb::StartBendBegin) && fk::FloatSign(f.MainBegin - f.StartBendBegin) != 0)
    r.XgA = Num(f.StartBendBegin * length, 2);
  if (alongSame(&TPretGlb::MainBegin) && fk::FloatSign(f.MainBegin - f.StartBendBegin) != 0)
    r.XdA = Num(f.MainBegin * length, 2);
  if (alongSame(&TPretGlb::EndPos)) r.XB = Num(f.EndPos * length, 2);
  if (alongSame(&TPretGlb::EndBendEnd) && fk::FloatSign(f.MainEnd - f.EndBendEnd) != 0)
    r.XgB = Num(f.EndBendEnd * length, 2);
  if (alongSame(&TPretGlb::MainEnd) && fk::FloatSign(f.MainEnd - f.EndBendEnd) != 0) r.XdB = Num(f.MainEnd * length, 2);
  if (all([&](const TPretGlb* g) { return g->BentCover == f.BentCover; })) {
    // With no bent cover in the whole selection the field is disabled; when the covers differ it
    // stays enabled but empty.
    if (f.BentCover > 0) r.CPrime = Num(f.BentCover / 10, 1);
    else r.CPrimeEnabled = false;
  }
  return r;
}

bool ListCoverAccepted(double cm, double belowMm) { return cm >= 1 && cm * 10 < belowMm; }
bool ListBentCoverAccepted(double cm) { return cm >= 1 && cm * 10 < 101; }

bool SetGroupStartAlong(TPretGlb& g, double f) {
  // Clamping comes before the test, so -0.2 counts as 0; with the end at 1, a start of 0.96 is
  // refused.
  f = std::clamp(f, 0.0, 1.0);
  // xdB: the main part's end.
  if (!(g.EndPos - 0.05 > f && g.MainEnd > f)) return false;
  const bool bendA = GroupHasBend(g, -1);
  g.StartPos = f;
  // xgA: the bend's first point.
  if (bendA && g.StartBendBegin < f) {
    g.StartBendBegin = g.MainBegin = 0;
    g.StartBendAngle = 0;
    // The bent cover is cleared only when the other end has no bend still using it.
    if (!GroupHasBend(g, 1)) g.BentCover = 0;
  } else if (!bendA) {
    // Both points get the same value, so the end still reads as straight.
    g.StartBendBegin = g.MainBegin = std::min(g.MainBegin, f);
  }
  return true;
}

bool SetGroupEndAlong(TPretGlb& g, double f) {
  f = std::clamp(f, 0.0, 1.0);
  // xdA: the main part's start.
  if (!(f > g.StartPos + 0.05 && f > g.MainBegin)) return false;
  const bool bendB = GroupHasBend(g, 1);
  g.EndPos = f;
  // xgB: the bend's last point.
  if (bendB && g.EndBendEnd > f) {
    g.EndBendEnd = g.MainEnd = 1;
    g.EndBendAngle = 0;
    if (!GroupHasBend(g, -1)) g.BentCover = 0;
  } else if (!bendB) {
    // For a straight end already at 1 the maximum keeps both points there.
    g.EndBendEnd = g.MainEnd = std::max(g.MainEnd, f);
  }
  return true;
}

bool DiameterNeedsCover(const TPretGlb& g, double e, bool round) {
  if (g.Cover < e) return true;
  if (round) return false;
  // A neighbour's cover matters only at a corner: with e 25, Cover 30 and CoverPrev 20, position 0
  // gives true and 0.5 gives false.
  if (fk::FloatSign(g.EdgePosition) == 0 && g.CoverPrev < e) return true;
  return fk::FloatSign(g.EdgePosition - 1) == 0 && g.CoverNext < e;
}

}  // namespace rcdesign

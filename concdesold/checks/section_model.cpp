/*
 * Turns a bar's stored results into the sorted list of design sections, and supplies small
 * building steps for bar groups and outline integrals. LoadBarPositions walks the result segments
 * and hands candidate positions to AddBarPosition, which drops repeats and positions outside the
 * bar, so the loader may offer the same place twice. The polygon steps add one segment's share to
 * a running sum that the caller starts and scales.
 */
#include "concdesold/checks/section_model.h"

#include <algorithm>

#include "designkernel/property_functions.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "rcdesign/checks/member/member_forces.h"
#include "rcdesign/model/reinforcement_records.h"

namespace concdesold {

namespace fm = framecalc::model;

std::unique_ptr<rcdesign::TPretGlb> NewBarGroup(std::uint8_t edge, double d, double angle, double coverPrev,
                                                double groupCover, double coverNext) {
  auto group = std::make_unique<rcdesign::TPretGlb>(edge, d, angle, coverPrev, groupCover, coverNext);
  group->BentCover = 0;
  return group;
}

void AddOutlinePartSegments(const rcdesign::TEdge& edge, int part, const rcdesign::OutlinePoints& vertices,
                            rcdesign::TOdcinekList& segments) {
  if (edge.Part != part) return;
  const int i = edge.Vertex;
  const rcdesign::Point2& a = vertices[static_cast<std::size_t>(i)];
  const rcdesign::Point2& b = vertices[static_cast<std::size_t>(i + 1)];
  segments.push_back(std::make_unique<TOdcinek>(a.x, a.y, b.x, b.y, static_cast<std::int8_t>(part),
                                                static_cast<std::int8_t>(i)));
}

// For a rectangle from (0, 0) to (2, 3) run counterclockwise, the edge at x = 2 alone contributes:
// 3 · 4 · 8 = 96, which is 12 · 8. A clockwise outline gives the negative.
void AddPolygonIyy(const TOdcinek& s, double& sum) {
  sum += (s.Y2 - s.Y1) * (s.X1 + s.X2) * (s.X1 * s.X1 + s.X2 * s.X2);
}

// The same rectangle gives 3 · (24 + 48 + 0) = 216, which is 24 · 9.
void AddPolygonIxy(const TOdcinek& s, double& sum) {
  sum += (s.Y2 - s.Y1) *
         (2 * s.X2 * s.X2 * s.Y2 + (s.X1 + s.X2) * (s.X1 + s.X2) * (s.Y1 + s.Y2) + 2 * s.X1 * s.X1 * s.Y1);
}

void AddBarPosition(TPCollection& sections, int side, double position) {
  if (FloatSign(position) < 0 || FloatSign(1 - position) < 0) return;
  for (const auto& s : sections) {
    if (s->side == side && FloatSign(s->position - position) == 0) return;
  }
  sections.AddSorted(std::make_unique<TPrzekWym>(static_cast<std::int8_t>(side), position));
}

void LoadBarPositions(const fm::TModelTables& task, int bar, int decimals, TPCollection& sections) {
  sections.Clear();
  const fm::TPretRec& rec = task.Bar(bar);
  const double length = rec.Length;
  if (!(length > 0)) return;
  for (std::size_t k = 0; k < rec.Segments.size(); ++k) {
    const double s0 = rec.Segments[k].XFrom;
    const double s1 = rec.Segments[k].XTo;
    // Pieces are about a tenth of the bar, with at least one per segment: 2 m of a 6 m bar gives
    // 3.33, so 3 pieces of 0.667 m.
    const int n = std::max(1, static_cast<int>(designkernel::RoundHalfEven(10 * (s1 - s0) / length)));
    const double step = (s1 - s0) / n;
    const int side = s0 < length / 2 ? -1 : 1;
    AddBarPosition(sections, side, s0 / length);
    // Where the rounded axial force or moment differs across a segment start, the other side is
    // entered too, so both values of a jump are kept. The first segment has nothing before it to
    // compare.
    if (k > 0) {
      for (fm::TBarResultFunction fn : {fm::BarAxialAt, fm::BarMomentAt}) {
        const double other = rcdesign::RoundToDisplay(fm::BarValueAt(task, fn, bar, -side, s0), decimals);
        const double own = rcdesign::RoundToDisplay(fm::BarValueAt(task, fn, bar, side, s0), decimals);
        if (FloatSign(other - own) != 0) AddBarPosition(sections, -side, s0 / length);
      }
    }
    for (int i = 1; i <= n - 1; ++i) {
      const double x = s0 + i * step;
      AddBarPosition(sections, length / 2 > x ? -1 : 1, x / length);
    }
  }
  if (!rec.Segments.empty()) AddBarPosition(sections, 1, 1);
  for (fm::TBarResultFunction fn : {fm::BarMomentAt, fm::BarAxialAt}) {
    for (const fm::TBarExtreme& e : {fm::BarMaxOf(task, fn, bar), fm::BarMinOf(task, fn, bar)}) {
      AddBarPosition(sections, e.Side, e.X / length);
    }
  }
}

}  // namespace concdesold

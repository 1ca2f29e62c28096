/*
 * Builds the cross-section of a member at one position and fills the record that describes its
 * state there. The outline comes first, then the bars placed on it, and ComputeSectionAtX takes
 * the finished section and bars to derive forces, design moments, steel areas by side and minimum
 * steel. That last step reads the compression and slenderness flags and the magnification factors
 * from the record without setting them, so they must be there beforehand. Bar placement also
 * writes to the shared context.
 */
#include "concdesold/checks/section_state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "concdesold/checks/strengths.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "rcdesign/checks/member/member_context.h"
#include "rcdesign/checks/member/member_forces.h"
#include "rcdesign/model/bar_groups.h"
#include "rcdesign/model/reinforcement_records.h"
#include "rcdesign/model/strengths.h"

namespace concdesold {

namespace fs = framecalc::sections;
namespace fm = framecalc::model;

namespace {

// Eccentricity (m) that stands for a section without axial force.
constexpr double kNoAxialEccentricity84 = 100;
// A round section is hollow when its radius less the wall exceeds this (mm).
constexpr double kHollowRoundLimit84 = 50;

}  // namespace

// The minus sign on my is undone when the design moment is formed again. With n = −200, mx = 50
// and my = 20 the result is ex = −0.25 and ey = 0.1. A zero moment without axial force gives 0,
// not ±100.
Eccentricities FirstEccentricities(double n, double mx, double my) {
  Eccentricities e{FloatSign(mx) * kNoAxialEccentricity84, -FloatSign(my) * kNoAxialEccentricity84};
  if (FloatSign(n) != 0) {
    e.ex = mx / n;
    e.ey = -my / n;
  }
  return e;
}

// The addition takes the sign of the eccentricity, so it can't reduce it when it is not negative:
// ex = −0.25 with addY = 0.02 and eta1 = 1.2 gives −0.27 · 1.2 = −0.324. With ex = 0 the sign
// comes from yc instead.
Eccentricities DesignEccentricities(const Eccentricities& e, double eta1, double eta2, double addY, double addX,
                                    double xc, double yc) {
  const double sy = yc > 0 ? -1 : 1;
  const double sx = xc >= 0 ? 1 : -1;
  Eccentricities out;
  out.ex = FloatSign(e.ex) != 0 ? (FloatSign(e.ex) * addY + e.ex) * eta1 : eta1 * sy * addY;
  out.ey = FloatSign(e.ey) != 0 ? (FloatSign(e.ey) * addX + e.ey) * eta2 : eta2 * sx * addX;
  return out;
}

void MinimumRatios(SectionStateRec84& rec, const Eccentricities& e, double h, double b, double l0i, double l0h,
                   int steelIndex) {
  // A large eccentricity takes precedence over the compressed flag and asks for no compression
  // steel. At h = 0.5 m the limit is 2.5 m, so the ±100 used without axial force falls here too.
  if (std::abs(e.ex) > 5 * h || std::abs(e.ey) > 5 * b) {
    rec.muMin = steelIndex >= 4 ? 0.001 : 0.0015;
    rec.muMinC = 0;
  } else if (rec.compressed != 0) {
    rec.muMin = 0.002;
    if (l0i <= 33 || l0h <= 10) rec.muMin = 0.0015;
    // This test comes second so that the higher ratio wins when both apply: l0i = 30 with l0h = 24
    // first gives 0.0015, then 0.0025.
    if (l0i >= 83 || l0h >= 24) rec.muMin = 0.0025;
    rec.muMinC = rec.muMin;
  } else {
    rec.muMin = rec.muMinC = 0.002;
  }
}

void BuildSectionEdges(DesignContext& context, rcdesign::OutlinePoints& vertices, rcdesign::TEdgeList& edges,
                       rcdesign::SectionSlot& slot, double x) {
  // concdes's builder with every edge at the default cover; its own hollow
  // limit for round sections is replaced by ours below.
  rcdesign::DesignContext scratch;
  // The builder gets its cover from this local context, so the raised default cover doesn't reach
  // the shared options.
  scratch.Member = context.Shared.Member;
  const double barCover = rcdesign::RoundDiameterUp(rcdesign::BarDiameters.at(
      std::min<std::size_t>(context.Options.BarDiameterIndex, rcdesign::BarDiameters.size() - 1)));
  scratch.Options.DefaultCover = std::max(context.Options.DefaultCover, barCover);
  rcdesign::BuildSectionOutline(scratch, vertices, edges, slot, x);
  if (slot.Section == nullptr) return;
  if (slot.Owned && context.Shared.Member.StartSection != nullptr) {
    // An interpolated section is marked as made here.
    const std::string& name = context.Shared.Member.StartSection->Name;
    // A name that already starts with the star is kept as it is; otherwise the name is cut by one
    // to leave room for the star within the capacity.
    slot.Owned->Name = !name.empty() && name.front() == '*'
                           ? name
                           : "*" + std::string(framecalc::kernel::Utf8Prefix(name, fs::kSectionNameCapacity - 1));
  }
  if (slot.Section->Profiles.empty()) return;
  const fs::TProfil& profile = *slot.Section->Profiles.front();
  // concdes's hollow limit is lower: a ring that is solid by ours loses its inner outline.
  if (profile.FKsztalt == 'R' && !(profile.Fh / 2 - profile.Fg > kHollowRoundLimit84)) {
    // For example, a diameter of 300 with a wall of 110 leaves 40, which is not above 50, so the
    // edges outside part 0 go.
    std::erase_if(edges, [](const std::unique_ptr<rcdesign::TEdge>& e) { return e->Part != 0; });
  }
}

void BuildBarCollection(DesignContext& context, const rcdesign::ZelbetRecord& design,
                        const rcdesign::OutlinePoints& vertices, const rcdesign::TEdgeList& edges,
                        const fs::TPrzekroj& section, TZCollection& bars, double x) {
  rcdesign::DesignContext& shared = context.Shared;
  // MinAnchorage and the orientation are overwritten in the shared context and stay so on return;
  // BuildSectionView puts back the orientation alone.
  shared.Options.MinAnchorage = 0;
  shared.Outline.OutlineOrientation = rcdesign::OutlineArea(vertices, edges) > 0 ? 1 : -1;
  rcdesign::BuildSectionBarsAt(shared, design, vertices, edges, section, bars, x);
  const double length = shared.Member.Length;
  if (context.Options.AnchorageLength == 0 || !(length > 0)) return;
  // Runs from the end because RemoveAt shifts the bars behind the removed one. Bars whose group
  // index is outside the record's groups are kept.
  for (int i = bars.Count() - 1; i >= 0; --i) {
    const std::int32_t index = bars[i].Group;
    if (index < 0 || static_cast<std::size_t>(index) >= design.BarGroups.size()) continue;
    const rcdesign::TPretGlb& g = *design.BarGroups[static_cast<std::size_t>(index)];
    const double la = BarAnchorageLength(design, context, g.Diameter) / length;
    // Positions here are relative. With la = 0.1, a group starting at 0.3 is left out until x
    // reaches 0.4, while one starting at 0.05 or less needs no anchorage at that end.
    if ((g.StartPos > 0.05 && x < g.StartPos + la) || (g.EndPos < 0.95 && x > g.EndPos - la)) bars.RemoveAt(i);
  }
}

void BuildSectionView(DesignContext& context, const rcdesign::ZelbetRecord& design, rcdesign::OutlineState& outline,
                      rcdesign::SectionSlot& slot, TZCollection& bars, double x) {
  BuildSectionEdges(context, outline.OutlineVertices, outline.OutlineEdgesList, slot, x);
  outline.OutlineOrientation = rcdesign::OutlineArea(outline.OutlineVertices, outline.OutlineEdgesList) > 0 ? 1 : -1;
  // The outline at x may have fewer edges than the one shown before, which would leave the index
  // past the end.
  if (outline.CurrentEdge >= static_cast<int>(outline.OutlineEdgesList.size())) outline.CurrentEdge = 0;
  const double d = rcdesign::BarDiameters[std::min<std::size_t>(context.Options.BarDiameterIndex,
                                                                rcdesign::BarDiameters.size() - 1)];
  rcdesign::InsetOutlineByCover(outline.OutlineVertices, outline.BarLineVertices, outline.OutlineEdgesList,
                                outline.OutlineOrientation, d);
  // Cleared before the early return, so a position without a section doesn't keep the bars of the
  // previous one.
  bars.Clear();
  if (slot.Section == nullptr) return;
  // BuildBarCollection writes its own orientation to the shared outline, so the old value is saved
  // here and restored below for a separate outline.
  const int shared = context.Shared.Outline.OutlineOrientation;
  BuildBarCollection(context, design, outline.OutlineVertices, outline.OutlineEdgesList, *slot.Section, bars, x);
  if (&outline != &context.Shared.Outline) context.Shared.Outline.OutlineOrientation = shared;
}

// Works about the centroid of the transformed section in its principal axes, then turns the result
// back to the section's axes. The strain at (x, y) is e0 + k1·y − k2·x, which at (xc, yc) comes to
// NDes / (Eb · at).
void PhaseIStrainPlane(const DesignContext& context, bool withBars, const fs::TPrzekroj& section,
                       const TZCollection& bars, StrainPlane& plane, SectionStateRec84& rec) {
  double s0 = 0, sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
  if (withBars) {
    for (const auto& bar : bars) {
      if (bar->Present == 0) continue;
      const double d = bar->Diameter;
      const double a = framecalc::kernel::kPi * d * d / 4;
      const double x = bar->Centre.x;
      const double y = bar->Centre.y;
      s0 += a;
      sx += a * x;
      sy += a * y;
      sxx += a * x * x;
      sxy += a * x * y;
      syy += a * y * y;
    }
  }
  const double n = kEs / context.Eb;
  // The factors 100 and 1e4 bring cm² and cm⁴ to mm² and mm⁴ to match the bars.
  const double at = 100 * section.Area + n * s0;
  const double ixx = 1e4 * section.Jx + n * syy;
  const double iyy = 1e4 * section.Jy + n * sxx;
  const double ixy = 1e4 * section.Dxy + n * sxy;
  // Only steel enters the numerator, so the concrete's own centroid has to be the origin. With
  // 200000 mm² of concrete, n = 7 and 1000 mm² of steel at y = −200, yc = −1400000 / 207000 = −6.8
  // mm.
  rec.xc = n * sx / at;
  rec.yc = n * sy / at;
  const double xc = rec.xc;
  const double yc = rec.yc;
  const double i1 = ixx - at * yc * yc;
  const double i2 = iyy - at * xc * xc;
  const double i12 = ixy - at * xc * yc;
  double alpha = 0;
  // Equal inertias would make the quotient below divide by zero. The angle is then ±45 degrees by
  // the sign of i12, or 0 when i12 vanishes as well.
  if (FloatSign((i2 - i1) / (i1 + i2)) != 0) {
    alpha = std::atan(2 * i12 / (i2 - i1)) / 2;
  } else if (FloatSign(i12 / (i1 + i2)) != 0) {
    alpha = FloatSign(i12) * framecalc::kernel::kPi / 4;
  }
  const double s = std::sin(alpha);
  const double c = std::cos(alpha);
  const double j1 = i1 * c * c + i2 * s * s - 2 * i12 * s * c;
  const double j2 = i1 * s * s + i2 * c * c + 2 * i12 * s * c;
  // Moves the moments from the origin to the centroid of the transformed section.
  const double u = rec.MxDes - yc * rec.NDes;
  const double v = xc * rec.NDes + rec.MyDes;
  const double m1 = u * c + v * s;
  const double m2 = -u * s + v * c;
  const double e0 = rec.NDes / (context.Eb * at);
  const double k1 = m1 / (context.Eb * j1);
  const double k2 = m2 / (context.Eb * j2);
  plane.e0 = (xc * s - yc * c) * k1 + e0 + (xc * c + yc * s) * k2;
  plane.k1 = k1 * c - k2 * s;
  plane.k2 = k1 * s + k2 * c;
}

namespace {

// The side test of SteelAreasBySide: true for a point on the side that the
// design moments put in tension.
struct TensionSideTest {
  explicit TensionSideTest(const SectionStateRec84& rec) {
    const double m = std::sqrt(rec.MxDes * rec.MxDes + rec.MyDes * rec.MyDes);
    if (FloatSign(m) > 0) {
      // In pure bending a small compressive force keeps the divisions defined. MxDes = 5e7 and
      // NDes = 0 give dn = −500 and g = (0, −1); multiplied by the sign of dn in the test, points
      // with y >= 0 count as tension.
      dn = FloatSign(rec.NDes) != 0 ? rec.NDes : -m / 1e5;
      g = {-rec.MyDes / dn, rec.MxDes / dn};
      const double norm = std::hypot(g.x, g.y);
      g = {g.x / norm, g.y / norm};
    }
  }
  bool operator()(const rcdesign::Point2& p) const { return FloatSign(dn) * (g.x * p.x + g.y * p.y) >= 0; }
  rcdesign::Point2 g{0, 1};
  // Without design moments each bar counts by its y.
  double dn = 1;
};

}  // namespace

// Reads MxDes, MyDes and NDes, so the design triple must be set first. Bars of parts 3 and 5 go to
// Fo alone and add nothing to the inertias, which are taken about the origin.
void SteelAreasBySide(const TZCollection& bars, SectionStateRec84& rec) {
  rec.IaxCm = rec.IayCm = rec.Fa = rec.Fac = rec.Fo = 0;
  const TensionSideTest tension(rec);
  for (const auto& bar : bars) {
    if (bar->Present == 0) continue;
    const double d = bar->Diameter;
    // Dividing by 400 instead of 4 gives cm² from mm: a 20 mm bar counts 3.14.
    const double a = framecalc::kernel::kPi * d * d / 400;
    if (bar->Part == 3 || bar->Part == 5) {
      rec.Fo += a;
      continue;
    }
    if (tension(bar->Centre)) {
      rec.Fa += a;
    } else {
      rec.Fac += a;
    }
    rec.IaxCm += a * (bar->Centre.y / 10) * (bar->Centre.y / 10);
    rec.IayCm += a * (bar->Centre.x / 10) * (bar->Centre.x / 10);
  }
}

void SteelSidesWithCentroids(const TZCollection& bars, SectionStateRec84& rec) {
  SteelAreasBySide(bars, rec);
  const TensionSideTest tension(rec);
  double at = 0, yt = 0, ac = 0, yc = 0;
  for (const auto& bar : bars) {
    if (bar->Present == 0 || bar->Part == 3 || bar->Part == 5) continue;
    // The squared diameter is weight enough, since π/4 cancels in the centroid. Two 20 mm bars at
    // y = −200 and a 10 mm bar at −150 give −175000 / 900 = −194.4.
    const double a = bar->Diameter * bar->Diameter;
    (tension(bar->Centre) ? at : ac) += a;
    (tension(bar->Centre) ? yt : yc) += a * bar->Centre.y;
  }
  rec.yNa = at > 0 ? yt / at : 0;
  rec.yNac = ac > 0 ? yc / ac : 0;
}

void ComputeSectionAtX(DesignContext& context, int bar, int side, const fs::TPrzekroj& section, double x,
                       rcdesign::ZelbetRecord& design, const TZCollection& bars, SectionStateRec84& rec) {
  {
    rcdesign::SectionStateRec forces;
    // The force routine writes to a record of its own, from which the forces are copied, so the
    // rest of rec stays untouched by it.
    rcdesign::MemberContext member(context.Shared, design, forces);
    member.Bar = bar;
    member.DisplayDecimals = context.DisplayDecimals;
    rcdesign::PerpendicularForcesAt(member, side, section, forces, x);
    rec.N = forces.ForceN;
    rec.Mx = forces.ForceM1;
    rec.My = forces.ForceM2;
    rec.Q1 = forces.ForceV1;
    rec.Q2 = forces.ForceV2;
    rec.P1 = forces.PointForce1;
    rec.P2 = forces.PointForce2;
    rec.forceUp = forces.PointForceSign;
  }
  rec.state = 4;
  Eccentricities e = FirstEccentricities(rec.N, rec.Mx, rec.My);
  rec.MxDes = 1e6 * rec.Mx;
  rec.MyDes = 1e6 * rec.My;
  rec.NDes = 1000 * rec.N;
  StrainPlane unused;
  // Called for xc and yc, whose signs DesignEccentricities uses; the strain plane itself is
  // dropped.
  PhaseIStrainPlane(context, true, section, bars, unused, rec);

  // An axial force that rounds to zero at the display decimals counts as none, and the moments set
  // above stand.
  if (rec.compressed != 0 && FloatSign(rcdesign::RoundToDisplay(rec.N, context.DisplayDecimals)) != 0) {
    const double eta1 = rec.slender1 != 0 ? rec.eta1 : 1;
    const double eta2 = (rec.slender2 != 0 && design.SlendernessOutOfPlane != 0) ? rec.eta2 : 1;
    if (rec.N < 0) {
      e = DesignEccentricities(e, eta1, eta2, design.AddEccentricityY, design.AddEccentricityX, rec.xc, rec.yc);
    }
    // Reverses FirstEccentricities: N = −200 and ex = −0.324 give 64.8e6 N·mm, against 50e6 before
    // magnification. When N is positive, e is unchanged and the static moments come back.
    rec.MxDes = 1e6 * rec.N * e.ex;
    rec.MyDes = -1e6 * rec.N * e.ey;
    rec.NDes = 1000 * rec.N;
  }
  // Has to follow the block above, because the tension side depends on the final design moments.
  SteelAreasBySide(bars, rec);

  const double h = std::abs(section.MaxY - section.MinY) / 1000;
  const double b = std::abs(section.MaxX - section.MinX) / 1000;
  // The root of cm⁴ / cm² is in cm, and the factor 100 makes it metres like l0, so both
  // slenderness ratios are without unit.
  const double i = std::sqrt(section.Jx / section.Area) / 100;
  const double l0 = design.BucklingMethod != 0 ? design.BucklingCoefIn * design.ColumnLengthIn
                                               : design.BucklingCoefIn * design.CarriedFactor1 * design.ColumnLengthIn;
  MinimumRatios(rec, e, h, b, l0 / i, l0 / h, design.SteelIndex);
  rec.FaMin = rec.muMin * section.Area;
  rec.FacMin = rec.muMinC * section.Area;
}

double PointLineDistance(const rcdesign::Point2& p, const rcdesign::Point2& u, const rcdesign::Point2& q) {
  // The projection isn't divided by the length of u, so u must be a unit vector. P = (0, 0), u =
  // (1, 0) and Q = (3, 4) give t = 3 and a distance of 4.
  const double t = (q.x - p.x) * u.x + (q.y - p.y) * u.y;
  return std::hypot(q.x - (p.x + t * u.x), q.y - (p.y + t * u.y));
}

// Picks a table by shape and a row by rotation, then looks the edge up in both lists. On a box,
// edge 3 gives +1 at 0 degrees and −1 at 180; another shape or angle gives 0.
int BarGroupSideOf(char shape, double angle, int edge) {
  // Edges of the +1 and of the −1 side by rotation 0, 90, −90, ±180
  // degrees; 0 fills a list.
  using EdgeSet = std::array<int, 3>;
  using ShapeTable = std::array<std::array<EdgeSet, 2>, 4>;
  static constexpr ShapeTable kBox{{{{{3}, {5}}}, {{{6}, {4}}}, {{{4}, {6}}}, {{{5}, {3}}}}};
  static constexpr ShapeTable kIShape{
      {{{{6}, {14}}}, {{{5, 15, 18}, {7, 10, 13}}}, {{{7, 10, 13}, {5, 15, 18}}}, {{{14}, {6}}}}};
  static constexpr ShapeTable kTShape{{{{{7}, {12}}}, {{{3, 6}, {8, 11}}}, {{{8, 11}, {3, 6}}}, {{{12}, {7}}}}};
  // Must come before the lookup, where edge 0 would match the zeros that fill the lists.
  if (edge <= 0) return 0;
  int rotation = -1;
  if (FloatSign(angle) == 0) {
    rotation = 0;
  } else if (FloatSign(angle - 90) == 0) {
    rotation = 1;
  } else if (FloatSign(angle + 90) == 0) {
    rotation = 2;
  } else if (FloatSign(angle - 180) == 0 || FloatSign(angle + 180) == 0) {
    rotation = 3;
  }
  const ShapeTable* table = nullptr;
  switch (shape) {
    case 'B':
      table = &kBox;
      break;
    case 'I':
      table = &kIShape;
      break;
    case 'T':
      table = &kTShape;
      break;
    default:
      break;
  }
  if (rotation < 0 || table == nullptr) return 0;
  const auto& sides = (*table)[static_cast<std::size_t>(rotation)];
  const auto has = [edge](const EdgeSet& set) { return std::find(set.begin(), set.end(), edge) != set.end(); };
  if (has(sides[0])) return 1;
  if (has(sides[1])) return -1;
  return 0;
}

int BarGroupSide(const DesignContext& context, int edge) {
  const fs::TPrzekroj* section = context.Shared.Member.StartSection;
  if (section == nullptr || section->Profiles.empty()) return 0;
  const fs::TProfil& profile = *section->Profiles.front();
  return BarGroupSideOf(profile.FKsztalt, profile.Ffi, edge);
}

}  // namespace concdesold

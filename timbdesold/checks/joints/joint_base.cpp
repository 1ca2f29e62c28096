/*
 * Works out the geometry that joints at a node have in common and passes each operation on to the
 * joint's own class. The bound bar supplies direction and section, a second bar is chosen by
 * direction, and the edge lines of both are crossed with each other's axes to give overlaps and
 * end angles. Results gather in the joint, while the joined bar's direction and extremes travel in
 * the site. BindToBar has to come first, then the choice of the joined bar and both contours,
 * because CalculateJointBase reads what they leave behind.
 */
#include "timbdesold/checks/joints/joint_base.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "designkernel/plane_geometry.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/section_table.h"
#include "timbdesold/checks/joint_rules.h"
#include "timbdesold/checks/joints/dowel_joints.h"
#include "timbdesold/checks/joints/notch_joints.h"
#include "timbdesold/checks/joints/ring_joint.h"
#include "timbdesold/checks/results_record.h"

namespace timbdesold {

namespace {

namespace fs = framecalc::sections;
using designkernel::Point2;
using framecalc::kernel::FloatSign;
using framecalc::model::TPretRec;

const fs::TPrzekroj* SectionAt(std::int32_t slot) { return fs::SectionTable().Get(slot); }

// The direction of a bar of the node pointing away from the node.
Point2 AwayFromNode(const JointSite& site, const TPretRec& bar) {
  // A bar that ends at the node has its direction reversed, so two bars meeting in a straight line
  // come out as opposite vectors, 180° apart.
  const double s = site.StartsHere(bar) ? 1 : -1;
  return {s * bar.CosA, s * bar.SinA};
}

// The edge lines of one profile before the tilt: section x and the lateral
// offset, y taken with the sign s.
struct RawEdge {
  double X = 0, Offset = 0;
  bool Visible = true;
};

// Round 'R' profiles get two outer edges and two hidden inner ones, a wall thickness further in:
// Fh = 100, Fg = 5, Fy = 0 gives 50, -50, 45 and -45. Other profiles take their edges from the
// flagged points of the placed outline.
std::vector<RawEdge> ProfileEdges(fs::TProfil& profile, double s) {
  std::vector<RawEdge> edges;
  if (profile.FKsztalt == 'R') {
    const double d = profile.Fh, g = profile.Fg, x0 = profile.Fx, y0 = profile.Fy;
    edges.push_back({x0, s * (y0 + d / 2), true});
    edges.push_back({x0, s * (y0 - d / 2), true});
    edges.push_back({x0, s * (y0 + d / 2 - g), false});
    edges.push_back({x0, s * (y0 - d / 2 + g), false});
    return edges;
  }
  fs::TOutline outline;
  profile.GetOutline(outline);
  profile.PlaceOutline(outline);
  fs::TPointSet xs, ys;
  profile.GetDimensionPoints2(xs, ys);
  // The bounds leave out points at both ends of the outline: N = 10 examines points 3 and 4, and
  // an N below 9 gives no edges.
  for (int i = 3; i <= outline.N - 6; ++i) {
    if (ys.test(static_cast<std::size_t>(i))) edges.push_back({outline[i].x, s * outline[i].y, true});
  }
  return edges;
}

// The member's edge lines: every profile of its section at the node, tilted
// along a tapered bar towards the other end's outline.
void BuildContour(std::vector<TKonturPr>& contour, const JointSite& site, const TPretRec& bar, Point2 dir) {
  // Cleared before the section is looked up, so a bar without a section ends with an empty contour
  // and not with the edges of an earlier build.
  contour.clear();
  const bool starts = site.StartsHere(bar);
  const double s = starts ? 1 : -1;
  const std::int32_t here = starts ? bar.SectionA : bar.SectionB;
  const std::int32_t there = starts ? bar.SectionB : bar.SectionA;
  const fs::TPrzekroj* section = SectionAt(here);
  if (section == nullptr) return;
  // With the same slot at both ends the far outline is not fetched, and the edges stay parallel to
  // the bar.
  const fs::TPrzekroj* other = bar.SectionA != bar.SectionB ? SectionAt(there) : nullptr;
  for (std::size_t k = 0; k < section->Profiles.size(); ++k) {
    const std::vector<RawEdge> edges = ProfileEdges(*section->Profiles[k], s);
    std::vector<RawEdge> far;
    // The far end is taken with the same sign s, so that edge i there lies on the same side of the
    // bar as edge i here. Edges are paired purely by profile and edge index.
    if (other != nullptr && k < other->Profiles.size()) far = ProfileEdges(*other->Profiles[k], s);
    for (std::size_t i = 0; i < edges.size(); ++i) {
      TKonturPr line{edges[i].X, edges[i].Offset, dir.x, dir.y, edges[i].Visible};
      // An edge without a partner at the far end, or a bar of zero length, keeps the bar's own
      // direction.
      if (i < far.size() && FloatSign(bar.Length) != 0) {
        // Turned by atan(dz / L) towards the member's left.
        const double dz = (far[i].Offset - line.Offset) * 0.001;
        Point2 v = dir;
        // Going over to axes along (L, -dz) turns the vector by +atan(dz / L). Offsets of 100 here
        // and 150 at the far end give dz = 0.05, which over a length of 5 is about 0.57°.
        designkernel::RotateToAxis(v, bar.Length, -dz);
        line.DirX = v.x;
        line.DirY = v.y;
      }
      contour.push_back(line);
    }
  }
  // Runs once all profiles are in, since one profile can cover an edge of another.
  HideCoveredEdges(contour, here, s);
}

const fs::TProfil* FirstProfile(const fs::TPrzekroj* section) {
  return section != nullptr && !section->Profiles.empty() ? section->Profiles.front().get() : nullptr;
}

bool FirstProfileRotated(const fs::TPrzekroj* section) {
  const fs::TProfil* p = FirstProfile(section);
  return p != nullptr && FloatSign(p->Ffi) != 0;
}

}  // namespace

const TWynikiDrewna& JointSite::MemberResults() const {
  static const TWynikiDrewna kNoResults;
  return Results != nullptr ? *Results : kNoResults;
}

// Positions count from 1, so the 0 that stands for "no bar" in BarIndex and JoinedIndex falls out
// of range and gives nullptr.
const TPretRec* JointSite::BarAt(std::int32_t position) const {
  if (position < 1 || position > BarCount()) return nullptr;
  return &End.Bars[static_cast<std::size_t>(position - 1)];
}

void BindToBar(TPolacz0& joint, const JointSite& site) {
  std::int32_t found = 0;
  for (std::int32_t i = 1; i <= site.BarCount(); ++i) {
    if (site.BarAt(i)->Link == site.BarNumber) found = i;
  }
  // The joint's direction, section and extremes keep their earlier values here, so callers have to
  // go by BarIndex.
  if (found == 0) {
    joint.BarIndex = 0;
    return;
  }
  joint.BarIndex = found;
  const TPretRec& bar = *site.BarAt(found);
  const bool starts = site.StartsHere(bar);
  const Point2 dir = AwayFromNode(site, bar);
  joint.DirX = dir.x;
  joint.DirY = dir.y;
  joint.Section = starts ? bar.SectionA : bar.SectionB;
  const fs::TPrzekroj* section = SectionAt(joint.Section);
  const double xmin = section ? section->MinX : 0, xmax = section ? section->MaxX : 0;
  const double ymin = section ? section->MinY : 0, ymax = section ? section->MaxY : 0;
  if (starts) {
    joint.SecXMin = xmin;
    joint.SecXMax = xmax;
    joint.SecYMax = ymax;
    joint.SecYMin = ymin;
  } else {
    // Seen from the bar's far end both axes change sign, so least and greatest trade places: a
    // section from y = -40 to 160 gives SecYMax = 40 and SecYMin = -160.
    joint.SecXMin = -xmax;
    joint.SecXMax = -xmin;
    joint.SecYMax = -ymin;
    joint.SecYMin = -ymax;
  }
  // Clears the angles of an earlier calculation; OverlapAlong leaves an end angle untouched when
  // no edge crosses on its side.
  joint.JoinAngle = joint.EndAngle = joint.JoinedEndAngle = 0;
  joint.Bound = true;
}

void ChooseJoinedBar(TPolacz0& joint, const JointSite& site) {
  const std::int32_t count = site.BarCount();
  // A position already in range is kept without looking at the bar there, so a choice made earlier
  // survives recalculation.
  if (joint.JoinedIndex >= 1 && joint.JoinedIndex <= count) return;
  joint.JoinedIndex = 0;
  if (count == 2) {
    joint.JoinedIndex = joint.BarIndex == 1 ? 2 : 1;
    return;
  }
  // With fewer than two bars JoinedIndex stays 0, which CalculateJointBase turns into
  // NotCalculated.
  if (count < 2) return;
  const double phi = designkernel::AngleDeg(joint.DirX, joint.DirY);
  // Three passes; the first candidate in list order that meets a pass is taken.
  using Test = bool (*)(double, double);
  // The order of the passes sets the preference, ahead of the order of the bars. For a designed
  // bar at 0° and candidates at 95° and then -80°, the first pass rejects 95° and takes -80°,
  // which is within 30° of -90°; the last pass would have accepted 95°.
  const Test passes[] = {
      [](double f, double p) {
        const auto nr = [](double a, double b) { return std::fabs(a - b) <= 30; };
        return ((std::fabs(f) <= 30 || std::fabs(f) >= 150) && nr(p, -90)) || (nr(f, -90) && nr(p, 90)) ||
               (nr(f, 90) && nr(p, -90));
      },
      [](double f, double p) {
        return (std::fabs(f) <= 30 && std::fabs(p) >= 150) || (std::fabs(f) >= 150 && std::fabs(p) <= 30) ||
               (std::fabs(f) - 90 <= 30 && (std::fabs(p) <= 30 || std::fabs(p) >= 150));
      },
      [](double f, double p) { return (std::fabs(f) <= 30 || std::fabs(f) >= 150) && std::fabs(p - 90) <= 30; },
  };
  for (const Test test : passes) {
    for (std::int32_t i = 1; i <= count; ++i) {
      if (i == joint.BarIndex) continue;
      const Point2 d = AwayFromNode(site, *site.BarAt(i));
      if (test(phi, designkernel::AngleDeg(d.x, d.y))) {
        joint.JoinedIndex = i;
        return;
      }
    }
  }
  // The fallback can be the designed bar's own position; CalculateJointBase gives that case a
  // JoinAngle of 180.
  joint.JoinedIndex = 1;
}

// An edge line is hidden when some outline segment crosses its offset at a greater section x, so
// the section is viewed from the side of greater x. Visible is only ever cleared here, which keeps
// the inner edges of round profiles hidden.
void HideCoveredEdges(std::vector<TKonturPr>& contour, std::int32_t sectionSlot, double s) {
  const fs::TPrzekroj* section = SectionAt(sectionSlot);
  if (section == nullptr) return;
  for (const auto& profile : section->Profiles) {
    fs::TOutline outline;
    profile->GetOutline(outline);
    profile->PlaceOutline(outline);
    fs::TPointSet xs, ys;
    profile->GetDimensionPoints2(xs, ys);
    for (int i = 3; i <= outline.N - 6; ++i) {
      if (!ys.test(static_cast<std::size_t>(i))) continue;
      const double x1 = outline[i].x, y1 = s * outline[i].y;
      const double x2 = outline[i + 1].x, y2 = s * outline[i + 1].y;
      for (TKonturPr& line : contour) {
        // The segment must reach the line's offset; one that merely touches it with an end point
        // still counts.
        if ((y1 > line.Offset && y2 > line.Offset) || (y1 < line.Offset && y2 < line.Offset)) continue;
        // A segment of constant y has no single crossing and would divide by zero below.
        if (FloatSign(y2 - y1) == 0) continue;
        // A segment from (0, 0) to (50, 100) meets the offset 40 at x = 20: a line at X = 10 is
        // hidden, one at X = 20 stays visible.
        const double xc = x1 + (x2 - x1) / (y2 - y1) * (line.Offset - y1);
        if (FloatSign(line.X - xc) < 0) line.Visible = false;
      }
    }
  }
}

// Needs BindToBar first for BarIndex and the direction. With no bar bound, the contour is left as
// it was.
void BuildMemberContour(TPolacz0& joint, const JointSite& site) {
  const TPretRec* bar = site.BarAt(joint.BarIndex);
  if (bar == nullptr) return;
  BuildContour(joint.MemberContour, site, *bar, {joint.DirX, joint.DirY});
}

// Besides the contour this fills the site's joined direction and extremes, which
// CalculateJointBase uses for the join angle, the overlap and the cut distances. It must therefore
// be run again whenever JoinedIndex changes.
void BuildJoinedContour(TPolacz0& joint, JointSite& site) {
  const TPretRec* bar = site.BarAt(joint.JoinedIndex);
  if (bar == nullptr) return;
  const bool starts = site.StartsHere(*bar);
  const Point2 dir = AwayFromNode(site, *bar);
  site.JoinedDirX = dir.x;
  site.JoinedDirY = dir.y;
  const fs::TPrzekroj* section = SectionAt(starts ? bar->SectionA : bar->SectionB);
  const double ymax = section ? section->MaxY : 0, ymin = section ? section->MinY : 0;
  site.JoinedYMax = starts ? ymax : -ymin;
  site.JoinedYMin = starts ? ymin : -ymax;
  BuildContour(joint.JoinedContour, site, *bar, dir);
}

namespace {

// The extreme crossings of the other member's edges with one member's axis,
// in that member's axes, and the inclinations of the edges that give them.
void OverlapAlong(const std::vector<TKonturPr>& edges, Point2 edgeAxis, Point2 axis, double& far, double& nearOut,
                  double& farAngle, double& nearAngle) {
  // Starting from 0 keeps far at or above zero and nearOut at or below it. The matching angle is
  // written only together with a crossing beyond 0.
  far = nearOut = 0;
  for (const TKonturPr& line : edges) {
    // The point at the distance Offset to the left of the edges' own axis.
    const Point2 p{-line.Offset * edgeAxis.y, line.Offset * edgeAxis.x};
    Point2 crossing;
    // An edge that yields no crossing with the axis, such as a parallel one, adds nothing to the
    // overlap.
    if (!designkernel::IntersectLines(crossing, {0, 0}, axis, p, {line.DirX, line.DirY})) continue;
    // In the axis's own coordinates x is the distance from the node along the member, so the
    // extremes can be compared directly.
    designkernel::RotateToAxis(crossing, axis.x, axis.y);
    Point2 d{line.DirX, line.DirY};
    designkernel::RotateToAxis(d, axis.x, axis.y);
    const double a = designkernel::AngleDeg(d.x, d.y);
    if (crossing.x > far) {
      far = crossing.x;
      // Measures the edge from the square cut: an edge at 90° gives 0, one at 60° gives 30 and one
      // at -60° gives -30.
      farAngle = FloatSign(a) * 90 - a;
    }
    if (crossing.x < nearOut) {
      nearOut = crossing.x;
      nearAngle = FloatSign(a) * 90 - a;
    }
  }
}

}  // namespace

void ComputeOverlap(TPolacz0& joint, const JointSite& site) {
  // Near a straight line the edges run almost along the other axis and their crossings move far
  // away, so both bars are cut along the bisector instead. A JoinAngle of 170 gives c = 90 - 85 =
  // 5 for the member and -5 for the joined bar; 180 gives square cuts.
  if (std::fabs(joint.JoinAngle) > 160) {
    joint.OverlapFar = joint.OverlapNear = joint.JoinedOverlapFar = joint.JoinedOverlapNear = 0;
    const double c = FloatSign(joint.JoinAngle) * 90 - joint.JoinAngle / 2;
    joint.EndAngle = joint.NearEndAngle = c;
    joint.JoinedEndAngle = joint.JoinedNearEndAngle = -c;
    return;
  }
  const Point2 member{joint.DirX, joint.DirY};
  const Point2 joined{site.JoinedDirX, site.JoinedDirY};
  // Each member is cut by the other's edges, so the second call swaps both the contours and the
  // axes.
  OverlapAlong(joint.JoinedContour, joined, member, joint.OverlapFar, joint.OverlapNear, joint.EndAngle,
               joint.NearEndAngle);
  OverlapAlong(joint.MemberContour, member, joined, joint.JoinedOverlapFar, joint.JoinedOverlapNear,
               joint.JoinedEndAngle, joint.JoinedNearEndAngle);
}

JointCalculation CalculateJointBase(TPolacz0& joint, JointSite& site) {
  ChooseJoinedBar(joint, site);
  const TPretRec* joined = site.BarAt(joint.JoinedIndex);
  // Without the designed bar or a joined bar at the node (a node with a
  // single bar) there is no joint to work out, and every later step would
  // read a bar the node does not have.
  if (site.BarAt(joint.BarIndex) == nullptr || joined == nullptr) {
    // Gives the joint a defined section and a straight angle even though the rest is not worked
    // out.
    joint.JoinedSection = joint.Section;
    joint.JoinAngle = 180;
    return JointCalculation::NotCalculated;
  }
  joint.JoinedSection = site.StartsHere(*joined) ? joined->SectionA : joined->SectionB;
  // The joined direction in the designed bar's axes: 180 means the bars continue each other, 90
  // that the joined bar leaves to the left.
  Point2 v{site.JoinedDirX, site.JoinedDirY};
  designkernel::RotateToAxis(v, joint.DirX, joint.DirY);
  joint.JoinAngle = designkernel::AngleDeg(v.x, v.y);
  // A bar joined to itself would come out at 0°; 180 sends ComputeOverlap down its bisector
  // branch.
  if (joint.JoinedIndex == joint.BarIndex) joint.JoinAngle = 180;
  ComputeOverlap(joint, site);

  // The margin past the overlap is one and a half times the deeper section: depths of 100 and 200
  // give e = 300, so an OverlapFar of 80 puts the cut at 380.
  const double e = 1.5 * std::max(site.JoinedYMax - site.JoinedYMin, joint.SecYMax - joint.SecYMin);
  joint.CutDistance = joint.OverlapFar + e;
  joint.JoinedCutDistance = joint.JoinedOverlapFar + e;

  // Another bar going on straight through the node with the joined bar's section.
  joint.JoinedContinuous = false;
  for (std::int32_t i = 1; i <= site.BarCount(); ++i) {
    if (i == joint.BarIndex || i == joint.JoinedIndex) continue;
    const TPretRec& third = *site.BarAt(i);
    Point2 d{third.CosA, third.SinA};
    designkernel::RotateToAxis(d, joined->CosA, joined->SinA);
    // The section is compared at whichever end of the third bar stands on this node, since a
    // tapered bar has different slots at its ends.
    const bool sameSection = (third.NodeA == site.End.Node && third.SectionA == joint.JoinedSection) ||
                             (third.NodeB == site.End.Node && third.SectionB == joint.JoinedSection);
    if (std::fabs(designkernel::AngleDeg(d.x, d.y)) < 5 && sameSection) joint.JoinedContinuous = true;
  }

  joint.MemberEndSolid = true;
  joint.JoinedEndSolid = false;
  const fs::TPrzekroj* member = SectionAt(joint.Section);
  const fs::TPrzekroj* other = SectionAt(joint.JoinedSection);
  const fs::TProfil* first = FirstProfile(member);
  const bool memberFlat = member != nullptr && ((member->Kind == 0 && first != nullptr && first->FKsztalt == 'B') ||
                                                (member->Kind == 20 && FirstProfileRotated(member)));
  const bool joinedTurned = other != nullptr && (other->Kind == 19 || (other->Kind >= 21 && other->Kind <= 24)) &&
                            FirstProfileRotated(other);
  // The two flags swap together, so exactly one of the members has a solid end.
  if (memberFlat && joinedTurned) {
    joint.MemberEndSolid = false;
    joint.JoinedEndSolid = true;
  }

  // Tested last because the rule receives the joint with its geometry filled in; a refused kind
  // therefore still leaves usable angles and overlaps.
  if (!IsJointKindAllowed(joint.Kind, joint, site.MemberResults().SingleRound)) {
    site.Warning.Set(kWarningJointNotAvailable);
    return JointCalculation::NotAllowed;
  }
  return JointCalculation::Allowed;
}

JointCalculation TPolaczKind::Calculate(JointSite& site) { return CalculateJointBase(*this, site); }
double TPolaczKind::Check(JointSite&) { return 0; }
void TPolaczKind::BuildConnectionView(JointSite& site, designkernel::DrawingList& list) {
  BuildConnectionViewBase(*this, site, list);
}

JointCalculation CalculateJoint(TPolacz0& joint, JointSite& site) {
  // The cast fails for a plain TPolacz0, which has no virtual Calculate of this family and so gets
  // the base geometry.
  if (auto* kind = dynamic_cast<TPolaczKind*>(&joint)) return kind->Calculate(site);
  return CalculateJointBase(joint, site);
}

double CheckJoint(TPolacz0& joint, JointSite& site) {
  if (auto* kind = dynamic_cast<TPolaczKind*>(&joint)) return kind->Check(site);
  return 0;
}

void BuildConnectionView(TPolacz0& joint, JointSite& site, designkernel::DrawingList& list) {
  if (auto* kind = dynamic_cast<TPolaczKind*>(&joint)) {
    kind->BuildConnectionView(site, list);
  } else {
    BuildConnectionViewBase(joint, site, list);
  }
}

std::string TemplateName(const TPolacz0& joint) {
  if (const auto* kind = dynamic_cast<const TPolaczKind*>(&joint)) return kind->TemplateName();
  return {};
}

bool JointPossibleAt(const TimberBarEnd& end) { return end.Bars.size() >= 2; }

std::unique_ptr<TPolacz0> NewJoint(std::uint8_t kind, std::int32_t barNumber, TDaneDrewna* dane,
                                   const TimberBarEnd& end) {
  // Overrides the requested kind, so a node with a single bar gets a joint of kind 0 whatever was
  // asked for.
  if (!JointPossibleAt(end)) kind = kJointNone;
  switch (kind) {
    case kJointNails: return std::make_unique<TPolaczGwoz>(kind, barNumber, dane);
    case kJointBolts: return std::make_unique<TPolaczSrub>(kind, barNumber, dane);
    case kJointScrews: return std::make_unique<TPolaczWkret>(kind, barNumber, dane);
    case kJointRings: return std::make_unique<TPolaczPier>(kind, barNumber, dane);
    case kJointNotchSingle: return std::make_unique<TPolaczWrab1>(kind, barNumber, dane);
    case kJointNotchDouble: return std::make_unique<TPolaczWrab2>(kind, barNumber, dane);
    // Kind 0 and numbers without a class of their own end here; the object keeps the number it was
    // given and runs the base operations.
    default: return std::make_unique<TPolaczKind>(kind, barNumber, dane);
  }
}

}  // namespace timbdesold

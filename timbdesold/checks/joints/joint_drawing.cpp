/*
 * Turns a joint into drawing objects in node coordinates and paints circles and captioned
 * dimension lines in its own way. BuildConnectionViewBase lays down both members in their own
 * axes, drops repeated pieces and adds the section name; the dowel view then adds the grid,
 * fasteners, dimensions and description on top. Contours, overlaps and cut distances are read from
 * the joint, so they must be filled in first. RebuildJointDrawing starts from an empty list, so
 * nothing of the previous sketch carries over.
 */
#include "timbdesold/checks/joints/joint_drawing.h"

#include <cmath>
#include <utility>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/section_table.h"
#include "timbdesold/checks/joints/dowel_joints.h"

namespace timbdesold {

namespace {

namespace fk = framecalc::kernel;
using designkernel::kPsDot;
using designkernel::kPsSolid;
using designkernel::Point2;
using fk::FloatSign;

constexpr platform::Color kBlackColour = 0;
constexpr platform::Color kRedColour = 255;

double TanDeg(double a) { return fk::TanSafe(a * fk::kDegToRad); }

bool IsNotch(std::uint8_t kind) { return kind == kJointNotchSingle || kind == kJointNotchDouble; }

// Looked up at each call, so a changed setting shows at the next rebuild.
platform::Color HiddenColour() { return fk::ColorRGB(fk::Parametry2D().KolorWygaszone); }

// Draws in one member's axes (x along the member from the node, y to its left).
class MemberAxes {
 public:
  // The direction must have length 1, or ToNode would scale the drawing as well as turn it. The
  // list is held by reference and must outlive this object.
  MemberAxes(designkernel::DrawingList& list, double dirX, double dirY) : list_(list), dx_(dirX), dy_(dirY) {}
  // With the member pointing along (0, 1), the point (100, 20) becomes (-20, 100).
  Point2 ToNode(Point2 p) const { return {p.x * dx_ - p.y * dy_, p.x * dy_ + p.y * dx_}; }
  void Line(Point2 a, Point2 b, std::int32_t style, platform::Color colour) const {
    list_.Add<designkernel::TLinia>(ToNode(a), ToNode(b), 1, style, colour);
  }
  // An edge piece: visible edges black (solid or dotted as asked), hidden
  // ones dotted in the hidden-edge colour.
  void Edge(Point2 a, Point2 b, bool visible, bool solid) const {
    if (visible) {
      Line(a, b, solid ? kPsSolid : kPsDot, kBlackColour);
    } else {
      Line(a, b, kPsDot, HiddenColour());
    }
  }
  // Where the edge line through p meets the cut line at x = cut.
  Point2 ToCut(Point2 p, const TKonturPr& line, double cut) const {
    // The contour's direction is turned into the member's axes because p and cut are given in
    // them.
    Point2 d{line.DirX, line.DirY};
    designkernel::RotateToAxis(d, dx_, dy_);
    // An edge square to the member never reaches the cut line, so it keeps its y instead of
    // dividing by zero.
    if (FloatSign(d.x) == 0) return {cut, p.y};
    // From p = (100, 50) along (0.8, 0.6) to cut 500, t is 500 and y becomes 350.
    const double t = (cut - p.x) / d.x;
    return {cut, p.y + t * d.y};
  }

 private:
  designkernel::DrawingList& list_;
  double dx_, dy_;
};

// Coordinates are compared in stored order, so the same segment drawn from its other end counts as
// different.
bool SameGeometry(const double (&a)[4], const double (&b)[4]) {
  for (int i = 0; i < 4; ++i) {
    if (std::fabs(a[i] - b[i]) > 1e-5) return false;
  }
  return true;
}

// Returns false, with g left unset, for other kinds, so test the result before reading g. Kind
// decides the cast and must match the object's real type.
bool Geometry(const designkernel::TRysObject& object, double (&g)[4]) {
  if (object.Kind == designkernel::kRysLinia) {
    const auto& line = static_cast<const designkernel::TLinia&>(object);
    g[0] = line.P1.x, g[1] = line.P1.y, g[2] = line.P2.x, g[3] = line.P2.y;
    return true;
  }
  if (object.Kind == designkernel::kRysOkrag) {
    const auto& circle = static_cast<const designkernel::TOkrag&>(object);
    g[0] = circle.Centre.x, g[1] = circle.Centre.y, g[2] = circle.Rx, g[3] = circle.Ry;
    return true;
  }
  return false;
}

// Strips spaces at both ends but no other white space; a blank name gives an empty string, which
// also keeps the length below from being worked out without a last character.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void RemoveRepeatedObjects(designkernel::DrawingList& list) {
  // Going backwards, a removal does not shift the entries still to be visited. Of two equal solid
  // lines the later one goes, and the earlier then finds no partner and stays.
  for (std::size_t k = list.Count(); k-- > 0;) {
    const designkernel::TRysObject& object = list[k];
    double g[4];
    if (!Geometry(object, g)) continue;
    const bool isLine = object.Kind == designkernel::kRysLinia;
    for (std::size_t j = 0; j < list.Count(); ++j) {
      const designkernel::TRysObject& other = list[j];
      double h[4];
      if (j == k || other.Kind != object.Kind || !Geometry(other, h) || !SameGeometry(g, h)) continue;
      // A solid partner wins whatever its colour, so a dotted line under a solid one goes while
      // the solid one stays. Between two dotted lines colour decides, with black winning; circles
      // ignore colour.
      const bool repeats =
          isLine ? other.PenStyle == kPsSolid ||
                       (other.PenStyle == object.PenStyle && (other.Colour == object.Colour || other.Colour == kBlackColour))
                 : other.PenStyle == object.PenStyle || other.PenStyle == kPsSolid;
      if (repeats) {
        list.Remove(k);
        // The entry at k is no longer the one being compared, so the search must end here.
        break;
      }
    }
  }
}

void BuildConnectionViewBase(TPolacz0& joint, const JointSite& site, designkernel::DrawingList& list) {
  if (joint.BarIndex == 0) return;
  const MemberAxes member(list, joint.DirX, joint.DirY);
  const double cut = joint.CutDistance;
  const double h = joint.SecYMax - joint.SecYMin;
  const double tEnd = TanDeg(joint.EndAngle);
  member.Line({0, 0}, {1.05 * cut, 0}, kPsDot, kRedColour);
  member.Line({cut, joint.SecYMax + 0.1 * h}, {cut, joint.SecYMin - 0.1 * h}, kPsDot, kRedColour);
  if (!IsNotch(joint.Kind)) {
    // The end cut crosses height y at OverlapNear + tan(EndAngle) * y: with 50 and 45 degrees, the
    // edge at y = 100 ends at x = 150. Notches skip it because their own views draw the faces.
    member.Line({joint.OverlapNear + tEnd * joint.SecYMax, joint.SecYMax},
                {joint.OverlapNear + tEnd * joint.SecYMin, joint.SecYMin}, kPsSolid, kBlackColour);
  }
  for (const TKonturPr& line : joint.MemberContour) {
    const double y = line.Offset;
    const Point2 p1{joint.OverlapFar + tEnd * y, y};
    member.Edge(p1, member.ToCut(p1, line, cut), line.Visible, true);
    // The notch views set both overlaps equal beforehand, so this piece drops out for them.
    if (FloatSign(joint.OverlapFar - joint.OverlapNear) != 0) {
      member.Edge(p1, {joint.OverlapNear + tEnd * y, y}, line.Visible, joint.MemberEndSolid);
    }
  }

  if (!joint.JoinedContour.empty()) {
    const MemberAxes joined(list, site.JoinedDirX, site.JoinedDirY);
    const double jcut = joint.JoinedCutDistance;
    const double ymax = site.JoinedYMax, ymin = site.JoinedYMin;
    const double jh = ymax - ymin;
    const double tJoined = TanDeg(joint.JoinedEndAngle);
    joined.Line({0, 0}, {1.05 * jcut, 0}, kPsDot, kRedColour);
    joined.Line({jcut, ymax + 0.1 * jh}, {jcut, ymin - 0.1 * jh}, kPsDot, kRedColour);
    // A continuous member passes through the node and gets a second cut at -jcut; otherwise its
    // slanted end is drawn.
    if (joint.JoinedContinuous) {
      if (!IsNotch(joint.Kind)) {
        joined.Line({-jcut, ymax + 0.1 * jh}, {-jcut, ymin - 0.1 * jh}, kPsDot, kRedColour);
      } else {
        joined.Line({-jcut, ymax}, {-jcut, ymin}, kPsSolid, kBlackColour);
      }
    } else {
      joined.Line({joint.JoinedOverlapNear + tJoined * ymax, ymax}, {joint.JoinedOverlapNear + tJoined * ymin, ymin},
                  kPsSolid, kBlackColour);
    }
    for (const TKonturPr& line : joint.JoinedContour) {
      const double y = line.Offset;
      const Point2 q1{joint.JoinedOverlapFar + tJoined * y, y};
      const Point2 q0{joint.JoinedOverlapNear + tJoined * y, y};
      joined.Edge(q1, joined.ToCut(q1, line, jcut), line.Visible, true);
      if (joint.JoinedContinuous) joined.Edge(q0, joined.ToCut(q0, line, -jcut), line.Visible, true);
      // In a notch only the edges away from the strut cross the joint, those with y above 0 when
      // JoinAngle is positive. The gap on the other side is where the notch view draws its faces.
      if (!IsNotch(joint.Kind)) {
        joined.Edge(q1, q0, line.Visible, joint.JoinedEndSolid);
      } else if ((FloatSign(joint.JoinAngle) >= 1 && y > 0) || (FloatSign(joint.JoinAngle) < 0 && y < 0)) {
        joined.Edge(q1, q0, line.Visible, true);
      }
    }
  }

  // Runs before the name and before the dowel view's grid, so those objects are not compared with
  // the outlines.
  RemoveRepeatedObjects(list);

  // A section missing from the table gives an empty text, not an error.
  const framecalc::sections::TPrzekroj* section = framecalc::sections::SectionTable().Get(joint.Section);
  const std::string name = section != nullptr ? Trimmed(section->Name) : std::string();
  list.Add<designkernel::TNapis>(member.ToNode({cut - designkernel::PaperUnit(), 0}), name, 2,
                                 designkernel::AngleDeg(joint.DirX, joint.DirY), std::uint16_t{3},
                                 fk::ColorRGB(fk::Parametry2D().KolorWymiar));
}

void TPolaczGwoz::BuildConnectionView(JointSite& site, designkernel::DrawingList& list) {
  BuildConnectionViewBase(*this, site, list);
  if (BarIndex == 0) return;
  const MemberAxes member(list, DirX, DirY);
  // Caps the loops at the grid's size, so that Position and Placed are not asked for rows or
  // columns beyond it.
  const int n = std::min(Rows, kDowelRows), m = std::min(Columns, kDowelColumns);
  for (int i = 1; i <= n; ++i) member.Line(Position(i, m), Position(i, 1), kPsSolid, HiddenColour());
  for (int j = 1; j <= m; ++j) member.Line(Position(n, j), Position(1, j), kPsSolid, HiddenColour());
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= m; ++j) {
      // A place without a fastener gets no circle, though the grid lines still cross there.
      if (Placed(i, j)) list.Add<TOkrag>(member.ToNode(Position(i, j)), Diameter, Diameter, 0, 1, kPsSolid, kBlackColour);
    }
  }
  const double k = 5 * designkernel::PaperUnit();
  if (n > 1) {
    // The sign of JoinAngle picks the free side for the row spacing: below the lower edge or above
    // the upper one, k away from it.
    if (JoinAngle > 0) {
      list.Add<designkernel::TLiniaWym>(member.ToNode({Position(2, m).x, SecYMin - k}),
                                        member.ToNode({Position(1, m).x, SecYMin - k}));
    } else {
      list.Add<designkernel::TLiniaWym>(member.ToNode({Position(1, 1).x, SecYMax + k}),
                                        member.ToNode({Position(2, 1).x, SecYMax + k}));
    }
  }
  const double alpha = EndAngle * fk::kDegToRad;
  if (m > 1) {
    // Both points move by the same vector, so the measured column spacing is unchanged. With alpha
    // 0, OverlapNear -100, no grid shift, 3 rows at 40 and k = 25, c is -60 - 25 = -85.
    const double c = std::fabs(std::cos(alpha)) * (OverlapNear + GridShiftX + (n - 1) * RowSpacing / 2) - k;
    const Point2 shift{c * std::cos(alpha), -c * std::sin(alpha)};
    const Point2 a = Position(1, 2), b = Position(1, 1);
    list.Add<designkernel::TLiniaWym>(member.ToNode({a.x + shift.x, a.y + shift.y}),
                                      member.ToNode({b.x + shift.x, b.y + shift.y}));
  }
  std::string text;
  switch (Kind) {
    case kJointNails: text = "Gwoździe " + fk::FloatToText(8, 1, Diameter) + " mm"; break;
    case kJointBolts: text = "M" + fk::FloatToText(8, 0, Diameter); break;
    case kJointScrews: text = "Wkręty " + fk::FloatToText(8, 1, Diameter) + " mm"; break;
    default: text = fk::FloatToText(8, 1, Diameter) + " mm"; break;
  }
  // The text stands k before and below the point where the end cut meets the lower edge, and its
  // leader goes to the first row's last column.
  list.Add<designkernel::TOpis>('\0', member.ToNode({std::tan(alpha) * SecYMin + OverlapNear - k, SecYMin - k}),
                                member.ToNode(Position(1, m)), text, "");
}

void TOkrag::DrawObject(platform::Dc& target, platform::Dc& measuring, const designkernel::DrawingPass& pass) {
  // A quarter turn equals swapped radii. The object itself is changed, so Angle must become 0 or
  // the next painting would swap them back.
  if (FloatSign(std::fabs(Angle) - 90) == 0) {
    std::swap(Rx, Ry);
    Angle = 0;
  }
  const double a = Angle * fk::kDegToRad;
  // The product is 0 at multiples of 90 degrees, and equal radii look the same at any turn, so
  // just a truly tilted ellipse goes to the base class.
  if (FloatSign(std::sin(a) * std::cos(a)) != 0 && FloatSign(Rx - Ry) != 0) {
    designkernel::TOkrag::DrawObject(target, measuring, pass);
    return;
  }
  const platform::Pen oldPen = target.SelectPen(ObjectPen(PenWidth));
  // The null brush leaves the inside open, so the grid lines under a fastener stay visible.
  const platform::Brush oldBrush = target.SelectBrush(platform::Brush::Null());
  target.Ellipse({fk::WorldToDevX(Centre.x - Rx), fk::WorldToDevY(Centre.y - Ry),
                  fk::SafeAddInt(fk::WorldToDevX(Centre.x + Rx), 1), fk::SafeAddInt(fk::WorldToDevY(Centre.y + Ry), 1)});
  target.SelectBrush(oldBrush);
  target.SelectPen(oldPen);
}

TLiniaWymOpis::TLiniaWymOpis(Point2 p1, std::string_view caption, Point2 p2)
    : designkernel::TLiniaWym(p1, p2), Caption(designkernel::CutToCharacters(caption, kCaptionCapacity)) {}

void TLiniaWymOpis::DrawObject(platform::Dc& target, platform::Dc& measuring,
                               const designkernel::DrawingPass& pass) {
  // Every step of the dimension line, with the caption as its text.
  std::string length = std::exchange(Text, Caption);
  designkernel::TLiniaWym::DrawObject(target, measuring, pass);
  // The base writes whatever Text holds; putting the length back leaves the object as it was for
  // the next painting.
  Text = std::move(length);
}

// The old list is destroyed before the joint draws, so pointers into it must not be kept across
// this call.
void RebuildJointDrawing(std::unique_ptr<designkernel::DrawingList>& current, TPolacz0& joint, JointSite& site) {
  current = std::make_unique<designkernel::DrawingList>();
  BuildConnectionView(joint, site, *current);
}

void PaintObjectsTwoPass(const designkernel::DrawingList* current, platform::Dc& target, platform::Dc& measuring) {
  designkernel::DrawDrawingList(current, target, measuring);
}

}  // namespace timbdesold

// The section and elevation drawings of the welded end connection and the
// bolted end plate, and the drawing pieces they share.
#include "jointdes/drawing/end_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "designkernel/drawing_objects.h"
#include "designkernel/plane_geometry.h"
#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "jointdes/checks/bolted_end.h"
#include "jointdes/checks/end_connection.h"
#include "jointdes/checks/welded_end.h"
#include "jointdes/drawing/drawing_support.h"

namespace jointdes::drawing {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;

namespace dk = designkernel;

namespace {

constexpr platform::Color kFaceRed = platform::RGB(255, 0, 0);

// The numbers before and after the point of the bolt classes 1..10.
constexpr std::array<std::array<int, 2>, 10> kBoltClassDigits{
    {{3, 6}, {4, 6}, {4, 8}, {5, 6}, {5, 8}, {6, 6}, {6, 8}, {8, 8}, {10, 9}, {12, 9}}};

// Takes points already in drawing coordinates. Points in a bar's frame have to go through Turned
// first, and section points through AddSectionLine.
void AddLine(DrawingList& d, Point2 p, Point2 q) { d.Add<dk::TLinia>(p, q, 1, dk::kPsSolid, platform::kBlack); }

// A point of a bar frame turned into node axes by a direction.
Point2 Turned(Point2 p, Point2 direction) {
  // RotateToAxis turns node axes into the frame of a direction, so the negated y gives the reverse
  // turn. With direction (0, 1) the bar point (1, 0) becomes (0, 1).
  dk::RotateToAxis(p, direction.x, -direction.y);
  return p;
}

// Tilted by the cut angle (k = cos, sn = sin).
Point2 Tilted(Point2 p, double k, double sn) { return {p.x * k + p.y * sn, -p.x * sn + p.y * k}; }

// The bar-table direction of a connection's bar (first to second node).
Point2 TableDirection(const TPolacz0& c) { return {c.Bar().Cx, c.Bar().Cy}; }

}  // namespace

// A circular weld keeps its radii in End, so no length can be taken from its points. Twice the
// throat stands in and lets any positive throat pass. A straight weld 3 mm long with a throat of 4
// fails, and so does a zero throat.
bool WeldLongEnough(const checks::EndWeld& weld) {
  const TSpoina& w = weld.Weld;
  const double length = w.Kind == kWeldStraight ? std::hypot(w.End.x - w.Start.x, w.End.y - w.Start.y)
                                                : 2 * weld.Throat;
  return dk::FloatSign(weld.Throat) != 0 && length >= weld.Throat;
}

// --- pieces both kinds draw ---

namespace {

void AddSectionLine(checks::TEndConnection& conn, Point2 p, Point2 q, std::int32_t style = dk::kPsSolid,
                    platform::Color colour = platform::kBlack);
void AddWeldLabel(checks::TEndConnection& conn, std::size_t index, checks::WeldLabelFactors factors);

// Takes section coordinates and maps both ends together. The points are passed by value, so the
// mapping leaves the caller's corners unchanged for the next line.
void AddSectionLine(checks::TEndConnection& conn, Point2 p, Point2 q, std::int32_t style, platform::Color colour) {
  conn.LocalToSketch(p, q);
  conn.Node().Drawing.Add<dk::TLinia>(p, q, 1, style, colour);
}

// The order of the two points matters to the dimension object. Callers give one order for both
// orientations, and the swap after mapping adapts it when the orientation sign is positive.
void AddSectionDimension(checks::TEndConnection& conn, Point2 p, Point2 q) {
  conn.LocalToSketch(p, q);
  if (conn.OrientationSign() > 0) std::swap(p, q);
  conn.Node().Drawing.Add<dk::TLiniaWym>(p, q);
}

// Draws the stiffeners as the section plane cuts them, centred on x = 0. The argument k is the
// cosine of the cut angle: an oblique cut stretches heights, so MaxY = 100 with k = 0.8 puts the
// upper edge at 125.
void AddStiffenerCuts(checks::TEndConnection& conn, double k) {
  const fs::TPrzekroj& section = ConnectionSectionAt(conn.SectionIndex);
  // The plate's cut from its welded edge outwards, then its flange from the
  // plate's free edge (cut obliquely: tf·L/l deep).
  auto plate = [&conn](double t, double y0, double y1) {
    AddSectionLine(conn, {-t / 2, y0}, {-t / 2, y1});
    AddSectionLine(conn, {-t / 2, y1}, {t / 2, y1});
    AddSectionLine(conn, {t / 2, y1}, {t / 2, y0});
    AddSectionLine(conn, {t / 2, y0}, {-t / 2, y0});
  };
  auto flange = [&conn](double bf, double y0, double y1) {
    AddSectionLine(conn, {-bf / 2, y0}, {bf / 2, y0});
    AddSectionLine(conn, {bf / 2, y0}, {bf / 2, y1});
    AddSectionLine(conn, {bf / 2, y1}, {-bf / 2, y1});
    AddSectionLine(conn, {-bf / 2, y1}, {-bf / 2, y0});
  };
  const double top = section.MaxY / k;
  const double bottom = section.MinY / k;
  // The product is zero as soon as one of thickness, depth or length is missing, and the stiffener
  // is then left out. This also keeps the division by the length below from meeting zero.
  if (dk::FloatSign(conn.Stiff1T() * conn.Stiff1C() * conn.Stiff1L()) != 0) {
    const double c1 = conn.Stiff1C();
    plate(conn.Stiff1T(), top, top + c1);
    if (dk::FloatSign(conn.Stiff1Tf() * conn.Stiff1Bf()) > 0) {
      // With a depth of 150, a length of 200 and a flange 10 thick, the sloping edge is 250 long
      // and the flange's cut is 10 · 250 / 200 = 12.5 deep.
      flange(conn.Stiff1Bf(), top + c1, top + c1 + conn.Stiff1Tf() * std::hypot(c1, conn.Stiff1L()) / conn.Stiff1L());
    }
  }
  // The lower stiffener grows downwards from MinY, hence the minus signs, and does not depend on
  // whether the upper one exists.
  if (dk::FloatSign(conn.Stiff2T() * conn.Stiff2C() * conn.Stiff2L()) != 0) {
    const double c2 = conn.Stiff2C();
    plate(conn.Stiff2T(), bottom, bottom - c2);
    if (dk::FloatSign(conn.Stiff2Tf() * conn.Stiff2Bf()) > 0) {
      flange(conn.Stiff2Bf(), bottom - c2, bottom - c2 - conn.Stiff2Tf() * std::hypot(c2, conn.Stiff2L()) / conn.Stiff2L());
    }
  }
}

// With WeldInMm set, one label is drawn, for the first weld that passes WeldLongEnough, and none
// if no weld passes. Otherwise each weld is offered to AddWeldLabel, which itself drops short
// welds and the second weld of a pair.
void AddWeldLabels(checks::TEndConnection& conn, checks::WeldLabelFactors factors) {
  if (conn.WeldInMm != 0) {
    for (std::size_t i = 0; i < conn.Welds.size(); ++i) {
      if (WeldLongEnough(conn.Welds[i])) {
        AddWeldLabel(conn, i, factors);
        return;
      }
    }
    return;
  }
  for (std::size_t i = 0; i < conn.Welds.size(); ++i) AddWeldLabel(conn, i, factors);
}

// Labels one weld with its throat. A straight weld is first matched with a weld on the opposite
// face of its wall, so that the pair shares a single two-sided mark. Weld kinds other than
// straight and circular get no label.
void AddWeldLabel(checks::TEndConnection& conn, std::size_t index, checks::WeldLabelFactors factors) {
  if (index >= conn.Welds.size()) return;
  const checks::EndWeld& weld = conn.Welds[index];
  const TSpoina& w = weld.Weld;
  const std::string text = Whole(weld.Throat);
  if (w.Kind == kWeldStraight) {
    const Point2 p1 = w.Start;
    const Point2 p2 = w.End;
    const double length = std::hypot(p2.x - p1.x, p2.y - p1.y);
    const double dx = p2.x - p1.x, dy = p2.y - p1.y;
    // The last weld in list order on the other face of the same wall.
    std::ptrdiff_t partner = -1;
    for (std::size_t j = 0; j < conn.Welds.size(); ++j) {
      const checks::EndWeld& other = conn.Welds[j];
      if (j == index) continue;
      // Only welds with the same wall thickness and the same throat can share a label, because the
      // text shows one throat for both.
      if (dk::FloatSign(other.WallT - weld.WallT) != 0 || dk::FloatSign(other.Throat - weld.Throat) != 0) continue;
      Point2 a{other.Weld.Start.x - p1.x, other.Weld.Start.y - p1.y};
      Point2 b{other.Weld.End.x - p1.x, other.Weld.End.y - p1.y};
      // With the origin at this weld's start and x along the weld, y becomes the distance between
      // the two welds and x the shift along them.
      dk::RotateToAxis(a, dx, dy);
      dk::RotateToAxis(b, dx, dy);
      // The other weld may be listed from its opposite end. Ordering its ends by x makes the
      // comparison independent of that.
      if (b.x < a.x) std::swap(a, b);
      const double t = weld.WallT;
      // For a wall of 10 and a weld 200 long, a parallel weld 10 away with ends at 0 and 200
      // matches, since 10 < 14 and both end differences are 0. One that is 20 away does not.
      if (std::abs(a.y) < 1.4 * t && std::abs(b.y) < 1.4 * t && std::abs(a.x) <= t && std::abs(b.x - length) <= t) {
        partner = static_cast<std::ptrdiff_t>(j);
      }
    }
    // Of a pair, the weld earlier in the list carries the label, so the later one stops here and
    // the mark is not drawn twice.
    if (partner >= 0 && partner < static_cast<std::ptrdiff_t>(index)) return;
    const char marker = partner >= 0 ? kMarkerTwoSided : kMarkerOneSided;
    Point2 anchor{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
    // Pushes the text outwards on the side where the weld's midpoint lies, zero counting as the
    // positive side. A midpoint x of 50 with XMax = 75 and a factor of 1.2 gives 40 + 90 = 130.
    Point2 at{0.8 * anchor.x + factors.X * (dk::FloatSign(anchor.x) < 0 ? conn.XMin : conn.XMax),
              0.8 * anchor.y + factors.Y * (dk::FloatSign(anchor.y) < 0 ? conn.YMin : conn.YMax)};
    conn.LocalToSketch(anchor, at);
    if (dk::FloatSign(weld.Throat) != 0 && length >= weld.Throat) {
      conn.Node().Drawing.Add<dk::TOpis>(marker, at, anchor, text, "");
    }
    return;
  }
  if (w.Kind == kWeldCircular) {
    // For a circular weld Start is the centre and End holds the two radii, not a point. The anchor
    // sits on the curve at 45 degrees, so radii of 100 put it about 70.7 from the centre along
    // both axes.
    const Point2 c = w.Start;
    const double rx = w.End.x, ry = w.End.y;
    Point2 anchor{c.x + rx / std::sqrt(2.0), c.y + ry / std::sqrt(2.0)};
    Point2 at{anchor.x + conn.XMax, anchor.y + conn.YMax};
    conn.LocalToSketch(anchor, at);
    if (dk::FloatSign(weld.Throat) != 0 && dk::FloatSign(rx) > 0 && dk::FloatSign(ry) > 0) {
      conn.Node().Drawing.Add<dk::TOpis>(kMarkerOneSided, at, anchor, text, "");
    }
  }
}

// Draws a rectangle of the given width around the axis from p to q. If the points coincide, the
// direction stays zero, nothing is divided by the length, and the corners fall together. An axis
// 40 long with width 22 has its long sides 11 off the axis.
void AddPlateOutline(checks::TEndConnection& conn, Point2 p, Point2 q, double width) {
  double dx = q.x - p.x, dy = q.y - p.y;
  const double length = std::hypot(dx, dy);
  if (dk::FloatSign(length) != 0) {
    dx /= length;
    dy /= length;
  }
  const Point2 n{-dy * width / 2, dx * width / 2};
  const Point2 p1{p.x + n.x, p.y + n.y}, p2{p.x - n.x, p.y - n.y};
  const Point2 q1{q.x + n.x, q.y + n.y}, q2{q.x - n.x, q.y - n.y};
  AddLine(conn.Node().Drawing, p1, q1);
  AddLine(conn.Node().Drawing, q1, q2);
  AddLine(conn.Node().Drawing, q2, p2);
  AddLine(conn.Node().Drawing, p2, p1);
}

void AddPlateLabel(checks::TEndConnection& conn, Point2 a, Point2 c) {
  const double k = Cos(conn.CutAngle);
  const double width = conn.PlateS1 + conn.PlateS2 + conn.XMax - conn.XMin;
  // Only the section's height is stretched by the cut. The overhangs are added as they are, being
  // measured in the plate's own plane: 20 + 20 + 160 / 0.8 gives 240.
  const double height = conn.PlateH1 + conn.PlateH2 + (conn.YMax - conn.YMin) / k;
  const std::string text = fk::FloatToText(8, 0, width) + "x" + fk::FloatToText(8, 0, height) + "x" +
                           fk::FloatToText(8, 0, conn.PlateThickness);
  const Point2 anchor{(a.x + c.x) / 2, (a.y + c.y) / 2};
  // The offset follows the plate's height and the bar's direction, so the text keeps its relative
  // place on small and large plates.
  const Point2 off = Turned({height / 4, height / 4}, conn.Direction);
  conn.Node().Drawing.Add<dk::TOpis>(kMarkerPlate, Point2{anchor.x + off.x, anchor.y + off.y}, anchor, text, "");
}

// Yields null when no supporting bar is set, so callers have to test the result before they use
// it.
const TPolacz0* SupportConnectionInNode(const checks::TEndConnection& conn) {
  return conn.SupportingBar > 0 ? FindConnectionOfBar(conn.Node(), conn.SupportingBar) : nullptr;
}

// Draws the ribs inside the supporting bar, in that bar's frame, level with the edges of the
// connected one. Joints on a bisector and joints without a support in the node get none.
void AddSupportRibs(checks::TEndConnection& conn) {
  const TPolacz0* support = SupportConnectionInNode(conn);
  if (conn.Bisector != 0 || support == nullptr) return;
  const fs::TPrzekroj& section = ConnectionSectionAt(conn.SectionIndex);
  const double k = Cos(conn.CutAngle);
  const double s = conn.OrientationSign();
  const double t = conn.PlateThickness;
  const double g1 = conn.RibT1(), g2 = conn.RibT2();
  // These switches bring in the haunch depth and its flange together. With MaxY = 150, k = 1, a
  // depth of 100 and a flange of 10 the rib lies at 260; without the flange it stays at 150.
  const double f1 = dk::FloatSign(conn.Stiff1Tf()) > 0 ? 1 : 0;
  const double f2 = dk::FloatSign(conn.Stiff2Tf()) > 0 ? 1 : 0;
  double u1 = 0, u1b = 0, u2 = 0, u2b = 0, vFrom = 0, vTo = 0;
  if (conn.SupportAngle > 0) {
    const double y1 = s * (section.MaxY / k + f1 * (conn.Stiff1C() + conn.Stiff1Tf()));
    const double y2 = s * (section.MinY / k - f2 * (conn.Stiff2C() + conn.Stiff2Tf()));
    // Moves the rib along the support when the bars are not square to each other. At 90 degrees
    // the shift is 0; at 100 degrees with YMin = -100 and a plate of 12 it is 112 · tan 10°, about
    // 19.7.
    const double shift = std::abs(support->YMin - t) * Tan(conn.SupportAngle - 90);
    u1 = y1 - shift;
    // The second face lies one rib thickness nearer the joint's middle, so the first face stays
    // level with the edge it continues.
    u1b = u1 - s * g1;
    u2 = y2 - shift;
    u2b = u2 + s * g2;
    // The rib ends at the inner faces of the support's walls. SupportWallT1 belongs to the edge
    // used for the shift, which is YMin here and YMax for a negative angle, so the two thicknesses
    // trade places in the other branch.
    vFrom = support->YMax - conn.SupportWallT2;
    vTo = support->YMin + conn.SupportWallT1;
  } else {
    const double y1 = -s * (section.MaxY / k + f1 * (conn.Stiff1C() + conn.Stiff1Tf()));
    const double y2 = -s * (section.MinY / k - f2 * (conn.Stiff2C() + conn.Stiff2Tf()));
    const double shift = std::abs(support->YMax + t) * Tan(conn.SupportAngle + 90);
    u1 = y1 + shift;
    u1b = u1 + s * g1;
    u2 = y2 + shift;
    u2b = u2 - s * g2;
    vFrom = support->YMax - conn.SupportWallT1;
    vTo = support->YMin + conn.SupportWallT2;
  }
  auto face = [&](double u) {
    AddLine(conn.Node().Drawing, Turned({u, vFrom}, support->Direction), Turned({u, vTo}, support->Direction));
  };
  if (dk::FloatSign(g1) != 0) {
    face(u1);
    face(u1b);
  }
  if (dk::FloatSign(g2) != 0) {
    face(u2);
    face(u2b);
  }
}

// Draws the haunches in the elevation, each as its sloping edge plus a parallel line for a flange.
// In a bisector joint the same lines are repeated on the supporting bar; otherwise support stays
// null and that part is skipped.
void AddHaunches(checks::TEndConnection& conn) {
  const fs::TPrzekroj& section = ConnectionSectionAt(conn.SectionIndex);
  const double k = Cos(conn.CutAngle), sn = Sin(conn.CutAngle), tn = Tan(conn.CutAngle);
  const double s = conn.OrientationSign();
  const double b0 = conn.OffsetAtCalc;
  const Point2 table = TableDirection(conn);
  const TPolacz0* support = conn.Bisector != 0 ? SupportConnectionInNode(conn) : nullptr;

  // One haunch: upper (side +1) or lower (side -1).
  struct Plate {
    double t, c, l, tf, bf, y;
    Point2 edge;
  };
  auto haunch = [&](const Plate& p, double side) {
    Point2 edge = p.edge;
    dk::RotateToAxis(edge, conn.Direction.x, conn.Direction.y);
    const Point2 edgeOrigin{b0, p.y};
    auto edgePoint = [&](double u, Point2& q) {
      // Finds the point of the bar's edge at a given distance along the bar by crossing the edge
      // with an upright line. If there is no crossing, the line that needs the point is left out
      // with its label.
      return dk::IntersectLines(q, Point2{u, 0}, Point2{0, 1}, edgeOrigin, edge);
    };
    const double farU = s * (p.l + b0) + tn * p.y;
    // The depth is measured along the tilted cut, hence the sine and cosine. For a square cut, no
    // offset, positive orientation, a level edge at y = 100, depth 150 and length 200, the slope
    // runs from (0, 250) to (200, 100).
    const Point2 pLocal{tn * p.y + s * b0 + side * p.c * sn, p.y + side * p.c * k};
    Point2 qLocal;
    if (edgePoint(farU, qLocal)) {
      const Point2 pt = Turned(pLocal, table);
      const Point2 qt = Turned(qLocal, table);
      AddLine(conn.Node().Drawing, pt, qt);
      const Point2 anchor{(2 * pt.x + qt.x) / 3, (pt.y + qt.y) / 2};
      const Point2 off = Turned({s * p.c, side * p.c}, table);
      conn.Node().Drawing.Add<dk::TOpis>(kMarkerPlate, Point2{anchor.x + off.x, anchor.y + off.y}, anchor,
                                    Whole(p.c) + "x" + Whole(p.t), "");
    }
    const bool flange = dk::FloatSign(p.tf * p.bf) > 0;
    const double length = std::hypot(p.c, p.l);
    // Keeps the flange's outer line parallel to the slope. With depth 150, length 200 and a flange
    // of 10, the line starts at depth 162.5 and ends 10 · 250 / 150, about 16.7, further along the
    // bar. Both divisions rely on the callers' check for nonzero dimensions.
    const double e = p.c + p.tf * length / p.l;
    if (flange) {
      const Point2 fp{tn * p.y + s * b0 + side * e * sn, p.y + side * e * k};
      Point2 fq;
      if (edgePoint(tn * p.y + s * (p.l + b0 + p.tf * length / p.c), fq)) {
        const Point2 pt = Turned(fp, table);
        const Point2 qt = Turned(fq, table);
        AddLine(conn.Node().Drawing, pt, qt);
        const Point2 anchor{(pt.x + qt.x) / 2, (pt.y + qt.y) / 2};
        const Point2 off = Turned({s * p.c / 2, side * p.c / 2}, table);
        conn.Node().Drawing.Add<dk::TOpis>(kMarkerPlate, Point2{anchor.x + off.x, anchor.y + off.y}, anchor,
                                      Whole(p.bf) + "x" + Whole(p.tf), "");
      }
    }
    if (support == nullptr) return;
    // The same edges on the supporting bar, without labels.
    const double k2 = Cos(support->CutAngle), sn2 = Sin(support->CutAngle), tn2 = Tan(support->CutAngle);
    const double b2 = support->OffsetAtCalc;
    auto mirrored = [&](double depth, double extra) {
      // The height changes sign with the orientation, so for a positive sign an upper haunch meets
      // the support's lower edge: y = 100 and depth 150 give -250 for a square cut. The sign of d
      // then selects which edge is crossed.
      const double d = -s * (p.y / k + side * depth);
      const Point2 mp{b2 + d * sn2, d * k2};
      const bool above = d > 0;
      const double edgeY = above ? support->YMax : support->YMin;
      Point2 dir = above ? support->UpperEdgeDirection : support->LowerEdgeDirection;
      dk::RotateToAxis(dir, support->Direction.x, support->Direction.y);
      Point2 mq;
      if (!dk::IntersectLines(mq, Point2{tn2 * edgeY + p.l + b2 + extra, 0}, Point2{0, 1}, Point2{b2, edgeY}, dir))
        return;
      AddLine(conn.Node().Drawing, Turned(mp, support->Direction), Turned(mq, support->Direction));
    };
    mirrored(p.c, 0);
    if (flange) mirrored(e, p.tf * length / p.c);
  };
  if (dk::FloatSign(conn.Stiff1T() * conn.Stiff1C() * conn.Stiff1L()) != 0) {
    haunch({conn.Stiff1T(), conn.Stiff1C(), conn.Stiff1L(), conn.Stiff1Tf(), conn.Stiff1Bf(), section.MaxY, conn.UpperEdgeDirection}, 1);
  }
  if (dk::FloatSign(conn.Stiff2T() * conn.Stiff2C() * conn.Stiff2L()) != 0) {
    haunch({conn.Stiff2T(), conn.Stiff2C(), conn.Stiff2L(), conn.Stiff2Tf(), conn.Stiff2Bf(), section.MinY, conn.LowerEdgeDirection}, -1);
  }
}

// --- the welded end connection ---

}  // namespace

// The base drawing comes first, and without a bar nothing is added, so no section is looked up for
// it. A bisector joint shows its plate with dimensions, another joint the face of its support if
// that has a section.
void BuildSectionViewDSpaw(checks::TPolaczDSpaw& conn, platform::Dc& dc, double angle) {
  conn.TPolacz0::BuildSectionView(dc, angle);
  if (conn.BarIndex == 0) return;
  const fs::TPrzekroj& section = ConnectionSectionAt(conn.SectionIndex);
  const double k = Cos(angle);
  const double top = section.MaxY / k + conn.PlateH1;
  const double bottom = section.MinY / k - conn.PlateH2;
  const double left = section.MinX - conn.PlateS1;
  const double right = section.MaxX + conn.PlateS2;
  if (conn.Bisector != 0) {
    AddSectionLine(conn, {left, bottom}, {left, top});
    AddSectionLine(conn, {left, top}, {right, top});
    AddSectionLine(conn, {right, top}, {right, bottom});
    AddSectionLine(conn, {right, bottom}, {left, bottom});
  } else if (const TPolacz0* support = SupportConnectionInNode(conn);
             const fs::TPrzekroj* supportSection =
                 support != nullptr ? fs::SectionTable().Get(support->SectionIndex) : nullptr) {
    // The face of the supporting member: its width across, the depth of the
    // joint as far as the angle between the bars shows it.
    const fs::TPrzekroj& face = *supportSection;
    const double a = std::abs(Sin(conn.SupportAngle));
    // The factor 1.2 shows the face a little beyond the joint. With MaxY = 150 and a stiffener of
    // 100 the upper limit is 300 at a right angle and 150 at 30 degrees.
    const double yT = 1.2 * a * (section.MaxY + conn.Stiff1C());
    const double yB = 1.2 * a * (section.MinY - conn.Stiff2C());
    AddSectionLine(conn, {face.MinX, yT}, {face.MinX, yB});
    // The dotted red lines only close the stretch that is shown. The solid ones at MinX and MaxX
    // are the member's real sides.
    AddSectionLine(conn, {face.MinX, yB}, {face.MaxX, yB}, dk::kPsDot, kFaceRed);
    AddSectionLine(conn, {face.MaxX, yB}, {face.MaxX, yT});
    AddSectionLine(conn, {face.MaxX, yT}, {face.MinX, yT}, dk::kPsDot, kFaceRed);
  }
  AddStiffenerCuts(conn, k);
  if (conn.Bisector != 0) {
    const double w = dk::PaperUnit();
    // Dimensions stand off the plate in paper units: partial ones at 5, overall ones at 10, so the
    // two rows do not overlap.
    AddSectionDimension(conn, {right, bottom - 10 * w}, {left, bottom - 10 * w});
    AddSectionDimension(conn, {section.MinX, bottom - 5 * w}, {left, bottom - 5 * w});
    AddSectionDimension(conn, {right, bottom - 5 * w}, {section.MaxX, bottom - 5 * w});
    AddSectionDimension(conn, {left - 5 * w, section.MaxY / k}, {left - 5 * w, top});
    AddSectionDimension(conn, {left - 5 * w, bottom}, {left - 5 * w, section.MinY / k});
    AddSectionDimension(conn, {left - 10 * w, bottom}, {left - 10 * w, top});
  }
  AddWeldLabels(conn, {1.2, 1.2});
}

void BuildConnectionViewDSpaw(checks::TPolaczDSpaw& conn) {
  conn.TPolacz0::BuildConnectionView();
  if (conn.BarIndex == 0) return;
  if (conn.Bisector != 0) {
    const double k = Cos(conn.CutAngle), sn = Sin(conn.CutAngle);
    const bool starts = conn.OrientationSign() > 0;
    // The elevation uses the connection's own direction, so PlateH1 goes with the YMax end only
    // when the orientation sign is positive. Otherwise the two overhangs trade places.
    const double hT = starts ? conn.PlateH1 : conn.PlateH2;
    const double hB = starts ? conn.PlateH2 : conn.PlateH1;
    const double t = conn.PlateThickness;
    auto corner = [&](double u, double v) { return Turned(Tilted({u, v}, k, sn), conn.Direction); };
    const Point2 a = corner(-t / 2, conn.YMax / k + hT);
    const Point2 b = corner(-t / 2, conn.YMin / k - hB);
    const Point2 c = corner(t / 2, conn.YMax / k + hT);
    const Point2 d = corner(t / 2, conn.YMin / k - hB);
    AddLine(conn.Node().Drawing, a, b);
    AddLine(conn.Node().Drawing, c, d);
    AddLine(conn.Node().Drawing, a, c);
    AddLine(conn.Node().Drawing, b, d);
    AddPlateLabel(conn, a, c);
  }
  // Both calls are made for either kind of joint and decide for themselves: the ribs need a joint
  // without a bisector, the haunches need their dimensions.
  AddSupportRibs(conn);
  AddHaunches(conn);
}

// --- the bolted end plate ---

void BuildSectionViewDSrub(checks::TPolaczDSrub& conn, platform::Dc& dc, double angle) {
  conn.TPolacz0::BuildSectionView(dc, angle);
  if (conn.BarIndex == 0) return;
  const fs::TPrzekroj& section = ConnectionSectionAt(conn.SectionIndex);
  const double k = Cos(angle);
  const double top = section.MaxY / k + conn.PlateH1;
  const double bottom = section.MinY / k - conn.PlateH2;
  const double left = section.MinX - conn.PlateS1;
  const double right = section.MaxX + conn.PlateS2;
  const double w = dk::PaperUnit();
  AddSectionLine(conn, {left, bottom}, {left, top});
  AddSectionLine(conn, {left, top}, {right, top});
  AddSectionLine(conn, {right, top}, {right, bottom});
  AddSectionLine(conn, {right, bottom}, {left, bottom});
  AddStiffenerCuts(conn, k);
  AddSectionDimension(conn, {right, bottom - 10 * w}, {left, bottom - 10 * w});

  // The column chain: spacings from both side edges and the middle gap.
  const double yChain = bottom - 5 * w;
  double prev = 0;
  for (std::size_t j = 0; j < conn.BoltPosB.size(); ++j) {
    const double p = conn.BoltPosB[j];
    // Positions are distances from the side edge, so each dimension is the step from the previous
    // column, drawn on both sides. For 40 and 90 on a plate 300 wide the steps are 50 and the
    // middle gap is 120. With no columns the middle dimension spans the whole plate.
    if (j >= 1) {
      AddSectionDimension(conn, {left + p, yChain}, {left + prev, yChain});
      AddSectionDimension(conn, {right - prev, yChain}, {right - p, yChain});
    }
    prev = p;
  }
  AddSectionDimension(conn, {right - prev, yChain}, {left + prev, yChain});

  const double xRight = right + 5 * w;
  if (conn.PlateH1 > 0) AddSectionDimension(conn, {xRight, top}, {xRight, section.MaxY / k});
  if (conn.PlateH2 > 0) AddSectionDimension(conn, {xRight, section.MinY / k}, {xRight, bottom});
  AddSectionDimension(conn, {left - 10 * w, bottom}, {left - 10 * w, top});

  const double xRows = left - 5 * w;
  Point2 last{xRows, top};
  auto bolts = [&](const checks::BoltRowData& row, double y) {
    // Omitted counts the columns left out from the plate's side edge inwards. A negative count is
    // raised to 0 first, since the cast would turn it into a huge index and drop the row.
    for (std::size_t j = static_cast<std::size_t>(std::max<std::int16_t>(row.Omitted, 0)); j < conn.BoltPosB.size(); ++j) {
      for (const double x : {left + conn.BoltPosB[j], right - conn.BoltPosB[j]}) {
        Point2 centre{x, y};
        Point2 unused{0, 0};
        // Kept in section coordinates, before the mapping, because the bolt label maps this point
        // itself later.
        last = centre;
        conn.LocalToSketch(centre, unused);
        conn.Node().Drawing.Add<dk::TOkrag>(centre, conn.HoleDiameter / 2, conn.HoleDiameter / 2, 0, 1, dk::kPsSolid,
                                       platform::kBlack);
        conn.AddBoltMark(centre, conn.HoleDiameter);
      }
    }
  };
  Point2 previous{xRows, top};
  // Rows are measured from the plate's top edge and at most three are drawn. Positions 50 and 120
  // give dimensions of 50 and 70.
  for (std::size_t i = 0; i < conn.BoltPosA.size() && i < 3; ++i) {
    const Point2 here{xRows, top - conn.BoltPosA[i]};
    AddSectionDimension(conn, here, previous);
    previous = here;
    last = here;
    bolts(conn.BoltRows[i], here.y);
  }
  // Placed between the two row loops so that the leader points to a bolt of the upper rows; the
  // lower loop moves last on.
  if (!conn.BoltPosA.empty() && !conn.BoltPosA2.empty() && !conn.BoltPosB.empty()) {
    const double d = designkernel::BoltDiameter(conn.BoltDiameterIndex);
    std::string text = "M" + Whole(d);
    if (conn.BoltClassIndex >= 1 && conn.BoltClassIndex <= 10) {
      // The class index counts from 1 and the table from 0, so index 8 reads entry 7 and adds 8.8.
      // An index outside 1 to 10 leaves the diameter alone.
      const auto& digits = kBoltClassDigits[static_cast<std::size_t>(conn.BoltClassIndex - 1)];
      text += " - " + std::to_string(digits[0]) + "." + std::to_string(digits[1]);
    }
    Point2 anchor = last;
    Point2 at{right + 5 * w, 3 * w};
    conn.LocalToSketch(anchor, at);
    conn.Node().Drawing.Add<dk::TOpis>(kMarkerNone, at, anchor, text, "");
  }
  previous = {xRows, bottom};
  for (std::size_t i = 0; i < conn.BoltPosA2.size() && i < 3; ++i) {
    const Point2 here{xRows, bottom + conn.BoltPosA2[i]};
    AddSectionDimension(conn, previous, here);
    previous = here;
    // The lower rows fill BoltRows from its far end: the row nearest the bottom edge uses entry 5,
    // the next ones 4 and 3.
    bolts(conn.BoltRows[5 - i], here.y);
  }
  AddWeldLabels(conn, {1.3, 1.5});
}

void BuildConnectionViewDSrub(checks::TPolaczDSrub& conn) {
  conn.TPolacz0::BuildConnectionView();
  if (conn.BarIndex == 0) return;
  const double k = Cos(conn.CutAngle), sn = Sin(conn.CutAngle);
  const double s = conn.OrientationSign();
  const double t = conn.PlateThickness;
  const double hT = s > 0 ? conn.PlateH1 : conn.PlateH2;
  const double hB = s > 0 ? conn.PlateH2 : conn.PlateH1;
  auto corner = [&](double u, double v) {
    Point2 p = Tilted({u, v}, k, sn);
    // Moves the tilted plate so that its face at -t / 2 crosses the bar's axis exactly at Offset.
    // For t = 20 and k = 0.8 the added part is 12.5.
    p.x += conn.Offset + (t / 2) / k;
    return Turned(p, conn.Direction);
  };
  const Point2 a = corner(-t / 2, conn.YMax / k + hT);
  const Point2 b = corner(-t / 2, conn.YMin / k - hB);
  const Point2 c = corner(t / 2, conn.YMax / k + hT);
  const Point2 d = corner(t / 2, conn.YMin / k - hB);
  AddLine(conn.Node().Drawing, a, b);
  AddLine(conn.Node().Drawing, c, d);
  AddLine(conn.Node().Drawing, a, c);
  AddLine(conn.Node().Drawing, b, d);
  if (conn.Bisector != 0) {
    // The other bar's end plate, of the same thickness.
    const Point2 e = corner(-1.5 * t, conn.YMax / k + hT);
    const Point2 f = corner(-1.5 * t, conn.YMin / k - hB);
    AddLine(conn.Node().Drawing, e, f);
    AddLine(conn.Node().Drawing, a, e);
    AddLine(conn.Node().Drawing, b, f);
  }
  AddPlateLabel(conn, a, c);
  AddSupportRibs(conn);
  AddHaunches(conn);

  // One bolt per row through the plate and the supporting wall.
  const fs::TPrzekroj& section = ConnectionSectionAt(conn.SectionIndex);
  const Point2 table = TableDirection(conn);
  auto bolt = [&](double y) {
    // Works in the bar-table frame, where the orientation sign decides which way the support lies.
    // With a plate of 20 and a wall of 10 the bolt runs from 10 to -20, a length of 30.
    Point2 p = Tilted({s * t / 2, y}, k, sn);
    Point2 q = Tilted({-s * (t / 2 + std::abs(conn.SupportWallT1)), y}, k, sn);
    const double shift = s * ((t / 2) / k + conn.Offset);
    p.x += shift;
    q.x += shift;
    AddPlateOutline(conn, Turned(p, table), Turned(q, table), conn.HoleDiameter);
  };
  // Heights are taken from the plate edges as in the section view, so PlateH1 and PlateH2 are not
  // swapped here as they are for the corners.
  for (const double a1 : conn.BoltPosA) bolt(section.MaxY / k + conn.PlateH1 - a1);
  for (const double a2 : conn.BoltPosA2) bolt(section.MinY / k - conn.PlateH2 + a2);
}

}  // namespace jointdes::drawing

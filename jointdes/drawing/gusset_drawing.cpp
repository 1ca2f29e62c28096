// The drawing of a bar on a gusset plate: the plate itself once per node,
// the plate's outline cut where the bar covers it, the bar's butt weld and
// the weld labels.
#include "jointdes/drawing/gusset_drawing.h"

#include <cmath>
#include <string>

#include "designkernel/drawing_objects.h"
#include "designkernel/plane_geometry.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/parametry2d.h"
#include "jointdes/checks/gusset.h"

namespace jointdes::drawing {

namespace fk = framecalc::kernel;

namespace dk = designkernel;

namespace {

// Takes a point in the bar's own axes, x along the bar from the node, to node axes. PlateToBar is
// the inverse, with the sign of Direction.y turned, so the two must change together.
dk::Point2 PlateToNode(const TPolacz0& c, dk::Point2 p) {
  dk::RotateToAxis(p, c.Direction.x, -c.Direction.y);
  return p;
}
dk::Point2 PlateToBar(const TPolacz0& c, dk::Point2 p) {
  dk::RotateToAxis(p, c.Direction.x, c.Direction.y);
  return p;
}
// A point given in the axes of a direction, in node axes.
dk::Point2 AlongDirection(dk::Point2 p, dk::Point2 direction) {
  dk::RotateToAxis(p, direction.x, -direction.y);
  return p;
}

// The colour is also the mark by which OutlineAt finds the plate's edges again; a line added in
// another colour would be neither cut at the bars nor met by their butt welds.
void OutlineLine(DrawingList& d, dk::Point2 p, dk::Point2 q, std::int32_t style = dk::kPsSolid) {
  d.Add<dk::TLinia>(p, q, 1, style, checks::kGussetOutlineColour);
}

std::string WholeText(double v) { return fk::FloatToText(8, 0, v); }

bool SamePoint(dk::Point2 a, dk::Point2 b) { return dk::FloatSign(a.x - b.x) == 0 && dk::FloatSign(a.y - b.y) == 0; }

// Both directions of one line give the same angle: (1, 1) and (−1, −1) are each measured as (1,
// 1).
double EdgeAngle(dk::Point2 d) { return designkernel::AngleDeg(std::fabs(d.x), dk::FloatSign(d.x) * d.y); }

dk::TLinia* OutlineAt(DrawingList& d, std::size_t index) {
  auto* line = dynamic_cast<dk::TLinia*>(&d[index]);
  return line != nullptr && line->Colour == checks::kGussetOutlineColour ? line : nullptr;
}

}  // namespace

namespace {

// Needs both chord connections, which BuildConnectionViewBlWz looks up first. All positions are
// worked out in the axes of chord a or b and turned to node axes. Offsets times k follow the paper
// unit, while the plain 10 is a real distance by which the plate stands out beyond a chord.
void DrawGusset(checks::TPolaczBlWz& conn, GussetRecord& g) {
  const TPolacz0& a = *conn.ChordConnA;
  const TPolacz0& b = *conn.ChordConnB;
  const double k = dk::PaperUnit();
  const double l1 = checks::GussetL1(g), l2 = checks::GussetL2(g), h1 = checks::GussetH1(g), h2 = checks::GussetH2(g), t = checks::GussetThickness(g);
  const std::array<dk::Point2, 4> c = checks::GussetOutline(g, a, b);
  // Three sides only: the line from c[3] back to c[0] is left open.
  OutlineLine(conn.Node().Drawing, c[0], c[1]);
  OutlineLine(conn.Node().Drawing, c[1], c[2]);
  OutlineLine(conn.Node().Drawing, c[2], c[3]);
  if (h1 != 0 || h2 != 0) {
    DrawingList& list = conn.Node().Drawing;
    list.Add<dk::TLiniaWym>(PlateToNode(a, {0, a.YMax + 15 * k}), PlateToNode(a, {l1, a.YMax + 15 * k}));
    list.Add<dk::TLiniaWym>(PlateToNode(b, {l2, b.YMin - 15 * k}), PlateToNode(b, {0, b.YMin - 15 * k}));
    list.Add<dk::TLiniaWym>(PlateToNode(a, {a.DrawnEnd + 5 * k, a.YMin}),
                            PlateToNode(a, {a.DrawnEnd + 5 * k, a.YMin - h1}));
    list.Add<dk::TLiniaWym>(PlateToNode(b, {b.DrawnEnd + 5 * k, b.YMax + h2}),
                            PlateToNode(b, {b.DrawnEnd + 5 * k, b.YMax}));
  }

  // The plate runs on across a chord it is lapped or fillet-welded to on both faces.
  const bool butt = checks::GussetChordButtWelds(g) != 0;
  const std::int16_t layout = checks::GussetChordLayout(g);
  const bool filletAround = !butt && (layout == checks::kChordLayout1Plus1 || layout == checks::kChordLayout2Plus2);
  const bool acrossA = a.Kind == checks::kKindGusset || filletAround;
  const bool acrossB = b.Kind == checks::kKindGusset || filletAround;
  const dk::Point2 tipA = PlateToNode(a, {l1, a.YMax + 10});
  const dk::Point2 tipB = PlateToNode(b, {l2, b.YMin - 10});
  // Until a meeting point is found, each outer edge of the plate ends level with the node, at the
  // offset of its tip.
  dk::Point2 endA = AlongDirection({0, a.YMax + 10}, a.UpperEdgeDirection);
  dk::Point2 endB = AlongDirection({0, b.YMin - 10}, b.LowerEdgeDirection);
  const bool bothOnPlate = a.Kind == checks::kKindGusset && b.Kind == checks::kKindGusset;
  if ((bothOnPlate || (!butt && layout != checks::kChordLayout2)) &&
      std::fabs(EdgeAngle(a.UpperEdgeDirection) - EdgeAngle(b.LowerEdgeDirection)) > 5) {
    dk::Point2 meet{};
    if (designkernel::IntersectLines(meet, tipA, a.UpperEdgeDirection, tipB, b.LowerEdgeDirection)) endA = endB = meet;
  }
  if (acrossA) {
    OutlineLine(conn.Node().Drawing, tipA, PlateToNode(a, {l1, a.YMax}));
    OutlineLine(conn.Node().Drawing, tipA, endA);
  }
  if (acrossB) {
    OutlineLine(conn.Node().Drawing, tipB, PlateToNode(b, {l2, b.YMin}));
    OutlineLine(conn.Node().Drawing, tipB, endB);
  }

  // The chords' weld labels.
  const double a0 = checks::GussetChordWeldSize(g);
  const char marker = butt ? 'C' : (layout == checks::kChordLayout1Plus1 ? 'P' : 'D');
  const std::string size = WholeText(butt ? t : a0);
  const bool outer = !butt && layout != checks::kChordLayout2;
  DrawingList& list = conn.Node().Drawing;
  if (a.Kind != checks::kKindGusset) {
    // The weld ends at the plate's end l1 and runs back towards the node, so its middle is half
    // its length before l1: l1 = 300 and a length of 200 put the arrow at 200. The outer weld's
    // text stands at 9 units instead of 5 to clear this one.
    list.Add<dk::TOpis>(marker, PlateToNode(a, {l1 - 0.5 * conn.ChordWeldAInner + 5 * k, a.YMax + 5 * k}),
                    PlateToNode(a, {l1 - conn.ChordWeldAInner / 2, a.YMin}), size, WholeText(conn.ChordWeldAInner));
    if (outer) {
      list.Add<dk::TOpis>(marker, PlateToNode(a, {l1 - 0.5 * conn.ChordWeldAOuter + 5 * k, a.YMax + 9 * k}),
                      PlateToNode(a, {l1 - conn.ChordWeldAOuter / 2, a.YMax}), size, WholeText(conn.ChordWeldAOuter));
    }
  }
  if (b.Kind != checks::kKindGusset) {
    list.Add<dk::TOpis>(marker, PlateToNode(b, {l2 - 0.5 * conn.ChordWeldBInner + 5 * k, b.YMin - 5 * k}),
                    PlateToNode(b, {l2 - conn.ChordWeldBInner / 2, b.YMax}), size, WholeText(conn.ChordWeldBInner));
    if (outer) {
      list.Add<dk::TOpis>(marker, PlateToNode(b, {l2 - 0.5 * conn.ChordWeldBOuter + 5 * k, b.YMin - 9 * k}),
                      PlateToNode(b, {l2 - conn.ChordWeldBOuter / 2, b.YMin}), size, WholeText(conn.ChordWeldBOuter));
    }
  }
  // Stops the node's other bars from drawing the plate a second time.
  g.Drawn = true;
}

}  // namespace

void SplitOutlineAtBar(checks::TPolaczBlWz& conn) {
  const bool butt = dk::FloatSign(conn.ButtThickness) > 0;
  // A wall butt-welded to the plate's edge does not cover the plate, so its part of the height is
  // taken off the covering strip. With YMax = 50, YMin = −50 and a butt weld from 50 to −40, the
  // strip runs only from −40 to −50.
  const double top = butt && conn.ButtZMax == conn.YMax ? conn.ButtZMin : conn.YMax;
  const double bottom = butt && conn.ButtZMin == conn.YMin ? conn.ButtZMax : conn.YMin;
  const dk::Point2 topStart = PlateToNode(conn, {conn.Offset, top});
  const dk::Point2 bottomStart = PlateToNode(conn, {conn.Offset, bottom});
  // Hits on the line's own ends are refused, as they would leave pieces of no length. This also
  // ends the loop below, which visits the pieces it has just added: they end at the cut points and
  // are not cut there again.
  const auto meet = [](const dk::TLinia& line, dk::Point2 start, dk::Point2 dir, dk::Point2& h) {
    if (!designkernel::IntersectSegmentRay(h, line.P1, line.P2, start, dir)) return false;
    return !SamePoint(h, line.P1) && !SamePoint(h, line.P2) && !SamePoint(h, start);
  };
  DrawingList& list = conn.Node().Drawing;
  for (std::size_t i = 0; i < list.Count(); ++i) {
    dk::TLinia* line = OutlineAt(conn.Node().Drawing, i);
    if (line == nullptr) continue;
    dk::Point2 h1{}, h2{};
    const bool found1 = meet(*line, topStart, conn.UpperEdgeDirection, h1);
    const bool found2 = meet(*line, bottomStart, conn.LowerEdgeDirection, h2);
    // Both ends are copied first, because line->P2 is overwritten before the last piece needs it.
    const dk::Point2 first = line->P1, second = line->P2;
    if (found1 && found2) {
      // For a plate edge from (300, 100) down to (300, −100) and a level bar with edges at ±30,
      // the line keeps 100 to 30, the dotted piece takes 30 to −30 and a new solid one −30 to
      // −100.
      line->P2 = h1;
      OutlineLine(conn.Node().Drawing, h1, h2, dk::kPsDot);
      OutlineLine(conn.Node().Drawing, h2, second);
    } else if (found1) {
      // Only the upper edge crosses, so the rest of the line up to its second end counts as
      // covered; in the next case it is the part from the first end.
      line->P2 = h1;
      OutlineLine(conn.Node().Drawing, h1, second, dk::kPsDot);
    } else if (found2) {
      line->P1 = h2;
      OutlineLine(conn.Node().Drawing, first, h2, dk::kPsDot);
    }
  }
}

namespace {

// The range from firstOwn to endOwn must hold just the lines the base view drew for this bar,
// since they are lengthened or cut here.
void DrawButtWeld(checks::TPolaczBlWz& conn, GussetRecord& g, std::size_t firstOwn, std::size_t endOwn, bool labels) {
  DrawingList& list = conn.Node().Drawing;
  const dk::Point2 start1 = PlateToNode(conn, {conn.Offset, conn.ButtZMax});
  const dk::Point2 start2 = PlateToNode(conn, {conn.Offset, conn.ButtZMin});
  dk::Point2 e1 = start1, e2 = start2;
  // The list is walked backwards and later hits overwrite earlier ones, so the outline line that
  // comes first in the list decides. Without a hit the weld stays at the bar's own end.
  for (std::size_t i = list.Count(); i-- > 0;) {
    const dk::TLinia* line = OutlineAt(conn.Node().Drawing, i);
    if (line == nullptr) continue;
    dk::Point2 h{};
    if (designkernel::IntersectSegmentRay(h, line->P1, line->P2, start1, conn.UpperEdgeDirection) && !SamePoint(h, start1)) {
      e1 = h;
    }
    if (designkernel::IntersectSegmentRay(h, line->P1, line->P2, start2, conn.LowerEdgeDirection) && !SamePoint(h, start2)) {
      e2 = h;
    }
  }
  const bool plateHeight = checks::GussetH1(g) != 0 || checks::GussetH2(g) != 0;
  double chordPlate = -1;
  // A chord of a plate with its own height is welded at the plate's end, so the distance L1 or L2
  // replaces the points found above. The start value −1 means no chord, which lets a distance of 0
  // count.
  if (plateHeight && conn.BarIndex == g.FirstBar) chordPlate = checks::GussetL1(g);
  if (plateHeight && conn.BarIndex == g.SecondBar) chordPlate = checks::GussetL2(g);
  if (chordPlate >= 0) {
    e1 = PlateToNode(conn, {chordPlate, conn.ButtZMax});
    e2 = PlateToNode(conn, {chordPlate, conn.ButtZMin});
  }
  if (labels) {
    const double reach = std::hypot(e1.x, e1.y);
    // The length is measured along the slanted weld: a height of 100 at a butt angle of 60° is
    // labelled 200.
    list.Add<dk::TOpis>('C', PlateToNode(conn, {1.5 * reach, 2 * conn.YMax}),
                        dk::Point2{(e1.x + e2.x) / 2, (e1.y + e2.y) / 2},
                        WholeText(std::min(conn.ButtThickness, checks::GussetThickness(g))),
                        WholeText((conn.ButtZMax - conn.ButtZMin) / std::cos(conn.ButtAngle * fk::kDegToRad)));
  }
  // The bar's own lines run on into the plate where its wall does.
  const auto at = [](double v, double w) { return dk::FloatSign(v - w) == 0; };
  for (std::size_t i = firstOwn; i < endOwn && i < list.Count(); ++i) {
    auto* line = dynamic_cast<dk::TLinia*>(&list[i]);
    if (line == nullptr || line->PenStyle != dk::kPsSolid) continue;
    dk::Point2 p = PlateToBar(conn, line->P1), q = PlateToBar(conn, line->P2);
    if (!at(p.x, q.x)) {
      // A line along the bar that starts at a limit of the butt weld is drawn on to the weld;
      // lines at other heights keep their ends.
      if (at(p.x, conn.Offset) && at(p.y, conn.ButtZMax)) line->P1 = e1;
      if (at(p.x, conn.Offset) && at(p.y, conn.ButtZMin)) line->P1 = e2;
      if (at(q.x, conn.Offset) && at(q.y, conn.ButtZMax)) line->P2 = e1;
      if (at(q.x, conn.Offset) && at(q.y, conn.ButtZMin)) line->P2 = e2;
      continue;
    }
    if (!at(p.x, conn.Offset)) continue;
    // The references let the line be changed in place whichever way it was drawn.
    const bool swapped = p.y < q.y;
    dk::Point2& upper = swapped ? line->P2 : line->P1;
    dk::Point2& lower = swapped ? line->P1 : line->P2;
    const double upperZ = std::max(p.y, q.y), lowerZ = std::min(p.y, q.y);
    dk::TLinia* copy = nullptr;
    // The bar's end line is removed where the wall runs on into the plate. If it reaches beyond
    // the weld on both sides, a second line is needed: an end from 50 to −50 with a weld from 20
    // to −20 leaves 50 to 20, and the copy −20 to −50.
    if (upperZ > conn.ButtZMax && lowerZ < conn.ButtZMin)
      copy = &list.Add<dk::TLinia>(upper, lower, line->PenWidth, dk::kPsSolid, platform::kBlack);
    if (at(upperZ, conn.ButtZMax)) {
      upper = PlateToNode(conn, {conn.Offset, conn.ButtZMin});
    } else {
      lower = PlateToNode(conn, {conn.Offset, conn.ButtZMax});
      if (copy != nullptr) copy->P1 = PlateToNode(conn, {conn.Offset, conn.ButtZMin});
    }
  }
  list.Add<dk::TLinia>(e1, e2, 1, dk::kPsSolid, checks::kGussetGrey);
  if (chordPlate >= 0) {
    list.Add<dk::TLinia>(e1, PlateToNode(conn, {chordPlate, conn.YMax}), 1, dk::kPsDot, checks::kGussetGrey);
    list.Add<dk::TLinia>(e2, PlateToNode(conn, {chordPlate, conn.YMin}), 1, dk::kPsDot, checks::kGussetGrey);
  }
}

void DrawFilletLabels(checks::TPolaczBlWz& conn) {
  DrawingList& list = conn.Node().Drawing;
  const auto label = [&](char marker, double size, double length, double z, bool upper) {
    list.Add<dk::TOpis>(marker, PlateToNode(conn, {conn.Offset + 0.5 * length, 2 * (upper ? conn.YMax : conn.YMin)}),
                    PlateToNode(conn, {conn.Offset + length / 2, z}), WholeText(size), WholeText(length));
  };
  // If both upper welds lie at the same height, one label marked D stands for the two; otherwise
  // each gets its own label marked P. The lower welds follow the same rule.
  if (dk::FloatSign(conn.WallUpper1) > 0) label(conn.ZUpper2 == conn.ZUpper1 ? 'D' : 'P', conn.Ag, conn.WeldLenUpper1, conn.ZUpper1, true);
  if (dk::FloatSign(conn.WallLower1) > 0) label(conn.ZLower2 == conn.ZLower1 ? 'D' : 'P', conn.Ad, conn.WeldLenLower1, conn.ZLower1, false);
  if (dk::FloatSign(conn.WallUpper2) > 0 && conn.ZUpper2 != conn.ZUpper1) label('P', conn.Ag, conn.WeldLenUpper2, conn.ZUpper2, true);
  if (dk::FloatSign(conn.WallLower2) > 0 && conn.ZLower2 != conn.ZLower1) label('P', conn.Ad, conn.WeldLenLower2, conn.ZLower2, false);
}

}  // namespace

void BuildSectionViewBlWz(checks::TPolaczBlWz& conn, platform::Dc& dc, double angle) {
  conn.TPolacz0::BuildSectionView(dc, angle);
  ConnectionNode& node = conn.Node();
  if (conn.BarIndex == 0 || node.Header.Gusset == nullptr) return;
  const double t = checks::GussetThickness(*node.Header.Gusset);
  const double s = conn.OrientationSign(), k = dk::PaperUnit();
  const double u0 = -s * conn.Xo, top = 2 * s * conn.YMax, bottom = 2 * s * conn.YMin;
  // The points come by value because LocalToSketch changes them in place.
  const auto line = [&conn, &node](dk::Point2 p, dk::Point2 q, std::int32_t style, platform::Color colour) {
    conn.LocalToSketch(p, q);
    node.Drawing.Add<dk::TLinia>(p, q, 1, style, colour);
  };
  // The plate's faces over twice the section's depth, its ends dotted.
  line({u0 - t / 2, top}, {u0 - t / 2, bottom}, dk::kPsSolid, platform::kBlack);
  line({u0 + t / 2, top}, {u0 + t / 2, bottom}, dk::kPsSolid, platform::kBlack);
  constexpr platform::Color kEndRed = platform::RGB(255, 0, 0);
  // The dotted ends reach 0.2·t past each face: for t = 10 they run from u0 − 7 to u0 + 7.
  line({u0 - 0.7 * t, top}, {u0 + 0.7 * t, top}, dk::kPsDot, kEndRed);
  line({u0 - 0.7 * t, bottom}, {u0 + 0.7 * t, bottom}, dk::kPsDot, kEndRed);
  dk::Point2 p{u0 + t / 2, s * (2 * conn.YMax + 5 * k)}, q{u0 - t / 2, s * (2 * conn.YMax + 5 * k)};
  conn.LocalToSketch(p, q);
  node.Drawing.Add<dk::TLiniaWym>(p, q);
}

void BuildConnectionViewBlWz(checks::TPolaczBlWz& conn) {
  ConnectionNode& node = conn.Node();
  const std::size_t before = node.Drawing.Count();
  conn.TPolacz0::BuildConnectionView();
  // Both counts must be taken around the base view and before the plate is added, as they mark off
  // the bar's own lines for DrawButtWeld.
  const std::size_t afterBar = node.Drawing.Count();
  if (node.Header.Gusset == nullptr) return;
  GussetRecord& g = *node.Header.Gusset;
  const auto bars = static_cast<std::int32_t>(node.Bars.size());
  // Bar numbers count from 1. If either chord or its connection is not found, the view keeps only
  // what the base drew.
  const bool chords = g.FirstBar >= 1 && g.FirstBar <= bars && g.SecondBar >= 1 && g.SecondBar <= bars;
  conn.ChordConnA = chords ? FindConnectionOfBar(conn.Node(), g.FirstBar) : nullptr;
  conn.ChordConnB = chords ? FindConnectionOfBar(conn.Node(), g.SecondBar) : nullptr;
  if (conn.ChordConnA == nullptr || conn.ChordConnB == nullptr) return;
  if (!g.Drawn) DrawGusset(conn, g);
  // The plate must be in the list by now, and its edges are cut for each bar, not just for the one
  // that drew the plate.
  SplitOutlineAtBar(conn);
  const bool labels = node.CurrentBar == conn.BarIndex || fk::Parametry2D().WszystkiePrzek.Checked();
  if (dk::FloatSign(conn.ButtThickness) > 0) DrawButtWeld(conn, g, before, afterBar, labels);
  if (labels) DrawFilletLabels(conn);
}

}  // namespace jointdes::drawing

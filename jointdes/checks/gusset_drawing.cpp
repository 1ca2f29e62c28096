// The drawing of a bar on a gusset plate: the plate itself once per node,
// the plate's outline cut where the bar covers it, the bar's butt weld and
// the weld labels.
#include <cmath>
#include <string>

#include "designkernel/drawing_objects.h"
#include "designkernel/plane_geometry.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/parametry2d.h"
#include "jointdes/checks/gusset.h"

namespace jointdes::checks {

namespace fk = framecalc::kernel;

namespace dk = designkernel;

namespace {

// Turns a point from the bar's own axes (x along the bar, z across it) into node axes. PlateToBar
// passes the y component with the opposite sign and so undoes this turn.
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

// The colour is a key as well as a look: OutlineAt recognises the plate's lines by it, so a plate
// edge added in another colour would not be cut by the bars.
void OutlineLine(DrawingList& d, dk::Point2 p, dk::Point2 q, std::int32_t style = dk::kPsSolid) {
  d.Add<dk::TLinia>(p, q, 1, style, kGussetOutlineColour);
}

std::string WholeText(double v) { return fk::FloatToText(8, 0, v); }

// Compares through FloatSign instead of exactly, because intersection points carry rounding
// errors.
bool SamePoint(dk::Point2 a, dk::Point2 b) { return dk::FloatSign(a.x - b.x) == 0 && dk::FloatSign(a.y - b.y) == 0; }

// Folds opposite directions onto one angle, so that edges are compared by slope alone: (-1, 1) and
// (1, -1) both become (1, -1).
double EdgeAngle(dk::Point2 d) { return designkernel::AngleDeg(std::fabs(d.x), dk::FloatSign(d.x) * d.y); }

// Gives null for objects that are not lines and for lines of another colour, so callers can walk
// the node's mixed drawing list by index.
dk::TLinia* OutlineAt(DrawingList& d, std::size_t index) {
  auto* line = dynamic_cast<dk::TLinia*>(&d[index]);
  return line != nullptr && line->Colour == kGussetOutlineColour ? line : nullptr;
}

}  // namespace

// Both chord connections must be set before the call, as they are dereferenced at once. The weld
// lengths in the labels are this connection's own results, not the record's, so they show 0 unless
// its chord welds were calculated first.
void TPolaczBlWz::DrawGusset(GussetRecord& g) {
  const TPolacz0& a = *ChordConnA;
  const TPolacz0& b = *ChordConnB;
  const double k = dk::PaperUnit();
  const double l1 = GussetL1(g), l2 = GussetL2(g), h1 = GussetH1(g), h2 = GussetH2(g), t = GussetThickness(g);
  const std::array<dk::Point2, 4> c = GussetOutline(g, a, b);
  // Three sides are drawn, A1-A2, A2-B2 and B2-B1; the side between B1 and A1, at the node, stays
  // open.
  OutlineLine(Node().Drawing, c[0], c[1]);
  OutlineLine(Node().Drawing, c[1], c[2]);
  OutlineLine(Node().Drawing, c[2], c[3]);
  if (h1 != 0 || h2 != 0) {
    DrawingList& list = Node().Drawing;
    list.Add<dk::TLiniaWym>(PlateToNode(a, {0, a.YMax + 15 * k}), PlateToNode(a, {l1, a.YMax + 15 * k}));
    list.Add<dk::TLiniaWym>(PlateToNode(b, {l2, b.YMin - 15 * k}), PlateToNode(b, {0, b.YMin - 15 * k}));
    list.Add<dk::TLiniaWym>(PlateToNode(a, {a.DrawnEnd + 5 * k, a.YMin}),
                            PlateToNode(a, {a.DrawnEnd + 5 * k, a.YMin - h1}));
    list.Add<dk::TLiniaWym>(PlateToNode(b, {b.DrawnEnd + 5 * k, b.YMax + h2}),
                            PlateToNode(b, {b.DrawnEnd + 5 * k, b.YMax}));
  }

  // The plate runs on across a chord it is lapped or fillet-welded to on both faces.
  const bool butt = GussetChordButtWelds(g) != 0;
  const std::int16_t layout = GussetChordLayout(g);
  const bool filletAround = !butt && (layout == kChordLayout1Plus1 || layout == kChordLayout2Plus2);
  const bool acrossA = a.Kind == kKindGusset || filletAround;
  const bool acrossB = b.Kind == kKindGusset || filletAround;
  const dk::Point2 tipA = PlateToNode(a, {l1, a.YMax + 10});
  const dk::Point2 tipB = PlateToNode(b, {l2, b.YMin - 10});
  // Until a common point is found, each extension ends level with the node, at x = 0 in the axes
  // of its chord's edge and 10 beyond that edge.
  dk::Point2 endA = AlongDirection({0, a.YMax + 10}, a.UpperEdgeDirection);
  dk::Point2 endB = AlongDirection({0, b.YMin - 10}, b.LowerEdgeDirection);
  const bool bothOnPlate = a.Kind == kKindGusset && b.Kind == kKindGusset;
  // The two extensions are joined at one corner only if their slopes differ by more than 5
  // degrees; nearly parallel edges would meet far away or not at all, and then both keep their
  // separate ends.
  if ((bothOnPlate || (!butt && layout != kChordLayout2)) &&
      std::fabs(EdgeAngle(a.UpperEdgeDirection) - EdgeAngle(b.LowerEdgeDirection)) > 5) {
    dk::Point2 meet{};
    if (designkernel::IntersectLines(meet, tipA, a.UpperEdgeDirection, tipB, b.LowerEdgeDirection)) endA = endB = meet;
  }
  if (acrossA) {
    OutlineLine(Node().Drawing, tipA, PlateToNode(a, {l1, a.YMax}));
    OutlineLine(Node().Drawing, tipA, endA);
  }
  if (acrossB) {
    OutlineLine(Node().Drawing, tipB, PlateToNode(b, {l2, b.YMin}));
    OutlineLine(Node().Drawing, tipB, endB);
  }

  // The chords' weld labels.
  const double a0 = GussetChordWeldSize(g);
  // A butt weld is labelled with the plate's thickness, a fillet weld with its own size a. The
  // outer welds get a label only for fillets in layouts other than kChordLayout2, set 4 k further
  // out so that the two texts do not overlap.
  const char marker = butt ? 'C' : (layout == kChordLayout1Plus1 ? 'P' : 'D');
  const std::string size = WholeText(butt ? t : a0);
  const bool outer = !butt && layout != kChordLayout2;
  DrawingList& list = Node().Drawing;
  // A chord that is itself a kind 5 connection gets no chord weld label here; its own drawing
  // labels its welds to the plate.
  if (a.Kind != kKindGusset) {
    list.Add<dk::TOpis>(marker, PlateToNode(a, {l1 - 0.5 * ChordWeldAInner + 5 * k, a.YMax + 5 * k}),
                    PlateToNode(a, {l1 - ChordWeldAInner / 2, a.YMin}), size, WholeText(ChordWeldAInner));
    if (outer) {
      list.Add<dk::TOpis>(marker, PlateToNode(a, {l1 - 0.5 * ChordWeldAOuter + 5 * k, a.YMax + 9 * k}),
                      PlateToNode(a, {l1 - ChordWeldAOuter / 2, a.YMax}), size, WholeText(ChordWeldAOuter));
    }
  }
  if (b.Kind != kKindGusset) {
    list.Add<dk::TOpis>(marker, PlateToNode(b, {l2 - 0.5 * ChordWeldBInner + 5 * k, b.YMin - 5 * k}),
                    PlateToNode(b, {l2 - ChordWeldBInner / 2, b.YMax}), size, WholeText(ChordWeldBInner));
    if (outer) {
      list.Add<dk::TOpis>(marker, PlateToNode(b, {l2 - 0.5 * ChordWeldBOuter + 5 * k, b.YMin - 9 * k}),
                      PlateToNode(b, {l2 - ChordWeldBOuter / 2, b.YMin}), size, WholeText(ChordWeldBOuter));
    }
  }
  // The record is shared by the node's bars, so this flag keeps the next bar from drawing the
  // plate a second time.
  g.Drawn = true;
}

// Casts a ray along each edge of the bar and cuts the plate's lines where the rays cross them. The
// part under the bar becomes dotted, the rest keeps its line.
void TPolaczBlWz::SplitOutlineAtBar() {
  const bool butt = dk::FloatSign(ButtThickness) > 0;
  // A butt-welded wall at the section's edge lies in line with the plate and does not cover it, so
  // the ray starts at the wall's inner face. With YMax = 50 and a weld from 50 down to 42, the
  // upper ray starts at 42.
  const double top = butt && ButtZMax == YMax ? ButtZMin : YMax;
  const double bottom = butt && ButtZMin == YMin ? ButtZMax : YMin;
  const dk::Point2 topStart = PlateToNode(*this, {Offset, top});
  const dk::Point2 bottomStart = PlateToNode(*this, {Offset, bottom});
  const auto meet = [](const dk::TLinia& line, dk::Point2 start, dk::Point2 dir, dk::Point2& h) {
    if (!designkernel::IntersectSegmentRay(h, line.P1, line.P2, start, dir)) return false;
    // Hits at a line's ends or at the ray's start are refused. This prevents pieces of zero length
    // and also ends the loop below, which visits the pieces it appends: each of them begins or
    // ends at a hit already used.
    return !SamePoint(h, line.P1) && !SamePoint(h, line.P2) && !SamePoint(h, start);
  };
  DrawingList& list = Node().Drawing;
  for (std::size_t i = 0; i < list.Count(); ++i) {
    dk::TLinia* line = OutlineAt(Node().Drawing, i);
    if (line == nullptr) continue;
    dk::Point2 h1{}, h2{};
    const bool found1 = meet(*line, topStart, UpperEdgeDirection, h1);
    const bool found2 = meet(*line, bottomStart, LowerEdgeDirection, h2);
    const dk::Point2 first = line->P1, second = line->P2;
    // The upper hit is taken as the one nearer P1, which rests on the order in which DrawGusset
    // gives the ends. On a line from 0 to 100 with hits at 30 and 60, the line keeps 0 to 30, and
    // a dotted 30 to 60 and a solid 60 to 100 are appended.
    if (found1 && found2) {
      line->P2 = h1;
      OutlineLine(Node().Drawing, h1, h2, dk::kPsDot);
      OutlineLine(Node().Drawing, h2, second);
    } else if (found1) {
      line->P2 = h1;
      OutlineLine(Node().Drawing, h1, second, dk::kPsDot);
    } else if (found2) {
      line->P1 = h2;
      OutlineLine(Node().Drawing, first, h2, dk::kPsDot);
    }
  }
}

// The range from firstOwn up to endOwn holds the objects the base class drew for this bar; the
// plate's lines come after it. Call this after SplitOutlineAtBar, and only with a butt weld
// present.
void TPolaczBlWz::DrawButtWeld(GussetRecord& g, std::size_t firstOwn, std::size_t endOwn, bool labels) {
  DrawingList& list = Node().Drawing;
  const dk::Point2 start1 = PlateToNode(*this, {Offset, ButtZMax});
  const dk::Point2 start2 = PlateToNode(*this, {Offset, ButtZMin});
  dk::Point2 e1 = start1, e2 = start2;
  // Walking backwards lets the earliest line in the list win when a ray crosses several. Without a
  // hit, the weld's end stays at the bar's end.
  for (std::size_t i = list.Count(); i-- > 0;) {
    const dk::TLinia* line = OutlineAt(Node().Drawing, i);
    if (line == nullptr) continue;
    dk::Point2 h{};
    if (designkernel::IntersectSegmentRay(h, line->P1, line->P2, start1, UpperEdgeDirection) && !SamePoint(h, start1)) {
      e1 = h;
    }
    if (designkernel::IntersectSegmentRay(h, line->P1, line->P2, start2, LowerEdgeDirection) && !SamePoint(h, start2)) {
      e2 = h;
    }
  }
  const bool plateHeight = GussetH1(g) != 0 || GussetH2(g) != 0;
  // The value -1 means that the bar is not a chord of a plate with height. For a chord the weld
  // ends at the plate's l1 or l2 instead of at the outline hits.
  double chordPlate = -1;
  if (plateHeight && BarIndex == g.FirstBar) chordPlate = GussetL1(g);
  if (plateHeight && BarIndex == g.SecondBar) chordPlate = GussetL2(g);
  if (chordPlate >= 0) {
    e1 = PlateToNode(*this, {chordPlate, ButtZMax});
    e2 = PlateToNode(*this, {chordPlate, ButtZMin});
  }
  if (labels) {
    const double reach = std::hypot(e1.x, e1.y);
    list.Add<dk::TOpis>('C', PlateToNode(*this, {1.5 * reach, 2 * YMax}),
                        dk::Point2{(e1.x + e2.x) / 2, (e1.y + e2.y) / 2},
                        WholeText(std::min(ButtThickness, GussetThickness(g))),
                        WholeText((ButtZMax - ButtZMin) / std::cos(ButtAngle * fk::kDegToRad)));
  }
  // The bar's own lines run on into the plate where its wall does.
  const auto at = [](double v, double w) { return dk::FloatSign(v - w) == 0; };
  // Lines appended inside this loop lie beyond endOwn and are not visited.
  for (std::size_t i = firstOwn; i < endOwn && i < list.Count(); ++i) {
    auto* line = dynamic_cast<dk::TLinia*>(&list[i]);
    if (line == nullptr || line->PenStyle != dk::kPsSolid) continue;
    dk::Point2 p = PlateToBar(*this, line->P1), q = PlateToBar(*this, line->P2);
    // A line running along the bar is lengthened when one of its ends is a corner of the welded
    // wall at the bar's end.
    if (!at(p.x, q.x)) {
      if (at(p.x, Offset) && at(p.y, ButtZMax)) line->P1 = e1;
      if (at(p.x, Offset) && at(p.y, ButtZMin)) line->P1 = e2;
      if (at(q.x, Offset) && at(q.y, ButtZMax)) line->P2 = e1;
      if (at(q.x, Offset) && at(q.y, ButtZMin)) line->P2 = e2;
      continue;
    }
    if (!at(p.x, Offset)) continue;
    const bool swapped = p.y < q.y;
    // These references point into the line and are written after the Add below, so the list must
    // not move its objects when it grows.
    dk::Point2& upper = swapped ? line->P2 : line->P1;
    dk::Point2& lower = swapped ? line->P1 : line->P2;
    const double upperZ = std::max(p.y, q.y), lowerZ = std::min(p.y, q.y);
    dk::TLinia* copy = nullptr;
    // An end line reaching past the weld on both sides is left in two pieces. For an end line from
    // 100 to -100 and a weld from 50 to 40, the line keeps 100 to 50 and the copy becomes 40 to
    // -100.
    if (upperZ > ButtZMax && lowerZ < ButtZMin)
      copy = &list.Add<dk::TLinia>(upper, lower, line->PenWidth, dk::kPsSolid, platform::kBlack);
    if (at(upperZ, ButtZMax)) {
      upper = PlateToNode(*this, {Offset, ButtZMin});
    } else {
      lower = PlateToNode(*this, {Offset, ButtZMax});
      if (copy != nullptr) copy->P1 = PlateToNode(*this, {Offset, ButtZMin});
    }
  }
  list.Add<dk::TLinia>(e1, e2, 1, dk::kPsSolid, kGussetGrey);
  if (chordPlate >= 0) {
    list.Add<dk::TLinia>(e1, PlateToNode(*this, {chordPlate, YMax}), 1, dk::kPsDot, kGussetGrey);
    list.Add<dk::TLinia>(e2, PlateToNode(*this, {chordPlate, YMin}), 1, dk::kPsDot, kGussetGrey);
  }
}

// A wall value of 0 means that there is no weld line there. When the near and far lines lie at the
// same height, one label with 'D' stands for both and the far one is skipped. Upper welds take the
// size Ag, lower ones Ad.
void TPolaczBlWz::DrawFilletLabels() {
  DrawingList& list = Node().Drawing;
  const auto label = [&](char marker, double size, double length, double z, bool upper) {
    list.Add<dk::TOpis>(marker, PlateToNode(*this, {Offset + 0.5 * length, 2 * (upper ? YMax : YMin)}),
                    PlateToNode(*this, {Offset + length / 2, z}), WholeText(size), WholeText(length));
  };
  if (dk::FloatSign(WallUpper1) > 0) label(ZUpper2 == ZUpper1 ? 'D' : 'P', Ag, WeldLenUpper1, ZUpper1, true);
  if (dk::FloatSign(WallLower1) > 0) label(ZLower2 == ZLower1 ? 'D' : 'P', Ad, WeldLenLower1, ZLower1, false);
  if (dk::FloatSign(WallUpper2) > 0 && ZUpper2 != ZUpper1) label('P', Ag, WeldLenUpper2, ZUpper2, true);
  if (dk::FloatSign(WallLower2) > 0 && ZLower2 != ZLower1) label('P', Ad, WeldLenLower2, ZLower2, false);
}

void TPolaczBlWz::BuildSectionView(platform::Dc& dc, double angle) {
  TPolacz0::BuildSectionView(dc, angle);
  ConnectionNode& node = Node();
  if (BarIndex == 0 || node.Header.Gusset == nullptr) return;
  const double t = GussetThickness(*node.Header.Gusset);
  const double s = OrientationSign(), k = dk::PaperUnit();
  // The plate's middle is shifted by Xo and mirrored with the section's orientation. With sign 1,
  // Xo = 20 and t = 10 it lies at -20, with its faces at -25 and -15.
  const double u0 = -s * Xo, top = 2 * s * YMax, bottom = 2 * s * YMin;
  const auto line = [this, &node](dk::Point2 p, dk::Point2 q, std::int32_t style, platform::Color colour) {
    LocalToSketch(p, q);
    node.Drawing.Add<dk::TLinia>(p, q, 1, style, colour);
  };
  // The plate's faces over twice the section's depth, its ends dotted.
  line({u0 - t / 2, top}, {u0 - t / 2, bottom}, dk::kPsSolid, platform::kBlack);
  line({u0 + t / 2, top}, {u0 + t / 2, bottom}, dk::kPsSolid, platform::kBlack);
  constexpr platform::Color kEndRed = platform::RGB(255, 0, 0);
  line({u0 - 0.7 * t, top}, {u0 + 0.7 * t, top}, dk::kPsDot, kEndRed);
  line({u0 - 0.7 * t, bottom}, {u0 + 0.7 * t, bottom}, dk::kPsDot, kEndRed);
  dk::Point2 p{u0 + t / 2, s * (2 * YMax + 5 * k)}, q{u0 - t / 2, s * (2 * YMax + 5 * k)};
  LocalToSketch(p, q);
  node.Drawing.Add<dk::TLiniaWym>(p, q);
}

// The order matters: the base class draws the bar, the plate is added once, its outline is cut,
// and only then are the butt weld and the labels drawn from the cut lines.
void TPolaczBlWz::BuildConnectionView() {
  ConnectionNode& node = Node();
  const std::size_t before = node.Drawing.Count();
  TPolacz0::BuildConnectionView();
  const std::size_t afterBar = node.Drawing.Count();
  if (node.Header.Gusset == nullptr) return;
  GussetRecord& g = *node.Header.Gusset;
  const auto bars = static_cast<std::int32_t>(node.Bars.size());
  // Bar numbers count from 1, and 0 means that no chords were found. The bar is then drawn without
  // the plate.
  const bool chords = g.FirstBar >= 1 && g.FirstBar <= bars && g.SecondBar >= 1 && g.SecondBar <= bars;
  ChordConnA = chords ? FindConnectionOfBar(Node(), g.FirstBar) : nullptr;
  ChordConnB = chords ? FindConnectionOfBar(Node(), g.SecondBar) : nullptr;
  if (ChordConnA == nullptr || ChordConnB == nullptr) return;
  if (!g.Drawn) DrawGusset(g);
  SplitOutlineAtBar();
  const bool labels = node.CurrentBar == BarIndex || fk::Parametry2D().WszystkiePrzek.Checked();
  if (dk::FloatSign(ButtThickness) > 0) DrawButtWeld(g, before, afterBar, labels);
  if (labels) DrawFilletLabels();
}

}  // namespace jointdes::checks

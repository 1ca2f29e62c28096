/*
 * Holds what the connections of one node have in common: creating and streaming them, tying one to
 * its bar, taking over its forces and drawing it. BindToBar has to come first, since it sets the
 * direction, extents and contour that the clearance and both views read. Local points have x along
 * the bar away from the node and y across it; ToNodeAxes turns them into the axes of the node. The
 * views add their figures to the one drawing of the node, which BuildNodeDrawing empties and
 * refills.
 */
#include "jointdes/model/connection_base.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "designkernel/property_functions.h"
#include "designkernel/six_byte_real.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/stream_version.h"

namespace jointdes {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;

namespace dk = designkernel;

namespace {

// Records below this data version end their common header after the
// position byte (no forces).
constexpr std::uint16_t kStoredForcesVersion = 120;

constexpr platform::Color kSketchRed = platform::RGB(255, 0, 0);

// The bar's cosines run from its first node to its second, so they are negated when the given node
// is the second one. A bar with Cx = 1 that ends here thus points to 180 degrees, not 0.
double BarAngleAwayFromNode(const NodeBar& bar, std::int32_t node) {
  const double s = bar.FirstNode == node ? 1.0 : -1.0;
  return dk::AngleDeg(s * bar.Cx, s * bar.Cy);
}

void AddSketchLine(DrawingList& drawing, const Point2& a, const Point2& b, std::int32_t style, platform::Color colour) {
  drawing.Add<dk::TLinia>(a, b, 1, style, colour);
}

// Line or circle with the same four coordinates.
bool SameSketchFigure(const dk::TRysObject& a, const dk::TRysObject& b) {
  // Coordinates are compared point by point, P1 with P1 and P2 with P2, so a line drawn the other
  // way round counts as a different figure. Colour and style are left to the caller.
  auto same = [](double x, double y) { return dk::FloatSign(x - y) == 0; };
  if (a.Kind != b.Kind) return false;
  if (a.Kind == dk::kRysLinia) {
    const auto& la = static_cast<const dk::TLinia&>(a);
    const auto& lb = static_cast<const dk::TLinia&>(b);
    return same(la.P1.x, lb.P1.x) && same(la.P1.y, lb.P1.y) && same(la.P2.x, lb.P2.x) && same(la.P2.y, lb.P2.y);
  }
  if (a.Kind == dk::kRysOkrag) {
    const auto& ca = static_cast<const dk::TOkrag&>(a);
    const auto& cb = static_cast<const dk::TOkrag&>(b);
    return same(ca.Centre.x, cb.Centre.x) && same(ca.Centre.y, cb.Centre.y) && same(ca.Rx, cb.Rx) &&
           same(ca.Ry, cb.Ry);
  }
  return false;
}

// Drops, from the last object to the first, every line or circle that
// another one of the list repeats in the same colour or in colour 0.
void RemoveRepeatedFigures(DrawingList& list) {
  // Going backwards means that a removal shifts just the objects already looked at. Of two equal
  // figures in one colour the later goes and the earlier then has no partner left, so one copy
  // survives.
  for (std::size_t i = list.Count(); i-- > 0;) {
    const dk::TRysObject& object = list[i];
    if (object.Kind != dk::kRysLinia && object.Kind != dk::kRysOkrag) continue;
    for (std::size_t j = 0; j < list.Count(); ++j) {
      if (j == i) continue;
      const dk::TRysObject& other = list[j];
      // The colour test is one-sided: a red line over an equal line of colour 0 is dropped, while
      // the line of colour 0 stays.
      if (SameSketchFigure(object, other) && (other.Colour == object.Colour || other.Colour == 0)) {
        list.Remove(i);
        // The reference to the object ends with its removal, so the inner loop must not go on
        // comparing it.
        break;
      }
    }
  }
}

}  // namespace

// Turns a missing table entry into an exception, so callers can use the reference without a null
// test. The section still belongs to the shared table.
fs::TPrzekroj& ConnectionSectionAt(std::int32_t index) {
  fs::TPrzekroj* section = fs::SectionTable().Get(index);
  if (section == nullptr) throw std::out_of_range("section index " + std::to_string(index));
  return *section;
}

// --- the node ---

NodeConnectionsHeader::NodeConnectionsHeader() = default;
NodeConnectionsHeader::~NodeConnectionsHeader() = default;
NodeConnectionsHeader::NodeConnectionsHeader(NodeConnectionsHeader&&) noexcept = default;
NodeConnectionsHeader& NodeConnectionsHeader::operator=(NodeConnectionsHeader&&) noexcept = default;

// Wraps the two view methods of the connection as the pair of calls that BuildNodeDrawing expects;
// another caller can pass a different pair and keep the same drawing order.
ConnectionViews BaseConnectionViews() {
  return {[](TPolacz0& c, platform::Dc& dc, double angle) { c.BuildSectionView(dc, angle); },
          [](TPolacz0& c) { c.BuildConnectionView(); }};
}

// Refills the drawing from nothing. The gusset's Drawn mark is reset along with it, as the figures
// it stood for have just been cleared.
void BuildNodeDrawing(ConnectionNode& node, platform::Dc& dc, const ConnectionViews& views) {
  node.Drawing.Clear();
  if (node.Header.Gusset != nullptr) node.Header.Gusset->Drawn = false;
  const bool allSections = fk::Parametry2D().WszystkiePrzek.Checked();
  for (const auto& connection : node.Header.Connections) {
    views.ConnectionView(*connection);
    if (allSections) views.SectionView(*connection, dc, connection->CutAngle);
  }
  // With a single section wanted, it waits until the views of the whole node are in, because
  // BuildSectionView may place it to the right of what is already drawn. A current bar without a
  // connection adds no section.
  if (!allSections) {
    if (TPolacz0* current = FindConnectionOfBar(node, node.CurrentBar))
      views.SectionView(*current, dc, current->CutAngle);
  }
}

// Gives a 1-based index, with 0 for a number that no bar has. If a number repeats, the last bar
// wins: looking for 7 in 7, 9, 7 gives 3.
std::int32_t BarIndexOfNumber(const ConnectionNode& node, std::int32_t barNumber) {
  const std::vector<NodeBar>& bars = node.Bars;
  std::int32_t found = 0;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    if (bars[i].Number == barNumber) found = static_cast<std::int32_t>(i) + 1;
  }
  return found;
}

// Returns null if no connection has this bar index, and the last one if several do. The node's
// header keeps ownership of the result.
TPolacz0* FindConnectionOfBar(const ConnectionNode& node, std::int32_t barIndex) {
  TPolacz0* found = nullptr;
  for (const auto& connection : node.Header.Connections) {
    if (connection->BarIndex == barIndex) found = connection.get();
  }
  return found;
}

// --- construction and the stream ---

TPolacz0::TPolacz0(ConnectionNode& node, std::uint8_t kind, std::int32_t barIndex)
    : Kind(kind), BarIndex(barIndex), node_(node) {}

// Reads the fields in the order WriteCommonHeader puts them out, starting at the kind byte. The
// stream holds the bar's number, which becomes an index in the present bar list, or 0 if the bar
// is not there. Direction, extents and contour are not stored; BindToBar supplies them.
TPolacz0::TPolacz0(ConnectionNode& node, platform::BinaryReader& in) : node_(node) {
  Kind = in.U8();
  BarIndex = BarIndexOfNumber(node, in.I16());
  DynamicLoad = in.U8();
  Offset = in.Real48();
  DrawnEnd = in.Real48();
  PositionSet = in.U8();
  // Older data stops before this point, so reading on would eat the bytes of whatever follows. The
  // force fields then keep their initial values.
  if (fs::StreamVersion() >= kStoredForcesVersion) {
    ForcesGiven = in.U8();
    M1 = in.Real48();
    V1 = in.Real48();
    N1 = in.Real48();
    ForceFactor = in.Real48();
  }
  OffsetAtCalc = Offset;
}

TPolacz0::~TPolacz0() = default;

bool TPolacz0::WriteToStream(platform::BinaryWriter& out) const {
  // CreateFromStream skips two bytes before the kind, and this zero fills them for a plain base
  // object. The exact type test keeps a derived class from getting this tag.
  if (typeid(*this) == typeid(TPolacz0)) out.I16(0);
  return WriteCommonHeader(out);
}

bool TPolacz0::WriteCommonHeader(platform::BinaryWriter& out) const {
  const std::array<dk::SixByteField, 6> reals{{{"lo", 0, Offset},
                                           {"dl", 0, DrawnEnd},
                                           {"M", 0, M1},
                                           {"V", 0, V1},
                                           {"N", 0, N1},
                                           {"wsp", 0, ForceFactor}}};
  // The six reals are checked for the six-byte format before the first header byte goes out, so a
  // value that does not fit returns false with no header begun.
  if (!dk::CheckSixByteFields(reals)) return false;
  const std::vector<NodeBar>& bars = Node().Bars;
  // An index outside the bar list, including the 0 of a connection without a bar, is stored as
  // number 0.
  const std::int32_t number =
      BarIndex >= 1 && BarIndex <= static_cast<std::int32_t>(bars.size()) ? bars[BarIndex - 1].Number : 0;
  out.U8(Kind);
  out.I16(static_cast<std::int16_t>(number));
  out.U8(DynamicLoad);
  out.Real48(Offset);
  out.Real48(DrawnEnd);
  out.U8(PositionSet);
  // Forces are written without a condition, so the layout is that of data version 120 and above.
  out.U8(ForcesGiven);
  out.Real48(M1);
  out.Real48(V1);
  out.Real48(N1);
  out.Real48(ForceFactor);
  return true;
}

// --- the node data of the bar ---

const NodeBar& TPolacz0::Bar() const {
  const std::vector<NodeBar>& bars = Node().Bars;
  if (BarIndex < 1 || BarIndex > static_cast<std::int32_t>(bars.size())) {
    throw std::out_of_range("bar index " + std::to_string(BarIndex));
  }
  return bars[static_cast<std::size_t>(BarIndex - 1)];
}

// Is 1 when the bar starts at this node and -1 when it ends here. The other methods multiply by it
// to mirror section ordinates and to measure from the right end.
int TPolacz0::OrientationSign() const { return Bar().FirstNode == Node().NodeNumber ? 1 : -1; }

// With Direction (0, 1) the local point (100, 0) becomes (0, 100). ComputeClearance undoes this
// turn by passing Direction.y with the opposite sign.
Point2 TPolacz0::ToNodeAxes(Point2 p) const {
  dk::RotateToAxis(p, Direction.x, -Direction.y);
  return p;
}

// --- the virtual operations ---

void TPolacz0::BindToBar() {
  if (BarIndex == 0) return;
  const NodeBar& bar = Bar();
  const bool starts = OrientationSign() > 0;
  Direction = starts ? Point2{bar.Cx, bar.Cy} : Point2{-bar.Cx, -bar.Cy};
  SectionIndex = starts ? bar.SectionFirst : bar.SectionSecond;
  const fs::TPrzekroj& section = ConnectionSectionAt(SectionIndex);
  if (starts) {
    XMin = section.MinX;
    XMax = section.MaxX;
    YMax = section.MaxY;
    YMin = section.MinY;
  } else {
    // At the second end the section is seen mirrored, so the limits change sign and also places:
    // MinY = -100 and MaxY = 200 give YMax = 100 and YMin = -200. This keeps the maximum above the
    // minimum.
    XMin = -section.MaxX;
    XMax = -section.MinX;
    YMax = -section.MinY;
    YMin = -section.MaxY;
  }
  // The angle must be cleared before FetchForces, which resolves the forces along the cut.
  // BuildContour in turn needs the direction, section index and Y limits set above.
  CutAngle = 0;
  SupportAngle = 0;
  BuildContour();
  FetchForces();
}

void PrepareConnectionItems(ConnectionDialog& dialog) {
  // The whole range starts hidden, so a dialog has to show the items it needs after this call, not
  // before.
  for (int id = 201; id <= 399; ++id) dialog.ShowItem(id, false);
  dialog.EnableItem(110, true);
}

void TPolacz0::TemplateName(std::string& text, std::int32_t /*language*/) { text.clear(); }

// The base calculation computes no resistance; it clears the results and fixes the offset the side
// view is drawn with. Later edits of Offset therefore leave the drawn cut where it was until the
// next calculation, clearance run or load.
void TPolacz0::Calculate(KindContext& /*context*/) {
  Status = 0;
  SupportAngle = 0;
  OffsetAtCalc = Offset;
}

bool TPolacz0::Verify(KindContext& /*context*/) { return true; }

// --- forces ---

void TPolacz0::FetchForces() {
  if (ForcesGiven != 0) return;
  ConnectionNode& node = Node();
  if (node.Results == nullptr) return;
  const NodeBar& bar = Bar();
  if (!node.Results->RequestBarResults(bar.Number)) return;
  const int s = OrientationSign();
  double x = 0;
  if (s > 0) {
    x = Offset > 0 ? Offset * 0.001 : 0;
  } else {
    // The position is measured from the bar's first end, and Offset is in thousandths of the unit
    // of Length. At the second end, Length 6 and Offset 50 give 5.95; a negative offset counts as
    // 0.
    x = Offset > 0 ? bar.Length - Offset * 0.001 : bar.Length;
  }
  const int digits = fk::Parametry2D().IloscCyfr;
  const double alpha = CutAngle * fk::kDegToRad;
  auto take = [&](int set, double& M, double& V, double& N) {
    const BarForces f = node.Results->ForcesAt(set, x, s);
    M = dk::RoundToDigits(digits, f.M);
    // The pair is turned by the cut angle, so N and V end up related to the cut and not to the bar
    // axis. The moment is unaffected by the turn. Rounding comes last, so it is applied to the
    // turned values.
    Point2 v{f.N, -f.V * s};
    dk::RotateToAxis(v, std::cos(alpha), -std::sin(alpha));
    N = dk::RoundToDigits(digits, v.x);
    V = dk::RoundToDigits(digits, v.y);
  };
  take(1, M1, V1, N1);
  take(2, M2, V2, N2);
}

// --- supporting bar ---

void TPolacz0::FindSupportingBar() {
  ConnectionNode& node = Node();
  const auto count = static_cast<std::int32_t>(node.Bars.size());
  // A supporting bar that is still within the list is kept, so a choice made earlier survives
  // repeated calls.
  if (SupportingBar >= 1 && SupportingBar <= count) return;
  const double t0 = BarAngleAwayFromNode(Bar(), node.NodeNumber);
  SupportingBar = 0;
  if (count == 2) {
    SupportingBar = BarIndex == 1 ? 2 : 1;
    return;
  }
  if (count < 2) {
    SupportingConnection = FindConnectionOfBar(node, 0);
    return;
  }
  // Limits are inclusive. The passes read angles as running from -180 to 180, hence an absolute
  // value of 150 or more means within 30 degrees of the negative x direction.
  auto near = [](double a, double b) { return std::fabs(a - b) <= 30; };
  const double a0 = std::fabs(t0);
  auto firstPass = [&](double ti) {
    return ((a0 <= 30 || a0 >= 150) && near(ti, -90)) || (near(t0, -90) && near(ti, 90)) ||
           (near(t0, 90) && near(ti, -90));
  };
  // The last clause takes every |θ0| up to 120, as the program always has.
  auto secondPass = [&](double ti) {
    const double ai = std::fabs(ti);
    return (a0 <= 30 && ai >= 150) || (a0 >= 150 && ai <= 30) || (a0 - 90 <= 30 && (ai <= 30 || ai >= 150));
  };
  auto thirdPass = [&](double ti) { return (a0 <= 30 || a0 >= 150) && near(ti, 90); };
  // A rule is tried on the whole bar list before the next rule gets a turn, so the rule outranks
  // the order of the bars. For a bar at 10 degrees with bar 2 at 100 and bar 3 at -85, the first
  // pass picks bar 3, although bar 2 would satisfy the third.
  for (const auto& pass : {std::function<bool(double)>(firstPass), std::function<bool(double)>(secondPass),
                           std::function<bool(double)>(thirdPass)}) {
    for (std::int32_t i = 1; i <= count; ++i) {
      if (i == BarIndex) continue;
      if (pass(BarAngleAwayFromNode(node.Bars[static_cast<std::size_t>(i - 1)], node.NodeNumber))) {
        SupportingBar = i;
        return;
      }
    }
  }
  SupportingBar = 1;
  SupportingConnection = FindConnectionOfBar(node, 1);
}

// --- clearance ---

void TPolacz0::ComputeClearance() {
  // Starting from 0 keeps the offset from going negative, and gives 0 if nothing crosses. The
  // other connections must already have their contours, since an empty one contributes nothing.
  double best = 0;
  for (const auto& other : Node().Header.Connections) {
    if (other.get() == this) continue;
    for (const double edge : {YMax, YMin}) {
      // Both outer edges of this bar are followed from the node outwards and cut with the contour
      // lines of the other bars; the farthest crossing decides. A bar along x with edges at 100
      // and -100, meeting a bar along y whose lines lie 150 to either side, gets an offset of 150.
      const Point2 origin = ToNodeAxes({0, edge});
      for (const TKonturPr& line : other->Contour) {
        Point2 lineOrigin{0, line.y};
        dk::RotateToAxis(lineOrigin, other->Direction.x, -other->Direction.y);
        Point2 crossing;
        if (!dk::IntersectRays(crossing, origin, Direction, lineOrigin, line.Direction)) continue;
        // Back in local axes, the x of the crossing is the distance along this bar.
        dk::RotateToAxis(crossing, Direction.x, Direction.y);
        best = std::max(best, crossing.x);
      }
    }
  }
  Offset = best;
  OffsetAtCalc = best;
}

// --- contour ---

void TPolacz0::BuildContour() {
  UpperEdgeDirection = Direction;
  LowerEdgeDirection = Direction;
  Contour.clear();
  const NodeBar& bar = Bar();
  const int s = OrientationSign();
  fs::TPrzekroj& section = ConnectionSectionAt(SectionIndex);
  const std::int32_t farIndex = s > 0 ? bar.SectionSecond : bar.SectionFirst;
  // Equal section indices mean a bar of constant section. The null pointer then makes its lines
  // run parallel to the bar.
  fs::TPrzekroj* farSection = farIndex != SectionIndex ? &ConnectionSectionAt(farIndex) : nullptr;

  // Tilts a line towards the same point of the far-end profile.
  auto directionTo = [&](double ordinateHere, double farY) {
    Point2 d = Direction;
    // The factor brings the difference in height to the unit of the bar length. From 100 here to
    // 150 at the far end, t is 0.05, which over a length of 5 is a slope of 1 in 100.
    const double t = (s * farY - ordinateHere) * 0.001;
    dk::RotateToAxis(d, bar.Length, -t);
    return d;
  };

  struct Placed {
    fs::TOutline outline;
    fs::TPointSet set;
  };
  auto placed = [](fs::TProfil& profile) {
    Placed p;
    profile.GetOutline(p.outline);
    profile.PlaceOutline(p.outline);
    fs::TPointSet xs;
    profile.GetDimensionPoints2(xs, p.set);
    return p;
  };

  std::vector<Placed> outlines;
  for (std::size_t k = 0; k < section.Profiles.size(); ++k) {
    fs::TProfil& profile = *section.Profiles[k];
    // Profiles of the two ends are paired by their position in the section. One without a
    // counterpart keeps lines parallel to the bar.
    fs::TProfil* farProfile =
        farSection != nullptr && k < farSection->Profiles.size() ? farSection->Profiles[k].get() : nullptr;
    if (profile.FKsztalt == 'R') {
      const double y0 = profile.Fy;
      const double D = profile.Fh;
      const double t = profile.Fg;
      // A round tube has no corner points, so four lines stand for it: the outer edges, then the
      // inner wall faces, which start hidden. Centre 0, diameter 100 and wall 5 give 50, -50, 45
      // and -45.
      const std::array<double, 4> ys{y0 + D / 2, y0 - D / 2, y0 + D / 2 - t, y0 - D / 2 + t};
      std::array<double, 4> farYs = ys;
      if (farProfile != nullptr) {
        const double fy0 = farProfile->Fy;
        const double fD = farProfile->Fh;
        const double ft = farProfile->Fg;
        farYs = {fy0 + fD / 2, fy0 - fD / 2, fy0 + fD / 2 - ft, fy0 - fD / 2 + ft};
      }
      for (std::size_t i = 0; i < 4; ++i) {
        TKonturPr line;
        line.x = profile.Fx;
        line.y = s * ys[i];
        line.Visible = i < 2 ? 1 : 0;
        line.Direction = farProfile != nullptr ? directionTo(line.y, farYs[i]) : Direction;
        Contour.push_back(line);
      }
      outlines.push_back(placed(profile));
      continue;
    }
    Placed here = placed(profile);
    Placed far;
    if (farProfile != nullptr) far = placed(*farProfile);
    const int n = here.outline.N;
    for (int i = 3; i <= n - 6; ++i) {
      if (!here.set.test(static_cast<std::size_t>(i))) continue;
      TKonturPr line;
      line.x = here.outline[i].x;
      line.y = s * here.outline[i].y;
      line.Visible = 1;
      // The far ordinate is taken from the point with the same index, so paired profiles have to
      // number their outline points alike.
      line.Direction = farProfile != nullptr ? directionTo(line.y, far.outline[i].y) : Direction;
      Contour.push_back(line);
    }
    outlines.push_back(std::move(here));
  }

  // Visibility is settled after the lines of the whole section exist, because one profile can
  // cover a line of another. The view is from the side of greater x, and a line once hidden is not
  // shown again.
  for (const Placed& p : outlines) {
    const int n = p.outline.N;
    for (int k = 3; k <= n - 6; ++k) {
      if (!p.set.test(static_cast<std::size_t>(k))) continue;
      const double x1 = p.outline[k].x;
      const double y1 = s * p.outline[k].y;
      const double x2 = p.outline[k + 1].x;
      const double y2 = s * p.outline[k + 1].y;
      // A segment of constant y covers no range of heights and would divide by zero below.
      if (dk::FloatSign(y1 - y2) == 0) continue;
      for (TKonturPr& line : Contour) {
        if (!dk::InRange(line.y, y1, y2)) continue;
        // This is the x of the segment at the height of the line. From (0, 0) to (20, 100), a line
        // at height 25 meets x = 5 and is hidden if its own x is smaller.
        const double x = x1 + (x2 - x1) * (line.y - y1) / (y2 - y1);
        if (dk::FloatSign(x - line.x) > 0) line.Visible = 0;
      }
    }
  }
  for (const TKonturPr& line : Contour) {
    // The outermost lines pass their tilt on to the edge directions; without a line at that height
    // the bar's direction set at the start remains.
    if (dk::FloatSign(line.y - YMax) == 0) UpperEdgeDirection = line.Direction;
    if (dk::FloatSign(line.y - YMin) == 0) LowerEdgeDirection = line.Direction;
  }
}

// --- sketches ---

void TPolacz0::LocalToSketch(Point2& p, Point2& q) const {
  const fk::Parametry2DModel& options = fk::Parametry2D();
  const NodeBar& bar = Bar();
  const int s = OrientationSign();
  const double c = std::max(XMax - XMin, YMax - YMin);
  p.x = -s * p.x;
  q.x = -s * q.x;
  if (options.NaPrzedluzeniu.Checked()) {
    if (options.PrzekrojPionowy.Checked()) {
      // This turn cancels the one after the shift. The section itself stays upright while its
      // centre still moves out along the bar axis.
      dk::RotateToAxis(p, bar.Cx, bar.Cy);
      dk::RotateToAxis(q, bar.Cx, bar.Cy);
    }
    p.x += s * (2 * c + DrawnEnd);
    q.x += s * (2 * c + DrawnEnd);
    dk::RotateToAxis(p, bar.Cx, -bar.Cy);
    dk::RotateToAxis(q, bar.Cx, -bar.Cy);
  } else {
    if (!options.PrzekrojPionowy.Checked()) {
      dk::RotateToAxis(p, bar.Cx, -bar.Cy);
      dk::RotateToAxis(q, bar.Cx, -bar.Cy);
    }
    // SketchRightEdge has to be current here; BuildSectionView measures it before converting its
    // first point.
    const double g = Node().SketchRightEdge;
    p.x += g + 2 * c;
    q.x += g + 2 * c;
  }
}

void TPolacz0::BuildSectionView(platform::Dc& dc, double angle) {
  if (BarIndex == 0) return;
  ConnectionNode& node = Node();
  const fk::Parametry2DModel& options = fk::Parametry2D();
  if (!options.NaPrzedluzeniu.Checked()) {
    double xmin = 0, xmax = 0, ymax = 0, ymin = 0;
    // Measured once, before this section adds figures, so that its points share one shift.
    // Measuring again in the loop would push later parts further right.
    dk::DrawingExtent(&node.Drawing, dc, xmin, xmax, ymax, ymin);
    node.SketchRightEdge = xmax;
  }
  const NodeBar& bar = Bar();
  // An oblique cut lengthens the section in height by 1/cos: at 60 degrees a height of 100 is
  // drawn as 200. The angle has to stay short of 90 degrees, where the cosine is 0.
  const double cosA = std::cos(angle * fk::kDegToRad);
  const double turn = options.PrzekrojPionowy.Checked() ? 0 : dk::AngleDeg(bar.Cx, -bar.Cy);
  fs::TPrzekroj& section = ConnectionSectionAt(SectionIndex);
  for (const auto& profilePtr : section.Profiles) {
    fs::TProfil& profile = *profilePtr;
    if (profile.FKsztalt == 'R') {
      const double D = profile.Fh;
      const double t = profile.Fg;
      Point2 centre{profile.Fx, profile.Fy / cosA};
      // LocalToSketch converts two points, and a circle has just its centre, so a copy serves as
      // the second.
      Point2 unused = centre;
      LocalToSketch(centre, unused);
      node.Drawing.Add<dk::TOkrag>(centre, D / 2, D / (2 * cosA), turn, 1, dk::kPsSolid, platform::kBlack);
      node.Drawing.Add<dk::TOkrag>(centre, D / 2 - t, (D / 2 - t) / cosA, turn, 1, dk::kPsSolid, platform::kBlack);
      continue;
    }
    fs::TOutline outline;
    profile.GetOutline(outline);
    profile.PlaceOutline(outline);
    const int n = outline.N;
    for (int i = 3; i < n - 5; ++i) {
      if (profile.FKsztalt == 'H' && i == 11) continue;
      Point2 a{outline[i].x, outline[i].y / cosA};
      Point2 b{outline[i + 1].x, outline[i + 1].y / cosA};
      LocalToSketch(a, b);
      AddSketchLine(Node().Drawing, a, b, dk::kPsSolid, platform::kBlack);
    }
  }
  // The axes reach a tenth of the section size past the limits: from -50 and 50 they run from -60
  // to 60.
  const double w = XMax - XMin;
  const double h = YMax - YMin;
  Point2 a{XMin - 0.1 * w, 0};
  Point2 b{XMax + 0.1 * w, 0};
  LocalToSketch(a, b);
  AddSketchLine(Node().Drawing, a, b, dk::kPsDot, kSketchRed);
  Point2 c{0, YMax / cosA + 0.1 * h};
  Point2 d{0, YMin / cosA - 0.1 * h};
  LocalToSketch(c, d);
  AddSketchLine(Node().Drawing, c, d, dk::kPsDot, kSketchRed);
}

void TPolacz0::BuildConnectionView() {
  if (BarIndex == 0) return;
  ConnectionNode& node = Node();
  const fk::Parametry2DModel& options = fk::Parametry2D();
  const double tanA = std::tan(CutAngle * fk::kDegToRad);
  const double h = YMax - YMin;

  AddSketchLine(Node().Drawing, {0, 0}, {1.05 * DrawnEnd * Direction.x, 1.05 * DrawnEnd * Direction.y}, dk::kPsDot,
                kSketchRed);
  // The cut is slanted by the tangent of the cut angle. With offset 20, 45 degrees and Y limits
  // 100 and -100, it runs from x = 120 to x = -80.
  AddSketchLine(Node().Drawing, ToNodeAxes({OffsetAtCalc + tanA * YMax, YMax}),
                ToNodeAxes({OffsetAtCalc + tanA * YMin, YMin}), dk::kPsSolid, platform::kBlack);
  AddSketchLine(Node().Drawing, ToNodeAxes({DrawnEnd, YMax + 0.1 * h}), ToNodeAxes({DrawnEnd, YMin - 0.1 * h}),
                dk::kPsDot, kSketchRed);

  const Point2 endPoint = ToNodeAxes({DrawnEnd, 0});
  const Point2 across{-Direction.y, Direction.x};
  const platform::Color dimmed = fk::ColorRGB(options.KolorWygaszone);
  for (const TKonturPr& line : Contour) {
    // The line begins on the slanted cut at its own height and ends on the perpendicular through
    // DrawnEnd. The end is found by intersection because a tilted line does not keep its height.
    const Point2 start = ToNodeAxes({OffsetAtCalc + tanA * line.y, line.y});
    Point2 end;
    if (!dk::IntersectLines(end, start, line.Direction, endPoint, across)) continue;
    if (line.Visible != 0) {
      AddSketchLine(Node().Drawing, start, end, dk::kPsSolid, platform::kBlack);
    } else {
      AddSketchLine(Node().Drawing, start, end, dk::kPsDot, dimmed);
    }
  }
  // The clean-up covers the whole node drawing, so lines repeated by an earlier connection's view
  // go too, as does a dimmed line lying on an equal one of colour 0.
  RemoveRepeatedFigures(node.Drawing);

  const fs::TPrzekroj& section = ConnectionSectionAt(SectionIndex);
  // The section name ends one paper unit before the drawn end and follows the bar's direction.
  const Point2 at = ToNodeAxes({DrawnEnd - dk::PaperUnit(), 0});
  node.Drawing.Add<dk::TNapis>(at, fk::TrimStr(section.Name), 3, dk::AngleDeg(Direction.x, Direction.y),
                           static_cast<std::uint16_t>(platform::kTaRight), fk::ColorRGB(options.KolorWymiar));
}

void TPolacz0::AddBoltSideView(Point2 p1, Point2 p2, double d) {
  double ex = p2.x - p1.x;
  double ey = p2.y - p1.y;
  const double length = std::sqrt(ex * ex + ey * ey);
  // Coinciding ends would divide by zero; the direction is then left unscaled.
  if (dk::FloatSign(length) != 0) {
    ex /= length;
    ey /= length;
  }
  const double nx = -ey;
  const double ny = ex;
  auto at = [](const Point2& p, double along, double across, double ex_, double ey_, double nx_, double ny_) {
    return Point2{p.x + along * ex_ + across * nx_, p.y + along * ey_ + across * ny_};
  };
  // With d = 20 the shank edges lie 10 to either side, the centre line runs 20 past both ends, and
  // the crosses span 5 to 15 beyond the ends.
  const double half = d / 2;
  AddSketchLine(Node().Drawing, at(p1, 0, half, ex, ey, nx, ny), at(p2, 0, half, ex, ey, nx, ny), dk::kPsSolid,
                platform::kBlack);
  AddSketchLine(Node().Drawing, at(p1, 0, -half, ex, ey, nx, ny), at(p2, 0, -half, ex, ey, nx, ny), dk::kPsSolid,
                platform::kBlack);
  AddSketchLine(Node().Drawing, at(p1, -d, 0, ex, ey, nx, ny), at(p2, d, 0, ex, ey, nx, ny), dk::kPsSolid,
                platform::kBlack);
  // The sign turns the direction outwards at both ends, so the crosses fall outside the shank.
  for (const auto& [end, out] : {std::pair{p1, -1.0}, std::pair{p2, 1.0}}) {
    const double ox = out * ex;
    const double oy = out * ey;
    AddSketchLine(Node().Drawing, at(end, 0.75 * d, d / 4, ox, oy, nx, ny), at(end, d / 4, -d / 4, ox, oy, nx, ny),
                  dk::kPsSolid, platform::kBlack);
    AddSketchLine(Node().Drawing, at(end, 0.75 * d, -d / 4, ox, oy, nx, ny), at(end, d / 4, d / 4, ox, oy, nx, ny),
                  dk::kPsSolid, platform::kBlack);
  }
}

// Four diagonal strokes run from d/2 to d from the centre, leaving the middle open: 10 to 20 for d
// = 20. They turn with the bar unless the section is set upright.
void TPolacz0::AddBoltMark(Point2 p, double d) {
  const bool turned = !fk::Parametry2D().PrzekrojPionowy.Checked();
  const double r = std::sqrt(0.5);
  for (const Point2& diagonal : {Point2{r, r}, Point2{-r, r}, Point2{-r, -r}, Point2{r, -r}}) {
    Point2 v = diagonal;
    if (turned) dk::RotateToAxis(v, Direction.x, -Direction.y);
    AddSketchLine(Node().Drawing, {p.x + v.x * d / 2, p.y + v.y * d / 2}, {p.x + v.x * d, p.y + v.y * d}, dk::kPsSolid,
                  platform::kBlack);
  }
}

// --- the table of connection kinds ---

bool ConnectionKindTable::Register(std::uint8_t kind, ConnectionFactory create,
                                   ConnectionStreamFactory createFromStream) {
  // Kind 0 and kinds above the maximum are refused and leave the table untouched. Registering a
  // kind again replaces its earlier entry.
  if (kind < 1 || kind > kMaxConnectionKind) return false;
  entries_[kind] = {kConnectionTags[kind], create, createFromStream};
  return true;
}

std::unique_ptr<TPolacz0> CreateConnection(ConnectionNode& node, std::uint8_t kind, std::int32_t barIndex) {
  return std::make_unique<TPolacz0>(node, kind, barIndex);
}

std::unique_ptr<TPolacz0> ConnectionKindTable::Create(ConnectionNode& node, std::uint8_t kind,
                                                      std::int32_t barIndex) const {
  // A kind without a factory still yields an object: a plain base connection that carries the
  // requested kind number.
  if (kind <= kMaxConnectionKind && entries_[kind].Create != nullptr) return entries_[kind].Create(node, barIndex);
  return CreateConnection(node, kind, barIndex);
}

std::unique_ptr<TPolacz0> ConnectionKindTable::CreateFromStream(ConnectionNode& node,
                                                                platform::BinaryReader& in) const {
  // Skips the two-byte tag; the kind byte that follows selects the factory. A kind above the
  // maximum throws before it can index past the table.
  in.Skip(2);
  const std::uint8_t kind = in.U8();
  if (kind > kMaxConnectionKind) {
    throw UnknownConnectionKind("connection kind " + std::to_string(kind));
  }
  // The constructors read from the kind byte on: it is handed back first.
  struct KindByteFirst final : platform::BinaryReader {
    KindByteFirst(std::uint8_t first, platform::BinaryReader& rest) : first_(first), rest_(rest) {}
    std::size_t Remaining() const override {
      const std::size_t rest = rest_.Remaining();
      // SIZE_MAX is passed through as it is, because adding the pending byte would wrap it to 0.
      return rest == SIZE_MAX ? rest : rest + (pending_ ? 1 : 0);
    }

   protected:
    std::size_t ReadSome(void* dst, std::size_t n) override {
      if (n == 0) return 0;
      // The held byte is delivered alone, even if more was asked for; the next call goes on with
      // the underlying stream.
      if (pending_) {
        *static_cast<std::uint8_t*>(dst) = first_;
        pending_ = false;
        return 1;
      }
      const std::size_t available = std::min(n, rest_.Remaining());
      rest_.Read(dst, available);
      return available;
    }

   private:
    std::uint8_t first_;
    platform::BinaryReader& rest_;
    bool pending_ = true;
  } reader(kind, in);
  // The reader is a local object, so a factory may use it during construction but must not keep
  // it. An unregistered kind gets a base object, which reads just the common header.
  if (entries_[kind].CreateFromStream != nullptr) return entries_[kind].CreateFromStream(node, reader);
  return std::make_unique<TPolacz0>(node, reader);
}

}  // namespace jointdes

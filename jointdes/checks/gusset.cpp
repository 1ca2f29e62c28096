/*
 * Works out and checks the welds that join a bar to a gusset plate, and those that join the plate
 * to two of the node's bars, its chords. The plate's record hangs on the node header and is shared
 * by the node's connections. CalculateKind must run before VerifyIn: it looks up the chords, trims
 * their weld lengths, finds where the section's walls meet the plate's faces and measures the
 * welds against the plate's outline. VerifyIn turns those lengths and the bar forces into stresses
 * and records its verdict in Status. Geometry is held in each bar's own axes and passes through
 * node axes whenever two bars have to be compared.
 */
#include "jointdes/checks/gusset.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "designkernel/plane_geometry.h"
#include "designkernel/property_functions.h"
#include "designkernel/section_walls.h"
#include "designkernel/six_byte_real.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "jointdes/checks/end_connection.h"
#include "jointdes/checks/web_connection.h"

namespace jointdes::checks {

namespace fs = framecalc::sections;
namespace fk = framecalc::kernel;

namespace dk = designkernel;

namespace {

// Starting value for minimum and maximum searches, and the mark of a butt thickness not found.
// Later tests compare with 1e9, so it must stay well above that.
constexpr double kGussetFar = 1e10;

// A point of the connection's bar axes in node axes, and back.
dk::Point2 GussetToNode(const TPolacz0& c, dk::Point2 p) {
  dk::RotateToAxis(p, c.Direction.x, -c.Direction.y);
  return p;
}
dk::Point2 GussetToBar(const TPolacz0& c, dk::Point2 p) {
  dk::RotateToAxis(p, c.Direction.x, c.Direction.y);
  return p;
}

double GussetDistance(dk::Point2 p) { return std::hypot(p.x, p.y); }

// The direction turned to point to positive x, as an angle.
double GussetEdgeAngle(dk::Point2 d) { return dk::AngleDeg(std::fabs(d.x), dk::FloatSign(d.x) * d.y); }

bool GussetPositive(double v) { return dk::FloatSign(v) > 0; }

// Turns a null table entry into an exception, so callers can use the reference without a test of
// their own.
fs::TPrzekroj& GussetSection(std::int32_t index) {
  fs::TPrzekroj* section = fs::SectionTable().Get(index);
  if (section == nullptr) throw std::out_of_range("section index");
  return *section;
}

GussetRecord& TheNodeGusset(KindContext& context) {
  if (context.Node.Header.Gusset == nullptr) throw std::out_of_range("the node has no gusset plate");
  return *context.Node.Header.Gusset;
}

// Bar numbers count from 1, so a record whose chords were never found, with 0 in either place,
// fails here and CalculateKind takes its exit without a plate.
bool GussetChordsValid(const ConnectionNode& node, const GussetRecord& g) {
  const auto n = static_cast<std::int32_t>(node.Bars.size());
  return g.FirstBar >= 1 && g.FirstBar <= n && g.SecondBar >= 1 && g.SecondBar <= n;
}

}  // namespace

// The stored cosines run from the bar's first node, so they are reversed when this node is the
// bar's other end. The index counts from 1; at() throws for 0 as well as for a number past the
// end.
dk::Point2 BarDirectionAway(const ConnectionNode& node, std::int32_t barIndex) {
  const NodeBar& bar = node.Bars.at(static_cast<std::size_t>(barIndex - 1));
  const double s = bar.FirstNode == node.NodeNumber ? 1.0 : -1.0;
  return {s * bar.Cx, s * bar.Cy};
}

// Takes as chords the two bars with the widest angle between them, then orders the pair by the
// side on which another bar lies. With fewer than three bars the record is left as it was.
void FindGussetChords(const ConnectionNode& node, GussetRecord& gusset) {
  const auto n = static_cast<std::int32_t>(node.Bars.size());
  // A plate needs two chords besides the bar welded to it.
  if (n < 3) return;
  double best = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const dk::Point2 di = BarDirectionAway(node, i);
    for (std::int32_t j = 1; j <= n; ++j) {
      dk::Point2 dj = BarDirectionAway(node, j);
      dk::RotateToAxis(dj, di.x, di.y);
      const double angle = std::fabs(dk::AngleDeg(dj.x, dj.y));
      // The strict comparison keeps the first pair found among equal angles. A bar compared with
      // itself gives 0 and so is not chosen.
      if (angle > best) {
        best = angle;
        gusset.FirstBar = static_cast<std::int16_t>(j);
        gusset.SecondBar = static_cast<std::int16_t>(i);
      }
    }
  }
  if (gusset.FirstBar == 0) return;
  // Order matters, since the outline puts the plate below the first chord and above the second.
  // Take bars 1, 2 and 3 at 0, 180 and 90 degrees: the search gives first 2, second 1, and bar 3
  // lies at +90 from bar 1, so the pair stands. With bar 3 at -90 the two are swapped.
  const dk::Point2 d = BarDirectionAway(node, gusset.SecondBar);
  for (std::int32_t k = 1; k <= n; ++k) {
    if (k == gusset.FirstBar || k == gusset.SecondBar) continue;
    // This variable hides the namespace alias of the same name, but a name before :: is looked up
    // among namespaces and types only, so the dk:: calls below still resolve.
    dk::Point2 dk = BarDirectionAway(node, k);
    dk::RotateToAxis(dk, d.x, d.y);
    if (dk::AngleDeg(dk.x, dk.y) < 0) {
      std::swap(gusset.FirstBar, gusset.SecondBar);
      break;
    }
  }
}

GussetRecord NewGussetRecord(const ConnectionNode& node) {
  GussetRecord g;
  GussetL1(g) = 200;
  GussetL1Prime(g) = 150;
  GussetH1(g) = 150;
  GussetL2(g) = 200;
  GussetL2Prime(g) = 150;
  GussetH2(g) = 150;
  GussetThickness(g) = 10;
  GussetChordWeldSize(g) = 3;
  GussetChordLayout(g) = kChordLayout1Plus1;
  GussetChordButtWelds(g) = 1;
  const fs::TMaterialList& list = fs::MaterialList();
  // Index 1 is read only when the list holds at least two entries; otherwise the plate starts with
  // a null material.
  g.Material = list.Count() > 1 ? list.GetMaterial(1) : nullptr;
  FindGussetChords(node, g);
  return g;
}

// Gives the plate's offset from the section's axis for a single L, T or U profile, where the plate
// lies against the face of the upright wall. Other sections get 0, a plate in the axis.
double OpenSectionPlateOffset(KindContext& context, std::int32_t sectionIndex, int orientation, double t) {
  fs::TPrzekroj& section = GussetSection(sectionIndex);
  if (section.Profiles.size() != 1) return 0;
  const char letter = section.Profiles.front()->FKsztalt;
  if (letter != 'L' && letter != 'T' && letter != 'U') return 0;
  double fd = 0, governing = 0;
  designkernel::BuildSectionWalls(section, context.Walls, context.Holes, context.InternalWalls, 0, 1, fd, governing);
  for (const auto& wall : context.Walls) {
    // Upright means that the wall's ends differ by less than 1 across the section; the first such
    // wall decides.
    if (std::fabs(wall->X1 - wall->X2) >= 1.0) continue;
    const double u = -wall->X1 * orientation;
    // Moves from the wall's centre line outwards by half of both thicknesses, so that the faces
    // touch. With X1 = -20, orientation 1, a wall of 8 and a plate of 10, u is 20 and the result 5
    // + 4 + 20 = 29.
    return dk::FloatSign(u) * (t / 2 + wall->Thickness / 2) + u;
  }
  return 0;
}

// Corners in node axes, from the first chord's lower edge round to the second chord's upper edge.
// Callers join neighbours into three sides; the line from the last corner back to the first is not
// among them. With the default sizes and YMin = -50, the first two corners are (200, -50) and
// (150, -200) in the first chord's axes.
std::array<dk::Point2, 4> GussetOutline(GussetRecord& g, const TPolacz0& a, const TPolacz0& b) {
  return {GussetToNode(a, {GussetL1(g), a.YMin}), GussetToNode(a, {GussetL1Prime(g), a.YMin - GussetH1(g)}),
          GussetToNode(b, {GussetL2Prime(g), b.YMax + GussetH2(g)}), GussetToNode(b, {GussetL2(g), b.YMax})};
}

// --- construction and the record ---

TPolaczBlWz::TPolaczBlWz(ConnectionNode& node, std::uint8_t kind, std::int32_t barIndex)
    : TKindConnection(node, kind, barIndex) {
  // The first connection to need a plate creates it; later ones find it and share its sizes, so a
  // change made through one reaches them all.
  if (node.Header.Gusset == nullptr) node.Header.Gusset = std::make_unique<GussetRecord>(NewGussetRecord(node));
  // Without a bar there is no section to pick, so SectionIndex and Xo are not set here.
  if (barIndex == 0) return;
  const NodeBar& bar = Bar();
  const int s = OrientationSign();
  SectionIndex = s > 0 ? bar.SectionFirst : bar.SectionSecond;
  if (SectionIndex < 0 || SectionIndex > 60) throw std::out_of_range("section index");
  // The wall lists are scratch: built afresh for the section.
  KindContext scratch(node);
  Xo = OpenSectionPlateOffset(scratch, SectionIndex, s, GussetThickness(*node.Header.Gusset));
}

TPolaczBlWz::TPolaczBlWz(ConnectionNode& node, platform::BinaryReader& in) : TKindConnection(node, in) {
  // The order must match the one in WriteToStream, as the stream carries no field names.
  Ag = in.Real48();
  Ad = in.Real48();
  Xo = in.Real48();
  ButtAngle = 0;
}

bool TPolaczBlWz::WriteToStream(platform::BinaryWriter& out) const {
  const std::array<designkernel::SixByteField, 3> reals{{{"ag", 0, Ag}, {"ad", 0, Ad}, {"xo", 0, Xo}}};
  // Checked before the first byte goes out, so a value that does not fit the six-byte format
  // leaves the stream untouched.
  if (!designkernel::CheckSixByteFields(reals)) return false;
  out.I16(kTagGusset);
  if (!WriteCommonHeader(out)) return false;
  out.Real48(Ag);
  out.Real48(Ad);
  out.Real48(Xo);
  return true;
}

// --- binding to the bar and the report's template ---

void TPolaczBlWz::BindToBar() {
  TPolacz0::BindToBar();
  // Lengths and walls measured for a former bar must not pass for this one's; a wall of 0 means
  // that there is no weld line.
  ButtThickness = 0;
  WallLower1 = WallUpper1 = WallLower2 = WallUpper2 = 0;
  WeldLenLower1 = WeldLenUpper1 = WeldLenLower2 = WeldLenUpper2 = 0;
}

void TPolaczBlWz::TemplateName(std::string& text, std::int32_t language) { text = EndTemplateName("sp-bw", language); }

// --- calculation ---

void TPolaczBlWz::CalculateChordWelds(GussetRecord& g) {
  const TPolacz0& a = *ChordConnA;
  const TPolacz0& b = *ChordConnB;
  const double l1 = GussetL1(g), l2 = GussetL2(g);
  ChordWeldAInner = ChordWeldAOuter = l1;
  ChordWeldBInner = ChordWeldBOuter = l2;
  // Where the edge lines of the two chords meet, when they are not nearly straight.
  const auto meet = [&](double yA, dk::Point2 dA, double yB, dk::Point2 dB, double& lenA, double& lenB) {
    dk::Point2 x{};
    if (!designkernel::IntersectLines(x, GussetToNode(a, {0, yA}), dA, GussetToNode(b, {0, yB}), dB)) return;
    // Edges within 5 degrees of one line cross far away or at an ill-defined point, so the full
    // length is kept.
    if (std::fabs(GussetEdgeAngle(dA) - GussetEdgeAngle(dB)) <= 5) return;
    // The weld runs from the crossing to the plate's end: a crossing at x = 60 on a plate of 200
    // leaves 140.
    lenA = l1 - GussetToBar(a, x).x;
    lenB = l2 - GussetToBar(b, x).x;
  };
  meet(a.YMax, a.UpperEdgeDirection, b.YMin, b.LowerEdgeDirection, ChordWeldAOuter, ChordWeldBOuter);
  meet(a.YMin, a.LowerEdgeDirection, b.YMax, b.UpperEdgeDirection, ChordWeldAInner, ChordWeldBInner);
  const auto cut = [](const TPolacz0& c, double edge, double plate, double& len) {
    // The slanted end cut shifts the chord's end by the tangent times the edge's height. A cut of
    // 45 degrees, an edge at 50 and an offset of 20 put the end at 70, so a plate of 200 allows at
    // most 130.
    const double xEnd = fk::TanSafe(fk::kPi * c.CutAngle / 180) * edge + c.Offset;
    len = std::min(len, plate - xEnd);
  };
  cut(a, a.YMax, l1, ChordWeldAOuter);
  cut(a, a.YMin, l1, ChordWeldAInner);
  cut(b, b.YMax, l2, ChordWeldBInner);
  cut(b, b.YMin, l2, ChordWeldBOuter);
  // A plate shorter than the chord's clearance reaches no weld: no length.
  for (double* l : {&ChordWeldAOuter, &ChordWeldAInner, &ChordWeldBInner, &ChordWeldBOuter}) *l = std::max(*l, 0.0);
  // A chord that is itself connected by this kind gets no chord weld; its welds are measured in
  // MeasureWeldLines. These zeros come last so that no earlier step can overwrite them.
  if (a.Kind == kKindGusset) ChordWeldAOuter = ChordWeldAInner = 0;
  if (b.Kind == kKindGusset) ChordWeldBOuter = ChordWeldBInner = 0;
  if (GussetChordButtWelds(g) == 0 && GussetChordLayout(g) == kChordLayout2) ChordWeldAOuter = ChordWeldBOuter = 0;
}

// Lengthens the drawn bars to pass the plate's edge by a fifth of the distance from the node to
// the crossing. DrawnEnd only grows here, so the larger value set for a chord stays.
void TPolaczBlWz::StretchBarsOverGusset(KindContext& context, GussetRecord& g) {
  const std::array<dk::Point2, 4> corners = GussetOutline(g, *ChordConnA, *ChordConnB);
  for (const auto& c : context.Node.Header.Connections) {
    const dk::Point2 p = GussetToNode(*c, {c->Offset, 0});
    for (std::size_t e = 0; e + 1 < corners.size(); ++e) {
      dk::Point2 h{};
      if (designkernel::IntersectSegmentRay(h, corners[e], corners[e + 1], p, c->Direction)) {
        c->DrawnEnd = std::max(c->DrawnEnd, 1.2 * GussetDistance(h));
      }
    }
  }
}

// Finds the highest and lowest weld line on each face of the plate, with the thickness of the wall
// each belongs to. Names ending in 1 are for the face at Xo - t/2, those in 2 for the face at Xo +
// t/2.
void TPolaczBlWz::FindWeldLines(KindContext& context, double t) {
  fs::TPrzekroj& section = GussetSection(SectionIndex);
  double fd = 0, governing = 0;
  designkernel::BuildSectionWalls(section, context.Walls, context.Holes, context.InternalWalls, 0, 1, fd, governing);
  const double s = OrientationSign();
  ZUpper1 = ZUpper2 = -kGussetFar;
  ZLower1 = ZLower2 = kGussetFar;
  WallUpper1 = WallLower1 = WallUpper2 = WallLower2 = 0;
  // Height and wall thickness change together, so the thickness is that of the wall which set the
  // extreme.
  const auto raise = [](double& z, double& wall, double value, double tw) {
    if (value > z) {
      z = value;
      wall = tw;
    }
  };
  const auto lower = [](double& z, double& wall, double value, double tw) {
    if (value < z) {
      z = value;
      wall = tw;
    }
  };

  // Round tubes slotted over the plate: where the plate's faces cut the wall.
  for (const auto& profile : section.Profiles) {
    if (profile->FKsztalt != 'R') continue;
    const double uc = -s * profile->Fx, zc = s * profile->Fy, r = profile->Fh / 2, tw = profile->Fg;
    const auto chord = [&](double face) {
      // Half the chord that the plate's face cuts from the circle, 0 when the face misses it. With
      // r = 50 and a face 5 from the centre it is the root of 2475, about 49.7.
      const double c2 = r * r - (uc - face) * (uc - face);
      return c2 > 0 ? std::sqrt(c2) : 0.0;
    };
    // The tube must reach past this face by more than its wall; one that lies wholly to the other
    // side gives no line here.
    if (uc - r < Xo + 0.95 * t && Xo + 0.5 * t < uc + r - 1.5 * tw) {
      const double c = chord(Xo + t / 2);
      raise(ZUpper2, WallUpper2, zc + c, tw);
      lower(ZLower2, WallLower2, zc - c, tw);
    }
    if (Xo - 0.95 * t < uc + r && uc - r + 1.5 * tw < Xo - 0.5 * t) {
      const double c = chord(Xo - t / 2);
      raise(ZUpper1, WallUpper1, zc + c, tw);
      lower(ZLower1, WallLower1, zc - c, tw);
    }
  }

  ButtThickness = kGussetFar;
  ButtZMax = -kGussetFar;
  ButtZMin = kGussetFar;
  const double farFace = Xo + t / 2, nearFace = Xo - t / 2;
  for (const auto& wall : context.Walls) {
    if (wall->IsTubeWall != 0) continue;
    // The wall is turned into bar axes in place, so this loop must run once only on a freshly
    // built list; a second pass with s = 1 would mirror X back.
    wall->X1 = -s * wall->X1;
    wall->X2 = -s * wall->X2;
    wall->Y1 = s * wall->Y1;
    wall->Y2 = s * wall->Y2;
    const double u1 = wall->X1, u2 = wall->X2, z1 = wall->Y1, z2 = wall->Y2, tw = wall->Thickness;
    const double theta = dk::AngleDeg(u2 - u1, z2 - z1);
    // Both ends within half a wall of the plate's middle plane: the wall lies in line with the
    // plate and is butt welded to its edge. Several such walls give one joint with their whole
    // height range and the least thickness.
    if (std::fabs(u1 - Xo) < tw / 2 && std::fabs(u2 - Xo) < tw / 2) {
      ButtZMax = std::max({ButtZMax, z1, z2});
      ButtZMin = std::min({ButtZMin, z1, z2});
      ButtThickness = std::min(ButtThickness, tw);
    }
    // Far side.
    if (dk::FloatSign((u1 - tw / 2) - farFace) >= 0 && dk::FloatSign((u2 - tw / 2) - farFace) >= 0 &&
        u1 - tw < farFace && u2 - tw < farFace) {
      // A wall lying flat along the face, with a gap below half its thickness. For a face at 5 and
      // a wall of 8, centre lines from 9 to just under 13 qualify.
      raise(ZUpper2, WallUpper2, std::max(z1, z2), tw);
      lower(ZLower2, WallLower2, std::min(z1, z2), tw);
    } else {
      // Walls that run away from the plate, starting at end 1; the next block does the same for
      // end 2, where the angle is turned by 180 degrees. A wall rising by 10 degrees or more gets
      // no line above it, and one falling by as much gets none below, since the corner there is
      // closing.
      if (u1 - 1.5 * tw < farFace && u2 - tw > Xo && std::fabs(theta) < 80) {
        if (z1 + tw / 2 > ZUpper2 && theta < 10) raise(ZUpper2, WallUpper2, z1 + tw / 2, tw);
        if (z1 - tw / 2 < ZLower2 && theta > -10) lower(ZLower2, WallLower2, z1 - tw / 2, tw);
      }
      if (u2 - 1.5 * tw < farFace && u1 - tw > Xo && std::fabs(theta) > 100) {
        if (z2 + tw / 2 > ZUpper2 && (theta > 0 || theta < -170)) raise(ZUpper2, WallUpper2, z2 + tw / 2, tw);
        if (z2 - tw / 2 < ZLower2 && (theta < 0 || theta > 170)) lower(ZLower2, WallLower2, z2 - tw / 2, tw);
      }
    }
    // Near side.
    if (dk::FloatSign((u1 + tw / 2) - nearFace) <= 0 && dk::FloatSign((u2 + tw / 2) - nearFace) <= 0 &&
        nearFace < u1 + tw && nearFace < u2 + tw) {
      raise(ZUpper1, WallUpper1, std::max(z1, z2), tw);
      lower(ZLower1, WallLower1, std::min(z1, z2), tw);
      continue;
    }
    // The mirror image of the far side: here end 1 meets the plate when the wall runs towards
    // negative u, so the ranges of the angle change places.
    if (nearFace < u1 + 1.5 * tw && u2 + tw < Xo && std::fabs(theta) > 100) {
      if (z1 + tw / 2 > ZUpper1 && (theta < 0 || theta > 170)) raise(ZUpper1, WallUpper1, z1 + tw / 2, tw);
      if (z1 - tw / 2 < ZLower1 && (theta > 0 || theta < -170)) lower(ZLower1, WallLower1, z1 - tw / 2, tw);
    }
    if (nearFace < u2 + 1.5 * tw && u1 + tw < Xo && std::fabs(theta) < 80) {
      if (z2 + tw / 2 > ZUpper1 && theta > -10) raise(ZUpper1, WallUpper1, z2 + tw / 2, tw);
      if (z2 - tw / 2 < ZLower1 && theta < 10) lower(ZLower1, WallLower1, z2 - tw / 2, tw);
    }
  }
}

// Measures each weld from the bar's end at Offset, along the bar, to the plate side it meets.
// Lines without a wall keep length 0.
void TPolaczBlWz::MeasureWeldLines(GussetRecord& g) {
  WeldLenUpper1 = WeldLenLower1 = WeldLenUpper2 = WeldLenLower2 = 0;
  struct Line {
    double z, wall;
    double* length;
  };
  const std::array<Line, 4> lines{{{ZUpper1, WallUpper1, &WeldLenUpper1},
                                   {ZLower1, WallLower1, &WeldLenLower1},
                                   {ZUpper2, WallUpper2, &WeldLenUpper2},
                                   {ZLower2, WallLower2, &WeldLenLower2}}};
  // Rests on the large mark left by FindWeldLines. CalculateKind may turn it to 0 only after this
  // call, or a missing butt joint would count as one here.
  const bool butt = ButtThickness < 1e9;
  std::array<dk::Point2, 2> buttPoints{GussetToNode(*this, {Offset, ButtZMax}),
                                       GussetToNode(*this, {Offset, ButtZMin})};
  const std::array<dk::Point2, 4> corners = GussetOutline(g, *ChordConnA, *ChordConnB);
  for (std::size_t e = 0; e + 1 < corners.size(); ++e) {
    for (const Line& line : lines) {
      if (!GussetPositive(line.wall)) continue;
      const dk::Point2 start = GussetToNode(*this, {Offset, line.z});
      dk::Point2 h{};
      if (designkernel::IntersectSegmentRay(h, corners[e], corners[e + 1], start, Direction)) {
        *line.length = GussetDistance({h.x - start.x, h.y - start.y});
      }
    }
    if (!butt) continue;
    for (dk::Point2& p : buttPoints) {
      dk::Point2 h{};
      // The point itself is moved to the plate's edge, so after the loop the pair marks the two
      // ends of the butt weld.
      if (designkernel::IntersectSegmentRay(h, corners[e], corners[e + 1], p, Direction)) p = h;
    }
  }
  ButtAngle = 0;
  if (butt) {
    const dk::Point2 p1 = GussetToBar(*this, buttPoints[0]), p2 = GussetToBar(*this, buttPoints[1]);
    // The arguments are swapped so that 0 means a weld square to the bar. Ends at (100, 30) and
    // (40, -30) differ by 60 both ways and give 45 degrees.
    ButtAngle = dk::AngleDeg(p1.y - p2.y, p1.x - p2.x);
  }
  // A chord given this kind: its welds run along the plate.
  const bool plateHeight = dk::FloatSign(GussetH1(g)) != 0 || dk::FloatSign(GussetH2(g)) != 0;
  if (plateHeight && (BarIndex == g.FirstBar || BarIndex == g.SecondBar)) {
    // Replaces the lengths found by crossing the outline: with l1 = 200 and an offset of 20 the
    // welds get 180.
    const double length = (BarIndex == g.FirstBar ? GussetL1(g) : GussetL2(g)) - Offset;
    ButtAngle = 0;
    for (const Line& line : lines) {
      if (GussetPositive(line.wall)) *line.length = length;
    }
  }
}

// Runs the steps in a fixed order: chords first, since every later step reads them, then the chord
// welds, the weld lines and their lengths. OffsetAtCalc is stored on both ways out and tells for
// which offset the results hold.
void TPolaczBlWz::CalculateKind(KindContext& context) {
  TPolacz0::Calculate(context);
  Status = 0;
  GussetRecord& g = TheNodeGusset(context);
  ChordConnA = ChordConnB = nullptr;
  if (GussetChordsValid(context.Node, g)) {
    ChordConnA = FindConnectionOfBar(Node(), g.FirstBar);
    ChordConnB = FindConnectionOfBar(Node(), g.SecondBar);
  }
  // Without two chords there is no plate to weld to; Verify says so.
  if (ChordConnA == nullptr || ChordConnB == nullptr) {
    WallUpper1 = WallLower1 = WallUpper2 = WallLower2 = 0;
    WeldLenUpper1 = WeldLenLower1 = WeldLenUpper2 = WeldLenLower2 = 0;
    ButtThickness = 0;
    ChordWeldAOuter = ChordWeldAInner = ChordWeldBInner = ChordWeldBOuter = 0;
    OffsetAtCalc = Offset;
    return;
  }
  ChordConnA->DrawnEnd = std::max(ChordConnA->DrawnEnd, 1.2 * GussetL1(g));
  ChordConnB->DrawnEnd = std::max(ChordConnB->DrawnEnd, 1.2 * GussetL2(g));
  CalculateChordWelds(g);
  StretchBarsOverGusset(context, g);
  FindWeldLines(context, GussetThickness(g));
  MeasureWeldLines(g);
  // From here on 0 means no butt joint, which is how VerifyIn reads it.
  if (ButtThickness > 1e9) ButtThickness = 0;
  ButtThickness = std::min(ButtThickness, GussetThickness(g));
  // Without a fillet line the bar may still hang on its butt weld, and the status tells the two
  // cases apart.
  if (!GussetPositive(WallUpper1) && !GussetPositive(WallLower1) && !GussetPositive(WallUpper2) && !GussetPositive(WallLower2)) {
    SetStatus(Status, GussetPositive(ButtThickness) ? kStatusNoFilletWelds : kStatusNoWelds);
  }
  OffsetAtCalc = Offset;
}

}  // namespace jointdes::checks

// --- verification ---

namespace jointdes::checks {

namespace {

// Fillet weld coefficients (across, along) by the yield point.
std::pair<double, double> GussetFilletCoefficients(double re) {
  if (re <= 255) return {0.9, 0.8};
  if (re <= 355) return {0.8, 0.7};
  return {0.7, 0.6};
}

double GussetChordKappa(double re) {
  if (re <= 255) return 0.7;
  if (re <= 355) return 0.85;
  return 1.0;
}

// One chord's welds in its own axes. The outer edge is the one away from the plate, so it is YMax
// for the first chord and YMin for the second.
struct GussetChordSide {
  double outer = 0, inner = 0;    // weld lengths
  double eOuter = 0, eInner = 0;  // their edges
  double shear = 0, normal = 0;
  double plate = 0;  // l1 or l2
  bool pullsOff = false;
};

// Lever of the weld group along the chord and its centre across it. The
// moment on the welds takes the lever of the gusset-side weld for butt welds
// only; the check takes it for fillet welds in layout "2" as well.
void ChordWeldCentre(const GussetChordSide& c, bool butt, bool innerOnly, double& xw, double& zw) {
  // The welds end at the plate's end and run back towards the node, so the centre lies half the
  // mean length before that end. A plate of 200 with welds of 160 and 120 gives 200 - 70 = 130.
  xw = innerOnly ? c.plate - c.inner / 2 : c.plate - (c.outer + c.inner) / 4;
  if (butt) {
    zw = c.eInner;
  } else {
    const double sum = c.outer + c.inner;
    // Edges weighted by weld length: 160 at +50 and 120 at -50 give about 7.1. With no length at
    // all the inner edge stands in, which avoids a division by zero.
    zw = sum != 0 ? (c.outer * c.eOuter + c.inner * c.eInner) / sum : c.eInner;
  }
}

// Returns true when the weld is overstressed.
bool CheckChordWeld(const GussetChordSide& c, double moment, bool butt, std::int16_t layout, double a, double t,
                    double kappa, double fd, ChordWeldCheck& r) {
  const double q = std::fabs(c.shear), nn = std::fabs(c.normal), mm = std::fabs(moment);
  // A plate that stops short of the chord's end has no weld there and
  // carries nothing to it: nothing to check, rather than a stress of 0/0.
  if (!GussetPositive(butt ? c.inner : c.inner + c.outer)) {
    r = {};
    return false;
  }
  if (butt) {
    // For t = 10 and a length of 150 the area is 1500 and the modulus 37500. A normal force of 30
    // and a moment of 1.5 give 20 + 40 = 60, so Nu is 1/3 and a weld being pulled off gets
    // AlphaPerp = 0.95.
    r.Area = t * c.inner;
    r.Modulus = t * c.inner * c.inner / 6;
    r.Sigma = nn / r.Area * 1000 + mm / r.Modulus * 1e6;
    // No force at all leaves no share to tell.
    r.Nu = r.Sigma != 0 ? (nn / r.Area * 1000) / r.Sigma : 0;
    r.AlphaPerp = c.pullsOff ? 1 - 0.15 * r.Nu : 1.0;
    r.AlphaPar = 0.6;
    r.Tau = q / r.Area * 1000;
    r.Reduced = std::sqrt(std::pow(r.Sigma / r.AlphaPerp, 2) + std::pow(r.Tau / r.AlphaPar, 2));
    return r.Reduced > fd;
  }
  double xw = 0, zw = 0;
  ChordWeldCentre(c, false, layout == kChordLayout2, xw, zw);
  const double lo = c.outer, li = c.inner;
  // Second moments of both weld strips about their common centre; their sum serves as the polar
  // value for the moment.
  r.Jx = lo * a * a * a / 12 + a * lo * std::pow(c.eOuter - zw, 2) + li * a * a * a / 12 +
         a * li * std::pow(c.eInner - zw, 2);
  r.Jz = a * lo * lo * lo / 12 + a * lo * std::pow(c.plate - lo / 2 - xw, 2) + a * li * li * li / 12 +
         a * li * std::pow(c.plate - li / 2 - xw, 2);
  r.Area = (lo + li) * a;
  // These two layouts have each weld twice, so area and both second moments double. In layout "2"
  // the outer length is already 0 from CalculateChordWelds.
  if (layout == kChordLayout2 || layout == kChordLayout2Plus2) {
    r.Jx *= 2;
    r.Jz *= 2;
    r.Area *= 2;
  }
  const double j = r.Jx + r.Jz;
  r.TauPar = layout == kChordLayout2
                 ? q / r.Area * 1000
                 : mm * std::max(std::fabs(c.eInner - zw), std::fabs(c.eOuter - zw)) / j * 1e6 + q / r.Area * 1000;
  // The lever reaches from the group's centre to the start of the longer weld, the end nearer the
  // node.
  r.Sigma = std::fabs(c.plate - std::max(li, lo) - xw) * mm / j * 1e6 + nn / r.Area * 1000;
  // The stress stands at 45 degrees to the throat and splits into two equal parts.
  r.SigmaPerp = r.TauPerp = r.Sigma / std::sqrt(2.0);
  r.Kappa = kappa;
  r.Reduced = kappa * std::sqrt(r.SigmaPerp * r.SigmaPerp + 3 * (r.TauPerp * r.TauPerp + r.TauPar * r.TauPar));
  return r.Reduced > fd || r.SigmaPerp > fd;
}

}  // namespace

// Adds up the forces of the bars on the plate, shares them between the chords by weld length,
// moves the moments to the weld centres and checks each chord.
void TPolaczBlWz::VerifyChordWelds(KindContext& context, GussetRecord& g, double fd) {
  ChordMomentA = ChordShearA = ChordNormalA = ChordMomentB = ChordShearB = ChordNormalB = 0;
  const bool butt = GussetChordButtWelds(g) != 0;
  const std::int16_t layout = GussetChordLayout(g);
  const double a = GussetChordWeldSize(g), t = GussetThickness(g);
  // Butt welds lie on the plate's side of the chord only, so the outer lengths count for fillet
  // welds alone.
  double la = ChordWeldAInner, lb = ChordWeldBInner;
  if (!butt) {
    la += ChordWeldAOuter;
    lb += ChordWeldBOuter;
    const double least = std::max(40.0, 10 * a);
    const auto tooShort = [&](double l) { return GussetPositive(l) && l < least; };
    const auto tooLong = [&](double l) { return GussetPositive(l) && l > 100 * a; };
    if (tooShort(ChordWeldAOuter) || tooShort(ChordWeldAInner)) SetStatus(Status, kStatusWeldTooShort);
    if (tooLong(ChordWeldAOuter) || tooLong(ChordWeldAInner)) SetStatus(Status, kStatusWeldTooLong);
    if (tooShort(ChordWeldBInner) || tooShort(ChordWeldBOuter)) SetStatus(Status, kStatusWeldTooShort);
    if (tooLong(ChordWeldBInner) || tooLong(ChordWeldBOuter)) SetStatus(Status, kStatusWeldTooLong);
  }
  if (!GussetPositive(la + lb) || ChordConnA == nullptr || ChordConnB == nullptr) {
    // No weld to either chord: no chord check is made, and the values of an
    // earlier layout must not stand as this one's.
    ChordCheckA = ChordCheckB = {};
    return;
  }
  // The forces of every bar on the plate, in node axes.
  double sumM = 0, sumFx = 0, sumFy = 0;
  for (const auto& c : context.Node.Header.Connections) {
    if (c->Kind != kKindGusset) continue;
    sumM += c->M1;
    const dk::Point2 f = GussetToNode(*c, {c->N1, c->V1});
    sumFx += f.x;
    sumFy += f.y;
  }
  // Welds of 300 and 100 take 0.75 and 0.25 of the sums. The test above guarantees a positive
  // total.
  const double shareA = la / (la + lb), shareB = lb / (la + lb);
  const dk::Point2 fa = GussetToBar(*ChordConnA, {shareA * sumFx, shareA * sumFy});
  const dk::Point2 fb = GussetToBar(*ChordConnB, {shareB * sumFx, shareB * sumFy});
  ChordShearA = fa.x;
  ChordNormalA = fa.y;
  ChordShearB = fb.x;
  ChordNormalB = fb.y;
  ChordMomentA = shareA * sumM;
  ChordMomentB = shareB * sumM;

  // The product is 0 as soon as one height or the thickness is, and then neither chord is checked.
  const bool plate = dk::FloatSign(GussetH1(g) * GussetH2(g) * t) != 0;
  const TPolacz0& ca = *ChordConnA;
  const TPolacz0& cb = *ChordConnB;
  // The plate lies below the first chord, so a negative normal force pulls it off; it lies above
  // the second, where the sign is the opposite.
  const GussetChordSide sideA{ChordWeldAOuter, ChordWeldAInner, ca.YMax, ca.YMin, ChordShearA, ChordNormalA,
                        GussetL1(g), ChordNormalA < 0};
  const GussetChordSide sideB{ChordWeldBOuter, ChordWeldBInner, cb.YMin, cb.YMax, ChordShearB, ChordNormalB,
                        GussetL2(g), ChordNormalB > 0};
  const bool checkA = plate && ca.Kind != kKindGusset;
  const bool checkB = plate && cb.Kind != kKindGusset;
  double xw = 0, zw = 0;
  if (checkA) {
    ChordWeldCentre(sideA, butt, butt, xw, zw);
    // Moves the moment from the node to the weld centre; 0.001 turns mm into m. With zw = -50,
    // shear 100, xw = 130 and normal -20 it adds 0.001 * (-5000 + 2600) = -2.4.
    ChordMomentA += 0.001 * (zw * ChordShearA - xw * ChordNormalA);
  }
  if (checkB) {
    ChordWeldCentre(sideB, butt, butt, xw, zw);
    ChordMomentB += 0.001 * (zw * ChordShearB - xw * ChordNormalB);
  }
  const double kappa = GussetChordKappa(designkernel::SteelYieldPoint(g.Material, t));
  if (checkA && CheckChordWeld(sideA, ChordMomentA, butt, layout, a, t, kappa, fd, ChordCheckA)) {
    SetStatus(Status, kStatusChordWelds);
  }
  if (checkB && CheckChordWeld(sideB, ChordMomentB, butt, layout, a, t, kappa, fd, ChordCheckB)) {
    SetStatus(Status, kStatusChordWelds);
  }
}

// Checks weld sizes, lengths and stresses of this bar, then the chord welds. The result is true on
// each way out, faults included, so the verdict has to be read from Status.
bool TPolaczBlWz::VerifyIn(KindContext& context) {
  // An earlier pass is dropped before the new check, while faults found by CalculateKind are kept.
  if (Status == kStatusCorrect) Status = 0;
  GussetRecord& g = TheNodeGusset(context);
  const double t = GussetThickness(g);
  const double s = OrientationSign();

  // Weld sizes: at least 3 mm and 0.2 t of the thickest part, at most
  // 16 mm and the thinnest part itself.
  const auto tooThin = [&](double a, double w1, double w2) {
    // The share of the thickest part is capped at 10, so parts above 50 ask for no more; a part of
    // 20 asks for 4.
    return a < 3.0 || a < std::min(10.0, 0.2 * std::max({w1, w2, t}));
  };
  const auto tooThick = [&](double a, double w1, double w2) {
    double least = t;
    if (GussetPositive(w1)) least = std::min(least, w1);
    if (GussetPositive(w2)) least = std::min(least, w2);
    return a > 16 || a > least;
  };
  if (tooThin(Ag, WallUpper1, WallUpper2) || tooThin(Ad, WallLower1, WallLower2)) {
    SetStatus(Status, kStatusThroatTooSmall);
  }
  if (tooThick(Ag, WallUpper1, WallUpper2) || tooThick(Ad, WallLower1, WallLower2)) {
    SetStatus(Status, kStatusThroatTooLarge);
  }
  WeldArea = WeldJx = WeldJz = TauN = TauM = WeldStressMax = 0;
  if (!GussetPositive(WeldLenUpper1) && !GussetPositive(WeldLenLower1) && !GussetPositive(WeldLenUpper2) && !GussetPositive(WeldLenLower2)) {
    SetStatus(Status, kStatusNoWelds);
    // The check stops here: the chords' welds are not checked either, and
    // what an earlier run left there is no result of this one.
    ChordMomentA = ChordShearA = ChordNormalA = ChordMomentB = ChordShearB = ChordNormalB = 0;
    ChordCheckA = ChordCheckB = {};
    return true;
  }

  struct Line {
    double z, wall, length, size;
  };
  // Shifts each line from the wall's surface to the middle of its throat, outwards by half the
  // weld size.
  const std::array<Line, 4> lines{{{ZUpper1 + Ag / 2, WallUpper1, WeldLenUpper1, Ag},
                                   {ZLower1 - Ad / 2, WallLower1, WeldLenLower1, Ad},
                                   {ZUpper2 + Ag / 2, WallUpper2, WeldLenUpper2, Ag},
                                   {ZLower2 - Ad / 2, WallLower2, WeldLenLower2, Ad}}};
  const auto shortSide = [](const Line& up, const Line& low) {
    return (GussetPositive(up.wall) && up.length < std::max(40.0, 10 * up.size)) ||
           (GussetPositive(low.wall) && low.length < std::max(40.0, 10 * low.size));
  };
  const auto longSide = [](const Line& up, const Line& low) {
    return (GussetPositive(up.wall) && up.length > 100 * up.size) || (GussetPositive(low.wall) && low.length > 100 * low.size);
  };
  if (shortSide(lines[0], lines[1]) || shortSide(lines[2], lines[3])) SetStatus(Status, kStatusWeldTooShort);
  if (longSide(lines[0], lines[1]) || longSide(lines[2], lines[3])) SetStatus(Status, kStatusWeldTooLong);

  // The fillet weld group; a line of length 0 adds nothing.
  double sumZ = 0, sumX = 0;
  for (const Line& l : lines) {
    if (!GussetPositive(l.wall)) continue;
    WeldArea += l.size * l.length;
    sumZ += l.z * l.size * l.length;
    sumX += l.size * l.length * l.length / 2;
  }
  // The centre is rounded here, and the second moments and levers below all use the rounded value.
  WeldCentroidZ = WeldArea != 0 ? designkernel::RoundHalfEven(sumZ / WeldArea) : 0;
  WeldCentroidX = WeldArea != 0 ? designkernel::RoundHalfEven(sumX / WeldArea) : 0;
  for (const Line& l : lines) {
    if (!GussetPositive(l.wall)) continue;
    WeldJx += l.size * std::pow(l.length, 3) / 12 + l.size * l.length * std::pow(l.length / 2 - WeldCentroidX, 2);
    WeldJz += l.length * std::pow(l.size, 3) / 12 + l.size * l.length * std::pow(l.z - WeldCentroidZ, 2);
  }

  const fs::TPrzekroj& section = GussetSection(SectionIndex);
  ButtResistance = 0;
  if (GussetPositive(ButtThickness)) {
    // The eccentricity divides by the axial force, so a butt joint without one cannot be rated and
    // its resistance stays 0.
    if (N1 == 0) {
      SetStatus(Status, kStatusNoAxialForce);
    } else {
      const double fdb =
          std::min(designkernel::SteelFd(section.Material, ButtThickness), designkernel::SteelFd(g.Material, t));
      const double beta = ButtAngle * fk::kDegToRad;
      const double tb = std::min(t, ButtThickness);
      // Middle of the joint less the offset that stands for the moment. A joint from -40 to 60 has
      // its middle at 10; with s = 1, M1 = 0.5 and N1 = 50 the moment takes off 10 and leaves 0.
      ButtEcc = (ButtZMax + ButtZMin) / 2 - s * M1 / N1 * 1000;
      const double lc = (ButtZMax - ButtZMin) / std::cos(beta);
      ButtArea = tb * lc;
      ButtModulus = tb * lc * lc / 6;
      // Share of the axial part in the normal stress: 1 with no eccentricity, and 1/2 when it is a
      // sixth of the length.
      ButtNu = 1 / (std::fabs(ButtEcc) * ButtArea / ButtModulus + 1);
      ButtAlphaPerp = N1 > 0 ? std::max(0.0, 1 - 0.15 * ButtNu) : 1.0;
      ButtAlphaPar = 0.6;
      // The root holds the reduced stress per unit of force, so dividing the strength by it gives
      // the axial force the joint can bear.
      ButtResistance = 0.001 * fdb /
                       std::sqrt(std::pow((ButtEcc / ButtModulus + std::cos(beta) / ButtArea) / ButtAlphaPerp, 2) +
                                 std::pow((std::sin(beta) / ButtArea) / ButtAlphaPar, 2));
    }
  }
  if (ButtResistance < std::fabs(N1)) {
    // The butt joint takes its full resistance first and the fillet welds the rest, with the sign
    // of N1 kept: -300 against 200 leaves -100.
    WeldForce = N1 - dk::FloatSign(N1) * ButtResistance;
    WeldMoment = 0.001 * WeldCentroidZ * WeldForce - s * M1;
  } else {
    WeldForce = WeldMoment = 0;
  }

  TauN = WeldArea != 0 ? WeldForce / WeldArea * 1000 : 0;
  for (const Line& l : lines) {
    if (!GussetPositive(l.wall)) continue;
    // Stress from the moment grows with the distance from the centre, so only the two ends of each
    // line need testing.
    for (const double x : {l.length, 0.0}) {
      const double dz = l.z - WeldCentroidZ, dx = x - WeldCentroidX;
      const double r = std::hypot(dz, dx);
      if (r == 0) continue;
      const double tauM = WeldMoment * r / (WeldJx + WeldJz) * 1e6;
      // The moment's stress acts square to the radius. The axial stress is split into a part along
      // that direction, added directly, and a part along the radius.
      const double tau = std::hypot(TauN * dz / r + tauM, TauN * dx / r);
      if (tau > WeldStressMax) {
        WeldStressMax = tau;
        TauM = tauM;
        RMax = r;
        DirZMax = dz / r;
        DirXMax = dx / r;
      }
    }
  }

  double thinnest = kGussetFar, thickest = 0;
  for (const double w : {WallUpper1, WallLower1, WallUpper2, WallLower2}) {
    if (!GussetPositive(w)) continue;
    thinnest = std::min(thinnest, w);
    thickest = std::max(thickest, w);
  }
  if (thinnest >= kGussetFar) thinnest = 0;
  // The coefficients fall as the yield point rises, so the larger of the two picks the more
  // cautious pair.
  const double re = std::max(designkernel::SteelYieldPoint(section.Material, thinnest),
                             designkernel::SteelYieldPoint(g.Material, t));
  std::tie(AlphaPerp, AlphaPar) = GussetFilletCoefficients(re);
  const double fd = std::min(designkernel::SteelFd(section.Material, thickest), designkernel::SteelFd(g.Material, t));
  // Where a butt joint shares the force, the fillet welds may use only half of their strength.
  const double k = GussetPositive(ButtThickness) ? 0.5 : 1.0;
  if (WeldStressMax > AlphaPerp * fd * k) SetStatus(Status, kStatusWeldsOverstressed);
  if (std::fabs(TauN) > AlphaPar * fd * k) SetStatus(Status, kStatusWeldsOverstressed);

  VerifyChordWelds(context, g, fd);
  // Passed on whatever the checks found, so the outcome rests on SetStatus keeping a fault already
  // recorded.
  SetStatus(Status, kStatusCorrect);
  return true;
}

}  // namespace jointdes::checks

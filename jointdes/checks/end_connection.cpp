/*
 * Places a bar's end plate joint against a supporting bar, finds the wall it bears on, then sizes
 * and checks the weld group and the rib welds. CalculateJoint comes first, since it sets the
 * angles, the cut and the support section that CalculateSupportWalls and RebuildWelds read.
 * CheckWeldGroup rebuilds the welds from that cut, gives them walls and throats, sums area,
 * centroid and principal moments, and passes these to CheckWeldPoints for the governing stresses.
 * CheckRibWelds relies on the wall thickness and length left by CalculateSupportWalls. The
 * supporting and own section walls pass through the same lists in the context, so the later step
 * replaces the earlier walls. Problems found by the checks go into Status.
 */
#include "jointdes/checks/end_connection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "designkernel/plane_geometry.h"
#include "designkernel/property_functions.h"
#include "designkernel/section_walls.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/profile_records.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/stream_version.h"

namespace jointdes::checks {

namespace fs = framecalc::sections;
namespace fk = framecalc::kernel;

namespace dk = designkernel;

namespace {

constexpr double kNone = 1e10;  // start of the smallest-thickness searches

double Sgn(double x) { return dk::FloatSign(x); }

// A wall lies at a level when both its ends are nearer than 0.6 t.
bool WallAtLevel(const designkernel::TScianka& wall, double level) {
  // The limit admits a line half a thickness inside the face: for t = 10 it lies 5 away, under the
  // limit of 6. Testing both ends keeps out a web that only touches the level with one end.
  const double limit = 0.6 * wall.Thickness;
  return std::fabs(wall.Y1 - level) < limit && std::fabs(wall.Y2 - level) < limit;
}

// Running sums of the weld group.
struct GroupSums {
  // Ax and Ay are area-weighted coordinate sums, not areas; divided by the weld area they give Xc
  // and Yc. Ixy may only be summed once that centroid is known.
  double Ax = 0, Ay = 0, Ixy = 0;
  double Xc = 0, Yc = 0;
};

// Divides by the length, so callers must turn away zero-length welds first. The throat is laid off
// on this side: a weld from (0,0) to (10,0) has the normal (0,1).
Point2 LeftNormal(const TSpoina& w, double length) {
  return {-(w.End.y - w.Start.y) / length, (w.End.x - w.Start.x) / length};
}

// Shear goes to welds within about 10 degrees of the y axis, as the sine of that slope is below
// 0.17. The length is tested first to keep the division defined.
bool CarriesShear(const TSpoina& w) {
  const double L = WeldLength(w);
  return Sgn(L) != 0 && std::fabs(w.End.x - w.Start.x) / L < 0.17;
}

// Area between an ellipse with half-axes rx, ry and the one larger by a; rx = ry = 50 and a = 4
// give about 1307.
double RingArea(double rx, double ry, double a) { return fk::kPi * (rx + a) * (ry + a) - fk::kPi * rx * ry; }

// The group's second moments about its centroid (Xc, Yc); Ixy is summed into
// the sums.
std::pair<double, double> WeldGroupMoments(const std::vector<EndWeld>& welds, GroupSums& sums) {
  // Expects the centroid in sums and Ixy still at zero, because the loop adds to it. Welds without
  // throat or length are skipped just as in the area sums, so both describe the same group.
  double Ix = 0, Iy = 0;
  for (const EndWeld& ew : welds) {
    const TSpoina& w = ew.Weld;
    const double a = ew.Throat;
    if (Sgn(a) <= 0) continue;
    if (w.Kind == kWeldCircular) {
      // For a circular weld Start is the centre and End holds the two half-axes, not a second
      // point.
      const double rx = w.End.x, ry = w.End.y;
      const double Aw = RingArea(rx, ry, a);
      // Outer ellipse minus inner one, then the ring's area times the squared distance of its
      // centre from the group's centroid.
      Ix += fk::kPi / 4 * ((rx + a) * std::pow(ry + a, 3) - rx * std::pow(ry, 3)) + Aw * std::pow(w.Start.y - sums.Yc, 2);
      Iy += fk::kPi / 4 * (std::pow(rx + a, 3) * (ry + a) - std::pow(rx, 3) * ry) + Aw * std::pow(w.Start.x - sums.Xc, 2);
      sums.Ixy += Aw * (w.Start.x - sums.Xc) * (w.Start.y - sums.Yc);
      continue;
    }
    const double L = WeldLength(w);
    if (Sgn(L) == 0) continue;
    const Point2 n = LeftNormal(w, L);
    const double theta = dk::AngleDeg(w.End.x - w.Start.x, w.End.y - w.Start.y) * fk::kDegToRad;
    // Moments of the weld strip about its own long and short axes, turned by theta below. With L =
    // 100 and a = 4, Iv is about 333333 against Iu of 533; at 90 degrees Ix takes all of Iv.
    const double Iu = L * a * a * a / 12, Iv = a * L * L * L / 12;
    const double Im = (Iu + Iv) / 2, Id = (Iu - Iv) / 2;
    // The strip's middle lies half a throat to the left of the weld line.
    const double xm = (w.Start.x + w.End.x) / 2 + n.x * a / 2;
    const double ym = (w.Start.y + w.End.y) / 2 + n.y * a / 2;
    Ix += Im + Id * std::cos(2 * theta) + L * a * (ym - sums.Yc) * (ym - sums.Yc);
    Iy += Im - Id * std::cos(2 * theta) + L * a * (xm - sums.Xc) * (xm - sums.Xc);
    sums.Ixy += -Id * std::sin(2 * theta) + L * a * (xm - sums.Xc) * (ym - sums.Yc);
  }
  return {Ix, Iy};
}

// The position in this table is the language number, so the order must stay as it is.
constexpr std::array<const char*, 5> kLanguageSuffixes{"_p", "_e", "_f", "_g", "_r"};
constexpr std::size_t kMaxTemplateName = 100;

}  // namespace

double WeldLength(const TSpoina& w) { return std::hypot(w.End.x - w.Start.x, w.End.y - w.Start.y); }

EndWeldList EndWeldsOf(const TSpoinaList& layout) {
  EndWeldList welds;
  welds.reserve(layout.size());
  for (const TSpoina& w : layout) welds.push_back({w, 0, w.PlateValue});
  return welds;
}

Point2 WeldNormal(const TSpoina& w) {
  const double l = WeldLength(w);
  return l > 0 ? Point2{-(w.End.y - w.Start.y) / l, (w.End.x - w.Start.x) / l} : Point2{0, 0};
}

std::string EndTemplateName(const char* prefix, std::int32_t language) {
  if (language < 0 || language >= static_cast<std::int32_t>(kLanguageSuffixes.size())) {
    throw std::out_of_range("report language " + std::to_string(language));
  }
  std::string name = std::string(prefix) + kLanguageSuffixes[static_cast<std::size_t>(language)] + ".rtf";
  // The limit counts the suffix and extension too, which leaves 94 characters for the prefix.
  if (name.size() > kMaxTemplateName) name.resize(kMaxTemplateName);
  return name;
}

// --- rules of the welds ---

PrincipalAxes WeldPrincipalAxes(double Ix, double Iy, double Ixy) {
  const double Im = (Ix + Iy) / 2;
  double phi = 0;
  // Equal moments would divide by zero in the arctangent. The axes then lie at 45 degrees, on the
  // side given by the sign of Ixy, or stay unturned when Ixy is zero as well.
  if (Sgn(Ix - Iy) == 0) {
    phi = -45.0 * Sgn(Ixy / Im);
  } else {
    phi = std::atan(-2 * Ixy / (Ix - Iy)) / 2 * fk::kRadToDeg;
    // The arctangent stays within 45 degrees of the x axis, which belongs to the smaller moment
    // when Ix < Iy. A quarter turn keeps phi on the axis of I1: Ix = 100, Iy = 300, Ixy = 0 gives
    // 90 degrees with I1 = 300.
    if (Sgn(Ix - Iy) < 0) phi = Sgn(phi) != 0 ? phi - 90 * Sgn(phi) : phi + 90;
  }
  // I1 and I2 come from the unrounded moments, so rounding phi does not change them.
  const double R = std::sqrt(Ixy * Ixy + (Ix - Iy) * (Ix - Iy) / 4);
  return {designkernel::RoundToDigits(0, phi), Im + R, Im - R};
}

double EndWeldThroat(bool inMm, double size, double ratio, double wallT, double referenceT, double beta) {
  // A size given in mm is not clamped here; ThroatLimitStatus reports it if it is out of range.
  if (inMm) return Sgn(wallT) * size;
  const double tmax = std::max(referenceT, wallT);
  const double tmin = std::min(referenceT, wallT);
  // The upper limit is applied last and wins. Ratio 0.6, wall 5, reference 30 and beta 0.7 give 3,
  // raised to 6, then cut to 3.5 and rounded to 4. A wall of zero ends at zero in the same way.
  double a = dk::RoundHalfEven(ratio * wallT);
  const double amin = std::max(3.0, std::min(0.2 * tmax, 10.0));
  if (a < amin) a = dk::RoundHalfEven(amin);
  const double amax = std::min(beta * tmin, 16.0);
  if (a > amax) a = dk::RoundHalfEven(amax);
  return a;
}

std::int32_t ThroatLimitStatus(double a, double tmax, double tmin, double beta) {
  // The lower limit is tested first, so a throat that breaks both limits reports as too small. For
  // tmax = 20, tmin = 10 and beta = 0.7 the accepted range is 3.5 to 7.5.
  if (Sgn(a - 2.5) < 0 || Sgn(a - (std::min(0.2 * tmax, 10.0) - 0.5)) < 0) return kStatusThroatTooSmall;
  if (Sgn(a - 16.5) > 0 || Sgn(a - (beta * tmin + 0.5)) > 0) return kStatusThroatTooLarge;
  return 0;
}

double WeldKappa(double Re) {
  // The bounds belong to the lower step: 255 still gives 0.7, anything above it 0.85.
  if (Re <= 255) return 0.7;
  if (Re <= 355) return 0.85;
  return 1.0;
}

// --- the connection ---

void TEndConnection::SetEndDefaults() {
  PlateH1 = 10;
  PlateH2 = 10;
  PlateS1 = 10;
  PlateS2 = 10;
  // Null when the material library is too short; WriteEndBody then stores 0.
  PlateMaterial = DefaultPlateSteel();
  KindValues = {0, 0};
}

fs::TPrzekroj& TEndConnection::OwnSection() const { return ConnectionSectionAt(SectionIndex); }

// --- binding to the bar and the report's template ---

void TEndConnection::BindToBar() {
  TPolacz0::BindToBar();
  FindSupportingBar();
}

// --- the stored body ---

void TEndConnection::ReadEndBody(platform::BinaryReader& in) {
  const std::uint16_t version = fs::StreamVersion();
  // The record holds the bar's number, not its index, so the node must already have its bars when
  // this runs.
  SupportingBar = BarIndexOfNumber(Node(), in.I16());
  Bisector = in.U8();
  PlateThickness.Read(in);
  PlateH1.Read(in);
  PlateH2.Read(in);
  PlateS1.Read(in);
  PlateS2.Read(in);
  PlateMaterial = ReadPlateSteel(in);
  Stiff1.Read(in);
  // Records of versions 110 to 124 hold no such block. Reading it there would shift every later
  // field; the member keeps its present value instead.
  if (version < kNoFlangeBlockFirstVersion || version > kNoFlangeBlockLastVersion) Stiff1Flange.Read(in);
  Stiff2.Read(in);
  Stiff2Flange.Read(in);
  SupportWallT1 = in.Real48();
  KindValues[0] = in.Real48();
  KindValues[1] = in.Real48();
  RibWeld = in.Real48();
  SupportWallLength = in.Real48();
}

void TEndConnection::WriteEndBody(platform::BinaryWriter& out) const {
  // Must match the reading order of ReadEndBody. Fields take 2 + 1 + 30 + 2 + 72 + 30 bytes, with
  // the first flange block always present and the material as a 16-bit number, so the result suits
  // only readers of version 300 or later.
  out.I16(StoredBarNumber(Node(), SupportingBar));
  out.U8(Bisector);
  PlateThickness.Write(out);
  PlateH1.Write(out);
  PlateH2.Write(out);
  PlateS1.Write(out);
  PlateS2.Write(out);
  out.U16(PlateMaterial != nullptr ? PlateMaterial->FNumer : 0);
  Stiff1.Write(out);
  Stiff1Flange.Write(out);
  Stiff2.Write(out);
  Stiff2Flange.Write(out);
  out.Real48(SupportWallT1);
  out.Real48(KindValues[0]);
  out.Real48(KindValues[1]);
  out.Real48(RibWeld);
  out.Real48(SupportWallLength);
}

void TEndConnection::CalculateJoint(KindContext& context, const JointRule& rule) {
  TPolacz0::Calculate(context);
  if (Offset < 0) Offset = 0;

  const std::vector<NodeBar>& bars = context.Node.Bars;
  TPolacz0* partner = nullptr;
  // SupportingBar counts from 1, and 0 means none. The bar is then treated as meeting its own
  // section in a straight line.
  if (SupportingBar == 0) {
    SupportSection = SectionIndex;
    SupportAngle = 180;
    SupportingConnection = nullptr;
  } else {
    const NodeBar& bar = bars.at(static_cast<std::size_t>(SupportingBar - 1));
    // A bar may have a different section at each end; the one at this node is needed.
    SupportSection = bar.FirstNode == context.Node.NodeNumber ? bar.SectionFirst : bar.SectionSecond;
    SupportingConnection = FindConnectionOfBar(Node(), SupportingBar);
    partner = SupportingConnection;
    if (partner != nullptr) {
      // Turning the partner's direction into this bar's axes gives a signed angle, whose sign
      // later selects edges and extents.
      Point2 v = partner->Direction;
      dk::RotateToAxis(v, Direction.x, Direction.y);
      SupportAngle = dk::AngleDeg(v.x, v.y);
    } else {
      // A supporting bar without a connection gives no angle: the joint is
      // made as without one.
      SupportAngle = 180;
    }
  }
  if (SupportingBar == BarIndex) SupportAngle = 180;
  // Near-straight joints are forced onto the bisector, which keeps them away from the divisions by
  // sin(angle) below. Joints without a partner have 180 degrees and so land here too. The input
  // switch itself is overwritten and would be stored as 1.
  if (std::fabs(SupportAngle) > 150) Bisector = 1;

  const double angle = SupportAngle * fk::kDegToRad;
  if (Bisector != 0) {
    // Halves the angle between the bars: 180 gives a square cut of 0, 90 gives 45, and -120 gives
    // -30.
    CutAngle = 90 * Sgn(SupportAngle) - SupportAngle / 2;
  } else if (partner != nullptr) {
    // Without the bisector this bar is cut parallel to the partner's facing edge: an edge at 90
    // degrees needs no skew, one at 60 needs 30.
    Point2 edge = SupportAngle >= 0 ? partner->LowerEdgeDirection : partner->UpperEdgeDirection;
    dk::RotateToAxis(edge, Direction.x, Direction.y);
    const double b = dk::AngleDeg(edge.x, edge.y);
    CutAngle = 90 * Sgn(b) - b;
  }

  const bool startsHere = OrientationSign() > 0;
  if (partner != nullptr) {
    partner->SupportAngle = -SupportAngle;
    if (Bisector == 0) {
      partner->CutAngle = 0;
      const bool below = SupportAngle < 0;
      const double S = below ? partner->YMax : partner->YMin;
      const double s = below ? YMax : YMin;
      const double h = below ? (startsHere ? PlateH1 : PlateH2) : (startsHere ? PlateH2 : PlateH1);
      // Distance along this bar from the node to the partner's face: an extent of 100 gives 100 at
      // a right angle and 200 at 30 degrees.
      Offset = std::fabs(S / std::sin(angle));
      // The partner must run on past the node to cover this bar's depth and the plate's overhang.
      // At a right angle, with s = 80 and h = 10, X is -90. It only replaces a larger distance, so
      // a longer extension already set stays.
      const double X = -std::fabs(s / std::sin(angle)) - S / std::tan(angle) - h;
      if (!rule.UsedFromPlateAlways) OffsetAtCalc = Offset;
      if (X < partner->Offset) partner->Offset = X;
    } else {
      // Mirrors the cut for the other bar. For a support angle of 120 the cut is 30 and this gives
      // 330, which the cosine takes as -30.
      partner->CutAngle = CutAngle + SupportAngle + 180;
      const double behind = rule.PlateDepth / std::cos(partner->CutAngle * fk::kDegToRad);
      // Up to 176 degrees the cuts meet at the node, so this end's distance is dropped. Closer to
      // straight the joint may be shifted along the line, and the partner follows: Offset = 50 and
      // behind = 5 put it at -45.
      if (std::fabs(SupportAngle) <= 176) {
        Offset = 0;
        partner->Offset = behind;
      } else {
        partner->Offset = behind - Offset;
      }
      if (!rule.UsedFromPlateAlways) OffsetAtCalc = rule.PlateDepth / std::cos(CutAngle * fk::kDegToRad) + Offset;
    }
    // The partner's angles and Offset must be set before its own calculation runs. If it rests on
    // this bar in turn, its distance is only copied.
    if (partner->SupportingBar == BarIndex) {
      partner->OffsetAtCalc = partner->Offset;
    } else {
      CalculateSupporting(context, *partner);
    }
  }
  // Comes last because it needs the final Offset, and stands outside the partner block to cover a
  // joint without one.
  if (rule.UsedFromPlateAlways) OffsetAtCalc = rule.PlateDepth / std::cos(CutAngle * fk::kDegToRad) + Offset;
}

void TEndConnection::CalculateSupportWalls(KindContext& context) {
  // On the bisector there is no supporting wall to bear on, so the plate stands in for it. Zeroed
  // ribs make CheckRibWelds return early.
  if (Bisector != 0) {
    SupportWallT1 = PlateThickness;
    KindValues = {0, 0};
    return;
  }
  fs::TPrzekroj& section = ConnectionSectionAt(SupportSection);
  double fd = 0, governing = 0;
  designkernel::BuildSectionWalls(section, context.Walls, context.Holes, context.InternalWalls, 0, 1, fd, governing);
  const std::vector<NodeBar>& bars = context.Node.Bars;
  bool supportStarts = true;
  if (SupportingBar >= 1 && SupportingBar <= static_cast<std::int32_t>(bars.size())) {
    supportStarts = bars[static_cast<std::size_t>(SupportingBar - 1)].FirstNode == context.Node.NodeNumber;
  }
  // The face the plate bears on looks towards this bar.
  const bool faceAtBottom = (SupportAngle > 0) == supportStarts;
  const double face = faceAtBottom ? section.MinY : section.MaxY;
  const double far = faceAtBottom ? section.MaxY : section.MinY;
  double length = 0, faceT = kNone, farT = kNone;
  for (const auto& wall : context.Walls) {
    if (WallAtLevel(*wall, face)) {
      length += wall->Length;
      faceT = std::min(faceT, wall->Thickness);
    }
    if (WallAtLevel(*wall, far)) farT = std::min(farT, wall->Thickness);
  }
  // A negative length is an input to be kept; CheckRibWelds uses its absolute value.
  if (Sgn(SupportWallLength) >= 0) SupportWallLength = length;
  // With no wall at the face, a positive thickness gives way to the plate's, while zero stays zero
  // and lets SizeWelds report the missing wall.
  if (faceT < kNone) {
    SupportWallT1 = faceT;
  } else if (SupportWallT1 > 0) {
    SupportWallT1 = PlateThickness;
  }
  SupportWallT2 = Sgn(farT - kNone) == 0 ? SupportWallT1 : farT;
}

void TEndConnection::RebuildWelds() {
  // Starts from a fresh list, so earlier throats and walls are lost and SizeWelds has to run
  // again.
  TSpoinaList layout;
  EndPlates plates;
  plates.UpperStiffener = {Stiff1T(), Stiff1C(), Stiff1L()};
  plates.LowerStiffener = {Stiff2T(), Stiff2C(), Stiff2L()};
  plates.UpperFlange = {Stiff1Tf(), Stiff1Bf(), Stiff1Flange.C};
  plates.LowerFlange = {Stiff2Tf(), Stiff2Bf(), Stiff2Flange.C};
  BuildWeldLayout(layout, SectionIndex, CutAngle, plates);
  Welds = EndWeldsOf(layout);
}

bool TEndConnection::CheckWeldGroup(KindContext& context, const WeldCheckRule& rule) {
  RebuildWelds();
  fs::TPrzekroj& section = OwnSection();
  // Throats must exist before the sums, since a weld with zero throat counts for nothing in them.
  SizeWelds(context, rule, section);

  // Area and centroid.
  WeldIx = WeldIy = WeldArea = ShearArea = 0;
  NormalRatio = ReducedRatio = 0;
  GroupSums sums;
  for (const EndWeld& ew : Welds) {
    const TSpoina& w = ew.Weld;
    const double a = ew.Throat;
    if (Sgn(a) <= 0) continue;
    if (w.Kind == kWeldCircular) {
      const double Aw = RingArea(w.End.x, w.End.y, a);
      sums.Ax += Aw * w.Start.x;
      sums.Ay += Aw * w.Start.y;
      WeldArea += Aw;
      // A ring's shear area is an allowance of 4 a r on the larger half-axis, not its full area: r
      // = 50 and a = 4 give 800.
      ShearArea += 4 * a * std::max(w.End.x, w.End.y);
      continue;
    }
    const double L = WeldLength(w);
    if (Sgn(L) == 0) continue;
    const Point2 n = LeftNormal(w, L);
    const double Aw = L * a;
    sums.Ax += Aw * ((w.Start.x + w.End.x) / 2 + n.x * a / 2);
    sums.Ay += Aw * ((w.Start.y + w.End.y) / 2 + n.y * a / 2);
    WeldArea += Aw;
    if (CarriesShear(w)) ShearArea += Aw;
  }
  // Returning here keeps the centroid from being divided by zero. False means that no stresses
  // were computed; an overstressed group still returns true.
  if (Sgn(WeldArea) == 0) {
    SetStatus(Status, kStatusNoWelds);
    return false;
  }
  sums.Xc = sums.Ax / WeldArea;
  sums.Yc = sums.Ay / WeldArea;

  // Second moments about the centroid.
  const auto [Ix, Iy] = WeldGroupMoments(Welds, sums);
  const PrincipalAxes axes = WeldPrincipalAxes(Ix, Iy, sums.Ixy);
  const double phi = axes.Phi * fk::kDegToRad;
  WeldIx = axes.I1;
  WeldIy = axes.I2;
  NormalRatio = ReducedRatio = NormalSigma = SigmaPerp = 0;
  // Splits M1 into components about the principal axes, matching the turned coordinates of the
  // check points.
  MomentX = M1 * std::cos(phi);
  MomentY = -M1 * std::sin(phi);

  CheckWeldPoints(rule, section.Material, {sums.Xc, sums.Yc}, phi);
  if (Sgn(NormalRatio - 1) > 0) SetStatus(Status, kStatusWeldsOverstressed);
  if (Sgn(ReducedRatio - 1) > 0) SetStatus(Status, kStatusWeldsOverstressed);
  return true;
}

// The wall each weld runs along (the section's walls go into the context).
void TEndConnection::FindWeldWalls(KindContext& context, fs::TPrzekroj& section) {
  // The welds lie in the cut plane, where section heights are stretched by 1 / cos: 200 becomes
  // about 231 at a 30 degree cut. Wall and profile heights are divided by c to compare them there.
  const double c = std::cos(CutAngle * fk::kDegToRad);
  double fdUnused = 0, tUnused = 0;
  designkernel::BuildSectionWalls(section, context.Walls, context.Holes, context.InternalWalls, 0, 1, fdUnused,
                                  tUnused);
  for (EndWeld& ew : Welds) {
    const TSpoina& w = ew.Weld;
    if (w.Kind == kWeldCircular) {
      for (const auto& profile : section.Profiles) {
        if (Sgn(w.Start.x - profile->Fx) == 0 && Sgn(w.Start.y - profile->Fy / c) == 0 && w.End.x == profile->Fh / 2) {
          ew.WallT = profile->Fg;
        }
      }
      continue;
    }
    const double L = WeldLength(w);
    for (const auto& wall : context.Walls) {
      // Both wall ends are put into the weld's axes, with x along it from Start and y across it,
      // then ordered by x.
      Point2 p{wall->X1 - w.Start.x, wall->Y1 / c - w.Start.y};
      Point2 q{wall->X2 - w.Start.x, wall->Y2 / c - w.Start.y};
      dk::RotateToAxis(p, w.End.x - w.Start.x, w.End.y - w.Start.y);
      dk::RotateToAxis(q, w.End.x - w.Start.x, w.End.y - w.Start.y);
      if (q.x < p.x) std::swap(p, q);
      const double across = 0.9 * wall->Thickness / c;
      // The wall must run close to the weld line and overlap its length: for L = 100 a wall from
      // 20 to 150 counts, one starting at 100 does not. The last match wins, and without one WallT
      // keeps its value from the layout.
      if (std::fabs(p.y) < across && std::fabs(q.y) < across && Sgn(p.x - L) < 0 && Sgn(q.x) > 0) {
        ew.WallT = wall->Thickness;
      }
    }
  }
}

// The wall each weld runs along, then the throats and their limits.
void TEndConnection::SizeWelds(KindContext& context, const WeldCheckRule& rule, fs::TPrzekroj& section) {
  FindWeldWalls(context, section);
  for (EndWeld& ew : Welds) {
    const double beta = ew.Weld.Hollow != 0 ? 1.0 : 0.7;
    ew.Throat = EndWeldThroat(WeldInMm != 0, WeldSize, WeldRatio, ew.WallT, rule.ReferenceT, beta);
    // A weld along no wall has a throat of zero, so limits based on its thickness would mean
    // nothing.
    if (Sgn(ew.WallT) == 0) continue;
    if (rule.CheckSupportWall && Sgn(SupportWallT1) == 0) SetStatus(Status, kStatusNoSupportWall);
    SetStatus(Status, ThroatLimitStatus(ew.Throat, std::max(rule.ReferenceT, ew.WallT),
                                        std::min(rule.ReferenceT, ew.WallT), beta));
  }
}

// Stresses at the check points of every weld, about the group's centroid and
// principal axes (phi); the governing ones are kept.
void TEndConnection::CheckWeldPoints(const WeldCheckRule& rule, const fs::TMaterial* sectionSteel, Point2 centroid,
                                     double phi) {
  GroupSums sums;
  sums.Xc = centroid.x;
  sums.Yc = centroid.y;
  for (const EndWeld& ew : Welds) {
    const TSpoina& w = ew.Weld;
    const double a = ew.Throat;
    if (Sgn(a) <= 0) continue;
    // The lower strength and the higher yield point of the two parts are paired, which gives the
    // less favourable fd and kappa.
    const double fd = std::min(dk::SteelFd(sectionSteel, ew.WallT), dk::SteelFd(rule.OtherSteel, rule.OtherT));
    const double Re =
        std::max(dk::SteelYieldPoint(sectionSteel, ew.WallT), dk::SteelYieldPoint(rule.OtherSteel, rule.OtherT));
    const double kappa = WeldKappa(Re);
    const bool straight = w.Kind != kWeldCircular;
    // Only welds counted in ShearArea take shear, so that the stresses add up to V1.
    const double tauPar = Sgn(ShearArea) != 0 && (!straight || CarriesShear(w)) ? 1000 * V1 / ShearArea : 0;

    auto checkPoint = [&](const Point2& p) {
      // The factors turn kN and kNm into N and N mm. The stress is split equally on the throat:
      // sigma = 100 without shear gives perp = 70.7 and a root of 141.4, so kappa = 0.7 and fd =
      // 215 make r about 0.46.
      const double sigma = 1000 * N1 / WeldArea + 1e6 * (MomentX * p.y / WeldIx - MomentY * p.x / WeldIy);
      const double perp = sigma / std::sqrt(2.0);
      const double r = kappa * std::sqrt(perp * perp + 3 * (tauPar * tauPar + perp * perp)) / fd;
      if (r > ReducedRatio) {
        ReducedRatio = r;
        SigmaPerp = perp;
        TauPar = tauPar;
        TauPerp = perp;
        Kappa = kappa;
        ReducedWallT = ew.WallT;
        ReducedPoint = p;
      }
      // Compression counts like tension here, hence the absolute value, while NormalSigma keeps
      // the sign.
      if (std::fabs(perp / fd) > NormalRatio) {
        NormalRatio = std::fabs(perp / fd);
        NormalSigma = perp;
        NormalWallT = ew.WallT;
        NormalPoint = p;
      }
    };

    if (straight) {
      const double L = WeldLength(w);
      if (Sgn(L) == 0) continue;
      const Point2 n = LeftNormal(w, L);
      for (const Point2& end : {w.Start, w.End}) {
        // The point is the outer corner of the weld, a full throat off the wall line, moved to the
        // centroid and turned into the principal axes.
        Point2 p{end.x + a * n.x - sums.Xc, end.y + a * n.y - sums.Yc};
        dk::RotateToAxis(p, std::cos(phi), std::sin(phi));
        checkPoint(p);
      }
      continue;
    }
    MomentX = M1 * std::cos(phi);
    MomentY = -M1 * std::sin(phi);
    Point2 centre{w.Start.x - sums.Xc, w.Start.y - sums.Yc};
    dk::RotateToAxis(centre, std::cos(phi), std::sin(phi));
    const double psi = Sgn(MomentX) != 0 ? -std::atan(WeldIx / WeldIy * MomentY / MomentX) : fk::kPi / 2;
    dk::RotateToAxis(centre, std::cos(psi), std::sin(psi));
    const double rx = w.End.x, ry = w.End.y;
    // Radius of the ellipse in the given direction; with equal half-axes it is simply that radius
    // at any angle.
    const double r = 1 / std::sqrt(std::pow(std::cos(phi + psi) / rx, 2) + std::pow(std::sin(phi + psi) / ry, 2));
    for (const double side : {1.0, -1.0}) {
      // Two opposite points on the outer edge, turned back by psi because checkPoint expects
      // principal axes.
      Point2 p{centre.x, centre.y + side * (r + a)};
      dk::RotateToAxis(p, std::cos(psi), -std::sin(psi));
      checkPoint(p);
    }
  }
}

void TEndConnection::CheckRibWelds(const KindContext& context) {
  RibForce = RibKappa = RibStress = 0;
  const double g1 = RibT1(), g2 = RibT2();
  const double ar = RibWeld;
  // Without ribs, wall length or throat there is nothing to check, and the results stay at zero.
  if (!((Sgn(g1) > 0 || Sgn(g2) > 0) && Sgn(SupportWallLength) != 0 && Sgn(ar) != 0)) return;
  const double tmax = std::max(SupportWallT1, std::max(g1, g2));
  if (Sgn(ar - 2.5) < 0 || Sgn(ar - (std::min(0.2 * tmax, 10.0) - 0.5)) < 0) {
    SetStatus(Status, kStatusRibThroatTooSmall);
  }
  double tmin = SupportWallT1;
  // A rib that is absent has zero thickness and must not pull the minimum down.
  if (g1 > 0) tmin = std::min(tmin, g1);
  if (g2 > 0) tmin = std::min(tmin, g2);
  if (Sgn(ar - 16.5) > 0 || Sgn(ar - (0.7 * tmin + 0.5)) > 0) SetStatus(Status, kStatusRibThroatTooLarge);

  const fs::TPrzekroj& section = OwnSection();
  const double ht = std::fabs(section.MaxY) + (Sgn(Stiff1Tf()) > 0 ? double(Stiff1C()) : 0.0);
  const double hb = std::fabs(section.MinY) + (Sgn(Stiff2Tf()) > 0 ? double(Stiff2C()) : 0.0);
  // N1 and M1 become a force at the top or bottom edge, the larger one governing. N1 = 100, M1 =
  // 20 and ht = hb = 150 give (15 + 20) / 300 * 1000, about 117 kN.
  RibForce = std::max(std::fabs((0.001 * N1 * hb - M1) / (ht + hb)), std::fabs((0.001 * N1 * ht + M1) / (ht + hb))) * 1000;

  const fs::TMaterial* steel = context.SupportMaterial;
  const double fdr = std::min(dk::SteelFd(steel, SupportWallT1), dk::SteelFd(steel, std::max(g1, g2)));
  double tg = 0;
  if (g1 > 0 && g2 > 0) {
    tg = std::min(g1, g2);
  } else {
    tg = g1 > 0 ? g1 : g2;
  }
  // The thinner rib is used for the yield point and the thicker one for fd above; as steel
  // strength falls with thickness, both choices are on the unfavourable side.
  const double Re = std::max(dk::SteelYieldPoint(steel, SupportWallT1), dk::SteelYieldPoint(steel, tg));
  RibKappa = WeldKappa(Re);
  // The force is shared by two weld lines: 116.7 kN on a = 4 and a length of 150 gives about 97
  // N/mm².
  RibStress = RibForce / ar / std::fabs(SupportWallLength) / 2 * 1000;
  if (Sgn(std::sqrt(2.0) * RibKappa * std::fabs(RibStress) - fdr) > 0) SetStatus(Status, kStatusRibWeldsOverstressed);
  if (Sgn(std::fabs(RibStress) / std::sqrt(2.0) - fdr) > 0) SetStatus(Status, kStatusRibWeldsOverstressed);
}

// --- stored records ---

std::int16_t StoredBarNumber(const ConnectionNode& node, std::int32_t barIndex) {
  if (barIndex == 0) return 0;
  const std::vector<NodeBar>& bars = node.Bars;
  if (barIndex < 1 || barIndex > static_cast<std::int32_t>(bars.size())) {
    throw std::out_of_range("bar index " + std::to_string(barIndex));
  }
  const std::int32_t number = bars[static_cast<std::size_t>(barIndex - 1)].Number;
  // The record has 16 bits for the number, so a larger one is refused instead of being wrapped.
  if (number < -32768 || number > 32767) throw std::out_of_range("bar number " + std::to_string(number));
  return static_cast<std::int16_t>(number);
}

fs::TMaterial* ReadPlateSteel(platform::BinaryReader& in) {
  fs::TMaterial* steel = nullptr;
  std::int32_t wanted = 0;
  // The branches also differ in width, two bytes against one, so a wrong version would misplace
  // all that follows.
  if (fs::StreamVersion() >= kMaterialNumberVersion) {
    wanted = in.U16();
    steel = fs::MaterialList().FindMaterial(wanted, "", fs::kRodzajStal, false);
  } else {
    wanted = in.U8();
    steel = designkernel::NthOfKind(fs::MaterialList(), wanted, fs::kRodzajStal);
  }
  // Callers therefore never get null from here; the error text carries the number that was sought.
  if (steel == nullptr) throw fs::MaterialNotChosenError(fs::MaterialNotChosenText(wanted, ""));
  return steel;
}

fs::TMaterial* DefaultPlateSteel() {
  const fs::TMaterialList& list = fs::MaterialList();
  return list.Count() > 1 ? list.GetMaterial(1) : nullptr;
}

}  // namespace jointdes::checks

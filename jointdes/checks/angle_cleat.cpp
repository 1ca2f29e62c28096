/*
 * Designs and checks a beam end joined by a pair of angle cleats to a girder web or a column face,
 * bolted or welded on the support side. CalculateKind settles the geometry first: offset,
 * supporting wall thickness, cleat length, bolt lines, hole size and spacing limits. VerifyIn then
 * reads those stored results together with the bar forces, works out resistances and stresses, and
 * collects the outcome in Status. BindToBar has to come earlier, because it sets the web profile
 * index that both steps use. The reading constructor and WriteToStream must keep the same field
 * order.
 */
#include "jointdes/checks/angle_cleat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "designkernel/plane_geometry.h"
#include "designkernel/property_functions.h"
#include "designkernel/section_walls.h"
#include "designkernel/six_byte_real.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/profile_records.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/stream_version.h"
#include "jointdes/checks/bolted_end.h"
#include "jointdes/checks/end_connection.h"

namespace jointdes::checks {

namespace fs = framecalc::sections;
namespace fk = framecalc::kernel;

namespace dk = designkernel;

namespace {

constexpr double kNoWall = 1e10;

// Leg widths and thicknesses to a whole mm as the suite rounds: halves to even.
int WholeMm(double x) { return static_cast<int>(designkernel::RoundHalfEven(x)); }

// Sets the data version for a read and puts the old one back however the read ends.
class VersionForRead {
 public:
  explicit VersionForRead(std::uint16_t version) : saved_(fs::StreamVersion()) { fs::SetStreamVersion(version); }
  ~VersionForRead() { fs::SetStreamVersion(saved_); }
  VersionForRead(const VersionForRead&) = delete;
  VersionForRead& operator=(const VersionForRead&) = delete;

 private:
  std::uint16_t saved_;
};

}  // namespace

// --- angle rules ---

double AngleGauge(int n, double w) {
  // The width is rounded before the table is read, so 74.5 becomes 74 and gives 35, while 75 gives
  // 40.
  const int x = WholeMm(w);
  const bool first = n == 1;
  if (x < 30) return 0;
  if (x < 120) {
    if (!first) return 0;
    if (x < 35) return 17;
    if (x < 40) return 18;
    if (x < 45) return 22;
    if (x < 50) return 25;
    if (x < 60) return 30;
    if (x < 75) return 35;
    if (x < 80) return 40;
    if (x < 90) return 45;
    if (x < 100) return 50;
    return 55;
  }
  if (x < 130) return first ? 50 : 80;
  if (x < 150) return first ? 50 : 90;
  if (x < 160) return first ? 50 : 105;
  if (x < 180) return first ? 60 : 115;
  if (x < 200) return first ? 60 : 135;
  return first ? 60 : 150;
}

double LegGauge(int lines, double w) {
  // For two lines this is the middle between them: a 150 mm leg has gauges 50 and 105, so 77.5.
  return lines == 1 ? AngleGauge(1, w) : (AngleGauge(1, w) + AngleGauge(2, w)) / 2;
}

double MaxHoleForAngle(double w, double t) {
  const int x = WholeMm(w);
  const int th = WholeMm(t);
  if (x < 30) return 0;
  if (x < 35) return 9;
  if (x < 45) return 11;
  if (x < 60) return 13;
  if (x < 65) return 17;
  if (x < 75) return th >= 9 ? 21 : 17;
  // Thickness steps the limit as well as width: a 75 mm leg takes 17 at 7 mm thick, 21 at 8 mm and
  // 23 from 12 mm.
  if (x < 80) return th >= 12 ? 23 : th >= 8 ? 21 : 17;
  if (x < 90) return th >= 8 ? 21 : 17;
  if (x < 100) return th >= 11 ? 23 : th >= 8 ? 21 : 17;
  if (x < 120) return th >= 12 ? 23 : th >= 8 ? 21 : 17;
  if (x < 130) return th >= 12 ? 23 : 21;
  if (x < 150) return 21;
  if (x < 180) return th >= 15 ? 25 : 23;
  if (x < 200) return 25;
  return th >= 20 ? 28 : 25;
}

// Lists each bolt's offset from the centre of the group and lets MostLoadedBolt find the governing
// one. For a 120 mm leg with two lines, the gauges 50 and 80 give G = 65 and offsets of 15 and
// -15; three bolts at pitch 70 lie at 70, 0 and -70.
BoltGroupShare AngleBoltGroup(std::int32_t m, std::int32_t lines, double w, double pitch, double count, double k) {
  const double G = LegGauge(lines, w);
  std::vector<BoltOffset> bolts;
  for (std::int32_t i = 1; i <= m; ++i) {
    for (std::int32_t j = 1; j <= lines; ++j) bolts.push_back({G - AngleGauge(j, w), (m - 1) * pitch / 2 - (i - 1) * pitch});
  }
  return MostLoadedBolt(bolts, count, k);
}

// --- construction and the record ---

TPolaczNKat::TPolaczNKat(ConnectionNode& node, std::uint8_t kind, std::int32_t barIndex)
    : TKindConnection(node, kind, barIndex) {
  CleatMaterial = DefaultPlateSteel();
  BoltDiameter = 11;  // until the first calculation
  // With two bolts per row this leaves two diameters, 22 mm, from each end bolt to the cleat's
  // end.
  BoltPitch = CleatLength - 4 * BoltDiameter;
  CleatProfile = NewCatalogueProfile('L', kDefaultCleat);
  NodeConnectionsHeader& header = Node().Header;
  if (header.Profile == nullptr) header.Profile = NewCatalogueProfile('I', kDefaultGirder);
}

TPolaczNKat::TPolaczNKat(ConnectionNode& node, platform::BinaryReader& in) : TKindConnection(node, in) {
  const std::uint16_t version = fs::StreamVersion();
  CleatMaterial = ReadPlateSteel(in);
  BoltsPerRow = in.I16();
  SupportRows = in.I16();
  BeamRows = in.I16();
  BoltPitch = in.Real48();
  BoltDiameterIndex = in.U8();
  BoltClassIndex = in.I16();
  Category = in.U8();
  FrictionFactor = in.Real48();
  CleatLength = in.Real48();
  WeldSize = in.Real48();
  ToColumn = in.U8();
  CleatsWelded = in.U8();
  SupportingBar = BarIndexOfNumber(Node(), in.I16());
  VersionForRead profileVersion(version >= kCleatProfileSwitchVersion ? kCleatProfileVersion
                                                                      : kOldCleatProfileVersion);
  CleatProfile = fs::ReadProfilFromFile(in);
}

bool TPolaczNKat::WriteToStream(platform::BinaryWriter& out) const {
  const std::array<designkernel::SixByteField, 4> reals{{{"a", 0, BoltPitch},
                                                         {"µ", 0, FrictionFactor},
                                                         {"L", 0, CleatLength},
                                                         {"a", 0, WeldSize}}};
  // Real48 holds a narrower range than double, so the four values are tested up front and a
  // refusal leaves the stream untouched.
  if (!designkernel::CheckSixByteFields(reals)) return false;
  // Range errors before the first byte.
  const std::int16_t m = StoredInt16(BoltsPerRow, "m");
  const std::int16_t n = StoredInt16(SupportRows, "n");
  const std::int16_t n2 = StoredInt16(BeamRows, "n'");
  const std::int16_t cls = StoredInt16(BoltClassIndex, "class");
  const std::int16_t support = StoredBarNumber(Node(), SupportingBar);
  out.I16(kTagAngleCleat);
  if (!WriteCommonHeader(out)) return false;
  out.U16(CleatMaterial != nullptr ? CleatMaterial->FNumer : 0);
  out.I16(m);
  out.I16(n);
  out.I16(n2);
  out.Real48(BoltPitch);
  out.U8(BoltDiameterIndex);
  out.I16(cls);
  out.U8(Category);
  out.Real48(FrictionFactor);
  out.Real48(CleatLength);
  out.Real48(WeldSize);
  out.U8(ToColumn);
  out.U8(CleatsWelded);
  out.I16(support);
  // The stored profile always names the library's second material; the
  // cleats' own steel is the number above.
  CleatProfile->FMaterial = DefaultPlateSteel();
  CleatProfile->WriteToFile(out);
  return true;
}

// --- binding to the bar and the report's template ---

void TPolaczNKat::BindToBar() {
  TPolacz0::BindToBar();
  FindSupportingBar();
  NodeConnectionsHeader& header = Node().Header;
  if (header.Profile != nullptr) header.Profile->CalcProperties();
  CleatProfile->CalcProperties();
  BeamProfileIndex = WebProfileIndex(WebSection(SectionIndex));
}

void TPolaczNKat::TemplateName(std::string& text, std::int32_t language) { text = EndTemplateName("sp-nk", language); }

// b1 is the leg on the beam web and b2 the leg on the support; the calculations pair them with
// BeamRows and SupportRows.
double TPolaczNKat::B1() const { return CleatProfile->Fh; }
double TPolaczNKat::B2() const { return CleatProfile->Fs; }
double TPolaczNKat::LegT() const { return CleatProfile->Fg; }

// --- calculation ---

bool TPolaczNKat::CalculateColumnJoint(KindContext& context, double twBeam) {
  // Works on two connections at once: besides this end's offset, cut angle and wall thickness it
  // changes the column's cut angle and offset. A false return can come after SupportAngle has been
  // written, which is why the caller resets it.
  const std::vector<NodeBar>& bars = context.Node.Bars;
  TPolacz0* column = nullptr;
  if (SupportingBar >= 1 && SupportingBar <= static_cast<std::int32_t>(bars.size()) && SupportingBar != BarIndex) {
    column = FindConnectionOfBar(Node(), SupportingBar);
  }
  if (column == nullptr) return false;
  const NodeBar& bar = bars[static_cast<std::size_t>(SupportingBar - 1)];
  const bool columnStarts = bar.FirstNode == context.Node.NodeNumber;
  SupportSection = columnStarts ? bar.SectionFirst : bar.SectionSecond;
  Point2 v = column->Direction;
  // Turns the column's direction into this bar's axes, so SupportAngle is signed and its sign
  // picks the column face used below.
  dk::RotateToAxis(v, Direction.x, Direction.y);
  SupportAngle = dk::AngleDeg(v.x, v.y);
  if (std::fabs(SupportAngle) > 120) return false;

  const double beta = SupportAngle * fk::kDegToRad;
  const bool below = SupportAngle < 0;
  column->CutAngle = 0;
  // The slanted distance from the column's axis to its face, plus a gap of one beam web thickness.
  // At -90° with a column YMax of 100 and an 8 mm web the offset is 108.
  Offset = twBeam + std::fabs((below ? column->YMax : column->YMin) / std::sin(beta));
  const double sOwn = below ? YMax : YMin;
  const double sColumn = below ? column->YMax : column->YMin;
  const double limit = -std::fabs(sOwn / std::sin(beta)) - sColumn / fk::TanSafe(beta);
  if (column->Offset > limit) column->Offset = limit;
  // When the two bars name each other as support, the column is not calculated from here, which
  // avoids a circle; its new offset is simply recorded.
  if (column->SupportingBar == BarIndex) {
    column->OffsetAtCalc = column->Offset;
  } else {
    CalculateSupporting(context, *column);
  }
  Point2 edge = SupportAngle >= 0 ? column->LowerEdgeDirection : column->UpperEdgeDirection;
  dk::RotateToAxis(edge, Direction.x, Direction.y);
  const double lambda = dk::AngleDeg(edge.x, edge.y);
  // The deviation of the column's edge from square: an edge at 80° gives a cut of 10°, one at -80°
  // gives -10°.
  CutAngle = dk::FloatSign(lambda) * 90 - lambda;

  // The wall of the column's face that the cleats bear on.
  fs::TPrzekroj& section = WebSection(SupportSection);
  double fd = 0, governing = 0;
  designkernel::BuildSectionWalls(section, context.Walls, context.Holes, context.InternalWalls, 0, 1, fd, governing);
  const bool faceAtBottom = (SupportAngle > 0) == columnStarts;
  const double face = faceAtBottom ? section.MinY : section.MaxY;
  double thinnest = kNoWall;
  for (const auto& wall : context.Walls) {
    const double near = 0.6 * wall->Thickness;
    // A wall along the face with its centre line half a thickness inside passes with a tenth of
    // the thickness to spare: for a 10 mm flange, 5 mm against 6. Requiring both ends rules out a
    // web that only meets the face at one end.
    if (std::fabs(wall->Y1 - face) < near && std::fabs(wall->Y2 - face) < near) {
      thinnest = std::min(thinnest, wall->Thickness);
    }
  }
  SupportWallT = thinnest < kNoWall ? thinnest : 0;
  return true;
}

void TPolaczNKat::CalculateKind(KindContext& context) {
  TPolacz0::Calculate(context);
  const fs::TPrzekroj& section = WebSection(SectionIndex);
  const fs::TProfil& beam = WebProfile(section, BeamProfileIndex);
  const fs::TProfil& girder = NodeGirder(context);
  const double twBeam = beam.Fg;

  // A column that is missing, or turned more than 120° away, is left: the
  // option goes off and the girder case applies.
  if (ToColumn != 0 && !CalculateColumnJoint(context, twBeam)) {
    ToColumn = 0;
    SupportAngle = 0;
  }
  if (ToColumn == 0) {
    SupportWallT = girder.Fg;
    Offset = twBeam + girder.Fg / 2;
  }

  const double clear = beam.Fh - beam.Ft - beam.Fvy;
  // A length of 0 is replaced by half the beam's height; the cap then applies to given and default
  // lengths alike, and the result stays in the record.
  if (CleatLength == 0) CleatLength = beam.Fh / 2;
  if (CleatLength > clear) CleatLength = clear;

  BoltDiameter = designkernel::BoltDiameter(BoltDiameterIndex);
  HoleDiameter = HoleDiameterFor(BoltDiameter);

  // The counts of lines the legs hold, written back.
  const double b1 = B1(), b2 = B2(), t = LegT();
  SupportRows = std::clamp(SupportRows, 0, 2);
  BeamRows = std::clamp(BeamRows, 0, 2);
  // The same limits as in AngleGauge, which returns 0 for a second line below 120 mm and for
  // either line below 30.
  if (SupportRows == 2 && b2 < 120) SupportRows = 1;
  if (b2 < 30) SupportRows = 0;
  if (BeamRows == 2 && b1 < 120) BeamRows = 1;
  if (b1 < 30) BeamRows = 0;

  Status = 0;
  if (BoltsPerRow < 2 || SupportRows == 0 || BeamRows == 0) {
    Status = kStatusNoBolts;
    return;
  }
  const double d = BoltDiameter;
  if (HoleDiameter > std::min(MaxHoleForAngle(b2, t), MaxHoleForAngle(b1, t))) SetStatus(Status, kStatusHoleTooLarge);
  const double a1 = (CleatLength - (BoltsPerRow - 1) * BoltPitch) / 2;
  const double tMin = std::min({t, girder.Fg, twBeam});
  // a1 is the end distance. With L = 150, two bolts at pitch 80 and d = 20 it is 35, above the
  // minimum of 30; for tMin = 7 the maximum is min(68, 84, 150) = 68.
  if (1.5 * d > a1 || a1 > std::min({4 * tMin + 40, 12 * tMin, 150.0})) SetStatus(Status, kStatusEdgeDistance);
  if (2.5 * d > BoltPitch || BoltPitch > 2 * std::min(200.0, 14 * tMin)) SetStatus(Status, kStatusRowPitch);
  if (BoltClassMismatch(Category, BoltClassIndex)) SetStatus(Status, kStatusBoltClass);
  OffsetAtCalc = Offset;
}

// Checks one cleat's weld group under half the shear and the moment this causes about the group's
// centroid. It relies on WeldArea, WeldIx, WeldIy and EccSupport, which VerifyIn fills in
// beforehand; xc is the centroid's distance from the heel of leg b2.
void TPolaczNKat::CheckWelds(double xc) {
  const double b2 = B2(), L = CleatLength, aw = WeldSize, t = LegT();
  const double V = std::fabs(V1);
  if (dk::FloatSign(std::max(40.0, 10 * aw) - std::min(b2, L)) > 0) SetStatus(Status, kStatusWeldTooShort);
  if (dk::FloatSign(std::max(b2, L) - 100 * aw) > 0) SetStatus(Status, kStatusWeldTooLong);
  const double arm = L / 2 + aw / 2;
  // The stress is taken at the heel end of an edge weld: for b2 = 80, L = 150 and aw = 5, xc is
  // 60.6, arm 77.5 and the radius 98.4.
  WeldRMax = std::sqrt(xc * xc + arm * arm);
  WeldCosX = WeldRMax > 0 ? xc / WeldRMax : 0;
  WeldCosY = WeldRMax > 0 ? arm / WeldRMax : 0;
  // Without a throat there is no area to divide by. The stresses then become 0 and would pass the
  // comparisons, so the missing group is reported separately below.
  const bool group = dk::FloatSign(WeldArea) > 0 && dk::FloatSign(WeldIx + WeldIy) > 0;
  WeldStressV = group ? V / 2 / WeldArea * 1000 : 0;
  WeldStressM = group ? WeldRMax * (V * EccSupport / 2 * 0.001) / (WeldIx + WeldIy) * 1e6 : 0;
  // The moment's stress acts at right angles to the radius, so the vertical shear stress is split
  // into a part along that direction, through WeldCosX, and a part across it before the two are
  // combined.
  WeldStress = std::hypot(WeldStressV * WeldCosX + WeldStressM, WeldStressV * WeldCosY);
  const fs::TMaterial* beamSteel = WebSection(SectionIndex).Material;
  DesignStrength = dk::SteelFd(beamSteel, std::max(t, SupportWallT));
  const double Rew = designkernel::SteelYieldPoint(beamSteel, std::min(t, SupportWallT));
  if (Rew <= 255) {
    WeldFactorResultant = 0.9;
    WeldFactorShear = 0.8;
  } else if (Rew <= 355) {
    WeldFactorResultant = 0.8;
    WeldFactorShear = 0.7;
  } else {
    WeldFactorResultant = 0.7;
    WeldFactorShear = 0.6;
  }
  if (dk::FloatSign(SupportWallT) == 0) SetStatus(Status, kStatusNoSupportWall);
  // No weld throat: nothing carries the shear.
  if (!group) SetStatus(Status, kStatusWeldsOverstressed);
  if (dk::FloatSign(WeldStress - WeldFactorResultant * DesignStrength) > 0) SetStatus(Status, kStatusWeldsOverstressed);
  if (dk::FloatSign(std::fabs(WeldStressV) - WeldFactorShear * DesignStrength) > 0) {
    SetStatus(Status, kStatusWeldsOverstressed);
  }
}

bool TPolaczNKat::VerifyIn(KindContext& context) {
  // A verdict of correct from an earlier run is cleared so that the checks start afresh; a fault
  // found by CalculateKind stays.
  if (Status == kStatusCorrect) Status = 0;
  const fs::TPrzekroj& section = WebSection(SectionIndex);
  const fs::TProfil& beam = WebProfile(section, BeamProfileIndex);
  const fs::TProfil& girder = NodeGirder(context);
  const double twBeam = beam.Fg, tfBeam = beam.Ft, rBeam = beam.Fvy;
  const double twGirder = girder.Fg;
  const double b1 = B1(), b2 = B2(), t = LegT();
  const double d = BoltDiameter, d0 = HoleDiameter;
  const std::int32_t m = BoltsPerRow, n = SupportRows, n2 = BeamRows;
  const double p = BoltPitch, L = CleatLength, lo = Offset;
  const double V = std::fabs(V1);

  // Bolt resistances.
  const double Rm = designkernel::BoltTensileStrength(BoltClassIndex, BoltDiameterIndex);
  const double Re = designkernel::BoltYieldPoint(BoltClassIndex, BoltDiameterIndex);
  const double As = designkernel::BoltStressArea(BoltDiameterIndex);
  // N/mm² times mm² gives N, and 0.001 turns it into kN. For Rm = 800, Re = 640 and As = 245 the
  // second term governs: 127.4 kN against 133.3.
  TensionResistance = std::min(0.85 * Re * As, 0.65 * Rm * As) * 0.001;
  ShankArea = fk::kPi * d * d / 4;
  ShearResistance1 = 0.45 * Rm * ShankArea * 0.001;
  ShearResistance2 = 2 * ShearResistance1;
  if (Category == 1 || Category == 2) {
    Preload = 0.7 * Rm * As * 0.001;
    SlipResistance1 = FrictionFactor * Preload;
    SlipResistance2 = 2 * FrictionFactor * Preload;
  } else {
    Preload = SlipResistance1 = SlipResistance2 = 0;
  }

  // Bearing on the support side and on the beam side.
  const double a1 = (L - (m - 1) * p) / 2;
  BearingAlpha = BearingFactorFor(p, a1, d);
  const fs::TMaterial* cleatSteel = CleatMaterial;
  const fs::TMaterial* beamSteel = section.Material;
  if (dk::SteelFd(cleatSteel, t) * t > dk::SteelFd(cleatSteel, twGirder) * twGirder) {
    BearingTSupport = SupportWallT;
    DesignStrength = dk::SteelFd(cleatSteel, SupportWallT);
  } else {
    BearingTSupport = t;
    DesignStrength = dk::SteelFd(cleatSteel, t);
  }
  BearingSupport = BearingAlpha * DesignStrength * BearingTSupport * d * 0.001;
  const double fdBeam = dk::SteelFd(beamSteel, twBeam);
  // The weaker side by strength times thickness governs: with equal strengths, two 8 mm legs
  // against a 7.1 mm web leave the web.
  if (dk::SteelFd(cleatSteel, t) * 2 * t > fdBeam * twBeam) {
    BearingTBeam = twBeam;
    DesignStrengthBeam = fdBeam;
  } else {
    BearingTBeam = 2 * t;
    DesignStrengthBeam = dk::SteelFd(cleatSteel, t);
  }
  BearingBeam = BearingAlpha * DesignStrengthBeam * BearingTBeam * d * 0.001;

  // One cleat's weld group on the support: along the toe of leg b2 and along
  // its two edges; or the gauge of the support-side bolts.
  double eSupport = 0;
  double xc = 0;
  if (CleatsWelded != 0) {
    const double aw = WeldSize;
    WeldArea = L * aw + 2 * b2 * aw;
    // Measured from the heel, with the two edge welds centred at b2 / 2 and the toe weld at b2 +
    // aw / 2. For b2 = 80, L = 150 and aw = 5 it is (32000 + 61875) / 1550 = 60.6.
    xc = WeldArea > 0 ? (b2 * b2 * 2 * aw / 2 + aw * L * (aw / 2 + b2)) / WeldArea : 0;
    // WeldIx is built from distances along leg b2 and WeldIy from distances along the cleat's
    // length; CheckWelds uses their sum as the polar moment.
    WeldIx = aw * aw * aw * L / 12 + (b2 - xc + aw / 2) * (b2 - xc + aw / 2) * aw * L + 2 * aw * b2 * b2 * b2 / 12 +
             (xc - b2 / 2) * (xc - b2 / 2) * 2 * aw * b2;
    WeldIy = L * L * L * aw / 12 + aw * aw * 2 * b2 * aw / 12 + (L / 2 + aw / 2) * (L / 2 + aw / 2) * 2 * b2 * aw;
    eSupport = xc;
  } else {
    WeldArea = WeldIx = WeldIy = 0;
    eSupport = LegGauge(n, b2);
  }
  // The gauge counts from the heel of the angle, which sits against the beam web, so half the web
  // is added to reach the beam's centre plane.
  EccSupport = eSupport + twBeam / 2;
  EccBeam = LegGauge(n2, b1) + twGirder / 2;
  BoltCountSupport = 2 * n * m;
  BoltCountBeam = n2 * m;

  if (std::fabs(M1) > std::max(std::fabs((std::fabs(lo) + EccBeam) * V1 * 0.001), 1.0)) SetStatus(Status, kStatusBending);
  // Axial force may reach a tenth of the shear; with V = 0 a non-zero axial force of either sign
  // is reported.
  if (N1 < -0.1 * V) SetStatus(Status, kStatusCompression);
  if (N1 > 0.1 * V) SetStatus(Status, kStatusTension);

  if (CleatsWelded != 0) CheckWelds(xc);

  // The bolt groups: one cleat's support-side bolts take half of V.
  BoltGroupShare support;
  if (CleatsWelded == 0) support = AngleBoltGroup(m, n, b2, p, BoltCountSupport, EccSupport / 2);
  SumR2Support = support.SumR2;
  UnitForceSupport = support.UnitForce;
  RMaxSupport = support.RMax;
  CosXSupport = support.CosX;
  CosYSupport = support.CosY;
  const BoltGroupShare web = AngleBoltGroup(m, n2, b1, p, BoltCountBeam, EccBeam);
  SumR2Beam = web.SumR2;
  UnitForceBeam = web.UnitForce;
  RMaxBeam = web.RMax;
  CosXBeam = web.CosX;
  CosYBeam = web.CosY;

  // UnitForce is the square of the bolt force per unit of shear, so its root times V is a force in
  // kN.
  const double fSupport = std::sqrt(UnitForceSupport), fBeam = std::sqrt(UnitForceBeam);
  if (Category == 0 || Category == 1) {
    if (CleatsWelded == 0) {
      if (dk::FloatSign(fSupport * V - ShearResistance1) > 0) SetStatus(Status, kStatusBoltShear);
      if (dk::FloatSign(fSupport * V - BearingSupport) > 0) SetStatus(Status, kStatusWebBearing);
    }
    if (dk::FloatSign(fBeam * V - ShearResistance2) > 0) SetStatus(Status, kStatusBoltShear);
    if (dk::FloatSign(fBeam * V - BearingBeam) > 0) SetStatus(Status, kStatusWebBearing);
  }
  if (Category == 1 || Category == 2) {
    // Slip at the characteristic shear (B) or the design shear (C).
    const double Vs = Category == 1 ? std::fabs(V2) : V;
    if (CleatsWelded == 0 && dk::FloatSign(fSupport * Vs - SlipResistance1) > 0) SetStatus(Status, kStatusSlip);
    if (dk::FloatSign(fBeam * Vs - SlipResistance2) > 0) SetStatus(Status, kStatusSlip);
  }

  // The zone of the beam web that the cleats occupy.
  double c = 0, u = 0, a = 0;
  const double cutCos = std::cos(CutAngle * fk::kDegToRad);
  if (ToColumn != 0) {
    c = YMin;
    u = YMax;
    a = (YMax + YMin) / 2 / cutCos;
  } else {
    // The straight part of the girder's web, seen from the beam's axis with the two tops level,
    // less one beam web thickness at each end. With YMax = 150, a girder of height 400, Ft 13.5
    // and Fvy 21, and a beam web of 7.1, c is -208.4 and u is 108.4.
    c = twBeam + (YMax - girder.Fh + girder.Ft + girder.Fvy);
    u = YMax - girder.Ft - girder.Fvy - twBeam;
    a = (std::max(YMin + tfBeam + rBeam, c) + u) / 2 / cutCos;
  }

  // Block tearing of the beam web.
  NetShearArea = twBeam * (u - (a - (m - 1) * p / 2) - (m - 0.5) * d0);
  NetTensionArea = twBeam * (AngleGauge(n2, b1) + twGirder / 2 - lo - (n2 - 0.5) * d0);
  const double tensionShare = n2 * m != 0 ? static_cast<double>(m - 1) / (n2 * m) : 0.0;
  BlockResistance = fdBeam * (0.6 * NetShearArea + tensionShare * NetTensionArea) * 0.001;
  if (dk::FloatSign(V - BlockResistance) > 0) SetStatus(Status, kStatusNetSection);

  // Shear of the web weakened by one line of holes.
  WebShearArea = (u - std::max(YMin + tfBeam + rBeam, c)) * twBeam;
  WebShearAreaNet = WebShearArea - twBeam * m * d0;
  if (dk::FloatSign(WebShearArea) > 0) {
    WebShearFactor = designkernel::SteelTensileToYield(beamSteel, twBeam) * 0.8 * WebShearAreaNet / WebShearArea;
    // The field keeps the full ratio; only k is capped at 1, so a high tensile to yield ratio
    // cannot lift the resistance above that of the gross web. Zero is replaced to keep it out of
    // the division.
    double k = std::min(WebShearFactor, 1.0);
    if (k == 0) k = 1;
    WebShearStress = V / WebShearArea * 1000;
    if (dk::FloatSign(WebShearStress / k - 0.58 * fdBeam) > 0) SetStatus(Status, kStatusNetSection);
  } else {
    // No web between the girder's flanges: nothing carries the shear.
    WebShearFactor = 0;
    WebShearStress = 0;
    SetStatus(Status, kStatusNetSection);
  }

  SetStatus(Status, kStatusCorrect);
  return true;
}

}  // namespace jointdes::checks

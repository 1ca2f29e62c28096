/*
 * Designs a beam web bolted to a stiffener plate of the node's girder. BindToBar finds the web
 * profile that the later steps use. CalculateKind then sets the offset, the bolt and hole
 * diameters and the spacing checks, and VerifyIn works out resistances from these values, so it
 * must run after them. Both report through Status, where the first failure stays.
 */
#include "jointdes/checks/stiffener.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "designkernel/plane_geometry.h"
#include "designkernel/property_functions.h"
#include "designkernel/six_byte_real.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "jointdes/checks/bolted_end.h"
#include "jointdes/checks/end_connection.h"

namespace jointdes::checks {

namespace fs = framecalc::sections;
namespace fk = framecalc::kernel;

using designkernel::FloatSign;
using designkernel::SteelFd;

// Places the bolts symmetrically about the group's centre, n rows at spacing b and m bolts per row
// at pitch a. With m = 2, n = 1 and a = 70 the offsets are (0, 35) and (0, -35).
BoltGroupShare PolarBoltGroup(std::int32_t m, std::int32_t n, double a, double b, double e) {
  std::vector<BoltOffset> bolts;
  for (std::int32_t j = 1; j <= n; ++j) {
    for (std::int32_t i = 1; i <= m; ++i) bolts.push_back({(n - 1) * b / 2 - (j - 1) * b, (m - 1) * a / 2 - (i - 1) * a});
  }
  return MostLoadedBolt(bolts, static_cast<double>(m) * n, e);
}

// --- construction and the record ---

TPolaczNZeb::TPolaczNZeb(ConnectionNode& node, std::uint8_t kind, std::int32_t barIndex)
    : TKindConnection(node, kind, barIndex) {
  StiffenerMaterial = DefaultPlateSteel();
  NodeConnectionsHeader& header = Node().Header;
  // The girder profile belongs to the node's header, not to this connection, so replacing one of
  // another shape changes it for the whole node.
  if (header.Profile != nullptr && header.Profile->FKsztalt != 'S') header.Profile.reset();
  if (header.Profile == nullptr) header.Profile = NewCatalogueProfile('S', kDefaultStiffenerGirder);
  // Placed by its own calculation, not by the main dialog's default.
  Offset = 0;
  PositionSet = 1;
}

TPolaczNZeb::TPolaczNZeb(ConnectionNode& node, platform::BinaryReader& in) : TKindConnection(node, in) {
  // The fields must be read in exactly the order in which WriteToStream writes them after the
  // common header.
  BoltsPerRow = in.I16();
  RowCount = in.I16();
  BoltPitch = in.Real48();
  RowSpacing = in.Real48();
  BoltDiameterIndex = in.U8();
  BoltClassIndex = in.I16();
  Category = in.U8();
  FrictionFactor = in.Real48();
  StiffenerMaterial = ReadPlateSteel(in);
  StiffenerThickness = in.Real48();
}

bool TPolaczNZeb::WriteToStream(platform::BinaryWriter& out) const {
  // The reals are tested for their six-byte form before anything is written, so a value that does
  // not fit leaves no half-written record.
  const std::array<designkernel::SixByteField, 4> reals{{{"a", 0, BoltPitch},
                                                         {"b", 0, RowSpacing},
                                                         {"µ", 0, FrictionFactor},
                                                         {"t", 0, StiffenerThickness}}};
  if (!designkernel::CheckSixByteFields(reals)) return false;
  // Range errors before the first byte.
  const std::int16_t m = StoredInt16(BoltsPerRow, "m");
  const std::int16_t n = StoredInt16(RowCount, "n");
  const std::int16_t cls = StoredInt16(BoltClassIndex, "class");
  out.I16(kTagStiffener);
  if (!WriteCommonHeader(out)) return false;
  out.I16(m);
  out.I16(n);
  out.Real48(BoltPitch);
  out.Real48(RowSpacing);
  out.U8(BoltDiameterIndex);
  out.I16(cls);
  out.U8(Category);
  out.Real48(FrictionFactor);
  // Number 0 stands for no material.
  out.U16(StiffenerMaterial != nullptr ? StiffenerMaterial->FNumer : 0);
  out.Real48(StiffenerThickness);
  return true;
}

// --- binding to the bar and the report's template ---

void TPolaczNZeb::BindToBar() {
  TPolacz0::BindToBar();
  NodeConnectionsHeader& header = Node().Header;
  if (header.Profile != nullptr) header.Profile->CalcProperties();
  // Clearance, CalculateKind and VerifyIn all take the web profile by this index, so binding has
  // to come first.
  BeamProfileIndex = WebProfileIndex(WebSection(SectionIndex));
}

void TPolaczNZeb::TemplateName(std::string& text, std::int32_t language) { text = EndTemplateName("sp-nz", language); }

// --- calculation ---

double TPolaczNZeb::Clearance(KindContext& context) const {
  const fs::TProfil& girder = NodeGirder(context);
  const fs::TProfil& beam = WebProfile(WebSection(SectionIndex), BeamProfileIndex);
  // The beam's web thickness is added to the deeper of the two flange zones: with a web of 6 and
  // zones of 22 and 21, the clearance is 28.
  return beam.Fg + std::max(girder.Ft + girder.Fvy, beam.Ft + beam.Fvy);
}

double TPolaczNZeb::ClearHeightFor(KindContext& context) const {
  const fs::TPrzekroj& section = WebSection(SectionIndex);
  // The lower of girder and beam decides, less the clearance at top and bottom: heights of 300 and
  // 200 with a clearance of 28 leave 144.
  return std::min(NodeGirder(context).Fh, section.MaxY - section.MinY) - 2 * Clearance(context);
}

void TPolaczNZeb::CalculateKind(KindContext& context) {
  TPolacz0::Calculate(context);
  CutAngle = 0;
  const fs::TProfil& girder = NodeGirder(context);
  const fs::TProfil& beam = WebProfile(WebSection(SectionIndex), BeamProfileIndex);
  const double gBeam = beam.Fg, gGirder = girder.Fg;
  // The beam's end stands clear of the girder's web.
  if (Offset < gBeam + gGirder / 2) Offset = gBeam + gGirder / 2;

  BoltDiameter = designkernel::BoltDiameter(BoltDiameterIndex);
  HoleDiameter = HoleDiameterFor(BoltDiameter);
  Status = 0;
  const std::int32_t m = BoltsPerRow, n = RowCount;
  // With fewer than two bolts the calculation ends here, and ClearHeight and OffsetAtCalc keep
  // their earlier values.
  if (m * n < 2) {
    Status = kStatusNoBolts;
    return;
  }
  ClearHeight = ClearHeightFor(context);
  const double d = BoltDiameter, a = BoltPitch, b = RowSpacing;
  // The height left over by the bolts is shared equally between both ends: 144 with two bolts at a
  // pitch of 70 gives 37.
  const double a1 = (ClearHeight - (m - 1) * a) / 2;
  const double t = std::min(gGirder, gBeam);
  // For d = 16 and t = 6 the edge distance must lie between 24 and 64, the least of 72, 64 and
  // 150.
  if (1.5 * d > a1 || a1 > std::min({12 * t, 4 * t + 40, 150.0})) SetStatus(Status, kStatusEdgeDistance);
  const double w = std::min(14 * t, 200.0);
  if (n > 1 && (2.5 * d > b || b > w)) SetStatus(Status, kStatusRowSpacing);
  // With several rows the largest pitch shrinks by the row spacing: for t = 6, w is 84, so one row
  // allows 168, and rows 60 apart allow 108.
  if (m > 1 && (2.5 * d > a || a > 2 * w - (n > 1 ? b : 0.0))) SetStatus(Status, kStatusRowPitch);
  if (BoltClassMismatch(Category, BoltClassIndex)) SetStatus(Status, kStatusBoltClass);
  OffsetAtCalc = Offset;
}

bool TPolaczNZeb::VerifyIn(KindContext& context) {
  // Only an earlier "correct" result is cleared. A failure found by CalculateKind stays and takes
  // precedence over the checks below.
  if (Status == kStatusCorrect) Status = 0;
  const fs::TPrzekroj& section = WebSection(SectionIndex);
  const fs::TProfil& girder = NodeGirder(context);
  const fs::TProfil& beam = WebProfile(section, BeamProfileIndex);
  const double gBeam = beam.Fg;
  const std::int32_t m = BoltsPerRow, n = RowCount;
  const double d = BoltDiameter, d0 = HoleDiameter, a = BoltPitch, b = RowSpacing, lo = Offset;
  const double V = std::fabs(V1);

  const double Rm = designkernel::BoltTensileStrength(BoltClassIndex, BoltDiameterIndex);
  const double Re = designkernel::BoltYieldPoint(BoltClassIndex, BoltDiameterIndex);
  const double As = designkernel::BoltStressArea(BoltDiameterIndex);
  TensionResistance = 0.001 * std::min(0.65 * Rm * As, 0.85 * Re * As);
  BoltArea = fk::kPi * d * d / 4;
  ShearResistance = 0.001 * 0.45 * Rm * BoltArea;
  if (Category == 1 || Category == 2) {
    Preload = 0.001 * 0.7 * Rm * As;
    SlipResistance = 1.0 * FrictionFactor * TensionResistance;
  } else {
    Preload = SlipResistance = 0;
  }

  // Bearing: the part with the smaller fd·t governs, the stiffener on a tie.
  const double c = Clearance(context);
  const double hw = ClearHeightFor(context);
  BearingFactor = BearingFactorFor(a, (hw - (m - 1) * a) / 2, d);
  const double ts = StiffenerThickness;
  const double fdBeam = SteelFd(section.Material, gBeam);
  if (SteelFd(StiffenerMaterial, ts) * ts > fdBeam * gBeam) {
    BearingStrength = fdBeam;
    BearingThickness = gBeam;
  } else {
    BearingStrength = SteelFd(StiffenerMaterial, ts);
    BearingThickness = ts;
  }
  BearingResistance = 0.001 * BearingFactor * BearingStrength * BearingThickness * d;

  // The bolt group's centre lies halfway between the beam's end and the
  // edge of the girder's flange.
  const double arm = (girder.Fs / 2 - lo) / 2;
  Eccentricity = lo + arm;
  BoltCount = m * n;
  // The connection carries no bending beyond the moment of its own shear at the eccentricity, with
  // a floor of 1 so that small moments pass. Axial force is tolerated up to a tenth of the shear.
  if (std::fabs(M1) > std::max(std::fabs(Eccentricity * V1 * 0.001), 1.0)) SetStatus(Status, kStatusBending);
  if (N1 < -0.1 * V) SetStatus(Status, kStatusCompression);
  if (N1 > 0.1 * V) SetStatus(Status, kStatusTension);

  const BoltGroupShare share = PolarBoltGroup(m, n, a, b, Eccentricity);
  PolarSum = share.SumR2;
  MaxUnitForceSq = share.UnitForce;
  CriticalRadius = share.RMax;
  CriticalCosX = share.CosX;
  CriticalCosY = share.CosY;
  // The group's result is the square of the force on the worst bolt under unit shear: 0.25 gives f
  // = 0.5, so a shear of 100 puts 50 on that bolt.
  const double f = std::sqrt(MaxUnitForceSq);
  if (Category == 0 || Category == 1) {
    if (FloatSign(f * V - ShearResistance) > 0) SetStatus(Status, kStatusBoltShear);
    if (FloatSign(f * V - BearingResistance) > 0) SetStatus(Status, kStatusWebBearing);
  }
  // Category 1 tests slip against V2 and category 2 against V; category 2 skips the shear and
  // bearing tests above.
  if (Category == 1 && FloatSign(f * std::fabs(V2) - SlipResistance) > 0) SetStatus(Status, kStatusSlip);
  if (Category == 2 && FloatSign(f * V - SlipResistance) > 0) SetStatus(Status, kStatusSlip);

  // Block tearing of the beam web.
  const double yTop = section.MaxY - c;
  // The girder's depth is measured down from the beam's top, and the higher of the two lower edges
  // counts.
  const double yBottom = std::max(section.MinY, section.MaxY - girder.Fh) + c;
  const double yCentre = (yTop + yBottom) / 2;
  // The shear path runs from the top of the clear web down to the lowest bolt, less m - 0.5 holes.
  // With yTop = 72, centre 0, m = 2, a = 70, d0 = 18 and a web of 6 this is (107 - 27) * 6 = 480.
  ShearTearArea = gBeam * ((yTop - (yCentre - (m - 1) * a / 2)) - (m - 0.5) * d0);
  TensionTearArea = gBeam * (arm + (n - 1) * b / 2 - (n - 0.5) * d0);
  // One bolt per row gives a share of 0, so tension then adds nothing; two bolts in one row give
  // 0.5. The test for zero bolts avoids a division by zero.
  const double tensionShare = m * n != 0 ? static_cast<double>(m - 1) / (m * n) : 0.0;
  TearResistance = 0.001 * fdBeam * (0.6 * ShearTearArea + tensionShare * TensionTearArea);
  if (FloatSign(V - TearResistance) > 0) SetStatus(Status, kStatusNetSection);

  // The web weakened by one row of holes, in shear and in bending with shear.
  GrossWebArea = gBeam * (yTop - yBottom);
  NetWebArea = GrossWebArea - gBeam * m * d0;
  WebMoment = 0.001 * V * arm;
  WebModulus = (yTop - yBottom) * (yTop - yBottom) * gBeam / 6;
  if (FloatSign(GrossWebArea) > 0) {
    NetAreaFactor = designkernel::SteelTensileToYield(section.Material, gBeam) * 0.8 * NetWebArea / GrossWebArea;
    WebShearStress = 1000 * V / GrossWebArea;
    // The factor is capped at 1, so that a high ratio of tensile strength to yield point never
    // raises the web's shear resistance above that of the gross section.
    const double k = std::min(NetAreaFactor, 1.0);
    // Holes that take the whole web leave nothing to carry the shear.
    if (FloatSign(k) <= 0 || FloatSign(WebShearStress / k - 0.58 * fdBeam) > 0) SetStatus(Status, kStatusNetSection);
    WebBendingStress = 1e6 * WebMoment / WebModulus;
    WebShearStress2 = 1000 * V / GrossWebArea;
    ReducedStress = std::sqrt(WebBendingStress * WebBendingStress + 3 * WebShearStress2 * WebShearStress2);
    if (FloatSign(ReducedStress - fdBeam) > 0) SetStatus(Status, kStatusNetSection);
  } else {
    // No clear web between the clearances: nothing carries the shear.
    NetAreaFactor = WebShearStress = WebBendingStress = WebShearStress2 = ReducedStress = 0;
    SetStatus(Status, kStatusNetSection);
  }

  // This takes effect only if no check has set a status. The return value is true even after a
  // failed check; callers must read Status for the outcome.
  SetStatus(Status, kStatusCorrect);
  return true;
}

}  // namespace jointdes::checks

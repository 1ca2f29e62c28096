/*
 * Stores, derives and checks a steel column base on a concrete foundation. CalculateKind
 * normalises the anchor position and sets the plate, rib and weld geometry. VerifyIn then turns
 * the foot forces into a design moment, a compressed length and an anchor force, and compares
 * stresses with strengths, reporting through Status. The steps share member fields rather than
 * passing results, so their order matters: the checks read the anchor diameter and edge distance
 * that CalculateKind left behind. The reading constructor and WriteToStream must keep the same
 * field order.
 */
#include "jointdes/checks/column_base_1985.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "designkernel/property_functions.h"
#include "designkernel/six_byte_real.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/profile_records.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/stream_version.h"
#include "jointdes/checks/column_base_common.h"
#include "jointdes/checks/end_connection.h"

namespace jointdes::checks {

namespace fs = framecalc::sections;
namespace fk = framecalc::kernel;

using framecalc::kernel::FloatSign;

namespace {

constexpr int kDefaultConcreteOrdinal = 5;

// No, lz, Mss and the projection by anchor index 6..27; the plate and the
// hammer-head anchors of one diameter share their values.
struct AnchorRow1985 {
  double No, Lz, Mss, Projection;
};
// Rows are found by position alone, so their order is the anchor index itself: index 10 reads
// element 10 - 6 = 4, the plate M24 row. Inserting or moving a row shifts every later anchor.
constexpr std::array<AnchorRow1985, 22> kAnchorRows1985{{
    {32, 640, 0.1, 50},      // 6  hook M16
    {50, 800, 0.15, 55},     // 7  hook M20
    {72, 960, 0.2, 60},      // 8  hook M24
    {115, 1200, 0.3, 70},    // 9  hook M30
    {92, 500, 0.2, 60},      // 10 plate M24
    {146, 650, 0.3, 70},     // 11 plate M30
    {212, 800, 0.5, 80},     // 12 plate M36
    {291, 900, 0.8, 85},     // 13 plate M42
    {383, 1000, 0.95, 90},   // 14 plate M48
    {457, 1100, 1.05, 95},   // 15 plate M52
    {528, 1200, 1.1, 100},   // 16 plate M56
    {695, 1400, 1.3, 110},   // 17 plate M64
    {899, 1600, 1.4, 120},   // 18 plate M72
    {1129, 1800, 1.6, 130},  // 19 plate M80
    {212, 800, 0.5, 80},     // 20 hammer-head M36
    {291, 900, 0.8, 85},     // 21 hammer-head M42
    {383, 1000, 0.95, 90},   // 22 hammer-head M48
    {457, 1100, 1.05, 95},   // 23 hammer-head M52
    {528, 1200, 1.1, 100},   // 24 hammer-head M56
    {695, 1400, 1.3, 110},   // 25 hammer-head M64
    {899, 1600, 1.4, 120},   // 26 hammer-head M72
    {1129, 1800, 1.6, 130},  // 27 hammer-head M80
}};

const AnchorRow1985* Row(int index) {
  if (index < kFirstAnchorIndex || index > kLastAnchorIndex) return nullptr;
  return &kAnchorRows1985[static_cast<std::size_t>(index - kFirstAnchorIndex)];
}

}  // namespace

// An index outside the table gives 0, not an error; as a capacity, 0 makes any positive anchor
// force fail in VerifyIn.
double AnchorCapacityNo(int index) { return Row(index) != nullptr ? Row(index)->No : 0; }
double AnchorageDepthLz(int index) { return Row(index) != nullptr ? Row(index)->Lz : 0; }
double AnchorTableMss(int index) { return Row(index) != nullptr ? Row(index)->Mss : 0; }
double AnchorProjectionPSo(int index) { return Row(index) != nullptr ? Row(index)->Projection : 0; }

// --- construction and the record ---

TPolaczPSo::TPolaczPSo(ConnectionNode& node, std::uint8_t kind, std::int32_t barIndex)
    : TKindConnection(node, kind, barIndex) {
  // The default plate follows the end of the bar that meets the node: 40 mm wider than the section
  // on each side and twice its depth. A section 200 by 200 gives a plate 280 wide and 400 long.
  const NodeBar& bar = Bar();
  const fs::TPrzekroj& section = BaseSectionOf(OrientationSign() > 0 ? bar.SectionFirst : bar.SectionSecond);
  PlateB = section.MaxX - section.MinX + 80;
  PlateL = 2 * (section.MaxY - section.MinY);
  PlateSteel = BaseLibraryItem(1);
  ChannelSteel = BaseLibraryItem(1);
  Concrete = designkernel::NthOfKind(fs::MaterialList(), kDefaultConcreteOrdinal, fs::kRodzajBeton84);
  Channel = fs::NewProfil('U');
  Channel->FNazwa = kBaseDefaultChannel;
  ReadDefaultChannel(*Channel);
  Channel->FMaterial = BaseLibraryItem(1);
}

TPolaczPSo::TPolaczPSo(ConnectionNode& node, platform::BinaryReader& in) : TKindConnection(node, in) {
  // Taken before the scope below is opened, because it decides which record version the channel is
  // read with.
  const std::uint16_t version = fs::StreamVersion();
  PlateT.Read(in);
  PlateB.Read(in);
  PlateL.Read(in);
  PlateSteel = ReadBaseMaterial(in, fs::kRodzajStal, false);
  TrapezT.Read(in);
  TrapezH.Read(in);
  TrapezLength.Read(in);
  TrapezTopLength.Read(in);
  RibT.Read(in);
  RibLength.Read(in);
  RibH.Read(in);
  WeldHInMm = in.U8();
  WeldH = in.Real48();
  WeldHFactor = in.Real48();
  WeldV = in.Real48();
  Pinned = in.U8();
  MachineCut = in.U8();
  AnchorIndex = in.U8();
  AnchorsPerRow = in.I16();
  AnchorHalfSpacing = in.Real48();
  AnchorEdge = in.Real48();
  {
    // The braces end this scope right after the channel, so the version it selects covers that one
    // record and not the materials and reals that follow.
    const BaseStreamVersionScope scope(version >= kChannelVersionFrom ? kChannelRecordVersion : kOldChannelRecordVersion);
    Channel = fs::ReadProfilFromFile(in);
  }
  ChannelSteel = ReadBaseMaterial(in, fs::kRodzajStal, false);
  AnchorPlateA1 = in.Real48();
  AnchorPlateT1 = in.Real48();
  GroutT = in.Real48();
  Concrete = ReadBaseMaterial(in, fs::kRodzajBeton84, true);
  FoundationH = in.Real48();
  FoundationL1 = in.Real48();
  FoundationB1 = in.Real48();
}

TPolaczPSo::~TPolaczPSo() = default;

// All plain reals are tested for the six-byte format before the first byte goes out, so a value
// that does not fit returns false with nothing written. A new Real48 field needs an entry in this
// list as well as a line in the reading constructor.
bool TPolaczPSo::WriteToStream(platform::BinaryWriter& out) const {
  const std::array<designkernel::SixByteField, 14> reals{{{"a", 0, WeldH},
                                                          {"a/t", 0, WeldHFactor},
                                                          {"a", 0, WeldV},
                                                          {"w/2", 0, AnchorHalfSpacing},
                                                          {"es", 0, AnchorEdge},
                                                          {"a1", 0, AnchorPlateA1},
                                                          {"t1", 0, AnchorPlateT1},
                                                          {"tg", 0, GroutT},
                                                          {"h", 0, FoundationH},
                                                          {"l1", 0, FoundationL1},
                                                          {"b1", 0, FoundationB1},
                                                          {"M", 0, M1},
                                                          {"V", 0, V1},
                                                          {"N", 0, N1}}};
  if (!designkernel::CheckSixByteFields(reals)) return false;
  out.I16(kTagColumnBase1985);
  if (!WriteCommonHeader(out)) return false;
  PlateT.Write(out);
  PlateB.Write(out);
  PlateL.Write(out);
  out.I16(BaseMaterialNumber(PlateSteel));
  TrapezT.Write(out);
  TrapezH.Write(out);
  TrapezLength.Write(out);
  TrapezTopLength.Write(out);
  RibT.Write(out);
  RibLength.Write(out);
  RibH.Write(out);
  out.U8(WeldHInMm);
  out.Real48(WeldH);
  out.Real48(WeldHFactor);
  out.Real48(WeldV);
  out.U8(Pinned);
  out.U8(MachineCut);
  out.U8(AnchorIndex);
  out.I16(static_cast<std::int16_t>(AnchorsPerRow));
  out.Real48(AnchorHalfSpacing);
  out.Real48(AnchorEdge);
  // The channel's own material is the library's item 1; ChannelSteel carries the steel.
  Channel->FMaterial = BaseLibraryItem(1);
  Channel->WriteToFile(out);
  out.I16(BaseMaterialNumber(ChannelSteel));
  out.Real48(AnchorPlateA1);
  out.Real48(AnchorPlateT1);
  out.Real48(GroutT);
  out.I16(BaseMaterialNumber(Concrete));
  out.Real48(FoundationH);
  out.Real48(FoundationL1);
  out.Real48(FoundationB1);
  return true;
}

// --- binding to the bar and the report's template ---

fs::TPrzekroj& TPolaczPSo::ColumnSection() const { return BaseSectionOf(SectionIndex); }

// Returns null while no field governs (index -1) or when the index does not fit the list. The
// pointer goes into PlateFields, so it must not be kept across a rebuild of that vector.
const BearingStrip* TPolaczPSo::Governing() const {
  if (GoverningField < 0 || GoverningField >= static_cast<int>(PlateFields.size())) return nullptr;
  return &PlateFields[static_cast<std::size_t>(GoverningField)];
}

void TPolaczPSo::BindToBar() {
  TPolacz0::BindToBar();
  const fs::TPrzekroj& section = ColumnSection();
  const fs::TProfil* profile = section.ProfileCount() == 1 ? section.Profiles.front().get() : nullptr;
  RolledIColumn = profile != nullptr && profile->FKsztalt == 'I' &&
                          (profile->FNazwa.find("PE") != std::string::npos ||
                           profile->FNazwa.find("HE") != std::string::npos)
                      ? 1
                      : 0;
  Channel->CalcProperties();
}

void TPolaczPSo::TemplateName(std::string& text, std::int32_t language) {
  text = EndTemplateName("sp-ps", language);
}

// --- calculation ---

void TPolaczPSo::CalculateKind(KindContext& context) {
  TPolacz0::Calculate(context);
  CutAngle = 0;
  const double d = designkernel::BoltDiameter(AnchorIndex);
  AnchorD = d;
  // Hole clearance grows with the bolt: 1 mm up to d = 14, 2 mm up to 24, 3 mm above, so 16 gives
  // 18 and 30 gives 33.
  AnchorHoleD = d <= 14 ? d + 1 : (d <= 24 ? d + 2 : d + 3);
  const double L = PlateL, b = PlateB;
  const double bs = XMax - XMin, hs = YMax - YMin;
  const double bch = Channel->Fs;
  double es = AnchorEdge, w2 = AnchorHalfSpacing;
  std::int32_t n = AnchorsPerRow;
  const bool trapez = TrapezT * TrapezH != 0;
  const bool ribs = RibT * RibH != 0;
  // A negative edge distance is not an error: it places the anchors beyond the plate's end, so the
  // 1.5 d minimum is applied from zero upwards only.
  if (es >= 0 && es < 1.5 * d) es = 1.5 * d;
  if (Pinned != 0) {
    // A pinned base has its anchors on the plate's middle line, hence the edge distance of half
    // the length.
    es = L / 2;
    n = 1;
    if (FloatSign(w2) == 0) w2 = (b - bs) / 4;
  } else {
    // Keeps the two anchor lines apart when the edge distance reaches mid-plate: L = 400 and d =
    // 16 give 200 - 24 = 176.
    if (FloatSign(es - L / 2) >= 0) es = L / 2 - 1.5 * d;
    if (trapez) n = 1;
    // Must follow the trapezoid line: with both present the ribs win and there are two anchors per
    // side.
    if (ribs) n = 2;
    // Midway between the rib's face and the section's edge: RibT = 10 and bs = 200 give 5 + 47.5 =
    // 52.5, the middle of 5 and 100.
    if (trapez && ribs) w2 = RibT / 2 + (bs - RibT) / 4;
    if (n == 1) w2 = 0;
    if (n == 2 && FloatSign(w2) == 0) w2 = RibT / 2 + (bs - RibT) / 4;
  }
  // Anchors outside the plate stand on the trapezoid plates' channels.
  if (!trapez) es = std::fabs(es);
  if (FloatSign(es) < 0) {
    n = 2;
    w2 = bs / 2 + d / 2 + bch;
    es = std::min(es, L / 2 - bs / 2 - d - bch);
  } else {
    // Holds the anchors at least 1.5 d from the plate's side edges.
    w2 = std::min(w2, b / 2 - 1.5 * d);
  }
  // The corrected values replace the entered ones, so VerifyIn, the record and the next
  // calculation all start from them.
  AnchorEdge = es;
  AnchorHalfSpacing = w2;
  AnchorsPerRow = n;
  if (trapez) {
    if (es < 0) {
      TrapezLength = L;
      // The top reaches past the outside anchors by half a bolt, the channel's width and 10 mm at
      // each end. With es = -50, d = 30 and bch = 75 it is L + 300.
      TrapezTopLength = L + 2 * (-es + d / 2 + bch + 10);
    } else {
      TrapezLength = L - 20;
      TrapezTopLength = hs + 40;
    }
  }
  if (1.2 * TrapezH > DrawnEnd) DrawnEnd = 1.2 * TrapezH;
  RibLength = (L - hs) / 2 - (es >= 0 ? 10 : 0);
  TSpoinaList layout;
  // Needs the trapezoid and rib lengths set just above; the old welds are cleared afterwards so
  // that a repeated calculation does not double them.
  BuildColumnWeldLayout(layout, SectionIndex, {TrapezT, TrapezH, TrapezLength, TrapezTopLength},
                        {RibT, RibLength, RibH});
  Welds.clear();
  for (const TSpoina& w : layout) Welds.push_back({w, 0, w.PlateValue, w.Hollow});
  OffsetAtCalc = Offset;
}

double TPolaczPSo::PlateFd(double t) const { return designkernel::SteelFd(PlateSteel, t); }

// Uses atan(sqrt(1 - u²) / u), which is right for positive u only: a negative u would give a
// negative angle instead of an obtuse one. For u = 0.5 it gives atan(1.732) = 1.047.
double ArcCosPositive(double u) { return std::atan(std::sqrt(1 - u * u) / u); }

// Substituting x = y - A/3 removes the square term and leaves y³ + 3p y + 2q = 0. r takes the sign
// of q, so q / r³ is never negative, as the logarithms and ArcCosPositive below require.
double CompressedLengthRoot(double A, double B, double C, double L) {
  const double p = (3 * B - A * A) / 9;
  const double q = A * A * A / 27 - A * B / 6 + C / 2;
  const double r = std::sqrt(std::fabs(p)) * FloatSign(q);
  double x = 0;
  // r also vanishes when q does; y = 0 is then a root and x = -A/3.
  if (FloatSign(p) == 0 || FloatSign(r) == 0) {
    // y³ + 3p y + 2q = 0 with p gone: y is the real cube root of −2q.
    x = std::cbrt(-2 * q) - A / 3;
  } else if ((q / p) * (q / p) + p > 0) {
    const double u = q / (r * r * r);
    if (p < 0) {
      const double phi = std::log(u + std::sqrt(u * u - 1));
      x = -2 * r * (std::exp(phi / 3) + std::exp(-phi / 3)) / 2 - A / 3;
    } else {
      const double phi = std::log(u + std::sqrt(u * u + 1));
      x = -2 * r * (std::exp(phi / 3) - std::exp(-phi / 3)) / 2 - A / 3;
    }
  } else {
    const double phi = ArcCosPositive(q / (r * r * r));
    const double x1 = -2 * r * std::cos(phi / 3) - A / 3;
    // The first root within (0, L] wins. For roots 1, 2 and 4 with L = 3, x1 = 4 is rejected and
    // x2 = 1 returned. The third root is not tested for sign, so the caller must handle 0 or less.
    if (x1 > 0 && x1 <= L) return x1;
    const double x2 = 2 * r * std::cos(std::numbers::pi / 3 - phi / 3) - A / 3;
    if (x2 > 0 && x2 <= L) return x2;
    x = 2 * r * std::cos(phi / 3 + std::numbers::pi / 3) - A / 3;
  }
  return x > L ? L : x;
}

// Needs Eccentricity from VerifyIn. Forces are in kN and lengths in mm, so the factor 1000 gives
// stresses in MPa. False is returned only when the cubic yields no positive length.
bool TPolaczPSo::CompressedZone() {
  const double N = N1, M = M1, L = PlateL, b = PlateB;
  const double e = Eccentricity;
  const int n = AnchorCount();
  if (FloatSign(N) < 0) {
    if (Pinned != 0) {
      CompressedLength = L;
      BearingStress = -N / (b * L) * 1000;
      Eccentricity = 0;
      AnchorForce = 0;
      return true;
    }
    const double es = AnchorEdge;
    // Up to this eccentricity the anchors carry nothing; L = 400 and es = 32 give 66.7 + 10.7 =
    // 77.3 mm. Past L/6 the pressure becomes a triangle, and both formulas meet at L/6 with 2|N| /
    // (b L).
    if (FloatSign(e - (L / 6 + es / 3)) <= 0) {
      CompressedLength = L;
      AnchorForce = 0;
      BearingStress = e > L / 6 && es > 0 ? -2 * N / (3 * b * (L / 2 - e)) * 1000
                                          : -N / (b * L) * (1 + 6 * e / L) * 1000;
      return true;
    }
    const double As = designkernel::BoltStressArea(AnchorIndex);
    const double A = 3 * (e - L / 2);
    const double k = 6 * As * n * 6 / b;
    const double B = k * (L - es + e - L / 2);
    const double C = -B * (L - es);
    const double x = CompressedLengthRoot(A, B, C, L);
    CompressedLength = x;
    if (x <= 0) {
      // Stresses over no compressed zone mean nothing: the check ends here.
      fk::AppMessageBox(kTextNoSolution, fk::kMbIconError);
      AnchorForce = 0;
      BearingStress = 0;
      SetStatus(Status, kStatusNoBearingZone);
      return false;
    }
    // Moments about the centroid of the pressure triangle, x/3 from the compressed edge, give the
    // anchor force; vertical balance then gives the peak stress. With N = -100, e = 400, L = 400,
    // es = 32, x = 150 and b = 280, the force is 78.6 kN and the stress 8.5 MPa.
    AnchorForce = -N * (e - L / 2 + x / 3) / (L - es - x / 3);
    BearingStress = 2 * (AnchorForce - N) / (x * b) * 1000;
    return true;
  }
  BearingStress = 0;
  CompressedLength = L;
  if (Pinned != 0) {
    AnchorForce = N / 2;
    return true;
  }
  // VerifyIn may clear Pinned after CalculateKind has put the anchors at L/2; without this the
  // lever arm below would be zero.
  if (FloatSign(AnchorEdge - L / 2) >= 0) AnchorEdge = L / 2 - 1.5 * AnchorD;
  const double couple = 1000 * std::fabs(M) / (L - 2 * AnchorEdge);
  // Bending would put one anchor side into compression. M = 10, L = 400 and es = 32 give a couple
  // of 29.8 kN, more than the 25 kN per side from N = 50.
  if (FloatSign(N / 2 - couple) < 0) {
    AnchorForce = 0;
    SetStatus(Status, kStatusBendingDominates);
  } else {
    AnchorForce = couple + N / 2;
  }
  return true;
}

bool TPolaczPSo::VerifyIn(KindContext& context) {
  // Drops only an earlier pass, so a status left by another step survives into this check.
  if (Status == kStatusCorrect) Status = 0;
  const double M = M1, N = N1;
  // A base with a moment cannot be treated as pinned, so the flag itself is changed before any
  // step reads it.
  if (FloatSign(RoundBaseMoment(M)) != 0) Pinned = 0;
  BucklingMomentGoverns = 0;
  const fs::TPrzekroj& section = ColumnSection();

  const double phi = BucklingFactor;
  BucklingMoment = 0;
  if (!(phi > 1 || N > 0) && phi > 0) {
    const double c = std::max(std::fabs(section.MaxY), std::fabs(section.MinY));
    BucklingMoment = std::fabs(N) * (1 / phi - 1) * section.Jx / c / section.Area / 10;
  }
  // Moves N from the section's axis to its mid-depth; zero when the section is symmetric about
  // that axis.
  const double m0 = (section.MaxY + section.MinY) / 2 * 0.001 * N;
  if (Pinned != 0) {
    DesignMoment = m0 + M;
  } else {
    // The buckling moment takes the sign of m0 so that the two add up. It replaces the acting
    // moment only in compression and only when the total is larger.
    const double dm = FloatSign(m0) < 0 ? -std::fabs(BucklingMoment) : std::fabs(BucklingMoment);
    BucklingMomentGoverns = std::fabs(dm + m0) > std::fabs(M + m0) && FloatSign(N) < 0 ? 1 : 0;
    DesignMoment = BucklingMomentGoverns != 0 ? dm + m0 : M + m0;
  }
  // Without axial force the eccentricity is set to a huge value instead of dividing by zero.
  Eccentricity = FloatSign(N) != 0 ? std::fabs(DesignMoment / N) * 1000 : 1e20;
  LightBase = RolledIColumn != 0 && FloatSign(RoundBaseMoment(M)) == 0 && FloatSign(TrapezT) == 0 &&
                      FloatSign(RibT) == 0
                  ? 1
                  : 0;

  // Returns true although the check stops here: the failure is already in Status, and the steps
  // below would divide by the compressed length.
  if (!CompressedZone()) return true;

  const double x = CompressedLength, b = PlateB;
  SpreadLength = std::min(x + 2 * FoundationL1, x + FoundationH);
  SpreadWidth = std::min(b + 2 * FoundationB1, b + FoundationH);
  // The gain from load spread is capped at 2. For x = 400, b = 280, projections of 250 and depth
  // 500, the spread is 900 by 780, its root 2.5, and 2 is used.
  BearingFactor = std::min(2.0, std::sqrt(SpreadLength * SpreadWidth / (x * b)));
  const double Rb = Concrete != nullptr ? Concrete->FRb : 0;
  BearingStrength = Rb * BearingFactor;
  if (FloatSign(BearingStress - BearingStrength) > 0) SetStatus(Status, kStatusBearing1985);

  // AnchorForce belongs to one whole side, so it is shared among that side's anchors before the
  // comparison.
  if (FloatSign(AnchorForce / AnchorCount() - AnchorCapacityNo(AnchorIndex)) > 0)
    SetStatus(Status, kStatusAnchorsTorn);

  CheckPlate(context);
  CheckTrapezSection();
  CheckAnchorage();
  // Must run before the vertical welds, which read the section walls built here. Neither return
  // value stops the check.
  static_cast<void>(CheckHorizontalWeldsPSo());
  static_cast<void>(CheckVerticalWeldsPSo());
  SetStatus(Status, kStatusCorrect);
  return true;
}

void TPolaczPSo::CheckTrapezSection() {
  TrapezOverhang = TrapezCentroid = TrapezI = TrapezW = 0;
  TrapezSigma = TrapezTau = TrapezStress = 0;
  if (TrapezT * TrapezH == 0) return;
  const double tt = TrapezT, ht = TrapezH, t = PlateT, b = PlateB;
  const double hs = YMax - YMin;
  // Centroid height above the plate's top face, for two upright plates on the base plate. With tt
  // = 10, ht = 200, t = 20 and b = 280 it is 344000 / 9600 = 35.8 mm.
  const double z0 = (ht * ht * 2 * tt / 2 - t * t * b / 2) / (t * b + ht * 2 * tt);
  TrapezI = (z0 - ht / 2) * (z0 - ht / 2) * ht * 2 * tt + ht * ht * ht * 2 * tt / 12 + (t / 2 + z0) * (t / 2 + z0) * b * t +
            t * t * t * b / 12;
  TrapezW = TrapezI / (ht - z0);
  TrapezCentroid = t + z0;
  const double c = (PlateL - hs) / 2;
  TrapezOverhang = c;
  const double sigma = BearingStress, Z = AnchorForce;
  // The overhang is a cantilever from the column's face, loaded by either the bearing pressure or
  // the anchors; the larger moment counts, not the sum. c = 100, b = 280 and 8 MPa give 11.2 kNm.
  TrapezSigma = std::max(c * c * b * sigma / 2 * 1e-6, (c - AnchorEdge) * Z * 0.001) / TrapezW * 1e6;
  // Shear is given to the two upright plates alone.
  TrapezTau = std::max(b * sigma * c * 0.001, Z) / (tt * 2 * ht) * 1000;
  TrapezStress = std::sqrt(3 * TrapezTau * TrapezTau + TrapezSigma * TrapezSigma);
  if (FloatSign(TrapezStress - PlateFd(tt)) > 0) SetStatus(Status, kStatusTrapezOverstressed);
}

void TPolaczPSo::CheckAnchorage() {
  AnchorageNzp = AnchorageNzt = AnchorageNzd = AnchorageNzu = AnchorageNzw = 0;
  const int index = AnchorIndex;
  const double d = AnchorD, lz = AnchorageDepthLz(index), no = AnchorCapacityNo(index);
  const double Rb = Concrete != nullptr ? Concrete->FRb : 0;
  const double Rbz = Concrete != nullptr ? Concrete->FRbz : 0;
  std::vector<double> capacities;
  if (index < kFirstPlateAnchor) {
    AnchorageNzp = lz * 2 * std::numbers::pi * d * Rbz * 0.001;
    capacities.push_back(AnchorageNzp);
  } else if (index < kFirstHammerAnchor) {
    const double a1 = AnchorPlateA1;
    AnchorageNzt = lz * 3 * a1 * Rbz * 0.001;
    AnchorageNzd = 2 * a1 * a1 * Rb * 0.001;
    capacities.push_back(AnchorageNzt);
    capacities.push_back(AnchorageNzd);
  }
  // Anchors beyond the plate's end stand on channels whatever their kind, so they get the channel
  // checks in addition to their own.
  if (index >= kFirstHammerAnchor || AnchorEdge < 0) {
    const fs::TProfil& ch = *Channel;
    const double bch = ch.Fs, hch = ch.Fh, g = ch.Fg, tch = ch.Ft, rch = ch.Fr;
    const double fdch = designkernel::SteelFd(ChannelSteel, g);
    AnchorageNzu = fdch * 2 * g * (5 * (tch + rch) + d) * 0.001;
    AnchorageNzw = 1.6 * g * g * (1 + 0.000736 * std::sqrt(bch * tch * tch * (hch - 2 * tch - 2 * rch) / 3 / g) / g) *
                   std::sqrt(205000 * fdch) * 0.001;
    capacities.push_back(AnchorageNzu);
    capacities.push_back(AnchorageNzw);
  }
  if (index >= kFirstHammerAnchor) {
    AnchorageNzd = 8 * Channel->Fs * Channel->Fh * Rb * 0.001;
    capacities.push_back(AnchorageNzd);
  }
  // Compared with the bolt's tabulated capacity, not with the acting force: the anchorage has to
  // outlast the bolt even when the load is small.
  for (double capacity : capacities)
    if (no > capacity) SetStatus(Status, kStatusAnchorage1985);
}

}  // namespace jointdes::checks

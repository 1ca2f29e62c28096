/*
 * Calculates and verifies a bar end joined through a bolted end plate: bolt layout, plate
 * thickness, welds, and the group's resistance to tension, moment and shear. Bolt distances are
 * kept as texts and parsed into positions measured inward from the plate edges. CalculateKind
 * derives the geometry, single-bolt resistances, plate lever, prying coefficient and row
 * coefficients; VerifyIn then sums the rows and compares them with the loads, so it needs those
 * results first. Both stages report through Status. The top rows (a) and bottom rows (a') share
 * the six BoltRows records, in which a negative coefficient marks an automatic value and a
 * positive one a given value.
 */
#include "jointdes/checks/bolted_end.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "designkernel/plane_geometry.h"
#include "designkernel/property_functions.h"
#include "designkernel/six_byte_real.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/stream_version.h"
#include "platform/core/cp1250.h"

namespace jointdes::checks {

namespace fs = framecalc::sections;
namespace fk = framecalc::kernel;

using designkernel::FloatSign;
using designkernel::RotateToAxis;
using designkernel::RoundHalfEven;

namespace {

// Starting value for the smallest-spacing search; it is turned into 0 when no list has two
// positions.
constexpr double kNoSpacing = 1e10;
// Coefficients are stored as six-byte reals, so a comparison with a freshly computed 1/eta needs a
// tolerance.
constexpr double kCoefficientTolerance = 1e-5;
// Indexes into the bolt diameter table. The automatic bending coefficients exist for these two
// sizes; with another size a row keeps 0 unless a value is given.
constexpr std::uint8_t kM20 = 3;
constexpr std::uint8_t kM24 = 4;

// Record index 0..5 of row r (1..3) of a side: a uses 1, 2, 3, a' 6, 5, 4.
std::size_t RowRecord(bool sideA, int r) { return static_cast<std::size_t>(sideA ? r - 1 : 6 - r); }

// The record holds a field of fixed length in code page 1250. The text ends at the first zero byte
// and whatever follows it is dropped.
std::string ReadBoltText(platform::BinaryReader& in) {
  platform::Bytes bytes = in.ReadBytes(kBoltTextSize);
  bytes.back() = 0;  // a record from outside may lack its terminator
  const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
  return platform::Cp1250ToUtf8(std::string(bytes.begin(), end));
}

// The length is cut after the conversion because the field counts code page bytes, not UTF-8
// bytes. One byte is kept back so that at least one zero ends the text.
void WriteBoltText(platform::BinaryWriter& out, const std::string& text) {
  std::string bytes = platform::Utf8ToCp1250(text);
  if (bytes.size() > kBoltTextSize - 1) bytes.resize(kBoltTextSize - 1);
  out.Write(bytes.data(), bytes.size());
  out.Zeros(kBoltTextSize - bytes.size());
}

// x ← v: an unset coefficient takes the automatic v; true when it did.
bool SetAutomatic(Real48Value& x, double v) {
  // The sign is the marker: a positive value was given and stays, while an automatic one is stored
  // negative so that the next calculation can replace it. Users of the coefficient therefore take
  // its absolute value.
  if (double(x) > 0) return false;
  x = -v;
  return true;
}
// wr ← wt: as stored.
void CopyCoefficient(Real48Value& wr, const Real48Value& wt) {
  // The sign is copied too, so an automatic wt gives an automatic wr.
  if (double(wr) <= 0) wr = double(wt);
}
// wr ← wt − 0.1: 0.1 smaller in size, automatic or given as wt is.
void CopyLessTenth(Real48Value& wr, const Real48Value& wt) {
  // Works toward zero on either side: −0.9 gives −0.8 and 0.9 gives 0.8.
  if (double(wr) <= 0) wr = double(wt) - 0.1 * FloatSign(wt);
}

// True when the first bolt row lies on the part of the plate projecting beyond the section:
// projection 80 with a first distance of 40 is extended. Without positions the first distance
// counts as 0.
bool Extended(double projection, const std::vector<double>& positions) {
  const double first = positions.empty() ? 0.0 : positions.front();
  return projection - first > 1e-5;
}

}  // namespace

// --- rules ---

void ParseBoltDistances(std::string& text, std::vector<double>& positions) {
  // Distances are given one after another and summed into positions: "40 70 70 70" gives 40, 110,
  // 180, and the text itself is shortened to "40 70 70". Three is the limit because a side has
  // three row records.
  positions.clear();
  double sum = 0;
  std::size_t pos = 0;
  while (true) {
    const std::size_t blank = text.find(' ', pos);
    const std::string token = text.substr(pos, blank == std::string::npos ? std::string::npos : blank - pos);
    // Repeated blanks give empty tokens, which are skipped instead of adding a second bolt at the
    // same position.
    if (!token.empty()) {
      sum += fk::TextToFloat(token);
      positions.push_back(sum);
    }
    if (blank == std::string::npos) return;
    if (positions.size() >= 3) {
      text.resize(blank);
      return;
    }
    pos = blank + 1;
  }
}

// Clearance grows with the bolt: 14 gives 15, 16 gives 18, 24 gives 26 and 27 gives 30.
double HoleDiameterFor(double d) {
  if (d <= 14) return d + 1;
  if (d <= 24) return d + 2;
  return d + 3;
}

// The factor 1000 turns SRt from kN into N. With lever 40, SRt 100, fd 200 and strip 100 the root
// is 14.14, times 1.2 is 16.97, rounded to 17. The absolute value is needed because the lever can
// drop below zero once half the hole is taken off.
double ThicknessFromBending(double lever, double SRt, double fd, double stripWidth) {
  return RoundHalfEven(1.2 * std::sqrt(std::fabs(lever) * SRt * 1000 / (fd * stripWidth)));
}

// Never below 1: t 20 with tMin 16 gives 2.67 − 1.25 = 1.42, and from t/tMin = 1.67 upward the
// result is 1. A zero tMin also gives 1, which avoids the division.
double PryingCoefficient(double t, double tMin) {
  const double eta = FloatSign(tMin) > 0 ? 2.67 - t / tMin : 1.0;
  return std::max(eta, 1.0);
}

// Carries coefficients that were set to 1/eta along when eta changes: from 1.25 to 1.6, a stored
// 0.8 becomes 0.625. Just positive values can match; automatic ones are rebuilt by the defaults
// methods. An old eta of 0 means none has been calculated yet.
void FollowPryingCoefficient(BoltRowArray& rows, double oldEta, double newEta) {
  if (oldEta == 0) return;
  for (BoltRowData& row : rows) {
    for (Real48Value* x : {&row.WtBending, &row.WrBending, &row.WtTension, &row.WrTension}) {
      if (std::fabs(double(*x) - 1 / oldEta) <= kCoefficientTolerance) *x = 1 / newEta;
    }
  }
}

// Compares the group's loads with its resistances by category. D and E check rupture, E also
// checks joint opening under Nk and Mk, and F compares with the opening resistances but reports
// rupture. Other categories yield 0 here. An axial force counts only as tension, a moment in
// either direction.
std::int32_t CategoryStatus(std::uint8_t category, double N, double M, double Nk, double Mk, double NRt, double NRr,
                            double MRtN, double MRrN) {
  std::int32_t status = 0;
  if (FloatSign(N) > 0) {
    if (category == kCategoryD || category == kCategoryE) {
      if (FloatSign(N - NRt) > 0) SetStatus(status, kStatusBoltRupture);
      if (category == kCategoryE && FloatSign(Nk - NRr) > 0) SetStatus(status, kStatusJointOpening);
    } else if (category == kCategoryF && FloatSign(N - NRr) > 0) {
      SetStatus(status, kStatusBoltRupture);
    }
  }
  if (FloatSign(M) != 0) {
    if (category == kCategoryD || category == kCategoryE) {
      if (FloatSign(std::fabs(M) - MRtN) > 0) SetStatus(status, kStatusBoltRupture);
      if (category == kCategoryE && FloatSign(std::fabs(Mk) - MRrN) > 0) SetStatus(status, kStatusJointOpening);
    } else if (category == kCategoryF && FloatSign(std::fabs(M) - MRrN) > 0) {
      SetStatus(status, kStatusBoltRupture);
    }
  }
  return status;
}

// Category F compares the shear with the slip resistance of the bolts counted for shear. The
// others combine shear and tension in squares: V 200 on 4 bolts with SRv 100 gives 0.5, tension 80
// of SRt 100 gives 0.8, and 0.25 + 0.64 = 0.89 passes.
std::int32_t ShearStatus(std::uint8_t category, double V, std::int32_t boltCount, std::int32_t shearBoltCount,
                         double SRv, double SRt, double SRs, double boltTension, double boltMomentForce) {
  if (FloatSign(V) == 0) return 0;
  if (category == kCategoryF) {
    return FloatSign(std::fabs(V) - shearBoltCount * SRs) > 0 ? kStatusSlip : 0;
  }
  const double shear = V / SRv / boltCount;
  const double tension = (boltTension + boltMomentForce) / SRt;
  return FloatSign(shear * shear + tension * tension - 1) > 0 ? kStatusBoltShear : 0;
}

// --- construction and the record ---

TPolaczDSrub::TPolaczDSrub(ConnectionNode& node, std::uint8_t kind, std::int32_t barIndex)
    : TEndConnection(node, kind, barIndex) {
  SetEndDefaults();
  PlateThickness = 20;
}

TPolaczDSrub::TPolaczDSrub(ConnectionNode& node, platform::BinaryReader& in) : TEndConnection(node, in) {
  // The reads below must keep the order in which WriteToStream writes. The version decides which
  // fields the record has.
  const std::uint16_t version = fs::StreamVersion();
  ReadEndBody(in);
  BoltDistA = ReadBoltText(in);
  BoltDistA2 = ReadBoltText(in);
  BoltDistB = ReadBoltText(in);
  BoltDiameterIndex = in.U8();
  BoltClassIndex = in.I16();
  Category = in.U8();
  Preloaded = in.U8();
  // Older records have no flag of their own for repeated load, so the dynamic load flag stands in
  // for it.
  RepeatedLoad = version >= kRepeatedLoadVersion ? in.U8() : DynamicLoad;
  for (BoltRowData& row : BoltRows) {
    row.Omitted = in.I16();
    row.WtBending.Read(in);
    row.WrBending.Read(in);
    row.WtTension.Read(in);
    row.WrTension.Read(in);
  }
  FrictionFactor = in.Real48();
  WeldInMm = in.U8();
  WeldSize = in.Real48();
  WeldRatio = in.Real48();
  if (version >= kStoredMomentVersion) M1 = in.Real48();
  // Positions are not part of the record; they are rebuilt from the three texts, which may be
  // shortened in the process.
  ParseAllBoltDistances();
}

void TPolaczDSrub::ParseAllBoltDistances() {
  ParseBoltDistances(BoltDistA, BoltPosA);
  ParseBoltDistances(BoltDistA2, BoltPosA2);
  ParseBoltDistances(BoltDistB, BoltPosB);
}

bool TPolaczDSrub::WriteToStream(platform::BinaryWriter& out) const {
  const std::array<designkernel::SixByteField, 9> reals{{{"SupportWallT1", 0, SupportWallT1},
                                                          {"g1", 0, KindValues[0]},
                                                          {"g2", 0, KindValues[1]},
                                                          {"a", 0, RibWeld},
                                                          {"l", 0, SupportWallLength},
                                                          {"µ", 0, FrictionFactor},
                                                          {"a", 0, WeldSize},
                                                          {"a/t", 0, WeldRatio},
                                                          {"M", 0, M1}}};
  // Values that do not fit six-byte reals are refused before the first byte, so this failure
  // leaves the output untouched.
  if (!designkernel::CheckSixByteFields(reals)) return false;
  (void)StoredBarNumber(Node(), SupportingBar);  // range errors before the first byte
  out.I16(kTagBoltedEnd);
  if (!WriteCommonHeader(out)) return false;
  WriteEndBody(out);
  WriteBoltText(out, BoltDistA);
  WriteBoltText(out, BoltDistA2);
  WriteBoltText(out, BoltDistB);
  out.U8(BoltDiameterIndex);
  out.I16(static_cast<std::int16_t>(BoltClassIndex));
  out.U8(Category);
  out.U8(Preloaded);
  out.U8(RepeatedLoad);
  for (const BoltRowData& row : BoltRows) {
    out.I16(row.Omitted);
    row.WtBending.Write(out);
    row.WrBending.Write(out);
    row.WtTension.Write(out);
    row.WrTension.Write(out);
  }
  out.Real48(FrictionFactor);
  out.U8(WeldInMm);
  out.Real48(WeldSize);
  out.Real48(WeldRatio);
  out.Real48(M1);
  return true;
}

// --- binding to the bar and the report's template ---

void TPolaczDSrub::TemplateName(std::string& text, std::int32_t language) { text = EndTemplateName("sp-ds", language); }

// --- calculation ---

void TPolaczDSrub::CalculateKind(KindContext& context) {
  // The joint geometry comes first, then the bolt and hole sizes, the support walls and the welds,
  // because the distance checks further down measure from bolts to those welds.
  CalculateJoint(context, {PlateThickness, true});
  BoltDiameter = designkernel::BoltDiameter(BoltDiameterIndex);
  HoleDiameter = HoleDiameterFor(BoltDiameter);
  CalculateSupportWalls(context);
  RebuildWelds();
  // A proportional throat, and so the weld toe the bolts keep clear of,
  // needs the wall each weld runs along.
  FindWeldWalls(context, OwnSection());
  // Cleared once the geometry is ready; the checks that follow add their findings to it, and
  // VerifyIn continues from there.
  Status = 0;
  CheckBoltLayout();
  // The tension side is the one Verify takes: the top rows (a) under a
  // negative moment, the bottom rows (a') otherwise.
  const bool topTension = FloatSign(M1) < 0;
  const bool bottomTension = !topTension;
  // The order matters: this call finds PlateLever, the resistances turn it into the plate
  // thickness and Eta, and the bending defaults use Eta.
  CheckBoltsNearSection(topTension, bottomTension);
  CalculateBoltResistances(topTension, bottomTension);
  SetBendingDistributionDefaults();
  SetTensionDistributionDefaults();
}

void TPolaczDSrub::CheckBoltLayout() {
  const double d = BoltDiameter;
  const double t = PlateThickness;
  // No bolts at all means that b is empty or both a lists are. One empty a list still leaves
  // bolts, and the next check reports that as a layout error.
  if ((BoltPosA.size() + BoltPosA2.size()) * BoltPosB.size() == 0) SetStatus(Status, kStatusNoBolts);
  if (BoltPosA.empty() || BoltPosA2.empty() || BoltPosB.empty()) SetStatus(Status, kStatusBoltLayout);
  for (const std::vector<double>* list : {&BoltPosA, &BoltPosA2, &BoltPosB}) {
    if (list->empty()) continue;
    const double p = list->front();
    // With d 20 and t 20 the edge distance must lie between 30 and 120.
    if (FloatSign(p - 1.5 * d) < 0 || FloatSign(p - 6 * t) > 0) SetStatus(Status, kStatusEdgeDistance);
  }
  MinBoltSpacing = kNoSpacing;
  for (const std::vector<double>* list : {&BoltPosB, &BoltPosA, &BoltPosA2}) {
    for (std::size_t i = 1; i < list->size(); ++i) {
      const double s = (*list)[i] - (*list)[i - 1];
      MinBoltSpacing = std::min(MinBoltSpacing, s);
      // With d 20 and t 20 the spacing must lie between 50 and 300.
      if (FloatSign(s - 2.5 * d) < 0 || FloatSign(s - 15 * t) > 0) SetStatus(Status, kStatusBoltLayout);
    }
  }
  if (MinBoltSpacing == kNoSpacing) MinBoltSpacing = 0;
}

void TPolaczDSrub::CheckBoltsNearSection(bool topTension, bool bottomTension) {
  PlateLever = 0;
  const fs::TPrzekroj& section = OwnSection();
  const double c = std::cos(CutAngle * fk::kDegToRad);
  const double d = BoltDiameter;
  // Checks the bolts of one row. Positions b run inward from both side edges of the plate, so
  // starting at Omitted leaves out the outermost bolts, one on each side. The largest distance
  // found becomes PlateLever.
  auto row = [&](bool sideA, int r, double y) {
    const BoltRowData& record = BoltRows.at(RowRecord(sideA, r));
    for (int j = record.Omitted; j < static_cast<int>(BoltPosB.size()); ++j) {
      const double b = BoltPosB.at(static_cast<std::size_t>(j));
      for (const double x : {section.MinX - PlateS1 + b, section.MaxX + PlateS2 - b}) {
        const double e = BoltDistanceToSection({x, y}, c);
        if (FloatSign(e - d) < 0) SetStatus(Status, kStatusBoltTooNear);
        // With d 20, a bolt must stay at least 20 from the section and, unless preloaded, at most
        // 30.
        if (FloatSign(e - 1.5 * d) > 0 && Preloaded == 0) SetStatus(Status, kStatusBoltTooFar);
        PlateLever = std::max(PlateLever, e);
      }
    }
  };
  if (topTension) {
    for (std::size_t i = 0; i < BoltPosA.size(); ++i) {
      // Dividing by the cosine stretches the section height to the oblique cut. With MaxY 150, no
      // cut angle, a projection of 80 and a first distance of 40, the row lies at y = 190.
      row(true, static_cast<int>(i) + 1, PlateH1 + section.MaxY / c - BoltPosA[i]);
    }
  }
  if (bottomTension) {
    for (std::size_t i = 0; i < BoltPosA2.size(); ++i) {
      row(false, static_cast<int>(i) + 1, section.MinY / c - PlateH2 + BoltPosA2[i]);
    }
  }
}

void TPolaczDSrub::CalculateBoltResistances(bool topTension, bool bottomTension) {
  const double d = BoltDiameter;
  const double t = PlateThickness;
  // Preloading and bolt class must agree: index 8 and above with preload, below 8 without it.
  if ((Preloaded != 0 && BoltClassIndex < 8) || (Preloaded == 0 && BoltClassIndex >= 8)) {
    SetStatus(Status, kStatusBoltClass);
  }
  // The lever is taken to the edge of the hole instead of the bolt axis. A small distance can turn
  // negative here, which the strip limit below excludes.
  if (FloatSign(PlateLever) > 0) PlateLever -= HoleDiameter / 2;
  for (BoltRowData& row : BoltRows) {
    // A row cannot omit every bolt it has: such a count falls back to 0, otherwise the bolt
    // numbers derived from it would be zero or negative.
    if (row.Omitted >= static_cast<int>(BoltPosB.size())) row.Omitted = 0;
  }

  const double Rm = designkernel::BoltTensileStrength(BoltClassIndex, BoltDiameterIndex);
  const double Re = designkernel::BoltYieldPoint(BoltClassIndex, BoltDiameterIndex);
  const double As = designkernel::BoltStressArea(BoltDiameterIndex);
  // The factor 0.001 gives kN. With Rm 800, Re 640 and As 245 the two limits are 127.4 and 133.28,
  // so 127.4 governs.
  SRt = 0.001 * designkernel::MinReal(0.65 * Rm * As, 0.85 * Re * As);
  SRr = DynamicLoad == 0 ? 0.85 * SRt : 0.6 * SRt;
  ShankArea = fk::kPi * d * d / 4;
  SRv = 0.001 * 0.45 * Rm * ShankArea;

  // The narrowest strip one bolt of a tension row has.
  TributaryWidth = (XMax - XMin + PlateS1 + PlateS2) / 2;
  // Each bolt's strip runs from the middle of the gap before it, or the plate edge, to the middle
  // of the gap after it. Positions 40, 110, 180 give 75 for the first and 70 for the second; the
  // last one is not measured.
  auto strips = [&](const std::vector<double>& p) {
    double m = 0;
    for (std::size_t i = 1; i < p.size(); ++i) {
      const double w = (p[i] - p[i - 1]) / 2 + (p[i - 1] - m);
      TributaryWidth = std::min(TributaryWidth, w);
      m = (p[i] + p[i - 1]) / 2;
    }
  };
  strips(BoltPosB);
  if (topTension) strips(BoltPosA);
  if (bottomTension) strips(BoltPosA2);
  // The strip is also limited by the lever: with lever 30 and d 20 it is at most 100.
  if (2 * (PlateLever + d) < TributaryWidth && FloatSign(PlateLever) > 0) TributaryWidth = 2 * (PlateLever + d);

  const double fd = designkernel::SteelFd(PlateMaterial, t);
  TMin1 = ThicknessFromBending(PlateLever, SRt, fd, TributaryWidth);
  // The exponential of a third of the logarithm is a cube root: d 20 with Rm 800 gives 18.57,
  // rounded to 19. This minimum applies to preloaded bolts only.
  TMin2 = RoundHalfEven(d * std::exp(std::log(0.001 * Rm) / 3));
  if (Preloaded == 0) {
    TMin = RepeatedLoad == 0 ? TMin1 : 1.62 * TMin1;
  } else {
    TMin = RepeatedLoad == 0 ? std::max(TMin2, TMin1) : std::max(1.25 * TMin2, 1.62 * TMin1);
  }
  if (FloatSign(t - TMin) < 0) SetStatus(Status, kStatusPlateTooThin);

  const double eta = PryingCoefficient(t, TMin);
  // Must run while Eta still holds the previous value, since the old coefficients are recognised
  // by it.
  FollowPryingCoefficient(BoltRows, Eta, eta);
  Eta = eta;
}

void TPolaczDSrub::SetBendingDistributionDefaults() {
  const bool sized = BoltDiameterIndex == kM20 || BoltDiameterIndex == kM24;
  const bool m20 = BoltDiameterIndex == kM20;
  const bool m24 = BoltDiameterIndex == kM24;
  for (const bool sideA : {true, false}) {
    const double projection = sideA ? PlateH1 : PlateH2;
    const std::vector<double>& positions = sideA ? BoltPosA : BoltPosA2;
    const bool stiffened = FloatSign(sideA ? Stiff1T() : Stiff2T()) != 0;
    const bool extended = Extended(projection, positions);
    std::array<int, 4> m{};
    // Bolts in each row, counting both halves of the plate; index 0 is unused so that m matches
    // the row number.
    for (int r = 1; r <= 3; ++r) m[r] = 2 * (static_cast<int>(BoltPosB.size()) - BoltRows[RowRecord(sideA, r)].Omitted);
    for (int r = 1; r <= 3; ++r) {
      BoltRowData& row = BoltRows[RowRecord(sideA, r)];
      Real48Value& wt = row.WtBending;
      Real48Value& wr = row.WrBending;
      // Automatic values from an earlier calculation are cleared first, so a row that fits no case
      // below ends with 0 and not with a stale coefficient.
      if (double(wt) < 0) wt = 0;
      if (double(wr) < 0) wr = 0;
      if (!extended) {
        if (r == 1 && m[1] == 2 && sized) {
          SetAutomatic(wt, 1.0);
          SetAutomatic(wr, 0.9);
        } else if (r == 1 && m[1] == 4 && m20) {
          SetAutomatic(wt, 0.9);
          CopyLessTenth(wr, wt);
        } else if (r == 1 && m[1] == 4 && m24) {
          SetAutomatic(wt, 0.8);
          CopyLessTenth(wr, wt);
        } else if (r == 2 && m[2] == 2 && sized) {
          SetAutomatic(wt, 0.8);
          SetAutomatic(wr, 0.6);
        } else if (r == 3 && m[3] == 2 && sized) {
          SetAutomatic(wt, 0.6);
          CopyCoefficient(wr, wt);
          // An automatic wt of −0.6 has just been copied to wr, which is still negative and so can
          // be reduced to −0.5.
          if (m[1] == 4) CopyLessTenth(wr, wt);
        }
        continue;
      }
      if (r == 1 && m[1] == 2 && sized) {
        // The adjustments apply to an automatic value, which is negative, so subtracting 0.1
        // enlarges it: −0.8 becomes −0.9 with a stiffener. A single unstiffened row takes the
        // prying coefficient instead.
        if (SetAutomatic(wt, 0.8)) {
          if (stiffened) {
            wt = double(wt) - 0.1;
          } else if (positions.size() == 1) {
            wt = -1 / Eta;
          }
        }
        SetAutomatic(wr, 0.7);
      } else if (r == 1 && m[1] == 4 && sized) {
        if (SetAutomatic(wt, 0.7) && m20 && stiffened) wt = double(wt) - 0.1;
        CopyLessTenth(wr, wt);
      } else if (r == 2 && m[2] == 2 && m[1] == 2 && sized) {
        SetAutomatic(wt, 1.0);
        CopyCoefficient(wr, wt);
      } else if (r == 2 && m[2] == 4 && m20) {
        SetAutomatic(wt, 0.9);
        CopyLessTenth(wr, wt);
      } else if (r == 2 && m[2] == 4 && m24) {
        SetAutomatic(wt, 0.8);
        CopyLessTenth(wr, wt);
      } else if (r == 3 && m[3] == 2 && sized) {
        SetAutomatic(wt, 0.8);
        CopyCoefficient(wr, wt);
        if (m[2] == 4 && m24) CopyLessTenth(wr, wt);
      }
    }
  }
}

void TPolaczDSrub::SetTensionDistributionDefaults() {
  // Rows 1..3 of a flush side, of an extended side with its stiffening
  // plate and of one without: (wt, wr).
  static constexpr std::array<std::array<std::array<double, 2>, 3>, 3> kTension{{
      {{{1.0, 1.0}, {0.8, 0.8}, {0.8, 0.8}}},
      {{{1.0, 1.0}, {1.0, 1.0}, {0.8, 0.8}}},
      {{{0.7, 0.6}, {1.0, 1.0}, {0.8, 0.8}}},
  }};
  for (const bool sideA : {true, false}) {
    const double projection = sideA ? PlateH1 : PlateH2;
    const std::vector<double>& positions = sideA ? BoltPosA : BoltPosA2;
    const bool stiffened = FloatSign(sideA ? Stiff1T() : Stiff2T()) != 0;
    // Picks the line of the table: 0 for a flush side, 1 for an extended side with a stiffener, 2
    // for one without.
    const std::size_t line = !Extended(projection, positions) ? 0 : (stiffened ? 1 : 2);
    for (int r = 1; r <= 3; ++r) {
      BoltRowData& row = BoltRows[RowRecord(sideA, r)];
      const auto& values = kTension[line][static_cast<std::size_t>(r - 1)];
      // Unlike in bending, a zero is kept here: just clearly negative values are refreshed, so a
      // row can be given no share of the tension.
      if (double(row.WtTension) < -kCoefficientTolerance) row.WtTension = -values[0];
      if (double(row.WrTension) < -kCoefficientTolerance) row.WrTension = -values[1];
    }
  }
}

// The throat is given either in mm or as a ratio to the wall. Halves round to even: ratio 0.5 on a
// wall of 9 gives 4.5 and so 4.
double TPolaczDSrub::FlangeWeldThroat(double wallT) const {
  return WeldInMm != 0 ? WeldSize : RoundHalfEven(WeldRatio * wallT);
}

double TPolaczDSrub::DistanceToTubeWalls(std::int32_t sectionIndex, Point2 bolt, double divisor) const {
  // Without a round tube the result stays infinite, so it has no effect on the caller's minimum.
  double e = std::numeric_limits<double>::infinity();
  for (const auto& profile : ConnectionSectionAt(sectionIndex).Profiles) {
    if (profile->FKsztalt != 'R') continue;
    const double D = profile->Fh;
    const double tw = profile->Fg;
    const double g = FlangeWeldThroat(tw);
    const double r = std::hypot(bolt.x - profile->Fx, (bolt.y - profile->Fy) / divisor);
    // Zero stands for a bolt on the wall or its welds. For D 200, wall 8 and throat 5, a radius of
    // 140 gives 35 outside and a radius of 60 gives 27 inside.
    double delta = 0;
    if (r > D / 2 + g) {
      delta = r - D / 2 - g;
    } else if (r < D / 2 - tw - g) {
      delta = D / 2 - tw - r - g;
    }
    e = std::min(e, delta);
  }
  return e;
}

double TPolaczDSrub::BoltDistanceToSection(Point2 bolt, double divisor) const {
  double e = DistanceToTubeWalls(SectionIndex, bolt, divisor);
  if (Bisector != 0) e = std::min(e, DistanceToTubeWalls(SupportSection, bolt, divisor));
  for (const EndWeld& ew : Welds) {
    const TSpoina& w = ew.Weld;
    const double g = FlangeWeldThroat(ew.WallT);
    if (w.Kind == kWeldStraight) {
      const double L = std::hypot(w.End.x - w.Start.x, w.End.y - w.Start.y);
      Point2 p{bolt.x - w.Start.x, bolt.y - w.Start.y};
      // Turns the bolt into the weld's own axes, with x along the weld from its start. Beside the
      // weld the distance is |y|, past an end it is taken to that end: length 100 and point (130,
      // 40) give 50.
      RotateToAxis(p, w.End.x - w.Start.x, w.End.y - w.Start.y);
      double delta = std::fabs(p.y);
      if (p.x > L) {
        delta = std::hypot(p.x - L, p.y);
      } else if (p.x < 0) {
        delta = std::hypot(p.x, p.y);
      }
      e = std::min(e, std::fabs(delta - g));
    } else if (w.Kind == kWeldCircular) {
      // For a circular weld Start is the centre and End holds the two half-axes, not a point.
      const double ax = w.End.x, ay = w.End.y;
      const double r = std::hypot(bolt.x - w.Start.x, bolt.y - w.Start.y);
      if (r == 0) {
        // At the centre there is no direction: the nearest the ring comes.
        e = std::min(e, std::min(ax, ay) + g);
        continue;
      }
      // Radius of the ellipse in the bolt's direction. With half-axes 100 and 50 and a bolt
      // straight above the centre, rho is 50.
      const double rho = 1 / std::sqrt(std::pow((bolt.x - w.Start.x) / r / ax, 2) + std::pow((bolt.y - w.Start.y) / r / ay, 2));
      e = std::min(e, std::fabs(r - rho - g));
    }
  }
  return e;
}

// --- verification ---

bool TPolaczDSrub::VerifyIn(KindContext& context) {
  // Findings of the calculation stay in Status; just the mark of an earlier successful run is
  // removed.
  if (Status == kStatusCorrect) Status = 0;
  WeldCheckRule rule;
  rule.ReferenceT = PlateThickness;
  rule.OtherSteel = PlateMaterial;
  rule.OtherT = PlateThickness;
  (void)CheckWeldGroup(context, rule);

  const fs::TPrzekroj& section = OwnSection();
  const double c = std::cos(CutAngle * fk::kDegToRad);
  TopFlangeThickness = BottomFlangeThickness = 0;
  for (const auto& wall : context.Walls) {
    // A wall counts as a flange when both its ends lie this close to the section's edge. With
    // thickness 10 the limit is 6, which admits a line running 5 inside the edge.
    const double limit = 0.6 * wall->Thickness;
    if (std::fabs(wall->Y1 - section.MaxY) < limit && std::fabs(wall->Y2 - section.MaxY) < limit) {
      TopFlangeThickness = std::max(TopFlangeThickness, wall->Thickness);
    }
    if (std::fabs(wall->Y1 - section.MinY) < limit && std::fabs(wall->Y2 - section.MinY) < limit) {
      BottomFlangeThickness = std::max(BottomFlangeThickness, wall->Thickness);
    }
  }
  BoltCount = 0;
  NRt = NRr = MRtN = MRrN = 0;
  // The row sums below read the first position of a list, so an incomplete layout stops here with
  // zero resistances. CheckBoltLayout has already reported it.
  if (BoltPosA.empty() || BoltPosA2.empty() || BoltPosB.empty()) return true;

  const bool topTension = FloatSign(M1) < 0;
  const double H = (section.MaxY - section.MinY) / c;
  // Height from the tension edge of the section to the centre of compression. H 300 with a
  // compression flange of 10 gives 295; a flange plate of 10 at offset 100 moves the centre out
  // and gives 405.
  if (topTension) {
    LeverHeight = H + (FloatSign(Stiff2Tf()) > 0 ? Stiff2C() + Stiff2Tf() / 2 : 0.0) -
                  (FloatSign(Stiff2Tf()) == 0 ? BottomFlangeThickness / 2 : 0.0);
  } else {
    LeverHeight = H + (FloatSign(Stiff1Tf()) > 0 ? Stiff1C() + Stiff1Tf() / 2 : 0.0) -
                  (FloatSign(Stiff1Tf()) == 0 ? TopFlangeThickness / 2 : 0.0);
  }
  const double h = LeverHeight;

  SlenderWeb = 0;
  if (section.Profiles.size() == 1) {
    const fs::TProfil& p = *section.Profiles.front();
    if (p.FKsztalt == 'I' || p.FKsztalt == 'S') {
      const double fd = designkernel::SteelFd(section.Material, p.Fg);
      // Kept as 0 or 1 because it also serves as a factor: a slender web takes h/6 off the levers
      // used for joint opening.
      if (p.Fh > 400 || (p.Fh - p.Ft - p.Ft2) / p.Fg > 140 * std::sqrt(215 / fd)) SlenderWeb = 1;
    }
  }
  const double s = SlenderWeb;

  // The outermost row of the tension side.
  {
    const double projection = topTension ? PlateH1 : PlateH2;
    const double stiffener = topTension ? Stiff1C() : Stiff2C();
    const std::vector<double>& p = topTension ? BoltPosA : BoltPosA2;
    // When the first row lies outside, the reference lever comes from the second row: projection
    // 80, h 295 and positions 40 and 140 give 80 + 295 − 140 = 235.
    if (FloatSign(projection - stiffener - p[0]) > 0) {
      FirstRowOutside = 1;
      if (p.size() > 1) FirstRowLever = projection + h - p[1];
    } else {
      FirstRowOutside = 0;
      FirstRowLever = projection + h - p[0];
    }
    if (SlenderWeb != 0) FirstRowLever -= h / 6;
  }

  ShearBoltCount = 0;
  double St = 0, Sr = 0, SMt = 0, SMr = 0;
  for (const bool sideA : {true, false}) {
    const std::vector<double>& positions = sideA ? BoltPosA : BoltPosA2;
    const bool tension = sideA == topTension;
    const double projection = sideA ? PlateH1 : PlateH2;
    const double stiffC = sideA ? Stiff1C() : Stiff2C();
    const double flangePlate = sideA ? Stiff1Tf() : Stiff2Tf();
    const double flange = sideA ? TopFlangeThickness : BottomFlangeThickness;
    for (std::size_t i = 0; i < positions.size(); ++i) {
      const int r = static_cast<int>(i) + 1;
      const BoltRowData& row = BoltRows.at(RowRecord(sideA, r));
      const int n = 2 * (static_cast<int>(BoltPosB.size()) - row.Omitted);
      const double p = positions[i];
      BoltCount += n;
      St += n * std::fabs(double(row.WtTension));
      Sr += n * std::fabs(double(row.WrTension));
      // Both sides measure y from the same centre of compression, so rows on the compression side
      // get small levers.
      double y = 0;
      if (tension) {
        y = projection + h - p;
      } else {
        y = (FloatSign(flangePlate) > 0 ? stiffC + flangePlate / 2 : 0.0) + (p - projection) -
            (FloatSign(flangePlate) == 0 ? flange / 2 : 0.0);
      }
      // Rows nearer than 0.6h carry no moment and count for shear. With h 295 the limit is 177.
      if (FloatSign(y - 0.6 * h) < 0) {
        ShearBoltCount += n;
        continue;
      }
      SMt += n * std::fabs(double(row.WtBending)) * y;
      if (tension && r == 1 && FirstRowOutside != 0) {
        SMr += n * std::fabs(double(row.WrBending)) * (y - s * h / 6);
      } else {
        // Inner rows are reduced in proportion to their lever: y 188 against a reference of 235
        // counts as 188² / 235 = 150.4. An outer first row keeps its full lever above.
        SMr += n * std::fabs(double(row.WrBending)) * (y - s * h / 6) * (y - s * h / 6) / FirstRowLever;
      }
    }
  }

  // With practically no moment, no row is used up by bending and the whole group takes shear.
  if (FloatSign(std::fabs(M1) - 1.0) < 0) ShearBoltCount = BoltCount;
  // Without a tension coefficient the group carries no tension: the
  // category checks below fail it.
  BoltTension = N1 > 0 && St > 0 ? std::fabs(N1) / St : 0;
  // Without a moment lever the huge force makes the combined shear and tension check fail instead
  // of dividing by zero.
  BoltMomentForce = FloatSign(SMt) > 0 ? 1000 * std::fabs(M1) / SMt : 1e10;
  NRt = St * SRt;
  NRr = Sr * SRr;
  MRt = 0.001 * SMt * SRt;
  MRr = 0.001 * SMr * SRr;
  // Tension lowers the moment resistance in full, compression raises it by half as much: with z
  // 285, N1 of 100 takes off 14.25 and −100 adds 7.125.
  const double k = FloatSign(N1) < 0 ? 2 : 1;
  const double z = h - TopFlangeThickness / 2 - BottomFlangeThickness / 2;
  MRtN = MRt - 0.001 * (N1 / k) * z / 2;
  MRrN = MRr - 0.001 * (N1 / k) * z / 2;
  SetStatus(Status, CategoryStatus(Category, N1, M1, N2, M2, NRt, NRr, MRtN, MRrN));

  const double Rm = designkernel::BoltTensileStrength(BoltClassIndex, BoltDiameterIndex);
  PreloadForce = 0.001 * 0.7 * Rm * designkernel::BoltStressArea(BoltDiameterIndex);
  // Tension in the bolt reduces the clamping that friction relies on: factor 0.2, SRt 127.4 and
  // tension 27.4 leave 20 per bolt.
  SRs = FrictionFactor * (SRt - BoltTension);

  // The reduced shear count holds for category F; in the others each bolt takes shear and the
  // tension enters through the combined check.
  if (Category != kCategoryF) ShearBoltCount = BoltCount;
  SetStatus(Status, ShearStatus(Category, V1, BoltCount, ShearBoltCount, SRv, SRt, SRs, BoltTension, BoltMomentForce));

  CheckRibWelds(context);
  // Comes last, after the bolt and rib weld checks have added their findings.
  SetStatus(Status, kStatusCorrect);
  return true;
}

}  // namespace jointdes::checks

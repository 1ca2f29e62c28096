/*
 * Builds, stores and checks the base of a steel column on its concrete foundation. CalculateKind
 * turns the entered dimensions into a consistent layout of anchors, trapezoid plates, ribs and
 * welds; VerifyIn then tests that layout against the forces M1, N1 and V1. The steps pass their
 * results through member fields, so their order matters: bearing strength comes before plate
 * overhang, areas before capacities, anchorage length before anchorage capacity. EccentricBearing
 * may switch ElasticModel off, and the steps after it follow the model that remains. The reading
 * constructor and WriteToStream share one field order.
 */
#include "jointdes/checks/column_base.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <stdexcept>

#include "designkernel/property_functions.h"
#include "designkernel/section_walls.h"
#include "designkernel/six_byte_real.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/profile_records.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/stream_version.h"
#include "jointdes/checks/column_base_anchors.h"
#include "jointdes/checks/column_base_common.h"
#include "jointdes/checks/end_connection.h"

namespace jointdes::checks {

namespace fs = framecalc::sections;
namespace fk = framecalc::kernel;

using framecalc::kernel::FloatSign;

namespace {

constexpr double kDefaultAnchorBaseLength = 580;  // the base length of 12 mm, the default diameter
constexpr double kDefaultConcreteFck12 = 12;
constexpr const char* kDefaultConcrete = "B25";

}  // namespace

// --- construction and the record ---

TPolaczPS::TPolaczPS(ConnectionNode& node, std::uint8_t kind, std::int32_t barIndex)
    : TKindConnection(node, kind, barIndex) {
  const NodeBar& bar = Bar();
  const fs::TPrzekroj& section = BaseSectionOf(OrientationSign() > 0 ? bar.SectionFirst : bar.SectionSecond);
  // The plate stands out 40 mm on both sides of the section across b and is twice the section's
  // depth along a: a 200 x 200 section starts with 280 x 400.
  PlateB = section.MaxX - section.MinX + 80;
  PlateA = 2 * (section.MaxY - section.MinY);
  PlateSteel = DefaultPlateSteel();
  ChannelSteel = DefaultPlateSteel();
  Concrete = designkernel::FindByName(fs::MaterialList(), kDefaultConcrete, fs::kRodzajBeton);
  const double fck = ConcreteFck(Concrete);
  // Stronger concrete shortens the default anchorage with the root of the strengths: fck = 20
  // gives 580 * sqrt(12 / 20), about 449 mm. Without a positive fck the length stays 0.
  if (fck > 0) AnchorageLength = kDefaultAnchorBaseLength * std::sqrt(kDefaultConcreteFck12 / fck);
  Channel = fs::NewProfil('U');
  // The name has to be set first, because ReadDefaultChannel looks the record up by it.
  Channel->FNazwa = kBaseDefaultChannel;
  ReadDefaultChannel(*Channel);
  Channel->FMaterial = BaseLibraryItem(1);
}

// The reads follow WriteToStream field by field; a field added, dropped or moved in one must
// change in the other, or everything after it is misread.
TPolaczPS::TPolaczPS(ConnectionNode& node, platform::BinaryReader& in) : TKindConnection(node, in) {
  // Taken at the start because it decides below which version the channel record is read with.
  const std::uint16_t version = fs::StreamVersion();
  PlateT.Read(in);
  PlateB.Read(in);
  PlateA.Read(in);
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
  ElasticModel = in.U8();
  Pinned = in.U8();
  MachineCut = in.U8();
  AnchorType = in.U8();
  AnchorDiameterIndex = in.U16();
  AnchorSteel = in.U16();
  AnchorsPerRow = in.I16();
  AnchorHalfSpacing = in.Real48();
  AnchorEdge = in.Real48();
  AnchorageLength = in.Real48();
  {
    // The channel record has a version of its own: 701 for streams from 210 on, 400 before. The
    // block keeps the scope object alive for this one record.
    const BaseStreamVersionScope scope(version >= kChannelVersionFrom ? kChannelRecordVersion : kOldChannelRecordVersion);
    Channel = fs::ReadProfilFromFile(in);
  }
  ChannelSteel = ReadBaseMaterial(in, fs::kRodzajStal, false);
  AnchorPlateA1 = in.Real48();
  AnchorPlateT1 = in.Real48();
  GroutT = in.Real48();
  Concrete = ReadBaseMaterial(in, fs::kRodzajBeton, true);
  SpreadC = in.Real48();
  SpreadE = in.Real48();
  GroutReinforced = in.U8();
  KnownSpreadArea = in.U8();
  AnchorageLengthGiven = in.U8();
  AnchorPlateGiven = in.U8();
}

TPolaczPS::~TPolaczPS() = default;

bool TPolaczPS::WriteToStream(platform::BinaryWriter& out) const {
  // These are the fields held as double but stored in six bytes. They are checked before the first
  // write, so a value that fails leaves the stream untouched.
  const std::array<designkernel::SixByteField, 11> reals{{{"a", 0, WeldH},
                                                          {"a/t", 0, WeldHFactor},
                                                          {"a", 0, WeldV},
                                                          {"w/2", 0, AnchorHalfSpacing},
                                                          {"es", 0, AnchorEdge},
                                                          {"la", 0, AnchorageLength},
                                                          {"a1", 0, AnchorPlateA1},
                                                          {"t1", 0, AnchorPlateT1},
                                                          {"tg", 0, GroutT},
                                                          {"c", 0, SpreadC},
                                                          {"e", 0, SpreadE}}};
  if (!designkernel::CheckSixByteFields(reals)) return false;
  out.I16(kTagColumnBase);
  if (!WriteCommonHeader(out)) return false;
  PlateT.Write(out);
  PlateB.Write(out);
  PlateA.Write(out);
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
  out.U8(ElasticModel);
  out.U8(Pinned);
  out.U8(MachineCut);
  out.U8(AnchorType);
  out.U16(AnchorDiameterIndex);
  out.U16(AnchorSteel);
  out.I16(static_cast<std::int16_t>(AnchorsPerRow));
  out.Real48(AnchorHalfSpacing);
  out.Real48(AnchorEdge);
  out.Real48(AnchorageLength);
  // The channel's own material is reset to library item 1 before writing; the steel used in the
  // checks is ChannelSteel, stored separately right after it. The method is const, yet it changes
  // the profile that Channel points to.
  Channel->FMaterial = BaseLibraryItem(1);
  Channel->WriteToFile(out);
  out.I16(BaseMaterialNumber(ChannelSteel));
  out.Real48(AnchorPlateA1);
  out.Real48(AnchorPlateT1);
  out.Real48(GroutT);
  out.I16(BaseMaterialNumber(Concrete));
  out.Real48(SpreadC);
  out.Real48(SpreadE);
  out.U8(GroutReinforced);
  out.U8(KnownSpreadArea);
  out.U8(AnchorageLengthGiven);
  out.U8(AnchorPlateGiven);
  return true;
}

void ReadDefaultChannel(fs::TProfil& profile) {
  std::filesystem::path folder = fk::Parametry2D().FolderProfili;
  // The shape letter names the catalogue, so 'U' leads to U.kat in the profile folder.
  const std::filesystem::path file = folder / (std::string(1, profile.FKsztalt) + ".kat");
  std::vector<fs::KatRecordBytes> records;
  try {
    records = fs::ReadCatalogueFile(file);
  } catch (const platform::StreamError&) {
    return;  // no catalogue: the channel keeps its name, without dimensions
  }
  const int index = fs::FindCatalogueEntry(records, profile.FNazwa);
  // A negative index means the name is not in the catalogue, and the profile is left as it was.
  if (index >= 0) profile.SetFromCatalog(records[static_cast<std::size_t>(index)]);
}

// --- binding to the bar and the report's template ---

fs::TPrzekroj& TPolaczPS::ColumnSection() const { return BaseSectionOf(SectionIndex); }

void TPolaczPS::BindToBar() {
  TPolacz0::BindToBar();
  const fs::TPrzekroj& section = ColumnSection();
  const bool single = section.ProfileCount() == 1;
  const fs::TProfil* profile = single ? section.Profiles.front().get() : nullptr;
  // Both flags need a section of exactly one profile; a built-up column gets 0 for both. The HE
  // flag later allows HEUnstiffened when neither trapezoid plates nor ribs are present.
  ColumnIsHE = profile != nullptr && profile->FKsztalt == 'I' && profile->FNazwa.find("HE") != std::string::npos;
  ColumnIsR = profile != nullptr && profile->FKsztalt == 'R';
  Channel->CalcProperties();
}

// One template for every report language.
void TPolaczPS::TemplateName(std::string& text, std::int32_t /*language*/) { text = "sp-s_p.rtf"; }

// --- calculation ---

void TPolaczPS::CalculateKind(KindContext& context) {
  TPolacz0::Calculate(context);
  CutAngle = 0;
  const double d = AnchorDiameter(AnchorDiameterIndex);
  AnchorD = d;
  // The hole clearance grows in steps: a 12 mm anchor gets 13, a 20 mm one 22 and a 30 mm one 33.
  AnchorHoleD = d <= 14 ? d + 1 : (d <= 24 ? d + 2 : d + 3);
  const double a = PlateA, b = PlateB, t = PlateT;
  const double width = XMax - XMin, depth = YMax - YMin;
  const double flange = Channel->Fs;
  double es = AnchorEdge, w2 = AnchorHalfSpacing;
  // An edge distance from 0 up is raised to at least 1.5 d, 30 mm for d = 20. A negative value is
  // kept, since it means anchors beyond the plate's edge.
  if (es >= 0 && es < 1.5 * d) es = 1.5 * d;
  NutSeatHeight = t + GroutT;
  const bool trapez = TrapezT * TrapezH != 0;
  const bool ribs = RibT * RibH != 0;
  if (Pinned != 0) {
    // A pinned base has its anchors on the plate's centre line, so they have no lever arm along a.
    es = a / 2;
    AnchorsPerRow = 1;
    if (FloatSign(w2) == 0) w2 = (b - width) / 4;
  } else {
    // A row at or past the centre line is moved back to 1.5 d from it: a = 400 and d = 20 give es
    // = 170.
    if (es >= a / 2) es = a / 2 - 1.5 * d;
    if (trapez) AnchorsPerRow = 1;
    // This comes after the trapezoid rule, so a base with both trapezoid plates and ribs ends with
    // two anchors per row.
    if (ribs) AnchorsPerRow = 2;
    if (trapez && ribs) w2 = (width - RibT) / 4 + RibT / 2;
    if (AnchorsPerRow == 1) w2 = 0;
    // The anchor goes midway between the rib's face and the section's edge: width 200 and a 10 mm
    // rib give 47.5 + 5 = 52.5. With ribs alone an entered value is kept; with trapezoid plates as
    // well it is replaced above.
    if (AnchorsPerRow == 2 && FloatSign(w2) == 0) w2 = (width - RibT) / 4 + RibT / 2;
  }
  // Anchors beyond the plate's edge depend on the trapezoid plates, so without them the sign is
  // dropped before the next test.
  if (!trapez) es = std::fabs(es);
  if (es < 0) {
    AnchorsPerRow = 2;
    w2 = width / 2 + d / 2 + flange;
    es = std::min(es, a / 2 - width / 2 - d - flange);
    // Outside anchors have their nuts on top of the channel, which sits above the trapezoid
    // plates, so both heights and an 8 mm allowance join the plate and grout.
    NutSeatHeight = TrapezH + (Channel->Fh + 8) + t + GroutT;
  } else {
    w2 = std::min(w2, b / 2 - 1.5 * d);
  }
  // The adjusted values replace the entered ones, and VerifyIn works from them.
  AnchorEdge = es;
  AnchorHalfSpacing = w2;
  if (trapez) {
    if (es >= 0) {
      TrapezLength = a - 20;
      TrapezTopLength = depth + 40;
    } else {
      TrapezLength = a;
      // The top edge reaches past both channel flanges: a = 500, es = -40, d = 20 and a 50 mm
      // flange give 500 + 2 * 110 = 720.
      TrapezTopLength = a + 2 * (-es + d / 2 + flange + 10);
    }
  }
  if (1.2 * TrapezH > DrawnEnd) DrawnEnd = 1.2 * TrapezH;
  // The rib fills the distance from the column's face to the plate's edge, 10 mm short of it with
  // inside anchors: a = 400 and depth 200 give 90.
  RibLength = (a - depth) / 2 - (es >= 0 ? 10 : 0);
  Status = 0;
  TSpoinaList layout;
  BuildColumnWeldLayout(layout, SectionIndex, {TrapezT, TrapezH, TrapezLength, TrapezTopLength},
                        {RibT, RibLength, RibH});
  Welds.clear();
  // The weld list is rebuilt from the layout with zero throats and thicknesses, so nothing of an
  // earlier weld check survives a new calculation.
  for (const TSpoina& w : layout) Welds.push_back({w, 0, 0, 0});
  OffsetAtCalc = Offset;
}

// Substituting x = y - p/3 leaves y³ + 3Qy + 2R = 0, and the sign of D tells one real root from
// three. For p = 0, q = 3, r = -4: Q = 1, R = -2, s = -1, t = 2, D = 5, and the sinh branch gives
// x = 1.
std::optional<double> ElasticCompressionDepth(double p, double q, double r, double a) {
  const double Q = (3 * q - p * p) / 9;
  const double R = p * p * p / 27 - p * q / 6 + r / 2;
  const double s = FloatSign(R) * std::sqrt(std::fabs(Q));
  const double D = (R / Q) * (R / Q) + Q;
  const double t = R / (s * s * s);
  double x = 0;
  if (D > 0) {
    if (Q >= 0) {
      x = -2 * s * std::sinh(std::log(t + std::sqrt(t * t + 1)) / 3) - p / 3;
    } else {
      // Here D > 0 with Q < 0 implies t > 1, so the inner root is real.
      x = -2 * s * std::cosh(std::log(t + std::sqrt(t * t - 1)) / 3) - p / 3;
    }
  } else {
    // s carries the sign of R, which keeps t from being negative, and the arctangent then equals
    // acos(t).
    const double f = std::atan(std::sqrt(1 - t * t) / t);
    const double x1 = -2 * s * std::cos(f / 3) - p / 3;
    const double x2 = 2 * s * std::cos(std::numbers::pi / 3 - f / 3) - p / 3;
    // Of the three real roots the first two are accepted only within the plate, in this order; the
    // third is left to the general test and limit below.
    if (x1 > 0 && x1 <= a) return x1;
    if (x2 > 0 && x2 <= a) return x2;
    x = 2 * s * std::cos(std::numbers::pi / 3 + f / 3) - p / 3;
  }
  // Written as a negation so that NaN, for which every comparison is false, also returns nothing.
  if (!(x > 0)) return std::nullopt;
  return std::min(x, a);
}

BaseWall MakeBaseWall(double x1, double y1, double x2, double y2, double t) {
  return {x1, y1, x2, y2, t, std::hypot(x2 - x1, y2 - y1)};
}

void TPolaczPS::CalcBearingStrength(double x) {
  const double b = PlateB;
  // x must be positive, because the loaded area is the divisor of the spread factor. The areas are
  // kept in m².
  LoadedLength = x;
  LoadedArea = b * x * 1e-6;
  // Copies: the plastic model calls this with shrinking lengths, and the
  // user's spread values must survive it.
  const double e = std::min(SpreadE, x);
  const double c = std::min(SpreadC, b);
  SpreadArea = (b + 2 * e) * (x + 2 * c) * 1e-6;
  SpreadFactor = std::sqrt(SpreadArea / LoadedArea);
  const double fcd = ConcreteFcd(Concrete);
  if (GroutReinforced != 0) {
    // The spread factor is worked out in every case but raises the strength only with reinforced
    // grout and a known spread area; reinforced grout alone gives fcd, other grout 0.8 fcd.
    BearingStrength = KnownSpreadArea != 0 ? fcd * SpreadFactor : fcd;
  } else {
    BearingStrength = 0.8 * fcd;
  }
}

double TPolaczPS::PlateFd(double t) const { return designkernel::SteelFd(PlateSteel, t); }

void TPolaczPS::BuildWalls(KindContext& context) {
  const fs::TPrzekroj& section = ColumnSection();
  double fd = 0, thickness = 0;
  // The column's walls are collected in the context and copied to walls_; ribs and closing walls
  // go to walls_ alone.
  context.Walls.clear();
  designkernel::BuildColumnWalls(section, 0, context.Walls, 0, fd, thickness);
  walls_.clear();
  auto add = [this](double x1, double y1, double x2, double y2, double t) {
    walls_.push_back(MakeBaseWall(x1, y1, x2, y2, t));
  };
  for (const auto& w : context.Walls) add(w->X1, w->Y1, w->X2, w->Y2, w->Thickness);
  const double xmin = section.MinX, xmax = section.MaxX, ymin = section.MinY, ymax = section.MaxY;
  const double xc = (xmin + xmax) / 2, yc = (ymin + ymax) / 2;
  const double a = PlateA;
  if (RibT > 0) {
    // A rib runs from the plate's edge to the section's face on the column's centre line: with yc
    // = 0, a = 400 and depth 200, from y = 200 to y = 100.
    add(xc, yc + a / 2, xc, ymax, RibT);
    add(xc, yc - a / 2, xc, ymin, RibT);
  }
  const auto& profiles = section.Profiles;
  const double x0 = !profiles.empty() ? profiles[0]->Fx : 0, y0 = !profiles.empty() ? profiles[0]->Fy : 0;
  const double x1 = profiles.size() > 1 ? profiles[1]->Fx : 0, y1 = profiles.size() > 1 ? profiles[1]->Fy : 0;
  const double alpha = !profiles.empty() ? profiles[0]->Ffi : 0;
  auto top = [&](double t) { add(xmin, ymax, xmax, ymax, t); };
  auto bottom = [&](double t) { add(xmin, ymin, xmax, ymin, t); };
  auto left = [&](double t) { add(xmin, ymax, xmin, ymin, t); };
  auto right = [&](double t) { add(xmax, ymax, xmax, ymin, t); };
  switch (section.Kind) {
    case 1:
    case 2:
    case 3:
    case 4:
      // The first profile's rotation decides which pair of open sides is closed: top and bottom at
      // 0 or ±180 degrees, otherwise left and right.
      if (alpha == 0 || std::fabs(alpha) == 180) {
        top(5);
        bottom(5);
      } else {
        left(5);
        right(5);
      }
      break;
    case 9:
      top(5);
      bottom(5);
      left(5);
      right(5);
      break;
    case 7:
    case 8:
      // Profiles set apart in x are joined by a wall along y = 0, others by one along x = 0.
      if (x0 != x1) {
        add(xmin, 0, xmax, 0, 10);
      } else {
        add(0, ymax, 0, ymin, 10);
      }
      break;
    case 5:
    case 6:
      // The four tests are independent, so profiles offset in both x and y get two walls, and
      // those offset in one direction get one.
      if (x0 < x1) bottom(5);
      if (x0 > x1) top(5);
      if (y0 < y1) right(5);
      if (y0 > y1) left(5);
      break;
    default:
      break;
  }
}

bool TPolaczPS::VerifyIn(KindContext& context) {
  // Only the "correct" result of an earlier run is cleared; another status stays in place.
  if (Status == kStatusCorrect) Status = 0;
  const double M = M1, N = N1;
  if (FloatSign(RoundBaseMoment(M)) != 0) Pinned = 0;
  const double a = PlateA, b = PlateB;
  const double es = AnchorEdge, w2 = AnchorHalfSpacing;
  const int n = AnchorsPerRow;
  const double sRt = AnchorCapacity(AnchorDiameterIndex, AnchorSteel);

  // This must precede the overhang below, which divides by the BearingStrength it sets.
  SetDesignMoment();
  BuildWalls(context);
  // The bearing overhang beside a wall, with fb over the whole plate.
  EffectiveWidth = 0.58 * PlateT * std::sqrt(PlateFd(PlateT) / BearingStrength);
  EffectiveWidthStrength = BearingStrength;
  if (ElasticModel != 0) {
    BearingArea = a * b;
    BearingAreaX = ((a - es) / 2) * b;
    BearingAreaY = a * (b / 2 + w2) / 2;
  } else {
    EffectiveAreas();
  }
  BearingCapacity = 0.001 * BearingArea * BearingStrength;
  // There are two rows of n anchors, and sRt is the capacity of one.
  AnchorsTensionCapacity = 2 * n * sRt;
  const double nRc = BearingCapacity, nRt = AnchorsTensionCapacity;

  const bool axialOnly = FloatSign(RoundBaseMoment(M)) == 0 && FloatSign(RoundBaseMoment(SecondMoment())) == 0;
  if (axialOnly) {
    // Compression is negative, so the sum drops below zero once it exceeds the capacity: N = -1200
    // against 1000 leaves -200.
    if (FloatSign(N + nRc) < 0) SetStatus(Status, kStatusBearing);
    if (FloatSign(N - nRt) > 0) SetStatus(Status, kStatusAnchorsTorn);
    CompressionDepth = a;
    if (N < 0) {
      BearingStress = -N / BearingArea * 1000;
      AnchorRowForce = 0;
    } else {
      BearingStress = 0;
      AnchorRowForce = N / 2;
    }
    Eccentricity = 0;
  } else {
    EccentricBearing();
  }

  // For a column with relative slenderness up to 1, 5 % of the compression is put on one row of
  // anchors: 800 kN gives 40 kN on a single anchor.
  if (FloatSign(N) < 0 && FloatSign(RelSlenderness - 1) <= 0 && FloatSign(0.05 * std::fabs(N) / n - sRt) > 0)
    SetStatus(Status, kStatusStockyAnchors);
  ShearCapacities();

  BuildBearingStrips();
  CheckPlateUnderAnchors();
  // Tested again because EccentricBearing may have switched to the plastic model since the areas
  // were chosen.
  if (ElasticModel != 0) {
    CheckPlateUnderBearing();
  } else {
    ClearPlateUnderBearing();
  }
  CheckTrapezSection();

  // Sizes not given by the user are worked out here, ahead of the capacity check that reads them.
  if (AnchorType == 1 && AnchorPlateGiven == 0) AnchorPlateA1 = AnchorPlateSideRequired(*this);
  if (AnchorageLengthGiven == 0) AnchorageLength = AnchorageLengthRequired(*this);
  AnchorageCapacityCheck();

  CheckHorizontalWelds();
  CheckVerticalWelds();
  SetStatus(Status, kStatusCorrect);
  // True does not mean that the base passed; the outcome is in Status.
  return true;
}

// The capacities cleared, the buckling moment and the design moment with
// the eccentricity it gives.
void TPolaczPS::SetDesignMoment() {
  const double M = M1, N = N1;
  const double a = PlateA;
  const fs::TPrzekroj& section = ColumnSection();
  const double yc = (section.MinY + section.MaxY) / 2;
  CalcBearingStrength(a);
  MomentCapacityX = MomentCapacityY = 0;
  CompressionCapacityX = TensionCapacityX = LeverArmX = AnchorArmX = CompressionArmX = 0;
  CompressionCapacityY = TensionCapacityY = LeverArmY = AnchorArmY = CompressionArmY = 0;
  SecondDesignMoment = 0;
  MomentResisting = Pinned == 0 ? 1 : 0;

  const double phi = BucklingFactor;
  BucklingMoment = 0;
  // A factor outside (0, 1] adds no moment. With Jx in cm⁴, far in mm and Area in cm² the result
  // is in kNm: phi = 0.8, N = 500, Jx = 5700, far = 100 and Area = 78.1 give about 9.1.
  if (phi <= 1 && phi > 0) {
    const double far = std::max(std::fabs(section.MaxY), std::fabs(section.MinY));
    BucklingMoment = ((1 / phi - 1) * std::fabs(N) * section.Jx / far) / section.Area / 10;
  }
  const double m0 = 0.001 * yc * N + M;
  if (Pinned != 0) {
    DesignMoment = m0;
  } else {
    // The buckling moment always enlarges the moment in size: -20 with 9 becomes -29. A zero
    // moment counts as positive, so the addition is not lost.
    const int s = FloatSign(m0) == 0 ? 1 : FloatSign(m0);
    DesignMoment = m0 + s * std::fabs(BucklingMoment);
  }
  // Without axial force the eccentricity is set to 1e20 instead of dividing by zero.
  Eccentricity = FloatSign(N) == 0 ? 1e20 : std::fabs(DesignMoment / N) * 1000;
  HEUnstiffened = ColumnIsHE != 0 && FloatSign(TrapezT) == 0 && FloatSign(RibT) == 0 ? 1 : 0;
}

// The bearing and the anchors under a moment: the elastic model where it
// holds and solves, else the plastic one with its moment capacities.
void TPolaczPS::EccentricBearing() {
  const double N = N1;
  const double a = PlateA, b = PlateB;
  const double es = AnchorEdge, w2 = AnchorHalfSpacing;
  const int n = AnchorsPerRow;
  const double sRt = AnchorCapacity(AnchorDiameterIndex, AnchorSteel);
  const double As = AnchorStressArea(AnchorDiameterIndex);
  const double nRc = BearingCapacity, nRt = AnchorsTensionCapacity;
  // The elastic solution covers compression with a moment about one axis; tension or a second
  // moment goes to the plastic model.
  if (FloatSign(N) >= 0 || FloatSign(RoundBaseMoment(SecondMoment())) != 0) ElasticModel = 0;
  if (ElasticModel != 0) {
    const double e = Eccentricity;
    double x = a;
    bool solved = true;
    if (FloatSign(e - a / 6) <= 0) {
      // Within a/6 of the centre the anchors carry nothing: N = -600, a = 400, b = 300 and e = 50
      // give 8.9 N/mm².
      BearingStress = -2 * N / (3 * b * (a / 2 - e)) * 1000;
      AnchorRowForce = 0;
    } else {
      const double p = 3 * (e - a / 2);
      const double k = 36 * As * n / b;
      // The bracket is the distance from the load to the anchor row, e + a/2 - es: 250 + 200 - 50
      // = 400.
      const double q = k * (e + a / 2 - es);
      const double r = -q * (a - es);
      const std::optional<double> depth = ElasticCompressionDepth(p, q, r, a);
      if (depth) {
        x = *depth;
      } else {
        fk::AppMessageBox(kTextNoElasticSolution, fk::kMbIconError);
        ElasticModel = 0;
        solved = false;
      }
      if (solved) {
        // Moments about the compression resultant, x/3 from the edge: N = -200, x = 150, e = 250,
        // a = 400 and es = 50 give 200 * 100 / 300 = 66.7 kN. A negative result means no tension
        // and becomes 0.
        AnchorRowForce = std::max(0.0, -N * (x / 3 + e - a / 2) / ((a - es) - x / 3));
        BearingStress = ((-N + AnchorRowForce) * 2 / x) / b * 1000;
      }
    }
    if (solved) {
      CompressionDepth = x;
      // The strength is taken again for the compressed length, since the spread factor depends on
      // it.
      CalcBearingStrength(x);
      if (FloatSign(BearingStress - BearingStrength) > 0) SetStatus(Status, kStatusBearing);
      if (FloatSign(AnchorRowForce / n - sRt) > 0) SetStatus(Status, kStatusAnchorsTorn);
    }
  }
  // A separate test rather than an else, so that a failed elastic solution continues here.
  if (ElasticModel == 0) {
    CalcBearingStrength((a - es) / 2);
    const double fb = BearingStrength;
    // The compressed zone is (a - es)/2 long with its centre (a - es)/4 from the edge. For a = 400
    // and es = 50 the arm to the anchors is 262.5, split at the column axis into 150 and 112.5.
    const double z = 0.75 * (a - es);
    const double r = a / 2 - es;
    LeverArmX = z;
    AnchorArmX = r;
    CompressionArmX = z - r;
    LeverArmY = b / 2 + w2;
    AnchorArmY = w2;
    CompressionArmY = LeverArmY - w2;
    // Beyond half of either capacity the moment capacity falls in a straight line with what is
    // left: nRc = 1000 and N = -700 leave 0.3 * 112.5 = 33.75 kNm about the main axis.
    if (FloatSign(nRc / 2 + N) < 0 || FloatSign(N - nRt / 2) > 0) {
      if (N < 0) {
        MomentCapacityX = 0.001 * (nRc - std::fabs(N)) * CompressionArmX;
        MomentCapacityY = 0.001 * (nRc - std::fabs(N)) * CompressionArmY;
      } else {
        MomentCapacityX = 0.001 * (nRt - std::fabs(N)) * r;
        MomentCapacityY = 0.001 * (nRt - std::fabs(N)) * w2;
      }
    } else {
      TensionCapacityX = n * sRt;
      CompressionCapacityX = 0.001 * BearingAreaX * fb;
      TensionCapacityY = 2 * sRt;
      CompressionCapacityY = 0.001 * BearingAreaY * fb;
      // The smaller of two limits governs: anchors yielding, with moments about the compression
      // zone, or concrete crushing, with moments about the anchors. Compression, being negative,
      // raises the first and lowers the second.
      MomentCapacityX = 0.001 * std::min(z * TensionCapacityX - CompressionArmX * N, r * N + z * CompressionCapacityX);
      MomentCapacityY = 0.001 * std::min(LeverArmY * TensionCapacityY - CompressionArmY * N,
                                         w2 * N + LeverArmY * CompressionCapacityY);
    }
    // Both capacities are divisors, hence the test for zero ahead of the ratio.
    if (FloatSign(MomentCapacityX) != 0 && FloatSign(MomentCapacityY) != 0 &&
        FloatSign(std::fabs(DesignMoment) / MomentCapacityX + std::fabs(SecondDesignMoment) / MomentCapacityY - 1) >
            0)
      SetStatus(Status, kStatusBaseOverstressed);
    // The plastic model reports the limit state itself: full bearing strength and fully used
    // anchors, not values in proportion to the load.
    BearingStress = fb;
    AnchorRowForce = n * sRt;
    CompressionDepth = (a - es) / 2;
  }
}

// The shear capacities of friction, the anchors and the concrete at them.
void TPolaczPS::ShearCapacities() {
  const double N = N1, V = V1;
  const int n = AnchorsPerRow;
  const double As = AnchorStressArea(AnchorDiameterIndex);
  const double fu = AnchorRm(AnchorDiameterIndex, AnchorSteel);
  const double asShear = AnchorSteel == 10 ? 0.8 * As : As;
  const double d = AnchorDiameter(AnchorDiameterIndex);
  AnchorShearCapacity = 0.001 * 0.45 * fu * asShear;
  // Compression gives a positive friction, N = -500 giving 150 kN; under tension it turns negative
  // and the larger-of choice below passes it over.
  FrictionCapacity = -0.3 * N;
  AnchorConcreteShearCapacity = 0.001 * 14 * n * d * d * ConcreteFcd(Concrete);
  AnchorsShearCapacity = 2 * n * AnchorShearCapacity;
  // Friction and anchors are not added together. The anchors count with the weaker of their steel
  // and the concrete around them.
  ShearCapacity = std::max(FrictionCapacity, std::min(AnchorConcreteShearCapacity, AnchorsShearCapacity));
  if (FloatSign(std::hypot(V, SecondShear()) - ShearCapacity) > 0) SetStatus(Status, kStatusShear);
}

void TPolaczPS::AnchorageCapacityCheck() {
  const double d = AnchorDiameter(AnchorDiameterIndex);
  const double la = AnchorageLength;
  const double fcd = ConcreteFcd(Concrete), fctd = ConcreteFctd(Concrete), fck = ConcreteFck(Concrete);
  const double sRt = AnchorCapacity(AnchorDiameterIndex, AnchorSteel);
  // Everything is cleared first, so values of another anchor type do not linger in the results.
  AnchorageCapacity = 0;
  AnchorBearingCapacity = PullOutCapacity = 0;
  ChannelLoadLength = CripplingFactor = ChannelWebCapacity = ChannelCripplingCapacity = ChannelBearingLength = 0;
  if (AnchorType == 0) {
    // Bond over the anchor's surface: d = 20, la = 500 and fck = 20 give about 33.7 kN.
    AnchorBearingCapacity = 0.001 * 0.24 * std::numbers::pi * d * la * std::sqrt(fck);
    AnchorageCapacity = AnchorBearingCapacity;
  } else if (AnchorType == 1) {
    const double a1 = AnchorPlateA1;
    AnchorBearingCapacity = 0.001 * a1 * a1 * 2 * fcd;
    PullOutCapacity = 0.001 * 4 * a1 * 0.75 * la * fctd;
    AnchorageCapacity = std::min(AnchorBearingCapacity, PullOutCapacity);
  }
  // Anchors beyond the plate's edge bear on a channel whatever their type, so its web can limit
  // them too.
  if (AnchorType == 2 || AnchorEdge < 0) {
    const fs::TProfil& ch = *Channel;
    const double h = ch.Fh, tw = ch.Fg, tf = ch.Ft, rc = ch.Fr;
    const double fdc = designkernel::SteelFd(ChannelSteel, tw);
    ChannelLoadLength = 5 * (tf + rc) + d;
    ChannelWebCapacity = 0.001 * fdc * 2 * tw * ChannelLoadLength;
    CripplingFactor = std::min((25 * ChannelLoadLength / (h - 2 * tf - 2 * rc) + 15) * std::sqrt(215 * tf / (tw * fdc)),
                               ChannelLoadLength / tw);
    ChannelCripplingCapacity = 0.001 * tw * tw * CripplingFactor * fdc;
    // Zero means that no capacity has been found yet; the huge value keeps it from winning the
    // minimum.
    const double current = AnchorageCapacity == 0 ? 1e300 : AnchorageCapacity;
    AnchorageCapacity = std::min({current, ChannelWebCapacity, ChannelCripplingCapacity});
  }
  if (AnchorType == 2) {
    const fs::TProfil& ch = *Channel;
    const double bc = ch.Fs;
    double L = ch.Fh;
    // The bearing length is 2L per anchor, and neighbours stand twice the half spacing apart.
    // Limiting L keeps their zones from overlapping: a half spacing of 60 under a 100 mm channel
    // gives L = 60.
    if (AnchorsPerRow == 2 && AnchorHalfSpacing < ch.Fh) L = AnchorHalfSpacing;
    ChannelBearingLength = L;
    AnchorBearingCapacity = 0.001 * 2 * bc * 2 * L * 2 * fcd;
    PullOutCapacity = 0.001 * (4 * L + 4 * bc) * 0.75 * la * fctd;
    // AnchorageCapacity already holds the channel web's limit from the block above.
    AnchorageCapacity = std::min({AnchorageCapacity, AnchorBearingCapacity, PullOutCapacity});
  }
  // The anchorage is compared with the anchor's full strength, not with the force in it.
  if (sRt > AnchorageCapacity) SetStatus(Status, kStatusAnchorage);
}

}  // namespace jointdes::checks

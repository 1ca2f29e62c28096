/*
 * Lays out a grid of nails, bolts or screws at a bar end and compares the most loaded fastener
 * with its capacity. Calculate comes first: it adjusts spacings and counts to the room, finds the
 * thickness and shear planes and shifts the grid. Check then gathers the occupied grid cells,
 * shares M, Q and N among them and divides the largest force by the capacity. Bolts build on the
 * nail class and screws on the bolt class, each with its own capacity formula. The remaining code
 * stores and reloads joints and applies values typed by the user.
 */
#include "timbdesold/checks/joints/dowel_joints.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/binary_stream.h"
#include "platform/core/real48.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/checks/results_record.h"

namespace timbdesold {

namespace {

namespace fs = framecalc::sections;
namespace fk = framecalc::kernel;
using fk::FloatSign;

// The range validators' message text.
constexpr std::uint16_t kTextRangeError = 10004;
// What the message gives as the upper bound of a length.
constexpr double kLengthEntryMax = 100000;

// Null for an empty slot as well as for a section without profiles, so callers test one result for
// both.
const fs::TProfil* FirstProfileAt(std::int32_t slot) {
  const fs::TPrzekroj* section = fs::SectionTable().Get(slot);
  return section != nullptr && !section->Profiles.empty() ? section->Profiles.front().get() : nullptr;
}

std::uint8_t KindAt(std::int32_t slot) {
  const fs::TPrzekroj* section = fs::SectionTable().Get(slot);
  return section != nullptr ? section->Kind : fs::kSectionFree;
}

bool Rotated(std::int32_t slot) {
  const fs::TProfil* p = FirstProfileAt(slot);
  return p != nullptr && FloatSign(p->Ffi) != 0;
}

// At most that many rows fit the room l along the bar (at least 1, with
// warning 8, when there is none).
std::int32_t FitCount(double room, double spacing, bool signTest, FirstWarning& warning) {
  // Only the tolerant test lets a tiny negative room from rounding still count as zero.
  const bool none = signTest ? FloatSign(room) < 0 : room < 0;
  if (none) {
    warning.Set(kWarningFastenerEdgeDistance);
    return 1;
  }
  // Gaps plus one: a room of 300 at a spacing of 80 holds 3 whole gaps and so 4 rows; a room of 0
  // holds 1.
  return static_cast<std::int32_t>(std::trunc(room / spacing)) + 1;
}

}  // namespace

// Takes Fh for a profile within 5° of a quarter turn either way, else Fs. The 0 for a missing
// profile tells CommonSteps to ignore the joined bar's thickness.
double AcrossPlane(std::int32_t slot) {
  const fs::TProfil* p = FirstProfileAt(slot);
  if (p == nullptr) return 0;
  return std::fabs(std::fabs(p->Ffi) - 90) < 5 ? p->Fh : p->Fs;
}

TPolaczGwoz::TPolaczGwoz(std::uint8_t kind, std::int32_t barNumber, TDaneDrewna* dane)
    : TPolaczKind(kind, barNumber, dane) {
  // A new grid is full, so every cell inside Rows by Columns carries a fastener until it is
  // cleared.
  for (auto& row : Grid) row.fill(1);
}

// The order and widths must mirror WriteToStream, base part first. The whole grid is stored
// whatever Rows and Columns say, so its size is part of the format.
TPolaczGwoz::TPolaczGwoz(std::uint8_t kind, platform::BinaryReader& in) : TPolaczKind(kind, in) {
  Diameter = in.F64();
  RowSpacing = in.F64();
  ColumnSpacing = in.F64();
  Rows = in.I32();
  Columns = in.I32();
  ShearPlanes = in.I32();
  CapacityFactor = in.F64();
  for (auto& row : Grid) {
    for (auto& cell : row) cell = in.U8();
  }
}

void TPolaczGwoz::WriteToStream(platform::BinaryWriter& out) const {
  WriteBase(out);
  out.F64(Diameter);
  out.F64(RowSpacing);
  out.F64(ColumnSpacing);
  out.I32(Rows);
  out.I32(Columns);
  out.I32(ShearPlanes);
  out.F64(CapacityFactor);
  for (const auto& row : Grid) {
    for (const auto cell : row) out.U8(cell);
  }
}

// Row and column count from 1 and the grid is centred on the shift. Columns follow a line inclined
// by EndAngle and keep their true spacing along it: at 30° a spacing of 40 steps 34.6 in y and 20
// in x.
designkernel::Point2 TPolaczGwoz::Position(int row, int column) const {
  const double alpha = EndAngle * fk::kDegToRad;
  const double y = GridShiftY - std::cos(alpha) * ColumnSpacing * (column - 1 - (Columns - 1) / 2.0);
  const double x = GridShiftX + RowSpacing * (row - 1 - (Rows - 1) / 2.0) + y * fk::TanSafe(alpha);
  return {x, y};
}

// The limits are tested before the grid is indexed, so counts larger than the array cannot lead
// outside it.
bool TPolaczGwoz::Placed(int row, int column) const {
  return row >= 1 && column >= 1 && row <= std::min(Rows, kDowelRows) && column <= std::min(Columns, kDowelColumns) &&
         Grid[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] == 1;
}

// Changes the joint's own fields: spacings only grow to their minimum and counts only shrink to
// what fits, so the user's values may be replaced. The thickness comes first because the nail
// spacing depends on it.
void TPolaczGwoz::CommonSteps(JointSite& site) {
  const double d = Diameter;
  Thickness = AcrossPlane(Section);
  const double joinedThickness = AcrossPlane(JoinedSection);
  if (FloatSign(joinedThickness) != 0) Thickness = std::min(Thickness, joinedThickness);
  Rows = std::min(Rows, kDowelRows);
  Columns = std::min(Columns, kDowelColumns);

  if (Kind == kJointNails) {
    RowSpacing = std::max(RowSpacing, MinNailSpacing(d, Thickness));
    ColumnSpacing = std::max(ColumnSpacing, 4 * d);
    if (RowSpacing > 40 * d) site.Warning.Set(kWarningRowSpacing);
    if (ColumnSpacing > 20 * d) site.Warning.Set(kWarningColumnSpacing);
    const double sinA = std::sin(JoinAngle * fk::kDegToRad);
    double length = site.JoinedYMax - site.JoinedYMin;
    // Length of the crossing measured along this bar: a joined depth of 200 mm at 30° gives 400
    // mm. Without an angle the depth is used as it is.
    if (FloatSign(sinA) != 0) length /= sinA;
    length = std::fabs(length);
    const double e = FloatSign(N) >= 1 ? 15 * d : 10 * d;
    if (FloatSign(JoinAngle - 180) != 0) {
      // End distances come off before fitting: length 400, d = 4 and N above 0 leave 400 - 60 - 40
      // = 300, which at a spacing of 80 allows 4 rows.
      Rows = std::min(Rows, FitCount(length - e - 10 * d, RowSpacing, true, site.Warning));
    } else {
      // Bars in line: the grid lies beyond the node, the cut lines with it.
      const double o = (Rows - 1) * RowSpacing;
      OverlapFar = OverlapNear = JoinedOverlapFar = JoinedOverlapNear = -o / 2 - e;
      CutDistance += e + o / 2;
      JoinedCutDistance += e + o / 2;
    }
    // Leaves 4d at each edge: a depth of 200 with d = 4 gives 168, and at a spacing of 16 there is
    // room for 11 columns.
    Columns = std::min(Columns, FitCount(std::fabs(SecYMax - SecYMin) - 8 * d, ColumnSpacing, false, site.Warning));
  }

  // A negative count was set by the user and stays; zero or a positive one is worked out anew from
  // the section kinds on each calculation.
  if (ShearPlanes >= 0) {
    const std::uint8_t mk = KindAt(Section), jk = KindAt(JoinedSection);
    const auto flat = [](std::uint8_t kind, std::int32_t slot) {
      const fs::TProfil* p = FirstProfileAt(slot);
      return (kind == 0 && p != nullptr && p->FKsztalt == 'B') || kind == 20;
    };
    const auto turnedII = [](std::uint8_t kind, std::int32_t slot) {
      return (kind == 19 || kind == 21 || kind == 23) && Rotated(slot);
    };
    const auto pairII = [](std::uint8_t a, std::uint8_t b) {
      return (a == 19 || a == 21 || a == 23) && (b == 22 || b == 24);
    };
    ShearPlanes = 1;
    if ((flat(mk, Section) && turnedII(jk, JoinedSection)) || (flat(jk, JoinedSection) && turnedII(mk, Section))) {
      ShearPlanes = 2;
    }
    if (Rotated(Section) && Rotated(JoinedSection) && (pairII(mk, jk) || pairII(jk, mk))) ShearPlanes = 4;
  }

  // Reset first, so that repeated calculations do not add up their shifts.
  GridShiftX = GridShiftY = 0;
  const double e = FloatSign(N) >= 1 ? 15 * d : 10 * d;
  const double halfRows = (Rows - 1) * RowSpacing / 2;
  if (halfRows - OverlapNear < e || OverlapFar - halfRows < 10 * d) {
    // Centres the grid between OverlapNear + e and OverlapFar - 10d: with -100, 140, e = 60 and d
    // = 4 the range is -40 to 100 and the shift 30.
    GridShiftX = (e + OverlapNear + OverlapFar - 10 * d) / 2;
  }
  const double halfColumns = (Columns - 1) * ColumnSpacing / 2;
  if (halfColumns - JoinedOverlapNear < 10 * d || JoinedOverlapFar - halfColumns < 10 * d) {
    GridShiftY = (JoinedOverlapNear + JoinedOverlapFar) / 2;
  }
  // The sign of the join angle mirrors the shift across the bar. Bars in line get none, as their
  // overlaps are already set from the grid.
  GridShiftY = FloatSign(JoinAngle) * GridShiftY;
  if (FloatSign(JoinAngle - 180) == 0) GridShiftX = GridShiftY = 0;
}

JointCalculation TPolaczGwoz::Calculate(JointSite& site) {
  const JointCalculation base = CalculateJointBase(*this, site);
  if (base == JointCalculation::NotCalculated) return base;
  CommonSteps(site);
  return base;
}

// The nail limits in CommonSteps are skipped by its test of Kind, so bolts get their own here:
// spacings of at least 7d and 4d, end distances of 4d or 7d and edges of 3d.
JointCalculation TPolaczSrub::Calculate(JointSite& site) {
  const JointCalculation base = TPolaczGwoz::Calculate(site);
  if (base == JointCalculation::NotCalculated) return base;
  const double d = Diameter;
  RowSpacing = std::max(RowSpacing, 7 * d);
  ColumnSpacing = std::max(ColumnSpacing, 4 * d);
  if (RowSpacing > 40 * d) site.Warning.Set(kWarningRowSpacing);
  if (ColumnSpacing > 20 * d) site.Warning.Set(kWarningColumnSpacing);
  const double sinA = std::sin(JoinAngle * fk::kDegToRad);
  double length = site.JoinedYMax - site.JoinedYMin;
  if (FloatSign(sinA) != 0) length /= sinA;
  length = std::fabs(length);
  const double e = FloatSign(N) <= 0 ? 4 * d : 7 * d;
  if (FloatSign(JoinAngle - 180) != 0) {
    Rows = std::min(Rows, FitCount(length - e - 4 * d, RowSpacing, true, site.Warning));
  } else {
    const double o = (Rows - 1) * RowSpacing;
    OverlapFar = OverlapNear = JoinedOverlapFar = JoinedOverlapNear = -o / 2 - e;
    CutDistance += e + o / 2;
    JoinedCutDistance += e + o / 2;
  }
  Columns = std::min(Columns, FitCount(std::fabs(SecYMax - SecYMin) - 6 * d, ColumnSpacing, false, site.Warning));
  return base;
}

// Each fastener takes equal shares of N and Q, plus a force from M at right angles to its radius
// and proportional to it. M is in kNm and positions in mm, hence the 1000: M = 1 on two fasteners
// at x = ±50 gives a polar moment of 5000 and 10 kN each. With no positions the loops do not run
// and all results stay 0.
void DistributeJointForces(TPolaczGwoz& joint, std::span<const designkernel::Point2> positions) {
  joint.FastenerCount = static_cast<std::int32_t>(positions.size());
  joint.PolarMoment = 0;
  for (const designkernel::Point2& p : positions) joint.PolarMoment += p.x * p.x + p.y * p.y;
  joint.MaxForce = joint.MaxForceRadius = joint.Fxm = joint.Fym = 0;
  // A user's 0 never stands (Calculate works one out); one plane at the least.
  const double planes = std::max(1, std::abs(joint.ShearPlanes));
  for (const designkernel::Point2& p : positions) {
    double fx = 0, fy = 0;
    // Zero when all fasteners sit at the origin, as a single centred one does; the moment then
    // adds no force.
    if (FloatSign(joint.PolarMoment) != 0) {
      fy = joint.M * p.x / joint.PolarMoment * 1000;
      fx = -joint.M * p.y / joint.PolarMoment * 1000;
    }
    const double u = fx + joint.N / joint.FastenerCount;
    const double v = fy - joint.Q / joint.FastenerCount;
    const double f = std::sqrt(u * u + v * v) / planes;
    if (f > joint.MaxForce) {
      joint.MaxForce = f;
      joint.MaxForceRadius = std::sqrt(p.x * p.x + p.y * p.y);
      // Only the moment's part is kept here, without the shares of N and Q and before the division
      // by the shear planes.
      joint.Fxm = fx;
      joint.Fym = fy;
    }
  }
}

double JointWorkFactor(const TPolacz0& joint, const JointSite& site) {
  const TWynikiDrewna* results = &site.MemberResults();
  // Without a material or a design record the strengths stay unreduced.
  if (results->Material == nullptr || joint.Dane == nullptr) return 1;
  return WorkConditionFactor(*joint.Dane, *results->Material, false);
}

double TPolaczGwoz::Check(JointSite& site) {
  if (FloatSign(M) != 0 && Rows * Columns < 2) site.Warning.Set(kWarningTooFewFasteners);
  std::vector<designkernel::Point2> positions;
  for (int i = 1; i <= Rows; ++i) {
    for (int j = 1; j <= Columns; ++j) {
      if (Placed(i, j)) positions.push_back(Position(i, j));
    }
  }
  DistributeJointForces(*this, positions);
  // Has to follow DistributeJointForces, because the screws' capacity reads FastenerCount.
  F1 = FastenerCapacity(JointWorkFactor(*this, site));
  // No capacity (a joint with no thickness): any force is too much.
  if (FloatSign(F1) <= 0) return FloatSign(MaxForce) > 0 ? kNoCapacityUtilisation : 0;
  return MaxForce / F1;
}

double TPolaczGwoz::FastenerCapacity(double mk) {
  const double d = Diameter;
  // The formula yields newtons and 0.001 makes kN: d = 4 with both factors 1 gives 10000 / 14 =
  // 714 N, or 0.714 kN.
  return 625 * d * d * mk * CapacityFactor / (d + 10) * 0.001;
}

TPolaczSrub::TPolaczSrub(std::uint8_t kind, std::int32_t barNumber, TDaneDrewna* dane)
    : TPolaczGwoz(kind, barNumber, dane) {
  Diameter = 10.0;
}

double TPolaczSrub::FastenerCapacity(double mk) {
  BoltFactor = 1.0;
  // Testing for a nonzero remainder also works for the negative counts set by the user, where -1 %
  // 2 is -1.
  if (ShearPlanes % 2 != 0) {
    Rdc1 = 5.5;
    Rdm1 = 21;
  } else {
    Rdc1 = 5.0;
    Rdm1 = 24;
  }
  const double d = Diameter;
  F1Bearing = mk * BoltFactor * Rdc1 * d * Thickness * 0.001;
  F2Bending = d * d * Rdm1 * mk * 0.001;
  // The weaker of bearing and bending governs: d = 12, thickness 50, mk = 1 and an odd count give
  // 3.3 and 3.024 kN, so 3.024.
  return std::min(F1Bearing, F2Bending);
}

TPolaczWkret::TPolaczWkret(std::uint8_t kind, std::int32_t barNumber, TDaneDrewna* dane)
    : TPolaczSrub(kind, barNumber, dane) {
  Diameter = 3.0;
}

double TPolaczWkret::FastenerCapacity(double mk) {
  BoltFactor = 1.0;
  Rdc1 = 5.5;
  Rdm1 = 21;
  const double d = Diameter;
  F1Bearing = mk * BoltFactor * Rdc1 * d * Thickness * 0.001;
  F2Bending = d * d * Rdm1 * mk * 0.001;
  double f1 = std::min(F1Bearing, F2Bending);
  // Long rows share a positive N unevenly, so one reduction applies: 0.8 above 20 rows, otherwise
  // 0.9 above 10 fasteners.
  if (FloatSign(N) > 0) {
    if (Rows > 20) {
      f1 *= 0.8;
    } else if (FastenerCount > 10) {
      f1 *= 0.9;
    }
  }
  return f1;
}

// Ties each stored kind number to the class whose stream constructor reads it back; a further kind
// needs its own entry.
void RegisterDowelJointKinds(JointKindReaders& kinds) {
  kinds.Register(kJointNails, [](std::uint8_t kind, platform::BinaryReader& in) -> std::unique_ptr<TPolacz0> {
    return std::make_unique<TPolaczGwoz>(kind, in);
  });
  kinds.Register(kJointBolts, [](std::uint8_t kind, platform::BinaryReader& in) -> std::unique_ptr<TPolacz0> {
    return std::make_unique<TPolaczSrub>(kind, in);
  });
  kinds.Register(kJointScrews, [](std::uint8_t kind, platform::BinaryReader& in) -> std::unique_ptr<TPolacz0> {
    return std::make_unique<TPolaczWkret>(kind, in);
  });
}

// Changes one field and recalculates nothing, so Calculate has to run before the new value shows
// in the results.
DowelEntry ApplyDowelEntry(TPolaczGwoz& joint, int item, double value, DowelEntryRange* refused) {
  const auto refuse = [&](DowelEntryRange range) {
    if (refused != nullptr) *refused = range;
    return DowelEntry::Refused;
  };
  const DowelEntryRange lengths{0.001, kLengthEntryMax, false};
  const double d = joint.Diameter;
  switch (item) {
    case kItemDiameter:
    case kItemRowSpacing:
    case kItemColumnSpacing: {
      double* field = item == kItemDiameter     ? &joint.Diameter
                      : item == kItemRowSpacing ? &joint.RowSpacing
                                                : &joint.ColumnSpacing;
      if (FloatSign(value - *field) == 0) return DowelEntry::Unchanged;
      double least = 4 * d;
      if (item == kItemRowSpacing) least = joint.Kind == kJointNails ? MinNailSpacing(d, joint.Thickness) : 7 * d;
      // The test looks at the value after the minimum is applied: a spacing of 0 is accepted
      // because the minimum replaces it later, while a diameter must itself be positive.
      const double effective = item == kItemDiameter ? value : std::max(value, least);
      if (!(FloatSign(effective) > 0) || !std::isfinite(effective)) return refuse(lengths);
      *field = value;
      return DowelEntry::Changed;
    }
    case kItemRows:
    case kItemColumns: {
      const double n = std::round(value);
      std::int32_t& field = item == kItemRows ? joint.Rows : joint.Columns;
      if (!(n >= 1)) return refuse({1, static_cast<double>(item == kItemRows ? kDowelRows : kDowelColumns), true});
      // Limited before the cast, as converting a double outside the integer's range is undefined.
      // The limit to the grid size follows in CommonSteps.
      const auto count = static_cast<std::int32_t>(std::min(n, 1e9));
      if (count == field) return DowelEntry::Unchanged;
      field = count;
      return DowelEntry::Changed;
    }
    case kItemShearPlanes: {
      const auto planes = static_cast<std::int32_t>(std::clamp(std::round(value), -1e9, 1e9));
      if (planes == joint.ShearPlanes) return DowelEntry::Unchanged;
      // The minus marks the count as the user's; entering 0 stores 0 and hands the choice back to
      // CommonSteps.
      joint.ShearPlanes = -planes;
      return DowelEntry::Changed;
    }
    default: return DowelEntry::Unchanged;
  }
}

std::string DowelEntryMessage(const DowelEntryRange& range) {
  const auto bound = [&](double x) {
    return range.Whole ? std::to_string(static_cast<std::int32_t>(x)) : fk::FloatToText(9, 3, x);
  };
  return fk::LoadResText(kTextRangeError) + bound(range.Min) + "  " + bound(range.Max);
}

}  // namespace timbdesold

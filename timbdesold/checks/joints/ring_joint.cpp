/*
 * Ring connector joints: a fixed table gives each ring type its dimensions and capacities, and
 * TPolaczPier fits the rings into the members, checks the most loaded one and draws them.
 * Calculate runs the nailed joint's calculation first, then corrects counts and spacings for
 * rings. Check and the drawing use the resulting Rows, Columns, RowSpacing and ColumnSpacing, so
 * Calculate has to come before them. On a circle the same fields change meaning: Rows is the
 * number of rings and RowSpacing the radius.
 */
#include "timbdesold/checks/joints/ring_joint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "designkernel/drawing_objects.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "platform/core/binary_stream.h"
#include "timbdesold/checks/joints/joint_drawing.h"
#include "timbdesold/checks/results_record.h"

namespace timbdesold {

namespace {

namespace fk = framecalc::kernel;
using designkernel::Point2;
using fk::FloatSign;

struct RingRow {
  double D, h, d, spacing;
  std::array<double, 3> capacity;  // a ≤ 2, a = 3 or 4, a ≥ 5
};

constexpr std::array<RingRow, kRingTypeCount> kRings{{
    {50, 27, 12, 120, {10, 8.7, 8}},
    {65, 27, 16, 140, {14.5, 12.5, 11}},
    {80, 27, 20, 170, {21, 18.7, 17}},
    {95, 27, 22, 200, {26, 23.8, 21}},
    {115, 27, 24, 230, {33.8, 30, 27}},
    {75, 19.5, 16, 160, {15, 13, 12}},
    {100, 32, 18, 210, {20, 19, 18}},
    {120, 34.2, 20, 240, {31, 29.3, 27.5}},
}};

// A type outside the table gives null, which the lookups below turn into 0 instead of reading past
// the array.
const RingRow* Row(std::int32_t type) {
  return type >= 0 && type < kRingTypeCount ? &kRings[static_cast<std::size_t>(type)] : nullptr;
}

constexpr platform::Color kRingLine = 0;

// Points of the designed bar's axes turned into node axes.
Point2 ToNode(const TPolacz0& joint, Point2 p) {
  // A rotation: the bar's x axis lands on (DirX, DirY) and its y axis on (-DirY, DirX).
  return {p.x * joint.DirX - p.y * joint.DirY, p.x * joint.DirY + p.y * joint.DirX};
}

}  // namespace

double RingDiameter(std::int32_t type) { return Row(type) ? Row(type)->D : 0; }
double RingHeight(std::int32_t type) { return Row(type) ? Row(type)->h : 0; }
double RingBoltDiameter(std::int32_t type) { return Row(type) ? Row(type)->d : 0; }
double RingSpacing(std::int32_t type) { return Row(type) ? Row(type)->spacing : 0; }

double RingCapacity(std::int32_t type, std::int32_t a) {
  const RingRow* row = Row(type);
  if (row == nullptr) return 0;
  // Any a below 3, zero included, takes the first class. Type 0 with a = 4 gives 8.7, with a = 5
  // it gives 8.
  return row->capacity[a < 3 ? 0 : a <= 4 ? 1 : 2];
}

std::string RingMaker(std::int32_t type) { return type >= 5 ? "Bistyp" : "Geka"; }

std::string RingListText(std::int32_t type) {
  return fk::PadToWidthRight(fk::FloatToText(8, 0, RingDiameter(type)), 3) + " " + RingMaker(type);
}

TPolaczPier::TPolaczPier(std::uint8_t kind, std::int32_t barNumber, TDaneDrewna* dane)
    : TPolaczGwoz(kind, barNumber, dane) {
  // Replaces the nail grid of the base constructor. The zero spacings are raised in the grid
  // branch of Calculate, and 12 is the bolt of type 0 in the table.
  Rows = Columns = 1;
  RowSpacing = ColumnSpacing = 0;
  Diameter = 12.0;
}

TPolaczPier::TPolaczPier(std::uint8_t kind, platform::BinaryReader& in) : TPolaczGwoz(kind, in) {
  RingType = in.I32();
  OnCircle = in.U8() != 0;
  if (RingType < 0 || RingType >= kRingTypeCount) {
    // Every table would give 0 and the capacity with them.
    fk::AppMessageBox(fk::ResText(kTextRingTypeUnknown), fk::kMbOk | fk::kMbIconWarning);
    RingType = 0;
  }
}

void TPolaczPier::WriteToStream(platform::BinaryWriter& out) const {
  TPolaczGwoz::WriteToStream(out);
  // Five bytes after the dowel record, type then layout flag. The reading constructor takes them
  // in the same order, so the two must change together.
  out.I32(RingType);
  out.U8(OnCircle ? 1 : 0);
}

JointCalculation TPolaczPier::Calculate(JointSite& site) {
  const JointCalculation base = TPolaczGwoz::Calculate(site);
  if (base == JointCalculation::NotCalculated) return base;
  const double spacing = RingSpacing(RingType);
  const double ringD = RingDiameter(RingType), ringH = RingHeight(RingType);
  const bool moment = FloatSign(M) != 0;
  if (OnCircle) {
    if (moment && Rows * Columns < 2) Rows = 2;
    // The room for the circle's diameter: the shallower member less the least spacing at both
    // edges. Type 0 in members 400 and 300 deep gives 300 - 240 = 60, so the radius is at most 30.
    // With no room at all the radius stays as it was and only the warning is set.
    const double w = std::min(std::fabs(SecYMax - SecYMin), std::fabs(site.JoinedYMax - site.JoinedYMin)) - 2 * spacing;
    if (w <= 0) {
      site.Warning.Set(kWarningFastenerEdgeDistance);
    } else if (2 * RowSpacing > w) {
      RowSpacing = w / 2;  // the circle is made to fit
    }
    // The chord between neighbouring rings; six rings on a radius of 200 are 200 apart. The max
    // keeps zero Rows from dividing by zero.
    ColumnSpacing = 2 * RowSpacing * std::sin(fk::kPi / std::max(Rows, 1));
    if (ringD + ringH / 2 > ColumnSpacing) site.Warning.Set(kWarningFastenerSpacing);
  } else {
    if (moment && Rows * Columns < 2) Columns = 2;
    RowSpacing = std::max(RowSpacing, spacing);
    ColumnSpacing = std::max(ColumnSpacing, ringD + ringH / 2);
    // Ring centres keep half a ring plus 15 mm from each edge. Type 0 in a bar 200 deep leaves 200
    // - 80 = 120; at a spacing of 63.5 that is one whole gap, so two columns.
    const double w = std::fabs(SecYMax - SecYMin) - 2 * (ringD / 2 + 15);
    std::int32_t most = 1;
    if (FloatSign(w) < 0) {
      site.Warning.Set(kWarningFastenerEdgeDistance);
    } else {
      most = static_cast<std::int32_t>(std::trunc(w / ColumnSpacing)) + 1;
    }
    Columns = std::min(Columns, most);
    // Uses Columns after the cut above, because a skew end shifts the columns against each other
    // and takes length from the rows. At EndAngle 0 and a joined depth of 400, type 0 leaves 400 -
    // 240 = 160: one gap of 120, two rows.
    const double l = std::fabs(site.JoinedYMax - site.JoinedYMin) -
                     std::fabs(std::sin(EndAngle * fk::kDegToRad)) * (Columns - 1) * ColumnSpacing - 2 * spacing;
    if (FloatSign(JoinAngle - 180) != 0) {
      most = 1;
      if (l < 0) {
        site.Warning.Set(kWarningFastenerEdgeDistance);
      } else {
        most = static_cast<std::int32_t>(std::trunc(l / RowSpacing)) + 1;
      }
      Rows = std::min(Rows, most);
    } else {
      // With members in line the rows are not cut; the overlap is made to suit them instead. Three
      // rows at 120 give o = 240, and the overlaps reach 120 + 120 = 240 back from the node.
      const double o = (Rows - 1) * RowSpacing;
      OverlapFar = OverlapNear = JoinedOverlapFar = JoinedOverlapNear = -o / 2 - spacing;
      CutDistance += o / 2 + spacing;
      JoinedCutDistance += o / 2 + spacing;
    }
  }
  // Tested again because the cuts above may have taken away the second ring that a moment asked
  // for.
  if (moment && Rows * Columns < 2) site.Warning.Set(kWarningTooFewFasteners);
  GridShiftX = GridShiftY = 0;
  return base;
}

// Must count the same positions RingPosition walks through. The circle ignores the grid's empty
// places; the grid counts only the placed ones.
std::int32_t TPolaczPier::RingCount() const {
  if (OnCircle) return std::max(Rows, 0);
  std::int32_t count = 0;
  for (int i = 1; i <= std::min(Rows, kDowelRows); ++i) {
    for (int j = 1; j <= std::min(Columns, kDowelColumns); ++j) count += Placed(i, j);
  }
  return count;
}

Point2 TPolaczPier::RingPosition(std::int32_t k) const {
  if (OnCircle) {
    const double theta = 2 * fk::kPi * k / std::max(Rows, 1);
    // Ring 0 lies at -x. With four rings on a radius of 100 the next one is at (0, -100).
    return {GridShiftX - RowSpacing * std::cos(theta), GridShiftY - RowSpacing * std::sin(theta)};
  }
  const int n = std::min(Rows, kDowelRows), m = std::min(Columns, kDowelColumns);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= m; ++j) {
      if (!Placed(i, j)) continue;
      // k counts down over placed positions only, row by row, so empty places use up no index. A k
      // past the last ring falls through to the origin.
      if (k-- == 0) {
        return {GridShiftX + RowSpacing * (i - 1 - (n - 1) / 2.0),
                GridShiftY - ColumnSpacing * (j - 1 - (m - 1) / 2.0)};
      }
    }
  }
  return {};
}

double TPolaczPier::Check(JointSite& site) {
  std::vector<Point2> positions;
  for (std::int32_t k = 0; k < RingCount(); ++k) positions.push_back(RingPosition(k));
  DistributeJointForces(*this, positions);
  // A circle takes the capacity class of two rings in a row; a grid takes its full number of rows,
  // even where places are empty.
  CapacityRings = OnCircle ? 2 : Rows;
  F1 = RingCapacity(RingType, CapacityRings) * JointWorkFactor(*this, site);
  // Without capacity there is nothing to divide by: a loaded joint gets the fixed failing value,
  // an unloaded one 0.
  if (FloatSign(F1) <= 0) return FloatSign(MaxForce) > 0 ? kNoCapacityUtilisation : 0;
  return MaxForce / F1;
}

void TPolaczPier::BuildConnectionView(JointSite& site, designkernel::DrawingList& list) {
  TPolaczGwoz::BuildConnectionView(site, list);
  if (BarIndex == 0) return;
  const double k = 5 * designkernel::PaperUnit();
  const double ringD = RingDiameter(RingType);
  const double c = RingType >= 5 ? ringD / 4 : ringD / 3;
  const platform::Color hidden = fk::ColorRGB(fk::Parametry2D().KolorWygaszone);
  const auto ring = [&](Point2 p) {
    for (const double r : {Diameter / 2, ringD / 2, c}) {
      list.Add<TOkrag>(ToNode(*this, p), r, r, 0, 1, designkernel::kPsSolid, kRingLine);
    }
  };
  Point2 labelled{};
  if (OnCircle) {
    const double r = RowSpacing;
    list.Add<TOkrag>(ToNode(*this, {GridShiftX, GridShiftY}), r, r, 0, 1, designkernel::kPsSolid, hidden);
    for (std::int32_t i = 0; i < Rows; ++i) ring(RingPosition(i));
    if (JoinAngle > 0) {
      list.Add<designkernel::TLiniaWym>(ToNode(*this, {GridShiftX - r, SecYMin - k}),
                                        ToNode(*this, {GridShiftX + r, SecYMin - k}));
    } else {
      list.Add<designkernel::TLiniaWym>(ToNode(*this, {GridShiftX + r, SecYMax + k}),
                                        ToNode(*this, {GridShiftX - r, SecYMax + k}));
    }
    labelled = {GridShiftX - r, GridShiftY};
  } else {
    const int n = std::min(Rows, kDowelRows), m = std::min(Columns, kDowelColumns);
    // The grid formula of RingPosition, but by row and column, so that the axis lines can also run
    // through empty places.
    const auto at = [&](int i, int j) {
      return Point2{GridShiftX + RowSpacing * (i - 1 - (n - 1) / 2.0),
                    GridShiftY - ColumnSpacing * (j - 1 - (m - 1) / 2.0)};
    };
    for (int i = 1; i <= n; ++i) {
      list.Add<designkernel::TLinia>(ToNode(*this, at(i, 1)), ToNode(*this, at(i, m)), 1, designkernel::kPsSolid, hidden);
    }
    for (int j = 1; j <= m; ++j) {
      list.Add<designkernel::TLinia>(ToNode(*this, at(1, j)), ToNode(*this, at(n, j)), 1, designkernel::kPsSolid, hidden);
    }
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= m; ++j) {
        if (Placed(i, j)) ring(at(i, j));
      }
    }
    labelled = Position(1, m);
  }
  const double alpha = EndAngle * fk::kDegToRad;
  list.Add<designkernel::TOpis>('\0', ToNode(*this, {std::tan(alpha) * SecYMin + OverlapNear - k, SecYMin - k}),
                                ToNode(*this, labelled), RingListText(RingType), "");
}

void RegisterRingJointKind(JointKindReaders& kinds) {
  kinds.Register(kJointRings, [](std::uint8_t kind, platform::BinaryReader& in) -> std::unique_ptr<TPolacz0> {
    return std::make_unique<TPolaczPier>(kind, in);
  });
}

bool ApplyRingEntry(TPolaczPier& joint, int item, std::int32_t value) {
  if (item == kItemRingType) {
    if (value < 0 || value >= kRingTypeCount || value == joint.RingType) return false;
    joint.RingType = value;
    // Only the bolt follows the type here; the spacings wait for the recalculation.
    joint.Diameter = RingBoltDiameter(value);
    return true;
  }
  if (item == kItemOnCircle) {
    const bool on = value != 0;
    if (on == joint.OnCircle) return false;
    // Rows and RowSpacing keep their numbers but are read anew: three rows at 140 become three
    // rings on a radius of 140 until Calculate fits them.
    joint.OnCircle = on;
    return true;
  }
  return false;
}

}  // namespace timbdesold

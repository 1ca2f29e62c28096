#pragma once
// Joints by dowel-type fasteners set out in a grid of up to 10 rows (along
// the designed bar) by 15 columns (along the joined member's edge): nails,
// bolts and screws. The nailed joint carries the layout, its stored part,
// the grid and the force distribution; bolts and screws replace the
// spacing rules and the capacity.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "designkernel/plane_geometry.h"
#include "timbdesold/checks/joints/joint_base.h"

namespace timbdesold {

inline constexpr int kDowelRows = 10;
inline constexpr int kDowelColumns = 15;
// Bytes of the kind's part after the base record.
inline constexpr std::size_t kDowelPartSize = 194;
// The utilisation of a joint under force whose fastener has no capacity
// (no thickness across the frame plane): far beyond any limit.
inline constexpr double kNoCapacityUtilisation = 1e6;

// The thickness across the frame plane of the section in the slot: its first
// profile's width, or its height when the profile is turned by about 90°.
double AcrossPlane(std::int32_t slot);

class TPolaczGwoz : public TPolaczKind {
 public:
  TPolaczGwoz(std::uint8_t kind, std::int32_t barNumber, TDaneDrewna* dane);
  // Reads the base record and the stored part, the reader standing after
  // the tag and the kind byte.
  TPolaczGwoz(std::uint8_t kind, platform::BinaryReader& in);

  void WriteToStream(platform::BinaryWriter& out) const override;
  JointCalculation Calculate(JointSite& site) override;
  double Check(JointSite& site) override;
  void BuildConnectionView(JointSite& site, designkernel::DrawingList& list) override;
  std::string TemplateName() const override { return "gw"; }

  // Where the fastener of row i and column j (1-based) lies in the designed
  // bar's axes (x along the bar from the node, y to its left).
  designkernel::Point2 Position(int row, int column) const;
  bool Placed(int row, int column) const;

  // The user's layout (stored).
  std::int32_t Rows = kDowelRows;
  std::int32_t Columns = kDowelColumns;
  // 0 or positive: worked out by Calculate; negative: the user's, negated.
  std::int32_t ShearPlanes = 0;
  double Diameter = 3.0;
  double RowSpacing = 0;     // s1, along the designed bar
  double ColumnSpacing = 0;  // s3, across
  double CapacityFactor = 1.0;
  std::array<std::array<std::uint8_t, kDowelColumns>, kDowelRows> Grid{};

  // Worked out (not stored).
  std::int32_t FastenerCount = 0;
  double Thickness = 0;
  double GridShiftX = 0, GridShiftY = 0;
  double PolarMoment = 0;
  double MaxForce = 0, MaxForceRadius = 0;
  double Fxm = 0, Fym = 0;
  double F1 = 0;
  double F1Bearing = 0, F2Bending = 0;

 protected:
  // The capacity of one fastener per shear plane (kN) with the factor m.
  virtual double FastenerCapacity(double mk);

 private:
  void CommonSteps(JointSite& site);
};

class TPolaczSrub : public TPolaczGwoz {
 public:
  TPolaczSrub(std::uint8_t kind, std::int32_t barNumber, TDaneDrewna* dane);
  TPolaczSrub(std::uint8_t kind, platform::BinaryReader& in) : TPolaczGwoz(kind, in) {}

  JointCalculation Calculate(JointSite& site) override;
  std::string TemplateName() const override { return "sr"; }

  double BoltFactor = 1.0;
  double Rdm1 = 0;  // bending coefficient
  double Rdc1 = 0;  // bearing coefficient

 protected:
  double FastenerCapacity(double mk) override;
};

class TPolaczWkret : public TPolaczSrub {
 public:
  TPolaczWkret(std::uint8_t kind, std::int32_t barNumber, TDaneDrewna* dane);
  TPolaczWkret(std::uint8_t kind, platform::BinaryReader& in) : TPolaczSrub(kind, in) {}

  std::string TemplateName() const override { return "wk"; }

 protected:
  double FastenerCapacity(double mk) override;
};

// The fastener forces of a joint whose fasteners stand at `positions` (the
// designed bar's axes): their count and polar moment, and of the fastener
// with the largest force per shear plane (the first of equals) that force,
// its radius and the moment's parts of it. N and Q are shared out equally.
void DistributeJointForces(TPolaczGwoz& joint, std::span<const designkernel::Point2> positions);
// The work-condition factor m of the member's governing timber (1 without
// a timber or a design record).
double JointWorkFactor(const TPolacz0& joint, const JointSite& site);

// Registers the readers of the nailed, bolted and screwed joints with the
// kinds' readers of the design record.
void RegisterDowelJointKinds(JointKindReaders& kinds);

// Items of the joint panel that edit the layout.
inline constexpr int kItemDiameter = 202;
inline constexpr int kItemShearPlanes = 203;
inline constexpr int kItemRowSpacing = 204;
inline constexpr int kItemColumnSpacing = 205;
inline constexpr int kItemRows = 206;
inline constexpr int kItemColumns = 207;

// The range a refused entry is told about, as the range validators tell it.
struct DowelEntryRange {
  double Min = 0, Max = 0;
  bool Whole = false;  // whole numbers (TRangeValidator), else reals (TRangeRealValidator)
};

enum class DowelEntry : std::uint8_t { Unchanged, Changed, Refused };

// What the joint panel does with the number typed into one of its layout
// items: d, s1 and s3 are stored when they differ from the stored value, n
// and m rounded, the number of shear planes stored negated (0 gives it back
// to the calculation). The rules divide by d, the spacings and n·m, so
// d <= 0, a spacing that would stay <= 0 after the least spacing, and
// n or m below 1 are refused: the joint keeps its value and `refused` gets
// the range to show. After Changed the panel recalculates.
DowelEntry ApplyDowelEntry(TPolaczGwoz& joint, int item, double value, DowelEntryRange* refused = nullptr);
// The range validators' message for a refused entry.
std::string DowelEntryMessage(const DowelEntryRange& range);

}  // namespace timbdesold

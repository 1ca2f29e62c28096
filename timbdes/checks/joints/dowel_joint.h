#pragma once
// Nailed, screwed and bolted (or dowelled) joints: a group of n × m
// fastener positions, some left empty in a staggered pattern, with
// optional steel or plywood side plates. Calculate lays the group out and
// sizes the fasteners; Check finds the force on the most loaded fastener
// and the plate stresses against their capacities.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "timbdes/checks/joints/fastener_rules.h"
#include "timbdes/checks/joints/joint_kinds.h"

namespace timbdes {

using designmodule::TModelPoint;
using designmodule::TRysunek;

inline constexpr std::uint8_t kJointNails = 1;
inline constexpr std::uint8_t kJointScrews = 2;
inline constexpr std::uint8_t kJointBolts = 3;

// Blocks of these versions and later hold the field (PlateWidth, AlongAxis
// and ShowNeighbours: versions above 220).
inline constexpr std::uint16_t kVersionWithPlywood = 210;
inline constexpr std::uint16_t kVersionWithPlateWidth = 221;
inline constexpr std::uint16_t kVersionWithPlatePosition = 223;
inline constexpr std::uint16_t kVersionWithTransverseLoad = 230;
inline constexpr std::uint16_t kVersionWithPreDrilled = 260;

// The message texts; %s is the end's letter.
inline constexpr const char* kTooThinText = "Zbyt mała grubość elementów łączonych w węźle %s !";
inline constexpr const char* kTooNarrowText = "Zbyt mała szerokość elemetów łączonych w węźle %s !";
inline constexpr const char* kTooFewText = "Zbyt mała liczba łączników w węźle %s !";
// Our own texts for the checks whose capacity came out zero.
inline constexpr const char* kZeroCapacityText = "Zerowa nośność łącznika w węźle %s !";
inline constexpr const char* kZeroPlateText = "Zerowy przekrój płytek w węźle %s !";
inline constexpr const char* kZeroPlateStrengthText = "Zerowa wytrzymałość płytek w węźle %s !";

class TPolaczTrzpien : public TPolaczKind {
 public:
  // Kind 1, 2 or 3 at end A (1) or B (0), with the defaults of a new joint.
  TPolaczTrzpien(std::uint8_t kind, std::uint8_t endA);

  std::int32_t CountAlong = 10;
  std::int32_t CountAcross = 10;
  double Diameter = 3.0;
  double FastenerLength = 100.0;
  double PlateThickness = 2.0;
  std::uint8_t DoubleShear = 0;
  std::uint8_t Notched = 0;
  std::uint8_t SteelPlates = 0;
  std::uint8_t Plywood = 0;
  std::uint8_t TransverseLoad = 0;
  std::uint8_t PreDrilled = 0;
  double PlateWidth = 400.0;
  double PlatePosition = 0;
  std::uint8_t AlongAxis = 0;
  std::uint8_t ShowNeighbours = 0;
  // TransverseLoad follows the designed bar's own loads at the next bind
  // (a new joint, or one stored before the field existed).
  bool TransverseLoadFromBar = true;

  double SpacingAlong = 0, SpacingAcross = 0;
  double MinA1 = 0, MinA2 = 0, MinA3 = 0, MinA4 = 0;
  std::vector<std::vector<std::uint8_t>> Pattern;  // [along][across]
  std::int32_t FastenerCount = 0;
  double Thickness1 = 0, Thickness2 = 0;
  double SumR2 = 0;
  double MaxForce = 0, MaxRadius = 0, MomentFx = 0, MomentFy = 0;
  double Beta = 0, Fh1k = 0, Fh1d = 0, Fh2k = 0, Fh2d = 0, MyRk = 0, MyRd = 0;
  double Rd1 = 0, Rd2 = 0, Rd3 = 0, Rd4 = 0, Rd5 = 0, Rd6 = 0, Rd = 0;
  double ForceAngle = 0;
  double PlateStress = 0, PlateShear = 0, PlateFd = 0, PlateArea = 0, PlateModulus = 0;
  double PlyFmd = 0, PlyFtd = 0, PlyFcd = 0, PlyFvd = 0;
  // For the panel: the diameter edit shows red; the boxes "Dwucięte" and "Otwory" are enabled.
  bool DiameterTooLarge = false;
  // The group as entered is longer than the members it lies on.
  bool GroupTooLong = false;
  bool DoubleShearEnabled = false;
  bool PreDrilledEnabled = false;

  bool SidePlates() const { return SteelPlates || Plywood; }
  // The fastener kind of the rules: 0 nails, 1 screws, 2 bolts.
  std::uint8_t FastenerKind() const { return static_cast<std::uint8_t>(Kind - 1); }

  void BindToBar(const TJointContext& ctx, TJointState& state) override;
  void Calculate(const TJointContext& ctx, TJointState& state) override;
  double Check(const TJointContext& ctx, TJointState& state) override;
  // The base plan, then the fastener groups and the side plates with their
  // dimensions and labels.
  void BuildConnectionView(const TJointContext& ctx, TJointState& state, TRysunek& drawing) override;
  // "dntr" + suffix + ".rtf".
  std::string TemplateName(const std::string& languageSuffix) const override;

  // Reads the kind's part as a block of `version` stored it.
  void ReadKindPart(platform::BinaryReader& in, std::uint16_t version);

  // A cell's position from the group centre, in the designed bar's local
  // axes (along, across), the shifts left out.
  TModelPoint CellOffset(const TJointState& state, int i, int j) const;

 protected:
  void WriteKindPart(platform::BinaryWriter& out) const override;

 private:
  void Layout(const TJointContext& ctx, TJointState& state);
  // The layout's steps: the group under the side plates, clear of the
  // neighbours; the shear planes of the members.
  void ClearPlateGroup(TJointState& state, int rows, int cols, double s1, double a2, double a3);
  void CountShearPlanes(const TJointContext& ctx, TJointState& state);
  // The check's steps: the most loaded fastener of the group; the capacity
  // of one fastener per shear plane.
  void GroupForces(const TJointContext& ctx, const TJointState& state);
  void FastenerCapacity(const TJointContext& ctx);
  // The length (mm) the group may take along the bar: the designed bar's,
  // with the joined bar's when the group lies on both.
  double AlongRoom(const TJointContext& ctx, bool withJoined) const;
  std::string EndText(const char* text) const;
};

// The fastener's name in the drawing and the report: "Gwoździe 3,1 mm",
// "Wkręty 5,0 mm" or "M12".
std::string DowelFastenerLabel(std::uint8_t kind, double diameter);

// The design record's reader of kinds 1, 2 and 3.
std::unique_ptr<TPolacz0> ReadDowelJoint(platform::BinaryReader& in, std::uint16_t version);

}  // namespace timbdes

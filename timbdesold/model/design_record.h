#pragma once
// The design record of one timber bar, kept by framecalc with the bar from
// one design to the next: its 294-byte stored layout, its defaults, the
// stored and working forms of the lengths and positions, and the "Drewno"
// block that carries it with its holes and joints.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/core/binary_stream.h"
#include "timbdesold/model/hole.h"
#include "timbdesold/model/joint.h"

namespace framecalc::sections {
class TMaterial;
}

namespace timbdesold {

inline constexpr std::size_t kDaneDrewnaSize = 294;
// Records written before version 150 lack the material field.
inline constexpr std::size_t kOldDaneDrewnaSize = 290;
inline constexpr std::uint8_t kTimberDesignBlockKind = 3;
inline constexpr std::uint16_t kOldRecordVersion = 150;
inline constexpr std::size_t kDrewnoRecordOffset = 5;
inline constexpr std::size_t kOldDrewnoRecordOffset = 11;
inline constexpr double kRigidRestraint = 1e20;

// Service conditions (elements of Conditions).
inline constexpr int kConditionRaisedTemperature = 1;
inline constexpr int kConditionPermanentLoad = 2;
inline constexpr int kConditionFormwork = 3;

// The text of the material the record starts with.
inline constexpr const char* kDefaultTimberName = "sosna";

// Texts.
inline constexpr std::uint16_t kTextNoBucklingLength = 338;
inline constexpr std::uint16_t kTextDrewnoBlockMalformed = 9901;
inline constexpr std::uint16_t kTextDrewnoBlockTooLarge = 9902;

class TDaneDrewna {
 public:
  TDaneDrewna() = default;
  TDaneDrewna(const TDaneDrewna&) = delete;
  TDaneDrewna& operator=(const TDaneDrewna&) = delete;

  bool HasCondition(int element) const;
  void SetCondition(int element, bool on);

  std::uint16_t RecordLength = kDaneDrewnaSize;
  std::uint8_t RecordKind = kTimberDesignBlockKind;
  std::uint16_t RecordVersion = 0;
  std::uint8_t Glued = 0;
  double OutOfPlaneMa = 0, OutOfPlaneMb = 0;  // kNm
  double OutOfPlaneQ = 0;                     // kN/m
  std::int16_t MoistureClass = 1;             // 1..3
  double CurvatureRatio = 0;                  // L / ratio; 0 straight
  std::array<std::uint8_t, 32> Conditions{};  // a set of 0..255
  std::uint8_t LoadDuration = 1;              // 0 long-term, 1 normal, 2 short-term
  double MoistureContent = 15;                // %
  // Entries 1..5: positions of the weakenings (stored: fractions of L,
  // working: m); -1 empty. Entries 0, 6 and 7 are spare.
  std::array<double, 8> WeakeningPositions{0, 0, 1, -1, -1, -1, 0, 0};
  double RestraintA = 0, RestraintB = 0, RestraintSway = kRigidRestraint;
  double OutRestraintA = 0, OutRestraintB = 0, OutRestraintSway = kRigidRestraint;
  double MuInPlane = 0, MuOutOfPlane = 0;
  double LengthInPlane = 0, LengthOutOfPlane = 0;  // m; stored 0 = L
  double ExtraFactor = 1;
  double LtbLength = 0;  // m; stored 0 = L
  std::uint8_t RestraintsGiven = 0;
  std::uint8_t NotchA = 0, NotchB = 0;
  double NotchDepthA = 0, NotchLengthA = 0, NotchDepthB = 0, NotchLengthB = 0;  // mm
  std::uint8_t BeamType = 1;
  std::uint8_t LoadLevel = 1;  // 0 top, 1 middle, 2 bottom
  double Kst = 1;
  double ConnectorSpacing = 50, ConnectorDiameter = 3;  // mm
  double BattenSpacing = 0;                             // mm; stored 0 = L
  double BattenThickness = 20, BattenLength = 100;      // mm
  std::int16_t BattenN = 4, BattenM = 1;
  std::uint8_t BattenBolts = 0;
  std::uint8_t OldMaterialNumber = 0;
  std::uint8_t DeflectionFromChord = 0;
  std::int16_t DeflectionLimit = 1;
  double DeflectionSpan = 0;  // mm
  double OutOfPlaneFactor = 1;
  std::uint8_t HolesInPrincipalAxes = 1;
  THoleList Holes;
  std::unique_ptr<TPolacz0> JointA;
  std::unique_ptr<TPolacz0> JointB;
  framecalc::sections::TMaterial* Material = nullptr;  // a library item; not owned
};

using DaneDrewnaBytes = std::array<std::uint8_t, kDaneDrewnaSize>;

// The 294 stored bytes with the material's number in the material field and
// zeros where memory holds the hole list and the joints. Throws
// platform::Real48Overflow for a value no six-byte real holds.
DaneDrewnaBytes PackDaneDrewna(const TDaneDrewna& record, std::uint32_t materialNumber);
// Fills the stored fields from `bytes` (294, or 290 for an old record whose
// material field is missing); holes, joints and the material stay.
void UnpackDaneDrewna(std::span<const std::uint8_t> bytes, TDaneDrewna& record);

// What the record's defaults depend on: the designed bar.
struct DesignedBar {
  std::int32_t Number = 0;
  double Length = 0;                 // m
  std::uint8_t StartSectionKind = 0;
  std::uint8_t EndReleaseType = 0;
  std::uint8_t WorkingSectionKind = 0;  // the kind of the section the checks worked on; 0 without one
};

// Framecalc's in-plane restraint values of the bar (its buckling record).
struct InPlaneRestraints {
  double A = 0, B = 0, Sway = 0;
};

// InitDrewnoRecord: a new record of defaults for the bar, its joints of
// kind 0. Without restraints the bar gets 0, 0 and rigid, and the user is
// told (text 338 and the bar's number).
std::unique_ptr<TDaneDrewna> InitDrewnoRecord(const DesignedBar& bar, const InPlaneRestraints* restraints);

// True for the 2-byte block whose length word is 0: no design data.
bool IsEmptyDrewnoBlock(std::span<const std::uint8_t> block);

// ReadDrewnoBlock: a new record from a "Drewno" block; the block is left as
// it was. Every read stays within the block's length word and the block;
// a block cut short, a length word beyond the bytes given, a hole count
// beyond the bytes left, a joint without its tag, joints that do not end
// exactly at the block's length, or a material no one chose is refused
// after a message, and nullptr comes back: the caller starts from the
// defaults.
// The empty block gives nullptr without a message.
std::unique_ptr<TDaneDrewna> ReadDrewnoBlock(std::span<const std::uint8_t> block, const JointKindReaders& kinds);

// BuildDrewnoBlock: the block of a record (in stored form), which it
// consumes. Nothing (after a message) when a value does not fit its field
// or the block would exceed 65535 bytes.
[[nodiscard]] std::optional<platform::Bytes> BuildDrewnoBlock(std::unique_ptr<TDaneDrewna> record);

// The record in working form after the import, and back in stored form
// before the poke; L in m.
void ToWorkingForm(TDaneDrewna& record, double length);
void ToStoredForm(TDaneDrewna& record, double length);

// The defaults test of a record in stored form: equal to the defaults of
// the bar once the values the checks compute are taken over, with no hole
// and both joints of kind 0.
bool EqualsDefaults(const TDaneDrewna& record, const DesignedBar& bar);

// The block to poke for a record in stored form: the 2-byte empty block
// when it equals its defaults, else its "Drewno" block (nothing after a
// message when that cannot be built).
[[nodiscard]] std::optional<platform::Bytes> DrewnoBlockForPoke(std::unique_ptr<TDaneDrewna> record,
                                                                const DesignedBar& bar);

}  // namespace timbdesold

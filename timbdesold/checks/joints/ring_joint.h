#pragma once
// Joints by ring connectors (kind 4): rings of diameter D let into both
// members on bolts of diameter d, set out in a grid of rows and columns or
// at equal angles on a circle. The ring joint keeps the nailed joint's
// layout, stored part and panel items and adds the ring type and the
// circle layout.
#include <cstddef>
#include <cstdint>
#include <string>

#include "timbdesold/checks/joints/dowel_joints.h"

namespace timbdesold {

inline constexpr std::int32_t kRingTypeCount = 8;
// Bytes of the whole ring joint record.
inline constexpr std::size_t kRingRecordSize = 242;
// The text of a stored ring type outside the table.
inline constexpr std::uint16_t kTextRingTypeUnknown = 9903;

// The ring tables (types 0..7; 0 for any other type): diameter D, height h,
// bolt diameter d, least spacing (mm), and the capacity of one ring (kN)
// with a rings in a row (a ≤ 2, a = 3 or 4, a ≥ 5).
double RingDiameter(std::int32_t type);
double RingHeight(std::int32_t type);
double RingBoltDiameter(std::int32_t type);
double RingSpacing(std::int32_t type);
double RingCapacity(std::int32_t type, std::int32_t a);
// "Geka" for types 0 to 4, "Bistyp" for 5 to 7.
std::string RingMaker(std::int32_t type);
// The panel's list entry: D right-aligned in three characters, then the maker.
std::string RingListText(std::int32_t type);

class TPolaczPier : public TPolaczGwoz {
 public:
  // One ring of type 0 on a bolt of 12, in the grid layout; the spacings
  // are raised to the least ones by Calculate.
  TPolaczPier(std::uint8_t kind, std::int32_t barNumber, TDaneDrewna* dane);
  // Reads the dowel record and the ring part. A stored type outside 0..7
  // is told about and taken as type 0.
  TPolaczPier(std::uint8_t kind, platform::BinaryReader& in);

  void WriteToStream(platform::BinaryWriter& out) const override;
  JointCalculation Calculate(JointSite& site) override;
  double Check(JointSite& site) override;
  void BuildConnectionView(JointSite& site, designkernel::DrawingList& list) override;
  std::string TemplateName() const override { return "pr"; }

  // Where ring k (0-based, in the order the check visits them) lies in the
  // designed bar's axes, and how many rings there are.
  std::int32_t RingCount() const;
  designkernel::Point2 RingPosition(std::int32_t k) const;

  std::int32_t RingType = 0;
  bool OnCircle = false;
  // Worked out by Check: the rings in a row that the capacity was taken for.
  std::int32_t CapacityRings = 0;
};

// Registers the reader of the ring joint with the kinds' readers.
void RegisterRingJointKind(JointKindReaders& kinds);

// Panel items of the ring joint: the type combo and the circle check box.
inline constexpr int kItemRingType = 201;
inline constexpr int kItemOnCircle = 208;
// What the panel does with a new type (the bolt follows it) or a new
// layout; true when the joint changed and must be recalculated.
bool ApplyRingEntry(TPolaczPier& joint, int item, std::int32_t value);

}  // namespace timbdesold

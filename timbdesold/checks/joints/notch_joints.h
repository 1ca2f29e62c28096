#pragma once
// Notched joints (kinds 5 and 6): the strut, the designed bar in
// compression, notched into the member it meets at an angle, with a tie
// bolt holding the two together. The single notch has one face, square to
// the strut or halving the angle; the double notch two faces one behind the
// other. Only the kind and the single notch's face are the user's; depths,
// shear lengths and the bolt follow from the members and N.
#include <cstddef>
#include <cstdint>
#include <string>

#include "timbdesold/checks/joints/joint_base.h"

namespace timbdesold {

inline constexpr int kWarningThinMembers = 10;
inline constexpr int kWarningJointInTension = 14;
inline constexpr std::size_t kSingleNotchRecordSize = 44;
inline constexpr std::size_t kDoubleNotchRecordSize = 43;
// The utilisation of a check that fails outright: a notch in tension, a
// tie bolt beyond the series, a geometry the formulas cannot take.
inline constexpr double kFailedJointUtilisation = 1e6;
// The largest tie bolt of the series.
inline constexpr double kLargestTieBolt = 30;

// The tie bolt for a required diameter: the next size of 10, 12, 16, 20,
// 24, 30 above it (an exact size takes the next one); 30 at the most.
double TieBoltDiameter(double required);

// What both notched kinds share: the depth of the joined member, the member
// thicknesses, the angle β between the members and the tie bolt.
class TPolaczWrab : public TPolaczKind {
 public:
  using TPolaczKind::TPolaczKind;

  // Worked out.
  double JoinedDepth = 0;  // h
  double BoltDiameterReq = 0, BoltSteelStrength = 0, BoltDiameter = 0;
  double MemberThickness = 0, JoinedThickness = 0;  // b1, b2
  double NotchAngle = 0;                              // β, 0..90
  bool NotchSide = false;
  // Calculate refused the kind (warning 13): nothing is worked out and
  // Check reports no utilisation.
  bool Refused = false;
  double Mk = 1, Mv = 1, Rdv = 0;
  double RdcBeta = 0, RdcHalfBeta = 0;  // Rdcα at β and at β/2

 protected:
  JointCalculation CalculateCommon(JointSite& site);
  // The bolt steps of Check and the factors; false when the bolt the force
  // asks for is larger than the series holds.
  bool BoltSteps(JointSite& site);
  // Rdcα at the angle to the grain.
  double RdcAlpha(const JointSite& site, double angle) const;
};

class TPolaczWrab1 : public TPolaczWrab {
 public:
  TPolaczWrab1(std::uint8_t kind, std::int32_t barNumber, TDaneDrewna* dane);
  TPolaczWrab1(std::uint8_t kind, platform::BinaryReader& in);

  void WriteToStream(platform::BinaryWriter& out) const override;
  JointCalculation Calculate(JointSite& site) override;
  double Check(JointSite& site) override;
  void BuildConnectionView(JointSite& site, designkernel::DrawingList& list) override;
  std::string TemplateName() const override { return "wr1"; }

  bool Perpendicular = false;  // stored
  double NotchDepth = 0, ShearLength = 0;
  double BearingStress = 0, ShearStress = 0, BearingStrength = 0;
};

class TPolaczWrab2 : public TPolaczWrab {
 public:
  TPolaczWrab2(std::uint8_t kind, std::int32_t barNumber, TDaneDrewna* dane);
  TPolaczWrab2(std::uint8_t kind, platform::BinaryReader& in);

  JointCalculation Calculate(JointSite& site) override;
  double Check(JointSite& site) override;
  void BuildConnectionView(JointSite& site, designkernel::DrawingList& list) override;
  std::string TemplateName() const override { return "wr2"; }

  double NotchDepth1 = 0, NotchDepth2 = 0, ShearLength1 = 0, ShearLength2 = 0;
  double Force1 = 0, Force2 = 0;
  double BearingStress1 = 0, BearingStress2 = 0, ShearStress1 = 0, ShearStress2 = 0;
  double BearingStrength1 = 0, BearingStrength2 = 0;
  double BearingArea1 = 0, BearingArea2 = 0;
};

// Registers the readers of the single and double notch with the kinds'
// readers of the design record.
void RegisterNotchJointKinds(JointKindReaders& kinds);

// The single notch's "Prostopadle" check box.
inline constexpr int kItemPerpendicular = 210;

}  // namespace timbdesold

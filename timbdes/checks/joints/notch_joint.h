#pragma once
// The notch joint: the designed bar (a strut) set into a notch cut in the
// joined bar, single or stepped twice. Its compression passes by bearing
// on the notch face and by shear of the heel in front of it; a tie bolt
// holds the two together. Only a compressed strut can be joined so: a
// notch under tension fails its check.
#include <cstdint>
#include <memory>
#include <string>

#include "timbdes/checks/joints/joint_kinds.h"

namespace timbdes {

using designmodule::TRysunek;

inline constexpr std::uint8_t kJointNotch = 5;

// The status texts; %s is the end's letter.
inline constexpr const char* kNotchCompressedOnlyText = "Połączenie w węźle %s może być tylko ściskane !";
inline constexpr const char* kNotchBoltTooLargeText = "Wymagana średnica śruby ściągającej w węźle %s przekracza M30 !";

// The largest angle of a double notch, degrees, and its tolerance.
inline constexpr double kDoubleNotchMaxAngle = 45;
inline constexpr double kDoubleNotchTolerance = 0.1;

// The tie bolt of the series 10, 12, 16, 20, 24, 30 mm for a required
// diameter: the first size above it, 30 for anything from 24 on.
double TieBoltDiameter(double required);
// The heel length in front of the notch for a joined bar h2 deep, mm.
double NotchHeelLength(double h2);

class TPolaczWrab : public TPolaczKind {
 public:
  explicit TPolaczWrab(std::uint8_t endA);

  std::uint8_t DoubleNotch = 0;
  double BoltDiameterRequired = 0;
  double BoltStrength = 0;
  double BarWidth1 = 0, BarWidth2 = 0;
  double BoltDiameter = 0;
  double NotchDepth1 = 0, NotchDepth2 = 0;
  double HeelLength = 0, HeelLength2 = 0;
  double NotchAngle = 0;
  double StressC = 0, StressV1 = 0, StressV2 = 0;
  double StrengthCAlpha = 0;
  double NotchArea = 0;
  std::uint8_t Mirrored = 0;
  // The strengths of the designed bar's timber the last check used, MPa.
  double Fc0d = 0, Fc90d = 0, Fvd = 0;
  // Set by the last check: the joint is pulled (failed), or the required
  // bolt is larger than the series holds.
  bool InTension = false;
  bool BoltAboveSeries = false;

  // The angle between the bars folded into 0..90 degrees.
  double FoldedAngle(const TJointState& state) const;
  // "Podwójny" may be ticked.
  bool DoubleNotchAllowed(const TJointState& state) const;

  void Calculate(const TJointContext& ctx, TJointState& state) override;
  double Check(const TJointContext& ctx, TJointState& state) override;
  void BuildConnectionView(const TJointContext& ctx, TJointState& state, TRysunek& drawing) override;
  // "dnwr" + suffix + ".rtf".
  std::string TemplateName(const std::string& languageSuffix) const override;

  void ReadKindPart(platform::BinaryReader& in);

 protected:
  void WriteKindPart(platform::BinaryWriter& out) const override;

 private:
  std::string EndText(const char* text) const;
};

// The design record's reader of kind 5.
std::unique_ptr<TPolacz0> ReadNotchJoint(platform::BinaryReader& in, std::uint16_t version);

}  // namespace timbdes

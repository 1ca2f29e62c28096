#pragma once
// The connection to a stiffener plate (kind 4): the web of a beam lapped
// against a stiffener plate welded into the supporting girder and bolted to
// it by a rectangular group of m bolts in each of n rows. The girder is the
// node's profile, a welded I section (shape 'S') from its catalogue.
#include <cstdint>
#include <string>

#include "jointdes/checks/web_connection.h"

namespace framecalc::sections {
class TMaterial;
}

namespace jointdes::checks {

inline constexpr std::uint8_t kKindStiffener = 4;
inline constexpr std::int16_t kTagStiffener = 10040;
inline constexpr std::size_t kStiffenerBodySize = 34;     // from data version 300
inline constexpr std::size_t kOldStiffenerBodySize = 33;  // a one-byte steel before
inline constexpr const char* kDefaultStiffenerGirder = "HKS- 300- 1";

// The most loaded bolt of m bolts a apart in each of n rows b apart under V
// with the arm e, per unit V: row by row, bolt by bolt.
BoltGroupShare PolarBoltGroup(std::int32_t m, std::int32_t n, double a, double b, double e);

class TPolaczNZeb : public TKindConnection {
 public:
  // The defaults; the node's girder becomes an 'S' profile "HKS- 300- 1"
  // unless it already is an 'S' profile.
  TPolaczNZeb(ConnectionNode& node, std::uint8_t kind, std::int32_t barIndex);
  // The stream at the kind byte (the tag has been read).
  TPolaczNZeb(ConnectionNode& node, platform::BinaryReader& in);

  framecalc::sections::TMaterial* StiffenerMaterial = nullptr;  // a library item; not owned
  double FrictionFactor = 0.2;
  std::int32_t BoltsPerRow = 2;  // m
  std::int32_t RowCount = 1;     // n
  double BoltPitch = 100;        // a
  double RowSpacing = 40;        // b
  std::uint8_t BoltDiameterIndex = 0;
  std::int32_t BoltClassIndex = 1;
  std::uint8_t Category = 0;
  double StiffenerThickness = 10;
  std::int32_t BeamProfileIndex = 0;
  double BoltDiameter = 11;
  double HoleDiameter = 0;
  double ClearHeight = 0;

  // Results of Verify.
  double BoltArea = 0, TensionResistance = 0, ShearResistance = 0, SlipResistance = 0;
  double BearingResistance = 0, Preload = 0, BearingFactor = 0, BearingThickness = 0, BearingStrength = 0;
  double Eccentricity = 0, PolarSum = 0, CriticalRadius = 0, CriticalCosX = 0, CriticalCosY = 0;
  double MaxUnitForceSq = 0;
  double ShearTearArea = 0, TensionTearArea = 0, TearResistance = 0;
  double NetWebArea = 0, GrossWebArea = 0, NetAreaFactor = 0, WebShearStress = 0;
  double WebMoment = 0, WebModulus = 0, WebShearStress2 = 0, WebBendingStress = 0, ReducedStress = 0;
  std::int32_t BoltCount = 0;  // 0 until the first Verify

  [[nodiscard]] bool WriteToStream(platform::BinaryWriter& out) const override;
  void BindToBar() override;
  void TemplateName(std::string& text, std::int32_t language) override;
  [[nodiscard]] bool VerifyIn(KindContext& context) override;

  // The clearance c above and below the bolt group and the clear height hw.
  double Clearance(KindContext& context) const;
  double ClearHeightFor(KindContext& context) const;

 protected:
  void CalculateKind(KindContext& context) override;
};

}  // namespace jointdes::checks

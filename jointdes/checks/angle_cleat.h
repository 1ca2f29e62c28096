#pragma once
// The angle-cleat connection (kind 3): the web of a beam joined to a girder
// web or a column wall by two angle cleats, one on each side of the beam
// web. Leg 1 (b1) lies on the beam web, bolted through both cleats in n'
// lines of m bolts; leg 2 (b2) lies on the supporting member, bolted in n
// lines of m bolts per cleat or welded along three edges. The girder is the
// node's profile, which the stiffener connections share.
#include <cstdint>
#include <memory>
#include <string>

#include "jointdes/checks/web_connection.h"

namespace framecalc::sections {
class TMaterial;
class TProfil;
}  // namespace framecalc::sections

namespace jointdes::checks {

inline constexpr std::uint8_t kKindAngleCleat = 3;
inline constexpr std::int16_t kTagAngleCleat = 10030;
inline constexpr std::size_t kAngleCleatBodySize = 40;  // before the cleat profile
inline constexpr const char* kDefaultCleat = "60x60x5";
inline constexpr const char* kDefaultGirder = "260";
// The cleat profile is read at these data versions (from 210 the newer).
inline constexpr std::uint16_t kCleatProfileVersion = 701;
inline constexpr std::uint16_t kOldCleatProfileVersion = 400;
inline constexpr std::uint16_t kCleatProfileSwitchVersion = 210;

// Distance of bolt line n (1, or the second for any other n) from the heel
// of a leg of width w (whole mm); 0 where the leg takes no such line.
double AngleGauge(int n, double w);
// The gauge of a leg with `lines` lines: the line, or the mean of two.
double LegGauge(int lines, double w);
// The largest hole a leg of width w and thickness t (whole mm) admits.
double MaxHoleForAngle(double w, double t);

// The most loaded bolt of a group of m bolts in each of `lines` lines on a
// leg of width w, per unit shear force: bolt by bolt, line by line.
BoltGroupShare AngleBoltGroup(std::int32_t m, std::int32_t lines, double w, double pitch, double count, double k);

class TPolaczNKat : public TKindConnection {
 public:
  // The defaults; gives the node a girder "260" when it has none.
  TPolaczNKat(ConnectionNode& node, std::uint8_t kind, std::int32_t barIndex);
  // The stream at the kind byte (the tag has been read).
  TPolaczNKat(ConnectionNode& node, platform::BinaryReader& in);

  framecalc::sections::TMaterial* CleatMaterial = nullptr;  // a library item; not owned
  double WeldSize = 3;
  double FrictionFactor = 0.2;
  std::int32_t BoltsPerRow = 2;  // m
  std::int32_t SupportRows = 1;  // n, lines on leg b2
  std::int32_t BeamRows = 1;     // n', lines on leg b1
  double BoltPitch = 56;
  std::uint8_t BoltDiameterIndex = 0;
  std::int32_t BoltClassIndex = 1;
  std::uint8_t Category = 0;
  std::unique_ptr<framecalc::sections::TProfil> CleatProfile;
  double CleatLength = 100;
  std::uint8_t ToColumn = 0;
  std::uint8_t CleatsWelded = 0;
  std::int32_t BeamProfileIndex = 0;
  double SupportWallT = 0;
  std::int32_t SupportSection = 0;
  double BoltDiameter = 11;
  double HoleDiameter = 0;

  // Results of Verify.
  double ShankArea = 0, TensionResistance = 0, ShearResistance1 = 0, ShearResistance2 = 0;
  double SlipResistance1 = 0, SlipResistance2 = 0, BearingSupport = 0, BearingBeam = 0;
  double Preload = 0, BearingAlpha = 0, BearingTSupport = 0, BearingTBeam = 0;
  double DesignStrength = 0, DesignStrengthBeam = 0;
  double EccSupport = 0, EccBeam = 0;
  double SumR2Support = 0, RMaxSupport = 0, CosXSupport = 0, CosYSupport = 0;
  double SumR2Beam = 0, RMaxBeam = 0, CosXBeam = 0, CosYBeam = 0;
  double UnitForceSupport = 0, UnitForceBeam = 0;
  double NetShearArea = 0, NetTensionArea = 0, BlockResistance = 0;
  double WebShearAreaNet = 0, WebShearArea = 0, WebShearFactor = 0, WebShearStress = 0;
  std::int32_t BoltCountSupport = 0, BoltCountBeam = 0;
  double WeldIx = 0, WeldIy = 0, WeldArea = 0;
  double WeldStress = 0, WeldStressV = 0, WeldStressM = 0;
  double WeldRMax = 0, WeldCosX = 0, WeldCosY = 0;
  double WeldFactorShear = 0, WeldFactorResultant = 0;

  [[nodiscard]] bool WriteToStream(platform::BinaryWriter& out) const override;
  void BindToBar() override;
  void TemplateName(std::string& text, std::int32_t language) override;
  [[nodiscard]] bool VerifyIn(KindContext& context) override;

  // Leg widths and thickness of the cleat as the connection uses them.
  double B1() const;
  double B2() const;
  double LegT() const;

 protected:
  void CalculateKind(KindContext& context) override;

 private:
  // The column case: angles, distances of both bars, the supporting
  // connection and the wall the cleats bear on. False when there is no
  // column to bear on (the girder case then applies).
  bool CalculateColumnJoint(KindContext& context, double twBeam);
  // The weld group of one cleat on the support, its centroid xc from the heel.
  void CheckWelds(double xc);
};

}  // namespace jointdes::checks

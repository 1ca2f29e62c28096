#pragma once
// The bolted end-plate connection (kind 2): an end plate welded to the bar
// and bolted to the supporting member, or to the other bar's end plate on
// the bisector. Bolts stand in up to three rows on each side (a at the
// top, a' at the bottom) and up to three columns from each side edge.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "jointdes/checks/end_connection.h"

namespace jointdes::checks {

// Positions of the property classes 6.8 and 8.8 in the bolt class list
// (1 = 3.6 … 10 = 12.9); preloaded bolts need at least 8.8.
inline constexpr int kBoltClass68 = 7;
inline constexpr int kBoltClass88 = 8;

inline constexpr std::uint8_t kKindBoltedEnd = 2;
inline constexpr std::int16_t kTagBoltedEnd = 10020;
inline constexpr std::size_t kBoltedEndBodySize = 477;
inline constexpr std::size_t kBoltTextSize = 51;   // with its terminator
inline constexpr std::size_t kBoltRowRecordSize = 26;
inline constexpr std::uint16_t kRepeatedLoadVersion = 235;

// Status numbers of the bolted end plate.
inline constexpr std::int32_t kStatusBoltLayout = 871;
inline constexpr std::int32_t kStatusNoBolts = 872;
inline constexpr std::int32_t kStatusPlateTooThin = 873;
inline constexpr std::int32_t kStatusBoltClass = 874;
inline constexpr std::int32_t kStatusBoltRupture = 875;
inline constexpr std::int32_t kStatusJointOpening = 876;
inline constexpr std::int32_t kStatusSlip = 877;
inline constexpr std::int32_t kStatusBoltShear = 878;
inline constexpr std::int32_t kStatusEdgeDistance = 891;
inline constexpr std::int32_t kStatusBoltTooNear = 894;
inline constexpr std::int32_t kStatusBoltTooFar = 918;

// Categories as stored: the letter minus 'A'.
inline constexpr std::uint8_t kCategoryD = 3;
inline constexpr std::uint8_t kCategoryE = 4;
inline constexpr std::uint8_t kCategoryF = 5;

// The data of one bolt row. Coefficients: positive given by the user,
// negative chosen by the calculation (the value negated), 0 not counted.
struct BoltRowData {
  std::int16_t Omitted = 0;  // columns left out on each side, from the plate's edges
  Real48Value WtBending{-1.0};
  Real48Value WrBending{-1.0};
  Real48Value WtTension{-1.0};
  Real48Value WrTension{-1.0};
  friend bool operator==(const BoltRowData&, const BoltRowData&) = default;
};
using BoltRowArray = std::array<BoltRowData, 6>;

// Fills the positions from a text of distances separated by blanks: each
// position is the sum of the distances up to its own. A text of more than
// three values is cut after the third; a word counts as 0.
void ParseBoltDistances(std::string& text, std::vector<double>& positions);

// Hole diameter d0 for a bolt of diameter d.
double HoleDiameterFor(double d);
// Required thickness from the plate's bending, whole mm (halves to even).
double ThicknessFromBending(double lever, double SRt, double fd, double stripWidth);
// η = 2.67 − t/tmin, at least 1; 1 without a required thickness.
double PryingCoefficient(double t, double tMin);
// Coefficients chosen as 1/η (within 1e-5) follow a new η.
void FollowPryingCoefficient(BoltRowArray& rows, double oldEta, double newEta);
// 0, 875 or 876 for the forces against the group's resistances.
std::int32_t CategoryStatus(std::uint8_t category, double N, double M, double Nk, double Mk, double NRt, double NRr,
                            double MRtN, double MRrN);
// 0, 877 (slip, category F) or 878 (shear with tension, D and E) for the
// shear V on the bolts.
std::int32_t ShearStatus(std::uint8_t category, double V, std::int32_t boltCount, std::int32_t shearBoltCount,
                         double SRv, double SRt, double SRs, double boltTension, double boltMomentForce);

class TPolaczDSrub : public TEndConnection {
 public:
  TPolaczDSrub(ConnectionNode& node, std::uint8_t kind, std::int32_t barIndex);
  // The stream at the kind byte (the tag has been read).
  TPolaczDSrub(ConnectionNode& node, platform::BinaryReader& in);

  double FrictionFactor = 0.2;
  std::string BoltDistA, BoltDistA2, BoltDistB;  // at most 50 characters each
  std::uint8_t BoltDiameterIndex = 3;
  std::int32_t BoltClassIndex = 8;
  std::uint8_t Category = kCategoryD;
  std::uint8_t Preloaded = 1;
  std::uint8_t RepeatedLoad = 0;
  BoltRowArray BoltRows{};
  std::vector<double> BoltPosA, BoltPosA2, BoltPosB;
  double BoltDiameter = 16;
  double HoleDiameter = 0;

  // Results of Calculate.
  double MinBoltSpacing = 0, PlateLever = 0, TributaryWidth = 0, ShankArea = 0;
  double SRt = 0, SRr = 0, SRv = 0, SRs = 0;
  double TMin = 0, TMin1 = 0, TMin2 = 0;
  double Eta = 0;
  // Results of Verify.
  std::int32_t BoltCount = 0, ShearBoltCount = 0;
  double NRt = 0, NRr = 0, MRtN = 0, MRrN = 0, MRt = 0, MRr = 0;
  double LeverHeight = 0, TopFlangeThickness = 0, BottomFlangeThickness = 0, FirstRowLever = 0;
  double PreloadForce = 0, BoltTension = 0, BoltMomentForce = 0;
  std::uint8_t FirstRowOutside = 0, SlenderWeb = 0;

  // The three texts parsed again into their positions.
  void ParseAllBoltDistances();
  // The automatic distribution coefficients of the six rows.
  void SetBendingDistributionDefaults();
  void SetTensionDistributionDefaults();
  // Clear distance from a bolt centre to the weld toes of the section, and
  // of its tubes alone (+infinity without tubes); ordinates of tubes are
  // divided by `divisor`.
  double BoltDistanceToSection(Point2 bolt, double divisor) const;
  double DistanceToTubeWalls(std::int32_t sectionIndex, Point2 bolt, double divisor) const;

  [[nodiscard]] bool WriteToStream(platform::BinaryWriter& out) const override;
  void TemplateName(std::string& text, std::int32_t language) override;
  [[nodiscard]] bool VerifyIn(KindContext& context) override;

 protected:
  void CalculateKind(KindContext& context) override;

 private:
  void CheckBoltLayout();
  void CheckBoltsNearSection(bool topTension, bool bottomTension);
  void CalculateBoltResistances(bool topTension, bool bottomTension);
  double FlangeWeldThroat(double wallT) const;
};

}  // namespace jointdes::checks

#pragma once
// The column base designed to PN-85/B-03215 (kind 6): the base plate, the
// trapezoid plates and ribs, one anchor index for the kind and diameter of
// the anchor bolts, the foundation block and the welds; the derived
// geometry, the checks and the results they leave for the dialogs, the
// drawings and the report.
//
// Field names of the connection base as this kind uses them: M1, V1, N1 the
// forces at the column foot (N tension positive), XMin / XMax / YMin / YMax
// the connection's box of the column section, DrawnEnd the length drawn.
// The plate fields are BearingStrip rectangles (centre, size, supported
// sides 1 larger y, 2 larger x, 4 smaller y, 8 smaller x) and the walls
// BaseWall segments, as kind 7 keeps them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "jointdes/checks/column_base.h"
#include "jointdes/checks/kind_context.h"
#include "jointdes/checks/real48_value.h"

namespace framecalc::sections {
class TMaterial;
class TProfil;
class TPrzekroj;
}  // namespace framecalc::sections

namespace jointdes::checks {

inline constexpr std::uint8_t kKindColumnBase1985 = 6;
inline constexpr std::int16_t kTagColumnBase1985 = 10060;

// Statuses of this kind besides the shared ones.
inline constexpr std::int32_t kStatusBearing1985 = 900;
inline constexpr std::int32_t kStatusAnchorage1985 = 901;
inline constexpr std::int32_t kStatusPlateTooThin1985 = 903;
inline constexpr std::int32_t kStatusBendingDominates = 905;
// No compressed zone could be found for the forces: the check ends there.
inline constexpr std::int32_t kStatusNoBearingZone = 919;

inline constexpr const char* kTextNoSolution = "Brak rozwiązania!";

// Anchor indices: 6..9 hook bolts, 10..19 plate anchors, 20..27 hammer-head
// anchors on channels.
inline constexpr std::uint8_t kFirstAnchorIndex = 6;
inline constexpr std::uint8_t kFirstPlateAnchor = 10;
inline constexpr std::uint8_t kFirstHammerAnchor = 20;
inline constexpr std::uint8_t kLastAnchorIndex = 27;

// The tables by anchor index; 0 outside 6..27.
double AnchorCapacityNo(int index);     // kN, one anchor
double AnchorageDepthLz(int index);     // mm
double AnchorTableMss(int index);       // the report's Mss
double AnchorProjectionPSo(int index);  // mm, the anchor above the nut seat

// Coefficients of the plate fields (linear between the tables' points).
double PlateCoefTwoEdges(double a, double b);
double PlateCoefThreeEdges(double freeSide, double span);
double PlateCoefFourEdges(double a, double b);
// The arc cosine of u in (0, 1] as the check takes it.
double ArcCosPositive(double u);
// c of the light-base rule by the profile's name and depth (0 for neither "PE" nor "HE").
double LightBaseCoefficient(const std::string& name, double h);

// The root of x³ + A x² + B x + C = 0 that the check takes as the length
// of the compressed zone of a plate L long; not above L, and 0 or less when
// there is none.
double CompressedLengthRoot(double A, double B, double C, double L);

// The reduced span of a plate field under the bearing pressure with the two
// lengths it came from (X, P), the length its coefficient multiplies and the
// number of supported sides; nothing for a field without support.
struct FieldRating {
  double Span = 0, X = 0, P = 0, E = 0;
  int Supports = 0;
};
std::optional<FieldRating> RateBearingField(const BearingStrip& field);

// The anchor coefficient of a field held on three sides round the anchor
// at p: the smaller of its two coefficients with u (half the free side), v
// (p to the opposite side) and e (the field across); nothing for another field.
struct AnchorRating {
  double Coef = 0, U = 0, V = 0, E = 0;
};
std::optional<AnchorRating> RateAnchorField(const BearingStrip& field, Point2 p);

// The throat of a horizontal weld of the base joining a part tj thick to a
// plate t thick: the size in mm (0 without a joined part), or the factor of
// tj rounded to whole mm, halves to even, then raised to max(min(10, 0.2
// max(t, tj)), 3) and cut to min(16, f min(t, tj)), each rounded again.
double BaseWeldThroat1985(bool inMm, double size, double factor, double tj, double t, double f);

// The plate fields cut by one wall, and then merged.
void SplitFieldsByWall(std::vector<BearingStrip>& fields, const BaseWall& wall);
void MergePlateFields(std::vector<BearingStrip>& fields);

class TPolaczPSo : public TKindConnection {
 public:
  // TPolaczPSo.Create: the defaults by the column's end section.
  TPolaczPSo(ConnectionNode& node, std::uint8_t kind, std::int32_t barIndex);
  // The stream at the kind byte (the tag has been read).
  TPolaczPSo(ConnectionNode& node, platform::BinaryReader& in);
  ~TPolaczPSo() override;

  // Stored fields, in the order of the record.
  Real48Value PlateT{20.0};
  Real48Value PlateB{};
  Real48Value PlateL{};
  framecalc::sections::TMaterial* PlateSteel = nullptr;  // library items; not owned
  Real48Value TrapezT{10.0};
  Real48Value TrapezH{200.0};
  Real48Value TrapezLength{};
  Real48Value TrapezTopLength{};
  Real48Value RibT{};
  Real48Value RibLength{};
  Real48Value RibH{200.0};
  std::uint8_t WeldHInMm = 1;
  double WeldH = 3;
  double WeldHFactor = 0.6;
  double WeldV = 3;
  std::uint8_t Pinned = 0;
  std::uint8_t MachineCut = 0;
  std::uint8_t AnchorIndex = kFirstAnchorIndex;
  std::int32_t AnchorsPerRow = 1;
  double AnchorHalfSpacing = 0;  // w/2
  double AnchorEdge = 32;        // es
  std::unique_ptr<framecalc::sections::TProfil> Channel;
  framecalc::sections::TMaterial* ChannelSteel = nullptr;
  double AnchorPlateA1 = 100;
  double AnchorPlateT1 = 10;
  double GroutT = 10;
  framecalc::sections::TMaterial* Concrete = nullptr;
  double FoundationH = 500;
  double FoundationL1 = 250;
  double FoundationB1 = 250;

  // Kept in memory only.
  std::vector<BaseWeld> Welds;
  std::vector<BearingStrip> PlateFields;
  int GoverningField = -1;  // index into PlateFields
  std::uint8_t RolledIColumn = 0;
  double AnchorD = 16;
  double AnchorHoleD = 18;

  // Buckling data of the column.
  double BucklingFactor = 1.0;

  // Results of the checks.
  double BucklingMoment = 0, DesignMoment = 0, Eccentricity = 0;
  std::uint8_t BucklingMomentGoverns = 0;
  std::uint8_t LightBase = 0;
  double CompressedLength = 0, AnchorForce = 0, BearingStress = 0;
  double SpreadLength = 0, SpreadWidth = 0, BearingFactor = 0, BearingStrength = 0;
  double TrapezOverhang = 0, TrapezCentroid = 0, TrapezI = 0, TrapezW = 0;
  double TrapezSigma = 0, TrapezTau = 0, TrapezStress = 0;
  double AnchorageNzp = 0, AnchorageNzt = 0, AnchorageNzd = 0, AnchorageNzu = 0, AnchorageNzw = 0;
  // The plate.
  double LightCoef = 0, PlateTMinLight = 0;
  double AnchorFieldCoef = 0, AnchorFieldB = 0, AnchorFieldB1 = 0, AnchorFieldA1 = 0;
  double PlateTMinAnchor = 0, PlateTMinOverhang = 0;
  double FieldReducedSpan = 0, FieldB = 0, FieldA = 0, FieldSpan = 0, FieldSupports = 0;
  double PlateTMinBearing = 0;
  // The horizontal welds.
  double WeldAxialForce = 0, WeldMx = 0, WeldMy = 0, WeldI1 = 0, WeldI2 = 0, WeldArea = 0, WeldAreaV = 0;
  double WeldRatio = 0, WeldSigmaPerp = 0, WeldTauPar = 0, WeldTauPerp = 0, WeldKappa = 0, WeldRatioT = 0;
  Point2 WeldPointA{};
  double WeldNormalRatio = 0, WeldNormalMax = 0, WeldNormalT = 0;
  Point2 WeldPointB{};
  // The vertical welds.
  int VWeldNsp = 0;
  double VWeldArea = 0, VWeldIx = 0, VWeldIy = 0, VWeldRMax = 0, VWeldK1 = 0, VWeldK2 = 0;
  double VWeldSigma = 0, VWeldTau = 0, VWeldResultant = 0;
  double VWeldRe = 0, VWeldAlphaPerp = 0, VWeldAlphaPar = 0, VWeldFd = 0;

  [[nodiscard]] bool WriteToStream(platform::BinaryWriter& out) const override;
  void BindToBar() override;
  void TemplateName(std::string& text, std::int32_t language) override;
  [[nodiscard]] bool VerifyIn(KindContext& context) override;

  framecalc::sections::TPrzekroj& ColumnSection() const;
  // The anchors of one side as the checks divide by them: 1 or 2.
  int AnchorCount() const { return AnchorsPerRow >= 2 ? 2 : 1; }
  const BearingStrip* Governing() const;

 protected:
  void CalculateKind(KindContext& context) override;

 private:
  // Steps of Verify; false ends the check.
  bool CompressedZone();
  void CheckPlate(KindContext& context);
  void CheckLightBase();
  void BuildPlateFields(KindContext& context);
  void CheckPlateUnderAnchors();
  void CheckPlateUnderBearing();
  void CheckTrapezSection();
  void CheckAnchorage();
  bool CheckHorizontalWeldsPSo();
  void SizeHorizontalWeldsPSo(framecalc::sections::TPrzekroj& section);
  void CheckHorizontalWeldPointsPSo(const framecalc::sections::TMaterial* columnSteel, Point2 g, double phi);
  bool CheckVerticalWeldsPSo();
  double PlateFd(double t) const;

  // The section walls the horizontal weld check builds and the vertical one reads.
  designkernel::TSciankaList sectionWalls_;
};

}  // namespace jointdes::checks

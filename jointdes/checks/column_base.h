#pragma once
// The column base designed to PN-B-03215:1998 (kind 7): the base plate, the
// trapezoid plates and ribs, the anchor bolts, the foundation concrete and
// grout, the welds and the bearing model; the derived geometry, the checks
// and everything they leave for the results, the drawings and the report.
//
// Field names of the connection base as this kind uses them: M1, V1, N1 the
// forces at the column foot (N tension positive), KindReserve the second
// moment and shear that the main dialog clears before it recalculates,
// XMin / XMax / YMin / YMax the column section's box, DrawnEnd the length of
// the bar drawn in the connection view.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "designkernel/drawing_objects.h"
#include "jointdes/checks/kind_context.h"
#include "jointdes/checks/real48_value.h"
#include "jointdes/model/weld_layout.h"

namespace framecalc::sections {
class TMaterial;
class TProfil;
class TPrzekroj;
}  // namespace framecalc::sections

namespace jointdes::checks {

inline constexpr std::uint8_t kKindColumnBase = 7;
inline constexpr std::int16_t kTagColumnBase = 10061;
// Stream versions of the channel record: from writer version 210 on, else the older one.
inline constexpr std::uint16_t kChannelRecordVersion = 701;
inline constexpr std::uint16_t kOldChannelRecordVersion = 400;
inline constexpr std::uint16_t kChannelVersionFrom = 210;

// Statuses of the column base.
inline constexpr std::int32_t kStatusBadBase = 898;
inline constexpr std::int32_t kStatusTrapezOverstressed = 899;
inline constexpr std::int32_t kStatusAnchorsTorn = 904;
inline constexpr std::int32_t kStatusBaseOverstressed = 907;
inline constexpr std::int32_t kStatusShear = 908;
inline constexpr std::int32_t kStatusPlateTooLarge = 910;
inline constexpr std::int32_t kStatusStockyAnchors = 911;
inline constexpr std::int32_t kStatusBearing = 912;
inline constexpr std::int32_t kStatusBasePlateTooThin = 913;
inline constexpr std::int32_t kStatusAnchorage = 914;

inline constexpr const char* kTextNoElasticSolution = "Brak rozwiązania sprężystego!";

// A bearing strip under the plate: centre, size, supported edges (1 larger
// y, 2 larger x, 4 smaller y, 8 smaller x).
struct BearingStrip {
  double X = 0, Y = 0, Dx = 0, Dy = 0;
  std::uint8_t Edges = 0;
};

// The compressed length x of the elastic model, the root of
// x³ + p x² + q x + r = 0 that the closed-form branches give, at most a;
// nothing when it is not positive.
std::optional<double> ElasticCompressionDepth(double p, double q, double r, double a);

// A wall of the column (or a plate standing on the base plate): centre
// line, thickness and length, mm, in the column section's own axes.
struct BaseWall {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, T = 0, L = 0;
};
BaseWall MakeBaseWall(double x1, double y1, double x2, double y2, double t);

// The effective bearing areas of the plastic model beside the walls, c
// wide on each side: whole, the compressed zone along a (beyond ∓es/2 by
// the moment's sign) and across it (beyond ±(w/2 − b/2)/2 by the second
// moment's sign), less the overlaps where three or four wall ends meet.
struct BearingAreas {
  double Area = 0, AreaX = 0, AreaY = 0;
};
BearingAreas EffectiveBearingAreas(const std::vector<BaseWall>& walls, double c, double a, double b, double es,
                                   double w2, double moment, double secondMoment);

// The strips cut by every wall that runs close to an axis direction, then
// merged until no two side-by-side strips qualify.
void CutBearingStrips(std::vector<BearingStrip>& strips, const std::vector<BaseWall>& walls);
void MergeBearingStrips(std::vector<BearingStrip>& strips);

// The yield-line factor of the field round an anchor at p in a strip held
// on three edges, with A (half the free edge), B (p to the opposite edge)
// and C (the strip across); nothing for another strip.
struct AnchorField {
  double Factor = 0, A = 0, B = 0, C = 0;
};
std::optional<AnchorField> AnchorFieldFactor(const BearingStrip& strip, Point2 p);

// The factor k of a strip under the bearing pressure (the plate needs
// k √(σc / fd)) and the length it was taken over, by the supported edges.
struct BearingField {
  double Factor = 0, Span = 0;
};
BearingField BearingFieldFactor(const BearingStrip& strip);

// The section through the two trapezoid plates standing on the base plate:
// z0 from the plate's top, I and W (mm⁴, mm³).
struct TrapezSection {
  double Z0 = 0, Inertia = 0, Modulus = 0;
};
TrapezSection TrapezPlateSection(double tt, double th, double b, double t);

// A horizontal weld with what the weld check gives it.
struct BaseWeld {
  TSpoina Weld;
  double Throat = 0;  // a, mm
  double WallT = 0;   // thickness of the joined part, mm
  std::uint8_t FullThroat = 0;
};

class TPolaczPS : public TKindConnection {
 public:
  // TPolaczPS.Create: the defaults by the column's end section.
  TPolaczPS(ConnectionNode& node, std::uint8_t kind, std::int32_t barIndex);
  // The stream at the kind byte (the tag has been read).
  TPolaczPS(ConnectionNode& node, platform::BinaryReader& in);
  ~TPolaczPS() override;

  // Stored fields, in the order of the record.
  Real48Value PlateT{20.0};
  Real48Value PlateB{};
  Real48Value PlateA{};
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
  std::uint8_t ElasticModel = 1;
  std::uint8_t Pinned = 0;
  std::uint8_t MachineCut = 1;
  std::uint8_t AnchorType = 0;
  std::uint16_t AnchorDiameterIndex = 0;
  std::uint16_t AnchorSteel = 0;
  std::int32_t AnchorsPerRow = 1;
  double AnchorHalfSpacing = 0;  // w/2
  double AnchorEdge = 32;        // es
  double AnchorageLength = 0;    // la
  std::unique_ptr<framecalc::sections::TProfil> Channel;
  framecalc::sections::TMaterial* ChannelSteel = nullptr;
  double AnchorPlateA1 = 100;
  double AnchorPlateT1 = 20;
  double GroutT = 10;
  framecalc::sections::TMaterial* Concrete = nullptr;
  double SpreadC = 0;
  double SpreadE = 0;
  std::uint8_t GroutReinforced = 0;
  std::uint8_t KnownSpreadArea = 0;
  std::uint8_t AnchorageLengthGiven = 0;
  std::uint8_t AnchorPlateGiven = 0;

  // Kept in memory only.
  std::vector<BaseWeld> Welds;
  std::vector<BearingStrip> BearingStrips;
  int GoverningStrip = -1;  // index into BearingStrips
  std::uint8_t ColumnIsHE = 0;
  std::uint8_t ColumnIsR = 0;
  double AnchorD = 12;
  double AnchorHoleD = 13;
  double NutSeatHeight = 0;

  // Buckling data of the column.
  double BucklingFactor = 1.0;
  double RelSlenderness = 0;

  // Results of the checks.
  std::uint8_t MomentResisting = 0;
  std::uint8_t HEUnstiffened = 0;
  double BucklingMoment = 0, DesignMoment = 0, SecondDesignMoment = 0, Eccentricity = 0;
  double BearingStress = 0, CompressionDepth = 0, AnchorRowForce = 0;
  double BearingArea = 0, BearingAreaX = 0, BearingAreaY = 0;
  double BearingCapacity = 0, AnchorsTensionCapacity = 0;
  double MomentCapacityX = 0, MomentCapacityY = 0;
  double CompressionCapacityX = 0, TensionCapacityX = 0, LeverArmX = 0, AnchorArmX = 0, CompressionArmX = 0;
  double CompressionCapacityY = 0, TensionCapacityY = 0, LeverArmY = 0, AnchorArmY = 0, CompressionArmY = 0;
  double AnchorShearCapacity = 0, AnchorsShearCapacity = 0, AnchorConcreteShearCapacity = 0;
  double FrictionCapacity = 0, ShearCapacity = 0;
  double BearingStrength = 0, SpreadFactor = 0, LoadedArea = 0, SpreadArea = 0, LoadedLength = 0;
  double AnchorageCapacity = 0, AnchorBearingCapacity = 0, PullOutCapacity = 0;
  double ChannelLoadLength = 0, CripplingFactor = 0, ChannelWebCapacity = 0, ChannelCripplingCapacity = 0;
  double ChannelBearingLength = 0;
  // The plates.
  double EffectiveWidth = 0;
  // The bearing strength the overhang was worked out with (the plastic
  // model's strength comes later, on a shorter zone).
  double EffectiveWidthStrength = 0;
  double AnchorPlateFactor = 1e20, AnchorPlateSpan = 0, AnchorPlateEdge = 0, AnchorPlateHalfWidth = 0;
  double PlateTReqAnchorField = 0, PlateTReqAnchorCantilever = 0;
  double PlateFieldFactor = 0, PlateFieldShort = 0, PlateFieldLong = 0, PlateFieldSpan = 0;
  int PlateFieldEdges = 0;
  double PlateTReqBearing = 0, UnstiffenedFactor = 0, PlateTReqUnstiffened = 0;
  double TrapezCantilever = 0, TrapezCentroid = 0, TrapezInertia = 0, TrapezModulus = 0;
  double TrapezBendingStress = 0, TrapezShearStress = 0, TrapezReducedStress = 0;
  // The welds.
  double WeldAxialForce = 0, WeldGroupArea = 0, WeldGroupInertia1 = 0, WeldGroupInertia2 = 0, WeldGroupAngle = 0;
  double WeldMoment1 = 0, WeldMoment2 = 0;
  double WeldTrapezLength = 0, WeldTrapezForce = 0, WeldTrapezShear = 0, WeldTrapezShearAnchor = 0;
  double WeldShearArea = 0;
  double WeldRatioA = 0, WeldKappa = 0, WeldThickA = 0, WeldSigmaPerp = 0, WeldTauPerp = 0;
  double WeldTauPar1 = 0, WeldTauPar2 = 0;
  Point2 WeldPointA{};
  double WeldRatioB = 0, WeldSigmaMax = 0, WeldThickB = 0;
  Point2 WeldPointB{};
  int VerticalWeldCount = 0;
  double VerticalWeldArea = 0, VerticalWeldAxialStress = 0, VerticalWeldBendingStress = 0, VerticalWeldStress = 0;
  // The vertical weld group's second moments [mm⁴], farthest point [mm] and
  // the shares of the axial stress across and along it, as the report shows them.
  double VerticalWeldIx = 0, VerticalWeldIy = 0, VerticalWeldRMax = 0, VerticalWeldK1 = 0, VerticalWeldK2 = 0;
  double WeldRe = 0, WeldKappaPerp = 0, WeldKappaPar = 0, WeldFd = 0;

  double SecondMoment() const { return KindReserve[0]; }
  double SecondShear() const { return KindReserve[1]; }

  [[nodiscard]] bool WriteToStream(platform::BinaryWriter& out) const override;
  void BindToBar() override;
  void TemplateName(std::string& text, std::int32_t language) override;
  [[nodiscard]] bool VerifyIn(KindContext& context) override;

  // Bearing strength fb for a loaded length x along a; the spread values
  // are clamped for this calculation only, the entered ones stay.
  void CalcBearingStrength(double x);

  framecalc::sections::TPrzekroj& ColumnSection() const;

 protected:
  void CalculateKind(KindContext& context) override;

 private:
  // The walls of the column with ribs and closing walls.
  std::vector<BaseWall> walls_;

  void BuildWalls(KindContext& context);
  // Steps of VerifyIn.
  void SetDesignMoment();
  void EccentricBearing();
  void ShearCapacities();
  void EffectiveAreas();
  void BuildBearingStrips();
  void CheckPlateUnderAnchors();
  void CheckPlateUnderBearing();
  // The bearing-field results cleared: a run of the plastic model leaves none.
  void ClearPlateUnderBearing();
  void CheckTrapezSection();
  void CheckHorizontalWelds();
  void SizeHorizontalWelds(const framecalc::sections::TPrzekroj& section);
  double TrapezWeldShear();
  void CheckHorizontalWeldPoints(const framecalc::sections::TPrzekroj& section, Point2 g, double phiR,
                                 double tauPlates);
  void CheckVerticalWelds();
  void AnchorageCapacityCheck();
  double PlateFd(double t) const;
};

// Reads the default channel: the record of the profile's name from the
// catalogue of its shape letter in the profile folder; the profile stays as
// it was when the file or the record is missing.
void ReadDefaultChannel(framecalc::sections::TProfil& profile);

// The strip factors of the plate under the bearing pressure (linear between
// the table's points).
double BondCoefficient(double ratio);
double PlateBendingCoefficientA(double ratio);
double PlateBendingCoefficientB(double ratio);
// ω of an unstiffened plate under an HE column of height h (8.0 for another name).
double UnstiffenedOmega(bool isHE, double h);

}  // namespace jointdes::checks

#pragma once
// What the welded end connection and the bolted end plate share: the end
// plate and its stiffening plates, the geometry of the joint with the
// supporting bar (which also moves the supporting bar's connection), the
// walls of the supporting member and the weld group of the bar's end with
// its stresses and the rib welds of the supporting member.
//
// Field names of the connection base as these kinds use them: Offset is the
// distance lo of the connection from the node, OffsetAtCalc the distance
// used, SupportAngle the angle of the supporting bar seen from this one,
// SupportingBar / SupportingConnection the supporting bar and its
// connection, Direction the bar's direction, UpperEdgeDirection and
// LowerEdgeDirection its top and bottom edges, YMax / YMin / XMin / XMax the
// section's extents in the connection's axes, M1 V1 N1 and M2 V2 N2 the two
// force sets, KindValues the rib thicknesses g1 and g2.
#include <cstdint>
#include <string>
#include <vector>

#include "jointdes/checks/kind_context.h"
#include "jointdes/checks/real48_value.h"
#include "jointdes/model/weld_layout.h"

namespace framecalc::sections {
class TMaterial;
class TPrzekroj;
}  // namespace framecalc::sections

namespace jointdes::checks {

// The template name: prefix, the report language's suffix and ".rtf";
// std::out_of_range for a language outside 0..4.
std::string EndTemplateName(const char* prefix, std::int32_t language);

// A weld of the end with the throat and the welded wall that Verify gives it.
struct EndWeld {
  TSpoina Weld;
  double Throat = 0;  // a, mm
  double WallT = 0;   // mm
};
using EndWeldList = std::vector<EndWeld>;
// The welds of a layout before Verify sizes them: no throat yet, and the
// wall of a stiffening or flange plate that the layout gives its long
// welds (a wall of the section found along a weld replaces it).
EndWeldList EndWeldsOf(const TSpoinaList& layout);

// A weld's length, and its unit normal to the left of start → end (zero for
// a weld of no length).
double WeldLength(const TSpoina& w);
Point2 WeldNormal(const TSpoina& w);


// Where a weld label's text stands, as factors of the section's extents.
struct WeldLabelFactors {
  double X = 1.2;
  double Y = 1.2;
};

// Status numbers of the end connections.
inline constexpr std::int32_t kStatusThroatTooSmall = 879;
inline constexpr std::int32_t kStatusThroatTooLarge = 880;
inline constexpr std::int32_t kStatusWeldsOverstressed = 881;
inline constexpr std::int32_t kStatusRibThroatTooSmall = 882;
inline constexpr std::int32_t kStatusRibThroatTooLarge = 883;
inline constexpr std::int32_t kStatusRibWeldsOverstressed = 884;
inline constexpr std::int32_t kStatusNoWelds = 895;
inline constexpr std::int32_t kStatusNoSupportWall = 917;

// Principal axes of a weld group: φ in whole degrees, I1 >= I2.
struct PrincipalAxes {
  double Phi = 0;
  double I1 = 0;
  double I2 = 0;
};
PrincipalAxes WeldPrincipalAxes(double Ix, double Iy, double Ixy);

// Throat of a weld along a wall of thickness wallT: the size in mm (0 along
// no wall), or the ratio of the wall rounded to whole mm and clamped to
// max(3, min(0.2 tmax, 10)) below and min(β tmin, 16) above.
double EndWeldThroat(bool inMm, double size, double ratio, double wallT, double referenceT, double beta);
// 0, 879 or 880 for a throat against the limits of the two thicknesses,
// each limit with 0.5 mm to spare.
std::int32_t ThroatLimitStatus(double a, double tmax, double tmin, double beta);
// κ of a fillet weld by the larger yield point.
double WeldKappa(double Re);

class TEndConnection : public TKindConnection {
 public:
  using TKindConnection::TKindConnection;

  // Input fields, in the order of the stored record.
  std::uint8_t Bisector = 0;
  Real48Value PlateThickness{10.0};
  Real48Value PlateH1{10.0};
  Real48Value PlateH2{10.0};
  Real48Value PlateS1{10.0};
  Real48Value PlateS2{10.0};
  framecalc::sections::TMaterial* PlateMaterial = nullptr;  // a library item; not owned
  Real48Triple Stiff1Flange;  // Stiff1Tf, Stiff1Bf, spare
  Real48Triple Stiff2Flange;  // Stiff2Tf, Stiff2Bf, spare
  Real48Triple Stiff1;        // Stiff1T, Stiff1C, Stiff1L
  Real48Triple Stiff2;        // Stiff2T, Stiff2C, Stiff2L
  double SupportWallT1 = 0;
  double SupportWallT2 = 0;
  double RibWeld = 3;
  double SupportWallLength = 0;
  double WeldSize = 3;
  double WeldRatio = 0.6;
  std::uint8_t WeldInMm = 1;
  std::int32_t SupportSection = 0;
  EndWeldList Welds;

  // Weld group results.
  double MomentX = 0, MomentY = 0;
  double WeldIx = 0, WeldIy = 0;
  double WeldArea = 0, ShearArea = 0;
  double NormalRatio = 0, NormalSigma = 0, NormalWallT = 0;
  double SigmaPerp = 0, TauPar = 0, TauPerp = 0;
  double ReducedRatio = 0, Kappa = 0, ReducedWallT = 0;
  // The check points of ReducedRatio and NormalRatio, from the weld group's
  // centroid in its principal axes, mm.
  Point2 ReducedPoint{}, NormalPoint{};
  double RibForce = 0, RibKappa = 0, RibStress = 0;

  // Also finds the supporting bar.
  void BindToBar() override;

  double RibT1() const { return KindValues[0]; }
  double RibT2() const { return KindValues[1]; }
  double Stiff1T() const { return Stiff1.A; }
  double Stiff1C() const { return Stiff1.B; }
  double Stiff1L() const { return Stiff1.C; }
  double Stiff2T() const { return Stiff2.A; }
  double Stiff2C() const { return Stiff2.B; }
  double Stiff2L() const { return Stiff2.C; }
  double Stiff1Tf() const { return Stiff1Flange.A; }
  double Stiff1Bf() const { return Stiff1Flange.B; }
  double Stiff2Tf() const { return Stiff2Flange.A; }
  double Stiff2Bf() const { return Stiff2Flange.B; }


 protected:
  // The end plate's defaults of both kinds (plate thickness aside).
  void SetEndDefaults();
  // The part of the stored body both kinds begin with: the supporting bar,
  // the bisector switch, the plate, its steel, the stiffening plates, the
  // supporting member's wall, the ribs and the rib welds (137 bytes as
  // written, by the data version when read).
  void ReadEndBody(platform::BinaryReader& in);
  void WriteEndBody(platform::BinaryWriter& out) const;

  // How a kind places the ends of the two bars.
  struct JointRule {
    // Depth of the plate behind the cut: t/2 for the welded end, t for the plate.
    double PlateDepth = 0;
    // The distance used is the plate depth plus the distance in every case
    // (end plate), or only on the bisector (welded end).
    bool UsedFromPlateAlways = false;
  };
  // The supporting bar, the angles and the distances of both bars, and the
  // supporting connection's own calculation.
  void CalculateJoint(KindContext& context, const JointRule& rule);
  // The walls of the supporting member in the contact face and the far face.
  void CalculateSupportWalls(KindContext& context);
  void RebuildWelds();

  // The throats and walls of the welds, their limits (917 only for the
  // welded end), the group's properties and the stresses at every weld's
  // check points. False when no weld has a throat (895).
  struct WeldCheckRule {
    double ReferenceT = 0;   // the other part's thickness in the throat limits
    bool CheckSupportWall = false;
    // The other part's steel and thickness, for fd and κ.
    const framecalc::sections::TMaterial* OtherSteel = nullptr;
    double OtherT = 0;
  };
  bool CheckWeldGroup(KindContext& context, const WeldCheckRule& rule);
  void FindWeldWalls(KindContext& context, framecalc::sections::TPrzekroj& section);
  void SizeWelds(KindContext& context, const WeldCheckRule& rule, framecalc::sections::TPrzekroj& section);
  void CheckWeldPoints(const WeldCheckRule& rule, const framecalc::sections::TMaterial* sectionSteel,
                       Point2 centroid, double phi);
  // The rib welds of the supporting member.
  void CheckRibWelds(const KindContext& context);

  framecalc::sections::TPrzekroj& OwnSection() const;
};

// The stored number of a bar of the node (0 for none); std::out_of_range
// for an index outside the node's bar table.
std::int16_t StoredBarNumber(const ConnectionNode& node, std::int32_t barIndex);
// The plate steel stored before data version 300 (an ordinal among the
// steels) or from it on (a material number); MaterialNotChosenError when it
// stays unbound.
framecalc::sections::TMaterial* ReadPlateSteel(platform::BinaryReader& in);
// The library's material at position 1 (the default plate steel), none in a
// shorter library.
framecalc::sections::TMaterial* DefaultPlateSteel();

inline constexpr std::uint16_t kMaterialNumberVersion = 300;
inline constexpr std::uint16_t kNoFlangeBlockFirstVersion = 110;
inline constexpr std::uint16_t kNoFlangeBlockLastVersion = 124;
inline constexpr std::uint16_t kStoredMomentVersion = 110;

}  // namespace jointdes::checks

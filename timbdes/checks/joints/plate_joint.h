#pragma once
// The toothed-plate joint: two punched metal plates, one on each face of
// the timbers, join the designed bar to the joined bar. Calculate sizes the
// plate to the bars and cuts the anchorage areas of its teeth in each
// timber; Check holds the anchorage under the force, under the moment and
// under both, and the plate steel along the joint line, against the make's
// strength tables.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "timbdes/checks/joints/joint_kinds.h"

namespace timbdes {

using designmodule::TModelPoint;
using designmodule::TRysunek;

inline constexpr std::uint8_t kJointPlates = 4;

// Blocks of these versions and later hold the field.
inline constexpr std::uint16_t kPlateVersionWithNeighbours = 221;
inline constexpr std::uint16_t kPlateVersionWithPosition = 223;
inline constexpr std::uint16_t kPlateVersionWithKind = 235;
inline constexpr std::uint16_t kPlateVersionPositionFixed = 241;  // up to it S may need converting
inline constexpr std::uint16_t kPlateVersionWithOffset = 250;

inline constexpr const char* kPlateKindChangedText = "Rodzaj płytki kolczastej uległ zmianie.";
// Our text for a plate that leaves no joint line.
inline constexpr const char* kPlateNoLineText = "Zerowa długość linii styku płytek w węźle %s !";

inline constexpr const char* kPlateKindNames[] = {"Mitek GNA20", "Mitek T150", "MERIT-F"};

// The make's strengths; angles in degrees (0 to 90, 0 to 180 for shear),
// steps of 15 interpolated. N/cm² for the anchorage, N/cm for the plate.
double PlateAnchorageStrength(int kind, double beta, double alpha);
double PlateTensionStrength(int kind, double angle);
double PlateCompressionStrength(int kind, double angle);
double PlateShearStrength(int kind, double angle);

// Cuts the polygon at x = c and keeps the side x <= c (side > 0) or
// x >= c (side < 0); points on the line stay.
void ClipPolygonAtX(std::vector<TModelPoint>& polygon, int side, double c);

// The area (mm²), centroid and polar moment about it (mm⁴) of a polygon,
// and the largest distance from the centroid to a point (mm).
struct TPolygonProperties {
  double Area = 0;
  TModelPoint Centroid;
  double PolarMoment = 0;
  double Radius = 0;
};
TPolygonProperties PolygonProperties(const std::vector<TModelPoint>& polygon);

// The index of the largest ratio above 0 (an equal later one does not
// replace an earlier), -1 when none is; `largest` is that ratio or 0.
int GoverningCondition(const double* ratios, int count, double& largest);

// Cuts an anchorage area (frame axes) back from the neighbouring bars'
// near edges less 10 mm; a neighbour whose edge lies on the node's axis
// only adds the crossing points.
void CutAreaByNeighbours(std::vector<TModelPoint>& area, const TJointState& state);

class TPolaczPlytkiKol : public TPolaczKind {
 public:
  explicit TPolaczPlytkiKol(std::uint8_t endA);

  std::uint8_t PositionFixPending = 0;
  std::uint8_t PlateKind = 0;
  double PlateWidth = 400;
  double PlatePosition = 0;
  double PlateOffset = 0;
  double PlateLength = 400;
  std::uint8_t AlongAxis = 0;
  std::uint8_t ShowNeighbours = 0;

  double LineLengthCm = 0, JointLineLength = 0;
  double AnchorDepth1 = 0, AnchorDepth2 = 0;
  double Alpha = 0, Beta1 = 0, Beta2 = 0, Force = 0;
  double Aef1 = 0, Aef2 = 0, Ip1 = 0, Ip2 = 0, R1 = 0, R2 = 0;
  double TauF1 = 0, TauM1 = 0, TauF2 = 0, TauM2 = 0;
  double Gamma = 0, Fx = 0, Fy = 0, Rxd = 0, Ryd = 0;
  std::uint8_t PlateInTension = 0;
  std::vector<TModelPoint> Area1, Area2;  // frame axes, the node at the origin
  TModelPoint Centroid1, Centroid2;
  // The four conditions' ratios as the last check found them.
  double Ratios[4] = {0, 0, 0, 0};
  double ForceRatio1 = 0, ForceRatio2 = 0;

  // "Wzdłuż osi" may be changed at this angle between the bars.
  static bool AlongAxisFree(double angle);

  void Calculate(const TJointContext& ctx, TJointState& state) override;
  double Check(const TJointContext& ctx, TJointState& state) override;
  void BuildConnectionView(const TJointContext& ctx, TJointState& state, TRysunek& drawing) override;
  // "dnpk" + suffix + ".rtf".
  std::string TemplateName(const std::string& languageSuffix) const override;

  // Reads the kind's part as a block of `version` stored it; true when an
  // old plate code had to be replaced.
  bool ReadKindPart(platform::BinaryReader& in, std::uint16_t version);

 protected:
  void WriteKindPart(platform::BinaryWriter& out) const override;
};

// The design record's reader of kind 4; an old record's plate code shows
// the message box.
std::unique_ptr<TPolacz0> ReadPlateJoint(platform::BinaryReader& in, std::uint16_t version);

}  // namespace timbdes

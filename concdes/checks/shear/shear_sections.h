#pragma once
// The shear check of the member, lower level: the shear sections along the
// bar (stations with their forces, dimensions, longitudinal bars, distance
// a and lever arm z), their placement and filling, the forces between them,
// the lever arm and the chord shear from the section strain state, the
// faces of the longitudinal bars and whether a bend works for a sign of V;
// also the member-check lists that hold them and the lookups on them.
// Lengths m, areas m², forces kN, moments kNm along the member.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "rcdesign/checks/member/member_context.h"
#include "rcdesign/model/number_list.h"
#include "rcdesign/model/reinforcement_records.h"

namespace rcdesign {
class TStrefa;
}

namespace concdes {

// A force set of envelope mode: M (kNm), V, N (kN) and the combination's
// two load-group sets, three bytes each, as the combination results hold
// them. Packed as 30 bytes.
struct ShearForceRecord {
  double M = 0;
  double V = 0;
  double N = 0;
  std::array<std::uint8_t, 3> Groups{};
  std::array<std::uint8_t, 3> MinFactorGroups{};
  friend bool operator==(const ShearForceRecord&, const ShearForceRecord&) = default;
};
inline constexpr std::size_t kShearForceRecordSize = 30;
std::array<std::uint8_t, kShearForceRecordSize> PackShearForceRecord(const ShearForceRecord& record);
ShearForceRecord UnpackShearForceRecord(const std::array<std::uint8_t, kShearForceRecordSize>& bytes);

// The six extreme force sets of a station, in this order.
enum ShearForceSet { kSetMaxM, kSetMaxV, kSetMaxN, kSetMinM, kSetMinV, kSetMinN };

// A shear section.
class TPrzekSc {
 public:
  TPrzekSc(int side, double x, double m, double n, double v, double bw, double h)
      : X(x), M(m), N(n), V(v), Bw(bw), H(h), Side(side) {}

  double X = 0;
  double M = 0, N = 0, V = 0;     // working force set
  double M0 = 0, N0 = 0, V0 = 0;  // the active load set's forces
  double Z = 0;
  double FsBottom = 0, FsTop = 0;
  double A = 0;
  double AsTop = 0, AsBottom = 0;
  double DmaxBottom = -1e20, DmaxTop = -1e20;
  double DminBottom = 1e20, DminTop = 1e20;
  double Ac = 0;
  double Bw = 0;
  double H = 0;
  // -1 opens an interval (forces just right of x), +1 closes one, 0 a bend plane.
  std::int32_t Side = 0;
  std::int32_t NBottom = 0, NTop = 0;
  ShearForceRecord Governing;
  std::array<ShearForceRecord, 6> Extremes{};  // by ShearForceSet
  std::array<std::uint8_t, 8> GroupsFsBottom{};
  std::array<std::uint8_t, 8> GroupsFsTop{};
  std::shared_ptr<double> BottomEnvelope;
  std::shared_ptr<double> TopEnvelope;
  std::uint8_t StateOk = 0;  // 1: z from the section strain state
};
using TPrzekScList = std::vector<std::unique_ptr<TPrzekSc>>;

// One bend plane of a bent-bar zone: the bent bars that share a position.
struct BendPlane {
  double X = 0;
  double Area = 0;         // m²
  double DiameterSum = 0;  // mm
  double AngleSum = 0;     // degrees
  int Bars = 0;
  double Extent = 0;  // horizontal extent of the bend, m
};

// A run of bend planes that act together; positions in m.
struct BentBarZone {
  double Start = 0;
  double End = 0;
  double MeanAngle = 0;  // degrees, set by SegmentShearReinforcement
  std::vector<BendPlane> Planes;
};

// The values of a stirrup zone that the zone routines compute; they are
// kept beside the zone (the stored zone record has no room for them).
struct ZoneLimits {
  double HMin = 0;
  double BwMin = 0;
  double A1 = 0;
  double SMaxCol = 0;
  double SMaxBeam = 0;
  std::int32_t NMinCol = 0;
  std::int32_t NMinBeam = 0;
};

// A shear segment.
struct TOdcinekSc {
  TOdcinekSc(int kind, double xa, double xb) : Xa(xa), Xb(xb), Kind(static_cast<std::uint8_t>(kind)) {}

  double Xa = 0, Xb = 0;
  double HMin = 0;
  double Z = 1e20;
  double Theta = 26.6;
  std::uint8_t Kind = 1;
  double V2 = 0, VSd2 = 0, DeltaV2 = 0, X2 = 0;
  double V13 = 0, VSd13 = 0, DeltaV13 = 0, X13 = 0;
  double Fc2 = 0, Fs12 = 0, Fs22 = 0;
  double M2 = 0, M13 = 0;
  double Fc13 = 0, Fs113 = 0, Fs213 = 0;
  double N = 0;
  double VRd1 = 1e20;
  double VRd2 = 0;
  double VRd2Red = 1e20;
  double VRd3 = 1e20;
  double VRd3s = 0;
  double DeltaVRd2 = 0;
  std::int32_t Side2 = 0, Side13 = 0;
  double AcTr1 = 0, AcTr2 = 0;
  double As11 = 0, As22 = 0;
  double Bw1 = 0, Bw2 = 0, Bw3 = 0;
  double H1 = 0;
  double SigmaCp = 0, RhoL = 0;
  double AswPerp = 0, AswIncl = 0, Asw2 = 0, S2 = 0;
  std::uint8_t BendsPlaced = 1;
  // The zone has no stirrup legs: the segment is checked on the concrete alone.
  bool NoStirrups = false;
  rcdesign::TStrefa* Zone = nullptr;
  BentBarZone* Bends = nullptr;
  // In envelope mode: the force set that governs the segment, as the station
  // that gave its largest ratio holds it (its groups name the combination).
  ShearForceRecord Governing;
};
using TOdcinekScList = std::vector<std::unique_ptr<TOdcinekSc>>;

// The member-check lists of the shear check and their shared values; one
// per member, owned by the main dialog (a test makes its own). A list that
// is null has not been built.
struct ShearCheck {
  std::unique_ptr<TPrzekScList> Sections;
  rcdesign::TKolekcjaLiczb Stations;
  std::unique_ptr<TOdcinekScList> Segments;
  std::unique_ptr<std::vector<std::unique_ptr<BentBarZone>>> BentZones;
  std::vector<std::pair<const rcdesign::TStrefa*, ZoneLimits>> Limits;
  double ShearKFactor = 1.0;
  bool SlabMark = false;
  bool ResultsValid = false;
  // The forces in the longitudinal bars and their envelopes are computed.
  bool LongitudinalForcesComputed = false;
  // The message for the main dialog's message line; set only while 0.
  int StatusTextId = 0;
  // The chord slopes of a member of varying depth.
  double TopChordSlope = 0;
  double BottomChordSlope = 0;

  ZoneLimits& LimitsOf(const rcdesign::TStrefa& zone);
  void SetStatus(int id) {
    if (StatusTextId == 0) StatusTextId = id;
  }
};

inline constexpr int kMsgSectionTooSmall = 990;
inline constexpr const char* kTextSectionTooSmall = "Zbyt małe wymiary przekroju lub klasa betonu.";
inline constexpr int kMsgStirrupTooThin = 992;
inline constexpr const char* kTextStirrupTooThin = "Zbyt mała średnica strzemion.";
inline constexpr int kMsgNoConvergence = 994;

// h and bw (m) of the member at x from the first profiles of its end
// sections; exchanged for a profile turned by a quarter.
struct DepthWidth {
  double H = 0;
  double Bw = 0;
};
DepthWidth SectionDepthAt(const rcdesign::MemberContext& member, double x);

// The station numbers: the bar ends and the loads' positions (a load's
// start beyond the bar end is moved to it); returns the subdivisions per
// interval, 32, 16 or 8 by the count of numbers. The deflection stations
// use the same numbers.
int BuildStationNumbers(rcdesign::MemberContext& member, rcdesign::TKolekcjaLiczb& numbers);
// Places the stations: the bar ends, the loads' positions (a load beyond
// the bar end is moved to it), 32, 16 or 8 subdivisions per interval, the
// support faces, the bends and the bar ends of the longitudinal bars.
void BuildShearSections(rcdesign::MemberContext& member, ShearCheck& check);
// Fills every section: forces (the envelope's governing set in envelope
// mode), dimensions, bars, a, z, and the member's k factor and slab mark.
void ComputeShearAlongMember(rcdesign::MemberContext& member, ShearCheck& check);

// V at x on a side, interpolated between the neighbouring sections;
// ActiveShearForceAt the same on V0.
double ShearForceAt(const rcdesign::MemberContext& member, const ShearCheck& check, int side, double x);
double ActiveShearForceAt(const rcdesign::MemberContext& member, const ShearCheck& check, int side, double x);

// The section whose position governs x (the first of that side at x, else
// the nearer neighbour); beyond the bar's ends the first or the last one.
TPrzekSc* FindShearSection(const rcdesign::MemberContext& member, const ShearCheck& check, int side, double x);
int FindShearSectionIndex(const rcdesign::MemberContext& member, const ShearCheck& check, int side, double x);

// The same over the stations of the cracking check: `Station` has X and
// Kind; nothing beyond the bar's ends.
template <class Station>
const Station* FindCrackSection(const std::vector<std::unique_ptr<Station>>& list, int kind, double x) {
  for (const auto& s : list) {
    if (framecalc::kernel::FloatSign(s->X - x) == 0 && s->Kind == kind) return s.get();
  }
  const int n = static_cast<int>(list.size());
  for (int i = 0; i < n; ++i) {
    const double xi = list[static_cast<std::size_t>(i)]->X;
    if (i > 0) {
      const double prev = list[static_cast<std::size_t>(i - 1)]->X;
      if (framecalc::kernel::FloatSign(x - (prev + xi) / 2) >= 0 && framecalc::kernel::FloatSign(x - xi) <= 0)
        return list[static_cast<std::size_t>(i)].get();
    }
    if (i < n - 1) {
      const double next = list[static_cast<std::size_t>(i + 1)]->X;
      if (x < (xi + next) / 2 && framecalc::kernel::FloatSign(x - xi) >= 0)
        return list[static_cast<std::size_t>(i)].get();
    }
  }
  return nullptr;
}

// Frees the shear sections, segments and bent-bar zones and clears the
// results-valid mark.
void FreeShearLists(ShearCheck& check);
// Makes the context's FreeMemberCheckLists free these lists too (after
// whatever it freed before).
void RegisterShearCheck(rcdesign::DesignContext& context, ShearCheck& check);

// As1 and As2 of a station by the sign of its M (a zero M at the list's
// ends takes its neighbour's sign).
void TensionBarsOf(const ShearCheck& check, int index, double& as1, double& as2);
// The modular ratio Es/Ecm.
double ModularRatio(const rcdesign::MemberContext& member);
// VRd1 of a station with distance a.
double StationVRd1(const rcdesign::MemberContext& member, const ShearCheck& check, int index, double a);

// Whether some station's |V| exceeds its VRd1 (with the record's a1).
bool ShearReinforcementNeeded(const rcdesign::MemberContext& member, const ShearCheck& check);

// The lever arm at x from the strain state of the capacity check under the
// state record's forces; false (outputs 0, message 994) without one.
struct LeverArmResult {
  bool Ok = false;
  double Z = 0;
  double FsBottom = 0;
  double FsTop = 0;
};
LeverArmResult LeverArmAt(rcdesign::MemberContext& member, ShearCheck& check, int side,
                          const rcdesign::SectionStateRec& state, double x);

// The shear carried by the inclined chords of a member of varying depth.
struct ChordShear {
  double DeltaV = 0;
  double Fc = 0, Fs1 = 0, Fs2 = 0;  // kN
};
ChordShear ChordShearComponent(rcdesign::MemberContext& member, ShearCheck& check, double m, double n, double v,
                               double x);

// The faces of a longitudinal bar by its edge, shape and rotation.
bool BarOnBottomFace(const rcdesign::MemberContext& member, const rcdesign::TPretGlb& bar);
bool BarOnTopFace(const rcdesign::MemberContext& member, const rcdesign::TPretGlb& bar);
// end 1, 2: start and end of the left bend; 3, 4: of the right one.
bool BendActs(const rcdesign::MemberContext& member, const rcdesign::TPretGlb& bar, int end, double v);

}  // namespace concdes

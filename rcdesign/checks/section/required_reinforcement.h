#pragma once
// The required main reinforcement of a section: two groups of design
// lines (group 0 on the side the moment direction points to, group 1 on
// the other), each carrying a uniform area per unit length, sized so that
// the section reaches an ultimate strain state under N, Mx, My; with the
// minimum reinforcement of the code.
#include "rcdesign/checks/section/section_state.h"

namespace framecalc::sections {
class TPrzekroj;
}  // namespace framecalc::sections

namespace rcdesign {

// Shown by the callers when the design found no solution (Lambda −2).
inline constexpr int kMsgDesignNoSolution = 803;
inline constexpr const char* kTextDesignNoSolution = "Przekroczona liczba iteracji !\nBrak rozwiązania !";

// The continuous counterpart of BarSums for lines of unit area per unit length.
using LineSums = std::array<double, 15>;

// The largest and smallest strain on the design lines and their points.
struct LineExtremes {
  Point2 PMax{}, PMin{};
  double EpsMax = 0, EpsMin = 0;
};

// What the design integrates for one plane: the concrete zone, the line
// sums of both groups, the existing bars of both sides (with the option),
// the line extremes.
struct DesignZone {
  ZoneMoments Zone;
  std::array<LineSums, 2> Lines{};
  std::array<BarSums, 2> Bars{};
  LineExtremes Extremes;
};

// The design's material values and the steel strain group 0 is designed for.
struct DesignRun {
  SectionMaterials M;
  double EpsLim = 0;
  double EpsStep = 0.002;
  double Qb0 = 0, Qb1 = 0;
  double Pos0 = 0, Pos1 = 0;
  bool Tension = false;
  bool Round = false;
  bool UseBars = false;
  bool Symmetric = false;
  bool UseCompressionZone = false;
  bool LimitFlag = false;
};

void IntegrateDesignZone(DesignContext& context, const DesignRun& run, const StrainPlaneValues& plane,
                         const OutlinePoints& points, const TEdgeList& edges, const PlaneExtremes& outline,
                         const SectionStateRec& state, const TZCollection& bars, DesignZone& out);

// EccKind 0, or 1 (compression) and 2 (tension) when the load point lies
// between the centroids of the design lines on either side of the strain
// at the origin.
void ClassifyEccentricityDesign(const DesignContext& context, SectionStateRec& state, const StrainPlaneValues& plane,
                                const LineExtremes& extremes);

// The 5 × 5 system (c, a, b and the two densities); updates the basic
// densities, εlim and the limit flag of the run.
void AssembleDesignSystem(DesignRun& run, const StrainPlaneValues& plane, const SectionStateRec& state,
                          const DesignZone& zone, const PlaneExtremes& outline, double q0Prev, double q1Prev,
                          Vector5& f, Matrix5& j);

// The design; true when it converged without a singular last step.
// Lambda 0 when reinforcement is required, −1 when none is, −2 on failure.
[[nodiscard]] bool DetermineRequiredReinforcement(MemberContext& member, const framecalc::sections::TPrzekroj& section,
                                                  SectionStateRec& state, const OutlinePoints& points,
                                                  const TEdgeList& edges, const TZCollection& bars);

}  // namespace rcdesign

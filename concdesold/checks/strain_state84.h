#pragma once
// One strain state of a cross-section under bending with axial force, as
// the capacity check and the reinforcement design of the 1984 code share
// it: the plane e0 + k1·y − k2·x (tension positive), the case of the
// section, the relative depth of the compression block, the steel stress
// ratio, and the evaluation of a plane over the bars and the concrete
// zones. Section coordinates mm, stresses MPa, forces N, moments N·mm.
#include <array>

#include "concdesold/checks/design_context.h"
#include "concdesold/checks/section_state.h"
#include "rcdesign/model/outline_geometry.h"

namespace concdesold {

// The integrals of a group of bars, lines or a concrete zone: A, ∫x dA,
// ∫y dA, ∫x² dA, ∫x·y dA, ∫y² dA. Groups that keep three sums leave the
// second moments 0.
struct AreaSums {
  double A = 0, Sx = 0, Sy = 0, Ixx = 0, Ixy = 0, Iyy = 0;

  void AddFirst(double a, double x, double y) {
    A += a;
    Sx += a * x;
    Sy += a * y;
  }
  void AddAll(double a, double x, double y) {
    AddFirst(a, x, y);
    Ixx += a * x * x;
    Ixy += a * x * y;
    Iyy += a * y * y;
  }
};

// The force Σσ·dA and its moments Σσ·x·dA, Σσ·y·dA of a group strained
// by the plane at a modulus.
struct PlaneForce {
  double n = 0, mx = 0, my = 0;
};
PlaneForce PlaneResultant(double modulus, const StrainPlane& plane, const AreaSums& s);

// The strain of the plane at a point.
double StrainAt(const StrainPlane& plane, const rcdesign::Point2& p);
rcdesign::Line AsLine(const StrainPlane& plane);

// The outer-outline vertices of the smallest and the largest strain.
struct ExtremeFibres {
  rcdesign::Point2 ptMin{}, ptMax{};
  double epsMin = 0, epsMax = 0;
};
ExtremeFibres FindExtremeFibres(const StrainPlane& plane, const rcdesign::OutlinePoints& vertices,
                                const rcdesign::TEdgeList& edges);

// The plane rescaled so that the strains `fromMax` and `fromMin` become
// `toMax` and `toMin`.
StrainPlane RescalePlane(const StrainPlane& plane, double fromMax, double fromMin, double toMax, double toMin);
// The restart after a pass that failed: the reference strain of the
// compressed edge (state 0) or of the other edge falls by 1.5 and the start
// plane follows it. Nothing changes, and false, when the two references
// coincide.
[[nodiscard]] bool RestartFromReducedPlane(StrainPlane& start, double& refMax, double& refMin, int state);

double CompressionBlockRatio(int state, double ksiGr, double epsA, double epsMax, double epsMin);
double SteelStressRatio(double ksiGr, double xi);

// The force (kN, kNm) below which a section has nothing to compute: 1,
// 0.1, 0.01, 0.001 for 0 to 3 decimals of forces, else 0.
double ForcePrecision(int decimals);

// The tolerances of an iteration: of xi and of the factor (or of the steel).
struct IterationTolerances {
  double xi = 1e-4;
  double other = 1e-4;
};

// The two groups by which a section's case is decided: group 1 lies on the
// side towards growing strain (n·p > 0), group 0 on the other.
struct CaseGroups {
  std::array<AreaSums, 2> sums{};
  std::array<bool, 2> has{false, false};
};

// The load point of the design forces (mm): (−MyDes/NDes, MxDes/NDes), or
// far away in the sense of the moments without axial force.
rcdesign::Point2 LoadPoint(const SectionStateRec84& rec);

// Sets rec.state (0 to 4) from the groups; in state 1 the tolerances become
// `tolState1`.
void ClassifyByGroups(const StrainPlane& plane, SectionStateRec84& rec, const rcdesign::Point2& ptMin,
                      const rcdesign::Point2& ptMax, const CaseGroups& groups, int decimals,
                      IterationTolerances& tolerances, const IterationTolerances& tolState1);
// The case from the counted, active bars; state 1 tolerances 5e-4 and 1e-4.
void ClassifySectionCase(const StrainPlane& plane, SectionStateRec84& rec, const rcdesign::Point2& ptMin,
                         const rcdesign::Point2& ptMax, const TZCollection& bars, int decimals,
                         IterationTolerances& tolerances);

// What one evaluation of a plane over the bars gives.
struct StrainStateSums {
  AreaSums B, TY, CE, TE, CY;  // bar groups
  AreaSums Cc, Ct;             // compression zone, tension zone (plain concrete)
  const rcdesign::TPretZbr* barA = nullptr;
  const rcdesign::TPretZbr* barB = nullptr;
  double epsA = 0, epsB = 0;
};

// True for a bar that the sums count (kinds 3 and 5 never are).
inline bool CountedBar(const rcdesign::TPretZbr& bar) { return bar.Part != 3 && bar.Part != 5; }

// Clips the outline to the part where (ε − threshold)·side ≥ 0 into `zone`
// (spares from `store`) and integrates it (parts after the first subtract).
void ClipAndIntegrate(rcdesign::TSegmentStore& store, const StrainPlane& plane, double threshold, int side,
                      const rcdesign::OutlinePoints& vertices, const rcdesign::TEdgeList& edges,
                      rcdesign::TOdcinekList& zone, AreaSums& sums);

// Evaluates the plane: bar A and bar B, xi into rec, the concrete zones
// (the compression zone left in the context's ZoneSegments) and the bar
// groups.
StrainStateSums EvaluateStrainState(DesignContext& context, const StrainPlane& plane,
                                    const rcdesign::OutlinePoints& vertices, const rcdesign::TEdgeList& edges,
                                    const TZCollection& bars, double epsMax, double epsMin, SectionStateRec84& rec);

// The pieces of the solvers' systems, unknowns (e0, k1, k2, ...):
// M(0..2, 0..2) += K(e, X) = e·[[A, Sy, −Sx], [Sy, Iyy, −Ixy], [−Sx, −Ixy, Ixx]];
// rhs(0..2) += f·W(X), W(X) = (A, Sy, −Sx); rhs(0..2) += f·V(X), V(X) =
// K(1, X)·(e0, k1, k2); row 3 = modulus·(1, y, −x, 0) at a point.
void AddStiffnessBlock(rcdesign::Matrix5& m, double e, const AreaSums& x);
void AddForceW(rcdesign::Vector5& rhs, double f, const AreaSums& x);
void AddPlaneV(rcdesign::Vector5& rhs, double f, const AreaSums& x, const StrainPlane& p);
void SetStrainRow(rcdesign::Matrix5& m, double modulus, const rcdesign::Point2& p);

}  // namespace concdesold

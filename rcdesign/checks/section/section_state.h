#pragma once
// The strain state of a reinforced-concrete section under bending with
// axial force: a strain plane ε = c + a·y − b·x (compression negative) over
// the polygonal outline, the parabola-rectangle concrete and the bilinear
// steel, the closed-form integrals of the compressed zone, the bar sums,
// the secant equations the section iterations solve, and the resultants of
// a converged plane. Section coordinates mm, forces N, moments N·mm.
#include <array>

#include "rcdesign/checks/member/member_context.h"

namespace rcdesign {

// The material values of one solver run.
struct SectionMaterials {
  double Es = 200000;
  double EpsCu = 0.0035;
  double EpsC1 = 0.002;
  double Fcd = 0;
  double Fyd = 0;
  double EpsYd = 0;
  double Ftd = 0;
  double EpsUk = 0.05;
  double EpsSu = 0;
  double E2 = 0;  // Es less the slope of the hardening branch
  double Fn = 0;  // the normalising force 1000·fcd
  double Ks = 0;
  double K2 = 0;
  double Ky = 0;
};

// The values above for the member's concrete (member.Fcd) and main steel.
SectionMaterials SectionMaterialsFor(const MemberContext& member);

// The main steel at this index of the material library has the smaller
// ultimate strain.
inline constexpr int kLowDuctilitySteelIndex = 10;

// The compressed zone (ε ≤ 0), its fully plastic part (ε ≤ −εc1) and the
// bars inside the zone, each as A, ∫x, ∫y, ∫x², ∫xy, ∫y², ∫x³, ∫x²y, ∫xy², ∫y³.
struct ZoneMoments {
  std::array<double, 10> Z{};
  std::array<double, 10> P{};
  std::array<double, 10> B{};
  std::array<double, 3> BP{};
};

// Σ A, Σ Ax, Σ Ay, Σ Ax², Σ Axy, Σ Ay² over the bars; the same over the
// yielded bars; Σ As, Σ Asx, Σ Asy over the yielded bars (s the sign of ε).
using BarSums = std::array<double, 15>;

// Adds a bar of `area` at p with strain eps to the sums.
void AddBarToSums(BarSums& sums, double area, const Point2& p, double eps, double epsYd);

// Adds a compressed bar (eps < 0) of `area` at p to the zone's bar moments:
// to B while ε > −εc1, else to BP.
void AddBarToZone(ZoneMoments& zone, double area, const Point2& p, double eps, double epsC1);

// Force and the two moments (about x, and about y taken as −∫σx) of the
// steel in `sums` under the plane; the same for line sums times their density.
struct SteelResultant {
  double F = 0, Mx = 0, My = 0;
};
SteelResultant SteelForces(const SectionMaterials& m, const StrainPlaneValues& plane, const BarSums& sums);

// Force and ∫σx, ∫σy of the concrete under the plane, from the moments mm
// of the compressed zone less its fully plastic part and the plastic
// part's A, ∫x, ∫y (at fcd).
struct ConcreteResultant {
  double F = 0, SigmaX = 0, SigmaY = 0;
};
ConcreteResultant ConcreteForces(const SectionMaterials& m, const StrainPlaneValues& plane,
                                 const std::array<double, 10>& mm, const std::array<double, 3>& plastic);

void ClearZoneMoments(ZoneMoments& zone);
void ClearBarSums(BarSums& sums);

// The bar takes part in the section's resistance (not an inclined leg).
bool BarTakesPart(const TPretZbr& bar);
double BarArea(const TPretZbr& bar);
double PlaneStrain(const StrainPlaneValues& plane, const Point2& p);
Line PlaneLine(const StrainPlaneValues& plane);

// Concrete stress (MPa, negative) and steel stress for a strain.
double ConcreteStress(const SectionMaterials& m, double eps);
double SteelStress(const SectionMaterials& m, double eps);

// The bar of largest or smallest strain; Found false when there is no bar
// that takes part, Eps then the outline's extreme.
struct ExtremeBar {
  bool Found = false;
  Point2 P{};
  double Eps = 0;
};

// The outline's extreme strains and their vertices.
struct PlaneExtremes {
  Point2 PMax{}, PMin{};
  double EpsMax = 0, EpsMin = 0;
};
PlaneExtremes OutlineExtremes(const StrainPlaneValues& plane, const OutlinePoints& points, const TEdgeList& edges);

// Fills `zone` and `sums` for the plane; the zone polygons stay in the
// context's ZoneSegments (ε ≤ 0) and ZoneSegments2 (ε ≤ −εc1) for the
// drawings. With `useBars` the bars inside the zone are deducted.
void IntegrateCompressionZone(DesignContext& context, const SectionMaterials& m, const StrainPlaneValues& plane,
                              BarSums& sums, const OutlinePoints& points, const TZCollection& bars,
                              ExtremeBar& tensile, ExtremeBar& compressed, ZoneMoments& zone,
                              const TEdgeList& edges, double epsMin, double epsMax, bool useBars);

// The ten moments of the clipped polygons in `segments`, openings
// subtracted whatever their direction.
std::array<double, 10> PolygonMoments(const TOdcinekList& segments);

// The limit-strain row of the load-factor phase.
struct LimitRowInput {
  PlaneExtremes Outline;
  ExtremeBar Tensile, Compressed;
  std::uint8_t EccKind = 0;
};

// Rows 0 to 2 of the secant system; row 3 is the limit-strain condition
// when `loadFactorPhase`, else λ = 1 with the loads on the right.
void AssembleSecantSystem(const SectionMaterials& m, const StrainPlaneValues& plane, const SectionStateRec& state,
                          Vector5& f, Matrix5& j, const LimitRowInput& limit, const BarSums& sums,
                          const ZoneMoments& zone, bool loadFactorPhase);

// As1 and As2 (cm²) of the bars that take part, split at the reference strain.
void SplitBarAreas(const StrainPlaneValues& plane, SectionStateRec& state, const TZCollection& bars, double epsTensile,
                   double epsMax, double epsMin);

// Every result field of the state from its Plane; Lambda ≤ 0 stores the
// bar totals and EccKind 4 instead.
void ComputeSectionState(MemberContext& member, SectionStateRec& state, const OutlinePoints& points,
                         const TEdgeList& edges, const TZCollection& bars);

}  // namespace rcdesign

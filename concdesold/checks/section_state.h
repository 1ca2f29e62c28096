#pragma once
// The state of one cross-section of the member at a position: the record
// the checks work on, the outline and bars of the section there, the forces
// with the accidental eccentricity and magnification, the phase-I strain
// plane, the steel areas by side and the minimum reinforcement ratios.
// Forces at x kN and kNm, the design triple N and N·mm, section
// coordinates mm.
#include <cstdint>

#include "concdesold/checks/design_context.h"
#include "rcdesign/model/outline_geometry.h"
#include "rcdesign/model/zelbet_record.h"

namespace framecalc::sections {
class TPrzekroj;
}  // namespace framecalc::sections

namespace concdesold {

struct SectionStateRec84 {
  double es1 = 0, es2 = 0;  // static eccentricities, m
  double eta1 = 1, eta2 = 1;
  double Nkr1 = 0, Nkr2 = 0;  // kN
  double Rb = 0, RbUsed = 0, Ra = 0, Rbbz = 0;  // MPa
  std::uint8_t slender1 = 0, slender2 = 0;
  std::uint8_t compressed = 0;
  std::uint8_t bent1 = 0, bent2 = 0;
  std::uint8_t tensioned = 0;
  std::uint8_t forceUp = 1;
  double N = 0;     // kN, tension positive
  double Nmin = 0;  // kN
  double Mx = 0, My = 0;  // kNm
  double Mmax1 = 0, Mmax2 = 0;  // kNm
  double Q1 = 0, Q2 = 0;  // kN
  double P1 = 0, P2 = 0;  // kN
  double Ibx = 0, Iby = 0;  // m⁴
  double Iax = 0, Iay = 0;  // m⁴
  double IaxCm = 0, IayCm = 0;  // cm⁴
  double MxDes = 0, MyDes = 0;  // N·mm
  double NDes = 0;              // N
  double Fac = 0, Fa = 0, Fo = 0;  // cm²
  double lambda = -1;
  double KsiGr = 0;
  double FaDes = 0, FacDes = 0;  // mm² per mm of reinforcement line
  double FaReq = 0, FacReq = 0;  // cm²
  double muMin = 0, muMinC = 0;
  double FaMin = 0, FacMin = 0;  // cm²
  StrainPlane plane;
  double xc = 0, yc = 0;  // mm
  rcdesign::Point2 pointFc{}, pointFs1{}, pointFs2{};
  std::uint8_t state = 4;

  // The state of the bending solvers: the relative depth of the
  // compression block, the resultants of the concrete and of the tension
  // and compression steel (N) with their moments (N·mm) and lever arms,
  // the depths and covers (mm), the areas of the concrete zones (cm²) and
  // the tension steel's stress as a fraction of Ra.
  double xi = 0;
  double Nb = 0, Na = 0, Nac = 0;
  double Mb = 0, Ma = 0, Mac = 0;
  double eb = 0, ea = 0, eac = 0, e = 0;
  double h = 0, h0 = 0, a = 0, ac = 0, x = 0;
  double z = -1;
  double Fbc = 0, Fbz = 0;
  double yNa = 0, yNac = 0;
  double sigmaRatio = 0;
  // Passes of the last capacity check or reinforcement design on this record.
  int iterations = 0;
  // The partial deflections (m) of the last deflection computed: total
  // loads short-term, long-term loads short-term and long-term.
  double f1 = 0, f2 = 0, f3 = 0;
};

// The eccentricities (m) of a section without magnification: M/N, or ±100
// by the sign of the moment when there is no axial force.
struct Eccentricities {
  double ex = 0;
  double ey = 0;
};
Eccentricities FirstEccentricities(double n, double mx, double my);
// The design eccentricities of a compressed section: the accidental ones
// added in the sense of ex, ey (away from the bars' centroid when 0) and
// magnified by η1, η2.
Eccentricities DesignEccentricities(const Eccentricities& e, double eta1, double eta2, double addY, double addX,
                                    double xc, double yc);
// muMin and muMinC from the eccentricities, the section's depth h and width
// b (m), the slenderness l0/i and l0/h.
void MinimumRatios(SectionStateRec84& rec, const Eccentricities& e, double h, double b, double l0i, double l0h,
                   int steelIndex);

// The section at relative position x into `slot` (an interpolated one,
// named with a leading "*", for a haunched member) with its outline and
// edges; every edge's cover is the larger of the default cover and the
// least cover of the default bar. A round section is hollow when D/2 less
// its wall exceeds 50 mm.
void BuildSectionEdges(DesignContext& context, rcdesign::OutlinePoints& vertices, rcdesign::TEdgeList& edges,
                       rcdesign::SectionSlot& slot, double x);
// The bars of the record's groups at relative position x; with the option
// AnchorageLength a group counts only beyond its anchorage length from an
// end inside the member.
void BuildBarCollection(DesignContext& context, const rcdesign::ZelbetRecord& design,
                        const rcdesign::OutlinePoints& vertices, const rcdesign::TEdgeList& edges,
                        const framecalc::sections::TPrzekroj& section, TZCollection& bars, double x);

// The section at relative position x as the section window shows it into
// `outline`, `slot` and `bars`: the outline and its edges (a current edge
// beyond them becomes the first), the line of bar centres for the default
// bar and the record's bars there. The shared outline's orientation is
// left alone unless `outline` is the shared one.
void BuildSectionView(DesignContext& context, const rcdesign::ZelbetRecord& design, rcdesign::OutlineState& outline,
                      rcdesign::SectionSlot& slot, TZCollection& bars, double x);

// The strain plane of the uncracked section (bars transformed by Es/Eb
// when withBars) under the design triple of rec; xc, yc into rec.
void PhaseIStrainPlane(const DesignContext& context, bool withBars, const framecalc::sections::TPrzekroj& section,
                       const TZCollection& bars, StrainPlane& plane, SectionStateRec84& rec);
// Fa, Fac, Fo, IaxCm, IayCm of the bars.
void SteelAreasBySide(const TZCollection& bars, SectionStateRec84& rec);
// SteelAreasBySide, and yNa, yNac the y (mm) of the centroids of the bars
// counted in Fa and in Fac (0 for a side without bars).
void SteelSidesWithCentroids(const TZCollection& bars, SectionStateRec84& rec);

// Everything of rec that depends on the position x (m).
void ComputeSectionAtX(DesignContext& context, int bar, int side, const framecalc::sections::TPrzekroj& section,
                       double x, rcdesign::ZelbetRecord& design, const TZCollection& bars, SectionStateRec84& rec);

// Distance of Q from the line through P with unit direction u.
double PointLineDistance(const rcdesign::Point2& p, const rcdesign::Point2& u, const rcdesign::Point2& q);

// +1, −1 or 0: the side of a bar group on outline edge `edge` of a box, I
// or T section at the given rotation (degrees).
int BarGroupSideOf(char shape, double angle, int edge);
// The same for the first profile of the member's start section.
int BarGroupSide(const DesignContext& context, int edge);

}  // namespace concdesold

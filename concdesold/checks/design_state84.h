#pragma once
// One pass of the main reinforcement design over its reinforcement lines:
// the case of the section, the evaluation of a strain plane over the lines
// (with unknown steel per unit length, FaDes on the tension lines and
// FacDes on the compression lines, mm² per mm) and the direct estimate of
// both intensities from the equilibrium of moments.
#include "concdesold/checks/design_context.h"
#include "concdesold/checks/section_state.h"
#include "concdesold/checks/strain_state84.h"
#include "rcdesign/model/outline_geometry.h"

namespace concdesold {

// What the design keeps between its passes.
struct DesignWork84 {
  rcdesign::Point2 q{};  // load point, mm
  bool axial = false;   // the load point lies within 1 mm of the origin
  bool limit = false;   // the compression steel is governed by the limit depth
};

// The sums of one evaluation over the lines.
struct DesignSums84;
// The tension lines that have not yielded: LT − LTY group by group.
AreaSums ElasticTensionLines(const DesignSums84& sums);

struct DesignSums84 {
  AreaSums LT, LTs, LCE, LTY, LCY;  // line groups
  AreaSums Cc, Cl;                  // compression zone, zone beyond the limit depth
  rcdesign::Point2 pointA{}, pointB{};
  double epsA = 0, epsB = 0;
};

// The load point and the axial flag of the forces of rec.
void DesignLoadPoint(const SectionStateRec84& rec, DesignWork84& work);

// The extreme fibres; with the axial flag the second search is by y.
ExtremeFibres DesignExtremeFibres(const StrainPlane& plane, const rcdesign::OutlinePoints& vertices,
                                  const rcdesign::TEdgeList& edges, bool axial);

// Sets rec.state from the lines by their lengths at their midpoints, with
// the load point and the axial flag; state 1 tolerances 0.001 and 0.005.
void ClassifyDesignCase(const StrainPlane& plane, SectionStateRec84& rec, const rcdesign::Point2& ptMin,
                        const rcdesign::Point2& ptMax, const rcdesign::TOdcinekList& lines, int decimals,
                        DesignWork84& work, IterationTolerances& tolerances);

// Evaluates the plane over the context's reinforcement lines (whose part
// numbers become 1 on the tension side, −1 on the other, outside state 2):
// xi into rec, the zones (the compression zone left in ZoneSegments).
DesignSums84 EvaluateDesignStrainState(DesignContext& context, const StrainPlane& plane,
                                       const rcdesign::OutlinePoints& vertices, const rcdesign::TEdgeList& edges,
                                       bool round, double epsMax, double epsMin, SectionStateRec84& rec,
                                       const DesignWork84& work);

// The strain at line point A, or at ptMax when A is the origin or the
// strain there is practically 0.
double DesignStrainA(const StrainPlane& plane, const DesignSums84& sums, const ExtremeFibres& fibres);

// FaDes, FacDes and the limit flag from the moments; the unit forces of
// the tension and compression lines into rec.Na and rec.Nac. A side without
// lines needs no steel; a zero lever keeps the intensity of the last pass.
void EstimateRequiredSteel(SectionStateRec84& rec, const StrainPlane& plane, const DesignSums84& sums,
                           const ExtremeFibres& fibres, bool round, bool symmetric, DesignWork84& work);

}  // namespace concdesold

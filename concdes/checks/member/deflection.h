#pragma once
// The deflection of the member by unit forces: stations along the bar with
// the flexural stiffness of the section (uncracked or cracked, short- and
// long-term), the curvature M/B integrated against the moments of a unit
// force that framecalc works out for the position, the search for the
// largest deflection and the deflection line on the member view.
// Units: m, m⁴, kN, kNm, MPa; stiffness MN·m²; deflections m.
#include "concdes/checks/member/crack_check.h"
#include "platform/core/dc.h"

namespace concdes {

// The station numbers (0, L and the loads' ends) and a station list with
// 32, 16 or 8 subdivisions per interval.
void BuildDeflectionStations(rcdesign::MemberContext& member, ServiceCheck& check);

// Forces of sets A and B and framecalc's unit-force answers at every
// station, then the stiffnesses. A section without any bar ends it with
// error box 999.
void ComputeStiffnessAlongMember(rcdesign::MemberContext& member, ServiceCheck& check);

// kind 0: all loads with Bs; 1: long-term loads with Bs'; 2: long-term
// loads with Bl'.
double DeflectionComponent(int kind, const rcdesign::MemberContext& member, const ServiceCheck& check, double x);

// The deflection at x, positive in the sense of the bar results; writes
// the components and the stations of largest |M| and |M'| into the state.
double DeflectionAt(rcdesign::MemberContext& member, const ServiceCheck& check, double x);

struct DeflectionSearchResult {
  double X = 0;
  double Amax = 0;  // signed
  int Side = 1;
};
// The largest deflection along the member; writes the chord values first.
DeflectionSearchResult DeflectionSearch(rcdesign::MemberContext& member, const ServiceCheck& check);

// The deflection line along the member view in the highlight colour, the
// largest deflection drawn as a tenth of the bar's length times `factor`.
// penScale: the member view's pen scale.
void DrawDeflectionLine(platform::Dc& dc, rcdesign::MemberContext& member, const ServiceCheck& check, double factor,
                        double penScale);

}  // namespace concdes

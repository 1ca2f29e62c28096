#pragma once
// Stiffness and deflection of the 1984 code: the member cut into stiffness
// zones between the zeros of its moment line, each zone uncracked, cracked
// or between, and the deflection at a point as the integral of the
// curvature against the moment line of a unit load for the member's static
// scheme; f = f1 − f2 + f3 from the total and the long-term loads. kN, kNm,
// m, MPa; stiffness MN·m².
#include <array>

#include "concdesold/checks/crack_width84.h"
#include "concdesold/checks/design_context.h"
#include "concdesold/checks/section_state.h"
#include "platform/core/dc.h"
#include "rcdesign/model/zelbet_record.h"

namespace concdesold {

// Allowed deflections by the record's DeflectionLimitIndex: 0..3 as L/n,
// 4..6 in mm.
inline constexpr std::array<double, 4> kAllowedDeflectionDivisors{150, 200, 250, 300};
inline constexpr std::array<double, 3> kAllowedDeflectionsMm{25, 30, 40};
// The allowed deflection (mm) of a member of length L (m); an index beyond
// the table takes its last entry.
double AllowedDeflection(const rcdesign::ZelbetRecord& design, double length);

// The static scheme of the deflection integral is kept in the record's
// byte at offset 246.
inline int MemberScheme(const rcdesign::ZelbetRecord& design) { return design.DeflectionFromChord; }
// The moment at ξ of a unit load at x for scheme 0 (simply supported),
// 1 (fixed at the start), 2 (fixed at the end), 3 (slide-fixed start,
// pinned end), 4 (pinned start, slide-fixed end); 0 for any other.
double UnitLoadMoment(int scheme, double xi, double x, double length);

// What preparing a zone leaves for its stiffness: the crack record and the
// section state at the zone's middle.
struct ZoneWork {
  CrackRecord crack;
  SectionStateRec84 S;
  double x = 0;  // the middle
  bool failed = false;       // the capacity check did not converge
  bool noTensionSteel = false;
};

// The zones of the member with the governing moments, the set current.
void BuildStiffnessZones(DesignContext& context, TSztywnoscList& list, ResultSet84 set,
                         const rcdesign::ZelbetRecord& design);
// From x on: the governing moment and the next zero of M (the bar's
// length when none) into x.
void NextMomentZero(DesignContext& context, int bar, const rcdesign::ZelbetRecord& design, TSztywnosc& zone, double& x);
// h, Ired, h0, the steel, mu, beta and B of the zone.
void PrepareZoneStiffness(DesignContext& context, rcdesign::ZelbetRecord& design, const SectionStateRec84& S,
                          TSztywnosc& zone, bool longTerm, ZoneWork& work);
// B0, Bc, Bi of the zone under N, M and the stiffness they give.
double ZoneStiffness(const DesignContext& context, const rcdesign::ZelbetRecord& design, TSztywnosc& zone,
                     ZoneWork& work, bool longTerm, double n, double m);
// Curvature (1/m) at ξ of the current set in the zone.
double CurvatureAt(const DesignContext& context, const TSztywnosc& zone, double xi);
// Σ over the zones of ∫ curvature·m(ξ; x) dξ (8-point Gauss), a zone split
// at the first segment start inside it.
double DeflectionIntegral(const DesignContext& context, const rcdesign::ZelbetRecord& design,
                          const TSztywnoscList& list, double x);

// Prepares the lists (wait cursor meanwhile); message 803 when a capacity
// check failed, 875 once when a zone has no tension steel.
void CheckDeflection(DesignContext& context, rcdesign::ZelbetRecord& design, const SectionStateRec84& S);
// Deflection (m) at x; f1, f2, f3 into S.
double DeflectionAt(DesignContext& context, const rcdesign::ZelbetRecord& design, SectionStateRec84& S, double x);
// The largest |deflection| (m) along the member with its place.
// The deflection (m, signed) where it is largest along the member, x its
// position; S keeps f1, f2, f3 of that point. The check of the member is
// made there, never at the cursor, which may stand at a support.
double LargestDeflection(DesignContext& context, const rcdesign::ZelbetRecord& design, SectionStateRec84& S, double& x);
void DeflectionEnvelope(DesignContext& context, double& x, double& f, int& side, SectionStateRec84& S,
                        const rcdesign::ZelbetRecord& design);
// The deflection line across the member axis on the current world mapping.
void DrawDeflectionLine(platform::Dc& dc, DesignContext& context, const rcdesign::ZelbetRecord& design,
                        SectionStateRec84& S, double scale);

}  // namespace concdesold

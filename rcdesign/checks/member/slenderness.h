#pragma once
// Slenderness of the member in the frame plane (1) and across it (2): the
// first-order eccentricities, the accidental eccentricities (written back
// into the design record), the moments of inertia of concrete and steel,
// the critical forces and the moment magnification factors η. Results in
// the working record; lengths m, forces kN, moments kNm.
#include <cmath>
#include <functional>

#include "rcdesign/checks/member/member_context.h"
#include "rcdesign/model/design_lines.h"

namespace rcdesign {

// Slenderness limits of a reinforced member, and of plain concrete.
inline constexpr double kSlendernessLimit = 25;
inline constexpr double kLengthToDepthLimit = 7;
inline constexpr double kPlainSlendernessLimit = 20;
inline constexpr double kPlainLengthToDepthLimit = 6;
// e0/h is never taken below this.
inline constexpr double kLeastRelativeEccentricity = 0.05;

struct CriticalForceMaterial {
  double Ecm = 0;  // MPa
  double Es = 0;   // MPa
  double Fcd = 0;  // MPa
  double Klt = 1;  // long-term factor 1 + 0.5 φ Nd/N
};

// Ncrit (kN) from the inertias of steel and concrete (m⁴), the depth h,
// the eccentricity e0 and the buckling length l0 (m).
double CriticalForce(const CriticalForceMaterial& material, double is, double ic, double h, double e0, double l0);

// The bar carries loads across it between its ends (or its own weight when
// it is not vertical).
bool HasTransverseLoads(const MemberContext& member);

// Over the middle third of the bar (11 points), the largest |M/N| into e
// and |M| there into m; momentAt(x) gives the moment at x (m).
template <typename MomentAt>
void MiddleThirdEccentricity(MomentAt momentAt, double length, double axial, double& e, double& m) {
  double largest = 0;
  double there = 0;
  for (int i = 0; i <= 10; ++i) {
    const double value = momentAt(0.333 * length + i * 0.0333 * length);
    if (std::abs(value / axial) > largest) {
      largest = std::abs(value / axial);
      there = std::abs(value);
    }
  }
  e = largest;
  m = there;
}

// The plane-1 and plane-2 moments of largest magnitude along the bar
// (signed, not rounded).
void MaxMomentsAlongBar(const MemberContext& member, double& m1max, double& m2max);

// Ee1, Ee2, the end moments, NFirst, NSecond, the methods and the flags
// Compressed, Tensioned, HasM1, HasM2 of the working record.
void FirstOrderEccentricities(MemberContext& member);

// Raises the record's accidental eccentricities to the code's least values
// (h/30, the sway of L/600, 0.01 m) within h/6; the one across the frame is
// 0 unless that plane is slender and taken into account. n = 0 storeys
// counts as one.
void AccidentalEccentricity(MemberContext& member);

// Lays design lines for the forces of a section state into the context's
// OutlineSegments (BuildDesignLines, unless a caller puts its own).
using DesignLineBuilder = std::function<void(DesignContext& context, const OutlinePoints& points,
                                             const TEdgeList& edges, const SectionStateRec& state, bool round)>;

// Everything above for the member, in order, with the inertias, critical
// forces and η of a compressed member. A member without bars takes the
// initial reinforcement ratios spread over the lines of `buildLines`.
void ComputeSlenderness(MemberContext& member, const DesignLineBuilder& buildLines = BuildDesignLines);

}  // namespace rcdesign

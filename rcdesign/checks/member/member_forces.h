#pragma once
// The design sections along the member and the forces at any position:
// the frame's results of the bar, the design's own loads perpendicular to
// the frame plane, the concentrated forces at the position, the design
// forces of the section solvers with the accidental eccentricity and the
// magnification of slender members, the bar totals of the cross-section
// and the byte records of the section results cached on a design section
// (concdes/checks/run computes them).
// x in m along the bar; kind/side -1 takes the values just right of x, +1
// just left of it.
#include <array>
#include <cstddef>
#include <cstdint>

#include "rcdesign/checks/member/member_context.h"

namespace framecalc::sections {
class TPrzekroj;
}  // namespace framecalc::sections

namespace rcdesign {

// The value as the display shows it: written at width 12 with `decimals`
// decimals and read back.
double RoundToDisplay(double value, int decimals);

// The least and greatest axial force along the bar, each rounded to the
// display, into the member data that the concrete strength reads; 0 for a
// bar without results.
void ReadAxialRange(MemberContext& member);

// Appends a design section unless one of the same kind lies at the same
// position, or the position lies outside 0..1.
void AddDesignSection(TPCollection& sections, int kind, double position);
// Rebuilds the context's design sections from the bar's result segments,
// the support widths and the options' number of sections (5 to 51).
void BuildDesignSections(MemberContext& member);

// Whether a load of group `letter` counts: its group is in the first set of
// the active load set.
bool LoadGroupActive(const MemberContext& member, char letter);
// A plane is braced when its sway factor κv = 1 / (stored + 1) is at most
// 0.1; the record stores 1/κv - 1.
bool IsBracedPlane(double storedSwayFactor);
// The share of a load of direction `loadAngle` that acts across a bar of
// direction `barAngle` (degrees).
double TransverseShare(double loadAngle, double barAngle);

// The moment and shear of the perpendicular loads Ma, Mb, q (with their
// factor) at x on a bar of length `length`.
double PerpendicularMomentAt(const ZelbetRecord& record, double length, double x);
double PerpendicularShearAt(const ZelbetRecord& record, double length, double x);

// PointForce1, PointForce2 and PointForceSign at x from the support
// reactions at the ends (the shears already in `state`) and the bar's active
// concentrated loads, in the principal axes of `section`.
void PointForcesAt(const MemberContext& member, const framecalc::sections::TPrzekroj& section, SectionStateRec& state,
                   double x);
// The member-level forces at x into `state`.
void PerpendicularForcesAt(const MemberContext& member, int side, const framecalc::sections::TPrzekroj& section,
                           SectionStateRec& state, double x);

// The direction of an accidental eccentricity where the first-order one is
// 0: `awayFromCentroid` (-1, 0, +1) when not 0, else toward mid-span by the
// sign of the shear, else +1.
int AccidentalDirection(int awayFromCentroid, double length, double x, double shear);

// The input fields of `state` for the section at x: forces, design forces,
// bar totals of `bars`.
void SectionForcesAt(MemberContext& member, int kind, const framecalc::sections::TPrzekroj& section, double x,
                     const TZCollection& bars, SectionStateRec& state);

// As1, As2 on either side of the moment direction, AsInclined and the
// second moments from `bars`. A zero moment puts every present bar in As1.
void SectionBarTotals(const TZCollection& bars, SectionStateRec& state);

// The cached blocks as byte records (little-endian reals).
inline constexpr std::size_t kCapacityResultSize = 49;
inline constexpr std::size_t kRequiredResultSize = 81;
// The fields' offsets in the two records.
struct CapacityResultOffsets {
  static constexpr std::size_t kLambda = 0, kMinusM = 8, kN = 16, kPlaneC = 24, kPlaneA = 32, kPlaneB = 40,
                               kEccKind = 48;
};
struct RequiredResultOffsets {
  static constexpr std::size_t kPlaneC = 0, kPlaneA = 8, kPlaneB = 16, kLambda = 24, kRawAs1 = 32, kRawAs2 = 40,
                               kAs1 = 48, kAs2 = 56, kProvidedAs1 = 64, kProvidedAs2 = 72, kEccKind = 80;
};
std::array<std::uint8_t, kCapacityResultSize> PackCapacityResult(const CapacityResultBlock& block);
CapacityResultBlock UnpackCapacityResult(const std::array<std::uint8_t, kCapacityResultSize>& bytes);
std::array<std::uint8_t, kRequiredResultSize> PackRequiredResult(const RequiredResultBlock& block);
RequiredResultBlock UnpackRequiredResult(const std::array<std::uint8_t, kRequiredResultSize>& bytes);

}  // namespace rcdesign

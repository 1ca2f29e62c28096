#pragma once
// Texts and input rules of the first check pages (section properties and
// forces, local stability, holes, tension, buckling lengths, connectors of
// built-up members), free of widgets: the pages show them, and the report
// fillers write the same texts.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "steeldes/checks/member_record.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace steeldes {

inline constexpr std::uint16_t kClosedSectionText = 707;  // "Przekrój zamknięty."
inline constexpr std::uint16_t kSolidSectionText = 708;   // "Przekrój lity."
inline constexpr std::uint16_t kLacingCatalogueMissingText = 2;  // "Brak zbioru: "
inline constexpr std::uint16_t kCodeLengthFailedText = 338;
inline constexpr std::uint16_t kMechanicsLengthFailedText = 310;

// Page 0. What the properties text reads from the working section.
struct SectionPropertiesInput {
  double A = 0, Jxg = 0, Jyg = 0;
  double Jw = 0, Jt = 0, Xs = 0, Ys = 0, Is = 0;
  double Mono1 = 0, Mono2 = 0;  // r and b of a monosymmetric section
  bool SymmetricX = false, SymmetricY = false;
  std::uint16_t Code = 0;  // low byte 14 closed, 15 solid
};
// The properties of the working section as page 0 and its document block read them.
SectionPropertiesInput SectionPropertiesInputOf(const framecalc::sections::TPrzekroj& section);
// `closedText` and `solidText` are strings 707 and 708 of the caller's table.
std::string SectionPropertiesText(const SectionPropertiesInput& in, std::string_view closedText,
                                  std::string_view solidText);
// The dimensions from a profile description: after "Wymiary:" and one more
// character, up to "Charakterystyka:".
std::string DimensionsFromDescription(std::string_view description);
std::string OutlineDimensionsText(double height, double width);
// The section's dimensions: the first profile's when every profile is that
// one (same shape and name), else the outline's height and width.
std::string SectionDimensionsText(const framecalc::sections::TPrzekroj& section);
// Whether every profile of the section is its first one (false for none).
bool SectionOfOneProfileKind(const framecalc::sections::TPrzekroj& section);
// The strength lines of the material's four thickness classes, for fd(15),
// fd(17), fd(35) and fd(41), each labelled by its own class.
std::string StrengthsText(double fd15, double fd17, double fd35, double fd41);

// Page 1: letters of the first group set, lower case when in the second too.
std::string ActiveGroupsText(std::uint32_t first, std::uint32_t second);

// Page 2: the governing wall's number in parentheses, or empty.
std::string GoverningWallText(double wallNumber, std::uint8_t localStabilityState);

// Page 3. The positions edit: entries 1..5 of Points not negative, each cut to
// L in the record, as short numbers separated (and ended) by blanks.
std::string PositionsText(MemberRecord& record, double lengthM);
// Reads the edit into entries 1..5 (the rest -1).
void ReadPositions(MemberRecord& record, std::string_view text);
// "|s| < limit" for the normal and the reduced stress.
std::string StressAgainstText(double stress, double limit);
std::string ShearStressText(double tau, double f15);

// Page 4: the eccentric-connection box applies to one 'L', 'T' or 'U'
// profile or to a built-up section of them.
bool EccentricConnectionOffered(char firstShape, int profileCount, std::uint8_t sectionKind);

// Page 5. κ of a stored restraint value v (ends: 1/(1 + v/4); sway: 1/(1 + v)).
double KappaOfRestraint(double v, bool sway);
double RestraintOfKappa(double kappa, bool sway);
// A κ typed into edit `which` (0 a, 1 b, 2 v) of `plane` (1 frame's, 2
// perpendicular); true when the record changed (then μ is recomputed).
bool ApplyKappa(MemberRecord& record, int plane, int which, std::string_view text);
// Lo and Loω at least 0.005 m, μω at least 0.5; true when stored.
bool ApplyMinimumValue(double& field, std::string_view text, double minimum);
inline constexpr double kMinBucklingLength = 0.005;
inline constexpr double kMinMuOmega = 0.5;

// Page 15 edits; true when the record changed.
bool ApplyBattenWidth(MemberRecord& record, std::string_view text, double lengthM);
bool ApplyBattenThickness(MemberRecord& record, std::string_view text);
bool ApplyConnectorSpacing(MemberRecord& record, std::string_view text, double lengthM);

// Page 16: which connector planes the page shows.
struct ConnectorAxes {
  bool X = false, Y = false;
};
ConnectorAxes ConnectorAxesOf(std::uint8_t sectionKind, double firstY, double secondY, double angle);
// MR of one batten [kNm].
double BattenMomentResistance(double width, double thickness, double fd);
// The lacing bar's row: λ, λ̄ and φ (curve c) and the utilisation.
struct LacingRow {
  double Lambda = 0, LambdaBar = 0, Phi = 0, Utilisation = 0;
};
LacingRow LacingRowOf(double n, double length, double area, double radius, double netArea, double fd);

}  // namespace steeldes

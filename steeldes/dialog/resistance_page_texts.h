#pragma once
// Texts and input rules of the member resistance pages (compression,
// lateral-torsional buckling, bending, compression with bending, shear,
// bending with shear, the web checks and serviceability), free of widgets:
// the pages show them and the report fillers write the same quantities.
#include <cstdint>
#include <string>
#include <string_view>

#include "steeldes/checks/member_record.h"

namespace steeldes {

// Marks a flexural-torsional force the engine did not work out.
inline constexpr double kForceNotComputed = 1e20;

// Page 6.
// "wyżarzanie" applies to plates, welded I and H of one profile, and to
// sections of several profiles of the kinds above 10.
bool AnnealedOffered(char firstShape, std::uint8_t firstVariant, int profileCount, std::uint8_t sectionKind);
bool TorsionalBucklingShown(bool symmetricX, bool symmetricY, bool symmetricCentral, std::uint16_t sectionCode);
bool FlexuralTorsionalShown(double force);
std::string FlexuralTorsionalLabel(bool symmetricX);
// The Euler force of an axis is shown when the member has one slenderness
// about it (a built-up member has a second one).
bool EulerForceShown(double slenderness, double secondSlenderness);

// Page 7.
inline constexpr int kLtbFullTemplate = 7170;
inline constexpr int kLtbShortTemplate = 7171;
inline constexpr std::uint16_t kLtbSecuredText = 800;
inline constexpr std::uint16_t kLtbNotSecuredText = 801;
// The lateral buckling length Lo [m]: 0 reads as the member length.
double LateralBucklingLength(const MemberRecord& record, double lengthM);
// The template: the short one when Lo·1000 is below L1max [mm], or for a
// closed section (code 14) the engine finds secured.
int LtbPageResource(double lo, double l1max, std::uint16_t sectionCode, double ltbValue);
// What decides whether page 7 applies.
struct LtbSectionFacts {
  bool BendsX = false;
  double J1 = 0, J2 = 0;
  std::uint16_t Code = 0;
  double LtbValue = 0;  // the lateral buckling value of the check data
  bool SymmetricX = false, SymmetricY = false;
  std::uint8_t Kind = 0;
  int ProfileCount = 0;
  char FirstShape = 0;
  std::uint8_t FirstVariant = 0;
};
bool LateralBucklingApplies(const LtbSectionFacts& s);
bool IsSingleChannel(const LtbSectionFacts& s);
// The title "Lo=…  < …=L1max" and its sentence; none when L1max is not
// positive.
struct LtbTitle {
  bool Shown = false;
  std::string Title;
  std::uint16_t Sentence = 0;
};
LtbTitle LateralBucklingTitle(double lo, double l1max);
// The critical forces in items 312 and 314: Ncr,z and Ncr,y, or for a
// single channel symmetric about x the lateral buckling routine's pair.
struct CriticalForces {
  double Z = 0, Y = 0;
};
CriticalForces LtbCriticalForces(double ncrz, double ncry, double ltb0, double ltb1, bool singleChannelSymmetricX);
// λ̄L = 1.15·√(MR / Mcr); 0 without a critical moment.
double RelativeLtbSlenderness(double mr, double mcr);

// β of pages 7 and 9 (BetaX2, BetaX, BetaY): an entry up to 1 is stored
// negative (given); above 1 stores +1.0, which hands β back to the engine.
bool ApplyBeta(double& field, std::string_view text);
// A1, A2 and B (sign kept): the load case of the table is dropped and a
// typed λ̄L is computed again.
bool ApplyLtbCoefficient(MemberRecord& record, double MemberRecord::*field, std::string_view text);
bool ApplyLoadPoint(MemberRecord& record, std::string_view text);
// The coefficients taken from the table.
void TakeLtbCoefficients(MemberRecord& record, double a1, double a2, double b);

// Page 8: λ̄L given up to 3, stored negative.
bool ApplyGivenLtbSlenderness(MemberRecord& record, std::string_view text);
bool MechanisedWeldingOffered(char firstShape, std::uint8_t firstVariant, int profileCount, std::uint8_t sectionKind);
bool StaticLoadsOffered(std::int32_t sectionClass, int profileCount, std::uint8_t sectionKind);

// Page 9: the value of (58) about an axis against its limit 1 − Δ.
std::string InteractionText(double value, double delta);
// L1 [mm], stored as typed in magnitude.
bool ApplyBracingSpacing(MemberRecord& record, std::string_view text);
// The tapered template 7191 when the two ends' sections differ.
int CompressionBendingResource(int startSection, int endSection);

// Page 10 and 11: |V| / VR, empty without a resistance.
std::string ShearRatioText(double v, double resistance);

// Page 12.
// c: magnitude, at most the member length in mm.
bool ApplyLoadLength(MemberRecord& record, std::string_view text, double lengthM);
// a1: magnitude, at most a, at least 100 mm.
bool ApplyStiffenerSpacing(MemberRecord& record, std::string_view text);
// |P| against PRc: "120,5 < 180,0".
std::string BearingText(double p, double resistance, int digits);

// Page 14: the limit span / n (infinite for "Dowolne"), and the ratio text
// of a against it (empty for an infinite or zero limit: nothing checked).
double DeflectionAllowance(double span, double denominator);
std::string DeflectionRatioText(double value, double allowance);
// The span edits and ho keep their sign; true when the value changed.
bool ApplySpan(double& field, std::string_view text);

}  // namespace steeldes

/*
 * Decides what the resistance pages show and stores what is typed on them. The display rules work
 * on plain section facts and engine results, while the Apply functions parse an edit, bound it
 * where a limit exists, and write it only when it differs from the stored value. Several buckling
 * edits share LambdaLGiven: a negative value there is a typed slenderness, and changing the inputs
 * behind it puts 1.0 back. Ratios go through RatioText, so these pages word their comparisons like
 * the others.
 */
#include "steeldes/dialog/resistance_page_texts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "designpages/page_rules.h"
#include "framecalc/kernel/float_text.h"
#include "steeldes/dialog/page_table.h"

namespace steeldes {

using framecalc::kernel::FloatSign;
using framecalc::kernel::FloatToText;
using framecalc::kernel::TextToFloat;

namespace {

double Magnitude(std::string_view text) { return std::fabs(TextToFloat(text)); }

// The closed section the engine found secured against lateral buckling.
bool SecuredClosedSection(std::uint16_t code, double ltbValue) {
  // Only the low byte carries the closed-section mark, so the high byte is masked off first.
  return (code & 0xFF) == 14 && FloatSign(ltbValue) > 0;
}

}  // namespace

bool AnnealedOffered(char firstShape, std::uint8_t firstVariant, int profileCount, std::uint8_t sectionKind) {
  if (firstShape == 'S') return true;
  if ((firstShape == 'H' || firstShape == 'I') && firstVariant == 2 && profileCount == 1) return true;
  // Several profiles qualify only with a kind above 10, which is neither 0 nor one of the built-up
  // kinds 1 to 10.
  return profileCount > 1 && sectionKind > 10;
}

bool TorsionalBucklingShown(bool symmetricX, bool symmetricY, bool symmetricCentral, std::uint16_t sectionCode) {
  return (symmetricX || symmetricY || symmetricCentral) && sectionCode == 0;
}

// kForceNotComputed is a marker and not a force, so a result equal to it must not be displayed.
bool FlexuralTorsionalShown(double force) { return FloatSign(force - kForceNotComputed) != 0; }

std::string FlexuralTorsionalLabel(bool symmetricX) { return symmetricX ? "Ncr,xz" : "Ncr,yz"; }

bool EulerForceShown(double slenderness, double secondSlenderness) {
  return FloatSign(slenderness - secondSlenderness) == 0;
}

double LateralBucklingLength(const MemberRecord& record, double lengthM) {
  // A zero or negative stored length counts as not given, and the member's own length is used.
  return FloatSign(record.BucklingLengthOmega) > 0 ? record.BucklingLengthOmega : lengthM;
}

int LtbPageResource(double lo, double l1max, std::uint16_t sectionCode, double ltbValue) {
  // Lo is in metres and L1max in millimetres, hence the factor. Lo = 2 with L1max = 2500 gives 2 -
  // 2.5 < 0 and so the short template.
  if (FloatSign(lo - 0.001 * l1max) < 0) return kLtbShortTemplate;
  return SecuredClosedSection(sectionCode, ltbValue) ? kLtbShortTemplate : kLtbFullTemplate;
}

bool IsSingleChannel(const LtbSectionFacts& s) {
  return s.Kind == 0 && s.ProfileCount == 1 && s.FirstShape == 'U' && s.FirstVariant == 0;
}

// Two separate routes lead to true. The general one needs bending about X, J1 above J2, symmetry
// about Y and a permitted section code; a single plain channel qualifies without any of these.
bool LateralBucklingApplies(const LtbSectionFacts& s) {
  const bool codeAllows = s.Code == 0 || SecuredClosedSection(s.Code, s.LtbValue);
  if (s.BendsX && FloatSign(s.J1 - s.J2) > 0 && codeAllows && s.SymmetricY) return true;
  return IsSingleChannel(s);
}

LtbTitle LateralBucklingTitle(double lo, double l1max) {
  LtbTitle t;
  // Without a positive L1max there is nothing to compare, so the title is returned with its
  // defaults.
  if (FloatSign(l1max) <= 0) return t;
  const double lo1000 = lo * 1000;
  t.Shown = true;
  // Lo is the lateral buckling length: Lo with the index ω.
  t.Title = "LoĹ=" + FloatToText(8, 0, lo1000) + (lo1000 < l1max ? " < " : " > ") + FloatToText(8, 0, l1max) +
            "=L1max";
  t.Sentence = lo1000 <= l1max ? kLtbSecuredText : kLtbNotSecuredText;
  return t;
}

CriticalForces LtbCriticalForces(double ncrz, double ncry, double ltb0, double ltb1, bool singleChannelSymmetricX) {
  // The order is deliberate: ltb1 fills the first member of the result and ltb0 the second.
  if (singleChannelSymmetricX) return {ltb1, ltb0};
  return {ncrz, ncry};
}

double RelativeLtbSlenderness(double mr, double mcr) {
  // The guard keeps a zero or negative Mcr out of the division and a negative ratio out of the
  // root; such input gives 0. Otherwise Mr = 100 and Mcr = 400 give 1.15 · 0.5 = 0.575.
  if (FloatSign(mcr) <= 0 || mr < 0) return 0;
  return 1.15 * std::sqrt(mr / mcr);
}

// A typed β is stored with its sign turned: 0.6 becomes -0.6. Anything above 1 is first set to
// -1.0 and so ends as +1.0. The comparison takes the stored magnitude because an earlier typed
// value is negative.
bool ApplyBeta(double& field, std::string_view text) {
  double v = Magnitude(text);
  if (v > 1.0) v = -1.0;
  if (FloatSign(v - std::fabs(field)) == 0) return false;
  field = -v;
  return true;
}

// The member pointer lets one function serve any of the coefficient fields. A new value also
// clears the load case and overwrites a typed slenderness with 1.0, since both belonged to the old
// coefficients.
bool ApplyLtbCoefficient(MemberRecord& record, double MemberRecord::*field, std::string_view text) {
  const double value = TextToFloat(text);
  if (!designpages::EditValueChanged(value, record.*field)) return false;
  record.*field = value;
  record.LtbLoadCase = 0;
  record.LambdaLGiven = 1.0;
  return true;
}

bool ApplyLoadPoint(MemberRecord& record, std::string_view text) {
  const double value = TextToFloat(text);
  if (!designpages::EditValueChanged(value, record.LoadPointAo)) return false;
  record.LoadPointAo = value;
  record.LambdaLGiven = 1.0;
  return true;
}

// Writes without comparing and leaves LtbLoadCase untouched, so a caller that tracks the load case
// has to set it.
void TakeLtbCoefficients(MemberRecord& record, double a1, double a2, double b) {
  record.CoefA1 = a1;
  record.CoefA2 = a2;
  record.CoefB = b;
  record.LambdaLGiven = 1.0;
}

bool ApplyGivenLtbSlenderness(MemberRecord& record, std::string_view text) {
  const double v = std::min(Magnitude(text), 3.0);
  if (FloatSign(v - std::fabs(record.LambdaLGiven)) == 0) return false;
  // The minus sign marks the slenderness as typed; an entry of 5 is cut to 3 and stored as -3.
  record.LambdaLGiven = -v;
  return true;
}

bool MechanisedWeldingOffered(char firstShape, std::uint8_t firstVariant, int profileCount, std::uint8_t sectionKind) {
  static constexpr std::string_view kWelded = "HILTUZ";
  if (kWelded.find(firstShape) != std::string_view::npos && firstShape != 0 && firstVariant == 2) return true;
  if (firstShape == 'S') return true;
  return sectionKind == 0 && profileCount > 1;
}

bool StaticLoadsOffered(std::int32_t sectionClass, int profileCount, std::uint8_t sectionKind) {
  // A section of several profiles needs a kind other than 0, while a single profile passes with
  // any kind.
  return sectionClass < 3 && (profileCount == 1 || sectionKind != 0);
}

std::string InteractionText(double value, double delta) {
  // The limit is reduced by delta: with 0.1 it is 0.9, so 0.85 shows " < ". Equality shows " > ".
  const double limit = 1 - delta;
  return FloatToText(8, 3, value) + (limit > value ? " < " : " > ") + FloatToText(5, 3, limit);
}

bool ApplyBracingSpacing(MemberRecord& record, std::string_view text) {
  const double v = Magnitude(text);
  if (!designpages::EditValueChanged(v, record.BracingL1)) return false;
  record.BracingL1 = v;
  return true;
}

int CompressionBendingResource(int startSection, int endSection) { return startSection != endSection ? 7191 : 7190; }

std::string ShearRatioText(double v, double resistance) {
  // Returning an empty text here avoids dividing by a zero resistance.
  if (FloatSign(resistance) == 0) return {};
  return RatioText(std::fabs(v) / resistance);
}

bool ApplyLoadLength(MemberRecord& record, std::string_view text, double lengthM) {
  double v = Magnitude(text);
  // The load cannot be longer than the member: at 6 m an entry of 7000 becomes 6000. Cutting
  // before the comparison means that repeating such an entry changes nothing.
  if (lengthM * 1000 < v) v = lengthM * 1000;
  if (!designpages::EditValueChanged(v, record.LoadLengthC)) return false;
  record.LoadLengthC = v;
  return true;
}

// The counterpart of ApplyDistA: there a smaller a pulls a1 down, here a1 is cut to the current a.
bool ApplyStiffenerSpacing(MemberRecord& record, std::string_view text) {
  double v = Magnitude(text);
  if (!designpages::EditValueChanged(v, record.DistA1)) return false;
  if (v > record.DistA) v = record.DistA;
  if (v < 100.0) v = 100.0;
  record.DistA1 = v;
  return true;
}

std::string BearingText(double p, double resistance, int digits) {
  const double force = std::fabs(p);
  // The comparison uses the unrounded force, so two numbers that print alike can still show " < ";
  // exact equality shows " > ".
  return FloatToText(8, digits, force) + (force < resistance ? " < " : " > ") + FloatToText(8, digits, resistance);
}

double DeflectionAllowance(double span, double denominator) {
  // A zero denominator stands for no limit. The infinity tells DeflectionRatioText to show
  // nothing; a span of 6000 with denominator 250 allows 24.
  if (FloatSign(denominator) == 0) return std::numeric_limits<double>::infinity();
  return span / denominator;
}

std::string DeflectionRatioText(double value, double allowance) {
  // Without a limit ("Dowolne") or with the node at the base level nothing
  // is checked: no ratio is shown, so no pass either.
  if (std::isinf(allowance) || FloatSign(allowance) <= 0) return {};
  // The sign of the deflection is dropped: -12 against 24 gives 0.5 and passes.
  return RatioText(std::fabs(value) / allowance);
}

// Unlike most edits here this one keeps the sign and sets no bounds.
bool ApplySpan(double& field, std::string_view text) {
  const double value = TextToFloat(text);
  if (!designpages::EditValueChanged(value, field)) return false;
  field = value;
  return true;
}

}  // namespace steeldes

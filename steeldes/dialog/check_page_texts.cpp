/*
 * Turns section properties, strengths, positions and check results into the texts of the check
 * page, and turns typed text back into member record fields. The Apply functions return whether
 * they changed the field, so a caller can tell an edit from an untouched value. PositionsText and
 * ReadPositions share a space-separated format, and the two kappa functions are inverses that
 * ApplyKappa uses to compare and store. The remaining functions are small calculations that take
 * plain values and keep no state.
 */
#include "steeldes/dialog/check_page_texts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "designkernel/property_functions.h"
#include "designpages/page_rules.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"

namespace steeldes {

using framecalc::kernel::FloatSign;
using framecalc::kernel::FloatToText;
using framecalc::kernel::TextToFloat;

namespace {

constexpr std::string_view kLineBreak = "\n\r";

// Edits of this family take the magnitude of what was typed; the limits
// apply only once the value differs from the stored one.
bool ApplyLimited(double& field, std::string_view text, double low, double high) {
  const double typed = std::fabs(TextToFloat(text));
  if (!designpages::EditValueChanged(typed, field)) return false;
  // The inner max keeps the bounds in order, which std::clamp requires: a member 0.005 m long
  // gives an upper limit of 5 for a lower limit of 10, and the result is then 10.
  field = std::clamp(typed, low, std::max(low, high));
  return true;
}

}  // namespace

SectionPropertiesInput SectionPropertiesInputOf(const framecalc::sections::TPrzekroj& s) {
  SectionPropertiesInput in;
  in.A = s.Area;
  in.Jxg = s.Jx;
  in.Jyg = s.Jy;
  in.Jw = s.Jw;
  in.Jt = s.Jt;
  in.Xs = s.Xs;
  in.Ys = s.Ys;
  // The polar radius is taken about the shear centre. Jx + Jy = 900, Area = 100, Xs = 4 and Ys = 0
  // give sqrt(9 + 16) = 5. A section without area gets 0 instead of a division by zero.
  in.Is = s.Area > 0 ? std::sqrt((s.Jx + s.Jy) / s.Area + s.Xs * s.Xs + s.Ys * s.Ys) : 0;
  in.Mono1 = s.Rx;
  in.Mono2 = s.Ry;
  in.SymmetricX = s.SymX != 0;
  in.SymmetricY = s.SymY != 0;
  in.Code = static_cast<std::uint16_t>(s.ThinWalledError);
  return in;
}

std::string SectionPropertiesText(const SectionPropertiesInput& in, std::string_view closedText,
                                  std::string_view solidText) {
  std::string s = "Jxg=" + FloatToText(9, 1, in.Jxg) + "  Jyg=" + FloatToText(9, 1, in.Jyg) + "  " +
                  "A=" + FloatToText(9, 2, in.A);
  const double ix = in.A > 0 ? std::sqrt(in.Jxg / in.A) : 0;
  const double iy = in.A > 0 ? std::sqrt(in.Jyg / in.A) : 0;
  s += "  ix=" + FloatToText(8, 1, ix) + "  iy=" + FloatToText(8, 1, iy);
  // With an error code the text ends before the thin-walled values. Only the low byte selects a
  // message; codes other than 14 and 15 add none.
  if (in.Code != 0) {
    const int low = in.Code & 0xFF;
    if (low == 14) s += std::string(kLineBreak) + std::string(closedText);
    if (low == 15) s += std::string(kLineBreak) + std::string(solidText);
    return s;
  }
  s += "  Jw=" + FloatToText(9, 1, in.Jw) + "  Jt=" + FloatToText(9, 1, in.Jt);
  if (FloatSign(in.Xs) != 0) s += "  xs=" + FloatToText(7, 1, in.Xs);
  if (FloatSign(in.Ys) != 0) s += "  ys=" + FloatToText(7, 1, in.Ys);
  s += "  is=" + FloatToText(7, 1, in.Is);
  const char* r = nullptr;
  const char* b = nullptr;
  // The extra pair is labelled only for a section symmetric about exactly one axis; Mono1 always
  // follows the r label and Mono2 the b label, and a zero value is omitted.
  if (in.SymmetricY && !in.SymmetricX) {
    r = "  rx=";
    b = "  by=";
  } else if (in.SymmetricX && !in.SymmetricY) {
    r = "  ry=";
    b = "  bx=";
  }
  if (r != nullptr) {
    if (FloatSign(in.Mono1) != 0) s += r + FloatToText(7, 1, in.Mono1);
    if (FloatSign(in.Mono2) != 0) s += b + FloatToText(7, 1, in.Mono2);
  }
  return s;
}

std::string DimensionsFromDescription(std::string_view description) {
  // A description without the headings shows as it stands.
  const auto end = description.find("Charakterystyka:");
  std::string_view d = description.substr(0, end);
  const auto start = d.find("Wymiary:");
  if (start == std::string_view::npos) return std::string(d);
  // The extra 1 skips the single character after the heading, so "Wymiary: h=200" gives "h=200". A
  // heading at the very end puts `from` past the text, which the test below turns into an empty
  // string.
  const auto from = start + std::string_view("Wymiary:").size() + 1;
  return from < d.size() ? std::string(d.substr(from)) : std::string();
}

std::string OutlineDimensionsText(double height, double width) {
  return "h=" + FloatToText(8, 1, height) + "  s=" + FloatToText(8, 1, width);
}

bool SectionOfOneProfileKind(const framecalc::sections::TPrzekroj& s) {
  // Returning false for an empty section also keeps SectionDimensionsText from reading a first
  // profile that does not exist.
  if (s.Profiles.empty()) return false;
  const framecalc::sections::TProfil& first = *s.Profiles.front();
  for (const auto& p : s.Profiles)
    if (p->FKsztalt != first.FKsztalt || p->FNazwa != first.FNazwa) return false;
  return true;
}

std::string SectionDimensionsText(const framecalc::sections::TPrzekroj& s) {
  if (SectionOfOneProfileKind(s)) return DimensionsFromDescription(s.Profiles.front()->Describe());
  return OutlineDimensionsText(std::fabs(s.MaxY - s.MinY), std::fabs(s.MaxX - s.MinX));
}

std::string StrengthsText(double fd15, double fd17, double fd35, double fd41) {
  return "t<=16\t\tfd = " + FloatToText(4, 0, fd15) + std::string(kLineBreak) + "16<t<=30\tfd = " +
         FloatToText(4, 0, fd17) + std::string(kLineBreak) + "30<t<=40\tfd = " + FloatToText(4, 0, fd35) +
         std::string(kLineBreak) + "t>40\t\tfd = " + FloatToText(4, 0, fd41);
}

std::string ActiveGroupsText(std::uint32_t first, std::uint32_t second) {
  std::string s;
  for (char c = 'A'; c <= 'X'; ++c) {
    // Letter A uses bit 1 and X bit 24; bit 0 stands for no letter. With first = 6 and second = 4
    // the text is "Ab": both groups are set in first, and B is lowered because second has it too.
    const std::uint32_t bit = 1u << (c - 64);
    if ((first & bit) == 0) continue;
    s += (second & bit) != 0 ? static_cast<char>(c + ('a' - 'A')) : c;
  }
  return s;
}

std::string GoverningWallText(double wallNumber, std::uint8_t localStabilityState) {
  // Wall numbers count from 1, so anything lower means there is no wall to name.
  if (wallNumber >= 1 && localStabilityState != 1) return "(" + FloatToText(6, 0, wallNumber) + ")";
  return {};
}

std::string PositionsText(MemberRecord& record, double lengthM) {
  std::string s;
  for (int i = 1; i <= 5; ++i) {
    double& p = record.Points[static_cast<std::size_t>(i)];
    // A negative entry marks an unused position, the value ReadPositions fills in.
    if (FloatSign(p) < 0) continue;
    // The shortening is written back to the record, so building the text can change the stored
    // positions.
    if (p > lengthM) p = lengthM;
    std::string t = FloatToText(8, 3, p);
    t.erase(0, t.find_first_not_of(' '));
    // Zeros are stripped only after a decimal comma, otherwise 100 would shrink to 1. "2,500"
    // becomes "2,5" and "3,000" becomes "3".
    if (const auto comma = t.find(','); comma != std::string::npos) {
      while (t.back() == '0') t.pop_back();
      if (t.back() == ',') t.pop_back();
    }
    s += t + " ";
  }
  return s;
}

void ReadPositions(MemberRecord& record, std::string_view text) {
  for (int i = 1; i <= 5; ++i) record.Points[static_cast<std::size_t>(i)] = -1;
  int entry = 1;
  std::size_t pos = 0;
  while (entry <= 5 && pos < text.size()) {
    const auto next = std::min(text.find(' ', pos), text.size());
    // Entries are packed from index 1 in typed order; repeated spaces yield no entry, and text
    // after the fifth is ignored.
    if (next > pos) record.Points[static_cast<std::size_t>(entry++)] = TextToFloat(text.substr(pos, next - pos));
    pos = next + 1;
  }
}

std::string StressAgainstText(double stress, double limit) {
  // A stress equal to the limit shows " > ", as it does in ShearStressText.
  const double s = std::fabs(stress);
  return FloatToText(8, 1, s) + (s < limit ? " < " : " > ") + FloatToText(4, 0, limit);
}

std::string ShearStressText(double tau, double f15) {
  const double t = std::fabs(tau);
  const double limit = 0.58 * f15;
  return FloatToText(8, 1, t) + (limit > t ? " < " : " > ") + FloatToText(6, 1, limit);
}

bool EccentricConnectionOffered(char firstShape, int profileCount, std::uint8_t sectionKind) {
  const bool shape = firstShape == 'L' || firstShape == 'T' || firstShape == 'U';
  return shape && (profileCount == 1 || sectionKind != 0);
}

// Zero v gives kappa = 1 and a growing v brings it towards 0. Kappa 0.5 corresponds to v = 1 with
// sway and to v = 4 without.
double KappaOfRestraint(double v, bool sway) { return sway ? 1 / (1 + v) : 1 / (1 + v / 4); }

double RestraintOfKappa(double kappa, bool sway) {
  // Kappa near 0 has no finite v, so the constant stands in for the division.
  if (kappa <= 1e-20) return kNoRestraint;
  return sway ? 1 / kappa - 1 : 4 * (1 / kappa - 1);
}

bool ApplyKappa(MemberRecord& record, int plane, int which, std::string_view text) {
  std::array<double*, 3> v = plane == 1
                                 ? std::array<double*, 3>{&record.RestraintA1, &record.RestraintB1, &record.RestraintV1}
                                 : std::array<double*, 3>{&record.RestraintA2, &record.RestraintB2, &record.RestraintV2};
  const bool sway = which == 2;
  double kappa = std::fabs(TextToFloat(text));
  // A difference of up to 0.001 counts as no edit, so the stored v is not replaced by one
  // recomputed from rounded text.
  if (std::fabs(KappaOfRestraint(*v[static_cast<std::size_t>(which)], sway) - kappa) <= 0.001) return false;
  // Above 1 the inverse would give a negative v.
  kappa = std::min(kappa, 1.0);
  // The remainders select the two other entries: for which = 1 they are 2 and 0.
  const double otherA = *v[static_cast<std::size_t>((which + 1) % 3)];
  const double otherB = *v[static_cast<std::size_t>((which + 2) % 3)];
  // A member free at every end would not stand: full fixity then.
  if (FloatSign(kappa - 1) == 0 && FloatSign(otherA) == 0 && FloatSign(otherB) == 0) kappa = 0;
  *v[static_cast<std::size_t>(which)] = RestraintOfKappa(kappa, sway);
  return true;
}

bool ApplyMinimumValue(double& field, std::string_view text, double minimum) {
  // The minimum is applied before the comparison, unlike in ApplyLimited: with a minimum and a
  // field of 5, typing 3 reports no change.
  const double value = std::max(std::fabs(TextToFloat(text)), minimum);
  if (FloatSign(value - field) == 0) return false;
  field = value;
  return true;
}

bool ApplyBattenWidth(MemberRecord& record, std::string_view text, double lengthM) {
  // The limit is the member length in mm but at most 1000: 0.6 m allows 600, 3 m allows 1000.
  return ApplyLimited(record.BattenWidth, text, 10, std::min(1000 * lengthM, 1000.0));
}

bool ApplyBattenThickness(MemberRecord& record, std::string_view text) {
  return ApplyLimited(record.BattenThickness, text, 1, 100);
}

bool ApplyConnectorSpacing(MemberRecord& record, std::string_view text, double lengthM) {
  return ApplyLimited(record.DistA, text, 10, 1000 * lengthM);
}

ConnectorAxes ConnectorAxesOf(std::uint8_t sectionKind, double firstY, double secondY, double angle) {
  if (sectionKind == 9) return {true, true};
  if (sectionKind == 10) return {true, false};
  const bool sameY = FloatSign(firstY - secondY) == 0;
  const bool turned = FloatSign(angle) != 0;
  // Outside kinds 9 and 10 exactly one axis is returned. Different y with a zero angle makes both
  // flags false, hence equal, and selects x; equal y with a zero angle selects the other.
  const bool x = sameY == turned;  // different y unturned, or equal y turned
  return {x, !x};
}

double BattenMomentResistance(double width, double thickness, double fd) {
  // The elastic modulus in mm³ times MPa gives Nmm, and 1e-6 makes it kNm: 100 by 10 at fd = 215
  // is about 3.58 kNm.
  return width * width * thickness / 6 * fd * 1e-6;
}

LacingRow LacingRowOf(double n, double length, double area, double radius, double netArea, double fd) {
  LacingRow row;
  // Length is in mm and radius in cm, so 2000 and 2 give a slenderness of 100; at fd = 215 the
  // next line divides that by 84, about 1.19.
  row.Lambda = radius > 0 ? length / radius / 10 : 0;
  row.LambdaBar = fd > 0 ? row.Lambda / (84 * std::sqrt(215 / fd)) : 0;
  row.Phi = designkernel::BucklingCoefficient('c', row.LambdaBar);
  // Area in cm² times MPa over 10 is kN: 10 cm² at 215 gives 215 kN before Phi.
  const double buckling = row.Phi * area * fd / 10;
  const double net = fd * netArea / 10;
  // The sign of n is dropped, so tension and compression are both measured against the buckling
  // and the net resistance. A resistance of zero contributes 0 to the maximum.
  row.Utilisation = std::max(buckling > 0 ? std::fabs(n) / buckling : 0, net > 0 ? std::fabs(n) / net : 0);
  return row;
}

}  // namespace steeldes

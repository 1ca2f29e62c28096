/*
 * Turns the chosen deflection limit into text and a value, compares deflections with it, and fills
 * the deflection chapter. A divisor of 0 means no limit; DeflectionLimitValue carries that on as
 * an empty optional, which the page text reads as infinity and the chapter as empty fields. The
 * deflections themselves come from the results record.
 */
#include "timbdesold/dialog/pages/deflection_page.h"

#include <limits>

#include "framecalc/kernel/float_text.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/checks/member_checks.h"
#include "timbdesold/report/report_text.h"

namespace timbdesold::pages {

namespace fk = framecalc::kernel;

namespace {
// The steel program owns texts 768 on with its own list of limits; the
// timber list is its own.
constexpr const char* kAnyLimit = "Dowolne";
}  // namespace

std::string DeflectionLimitText(int index) {
  const int divisor = DeflectionLimitDivisor(index);
  return divisor == 0 ? std::string(kAnyLimit) : "L/" + std::to_string(divisor);
}

// The zero divisor is caught before the division. A span of 6000 with a divisor of 300 gives 20,
// in the span's own unit.
std::optional<double> DeflectionLimitValue(double span, int index) {
  const int divisor = DeflectionLimitDivisor(index);
  if (divisor == 0) return std::nullopt;
  return span / divisor;
}

// Infinity stands in for a missing limit, so a finite deflection always shows " < ". A deflection
// equal to a real limit shows " > ".
std::string DeflectionConditionText(double f, std::optional<double> limit) {
  const double l = limit.value_or(std::numeric_limits<double>::infinity());
  return fk::FloatToText(8, 1, f) + (f < l ? " < " : " > ") + fk::FloatToText(8, 1, l);
}

void WriteDeflectionChapter(std::string& text, const framecalc::sections::TMaterial* material, const TDaneDrewna& d,
                            const TWynikiDrewna& w, const DeflectionChapter& data,
                            const report::PictureContext& pictures) {
  using report::Num;
  using report::ReplaceFields;
  using report::ResolveBlocks;
  const int D = data.Digits, kind = data.SectionKind;
  const double k1 = d.MoistureClass == 3 ? 0.85 : 1;
  // The two reductions multiply in $k$: moisture class 3 with raised temperature gives 0.85 · 0.8
  // = 0.68.
  const double k2 = d.HasCondition(kConditionRaisedTemperature) ? 0.8 : 1;
  // Swapped to the section's axes, so that $Iredx$ and $EIx$ keep to x when the principal axes are
  // not the profile's own.
  const double iredX = w.AxesAligned ? w.IredX : w.IredY, iredY = w.AxesAligned ? w.IredY : w.IredX;
  const double em = material != nullptr ? MemberEmean(d, *material) : 0;
  const std::optional<double> limit = DeflectionLimitValue(d.DeflectionSpan, d.DeflectionLimit);
  // A direction's comparison is opened only when a limit exists and its deflection is not zero.
  const bool ugX = limit && fk::FloatSign(w.fxMax) != 0, ugY = limit && fk::FloatSign(w.fyMax) != 0;
  ResolveBlocks(text, "OdCiec", d.DeflectionFromChord != 0);
  // Kind 18 opens both blocks; kinds 15 to 17 open exactly one of them, chosen by AxesAligned.
  ResolveBlocks(text, "RedX", kind == 18 || (kind >= 15 && kind <= 17 && w.AxesAligned));
  ResolveBlocks(text, "RedY", kind == 18 || (kind >= 15 && kind <= 17 && !w.AxesAligned));
  ResolveBlocks(text, "UgX", ugX);
  ResolveBlocks(text, "UgY", ugY);
  ResolveBlocks(text, "UgXY", ugX && ugY);
  ReplaceFields(text, "$fy$", Num(8, 1, w.fyMax));
  ReplaceFields(text, "$fx$", Num(8, 1, w.fxMax));
  ReplaceFields(text, "$SGU$", Num(8, 0, DeflectionLimitDivisor(d.DeflectionLimit)));
  ReplaceFields(text, "$L$", Num(8, 0, d.DeflectionSpan));
  ReplaceFields(text, "$k1$", Num(8, 2, k1));
  ReplaceFields(text, "$k2$", Num(8, 2, k2));
  ReplaceFields(text, "$k$", Num(8, 2, k1 * k2));
  ReplaceFields(text, "$Em$", Num(8, 0, em));
  ReplaceFields(text, "$Iredx$", Num(8, 1, iredX));
  ReplaceFields(text, "$Iredy$", Num(8, 1, iredY));
  // With the modulus in MPa and the inertia in cm⁴ the factor gives kNm²: 10000 · 5000 · 0.00001 =
  // 500. Without a material the modulus is 0 and so is the stiffness.
  ReplaceFields(text, "$EIx$", Num(12, D, em * iredX * 0.00001));
  ReplaceFields(text, "$EIy$", Num(12, D, em * iredY * 0.00001));
  // Without a limit there is nothing to compare with: the fields go empty
  // rather than stay in the text.
  const auto relation = [&](double f) {
    return limit ? Num(8, 1, f) + (f < *limit ? " < " : " > ") + Num(8, 1, *limit) : std::string();
  };
  ReplaceFields(text, "$fgr$", limit ? Num(8, 1, *limit) : "");
  ReplaceFields(text, "$WarSGUx$", relation(w.fxMax));
  ReplaceFields(text, "$WarSGUy$", relation(w.fyMax));
  ReplaceFields(text, "$War35$", relation(w.fMax));
  // The root is only spelled out; the combined deflection compared in $War35$ is fMax from the
  // results. Components 5 and 12 would stand for 13.
  const std::string radicand = " " + Num(12, D, w.fxMax) + std::string(report::kSquared) + " + " +
                               Num(12, D, w.fyMax) + std::string(report::kSquared) + " ";
  ReplaceFields(text, "$W35$", report::RootToRtfPicture(pictures, std::nullopt, radicand, std::nullopt));
}

}  // namespace timbdesold::pages

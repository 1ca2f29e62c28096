/*
 * Turns typed batten counts and lengths into values to store, words the stress and fastener
 * conditions for display, and fills the batten block of the report. The small functions keep no
 * state and hand back a value or a text. The chapter writer edits the caller's string in place: it
 * settles the conditional blocks, derives a few lengths and factors, then replaces each $name$
 * field by a number or a formula picture. Stresses and forces come ready from the checks' results;
 * the limit m·Rdm is worked out here from the material.
 */
#include "timbdesold/dialog/pages/batten_page.h"

#include <algorithm>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/section.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/report/report_text.h"

namespace timbdesold::pages {

namespace fk = framecalc::kernel;

// The range is tested before the cast, because a double outside 16 bits has no defined conversion;
// NaN and infinity are refused by the same line. The comparison with the stored count comes before
// the raise to the least, so a stored 0 typed again as 0 gives no count even when the least is 2.
// With 4 stored and a least of 2, typing -2.5 gives 3 and typing 1 gives 2.
TypedCount TypedBattenCount(double typed, std::int16_t stored, std::int16_t least) {
  const double count = std::round(std::fabs(typed));
  if (!std::isfinite(count) || count > kBattenCountMax) return {.Count = std::nullopt, .Refused = true};
  if (fk::FloatSign(count - stored) == 0) return {};
  return {.Count = static_cast<std::int16_t>(std::max<double>(count, least)), .Refused = false};
}

// Zero is accepted as a length, which matters for the spacing, where the chapter reads 0 as the
// whole bar. A value that is not finite gives none just as an unchanged one does, so the result
// alone does not tell the two apart.
std::optional<double> TypedBattenLength(double typed, double stored) {
  const double length = std::fabs(typed);
  if (!std::isfinite(length) || fk::FloatSign(length - stored) == 0) return std::nullopt;
  return length;
}

BattenControls BattenControlsOf(int kind) {
  BattenControls c;
  c.GroupIV = kind == 23 || kind == 24;
  c.Label100 = c.GroupIV ? "t :" : "mm";
  return c;
}

// The blank is decided first, so the limit is compared only with a finite stress. That comparison
// is strict and has no tolerance: 10 against 10 gives " > ".
std::string BattenStressText(double sigma, double limit, int digits) {
  if (fk::FloatSign(sigma) < 0 || !std::isfinite(sigma)) return " ";
  return fk::FloatToText(12, digits, sigma) + (sigma < limit ? " < " : " > ") + fk::FloatToText(12, digits, limit);
}

// Both forces are scaled to N before the test and the comparison: 0.45 and 0.6 kN read as 450 <
// 600. Equal forces give " > ".
std::string FastenerForceText(double nmax, double f1, int digits) {
  const double n = nmax * 1000, f = f1 * 1000;
  if (fk::FloatSign(n) < 0 || !std::isfinite(n)) return " ";
  return fk::FloatToText(12, digits, n) + (f > n ? " < " : " > ") + fk::FloatToText(12, digits, f);
}

// Fields are worked out for every kind, also when the block that uses them was dropped, which is
// why a missing profile, material or fastener force has a fallback value below.
void WriteBattenChapter(std::string& text, const framecalc::sections::TPrzekroj& section, const TDaneDrewna& d,
                        const TWynikiDrewna& w, const BattenChapter& data, const report::PictureContext& pictures) {
  using report::Num;
  using report::ReplaceFields;
  using report::ResolveBlocks;
  const int D = data.Digits, kind = section.Kind;
  const bool vx = report::TermShown(w.Vx, D), vy = report::TermShown(w.Vy, D);
  // The bolts flag counts only for group III; one left set in the record of a kind 23 or 24 member
  // has no effect.
  const bool bolts = (kind == 21 || kind == 22) && d.BattenBolts != 0;
  const double lambdaRed = w.LambdaRedX;
  // A slenderness of exactly 30 belongs to the next block, not to this one. From 60 upwards
  // neither of the two conditions holds.
  ResolveBlocks(text, "lbd30_60", lambdaRed > 30 && lambdaRed < 60);
  ResolveBlocks(text, "lbd30", lambdaRed <= 30);
  ResolveBlocks(text, "ScinanieX", vx);
  ResolveBlocks(text, "ScinanieY", vy);
  ResolveBlocks(text, "ScinanieXY", vx && vy);
  ResolveBlocks(text, "Sciskanie", w.HasCompression);
  ResolveBlocks(text, "2G", kind == 21 || kind == 23);
  ResolveBlocks(text, "Zew", kind == 23 || kind == 24);
  ResolveBlocks(text, "Sruby", bolts);
  const std::string times(report::kTimes), squared(report::kSquared), cubed(report::kCubed);
  // Only the first profile is asked, so the order of the profiles matters. An empty section gives
  // 0, which also makes fi 0 below.
  const double t0 = section.Profiles.empty() ? 0 : section.Profiles.front()->Fh;
  const double lambda = w.LambdaRedX;
  // Length in mm over λ·t0, guarded against a zero product. A 3 m bar with λ 50 and t0 60 gives
  // 3000 / 3000 = 1.
  const double fi = lambda * t0 != 0 ? data.LengthM * 1000 / (lambda * t0) : 0;
  // The shear loses its sign before VdX is added, so a negative shear cannot cancel the addition:
  // -4 and 1 give 5. AxesAligned chooses which of the two shears counts.
  const double qa = std::fabs(w.AxesAligned ? w.Vy : w.Vx) + w.VdX;
  // A stored spacing of 0 stands for the bar's length.
  const double l1 = fk::FloatSign(d.BattenSpacing) == 0 ? data.LengthM * 1000 : d.BattenSpacing;
  const double t = d.BattenThickness, l2 = d.BattenLength;
  // Without a material the limit m·Rdm becomes 0, and the stress line then reads " > " for a
  // stress of zero or more.
  double m0 = 1, rdm = 0;
  if (w.Material != nullptr) {
    m0 = WorkConditionFactor(d, *w.Material, false);
    rdm = MemberRdm(d, *w.Material);
  }
  // When this is false, $War69$ gets the RTF escape of the dash U+2014; its question mark is the
  // fallback character for readers without Unicode.
  const bool fastenerForce = fk::FloatSign(w.Nfast) >= 0 && std::isfinite(w.Nfast);
  // An unbounded component is replaced by 0 so that the fields and the root formula still show
  // numbers.
  const double nv = std::isfinite(w.Nv) ? w.Nv : 0, nm = std::isfinite(w.Nm) ? w.Nm : 0;
  ReplaceFields(text, "$xa$", Num(8, 3, w.X));
  ReplaceFields(text, "$xb$", Num(8, 3, data.LengthM - w.X));
  ReplaceFields(text, "$NN$", Num(12, D, std::fabs(w.N)));
  ReplaceFields(text, "$|NN|$", Num(12, D, std::fabs(w.N)));
  ReplaceFields(text, "$Qx$", Num(12, D, std::fabs(w.Vx)));
  ReplaceFields(text, "$Qy$", Num(12, D, std::fabs(w.Vy)));
  ReplaceFields(text, "$Qw$", Num(12, D, std::fabs(w.VdX)));
  ReplaceFields(text, "$Ixg$", Num(8, 1, section.J1));
  ReplaceFields(text, "$Iyg$", Num(8, 1, section.J2));
  ReplaceFields(text, "$lbdRedC$", Num(8, 2, lambda));
  ReplaceFields(text, "$kw$", Num(8, 3, w.KwX));
  ReplaceFields(text, "$F1$", Num(8, 1, w.F1 * 1000));
  ReplaceFields(text, "$F1_$", Num(12, D, w.F1a * 1000));
  ReplaceFields(text, "$F2_$", Num(12, D, w.F1b * 1000));
  ReplaceFields(text, "$n6$", Num(8, 1, 1));
  ReplaceFields(text, "$t$", Num(8, 1, t0));
  ReplaceFields(text, "$d$", Num(8, 1, d.ConnectorDiameter));
  ReplaceFields(text, "$e1$", Num(8, 1, d.ConnectorSpacing));
  ReplaceFields(text, "$s1min$", Num(8, 1, w.sFast));
  ReplaceFields(text, "$s3min$", Num(8, 1, 4 * d.ConnectorDiameter));
  ReplaceFields(text, "$fi$", Num(8, 3, fi));
  ReplaceFields(text, "$psi$", Num(8, 3, w.psi));
  ReplaceFields(text, "$Fv$", Num(8, 3, w.Fv));
  ReplaceFields(text, "$M1$", Num(8, 3, w.Mbatten));
  ReplaceFields(text, "$gp$", Num(8, 1, t / 10));
  ReplaceFields(text, "$hp$", Num(8, 1, l2 / 10));
  // t·l2²/6 in mm³, times 0.001 for cm³, doubled for kinds 23 and 24. With t 40 and l2 150 that is
  // 150 cm³, or 300 when doubled.
  ReplaceFields(text, "$Wp$", Num(8, 2, t * l2 * l2 / 6 * 0.001 * (kind == 23 || kind == 24 ? 2 : 1)));
  ReplaceFields(text, "$Nv$", Num(12, D, nv * 1000));
  ReplaceFields(text, "$Nm$", Num(12, D, nm * 1000));
  ReplaceFields(text, "$n$", Num(8, 0, static_cast<double>(d.BattenN) * d.BattenM));
  // The fictitious shear of the compressed member, N / (60·kw), scaled by λ/60
  // or halved below λ 60.
  ReplaceFields(text, "$W61_1$", report::FractionToRtfPicture(pictures, std::nullopt, Num(12, D, std::fabs(w.N)),
                                                              "60" + times + Num(8, 3, w.KwX), std::nullopt));
  ReplaceFields(text, "$W61_2$", report::FractionToRtfPicture(pictures, std::nullopt, Num(8, 2, std::fabs(lambdaRed)),
                                                              "60", std::nullopt));
  ReplaceFields(text, "$W66$", report::FractionToRtfPicture(pictures, std::nullopt, Num(8, 0, data.LengthM * 1000),
                                                            Num(8, 2, lambda) + times + Num(8, 1, t0), std::nullopt));
  ReplaceFields(text, "$W65$", report::FractionToRtfPicture(pictures, std::nullopt,
                                                            "12" + times + Num(8, 3, fi) + squared + " - 1",
                                                            "12" + times + Num(8, 3, fi) + squared, std::nullopt));
  ReplaceFields(text, "$W63$", report::FractionToRtfPicture(pictures, std::nullopt,
                                                            Num(12, D, qa) + times + Num(8, 1, l1),
                                                            Num(8, 1, w.aBranch), " " + times + Num(8, 3, w.psi)));
  ReplaceFields(text, "$W64$", report::FractionToRtfPicture(pictures, "0,5" + times + " ",
                                                            Num(12, D, qa) + times + Num(8, 1, l1),
                                                            Num(8, 1, w.aBranch), std::nullopt));
  // The factor 0.001 brings aBranch from mm to m. With Fv 6 and aBranch 200 this formula stands
  // for 6·0.2/2 = 0.6 and the next one for 2·6·0.2/3 = 0.8.
  ReplaceFields(text, "$W67$", report::FractionToRtfPicture(pictures, std::nullopt,
                                                            Num(8, 3, w.Fv) + times + Num(8, 3, 0.001 * w.aBranch),
                                                            "2", std::nullopt));
  ReplaceFields(text, "$W68$", report::FractionToRtfPicture(pictures, std::nullopt,
                                                            "2" + times + Num(8, 3, w.Fv) + times +
                                                                Num(8, 3, 0.001 * w.aBranch),
                                                            "3", std::nullopt));
  // Only the terms are set in the picture, and no result is computed from them; the value of F1 is
  // printed from the results. A diameter of 4 with m 1 reads 625·4²·1 over 10+4.
  ReplaceFields(text, "$W2$", report::FractionToRtfPicture(
                                  pictures, std::nullopt,
                                  "625" + times + Num(8, 1, d.ConnectorDiameter) + squared + times + Num(8, 2, m0),
                                  "10+" + Num(8, 1, d.ConnectorDiameter), std::nullopt));
  ReplaceFields(text, "$W72$", report::FractionToRtfPicture(pictures, std::nullopt,
                                                            Num(8, 3, w.Mbatten) + times + Num(8, 1, w.rMax),
                                                            "2" + times + Num(8, 1, w.SumR2), " " + times + "10" + cubed));
  // The two components are combined at right angles, in N: 300 and 400 stand for 500.
  ReplaceFields(text, "$W69$", report::RootToRtfPicture(pictures, std::nullopt,
                                                        " " + Num(12, D, nv * 1000) + squared + " + " +
                                                            Num(12, D, nm * 1000) + squared + " ",
                                                        std::nullopt));
  ReplaceFields(text, "$Rdm$", Num(8, 1, rdm));
  ReplaceFields(text, "$m$", Num(8, 2, m0));
  const double limit = rdm * m0;
  ReplaceFields(text, "$War1$", Num(12, D, w.SigmaBatten) + (w.SigmaBatten < limit ? " < " : " > ") +
                                    Num(12, D, limit));
  // Without a fastener force (too few fasteners) the line says so by a dash.
  ReplaceFields(text, "$War69$", fastenerForce ? Num(12, D, w.Nfast * 1000) +
                                                     (w.F1 * 1000 > w.Nfast * 1000 ? " < " : " > ") +
                                                     Num(12, D, w.F1 * 1000)
                                               : std::string("\\u8212?"));
}

}  // namespace timbdesold::pages

/*
 * Decides whether lateral stability matters for a section's proportions, words a bending condition
 * for the page, and fills the bending chapter of the report. The chapter writer works on the
 * caller's string in place, settling the conditional blocks first and the $name$ fields after.
 * Moments, stresses and section moduli are taken from the results, while the limits are built here
 * from the record's factors and the governing timber.
 */
#include "timbdesold/dialog/pages/bending_page.h"

#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/resource_text.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/report/check_pictures.h"
#include "timbdesold/report/report_text.h"

namespace timbdesold::pages {

namespace fk = framecalc::kernel;

// The comparison is exact: a width of 50 with a depth of 200 gives false, and a depth of 201 gives
// true when bent about x.
bool StabilityApplies(bool bendingX, bool bendingY, double b, double h) {
  return (bendingX && 4 * b < h) || (bendingY && 4 * h < b);
}

std::string BendingConditionText(double sigma, double limit, int digits) {
  return fk::FloatToText(8, digits, sigma) + (sigma <= limit ? " < " : " > ") + fk::FloatToText(8, digits, limit);
}

void WriteBendingChapter(std::string& text, const TDaneDrewna& d, const TWynikiDrewna& w, const BendingChapter& data,
                         const report::PictureContext& pictures) {
  using report::Num;
  using report::ReplaceFields;
  using report::ResolveBlocks;
  const int D = data.Digits;
  const double h = w.hDepth, b = w.bWidth, lm = w.LambdaM;
  // Proportions beyond four with the comparison tolerance; a zero side
  // makes its ratio unbounded only when the other side is not zero.
  const auto deeper = [](double a, double c) { return c != 0 ? fk::FloatSign(a / c - 4) > 0 : a > 0; };
  ResolveBlocks(text, "Klejone300", d.Glued != 0 && fk::FloatSign(h - 300) >= 0);
  // Both ends belong to this block, so 1.4 selects kst2 and not kst3. Below 0.75 neither is
  // chosen.
  ResolveBlocks(text, "kst2", fk::FloatSign(lm - 0.75) >= 0 && fk::FloatSign(lm - 1.4) <= 0);
  ResolveBlocks(text, "kst3", fk::FloatSign(lm - 1.4) > 0);
  ResolveBlocks(text, "Ps", d.LoadLevel == 1);
  ResolveBlocks(text, "Pg", d.LoadLevel == 0);
  ResolveBlocks(text, "Pd", d.LoadLevel == 2);
  // A moment that rounds to zero at the page's digits drops its block: 0.0004 at three digits
  // does. The stability blocks go by HasMx and HasMy instead, not by these rounded values.
  const bool mx = designkernel::RoundToDigits(D, w.Mx) != 0, my = designkernel::RoundToDigits(D, w.My) != 0;
  const bool statX = w.HasMx && deeper(h, b), statY = w.HasMy && deeper(b, h);
  ResolveBlocks(text, "ZginanieX", mx);
  ResolveBlocks(text, "ZginanieY", my);
  ResolveBlocks(text, "ZginanieXY", mx && my);
  ResolveBlocks(text, "Stat", statX || statY);
  ResolveBlocks(text, "StatX", statX);
  ResolveBlocks(text, "StatY", statY);
  // Without a material both limits are 0 and the slenderness picture receives zero moduli.
  double m = 1, rdm = 0, emin = 0, emean = 0, gmean = 0;
  if (w.Material != nullptr) {
    m = WorkConditionFactor(d, *w.Material, false);
    rdm = MemberRdm(d, *w.Material);
    emin = MemberEmin(d, *w.Material);
    emean = MemberEmean(d, *w.Material);
    gmean = MemberGmean(d, *w.Material);
  }
  // The stability limit is the plain one reduced by Kst and kh: Kst 0.8, kh 1, m 1 and Rdm 13 give
  // 10.4 against 13.
  const double limit = m * rdm, limitSt = d.Kst * w.kh * m * rdm;
  ReplaceFields(text, "$xa$", Num(8, 3, w.X));
  ReplaceFields(text, "$xb$", Num(8, 3, data.LengthM - w.X));
  ReplaceFields(text, "$Mx$", Num(12, D, w.Mx));
  ReplaceFields(text, "$My$", Num(12, D, w.My));
  ReplaceFields(text, "$Wx$", Num(8, 1, w.Wx));
  ReplaceFields(text, "$Wy$", Num(8, 1, w.Wy));
  ReplaceFields(text, "$Wxn$", Num(8, 1, w.Wxn));
  ReplaceFields(text, "$Wyn$", Num(8, 1, w.Wyn));
  ReplaceFields(text, "$h$", Num(8, 1, h));
  ReplaceFields(text, "$kh$", Num(8, 3, w.kh));
  ReplaceFields(text, "$kst$", Num(8, 3, std::abs(d.Kst)));
  // The beam type is an offset into consecutive string resources, type 2 being string 786, so
  // those strings must keep the order of the types.
  ReplaceFields(text, "$TypBelkiZW$", fk::LoadResText(static_cast<std::uint16_t>(784 + d.BeamType)));
  ReplaceFields(text, "$ldl$", Num(8, 2, w.BetaLT));
  ReplaceFields(text, "$LL$", Num(8, 1, d.LtbLength * 1000));
  ReplaceFields(text, "$Ld$", Num(8, 1, w.ld));
  ReplaceFields(text, "$lbdm$", Num(8, 3, lm));
  ReplaceFields(text, "$Rdm$", Num(8, 1, rdm));
  ReplaceFields(text, "$m$", Num(8, 2, m));
  // The report states a relation that holds only below the limit.
  ReplaceFields(text, "$War6st$", Num(12, D, w.SigmaLT) + (w.SigmaLT < limitSt ? " < " : " > ") + Num(12, D, limitSt));
  // A zero moment leaves the other direction out of the stress formula; $W6$ below passes both
  // moments.
  ReplaceFields(text, "$W6x$", report::BendingStressPicture(pictures, w.Mx, w.Wxn, 0, w.Wyn));
  ReplaceFields(text, "$W6y$", report::BendingStressPicture(pictures, 0, w.Wxn, w.My, w.Wyn));
  ReplaceFields(text, "$War6$", Num(12, D, w.SigmaM) + (w.SigmaM < limit ? " < " : " > ") + Num(12, D, limit));
  ReplaceFields(text, "$W6$", report::BendingStressPicture(pictures, w.Mx, w.Wxn, w.My, w.Wyn));
  ReplaceFields(text, "$W11$", report::LateralSlendernessPicture(pictures, w.ld, h, rdm, b, emin, emean, gmean));
}

}  // namespace timbdesold::pages

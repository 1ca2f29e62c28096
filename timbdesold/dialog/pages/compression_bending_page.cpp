/*
 * Prepares compression-with-bending results for the page and fills their report chapter. The
 * chapter writer settles the bending blocks, takes the section's x and y buckling values from
 * DirectionsOf and the strengths from CompressionLimitsOf, then replaces fields in the caller's
 * text. Stresses, areas and moduli arrive finished in the results record; the limit,
 * eccentricities and reduction factors are worked out here.
 */
#include "timbdesold/dialog/pages/compression_bending_page.h"

#include <algorithm>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/section.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/report/check_pictures.h"
#include "timbdesold/report/report_text.h"

namespace timbdesold::pages {

namespace fk = framecalc::kernel;

// Whole triples are swapped, so Kw, KE and Lambda of one direction stay together. With KwX 0.8,
// KwY 0.5 and the axes not aligned, X.Kw is 0.5 and Y.Kw is 0.8.
SectionDirections DirectionsOf(const TWynikiDrewna& w) {
  const DirectionValues first{w.KwX, w.BetaX, w.LambdaRedX}, second{w.KwY, w.BetaY, w.LambdaRedY};
  return w.AxesAligned ? SectionDirections{first, second} : SectionDirections{second, first};
}

// The unrounded values are compared, so two numbers that print alike can still show either sign.
std::string CompressionBendingConditionText(double sigma, double limit, int digits) {
  return fk::FloatToText(8, digits, sigma) + (sigma < limit ? " < " : " > ") + fk::FloatToText(8, digits, limit);
}

// Without a governing timber the defaults stay, which makes the limit m·Rdc zero.
CompressionLimits CompressionLimitsOf(const TDaneDrewna& d, const TWynikiDrewna& w) {
  CompressionLimits l;
  if (w.Material == nullptr) return l;
  l.m = WorkConditionFactor(d, *w.Material, false);
  l.Rdc = MemberRdc(d, *w.Material);
  l.Rdm = MemberRdm(d, *w.Material);
  l.Rc = MemberRcBuckling(d, *w.Material);
  return l;
}

void WriteCompressionBendingChapter(std::string& text, const framecalc::sections::TPrzekroj& section,
                                    const TDaneDrewna& d, const TWynikiDrewna& w,
                                    const CompressionBendingChapter& data, const report::PictureContext& pictures) {
  using report::Num;
  using report::ReplaceFields;
  const int D = data.Digits;
  report::ResolveBlocks(text, "ZginanieX", w.HasMx);
  report::ResolveBlocks(text, "ZginanieY", w.HasMy);
  report::ResolveBlocks(text, "ZginanieXY", w.HasMx && w.HasMy);
  const SectionDirections s = DirectionsOf(w);
  const CompressionLimits l = CompressionLimitsOf(d, w);
  const double limit = l.m * l.Rdc;
  const double a = section.Area;
  const auto condition = [&](double sigma) {
    return Num(12, D, sigma) + (sigma < limit ? " < " : " > ") + Num(12, D, limit);
  };
  ReplaceFields(text, "$xa$", Num(8, 3, w.X));
  ReplaceFields(text, "$xb$", Num(8, 3, data.LengthM - w.X));
  ReplaceFields(text, "$NN$", Num(12, D, w.N));
  ReplaceFields(text, "$|NN|$", Num(12, D, std::fabs(w.N)));
  ReplaceFields(text, "$FF$", Num(8, 1, a));
  ReplaceFields(text, "$An$", Num(8, 1, w.An));
  ReplaceFields(text, "$Ad$", Num(8, 1, w.Ad));
  ReplaceFields(text, "$Mx$", Num(12, D, w.Mx));
  ReplaceFields(text, "$My$", Num(12, D, w.My));
  ReplaceFields(text, "$|Mx|$", Num(12, D, std::fabs(w.Mx)));
  ReplaceFields(text, "$|My|$", Num(12, D, std::fabs(w.My)));
  ReplaceFields(text, "$Wx$", Num(8, 1, w.Wx));
  ReplaceFields(text, "$Wy$", Num(8, 1, w.Wy));
  ReplaceFields(text, "$Wxn$", Num(8, 1, w.Wxn));
  ReplaceFields(text, "$Wyn$", Num(8, 1, w.Wyn));
  // An absent bending direction has no eccentricity, radius or reduction
  // factor: its fields stay empty rather than show unrelated numbers.
  const double nE = w.N == 0 ? 1e10 : w.N, nR = w.N == 0 ? 1e20 : w.N;
  ReplaceFields(text, "$rx$", w.HasMx && a != 0 ? Num(8, 2, w.Wx / a) : "");
  // With N at zero the divisor is 1e10, so the field prints zero instead of dividing by zero.
  // Otherwise a moment of 2 and a force of 50 give 2 / 50 · 100 = 4.00.
  ReplaceFields(text, "$ex$", w.HasMx ? Num(8, 2, std::fabs(w.Mx) / std::fabs(nE) * 100) : "");
  ReplaceFields(text, "$ey$", w.HasMy ? Num(8, 2, std::fabs(w.My) / std::fabs(nE) * 100) : "");
  const auto reduction = [&](double moment, double modulus, double lambda) {
    // A zero modulus or slenderness would divide by zero, so the field is emptied. Moment 2, force
    // 50, area 150, modulus 500 and slenderness 60 give 1 - 7.5 · 0.02 = 0.850.
    return modulus != 0 && lambda != 0 ? Num(8, 3, 1 - 7.5 * std::fabs(moment / nR * a / modulus / lambda * 100)) : "";
  };
  // The x moment is paired with the y slenderness and the y moment with the x one; $W78x$ and
  // $W78y$ below cross the buckling factors the same way.
  ReplaceFields(text, "$n4x$", w.HasMx ? reduction(w.Mx, w.Wx, s.Y.Lambda) : "");
  ReplaceFields(text, "$n4y$", w.HasMy ? reduction(w.My, w.Wy, s.X.Lambda) : "");
  ReplaceFields(text, "$lbdy$", Num(8, 2, s.Y.Lambda));
  ReplaceFields(text, "$lbdx$", Num(8, 2, s.X.Lambda));
  ReplaceFields(text, "$n4$", Num(8, 3, w.kc));
  ReplaceFields(text, "$Rdc$", Num(8, 1, l.Rdc));
  ReplaceFields(text, "$m$", Num(8, 2, l.m));
  ReplaceFields(text, "$War75$", condition(w.SigmaCM));
  ReplaceFields(text, "$War76$", condition(w.SigmaCMw));
  ReplaceFields(text, "$War78$", condition(w.SigmaCMo));
  // The net area and net moduli belong to this picture; the buckling pictures below take Ad and
  // the gross moduli.
  ReplaceFields(text, "$W75$",
                report::AxialBendingStressPicture(pictures, w.N, w.An, w.Mx, w.Wxn, w.My, w.Wyn, l.Rdc, l.Rdm));
  // KE must come from the direction that supplies the smaller Kw: KwX 0.8 and KwY 0.5 select 0.5
  // with BetaY. On a tie BetaY is taken.
  const double kwMin = std::min(w.KwX, w.KwY), keMin = w.KwX >= w.KwY ? w.BetaY : w.BetaX;
  ReplaceFields(text, "$W76$", report::BucklingBendingStressPicture(pictures, w.N, w.Ad, kwMin, keMin, w.Mx, w.Wx,
                                                                    w.My, w.Wy, l.Rdc, l.Rdm, l.Rc));
  // The same picture as $W76$, but with the factors of a fixed section axis instead of the
  // governing pair.
  ReplaceFields(text, "$W77x$", report::BucklingBendingStressPicture(pictures, w.N, w.Ad, s.X.Kw, s.X.KE, w.Mx,
                                                                     w.Wx, w.My, w.Wy, l.Rdc, l.Rdm, l.Rc));
  ReplaceFields(text, "$W77y$", report::BucklingBendingStressPicture(pictures, w.N, w.Ad, s.Y.Kw, s.Y.KE, w.Mx,
                                                                     w.Wx, w.My, w.Wy, l.Rdc, l.Rdm, l.Rc));
  ReplaceFields(text, "$W78x$", report::BucklingAxialStressPicture(pictures, w.N, w.Ad, w.kc, s.Y.Kw));
  ReplaceFields(text, "$W78y$", report::BucklingAxialStressPicture(pictures, w.N, w.Ad, w.kc, s.X.Kw));
}

}  // namespace timbdesold::pages

/*
 * Writes the tension condition for the page and the tension chapter for the report. The chapter
 * keeps its bending blocks by the moments as they would print, derives the strengths from the
 * member's material and compares the record's stress with the reduced tensile strength. The stress
 * itself is not recomputed here; the formula picture is built from the net section values beside
 * it.
 */
#include "timbdesold/dialog/pages/tension_page.h"

#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/report/check_pictures.h"
#include "timbdesold/report/report_text.h"

namespace timbdesold::pages {

namespace fk = framecalc::kernel;

std::string TensionConditionText(double sigmaT, double limit, int digits) {
  // The stress follows the chosen decimals, while the limit keeps two.
  return fk::FloatToText(8, digits, sigmaT) + (sigmaT <= limit ? " < " : " > ") + fk::FloatToText(8, 2, limit);
}

void WriteTensionChapter(std::string& text, const framecalc::sections::TPrzekroj& section, const TDaneDrewna& d,
                         const TWynikiDrewna& w, const TensionChapter& data, const report::PictureContext& pictures) {
  using report::Num;
  using report::ReplaceFields;
  const int D = data.Digits;
  // Rounding first drops a moment that would print as zero: 0.0004 with three decimals keeps no
  // bending block.
  const bool mx = designkernel::RoundToDigits(D, w.Mx) != 0, my = designkernel::RoundToDigits(D, w.My) != 0;
  report::ResolveBlocks(text, "ZginanieX", mx);
  report::ResolveBlocks(text, "ZginanieY", my);
  report::ResolveBlocks(text, "Zginanie", mx || my);
  // Without a material the strengths stay 0 and so does the limit, so a tensile stress is then
  // reported as above it.
  double m = 1, rdt = 0, rdm = 0;
  if (w.Material != nullptr) {
    m = WorkConditionFactor(d, *w.Material, false);
    rdt = MemberRdt(d, *w.Material);
    rdm = MemberRdm(d, *w.Material);
  }
  // A strength of 8 with a factor of 0.9 gives a limit of 7.2.
  const double limit = m * rdt;
  ReplaceFields(text, "$xa$", Num(8, 3, w.X));
  ReplaceFields(text, "$xb$", Num(8, 3, data.LengthM - w.X));
  ReplaceFields(text, "$Mx$", Num(12, D, w.Mx));
  ReplaceFields(text, "$My$", Num(12, D, w.My));
  ReplaceFields(text, "$NN$", Num(12, D, w.N));
  ReplaceFields(text, "$FF$", Num(8, 1, section.Area));
  ReplaceFields(text, "$An$", Num(8, 1, w.An));
  ReplaceFields(text, "$Wxn$", Num(8, 1, w.Wxn));
  ReplaceFields(text, "$Wyn$", Num(8, 1, w.Wyn));
  ReplaceFields(text, "$Wx$", Num(8, 1, w.Wx));
  ReplaceFields(text, "$Wy$", Num(8, 1, w.Wy));
  ReplaceFields(text, "$Rdt$", Num(8, 1, rdt));
  ReplaceFields(text, "$m$", Num(8, 2, m));
  // The report states a relation that holds only below the limit.
  ReplaceFields(text, "$War4$", Num(12, D, w.SigmaT) + (w.SigmaT >= limit ? " > " : " < ") + Num(12, D, limit));
  ReplaceFields(text, "$W4$", report::AxialBendingStressPicture(pictures, w.N, w.An, w.Mx, w.Wxn, w.My, w.Wyn, rdt, rdm));
}

}  // namespace timbdesold::pages

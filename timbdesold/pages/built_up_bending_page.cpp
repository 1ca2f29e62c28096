/*
 * Writes the condition texts of a built-up member in bending, each setting a computed stress
 * against m·R of that part's own timber. Flange and web fall back to the member's common material,
 * and the kind decides which middle stresses are compared with Rdc or Rdt.
 */
#include "timbdesold/pages/built_up_bending_page.h"

#include "framecalc/kernel/float_text.h"
#include "timbdesold/checks/design_factors.h"

namespace timbdesold::pages {

namespace fk = framecalc::kernel;

std::string BuiltUpConditionText(double value, double limit, int digits) {
  return fk::FloatToText(8, digits, value) + (value <= limit ? " < " : " > ") + fk::FloatToText(8, digits, limit);
}

BuiltUpBendingConditions BuiltUpBendingConditionsOf(int kind, const TDaneDrewna& d, const TWynikiDrewna& w,
                                                    int digits) {
  BuiltUpBendingConditions c;
  c.MiddleLimit = kind == 15 ? "=Rdc m" : "=Rdt m";
  // m·R of the part's timber; a part without timber has no limit.
  using Strength = double (*)(const TDaneDrewna&, const framecalc::sections::TMaterial&);
  // With no material at all the limit is 0, so a positive stress reads " > " against zero.
  const auto limit = [&](Strength r, const framecalc::sections::TDrewno81Mat* m) {
    return m != nullptr ? WorkConditionFactor(d, *m, false) * r(d, *m) : 0.0;
  };
  const auto* flange = w.FlangeMaterial != nullptr ? w.FlangeMaterial : w.Material;
  const auto* web = w.WebMaterial != nullptr ? w.WebMaterial : w.Material;
  const auto text = [&](double value, Strength r, const framecalc::sections::TDrewno81Mat* m) {
    return BuiltUpConditionText(value, limit(r, m), digits);
  };
  // Set for all kinds first; the last branch below clears the web and overwrites the flange.
  c.Web = text(w.SigmaW, &MemberRdm, web);
  c.Flange = text(w.SigmaF, &MemberRdm, flange);
  if (kind == 15 || kind == 16) {
    c.Middle = text(w.SigmaFmX, kind == 15 ? &MemberRdc : &MemberRdt, flange);
  } else if (kind == 17) {
    c.Middle = text(w.SigmaFmX, &MemberRdt, flange);
    c.SecondMiddle = text(w.SigmaFmY, &MemberRdt, web);
  } else if (kind == 18) {
    c.Middle = text(w.SigmaFmX + w.SigmaFmY, &MemberRdt, flange);
  } else {
    c.Web.clear();
    // Both directions are added before the comparison: 6 and 5 against 10 give " > ", though each
    // alone would pass.
    c.Flange = text(w.SigmaFx + w.SigmaFy, &MemberRdm, flange);
    if (kind != 20) c.Middle = text(w.SigmaFmX, &MemberRdt, flange);
  }
  return c;
}

}  // namespace timbdesold::pages

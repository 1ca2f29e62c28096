/*
 * Words the stress conditions of built-up bending members, gives the least connector spacing, and
 * fills the matching report chapter. The section's kind decides which stresses are compared and
 * against which strength, for the page and for the chapter alike. A part without its own timber
 * falls back on the member's material. The chapter works in two directions, a first and a second
 * one, and AxesAligned settles which bending axis is the first; the blocks of the text are
 * resolved before its fields are filled.
 */
#include "timbdesold/dialog/pages/built_up_bending_page.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/report/check_pictures.h"
#include "timbdesold/report/report_text.h"

namespace timbdesold::pages {

namespace fk = framecalc::kernel;

// Equality counts as met here: -10 against a limit of 10 reads 10 < 10. The chapter's own relation
// uses a strict comparison.
std::string BuiltUpConditionText(double value, double limit, int digits) {
  // The checks hold the stress's magnitude against the limit; a stress of
  // side-by-side parts keeps the moment's sign.
  const double v = std::fabs(value);
  return fk::FloatToText(8, digits, v) + (v <= limit ? " < " : " > ") + fk::FloatToText(8, digits, limit);
}

// The web and flange texts are set first, then the kind adds the middle stresses or overrides what
// was set. A missing material gives a limit of 0, so a stress other than zero then reads " > ".
BuiltUpBendingConditions BuiltUpBendingConditionsOf(int kind, const TDaneDrewna& d, const TWynikiDrewna& w,
                                                    int digits) {
  BuiltUpBendingConditions c;
  c.MiddleLimit = kind == 15 ? "=Rdc m" : "=Rdt m";
  // m·R of the part's timber; a part without timber has no limit.
  using Strength = double (*)(const TDaneDrewna&, const framecalc::sections::TMaterial&);
  const auto limit = [&](Strength r, const framecalc::sections::TDrewno81Mat* m) {
    return m != nullptr ? WorkConditionFactor(d, *m, false) * r(d, *m) : 0.0;
  };
  const auto* flange = w.FlangeMaterial != nullptr ? w.FlangeMaterial : w.Material;
  const auto* web = w.WebMaterial != nullptr ? w.WebMaterial : w.Material;
  const auto text = [&](double value, Strength r, const framecalc::sections::TDrewno81Mat* m) {
    return BuiltUpConditionText(value, limit(r, m), digits);
  };
  c.Web = text(w.SigmaW, &MemberRdm, web);
  c.Flange = text(w.SigmaF, &MemberRdm, flange);
  if (kind == 15 || kind == 16) {
    // Only kind 15 holds the middle stress against compression strength, in step with the
    // MiddleLimit label above.
    c.Middle = text(w.SigmaFmX, kind == 15 ? &MemberRdc : &MemberRdt, flange);
  } else if (kind == 17) {
    c.Middle = text(w.SigmaFmX, &MemberRdt, flange);
    // The second direction exchanges the parts for kind 17, so its middle stress is held against
    // the web's timber. The chapter does the same through flange2.
    c.SecondMiddle = text(w.SigmaFmY, &MemberRdt, web);
  } else if (kind == 18) {
    // For kind 18 both directions act on the flange. They are added with their signs before the
    // magnitude is taken: 5 and 3 give 8, 5 and -3 give 2.
    c.Middle = text(w.SigmaFmX + w.SigmaFmY, &MemberRdt, flange);
  } else {
    // The remaining kinds have no web condition, so the text set above is cleared. Kind 20 also
    // keeps an empty middle text.
    c.Web.clear();
    c.Flange = text(w.SigmaFx + w.SigmaFy, &MemberRdm, flange);
    if (kind != 20) c.Middle = text(w.SigmaFmX, &MemberRdt, flange);
  }
  return c;
}

// The factor is 20 diameters up to a ratio tmin/d of 5 and 15 from a ratio of 10, and falls evenly
// between, so there is no jump at either end. With d 4 and tmin 30 the ratio is 7.5, the factor
// 17.5 and the spacing 70. A zero diameter skips the division and gives 0.
double LeastConnectorSpacing(double d, double tmin) {
  const double ratio = d > 0 ? tmin / d : 0;
  const double factor = ratio <= 5 ? 20 : ratio >= 10 ? 15 : 20 - (ratio - 5);
  return factor * d;
}

// Profiles with a negative FPole are passed over, since they would otherwise supply a thickness.
// Both Fh and Fs are tried because either side may be the thin one: 50 by 150 and 200 by 40 give
// 40. If no profile counts, the infinity becomes 0, and LeastConnectorSpacing then uses its factor
// of 20.
double ThinnestSolidPart(const framecalc::sections::TPrzekroj& section) {
  double t = std::numeric_limits<double>::infinity();
  for (const auto& p : section.Profiles) {
    if (p->FPole >= 0) t = std::min({t, p->Fh, p->Fs});
  }
  return std::isfinite(t) ? t : 0;
}

void WriteBuiltUpBendingChapter(std::string& text, const framecalc::sections::TPrzekroj& section,
                                const TDaneDrewna& d, const TWynikiDrewna& w, const BuiltUpBendingChapter& data,
                                const report::PictureContext& pictures) {
  using report::Num;
  using report::ReplaceFields;
  using report::ResolveBlocks;
  const int D = data.Digits, kind = section.Kind;
  // When true, the first direction takes Mx, J1 and Wxn, otherwise My, J2 and Wyn. Results such as
  // IredX, kzX and SigmaWx are not switched, as they already belong to the first direction.
  const bool sel = w.AxesAligned;
  const bool mx = report::TermShown(w.Mx, D), my = report::TermShown(w.My, D);
  // The numbers in the Przek markers lie 15 below the kind: Przek3 is kind 18, this one drops kind
  // 20, and Przek<4 covers 15 to 18.
  ResolveBlocks(text, "Przek<>5", kind != 20);
  ResolveBlocks(text, "Typ2i3", kind >= 16 && kind <= 18);
  ResolveBlocks(text, "Typ1", kind == 15);
  ResolveBlocks(text, "Typ2", kind >= 16 && kind <= 18);
  ResolveBlocks(text, "Typ4", kind >= 19 && kind <= 24);
  ResolveBlocks(text, "Typ3_", kind == 17 || kind == 18);
  ResolveBlocks(text, "Typ0_", kind == 15 || kind == 16);
  ResolveBlocks(text, "Typ4_", kind >= 19 && kind <= 24);
  ResolveBlocks(text, "Przek3", kind == 18);
  ResolveBlocks(text, "Przek<4", kind >= 15 && kind <= 18);
  ResolveBlocks(text, "Prostopadle", sel ? mx : my);
  ResolveBlocks(text, "Rownolegle", sel ? my : mx);
  ResolveBlocks(text, "ZginanieXY", mx && my);
  ResolveBlocks(text, "ZginanieX", mx);
  ResolveBlocks(text, "ZginanieY", my);
  const auto* web = w.WebMaterial != nullptr ? w.WebMaterial : w.Material;
  const auto* flange = w.FlangeMaterial != nullptr ? w.FlangeMaterial : w.Material;
  using Strength = double (*)(const TDaneDrewna&, const framecalc::sections::TMaterial&);
  const auto value = [&](Strength r, const framecalc::sections::TDrewno81Mat* m) {
    return m != nullptr ? r(d, *m) : 0.0;
  };
  // The factor falls back to 1 and the strength to 0, so a missing timber shows a limit of 0 in
  // relation below.
  const auto factor = [&](const framecalc::sections::TDrewno81Mat* m) {
    return m != nullptr ? WorkConditionFactor(d, *m, false) : 1.0;
  };
  const auto relation = [&](double stress, Strength r, const framecalc::sections::TDrewno81Mat* m) {
    const double limit = factor(m) * value(r, m), v = std::fabs(stress);
    return Num(12, D, v) + (v < limit ? " < " : " > ") + Num(12, D, limit);
  };
  // The second direction's web and flange: the same parts for kind 18, the
  // parts exchanged for the others.
  const auto* web2 = kind == 18 ? web : flange;
  const auto* flange2 = kind == 18 ? flange : web;
  ReplaceFields(text, "$xa$", Num(8, 3, w.X));
  ReplaceFields(text, "$xb$", Num(8, 3, data.LengthM - w.X));
  ReplaceFields(text, "$Mx$", Num(12, D, w.Mx));
  ReplaceFields(text, "$My$", Num(12, D, w.My));
  // A field name that ends in an underscore takes the second direction, here and in the fields
  // below.
  ReplaceFields(text, "$MM$", Num(12, D, sel ? w.Mx : w.My));
  ReplaceFields(text, "$MM_$", Num(12, D, sel ? w.My : w.Mx));
  ReplaceFields(text, "$d$", Num(8, 1, d.ConnectorDiameter));
  ReplaceFields(text, "$e1$", Num(8, 1, d.ConnectorSpacing));
  // The thinnest part sets the least spacing, and the greatest is a plain 40 diameters: for d 4
  // that is 160.
  ReplaceFields(text, "$s1min$", Num(8, 1, LeastConnectorSpacing(d.ConnectorDiameter, ThinnestSolidPart(section))));
  ReplaceFields(text, "$s1max$", Num(8, 1, 40 * d.ConnectorDiameter));
  ReplaceFields(text, "$Ibr$", Num(8, 1, sel ? section.J1 : section.J2));
  ReplaceFields(text, "$Ibr_$", Num(8, 1, sel ? section.J2 : section.J1));
  ReplaceFields(text, "$Ired$", Num(8, 1, w.IredX));
  ReplaceFields(text, "$Ired_$", Num(8, 1, w.IredY));
  // The connection and the stresses in the parts, as formulas with the member's numbers.
  double offset = 0, depth1 = 0;
  // Taken from the second profile, so the order of the profiles matters; a section with one
  // profile leaves both at 0. Dividing by 10 turns mm into cm, and dividing by 20 also halves the
  // depth.
  if (section.Profiles.size() > 1) {
    const auto& p1 = *section.Profiles[1];
    offset = std::hypot(p1.Fx / 10, p1.Fy / 10);
    depth1 = p1.Fh / 20;
  }
  // The offset is reduced by kzX for ht: a depth of 100 mm, an offset of 80 mm and kzX 0.5 give 5
  // + 0.5·8 = 9 cm.
  const double a = depth1 - offset, ht = depth1 + w.kzX * offset;
  const double mm = sel ? w.Mx : w.My, mm2 = sel ? w.My : w.Mx;
  // The modulus comes from the section's material, not from the web or flange timber, and is 0
  // without one. The length next to it goes to the pictures in cm, 6 m as 600.
  const double e = section.Material != nullptr ? MemberEmean(d, *section.Material) : 0;
  const double lcm = data.LengthM * 100;
  ReplaceFields(text, "$Wn$", Num(8, 1, sel ? w.Wxn : w.Wyn));
  ReplaceFields(text, "$Wn_$", Num(8, 1, sel ? w.Wyn : w.Wxn));
  ReplaceFields(text, "$Ixg$", Num(8, 1, section.J1));
  ReplaceFields(text, "$Iyg$", Num(8, 1, section.J2));
  ReplaceFields(text, "$Ekp$", Num(8, 0, w.EminMin));
  ReplaceFields(text, "$KK$", Num(8, 1, w.Kconn));
  ReplaceFields(text, "$gamma$", Num(8, 3, w.kzX));
  ReplaceFields(text, "$gamma_$", Num(8, 3, w.kzY));
  ReplaceFields(text, "$sumI$", Num(8, 1, w.I0x));
  ReplaceFields(text, "$sumI_$", Num(8, 1, w.I0y));
  ReplaceFields(text, "$hw$", Num(8, 1, w.tWeb));
  ReplaceFields(text, "$a$", Num(8, 1, a));
  ReplaceFields(text, "$ht$", Num(8, 1, ht));
  const double s1 = d.ConnectorSpacing;
  // The three efficiency pictures share the length, modulus, connection stiffness and spacing; the
  // term handed over before the length is what tells the directions apart.
  ReplaceFields(text, "$W22$", report::ConnectionEfficiencyPicture(pictures, w.A1, lcm, e, w.Kconn, s1));
  ReplaceFields(text, "$W22_$", report::ConnectionEfficiencyPicture(pictures, w.AkzY, lcm, e, w.Kconn, s1));
  ReplaceFields(text, "$W23$", report::ConnectionEfficiencyPairPicture(pictures, w.A1, w.A2, lcm, e, w.Kconn, s1));
  ReplaceFields(text, "$W12$", report::MomentFibreStressPicture(pictures, mm, ht, w.IredX));
  ReplaceFields(text, "$W13$", report::PartCentroidStressPicture(pictures, mm, w.tFlange, a, w.kzX, w.IredX));
  ReplaceFields(text, "$W14$", report::StressPlusHalfDepthPicture(pictures, w.SigmaFmX, mm, w.tFlange, w.IredX));
  ReplaceFields(text, "$W14_$",
                report::StressPlusHalfDepthPicture(pictures, w.SigmaFmY, mm2, w.tFlangeY, w.IredY));
  ReplaceFields(text, "$W15$", report::HalfDepthStressPicture(pictures, mm, w.tWeb, w.IredX));
  ReplaceFields(text, "$W15_$", report::HalfDepthStressPicture(pictures, mm2, w.tWebY, w.IredY));
  ReplaceFields(text, "$W16$", report::HalfSumStressPicture(pictures, mm, w.tWeb, w.tFlange, w.kzX, w.IredX));
  ReplaceFields(text, "$W19_$",
                report::HalfDifferenceStressPicture(pictures, mm2, w.tWebY, w.tFlangeY, w.kzY, w.IredY));
  ReplaceFields(text, "$W0_$", report::HalfDepthStressPicture(pictures, mm2, w.tFlangeY, w.IredY));
  ReplaceFields(text, "$Wfm4$", report::HalfDepthStressPicture(pictures, mm, w.dParts, w.IredX));
  ReplaceFields(text, "$sigW$", Num(12, D, w.SigmaWx));
  ReplaceFields(text, "$sigF$", Num(12, D, w.SigmaFx));
  ReplaceFields(text, "$sigFM$", Num(12, D, w.SigmaFmX));
  ReplaceFields(text, "$sigW_$", Num(12, D, w.SigmaWy));
  ReplaceFields(text, "$sigF_$", Num(12, D, w.SigmaFy));
  ReplaceFields(text, "$sigFM_$", Num(12, D, w.SigmaFmY));
  ReplaceFields(text, "$Rdm_w$", Num(8, 1, value(&MemberRdm, web)));
  ReplaceFields(text, "$m_w$", Num(8, 2, factor(web)));
  ReplaceFields(text, "$Rdm_f$", Num(8, 1, value(&MemberRdm, flange)));
  ReplaceFields(text, "$Rdt_f$", Num(8, 1, value(&MemberRdt, flange)));
  ReplaceFields(text, "$Rdc_f$", Num(8, 1, value(&MemberRdc, flange)));
  ReplaceFields(text, "$m_f$", Num(8, 2, factor(flange)));
  ReplaceFields(text, "$Rdm_w_$", Num(8, 1, value(&MemberRdm, web2)));
  ReplaceFields(text, "$m_w_$", Num(8, 2, factor(web2)));
  ReplaceFields(text, "$Rdm_f_$", Num(8, 1, value(&MemberRdm, flange2)));
  ReplaceFields(text, "$Rdt_f_$", Num(8, 1, value(&MemberRdt, flange2)));
  ReplaceFields(text, "$m_f_$", Num(8, 2, factor(flange2)));
  // Each direction on its own, then the two together as the checks take them.
  ReplaceFields(text, "$Ww$", relation(w.SigmaWx, &MemberRdm, web));
  // The same stress is set against Rdc here and against Rdt on the next line, whatever the kind;
  // the page's own condition takes Rdc for kind 15 only.
  ReplaceFields(text, "$Wfmc$", relation(w.SigmaFmX, &MemberRdc, flange));
  ReplaceFields(text, "$Wfm$", relation(w.SigmaFmX, &MemberRdt, flange));
  ReplaceFields(text, "$Wf$", relation(w.SigmaFx, &MemberRdm, flange));
  ReplaceFields(text, "$Ww_$", relation(w.SigmaWy, &MemberRdm, web2));
  ReplaceFields(text, "$Wfm_$", relation(w.SigmaFmY, &MemberRdt, flange2));
  ReplaceFields(text, "$Wf_$", relation(w.SigmaFy, &MemberRdm, flange2));
  // The combined stresses are held against the first direction's web and flange, not against web2
  // and flange2.
  ReplaceFields(text, "$WarS$", relation(w.SigmaW, &MemberRdm, web));
  ReplaceFields(text, "$WarP$", relation(w.SigmaF, &MemberRdm, flange));
  ReplaceFields(text, "$WarPs$", relation(w.SigmaFm, &MemberRdt, flange));
}

}  // namespace timbdesold::pages

/*
 * Formats the shear checks for the page and writes the shear chapter of the report. The stresses,
 * forces and factors come mostly from the results record; the chapter sets them out as formulas,
 * with a few section moments worked out here for display. Template blocks are resolved first, by
 * slenderness, section shape, shear direction and section kind, and the fields are filled
 * afterwards. The axis alignment flag decides which shear force and stress count as the first
 * direction, and the same choice has to hold in the blocks and in the formulas.
 */
#include "timbdesold/dialog/pages/shear_page.h"

#include <cmath>
#include <limits>

#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/report/report_text.h"

namespace timbdesold::pages {

namespace fk = framecalc::kernel;

std::string ShearConditionText(double value, double limit, int digits) {
  // The unrounded values are compared, so 1.2004 against 1.2001 shows " > " although both print as
  // 1.200 with three decimals.
  return fk::FloatToText(8, digits, value) + (value <= limit ? " < " : " > ") + fk::FloatToText(8, digits, limit);
}

std::string DelaminationConditionText(double fv, double f1, double e1, int digits) {
  // No spacing gives no finite capacity per length.
  if (fk::FloatSign(e1) == 0) {
    return fk::FloatToText(8, digits, fv * 1000) + " > " +
           fk::FloatToText(8, digits, std::numeric_limits<double>::infinity());
  }
  // The factor 1000 turns kN into N: F1 = 2 with a spacing of 100 mm gives a limit of 20 N/mm, and
  // fv = 0.015 is shown as 15.
  return ShearConditionText(fv * 1000, f1 * 1000 / e1, digits);
}

double BuiltUpShearArm(const framecalc::sections::TPrzekroj& section, const TWynikiDrewna& w) {
  // The size test also keeps the second profile's index in range.
  if (w.SingleRect || w.SingleRound || section.Profiles.size() < 2) return 0;
  const auto& p = *section.Profiles[1];
  // Dividing by 20 halves the depth and turns mm into cm at once. A depth of 100, an offset of 150
  // and γ = 0.5 give 5 + 0.5 * 15 = 12.5 cm.
  return p.Fh / 20 + w.kzX * std::hypot(p.Fx / 10, p.Fy / 10);
}

void WriteShearChapter(std::string& text, const framecalc::sections::TPrzekroj& section, const TDaneDrewna& d,
                       const TWynikiDrewna& w, const ShearChapter& data, const report::PictureContext& pictures) {
  using report::Num;
  using report::ReplaceFields;
  using report::ResolveBlocks;
  const int D = data.Digits, kind = section.Kind;
  const bool sel = w.AxesAligned;
  const bool vx = report::TermShown(w.Vx, D), vy = report::TermShown(w.Vy, D);
  // The fictitious shear of compression was worked out from the first
  // direction's slenderness and factor (the x fields of the record).
  const double lambda = w.LambdaRedX;
  // A slenderness of exactly 30 belongs to the lower block, and from 60 upwards neither block is
  // kept.
  ResolveBlocks(text, "lbd30_60", lambda > 30 && lambda < 60);
  ResolveBlocks(text, "lbd30", lambda <= 30);
  ResolveBlocks(text, "Prostokat", w.SingleRect);
  ResolveBlocks(text, "Okragle", w.SingleRound);
  ResolveBlocks(text, "ScinanieX", vx);
  ResolveBlocks(text, "ScinanieY", vy);
  ResolveBlocks(text, "ScinanieXY", vx && vy);
  ResolveBlocks(text, "Sciskanie", w.HasCompression);
  ResolveBlocks(text, "Przek2", kind == 17);
  ResolveBlocks(text, "Przek3", kind == 18);
  ResolveBlocks(text, "Przek~23", kind != 17 && kind != 18);
  // The groups overlap on purpose of the template, so one kind keeps several blocks: 15 keeps Typ1
  // and Typ0_, 16 keeps Typ2 and Typ0_, 17 and 18 keep Typ2 and Typ3_, and 19 to 24 keep Typ4 and
  // Typ4_.
  ResolveBlocks(text, "Typ1", kind == 15);
  ResolveBlocks(text, "Typ2", kind >= 16 && kind <= 18);
  ResolveBlocks(text, "Typ4", kind >= 19 && kind <= 24);
  ResolveBlocks(text, "Typ3_", kind == 17 || kind == 18);
  ResolveBlocks(text, "Typ0_", kind == 15 || kind == 16);
  ResolveBlocks(text, "Typ4_", kind >= 19 && kind <= 24);
  // This tests the same force that qa takes below, and the next line the one that qb takes, so a
  // block stays only when its own shear is shown. Kinds 21 to 24 drop the first of the two
  // whatever the force.
  ResolveBlocks(text, "Prostopadle", !(kind >= 21 && kind <= 24) && (sel ? vy : vx));
  ResolveBlocks(text, "Rownolegle", sel ? vx : vy);
  ResolveBlocks(text, "Rozwarstw", kind >= 15 && kind <= 20);
  ResolveBlocks(text, "Lity", w.SingleRect || w.SingleRound);
  const double hh = w.yExtent, bb = w.xExtent;  // cm
  // The stress about x results from the shear along y, which is why TauX is paired with Vy here
  // and in qa.
  const double t1 = sel ? w.TauX : w.TauY, t2 = sel ? w.TauY : w.TauX;
  // Half a rectangle has the first moment b·h²/8 and half a circle d³/12, where both extents equal
  // d. A 10 by 20 cm rectangle gives 500 cm³ and a circle of 20 cm gives 666.7 cm³.
  const double k = w.SingleRect ? 8 : 12;
  const std::string times(report::kTimes), squared(report::kSquared);
  const auto relation = [&](double value, double limit) {
    return Num(12, D, value) + (value < limit ? " < " : " > ") + Num(12, D, limit);
  };
  ReplaceFields(text, "$xa$", Num(8, 3, w.X));
  ReplaceFields(text, "$xb$", Num(8, 3, data.LengthM - w.X));
  ReplaceFields(text, "$|NN|$", Num(12, D, std::fabs(w.N)));
  ReplaceFields(text, "$Qx$", Num(12, D, std::fabs(w.Vx)));
  ReplaceFields(text, "$Qy$", Num(12, D, std::fabs(w.Vy)));
  ReplaceFields(text, "$Ixg$", Num(8, 1, section.J1));
  ReplaceFields(text, "$Iyg$", Num(8, 1, section.J2));
  ReplaceFields(text, "$bb$", Num(8, 1, bb));
  ReplaceFields(text, "$hh$", Num(8, 1, hh));
  ReplaceFields(text, "$Sx$", Num(8, 1, hh * hh * bb / 8));
  ReplaceFields(text, "$Sy$", Num(8, 1, bb * bb * hh / 8));
  ReplaceFields(text, "$Sd$", Num(8, 1, bb * bb * hh / 12));
  // The flange part of a built-up member (cm) and its shear in both directions.
  const double bf = w.bFlange, hf = w.tFlange;
  ReplaceFields(text, "$bf$", Num(8, 1, bf));
  ReplaceFields(text, "$hf$", Num(8, 1, hf));
  ReplaceFields(text, "$Sf$", Num(8, 1, hf * hf * bf / 8));
  ReplaceFields(text, "$Sf_$", Num(8, 1, bf * bf * hf / 8));
  ReplaceFields(text, "$lbdRedC$", Num(8, 2, lambda));
  ReplaceFields(text, "$kw$", Num(8, 3, w.KwX));
  ReplaceFields(text, "$F1$", Num(8, 1, w.F1 * 1000));
  ReplaceFields(text, "$e1$", Num(8, 1, d.ConnectorSpacing));
  // The closing factor 10 turns kN/cm² into MPa. With Vy = 10 kN on a 10 by 20 cm rectangle, 10 *
  // 500 / (6666.7 * 10) is 0.075 kN/cm², or 0.75 MPa.
  ReplaceFields(text, "$W28y$", report::FractionToRtfPicture(
                                    pictures, std::nullopt, Num(12, D, std::fabs(w.Vy)) + times + Num(8, 1, hh * hh * bb / k),
                                    Num(8, 1, section.J1) + times + Num(8, 1, bb), " " + times + "10"));
  ReplaceFields(text, "$W28x$", report::FractionToRtfPicture(
                                    pictures, std::nullopt, Num(12, D, std::fabs(w.Vx)) + times + Num(8, 1, bb * bb * hh / k),
                                    Num(8, 1, section.J2) + times + Num(8, 1, hh), " " + times + "10"));
  // The built-up member's web and connector shear, with the check's own quantities.
  const double qa = std::fabs(sel ? w.Vy : w.Vx), qb = std::fabs(sel ? w.Vx : w.Vy);
  ReplaceFields(text, "$W28$", report::FractionToRtfPicture(
                                   pictures, std::nullopt, Num(12, D, qa) + times + Num(8, 1, hf * hf * bf / 8),
                                   Num(8, 1, w.IredX) + times + Num(8, 1, w.bTauX), " " + times + "10"));
  ReplaceFields(text, "$W28_$", report::FractionToRtfPicture(
                                    pictures, std::nullopt, Num(12, D, qb) + times + Num(8, 1, bf * bf * hf / 8),
                                    Num(8, 1, w.IredY) + times + Num(8, 1, w.bTauY), " " + times + "10"));
  const double ht = BuiltUpShearArm(section, w);
  const std::string ten = " " + times + "10";
  ReplaceFields(text, "$Qw$", Num(12, D, std::fabs(w.VdX)));
  ReplaceFields(text, "$ht$", Num(8, 1, ht / 10));
  // The web width appears in both the first moment b·ht²/2 and the denominator and cancels, so
  // only the squared lever over twice the moment of inertia is printed.
  ReplaceFields(text, "$W29$", report::FractionToRtfPicture(pictures, std::nullopt,
                                                            Num(12, D, qa) + times + Num(8, 1, ht) + squared,
                                                            "2" + times + Num(8, 1, w.IredX), ten));
  // The bracket is a first moment: the outer area times γ and its lever, plus half the web about
  // its own centre. For a rectangle of area A and depth t that last part is A·t/8, so 200 cm² and
  // 20 cm give 500 cm³.
  ReplaceFields(text, "$W30$",
                report::FractionToRtfPicture(
                    pictures, std::nullopt, Num(12, D, qa), Num(8, 1, w.IredX) + times + Num(8, 1, w.bWeb),
                    " [" + Num(8, 1, w.A1) + times + Num(8, 3, w.kzX) + times + "(" + Num(8, 1, w.tWeb) + "+" +
                        Num(8, 1, w.tFlange) + ")/2 + " + Num(8, 1, w.A2) + times + Num(8, 1, w.tWeb) + "/8]" + ten +
                        " "));
  // In the other direction the lever is half the difference of the two dimensions, hence the minus
  // where the previous formula adds.
  ReplaceFields(text, "$W31$",
                report::FractionToRtfPicture(
                    pictures, std::nullopt, Num(12, D, qb), Num(8, 1, w.IredY) + times + Num(8, 1, w.bWebY),
                    " [" + Num(8, 1, w.AkzY) + times + Num(8, 3, w.kzY) + times + "(" + Num(8, 1, w.tWebY) + "-" +
                        Num(8, 1, w.tFlangeY) + ")/2 + " + Num(8, 1, w.AflY) + times + Num(8, 1, w.tWebY) + "/8]" +
                        ten + " "));
  // Without a material the factor falls back to 1, so the formula can still be printed.
  const double m0 = w.Material != nullptr ? WorkConditionFactor(d, *w.Material, false) : 1.0;
  ReplaceFields(text, "$W2$", report::FractionToRtfPicture(
                                  pictures, std::nullopt,
                                  "625" + times + Num(8, 1, d.ConnectorDiameter) + squared + times + Num(8, 2, m0) +
                                      times + "1",
                                  "10+" + Num(8, 1, d.ConnectorDiameter), std::nullopt));
  // The printed shear is the sum of the acting force and the additional one from the record. Here
  // kN·cm³/cm⁴ leaves kN/cm, and 1 kN/cm is 100 N/mm, so the closing factor is 10² where the
  // stresses use 10.
  const auto flow = [&](double gamma, double q, double qw, double s, const std::string& i) {
    return report::FractionToRtfPicture(pictures, Num(8, 3, gamma) + times,
                                        Num(12, D, q + qw) + times + Num(8, 1, s),
                                        i, " " + times + "10" + squared);
  };
  // The first two forms have twice the moment of inertia in the denominator, the next two the
  // plain one, so for equal input they show half the flow.
  ReplaceFields(text, "$W322$", flow(w.kzX, qa, w.VdX, w.SconnX, "2" + times + Num(8, 1, w.IredX)));
  ReplaceFields(text, "$W32_2$", flow(w.kzY, qb, w.VdY, w.SconnY, "2" + times + Num(8, 1, w.IredY)));
  ReplaceFields(text, "$W32$", flow(w.kzX, qa, w.VdX, w.SconnX, Num(8, 1, w.IredX)));
  ReplaceFields(text, "$W32_$", flow(w.kzY, qb, w.VdY, w.SconnY, Num(8, 1, w.IredY)));
  // The root shows the two components, while the condition "$WarW$" compares the resultant stored
  // in the record.
  ReplaceFields(text, "$WW$", report::RootToRtfPicture(pictures, std::nullopt,
                                                       " " + Num(12, D, t2) + squared + " + " + Num(12, D, t1) + squared + " ",
                                                       std::nullopt));
  ReplaceFields(text, "$Rdv$", Num(8, 1, w.RdvX));
  ReplaceFields(text, "$m$", Num(8, 2, w.mvX));
  ReplaceFields(text, "$Rdv_$", Num(8, 1, w.RdvY));
  ReplaceFields(text, "$m_$", Num(8, 2, w.mvY));
  // Both component checks and the resultant use the first direction's limit; the second limit
  // serves "$WarT_$" alone. RdvX = 1.4 with a factor of 0.9 gives 1.26.
  const double limit = w.RdvX * w.mvX, limit2 = w.RdvY * w.mvY;
  ReplaceFields(text, "$War28y$", relation(t1, limit));
  ReplaceFields(text, "$War28x$", relation(t2, limit));
  ReplaceFields(text, "$WarW$", relation(w.Tau, limit));
  ReplaceFields(text, "$WarT$", relation(w.TauX, limit));
  ReplaceFields(text, "$WarT_$", relation(w.TauY, limit2));
  // A spacing of 0 has no finite capacity per length.
  ReplaceFields(text, "$War32$", fk::FloatSign(d.ConnectorSpacing) == 0
                                     ? Num(12, D, w.Fv * 1000) + " > \\u8212?"
                                     : relation(w.Fv * 1000, w.F1 * 1000 / d.ConnectorSpacing));
}

}  // namespace timbdesold::pages

/*
 * Fills the girder's report template from results that are already computed. The conditional
 * blocks are settled first, then the $...$ fields are replaced group by group, and the drawings go
 * in last. The groups read one shared bundle of references to the girder's state, resistances and
 * action effects, and change none of it. Formula fields show the numbers put into a formula, while
 * the results beside them mostly come from the check records, so a change to a check's formula has
 * to be repeated here by hand.
 */
#include "wavebeam/report/corrugated_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "beamdesign/report/beam_report.h"
#include "designkernel/report_template.h"
#include "designkernel/rtf_text.h"
#include "designmodule/kernel/number_geometry.h"
#include "designmodule/report/report_assembly.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/results/report_text.h"

namespace wavebeam {

namespace fk = framecalc::kernel;

namespace {

using beamdesign::TReportFields;

std::string Exponent(const std::string& power) { return designkernel::RtfRaisedExponent(power); }

// The formula pictures take UTF-8 that the report's code page writes as
// single bytes: "×" and the square, drawn with a Western font.
constexpr const char* kTimes = "×";
// In the Central European code page this character is byte B2, which a Western font draws as ²;
// the one below is byte B3, drawn as ³. Replacing them with the real superscripts would change the
// bytes written.
constexpr const char* kSquare = "˛";
constexpr const char* kCube = "ł";

std::string F(int width, int decimals, double v) { return fk::FormatFloatWidth(width, decimals, false, v); }

bool Negative(double v) { return Sign5(v) < 0; }

// The record suffixes: top tension, top compression, bottom tension,
// bottom compression, and the web.
constexpr const char* kStabilitySuffix[] = {"_max", "_min", "_max_", "_min_", "_V"};
// Indexed like the flange records: top tension, top compression, bottom tension, bottom
// compression. The trailing underscore marks the bottom flange.
constexpr const char* kPlaceSuffix[] = {"MaxP", "MinP", "MaxP_", "MinP_"};

}  // namespace

namespace {

// What every part of the report reads: the girder, its design record, its
// resistances and action effects.
struct TReportParts {
  // Members are initialised in the order of their declaration, not of this list, and later ones
  // read earlier ones: bar needs s, web needs e, L needs bar. Moving a field can therefore read a
  // reference before it is bound. State, its Task and Dane, Resistances and Effects are
  // dereferenced here without a test and must be set.
  explicit TReportParts(const TCorrugatedReportInput& input)
      : in(input),
        s(*in.State),
        task(*s.Task),
        bar(s.Bar()),
        d(*s.Dane),
        g(s.Section),
        r(*in.Resistances),
        e(*in.Effects),
        fl(e.Flanges),
        web(e.Webs[kWebAtCheck]),
        L(bar.L),
        agrDivisor(beamdesign::DeflectionLimitDivisor(d.DeflectionLimit)),
        flanges((g.B1 * g.T1 + g.B2 * g.T2) / 100),
        shearArea(g.Hw * g.Tw / 100 * 155 / 178) {}

  // References only, so the bundle must not outlive the input it was built from.
  const TCorrugatedReportInput& in;
  const TGirderState& s;
  const TZadanie& task;
  const designmodule::TPret& bar;
  const TDane& d;
  const TGirderSection& g;
  const TGirderResistances& r;
  const TActionEffects& e;
  const std::array<FlangeCheckRecord, 4>& fl;
  const WebCheckRecord& web;
  const double L;
  const int agrDivisor;
  // The flanges' area and the web's shear area (cm²).
  const double flanges;
  // Millimetres in, square centimetres out, with the flat web's area reduced by 155/178. A web of
  // 980 × 2 mm gives 19.6 · 155 / 178 ≈ 17.07 cm²; two flanges of 200 × 10 mm give 40 cm² in the
  // field above.
  const double shearArea;
};

// Decides which optional passages of the template stay. The markers must match the template's text
// exactly, including the space at the end, which keeps "(*StatMax " apart from "(*StatMax_ ".
void ResolveSections(std::string& text, const TReportParts& x) {
  const auto& fl = x.fl;
  const WebCheckRecord& web = x.web;
  const TGirderState& s = x.s;
  const TGirderSection& g = x.g;
  const auto sameMu = [](const FlangeCheckRecord& a, const FlangeCheckRecord& b) { return Sign5(a.Mi - b.Mi) == 0; };
  // Without combinations the top tension record alone answers for the girder, the same record that
  // decides the StatX block.
  const bool anyCompressed =
      s.Komb ? Negative(fl[kTopTension].Nmin) || Negative(fl[kTopCompression].Nmin) ||
                   Negative(fl[kBottomTension].Nmin) || Negative(fl[kBottomCompression].Nmin) || Negative(web.Nmin)
             : Negative(fl[kTopTension].Nmin);
  // Each entry pairs a block's marker with the condition for keeping it. A compression record's
  // stability block is dropped when the tension record of the same flange is also compressed and
  // has the same Mi, as it would repeat that calculation. For instance, with both top records
  // compressed and Mi 1.0 in both, StatMax stays and StatMin goes; with 1.0 and 0.8 both stay.
  const std::pair<const char*, bool> blocks[] = {
      {"(*Lid_max>250 ", Sign5(fl[kTopTension].LambdaId - 250) > 0},
      {"(*Lid_min>250 ", Sign5(fl[kTopCompression].LambdaId - 250) > 0},
      {"(*Lid_max_>250 ", Sign5(fl[kBottomTension].LambdaId - 250) > 0},
      {"(*Lid_min_>250 ", Sign5(fl[kBottomCompression].LambdaId - 250) > 0},
      {"(*Lid_V>250 ", Sign5(web.LambdaId - 250) > 0},
      {"(*StatX ", !s.Komb && Negative(fl[kTopTension].Nmin)},
      {"(*StatMax ", s.Komb && Negative(fl[kTopTension].Nmin)},
      {"(*StatMax_ ", s.Komb && Negative(fl[kBottomTension].Nmin)},
      {"(*StatMin ", s.Komb && Negative(fl[kTopCompression].Nmin) &&
                         !(Negative(fl[kTopTension].Nmin) && sameMu(fl[kTopTension], fl[kTopCompression]))},
      {"(*StatMin_ ", s.Komb && Negative(fl[kBottomCompression].Nmin) &&
                          !(Negative(fl[kBottomTension].Nmin) && sameMu(fl[kBottomTension], fl[kBottomCompression]))},
      {"(*StatV ", s.Komb && Negative(web.Nmin)},
      {"(*SciskMax ", Negative(fl[kTopTension].Nmin)},
      {"(*SciskMin ", Negative(fl[kTopCompression].Nmin)},
      {"(*SciskMax_ ", Negative(fl[kBottomTension].Nmin)},
      {"(*SciskMin_ ", Negative(fl[kBottomCompression].Nmin)},
      {"(*SciskV ", Negative(web.Nmin)},
      {"(*Komb ", s.Komb},
      {"(*polka_ ", Sign5(g.T1 - g.T2) != 0 || Sign5(g.B1 - g.B2) != 0},
      {"(*Ekstremalne ", s.Ekstremalne},
      {"(*OdCieciwy ", x.d.DeflectionFromChord},
      {"(*PasMax ", Sign5(fl[kTopTension].F) > 0},
      {"(*PasMin ", Negative(fl[kTopCompression].F)},
      {"(*PasMax_ ", Sign5(fl[kBottomTension].F) > 0},
      {"(*PasMin_ ", Negative(fl[kBottomCompression].F)},
      {"(*SilaSkupiona ", x.in.SelectedForce >= 0},
      // Said once for all the records shown, not once for each.
      {"(*BezSciskania ", !anyCompressed},
      // No heading over a drawing that is not there (dropped while the
      // combinations are scanned).
      {"(*RysunekPrzem ", x.in.DeflectionDrawing != nullptr},
  };
  for (const auto& [marker, keep] : blocks) designkernel::ResolveTemplateBlocks(text, marker, keep, designkernel::kPlainSections);
}

// Section and material.
void FillSectionData(TReportFields& f, const TReportParts& x) {
  const TGirderSection& g = x.g;
  const TGirderState& s = x.s;
  const TDane& d = x.d;
  const TGirderResistances& r = x.r;
  const auto D = [&f](double value) { return f.D(value); };
  // A bar whose section index is outside the table gets a null section; its area, Jy and radius of
  // gyration are then printed as zero instead of failing.
  const designmodule::TPrzekroj* section = x.bar.SectionA >= 0 && x.bar.SectionA < x.task.Przekroje.Count()
                                          ? x.task.Przekroje.GetItem(x.bar.SectionA)
                                          : nullptr;
  f.Set("$nazwa$", framecalc::results::RtfUserText(x.task.Name));
  // Bars are counted from zero in the state and from one in the report.
  f.Set("$NrPr$", std::to_string(s.BarIndex + 1));
  f.Set("$Symbol$", framecalc::results::RtfUserText(x.in.Symbol));
  // The overall depth is the web plus both flanges: 980 + 10 + 10 = 1000 mm.
  f.Set("$h$", F(9, 1, g.Hw + g.T1 + g.T2));
  f.Set("$hw$", F(9, 1, g.Hw));
  f.Set("$tw$", F(9, 1, g.Tw));
  f.Set("$bf$", F(9, 1, g.B1));
  f.Set("$tf$", F(9, 1, g.T1));
  f.Set("$bf_$", F(9, 1, g.B2));
  f.Set("$tf_$", F(9, 1, g.T2));
  const double A = section ? section->A : 0, Jy = section ? section->Jy : 0;
  f.Set("$FF$", F(9, 2, A));
  f.Set("$Jx$", F(9, 2, g.Ix));
  f.Set("$Jy$", F(9, 2, Jy));
  // The radius is √(Jy / A); the test on A also covers the missing section and keeps the division
  // away from zero.
  f.Set("$i1$", F(9, 2, A > 0 ? std::sqrt(Jy / A) : 0));
  f.Set("$A$", F(9, 2, x.flanges));
  f.Set("$AQ$", F(9, 2, x.shearArea));
  f.Set("$c$", F(9, 3, d.BracingTop));
  f.Set("$c_$", F(9, 3, d.BracingBottom));
  f.Set("$StalPasow$", FlangeSteelName(d.FlangeSteel));
  f.Set("$E$", F(9, 0, s.E));
  f.Set("$fyk$", F(9, 0, s.Fyk1));
  f.Set("$fyk_$", F(9, 0, s.Fyk2));
  f.Set("$gammaM$", F(9, 2, r.Top.GammaM));
  f.Set("$gammaM_$", F(9, 2, r.Bottom.GammaM));
  f.Set("$NgRk$", D(r.Top.NgRk));
  f.Set("$NgRk_$", D(r.Bottom.NgRk));
}

// The resistances of the two flanges, the second's fields with "_".
void FillFlangeResistances(TReportFields& f, const TReportParts& x) {
  const TGirderSection& g = x.g;
  const TGirderState& s = x.s;
  const TDane& d = x.d;
  const auto D = [&f](double value) { return f.D(value); };
  const std::string times = kTimes, sq = kSquare;
  struct Flange {
    const char* suffix;
    double b, t, fyk, c;
    const TFlangeResistance& res;
    const FlangeCheckRecord& pressed;
  };
  // Kc and NgRkg are taken from the flange's compression record, because they belong to the place
  // and loads checked there; the other resistances are the flange's own.
  const Flange both[] = {{"", g.B1, g.T1, s.Fyk1, d.BracingTop, x.r.Top, x.fl[kTopCompression]},
                         {"_", g.B2, g.T2, s.Fyk2, d.BracingBottom, x.r.Bottom, x.fl[kBottomCompression]}};
  for (const Flange& fg : both) {
    const std::string sx = fg.suffix;
    // Half the flange width less 11 mm. A flange of 200 × 10 mm gives 89 mm, a ratio of 8.9, and a
    // stress of 40000 / 8.9² ≈ 505 below.
    const double outstand = fg.b / 2 - 11;
    f.Set("$b" + sx + "$", F(9, 1, outstand));
    f.Set("$Wsig1" + sx + "$", f.Fraction("", "40000", "(" + F(9, 1, outstand) + "/" + F(9, 1, fg.t) + ")" + sq, ""));
    // A flange without thickness, or one exactly 22 mm wide whose outstand is zero, prints 0
    // rather than dividing by zero.
    f.Set("$sig11" + sx + "$", D(fg.t > 0 && outstand != 0 ? 40000 / std::pow(outstand / fg.t, 2) : 0));
    f.Set("$sig1" + sx + "$", D(fg.res.SigmaL));
    f.Set("$NgRkl" + sx + "$", D(fg.res.NgRkl));
    f.Set("$kc" + sx + "$", F(9, 3, fg.pressed.Kc));
    // A flange of zero width is shown with slenderness 0, since no ratio to the width exists.
    const double lambdaG = fg.b > 0 ? FlangeSlenderness(fg.c, fg.b) : 0;
    f.Set("$WarLamb" + sx + "$", F(9, 1, lambdaG) + f.Relation(lambdaG, 250) + "250");
    // The formula is only typeset here, with the bracing spacing turned from metres into
    // millimetres; its result is the stored NgRkg in the next field.
    f.Set("$WNgRkg" + sx + "$",
          f.Fraction("", "0,5" + times + "3,1416", "3,4641", "") + " " +
              f.Root("", F(9, 0, s.E) + times + F(9, 0, fg.fyk)) + " " +
              f.Fraction("", F(9, 1, fg.b) + sq + times + F(9, 1, fg.t),
                         F(9, 3, fg.pressed.Kc) + times + F(9, 1, fg.c * 1000), "") +
              "{\\up28 " + "\\'d7" + "10" + Exponent("-3") + "}");
    f.Set("$NgRkg" + sx + "$", D(fg.pressed.NgRkg));
  }
  f.Set("$AA$", F(9, 2, (g.T1 * g.B1 + g.T2 * g.B2) * 0.01));
  f.Set("$Ag$", F(9, 2, g.T1 * g.B1 * 0.01));
  f.Set("$Ag_$", F(9, 2, g.T2 * g.B2 * 0.01));
  f.Set("$zp$", F(9, 1, g.Hs * 1000));
  f.Set("$zpm$", F(9, 3, g.Hs));
}

// The flange checks: where and under what each record is, then its values.
void FillFlangeChecks(TReportFields& f, const TReportParts& x) {
  const auto D = [&f](double value) { return f.D(value); };
  for (int k = 0; k < 4; ++k) {
    const FlangeCheckRecord& R = x.fl[static_cast<std::size_t>(k)];
    const std::string sx = kPlaceSuffix[k];
    f.Set("$xa" + sx + "$", F(9, 2, R.X));
    f.Set("$xb" + sx + "$", F(9, 2, x.L - R.X));
    f.Set("$Obciaz" + sx + "$", designmodule::LoadGroupsText(R.Sets.First, R.Sets.Second));
  }
  for (int k = 0; k < 4; ++k) {
    const FlangeCheckRecord& R = x.fl[static_cast<std::size_t>(k)];
    // The record's index carries both choices: 0 and 1 are the top flange, even numbers are
    // tension. Index 3 thus writes $NgRkMin_$, $Nmin_$ and $NminP_$.
    const bool top = k < 2, tension = k % 2 == 0;
    const TFlangeResistance& res = top ? x.r.Top : x.r.Bottom;
    // Tension uses NgRk alone, compression the smallest of three. With NgRkl 420, NgRkg 380 and
    // NgRk 470 the compression value is 380, and a GammaM of 1.1 makes the design value about
    // 345.5. A zero GammaM yields 0.
    const double rk = tension ? res.NgRk : std::min({res.NgRkl, R.NgRkg, res.NgRk});
    const double rd = res.GammaM != 0 ? rk / res.GammaM : 0;
    const std::string kind = tension ? "Max" : "Min", low = tension ? "max" : "min", sx = top ? "" : "_";
    f.Set("$NgRk" + kind + sx + "$", D(rk));
    f.Set("$NgRd" + kind + sx + "$", D(rd));
    f.Set("$N" + low + sx + "$", D(R.N));
    const std::string m = D(R.M + R.MII);
    // The sum with the second-order moment is printed, but the sign of the first-order moment
    // alone decides on the brackets, which keep a minus sign apart from the formula around it.
    f.Set("$M" + low + sx + "$", Negative(R.M) ? "(" + m + ")" : m);
    f.Set("$N" + low + "P" + sx + "$", D(R.F));
    // Forces are compared by magnitude, so the sign stays visible only in the field above.
    f.Set("$War" + kind + "P" + sx + "$", D(std::fabs(R.F)) + f.Relation(std::fabs(R.F), rd) + D(rd));
  }
}

// The stability about x, one group of five at a time.
void FillStability(TReportFields& f, const TReportParts& x) {
  const auto& fl = x.fl;
  const WebCheckRecord& web = x.web;
  const TDane& d = x.d;
  const auto D = [&f](double value) { return f.D(value); };
  const std::string times = kTimes, sq = kSquare;
  struct Stab {
    double mi, lambdaId, nki, nmin, mii;
  };
  // Brings the four flange records and the web's into one shape, in the order of kStabilitySuffix;
  // the web has to stay fifth to receive the "_V" fields.
  std::array<Stab, 5> st{};
  for (std::size_t k = 0; k < 4; ++k) st[k] = {fl[k].Mi, fl[k].LambdaId, fl[k].Nki, fl[k].Nmin, fl[k].MII};
  st[4] = {web.Mi, web.LambdaId, web.Nki, web.Nmin, web.MII};
  // Writes one quantity for all five records, joining the name and the suffix: "mix" becomes
  // $mix_max$, $mix_min$ and so on to $mix_V$.
  const auto each = [&](const char* name, const auto& value) {
    for (std::size_t k = 0; k < 5; ++k) f.Set(std::string("$") + name + kStabilitySuffix[k] + "$", value(st[k]));
  };
  each("mix", [&](const Stab& y) { return F(9, 3, y.mi); });
  f.Set("$lx$", F(9, 3, d.Lx));
  each("Skx", [&](const Stab& y) { return F(9, 3, y.mi * d.Lx); });
  // The second term under the root adds the web's shear flexibility: with 40 cm² of flanges and
  // 17.07 cm² of shear area it is 25.9 · 40 / 17.07 ≈ 60.7.
  each("WLambdaID", [&](const Stab& y) {
    return f.Root("", "(" + F(9, 3, y.mi * d.Lx) + "/" + F(9, 3, x.g.Ix_r) + ")" + sq + " + 25,9" + times +
                          F(9, 2, x.flanges) + "/" + F(9, 2, x.shearArea));
  });
  each("LambdaID", [&](const Stab& y) { return F(9, 2, y.lambdaId); });
  each("Nki", [&](const Stab& y) { return D(y.nki); });
  // The moment comes from an initial bow of Lx / 500, enlarged as the compression nears Nki. For
  // Lx = 6 m the bow is 0.012 m, and a force at a fifth of Nki divides the product by 0.8.
  each("WMII", [&](const Stab& y) {
    return f.Fraction("", D(std::fabs(y.nmin)) + times + F(9, 4, d.Lx / 500),
                      "1 - " + D(std::fabs(y.nmin)) + "/" + D(y.nki), "");
  });
  each("MII", [&](const Stab& y) { return D(std::fabs(y.mii)); });
}

// The web in shear.
void FillWeb(TReportFields& f, const TReportParts& x) {
  const WebCheckRecord& web = x.web;
  const TGirderSection& g = x.g;
  const auto D = [&f](double value) { return f.D(value); };
  const std::string times = kTimes, sq = kSquare;
  const TWebShearResistance& w = x.r.Web;
  // The design resistance is derived here from VRk, with 0 for a zero GammaM, and serves both
  // $VRd$ and the relation at the end.
  const double vrd = w.GammaM != 0 ? w.VRk / w.GammaM : 0;
  f.Set("$VII$", D(std::fabs(web.VII)));
  f.Set("$Vo$", D(std::fabs(web.V)));
  f.Set("$StalSrod$", kWebSteelName);
  f.Set("$fyk_w$", F(9, 0, x.in.Fykw));
  f.Set("$gammaM_w$", F(9, 2, w.GammaM));
  // The design shear keeps its sign here; $WarV$ compares its magnitude.
  f.Set("$V$", D(web.Vd));
  f.Set("$xaV$", F(9, 2, web.X));
  f.Set("$xbV$", F(9, 2, x.L - web.X));
  f.Set("$ObciazV$", designmodule::LoadGroupsText(web.Sets.First, web.Sets.Second));
  f.Set("$Wtau$", f.Fraction("", "32,4", F(9, 1, g.Tw) + times + F(9, 1, g.Hw) + sq, "") + " {\\up28 \\'d7 " +
                      Exponent("4") + "}" + f.Root("", F(9, 0, w.Dx) + times + F(9, 0, w.Dz) + kCube));
  f.Set("$tau$", D(w.TauCr));
  f.Set("$WLambdaP$", designmodule::RtfFormulaRootFraction(x.in.Pictures, "", F(9, 0, x.in.Fykw),
                                                     "1,732" + times + D(w.TauCr), "", 2));
  f.Set("$LambdaP$", F(9, 2, w.LambdaP));
  // This is LambdaP to the power −1.5: 1.44 gives 1 / 1.44 / 1.2 ≈ 0.579. The reduction factor
  // actually used is the stored Chi, printed in the next field.
  f.Set("$KappaT1$", F(9, 3, w.LambdaP > 0 ? 1 / w.LambdaP / std::sqrt(w.LambdaP) : 0));
  f.Set("$KappaT$", F(9, 3, w.Chi));
  f.Set("$VRk$", D(w.VRk));
  f.Set("$VRd$", D(vrd));
  f.Set("$WarV$", D(std::fabs(web.Vd)) + f.Relation(std::fabs(web.Vd), vrd) + D(vrd));
}

// The concentrated force: the bottom flange's on equal ratios.
void FillConcentratedForce(TReportFields& f, const TReportParts& x) {
  // A negative index means no force is selected. ResolveSections drops the SilaSkupiona block on
  // the same condition, so the two tests must stay in step. An index past the list makes at()
  // throw.
  if (x.in.SelectedForce < 0) return;
  const TGirderSection& g = x.g;
  const TWebShearResistance& w = x.r.Web;
  const auto D = [&f](double value) { return f.D(value); };
  const TRozdzial& p = x.d.Rozdzial.at(static_cast<std::size_t>(x.in.SelectedForce));
  // Comparing against characteristic resistances is enough, as both flanges share the web's
  // GammaM. A force of 50 against 200 gives 0.25 and 60 against 300 gives 0.2, so the top flange
  // is shown although its force is smaller. A resistance that Sign5 takes as zero counts as ratio
  // 0.
  const auto ratio = [](double force, double fr) { return Sign5(fr) == 0 ? 0.0 : std::fabs(force / fr); };
  const bool top = ratio(p.P1, p.PR1) > ratio(p.P2, p.PR2);
  const double P = top ? p.P1 : p.P2, a = top ? p.A1 : p.A2, t = top ? g.T1 : g.T2, prk = top ? p.PR1 : p.PR2;
  const TLoadSetPair& sets = top ? p.Sets1 : p.Sets2;
  const double prd = w.GammaM != 0 ? prk / w.GammaM : 0;
  f.Set("$xaP$", F(9, 2, p.X));
  f.Set("$xbP$", F(9, 2, x.L - p.X));
  f.Set("$ObciazP$", designmodule::LoadGroupsText(sets.First, sets.Second));
  f.Set("$P$", D(P));
  f.Set("$a$", F(9, 1, a));
  f.Set("$tg$", F(9, 1, t));
  f.Set("$PRk$", D(prk));
  f.Set("$PRd$", D(prd));
  f.Set("$WarP$", D(std::fabs(P)) + f.Relation(std::fabs(P), prd) + D(prd));
}

// The deflection.
// The relations at the options' digits, as every other condition: at one
// decimal a deflection or a slenderness just over its limit read " = ".
void FillDeflection(TReportFields& f, const TReportParts& x) {
  // The deflection keeps its sign in $SGU_a$ and is compared with the limit by magnitude.
  const DeflectionRecord& sgu = x.e.Deflection;
  f.Set("$xaSGU$", F(9, 2, sgu.X));
  f.Set("$xbSGU$", F(9, 2, x.L - sgu.X));
  f.Set("$ObciazSGU$", designmodule::LoadGroupsText(sgu.Sets.First, sgu.Sets.Second));
  f.Set("$SGU_a$", F(9, 1, sgu.A));
  f.Set("$WarSGU$",
        F(9, 1, std::fabs(sgu.A)) + f.Relation(std::fabs(sgu.A), x.r.Agr) + F(9, 1, x.r.Agr));
  f.Set("$SGUgr$", F(9, 0, x.agrDivisor));
}

}  // namespace

void FillCorrugatedReport(std::string& text, const TCorrugatedReportInput& in) {
  const TReportParts parts(in);
  // Blocks are settled before the fields are filled, so passages that do not apply are already
  // gone when values are set.
  ResolveSections(text, parts);
  TReportFields f(text, in.Digits, in.Pictures);
  FillSectionData(f, parts);
  FillFlangeResistances(f, parts);
  FillFlangeChecks(f, parts);
  FillStability(f, parts);
  FillWeb(f, parts);
  FillConcentratedForce(f, parts);
  FillDeflection(f, parts);
  f.SetDrawings(in.SectionDrawing, in.BarDrawing, in.DeflectionDrawing);
}

// The callback refers to the caller's input instead of copying it, so it is valid only while this
// call runs.
std::string BuildCorrugatedReport(const TCorrugatedReportInput& in, std::uint16_t zoom, bool shortForm) {
  return beamdesign::BuildBeamReport(kReportTemplateName, zoom, shortForm, [&in](std::string& text) { FillCorrugatedReport(text, in); });
}

}  // namespace wavebeam

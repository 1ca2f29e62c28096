#include "wavebeam/report/corrugated_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "designkernel/rtf_text.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/results/report_text.h"
#include "designkernel/report_template.h"
#include "timbdes/kernel/number_geometry.h"
#include "timbdes/report/report_assembly.h"

namespace wavebeam {

namespace fk = framecalc::kernel;

namespace {

std::string Exponent(const std::string& power) { return designkernel::RtfRaisedExponent(power); }

// The formula pictures take UTF-8 that the report's code page writes as
// single bytes: "×" and the square, drawn with a Western font.
constexpr const char* kTimes = "×";
constexpr const char* kSquare = "˛";
constexpr const char* kCube = "ł";

std::string F(int width, int decimals, double v) { return fk::FormatFloatWidth(width, decimals, false, v); }

bool Negative(double v) { return Sign5(v) < 0; }

// The record suffixes: top tension, top compression, bottom tension,
// bottom compression, and the web.
constexpr const char* kStabilitySuffix[] = {"_max", "_min", "_max_", "_min_", "_V"};
constexpr const char* kPlaceSuffix[] = {"MaxP", "MinP", "MaxP_", "MinP_"};

}  // namespace

void FillCorrugatedReport(std::string& text, const TCorrugatedReportInput& in) {
  const TGirderState& s = *in.State;
  const TZadanie& task = *s.Task;
  const timbdes::TPret& bar = s.Bar();
  const TDane& d = *s.Dane;
  const TGirderSection& g = s.Section;
  const TGirderResistances& r = *in.Resistances;
  const TActionEffects& e = *in.Effects;
  const auto& fl = e.Flanges;
  const WebCheckRecord& web = e.Webs[kWebAtCheck];
  const double L = bar.L;
  const double agrDivisor = [&] {
    static constexpr int kDivisors[] = {0, 350, 250, 150, 200, 400, 500, 600, 1000};
    if (d.DeflectionLimit < 0 || d.DeflectionLimit > 8) throw std::out_of_range("deflection limit index");
    return kDivisors[d.DeflectionLimit];
  }();

  const auto sameMu = [](const FlangeCheckRecord& a, const FlangeCheckRecord& b) { return Sign5(a.Mi - b.Mi) == 0; };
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
      {"(*OdCieciwy ", d.DeflectionFromChord},
      {"(*PasMax ", Sign5(fl[kTopTension].F) > 0},
      {"(*PasMin ", Negative(fl[kTopCompression].F)},
      {"(*PasMax_ ", Sign5(fl[kBottomTension].F) > 0},
      {"(*PasMin_ ", Negative(fl[kBottomCompression].F)},
      {"(*SilaSkupiona ", in.SelectedForce >= 0},
  };
  for (const auto& [marker, keep] : blocks) designkernel::ResolveTemplateBlocks(text, marker, keep, designkernel::kPlainSections);

  const auto set = [&text](std::string_view field, const std::string& value) {
    timbdes::ReplaceReportField(text, field, value);
  };
  const auto D = [&in](double x) { return F(12, in.Digits, x); };
  const auto relation = [&in](double a, double b) { return timbdes::RelationText(in.Digits, a, b); };
  const auto fraction = [&in](std::string_view prefix, const std::string& num, const std::string& den,
                              std::string_view suffix) {
    return timbdes::RtfFormulaFraction(in.Pictures, prefix, num, den, suffix);
  };
  const auto root = [&in](std::string_view prefix, const std::string& radicand) {
    return timbdes::RtfFormulaRoot(in.Pictures, prefix, radicand, "", 2);
  };
  const std::string times = kTimes, sq = kSquare;
  const timbdes::TPrzekroj* section =
      bar.SectionA >= 0 && bar.SectionA < task.Przekroje.Count() ? task.Przekroje.GetItem(bar.SectionA) : nullptr;

  // Section and material.
  set("$nazwa$", framecalc::results::RtfUserText(task.Name));
  set("$NrPr$", std::to_string(s.BarIndex + 1));
  set("$Symbol$", framecalc::results::RtfUserText(in.Symbol));
  set("$h$", F(9, 1, g.Hw + g.T1 + g.T2));
  set("$hw$", F(9, 1, g.Hw));
  set("$tw$", F(9, 1, g.Tw));
  set("$bf$", F(9, 1, g.B1));
  set("$tf$", F(9, 1, g.T1));
  set("$bf_$", F(9, 1, g.B2));
  set("$tf_$", F(9, 1, g.T2));
  const double A = section ? section->A : 0, Jy = section ? section->Jy : 0;
  set("$FF$", F(9, 2, A));
  set("$Jx$", F(9, 2, g.Ix));
  set("$Jy$", F(9, 2, Jy));
  set("$i1$", F(9, 2, A > 0 ? std::sqrt(Jy / A) : 0));
  const double flanges = (g.B1 * g.T1 + g.B2 * g.T2) / 100, shearArea = g.Hw * g.Tw / 100 * 155 / 178;
  set("$A$", F(9, 2, flanges));
  set("$AQ$", F(9, 2, shearArea));
  set("$c$", F(9, 3, d.BracingTop));
  set("$c_$", F(9, 3, d.BracingBottom));
  set("$StalPasow$", FlangeSteelName(d.FlangeSteel));
  set("$E$", F(9, 0, s.E));
  set("$fyk$", F(9, 0, s.Fyk1));
  set("$fyk_$", F(9, 0, s.Fyk2));
  set("$gammaM$", F(9, 2, r.Top.GammaM));
  set("$gammaM_$", F(9, 2, r.Bottom.GammaM));
  set("$NgRk$", D(r.Top.NgRk));
  set("$NgRk_$", D(r.Bottom.NgRk));
  struct Flange {
    const char* suffix;
    double b, t, fyk, c;
    const TFlangeResistance& res;
    const FlangeCheckRecord& pressed;
  };
  const Flange both[] = {{"", g.B1, g.T1, s.Fyk1, d.BracingTop, r.Top, fl[kTopCompression]},
                         {"_", g.B2, g.T2, s.Fyk2, d.BracingBottom, r.Bottom, fl[kBottomCompression]}};
  for (const Flange& f : both) {
    const std::string x = f.suffix;
    const double outstand = f.b / 2 - 11;
    set("$b" + x + "$", F(9, 1, outstand));
    set("$Wsig1" + x + "$", fraction("", "40000", "(" + F(9, 1, outstand) + "/" + F(9, 1, f.t) + ")" + sq, ""));
    set("$sig11" + x + "$", D(f.t > 0 && outstand != 0 ? 40000 / std::pow(outstand / f.t, 2) : 0));
    set("$sig1" + x + "$", D(f.res.SigmaL));
    set("$NgRkl" + x + "$", D(f.res.NgRkl));
    set("$kc" + x + "$", F(9, 3, f.pressed.Kc));
    const double lambdaG = f.b > 0 ? FlangeSlenderness(f.c, f.b) : 0;
    set("$WarLamb" + x + "$", F(9, 1, lambdaG) + timbdes::RelationText(1, lambdaG, 250) + "250");
    set("$WNgRkg" + x + "$",
        fraction("", "0,5" + times + "3,1416", "3,4641", "") + " " +
            root("", F(9, 0, s.E) + times + F(9, 0, f.fyk)) + " " +
            fraction("", F(9, 1, f.b) + sq + times + F(9, 1, f.t), F(9, 3, f.pressed.Kc) + times + F(9, 1, f.c * 1000),
                     "") +
            "{\\up28 " + "\\'d7" + "10" + Exponent("-3") + "}");
    set("$NgRkg" + x + "$", D(f.pressed.NgRkg));
  }
  set("$AA$", F(9, 2, (g.T1 * g.B1 + g.T2 * g.B2) * 0.01));
  set("$Ag$", F(9, 2, g.T1 * g.B1 * 0.01));
  set("$Ag_$", F(9, 2, g.T2 * g.B2 * 0.01));
  set("$zp$", F(9, 1, g.Hs * 1000));
  set("$zpm$", F(9, 3, g.Hs));

  // The flange checks: where and under what each record is.
  for (int k = 0; k < 4; ++k) {
    const FlangeCheckRecord& R = fl[static_cast<std::size_t>(k)];
    const std::string x = kPlaceSuffix[k];
    set("$xa" + x + "$", F(9, 2, R.X));
    set("$xb" + x + "$", F(9, 2, L - R.X));
    set("$Obciaz" + x + "$", timbdes::LoadGroupsText(R.Sets.First, R.Sets.Second));
  }
  for (int k = 0; k < 4; ++k) {
    const FlangeCheckRecord& R = fl[static_cast<std::size_t>(k)];
    const bool top = k < 2, tension = k % 2 == 0;
    const TFlangeResistance& res = top ? r.Top : r.Bottom;
    const double rk = tension ? res.NgRk : std::min({res.NgRkl, R.NgRkg, res.NgRk});
    const double rd = res.GammaM != 0 ? rk / res.GammaM : 0;
    const std::string kind = tension ? "Max" : "Min", low = tension ? "max" : "min", x = top ? "" : "_";
    set("$NgRk" + kind + x + "$", D(rk));
    set("$NgRd" + kind + x + "$", D(rd));
    set("$N" + low + x + "$", D(R.N));
    const std::string m = D(R.M + R.MII);
    set("$M" + low + x + "$", Negative(R.M) ? "(" + m + ")" : m);
    set("$N" + low + "P" + x + "$", D(R.F));
    set("$War" + kind + "P" + x + "$", D(std::fabs(R.F)) + relation(std::fabs(R.F), rd) + D(rd));
  }

  // The stability about x, one group of five at a time.
  struct Stab {
    double mi, lambdaId, nki, nmin, mii;
  };
  std::array<Stab, 5> st{};
  for (std::size_t k = 0; k < 4; ++k) st[k] = {fl[k].Mi, fl[k].LambdaId, fl[k].Nki, fl[k].Nmin, fl[k].MII};
  st[4] = {web.Mi, web.LambdaId, web.Nki, web.Nmin, web.MII};
  const auto each = [&](const char* name, const auto& value) {
    for (std::size_t k = 0; k < 5; ++k) set(std::string("$") + name + kStabilitySuffix[k] + "$", value(st[k]));
  };
  each("mix", [&](const Stab& x) { return F(9, 3, x.mi); });
  set("$lx$", F(9, 3, d.Lx));
  each("Skx", [&](const Stab& x) { return F(9, 3, x.mi * d.Lx); });
  each("WLambdaID", [&](const Stab& x) {
    return root("", "(" + F(9, 3, x.mi * d.Lx) + "/" + F(9, 3, g.Ix_r) + ")" + sq + " + 25,9" + times +
                        F(9, 2, flanges) + "/" + F(9, 2, shearArea));
  });
  each("LambdaID", [&](const Stab& x) { return F(9, 2, x.lambdaId); });
  each("Nki", [&](const Stab& x) { return D(x.nki); });
  each("WMII", [&](const Stab& x) {
    return fraction("", D(std::fabs(x.nmin)) + times + F(9, 4, d.Lx / 500),
                    "1 - " + D(std::fabs(x.nmin)) + "/" + D(x.nki), "");
  });
  each("MII", [&](const Stab& x) { return D(std::fabs(x.mii)); });

  // The web.
  const TWebShearResistance& w = r.Web;
  const double vrd = w.GammaM != 0 ? w.VRk / w.GammaM : 0;
  set("$VII$", D(std::fabs(web.VII)));
  set("$Vo$", D(std::fabs(web.V)));
  set("$StalSrod$", kWebSteelName);
  set("$fyk_w$", F(9, 0, in.Fykw));
  set("$gammaM_w$", F(9, 2, w.GammaM));
  set("$V$", D(web.Vd));
  set("$xaV$", F(9, 2, web.X));
  set("$xbV$", F(9, 2, L - web.X));
  set("$ObciazV$", timbdes::LoadGroupsText(web.Sets.First, web.Sets.Second));
  set("$Wtau$", fraction("", "32,4", F(9, 1, g.Tw) + times + F(9, 1, g.Hw) + sq, "") +
                    " {\\up28 \\'d7 " + Exponent("4") + "}" + root("", F(9, 0, w.Dx) + times + F(9, 0, w.Dz) + kCube));
  set("$tau$", D(w.TauCr));
  set("$WLambdaP$", timbdes::RtfFormulaRootFraction(in.Pictures, "", F(9, 0, in.Fykw),
                                                   "1,732" + times + D(w.TauCr), "", 2));
  set("$LambdaP$", F(9, 2, w.LambdaP));
  set("$KappaT1$", F(9, 3, w.LambdaP > 0 ? 1 / w.LambdaP / std::sqrt(w.LambdaP) : 0));
  set("$KappaT$", F(9, 3, w.Chi));
  set("$VRk$", D(w.VRk));
  set("$VRd$", D(vrd));
  set("$WarV$", D(std::fabs(web.Vd)) + relation(std::fabs(web.Vd), vrd) + D(vrd));

  // The concentrated force: the bottom flange's on equal ratios.
  if (in.SelectedForce >= 0) {
    const TRozdzial& p = d.Rozdzial.at(static_cast<std::size_t>(in.SelectedForce));
    const auto ratio = [](double f, double fr) { return Sign5(fr) == 0 ? 0.0 : std::fabs(f / fr); };
    const bool top = ratio(p.P1, p.PR1) > ratio(p.P2, p.PR2);
    const double P = top ? p.P1 : p.P2, a = top ? p.A1 : p.A2, t = top ? g.T1 : g.T2, prk = top ? p.PR1 : p.PR2;
    const TLoadSetPair& sets = top ? p.Sets1 : p.Sets2;
    const double prd = w.GammaM != 0 ? prk / w.GammaM : 0;
    set("$xaP$", F(9, 2, p.X));
    set("$xbP$", F(9, 2, L - p.X));
    set("$ObciazP$", timbdes::LoadGroupsText(sets.First, sets.Second));
    set("$P$", D(P));
    set("$a$", F(9, 1, a));
    set("$tg$", F(9, 1, t));
    set("$PRk$", D(prk));
    set("$PRd$", D(prd));
    set("$WarP$", D(std::fabs(P)) + relation(std::fabs(P), prd) + D(prd));
  }

  // The deflection.
  const DeflectionRecord& sgu = e.Deflection;
  set("$xaSGU$", F(9, 2, sgu.X));
  set("$xbSGU$", F(9, 2, L - sgu.X));
  set("$ObciazSGU$", timbdes::LoadGroupsText(sgu.Sets.First, sgu.Sets.Second));
  set("$SGU_a$", F(9, 1, sgu.A));
  set("$WarSGU$", F(9, 1, std::fabs(sgu.A)) + timbdes::RelationText(1, std::fabs(sgu.A), r.Agr) + F(9, 1, r.Agr));
  set("$SGUgr$", F(9, 0, agrDivisor));

  // The drawings of the form.
  const auto picture = [&in](timbdes::TRysunek* drawing) {
    return drawing ? timbdes::RysunekToRtfPict(in.Pictures, drawing, 4320, 4320) : std::string();
  };
  set("$RysunekPrzek$", picture(in.SectionDrawing));
  set("$RysunekPreta$", picture(in.BarDrawing));
  set("$RysunekPrzem$", picture(in.DeflectionDrawing));
}

std::string BuildCorrugatedReport(const TCorrugatedReportInput& in, std::uint16_t zoom, bool shortForm) {
  fk::Kernel().RtfZoomPercent = 100;
  fk::Kernel().RtfLastZoom = 0;
  std::string text = timbdes::LoadReportTemplate(kReportTemplateName);
  if (text.empty()) return {};
  FillCorrugatedReport(text, in);
  return timbdes::FinishReport(std::move(text), shortForm, zoom);
}

}  // namespace wavebeam

// The corrugated-web girder report: the sections kept by the design and
// the records, the fields of the flange, stability, force and deflection
// checks, and the five templates.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include <unistd.h>

#include "designmodule/report/report_assembly.h"
#include "framecalc/kernel/float_text.h"
#include "platform/testing/office_convert.h"
#include "platform/testing/test_paths.h"
#include "wavebeam/report/corrugated_report.h"

namespace wavebeam {
namespace {

const char* const kMarkers[] = {
    "(*Lid_max>250 ", "(*Lid_min>250 ", "(*Lid_max_>250 ", "(*Lid_min_>250 ", "(*Lid_V>250 ", "(*StatX ",
    "(*StatMax ",     "(*StatMax_ ",    "(*StatMin ",       "(*StatMin_ ",      "(*StatV ",      "(*SciskMax ",
    "(*SciskMin ",    "(*SciskMax_ ",   "(*SciskMin_ ",     "(*SciskV ",        "(*Komb ",       "(*polka_ ",
    "(*Ekstremalne ", "(*OdCieciwy ",   "(*PasMax ",        "(*PasMin ",        "(*PasMax_ ",    "(*PasMin_ ",
    "(*SilaSkupiona ", "(*BezSciskania ", "(*RysunekPrzem "};

const char* const kFields[] = {
    "$nazwa$", "$NrPr$", "$Symbol$", "$h$", "$hw$", "$tw$", "$bf$", "$tf$", "$bf_$", "$tf_$", "$FF$", "$Jx$", "$Jy$",
    "$i1$", "$A$", "$AQ$", "$c$", "$c_$", "$StalPasow$", "$E$", "$fyk$", "$fyk_$", "$gammaM$", "$gammaM_$",
    "$NgRk$", "$NgRk_$", "$b$", "$b_$", "$Wsig1$", "$Wsig1_$", "$sig11$", "$sig11_$", "$sig1$", "$sig1_$",
    "$NgRkl$", "$NgRkl_$", "$kc$", "$kc_$", "$WarLamb$", "$WarLamb_$", "$WNgRkg$", "$WNgRkg_$", "$NgRkg$",
    "$NgRkg_$", "$AA$", "$Ag$", "$Ag_$", "$zp$", "$zpm$", "$xaMaxP$", "$xbMaxP$", "$xaMinP$", "$xbMinP$",
    "$xaMaxP_$", "$xbMaxP_$", "$xaMinP_$", "$xbMinP_$", "$ObciazMaxP$", "$ObciazMinP$", "$ObciazMaxP_$",
    "$ObciazMinP_$", "$NgRkMax$", "$NgRdMax$", "$Nmax$", "$Mmax$", "$NmaxP$", "$WarMaxP$", "$NgRkMin$",
    "$NgRdMin$", "$Nmin$", "$Mmin$", "$NminP$", "$WarMinP$", "$NgRkMax_$", "$NgRdMax_$", "$Nmax_$", "$Mmax_$",
    "$NmaxP_$", "$WarMaxP_$", "$NgRkMin_$", "$NgRdMin_$", "$Nmin_$", "$Mmin_$", "$NminP_$", "$WarMinP_$", "$lx$",
    "$VII$", "$Vo$", "$StalSrod$", "$fyk_w$", "$gammaM_w$", "$V$", "$xaV$", "$xbV$", "$ObciazV$", "$Wtau$",
    "$tau$", "$WLambdaP$", "$LambdaP$", "$KappaT1$", "$KappaT$", "$VRk$", "$VRd$", "$WarV$", "$xaP$", "$xbP$",
    "$ObciazP$", "$P$", "$a$", "$tg$", "$PRk$", "$PRd$", "$WarP$", "$xaSGU$", "$xbSGU$", "$ObciazSGU$",
    "$SGU_a$", "$WarSGU$", "$SGUgr$", "$RysunekPrzek$", "$RysunekPreta$", "$RysunekPrzem$"};
const char* const kStabilityFields[] = {"mix", "Skx", "WLambdaID", "LambdaID", "Nki", "WMII", "MII"};
const char* const kStabilitySuffixes[] = {"_max", "_min", "_max_", "_min_", "_V"};

std::string BothParts() {
  std::string t;
  for (const char* m : kMarkers) t += std::string(m) + "[1" + m + "]*|*[2" + m + "]*)";
  return t;
}

int Kept(const std::string& text, const char* marker) {
  if (text.find("[1" + std::string(marker) + "]") != std::string::npos) return 1;
  if (text.find("[2" + std::string(marker) + "]") != std::string::npos) return 2;
  return 0;
}

std::string F(int w, int d, double v) { return framecalc::kernel::FormatFloatWidth(w, d, false, v); }

// A 10 m girder WTA 500 - 200 x 10 on a 2 mm web, its records as a
// recompute leaves them: both flanges and the web in compression.
struct Report {
  TZadanie task;
  TDane dane = DefaultDane(10);
  TGirderState state;
  TGirderResistances res;
  TActionEffects effects;
  TCorrugatedReportInput in;

  Report() {
    auto bar = std::make_unique<designmodule::TPret>();
    bar->L = 10;
    task.AddPret(std::move(bar));
    task.Name = "hala";
    state.Task = &task;
    state.Dane = &dane;
    state.Section = GirderSection(520, 200, 10, 200, 10, 2);
    state.Fyk1 = state.Fyk2 = 235;
    res = ComputeResistances(state, 235);
    for (std::size_t k = 0; k < 4; ++k) {
      FlangeCheckRecord& r = effects.Flanges[k];
      r = {.M = 100, .N = -20, .F = k % 2 == 0 ? 150.0 : -180.0, .X = 5, .Mi = 1, .MII = 2, .LambdaId = 120,
           .Nki = 900, .Nmin = -20, .Kc = 0.9, .NgRkg = 300};
    }
    effects.Webs[kWebAtCheck] = {.V = 40, .Vd = 41, .X = 0.5, .Mi = 1, .VII = 1, .LambdaId = 120, .Nki = 900,
                                 .Nmin = -20};
    effects.Deflection = {.A = 20, .X = 5};
    in.State = &state;
    in.Resistances = &res;
    in.Fykw = 235;
    in.Effects = &effects;
    in.Symbol = "WTA 500 - 200 x 10";
  }
  std::string Fill(std::string text) {
    FillCorrugatedReport(text, in);
    return text;
  }
};

TEST(WavebeamReport, SectionsByTheDesignAndTheRecords) {
  Report r;
  std::string t = r.Fill(BothParts());
  for (const char* m : {"(*SciskMax ", "(*SciskMin ", "(*SciskMax_ ", "(*SciskMin_ ", "(*SciskV ", "(*StatX ",
                        "(*PasMax ", "(*PasMin ", "(*PasMax_ ", "(*PasMin_ "})
    EXPECT_EQ(Kept(t, m), 1) << m;
  for (const char* m : {"(*polka_ ", "(*Komb ", "(*StatMax ", "(*StatMin ", "(*StatV ", "(*SilaSkupiona ",
                        "(*Lid_max>250 ", "(*Lid_V>250 ", "(*Ekstremalne ", "(*OdCieciwy "})
    EXPECT_EQ(Kept(t, m), 2) << m;

  // Flanges differing only in thickness; a zero tension force; slenderness
  // exactly 250 and just above it.
  r.state.Section = GirderSection(520, 200, 10, 200, 12, 2);
  r.effects.Flanges[kTopTension].F = 0;
  r.effects.Flanges[kTopTension].LambdaId = 250;
  r.effects.Flanges[kTopCompression].LambdaId = 250.0001;
  t = r.Fill(BothParts());
  EXPECT_EQ(Kept(t, "(*polka_ "), 1);
  EXPECT_EQ(Kept(t, "(*PasMax "), 2);
  EXPECT_EQ(Kept(t, "(*Lid_max>250 "), 2);
  EXPECT_EQ(Kept(t, "(*Lid_min>250 "), 1);

  // Combinations: two top records in compression with the same µ report
  // the stability once; a different µ reports it for both.
  r.state.Komb = true;
  t = r.Fill(BothParts());
  EXPECT_EQ(Kept(t, "(*StatX "), 2);
  EXPECT_EQ(Kept(t, "(*StatMax "), 1);
  EXPECT_EQ(Kept(t, "(*StatMin "), 2);
  EXPECT_EQ(Kept(t, "(*StatMin_ "), 2);
  EXPECT_EQ(Kept(t, "(*Komb "), 1);
  r.effects.Flanges[kTopCompression].Mi = 1.2;
  EXPECT_EQ(Kept(r.Fill(BothParts()), "(*StatMin "), 1);
}

TEST(WavebeamReport, FlangeFieldsTheSignOfTheMomentAndTheSteels) {
  Report r;
  // M + MII bare for a positive M, in brackets for a negative one.
  EXPECT_EQ(r.Fill("$Mmax$"), F(12, 3, 102));
  r.effects.Flanges[kTopTension].M = -100;
  EXPECT_EQ(r.Fill("$Mmax$"), "(" + F(12, 3, -98) + ")");
  // The compression record's resistance is the least of NgRk,l, NgRk,g and NgRk.
  EXPECT_EQ(r.Fill("$NgRkMin$"), F(12, 3, 300));
  EXPECT_EQ(r.Fill("$NgRkMax$"), F(12, 3, 470));
  EXPECT_EQ(r.Fill("$NgRdMax$"), F(12, 3, 470 / 1.15));
  EXPECT_EQ(r.Fill("$StalPasow$ $StalSrod$"), "St3S St3SX");
  r.dane.FlangeSteel = 1;
  EXPECT_EQ(r.Fill("$StalPasow$"), "18G2A");
  EXPECT_EQ(r.Fill("$h$|$A$|$AQ$"), F(9, 1, 520) + "|" + F(9, 2, 40) + "|" + F(9, 2, 500 * 2 / 100.0 * 155 / 178));
  // An exceeded condition in colour 6, a kept one plain.
  r.effects.Flanges[kTopCompression].F = -400;
  EXPECT_NE(r.Fill("$WarMinP$").find("{\\cf6 "), std::string::npos);
  EXPECT_EQ(r.Fill("$WarMaxP$").find("\\cf6"), std::string::npos);
}

TEST(WavebeamReport, TheForceOfTheLoadedFlangeAndTheDeflectionLimit) {
  Report r;
  TRozdzial p;
  p.X = 4;
  p.A1 = 100;
  p.A2 = 120;
  p.P1 = 10;
  p.PR1 = 100;
  p.P2 = 12;
  p.PR2 = 120;  // equal ratios: the bottom flange's force
  r.dane.Rozdzial = {p};
  r.state.Section = GirderSection(520, 200, 10, 200, 12, 2);
  r.in.SelectedForce = 0;
  EXPECT_EQ(Kept(r.Fill(BothParts()), "(*SilaSkupiona "), 1);
  EXPECT_EQ(r.Fill("$P$|$a$|$tg$|$PRk$"), F(12, 3, 12) + "|" + F(9, 1, 120) + "|" + F(9, 1, 12) + "|" + F(12, 3, 120));
  r.dane.Rozdzial[0].P1 = 11;
  EXPECT_EQ(r.Fill("$tg$"), F(9, 1, 10));

  EXPECT_EQ(r.Fill("$SGUgr$"), F(9, 0, 350));
  r.dane.DeflectionLimit = 0;  // "Dowolne"
  EXPECT_EQ(r.Fill("$SGUgr$"), F(9, 0, 0));
  r.dane.DeflectionLimit = 9;
  EXPECT_THROW(r.Fill("$SGUgr$"), std::out_of_range);
}

// A deflection or a flange slenderness just over its limit is exceeded at
// the options' digits, as the form shows it, not equal at one decimal.
TEST(WavebeamReport, TheDeflectionAndTheBracingRelationsAtTheOptionsDigits) {
  Report r;
  r.in.Digits = 3;
  r.effects.Deflection.A = 10.04;
  r.res.Agr = 10.0;
  const std::string sgu = r.Fill("$WarSGU$");
  EXPECT_EQ(sgu, "{\\cf6 " + F(9, 1, 10.04) + " > " + F(9, 1, 10.0) + "}") << sgu;
  r.dane.BracingTop = 250.05 * 200 / (std::sqrt(12.0) * 1000);  // λg 250,05 with b = 200
  const std::string lambda = r.Fill("$WarLamb$");
  EXPECT_EQ(lambda, "{\\cf6 " + F(9, 1, 250.05) + " > 250}") << lambda;
  r.dane.BracingTop = 5;
  EXPECT_EQ(r.Fill("$WarLamb$").find("\\cf6"), std::string::npos);
}

TEST(WavebeamReport, TheFiveTemplatesHoldEveryMarkerAndField) {
  const std::string sheets = platform::testing::TestPath("REPORT_SHEETS");
  ASSERT_FALSE(sheets.empty());
  std::vector<std::string> fields(std::begin(kFields), std::end(kFields));
  for (const char* name : kStabilityFields)
    for (const char* suffix : kStabilitySuffixes) fields.push_back(std::string("$") + name + suffix + "$");
  for (const char* lang : {"p", "e", "f", "g", "r"}) {
    std::ifstream file(sheets + "/sin_" + lang + ".rtf", std::ios::binary);
    ASSERT_TRUE(file) << lang;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const char* m : kMarkers) EXPECT_NE(text.find(m), std::string::npos) << lang << " " << m;
    for (const std::string& f : fields) EXPECT_NE(text.find(f), std::string::npos) << lang << " " << f;
    // Filled with a force and every section in play, no field and no
    // section is left, and no kept part runs into the control word before it.
    for (const bool komb : {false, true}) {
      Report r;
      r.state.Komb = komb;
      TRozdzial p;
      p.P1 = 10;
      p.PR1 = 100;
      r.dane.Rozdzial = {p};
      r.in.SelectedForce = 0;
      std::string filled = designmodule::JoinTemplateLines(text);
      FillCorrugatedReport(filled, r.in);
      for (const std::string& f : fields) EXPECT_EQ(filled.find(f), std::string::npos) << lang << " " << f;
      EXPECT_EQ(filled.find("(*"), std::string::npos) << lang;
      EXPECT_EQ(filled.find("*)"), std::string::npos) << lang;
      for (std::size_t at = filled.find("\\par"); at != std::string::npos; at = filled.find("\\par", at + 1)) {
        const std::string word = filled.substr(at, 7);
        const bool ok = !std::isalpha(static_cast<unsigned char>(word[4])) || word.rfind("\\pard", 0) == 0 ||
                        word.rfind("\\paper", 0) == 0;
        EXPECT_TRUE(ok) << lang << ": " << filled.substr(at, 20);
      }
    }
  }
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Outside the combinations every record holds the one load state: its
// stability about x, or the line that there is no compression, is reported
// once; over the combinations once for each record.
// The deflected shape's heading goes with the drawing: with the
// combinations scanned there is none, and no heading stands alone.
TEST(WavebeamReport, TheDeflectionHeadingOnlyOverItsDrawing) {
  Report r;
  for (FlangeCheckRecord& f : r.effects.Flanges) f.Nmin = 0;
  r.effects.Webs[kWebAtCheck].Nmin = 0;
  const std::string blocks = "(*RysunekPrzem H*)$RysunekPrzem$|(*BezSciskania B*)";
  EXPECT_EQ(r.Fill(blocks), "|B");
  designmodule::TRysunek drawing;
  r.in.DeflectionDrawing = &drawing;
  EXPECT_EQ(r.Fill(blocks).substr(0, 1), "H");
}

TEST(WavebeamReport, TheStabilityOfOneLoadStateIsReportedOnce) {
  const std::string sheets = platform::testing::TestPath("REPORT_SHEETS");
  for (const char* lang : {"p", "e", "f", "g", "r"}) {
    std::ifstream file(sheets + "/sin_" + lang + ".rtf", std::ios::binary);
    ASSERT_TRUE(file) << lang;
    const std::string text = designmodule::JoinTemplateLines(
        std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
    // The template's own line for the records without compression.
    const std::size_t from = text.find("(*BezSciskania ") + 15;
    const std::string none = text.substr(from, text.find("*)", from) - from);
    ASSERT_FALSE(none.empty()) << lang;
    const std::string mu = "{\\sub x}l{\\sub x} = ";
    for (const bool komb : {false, true}) {
      for (const bool compressed : {false, true}) {
        Report r;
        r.state.Komb = komb;
        for (FlangeCheckRecord& f : r.effects.Flanges) f.Nmin = compressed ? -20 : 0;
        r.effects.Webs[kWebAtCheck].Nmin = compressed ? -20 : 0;
        std::string filled = text;
        FillCorrugatedReport(filled, r.in);
        const int records = komb ? 5 : 1;
        // Said once, however many records there are.
        EXPECT_EQ(Count(filled, none), compressed ? 0 : 1) << lang << " " << komb;
        EXPECT_EQ(Count(filled, mu), compressed ? records : 0) << lang << " " << komb;
      }
    }
  }
}

// The powers written beside the formula pictures stand above the raised
// text they belong to, also in the word processor, where the raise of the
// text would otherwise keep them on its line ("×10-3").
TEST(WavebeamReport, ThePowersStandAboveTheirRaisedText) {
  if (!platform::testing::OfficeInstalled()) GTEST_SKIP() << "no word processor";
  Report r;
  const std::string rtf = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 " +
                          r.Fill("$WNgRkg$ $Wtau$") + "\\par}";
  const auto folder = std::filesystem::temp_directory_path() / ("wavebeam_powers_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::optional<std::filesystem::path> fodt = platform::testing::ConvertWithOffice(folder, rtf, "fodt");
  ASSERT_TRUE(fodt);
  const std::string text = platform::testing::ReadWholeFile(*fodt);
  std::filesystem::remove_all(folder);
  const double base = platform::testing::OfficeSpanRaise(text, "\u00d710");
  ASSERT_GT(base, 0) << "the ×10 is raised beside the pictures";
  EXPECT_GT(platform::testing::OfficeSpanRaise(text, "-3"), base + 3);
  EXPECT_GT(platform::testing::OfficeSpanRaise(text, "4"), base + 3) << "the fourth root's index";
}

}  // namespace
}  // namespace wavebeam

// The castellated beam report on the fixture beam: the sections the
// report keeps by the design and the checks, the fields of the exceeded
// conditions and of the concentrated force, and the five templates.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <limits>

#include "cellbeam/checks/tests/beam_fixture.h"
#include "cellbeam/report/castellated_report.h"
#include "designmodule/report/report_assembly.h"
#include "framecalc/kernel/float_text.h"
#include "platform/testing/office_convert.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"

namespace cellbeam {
namespace {

using testing::TBeamFixture;

// Each marker with both parts and every field the sections test.
const char* const kMarkers[] = {"(*Komb ",  "(*Ekstremalne ", "(*Podwyz ",   "(*OdCieciwy ",  "(*Beta ",
                                "(*ZZabezpiecz ", "(*WarDIN ", "(*Smuklosc ", "(*Sciskanie ", "(*SilaSkupiona "};

std::string BothParts() {
  std::string t;
  for (const char* m : kMarkers) t += std::string(m) + "[1" + m + "]*|*[2" + m + "]*)";
  return t;
}

// The part a section kept: 1 or 2.
int Kept(const std::string& text, const char* marker) {
  if (text.find("[1" + std::string(marker) + "]") != std::string::npos) return 1;
  if (text.find("[2" + std::string(marker) + "]") != std::string::npos) return 2;
  return 0;
}

struct Report {
  TBeamFixture f{6};
  TBeamChecks checks{f.state};
  TCastellatedReportInput in;

  Report() {
    f.SetAll(20);
    checks.PrepareSection();
    f.state.Ekstremalne = true;
    checks.Recompute();
    in.Task = &f.task;
    in.Dane = &f.dane;
    in.Results = &checks.Results();
    in.Ekstremalne = true;
  }
  TWynikiBelki& R() { return checks.MutableResults(); }
  std::string Fill(std::string text) {
    FillCastellatedReport(text, in);
    return text;
  }
};

TEST(CellbeamReport, SectionsByTheDesignAndTheChecks) {
  {
    Report r;
    r.R().ForceIndex = -1;
    const std::string t = r.Fill(BothParts());
    EXPECT_EQ(Kept(t, "(*Komb "), 2);
    EXPECT_EQ(Kept(t, "(*Ekstremalne "), 1);
    EXPECT_EQ(Kept(t, "(*Podwyz "), 2);  // hp = 0
    EXPECT_EQ(Kept(t, "(*OdCieciwy "), 2);
    EXPECT_EQ(Kept(t, "(*SilaSkupiona "), 2);
  }
  // Table rows: 0 and the cantilever heading restrained, 1 to 3 with β, 4 neither.
  for (const auto& [row, restrained, beta] : {std::tuple{0, 1, 2}, std::tuple{12, 1, 2}, std::tuple{1, 2, 1},
                                             std::tuple{3, 2, 1}, std::tuple{4, 2, 2}}) {
    Report r;
    r.f.dane.TableRow = row;
    const std::string t = r.Fill(BothParts());
    EXPECT_EQ(Kept(t, "(*ZZabezpiecz "), restrained) << row;
    EXPECT_EQ(Kept(t, "(*Beta "), beta) << row;
  }
  {
    // |N3| / (φx NR) exactly 0.1 needs the buckling about X: second part.
    Report r;
    r.R().FiX = 0.5;
    r.R().Checks[kCheckChord].N = -0.1 * 0.5 * r.R().Section.NR;
    EXPECT_EQ(Kept(r.Fill(BothParts()), "(*WarDIN "), 2);
    r.R().Checks[kCheckChord].N *= 0.99;
    EXPECT_EQ(Kept(r.Fill(BothParts()), "(*WarDIN "), 1);
  }
  {
    // A slenderness of exactly 250 is not beyond it.
    Report r;
    r.R().LambdaP = 100;
    r.R().LambdaXRel = 2.5;
    r.R().LambdaYRel = 1;
    EXPECT_EQ(Kept(r.Fill(BothParts()), "(*Smuklosc "), 2);
    r.R().LambdaYRel = 2.5001;
    EXPECT_EQ(Kept(r.Fill(BothParts()), "(*Smuklosc "), 1);
  }
}

TEST(CellbeamReport, TensionInTheChordDropsTheBucklingFactor) {
  Report r;
  r.R().Checks[kCheckChord].N = 50;  // tension
  EXPECT_EQ(Kept(r.Fill(BothParts()), "(*Sciskanie "), 2);
  const std::string tension = r.Fill("$WsigP$");
  r.R().FiY = 0.123;
  EXPECT_EQ(r.Fill("$WsigP$"), tension);  // no φy in the axial term
  r.R().Checks[kCheckChord].N = -50;
  EXPECT_EQ(Kept(r.Fill(BothParts()), "(*Sciskanie "), 1);
  const std::string compression = r.Fill("$WsigP$");
  r.R().FiY = 0.456;
  EXPECT_NE(r.Fill("$WsigP$"), compression);
}

TEST(CellbeamReport, EqualForceRatiosReportTheSecondForce) {
  Report r;
  r.f.dane.Rozdzial[0] = TRozdzialEntry{.X = 0, .C1 = 100, .C2 = 50, .P1 = 10, .P2 = -20, .PR1 = 100, .PR2 = 200};
  r.R().ForceIndex = 0;
  r.R().Section.tf = 10.7;
  r.R().Section.tf2 = 12.5;
  const std::string t = r.Fill("$P$|$a$|$PR$|$tf$|$WarP$|" + BothParts());
  const auto F = [](int w, int d, double v) { return framecalc::kernel::FormatFloatWidth(w, d, false, v); };
  EXPECT_EQ(Kept(t, "(*SilaSkupiona "), 1);
  EXPECT_EQ(t.substr(0, t.find("|[")), F(12, 3, -20) + "|" + F(9, 1, 50) + "|" + F(12, 3, 200) + "|" + F(9, 1, 12.5) +
                                           "|" + F(12, 3, 20) + " < " + F(12, 3, 200));
  // The first force when its ratio is the larger.
  r.f.dane.Rozdzial[0].P1 = 11;
  const std::string first = r.Fill("$P$|$tf$");
  EXPECT_EQ(first, F(12, 3, 11) + "|" + F(9, 1, 10.7));
}

// The web post's load and shear are those its check took, whatever groups
// are active when the report is written (after a combination scan, the
// governing combination's); the deflection's relation is at the options'
// precision.
TEST(CellbeamReport, TheWebPostAndTheDeflectionAsTheirChecksLeftThem) {
  const auto F = [](int w, int d, double v) { return framecalc::kernel::FormatFloatWidth(w, d, false, v); };
  Report r;
  r.in.Digits = 3;
  TCheckValue& post = r.R().Checks[kCheckWebPost];
  post.Q = 7.25;
  post.Vh = 41.5;
  r.f.task.ActiveGroups = 0;  // nothing active now: no load on the pitch
  EXPECT_EQ(r.Fill("$Ps$|$Vs$"), F(12, 3, 7.25) + "|" + F(12, 3, 41.5));
  r.f.dane.DeflectionLimit = 1;
  r.R().Checks[kCheckDeflection].Value = 10.04;
  r.R().Agr = 10.0;
  const std::string sgu = r.Fill("$WarSGU$");
  EXPECT_NE(sgu.find(" > "), std::string::npos) << sgu;
  EXPECT_NE(sgu.find(F(9, 1, 10.0)), std::string::npos) << sgu;
}

TEST(CellbeamReport, AnyDeflectionLimitAndExceededConditions) {
  Report r;
  r.f.dane.DeflectionLimit = 0;
  r.R().Agr = std::numeric_limits<double>::infinity();
  const std::string t = r.Fill("$SGUgr$|$WarSGU$");
  EXPECT_EQ(t.substr(0, t.find('|')), framecalc::kernel::FormatFloatWidth(9, 0, false, 0));
  EXPECT_NE(t.find("INF"), std::string::npos) << t;
  r.f.dane.DeflectionLimit = 9;
  std::string bad = "$SGUgr$";
  EXPECT_THROW(FillCastellatedReport(bad, r.in), std::out_of_range);

  // The tee check beyond fd is written in colour 6; within it plain.
  r.f.dane.DeflectionLimit = 1;
  r.R().Checks[kCheckChord].Value = 2 * r.R().Section.fd;
  const std::string over = r.Fill("$WarPas$");
  EXPECT_EQ(over.rfind("{\\cf6 ", 0), 0u) << over;
  EXPECT_NE(over.find(" > "), std::string::npos);
  EXPECT_EQ(over.back(), '}');
  r.R().Checks[kCheckChord].Value = 0.5 * r.R().Section.fd;
  EXPECT_EQ(r.Fill("$WarPas$").find("\\cf6"), std::string::npos);
}

TEST(CellbeamReport, TheFiveTemplatesHoldEveryMarkerAndField) {
  const char* const fields[] = {
      "$nazwa$", "$NrPr$", "$Symbol$", "$h$", "$hw$", "$tw$", "$bf$", "$tf$", "$h3$", "$h2$", "$s1$", "$FD$", "$MR$",
      "$NR$", "$LL$", "$Material$", "$A1$", "$A2$", "$A3$", "$Jx1$", "$Jx2$", "$Jx3$", "$Wx1$", "$Wx2$", "$Wx3$",
      "$Jy$", "$Jom$", "$Jt$", "$As$", "$Ws$", "$Asp$", "$Wsp$", "$l1$", "$Ncr_y$", "$Ncr_z$", "$WNcry$", "$WNcrz$",
      "$M1$", "$M2$", "$beta$", "$A0z$", "$A1z$", "$A2z$", "$Bz$", "$ys$", "$as_$", "$by$", "$WMcr$", "$Mcr$",
      "$WLambdaM$", "$LambdaM$", "$fiL$", "$LambdaA$", "$miy$", "$iy$", "$mix$", "$lwx$", "$ix$", "$LambY$",
      "$LambX$", "$LambdaY$", "$LambdaX$", "$fiY$", "$fiX$", "$WLambdaY$", "$WDIN$", "$WarDIN$", "$Wsig0$",
      "$sig0$", "$tau$", "$Wtau$", "$WPelny$", "$WarPelny$", "$WLambdaV$", "$LambdaV$", "$fiV_$", "$fiV$",
      "$WtauV$", "$WarPelnyV$", "$WsigP$", "$sigP$", "$tauP$", "$WtauP$", "$WPas$", "$WarPas$", "$Ps$", "$V_s$",
      "$Vs$", "$WsigS$", "$sigS$", "$tauS$", "$WSlupek$", "$WarSlupek$", "$V_sp$", "$Vsp$", "$Msp$", "$sigSp$",
      "$tauSp$", "$WSpoina$", "$WarSpoina$", "$WtauSp$", "$WartauSp$", "$xaP$", "$xbP$", "$ObciazP$", "$P$", "$a$",
      "$rf$", "$PR$", "$WarP$", "$SGU_a$", "$WarSGU$", "$SGUgr$", "$RysunekPrzek$", "$RysunekPreta$",
      "$RysunekPrzem$"};
  const std::string sheets = platform::testing::TestPath("REPORT_SHEETS");
  ASSERT_FALSE(sheets.empty());
  for (const char* lang : {"p", "e", "f", "g", "r"}) {
    std::ifstream in(sheets + "/az_" + lang + ".rtf", std::ios::binary);
    ASSERT_TRUE(in) << lang;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* m : kMarkers) EXPECT_NE(text.find(m), std::string::npos) << lang << " " << m;
    for (const char* f : fields) EXPECT_NE(text.find(f), std::string::npos) << lang << " " << f;
    for (const char* s : {"Pelny", "PelnyV", "Pas", "Slupek", "Spoina", "SGU"}) {
      for (const char* p : {"$xa", "$xb", "$Obciaz"})
        EXPECT_NE(text.find(std::string(p) + s + "$"), std::string::npos) << lang << " " << p << s;
    }
    // The report ends with the deflected shape: a paragraph mark after it
    // starts an empty paragraph, which printview puts on a page of its own
    // when the drawing ends a page.
    const std::string joined = designmodule::JoinTemplateLines(text);
    const std::size_t shape = joined.rfind("$RysunekPrzem$");
    ASSERT_NE(shape, std::string::npos) << lang;
    EXPECT_EQ(joined.find("\\par", shape), std::string::npos) << lang;
    // Filled on the fixture beam, no field is left, and no kept part runs
    // into the control word before it.
    Report r;
    std::string filled = designmodule::JoinTemplateLines(text);
    r.f.dane.Rozdzial[0] = TRozdzialEntry{.X = 0, .P1 = 10, .PR1 = 100};
    r.R().ForceIndex = 0;
    r.in.Digits = 3;
    FillCastellatedReport(filled, r.in);
    for (const char* f : fields) EXPECT_EQ(filled.find(f), std::string::npos) << lang << " " << f;
    EXPECT_EQ(filled.find("(*"), std::string::npos) << lang;
    for (std::size_t at = filled.find("\\par"); at != std::string::npos; at = filled.find("\\par", at + 1)) {
      const std::string word = filled.substr(at, 7);
      const bool ok = !std::isalpha(static_cast<unsigned char>(word[4])) || word.rfind("\\pard", 0) == 0 ||
                      word.rfind("\\paper", 0) == 0;
      EXPECT_TRUE(ok) << lang << ": " << filled.substr(at, 20);
    }
  }
}

// The powers of ten in the lateral-torsional buckling force stand above
// the raised text they belong to, also in the word processor, where the
// raise of the text would otherwise keep them on its line ("×10-5").
TEST(CellbeamReport, ThePowersStandAboveTheirRaisedText) {
  if (!platform::testing::OfficeInstalled()) GTEST_SKIP() << "no word processor";
  Report r;
  const std::string rtf = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 " +
                          r.Fill("$WNcrz$") + "\\par}";
  const platform::testing::TempDir folder;
  const auto fodt = platform::testing::ConvertWithOffice(folder.Path(), rtf, "fodt");
  ASSERT_TRUE(fodt);
  const std::string text = platform::testing::ReadWholeFile(*fodt);
  const double base = platform::testing::OfficeSpanRaise(text, "\u00d710");
  ASSERT_GT(base, 0) << "the ×10 is raised beside the pictures";
  EXPECT_GT(platform::testing::OfficeSpanRaise(text, "-5"), base + 3);
  EXPECT_GT(platform::testing::OfficeSpanRaise(text, "-1"), base + 3);
}

}  // namespace
}  // namespace cellbeam

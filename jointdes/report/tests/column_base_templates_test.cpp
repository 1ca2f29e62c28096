// The column bases' templates as the build writes them: every marker and
// field the writers fill is in place, and a fixture base of each kind fills
// them to its golden RTF in Polish and English. FC_UPDATE_GOLDEN=1 in the
// environment writes the golden files anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "jointdes/checks/testing/column_base_1985_fixtures.h"
#include "jointdes/checks/testing/column_base_fixtures.h"
#include "jointdes/dialog/report_text.h"
#include "jointdes/dialog/verdict_text.h"
#include "jointdes/report/column_base_report.h"
#include "jointdes/report/testing/report_files.h"
#include "platform/testing/test_paths.h"

namespace jointdes::report {
namespace {

using testing::ExpectGoldenReport;
using testing::SheetTemplate;
std::string Template(const std::string& name) { return SheetTemplate(name); }

// Fields that the templates of both kinds must hold. Each is searched with its dollar signs, so
// $War2$ is not found by way of $War2-2$. A field added to both templates belongs here, one used
// by a single kind in the lists below.
const char* const kSharedFields[] = {
    "$NrWz$", "$Nazwa$", "$ns$", "$lo$", "$MMu$", "$TTu$", "$NN$", "$MMuk$", "$TTuk$", "$NNk$", "$|MMu|$", "$|TTu|$",
    "$|NN|$", "$MMup$", "$NNs$", "$~znN$", "$eo$", "$es$", "$l_2es$", "$fiu$", "$Wt$", "$At$", "$MMw$", "$|MMuk|$",
    "$|TTuk|$", "$|NNk|$", "$Sruby$", "$Beton$", "$As$", "$StalBlachy$", "$blacha.b$", "$blacha.l$", "$blacha.g$",
    "$sig_d$", "$x_d$", "$nZ$", "$War1$", "$WarD$", "$Z$", "$WarZ$", "$W34$", "$ds$", "$lz$", "$a1$", "$fd_u$",
    "$g_u$", "$t_u$", "$r_u$", "$h_u$", "$b_u$", "$W16$", "$Mss$", "$Stal_S$", "$Nzt$", "$Nzd$", "$Nzu$", "$Nzw$",
    "$W2-2$", "$tom$", "$b_Z$", "$b1_Z$", "$a_Z$", "$a1_Z$", "$War2-2$", "$W2-6$", "$tu$", "$bu$", "$NK$", "$uu$",
    "$War2-6$", "$W2-1$", "$tw$", "$War2-1$", "$W2-3$", "$tm$", "$War2-3$", "$ybt$", "$Jxbt$", "$Wbt$", "$Avbt$",
    "$b_bt$", "$M_bt1$", "$M_bt2$", "$M_bt$", "$V_bt1$", "$V_bt$", "$sig_bt$", "$tau_bt$", "$redu_bt$", "$fd_bt$",
    "$WSR$", "$WarBt$", "$a_st$", "$a_pro$", "$F_sp$", "$Fv_sp$", "$Jx_sp$", "$Jy_sp$", "$Tau_ll$", "$Tau_ll_$",
    "$Sig_p$", "$WSigma$", "$Sigma$", "$WSigmaMax$", "$SigmaMax$", "$Re_sp$", "$kp$", "$W93$", "$War93a$",
    "$War93b$", "$Nsp$", "$lsp$", "$a_pion$", "$Fsp$", "$Jsx$", "$Jsy$", "$Jso$", "$rM_p$", "$tau_M$", "$tau_F$",
    "$fd_p$", "$Re_p$", "$alfa_P$", "$alfa_ll$", "$W95$", "$War94$", "$War95$", "$Rysunek$"};
// Fields asked only of the template that FillReportPS fills.
const char* const kFieldsPS[] = {
    "$2ns$", "$SRt$", "$Av$", "$w_u$", "$c_f$", "$e_f$", "$Womu$", "$fb_f$", "$fcd$", "$fctd$", "$fck$", "$W26$",
    "$W35$", "$NS$", "$zasiegD$", "$co$", "$kc1$", "$kc2$", "$kc$", "$SRa$", "$War5$", "$War7$", "$War6$",
    "$War433u$", "$War433w$", "$War433d$", "$W5$", "$Ac$", "$Acx$", "$ct$", "$zc$", "$zt$", "$zz$", "$W12$",
    "$War8$", "$War13$", "$WarMimoS$", "$WarMimoR$", "$War24$", "$NRc$", "$NRt$", "$FRc$", "$FRt$", "$lambda_$",
    "$War22$", "$War23$", "$War0,1$", "$War15$", "$War18$", "$War16$", "$RmK$", "$SRt1$", "$ReK$", "$SRt2$", "$lu$",
    "$bc$", "$T_ll_D$", "$T_ll_S$", "$WrozD$", "$WrozS$"};
// Fields asked of all five language templates that FillReportPSo fills, so a field lost in one
// translation fails under that template's name.
const char* const kFieldsPSo[] = {"$No$",  "$w_d1$", "$w_d$",  "$h_f$",  "$l1_f$",  "$b1_f$",  "$Rd$",   "$08Rb$",
                                  "$Rb$",  "$Rbz$",  "$W3$",   "$War2$", "$WarDp$", "$W_ER$",  "$Nzp$",  "$War10$",
                                  "$War12$", "$War13$", "$War14$", "$War15$", "$War17$", "$au$"};
// Opening marks of the blocks. The space at the end matters: without it "(*tom" would also be
// found in "(*tomPi ", and "(*My" in "(*MyNN ". "(*Mech" goes without one on purpose, since it
// stands for every marker beginning that way, such as "(*Mech1 ".
const char* const kSharedMarkers[] = {"(*tomPi ", "(*MMw ", "(*WspornikD ", "(*SrPozaB ", "(*StalaGr ", "(*Fajkowa ",
                                      "(*Plytkowa ", "(*Mlotkowa ", "(*tom ", "(*tu ", "(*tw ", "(*tm ",
                                      "(*BlTrapez ", "(*Mech", "(*Pionowe ", "(*Przegubowa ", "(*Zginanie ",
                                      "(*Scinanie ", "(*Mx ", "(*My ", "(*NN ", "(*MxMyNN ", "(*MyNN "};
const char* const kMarkersPS[] = {"(*Sciskanie ", "(*Rdzen ",   "(*Rozdzial ",   "(*MalyMimo ",   "(*PodlewkaZbr ",
                                  "(*RozciagOs ", "(*SciskOs ", "(*Krepe ", "(*ModelPlast ", "(*ModelSprez "};
const char* const kMarkersPSo[] = {"(*30 ", "(*31 ", "(*32 ", "(*Rozciaganie "};

TEST(ColumnBaseTemplates, HoldEveryMarkerAndField) {
  struct Kind {
    std::vector<std::string> names;
    std::span<const char* const> fields, markers;
  };
  // One kind has a single template, the other five, one for each language letter. The spans only
  // point at the lists above, which live as long as the program.
  const Kind kinds[] = {{{"sp-s_p.rtf"}, kFieldsPS, kMarkersPS},
                        {{"sp-ps_p.rtf", "sp-ps_e.rtf", "sp-ps_f.rtf", "sp-ps_g.rtf", "sp-ps_r.rtf"}, kFieldsPSo,
                         kMarkersPSo}};
  for (const Kind& kind : kinds) {
    for (const std::string& name : kind.names) {
      const std::string text = Template(name);
      // A template that cannot be opened reads as an empty string. The assert stops the test here,
      // before every field and marker is reported as missing one by one.
      ASSERT_TRUE(text.starts_with("{\\rtf1")) << name;
      for (const char* field : kSharedFields) EXPECT_NE(text.find(field), std::string::npos) << name << " " << field;
      for (const char* field : kind.fields) EXPECT_NE(text.find(field), std::string::npos) << name << " " << field;
      for (const char* m : kSharedMarkers) EXPECT_NE(text.find(m), std::string::npos) << name << " " << m;
      for (const char* m : kind.markers) EXPECT_NE(text.find(m), std::string::npos) << name << " " << m;
      // One elastic-model block only: a second would stay with its marks.
      const std::size_t first = text.find("(*ModelSprez ");
      // Finding no such block passes as well, because the marker is not in the list of the PSo
      // templates. The second search starts one character further on, so it cannot find the same
      // block again.
      EXPECT_TRUE(first == std::string::npos || text.find("(*ModelSprez ", first + 1) == std::string::npos) << name;
    }
  }
}

// Besides comparing with the golden file, this fails on any "(*" left in the text. That part still
// works while the golden files are being written anew, when the comparison reads back what was
// just written.
void ExpectGolden(const std::string& text, const std::string& name) { ExpectGoldenReport(text, name); }

// The golden files contain these values, so a change here means writing them anew. The braces and
// the backslash in the task name take the RTF escaping through a whole report.
ReportContext GoldenContext() {
  ReportContext context;
  context.Pictures.Digits = 2;
  context.NodeNumber = 4;
  context.TaskName = "Hala {A}\\B";
  return context;
}

// GoogleTest builds a new fixture object for each test, so a base changed in one test does not
// reach the next.
class ColumnBaseGolden : public checks::testing::ColumnBaseFixture, public ::testing::Test {};

// The writer the main dialog's preview hands over, over the given report run.
KindReportWriter Writer(ReportRun& run) {
  // The run is captured by reference and has to outlive the returned writer. Its fields are read
  // when the writer is called, not when it is made.
  return [&run](std::string& text, TPolacz0& c) { (void)WriteKindReport(text, c, run); };
}

TEST_F(ColumnBaseGolden, KindSevenInPolishAndEnglish) {
  checks::TPolaczPS& base = Base();
  Check(base, 40, -400, 20);
  // Both languages must name the same template and are compared with the same golden file, so
  // setting English must not change a single byte of this report.
  for (const int language : {0, 1}) {
    context.ReportLanguage = language;
    std::string name;
    base.TemplateName(name, language);
    // Stops the test if the kind names another template, before that one is filled and compared
    // with a golden file made from this one.
    ASSERT_EQ(name, "sp-s_p.rtf");
    std::string text = Template(name);
    FillReportPS(text, base, GoldenContext());
    ExpectGolden(text, "column_base_7.rtf");
  }
}

class ColumnBase1985Golden : public checks::testing::ColumnBase1985Fixture, public ::testing::Test {};

TEST_F(ColumnBase1985Golden, KindSixInPolishAndEnglish) {
  checks::TPolaczPSo& base = Base();
  Check(base, 40, -400, 20);
  // This kind has a template and a golden file for each language. The base is checked once, so
  // both reports print the same results.
  for (const char* language : {"p", "e"}) {
    std::string text = Template(std::string("sp-ps_") + language + ".rtf");
    FillReportPSo(text, base, GoldenContext());
    ExpectGolden(text, std::string("column_base_6_") + language + ".rtf");
  }
}

}  // namespace
}  // namespace jointdes::report

namespace jointdes::report {
namespace {

// What the main dialog's preview builds: the kind's template from the
// sheets folder, filled by the writer of the kind.
TEST_F(ColumnBaseGolden, MainDialogPreviewBuildsTheFilledReport) {
  checks::TPolaczPS& base = Base();
  Check(base, 40, -400, 20);
  ReportRun run;
  run.TaskName = [] { return std::string("Hala"); };
  ConnectionNode node;
  node.NodeNumber = 4;
  run.Node = &node;
  // BuildReportText finds and reads the template itself, so it gets the folder with its closing
  // slash and the writer instead of a text.
  const std::string text = BuildReportText(base, platform::testing::TestPath("REPORT_SHEETS") + "/", Writer(run));
  // The \par directly behind the number and the name shows that the whole value was put in and
  // nothing was left between it and the end of the paragraph.
  EXPECT_NE(text.find("NR 4\\par"), std::string::npos);
  EXPECT_NE(text.find("Zadanie: Hala\\par"), std::string::npos);
  EXPECT_EQ(text.find("$NrWz$"), std::string::npos);
  EXPECT_EQ(text.find("(*"), std::string::npos);
}

}  // namespace
}  // namespace jointdes::report

namespace jointdes::report {
namespace {

// The report ends with the verdict the dialog shows: a passing and a
// failing base, never the sentence that passes whatever was found.
TEST_F(ColumnBaseGolden, TheReportEndsWithTheDialogsVerdict) {
  checks::TPolaczPS& base = Base();
  ReportRun run;
  run.TaskName = [] { return std::string("Hala"); };
  // No node is given to the run here; the test looks only at the closing sentence.
  Check(base, 40, -400, 20);
  const std::string folder = platform::testing::TestPath("REPORT_SHEETS") + "/";
  std::string text = BuildReportText(base, folder, Writer(run));
  // The expected sentence goes through RtfUserText because the report holds Polish letters as
  // cp1250 bytes, and the plain text would not match. The letter p asks for the Polish wording,
  // the language of this template.
  EXPECT_NE(text.find("{\\b Wniosek:} " + RtfUserText(VerdictText(base.Status, 'p')) + "\\par"), std::string::npos);
  // The same base is checked again with ten times the axial force, which is enough to make it
  // fail.
  Check(base, 40, -4000, 20);
  // Without this the second half could meet a passing base again and prove nothing about the
  // failing verdict.
  ASSERT_GT(base.Status, checks::kStatusCorrect);
  text = BuildReportText(base, folder, Writer(run));
  EXPECT_NE(text.find("{\\b Wniosek:} " + RtfUserText(VerdictText(base.Status, 'p')) + "\\par"), std::string::npos);
  EXPECT_EQ(text.find("gdy ka"), std::string::npos);
}

}  // namespace
}  // namespace jointdes::report

// The steel connections' templates as the build writes them: every marker
// and field the writers fill is in place in all five languages, and a
// calculated fixture connection of each kind fills them to its golden RTF
// in Polish and English. FC_UPDATE_GOLDEN=1 in the environment writes the
// golden files anew.
#include <gtest/gtest.h>

#include "jointdes/dialog/verdict_text.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "framecalc/kernel/parametry2d.h"
#include "jointdes/dialog/gusset_dialog_rules.h"
#include "jointdes/dialog/report_text.h"
#include "jointdes/report/column_base_report.h"
#include "jointdes/report/report_run.h"
#include "jointdes/report/steel_connection_report.h"
#include "jointdes/report/testing/report_files.h"
#include "jointdes/report/testing/steel_connection_cases.h"

namespace jointdes::report {
namespace {

using testing::SheetsFolder;
using testing::SheetTemplate;

// Fields that the templates of all five kinds share. The names in these lists keep both dollar
// signs, so that a search for "$MMu$" cannot be satisfied by "$MMuk$" or "$|MMu|$".
const char* const kHead[] = {"$NrWz$", "$Nazwa$", "$lo$",    "$MMu$",    "$TTu$",    "$NN$",     "$MMuk$",
                             "$TTuk$", "$NNk$",   "$|MMu|$", "$|TTu|$", "$|NN|$",  "$|MMuk|$", "$|TTuk|$",
                             "$|NNk|$", "$Rysunek$"};
// Fields of the weld group, common to the welded end and the bolted end plate.
const char* const kWeldGroup[] = {"$a_st$", "$a_pro$", "$F_sp$", "$Fv_sp$", "$Jx_sp$", "$Jy_sp$", "$Re_sp$",
                                  "$kp$", "$W93$", "$War93a$", "$War93b$", "$a_Z$", "$l_Z$", "$F_Z$", "$N_Z$",
                                  "$Re_Z$", "$kpZ$", "$War93aZ$", "$War93bZ$", "$W93Z$", "$WSigma$", "$Sigma$",
                                  "$WSigmaMax$", "$SigmaMax$", "$Sig_p$", "$Tau_ll$", "$Tau_ll_$",
                                  "$StalBlachy$", "$blacha.s$", "$blacha.h$", "$blacha.g$"};
// A marker is the opening of a block with its name and the blank behind it. The blank matters:
// without it "(*Mx" would also be found in "(*MxMyNN ".
const char* const kWeldMarkers[] = {"(*StalaGr ", "(*SpoinyZeber ", "(*Zginanie ", "(*Scinanie ", "(*Mx ",
                                    "(*My ",      "(*NN ",          "(*MxMyNN ",  "(*MyNN "};
// Wanted in the bolted end plate's template on top of the weld group. The search minds the case,
// so "$tau_ll$" here and "$Tau_ll$" of the weld group are two different fields.
const char* const kBoltedEnd[] = {
    "$ns$", "$~znN$", "$No$", "$h_$", "$ho$", "$tf$", "$katPol$", "$Sruby$", "$klasaSrub$", "$As$", "$Av$",
    "$RmS$", "$ReS$", "$Srt$", "$Srr$", "$Srv$", "$So$", "$Srs$", "$t_min1$", "$t_min2$", "$t_min$", "$c_min$",
    "$bs$", "$beta1$", "$beta$", "$wspDzwig$", "$Suma_wt$", "$Suma_wr$", "$Nrt$", "$Nrr$", "$War85_It$",
    "$War85_IIr$", "$War85_Ir$", "$h/6$", "$SumaM_wt$", "$SumaM_wr$", "$Mrt$", "$Mrr$", "$Mrt_$", "$Mrr_$",
    "$War88_It$", "$War88_IIr$", "$War88_Ir$", "$Sv$", "$St_N$", "$St_M$", "$St$", "$wspTarcia$", "$WarS$",
    "$WarV$", "$W82$", "$W83$", "$tau_ll$"};
const char* const kBoltedEndMarkers[] = {"(*Dzwignia ", "(*Redukcja ", "(*RedN ", "(*WielokrotnieZmienne ",
                                         "(*Sprez ", "(*Dynam ", "(*tmin1 ", "(*tmin2 ", "(*SprezDynam ",
                                         "(*Zerwanie ", "(*Rozwarcie ", "(*KatD ", "(*KatE ", "(*KatF ",
                                         "(*Rozciaganie "};
// Shared by the cleats and the stiffener plate. A trailing underscore mostly marks the beam web's
// side of the joint, but "$psi_ov$" and "$psi_ov_$" are one factor before and after it is limited
// to 1, as in 1,064 and 1,000.
const char* const kWebShared[] = {
    "$katPol$", "$Sruby$", "$klasaSrub$", "$RodzStali$", "$ds$", "$As$", "$Av$", "$RmS$", "$ReS$", "$Srt$",
    "$Srv_$", "$So$", "$Srs_$", "$Srb_$", "$alfa_D$", "$FD_D_$", "$t_D_$", "$wspTarcia$", "$Nsrub_$", "$eo_$",
    "$FF$", "$FFk$", "$Mo_$", "$Mok_$", "$SF_$", "$SFk_$", "$ri_$", "$SumaR2_$", "$SM_$", "$SMk_$",
    "$War79_I_$", "$War79_Ik_$", "$War79_II_$", "$War79_IIk_$", "$W79_$", "$W79k_$", "$FD_O$", "$Anv$", "$Ant$",
    "$nS_$", "$nSv$", "$Frj$", "$War81$", "$Avn_p$", "$Av_p$", "$Rm$", "$Re$", "$psi_ov$", "$psi_ov_$",
    "$tau_p_$", "$War_tau$"};
const char* const kWebMarkers[] = {"(*Sprezane ", "(*KatA ", "(*KatB ", "(*KatC ", "(*Zginanie ", "(*Rozciaganie ",
                                   "(*Scinanie "};
// The support's side of the cleats. Many names repeat those of the web without the underscore,
// such as "$SM$" beside "$SM_$", so a field put in the wrong list would test the wrong half of the
// sheet.
const char* const kCleats[] = {"$a_sp$", "$StalKat$", "$Srv$", "$Srs$", "$Srb$", "$FD_D$", "$t_D$", "$Sv$",
                               "$Nsrub$", "$eo$", "$Mo$", "$Mok$", "$SF$", "$SFk$", "$ri$", "$SumaR2$", "$SM$",
                               "$SMk$", "$War79_I$", "$War79_Ik$", "$War79_II$", "$War79_IIk$", "$W79$", "$W79k$",
                               "$F_sp$", "$Jsx$", "$Jsy$", "$Jo_sp$", "$r_M$", "$tau_M$", "$tau_F$", "$fd$",
                               "$Re_sp$", "$alfa_P$", "$alfa_ll$", "$W95$", "$War94$", "$War95$"};
const char* const kCleatMarkers[] = {"(*DoSlupa ", "(*Spawane "};
const char* const kStiffener[] = {"$StalZebra$", "$gr_Z$", "$eF$", "$M_1$", "$W_1$", "$sig_1$", "$tau_1$",
                                  "$Wredu1$", "$War_1$"};
// In the weld lengths the digit is the chord and the underscore the outer weld: "$l1$" and "$l1_$"
// are the inner and outer length at the first chord, "$l2$" and "$l2_$" those at the second.
const char* const kGusset[] = {
    "$NrPr$", "$zMMu$", "$esx$", "$Mo$", "$No$", "$tc$", "$lcz$", "$katCZ$", "$cosB$", "$F_cz$", "$W_cz$",
    "$ec$", "$ni_cz$", "$ac_P$", "$ac_ll$", "$Ncz$", "$a_g$", "$a_d$", "$F_sp$", "$sF_sp$", "$Jsx$", "$Jsy$",
    "$Jo_sp$", "$r_M$", "$tau_M$", "$tau_F$", "$fd$", "$Re_sp$", "$alfa_P$", "$alfa_ll$", "$W95$", "$War94$",
    "$War95$", "$Wcz$", "$pr1$", "$pr2$", "$as$", "$gr$", "$L_spoin$", "$l1$", "$l1_$", "$l2$", "$l2_$",
    "$Nw1$", "$Qw1$", "$Mw1$", "$Nw2$", "$Qw2$", "$Mw2$", "$|Nw1|$", "$|Qw1|$", "$|Mw1|$", "$|Nw2|$", "$|Qw2|$",
    "$|Mw2|$"};
// Patterns, not fields: '#' stands for the chord number, 1 or 2. Each pattern needs exactly one
// '#', since GussetJointFields replaces the first it finds and the replacement throws if there is
// none.
const char* const kGussetJoint[] = {"$Fs#$", "$Ws#$", "$sig#$", "$tau#$", "$ni#$", "$a#_P$", "$a#_ll$",
                                    "$Jx#$", "$Jy#$", "$Jo#$", "$rx#$", "$ry#$", "$sig#_p$", "$tau#_ll$",
                                    "$WC#$", "$WS#$", "$WarBC#$", "$WarBS#$", "$WarBS#_$"};
// Here too the closing blank tells "(*Czolowa " from "(*Czolowa1 " and "(*CzolowaB ".
const char* const kGussetMarkers[] = {"(*Rozciaganie ", "(*Czolowa1 ", "(*Pachwinowe1 ", "(*L=4 ",
                                      "(*RozciaganieB1 ", "(*RozciaganieB2 ", "(*Rysuj ", "(*Czolowa ",
                                      "(*Pachwinowe ", "(*CzolowaB ", "(*PolaczenieBlachy1 ",
                                      "(*PolaczenieBlachy2 "};

// What one kind's template must hold; the file name is the prefix, an underscore, the language
// letter and ".rtf". The spans only point at the lists above and own nothing, so the lists have to
// outlive them.
struct KindTemplate {
  const char* prefix;
  std::vector<std::span<const char* const>> fields, markers;
};

// Writes the patterns out for both chords, first all of chord 1, then all of chord 2: "$WarBS#_$"
// gives "$WarBS1_$" and "$WarBS2_$". The 19 patterns make 38 fields.
std::vector<std::string> GussetJointFields() {
  std::vector<std::string> fields;
  for (const char* s : {"1", "2"}) {
    for (std::string f : kGussetJoint) fields.push_back(f.replace(f.find('#'), 1, s));
  }
  return fields;
}

// Goes through five kinds in five languages, 25 templates. Missing names are only expected, not
// asserted, so one run lists them all; a file that does not start as RTF ends the test at once.
TEST(SteelConnectionTemplates, HoldEveryMarkerAndFieldInEveryLanguage) {
  // The welded end takes the bolted end's markers cut to length zero, so it is asked for the weld
  // markers only.
  const KindTemplate kinds[] = {
      {"sp-dsp", {kHead, kWeldGroup}, {kWeldMarkers, std::span<const char* const>(kBoltedEndMarkers).first(0)}},
      {"sp-ds", {kHead, kWeldGroup, kBoltedEnd}, {kWeldMarkers, kBoltedEndMarkers}},
      {"sp-nk", {kHead, kWebShared, kCleats}, {kWebMarkers, kCleatMarkers}},
      {"sp-nz", {kHead, kWebShared, kStiffener}, {kWebMarkers}},
      {"sp-bw", {kHead, kGusset}, {kGussetMarkers}},
  };
  // Kept apart from the table because these names are built at run time, while the spans hold
  // pointers to literals.
  const std::vector<std::string> joints = GussetJointFields();
  for (const KindTemplate& kind : kinds) {
    for (const char* language : {"p", "e", "f", "g", "r"}) {
      const std::string name = std::string(kind.prefix) + "_" + language + ".rtf";
      const std::string text = SheetTemplate(name);
      ASSERT_TRUE(text.starts_with("{\\rtf1")) << name;
      for (const auto& list : kind.fields) {
        for (const char* field : list) EXPECT_NE(text.find(field), std::string::npos) << name << " " << field;
      }
      for (const auto& list : kind.markers) {
        for (const char* m : list) EXPECT_NE(text.find(m), std::string::npos) << name << " " << m;
      }
      // This block chooses between the bisector plate and the supporting wall, which only the
      // welded end has to tell apart.
      if (std::string(kind.prefix) == "sp-dsp") {
        EXPECT_NE(text.find("(*PolSym "), std::string::npos) << name;
      }
      if (std::string(kind.prefix) == "sp-bw") {
        for (const std::string& field : joints) EXPECT_NE(text.find(field), std::string::npos) << name << " " << field;
      }
      // Every block is closed: as many ends as openings.
      std::size_t open = 0, close = 0;
      // Steps over both characters of each hit. The divider "*|*" between the two halves of a
      // block counts neither as an opening nor as an end.
      for (std::size_t p = text.find("(*"); p != std::string::npos; p = text.find("(*", p + 2)) ++open;
      for (std::size_t p = text.find("*)"); p != std::string::npos; p = text.find("*)", p + 2)) ++close;
      EXPECT_EQ(open, close) << name;
    }
  }
}

// Every field filled besides every block resolved (the drawing aside).
void ExpectSteelGolden(const std::string& text, const std::string& name) {
  testing::ExpectGoldenReport(text, name);
  // The writers leave a field they do not know as it stands, so a dollar sign still in the text
  // betrays a name that the template has and the writer does not fill.
  EXPECT_EQ(text.find("$"), std::string::npos) << name;
}

// Settings common to the golden cases; changing any of them can change the golden files. The
// context keeps only a pointer to the node, which must live as long as the context is used. The
// braces and the backslash in the task name make the goldens cover the RTF escaping.
ReportContext SteelGoldenContext(const ConnectionNode& node) {
  ReportContext context;
  context.Node = &node;
  context.Pictures.Digits = 2;
  context.NodeNumber = 5;
  context.TaskName = "Hala {A}\\B";
  return context;
}

// The goldens use an empty drawing list: "$Rysunek$" is taken out first so
// that the check for unfilled fields sees only the writers' own.
std::string GoldenTemplate(const std::string& prefix, const char* language) {
  std::string text = SheetTemplate(prefix + "_" + language + ".rtf");
  const std::size_t drawing = text.find("$Rysunek$");
  // 9 is the length of "$Rysunek$". A template without the field is left as it is.
  if (drawing != std::string::npos) text.erase(drawing, 9);
  // The verdict as the preview fills it, for a connection that passed.
  FillVerdict(text, 870, language[0]);
  return text;
}

class SteelConnectionGolden : public testing::SteelConnectionCases, public ::testing::Test {};

TEST_F(SteelConnectionGolden, WeldedEnd) {
  const checks::TPolaczDSpaw& c = WeldedEnd();
  for (const char* language : {"p", "e"}) {
    // The writer fills the text in place, so each language starts from a fresh template.
    std::string text = GoldenTemplate("sp-dsp", language);
    FillReportDSpaw(text, c, context, SteelGoldenContext(context.Node));
    ExpectSteelGolden(text, std::string("welded_end_") + language + ".rtf");
    // The hand values of the case.
    EXPECT_NE(text.find("Fs = 16,00 cm"), std::string::npos);
    EXPECT_NE(text.find("Jx = 533,3 cm4"), std::string::npos);
    EXPECT_NE(text.find("|| = 12,50 MPa"), std::string::npos);
    EXPECT_NE(text.find(" = -132,58 MPa"), std::string::npos);  // signed: the check point is in compression
  }
}

TEST_F(SteelConnectionGolden, BoltedEndPlate) {
  const checks::TPolaczDSrub& c = BoltedEnd();
  for (const char* language : {"p", "e"}) {
    std::string text = GoldenTemplate("sp-ds", language);
    FillReportDSrub(text, c, context, SteelGoldenContext(context.Node));
    ExpectSteelGolden(text, std::string("bolted_end_") + language + ".rtf");
    EXPECT_NE(text.find("h0 = 310 mm"), std::string::npos);
    // The divisor is the first row's lever, 280, and not h0, which is 310 in the line above.
    EXPECT_NE(text.find(")/280"), std::string::npos);  // the first row's lever under the bracket
    EXPECT_NE(text.find("ns = 8,"), std::string::npos);
  }
}

TEST_F(SteelConnectionGolden, AngleCleats) {
  const checks::TPolaczNKat& c = Cleats();
  for (const char* language : {"p", "e"}) {
    std::string text = GoldenTemplate("sp-nk", language);
    // Unlike the other four writers, the one for cleats takes no kind context, only the connection
    // and the report context.
    FillReportNKat(text, c, SteelGoldenContext(context.Node));
    ExpectSteelGolden(text, std::string("angle_cleats_") + language + ".rtf");
    EXPECT_NE(text.find("lo = 13 mm"), std::string::npos);  // 12.5 in whole millimetres
    EXPECT_NE(text.find("e' = 49 mm"), std::string::npos);
    // The support's bolts are checked against the smaller of shear and bearing, here min(29,86,
    // 97,60) = 29,86.
    EXPECT_NE(text.find("SRv = 29,86 kN"), std::string::npos);
    EXPECT_NE(text.find("SRb = 97,60 kN"), std::string::npos);
    EXPECT_NE(text.find("SRb = 68,80 kN"), std::string::npos);
    EXPECT_NE(text.find("FRj = 143,79 kN"), std::string::npos);
  }
}

TEST_F(SteelConnectionGolden, StiffenerPlate) {
  const checks::TPolaczNZeb& z = StiffenerPlate();
  for (const char* language : {"p", "e"}) {
    std::string text = GoldenTemplate("sp-nz", language);
    FillReportNZeb(text, z, context, SteelGoldenContext(context.Node));
    ExpectSteelGolden(text, std::string("stiffener_") + language + ".rtf");
    EXPECT_NE(text.find("lo = 13 mm"), std::string::npos);
    // Shear governs here as well: 45,24 is below the bearing value 68,80.
    EXPECT_NE(text.find("SRv = 45,24 kN"), std::string::npos);
    EXPECT_NE(text.find("SRb = 68,80 kN"), std::string::npos);
  }
}

TEST_F(SteelConnectionGolden, GussetPlate) {
  const checks::TPolaczBlWz& c = GussetBar();
  for (const char* language : {"p", "e"}) {
    std::string text = GoldenTemplate("sp-bw", language);
    // Both parts are switched on so that the golden holds the chord blocks and the drawing's
    // block; with them off the sheet would show the other halves of those blocks.
    FillReportBlWz(text, c, {.Joints = true, .Drawing = true}, SteelGoldenContext(context.Node));
    ExpectSteelGolden(text, std::string("gusset_") + language + ".rtf");
    EXPECT_NE(text.find("N = 70,71 kN"), std::string::npos);  // 50·√2
  }
}

// What the main dialog's preview builds for a gusset bar: the renders of one
// report build all show the node's plate and joints; the next build, with
// nothing changed in between, no longer does.
TEST_F(SteelConnectionGolden, RendersOfOneReportBuildGiveTheSameText) {
  checks::TPolaczBlWz* bar = &GussetBar();
  ReportRun run;
  run.Node = &context.Node;
  // A setting shared by the whole process; it is put back at the end of the test so that later
  // cases do not inherit it.
  framecalc::kernel::Parametry2D().WszystkiePrzek.SetChecked(true);
  // Plate joints and drawing are marked as due before the build begins. The build opened next
  // shows them in each of its renders, and the one after that no longer does.
  run.GussetPending = {true, true};
  (void)run.BeginBuild();
  // The run is captured by reference, so the same function sees the state that the second
  // BeginBuild leaves behind.
  auto build = [bar, &run] {
    return BuildReportText(*bar, SheetsFolder(),
                           [&run](std::string& t, TPolacz0& c) { (void)WriteKindReport(t, c, run); });
  };
  const std::string first = RenderReport(100, 0, build);
  const std::string second = RenderReport(100, 0, build);
  EXPECT_EQ(first, second);
  EXPECT_NE(first.find("z pasem 1"), std::string::npos);
  EXPECT_NE(first.find("z pasem 2"), std::string::npos);
  // A render at another scale still belongs to the same build, so it must not use up the pending
  // joints.
  EXPECT_NE(RenderReport(150, 0, build).find("z pasem 1"), std::string::npos);  // another scale

  (void)run.BeginBuild();
  const std::string next = RenderReport(100, 0, build);
  EXPECT_EQ(next.find("z pasem 1"), std::string::npos);
  // The chord blocks have to be resolved to their other half, not left in the text as raw markers.
  EXPECT_EQ(next.find("(*"), std::string::npos);
  // The checks above are EXPECTs, so this line is reached even when one of them fails.
  framecalc::kernel::Parametry2D().WszystkiePrzek.SetChecked(false);
}

}  // namespace
}  // namespace jointdes::report

namespace jointdes::report {
namespace {

// With the default bolts (category D, preloaded) the category's sentence
// and the bolts' say the same: the category tells what is checked, not
// that the bolts are not preloaded.
TEST_F(SteelConnectionGolden, TheCategoryDoesNotDenyThePreload) {
  checks::TPolaczDSrub& c = BoltedEnd();
  c.Category = checks::kCategoryD;
  c.Preloaded = 1;
  // Runs over all five languages, where the golden cases cover only Polish and English, because
  // the sentence is worded anew in each template.
  for (const char* language : {"p", "e", "f", "g", "r"}) {
    std::string text = GoldenTemplate("sp-ds", language);
    FillReportDSrub(text, c, context, SteelGoldenContext(context.Node));
    for (const char* denial : {"niespr", "not preloaded", "non pr", "nicht vorgespannt", "\\u1073?\\u1077?\\u1079? "}) {
      EXPECT_EQ(text.find(denial), std::string::npos) << language << " " << denial;
    }
  }
}

}  // namespace
}  // namespace jointdes::report

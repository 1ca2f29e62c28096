#include "timbdes/report/joint_chapters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "designmodule/report/report_assembly.h"
#include "framecalc/results/report_text.h"
#include "platform/testing/test_paths.h"
#include "timbdes/checks/joints/tests/joint_fixture.h"
#include "timbdes/report/chapter_writer.h"
#include "timbdes/report/report_support.h"

namespace timbdes {

using designmodule::JoinTemplateLines;
using designmodule::RelationText;
using designmodule::RtfPictureContext;
namespace {

// A chapter of the built Polish template, between its tags.
std::string TemplateChapter(const std::string& tag) {
  std::ifstream in(platform::testing::TestPath("REPORT_SHEETS") + "/Dr00_p.rtf", std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = JoinTemplateLines(all.str());
  const std::size_t from = text.find(tag);
  const std::size_t to = text.find("\\par " + tag, from + tag.size());
  if (from == std::string::npos || to == std::string::npos) return {};
  return text.substr(from + tag.size(), to - from - tag.size());
}

// The fields and blocks a writer left.
std::vector<std::string> Leftovers(const std::string& rtf) {
  std::vector<std::string> found;
  for (const char* mark : {"(*", "*|*", "*)"})
    if (rtf.find(mark) != std::string::npos) found.push_back(mark);
  for (std::size_t at = rtf.find('$'); at != std::string::npos; at = rtf.find('$', at + 1)) {
    const std::size_t end = rtf.find('$', at + 1);
    if (end != std::string::npos && end - at < 24 && rtf.find(' ', at) > end) found.push_back(rtf.substr(at, end - at + 1));
  }
  return found;
}

class JointChapters : public testing::JointFixture {
 protected:
  void SetUp() override {
    JointFixture::SetUp();
    ctx_.Fc0d = 12;
    ctx_.Fc90d = 2;
    ctx_.Fvd = 1.5;
    in_.Context = &ctx_;
    in_.State = &state_;
    in_.Digits = 2;
  }
  // A beam (bar 0) along +x from node 0 and a post going up from it.
  void BeamAndPost() {
    const int beam = Rectangle(100, 40);
    const int post = Rectangle(200, 40);
    const int n0 = Node(0, 0);
    Bar(n0, Node(3, 0), beam, beam);
    BarAt(n0, 90, 3, post);
  }
  // A strut (bar 0) at `degrees` set into a tie beam running through node 0.
  void StrutOnTie(double degrees) {
    const int strut = Rectangle(160, 100);
    const int beam = Rectangle(200, 100);
    const int n0 = Node(0, 0);
    BarAt(n0, degrees, 3, strut);
    Bar(Node(-3, 0), n0, beam, beam);
    Bar(n0, Node(3, 0), beam, beam);
  }
  TJointState state_;
  TJointChapterInput in_;
};

TEST(DowelFastenerLabel, ByKind) {
  EXPECT_EQ(DowelFastenerLabel(kJointBolts, 12), "M12");
  EXPECT_EQ(DowelFastenerLabel(kJointNails, 3.1), "Gwoździe 3,1 mm");
  EXPECT_EQ(DowelFastenerLabel(kJointScrews, 5), "Wkręty 5,0 mm");
}

TEST_F(JointChapters, ThePlateThicknessChoosesTheModeBlocks) {
  BeamAndPost();
  TPolaczTrzpien j(kJointBolts, 1);
  j.Diameter = 12;
  j.SteelPlates = 1;
  JointBindToBar(ctx_, j, state_);
  // Between 0,5·d and d the capacity is interpolated: both blocks stay.
  const struct {
    double t;
    const char* kept;
  } cases[] = {{4.8, "thin"}, {6, "thin"}, {8.4, "thin+thick"}, {12, "+thick"}, {14.4, "+thick"}};
  for (const auto& c : cases) {
    j.PlateThickness = c.t;
    std::string text = "(*t<0,5d thin*)(*t>d +thick*)";
    WriteDowelChapter(text, j, in_);
    EXPECT_EQ(text, c.kept) << c.t;
  }
}

// Under thick steel plates the mode of the root bears on the thinner of
// the two members, as the capacity beside it was computed.
TEST_F(JointChapters, TheThickPlatesRootTakesTheThinnerMember) {
  BeamAndPost();
  TPolaczTrzpien j(kJointBolts, 1);
  j.Diameter = 12;
  j.SteelPlates = 1;
  JointBindToBar(ctx_, j, state_);
  j.PlateThickness = 14;
  j.MyRd = 50000;
  j.Fh1d = 20;
  const auto root = [&](double t1, double t2) {
    j.Thickness1 = t1;
    j.Thickness2 = t2;
    std::string text = "$WP2>1$";
    WriteDowelChapter(text, j, in_);
    return text;
  };
  EXPECT_EQ(root(80, 40), root(40, 40));
  EXPECT_EQ(root(40, 80), root(40, 40));
}

TEST_F(JointChapters, TheFastenerIsNamedInTheChapter) {
  BeamAndPost();
  for (const auto& [kind, d, label] : {std::tuple{kJointBolts, 12.0, std::string("M12")},
                                       std::tuple{kJointNails, 3.1, std::string("Gwoździe 3,1 mm")}}) {
    TPolaczTrzpien j(kind, 1);
    JointBindToBar(ctx_, j, state_);
    j.Diameter = d;
    std::string text = "$lacznik$(*Gwozdzie  nails*)(*Sruby  bolts*)";
    WriteDowelChapter(text, j, in_);
    EXPECT_EQ(text, framecalc::results::RtfUserText(label) + (kind == kJointNails ? " nails" : " bolts"));
  }
}

TEST_F(JointChapters, TheDowelChapterOfTheTemplateLeavesNothing) {
  BeamAndPost();
  const std::string chapter = TemplateChapter("<tr>");
  ASSERT_FALSE(chapter.empty());
  const struct {
    std::uint8_t kind;
    std::uint8_t steel, plywood, doubleShear;
  } cases[] = {{kJointNails, 0, 0, 0}, {kJointBolts, 1, 0, 0}, {kJointNails, 0, 1, 0}, {kJointBolts, 0, 0, 1},
               {kJointScrews, 0, 1, 0}};
  for (const auto& c : cases) {
    TPolaczTrzpien j(c.kind, 1);
    j.Diameter = c.kind == kJointNails ? 4 : 12;
    j.SteelPlates = c.steel;
    j.Plywood = c.plywood;
    j.DoubleShear = c.doubleShear;
    JointBindToBar(ctx_, j, state_);
    state_.Forces.N = -8;
    state_.Forces.MPlane = 0.5;
    JointCheck(ctx_, j, state_);
    std::string text = chapter;
    WriteJointChapter(text, j, ctx_, state_, RtfPictureContext{}, 2);
    const auto left = Leftovers(text);
    EXPECT_TRUE(left.empty()) << int(c.kind) << int(c.steel) << int(c.plywood) << ": " << left[0];
  }
}

// A radicand "(a ± b)˛ + (c ± d)˛" in the report's comma decimals, summed
// as printed; -1 when it has another shape.
double EvaluateRadicand(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  const std::string n = "(-?[0-9]+\\.?[0-9]*)";
  const std::regex shape("\\(" + n + " ([+-]) " + n + "\\)˛ \\+ \\(" + n + " ([+-]) " + n + "\\)˛");
  std::smatch m;
  if (!std::regex_match(text, m, shape)) return -1;
  const auto term = [&](int a, int op, int b) {
    const double v = std::stod(m[b].str());
    return std::stod(m[a].str()) + (m[op].str() == "-" ? -v : v);
  };
  const double x = term(1, 2, 3), y = term(4, 5, 6);
  return x * x + y * y;
}

// The force on the fastener in the report is the one the check found, for a
// shear force either way: the shear force's share is subtracted along the
// bar, printed with its sign folded.
TEST_F(JointChapters, TheDowelForceFormulaEvaluatesToTheCheckedForce) {
  BeamAndPost();
  for (const double V : {-6.0, 6.0}) {
    TPolaczTrzpien j(kJointBolts, 1);
    j.Diameter = 12;
    JointBindToBar(ctx_, j, state_);
    state_.Forces.N = -8;
    state_.Forces.MPlane = 1.5;
    state_.Forces.VPlane = V;
    JointCheck(ctx_, j, state_);
    ASSERT_GT(j.FastenerCount, 1);
    std::string unused;
    const TChapterWriter w{unused, in_.Pictures, 3};
    const std::string radicand = DowelForceRadicand(w, j, state_);
    EXPECT_EQ(radicand.find("+ -"), std::string::npos) << radicand;
    EXPECT_EQ(radicand.find("- -"), std::string::npos) << radicand;
    const double planes = std::max(1, state_.ShearPlanes);
    EXPECT_NEAR(std::sqrt(EvaluateRadicand(radicand)) / planes, j.MaxForce, 0.01) << radicand;
    EXPECT_EQ(DowelForceDivisor(w, state_), " / " + ReportNumber(9, 0, planes));
  }
}

// Nails bear without regard to the angle to the grain: the chapter shows
// neither k90 nor fh,α,k for them; a bar without axial force is neither
// pulled nor pressed.
TEST_F(JointChapters, TheDowelChapterShowsOnlyWhatTheStrengthComesFrom) {
  BeamAndPost();
  const std::string blocks = "(*KatSily A*)(*KatWlokien1 1*)(*KatWlokien2 2*)|(*Rozciag T*)(*Sciskany C*)";
  const struct {
    std::uint8_t kind;
    double d;
    std::uint8_t plywood;
    double N;
    const char* kept;
  } cases[] = {{kJointNails, 4, 0, 5, "|T"},     {kJointNails, 4, 1, -5, "|C"}, {kJointBolts, 12, 0, 0, "A12|"},
               {kJointBolts, 12, 1, 0.0001, "A2|"}, {kJointScrews, 8, 0, -0.0001, "A12|"}};
  for (const auto& c : cases) {
    TPolaczTrzpien j(c.kind, 1);
    j.Diameter = c.d;
    j.Plywood = c.plywood;
    JointBindToBar(ctx_, j, state_);
    state_.Forces.N = c.N;
    std::string text = blocks;
    WriteDowelChapter(text, j, in_);
    EXPECT_EQ(text, c.kept) << int(c.kind) << " " << c.N;
  }
}

TEST_F(JointChapters, TheNotchChapterByItsKindAndItsFailures) {
  StrutOnTie(30);
  const std::string blocks = "(*Pojedynczy S*|*D*)(*Rozciagany T*)(*SrubaPonadM30 X*)";
  const struct {
    bool twice;
    double N;
    const char* text;
  } cases[] = {{false, -40, "S"}, {true, -40, "D"}, {false, 10, "ST"}, {false, -2000, "SX"}};
  for (const auto& c : cases) {
    TPolaczWrab j(1);
    j.DoubleNotch = c.twice;
    JointBindToBar(ctx_, j, state_);
    state_.Forces.N = c.N;
    JointCheck(ctx_, j, state_);
    std::string text = blocks;
    WriteNotchChapter(text, j, in_);
    EXPECT_EQ(text, c.text) << c.N;
  }
}

// The heel in front of the notch shears in the joined bar: its shear
// formulas take that bar's width, as the stresses beside them do, whatever
// the width of the strut set into it.
TEST_F(JointChapters, TheHeelsShearFormulasTakeTheJoinedBarsWidth) {
  StrutOnTie(30);
  for (const bool twice : {false, true}) {
    TPolaczWrab j(1);
    j.DoubleNotch = twice;
    JointBindToBar(ctx_, j, state_);
    state_.Forces.N = -40;
    JointCheck(ctx_, j, state_);
    ASSERT_GT(j.BarWidth2, 0);
    const auto formulas = [&](double strutWidth) {
      j.BarWidth1 = strutWidth;
      std::string text = "$Wtau0$|$Wtau1$|$Wtau2$";
      WriteNotchChapter(text, j, in_);
      return text;
    };
    EXPECT_EQ(formulas(j.BarWidth2 / 2), formulas(j.BarWidth2)) << twice;
  }
}

TEST_F(JointChapters, TheNotchChapterOfTheTemplate) {
  StrutOnTie(30);
  const std::string chapter = TemplateChapter("<wr>");
  ASSERT_FALSE(chapter.empty());
  for (const bool twice : {false, true}) {
    TPolaczWrab j(1);
    j.DoubleNotch = twice;
    JointBindToBar(ctx_, j, state_);
    state_.Forces.N = -20;
    JointCheck(ctx_, j, state_);
    std::string text = chapter;
    WriteJointChapter(text, j, ctx_, state_, RtfPictureContext{}, 2);
    const auto left = Leftovers(text);
    EXPECT_TRUE(left.empty()) << twice << ": " << left[0];
    // The single notch's condition on the heel against fv,d, the double's against 0,8 and 1,15 fv,d.
    EXPECT_NE(text.find(twice ? " < 1,72 MPa" : " < 1,50 MPa"), std::string::npos);
    EXPECT_EQ(text.find("{\\cf6 "), std::string::npos);
  }
  // Pulled: the failure in the exceeded colour.
  TPolaczWrab j(1);
  JointBindToBar(ctx_, j, state_);
  state_.Forces.N = 10;
  JointCheck(ctx_, j, state_);
  std::string text = chapter;
  WriteJointChapter(text, j, ctx_, state_, RtfPictureContext{}, 2);
  EXPECT_NE(text.find("{\\cf6 "), std::string::npos);
}

}  // namespace
}  // namespace timbdes

namespace timbdes {
namespace {

class PlateChapter : public JointChapters {};

TEST_F(PlateChapter, ThePlateChapterOfTheTemplateLeavesNothing) {
  BeamAndPost();
  const std::string chapter = TemplateChapter("<pk>");
  ASSERT_FALSE(chapter.empty());
  for (const std::uint8_t along : {0, 1}) {
    for (const double N : {-12.0, 12.0}) {
      TPolaczPlytkiKol j(1);
      j.AlongAxis = along;
      j.PlateKind = 1;
      JointBindToBar(ctx_, j, state_);
      state_.Forces.N = N;
      state_.Forces.MPlane = 0.3;
      JointCheck(ctx_, j, state_);
      std::string text = chapter;
      WriteJointChapter(text, j, ctx_, state_, RtfPictureContext{}, 2);
      const auto left = Leftovers(text);
      EXPECT_TRUE(left.empty()) << int(along) << " " << N << ": " << left[0];
      EXPECT_NE(text.find("Mitek T150"), std::string::npos);
    }
  }
}

TEST_F(PlateChapter, ConditionsAgainstTheTablesAndTheLineAgainstOne) {
  BeamAndPost();
  TPolaczPlytkiKol j(1);
  JointBindToBar(ctx_, j, state_);
  state_.Forces.N = -12;
  JointCheck(ctx_, j, state_);
  std::string text = "$fa00d$|$fv90d$|$WarP$|(*Rozciaganie T*|*C*)";
  WritePlateChapter(text, j, in_);
  const std::string line = ReportNumber(12, 2, j.Ratios[3]) + RelationText(2, j.Ratios[3], 1) + "1";
  // Kind 0: fa,0,0,d 272 N/cm², fv,90,d 1480 N/cm.
  EXPECT_EQ(text, "272,00|1480,00|" + line + "|" + (j.PlateInTension ? "T" : "C"));
}

}  // namespace
}  // namespace timbdes

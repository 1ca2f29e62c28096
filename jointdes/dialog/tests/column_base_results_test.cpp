// What the column bases' results dialogs show: the check lines by the
// bearing model, the force and the anchor type, the lines the template
// hides until a case needs them, and a value at its limit shown as " > ".
#include "jointdes/dialog/column_base_results.h"

#include <gtest/gtest.h>

#include "jointdes/checks/column_base_1985.h"
#include "jointdes/checks/column_base_anchors.h"
#include "jointdes/checks/testing/column_base_1985_fixtures.h"
#include "jointdes/checks/testing/column_base_fixtures.h"
#include "jointdes/dialog/end_dialog_rules.h"

namespace jointdes::dialog {
namespace {

// Puts known numbers into the result fields of a column base, asks ColumnBaseResultTexts or
// ColumnBase1985ResultTexts for the lines and checks them by item id. Both get the connection and
// the number of decimals, here mostly D = 2. In the returned BaseResultTexts an item may have no
// text or no visibility entry, which leaves the template as it is; the tests keep that apart from
// an empty text or a line hidden outright. Expected comparisons are built with ComparisonText, so
// they follow its rounding. The last test runs the checks themselves, because it is about what
// they leave behind.
constexpr int D = 2;

// The marker keeps an item that was never set apart from one set to an empty text, and it shows in
// the failure message.
std::string Text(const BaseResultTexts& r, int id) { return r.Text(id).value_or("(unset)"); }

// Checked() gives the capacities different values, so a text tells which of them was taken as the
// limit. It returns the fixture's own base by reference, and the tests then overwrite the fields
// their case needs.
class ColumnBaseResultsTest : public ::testing::Test, public checks::testing::ColumnBaseFixture {
 protected:
  // A base whose check left round numbers.
  checks::TPolaczPS& Checked() {
    checks::TPolaczPS& b = Base();
    b.AnchorDiameterIndex = 2;  // M20
    b.AnchorSteel = 0;
    b.AnchorsPerRow = 2;
    b.AnchorRowForce = 60;
    b.BearingStress = 5;
    b.BearingStrength = 10;
    b.AnchorsTensionCapacity = 150;
    b.BearingCapacity = 900;
    b.MomentCapacityX = 40;
    b.DesignMoment = 25;
    b.ShearCapacity = 50;
    b.AnchorageCapacity = 70;
    b.AnchorBearingCapacity = 80;
    b.PullOutCapacity = 90;
    b.ChannelCripplingCapacity = 100;
    b.ChannelWebCapacity = 95;
    // Above the limit of 1, so the line for a stocky column stays away unless a test lowers this.
    b.RelSlenderness = 2;
    return b;
  }
  // Asks the check's own function with the diameter and steel set in Checked(), so the expected
  // limit follows its tables.
  double SRt(const checks::TPolaczPS& b) const { return checks::AnchorCapacity(b.AnchorDiameterIndex, b.AnchorSteel); }
};

TEST_F(ColumnBaseResultsTest, TheBaseLinesByModelAndForce) {
  struct Case {
    const char* name;
    double M, N;
    std::uint8_t elastic;
    bool line401;
    const char* label112;
    const char* label122;
    double value402, limit402;
  };
  checks::TPolaczPS& b = Checked();
  const Case cases[] = {
      {"elastic bending", 20, -100, 1, true, "ťc =", "= fb", 5, 10},
      {"plastic bending", 20, -100, 0, false, "M =", "= MŽj,N", 25, 40},
      {"tension", 0, 100, 1, false, "N =", "= NŽt", 100, 150},
      {"compression", 0, -100, 1, false, "N =", "= NŽc", 100, 900},
      // below half a unit of the last decimal the moment is no bending
      {"moment that rounds to 0", 0.004, 100, 1, false, "N =", "= NŽt", 100, 150},
  };
  for (const Case& c : cases) {
    b.M1 = c.M;
    b.N1 = c.N;
    b.ElasticModel = c.elastic;
    const BaseResultTexts r = ColumnBaseResultTexts(b, D);
    EXPECT_EQ(r.Visible(401), c.line401) << c.name;
    EXPECT_EQ(r.Visible(111), c.line401) << c.name;
    EXPECT_EQ(Text(r, 112), c.label112) << c.name;
    EXPECT_EQ(Text(r, 122), c.label122) << c.name;
    EXPECT_EQ(Text(r, 402), ComparisonText(c.value402, D, c.limit402, D)) << c.name;
    if (c.line401) {
      EXPECT_EQ(Text(r, 401), ComparisonText(30, D, SRt(b), D)) << c.name;  // 60 over two anchors
    }
    // The force is shown without its sign: -100 and 100 both give this text.
    EXPECT_EQ(Text(r, 102), "100,00") << c.name;
  }
}

TEST_F(ColumnBaseResultsTest, AStockyColumnShowsTheLeastAnchorForce) {
  checks::TPolaczPS& b = Checked();
  b.M1 = 0;
  // The least force per anchor row is 0.05 · 2000 = 100, which replaces the 60 of the check. Two
  // rows make 200, the 0,1 N of the label, set against the four anchors of two rows with two each.
  b.N1 = -2000;
  b.AnchorRowForce = 60;  // below 0.05 |N| = 100
  b.RelSlenderness = 1;   // at the limit still stocky
  BaseResultTexts r = ColumnBaseResultTexts(b, D);
  // Compared with true directly, so a line without a visibility entry fails here: the template
  // hides it and the code has to show it.
  EXPECT_EQ(r.Visible(401), true);
  EXPECT_EQ(Text(r, 111), "0,1 N =");
  EXPECT_EQ(Text(r, 121), "= n SŽt");
  EXPECT_EQ(Text(r, 401), ComparisonText(200, D, 4 * SRt(b), D));
  b.RelSlenderness = 1.01;
  r = ColumnBaseResultTexts(b, D);
  EXPECT_EQ(r.Visible(401), false);
}

TEST_F(ColumnBaseResultsTest, TheAnchorageLinesByTheAnchorType) {
  struct Case {
    std::uint8_t type;
    double es;
    bool second, third;
    double limit411;
    const char* side221;
  };
  checks::TPolaczPS& b = Checked();
  for (const Case& c : {Case{0, 40, false, false, 70, nullptr}, Case{0, -20, true, false, 95, "ceow."},
                        Case{1, 40, true, false, 80, "docisk"}, Case{2, 40, true, true, 95, "ceow."}}) {
    b.AnchorType = c.type;
    b.AnchorEdge = c.es;
    const BaseResultTexts r = ColumnBaseResultTexts(b, D);
    const std::string name = "type " + std::to_string(c.type) + " es " + std::to_string(c.es);
    // No entry counts as hidden, because the template hides these lines until they are needed.
    EXPECT_EQ(r.Visible(412).value_or(false), c.second) << name;
    EXPECT_EQ(r.Visible(212).value_or(false), c.second) << name;
    EXPECT_EQ(r.Visible(413).value_or(false), c.third) << name;
    EXPECT_EQ(Text(r, 411), ComparisonText(SRt(b), D, c.limit411, D)) << name;
    if (c.side221 != nullptr) {
      EXPECT_EQ(Text(r, 221), c.side221) << name;
    } else {
      EXPECT_FALSE(r.Text(221)) << name;
    }
  }
  // A hook outside the plate: its anchorage moves to line 2.
  b.AnchorType = 0;
  b.AnchorEdge = -20;
  EXPECT_EQ(Text(ColumnBaseResultTexts(b, D), 412), ComparisonText(SRt(b), D, 70, D));
}

TEST_F(ColumnBaseResultsTest, AValueAtItsLimitIsShownOverIt) {
  checks::TPolaczPS& b = Checked();
  b.M1 = 0;
  b.N1 = 150;  // = N_Rt
  const std::string text = Text(ColumnBaseResultTexts(b, D), 402);
  EXPECT_NE(text.find(" > "), std::string::npos) << text;
  // The colour is worked out from the finished text, so the line turns red only if the sign is
  // already in it.
  EXPECT_EQ(ResultTextColour(402, text), ResultColour::Red);
}

TEST_F(ColumnBaseResultsTest, GroupsWithoutTheirPartsKeepTheTemplate) {
  checks::TPolaczPS& b = Checked();
  b.TrapezT = 0;
  b.VerticalWeldArea = 0;
  BaseResultTexts r = ColumnBaseResultTexts(b, D);
  for (const int id : {301, 302, 430, 321, 450}) EXPECT_FALSE(r.Text(id)) << id;
  b.TrapezT = 10;
  // The 5 and the 60 in the sums below are BearingStress and AnchorRowForce from Checked(). The
  // bearing pressure governs both the moment and the shear here.
  b.PlateB = 300;
  b.AnchorPlateSpan = 100;
  b.AnchorEdge = 40;
  b.ElasticModel = 1;
  r = ColumnBaseResultTexts(b, D);
  // M = max((100 − 40)·60·0.001, 100²·5·300/2·1e-6) = max(3.6, 7.5)
  EXPECT_EQ(Text(r, 301), "7,50");
  // V = max(60, 5·300·100·0.001) = 150
  EXPECT_EQ(Text(r, 302), "150,00");
}

class ColumnBase1985ResultsTest : public ::testing::Test, public checks::testing::ColumnBase1985Fixture {};

TEST_F(ColumnBase1985ResultsTest, TheAnchorageLinesByTheAnchorIndex) {
  struct Case {
    std::uint8_t index;
    double es;
    const char* label211;
    const char* label212;
    bool third;
  };
  checks::TPolaczPSo& b = Base();
  b.AnchorageNzp = 1;
  b.AnchorageNzt = 2;
  b.AnchorageNzd = 3;
  b.AnchorageNzu = 4;
  b.AnchorageNzw = 5;
  // Index 6 comes twice: with the edge at 30 it has one line, with -10 it takes the same two
  // labels as index 22. Index 22 adds the third line although its edge is positive.
  for (const Case& c : {Case{6, 30, "=Nzp", nullptr, false}, Case{12, 30, "=Nzt", "=Nzd", false},
                        Case{6, -10, "=Nzu", "=Nzw", false}, Case{22, 30, "=Nzu", "=Nzw", true}}) {
    b.AnchorIndex = c.index;
    b.AnchorEdge = c.es;
    const BaseResultTexts r = ColumnBase1985ResultTexts(b, D);
    const std::string name = "index " + std::to_string(c.index) + " es " + std::to_string(c.es);
    EXPECT_EQ(Text(r, 211), c.label211) << name;
    EXPECT_EQ(r.Visible(412).value_or(false), c.label212 != nullptr) << name;
    if (c.label212 != nullptr) {
      EXPECT_EQ(Text(r, 212), c.label212) << name;
    }
    EXPECT_EQ(r.Visible(413).value_or(false), c.third) << name;
    if (c.third) {
      EXPECT_EQ(Text(r, 213), "=Nzd") << name;
    }
  }
}

TEST_F(ColumnBase1985ResultsTest, TheBaseLinesAreAlwaysThere) {
  checks::TPolaczPSo& b = Base();
  b.AnchorIndex = 6;
  b.AnchorsPerRow = 2;
  b.AnchorForce = 40;
  b.BearingStress = 6;
  b.BearingStrength = 8;
  b.Concrete = b20;
  const BaseResultTexts r = ColumnBase1985ResultTexts(b, D);
  // The force is divided among the anchors of a row: 40 over 2 gives 20.
  EXPECT_EQ(Text(r, 401), ComparisonText(20, D, checks::AnchorCapacityNo(6), D));
  EXPECT_EQ(Text(r, 402), ComparisonText(6, D, 8, D));
  EXPECT_EQ(Text(r, 403), ComparisonText(6, D, 0.8 * 11.5, D));
  // No visibility entry at all: these lines are visible in the template, so the code leaves them
  // alone.
  for (const int id : {401, 402, 403}) EXPECT_FALSE(r.Visible(id)) << id;
}

}  // namespace
}  // namespace jointdes::dialog

namespace jointdes::dialog {
namespace {

// The vertical welds of both bases as their checks compare them: the
// resultant against the factor across the weld, the axial stress against
// the factor along it.
class VerticalWeldLines : public ::testing::Test,
                          public checks::testing::ColumnBaseFixture,
                          public checks::testing::ColumnBase1985Fixture {};

// The test class has two fixtures, each with its own Base(), so the calls must name the one they
// mean. Both bases get the same numbers and must show the same lines: 0.9 · 205 = 184.5 limits the
// resultant and 0.8 · 205 = 164 the axial stress. Swapped factors would change both texts.
TEST_F(VerticalWeldLines, EachStressAgainstItsOwnLimit) {
  checks::TPolaczPS& seven = ColumnBaseFixture::Base();
  seven.VerticalWeldArea = 2400;
  seven.VerticalWeldStress = 143.66;
  seven.VerticalWeldAxialStress = 41.67;
  seven.WeldKappaPerp = 0.9;
  seven.WeldKappaPar = 0.8;
  seven.WeldFd = 205;
  checks::TPolaczPSo& six = ColumnBase1985Fixture::Base();
  six.VWeldArea = 2400;
  six.VWeldResultant = 143.66;
  six.VWeldSigma = 41.67;
  six.VWeldAlphaPerp = 0.9;
  six.VWeldAlphaPar = 0.8;
  six.VWeldFd = 205;
  for (const BaseResultTexts& r : {ColumnBaseResultTexts(seven, 2), ColumnBase1985ResultTexts(six, 2)}) {
    EXPECT_EQ(r.Text(450).value_or(""), ComparisonText(143.66, 2, 184.5, 2));
    EXPECT_EQ(r.Text(451).value_or(""), ComparisonText(41.67, 2, 164, 2));
  }
}

}  // namespace
}  // namespace jointdes::dialog

namespace jointdes::dialog {
namespace {

// A base whose weld layout holds no weld: the horizontal welds are not
// checked, so no result of an earlier run stands and the dialog says so.
TEST_F(VerticalWeldLines, WithoutAWeldGroupTheWeldsAreNotChecked) {
  checks::TPolaczPS& seven = ColumnBaseFixture::Base();
  ColumnBaseFixture::Check(seven, 40, -400, 20);
  // A ratio above zero must stand first; otherwise the zero expected later would prove nothing.
  ASSERT_GT(seven.WeldRatioA, 0);
  seven.CalculateIn(ColumnBaseFixture::context);
  // Emptied between CalculateIn and VerifyIn, so that the verification itself meets a layout
  // without welds.
  seven.Welds.clear();
  static_cast<void>(seven.VerifyIn(ColumnBaseFixture::context));
  EXPECT_EQ(seven.WeldRatioA, 0);
  EXPECT_EQ(seven.WeldRatioB, 0);
  const BaseResultTexts r7 = ColumnBaseResultTexts(seven, 2);
  EXPECT_EQ(r7.Text(440).value_or(""), "nie sprawdzono");
  EXPECT_EQ(r7.Text(441).value_or(""), "nie sprawdzono");

  // The other base keeps its ratios under different names, WeldRatio and WeldNormalRatio, and both
  // must fall back to zero as well.
  checks::TPolaczPSo& six = ColumnBase1985Fixture::Base();
  ColumnBase1985Fixture::Check(six, 40, -400, 20);
  ASSERT_GT(six.WeldRatio, 0);
  six.CalculateIn(ColumnBase1985Fixture::context);
  six.Welds.clear();
  static_cast<void>(six.VerifyIn(ColumnBase1985Fixture::context));
  EXPECT_EQ(six.WeldRatio, 0);
  EXPECT_EQ(six.WeldNormalRatio, 0);
  EXPECT_EQ(ColumnBase1985ResultTexts(six, 2).Text(440).value_or(""), "nie sprawdzono");
}

}  // namespace
}  // namespace jointdes::dialog

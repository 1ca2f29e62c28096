/*
 * Tests how a column base gets its buckling data through a link and what the check makes of it.
 * Loading reads the link's source byte, requests lengths from the analysis or by the code
 * formulas, or requests none, hands the values back to the link and has it evaluate the column.
 * The buckling factor that results later enlarges the design moment. The source byte outlives a
 * call: a withheld answer switches it to no request, so tests that load again after that first set
 * it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_buckling.h"
#include "jointdes/checks/testing/column_base_fixtures.h"

namespace jointdes::checks {
namespace {

using testing::ColumnBaseFixture;

// The link as a test sets it up: the column's steel record in memory, the
// requests it was asked and the answer it gives.
class FakeBucklingLink final : public ColumnBucklingLink {
 public:
  // Hands out the address of the byte, not its value, so the loading code can change the mode and
  // the test sees the change in `source`.
  std::uint8_t* SourceByte() override { return &source; }
  std::int32_t ElementNumber() const override { return element; }
  std::int32_t BarTypeCode() const override { return barType; }
  void SetBucklingValues(const std::array<double, 3>& v) override { values = v; }
  BucklingReply Request(std::int32_t bar, bool codeFormulas) override {
    // The log holds the item name and the bar number, so one comparison checks both the kind of
    // request and the bar it was for.
    requests.push_back((codeFormulas ? "PNDlugoscWyb " : "DlugoscWyb ") + std::to_string(bar));
    return reply;
  }
  ColumnSlenderness Evaluate(const TPolaczPS& /*base*/) override {
    ++evaluations;
    return slenderness;
  }

  std::uint8_t source = kBucklingFromAnalysis;
  std::int32_t element = 12;
  std::int32_t barType = 0;
  std::array<double, 3> values{};
  // Left as constructed, the reply stands for a withheld answer; tests that want another outcome
  // set it.
  BucklingReply reply;
  // The last three are φ1, φ2 and the axis angle in degrees. φ1 is negative so that a factor taken
  // without its absolute value would be noticed.
  ColumnSlenderness slenderness{0.8, 1.2, -0.6, 0.7, 90};
  std::vector<std::string> requests;
  int evaluations = 0;
};

class ColumnBaseBuckling : public ColumnBaseFixture, public ::testing::Test {
 protected:
  // Catches the message boxes, so the tests can count them and read their texts. Each test gets a
  // new recorder and a new link.
  framecalc::kernel::testing::MessageBoxRecorder boxes;
  FakeBucklingLink link;
};

TEST_F(ColumnBaseBuckling, AColumnInTensionFetchesNothing) {
  TPolaczPS& base = Base();
  base.N1 = 10;
  // Values left from an earlier compressed state have to be replaced. A factor of 1 yields no
  // buckling moment, because 1/1 − 1 = 0.
  base.BucklingFactor = 0.5;
  base.BucklingMoment = 3;
  LoadColumnBaseData(base, link);
  EXPECT_DOUBLE_EQ(base.BucklingFactor, 1.0);
  EXPECT_DOUBLE_EQ(base.BucklingMoment, 0);
  EXPECT_TRUE(link.requests.empty());
  EXPECT_EQ(link.evaluations, 0);
}

TEST_F(ColumnBaseBuckling, TheSourceByteChoosesTheItem) {
  TPolaczPS& base = Base();
  base.N1 = -100;
  link.reply.Result = BucklingReply::Outcome::Answer;
  link.reply.Values = {1.5, 2.5, 3.5};
  LoadColumnBaseData(base, link);
  link.source = kBucklingFromCode;
  LoadColumnBaseData(base, link);
  EXPECT_EQ(link.requests, (std::vector<std::string>{"DlugoscWyb 12", "PNDlugoscWyb 12"}));
  EXPECT_EQ(link.values, (std::array<double, 3>{1.5, 2.5, 3.5}));
  EXPECT_DOUBLE_EQ(base.RelSlenderness, 0.8);

  // Mode 2 asks nothing and says nothing, and still evaluates the column.
  link.requests.clear();
  link.source = kBucklingNone;
  LoadColumnBaseData(base, link);
  EXPECT_TRUE(link.requests.empty());
  EXPECT_TRUE(boxes.Boxes().empty());
  // Three loads, three evaluations: the two that made a request and this one.
  EXPECT_EQ(link.evaluations, 3);
}

TEST_F(ColumnBaseBuckling, TheAxisAngleTakesTheCoefficientOfItsPlane) {
  TPolaczPS& base = Base();
  base.N1 = -100;
  link.source = kBucklingNone;
  link.slenderness = {0.8, 1.2, -0.6, 0.7, 90};
  LoadColumnBaseData(base, link);
  EXPECT_NEAR(base.BucklingFactor, 0.6, 1e-12);  // |sin 90° × φ1|
  // At 90° the cosine removes φ2; at 0° the sine removes φ1. The tolerance is there because cos
  // 90° is not exactly 0 in floating point.
  link.slenderness.AxisAngle = 0;
  LoadColumnBaseData(base, link);
  EXPECT_NEAR(base.BucklingFactor, 0.7, 1e-12);  // |cos 0 × φ2|
}

TEST_F(ColumnBaseBuckling, AWithheldAnswerIsToldOnceThenModeTwo) {
  TPolaczPS& base = Base();
  base.N1 = -100;
  // Recognisable old values, to show that a withheld answer overwrites them.
  link.values = {7, 7, 7};
  LoadColumnBaseData(base, link);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  const std::string& text = boxes.Boxes()[0].text;
  EXPECT_EQ(text, framecalc::kernel::LoadResText(kTextNoBucklingLength) + " 12");
  EXPECT_EQ(link.source, kBucklingNone);
  EXPECT_EQ(link.values, (std::array<double, 3>{0, 0, 1e20}));
  // The next refresh asks nothing.
  LoadColumnBaseData(base, link);
  EXPECT_EQ(link.requests.size(), 1u);
  EXPECT_EQ(boxes.Boxes().size(), 1u);

  // Code lengths say text 338; a bar of type 22 says nothing.
  link.source = kBucklingFromCode;
  LoadColumnBaseData(base, link);
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  // rfind from position 0 gives 0 only if the box text begins with the resource text; what follows
  // it is left open.
  EXPECT_EQ(boxes.Boxes()[1].text.rfind(framecalc::kernel::LoadResText(kTextNoCodeBucklingLength), 0), 0u);
  link.source = kBucklingFromCode;
  link.barType = kBarTypeQuiet;
  LoadColumnBaseData(base, link);
  EXPECT_EQ(boxes.Boxes().size(), 2u);
  // The quiet bar type suppresses only the message; the mode still falls back to none.
  EXPECT_EQ(link.source, kBucklingNone);
}

TEST_F(ColumnBaseBuckling, AFailedConversationIsToldAndTheCheckGoesOn) {
  TPolaczPS& base = Base();
  base.N1 = -100;
  link.reply.Result = BucklingReply::Outcome::LinkFailed;
  // The link names its text (396 in the program, which this test's table lacks).
  link.reply.FailureText = kTextNoCodeBucklingLength;
  LoadColumnBaseData(base, link);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  // The whole text is compared, so unlike the message for a withheld answer it carries no bar
  // number.
  EXPECT_EQ(boxes.Boxes()[0].text, framecalc::kernel::LoadResText(kTextNoCodeBucklingLength));
  // No buckling lengths for this run; the record's source stays for the next one.
  EXPECT_EQ(link.values, (std::array<double, 3>{0, 0, 1e20}));
  EXPECT_EQ(link.source, kBucklingFromAnalysis);
  EXPECT_EQ(link.evaluations, 1);
  Check(base, 0, -100);
  EXPECT_NE(base.Status, 0);
}

TEST_F(ColumnBaseBuckling, TheBucklingMomentGrowsTheDesignMoment) {
  TPolaczPS& base = Base(200, 300);  // A = 600 cm², Ix = 45000 cm⁴, ymax 150
  // The factor is set by hand, which tests the moment formula without any loading.
  base.BucklingFactor = 0.5;
  Check(base, 10, -100);
  // ((1/0.5 − 1) × 100 × 45000 / 150) / 600 / 10 = 5 kNm, added with the sign of M.
  EXPECT_NEAR(base.BucklingMoment, 5, 1e-9);
  EXPECT_NEAR(base.DesignMoment, 15, 1e-9);
  // The factor is still 0.5 here, so the zero moment comes from the pinned base and not from a
  // missing factor.
  base.Pinned = 1;
  Check(base, 0, -100);
  EXPECT_NEAR(base.DesignMoment, 0, 1e-12);  // a pinned base takes no buckling moment
}

TEST_F(ColumnBaseBuckling, WithoutALinkTheBaseHasNoBucklingData) {
  TPolaczPS& base = Base();
  base.N1 = -100;
  base.BucklingFactor = 0.4;
  // The first half of the test depends on the fixture starting without a link.
  ASSERT_EQ(context.BucklingLink, nullptr);
  LoadColumnBaseDataPS(base, context);
  // The old 0.4 must not survive, or the check would add a buckling moment from data that no
  // longer applies.
  EXPECT_DOUBLE_EQ(base.BucklingFactor, 1.0);
  context.BucklingLink = &link;
  link.source = kBucklingNone;
  LoadColumnBaseDataPS(base, context);
  // With a link in the context the same call evaluates the column: |sin 90° × −0.6| = 0.6.
  EXPECT_NEAR(base.BucklingFactor, 0.6, 1e-12);
}

}  // namespace
}  // namespace jointdes::checks

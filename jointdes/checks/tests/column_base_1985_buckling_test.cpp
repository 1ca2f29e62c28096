// The buckling coefficient of the 1985 column base over a fake link: a
// column in tension keeps its factor, a withheld record is told once and
// the check goes on, a failed conversation is told and the program goes on.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/checks/column_base_1985_buckling.h"
#include "jointdes/checks/testing/column_base_1985_fixtures.h"

namespace jointdes::checks {
namespace {

using testing::ColumnBase1985Fixture;

// Implements both link interfaces at once, which is why the tests pass the same object twice. It
// records the requests, returns the reply set by the test and counts only the evaluations for
// TPolaczPSo. SourceByte hands out the member's address, so the code under test can change the
// source and the tests see it.
class FakeLink final : public ColumnBucklingLink, public ColumnBucklingLinkPSo {
 public:
  std::uint8_t* SourceByte() override { return &source; }
  std::int32_t ElementNumber() const override { return 12; }
  std::int32_t BarTypeCode() const override { return barType; }
  void SetBucklingValues(const std::array<double, 3>& v) override { values = v; }
  BucklingReply Request(std::int32_t bar, bool codeFormulas) override {
    requests.push_back((codeFormulas ? "PNDlugoscWyb " : "DlugoscWyb ") + std::to_string(bar));
    return reply;
  }
  ColumnSlenderness Evaluate(const TPolaczPS& /*base*/) override { return slenderness; }
  ColumnSlenderness EvaluatePSo(const TPolaczPSo& /*base*/) override {
    ++evaluations;
    return slenderness;
  }

  std::uint8_t source = kBucklingFromAnalysis;
  std::int32_t barType = 0;
  std::array<double, 3> values{};
  BucklingReply reply;
  // φ1 is -0.6 and φ2 is 0.7, at an axis angle of 0. The negative sign lets the tests show that
  // the factor takes the absolute value.
  ColumnSlenderness slenderness{0.8, 1.2, -0.6, 0.7, 0};
  std::vector<std::string> requests;
  int evaluations = 0;
};

class ColumnBase1985Buckling : public ColumnBase1985Fixture, public ::testing::Test {
 protected:
  framecalc::kernel::testing::MessageBoxRecorder boxes;
  FakeLink link;
};

// A positive N1 is tension: nothing is asked or evaluated and the factor 0.5 stays, but the old
// moment of 3 is still cleared.
TEST_F(ColumnBase1985Buckling, AColumnInTensionKeepsItsFactor) {
  TPolaczPSo& base = Base();
  base.N1 = 10;
  base.BucklingFactor = 0.5;
  base.BucklingMoment = 3;
  LoadColumnBucklingData(base, link, link);
  EXPECT_DOUBLE_EQ(base.BucklingFactor, 0.5);
  EXPECT_DOUBLE_EQ(base.BucklingMoment, 0);
  EXPECT_TRUE(link.requests.empty());
  EXPECT_EQ(link.evaluations, 0);
}

TEST_F(ColumnBase1985Buckling, TheAnswerAndTheAngleGiveTheFactor) {
  TPolaczPSo& base = Base();
  base.N1 = 0;  // no force counts as compression
  link.reply.Result = BucklingReply::Outcome::Answer;
  link.reply.Values = {3000, 4000, 0.9};
  LoadColumnBucklingData(base, link, link);
  EXPECT_EQ(link.requests, std::vector<std::string>{"DlugoscWyb 12"});
  EXPECT_EQ(link.values, link.reply.Values);
  EXPECT_DOUBLE_EQ(base.BucklingFactor, 0.7);  // α = 0: |φ2|
  link.slenderness.AxisAngle = 90;
  // The source byte selects the question: with the code formulas the requested item gets the PN
  // prefix.
  link.source = kBucklingFromCode;
  LoadColumnBucklingData(base, link, link);
  EXPECT_EQ(link.requests.back(), "PNDlugoscWyb 12");
  EXPECT_NEAR(base.BucklingFactor, 0.6, 1e-12);  // α = 90: |φ1|
}

TEST_F(ColumnBase1985Buckling, AWithheldRecordIsToldOnceAndTheCheckGoesOn) {
  TPolaczPSo& base = Base();
  base.N1 = -100;
  link.reply.Result = BucklingReply::Outcome::NoData;
  LoadColumnBucklingData(base, link, link);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, framecalc::kernel::LoadResText(kTextNoBucklingLength) + " 12");
  // Switching the source off is what keeps the second load below from asking and telling again.
  EXPECT_EQ(link.source, kBucklingNone);
  EXPECT_EQ(link.values, (std::array<double, 3>{0, 0, 1e20}));
  // With no data the values become 0, 0 and 1e20, and the evaluation still runs once on this load.
  EXPECT_EQ(link.evaluations, 1);
  LoadColumnBucklingData(base, link, link);  // mode 2: no request, no box
  EXPECT_EQ(link.requests.size(), 1u);
  EXPECT_EQ(boxes.Boxes().size(), 1u);
}

// Unlike withheld data, a failed link leaves the source as it was, so a later load asks again. The
// factor still comes from the evaluation, |φ2| = 0.7.
TEST_F(ColumnBase1985Buckling, AFailedConversationIsToldAndTheRunGoesOn) {
  TPolaczPSo& base = Base();
  base.N1 = -100;
  link.reply.Result = BucklingReply::Outcome::LinkFailed;
  link.reply.FailureText = kTextNoCodeBucklingLength;  // 396 in the program; this table lacks it
  LoadColumnBucklingData(base, link, link);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, framecalc::kernel::LoadResText(kTextNoCodeBucklingLength));
  EXPECT_EQ(link.source, kBucklingFromAnalysis);  // asked again next time
  EXPECT_EQ(link.values, (std::array<double, 3>{0, 0, 1e20}));
  EXPECT_DOUBLE_EQ(base.BucklingFactor, 0.7);
  // The check runs on to its status.
  Check(base, 0, -100);
  EXPECT_NE(base.Status, 0);
}

TEST_F(ColumnBase1985Buckling, TheActiveLinkServesKindSixOnlyWhenItCan) {
  TPolaczPSo& base = Base();
  base.N1 = -100;
  base.BucklingMoment = 3;
  context.BucklingLink = &link;
  link.reply.Result = BucklingReply::Outcome::Answer;
  LoadColumnBaseDataPSo(base, context);
  EXPECT_EQ(link.evaluations, 1);
  EXPECT_DOUBLE_EQ(base.BucklingMoment, 0);
  // Without a link nothing is evaluated, so the count stays at 1, but the moment set before the
  // load is cleared all the same.
  context.BucklingLink = nullptr;
  base.BucklingMoment = 3;
  LoadColumnBaseDataPSo(base, context);
  EXPECT_DOUBLE_EQ(base.BucklingMoment, 0);
  EXPECT_EQ(link.evaluations, 1);
}

TEST_F(ColumnBase1985Buckling, AFactorBelowOneAddsAMoment) {
  // A 200 × 300 flat bar: Jx = 200 × 300³/12 cm⁴ / 1e4 = 45000, A = 600 cm²,
  // c = 150; |N| (1/φ − 1) Jx / c / A / 10 = 500 × 1 × 45000 / 150 / 600 / 10 = 25.
  TPolaczPSo& base = Base();
  // With 0.5 the term 1/φ − 1 is exactly 1; at a factor of 1 it would be 0 and no moment would
  // arise.
  base.BucklingFactor = 0.5;
  Check(base, 10, -500);
  EXPECT_NEAR(base.BucklingMoment, 25, 1e-9);
  EXPECT_EQ(base.BucklingMomentGoverns, 1);  // 25 > 10
  EXPECT_NEAR(base.DesignMoment, 25, 1e-9);
  // The eccentricity follows the larger moment: 25 / 500 × 1000 = 50, where the given 10 would
  // make 20.
  EXPECT_NEAR(base.Eccentricity, 50, 1e-9);
  // The moments are not summed, the larger one is used: 30 against 25 gives a design moment of 30,
  // not 55.
  Check(base, 30, -500);
  EXPECT_EQ(base.BucklingMomentGoverns, 0);
  EXPECT_NEAR(base.DesignMoment, 30, 1e-9);
  Check(base, 30, 500);  // tension: none
  EXPECT_DOUBLE_EQ(base.BucklingMoment, 0);
}

}  // namespace
}  // namespace jointdes::checks

// The column base's buckling request over framecalc's own service: the
// design host answers "DlugoscWyb" and "PNDlugoscWyb" on the bar's topic,
// or withholds them.
#include "framecalc/kernel/resource_text.h"
#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_buckling.h"
#include "jointdes/checks/kind_registry.h"
#include "jointdes/dialog/ui/tests/dialog_host.h"

namespace jointdes {
namespace {

using testing::CountLinesStarting;
using designhost::testing::LogLines;

// The request goes through the node run; the steel record and the column's
// evaluation are the test's.
class RunBucklingLink final : public checks::ColumnBucklingLink {
 public:
  // The link keeps only a reference, so the window that owns the run must live as long as the
  // link.
  explicit RunBucklingLink(NodeRun& run) : run_(run) {}
  // Loading writes the mode back through this pointer: after a withheld record the tests find
  // Source changed to kBucklingNone.
  std::uint8_t* SourceByte() override { return &Source; }
  std::int32_t ElementNumber() const override { return Element; }
  std::int32_t BarTypeCode() const override { return 0; }
  void SetBucklingValues(const std::array<double, 3>& v) override { Values = v; }
  checks::BucklingReply Request(std::int32_t bar, bool codeFormulas) override {
    checks::BucklingReply reply;
    // Without a record the reply keeps its default outcome and values; only a record that came
    // turns it into an Answer.
    if (const auto rec = run_.RequestBuckling(bar, codeFormulas)) {
      reply.Result = checks::BucklingReply::Outcome::Answer;
      reply.Values = {rec->ma, rec->mb, rec->kv};  // the reals at 8, 16 and 24
    }
    return reply;
  }
  // Fixed figures make the result predictable: 0.5 comes back as the base's RelSlenderness and 0.8
  // as its BucklingFactor.
  checks::ColumnSlenderness Evaluate(const checks::TPolaczPS& /*base*/) override { return {0.5, 0.7, 0.9, 0.8, 0}; }

  std::uint8_t Source = checks::kBucklingFromAnalysis;
  std::int32_t Element = 1;
  // The -1 marks values not yet set, so a test can tell that SetBucklingValues was called.
  std::array<double, 3> Values{-1, -1, -1};

 private:
  NodeRun& run_;
};

class ColumnBaseHostTest : public testing::DialogHostTest {
 protected:
  // A base on the column's foot, its forces compressive.
  checks::TPolaczPS& ColumnBase() {
    // StartHost must have run before this, because Import works through the window's run.
    checks::RegisterColumnBaseKind(state_.Kinds);
    Import(1);
    auto& list = Node().Header.Connections;
    // Bar 1's imported connection goes first, so that the new base is the only one of that bar.
    std::erase_if(list, [](const auto& c) { return c->BarIndex == 1; });
    list.push_back(std::make_unique<checks::TPolaczPS>(Node(), checks::kKindColumnBase, 1));
    // The list owns the base; the reference holds until the base is removed from the list.
    auto& base = static_cast<checks::TPolaczPS&>(*list.back());
    base.N1 = -100;
    return base;
  }
};

TEST_F(ColumnBaseHostTest, TheBucklingRecordComesOnTheBarsTopic) {
  StartHost({});
  checks::TPolaczPS& base = ColumnBase();
  RunBucklingLink link(window_->Run());
  checks::LoadColumnBaseData(base, link);
  const std::vector<std::string> lines = LogLines(log_);
  // The count matches from the start of the line, so a PNDlugoscWyb request is not counted here.
  EXPECT_EQ(CountLinesStarting(lines, "request DlugoscWyb 1 113"), 1) << lines.back();
  EXPECT_EQ(link.Source, checks::kBucklingFromAnalysis);
  EXPECT_NE(link.Values[0], -1);
  EXPECT_TRUE(boxes_.Boxes().empty());
  EXPECT_NEAR(base.BucklingFactor, 0.8, 1e-12);  // α = 0 takes |φ2|
  EXPECT_DOUBLE_EQ(base.RelSlenderness, 0.5);

  // With the source switched to the code formulas, the same load asks for the other item.
  link.Source = checks::kBucklingFromCode;
  checks::LoadColumnBaseData(base, link);
  EXPECT_EQ(CountLinesStarting(LogLines(log_), "request PNDlugoscWyb 1 113"), 1);
  EXPECT_EQ(ends_ + window_->Ends, 0);
}

TEST_F(ColumnBaseHostTest, AWithheldRecordIsToldWithTheBarThenModeTwo) {
  StartHost({"--withhold", "DlugoscWyb@1"});
  checks::TPolaczPS& base = ColumnBase();
  RunBucklingLink link(window_->Run());
  checks::LoadColumnBaseData(base, link);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, framecalc::kernel::LoadResText(checks::kTextNoBucklingLength) + " 1");
  EXPECT_EQ(link.Source, checks::kBucklingNone);
  // A failed request still sets the values: all three -1 marks are replaced.
  EXPECT_EQ(link.Values, (std::array<double, 3>{0, 0, 1e20}));
  // The first load left the source at kBucklingNone, so the second sends no request and shows no
  // box; both counts below stay at 1.
  checks::LoadColumnBaseData(base, link);  // asks nothing more
  EXPECT_EQ(CountLinesStarting(LogLines(log_), "request DlugoscWyb"), 1);
  EXPECT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(ends_ + window_->Ends, 0);
}

}  // namespace
}  // namespace jointdes

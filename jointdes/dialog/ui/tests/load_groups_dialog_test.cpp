// The section-forces dialog over the design host.
#include "jointdes/dialog/ui/load_groups_dialog.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "framecalc/model/load_groups.h"
#include "jointdes/dialog/ui/tests/dialog_host.h"
#include "jointdes/link/node_run.h"

namespace jointdes {
namespace {

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
using testing::CountLinesStarting;
using testing::DialogHostTest;
using designhost::testing::LogLines;

// A kind that fails whenever group B is active in its node run's bar data.
class GroupSensitiveKind final : public TPolacz0 {
 public:
  // The kind is fixed at 3, the number under which the series test registers and selects it.
  GroupSensitiveKind(ConnectionNode& node, std::int32_t bar) : TPolacz0(node, 3, bar) {}
  void Calculate(KindContext& /*context*/) override {
    // The active groups are read from the run at each calculation, so the verdict follows the
    // combination set last. The data are those of bar 1, whichever bar the connection belongs to.
    // The cast to a reference throws if the node's results are not a NodeRun.
    const fm::TModelTables& barData = dynamic_cast<NodeRun&>(*Node().Results).BarData(1);
    Status = (barData.ActiveGroups & GroupBit('B')) ? 875 : 870;
  }
  // 870 is the last passing status, so 870 without group B verifies and 875 with it fails.
  bool Verify(KindContext& /*context*/) override { return Status <= 870; }
};

std::unique_ptr<TPolacz0> CreateGroupSensitive(ConnectionNode& node, std::int32_t bar) {
  return std::make_unique<GroupSensitiveKind>(node, bar);
}
// Registering a kind takes a reader beside the creator; this one yields no connection.
std::unique_ptr<TPolacz0> ReadGroupSensitive(ConnectionNode&, platform::BinaryReader&) { return nullptr; }

TEST_F(DialogHostTest, GroupButtonsFactorAndTheStationText) {
  StartHost();
  Import(2);
  TDialogGL& main = OpenDialog();
  TPolacz0& c = *main.Current();
  // The dialog has main as its parent but lies on the stack. It is destroyed at the end of the
  // test, before TearDown frees main, so main does not delete it again.
  TDialogGrupObc groups(&main, main, c);
  groups.show();
  EXPECT_EQ(groups.ItemText(210), "A");
  EXPECT_EQ(groups.ItemText(211), "A");
  EXPECT_FALSE(groups.Item(502)->isVisible());  // one group defined
  EXPECT_EQ(groups.ItemText(212).rfind("Kombinacje obc. dla przekroju x=", 0), 0u);

  auto* a = qobject_cast<QPushButton*>(groups.Item(501));
  ASSERT_NE(a, nullptr);
  QTest::mouseClick(a, Qt::LeftButton);  // A off
  EXPECT_EQ(groups.Sets().Active, 0u);
  // Shift and click switch the minimum factor of an active group only. That is why A is switched
  // on again before the next try, which sets the bit and turns the letter into a small "a".
  QTest::mouseClick(a, Qt::LeftButton, Qt::ShiftModifier);  // not active: nothing changes
  EXPECT_EQ(groups.Sets().MinFactor, 0u);
  QTest::mouseClick(a, Qt::LeftButton);  // A on
  QTest::mouseClick(a, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(groups.Sets().MinFactor, GroupBit('A'));
  EXPECT_EQ(groups.ItemText(211), "a");
  EXPECT_EQ(groups.ItemText(501), "a");
  EXPECT_TRUE(a->font().bold());

  // Forces given by hand and load groups exclude each other: the force inputs open and the group
  // buttons close.
  groups.CheckItem(kItemGivenByHand, 1);
  groups.ItemCommand(kItemGivenByHand, fk::kBnClicked);
  EXPECT_EQ(c.ForcesGiven, 1);
  EXPECT_TRUE(groups.Item(611)->isEnabled());
  EXPECT_FALSE(groups.Item(501)->isEnabled());
  groups.SetItemText(611, "12,5");
  // This input has no effect on the result: ForceFactor is still 1.0 after OK, while 12,5 from
  // item 611 arrives in M1.
  groups.SetItemText(614, "0,5");
  groups.ItemCommand(1, fk::kBnClicked);
  EXPECT_EQ(groups.result(), fk::kMrOk);
  EXPECT_DOUBLE_EQ(c.ForceFactor, 1.0);
  EXPECT_DOUBLE_EQ(c.M1, 12.5);
  ASSERT_EQ(hostWindow_.ModelChanged().size(), 1u);  // M changed; the factor stayed 1
  EXPECT_EQ(hostWindow_.ModelChanged()[0].Flags, 0x8000u);
  ASSERT_EQ(ends_, 0);
}

// The series tries the seven combinations in order. "A" and "a" leave B inactive and give 870,
// "AB" gives 875 and ends it, so the four after it are not tried and the host sees three pokes.
TEST_F(DialogHostTest, TheSeriesStopsAtTheFirstFailingCombinationAndLeavesItActive) {
  ASSERT_TRUE(state_.Kinds.Register(3, &CreateGroupSensitive, &ReadGroupSensitive));
  StartHost();
  Import(2);
  TDialogGL& main = OpenDialog();
  main.SetItemSelection(kItemKindList, 3);
  main.ItemCommand(kItemKindList, fk::kCbnSelChange);
  // The reference is taken after the choice of the kind, so that it names the connection made by
  // CreateGroupSensitive.
  TPolacz0& c = *main.Current();
  ASSERT_EQ(c.Kind, 3);
  TDialogGrupObc groups(&main, main, c);
  groups.show();
  const char* combinations[] = {"A", "a", "AB", "A", "A", "A", "A"};
  for (int i = 0; i < 7; ++i) groups.SetItemText(401 + i, combinations[i]);
  // Choosing the kind may already have sent messages, so only the growth from here on is checked.
  const std::size_t before = hostWindow_.ModelChanged().size();
  groups.CheckExtremes();
  EXPECT_EQ(groups.Sets().Active, GroupBit('A') | GroupBit('B'));
  // The small "a" of the second combination had set the minimum factor; the capitals of "AB" clear
  // it again.
  EXPECT_EQ(groups.Sets().MinFactor, 0u);
  EXPECT_EQ(c.Status, 875);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Zerwanie śrub.");
  ASSERT_EQ(hostWindow_.ModelChanged().size(), before + 1);
  EXPECT_EQ(hostWindow_.ModelChanged().back().Flags, 2048u);
  EXPECT_EQ(hostWindow_.ModelChanged().back().WParam, 0u);
  const auto lines = LogLines(log_);
  EXPECT_EQ(CountLinesStarting(lines, "poke AktywneObc 1 "), 3) << lines.size();
}

TEST_F(DialogHostTest, ACancelPutsTheSetsBackAndStillPokesThem) {
  StartHost();
  Import(2);
  TDialogGL& main = OpenDialog();
  bool shown = false;
  // SectionForces returns only when its dialog has closed, so the clicks are queued beforehand and
  // run in the dialog's event loop. A failed assertion inside leaves only the lambda; `shown` then
  // stays false and the check after the call reports it.
  QTimer::singleShot(0, [&] {
    auto* groups = main.findChild<TDialogGrupObc*>();
    ASSERT_NE(groups, nullptr);
    shown = true;
    QTest::mouseClick(qobject_cast<QPushButton*>(groups->Item(501)), Qt::LeftButton);  // A off
    EXPECT_EQ(groups->Sets().Active, 0u);
    groups->ItemCommand(2, fk::kBnClicked);
  });
  main.SectionForces();
  EXPECT_TRUE(shown);
  // The click had emptied the active set; the cancel brings group A back into the run's bar data.
  EXPECT_EQ(window_->Run().BarData(1).ActiveGroups, GroupBit('A'));
  const auto lines = LogLines(log_);
  // The whole payload is part of the searched text, so only a poke that carries the restored sets
  // is counted.
  ASSERT_EQ(CountLinesStarting(lines, "poke AktywneObc 1 ok 0200000000000000"), 1) << lines.back();
  EXPECT_EQ(hostWindow_.ModelChanged().back().Flags, 2048u);
}

TEST_F(DialogHostTest, PictureOfTheSectionForcesDialog) {
  StartHost();
  Import(2);
  TDialogGL& main = OpenDialog();
  TDialogGrupObc groups(&main, main, *main.Current());
  groups.show();
  const std::string dir = platform::testing::ScreenshotDir();
  // Saving does not create missing folders, so the directory must exist before the picture is
  // written.
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(groups.grab().save(QString::fromStdString(dir + "/10010.png")));
}

}  // namespace
}  // namespace jointdes

// A truss-like node designed as an engineer would over the design host:
// node 2 of the fixture, where the column meets the two beams, gets a
// gusset plate on the beams for the column ("Dane..."): the chords are
// picked in the node sketch, the plate edited, framecalc told once; then
// "Wyniki ..." shows the plate's results.
#include "jointdes/checks/kind_context.h"
#include "jointdes/checks/kind_registry.h"
#include "jointdes/dialog/dialog_rules.h"
#include "jointdes/dialog/kind_items.h"
#include "jointdes/dialog/ui/kinds/gusset_dialogs.h"
#include "jointdes/dialog/ui/kinds/tests/kind_dialog_host.h"
#include "platform/qt/testing/screenshot.h"

namespace jointdes {
namespace {

namespace fk = framecalc::kernel;

using GussetDialogLinkTest = testing::KindDialogHostTest;
using testing::OnModal;

TEST_F(GussetDialogLinkTest, TheColumnIsWeldedToAGussetOnTheBeams) {
  checks::RegisterGussetKind(state_.Kinds);
  dialog::RegisterGussetDialogs(kinds_);
  LoadMaterials();
  StartHost();
  Import(2);
  TDialogGL& d = OpenDialog();
  // The column (bar 1) is the current bar at its top node.
  ASSERT_EQ(Node().Bars.size(), 3u);
  Node().CurrentBar = 1;
  d.Refresh(kRefreshNewBar);
  d.SetItemSelection(kItemKindList, checks::kKindGusset);
  d.ItemCommand(kItemKindList, fk::kCbnSelChange);
  ASSERT_NE(d.Current(), nullptr);
  ASSERT_EQ(d.Current()->Kind, checks::kKindGusset);
  GussetRecord& g = *Node().Header.Gusset;
  EXPECT_NE(g.FirstBar, 0);
  EXPECT_NE(g.SecondBar, 0);
  const int before = Messages1127();

  int inputs = 0;
  OnModal<dialog::TDialogBlWz>(inputs, [](dialog::TDialogBlWz& input) {
    platform::testing::SaveScreenshot(&input, "10500_node");
    static_cast<fk::TResDialog&>(input).SetItemText(100, "12");
    input.ItemCommand(100, dialog::kNotifyKillFocus);
    input.ItemCommand(dialog::kItemClose, 0);
  });
  d.ItemCommand(dialog::kItemInputDialog, fk::kBnClicked);
  EXPECT_EQ(inputs, 1);
  EXPECT_EQ(Messages1127(), before + 1);
  EXPECT_EQ(checks::GussetThickness(g), 12);

  int results = 0;
  OnModal<dialog::TDialogBlWzWyn>(results, [](dialog::TDialogBlWzWyn& r) {
    platform::testing::SaveScreenshot(&r, "gusset_results_node");
    r.ItemCommand(dialog::kItemClose, 0);
  });
  d.ItemCommand(dialog::kItemResultsDialog, fk::kBnClicked);
  EXPECT_EQ(results, 1);
  EXPECT_EQ(Messages1127(), before + 1);
  EXPECT_EQ(ends_ + window_->Ends, 0);
}

}  // namespace
}  // namespace jointdes

// The end connections' dialogs opened from the main dialog over the design
// host: "Dane..." runs the input dialog, whose change reaches framecalc's
// window once as message 1127; "Wyniki ..." runs the results.
#include "jointdes/checks/kind_context.h"
#include "jointdes/checks/kind_registry.h"
#include "jointdes/dialog/kind_items.h"
#include "jointdes/dialog/ui/kinds/end_dialogs.h"
#include "jointdes/dialog/ui/kinds/tests/kind_dialog_host.h"

namespace jointdes {
namespace {

namespace fk = framecalc::kernel;

using KindDialogLinkTest = testing::KindDialogHostTest;
using testing::OnModal;

TEST_F(KindDialogLinkTest, TheKindsDialogsOpenByKindAndAChangeReachesFramecalcOnce) {
  checks::RegisterEndConnectionKinds(state_.Kinds);
  dialog::RegisterEndConnectionDialogs(kinds_);
  // The steels of the plate and of the supporting member.
  LoadMaterials();
  StartHost();
  Import(2);
  TDialogGL& d = OpenDialog();
  d.SetItemSelection(kItemKindList, 1);
  d.ItemCommand(kItemKindList, fk::kCbnSelChange);
  ASSERT_EQ(d.Current()->Kind, checks::kKindWeldedEnd);
  const int before = Messages1127();

  // Closed unchanged: nothing to tell.
  int inputs = 0;
  OnModal<dialog::TDialogDSpaw>(inputs, [](dialog::TDialogDSpaw& input) { input.ItemCommand(dialog::kItemClose, 0); });
  d.ItemCommand(dialog::kItemInputDialog, fk::kBnClicked);
  EXPECT_EQ(inputs, 1);
  EXPECT_EQ(Messages1127(), before);

  OnModal<dialog::TDialogDSpaw>(inputs, [](dialog::TDialogDSpaw& input) {
    static_cast<fk::TResDialog&>(input).SetItemText(dialog::kItemWeldSize, "6");
    input.ItemCommand(dialog::kItemWeldSize, dialog::kNotifyKillFocus);
    input.ItemCommand(dialog::kItemClose, 0);
  });
  d.ItemCommand(dialog::kItemInputDialog, fk::kBnClicked);
  EXPECT_EQ(inputs, 2);
  ASSERT_EQ(Messages1127(), before + 1);
  EXPECT_EQ(hostWindow_.ModelChanged().back().Flags, 0x8000u);
  EXPECT_EQ(static_cast<checks::TPolaczDSpaw*>(d.Current())->WeldSize, 6);

  int results = 0;
  OnModal<dialog::TDialogDSpawWyn>(results, [](dialog::TDialogDSpawWyn& r) { r.ItemCommand(dialog::kItemClose, 0); });
  d.ItemCommand(dialog::kItemResultsDialog, fk::kBnClicked);
  EXPECT_EQ(results, 1);
  EXPECT_EQ(Messages1127(), before + 1);

  // A kind without dialogs opens nothing.
  kinds_ = {};
  d.ItemCommand(dialog::kItemInputDialog, fk::kBnClicked);
  EXPECT_EQ(inputs, 2);
}

}  // namespace
}  // namespace jointdes

// The column bases' buckling data fetched by the main dialog over the
// design host: every refresh of a column base asks framecalc for the
// column's buckling record on the bar's topic and evaluates the column;
// a record framecalc withholds is told once and asked no more. "Wyniki ..."
// opens the results of either kind.
#include <QApplication>

#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/checks/kind_context.h"
#include "jointdes/checks/kind_registry.h"
#include "jointdes/dialog/dialog_rules.h"
#include "jointdes/dialog/kind_items.h"
#include "jointdes/dialog/ui/kinds/base_input_dialogs.h"
#include "jointdes/dialog/ui/kinds/base_results_dialogs.h"
#include "jointdes/dialog/ui/kinds/column_base_buckling_link.h"
#include "jointdes/dialog/ui/kinds/tests/kind_dialog_host.h"
#include "jointdes/link/steel_data.h"

namespace jointdes {
namespace {

namespace fk = framecalc::kernel;
using testing::CountLinesStarting;
using designhost::testing::LogLines;

// Runs the main dialog against a design host whose log tells what was asked. The tests reach the
// loader either through a refresh of the dialog or by calling LoadColumnBaseDataOver themselves
// with a force of their choice.
class ColumnBaseBucklingLinkTest : public testing::KindDialogHostTest {
 protected:
  // The column's foot (node 1, bar 1) designed as a column base of `kind`.
  TDialogGL& ColumnBaseDialog(std::uint8_t kind = checks::kKindColumnBase) {
    // Both kinds and their dialogs are registered before the main dialog opens, so that either can
    // be chosen in its list.
    checks::RegisterColumnBaseKind(state_.Kinds);
    checks::RegisterColumnBase1985Kind(state_.Kinds);
    dialog::RegisterColumnBaseDialogs(kinds_);
    LoadMaterials();
    Import(1);
    TDialogGL& d = OpenDialog();
    d.SetItemSelection(kItemKindList, kind);
    // Setting the selection in code is followed by the change notice, as a user's choice would
    // send it; the notice makes the dialog switch kinds.
    d.ItemCommand(kItemKindList, fk::kCbnSelChange);
    return d;
  }
  // The record has a different request name for each of two variants, so both are counted. The log
  // is read afresh and the count runs from the host's start, not from the last call.
  int Requests() const {
    const std::vector<std::string> lines = LogLines(log_);
    return CountLinesStarting(lines, "request DlugoscWyb 1") + CountLinesStarting(lines, "request PNDlugoscWyb 1");
  }
};

TEST_F(ColumnBaseBucklingLinkTest, AColumnInTensionAsksNothing) {
  StartHost();
  TDialogGL& d = ColumnBaseDialog();
  ASSERT_EQ(d.Current()->Kind, checks::kKindColumnBase);
  auto& base = static_cast<checks::TPolaczPS&>(*d.Current());
  ASSERT_GT(base.N1, 0) << "the fixture's column foot is in tension";
  // A value the refresh has to overwrite: finding 1.0 afterwards proves that the loader ran, even
  // though nothing was requested.
  base.BucklingFactor = 0.5;
  d.Refresh(kRefreshStatusOnly);
  EXPECT_EQ(Requests(), 0);
  EXPECT_EQ(base.BucklingFactor, 1.0) << "the refresh loaded the column data";
  EXPECT_EQ(ends_ + window_->Ends, 0);
}

TEST_F(ColumnBaseBucklingLinkTest, ACompressedColumnIsEvaluatedFromFramecalcsRecord) {
  StartHost();
  TDialogGL& d = ColumnBaseDialog();
  auto& base = static_cast<checks::TPolaczPS&>(*d.Current());
  // Compression is negative. The fixture's own foot is in tension, so the force is set by hand and
  // the loader called directly.
  base.N1 = -100;
  dialog::LoadColumnBaseDataOver(window_->Run(), base);
  // Exactly one in the whole log also shows that opening the dialog, with the foot still in
  // tension, asked nothing.
  EXPECT_EQ(Requests(), 1);
  EXPECT_GT(base.RelSlenderness, 0);
  EXPECT_GT(base.BucklingFactor, 0);
  EXPECT_LT(base.BucklingFactor, 1) << "a 3 m column of a 200 x 100 plate section buckles";
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(ColumnBaseBucklingLinkTest, AWithheldRecordIsToldOnceAndTheCheckGoesOn) {
  // Both request names are withheld, so the refusal comes whichever of them is used.
  StartHost({"--withhold", "DlugoscWyb@1", "--withhold", "PNDlugoscWyb@1"});
  TDialogGL& d = ColumnBaseDialog();
  auto& base = static_cast<checks::TPolaczPS&>(*d.Current());
  base.N1 = -100;
  dialog::LoadColumnBaseDataOver(window_->Run(), base);
  EXPECT_EQ(boxes_.Boxes().size(), 1u);
  ASSERT_NE(window_->Run().State().CurrentSteel, nullptr);
  // This mode in the current steel record is what keeps the second call below from asking again.
  EXPECT_EQ(window_->Run().State().CurrentSteel->Byte(dialog::kSteelBucklingMode), checks::kBucklingNone);
  dialog::LoadColumnBaseDataOver(window_->Run(), base);
  EXPECT_EQ(boxes_.Boxes().size(), 1u) << "the record's mode is now 'none': nothing more is asked";
  EXPECT_EQ(Requests(), 1);
  EXPECT_EQ(ends_ + window_->Ends, 0);
}

TEST_F(ColumnBaseBucklingLinkTest, TheResultsOfBothKindsOpenFromTheMainDialog) {
  StartHost();
  int shown = 0;
  TDialogGL& d = ColumnBaseDialog(checks::kKindColumnBase1985);
  ASSERT_EQ(d.Current()->Kind, checks::kKindColumnBase1985);
  // Set up before the command, since a modal dialog holds the command until it is closed; the
  // handler closes it through item 2.
  testing::OnModal<dialog::TDialogPSUWyn>(shown, [](dialog::TDialogPSUWyn& r) { r.ItemCommand(2, 0); });
  d.ItemCommand(dialog::kItemResultsDialog, fk::kBnClicked);
  EXPECT_EQ(shown, 1);
  d.SetItemSelection(kItemKindList, checks::kKindColumnBase);
  d.ItemCommand(kItemKindList, fk::kCbnSelChange);
  ASSERT_EQ(d.Current()->Kind, checks::kKindColumnBase);
  testing::OnModal<dialog::TDialogPSWyn>(shown, [](dialog::TDialogPSWyn& r) { r.ItemCommand(2, 0); });
  d.ItemCommand(dialog::kItemResultsDialog, fk::kBnClicked);
  // The counter is shared by both handlers, so 2 means one opening for each kind.
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(ends_ + window_->Ends, 0);
}

}  // namespace
}  // namespace jointdes

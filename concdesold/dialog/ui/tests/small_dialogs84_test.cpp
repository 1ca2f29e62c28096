// The four small dialogs of the 1984-code design dialog, offscreen.
#include "concdesold/dialog/ui/small_dialogs84.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include "concdesold/dialog/testing/material_fixture84.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "platform/qt/testing/screenshot.h"

namespace concdesold {
namespace {

namespace fk = framecalc::kernel;

// Message boxes shown, answered with OK.
struct Boxes {
  Boxes() {
    previous = fk::SetMessageBoxPresenter([this](const std::string& caption, const std::string& text, unsigned) {
      shown.push_back(caption + "|" + text);
      return 1;
    });
  }
  // The installed lambda holds this object's address, so the earlier presenter has to go back
  // before the object is gone.
  ~Boxes() { fk::SetMessageBoxPresenter(previous); }
  fk::MessageBoxPresenter previous;
  std::vector<std::string> shown;
};

// The fixture base is built before the boxes and outlives them. Each test gets its own instance,
// so the list of shown boxes starts empty.
struct Materials : testing::MaterialFixture {
  Boxes boxes;
};

// Edits reach the record while the dialog is still open, so Cancel has to undo them, not just skip
// a write. The snapshot taken before the dialog is built is the reference for that.
TEST_F(Materials, FieldEditsThenCancelLeaveTheRecordAsItWas) {
  const MaterialSnapshot before = SnapshotOf(record);
  TDialogMater dialog(nullptr, record, context);
  int changed = 0;
  dialog.Changed = [&] { ++changed; };
  dialog.show();
  EXPECT_EQ(dialog.ItemStrings(100), (std::vector<std::string>{"B10", "B15", "B20"}));
  EXPECT_EQ(dialog.ItemText(200), "St0S (A-0)");
  EXPECT_EQ(dialog.ItemText(111), "11,5");
  ASSERT_TRUE(platform::testing::SaveScreenshot(&dialog, "concdesold_8600_materials"));

  dialog.SetItemText(104, "1,2");
  // The test sends the focus-loss notification itself; the record is expected to hold the new
  // factor right after it, long before OK.
  dialog.ItemCommand(104, fk::kEnKillFocus);
  EXPECT_DOUBLE_EQ(record.FactorMb1, 1.2);
  // The derived strength follows the factor: 11.5 times 1.2 gives 13.8.
  EXPECT_EQ(dialog.ItemText(111), "13,8");
  // Out of the range: refused, the edit shows the record's value again.
  dialog.SetItemText(102, "1,5");
  dialog.ItemCommand(102, fk::kEnKillFocus);
  EXPECT_EQ(dialog.ItemText(102), "1,00");
  dialog.SetItemSelection(100, 0);
  dialog.ItemCommand(100, fk::kCbnSelChange);
  EXPECT_EQ(record.ConcreteIndex, 0);

  // By now the record holds a factor of 1.2 and concrete 0, so an equal snapshot after this click
  // proves a real rollback. Changed must stay silent and the refused value must not have raised a
  // box.
  dialog.ItemCommand(2, fk::kBnClicked);
  EXPECT_EQ(dialog.result(), fk::kMrCancel);
  EXPECT_EQ(SnapshotOf(record), before);
  EXPECT_EQ(changed, 0);
  EXPECT_TRUE(boxes.shown.empty());
}

// The three dialogs run in turn on one record and one list of boxes, so each block starts from
// what the block before it left.
TEST_F(Materials, OkWarnsAndPostsOnlyAChange) {
  {
    TDialogMater dialog(nullptr, record, context);
    int changed = 0;
    dialog.Changed = [&] { ++changed; };
    dialog.show();
    // OK with nothing edited ends with the Cancel result, so a caller sees no difference between
    // the two and does not recompute.
    dialog.ItemCommand(1, fk::kBnClicked);
    EXPECT_EQ(dialog.result(), fk::kMrCancel);
    EXPECT_EQ(changed, 0);
  }
  {
    TDialogMater dialog(nullptr, record, context);
    int changed = 0;
    dialog.Changed = [&] { ++changed; };
    dialog.show();
    dialog.SetItemSelection(100, 1);  // B15 with A-IIIN: the second warning
    dialog.SetItemSelection(200, 1);
    dialog.ItemCommand(1, fk::kBnClicked);
    EXPECT_EQ(dialog.result(), fk::kMrOk);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(record.ConcreteIndex, 1);
    // The count covers the first block too: a single box here means that the unchanged OK gave no
    // warning.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0], "Błąd|Zbyt niska klasa betonu dla wybranej klasy stali!");
  }
  {
    TDialogMater dialog(nullptr, record, context);
    dialog.show();
    dialog.SetItemSelection(100, 0);  // B10: the first warning only
    dialog.ItemCommand(1, fk::kBnClicked);
    // One box is left over from the block above, so a size of 2 means that B10 raised just one
    // more.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1], "Błąd|Zbyt niska klasa betonu dla konstrukcji żelbetowych!");
  }
}

TEST(DesignOptions84, ShownAndReadBack) {
  DesignOptions options;
  // The record side holds a plain ratio and the edit shows percent: 0.012 appears as 1,20, and the
  // 0,8 typed below comes back as 0.008.
  options.InitialRatioTension = 0.012;
  bool symmetric = true;
  TDialogOpt dialog(nullptr, options, symmetric);
  dialog.show();
  EXPECT_EQ(dialog.ItemText(211), "1,20");
  EXPECT_EQ(dialog.ItemText(203), "45");
  EXPECT_EQ(dialog.IsItemChecked(103), 1);  // oblique cracks not everywhere
  ASSERT_TRUE(platform::testing::SaveScreenshot(&dialog, "concdesold_8200_options"));
  dialog.SetItemText(212, "0,8");
  dialog.CheckItem(102, 1);
  // This check box is the inverse of its option: clearing it must give ObliqueCracksEverywhere the
  // value 1.
  dialog.CheckItem(103, 0);
  dialog.CheckItem(104, 0);
  // Copied after the controls are set but before OK, so the last check compares the options on
  // either side of the OK click.
  const DesignOptions before = options;
  dialog.ItemCommand(1, fk::kBnClicked);
  EXPECT_EQ(dialog.result(), fk::kMrOk);
  EXPECT_DOUBLE_EQ(options.InitialRatioCompression, 0.008);
  EXPECT_EQ(options.AnchorageLength, 1);
  EXPECT_EQ(options.ObliqueCracksEverywhere, 1);
  EXPECT_FALSE(symmetric);
  EXPECT_TRUE(OptionsNeedRecompute(before, options));
}

// One switch is turned on and one off, while MainBars is left alone to show that OK does not
// disturb the others.
TEST(DrawingOptions84Dialog, ChecksIntoTheSwitches) {
  DrawingOptions84 options;
  TDlgRysOpt dialog(nullptr, options);
  dialog.show();
  EXPECT_EQ(dialog.IsItemChecked(115), 0);
  EXPECT_EQ(dialog.IsItemChecked(221), 1);
  ASSERT_TRUE(platform::testing::SaveScreenshot(&dialog, "concdesold_8400_drawing_options"));
  dialog.CheckItem(115, 1);
  dialog.CheckItem(212, 0);
  dialog.ItemCommand(1, fk::kBnClicked);
  EXPECT_TRUE(options.BarDiameters);
  EXPECT_FALSE(options.Stirrups);
  EXPECT_TRUE(options.MainBars);
}

// Group letters start at bit 1, and bit 0 stays unused: A is 2, B is 4, C is 8. The argument must
// be a capital letter.
constexpr std::uint32_t LetterBit(char c) { return 1u << (c - 'A' + 1); }

TEST(LoadGroups84, GroupButtonsExtremesAndTheLoadsOutOfPlane) {
  // The first mask holds the active groups, the second those taken with the minimum factor, which
  // the dialog writes in lower case.
  rcdesign::LoadSetPair groups{LetterBit('A'), 0};
  rcdesign::ZelbetRecord record;
  record.MomentA = 12.5;
  ExtremeGroups extremes{};
  // A and B active with B at its minimum gives the masks 6 and 4, shown below as Ab.
  extremes[0] = {LetterBit('A') | LetterBit('B'), LetterBit('B')};
  Qt::KeyboardModifiers mods = Qt::NoModifier;
  TDialogGrupObc dialog(nullptr, groups, LetterBit('A') | LetterBit('B') | LetterBit('C'), 1.25, extremes, record, 2);
  // The hook reads the local variable by reference, so assigning mods later acts as pressing or
  // releasing Shift without a real keyboard.
  dialog.Modifiers = [&] { return mods; };
  int changes = 0;
  dialog.ValueChanged = [&] { ++changes; };
  dialog.show();
  EXPECT_EQ(dialog.ItemText(210), "ABC");
  EXPECT_EQ(dialog.ItemText(211), "A");
  EXPECT_EQ(dialog.ItemText(212), "Kombinacje obc. dla przekroju x=1,250");
  EXPECT_EQ(dialog.ItemText(401), "Komb.: Ab");
  // Three groups are available, so the third button shows and the fourth is hidden.
  EXPECT_TRUE(dialog.Item(103)->isVisibleTo(&dialog));
  EXPECT_FALSE(dialog.Item(104)->isVisibleTo(&dialog));
  EXPECT_EQ(dialog.ItemText(201), "12,50");
  EXPECT_TRUE(dialog.Item(101)->font().bold());

  // Shift on an inactive group does nothing; on an active one it marks the
  // minimum factor.
  mods = Qt::ShiftModifier;
  dialog.ItemCommand(102, fk::kBnClicked);
  EXPECT_EQ(groups, (rcdesign::LoadSetPair{LetterBit('A'), 0}));
  dialog.ItemCommand(101, fk::kBnClicked);
  EXPECT_EQ(groups, (rcdesign::LoadSetPair{LetterBit('A'), LetterBit('A')}));
  EXPECT_EQ(dialog.ItemText(101), "a");
  mods = Qt::NoModifier;
  // Without Shift the click switches C on and leaves A at its minimum, hence aC.
  dialog.ItemCommand(103, fk::kBnClicked);
  EXPECT_EQ(dialog.ItemText(211), "aC");
  ASSERT_TRUE(platform::testing::SaveScreenshot(&dialog, "concdesold_8550_load_groups"));
  // An extreme button replaces the whole pair, so C drops out and A returns to its normal factor.
  dialog.ItemCommand(301, fk::kBnClicked);
  EXPECT_EQ(groups, extremes[0]);

  dialog.SetItemText(203, "4,5");
  dialog.ItemCommand(1, fk::kBnClicked);
  EXPECT_EQ(dialog.result(), fk::kMrOk);
  EXPECT_DOUBLE_EQ(record.LoadQ, 4.5);
  // The pair changed three times and the load once, yet the callback is expected a single time for
  // the whole session.
  EXPECT_EQ(changes, 1);
}

// With no extremes the buttons stay in place but are disabled, whereas the button of a group that
// is not available is hidden.
TEST(LoadGroups84, WithoutCombinationResultsTheExtremesAreOff) {
  rcdesign::LoadSetPair groups{LetterBit('A'), 0};
  rcdesign::ZelbetRecord record;
  TDialogGrupObc dialog(nullptr, groups, LetterBit('A'), 0, std::nullopt, record, 3);
  dialog.show();
  EXPECT_FALSE(dialog.Item(301)->isEnabled());
  EXPECT_FALSE(dialog.Item(307)->isEnabled());
  EXPECT_FALSE(dialog.Item(102)->isVisibleTo(&dialog));
}

}  // namespace
}  // namespace concdesold

/*
 * Runs the option dialogs for deformations, bar forces and stresses against the shared options
 * record and checks which entries OK accepts. Each test resets the record, builds a dialog on it,
 * types into items by number and clicks item 1, then reads the dialog's result and the record.
 * OptionsBoxes must be alive during all this, because a refused entry raises a message box.
 */
#include "framecalc/results/ui/result_options.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/model/model_tables.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::results {
namespace {

// The presenter keeps a pointer to this object, so the object must stay in place until its
// destructor has put the previous presenter back.
struct OptionsBoxes {
  std::vector<std::string> Texts;
  kernel::MessageBoxPresenter Previous;
  OptionsBoxes() {
    Previous = kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      Texts.push_back(text);
      return kernel::kIdOk;
    });
  }
  ~OptionsBoxes() { kernel::SetMessageBoxPresenter(Previous); }
};

void ShowOptions(kernel::TResDialog& dialog) {
  dialog.show();
  QApplication::processEvents();
}

TEST(TParamPrzem, BarGroupIsCheckedAtOk) {
  OptionsBoxes boxes;
  model::Model().BarCount = 8;
  struct Case {
    const char* Typed;
    bool Closes;
  };
  // With 8 bars in the model, 3-12 runs past the last bar and 9 lies beyond it, so both are
  // refused. 1-3,7 stays within the range.
  for (const Case& c : {Case{"1-3,7", true}, Case{"1-n", true}, Case{"3-12", false}, Case{"9", false}}) {
    // Reset for each case, so that the scale 2.5 stored by an accepted case cannot satisfy the
    // next one.
    ParametryOpcji() = TParametryOpcji{};
    ParametryOpcji().BarGroup = "2";
    TParamPrzem dialog(nullptr);
    ShowOptions(dialog);
    EXPECT_EQ(dialog.ItemText(113), "2");
    dialog.SetItemText(113, c.Typed);
    dialog.SetItemText(116, "2,5");
    dialog.ItemCommand(1, kernel::kBnClicked);
    EXPECT_EQ(dialog.result() == kernel::kMrOk, c.Closes) << c.Typed;
    if (c.Closes) {
      EXPECT_DOUBLE_EQ(ParametryOpcji().Scale, 2.5);
    } else {
      EXPECT_EQ(ParametryOpcji().BarGroup, "2") << c.Typed;
      EXPECT_EQ(boxes.Texts.back(), "Zła specyfikacja prętów.");
    }
  }
  // A semicolon is not a character of a bar group.
  TParamPrzem dialog(nullptr);
  auto* edit = dialog.ItemAs<kernel::TEditV>(113);
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(edit->Validator(), nullptr);
  std::string typed = "1;2";
  // The validator is asked directly, without typing into the edit: it judges characters here,
  // while the bar numbers are judged at OK.
  EXPECT_FALSE(edit->Validator()->ValidInput(typed, false));
  typed = "(1-3),N";
  EXPECT_TRUE(edit->Validator()->ValidInput(typed, false));
  ShowOptions(dialog);
  EXPECT_TRUE(platform::testing::SaveScreenshot(&dialog, "deformation_options"));
}

TEST(TParamSil, KindButtonsRuleTheSideButtonsAndCancelKeepsNothing) {
  OptionsBoxes boxes;
  model::Model().BarCount = 4;
  ParametryOpcji() = TParametryOpcji{};
  ParametryOpcji().ForceKind = 0;
  ParametryOpcji().GlobalSides = false;
  {
    TParamSil dialog(nullptr);
    ShowOptions(dialog);
    EXPECT_EQ(dialog.IsItemChecked(120), 1);
    EXPECT_EQ(dialog.IsItemChecked(131), 1);
    // Force kind 0 disables both side buttons, yet 131 stays checked because it shows GlobalSides
    // being false. Clicking 121 enables them without changing that choice.
    EXPECT_FALSE(dialog.Item(130)->isEnabled());
    EXPECT_FALSE(dialog.Item(131)->isEnabled());
    dialog.ItemCommand(121, kernel::kBnClicked);
    EXPECT_TRUE(dialog.Item(130)->isEnabled());
    EXPECT_EQ(dialog.IsItemChecked(131), 1);  // the side rule is unchanged
    EXPECT_EQ(dialog.IsItemChecked(120), 0);
    dialog.ItemCommand(130, kernel::kBnClicked);
    EXPECT_EQ(dialog.IsItemChecked(130), 1);
    EXPECT_EQ(dialog.IsItemChecked(131), 0);
    EXPECT_TRUE(platform::testing::SaveScreenshot(&dialog, "force_options"));
    dialog.ItemCommand(1, kernel::kBnClicked);
    EXPECT_EQ(dialog.result(), kernel::kMrOk);
  }
  EXPECT_EQ(ParametryOpcji().ForceKind, 1);
  EXPECT_TRUE(ParametryOpcji().GlobalSides);
}

TEST(TParamNap, ReferenceLevelWithinItsRange) {
  OptionsBoxes boxes;
  model::Model().BarCount = 4;
  struct Case {
    const char* Level;
    const char* Scale;
    int Focus;  // the edit the user leaves last: the kit checks it at OK
    bool Closes;
  };
  // Each refused case leaves the focus in the edit with the bad value: level 1000 in item 117,
  // scale 100,5 in item 116. The last case shows that level 0,001 and scale 0,01 are still
  // accepted.
  for (const Case& c : {Case{"0,5", "100", 117, true}, Case{"1000", "1", 117, false},
                        Case{"2", "100,5", 116, false}, Case{"0,001", "0,01", 116, true}}) {
    ParametryOpcji() = TParametryOpcji{};
    TParamNap dialog(nullptr);
    ShowOptions(dialog);
    EXPECT_EQ(dialog.ItemText(117), "1,000");
    dialog.SetItemText(117, c.Level);
    dialog.SetItemText(116, c.Scale);
    dialog.FocusItem(c.Focus);
    dialog.ItemCommand(1, kernel::kBnClicked);
    EXPECT_EQ(dialog.result() == kernel::kMrOk, c.Closes) << c.Level << " " << c.Scale;
    if (c.Closes) {
      EXPECT_DOUBLE_EQ(ParametryOpcji().StressLevel, kernel::ParseFloatText(c.Level));
    }
    if (std::string(c.Level) == "0,5") {
      EXPECT_TRUE(platform::testing::SaveScreenshot(&dialog, "stress_options"));
    }
  }
}

}  // namespace
}  // namespace framecalc::results

/*
 * Opens the scale dialog once for each typed text and checks whether OK closes it and what scale
 * the shared options record then holds. A presenter that answers every box with OK is set for the
 * run, so a refusal cannot wait for a user.
 */
#include "framecalc/results/ui/reaction_options.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::results {
namespace {

TEST(TParamReak, ShowsAndReadsTheScaleWithinItsRange) {
  const kernel::MessageBoxPresenter previous =
      kernel::SetMessageBoxPresenter([](const std::string&, const std::string&, unsigned) { return kernel::kIdOk; });
  struct Case {
    const char* Typed;
    bool Closes;
    double Scale;
  };
  // 100 and 0,25 are accepted and stored as 100 and 0.25. The refused 100,5 and 0,001 leave the
  // 1.5 set before the dialog was built.
  for (const Case& k : {Case{"100", true, 100}, Case{"100,5", false, 1.5}, Case{"0,25", true, 0.25},
                        Case{"0,001", false, 1.5}}) {
    ParametryOpcji().Scale = 1.5;
    TParamReak dialog(nullptr);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.ItemText(116), "1,500");
    dialog.SetItemText(116, k.Typed);
    dialog.FocusItem(116);
    dialog.ItemCommand(1, kernel::kBnClicked);
    EXPECT_EQ(dialog.result() == kernel::kMrOk, k.Closes) << k.Typed;
    EXPECT_DOUBLE_EQ(ParametryOpcji().Scale, k.Scale) << k.Typed;
    if (k.Typed == std::string("100")) {
      EXPECT_TRUE(platform::testing::SaveScreenshot(&dialog, "reaction_options"));
    }
  }
  kernel::SetMessageBoxPresenter(previous);
}

}  // namespace
}  // namespace framecalc::results

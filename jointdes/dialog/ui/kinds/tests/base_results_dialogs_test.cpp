// The column bases' results dialogs as a user reads them: both templates
// filled from a checked base, the check lines blue or red and bold, the
// second anchorage line shown for an anchor plate, and "&Podział..." opening
// the split dialog (build/screenshots/10710.png, 10610.png).
#include "jointdes/dialog/ui/kinds/base_results_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/ui/kit_statics.h"
#include "jointdes/checks/testing/column_base_drawing_fixtures.h"
#include "jointdes/dialog/ui/kinds/base_split_dialog.h"
#include "jointdes/dialog/ui/kinds/end_dialogs.h"
#include "platform/qt/testing/screenshot.h"

namespace jointdes::dialog {
namespace {

namespace fk = framecalc::kernel;

class BaseResultsDialogsTest : public ::testing::Test, public checks::testing::ColumnBaseDrawingFixture {
 protected:
  BaseResultsDialogsTest() {
    // Answers every message box with 1 without showing it, so no test waits for a user. The
    // destructor puts the previous presenter back, as the setting is shared beyond this fixture.
    previous_ = fk::SetMessageBoxPresenter([](const std::string&, const std::string&, unsigned) { return 1; });
  }
  ~BaseResultsDialogsTest() override { fk::SetMessageBoxPresenter(previous_); }

  // Uses show() and not exec(), so control returns to the test with the dialog still open.
  static void Open(fk::TResDialog& d) {
    d.show();
    QApplication::processEvents();
  }
  // Gives null when no label has the tag. Colour uses the result unchecked, so it takes only ids
  // that are on the template.
  static fk::TStaticTextWS* Label(fk::TResDialog& d, int id) {
    for (auto* label : d.findChildren<fk::TStaticTextWS*>()) {
      if (label->Tag() == id) return label;
    }
    return nullptr;
  }
  static QColor Colour(fk::TResDialog& d, int id) { return Label(d, id)->palette().color(QPalette::WindowText); }

 private:
  fk::MessageBoxPresenter previous_;
};

TEST_F(BaseResultsDialogsTest, Kind7ReadsItsChecksAndOpensTheSplit) {
  checks::TPolaczPS& b = Kind7();
  b.AnchorType = 1;  // an anchor plate: two anchorage lines
  Check(b, 40, -300, 20);
  TDialogPSWyn d(nullptr, b);
  Open(d);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Podstawa słupa wg PN-B-03215:1998"));
  platform::testing::SaveScreenshot(&d, "10710");
  const dialog::BaseResultTexts texts = dialog::ColumnBaseResultTexts(b, 3);
  for (const int id : {402, 403, 411, 412, 420, 440}) {
    const std::string text = d.ItemText(id);
    EXPECT_FALSE(text.empty()) << id;
    // The expected colour is worked out from the text on display, so this holds whether the check
    // passes or fails; it ties the colour to the text, not to one outcome.
    EXPECT_EQ(Colour(d, id), dialog::ResultTextColour(id, text) == dialog::ResultColour::Blue ? kResultBlue : kResultRed) << id;
    EXPECT_TRUE(Label(d, id)->font().bold()) << id;
  }
  EXPECT_TRUE(Label(d, 412)->isVisible());
  EXPECT_FALSE(Label(d, 413)->isVisible());
  EXPECT_EQ(Label(d, 221)->Text(), "docisk");
  EXPECT_EQ(Label(d, 221)->font().pixelSize(), 8);
  EXPECT_FALSE(Label(d, 101)->font().bold());

  int splits = 0;
  // The click below blocks while the split dialog is open. The timer is therefore set first and
  // fires inside that dialog's event loop; if another window is active, splits stays 0 and the
  // count below fails.
  QTimer::singleShot(0, [&splits] {
    auto* split = dynamic_cast<TDialogPPS*>(QApplication::activeModalWidget());
    if (split == nullptr) return;
    ++splits;
    EXPECT_EQ(split->Sketch()->ShowStrips, 1);
    // Ends the split dialog, without which click() would not return.
    split->ItemCommand(2, 0);
  });
  auto* button = qobject_cast<QAbstractButton*>(d.Item(dialog::kItemSplitButton));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("&Podział..."));
  button->click();
  EXPECT_EQ(splits, 1);
}

TEST_F(BaseResultsDialogsTest, Kind6ReadsItsChecks) {
  checks::TPolaczPSo& b = Kind6();
  b.AnchorIndex = 22;  // a hammer head: three anchorage lines
  b.CalculateIn(context);
  // The forces go in after CalculateIn and before VerifyIn, and the dialog is built last so that
  // it reads the checked state.
  b.M1 = 40;
  b.N1 = -300;
  static_cast<void>(b.VerifyIn(context));
  TDialogPSUWyn d(nullptr, b);
  Open(d);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Podstawa słupa wg PN-85/B-03215"));
  platform::testing::SaveScreenshot(&d, "10610");
  // With the hammer head all three anchorage lines, 411 to 413, must show, unlike the anchor
  // plate's two.
  for (const int id : {401, 402, 403, 411, 412, 413}) {
    EXPECT_TRUE(Label(d, id)->isVisible()) << id;
    EXPECT_FALSE(d.ItemText(id).empty()) << id;
  }
  EXPECT_EQ(Label(d, 213)->Text(), "=Nzd");
  EXPECT_EQ(Label(d, 211)->Text(), "=Nzu");
}

}  // namespace
}  // namespace jointdes::dialog

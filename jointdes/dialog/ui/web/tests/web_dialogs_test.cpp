// The angle-cleat and stiffener dialogs driven offscreen; a picture of each
// template goes to build/screenshots.
#include "jointdes/dialog/ui/web/web_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPalette>
#include <string>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "jointdes/checks/angle_cleat.h"
#include "jointdes/checks/stiffener.h"
#include "jointdes/checks/testing/web_cases.h"
#include "platform/qt/testing/screenshot.h"

namespace jointdes::dialog {
namespace {

namespace fk = framecalc::kernel;
using checks::testing::WebCaseFixture;

// A beam on bar 1 at the node's girder.
class WebDialogs : public ::testing::Test, public WebCaseFixture {
 protected:
  WebDialogs() { Beam(0, 11); }

  // What a user does to a control: a new text and leaving the edit, a
  // choice in a list, a click.
  static void Type(fk::TResDialog& d, int id, const std::string& text) {
    d.SetItemText(id, text);
    d.ItemCommand(id, fk::kEnKillFocus);
  }
  static void Choose(fk::TResDialog& d, int id, int index) {
    auto* combo = d.ItemAs<QComboBox>(id);
    // A failed ASSERT leaves only this helper, not the calling test, which then runs on; the id in
    // the message tells which control was missing.
    ASSERT_NE(combo, nullptr) << id;
    combo->setCurrentIndex(index);
    // setCurrentIndex changes the row but doesn't emit activated, which Qt keeps for a choice by
    // the user, so the signal is emitted by hand.
    emit combo->activated(index);  // as a pick with the mouse
    QApplication::processEvents();
  }
  static void Click(fk::TResDialog& d, int id) {
    auto* button = dynamic_cast<QAbstractButton*>(d.Item(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
    QApplication::processEvents();
  }
  // Looks the control up by its tag, which also reaches static texts. A missing control gives an
  // invalid QColor, which equals neither of the result colours.
  static QColor TextColour(fk::TResDialog& d, int id) {
    QWidget* w = d.FindControlByTag(id);
    return w != nullptr ? w->palette().color(QPalette::WindowText) : QColor();
  }

};

TEST_F(WebDialogs, CleatInputEditsTheConnectionAndClosesOnlyWithZamknij) {
  checks::TPolaczNKat& c = Cleat();
  TDialogNKat dialog(nullptr, c, context);
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Połączenie na kątowniki");
  EXPECT_EQ(dialog.ItemText(111), "80x80x8       ");
  EXPECT_EQ(dialog.ItemText(401), "M16");
  // Row 1 of the list is class 8.8, but the connection stores 8, not the row number.
  Choose(dialog, 501, 1);
  EXPECT_EQ(c.BoltClassIndex, 8);
  EXPECT_EQ(dialog.ItemText(402), "8.8");
  // Switching to welded cleats disables item 203 and enables the weld size in item 132, so the
  // size is typed after this click.
  Click(dialog, 130);
  EXPECT_EQ(c.CleatsWelded, 1);
  EXPECT_FALSE(dialog.Item(203)->isEnabled());
  EXPECT_TRUE(dialog.Item(132)->isEnabled());
  // A decimal comma is accepted, and the value keeps its fraction while the dialog is open.
  // Closing with item 2 makes it a whole number: 4.6 becomes 5.
  Type(dialog, 132, "4,6");
  EXPECT_EQ(c.WeldSize, 4.6);
  ASSERT_NE(dialog.StatusPanel(), nullptr);
  EXPECT_FALSE(dialog.StatusPanel()->Text().empty());
  platform::testing::SaveScreenshot(&dialog, "10300");
  Click(dialog, 2);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(c.WeldSize, 5);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(WebDialogs, CleatResultsOfBoltedAndWeldedCleats) {
  checks::TPolaczNKat& c = Cleat();
  // The results dialog shows what the connection already holds, so Calculate and Verify come
  // before it is built.
  c.Calculate(context);
  (void)c.Verify(context);
  {
    // The inner block ends this dialog before the connection changes. The template is chosen in
    // the constructor, so the welded case needs a new dialog.
    TDialogNKatWyn dialog(nullptr, c);
    EXPECT_EQ(dialog.objectName().toStdString(), "D_10310");
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Nośność połączenia na kątowniki");
    const std::string text = dialog.ItemText(411);
    ASSERT_FALSE(text.empty());
    // The colour follows the comparison sign in the shown text: with '<' it must be blue,
    // otherwise red.
    EXPECT_EQ(TextColour(dialog, 411), text.find('<') != std::string::npos ? QColor(0, 0, 192) : QColor(255, 0, 0));
    EXPECT_TRUE(dialog.FindControlByTag(411)->font().bold());
    EXPECT_FALSE(dialog.FindControlByTag(412)->isVisible());  // category A
    platform::testing::SaveScreenshot(&dialog, "10310");
  }
  c.CleatsWelded = 1;
  c.WeldSize = 5;
  c.Calculate(context);
  (void)c.Verify(context);
  TDialogNKatWyn dialog(nullptr, c);
  EXPECT_EQ(dialog.objectName().toStdString(), "D_10311");
  dialog.show();
  QApplication::processEvents();
  EXPECT_FALSE(dialog.ItemText(430).empty());
  // The welded template has no control with this tag at all, while 412 above exists in the bolted
  // one and is merely hidden.
  EXPECT_EQ(dialog.FindControlByTag(413), nullptr);
  platform::testing::SaveScreenshot(&dialog, "10311");
}

TEST_F(WebDialogs, StiffenerInputAndResults) {
  checks::TPolaczNZeb& z = Stiffener();
  {
    // Opened before any calculation, the results show zeros in both columns. The same item 413
    // must differ from zero at the end of the test, after Calculate and Verify.
    TDialogNZebWyn never(nullptr, z);
    never.show();
    QApplication::processEvents();
    EXPECT_EQ(never.ItemText(313), "00000.00");
    EXPECT_EQ(never.ItemText(413), "00000.00");
  }
  TDialogNZeb dialog(nullptr, z, context);
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Połączenie na śruby do żebra");
  EXPECT_EQ(dialog.ItemText(105), "HKS- 300- 1   ");
  Choose(dialog, 501, 1);
  EXPECT_EQ(dialog.ItemText(402), "8.8");
  // While the dialog is open the field holds 2 for the second row, and closing turns it into 8,
  // the value the check below expects. Code that reads the class must therefore wait for the
  // close.
  EXPECT_EQ(z.BoltClassIndex, 2);
  // A minus sign is dropped, so -40 is stored as 40. The thickness below is rounded as soon as the
  // edit is left: 12,6 becomes 13.
  Type(dialog, 203, "-40");
  EXPECT_EQ(z.RowSpacing, 40);
  Type(dialog, 112, "12,6");
  EXPECT_EQ(z.StiffenerThickness, 13);
  platform::testing::SaveScreenshot(&dialog, "10400");
  Click(dialog, 2);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(z.BoltClassIndex, 8);
  EXPECT_EQ(z.RowSpacing, 40);

  z.Calculate(context);
  (void)z.Verify(context);
  TDialogNZebWyn results(nullptr, z);
  results.show();
  QApplication::processEvents();
  EXPECT_EQ(results.windowTitle().toStdString(), "Nośność połączenia do żebra");
  EXPECT_NE(results.ItemText(413), "00000.00");
  EXPECT_TRUE(results.FindControlByTag(414)->isVisible());  // category B
  platform::testing::SaveScreenshot(&results, "10410");
}

TEST_F(WebDialogs, AMissingAngleCatalogueLeavesTheDialogOpen) {
  checks::TPolaczNKat& c = Cleat();
  // The catalogue has to go before the dialog is built and shown. Exactly one message is expected,
  // the section list stays empty, and closing keeps the connection in the node.
  std::filesystem::remove(folder / "L.kat");
  TDialogNKat dialog(nullptr, c, context);
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(boxes, std::vector<std::string>{"Brak zbioru: L.kat"});
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.ItemCount(111), 0);
  Click(dialog, 2);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(Node.Header.Connections.size(), 1U);
}

}  // namespace
}  // namespace jointdes::dialog

// The column bases' input dialogs driven as a user would: both templates
// open over the live connection, edits reach it, "ZAMKNIJ" posts the notice
// for a value committed only by closing, and a missing channel catalogue
// leaves the dialog open (build/screenshots/10700.png, 10600.png).
#include "jointdes/dialog/ui/kinds/base_input_dialogs.h"

#include <gtest/gtest.h>

#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "jointdes/checks/testing/column_base_drawing_fixtures.h"
#include "jointdes/dialog/ui/kinds/base_results_dialogs.h"
#include "jointdes/dialog/ui/kinds/base_split_dialog.h"
#include "jointdes/drawing/ui/base_sketch_windows.h"
#include "platform/qt/clipboard_viewer.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/testing/test_paths.h"

namespace jointdes::dialog {
namespace {

namespace fk = framecalc::kernel;

class BaseInputDialogsTest : public ::testing::Test, public checks::testing::ColumnBaseDrawingFixture {
 protected:
  BaseInputDialogsTest() {
    folder_ = fk::Parametry2D().FolderProfili;
    fk::Parametry2D().FolderProfili = platform::testing::TestPath("CATALOGUES");
    previous_ = fk::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      messages.push_back(text);
      return 1;
    });
  }
  ~BaseInputDialogsTest() override {
    fk::SetMessageBoxPresenter(previous_);
    fk::Parametry2D().FolderProfili = folder_;
  }

  static void Open(fk::TResDialog& d) {
    d.show();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
  }
  // Types into an edit box and leaves it with Tab; without a focus on the
  // platform the box's own leave command stands in.
  static void Type(fk::TResDialog& d, int id, const QString& text) {
    QWidget* edit = d.Item(id);
    ASSERT_NE(edit, nullptr) << id;
    QWidget* box = edit->focusProxy() != nullptr ? edit->focusProxy() : edit;
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    if (!box->hasFocus()) {
      d.fk::TResDialog::SetItemText(id, text.toStdString());
      d.ItemCommand(id, dialog::kNotifyKillFocus);
      return;
    }
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
  }
  static void Close(fk::TResDialog& d) {
    auto* button = qobject_cast<QAbstractButton*>(d.Item(dialog::kItemClose));
    ASSERT_NE(button, nullptr);
    button->click();
    QApplication::processEvents();
  }

  std::vector<std::string> messages;

 private:
  std::string folder_;
  fk::MessageBoxPresenter previous_;
};

TEST_F(BaseInputDialogsTest, KindSevenEditedAndClosed) {
  checks::TPolaczPS& b = Kind7();
  Check(b, 0, -300, 20);
  int notices = 0;
  TDialogPS d(nullptr, b, context, [&] { ++notices; });
  EXPECT_EQ(d.ResName().Number(), 10700);
  Open(d);
  ASSERT_NE(d.Sketch(), nullptr);
  ASSERT_NE(d.StatusPanel(), nullptr);
  Type(d, dialog::kItemAnchorsPerRow, "0");
  EXPECT_EQ(b.AnchorsPerRow, 1);
  Type(d, dialog::kItemAnchorEdge, "-40");
  EXPECT_DOUBLE_EQ(b.AnchorEdge, -40);
  EXPECT_TRUE(d.Item(dialog::kItemChannel)->isEnabled());
  platform::testing::SaveScreenshot(&d, "10700");
  // A spread typed and left only by closing still counts as a change.
  static_cast<fk::TResDialog&>(d).SetItemText(dialog::kItemSpreadC, "75");
  Close(d);
  EXPECT_DOUBLE_EQ(b.SpreadC, 75);
  EXPECT_EQ(notices, 1);
  EXPECT_FALSE(d.isVisible());
}

TEST_F(BaseInputDialogsTest, KindSixEditedAndClosed) {
  checks::TPolaczPSo& o = Kind6();
  o.CalculateIn(context);
  int notices = 0;
  TDialogPSU d(nullptr, o, context, [&] { ++notices; });
  EXPECT_EQ(d.ResName().Number(), 10600);
  Open(d);
  Type(d, dialog::kItemFoundationH, "-500");
  EXPECT_DOUBLE_EQ(o.FoundationH, 500);
  platform::testing::SaveScreenshot(&d, "10600");
  Close(d);
  EXPECT_EQ(notices, 1);

  // The results, their split, and the picture copied for a document.
  TDialogPSUWyn results(nullptr, o);
  Open(results);
  QGuiApplication::clipboard()->clear();
  int splits = 0;
  QTimer::singleShot(0, [&splits] {
    auto* split = dynamic_cast<TDialogPPS*>(QApplication::activeModalWidget());
    if (split == nullptr) return;
    ++splits;
    qobject_cast<QAbstractButton*>(split->Item(kItemSplitToWord))->click();
    Close(*split);
  });
  qobject_cast<QAbstractButton*>(results.Item(dialog::kItemSplitButton))->click();
  EXPECT_EQ(splits, 1);
  EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(platform::PrivateMimeType(kMetafilePictFormat)).size(), 16);
  EXPECT_EQ(messages.size(), 1u) << "the picture is on the clipboard";
}

// The base's weld box takes a size only: "abc" and "-5" are refused with
// the kit's message and the weld keeps its size.
TEST_F(BaseInputDialogsTest, TheWeldSizeBoxRefusesWhatIsNoSize) {
  checks::TPolaczPS& b = Kind7();
  b.WeldHInMm = 1;
  b.WeldH = 4;
  TDialogPS d(nullptr, b, context, [] {});
  Open(d);
  auto* box = d.ItemAs<fk::TEditV>(dialog::kItemWeldSize);
  ASSERT_NE(box, nullptr);
  const std::string shown = d.ItemText(dialog::kItemWeldSize);
  for (const char* text : {"abc", "-5"}) {
    SCOPED_TRACE(text);
    messages.clear();
    box->LineEdit()->setText(QString::fromUtf8(text));
    EXPECT_FALSE(box->CheckText());
    d.ItemCommand(dialog::kItemWeldSize, dialog::kNotifyKillFocus);
    EXPECT_EQ(d.ItemText(dialog::kItemWeldSize), shown);
    EXPECT_DOUBLE_EQ(b.WeldH, 4);
    EXPECT_EQ(messages.size(), 1u);
  }
  Close(d);
}

// The plate's boxes take a size above nothing, the vertical plates' and
// the spread's a size not below it: what is none is refused with the kit's
// message and the box and the base keep their value.
TEST_F(BaseInputDialogsTest, ThePlateAndPlateSizeBoxesRefuseWhatIsNoSize) {
  checks::TPolaczPS& b = Kind7();
  TDialogPS d(nullptr, b, context, [] {});
  Open(d);
  struct Case {
    int id;
    const char* text;
    std::function<double()> field;
  };
  const Case cases[] = {{dialog::kItemPlateT, "0", [&b] { return double(b.PlateT); }},
                        {dialog::kItemPlateT, "-20", [&b] { return double(b.PlateT); }},
                        {dialog::kItemPlateH1, "-600", [&b] { return double(b.PlateA); }},
                        {dialog::kItemPlateH1, "0", [&b] { return double(b.PlateA); }},
                        {dialog::kItemPlateH2, "abc", [&b] { return double(b.PlateB); }},
                        {dialog::kItemTrapezT, "-8", [&b] { return double(b.TrapezT); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.id << " " << c.text);
    auto* box = d.ItemAs<fk::TEditV>(c.id);
    ASSERT_NE(box, nullptr);
    const std::string shown = d.ItemText(c.id);
    const double before = c.field();
    messages.clear();
    box->LineEdit()->setText(QString::fromUtf8(c.text));
    EXPECT_FALSE(box->CheckText());
    d.ItemCommand(c.id, dialog::kNotifyKillFocus);
    EXPECT_EQ(d.ItemText(c.id), shown);
    EXPECT_DOUBLE_EQ(c.field(), before);
    EXPECT_EQ(messages.size(), 1u);
  }
  // A size stays a size.
  auto* plate = d.ItemAs<fk::TEditV>(dialog::kItemPlateT);
  plate->LineEdit()->setText("25");
  EXPECT_TRUE(plate->CheckText());
  d.ItemCommand(dialog::kItemPlateT, dialog::kNotifyKillFocus);
  EXPECT_DOUBLE_EQ(b.PlateT, 25);
  Close(d);
}

TEST_F(BaseInputDialogsTest, AMissingChannelCatalogueKeepsTheDialog) {
  fk::Parametry2D().FolderProfili = "/nonexistent-catalogues";
  checks::TPolaczPS& b = Kind7();
  TDialogPS d(nullptr, b, context, [] {});
  Open(d);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Brak zbioru: U.kat");
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.ItemSelection(dialog::kItemChannel), -1);
  Close(d);
}

}  // namespace
}  // namespace jointdes::dialog

/*
 * Exercises TResDialog, which builds a dialog from a resource template, along with the kit
 * controls it creates and the TFormKV forms. The script kit_test.rc is loaded once for the suite;
 * a test then makes a KitDialog by name or number, reaches controls by item id, sends them key and
 * mouse events, and reads the commands that arrive in ItemCommand. Some commands are posted rather
 * than sent, so those tests call ProcessPosted() before looking. Dialog font, visual themes, left
 * Alt state, message presenter and beep hook belong to the whole process, so the fixture sets them
 * before a test and puts them back after it.
 */
#include "framecalc/kernel/ui/res_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framecalc/kernel/dialog_font.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/kit_buttons.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/ui/kit_lists.h"
#include "framecalc/kernel/ui/kit_statics.h"
#include "framecalc/kernel/ui/left_alt.h"
#include "framecalc/kernel/validators.h"
#include "platform/core/cp1250.h"
#include "platform/core/resources.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/testing/test_paths.h"

namespace framecalc::kernel {
namespace {

using Command = std::pair<int, int>;

// A dialog that records the commands of its controls.
class KitDialog : public TResDialog {
 public:
  using TResDialog::TResDialog;

  // Pairs of item id and notification code in the order they arrived. Tests clear the list or
  // check that it is empty to show that an operation told the dialog nothing.
  std::vector<Command> commands;
  // The answer CanClose gives; with false, OK is recorded but the dialog stays open.
  bool allowClose = true;
  int setupCalls = 0;

  void ItemCommand(int id, int notifyCode) override {
    // Recorded before the base class acts, since that call runs the item's handler and can close
    // the dialog.
    commands.emplace_back(id, notifyCode);
    TResDialog::ItemCommand(id, notifyCode);
  }
  bool Has(int id, int code) const { return std::find(commands.begin(), commands.end(), Command{id, code}) != commands.end(); }

 protected:
  void SetupWindow() override {
    TResDialog::SetupWindow();
    ++setupCalls;
  }
  bool CanClose() override { return allowClose; }
};

// One character given by its code in code page 1250, converted to the UTF-8 that the kit's texts
// use. The tests need it for codes the kit draws as symbols, such as 178.
std::string C(unsigned char code) { return platform::Cp1250ToUtf8(std::string(1, static_cast<char>(code))); }

// Delivers what was posted without running a full event loop, which lets a test look at the state
// both before and after the delivery.
void ProcessPosted() { QCoreApplication::sendPostedEvents(); }

// Key and mouse input as the window system delivers it: a key press goes
// through the shortcut override first; an Alt key is pressed around the key.
QString KeyText(int key) {
  switch (key) {
    case Qt::Key_Return: return QStringLiteral("\r");
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Escape: return QString(QChar(27));
    default: break;
  }
  // Qt numbers character keys by their upper case character and starts special keys at 0x01000000.
  // So Key_D yields "d", while Key_Home yields no text and types nothing.
  return key < 0x01000000 ? QString(QChar(key)).toLower() : QString();
}

// With Alt, four key events go out: Alt down, the key down, the key up, Alt up. All go to the same
// widget, even if the key moves the focus elsewhere.
void KeyClick(QWidget* widget, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  const bool alt = (mods & Qt::AltModifier) != 0;
  if (alt) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(widget, &press);
  }
  QKeyEvent press(QEvent::KeyPress, key, mods, KeyText(key));
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, KeyText(key));
  QApplication::sendEvent(widget, &release);
  if (alt) {
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(widget, &up);
  }
}

void KeyClicks(QWidget* widget, const QString& text) {
  // Upper case turns the character into its Qt key code, and KeyText makes it lower case again.
  // Text typed this way therefore arrives in lower case: "-1,5E2" reaches the box as "-1,5e2".
  for (QChar c : text) KeyClick(widget, QChar(c).toUpper().unicode());
}

void MouseClick(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, QPoint pos = QPoint(-1, -1)) {
  // The point (-1, -1) stands for the centre of the widget.
  if (pos == QPoint(-1, -1)) pos = widget->rect().center();
  const QPointF global = widget->mapToGlobal(QPointF(pos));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), global, button, button, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  // On release the button is named as the cause but is no longer among the buttons held, as Qt
  // reports a real release.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pos), global, button, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

// Fixture for the dialog tests. It collects messages and counts beeps in place of showing or
// sounding them, so a refusal by a validator can be asserted and does not block the run.
class ResDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const QString path = QString::fromStdString(platform::testing::TestDataDir() + "/kit_test.rc");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The resource set belongs to the process, so the templates stay available to the tests that
    // follow; adding the script once is enough.
    platform::ResourceSet::Program().AddScript(path.toStdString(), file.readAll().toStdString());
  }

  void SetUp() override {
    // Nine points is the size most pixel numbers below rest on; a test that wants another scale
    // sets the font before it creates its dialog.
    SetDialogFont(kMsSansSerif, 9);
    SetVisualThemesActive(true);
    SetLeftAltDown(false);
    // Answers OK to whatever is asked and keeps the text. The function captures this fixture, so
    // TearDown has to remove it before the fixture is gone.
    oldPresenter_ = SetMessageBoxPresenter([this](const std::string& caption, const std::string& text, unsigned) {
      messages_.push_back(caption + ": " + text);
      return kIdOk;
    });
    oldBeep_ = SetValidatorBeepHook([this] { ++beeps_; });
  }
  void TearDown() override {
    // Puts back what was installed before the test rather than null, so hooks set by others
    // survive.
    SetMessageBoxPresenter(oldPresenter_);
    SetValidatorBeepHook(oldBeep_);
    SetLeftAltDown(false);
    SetVisualThemesActive(true);
    SetDialogFont(kMsSansSerif, 9);
  }

  // Shows the dialog as the active window, as a user would see it.
  static void Show(QDialog& dialog) {
    dialog.show();
    // Shown with show() and not run modally, so the test keeps control. Focus checks need the
    // dialog to be the active window.
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
  }
  static void Screenshot(QWidget& widget, const QString& name) {
    EXPECT_TRUE(platform::testing::SaveScreenshot(&widget, name));
  }

  // Messages as "caption: text", in the order they were shown.
  std::vector<std::string> messages_;
  int beeps_ = 0;

 private:
  MessageBoxPresenter oldPresenter_;
  ValidatorBeepHook oldBeep_;
};

TEST_F(ResDialogTest, NamesTagsAndHelpContext) {
  KitDialog dialog(nullptr, "KIT_TEST");
  EXPECT_EQ(dialog.objectName(), "KIT_TEST");
  EXPECT_EQ(dialog.HelpContext(), 0);
  EXPECT_EQ(dialog.windowTitle(), "Zestaw kontrolek");

  auto* edit = dialog.findChild<TEditV*>("ID_101");
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->Tag(), 101);
  EXPECT_EQ(dialog.Item(101), edit);
  EXPECT_EQ(dialog.ItemAs<TEditV>(101), edit);
  // Asking for an item as the wrong kind gives null, not a failure, the same answer as for an id
  // that does not exist.
  EXPECT_EQ(dialog.ItemAs<TButtonWS>(101), nullptr);
  EXPECT_EQ(dialog.Item(999), nullptr);

  // Kinds by item, as the class rules give them.
  EXPECT_NE(dialog.ItemAs<TComboBoxWS>(103), nullptr);
  EXPECT_NE(dialog.ItemAs<TListBoxWS>(104), nullptr);
  EXPECT_NE(dialog.ItemAs<TRadioButtonWS>(106), nullptr);
  EXPECT_NE(dialog.ItemAs<TCheckBoxWS>(110), nullptr);
  EXPECT_NE(dialog.ItemAs<TStaticTextWS>(100), nullptr);
  EXPECT_NE(dialog.ItemAs<TButtonWS>(1), nullptr);
  // Items 1 and 2 are the OK and Cancel of the dialog: 1 is the default button and 2 answers
  // Escape.
  EXPECT_TRUE(dialog.ItemAs<TButtonWS>(1)->Default());
  EXPECT_TRUE(dialog.ItemAs<TButtonWS>(2)->Cancel());
  EXPECT_TRUE(dialog.ItemAs<TListBoxWS>(105)->IsMultiSelect());
  EXPECT_TRUE(dialog.ItemAs<TEditV>(102)->IsMultiLine());
  EXPECT_TRUE(dialog.ItemAs<TEditV>(102)->WantsReturn());

  // Items of id 65535 have tag -1 and no name; "BorSTATIC" creates nothing.
  EXPECT_EQ(dialog.Item(-1), nullptr);
  // Item() refuses -1, because several controls can share that tag; FindControlByTag takes it and
  // returns the first one.
  auto* label = dynamic_cast<TStaticTextWS*>(dialog.FindControlByTag(-1));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Text(), "&Długość [m]:");
  EXPECT_TRUE(label->objectName().isEmpty());
  EXPECT_EQ(dialog.Item(111), nullptr);
  EXPECT_EQ(dialog.findChild<QWidget*>("ID_111"), nullptr);

  // Texts through TemplateText.
  EXPECT_EQ(dialog.ItemText(1), "&OK");
  EXPECT_EQ(dialog.ItemText(2), "&Anuluj");
  EXPECT_EQ(dialog.ItemText(100), "");

  // A dialog made by number is named "D_" and the number, and the number is also its help context;
  // one made by name has context 0.
  KitDialog numbered(nullptr, 30122);
  EXPECT_EQ(numbered.objectName(), "D_30122");
  EXPECT_EQ(numbered.HelpContext(), 30122);
}

// The error comes out of the constructor, so no dialog exists afterwards. The message has the same
// form for a name and for a number.
TEST_F(ResDialogTest, MissingTemplate) {
  try {
    TResDialog dialog(nullptr, "NO_SUCH_DIALOG");
    FAIL() << "no error";
  } catch (const ResourceNotFoundError& e) {
    EXPECT_STREQ(e.what(), "Resource NO_SUCH_DIALOG not found");
  }
  try {
    TResDialog dialog(nullptr, 30999);
    FAIL() << "no error";
  } catch (const ResourceNotFoundError& e) {
    EXPECT_STREQ(e.what(), "Resource 30999 not found");
  }
}

TEST_F(ResDialogTest, GeometryInPixels) {
  SetDialogFont(kMsSansSerif, 8);  // 1.6 pixels a dialog unit at 96 dpi
  KitDialog dialog(nullptr, "KIT_TEST");
  // The pixel numbers below hold at 96 dots per inch alone, so the test stops here on another
  // scale.
  ASSERT_EQ(dialog.PixelsPerInch(), 96);
  // 262 x 1.6 is 419.2 and 172 x 1.6 is 275.2; the results are rounded to the nearest pixel.
  EXPECT_EQ(dialog.size(), QSize(419, 275));  // 262 x 172 units
  // This fits 62, 6, 60 and 12 units: 99.2, 9.6, 96 and 19.2 pixels, each rounded on its own.
  EXPECT_EQ(dialog.Item(101)->geometry(), QRect(99, 10, 96, 19));
  EXPECT_EQ(dialog.Item(102)->geometry(), QRect(99, 35, 176, 45));
  EXPECT_EQ(dialog.Item(1)->geometry(), QRect(240, 240, 80, 22));
  EXPECT_EQ(dialog.Item(106)->geometry(), QRect(291, 13, 115, 16));
  // A static 5 units high is made 9 units (14 pixels) high.
  EXPECT_EQ(dialog.Item(100)->geometry(), QRect(291, 166, 115, 14));
  // A combo box keeps the height of a closed drop-down list.
  const QWidget* combo = dialog.Item(103);
  EXPECT_EQ(combo->geometry().topLeft(), QPoint(99, 90));
  // The height written in a template for a combo box covers the opened list, so the position is
  // taken from the template and the height from the control.
  EXPECT_EQ(combo->height(), combo->sizeHint().height());

  SetDialogFont(kMsSansSerif, 9);
  KitDialog larger(nullptr, "KIT_TEST");
  // At 9 points a unit is 1.8 pixels: 262 units make 471.6 and 172 make 309.6, rounded up to 472
  // and 310. The first dialog keeps its size, since the font is read when a dialog is built.
  EXPECT_EQ(larger.size(), QSize(472, 310));
  EXPECT_EQ(larger.Item(101)->geometry(), QRect(112, 11, 108, 22));
  EXPECT_EQ(larger.font().pointSize(), 9);
  EXPECT_EQ(larger.font().family(), QStringLiteral("DejaVu Sans"));
}

TEST_F(ResDialogTest, KitDialogScreenshot) {
  KitDialog dialog(nullptr, "KIT_TEST");
  dialog.AddItemString(103, "Belka");
  dialog.AddItemString(103, "Słup");
  dialog.SetItemSelection(103, 0);
  // Tabs separate the columns of a list line; the stops set after it are in dialog units, not
  // pixels.
  for (const char* line : {"1\tIPE 200\t2,50", "2\tHEB 160\t12,75", "12\tRO 48,3x4\t0,75"}) dialog.AddItemString(104, line);
  dialog.SetItemTabStops(104, {20, 70});
  dialog.SetItemSelection(104, 1);
  for (const char* line : {"Grupa A", "Grupa B", "Grupa C", "Grupa D"}) dialog.AddItemString(105, line);
  dialog.SetItemSelected(105, 0, true);
  dialog.SetItemSelected(105, 2, true);
  dialog.SetItemText(101, "12,5");
  dialog.SetItemText(102, "Pierwsza linia\nDruga linia");
  dialog.CheckItem(106, 1);
  dialog.CheckItem(109, 1);
  // State 2 is the grayed one, set here so that the picture shows it.
  dialog.CheckItem(110, 2);
  Show(dialog);
  Screenshot(dialog, "KIT_TEST");
  // The focus starts on the first control that can take it.
  EXPECT_EQ(KitControlOf(dialog.focusWidget()), dialog.ItemAs<TEditV>(101));
}

TEST_F(ResDialogTest, ItemApiRoundTrips) {
  KitDialog dialog(nullptr, "KIT_TEST");
  // Texts and numbers.
  dialog.SetItemText(101, "Żółw ąę");
  EXPECT_EQ(dialog.ItemText(101), "Żółw ąę");
  EXPECT_EQ(dialog.ItemAs<TEditV>(101)->LineEdit()->text(), QStringLiteral("Żółw ąę"));
  // The last two arguments are a width and a number of decimals. The width adds no leading blanks
  // in the box: the text is "12,50", not padded to 8.
  dialog.SetItemNumber(101, 12.5, 8, 2);
  EXPECT_EQ(dialog.ItemText(101), "12,50");
  EXPECT_DOUBLE_EQ(dialog.ItemNumber(101), 12.5);
  // The value rounds to zero, and then the minus sign is dropped too; "-0,00" must not appear.
  dialog.SetItemNumber(101, -1e-15, 10, 2);  // a product moment of a symmetric section
  EXPECT_EQ(dialog.ItemText(101), "0,00");
  // Values written as texts show no sign of nothing either: a reaction of
  // numerical noise, a line of a list.
  dialog.SetItemText(101, FloatToText(12, 3, -1e-13));
  EXPECT_EQ(dialog.ItemText(101), "0,000");
  // The number is padded to 9 characters: "0,00" gets five blanks before it, and the sixth comes
  // from the text in front.
  dialog.SetItemText(102, "Rx = " + FloatToTextRight(9, 2, -0.004) + " kN");
  EXPECT_EQ(dialog.ItemText(102), "Rx =      0,00 kN");
  // A value that is not zero at the decimals shown keeps its sign.
  dialog.SetItemText(102, "-0,01");
  EXPECT_EQ(dialog.ItemText(102), "-0,01");
  // A point is read like a comma, while a text that is no number reads as 0.
  dialog.SetItemText(101, "1.5");
  EXPECT_DOUBLE_EQ(dialog.ItemNumber(101), 1.5);
  dialog.SetItemText(101, "x");
  EXPECT_DOUBLE_EQ(dialog.ItemNumber(101), 0.0);
  dialog.SetItemText(102, "a\nb");
  EXPECT_EQ(dialog.ItemText(102), "a\nb");
  dialog.SetItemText(1, "Dalej");
  EXPECT_EQ(dialog.ItemAs<TButtonWS>(1)->text(), QStringLiteral("Dalej"));
  EXPECT_EQ(dialog.ItemText(999), "");

  // Check boxes: 0, 1, 2 (grayed); a click never grays.
  auto* check = dialog.ItemAs<TCheckBoxWS>(110);
  // The run ends in state 2 on purpose, so the clicks below start from grayed: the first gives 1
  // and the second 0.
  for (int state : {1, 2, 0, 2}) {
    dialog.CheckItem(110, state);
    EXPECT_EQ(dialog.IsItemChecked(110), state);
  }
  check->click();
  EXPECT_EQ(dialog.IsItemChecked(110), 1);
  check->click();
  EXPECT_EQ(dialog.IsItemChecked(110), 0);
  // Asked about an item that is no button, here an edit box, the answer is 0.
  EXPECT_EQ(dialog.IsItemChecked(101), 0);
  EXPECT_TRUE(dialog.Has(110, kBnClicked));
  // Cleared so that the last check of the test covers the list, enable and show calls alone.
  dialog.commands.clear();

  // Combo box.
  EXPECT_EQ(dialog.AddItemString(103, "Belka"), 0);
  EXPECT_EQ(dialog.AddItemString(103, "Słup"), 1);
  EXPECT_EQ(dialog.AddItemString(103, "Rygiel"), 2);
  EXPECT_EQ(dialog.ItemCount(103), 3);
  EXPECT_EQ(dialog.ItemStrings(103), (std::vector<std::string>{"Belka", "Słup", "Rygiel"}));
  dialog.SetItemSelection(103, 1);
  EXPECT_EQ(dialog.ItemSelection(103), 1);
  EXPECT_EQ(dialog.ItemText(103), "Słup");
  // Setting the text of this combo box selects the item with that text. "Brak" is not in the list,
  // so the selection stays at 2.
  dialog.SetItemText(103, "Rygiel");
  EXPECT_EQ(dialog.ItemSelection(103), 2);
  dialog.SetItemText(103, "Brak");
  EXPECT_EQ(dialog.ItemSelection(103), 2);
  dialog.SetItemSelection(103, -1);
  EXPECT_EQ(dialog.ItemSelection(103), -1);
  dialog.SetItemData(103, 1, 4711);
  EXPECT_EQ(dialog.ItemData(103, 1), 4711);
  dialog.ClearItemList(103);
  EXPECT_EQ(dialog.ItemCount(103), 0);

  // List boxes, single and multiple selection.
  dialog.AddItemString(104, "1\t-0,000\t-2,500");
  // The sign of zero is removed in single columns of a line: "-0,000" loses it and "-2,500" next
  // to it keeps it.
  EXPECT_EQ(dialog.ItemStrings(104), std::vector<std::string>{"1\t0,000\t-2,500"});
  dialog.ClearItemList(104);
  for (const char* line : {"jeden", "dwa", "trzy"}) dialog.AddItemString(104, line);
  // Adding lines selects nothing; -1 stands for no selection, both when read and when set.
  EXPECT_EQ(dialog.ItemSelection(104), -1);
  dialog.SetItemSelection(104, 2);
  EXPECT_EQ(dialog.ItemSelection(104), 2);
  dialog.SetItemSelection(104, 0);
  EXPECT_EQ(dialog.ItemSelections(104), std::vector<int>{0});
  dialog.SetItemSelection(104, -1);
  EXPECT_EQ(dialog.ItemSelection(104), -1);
  dialog.SetItemData(104, 2, -7);
  EXPECT_EQ(dialog.ItemData(104, 2), -7);
  for (const char* line : {"A", "B", "C", "D"}) dialog.AddItemString(105, line);
  dialog.SetItemSelected(105, 1, true);
  dialog.SetItemSelected(105, 3, true);
  EXPECT_EQ(dialog.ItemSelections(105), (std::vector<int>{1, 3}));
  dialog.SetItemSelected(105, 1, false);
  EXPECT_EQ(dialog.ItemSelections(105), std::vector<int>{3});
  // The index -1 addresses all the items at once.
  dialog.SetItemSelected(105, -1, true);
  EXPECT_EQ(dialog.ItemSelections(105), (std::vector<int>{0, 1, 2, 3}));
  dialog.ClearItemList(105);
  EXPECT_TRUE(dialog.ItemSelections(105).empty());

  // Enabling and showing.
  dialog.EnableItem(101, false);
  EXPECT_FALSE(dialog.Item(101)->isEnabled());
  dialog.ShowItem(101, false);
  EXPECT_TRUE(dialog.Item(101)->isHidden());

  // The list operations notify nothing.
  EXPECT_TRUE(dialog.commands.empty());
}

TEST_F(ResDialogTest, ListTabStops) {
  KitDialog dialog(nullptr, "KIT_TEST");
  auto* list = dialog.ItemAs<TListBoxWS>(104);
  // Mean character width: the 52 letters divided by 26 give twice the mean, and adding 1 before
  // halving rounds it. With letters 364 pixels wide in total, 364 / 26 is 14, and (14 + 1) / 2 is
  // 7.
  const int mean = (QFontMetrics(list->font()).horizontalAdvance(
                        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2;
  // Without stops of its own a list has one at each 32 units. Four units make one mean character,
  // so at a mean of 7 pixels the first stop is at 56.
  EXPECT_EQ(list->TabStopPixels(2), (std::vector<int>{MulDiv(32, mean, 4), MulDiv(64, mean, 4)}));
  // A single stop is taken as a distance and repeats: 16, 32, 48.
  list->SetTabStops({16});
  EXPECT_EQ(list->TabStopPixels(3), (std::vector<int>{MulDiv(16, mean, 4), MulDiv(32, mean, 4), MulDiv(48, mean, 4)}));
  list->SetTabStops({20, 70});
  const std::vector<int> stops = list->TabStopPixels(3);
  EXPECT_EQ(stops[0], MulDiv(20, mean, 4));
  EXPECT_EQ(stops[1], MulDiv(70, mean, 4));
  // Past the last stop given, the last distance goes on: 70 - 20 is 50, so the third stop is 50
  // units after the second.
  EXPECT_EQ(stops[2], stops[1] + MulDiv(50, mean, 4));
}

TEST_F(ResDialogTest, RadioGroupsAreRunsOfNeighbours) {
  KitDialog dialog(nullptr, "KIT_TEST");
  dialog.CheckItem(106, 1);
  dialog.CheckItem(108, 1);
  // The order matters: 108 is checked before 107, so that checking 107 can show both that it
  // clears its neighbour 106 and that it leaves 108 alone.
  dialog.CheckItem(107, 1);
  EXPECT_EQ(dialog.IsItemChecked(106), 0);
  EXPECT_EQ(dialog.IsItemChecked(107), 1);
  EXPECT_EQ(dialog.IsItemChecked(108), 1);  // beyond the static between the groups
  dialog.CheckItem(109, 1);
  EXPECT_EQ(dialog.IsItemChecked(108), 0);
  EXPECT_EQ(dialog.IsItemChecked(107), 1);
  EXPECT_TRUE(dialog.commands.empty());  // checking raises no click

  // A click checks the button, unchecks its neighbours and notifies.
  Show(dialog);
  auto* tak = dialog.ItemAs<TRadioButtonWS>(106);
  // Aims at the round mark near the left edge. The centre of a wide radio button can lie beyond
  // its caption, where a click does not count.
  const QPoint indicator(6, tak->height() / 2);
  MouseClick(tak, Qt::LeftButton, indicator);
  EXPECT_EQ(dialog.IsItemChecked(106), 1);
  EXPECT_EQ(dialog.IsItemChecked(107), 0);
  EXPECT_EQ(dialog.IsItemChecked(109), 1);
  EXPECT_TRUE(dialog.Has(106, kBnClicked));
  MouseClick(tak, Qt::LeftButton, indicator);  // a checked one stays checked
  EXPECT_EQ(dialog.IsItemChecked(106), 1);
}

TEST_F(ResDialogTest, CommandsReachHandlersByItem) {
  KitDialog dialog(nullptr, "KIT_TEST");
  std::vector<int> editCodes;
  dialog.OnItem(101, [&](int code) { editCodes.push_back(code); });
  int okClicks = 0;
  Show(dialog);
  // Keys go to Input(), the inner widget that takes the typing, and not to the kit control around
  // it.
  KeyClicks(dialog.ItemAs<TEditV>(101)->Input(), "7");
  EXPECT_NE(std::find(editCodes.begin(), editCodes.end(), kEnChange), editCodes.end());

  // The list box with LBS_NOTIFY tells of a user's selection; the other does not.
  dialog.AddItemString(104, "jeden");
  dialog.AddItemString(105, "jeden");
  auto* notifying = dialog.ItemAs<TListBoxWS>(104);
  auto* silent = dialog.ItemAs<TListBoxWS>(105);
  // A list receives its mouse events on the viewport, and the item's rectangle is in viewport
  // coordinates.
  MouseClick(notifying->viewport(), Qt::LeftButton, notifying->visualItemRect(notifying->item(0)).center());
  MouseClick(silent->viewport(), Qt::LeftButton, silent->visualItemRect(silent->item(0)).center());
  EXPECT_TRUE(dialog.Has(104, kLbnSelChange));
  EXPECT_FALSE(dialog.Has(105, kLbnSelChange));
  // The silent list did take the selection; it is only the notification that is missing.
  EXPECT_EQ(dialog.ItemSelections(105), std::vector<int>{0});

  // Focus changes of an edit box.
  dialog.ItemAs<TEditV>(101)->SetFocus();
  // Moving the focus tells both sides: the edit box that loses it and the combo box that gets it.
  dialog.FocusItem(103);
  EXPECT_NE(std::find(editCodes.begin(), editCodes.end(), kEnKillFocus), editCodes.end());
  EXPECT_TRUE(dialog.Has(103, kCbnSetFocus));

  // A handler of item 1 takes the place of OkCommand.
  dialog.OnItem(1, [&](int) { ++okClicks; });
  MouseClick(dialog.Item(1), Qt::LeftButton);
  EXPECT_EQ(okClicks, 1);
  // The dialog is still open because the handler replaced the standard OK action; one that wants
  // to close the dialog has to do so itself.
  EXPECT_TRUE(dialog.isVisible());
  // The window message id + 2024 reaches the same handlers.
  platform::SendWindowMessage(&dialog, platform::ControlMessage(1), CommandWParam(1, kBnClicked));
  EXPECT_EQ(okClicks, 2);
  // Item 2 has no handler, so the message falls through to the standard Cancel and the dialog
  // closes.
  platform::SendWindowMessage(&dialog, platform::ControlMessage(2), CommandWParam(2, kBnClicked));
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), kMrCancel);
}

TEST_F(ResDialogTest, OkWaitsForCanClose) {
  KitDialog dialog(nullptr, "KIT_TEST");
  Show(dialog);
  EXPECT_EQ(dialog.setupCalls, 1);
  dialog.allowClose = false;
  MouseClick(dialog.Item(1), Qt::LeftButton);
  // The command arrives before CanClose is asked, so it is recorded for a refused OK as well.
  EXPECT_TRUE(dialog.Has(1, kBnClicked));
  EXPECT_TRUE(dialog.isVisible());
  dialog.allowClose = true;
  MouseClick(dialog.Item(1), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), kMrOk);
  // Setup runs once, however often the dialog is shown.
  Show(dialog);
  // The dialog had already been closed with a result, and showing it again still does not repeat
  // the setup; state filled in there is kept.
  EXPECT_EQ(dialog.setupCalls, 1);
}

TEST_F(ResDialogTest, EnterPressesTheDefaultButtonUnlessTheEditWantsIt) {
  KitDialog dialog(nullptr, "KIT_TEST");
  Show(dialog);
  auto* memo = dialog.ItemAs<TEditV>(102);
  memo->SetFocus();
  KeyClicks(memo->Input(), "ab");
  // This edit box wants Return itself, so Enter must end up as a line break in the text and must
  // not reach the default button.
  KeyClick(memo->Input(), Qt::Key_Return);
  KeyClicks(memo->Input(), "c");
  EXPECT_EQ(dialog.ItemText(102), "ab\nc");
  EXPECT_FALSE(dialog.Has(1, kBnClicked));
  EXPECT_TRUE(dialog.isVisible());

  // From a plain edit box Enter sends the default button's command.
  auto* edit = dialog.ItemAs<TEditV>(101);
  edit->SetFocus();
  KeyClick(edit->Input(), Qt::Key_Return);
  EXPECT_TRUE(dialog.Has(1, kBnClicked));
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), kMrOk);
}

TEST_F(ResDialogTest, EscapeCancelsOnlyWithAnEnabledItem2) {
  KitDialog dialog(nullptr, "KIT_TEST");
  Show(dialog);
  auto* edit = dialog.ItemAs<TEditV>(101);
  edit->SetFocus();
  dialog.EnableItem(2, false);
  KeyClick(edit->Input(), Qt::Key_Escape);
  // Delivers whatever Escape might have posted; without it the check below would pass even if a
  // Cancel were still waiting.
  ProcessPosted();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.Has(2, kBnClicked));

  dialog.EnableItem(2, true);
  KeyClick(edit->Input(), Qt::Key_Escape);
  EXPECT_TRUE(dialog.isVisible());  // posted, not sent
  ProcessPosted();
  EXPECT_TRUE(dialog.Has(2, kBnClicked));
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), kMrCancel);
}

TEST_F(ResDialogTest, LeftAltKeys) {
  KitDialog dialog(nullptr, "KIT_TEST");
  Show(dialog);
  auto* edit = dialog.ItemAs<TEditV>(101);
  auto* memo = dialog.ItemAs<TEditV>(102);
  memo->SetFocus();

  // Alt+D on the static "&Długość [m]:" focuses the edit box after it.
  SetLeftAltDown(true);
  // Sent to the multi-line box while the focus has to land in box 101: a static has no focus of
  // its own and passes it to the control after it.
  KeyClick(memo->Input(), Qt::Key_D, Qt::AltModifier);
  EXPECT_EQ(KitControlOf(dialog.focusWidget()), edit);
  EXPECT_EQ(dialog.ItemText(101), "");  // the letter was not typed
  EXPECT_EQ(dialog.ItemText(102), "");

  // Alt+W toggles the check box "&Wszystkie" and sends its command.
  SetLeftAltDown(true);
  KeyClick(edit->Input(), Qt::Key_W, Qt::AltModifier);
  // The check mark changes at once, but the command is posted and arrives with ProcessPosted().
  EXPECT_EQ(dialog.IsItemChecked(110), 1);
  ProcessPosted();
  EXPECT_TRUE(dialog.Has(110, kBnClicked));

  // Nothing while the left Alt is up (a right Alt).
  SetLeftAltDown(false);
  // Called directly, without key events, to show that the refusal lies in the handler: "A" would
  // otherwise press "&Anuluj" and close the dialog.
  EXPECT_FALSE(dialog.HandleAltKey(U'A'));
  EXPECT_TRUE(dialog.isVisible());

  // Alt+A presses "&Anuluj".
  SetLeftAltDown(true);
  KeyClick(edit->Input(), Qt::Key_A, Qt::AltModifier);
  ProcessPosted();
  EXPECT_TRUE(dialog.Has(2, kBnClicked));
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), kMrCancel);
  EXPECT_EQ(dialog.ItemText(101), "");
}

// With no native codes at all an Alt key counts as the left one. The virtual key 0xFFEA is enough
// to make it the right one even without a scan code, AltGr is on the right, and a letter is no
// Alt.
TEST_F(ResDialogTest, AltKeySides) {
  struct Case {
    int key;
    std::uint32_t scan, virtualKey;
    AltSide side;
  };
  const Case cases[] = {
      {Qt::Key_Alt, 64, 0xFFE9, AltSide::Left},  {Qt::Key_Alt, 108, 0xFFEA, AltSide::Right},
      {Qt::Key_Alt, 0, 0, AltSide::Left},        {Qt::Key_Alt, 0, 0xFFEA, AltSide::Right},
      {Qt::Key_AltGr, 108, 0xFE03, AltSide::Right}, {Qt::Key_A, 38, 0x61, AltSide::NotAlt},
  };
  for (const Case& c : cases) EXPECT_EQ(AltKeySide(c.key, c.scan, c.virtualKey), c.side) << c.key << " " << c.scan;
}

TEST_F(ResDialogTest, ValidatorRefusesKeysAndKeepsTheFocus) {
  KitDialog dialog(nullptr, "KIT_TEST");
  auto* edit = dialog.ItemAs<TEditV>(101);
  edit->SetValidator(std::make_unique<TRangeValidator>(1, 10));
  Show(dialog);
  dialog.SetItemText(101, "5");
  edit->SetFocus();
  // Backspace removes the "5". Of the keys that follow, "1" and "2" are taken and "x" is refused
  // with one beep, which leaves "12".
  KeyClick(edit->Input(), Qt::Key_Backspace);
  KeyClicks(edit->Input(), "1x2");
  // 12 is above the limit of 10 and still allowed here: the range is judged when the box is left
  // or OK is pressed, not while typing.
  EXPECT_EQ(dialog.ItemText(101), "12");
  EXPECT_EQ(beeps_, 1);
  EXPECT_EQ(edit->LineEdit()->cursorPosition(), 2);

  // Enter refuses the text as leaving the box does: the validator's
  // message, the value the box had, and the focus stays.
  std::vector<int> codes;
  dialog.OnItem(101, [&](int code) { codes.push_back(code); });
  KeyClick(edit->Input(), Qt::Key_Return);
  EXPECT_TRUE(dialog.Has(1, kBnClicked));
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(messages_.size(), 1u);
  // The text goes back to "5", the value the box held before the typing began, and not to an empty
  // text or to the nearest limit.
  EXPECT_EQ(dialog.ItemText(101), "5");
  EXPECT_EQ(KitControlOf(dialog.focusWidget()), edit);

  // Leaving the box: the same message, the same value kept.
  KeyClicks(edit->Input(), "0");
  // The typed "0" replaces the restored "5" instead of following it, so after a refusal the whole
  // text is open to be typed over.
  EXPECT_EQ(dialog.ItemText(101), "0");
  KeyClick(edit->Input(), Qt::Key_Tab);
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[1], messages_[0]);
  EXPECT_EQ(dialog.ItemText(101), "5");
  EXPECT_EQ(KitControlOf(dialog.focusWidget()), edit);
  // A refused exit must not be reported as a loss of focus, or handlers would work with a value
  // that was not accepted.
  EXPECT_EQ(std::find(codes.begin(), codes.end(), kEnKillFocus), codes.end());

  // With a valid text the box can be left and OK closes.
  KeyClick(edit->Input(), Qt::Key_End);
  KeyClick(edit->Input(), Qt::Key_Backspace);
  KeyClicks(edit->Input(), "7");
  KeyClick(edit->Input(), Qt::Key_Tab);
  EXPECT_EQ(messages_.size(), 2u);
  EXPECT_NE(KitControlOf(dialog.focusWidget()), edit);
  EXPECT_NE(std::find(codes.begin(), codes.end(), kEnKillFocus), codes.end());
  edit->SetFocus();
  KeyClick(edit->Input(), Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), kMrOk);
  EXPECT_EQ(dialog.ItemText(101), "7");
}

// A box the dialog fills with numbers and gives no validator refuses a text
// that is no number with the kit's wrong-character message.
TEST_F(ResDialogTest, NumberBoxKeepsItsValueForATextThatIsNoNumber) {
  struct Case {
    const char* typed;
    bool refused;
  };
  // A lone minus and a second comma are refused. A point, an exponent and an empty text are
  // accepted, so a box can be cleared without a message.
  const Case cases[] = {{"abc", true}, {"1,2,3", true}, {"-", true}, {"2.5", false}, {"-1,5E2", false}, {"", false}};
  for (const Case& c : cases) {
    messages_.clear();
    KitDialog dialog(nullptr, "KIT_TEST");
    Show(dialog);
    // Filling the box through SetItemNumber is what turns the check on; "3,000" is also the value
    // that a refused text falls back to.
    dialog.SetItemNumber(101, 3, 8, 3);
    auto* edit = dialog.ItemAs<TEditV>(101);
    edit->SetFocus();
    // The old number is selected and deleted first, so that the typed text stands alone in the
    // box.
    edit->LineEdit()->selectAll();
    KeyClick(edit->Input(), Qt::Key_Delete);
    KeyClicks(edit->Input(), c.typed);
    KeyClick(edit->Input(), Qt::Key_Return);
    // A refused text keeps the dialog open and brings one message; an accepted one closes it
    // without any.
    EXPECT_EQ(dialog.isVisible(), c.refused) << c.typed;
    EXPECT_EQ(messages_.size(), c.refused ? 1u : 0u) << c.typed;
    if (c.refused) {
      EXPECT_NE(messages_.front().find("Zły znak w łańcuchu."), std::string::npos) << messages_.front();
      EXPECT_EQ(dialog.ItemText(101), "3,000") << c.typed;
    }
  }
  // A box that was never given a number takes any text.
  KitDialog dialog(nullptr, "KIT_TEST");
  // The text is set with SetItemText here, so the box has no number to protect and "abc" passes
  // OK.
  Show(dialog);
  dialog.SetItemText(101, "abc");
  dialog.FocusItem(101);
  KeyClick(dialog.ItemAs<TEditV>(101)->Input(), Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ResDialogTest, ValidatorRewritesTypedText) {
  struct Case {
    const char* picture;
    const char* typed;
    const char* shown;
    int beeps;
  };
  // In "###-####" the dash appears as soon as the third digit is in, and typing "4" next goes
  // behind it. The letter in "12a3" and the third letter for "&&" do not fit the picture, and each
  // costs one beep.
  const Case cases[] = {
      {"###-####", "123", "123-", 0},   // the literal is filled in
      {"###-####", "1234", "123-4", 0},
      {"###-####", "12a3", "123-", 1},
      {"&&", "ab", "AB", 0},            // upper case
      {"&&", "abc", "AB", 1},
  };
  KitDialog dialog(nullptr, "KIT_TEST");
  Show(dialog);
  auto* edit = dialog.ItemAs<TEditV>(101);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + " " + c.typed);
    // The old validator goes before the text is cleared, so the picture of the previous case has
    // no say in the empty text.
    edit->SetValidator(nullptr);
    edit->SetText("");
    edit->SetValidator(std::make_unique<TPXPictureValidator>(c.picture, true));
    edit->SetFocus();
    beeps_ = 0;
    KeyClicks(edit->Input(), QString::fromUtf8(c.typed));
    EXPECT_EQ(edit->Text(), c.shown);
    EXPECT_EQ(beeps_, c.beeps);
    // The cursor must follow characters that the validator put in. Counting bytes works because
    // the expected texts are plain ASCII.
    EXPECT_EQ(edit->LineEdit()->cursorPosition(), static_cast<int>(std::string(c.shown).size()));
  }
}

TEST_F(ResDialogTest, CancelIsNeverRefused) {
  KitDialog dialog(nullptr, "KIT_TEST");
  auto* edit = dialog.ItemAs<TEditV>(101);
  edit->SetValidator(std::make_unique<TRangeValidator>(1, 10));
  Show(dialog);
  edit->SetFocus();
  // 99 breaks the range of 1 to 10, yet both digits are taken while typing. Escape must close the
  // dialog without judging the text, or a user with a bad value could not get out.
  KeyClicks(edit->Input(), "99");
  KeyClick(edit->Input(), Qt::Key_Escape);
  ProcessPosted();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), kMrCancel);
}

TEST_F(ResDialogTest, FreeOnClose) {
  // The third argument makes the dialog delete itself when it closes. It must then live on the
  // heap, and the QPointer turns null once it is gone.
  QPointer<KitDialog> freed = new KitDialog(nullptr, "KIT_TEST", true);
  EXPECT_TRUE(freed->FreeOnClose());
  Show(*freed);
  freed->EndModal(kMrCancel);
  // The deletion is deferred, so it has to be delivered by asking for that type of event; until
  // then the object still exists.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(freed.isNull());

  // The dialog without that argument lives on the stack and must not be deleted by its closing, so
  // the same delivery is expected to do nothing to it.
  KitDialog kept(nullptr, "KIT_TEST");
  Show(kept);
  kept.close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(kept.isVisible());
  // Closing the window counts as Cancel.
  EXPECT_EQ(kept.result(), kMrCancel);
}

TEST_F(ResDialogTest, PlaceWindowAtItem) {
  KitDialog dialog(nullptr, "KIT_TEST");
  auto* drawing = new QWidget;
  // The window takes the place of the item: same parent, same rectangle, and the item is hidden.
  // As a child of the dialog it is deleted together with it.
  dialog.PlaceWindowAtItem(drawing, 104);
  EXPECT_EQ(drawing->parentWidget(), &dialog);
  EXPECT_EQ(drawing->geometry(), dialog.Item(104)->geometry());
  EXPECT_TRUE(dialog.Item(104)->isHidden());
}

// Rows of the static whose pixels differ from the ground, within columns [x0, x1).
std::pair<int, int> InkRows(const QImage& image, int x0, int x1) {
  // The bottom right pixel is taken as the ground, so the static has to be wide enough to leave
  // that corner free of ink.
  const QRgb ground = image.pixel(image.width() - 1, image.height() - 1);
  // Starting values for no ink found: the result is then {height, -1}, and a caller can tell by a
  // negative bottom.
  int top = image.height();
  int bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = std::max(0, x0); x < std::min(x1, image.width()); ++x) {
      if (image.pixel(x, y) != ground) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  return {top, bottom};
}

TEST_F(ResDialogTest, SymbolCharactersInStatics) {
  KitDialog dialog(nullptr, 30122);
  Show(dialog);
  Screenshot(dialog, "D_30122");

  auto* area = dialog.ItemAs<TStaticTextWS>(201);
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->ExtraStyle(), kStaticKitDrawn);
  // The text holds a symbol character, so the kit draws it itself rather than leaving it to the
  // toolkit.
  EXPECT_FALSE(area->SystemDrawn());
  // "&" goes where symbols are; a long text with a symbol is still drawn by the kit.
  EXPECT_EQ(dialog.ItemText(210), "Pole m" + C(178) + ":");
  EXPECT_FALSE(dialog.ItemAs<TStaticTextWS>(211)->SystemDrawn());
  EXPECT_TRUE(dialog.ItemAs<TStaticTextWS>(217)->isHidden());

  // "m" followed by code 178: a small "2" raised above the foot of the "m".
  TStaticTextWS square(nullptr);
  square.setFont(dialog.font());
  square.SetText("m" + C(178));
  // 60 x 20 pixels leave room to the right of the two characters, as InkRows needs for its ground
  // colour.
  square.resize(60, 20);
  const QImage image = square.grab().toImage();
  const QFontMetrics fm(dialog.font());
  const int mWidth = fm.horizontalAdvance('m');
  // The advance of "m" is the column where the second character begins, so the two halves of the
  // picture are measured apart.
  const auto [mTop, mBottom] = InkRows(image, 0, mWidth);
  const auto [twoTop, twoBottom] = InkRows(image, mWidth, image.width());
  // Stops here if one of the characters left no ink, since the comparisons below would mean
  // nothing.
  ASSERT_GE(mBottom, 0);
  ASSERT_GE(twoBottom, 0);
  // Rows count downwards, so a smaller bottom row means higher up: the foot of the "2" has to be
  // more than 2 pixels above that of the "m".
  EXPECT_LT(twoBottom, mBottom - 2);        // raised
  // Height is compared with the "m", a low letter, plus 4 pixels; a "2" of full size would be
  // taller.
  EXPECT_LT(twoBottom - twoTop, mBottom - mTop + 4);  // small
  EXPECT_LE(twoTop, mTop);

  // Code 142 after "N": a small "R" whose foot meets the line's foot.
  TStaticTextWS index(nullptr);
  index.setFont(dialog.font());
  index.SetText("N" + C(142));
  index.resize(60, 20);
  const QImage indexImage = index.grab().toImage();
  const int nWidth = fm.horizontalAdvance('N');
  const auto [nTop, nBottom] = InkRows(indexImage, 0, nWidth);
  const auto [rTop, rBottom] = InkRows(indexImage, nWidth, indexImage.width());
  // The top starts more than 2 pixels below the top of "N" while the foot is at least as low, so
  // the letter is small and set down.
  EXPECT_GT(rTop, nTop + 2);  // lowered
  EXPECT_GE(rBottom, nBottom);
}

TEST_F(ResDialogTest, ShadeIsAGroupBoxOrABevel) {
  SetVisualThemesActive(true);
  {
    KitDialog dialog(nullptr, "KIT_SHADE");
    auto* group = dynamic_cast<TGroupBox*>(dialog.Item(120));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QStringLiteral("Obciążenie"));
    EXPECT_EQ(dialog.findChild<QWidget*>("ID_120_bv"), nullptr);
    const QList<TGroupBox*> groups = dialog.findChildren<TGroupBox*>();
    ASSERT_EQ(groups.size(), 3);
    // The third group comes from an item of id 65535, so it has tag -1, and its text still goes
    // through the symbol conversion.
    EXPECT_EQ(groups[2]->Tag(), -1);
    EXPECT_EQ(groups[2]->Text(), "Pole " + C(162));
    Show(dialog);
    Screenshot(dialog, "KIT_SHADE");
  }
  // The dialog is built anew after the switch, because the choice between group box and bevel
  // shows in which controls were created. The block above ends the first dialog before that.
  SetVisualThemesActive(false);
  SetDialogFont(kMsSansSerif, 8);
  KitDialog dialog(nullptr, "KIT_SHADE");
  auto* bevel = dialog.findChild<TBevel*>("ID_120_bv");
  ASSERT_NE(bevel, nullptr);
  EXPECT_EQ(bevel->Tag(), 120);
  EXPECT_TRUE(bevel->IsFrame());
  // At 8 points a unit is 1.6 pixels: 90 units are 144 and 60 are 96, and the 2 extra pixels make
  // 146 x 98.
  EXPECT_EQ(bevel->geometry(), QRect(10, 10, 146, 98));  // 90 x 60 units, 2 pixels more each way
  // Item 122 also becomes a bevel, but one that is not a frame.
  EXPECT_FALSE(dialog.findChild<TBevel*>("ID_122_bv")->IsFrame());
  // In this mode two controls stand for item 120: Item() gives the caption, which carries the
  // text, and FindControlByTag() gives the bevel.
  auto* caption = dynamic_cast<TStaticTextWS*>(dialog.Item(120));
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->objectName(), "ID_120");
  // The frame's corner is at (10, 10), so 4 and 2 pixels inside give (14, 12).
  EXPECT_EQ(caption->pos(), QPoint(14, 12));  // 4 and 2 pixels inside the corner
  EXPECT_FALSE(caption->autoFillBackground());
  EXPECT_EQ(dialog.FindControlByTag(120), bevel);
  EXPECT_EQ(dialog.ItemText(120), "Obciążenie");
  Show(dialog);
  Screenshot(dialog, "KIT_SHADE_bevel");
}

TEST_F(ResDialogTest, PicturesPanelsAndImages) {
  KitDialog dialog(nullptr, "KIT_PICTURES");
  auto* plain = dialog.ItemAs<TBitBtn>(130);
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(plain->icon().isNull());
  EXPECT_TRUE(plain->isDefault());
  auto* save = dialog.ItemAs<TBitBtn>(113);
  ASSERT_NE(save, nullptr);
  EXPECT_FALSE(save->icon().isNull());
  // Two images share the id 114, so their names get a running number. Looking up the tag gives the
  // first of them.
  auto* first = dialog.findChild<TImage*>("ID_114_0");
  auto* second = dialog.findChild<TImage*>("ID_114_1");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(dialog.Item(114), nullptr);  // images are no items
  EXPECT_EQ(dialog.FindControlByTag(114), first);
  EXPECT_FALSE(first->Picture().isNull());
  // 24 x 12 units at 9 points: 43 x 22 pixels, enlarged to 57 x 29 and 2 pixels lower.
  EXPECT_EQ(first->geometry(), QRect(137, 16, 57, 29));
  EXPECT_NE(dialog.ItemAs<TPanelWS>(131), nullptr);
  EXPECT_EQ(dialog.ItemText(2), "&ZAMKNIJ");
  Show(dialog);
  Screenshot(dialog, "KIT_PICTURES");
}

TEST_F(ResDialogTest, StaticAndPanelPassPressesToTheParent) {
  // Records presses in its own coordinates, which shows whether a child passed the press on and
  // whether the position was converted.
  struct Catcher : QWidget {
    std::vector<QPoint> presses;
    void mousePressEvent(QMouseEvent* e) override { presses.push_back(e->position().toPoint()); }
  } parent;
  auto* label = new TStaticTextWS(&parent);
  label->setGeometry(10, 20, 50, 16);
  auto* panel = new TPanelWS(&parent);
  panel->setGeometry(70, 20, 50, 16);
  parent.show();
  MouseClick(label, Qt::LeftButton, QPoint(3, 4));
  MouseClick(panel, Qt::RightButton, QPoint(5, 6));
  MouseClick(label, Qt::MiddleButton, QPoint(3, 4));
  // (3, 4) in the label at (10, 20) arrives as (13, 24), and (5, 6) in the panel at (70, 20) as
  // (75, 26). The middle button on the label is not passed on, hence two entries.
  EXPECT_EQ(parent.presses, (std::vector<QPoint>{QPoint(13, 24), QPoint(75, 26)}));
}

// ---- Forms ----

TEST_F(ResDialogTest, FormsBelongToTheMainForm) {
  QWidget main;
  QWidget owner;
  SetApplicationMainForm(&main);
  // While a main form is set, the form becomes its child and the owner named in the constructor is
  // not the parent.
  QPointer<TFormKV> form = new TFormKV(&owner);
  EXPECT_EQ(form->parentWidget(), &main);
  EXPECT_TRUE(form->isWindow());
  SetApplicationMainForm(nullptr);
  QPointer<TFormKV> plain = new TFormKV(&owner);
  EXPECT_EQ(plain->parentWidget(), &owner);
  delete plain;
  // A form still goes with its owner.
  auto* owner2 = new QWidget;
  SetApplicationMainForm(&main);
  QPointer<TFormKV> owned = new TFormKV(owner2);
  // The form is a child of main here, so Qt would not delete it along with owner2. The form has to
  // follow its owner by itself, and does so through a deferred delete.
  delete owner2;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(owned.isNull());
  // Cleared before main leaves its scope, since the setting outlives this test and would point at
  // a window that is gone.
  SetApplicationMainForm(nullptr);
  delete form;
}

// A form with controls in the cases the font code tells apart: controls that inherit the form's
// font, a label with a face of its own, and a combo box. The form owns the controls, so nothing
// needs deleting. The 7 points set here are a size neither test asks for, which makes an untouched
// control easy to see.
struct FontForm {
  TFormKVF form;
  QLabel* label;
  QLabel* ownFaceLabel;
  QPushButton* button;
  QLineEdit* edit;
  QComboBox* combo;

  FontForm() {
    QFont designed(QStringLiteral("DejaVu Sans"));
    designed.setPointSize(7);
    form.setFont(designed);
    label = new QLabel(QStringLiteral("Etykieta"), &form);
    ownFaceLabel = new QLabel(QStringLiteral("Własna"), &form);
    QFont own(QStringLiteral("DejaVu Serif"));
    own.setPointSize(7);
    ownFaceLabel->setFont(own);
    button = new QPushButton(QStringLiteral("Przycisk"), &form);
    edit = new QLineEdit(&form);
    combo = new QComboBox(&form);
  }
};

TEST_F(ResDialogTest, FormFontOnANarrowScreen) {
  // 1300 pixels and nothing stored: "MS Sans Serif" 9 keeps the designed faces.
  SetDialogFont(kMsSansSerif, 9);
  // The form is built after the dialog font is set, but the font is applied by show(), as the
  // second show below proves with a changed size.
  FontForm f;
  f.form.show();
  EXPECT_EQ(f.form.font().family(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(f.label->font().family(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(f.ownFaceLabel->font().family(), QStringLiteral("DejaVu Serif"));
  for (QWidget* w : std::initializer_list<QWidget*>{f.label, f.ownFaceLabel, f.button, f.edit}) {
    EXPECT_EQ(w->font().pointSize(), 9) << w->metaObject()->className();
  }
  // The combo box is not given the size on its own; it follows the form, which still has the
  // designed 7 points.
  EXPECT_EQ(f.combo->font().pointSize(), 7);
  // Every show puts the size in again.
  f.form.hide();
  // The font changes while the form is hidden, and the next show replaces the 9 points put in by
  // the first one.
  SetDialogFont(kMsSansSerif, 12);
  f.form.show();
  EXPECT_EQ(f.button->font().pointSize(), 12);
  EXPECT_EQ(f.button->font().family(), QStringLiteral("DejaVu Sans"));
}

TEST_F(ResDialogTest, FormFontOnAWideScreen) {
  // With a font other than "MS Sans Serif" the face changes as well as the size: controls that had
  // the form's designed face take the new one.
  SetDialogFont("Liberation Sans", 11);  // an icon-title font
  FontForm f;
  f.form.show();
  EXPECT_EQ(f.form.font().family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(f.label->font().family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(f.ownFaceLabel->font().family(), QStringLiteral("DejaVu Serif"));  // a face of its own stays
  EXPECT_EQ(f.ownFaceLabel->font().pointSize(), 11);
  EXPECT_EQ(f.button->font().family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(f.edit->font().pointSize(), 11);
  EXPECT_EQ(f.combo->font().family(), QStringLiteral("Liberation Sans"));  // follows the form
}

}  // namespace
}  // namespace framecalc::kernel

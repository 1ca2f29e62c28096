/*
 * Drives the kernel's standard dialogs (question box, input box, project and file dialogs) with
 * synthetic mouse and key events and checks what they show, return and store. The fixture builds a
 * small tree of projects in a temporary folder, captures message boxes as strings and puts the
 * changed global state back afterwards. Most dialogs are shown without blocking and driven step by
 * step; where a dialog runs its own event loop, the actions are queued with WhenShown before the
 * call that opens it. The file dialogs take a path string that serves as input and output: it
 * arrives with a folder and mask or name, and after OK holds the choice.
 */
#include "framecalc/kernel/ui/std_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framecalc/kernel/dialog_font.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/project_ini.h"
#include "framecalc/kernel/ui/kit_buttons.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/ui/kit_lists.h"
#include "framecalc/kernel/validators.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/testing/temp_dir.h"

namespace framecalc::kernel {
namespace {

namespace fs = std::filesystem;

// Copies byte by byte because u8string() gives a std::u8string from C++20 on, which does not
// convert to std::string. The result is UTF-8 whatever the platform's narrow encoding, so names
// such as "Przykłady" compare equal to the literals in the tests.
std::string Str(const fs::path& p) {
  const auto s = p.u8string();
  return std::string(s.begin(), s.end());
}

// Unlike exec(), show() returns at once, so the test can act on the dialog line by line.
// Processing the events lets pending show and layout work finish before positions are read or
// clicks sent.
void Show(QDialog& dialog) {
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  QApplication::processEvents();
}

void Screenshot(QWidget& widget, const QString& name) { EXPECT_TRUE(platform::testing::SaveScreenshot(&widget, name)); }

// Runs `act` on the next modal dialog of type D once it is shown.
template <class D>
void WhenShown(std::function<void(D*)> act) {
  // The zero timer fires when an event loop next runs, so this must be called before the exec() or
  // click that opens the dialog. `act` is copied into the timer, but what it captures by reference
  // must still be alive when the dialog runs.
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no such dialog is shown";
      // Closing the unexpected dialog ends its event loop; otherwise the blocking call that opened
      // it would not return and the test would hang instead of failing.
      if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget())) other->reject();
      return;
    }
    act(dialog);
  });
}

// Mouse and keys as the user gives them.
void Mouse(QWidget* widget, QEvent::Type type, QPoint at) {
  // Qt reports the buttons held after the event: a release leaves none, while a press or double
  // click still has the left one down.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
  // sendEvent delivers synchronously and does not take ownership, so the event can live on the
  // stack and its effects can be checked as soon as the helper returns.
  QApplication::sendEvent(widget, &event);
}

// Without a point the click lands in the widget's centre. A null widget is a fatal failure here,
// but that leaves just this helper; the calling test goes on.
void Click(QWidget* widget, std::optional<QPoint> at = std::nullopt, bool twice = false) {
  ASSERT_NE(widget, nullptr);
  const QPoint p = at.value_or(widget->rect().center());
  Mouse(widget, QEvent::MouseButtonPress, p);
  Mouse(widget, QEvent::MouseButtonRelease, p);
  if (twice) {
    // Qt's order for a double click is press, release, double click, release. The first pair
    // selects the line, so the double click acts on a line that is already current.
    Mouse(widget, QEvent::MouseButtonDblClick, p);
    Mouse(widget, QEvent::MouseButtonRelease, p);
  }
}

// The events go straight to the given widget, so it must be the one that handles the key, such as
// the inner input of an edit box and not its frame.
void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(widget, &release);
}

// A click on the line of a list box that reads `text`, as a user makes it.
void ClickLine(TResDialog& dialog, int id, const std::string& text, bool twice = false) {
  auto* list = dialog.ItemAs<TListBoxWS>(id);
  ASSERT_NE(list, nullptr);
  // Exactly one line must match: a missing line would leave nothing to click, and a duplicate
  // would make the choice ambiguous.
  const auto found = list->findItems(QString::fromStdString(text), Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << text;
  // Item rectangles are in viewport coordinates, and the viewport is the widget that receives the
  // mouse in a Qt item view, so both must refer to it and not to the list.
  Click(list->viewport(), list->visualItemRect(found.front()).center(), twice);
}

// Replaces the text of an edit box by typing.
void Type(TResDialog& dialog, int id, const QString& text) {
  auto* edit = dialog.ItemAs<TEditV>(id);
  ASSERT_NE(edit, nullptr);
  edit->SetFocus();
  // Ctrl+A and Delete empty the box first, so the typed text replaces the old one. With an empty
  // `text` the box is simply left blank.
  Key(edit->Input(), Qt::Key_A, Qt::ControlModifier);
  Key(edit->Input(), Qt::Key_Delete);
  // Key code 0 is enough because the edit inserts the event's text. Sending one character at a
  // time lets length limits act as they do for a user: "1234" typed into a box for three
  // characters ends as "123".
  for (const QChar c : text) Key(edit->Input(), 0, Qt::NoModifier, QString(c));
}

// Item 1 is the OK button in the templates, as EveryTemplateHasItsItems checks.
void PressOk(TResDialog& dialog) { Click(dialog.Item(1)); }

// Gives each test a fresh folder of projects, a recorder for message boxes and the preview option
// switched on. The presenter and the options are global to the process, so they are saved in SetUp
// and restored in TearDown.
class StdDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDialogFont(kMsSansSerif, 9);
    // Answers OK at once in place of a modal box, so no test blocks on one. Each box becomes a
    // string of the form "caption: text", with " (error)" added for the error icon.
    oldPresenter_ = SetMessageBoxPresenter([this](const std::string& caption, const std::string& text, unsigned flags) {
      // The icon is a field within the flags, so it is masked out and compared as a whole instead
      // of being tested as a single bit.
      boxes_.push_back(caption + ": " + text + ((flags & kMbIconMask) == kMbIconError ? " (error)" : ""));
      return kIdOk;
    });
    // The copy must be taken before the preview option is changed on the next line, or TearDown
    // would restore the changed value.
    oldOptions_ = Parametry2D();
    SetPreviewOption(true);

    // Projekty/Przykłady with a record and three files, Projekty/Hala without.
    folder_ = Str(dir_ / "Projekty") + "/";
    fs::create_directories(dir_ / "Projekty" / "Przykłady");
    fs::create_directories(dir_ / "Projekty" / "Hala");
    // rama.kvs has another extension and must stay out of the *.kvt lists; łuk.kvt starts with a
    // letter beyond ASCII, which tests the sort order and the encoding of names.
    for (const char* name : {"rama.kvt", "belka.kvt", "rama.kvs", "łuk.kvt"})
      std::ofstream(dir_ / "Projekty" / "Przykłady" / name) << "x";
    std::ofstream(dir_ / "Projekty" / "Hala" / "hala.kvt") << "x";
    // Tests rely on this record for the texts of items 201 and 202, so a failed write stops the
    // test here.
    ASSERT_TRUE(WriteProjectRecord(dir_ / "Projekty" / "Przykłady", {"Jan Kowalski", "Przykłady obliczeń"}));
  }
  // Runs even when a test stops at a failed ASSERT. The presenter captured `this`, so leaving it
  // installed would keep a pointer to a destroyed fixture.
  void TearDown() override {
    SetMessageBoxPresenter(oldPresenter_);
    SetParametry2D(oldOptions_);
  }

  static void SetPreviewOption(bool on) {
    // Changes a copy and writes it back whole, so the other options keep their values.
    Parametry2DModel options = Parametry2D();
    options.PodgladPlikow.SetChecked(on);
    SetParametry2D(options);
  }

  // Ends in a slash so a mask or file name can be appended directly: Project("Hala") + "hala.kvt"
  // is the full path of the file.
  std::string Project(const std::string& project) const { return folder_ + project + "/"; }

  platform::testing::TempDir dir_;
  std::string folder_;
  // One entry per message box, in order of appearance. An empty vector proves that a refusal was
  // silent.
  std::vector<std::string> boxes_;

 private:
  MessageBoxPresenter oldPresenter_;
  Parametry2DModel oldOptions_;
};

// ---------------------------------------------------------------- templates

TEST_F(StdDialogsTest, EveryTemplateHasItsItems) {
  struct Expected {
    const char* Caption;
    std::set<int> Ids;
  };
  const std::set<int> record = {201, 202, 203, 204};
  // Takes `a` by value, so the shared `record` set stays as it is. For 32512, ten ids joined with
  // the four of the record make fourteen.
  auto with = [](std::set<int> a, const std::set<int>& b) {
    a.insert(b.begin(), b.end());
    return a;
  };
  const std::map<int, Expected> templates = {
      {32511, {"Zapisz Plik Jako", with({1, 2, 100, 101, 102, 103}, record)}},
      {32512, {"Otwórz Plik", with({1, 2, 100, 101, 102, 103, 104, 301, 302, 1000}, record)}},
      {32513, {"Zapisz jako", with({1, 2, 100, 101, 102, 103, 110, 111}, record)}},
      {32514, {"", {1, 2, 100, 101}}},
      {32518, {"Pobierz szablon", {1, 2, 100, 101, 102, 103, 104, 204, 1000}}},
      {32520, {"Otwórz Plik", with({1, 2, 101, 102, 103, 104, 301, 302, 1000}, record)}},
      {32522, {"Otwórz Plik", with({1, 2, 101, 102, 103, 104, 110, 301, 302, 1000}, record)}},
      {32523, {"Zapisz jako", with({1, 2, 100, 101, 102, 103, 110, 111}, record)}},
      {32524, {"Wybierz projekt", {1, 2, 101, 102, 103, 110, 111, 201, 202}}},
      {32525, {"Nowy projekt", {1, 2, 100, 101, 103, 201, 202}}},
  };
  for (const auto& [number, expected] : templates) {
    SCOPED_TRACE(number);
    TResDialog dialog(nullptr, number);
    EXPECT_EQ(dialog.objectName().toStdString(), "D_" + std::to_string(number));
    EXPECT_EQ(dialog.windowTitle().toStdString(), expected.Caption);
    // Collects the positive tags of the dialog's direct children; children that are not kit
    // controls give a null cast and are skipped. Comparing whole sets catches a surplus item as
    // well as a missing one.
    std::set<int> ids;
    for (QObject* child : dialog.children()) {
      if (auto* kit = dynamic_cast<KitControl*>(child); kit && kit->Tag() > 0) ids.insert(kit->Tag());
    }
    EXPECT_EQ(ids, expected.Ids);
    // Ids alone do not show what kind of control stands behind them, so the check box and the
    // lists are also looked up by type.
    if (expected.Ids.count(104)) {
      EXPECT_NE(dialog.ItemAs<TCheckBoxWS>(104), nullptr);
    }
    for (int list : {102, 103}) {
      if (expected.Ids.count(list)) {
        EXPECT_NE(dialog.ItemAs<TListBoxWS>(list), nullptr) << list;
      }
    }
  }
  // The kit turns "OK" and "Anuluj" into buttons with Alt keys.
  TResDialog input(nullptr, kDlgInput);
  EXPECT_EQ(input.ItemText(1), "&OK");
  EXPECT_EQ(input.ItemText(2), "&Anuluj");
  // The template dialog keeps its name edit out of sight.
  TResDialog templ(nullptr, kDlgTemplate);
  EXPECT_GE(templ.Item(100)->x(), templ.width());
}

// ------------------------------------------------------------- question box

TEST_F(StdDialogsTest, QuestionBoxesAnswerTheirButtons) {
  struct Case {
    const char* Template;
    int Pressed;
  };
  for (const Case c : {Case{"MESSAGE2", 21}, Case{"MESSAGE2_", 22}, Case{"MESSAGE3", 2}}) {
    SCOPED_TRACE(c.Template);
    TMessageBoxAW box(nullptr, c.Template, "Wymiarowanie",
                      "Wymiarować przy aktywnych obciążeniach czy przy wszystkich?", "Aktywne", "Wszystkie");
    // Must be queued before exec(), which blocks until the click inside the callback closes the
    // box. The reference to `c` stays valid because exec() returns within the same pass of the
    // loop.
    WhenShown<TMessageBoxAW>([&](TMessageBoxAW* shown) {
      EXPECT_EQ(shown->windowTitle(), "Wymiarowanie");
      EXPECT_EQ(shown->ItemText(100), "Wymiarować przy aktywnych obciążeniach czy przy wszystkich?");
      EXPECT_EQ(shown->ItemText(21), "Aktywne");
      EXPECT_EQ(shown->ItemText(22), "Wszystkie");
      Screenshot(*shown, c.Template);
      Click(shown->Item(c.Pressed));
    });
    // The result of exec() is the id of the pressed item, which is how a caller tells the answers
    // apart.
    EXPECT_EQ(box.exec(), c.Pressed);
  }
  // The other order: button 22 stands left of button 21.
  TMessageBoxAW swapped(nullptr, "MESSAGE2_", "", "", "a", "b");
  EXPECT_LT(swapped.Item(22)->x(), swapped.Item(21)->x());
  // Three buttons: Escape is "Anuluj".
  TMessageBoxAW three(nullptr, "MESSAGE3", "", "", "a", "b");
  WhenShown<TMessageBoxAW>([](TMessageBoxAW* shown) { Key(shown, Qt::Key_Escape); });
  EXPECT_EQ(three.exec(), 2);
}

// ---------------------------------------------------------------- input box

TEST_F(StdDialogsTest, InputBoxReturnsTheTextOnOkOnly) {
  std::string text = "12";
  // `text` supplies the initial value and receives the new one on OK. The 4 is a buffer size in
  // bytes with room for the terminator, and the validator accepts 1 to 100.
  TInputDialog dialog(nullptr, "Liczba prętów", "Podaj liczbę prętów:", text, 4,
                      std::make_unique<TRangeValidator>(1, 100));
  Show(dialog);
  EXPECT_EQ(dialog.windowTitle(), "Liczba prętów");
  EXPECT_EQ(dialog.ItemText(100), "Podaj liczbę prętów:");
  EXPECT_EQ(dialog.ItemText(101), "12");
  Screenshot(dialog, "32514");

  // Three characters fit a buffer of four bytes.
  Type(dialog, 101, "1234");
  EXPECT_EQ(dialog.ItemText(101), "123");
  // Out of range: OK leaves the box open and the caller's text alone.
  Key(dialog.ItemAs<TEditV>(101)->Input(), Qt::Key_Return);
  // The box holds "123", which is above the validator's limit of 100, so Return must neither close
  // the dialog nor write to `text`.
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(text, "12");

  // 45 lies within 1 to 100, so the same key now closes the box and stores the text.
  Type(dialog, 101, "45");
  Key(dialog.ItemAs<TEditV>(101)->Input(), Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), kMrOk);
  EXPECT_EQ(text, "45");

  std::string kept = "7";
  TInputDialog cancelled(nullptr, "", "", kept, 10);
  Show(cancelled);
  Type(cancelled, 101, "8");
  Click(cancelled.Item(2));
  EXPECT_EQ(cancelled.result(), kMrCancel);
  EXPECT_EQ(kept, "7");
}

// --------------------------------------------------------- the file dialogs

TEST_F(StdDialogsTest, OpenTaskListsProjectsFilesAndTheRecord) {
  // The folder part picks the project and the mask filters its files; the same string receives the
  // chosen path on OK.
  std::string path = Project("Przykłady") + "*.kvt";
  TFileDialogPrj dialog(nullptr, kDlgOpenTask, path);
  Show(dialog);
  EXPECT_EQ(dialog.ItemStrings(103), (std::vector<std::string>{"Hala", "Przykłady"}));
  // Index 1 is "Przykłady", taken from the path's folder.
  EXPECT_EQ(dialog.ItemSelection(103), 1);
  // In the order of the characters' numbers, as the system's folders list them.
  EXPECT_EQ(dialog.ItemStrings(102), (std::vector<std::string>{"belka.kvt", "rama.kvt", "łuk.kvt"}));
  // A mask names no file, so nothing is selected in the file list.
  EXPECT_EQ(dialog.ItemSelection(102), -1);
  EXPECT_EQ(dialog.ItemText(101), folder_);
  EXPECT_EQ(dialog.ItemText(201), "Jan Kowalski");
  EXPECT_EQ(dialog.ItemText(202), "Przykłady obliczeń");
  // Opening a task shows the record without letting it be edited; the save dialog enables the same
  // items.
  for (int id : {201, 202, 203, 204}) EXPECT_FALSE(dialog.Item(id)->isEnabled()) << id;
  // The preview stands where static 1000 was.
  ASSERT_NE(dialog.Preview(), nullptr);
  EXPECT_FALSE(dialog.Item(1000)->isVisible());
  EXPECT_EQ(dialog.Preview()->geometry(), dialog.Item(1000)->geometry());
  EXPECT_EQ(dialog.IsItemChecked(104), 1);
  // The comment is grey on white.
  EXPECT_EQ(dialog.Item(204)->palette().color(QPalette::Text), QColor(128, 128, 128));

  ClickLine(dialog, 102, "rama.kvt");
  EXPECT_EQ(dialog.PreviewPath(), Project("Przykłady") + "rama.kvt");
  Screenshot(dialog, "32522");

  // Another project: its files, its (missing) record, and no name yet, so OK waits.
  ClickLine(dialog, 103, "Hala");
  EXPECT_EQ(dialog.ItemStrings(102), std::vector<std::string>{"hala.kvt"});
  EXPECT_EQ(dialog.ItemText(201), "");
  EXPECT_EQ(dialog.ItemText(202), "");
  PressOk(dialog);
  EXPECT_TRUE(dialog.isVisible());
  // A refused OK must leave the caller's path untouched, although another project is already
  // selected in the dialog.
  EXPECT_EQ(path, Project("Przykłady") + "*.kvt");

  // A double click chooses the file.
  ClickLine(dialog, 102, "hala.kvt", true);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), kMrOk);
  EXPECT_EQ(path, Project("Hala") + "hala.kvt");
}

TEST_F(StdDialogsTest, MissingProjectFolderShowsEmptyListsAndRecord) {
  std::string path = Project("Brak") + "*.kvt";
  TFileDialogPrj dialog(nullptr, kDlgOpenTask, path);
  Show(dialog);
  EXPECT_EQ(dialog.ItemSelection(103), -1);
  EXPECT_EQ(dialog.ItemCount(102), 0);
  EXPECT_EQ(dialog.ItemText(201), "");

  // Here the projects folder itself is missing, not just the project, so both lists must come up
  // empty.
  std::string nowhere = Str(dir_ / "Nigdzie") + "/Projekt/*.kvt";
  TFileDialogPrj empty(nullptr, kDlgOpenTask, nowhere);
  Show(empty);
  EXPECT_EQ(empty.ItemCount(103), 0);
  EXPECT_EQ(empty.ItemCount(102), 0);
  EXPECT_EQ(empty.ItemText(202), "");
}

TEST_F(StdDialogsTest, PreviewSwitchedOffStaysOff) {
  std::string path = Project("Przykłady") + "rama.kvt";
  {
    // The inner scope destroys this dialog before the next one is built, so the switched-off state
    // can only come from the stored options.
    TFileDialogPrj dialog(nullptr, kDlgOpenTask, path);
    Show(dialog);
    // belka.kvt is at 0 and rama.kvt at 1.
    EXPECT_EQ(dialog.ItemSelection(102), 1);  // the current name is selected
    // Puts text into these items first, so finding them empty after the click proves they were
    // cleared. Item 201 is left out because the project's data must stay.
    for (int id : {301, 302, 203, 204}) dialog.SetItemText(id, "x");
    Click(dialog.Item(104));
    EXPECT_EQ(dialog.Preview(), nullptr);
    EXPECT_EQ(dialog.IsItemChecked(104), 0);
    for (int id : {301, 302, 203, 204}) EXPECT_EQ(dialog.ItemText(id), "") << id;
    EXPECT_EQ(dialog.ItemText(201), "Jan Kowalski");
    EXPECT_FALSE(Parametry2D().PodgladPlikow.Checked());
    // Without a preview the record stands on light grey.
    EXPECT_EQ(dialog.Item(201)->palette().color(QPalette::Base), QColor(192, 192, 192));
    Screenshot(dialog, "32522_bez_podgladu");
  }
  TFileDialogPrj next(nullptr, kDlgOpenTask, path);
  Show(next);
  EXPECT_EQ(next.Preview(), nullptr);
  EXPECT_EQ(next.IsItemChecked(104), 0);
  // Switched on again in the open dialog.
  Click(next.Item(104));
  ASSERT_NE(next.Preview(), nullptr);
  EXPECT_EQ(next.Preview()->geometry(), next.Item(1000)->geometry());
  EXPECT_TRUE(Parametry2D().PodgladPlikow.Checked());
  EXPECT_NE(next.Item(201)->palette().color(QPalette::Base), QColor(192, 192, 192));

  // The copy dialog can only switch it off.
  SetPreviewOption(false);
  TFileDialogPrj copy(nullptr, kDlgOpenFile, path);
  Show(copy);
  // The option was set to off before this dialog was built, so its box starts unchecked, and a
  // click must neither check it nor create a preview.
  Click(copy.Item(104));
  EXPECT_EQ(copy.Preview(), nullptr);
  EXPECT_EQ(copy.IsItemChecked(104), 0);
}

TEST_F(StdDialogsTest, InstalledPreviewDrawsTheSelectedFile) {
  std::vector<std::string> made;
  // Replaces the global factory with one that records the path seen at each call. The lambda holds
  // a reference to `made`, so the old factory is put back right after the dialog is shown.
  const TaskPreviewFactory old = SetTaskPreviewFactory([&](TFileDialogPrj& dialog) {
    made.push_back(dialog.PreviewPath());
    // With the dialog as parent, Qt deletes the widget together with it.
    auto* preview = new QWidget(&dialog);
    preview->setObjectName("TestPreview");
    return preview;
  });
  std::string path = Project("Przykłady") + "belka.kvt";
  TFileDialogPrj dialog(nullptr, kDlgTemplate, path);
  Show(dialog);
  SetTaskPreviewFactory(old);
  // One entry shows the factory ran once. At that point the path has no extension, while after a
  // click on a line it carries the full file name.
  EXPECT_EQ(made, std::vector<std::string>{Project("Przykłady") + "belka"});
  ASSERT_NE(dialog.Preview(), nullptr);
  EXPECT_EQ(dialog.Preview()->objectName(), "TestPreview");
  ClickLine(dialog, 102, "łuk.kvt");
  EXPECT_EQ(dialog.PreviewPath(), Project("Przykłady") + "łuk.kvt");
  EXPECT_EQ(dialog.ItemText(100), "łuk.kvt");  // the hidden name edit follows
  PressOk(dialog);
  EXPECT_EQ(path, Project("Przykłady") + "łuk.kvt");
}

TEST_F(StdDialogsTest, TemplateAndCopyDialogsScreenshots) {
  std::string templ = Project("Przykłady") + "*.kvt";
  TFileDialogPrj dialog(nullptr, kDlgTemplate, templ);
  Show(dialog);
  dialog.SetItemText(204, "Rama portalowa z dwoma słupami i ryglem.");
  EXPECT_FALSE(dialog.Item(204)->isEnabled());
  Screenshot(dialog, "32518");

  std::string copy = Project("Przykłady") + "*.kvt";
  TFileDialogPrj copyDialog(nullptr, kDlgOpenFile, copy);
  Show(copyDialog);
  // The name edit shows the name part without its extension, so "*.kvt" appears as "*".
  EXPECT_EQ(copyDialog.ItemText(100), "*");
  Screenshot(copyDialog, "32512");
  // A mask is no name.
  PressOk(copyDialog);
  EXPECT_TRUE(copyDialog.isVisible());
  Type(copyDialog, 100, "rama.kvt");
  PressOk(copyDialog);
  EXPECT_FALSE(copyDialog.isVisible());
  EXPECT_EQ(copy, Project("Przykłady") + "rama.kvt");

  // The templates framecalc does not open still build.
  for (int number : {kDlgSaveFileAs, kDlgSaveAsReadOnly, kDlgOpenProjectFile}) {
    // Each dialog gets its own path string, since the string is also where the dialog writes its
    // result.
    std::string p = Project("Przykłady") + "*.kvt";
    TFileDialogPrj other(nullptr, number, p);
    Show(other);
    Screenshot(other, QString::number(number));
  }
}

TEST_F(StdDialogsTest, SaveAsStoresTheRecordAndTheTaskTexts) {
  // Passed by pointer: the dialog fills items 100, 203 and 204 from these texts and writes
  // position and comment back on OK.
  TaskTexts task{"rama", "Poz. 1.2", "Stary komentarz"};
  std::string path = Project("Przykłady") + "*.kvt";
  TFileDialogPrj dialog(nullptr, kDlgSaveTaskAs, path, {}, &task);
  Show(dialog);
  // The name comes from the task, not from the "*" of the path's mask.
  EXPECT_EQ(dialog.ItemText(100), "rama");
  EXPECT_EQ(dialog.ItemText(203), "Poz. 1.2");
  EXPECT_EQ(dialog.ItemText(204), "Stary komentarz");
  EXPECT_EQ(dialog.ItemText(201), "Jan Kowalski");
  for (int id : {201, 202, 203, 204}) EXPECT_TRUE(dialog.Item(id)->isEnabled()) << id;
  EXPECT_EQ(dialog.Item(102)->palette().color(QPalette::Text), QColor(128, 128, 128));
  Screenshot(dialog, "32523");

  Type(dialog, 100, "rama*");
  PressOk(dialog);
  EXPECT_TRUE(dialog.isVisible());
  // A name containing a mask character is refused silently; the dialog just stays open.
  EXPECT_TRUE(boxes_.empty());

  // A name beyond 100 characters is refused with a word, not cut.
  const QString long264 = QString(264, QChar(u'ż'));
  Type(dialog, 100, long264);
  // Both sizes count UTF-8 bytes: 264 letters of two bytes each give 528. Equality shows that the
  // edit took the whole name, leaving the refusal to OK.
  EXPECT_EQ(dialog.ItemText(100).size(), long264.toStdString().size());
  PressOk(dialog);
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("Nazwa jest zbyt długa: najwyżej 100 znaków."), std::string::npos) << boxes_[0];
  boxes_.clear();

  // Sixty characters are typed, but the record keeps 40, ending after "łącznikiem". The count is
  // in characters, not bytes: with its two Polish letters the stored text takes 42 bytes.
  const QString sixty = QString("Przebudowa hali magazynowej z łącznikiem i zapleczem socjalnym").left(60);
  Type(dialog, 100, "nowa rama");
  Type(dialog, 202, sixty);
  Type(dialog, 203, "Pozycja 4.1 - rama główna hali magazynowej");
  Type(dialog, 204, "");
  PressOk(dialog);
  EXPECT_FALSE(dialog.isVisible());
  // The name is returned as typed, with no extension added.
  EXPECT_EQ(path, Project("Przykłady") + "nowa rama");
  const ProjectRecord record = ReadProjectRecord(dir_ / "Projekty" / "Przykłady");
  EXPECT_EQ(record.Projektant, "Jan Kowalski");
  EXPECT_EQ(record.Projekt, "Przebudowa hali magazynowej z łącznikiem");
  // The typed position has 42 characters and loses its last two, again leaving 40.
  EXPECT_EQ(task.Position, "Pozycja 4.1 - rama główna hali magazynow");
  EXPECT_EQ(task.Comment, "");
}

TEST_F(StdDialogsTest, SaveAsWithoutAProjectSaysSo) {
  std::string path = Project("nie_ma") + "*.kvt";  // a project that is not there: none selected
  TFileDialogPrj dialog(nullptr, kDlgSaveTaskAs, path);
  Show(dialog);
  ASSERT_EQ(dialog.ItemSelection(103), -1);
  // A valid name is typed first, so the missing project is the one reason left for OK to refuse.
  Type(dialog, 100, "rama");
  PressOk(dialog);
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("Nie wybrano projektu."), std::string::npos) << boxes_[0];
  ClickLine(dialog, 103, "Przykłady");
  PressOk(dialog);
  EXPECT_FALSE(dialog.isVisible());
  // Selecting a project after the refusal keeps the typed name, so the second OK succeeds without
  // typing it again.
  EXPECT_EQ(path, Project("Przykłady") + "rama");
}

TEST_F(StdDialogsTest, ChooseProjectNeedsNoFileName) {
  std::string path = Project("Hala") + "*.kvt";
  TFileDialogPrj dialog(nullptr, kDlgChooseProject, path);
  Show(dialog);
  // The file list is filled for information but disabled, because the choice here is a project.
  EXPECT_FALSE(dialog.Item(102)->isEnabled());
  EXPECT_EQ(dialog.ItemStrings(102), std::vector<std::string>{"hala.kvt"});
  ClickLine(dialog, 103, "Przykłady");
  EXPECT_EQ(dialog.ItemText(202), "Przykłady obliczeń");
  Screenshot(dialog, "32524");
  PressOk(dialog);
  EXPECT_FALSE(dialog.isVisible());
  // The result is the project's folder with a trailing slash and no mask or file name.
  EXPECT_EQ(path, Project("Przykłady"));
}

TEST_F(StdDialogsTest, NewProjectMakesTheFolderAndItsRecord) {
  std::string path = Project("Przykłady") + "*.kvt";
  TFileDialogPrj dialog(nullptr, kDlgChooseProject, path);
  Show(dialog);
  // Button 111 opens a second dialog that runs inside the click, so its handling has to be queued
  // before that click is sent.
  WhenShown<TFileDialogPrj>([this](TFileDialogPrj* nested) {
    EXPECT_EQ(nested->TemplateNumber(), kDlgNewProject);
    EXPECT_EQ(nested->ItemText(101), folder_);
    EXPECT_EQ(nested->ItemStrings(103), (std::vector<std::string>{"Hala", "Przykłady"}));
    EXPECT_EQ(nested->Item(103)->palette().color(QPalette::Text), QColor(128, 128, 128));
    Type(*nested, 100, "Nowa hala");
    Type(*nested, 201, "Anna Nowak");
    Type(*nested, 202, "Hala sportowa");
    Screenshot(*nested, "32525");
    PressOk(*nested);
  });
  Click(dialog.Item(111));
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(fs::is_directory(dir_ / "Projekty" / "Nowa hala"));
  EXPECT_EQ(ReadProjectRecord(dir_ / "Projekty" / "Nowa hala"), (ProjectRecord{"Anna Nowak", "Hala sportowa"}));
  // The outer dialog has read the folder again: the new project stands in sorted order at index 1,
  // is selected and shows its record.
  EXPECT_EQ(dialog.ItemStrings(103), (std::vector<std::string>{"Hala", "Nowa hala", "Przykłady"}));
  EXPECT_EQ(dialog.ItemSelection(103), 1);
  EXPECT_EQ(dialog.ItemText(201), "Anna Nowak");
  EXPECT_EQ(dialog.ItemCount(102), 0);
  PressOk(dialog);
  EXPECT_EQ(path, Project("Nowa hala"));

  // A project of an existing name: the error box, and nothing is touched.
  std::string again = Project("Przykłady") + "*.kvt";
  TFileDialogPrj second(nullptr, kDlgSaveTaskAs, again);
  Show(second);
  WhenShown<TFileDialogPrj>([](TFileDialogPrj* nested) {
    Type(*nested, 100, "Hala");
    Type(*nested, 202, "Inny tytuł");
    PressOk(*nested);
  });
  Click(second.Item(111));
  // Comparing the whole vector proves that this was the single box in the test. The text carries
  // the full path of the existing folder.
  EXPECT_EQ(boxes_, std::vector<std::string>{"Framecalc: Katalog \"" + folder_ + "Hala\" już istnieje! (error)"});
  // Hala had no record to begin with, so a record file here would mean that the refused dialog had
  // still written "Inny tytuł".
  EXPECT_FALSE(fs::exists(dir_ / "Projekty" / "Hala" / kProjectIniName));
  EXPECT_EQ(second.ItemStrings(103)[second.ItemSelection(103)], "Przykłady");
}

TEST_F(StdDialogsTest, FolderButtonBrowsesForTheProjectsFolder) {
  // A second projects folder outside Projekty, with one project and one file to reach after
  // browsing.
  fs::create_directories(dir_ / "Inne" / "Most");
  std::ofstream(dir_ / "Inne" / "Most" / "most.kvt") << "x";
  std::string path = Project("Przykłady") + "*.kvt";
  TFileDialogPrj dialog(nullptr, kDlgOpenTask, path);
  Show(dialog);
  // Filled by reference inside the callback and checked after the click returns, when the browser
  // is closed.
  QString title, start;
  WhenShown<QFileDialog>([&](QFileDialog* browser) {
    title = browser->windowTitle();
    start = browser->directory().absolutePath();
    EXPECT_EQ(browser->fileMode(), QFileDialog::Directory);
    browser->selectFile(QString::fromStdString(Str(dir_ / "Inne")));
    // accept() is protected in QFileDialog but public in QDialog. The call through the base is
    // virtual, so the file dialog's own version still runs.
    static_cast<QDialog*>(browser)->accept();
  });
  Click(dialog.Item(110));
  EXPECT_EQ(title, "Folder projektów");
  // absolutePath() has no trailing slash, while `folder_` ends in one.
  EXPECT_EQ(start.toStdString() + "/", folder_);
  EXPECT_EQ(dialog.ItemText(101), Str(dir_ / "Inne") + "/");
  EXPECT_EQ(dialog.ItemStrings(103), std::vector<std::string>{"Most"});
  // The new folder has no project named "Przykłady", so the earlier selection is not carried over.
  EXPECT_EQ(dialog.ItemSelection(103), -1);
  ClickLine(dialog, 103, "Most");
  ClickLine(dialog, 102, "most.kvt");
  PressOk(dialog);
  EXPECT_EQ(path, Str(dir_ / "Inne" / "Most" / "most.kvt"));
}

}  // namespace
}  // namespace framecalc::kernel

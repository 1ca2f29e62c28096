/*
 * Checks the schedule from its exported entry points down to its windows, working on a small
 * schedule saved in a temporary folder. Tests reopen that folder as a document, drive a window or
 * load form on it, then read the document back. Load forms can be replaced by runner functions and
 * message boxes by a presenter; these are set globally, so they have to be put back after use.
 * Modal windows are handled from timers queued before the blocking call.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "loadcat/forms/ui/unit_picker.h"
#include "loadcat/loadcat_api.h"
#include "loadcat/ui/given_load_form.h"
#include "loadcat/ui/library_folder.h"
#include "loadcat/ui/main_form.h"
#include "loadcat/ui/schedule_window.h"
#include "loadcat/wind/ui/wind_form.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/testing/temp_dir.h"

namespace loadcat {
namespace {

// A saved schedule: group 1 "Stałe" (permanent) with a floor and a
// temperature load, group 2 "Wiatr" (variable) with one wind load.
struct ScheduleFixture {
  platform::testing::TempDir dir;
  // Built from dir, so dir must stay declared above it: members are initialised in order of
  // declaration.
  std::string text = (dir / kScheduleFolderName).string();
  std::int64_t floor = 0;
  std::int64_t heat = 0;
  std::int64_t wind = 0;

  ScheduleFixture() {
    auto s = Schedule::OpenForEdit(text);
    const auto g1 = s->AddGroup("Stałe", kKindGiven, 1);
    const auto g2 = s->AddGroup("Wiatr", kKindWind, 2);
    // The wind load of group 2 is created before the loads of group 1, so creation order differs
    // from group order and the enumeration test can tell the two apart.
    wind = *s->AddWindLoad(g2, std::nullopt);
    floor = s->AddGivenLoad(g1);
    heat = s->AddGivenLoad(g1);
    // The load is edited as a local copy; nothing reaches the schedule until UpdateLoad hands it
    // back.
    Obciazenie o = *s->Load(floor);
    o.Opis = "Strop";
    o.Qk = 4.5;
    o.Jednostka_ID = 4;
    o.Gf1 = 1.2;
    s->UpdateLoad(o);
    o = *s->Load(heat);
    o.Opis = "Temperatura";
    o.Qk = 15;
    o.Jednostka_ID = 10;
    s->UpdateLoad(o);
    EXPECT_TRUE(s->Save());
  }
};

// The context pointer carries the caller's vector, which lets the callback stay a plain function
// without captures.
void Collect(void* context, const std::uint8_t* record) {
  static_cast<std::vector<TZestaw>*>(context)->push_back(TZestaw::FromBytes(record));
}

TEST(LoadcatEntries, PobierzWszystkieHandsTheLoadsGroupByGroup) {
  ScheduleFixture f;
  std::vector<TZestaw> got;
  // The result is a success flag and not a count: it is 1 for three loads, and 0 for a folder that
  // does not exist, in which case the callback is not called.
  EXPECT_EQ(PobierzWszystkie(nullptr, 0, f.text.c_str(), &Collect, &got), 1);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].Id(0), f.floor);
  EXPECT_EQ(got[0].Pozycja(), "1. 1.");
  EXPECT_EQ(got[0].Qk(), 4.5);
  EXPECT_EQ(got[1].Id(0), f.heat);
  EXPECT_EQ(got[2].Id(0), f.wind);
  EXPECT_EQ(got[2].Typ_ID(), 2);
  got.clear();
  EXPECT_EQ(PobierzWszystkie(nullptr, 0, (f.dir / "brak").string().c_str(), &Collect, &got), 0);
  EXPECT_TRUE(got.empty());
}

// Acts on the schedule window once Pobierz has shown it.
void OnPickWindow(std::function<void(TfrmZestawienie&)> act) {
  // Runs inside the modal loop that Pobierz starts. While the schedule window is not yet the
  // active modal widget it queues itself again, so the caller need not know how long opening
  // takes. The action is captured by value and therefore outlives the call that queued it.
  QTimer::singleShot(20, [act] {
    auto* w = qobject_cast<TfrmZestawienie*>(QApplication::activeModalWidget());
    if (w == nullptr) return OnPickWindow(act);
    act(*w);
  });
}

TEST(LoadcatEntries, PobierzReturnsThePickedRecordAndZeroOnCancel) {
  ScheduleFixture f;
  std::uint8_t record[TZestaw::kSize] = {};
  OnPickWindow([&f](TfrmZestawienie& w) {
    EXPECT_EQ(w.CurrentLoad(), f.floor);  // preselected
    platform::testing::SaveScreenshot(&w, "loadcat_schedule_pick");
    w.Pick();
  });
  // The 6 is the load family that may be picked, and the next argument is the load to preselect.
  EXPECT_EQ(Pobierz(nullptr, 0, 1, f.text.c_str(), 6, static_cast<std::int32_t>(f.floor), record), 1);
  const TZestaw z = TZestaw::FromBytes(record);
  EXPECT_EQ(z.Id(0), f.floor);
  EXPECT_EQ(z.Opis(), "Strop");
  EXPECT_EQ(z.Jednostka_ID(), 4);

  // A temperature load is not of family 6: the pick is refused.
  std::uint8_t other[TZestaw::kSize] = {};
  // A refused pick leaves the window open, so the action has to reject it itself; otherwise
  // Pobierz would not return.
  OnPickWindow([&f](TfrmZestawienie& w) {
    w.SelectLoad(f.heat);
    w.Pick();
    EXPECT_TRUE(w.isVisible());
    w.reject();
  });
  EXPECT_EQ(Pobierz(nullptr, 0, 1, f.text.c_str(), 6, -1, other), 0);
  EXPECT_EQ(TZestaw::FromBytes(other).Id(0), 0);  // untouched
  OnPickWindow([](TfrmZestawienie& w) { w.reject(); });
  EXPECT_EQ(Pobierz(nullptr, 0, 1, f.text.c_str(), 10, static_cast<std::int32_t>(f.heat), other), 0);
}

class ScheduleWindowTest : public ::testing::Test {
 protected:
  // The runners and the saved hook are global and would leak into later tests. Clearing them here
  // also covers a test that an ASSERT stops halfway. The wind form hook is not among them: a test
  // that sets it must clear it.
  void TearDown() override {
    TfrmZestawienie::SetLoadFormRunner(kKindGiven, {});
    TfrmZestawienie::SetLoadFormRunner(kKindWind, {});
    SetScheduleSavedHook({});
  }
  ScheduleFixture f_;
};

TEST_F(ScheduleWindowTest, CancelRollsTheVisitBackEvenAfterAnInsertSave) {
  TfrmZestawienie w(Schedule::OpenForEdit(f_.text));
  w.SelectGroup(1);
  w.SelectLoad(f_.floor);
  // Stands in for the load form: it posts a change to the document and then reports a cancel, so
  // the window has to undo work that has already been stored.
  TfrmZestawienie::SetLoadFormRunner(kKindGiven, [](QWidget*, Schedule& doc, std::int64_t id, bool) {
    Obciazenie o = *doc.Load(id);
    o.Qk = 99;  // posted by the form before the user cancels
    doc.UpdateLoad(o);
    return static_cast<int>(QDialog::Rejected);
  });
  w.OpenLoadForm();
  EXPECT_EQ(w.Doc().Load(f_.floor)->Qk, 4.5);
  // The same runner also cancels a newly added load. Both the row and the modified mark must go,
  // leaving the two loads of the fixture.
  w.AddLoad();  // a new row, cancelled: gone again
  EXPECT_EQ(w.Doc().Loads(1).size(), 2u);
  EXPECT_FALSE(w.Doc().Modified());
  EXPECT_FALSE(w.windowTitle().contains('*'));

  TfrmZestawienie::SetLoadFormRunner(kKindGiven, [](QWidget*, Schedule& doc, std::int64_t id, bool added) {
    EXPECT_TRUE(added);
    Obciazenie o = *doc.Load(id);
    o.Opis = "Nowe";
    doc.UpdateLoad(o);
    return static_cast<int>(QDialog::Accepted);
  });
  w.AddLoad();
  EXPECT_EQ(w.Doc().Loads(1).size(), 3u);
  // The asterisk for unsaved changes sits just inside the closing bracket of the title.
  EXPECT_TRUE(w.windowTitle().endsWith("*]"));
  int saved = 0;
  SetScheduleSavedHook([&saved] { ++saved; });
  EXPECT_TRUE(w.Save());
  EXPECT_EQ(saved, 1);
  EXPECT_TRUE(w.windowTitle().endsWith("]"));
  EXPECT_FALSE(w.windowTitle().contains('*'));
}

TEST_F(ScheduleWindowTest, AWindLoadGoesAfterTheCurrentRowThroughItsForm) {
  TfrmZestawienie w(Schedule::OpenForEdit(f_.text));
  w.SelectGroup(2);
  w.SelectLoad(f_.wind);
  // The wind form is cancelled: the added load goes with the visit.
  wind::SetWindFormHook([](wind::TfrmWiatr& form) { QTimer::singleShot(0, &form, [&form] { form.reject(); }); });
  // No runner is set for wind loads at this point, so the real wind form opens and the hook's zero
  // timer rejects it.
  w.AddLoad();
  wind::SetWindFormHook({});
  EXPECT_EQ(w.Doc().Loads(2).size(), 1u);
  bool sawAdded = false;
  TfrmZestawienie::SetLoadFormRunner(kKindWind, [&sawAdded](QWidget*, Schedule& doc, std::int64_t id, bool added) {
    sawAdded = added;
    // A new wind load already has one row when its form opens.
    EXPECT_EQ(doc.WindRowCount(id), 1);
    return static_cast<int>(QDialog::Accepted);
  });
  w.AddLoad();
  EXPECT_TRUE(sawAdded);
  const std::vector<Obciazenie> loads = w.Doc().Loads(2);
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0].ID, f_.wind);
  // The new load follows the row that was current, so it takes position 2, and it becomes the
  // current load.
  EXPECT_EQ(loads[1].Lp, 2);
  EXPECT_EQ(w.CurrentLoad(), loads[1].ID);
  TfrmZestawienie::SetLoadFormRunner(kKindWind, {});
  platform::testing::SaveScreenshot(&w, "loadcat_schedule");
}

TEST_F(ScheduleWindowTest, TheGivenLoadFormComputesItsValueAndUnit) {
  auto doc = Schedule::OpenForEdit(f_.text);
  TfrmObciazenieZadane form(*doc, f_.floor, false, nullptr);
  // "[" is typed and calls up the unit picker, which adds the unit and the
  // closing bracket.
  QTest::keyClicks(form.ObliczenieEdit(), "0,25[");
  ASSERT_NE(form.Asysta(), nullptr);
  EXPECT_TRUE(form.Asysta()->isVisible());
  EXPECT_EQ(form.ObliczenieEdit()->text(), "0,25[");
  form.Asysta()->List()->setCurrentRow(2);
  // The bracket was typed already, so the picker adds just the unit and the closing bracket and
  // does not double the opening one.
  form.Asysta()->InsertCurrent();
  EXPECT_EQ(form.ObliczenieEdit()->text(), "0,25[kN/m2]");
  QTest::keyClicks(form.ObliczenieEdit(), "*1,00*(0,70-(-0,30))*1,80");
  platform::testing::SaveScreenshot(&form, "loadcat_given_load");
  form.AcceptLoad();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  const Obciazenie o = *doc->Load(f_.floor);
  // 0.25 * 1.00 * (0.70 + 0.30) * 1.80 = 0.45; a tolerance is used because the product is made of
  // binary fractions.
  EXPECT_NEAR(o.Qk, 0.45, 1e-12);
  EXPECT_EQ(o.Jednostka_ID, 4);
  // The stored expression is the typed one with blanks set around units and operators; the numbers
  // keep the digits as typed.
  EXPECT_EQ(o.Obliczenie, "0,25 [kN/m2] * 1,00 * (0,70 - (-0,30)) * 1,80");
}

// Typing a whole expression with its units by hand keeps every bracket,
// the first included, whether or not the picker is open.
TEST_F(ScheduleWindowTest, UnitsTypedByHandKeepTheirBrackets) {
  auto doc = Schedule::OpenForEdit(f_.text);
  TfrmObciazenieZadane form(*doc, f_.floor, false, nullptr);
  form.ObliczenieEdit()->clear();
  QTest::keyClicks(form.ObliczenieEdit(), "2.0[kN/m2]+1.0[kN/m2]");
  EXPECT_EQ(form.ObliczenieEdit()->text(), "2.0[kN/m2]+1.0[kN/m2]");
}

// Numbers show without the noise of their last bits and never as "-0";
// a factor left as shown keeps its stored value, one that is no number is
// refused in the suite's words.
TEST_F(ScheduleWindowTest, NumbersShowPlainlyAndFactorsAreReadWhole) {
  auto doc = Schedule::OpenForEdit(f_.text);
  Obciazenie o = *doc->Load(f_.floor);
  o.Qk = 0.1 + 0.295;  // 0.39499999999999996
  o.Gf1 = 0.1 + 0.2;   // 0.30000000000000004
  o.Psid = -0.0;
  doc->UpdateLoad(o);
  std::vector<std::string> boxes;
  // Collects the texts and answers OK at once, since a real box would block the test. The lambda
  // refers to the local vector, so the previous presenter must be back before that vector goes.
  const auto previous = framecalc::kernel::SetMessageBoxPresenter(
      [&boxes](const std::string&, const std::string& text, unsigned) {
        boxes.push_back(text);
        return framecalc::kernel::kIdOk;
      });
  {
    TfrmObciazenieZadane form(*doc, f_.floor, false, nullptr);
    const auto labels = form.findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == "0,395"; }));
    const auto edits = form.findChildren<QLineEdit*>();
    ASSERT_GE(edits.size(), 5);
    // The edits are found by their order among the form's children, so an edit inserted ahead of
    // these in the form shifts the indexes.
    QLineEdit* gf1 = edits[2];
    QLineEdit* gf2 = edits[3];
    QLineEdit* psid = edits[4];
    EXPECT_EQ(gf1->text(), "0,3");
    EXPECT_EQ(psid->text(), "0");
    form.ObliczenieEdit()->clear();
    gf2->setText("abc");
    // The refusal shows one box and leaves the form usable: the same form accepts once the factor
    // is a number.
    form.AcceptLoad();
    EXPECT_NE(form.result(), QDialog::Accepted);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Zły format liczby.");
    gf2->setText("1,1");
    form.AcceptLoad();
    EXPECT_EQ(form.result(), QDialog::Accepted);
  }
  framecalc::kernel::SetMessageBoxPresenter(previous);
  const Obciazenie stored = *doc->Load(f_.floor);
  // Exact comparison is intended. Reading the shown "0,3" back would store 0.3, which differs from
  // 0.1 + 0.2 in the last bits.
  EXPECT_EQ(stored.Gf1, 0.1 + 0.2);  // unchanged, not 0.3
  EXPECT_EQ(stored.Gf2, 1.1);
  // The grid of a saved copy.
  o = stored;
  o.Qk = -0.0;
  o.Psid = 0.1 + 0.295;
  doc->UpdateLoad(o);
  ASSERT_TRUE(doc->Save());
  TfrmZestawienie w(Schedule::OpenForEdit(f_.text));
  w.SelectGroup(1);
  QTableWidget* grid = nullptr;
  // The loads grid is told apart from the window's other tables by its six columns.
  for (QTableWidget* t : w.findChildren<QTableWidget*>())
    if (t->columnCount() == 6) grid = t;
  ASSERT_NE(grid, nullptr);
  ASSERT_GE(grid->rowCount(), 1);
  // Row 0 is the floor load; columns 2, 4 and 5 hold Qk, Gf1 and Psid.
  EXPECT_EQ(grid->item(0, 2)->text(), "0");
  EXPECT_EQ(grid->item(0, 4)->text(), "0,3");
  EXPECT_EQ(grid->item(0, 5)->text(), "0,395");
}

TEST_F(ScheduleWindowTest, TheMainFormOpensASchedule) {
  TfrmMain m;
  EXPECT_TRUE(m.AutoOpis()->isCheckable());
  EXPECT_EQ(m.AutoOpis()->text(), "&Automatyczny opis");
  ASSERT_TRUE(m.OpenSchedule(f_.text));
  EXPECT_EQ(m.Zestawienie()->Doc().Loads(1).size(), 2u);
  // A folder that does not exist yet is no error: it opens as a new schedule.
  EXPECT_TRUE(m.OpenSchedule((f_.dir / "nowe").string()));
  EXPECT_TRUE(m.Zestawienie()->Doc().IsNew());
}

// Esc in the loads grid of the main form's schedule leaves the schedule in
// place; Esc on the form with unsaved changes asks before it ends.
TEST_F(ScheduleWindowTest, EscapeKeepsTheScheduleAndAsksBeforeEnding) {
  TfrmMain m;
  ASSERT_TRUE(m.OpenSchedule(f_.text));
  m.show();
  QTableWidget* grid = nullptr;
  for (QTableWidget* t : m.Zestawienie()->findChildren<QTableWidget*>())
    if (t->columnCount() == 6) grid = t;
  ASSERT_NE(grid, nullptr);
  QTest::keyClick(grid, Qt::Key_Escape);
  EXPECT_TRUE(m.Zestawienie()->isVisible());
  EXPECT_TRUE(m.isVisible());
  // Set by hand so that ending the form has something to ask about.
  m.Zestawienie()->Doc().SetModified(true);
  int asked = 0;
  // Queued before the key press, because the press does not return while the question is open. The
  // lambda finds the visible box among the top-level widgets and answers Cancel.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) {
        ++asked;
        box->button(QMessageBox::Cancel)->click();
      }
  });
  QTest::keyClick(&m, Qt::Key_Escape);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(m.isVisible());  // cancelled: the form stays
}

}  // namespace
}  // namespace loadcat

namespace loadcat {
namespace {

TEST(NormAccess, TheNormDataLieBesideTheLibrary) {
  ASSERT_NE(DmNormy(), nullptr) << LibraryFolder();
  // Unit 4 is the one the fixture gives the floor load, and the unit the load form test expects
  // for "[kN/m2]".
  EXPECT_EQ(DmNormy()->UnitById(4)->Oznaczenie, "kN/m2");
}

}  // namespace
}  // namespace loadcat

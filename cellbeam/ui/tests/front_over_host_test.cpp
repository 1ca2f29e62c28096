// cellbeam's front and design form against framecalc's own service in the
// design host: five 6 m beams, the first a castellated IPEa 300; what the
// front fetches in which order, which bars it refuses and what it pokes
// back; the form's force positions, a profile change and its pictures; and
// once the real cellbeam program with nobody at its form.
#include <gtest/gtest.h>

#include <QProcess>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <filesystem>

#include "beamdesign/ui/program_start.h"
#include "beamdesign/ui/testing/front_over_host.h"
#include "cellbeam/checks/beam_checks.h"
#include "cellbeam/checks/ui/lateral_buckling_form.h"
#include "cellbeam/dialog/ui/dialog_gl.h"
#include "cellbeam/ui/dde_main.h"
#include "cellbeam/ui/gl_view.h"
#include "cellbeam/ui/tests/cellbeam_frame.h"
#include "designmodule/blocks/task_blocks.h"
#include "designmodule/kernel/ui/dde/dde_client_conversation.h"
#include "designmodule/kernel/ui/label_relacji.h"
#include "designmodule/kernel/ui/pret_control.h"
#include "designmodule/kernel/ui/profile_form.h"
#include "designmodule/kernel/ui/rysunek_control.h"
#include "designmodule/ui/design_edit.h"
#include "designprotocol/design_items.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/numeric_edit_logic.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/sections/material_list.h"
#include "platform/core/file_stream.h"
#include "platform/core/settings_store.h"
#include "platform/testing/test_paths.h"
#include "tests/designhost/design_host.h"

namespace cellbeam {
namespace {

namespace fm = framecalc::model;
namespace fs = framecalc::sections;
namespace fk = framecalc::kernel;
namespace items = designprotocol;
using designhost::TPoked;

// Cuts the host's journal down to the kind and item of each transfer, so tests can compare order
// without the data. A line "poke StalAzur 1" would become "poke StalAzur"; with no second space
// the whole line is kept. Other lines are dropped.
std::vector<std::string> Transactions(const std::vector<std::string>& journal) {
  std::vector<std::string> out;
  for (const std::string& line : journal) {
    if (line.rfind("request ", 0) != 0 && line.rfind("poke ", 0) != 0) continue;
    const std::size_t first = line.find(' ');
    out.push_back(line.substr(0, line.find(' ', first + 1)));
  }
  return out;
}

// The widget is left visible, so a caller that runs inside an open form has to hide it again. The
// events are processed once before the grab to let layout and painting happen.
void SaveShot(QWidget& w, const QString& name) {
  const QString dir = QString::fromStdString(platform::testing::ScreenshotDir());
  QDir().mkpath(dir);
  w.show();
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(dir + "/" + name));
}

// Ties the shared front-over-host fixture to cellbeam's own front and form. The tests put their
// actions into duringForm_, which gets the open form, call Run with a command, and afterwards read
// front_, boxes_, shown_ and Pokes().
class CellbeamFrontOverHost : public beamdesign::testing::TFrontOverHost<TDDEMain, TDialogGL> {
 protected:
  CellbeamFrontOverHost() : TFrontOverHost("cellbeam_front_", std::string(items::kItemCellularBeam)) {}

  void Start() {
    // The frame must be in framecalc's model before the front starts; a failed build leaves this
    // method without starting it.
    ASSERT_TRUE(testing::BuildCastellatedFrame(platform::testing::TestPath("CATALOGUE_DIR")));
    StartFront();
  }
};

// The design form and the program's boxes come up over framecalc's window
// and take the focus from it. (A platform that activates every window it
// shows passes without them doing so; the X server does not.)
TEST(CellbeamWindows, TheFormAndTheBoxesComeUpOverFramecalc) {
  // Activation is settled by the window system some time after the call, so the condition is
  // polled: up to 200 rounds, each handling events and then sleeping 10 ms, which gives at least 2
  // s before it gives up. The condition is evaluated once more for the answer.
  const auto activeWithin = [](const std::function<bool()>& active) {
    for (int i = 0; i < 200 && !active(); ++i) {
      QApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(10);
    }
    return active();
  };
  QWidget framecalc;
  framecalc.resize(400, 300);
  framecalc.show();
  framecalc.activateWindow();
  // Another window has to be active first, otherwise the form's becoming active would prove
  // nothing.
  ASSERT_TRUE(activeWithin([&] { return QApplication::activeWindow() == &framecalc; }));

  // The process number in the name keeps test runs going on at the same time out of each other's
  // folder.
  const auto dir = std::filesystem::temp_directory_path() / ("cellbeam_windows_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    platform::SettingsStore store(dir / "registry.ini");
    TDialogGL form(nullptr, &store);
    form.show();
    EXPECT_TRUE(activeWithin([&] { return QApplication::activeWindow() == &form; }));
    form.hide();
  }
  // The inner block has ended by now, so the form and the settings store that uses this folder are
  // gone before it is deleted.
  std::filesystem::remove_all(dir);

  framecalc.activateWindow();
  ASSERT_TRUE(activeWithin([&] { return QApplication::activeWindow() == &framecalc; }));
  bool boxActive = false;
  // The message box call returns only when the box is closed, so the check is queued beforehand
  // and runs in the box's own event loop.
  QTimer::singleShot(0, [&] {
    boxActive = activeWithin([] { return qobject_cast<QMessageBox*>(QApplication::activeWindow()) != nullptr; });
    // The box is looked up as the modal widget, not as the active window, so one that failed to
    // take the focus is closed as well and the test does not hang.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
  });
  beamdesign::ExecMessageBoxOnTop("cellbeam", beamdesign::kTextBadSection, fk::kMbOk | fk::kMbIconError);
  EXPECT_TRUE(boxActive);
}

// The section and the bar drawing pan by the options' mouse settings,
// not by the drawing controls' own defaults (left button, no Ctrl).
TEST(CellbeamWindows, TheDrawingsPanAsTheOptionsSay) {
  fk::Parametry2DModel& o = fk::Parametry2D();
  // The options are shared by the whole process. The checks below are EXPECTs, which do not leave
  // the test, so the copy is put back at the end even when one fails.
  const fk::Parametry2DModel saved = o;
  // Each value is the opposite of the drawing control's default, so a control that ignored the
  // options would fail the checks.
  o.PrzesuwanieZawartosciCTRL.SetChecked(true);
  o.PrzesuwanieZawartosciLMB.SetChecked(false);
  o.PrzesuwanieZawartosciRMB.SetChecked(true);
  {
    TDialogGL form(nullptr, nullptr);
    // The list needs one element type, hence the cast of the bar drawing to its base class.
    for (designmodule::TRysunekControl* c : {form.RysPrzek, static_cast<designmodule::TRysunekControl*>(form.RysPreta)}) {
      EXPECT_TRUE(c->PrzesuwanieZawartoscizCTRL);
      EXPECT_FALSE(c->PrzesuwanieZawartosciLMB);
      EXPECT_TRUE(c->PrzesuwanieZawartosciRMB);
    }
  }
  o = saved;
}

TEST_F(CellbeamFrontOverHost, AnUnchangedDesignPokesTwoZeroBytes) {
  Start();
  std::vector<double> positions;
  QString mass, relation;
  bool document = true;
  // Runs while the form is open; the texts are copied out here and compared after Run has
  // returned.
  duringForm_ = [&](TDialogGL& form) {
    document = form.Podglad->isEnabled();
    for (const TRozdzialEntry& e : front_->DesignData().Rozdzial) positions.push_back(e.X);
    mass = form.StatusPanel0->text();
    relation = form.Relations[kCheckFullSection]->Caption();
  };
  Run("Wymiaruj 1 -1 1 3,000 {n} {n} hala nad rampą");
  // The text after << is evaluated only when the expectation fails, so boxes_[0] is not touched on
  // an empty list.
  EXPECT_TRUE(boxes_.empty()) << boxes_[0];
  EXPECT_EQ(shown_, 1);
  // The words after the last {n} form the name, spaces included.
  EXPECT_EQ(front_->Task().Name, "hala nad rampą");
  EXPECT_EQ(form_->windowTitle().toStdString(), "Dźwigar ażurowy - Pręt: 1  ");
  const std::vector<std::string> expected = {"request Przekroje32", "request Dane32", "request Dane32_char",
                                             "request DlugoscWyb", "request StalAzur", "poke StalAzur"};
  // The whole list is compared, so an extra, missing or reordered transfer fails the test.
  EXPECT_EQ(Transactions(host_.Journal()), expected);
  const auto pokes = Pokes();
  ASSERT_EQ(pokes.size(), 1u);
  EXPECT_EQ(pokes[0].Topic, 1);
  // The answer is poked even though nothing changed; two zero bytes take the place of the full
  // block, which is longer and has its kind at index 2.
  EXPECT_EQ(pokes[0].Data, (platform::Bytes{0, 0}));
  // The two ends, the load at 0.03 m of its own, the one at 2.04 m.
  EXPECT_EQ(positions, (std::vector<double>{0, 6, 2.04, 0.03}));
  EXPECT_TRUE(mass.startsWith("Masa: ")) << mass.toStdString();
  // No printview beside the tests: "&Dokument" stays off.
  EXPECT_FALSE(document);
  EXPECT_FALSE(relation.isEmpty());
}

TEST_F(CellbeamFrontOverHost, TheDocumentGoesThroughTheProgramsPrintview) {
  // The program's binding, whose library is missing, is the one asked.
  ASSERT_FALSE(printview_.Bind("/nonexistent/"));
  Start();
  std::vector<std::string> seen;
  duringForm_ = [&](TDialogGL& form) {
    form.PodgladClick();
    // Copied straight after the click, so that the comparison covers just the boxes raised up to
    // then.
    seen = boxes_;
  };
  Run("Wymiaruj 1 -1 1 3,000 {n} {n} hala");
  EXPECT_EQ(shown_, 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"Brak zbioru: /nonexistent/libprintview.so"}));
}

TEST_F(CellbeamFrontOverHost, BarsThatAreNoCastellatedSteelIAreRefused) {
  Start();
  for (const int bar : {2, 3, 4, 5}) {
    // Cleared in each round, so the count of one box below belongs to this bar alone.
    boxes_.clear();
    Run("Wymiaruj " + std::to_string(bar) + " -1 1 3.000 {n} {n} rama");
    ASSERT_EQ(boxes_.size(), 1u) << bar;
    EXPECT_EQ(boxes_[0], beamdesign::kTextBadSection) << bar;
  }
  EXPECT_EQ(shown_, 0);
  EXPECT_TRUE(Pokes().empty());
}

TEST_F(CellbeamFrontOverHost, OnlyAFirstTokenWymiarujRuns) {
  Start();
  // The command word stands second here; the rest is a command that would otherwise open the form
  // for bar 1.
  Run("Hala Wymiaruj 1 -1 1 3.000 {n} {n} rama");
  EXPECT_EQ(shown_, 0);
  EXPECT_TRUE(host_.Journal().empty() || Transactions(host_.Journal()).empty());
}

TEST_F(CellbeamFrontOverHost, WhatPokesTheFullBlock) {
  Start();
  struct Case {
    const char* What;
    std::function<void(TDialogGL&)> Change;
    bool Full;
  };
  const std::vector<Case> cases = {
      {"µx alone while not given",
       [this](TDialogGL& form) {
         // The first click makes µx a given value so that it can be typed; the second takes that
         // back. The typed 2.5 stays in the data, yet it does not count as a change, and the short
         // answer is expected.
         form.CBMiX_zadane->click();
         form.Emix->setText("2,5");
         form.Emix->CheckText();
         // The signal is sent by hand because no real focus change happens in the test.
         emit form.Emix->Exited();
         form.CBMiX_zadane->click();
         EXPECT_EQ(front_->DesignData().MiX, 2.5);
       },
       false},
      {"µx given", [](TDialogGL& form) { form.CBMiX_zadane->click(); }, true},
      {"a second width alone", [this](TDialogGL&) { front_->DesignData().Rozdzial[2].C2 = 100; }, true},
      {"the support at A", [](TDialogGL& form) { form.CBPodparcieA->click(); }, true},
  };
  for (const Case& c : cases) {
    host_.ClearFaults();
    // The host keeps the pokes of the earlier cases, so the test checks that exactly one was added
    // and looks at the last.
    const std::size_t before = Pokes().size();
    duringForm_ = c.Change;
    Run("Wymiaruj 1 -1 1 3.000 {n} {n} rama");
    const auto pokes = Pokes();
    ASSERT_EQ(pokes.size(), before + 1) << c.What;
    const platform::Bytes& block = pokes.back().Data;
    if (c.Full) {
      // An ASSERT, because the next line reads index 2 and must not run on a shorter block.
      ASSERT_GT(block.size(), 2u) << c.What;
      EXPECT_EQ(block[2], items::kKindCellularBeam) << c.What;
      // framecalc hands the block back next time; it reads as poked.
      TDane back = DefaultDane(6);
      EXPECT_TRUE(ReadStalAzurBlock(back, block)) << c.What;
    } else {
      EXPECT_EQ(block, (platform::Bytes{0, 0})) << c.What;
    }
  }
}

TEST_F(CellbeamFrontOverHost, ATypoInAnEditKeepsTheValueAndTheDesignGoesBack) {
  Start();
  duringForm_ = [](TDialogGL& form) {
    // The form takes millimetres and the data holds metres: 150 is stored as 0.15.
    form.EOdWezlaA->setText("150");
    form.EOdWezlaA->CheckText();
    emit form.EOdWezlaA->Exited();
    // Not a number because of the x, so it brings the single box expected below and OffsetB stays
    // 0.
    form.EOdWezlaB->setText("1,2x");
    form.EOdWezlaB->CheckText();
    emit form.EOdWezlaB->Exited();
  };
  Run("Wymiaruj 1 -1 1 3.000 {n} {n} rama");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(front_->DesignData().OffsetA, 0.15);
  EXPECT_EQ(front_->DesignData().OffsetB, 0.0);
  const auto pokes = Pokes();
  ASSERT_EQ(pokes.size(), 1u);
  // The valid change at A is still sent, as a full block and not as the two zero bytes; the typing
  // error at B does not hold it back.
  EXPECT_GT(pokes[0].Data.size(), 2u);
}

// Offsets whose sum reaches the bar's 6 m are refused with the range left
// by the other end's; one that leaves a beam is taken.
TEST_F(CellbeamFrontOverHost, OffsetsReachingTheBarsLengthAreRefused) {
  Start();
  std::vector<std::string> captions;
  duringForm_ = [&](TDialogGL& form) {
    form.CBEkstremalne->click();
    const auto type = [](designmodule::TDesignFloatEdit* e, const char* text) {
      e->setText(text);
      e->CheckText();
      emit e->Exited();
    };
    // With B at 0 the limit is 6000, so 7000 is refused. B then takes 2000, which leaves 4000 for
    // A. Typing 4000 makes the sum exactly 6000 and is refused too, while 3999 leaves 1 mm of beam
    // and is accepted.
    type(form.EOdWezlaA, "7000");
    type(form.EOdWezlaB, "2000");
    type(form.EOdWezlaA, "4000");
    type(form.EOdWezlaA, "3999");
    captions.push_back(form.EOdWezlaA->text().toStdString());
    captions.push_back(form.Relations[kCheckFullSection]->Caption().toStdString());
  };
  Run("Wymiaruj 1 -1 1 3.000 {n} {n} rama");
  ASSERT_EQ(boxes_.size(), 2u);
  // The two messages give different upper limits, which shows that the range is worked out anew
  // from the other end's offset.
  EXPECT_EQ(boxes_[0], fk::FloatRangeMessage(0, 6000));
  EXPECT_EQ(boxes_[1], fk::FloatRangeMessage(0, 4000));
  EXPECT_NEAR(front_->DesignData().OffsetA, 3.999, 1e-12);
  EXPECT_NEAR(front_->DesignData().OffsetB, 2.0, 1e-12);
  ASSERT_EQ(captions.size(), 2u);
  EXPECT_FALSE(captions[1].empty()) << "a millimetre of beam is checked";
}

// λx in the form is µx lwx / ix · 100 (not the relative λ̄x), red only
// above 250; φ with two decimals.
TEST_F(CellbeamFrontOverHost, TheSlendernessShownIsLambdaAndRedAbove250) {
  Start();
  struct Seen {
    std::string lambda, phi;
    bool red;
  };
  std::vector<Seen> seen;
  std::vector<double> phis;
  double ix = 0;
  duringForm_ = [&](TDialogGL& form) {
    // The expected values are worked out from the section the front itself fetched, so the test
    // does not depend on figures copied from the catalogue.
    const designmodule::TPrzekroj& s = *front_->Task().Przekroje.GetItem(front_->Task().Prety[0]->SectionA);
    ix = std::sqrt(s.Jx / s.A);
    form.CBMiX_zadane->click();
    form.Emix->SetValue(2);
    emit form.Emix->Exited();
    // With µx at 2, a length of 250 · ix / 200 gives 2 · 250 / 200 · 100 = 250, right on the
    // limit. The third length gives 250.01, just over it.
    for (const double lwx : {6.0, 250 * ix / 200, 250.01 * ix / 200}) {
      form.ELwx->SetValue(lwx);
      emit form.ELwx->Exited();
      // The palette colour is visible only when the label fills its background, so both are
      // required for red.
      const bool red = form.LabelLambdaX->autoFillBackground() &&
                       form.LabelLambdaX->palette().color(QPalette::Window) == QColor(255, 0, 0);
      seen.push_back({form.LabelLambdaX->text().toStdString(), form.LabelFiX->text().toStdString(), red});
      phis.push_back(form.Results()->FiX);
    }
  };
  Run("Wymiaruj 1 -1 1 3.000 {n} {n} rama");
  EXPECT_TRUE(boxes_.empty()) << boxes_[0];
  ASSERT_EQ(seen.size(), 3u);
  const double lambda = 2 * 6 / ix * 100;
  EXPECT_EQ(seen[0].lambda, fk::FormatFloatWidth(9, 3, false, lambda));
  ASSERT_EQ(phis.size(), 3u);
  EXPECT_EQ(seen[0].phi, fk::FormatFloatWidth(9, 2, false, phis[0]));
  // The first length is a plain 6 m, whose result depends on the section, so the expected colour
  // is derived instead of fixed.
  EXPECT_EQ(seen[0].red, lambda > 250);
  EXPECT_EQ(seen[1].lambda, fk::FormatFloatWidth(9, 3, false, 250.0));
  EXPECT_FALSE(seen[1].red) << "exactly 250 is not red";
  EXPECT_EQ(seen[2].lambda, fk::FormatFloatWidth(9, 3, false, 250.01));
  EXPECT_TRUE(seen[2].red);
}

TEST_F(CellbeamFrontOverHost, AStoredBlockOfVersionHundredKeepsTheSupports) {
  Start();
  TDane stored = DefaultDane(6);
  // Both flags are stored as false and then cut out of the block. Reading true afterwards shows
  // that the form used its own default and not a neighbouring byte.
  stored.SupportA = stored.SupportB = false;
  stored.TableRow = 4;
  stored.Rozdzial = {TRozdzialEntry{.X = 2.0, .C1 = 120, .C2 = 80}};
  platform::Bytes block;
  ASSERT_TRUE(BuildStalAzurBlock(stored, 100, block));
  // The older layout has no support flags after the two offsets.
  block.erase(block.begin() + 5 + 16, block.begin() + 5 + 18);
  // The erase above removes bytes 21 and 22, which follow 5 leading bytes and two offsets of 8
  // bytes each. Byte 0 holds the block's length and has to be brought into line with the shorter
  // block.
  block[0] = static_cast<std::uint8_t>(block.size());
  host_.ServeRaw(std::string(items::kItemCellularBeam), block, 1);
  TDane seen;
  duringForm_ = [&](TDialogGL&) { seen = front_->DesignData(); };
  Run("Wymiaruj 1 -1 1 3.000 {n} {n} rama");
  EXPECT_TRUE(boxes_.empty()) << boxes_[0];
  EXPECT_TRUE(seen.SupportA);
  EXPECT_TRUE(seen.SupportB);
  EXPECT_EQ(seen.TableRow, 4);
  // The width stored at 2.00 m goes over to the load's position at 2.04 m.
  ASSERT_EQ(seen.Rozdzial.size(), 4u);
  EXPECT_EQ(seen.Rozdzial[2].X, 2.04);
  EXPECT_EQ(seen.Rozdzial[2].C1, 120);
  EXPECT_EQ(seen.Rozdzial[2].C2, 80);
}

TEST_F(CellbeamFrontOverHost, RepeatedExtremePairsAreScannedOnce) {
  Start();
  const std::uint32_t a = fm::GroupLetterBit('A'), ab = a | fm::GroupLetterBit('B');
  fm::TCombinationArrays arrays;
  arrays.Pr.resize(5);
  // Nine extremes get the same pair of groups and MaxAbsT is then changed to group A alone. Two
  // distinct pairs are left, and the list is expected to hold each once, in the order in which
  // they first appear.
  for (fm::TKombExtreme* e : {&arrays.Pr[0].MaxStress, &arrays.Pr[0].MaxAbsM, &arrays.Pr[0].MinM, &arrays.Pr[0].MaxM,
                              &arrays.Pr[0].MaxAbsT, &arrays.Pr[0].MaxAbsN, &arrays.Pr[0].MinN, &arrays.Pr[0].MaxN,
                              &arrays.Pr[0].MaxRelDeflection})
    e->Tag.Groups = fm::GroupSetToTag(ab);
  arrays.Pr[0].MaxAbsT.Tag.Groups = fm::GroupSetToTag(a);
  // The file name carries the host's handle, and the file must exist before Run, since the check
  // box is expected to be enabled when the form opens.
  platform::WriteFileBytes((dir_ / ("Temp" + std::to_string(host_.Handle()) + ".kvk")).string(),
                           fm::EncodeCombinationFile({}, arrays));
  bool enabled = false;
  duringForm_ = [&](TDialogGL& form) {
    enabled = form.CBKomb->isEnabled();
    form.CBKomb->click();
  };
  Run("Wymiaruj 1 -1 1 3.000 {n} {n} rama");
  EXPECT_TRUE(boxes_.empty()) << boxes_[0];
  EXPECT_TRUE(enabled);
  EXPECT_EQ(front_->State().CombinationList, (std::vector<designmodule::TLoadSetPair>{{ab, 0}, {a, 0}}));
}

TEST_F(CellbeamFrontOverHost, AProfileChangeIsPokedAndEndsTheCombinations) {
  Start();
  QString before, after, lambdaShown, lambdaComputed;
  bool kombEnabled = true;
  duringForm_ = [&](TDialogGL& form) {
    before = form.StatusPanel0->text();
    // A row with lateral buckling, so that the new profile changes λL.
    front_->DesignData().TableRow = 4;
    // Replaces the modal profile dialog with a function that edits the profile and answers as if
    // it had been accepted, so the test needs nobody to click.
    form.ExecProfileForm = [](designmodule::TFormProfil& picker) {
      std::unique_ptr<designmodule::TProfil> p = picker.TakeProfil();
      p->Height = 360;  // a deeper cut
      // The properties derive from the height just changed, so they are calculated again before
      // the profile goes back to the picker. The result is deliberately dropped.
      static_cast<void>(p->CalcProperties());
      picker.SetProfil(*p);
      return static_cast<int>(QDialog::Accepted);
    };
    form.ChangeBarProfil();
    after = form.StatusPanel0->text();
    lambdaShown = form.LabelLambdaM->text();
    // Formats the current result the way the label should show it; a label left over from the old
    // profile would differ.
    lambdaComputed = QString::fromStdString(
        framecalc::kernel::FormatFloatWidth(8, 3, false, form.Results()->Tee.Ltb.LambdaL));
    kombEnabled = form.CBKomb->isEnabled();
    form.resize(900, 760);
    SaveShot(form, "cellbeam_form.png");
    form.hide();
  };
  Run("Wymiaruj 1 -1 1 3.000 {n} {n} rama");
  EXPECT_TRUE(boxes_.empty()) << boxes_[0];
  EXPECT_FALSE(kombEnabled);
  const std::vector<std::string> journal = Transactions(host_.Journal());
  // The changed section must be poked exactly once, not once for each recalculation.
  const auto sections = std::count(journal.begin(), journal.end(), "poke Przekroje32");
  EXPECT_EQ(sections, 1);
  EXPECT_NE(before, after);
  EXPECT_EQ(lambdaShown, lambdaComputed);
}

TEST_F(CellbeamFrontOverHost, TheCantileverHeadingStoresRowZero) {
  Start();
  // Starts at -1, so the test also fails if the form never opens.
  int row = -1;
  duringForm_ = [&](TDialogGL& form) {
    form.ExecTableForm = [](TFormZwichrz& table) {
      table.StringGrid->selectRow(kCantileverHeadingRow);
      return static_cast<int>(QDialog::Accepted);
    };
    // A row other than 0 is set first, so that the 0 read afterwards has to come from choosing the
    // heading.
    front_->DesignData().TableRow = 4;
    form.ButtonZwichrzClick();
    row = front_->DesignData().TableRow;
  };
  Run("Wymiaruj 1 -1 1 3.000 {n} {n} rama");
  EXPECT_EQ(row, 0);
}

TEST_F(CellbeamFrontOverHost, TheReportInEveryLanguage) {
  Start();
  fk::Parametry2DModel& o = fk::Parametry2D();
  // The folder is a shared option; it is kept here and put back after Run, before the first ASSERT
  // that could leave the test.
  const std::string folder = o.FolderArkuszy;
  o.FolderArkuszy = platform::testing::TestPath("REPORT_SHEETS");
  std::vector<std::string> reports;
  duringForm_ = [&](TDialogGL& form) {
    o.FolderArkuszy = platform::testing::TestPath("REPORT_SHEETS");
    form.CBEkstremalne->click();
    // Builds one report for each language number from 0 to 4; the second argument is true for 1
    // and 3, so both settings get used.
    for (int l = 0; l < 5; ++l) reports.push_back(form.BuildReport(100, l % 2 == 1, l));
  };
  Run("Wymiaruj 1 -1 1 3.000 {n} {n} hala {nad} rampą");
  o.FolderArkuszy = folder;
  ASSERT_EQ(reports.size(), 5u);
  for (std::size_t l = 0; l < reports.size(); ++l) {
    const std::string& r = reports[l];
    ASSERT_FALSE(r.empty()) << l;
    EXPECT_EQ(r.rfind("{\\rtf1", 0), 0u) << l;
    // The substr would throw if no $ were found, but it is evaluated only when the expectation has
    // failed, and then there is one.
    EXPECT_EQ(r.find("$"), std::string::npos) << l << ": " << r.substr(r.find('$'), 30);
    EXPECT_EQ(r.find("(*"), std::string::npos) << l;
    // In RTF braces from the name must be escaped or they would open a group, and ą is written as
    // its Unicode number, 261, with ? as the replacement for older readers.
    EXPECT_NE(r.find("hala \\{nad\\} ramp\\u261?"), std::string::npos) << l;
    EXPECT_NE(r.find("\\pict"), std::string::npos) << l;
  }
}

TEST_F(CellbeamFrontOverHost, TheViewTurnsWhileItsTimerRuns) {
  Start();
  TDDEMain& f = *front_;
  EXPECT_FALSE(f.Timer->isActive());
  EXPECT_EQ(f.Timer->interval(), 50);
  f.GLControlClick();
  EXPECT_TRUE(f.Timer->isActive());
  f.Camera().Azimuth = 359.9;
  // The handler is called directly, so no real time has to pass. One step adds 0.5 degrees: 359.9
  // becomes 360.4, which wraps round to 0.4.
  f.TimerTimer();
  EXPECT_NEAR(f.Camera().Azimuth, 0.4, 1e-9);
  f.GLControlClick();
  EXPECT_FALSE(f.Timer->isActive());
  EXPECT_NEAR(f.Camera().Azimuth, 0.4, 1e-9);  // kept for the next click
  // The same background again does not repaint.
  const int applied = f.GLControl->BackgroundApplied();
  f.GLControl->SetBackground(f.GLControl->Background());
  EXPECT_EQ(f.GLControl->BackgroundApplied(), applied);
  f.GLControl->ResizeViewport(274, 0);
  // A height of 0 is raised to 1, which keeps the aspect ratio from dividing by zero.
  EXPECT_EQ(f.GLControl->Projection().Height, 1);
  // The picture of the front form, only where a context can be made
  // offscreen: the turning above is what this test checks.
  f.show();
  QApplication::processEvents();
  // Leaves the test as passed where no context could be made, since the checks on turning are
  // already done.
  if (!f.GLControl->Gl()) return;
  const QString dir = QString::fromStdString(platform::testing::ScreenshotDir());
  QDir().mkpath(dir);
  EXPECT_TRUE(f.GLControl->GrabFrame().save(dir + "/cellbeam_view.png"));
}

// A framecalc that stops answering: the wait ends after the answer limit
// with the broken link's text and an orderly end, nothing poked.
TEST_F(CellbeamFrontOverHost, ASilentFramecalcEndsTheRealProgramWithTheBrokenLinkText) {
  // Start() is not used here: the front under test is the separate program, so just the frame is
  // built in this process.
  ASSERT_TRUE(testing::BuildCastellatedFrame(platform::testing::TestPath("CATALOGUE_DIR")));
  ExpectSilentFramecalcEndsTheProgram(platform::testing::TestPath("PROGRAM_FOLDER") + "/cellbeam", "Wymiaruj 1 -1 1 3.000 {n} {n} rama", 1);
}

TEST_F(CellbeamFrontOverHost, TheRealProgramDesignsABarWithNobodyAtTheForm) {
  ASSERT_TRUE(testing::BuildCastellatedFrame(platform::testing::TestPath("CATALOGUE_DIR")));
  ASSERT_TRUE(host_.Start());
  // The settings file is redirected just for the save, so the user's own settings are not
  // overwritten, and is set back right after.
  platform::SettingsStore::SetUserFile(dir_ / "registry.ini");
  fk::Parametry2DModel options = fk::Parametry2D();
  options.FolderRoboczy = dir_.string() + "/";
  options.SaveToRegistry();
  platform::SettingsStore::SetUserFile({});
  fk::ResetParametry2D();
  // The program runs as its own process and does not see this one's material list, so the list is
  // handed over as a file in the working folder.
  ASSERT_TRUE(fs::MaterialList().SaveToFile(dir_ / "Mater32.lib"));
  // A child process receives a copy of the environment when it starts, so both variables must be
  // set before StartProgram. They are removed later to keep them from the tests that follow.
  qputenv("FC_DESIGN_SCRIPTED", "1");
  qputenv("FC_SETTINGS_FILE", QByteArray::fromStdString((dir_ / "registry.ini").string()));
  ASSERT_TRUE(host_.StartProgram(platform::testing::TestPath("PROGRAM_FOLDER") + "/cellbeam"));
  qunsetenv("FC_SETTINGS_FILE");
  EXPECT_TRUE(host_.Execute("Wymiaruj 1 -1 1 3.000 {n} {n} rama"));
  qunsetenv("FC_DESIGN_SCRIPTED");
  const auto pokes = Pokes();
  ASSERT_EQ(pokes.size(), 1u);
  EXPECT_EQ(pokes[0].Topic, 1);
  EXPECT_EQ(pokes[0].Data, (platform::Bytes{0, 0}));
  // A stray conversation ends and the program serves on; framecalc ending
  // its own conversation ends it.
  designmodule::TDdeClientConvPrv partner;
  // The service name ends in the host's handle, which ties it to the program instance belonging to
  // this host.
  ASSERT_TRUE(partner.SetLink("cellbeam", "CELLBEAMServer" + std::to_string(host_.Handle())));
  partner.CloseLink();
  // A second design over the first conversation shows that closing the stray one did not end the
  // service.
  EXPECT_TRUE(host_.Execute("Wymiaruj 1 -1 1 3.000 {n} {n} rama"));
  EXPECT_EQ(host_.Program()->state(), QProcess::Running);
  host_.EndConversation();
  const std::optional<int> code = host_.WaitForProgram(20000);
  // An ASSERT, because the next line reads the exit code, which does not exist if the program has
  // not ended in time.
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0);
}

// The deflected shape is drawn over the bar's diagrams, dropped while the
// combinations are scanned and drawn again after.
TEST_F(CellbeamFrontOverHost, TheDeflectedShapeShowsOnTheBarOutsideTheCombinations) {
  Start();
  // Written before Run so that there are combinations to switch to; the arrays may be empty, as
  // this test looks only at the drawing.
  platform::WriteFileBytes((dir_ / ("Temp" + std::to_string(host_.Handle()) + ".kvk")).string(),
                           fm::EncodeCombinationFile({}, fm::TCombinationArrays{}));
  std::vector<bool> shown;
  duringForm_ = [&](TDialogGL& form) {
    shown.push_back(form.RysPreta->SecondDrawing() != nullptr);
    // The first click switches the combinations on and the second switches them off again, so the
    // three samples cover before, during and after.
    form.CBKomb->click();
    shown.push_back(form.RysPreta->SecondDrawing() != nullptr);
    form.CBKomb->click();
    shown.push_back(form.RysPreta->SecondDrawing() != nullptr);
  };
  Run("Wymiaruj 1 -1 1 3.000 {n} {n} rama");
  EXPECT_TRUE(boxes_.empty()) << boxes_[0];
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace cellbeam

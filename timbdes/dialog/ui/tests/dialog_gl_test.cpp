// The design form offscreen: the pages a section keeps and their tree
// indexes, the batten and connector controls, the holes of the section
// drawing, the governing node's colour, the placement kept between runs,
// and pictures of the form with a solid and a built-up section.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>

#include "designmodule/blocks/section_readers.h"
#include "designmodule/kernel/ui/pret_control.h"
#include "designmodule/kernel/ui/rysunek_control.h"
#include "designmodule/testing/glued_beam.h"
#include "designmodule/ui/design_edit.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "platform/core/recording_dc.h"
#include "platform/core/settings_store.h"
#include "platform/testing/test_paths.h"
#include "timbdes/checks/check_engine.h"
#include "timbdes/checks/joints/dowel_joint.h"
#include "timbdes/dialog/front_rules.h"
#include "timbdes/dialog/ui/dialog_gl.h"
#include "timbdes/dialog/ui/joint_drawing_form.h"
#include "timbdes/link/joints/joint_link.h"

namespace timbdes {

namespace dm = designmodule;
namespace {

namespace fk = framecalc::kernel;

// A 6 m bar on one section of `kind` made of `count` boards of 100 × 200 mm
// (side by side 40 mm apart when more than one), glued laminated timber.
struct FormFixture {
  // State points at Task and Dane, and Engine is built on State, so the members stand in this
  // order: destruction runs backwards, and Engine goes before what it refers to.
  dm::TZadanie Task;
  TDane Dane;
  TDesignState State;
  std::unique_ptr<TCheckEngine> Engine;

  FormFixture(std::uint8_t kind, int count) {
    auto section = std::make_unique<dm::TPrzekroj>();
    section->Kind = kind;
    section->Material = &designmodule::testing::LibraryGl24h();
    for (int i = 0; i < count; ++i) {
      std::unique_ptr<dm::TProfil> p = dm::NewProfilOfKind('B');
      p->Height = 200;
      p->Width = 100;
      p->Material = section->Material;
      // Centres lie 140 mm apart and symmetrically about zero: one board stands at 0, two at -70
      // and 70, which leaves 140 - 100 = 40 mm between their faces.
      p->Position.X = (i - (count - 1) / 2.0) * 140;
      // The board needs its own properties before the section's ComputeProperties below, and
      // before the move, which leaves p empty.
      p->CalcProperties();
      section->Profiles.Add(std::move(p));
    }
    section->ComputeProperties(true, false);
    section->Name = section->NameText();
    Task.Przekroje.Add(std::move(section));
    for (int n = 0; n < 2; ++n) Task.Wezly.push_back(std::make_unique<dm::TWezel>());
    auto bar = std::make_unique<dm::TPret>();
    bar->NodeB = 1;
    bar->L = 6;
    bar->Cos = 1;
    Task.AddPret(std::move(bar));
    State.Task = &Task;
    State.Dane = &Dane;
    // The design data is worked out from the task, so this comes after the section and the bar are
    // in it; a test that changes the bar afterwards has to call it again.
    InitDesignData(Dane, Task, 0);
    Engine = std::make_unique<TCheckEngine>(State);
  }
};

class DialogGLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The presenter answers OK at once, so a message raised by the form cannot hold up the run
    // waiting for a user. The former one is kept because the setting outlives the test.
    previous_ = fk::SetMessageBoxPresenter([](const std::string&, const std::string&, unsigned) { return fk::kIdOk; });
    // The process number in the name keeps test processes running side by side out of each other's
    // folder.
    dir_ = std::filesystem::temp_directory_path() / ("timbdes_form_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    store_ = std::make_unique<platform::SettingsStore>(dir_ / "registry.ini");
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    fk::SetMessageBoxPresenter(previous_);
  }

  // Bind comes before FormShow, which fills the controls from the bound state. The form gets bare
  // pointers to the fixture's state and engine and to the store, so the fixture must be declared
  // before the form and outlive it.
  std::unique_ptr<TDialogGL> FormFor(FormFixture& f) {
    auto form = std::make_unique<TDialogGL>(nullptr, store_.get());
    form->Bind(&f.State, f.Engine.get());
    form->FormShow();
    return form;
  }

  // A page keeps its tree index in the dynamic property "Tag", -1 when the section has no such
  // page. A missing property reads as 0, so an untagged page does not pass for a dropped one.
  int Tag(TDialogGL& form, int page) { return form.Pages[static_cast<std::size_t>(page)]->property("Tag").toInt(); }

  fk::MessageBoxPresenter previous_;
  std::filesystem::path dir_;
  std::unique_ptr<platform::SettingsStore> store_;
};

// The tree, the page's tag and the state's Pages record must agree on one number: the bending page
// is 7 in the tag and in the record, and selecting node 7 opens it.
TEST_F(DialogGLTest, ASingleRectangleShowsAllButTheBuiltUpPages) {
  FormFixture f(0, 1);
  auto form = FormFor(f);
  QStringList texts;
  for (QTreeWidgetItemIterator it(form->TreeView); *it; ++it) texts << (*it)->text(0);
  EXPECT_EQ(texts.size(), 13);
  EXPECT_EQ(Tag(*form, kTabZginanie), 7);
  EXPECT_EQ(Tag(*form, kTabSkrecanie), 9);
  EXPECT_EQ(Tag(*form, kTabZginanieZloz), -1);
  EXPECT_EQ(Tag(*form, kTabPrzewiazki), -1);
  EXPECT_EQ(f.State.Pages.Zginanie, 7);
  // Node 7 shows the bending page.
  form->SelectTreeIndex(7);
  EXPECT_EQ(form->PageControl->currentIndex(), kTabZginanie);
  // isVisibleTo tells whether the control would be seen if the form were shown, so it also works
  // on a form that is not on screen.
  EXPECT_FALSE(form->GroupBoxLacznikiZloz->isVisibleTo(form.get()));
  EXPECT_FALSE(form->El1->isVisibleTo(form.get()));
  EXPECT_EQ(form->MassText().toStdString().substr(0, 6), "Masa: ");
}

TEST_F(DialogGLTest, BuiltUpKindSixteenAndSpacedKindTwentyThree) {
  FormFixture f(16, 2);
  auto form = FormFor(f);
  // The pages that stay are numbered without gaps: the built-up bending page has 6 and
  // kTabScinanie follows at 7, while the dropped ones carry -1.
  const std::pair<int, int> expected[] = {{kTabDlugosciW, 3}, {kTabSGN, 4}, {kTabOsiowa, 5}, {kTabZginanieZloz, 6},
                                          {kTabScinanie, 7},  {kTabSGU, 8}, {kTabWezelA, 9}, {kTabWezelB, 10},
                                          {kTabPodciecia, -1}, {kTabZginanie, -1}, {kTabSkrecanie, -1},
                                          {kTabPrzewiazki, -1}};
  for (const auto& [page, tag] : expected) EXPECT_EQ(Tag(*form, page), tag) << page;
  EXPECT_TRUE(form->GroupBoxLacznikiZloz->isVisibleTo(form.get()));
  EXPECT_FALSE(form->EMtor->isEnabled());

  FormFixture spaced(23, 2);
  auto form23 = FormFor(spaced);
  // Here the page takes node 8, which kind 16 gave to kTabSGU: a tree index is not fixed per page
  // and has to be read from the tag.
  EXPECT_EQ(Tag(*form23, kTabPrzewiazki), 8);
  EXPECT_TRUE(form23->El1->isVisibleTo(form23.get()));
  EXPECT_TRUE(form23->Et_przew->isVisibleTo(form23.get()));
  EXPECT_FALSE(form23->GroupBoxLacznikiZloz->isVisibleTo(form23.get()));
}

// The silver hole outlines the section drawing holds.
int HoleOutlines(dm::TRysunekControl& control) {
  // Objects are read in drawing order and a pen holds until the next one, so `silver` carries over
  // between objects. The result is -1 without a drawing, which a test expecting 0 cannot mistake
  // for a drawing without outlines.
  dm::TRysunek* d = control.Rysunek();
  if (!d) return -1;
  int count = 0;
  bool silver = false;
  for (int i = 0; i < d->Count(); ++i) {
    dm::TRysObject& o = (*d)[i];
    if (auto* pen = dynamic_cast<dm::TPioro*>(&o)) silver = pen->Colour == fk::clSilver;
    if (silver && dynamic_cast<dm::TPoligon*>(&o)) ++count;
  }
  return count;
}

// The marker's position is a fraction of the bar's length. 2.02 / 6 puts it 0.02 m past the
// weakening at 2.0 m, where no outline is drawn; 2.10 / 6 puts it 0.10 m past, where the hole
// appears as one outline.
TEST_F(DialogGLTest, HolesCutOutAtAWeakeningAndOutlinedBeyond) {
  FormFixture f(0, 1);
  f.Dane.PolozeniaOslab = {2.0};
  f.Dane.Oslabienia.push_back(TOtwor{.B = 2, .H = 4, .Y = 0, .Z = 0});
  auto form = FormFor(f);
  form->RysPreta->SetPolozenie(2.02 / 6);
  EXPECT_EQ(HoleOutlines(*form->RysPrzek), 0);
  form->RysPreta->SetPolozenie(2.10 / 6);
  EXPECT_EQ(HoleOutlines(*form->RysPrzek), 1);
}

// The section drawing names the bar's start section, number and name, in
// grey at its top left.
TEST_F(DialogGLTest, TheSectionDrawingNamesItsSection) {
  FormFixture f(0, 1);
  auto form = FormFor(f);
  platform::RecordingDc dc;
  form->RysPrzek->GetRysCanvas().Dc = &dc;
  ASSERT_TRUE(form->RysPrzek->OnPaint);
  form->RysPrzek->OnPaint(*form->RysPrzek);
  // Taken out again because dc is destroyed before the form, which would otherwise be left with a
  // pointer to a dead device.
  form->RysPrzek->GetRysCanvas().Dc = nullptr;
  const std::string text = dc.Text(true);
  EXPECT_NE(text.find("1 " + f.Task.Przekroje.GetItem(0)->Name), std::string::npos) << text;
}

TEST_F(DialogGLTest, TheMarkerDistancesShowTwoDecimalsAndABoxLeftAsShownMovesNothing) {
  // A rafter whose half length has many digits.
  FormFixture f(0, 1);
  f.Task.Prety[0]->L = 4.6186;
  // The fixture worked out its data for 6 m, so this runs again for the new length. Half of it is
  // 2.3093 m, shown as 2,31.
  InitDesignData(f.Dane, f.Task, 0);
  auto form = FormFor(f);
  EXPECT_EQ(form->ExA->Text(), QStringLiteral("2,31"));
  EXPECT_EQ(form->ExB->Text(), QStringLiteral("2,31"));
  const auto leave = [](QWidget* w) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
  };
  // Tabbing through the boxes keeps the marker where it was, not at the
  // rounded distance.
  leave(form->ExA);
  leave(form->ExB);
  // The comparison is exact because the error it looks for is small: taking the shown 2,31 back
  // would give 2.31 / 4.6186 = 0.50015.
  EXPECT_EQ(form->RysPreta->Polozenie(), 0.5);
  form->ExA->SetText(QStringLiteral("1,5"));
  leave(form->ExA);
  // The typed distance counts from end A, and the other box follows with the rest of the bar:
  // 4.6186 - 1.5 = 3.1186, shown as 3,12.
  EXPECT_DOUBLE_EQ(form->RysPreta->Polozenie(), 1.5 / 4.6186);
  EXPECT_EQ(form->ExA->Text(), QStringLiteral("1,50"));
  EXPECT_EQ(form->ExB->Text(), QStringLiteral("3,12"));
  form->ExB->SetText(QStringLiteral("1"));
  leave(form->ExB);
  // ExB counts from the other end: 1 m there leaves 4.6186 - 1 = 3.6186 m for ExA, shown as 3,62.
  EXPECT_DOUBLE_EQ(form->RysPreta->Polozenie(), 1 - 1 / 4.6186);
  EXPECT_EQ(form->ExA->Text(), QStringLiteral("3,62"));
}

// NodeColour goes by the node's text, so the test writes the texts itself. With a full stop after
// the percentage the node is red at 104 and blue at 96; the text without one gets the tree's plain
// text colour.
TEST_F(DialogGLTest, GoverningNodeRedFromOneHundredPercentBlueBelow) {
  FormFixture f(0, 1);
  auto form = FormFor(f);
  QTreeWidgetItem* bending = nullptr;
  QTreeWidgetItem* other = nullptr;
  for (QTreeWidgetItemIterator it(form->TreeView); *it; ++it) {
    if ((*it)->data(0, Qt::UserRole).toInt() == kTabZginanie) bending = *it;
    if ((*it)->data(0, Qt::UserRole).toInt() == kTabScinanie) other = *it;
  }
  ASSERT_TRUE(bending && other);
  // A selected node has a colour of its own, checked further down, so the selection is moved off
  // the bending node before its red and blue are tested.
  form->TreeView->setCurrentItem(other);
  bending->setText(0, QString::fromUtf8("Zginanie -       104%."));
  EXPECT_EQ(form->NodeColour(bending), QColor(255, 0, 0));
  bending->setText(0, QString::fromUtf8("Zginanie -        96%."));
  EXPECT_EQ(form->NodeColour(bending), QColor(0, 0, 255));
  form->TreeView->setCurrentItem(bending);
  EXPECT_EQ(form->NodeColour(bending), QColor(0xB0, 0xB0, 0xFF));
  other->setText(0, QString::fromUtf8("Ścinanie -        20%"));
  EXPECT_EQ(form->NodeColour(other), form->TreeView->palette().color(QPalette::Text));
}

TEST_F(DialogGLTest, StatusPanelsCentredPanelOneRedWithAnExclamation) {
  FormFixture f(0, 1);
  auto form = FormFor(f);
  // The exclamation mark in the text goes with the red; "OK" below has none and gives blue.
  form->ShowStatusPanel1(QString::fromUtf8("Zbyt mała liczba łączników w węźle A !"));
  EXPECT_EQ(form->StatusPanel1->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_TRUE(form->StatusPanel1->font().bold());
  form->ShowStatusPanel1("OK");
  EXPECT_EQ(form->StatusPanel1->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_EQ(form->StatusPanel1->alignment(), Qt::AlignCenter);
  EXPECT_FALSE(form->StatusPanel0->font().bold());
  EXPECT_EQ(form->CBRodzPolaczA->height(), form->CBRodzPlytkiA->sizeHint().height());
}

TEST_F(DialogGLTest, HandlersWriteTheDesignDataAndRecompute) {
  FormFixture f(0, 1);
  auto form = FormFor(f);
  int recomputes = 0;
  // Set after the form is shown, so the count starts at 0 and leaves out the work of FormShow.
  form->OnRecomputed = [&] { ++recomputes; };

  // Positions typed with a blank, then with two.
  form->EPolozOslab->setText("2.5 4");
  // setText does not emit editingFinished, so the test emits it to run the handler that leaving
  // the box would run.
  emit form->EPolozOslab->editingFinished();
  EXPECT_EQ(f.Dane.PolozeniaOslab, (std::vector<double>{2.5, 4}));
  EXPECT_EQ(form->EPolozOslab->text().toStdString(), PositionsText({2.5, 4}));
  form->EPolozOslab->setText("2.5  4");
  emit form->EPolozOslab->editingFinished();
  // The second blank makes an empty piece between the numbers, and that piece is read as 0, so
  // three positions result and not two.
  EXPECT_EQ(f.Dane.PolozeniaOslab, (std::vector<double>{2.5, 0, 4}));
  EXPECT_EQ(recomputes, 2);

  // The "*" row of the grid: an edit adds a weakening, Delete there does nothing.
  ASSERT_EQ(form->GridOslab->rowCount(), 2);
  // With no weakenings the grid has two rows and "*" is in row 1, so weakening i sits in row i +
  // 1. Column 1 holds H: typing 4 there creates a weakening with H = 4 and moves "*" to row 2.
  form->GridOslab->item(1, 1)->setText("4");
  EXPECT_EQ(f.Dane.Oslabienia.size(), 1u);
  EXPECT_EQ(f.Dane.Oslabienia[0].H, 4.0);
  EXPECT_EQ(form->GridOslab->rowCount(), 3);
  EXPECT_EQ(form->GridOslab->item(2, 0)->text(), "*");
  form->GridOslab->setCurrentCell(2, 1);
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(form->GridOslab, &del);
  EXPECT_EQ(f.Dane.Oslabienia.size(), 1u);
  form->GridOslab->setCurrentCell(1, 1);
  QApplication::sendEvent(form->GridOslab, &del);
  EXPECT_TRUE(f.Dane.Oslabienia.empty());
  EXPECT_EQ(form->GridOslab->rowCount(), 2);

  // A value within 1e-5 of the stored one does nothing.
  const int before = recomputes;
  form->EMa->setText("0,000001");
  // setText, CheckText and Exited in this order act out typing a number and leaving the box: the
  // text is taken in first, then the handler compares and stores the value.
  form->EMa->CheckText();
  emit form->EMa->Exited();
  EXPECT_EQ(recomputes, before);
  form->EMa->setText("2,5");
  form->EMa->CheckText();
  emit form->EMa->Exited();
  EXPECT_EQ(f.Dane.Ma, 2.5);
  EXPECT_EQ(recomputes, before + 1);

  // A box the program ticks does not act; the user's click does.
  form->CheckBoxRemont->setChecked(true);
  // setChecked does not emit clicked, while click does, so filling the form from the record does
  // not write back to it.
  EXPECT_EQ(f.Dane.Remont, 0);
  form->CheckBoxRemont->setChecked(false);
  form->CheckBoxRemont->click();
  EXPECT_EQ(f.Dane.Remont, 1);

  // Back to the mechanics: the bar's length and the received factor.
  f.State.BucklingFactor = 1.7;
  // Choice 1 opens the length and factor boxes. The 3.0 stored next is there to be overwritten:
  // going back to choice 0 puts the bar's 6 in its place and locks the box.
  form->RGSposobNaDlugItems[1]->click();
  EXPECT_EQ(f.Dane.SposobNaDlug, 1);
  EXPECT_TRUE(form->Emi->isEnabled());
  form->Elwo->setText("3");
  form->Elwo->CheckText();
  emit form->Elwo->Exited();
  EXPECT_EQ(f.Dane.Lwo, 3.0);
  form->RGSposobNaDlugItems[0]->click();
  EXPECT_EQ(f.Dane.SposobNaDlug, 0);
  EXPECT_EQ(form->Elwo->Value(), 6.0);
  EXPECT_EQ(form->Emi->Value(), 1.7);
  EXPECT_FALSE(form->Elwo->isEnabled());

  // The classes by their buttons.
  form->KlasaUzytkowaniaItems[2]->click();
  form->KlasaTrwaniaItems[3]->click();
  // The two groups count differently: the third button of KlasaUzytkowania stores 3, counted from
  // 1, but the fourth of KlasaTrwania also stores 3, counted from 0.
  EXPECT_EQ(f.Dane.KlasaUzytkowania, 3);
  EXPECT_EQ(f.Dane.KlasaTrwania, 3);
}

// The combinations' search shows the extremes: the marker and its two
// distance boxes are off with it, and stay off while the extremes are on.
TEST_F(DialogGLTest, TheCombinationsSearchTurnsTheMarkerOff) {
  FormFixture f(0, 1);
  f.Task.Combination = 1;  // framecalc has combinations of the bar
  auto form = FormFor(f);
  ASSERT_TRUE(form->CBKomb->isEnabled());
  ASSERT_TRUE(form->ExA->isEnabled());
  form->CBKomb->click();
  EXPECT_TRUE(form->CBEkstremalne->isChecked());
  EXPECT_FALSE(form->CBEkstremalne->isEnabled());
  for (QWidget* w : {static_cast<QWidget*>(form->RysPreta), static_cast<QWidget*>(form->ExA),
                     static_cast<QWidget*>(form->ExB)}) {
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  }
  // Switching the search off unlocks the extremes box but leaves it ticked, so the distance boxes
  // stay off until the next click unticks it.
  form->CBKomb->click();
  EXPECT_TRUE(form->CBEkstremalne->isEnabled());
  EXPECT_FALSE(form->ExA->isEnabled());
  form->CBEkstremalne->click();
  EXPECT_TRUE(form->ExA->isEnabled());
  EXPECT_TRUE(form->ExB->isEnabled());
}

// The depth over a support is at most the section's height less 10 mm: a
// stored depth beyond it is brought back to it, and a typed one refused.
TEST_F(DialogGLTest, TheNotchDepthStaysTenMillimetresInsideTheSection) {
  FormFixture f(0, 1);
  // End A starts beyond the limit and end B inside it. The section is 200 mm high, so the limit is
  // 190: HeA comes down to 190 in the edit and in the record, and HeB keeps its 150.
  f.Dane.HeA = 250;
  f.Dane.HeB = 150;
  auto form = FormFor(f);
  EXPECT_DOUBLE_EQ(form->EheA->MaxValue(), 190);
  EXPECT_DOUBLE_EQ(form->EheA->Value(), 190);
  EXPECT_DOUBLE_EQ(f.Dane.HeA, 190);
  EXPECT_DOUBLE_EQ(f.Dane.HeB, 150);
  form->CBPodciecieA->click();
  // 195 lies between the limit and the full 200 mm, so the refusal shows that the 10 mm count; the
  // record keeps 190.
  form->EheA->setText("195");
  form->EheA->CheckText();
  emit form->EheA->Exited();
  EXPECT_DOUBLE_EQ(f.Dane.HeA, 190);
  form->EheA->setText("120");
  form->EheA->CheckText();
  emit form->EheA->Exited();
  EXPECT_DOUBLE_EQ(f.Dane.HeA, 120);
}

TEST_F(DialogGLTest, JointKindsAndTheSidePlates) {
  FormFixture f(0, 1);
  f.Dane.WezelA = std::make_unique<TPolacz0>(1);
  f.Dane.WezelB = std::make_unique<TPolacz0>(0);
  auto form = FormFor(f);
  TPolacz0* old = f.Dane.WezelA.get();
  // Every kind can be designed: toothed plates and a notch take the end in turn.
  for (const int kind : {4, 5}) {
    form->JointKindChosen(true, kind);
    EXPECT_EQ(form->CBRodzPolaczA->currentIndex(), kind);
    ASSERT_TRUE(f.Dane.WezelA);
    EXPECT_EQ(f.Dane.WezelA->Kind, kind);
    EXPECT_TRUE(form->GroupBoxTrzpienA->isHidden());
  }
  EXPECT_NE(f.Dane.WezelA.get(), old);
  // Nails: a dowel joint, its controls shown.
  form->JointKindChosen(true, kJointNails);
  EXPECT_EQ(form->CBRodzPolaczA->currentIndex(), kJointNails);
  // Nails are held as the derived type. The pointer is used through the clicks below, which must
  // change this same joint in the record and not put a new one there.
  auto* nails = dynamic_cast<TPolaczTrzpien*>(f.Dane.WezelA.get());
  ASSERT_TRUE(nails);
  EXPECT_FALSE(form->GroupBoxTrzpienA->isHidden());
  EXPECT_TRUE(form->GroupBoxTrzpienB->isHidden());
  // "Płytki st." after "Sklejka".
  auto* plywood = form->findChild<QCheckBox*>("CBSklejkaA");
  auto* steel = form->findChild<QCheckBox*>("CBPlytkiA");
  ASSERT_TRUE(plywood && steel);
  plywood->click();
  EXPECT_EQ(nails->Plywood, 1);
  // Set by hand so that the click on the steel plates has a double shear to clear; plywood is
  // already on from the click above.
  nails->DoubleShear = 1;
  steel->click();
  EXPECT_EQ(nails->SteelPlates, 1);
  EXPECT_EQ(nails->Plywood, 0);
  EXPECT_EQ(nails->DoubleShear, 0);
  EXPECT_EQ(nails->Notched, 0);
  // The joint's own edits reach the joint.
  auto* diameter = form->findChild<dm::TDesignFloatEdit*>("Ed_laczA");
  ASSERT_TRUE(diameter);
  diameter->setText("4,5");
  diameter->CheckText();
  emit diameter->Exited();
  EXPECT_EQ(nails->Diameter, 4.5);
}

// "<nieokreślone>" checks nothing at that end: no utilisation, so no
// "0,000 < 1,000" standing as a pass; a kind chosen brings it back.
TEST_F(DialogGLTest, AnEndWithoutAJointKindShowsNoUtilisation) {
  FormFixture f(0, 1);
  f.Dane.WezelA = std::make_unique<TPolacz0>(1);
  f.Dane.WezelB = std::make_unique<TPolacz0>(0);
  TJointLink joints(215);
  auto form = std::make_unique<TDialogGL>(nullptr, store_.get());
  // FormFor sets no joint link, so the form is built by hand, with the link in place before Bind
  // and FormShow.
  form->SetJoints(&joints);
  form->Bind(&f.State, f.Engine.get());
  form->FormShow();
  QWidget* a = form->findChild<QWidget*>("PanelWarunkiA");
  QWidget* b = form->findChild<QWidget*>("PanelWarunkiB");
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->isHidden());
  EXPECT_TRUE(b->isHidden());
  // Nails at end A: their checks are shown.
  f.Dane.WezelA = std::make_unique<TPolaczTrzpien>(kJointNails, 1);
  // The joint was replaced in the record without the form knowing, so the form is shown again to
  // read it.
  form->FormShow();
  EXPECT_FALSE(a->isHidden());
  EXPECT_TRUE(b->isHidden());
}

// The joints' outlines of the bar come from its section: an edited section
// gives the joints at both ends the new depth, not the old one.
TEST_F(DialogGLTest, AnEditedSectionReachesTheJointsGeometry) {
  FormFixture f(0, 1);
  f.Dane.WezelA = std::make_unique<TPolaczTrzpien>(kJointNails, 1);
  f.Dane.WezelB = std::make_unique<TPolacz0>(0);
  TJointLink joints(215);
  // The fixture's engine has no joint link. Engine and form must share this one, because the
  // outlines are kept in the link and not in the joints.
  f.Engine = std::make_unique<TCheckEngine>(f.State, nullptr, &joints);
  auto form = std::make_unique<TDialogGL>(nullptr, store_.get());
  form->SetJoints(&joints);
  form->Bind(&f.State, f.Engine.get());
  form->FormShow();
  const auto depth = [&](const TPolacz0& j) {
    // Calculate builds the outline, so it runs before the outline is read; the cast is needed
    // because it takes the joint as non-const.
    joints.Calculate(f.State, const_cast<TPolacz0&>(j));
    // The drawn edges, and the crossings cut from them, follow the outline.
    const TJointState& s = joints.StateOf(j);
    double lo = 0, hi = 0;
    for (std::size_t i = 0; i < s.Contour.size(); ++i) {
      // The first edge starts both bounds. Starting them from 0 would stretch the span whenever
      // the offsets all lie on one side of zero.
      lo = i == 0 ? s.Contour[i].EdgeOffset : std::min(lo, s.Contour[i].EdgeOffset);
      hi = i == 0 ? s.Contour[i].EdgeOffset : std::max(hi, s.Contour[i].EdgeOffset);
    }
    return hi - lo;
  };
  EXPECT_NEAR(depth(*f.Dane.WezelA), 200, 1e-6);
  EXPECT_NEAR(depth(*f.Dane.WezelB), 200, 1e-6);
  dm::TPrzekroj& section = *f.Task.Przekroje.GetItem(0);
  section.Profiles.GetItem(0)->Height = 300;
  section.Profiles.GetItem(0)->CalcProperties();
  section.ComputeProperties(true, false);
  // Called after the section is recomputed. The link keeps an outline once built, so without this
  // step the next Calculate would still find the one 200 mm deep.
  form->SectionEdited();
  EXPECT_NEAR(depth(*f.Dane.WezelA), 300, 1e-6);
  EXPECT_NEAR(depth(*f.Dane.WezelB), 300, 1e-6);
}

TEST_F(DialogGLTest, TheClipboardExportAtScaleOneIsTheDrawingsSizeInMillimetres) {
  dm::TRysunek d;
  d.Add(dm::TLinia::Create({0, 0}, {120, 0}));
  d.Add(dm::TLinia::Create({0, 0}, {0, 40}));
  // The size follows this box and not the 120 by 40 of the lines: 130 + 10 = 140 wide and 50 + 10
  // = 60 high, and at scale 10 the width becomes 14.
  d.Box = {.XMin = -10, .XMax = 130, .YMax = 50, .YMin = -10};
  const TJointExport one = ExportJointDrawing(d, 1, false);
  const std::string svg = one.Svg.toStdString();
  EXPECT_NE(svg.find("width=\"140.00mm\""), std::string::npos) << svg.substr(0, 400);
  EXPECT_NE(svg.find("height=\"60.00mm\""), std::string::npos);
  const TJointExport tenth = ExportJointDrawing(d, 10, false);
  EXPECT_NE(tenth.Svg.toStdString().find("width=\"14.00mm\""), std::string::npos);
  // The word processor's picture by its formulas: 140 mm at 1:1.
  const TJointExport word = ExportJointDrawing(d, 1, true);
  // The two figures are brought to whole numbers differently: 140 * 144 * 20 / 25.1 = 16063.7 is
  // cut to 16063, while 140 * 20 / 2.51 = 1115.5 is rounded to 1116. HmmX is in hundredths of a
  // millimetre, so the width is written as 160.63mm.
  EXPECT_EQ(word.Mapping.HmmX, static_cast<int>(140 * 144 * 20 / 25.1));
  EXPECT_EQ(word.Mapping.WidthUnits, static_cast<int>(std::lround(140 * 20 / 2.51)));
  EXPECT_NE(word.Svg.toStdString().find("width=\"" + QString::number(word.Mapping.HmmX / 100.0, 'f', 2).toStdString() + "mm\""),
            std::string::npos);
}

TEST_F(DialogGLTest, TheReportsOfABuiltUpAndASpacedMemberLeaveNoMarkers) {
  fk::Parametry2DModel& o = fk::Parametry2D();
  // The sheet folder is shared by the whole process, so its value is kept here and put back at the
  // end.
  const std::string folder = o.FolderArkuszy;
  o.FolderArkuszy = platform::testing::TestPath("REPORT_SHEETS");
  for (const auto& [kind, heading] : {std::pair{16, "mechanicznymi"}, std::pair{23, "lub przewi"}}) {
    FormFixture f(static_cast<std::uint8_t>(kind), 2);
    f.State.Ekstremalne = true;
    auto form = FormFor(f);
    const std::string rtf = form->BuildReport(100, false);
    ASSERT_FALSE(rtf.empty()) << kind;
    EXPECT_NE(rtf.find(heading), std::string::npos) << kind;  // the member chapter of the kind (ASCII: the report is Windows-1250)
    for (const char* mark : {"(*", "*)", "$War", "$xa", "<1z>", "<1zs>", "<1>"})
      EXPECT_EQ(rtf.find(mark), std::string::npos) << kind << " " << mark;
    // No field of the chapter's own left either.
    for (std::size_t at = rtf.find('$'); at != std::string::npos; at = rtf.find('$', at + 1)) {
      const std::size_t end = rtf.find('$', at + 1);
      // Two dollar signs count as a leftover field when they are less than 24 characters apart
      // with no blank between them. When no blank follows at all, find gives npos, which is
      // greater than any position, so the test still holds.
      if (end != std::string::npos && end - at < 24 && rtf.find(' ', at) > end)
        ADD_FAILURE() << kind << " " << rtf.substr(at, end - at + 1);
    }
  }
  o.FolderArkuszy = folder;
}

TEST_F(DialogGLTest, PlacementRestoredOnTheSameScreen) {
  FormFixture f(0, 1);
  {
    // The store is new for this test, so the first form has nothing to restore. It is destroyed at
    // the end of its block, and the second form can know the size from the store alone.
    auto form = FormFor(f);
    EXPECT_FALSE(form->PlacementRestored());
    form->setGeometry(40, 50, 900, 640);
    form->SavePlacement();
  }
  auto again = FormFor(f);
  EXPECT_TRUE(again->PlacementRestored());
  EXPECT_EQ(again->width(), 900);
  EXPECT_EQ(again->height(), 640);
}

TEST_F(DialogGLTest, PicturesOfASolidAndABuiltUpSection) {
  const QString dir = QString::fromStdString(platform::testing::ScreenshotDir());
  // Saving a picture does not create folders, so the folder is made first.
  QDir().mkpath(dir);
  for (const auto& [kind, count, name] : {std::tuple{0, 1, "timbdes_form_solid.png"},
                                          std::tuple{16, 2, "timbdes_form_built_up.png"}}) {
    FormFixture f(static_cast<std::uint8_t>(kind), count);
    auto form = FormFor(f);
    form->resize(1000, 700);
    form->show();
    form->DrawSection();
    QApplication::processEvents();
    // This checks that a picture could be written; what it shows is not compared with anything.
    EXPECT_TRUE(form->grab().save(dir + "/" + name)) << name;
    form->hide();
  }
}

}  // namespace
}  // namespace timbdes

// timbdes's front against framecalc's own service in the design host: a
// three-span glued beam (bar 3 of steel on request), the commands as
// framecalc sends them, what the front fetches in which order and what it
// pokes back; and once the real timbdes program with nobody at its form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>

#include "designmodule/blocks/task_blocks.h"
#include "designmodule/kernel/drawing.h"
#include "designmodule/kernel/ui/dde/dde_client_conversation.h"
#include "designmodule/kernel/ui/pret_control.h"
#include "designmodule/kernel/ui/rysunek_control.h"
#include "designmodule/testing/glued_beam.h"
#include "designmodule/ui/design_edit.h"
#include "designprotocol/design_items.h"
#include "designshell/ui/printview_binding.h"
#include "framecalc/app/core/task_family.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/numeric_edit_logic.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/settings_store.h"
#include "platform/qt/dde_link.h"
#include "platform/testing/test_paths.h"
#include "tests/designhost/design_host.h"
#include "timbdes/checks/end_offsets.h"
#include "timbdes/checks/joints/dowel_joint.h"
#include "timbdes/checks/joints/notch_joint.h"
#include "timbdes/checks/joints/plate_joint.h"
#include "timbdes/dialog/front_rules.h"
#include "timbdes/dialog/page_tree.h"
#include "timbdes/dialog/ui/dialog_gl.h"
#include "timbdes/dialog/ui/joint_drawing_form.h"
#include "timbdes/ui/dde_main.h"

namespace timbdes {

namespace dm = designmodule;
namespace {

namespace fm = framecalc::model;
namespace fs = framecalc::sections;
namespace fk = framecalc::kernel;
namespace items = designprotocol;
using designhost::TPoked;

// Three 6 m spans of the glued beam on four supports, group A permanent
// and group B variable across all of them; section 2 (steel) when asked.
void BuildThreeSpans(bool steelThird) {
  // ASSERT_TRUE returns only from this builder, so the caller runs on after a failure here. The
  // glued beam brings nodes 1 and 2, bar 1 and section 1; everything below counts on from there,
  // so the node at 12 m becomes node 3 and the one at 18 m node 4.
  ASSERT_TRUE(designmodule::testing::BuildGluedBeamFrame());
  using namespace fm::testing;
  fm::TModelTables& m = fm::Model();
  FrameNode(12, 0);
  FrameNode(18, 0);
  int sectionC = 1;
  if (steelThird) {
    // The dimensions are checked before the properties are calculated, and the material is set on
    // the profile only once one is found or made below.
    auto steel = fs::ProfileWithDimensions('B', fs::kUserDefined, {.h = 200, .s = 100});
    ASSERT_TRUE(steel->CheckDimensions());
    steel->CalcProperties();
    // The loop has no break, so with several steels in the list the last one is taken. With none
    // in it the pointer stays null and a steel is made just below.
    fs::TMaterial* s235 = nullptr;
    for (const auto& mat : fs::MaterialList().Items())
      if (mat->FRodzaj == fs::kRodzajStal) s235 = mat.get();
    if (!s235) {
      auto made = fs::CreateMaterial(fs::kRodzajStal);
      made->FNumer = made->FIDMater16 = 78;
      made->FNazwa = "St3S";
      made->FE = 205000;
      made->FRo = 215;
      // The raw pointer is taken before the move. The list takes over the object itself, so the
      // pointer stays good for the profile and the section that refer to it.
      s235 = made.get();
      fs::MaterialList().Add(std::move(made));
    }
    // Profile and section each carry their own material pointer, and both are set before the
    // section's properties are calculated. Append gives the number under which bar 3 then finds
    // the section.
    steel->FMaterial = s235;
    auto section = std::make_unique<fs::TPrzekroj>();
    section->Material = s235;
    section->Profiles.push_back(std::move(steel));
    ASSERT_TRUE(section->CalcProperties(true));
    sectionC = fs::SectionTable().Append(std::move(section));
  }
  FrameBar(2, 3, fm::kReleaseRigidRigid);
  // The section number is passed twice, so the bar has the same section at both ends. Without the
  // steel it is still 1, the timber section of the other spans.
  FrameBar(3, 4, fm::kReleaseRigidRigid, 0, 0, sectionC, sectionC);
  FrameSupport(3, fm::kSupportRoller);
  FrameSupport(4, fm::kSupportRoller);
  // Every bar carries the same two loads over its whole length, 0.5 in group A and 0.8 in group B,
  // together 1.3 before any factor.
  for (int bar = 1; bar <= 3; ++bar) {
    FrameLoad(bar, fm::kLoadDistributed, 0, 6, 0.5, 0.5, 0, 'A');
    FrameLoad(bar, fm::kLoadDistributed, 0, 6, 0.8, 0.8, 0, 'B');
  }
  // Groups are numbered from 1. Each record is first reset to its defaults, so nothing of an
  // earlier test's group stays in the shared model; a factor other than the default has to be set
  // after this, as tuneFrame_ does.
  m.GroupCount = 2;
  m.Group(1) = fm::TGrupaObcRec{};
  m.Group(1).Letter = 'A';
  m.Group(1).Kind = fm::kGroupPermanent;
  m.Group(2) = fm::TGrupaObcRec{};
  m.Group(2).Letter = 'B';
  m.Group(2).Kind = fm::kGroupVariable;
  // Both masks hold one bit per group letter. Tests compare the front's active-group pokes with
  // these same bits.
  m.UsedGroups = m.ActiveGroups = fm::GroupLetterBit('A') | fm::GroupLetterBit('B');
}

// A small roof truss: the bottom chord (bar 1) from (0, 0) to (6, 0) and
// two rafters of the glued beam meeting at (3, 2), bars 2 and 3, rigidly
// joined; the rafters loaded near the ridge, group A permanent and group B
// variable. Bar 3 meets bar 2 at the ridge (67°: no notch) and the chord
// at its foot (34°).
void BuildTimberTruss() {
  ASSERT_TRUE(designmodule::testing::BuildGluedBeamFrame());
  using namespace fm::testing;
  fm::TModelTables& m = fm::Model();
  // The ridge becomes node 3. A rafter falls 2 m over 3 m, atan(2/3) = 33.7°, which is the angle
  // at the foot; the two rafters meet at twice that, 67.4°.
  FrameNode(3, 2);
  FrameBar(1, 3, fm::kReleaseRigidRigid);
  // The bar runs from the ridge to the foot, so its end A is at the ridge and its end B at the
  // chord. The joint tests rely on this direction: a notch is refused at A and accepted at B.
  FrameBar(3, 2, fm::kReleaseRigidRigid);
  // A rafter is sqrt(9 + 4) = 3.61 m long. The force at 3.5 m on bar 2 is therefore about 0.1 m
  // below the ridge, as is the one at 0.1 m on bar 3, which starts there.
  FrameLoad(2, fm::kLoadForce, 3.5, 3.5, 12, 12, 0, 'A');
  FrameLoad(3, fm::kLoadForce, 0.1, 0.1, 8, 8, 0, 'B');
  m.GroupCount = 2;
  m.Group(1) = fm::TGrupaObcRec{};
  m.Group(1).Letter = 'A';
  m.Group(1).Kind = fm::kGroupPermanent;
  m.Group(2) = fm::TGrupaObcRec{};
  m.Group(2).Letter = 'B';
  m.Group(2).Kind = fm::kGroupVariable;
  m.UsedGroups = m.ActiveGroups = fm::GroupLetterBit('A') | fm::GroupLetterBit('B');
}

// The request and poke lines of the journal without their sizes and data.
std::vector<std::string> Transactions(const std::vector<std::string>& journal) {
  std::vector<std::string> out;
  for (const std::string& line : journal) {
    if (line.rfind("request ", 0) != 0 && line.rfind("poke ", 0) != 0) continue;
    // The line is cut at its second space, so "poke Drewno" followed by a space and more gives
    // "poke Drewno". Without a second space find gives npos and substr keeps the whole line.
    const std::size_t first = line.find(' ');
    out.push_back(line.substr(0, line.find(' ', first + 1)));
  }
  return out;
}

// What the front had set at the moment it asked for the form. The defaults differ from the values
// the tests expect, so a form that never came up cannot pass for a right one: the indexes start at
// -1 and the factor at 0, where 1 is the neutral value.
struct FormSeen {
  int Shown = 0;
  int TreeIndex = -1;
  bool Ekstremalne = false;
  int BarIndex = -1;
  std::string TaskName;
  double BucklingFactor = 0;
  QString Emi;
};

class FrontOverHost : public ::testing::Test {
 protected:
  void SetUp() override {
    // Message boxes are collected and answered with OK at once, since nobody is there to close
    // them. The presenter is global and holds this fixture's address, so TearDown must put the
    // previous one back.
    previous_ = fk::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      boxes_.push_back(text);
      return fk::kIdOk;
    });
    // The process number keeps test programs running side by side out of each other's folder.
    // Tests of one process use the same name one after another, which works because TearDown
    // removes the folder.
    dir_ = std::filesystem::temp_directory_path() / ("timbdes_front_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    store_ = std::make_unique<platform::SettingsStore>(dir_ / "registry.ini");
  }
  void TearDown() override {
    // The front goes first because it was given the form's address, and the form goes before the
    // settings store it was given. The presenter is restored last, so a box raised while closing
    // still lands in boxes_.
    front_.reset();
    form_.reset();
    host_.Stop();
    std::filesystem::remove_all(dir_);
    fk::SetMessageBoxPresenter(previous_);
  }

  // Builds the frame, lets tuneFrame_ change it, starts the host and only then makes the form and
  // the front, because the front needs the handle of a running host. So tuneFrame_ must be set
  // before this call, while duringForm_ may be set after it: it is read each time the form is
  // shown.
  void Start(bool steelThird = false, bool truss = false) {
    if (truss) {
      BuildTimberTruss();
    } else {
      BuildThreeSpans(steelThird);
    }
    if (tuneFrame_) tuneFrame_();
    ASSERT_TRUE(host_.Start());
    form_ = std::make_unique<TDialogGL>(nullptr, store_.get());
    front_ = std::make_unique<TDDEMain>(1, host_.Handle());
    front_->SetDesignForm(form_.get(), printview_);
    // Stands in for showing the form to a user. Page, extremes, bar and task name are read before
    // FormShow, as the front left them; the buckling factor and its edit are read after it. When
    // this returns the front carries on as if the form had been closed.
    front_->ShowDesignForm = [this](TDialogGL& form) {
      ++seen_.Shown;
      seen_.TreeIndex = form.SelectedTreeIndex();
      seen_.Ekstremalne = front_->State().Ekstremalne;
      seen_.BarIndex = front_->State().BarIndex;
      seen_.TaskName = front_->Task().Name;
      form.FormShow();
      seen_.BucklingFactor = front_->State().BucklingFactor;
      seen_.Emi = form.Emi->text();
      if (duringForm_) duringForm_(form);
    };
  }

  // Puts the host's handle in place of each "{n}" and hands the front the command as a list of one
  // line. The digits put in never contain "{n}", so the loop ends, and a name such as "hala {nad}
  // rampą" keeps its braces because "{nad}" does not match.
  void Run(const std::string& command) {
    std::string text = command;
    const std::string h = std::to_string(host_.Handle());
    for (std::size_t at; (at = text.find("{n}")) != std::string::npos;) text.replace(at, 3, h);
    front_->TIMBDESServerExecuteMacro({text});
  }

  // Copies the pokes of one item in the order they came. The host keeps them for its whole life,
  // so after a second command the list also holds those of the first.
  std::vector<TPoked> PokesOf(std::string_view item) const {
    std::vector<TPoked> out;
    for (const auto& p : host_.Pokes())
      if (p.Item == item) out.push_back(p);
    return out;
  }

  fk::MessageBoxPresenter previous_;
  std::vector<std::string> boxes_;
  designhost::TDesignHost host_;
  std::filesystem::path dir_;
  std::unique_ptr<platform::SettingsStore> store_;
  // The program's printview, never bound unless a test binds it.
  designshell::TPrintviewBinding printview_;
  std::unique_ptr<TDialogGL> form_;
  std::unique_ptr<TDDEMain> front_;
  FormSeen seen_;
  std::function<void(TDialogGL&)> duringForm_;
  std::function<void()> tuneFrame_;  // after the frame is built, before the host starts
};

// The command's first number is the bar, counted from 1, while BarIndex counts from 0, so bar 3
// gives 2. The second number is the page; -1 leaves the page chosen before the command, here tree
// index 2. All that follows the two handles is the task's name, spaces included.
TEST_F(FrontOverHost, DesignOfBarThreeKeepsThePageAndPokesTheEmptyBlock) {
  Start();
  form_->SelectTreeIndex(2);
  Run("Wymiaruj 3 -1 0 3.000 {n} {n} hala nad rampą");
  EXPECT_TRUE(boxes_.empty()) << boxes_[0];
  EXPECT_EQ(seen_.Shown, 1);
  EXPECT_EQ(seen_.BarIndex, 2);
  EXPECT_EQ(seen_.TreeIndex, 2);
  EXPECT_FALSE(seen_.Ekstremalne);
  EXPECT_EQ(seen_.TaskName, "hala nad rampą");
  EXPECT_EQ(form_->windowTitle().toStdString(), "Drewno PN-B-03150:2000 - Pręt: 3  ");

  // The design left at its defaults goes back as two zero bytes.
  const auto drewno = PokesOf(items::kItemTimber);
  // The count is asserted before the element is used, so a missing poke ends the test instead of
  // reading past the vector. The topic of a poke is the bar's number.
  ASSERT_EQ(drewno.size(), 1u);
  EXPECT_EQ(drewno[0].Topic, 3);
  EXPECT_EQ(drewno[0].Data, (platform::Bytes{0, 0}));

  // What the host saw, in order.
  const std::vector<std::string> expected = {
      "request Przekroje32", "request Dane32",      "poke AktywneObc",     "request Dane32_char",
      "poke AktywneObc",     "request Dane32_char", "request DlugoscWyb",  "request Drewno2000",
      "poke Drewno"};
  // The whole sequence must match, so a fetch added, dropped or moved fails here. Each poke of the
  // active groups stands directly before a Dane32_char request, and Drewno is requested before it
  // is poked back.
  EXPECT_EQ(Transactions(host_.Journal()), expected);
  // The first poke asks for the permanent group A only, the second for A and B.
  const auto groups = PokesOf(items::kItemActiveGroups);
  ASSERT_EQ(groups.size(), 2u);
  // The group letters of this frame lie in the first byte of the mask, so one byte is enough to
  // tell the two pokes apart.
  EXPECT_EQ(groups[0].Data[0], fm::GroupLetterBit('A'));
  EXPECT_EQ(groups[1].Data[0], fm::GroupLetterBit('A') | fm::GroupLetterBit('B'));
}

// The binding is tried with a folder that does not exist before the front gets it. The folder's
// name in the message then proves that the form asked this very binding and not one of its own.
TEST_F(FrontOverHost, TheDocumentGoesThroughTheProgramsPrintview) {
  // The program's binding, whose library is missing, is the one asked.
  ASSERT_FALSE(printview_.Bind("/nonexistent/"));
  Start();
  std::vector<std::string> seen;
  duringForm_ = [&](TDialogGL& form) {
    form.PodgladClick();
    // The boxes are copied inside the callback, so that only those raised by the click are
    // compared and not one from the rest of the command.
    seen = boxes_;
  };
  Run("Wymiaruj 3 -1 0 3.000 {n} {n} hala");
  EXPECT_EQ(seen_.Shown, 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"Brak zbioru: /nonexistent/libprintview.so"}));
}

TEST_F(FrontOverHost, PageFourOpensTreeIndexFourWithExtremes) {
  Start();
  // The 4 after the bar number takes the place of -1 and names the tree index to open. The
  // extremes come on with it, both in the front's state and in the form's check box; with -1 they
  // stay off.
  Run("Wymiaruj 1 4 0 3.000 {n} {n} rama");
  EXPECT_EQ(seen_.TreeIndex, 4);
  EXPECT_TRUE(seen_.Ekstremalne);
  EXPECT_TRUE(form_->CBEkstremalne->isChecked());
}

TEST_F(FrontOverHost, UnansweredBucklingLengthsGiveFactorOne) {
  Start();
  // The fault is set once the host runs and before the command asks for the item. The command
  // still has to reach the form, with 1.0 in the state and the same number in the edit.
  host_.SetFault(std::string(items::kItemBucklingLengths), designhost::TItemFault::kWithhold);
  Run("Wymiaruj 1 -1 0 3.000 {n} {n} rama");
  EXPECT_EQ(seen_.BucklingFactor, 1.0);
  EXPECT_EQ(form_->Emi->Liczba(), 1.0);
}

TEST_F(FrontOverHost, NoModelBlockEndsTheCommandWithTheDdeText) {
  Start();
  // The model is fetched before the first poke of the active groups, so when it does not come the
  // command must end without the form and with no poke at all, not even the groups.
  host_.SetFault(std::string(items::kItemModel), designhost::TItemFault::kWithhold);
  Run("Wymiaruj 1 -1 0 3.000 {n} {n} rama");
  EXPECT_EQ(seen_.Shown, 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "Nie można ustanowić połączenia DDE.");
  EXPECT_TRUE(host_.Pokes().empty());
}

// The record framecalc takes as "not checked": check number -1,
// utilisation 0, the label "?" and the not-checked bit.
platform::Bytes NotCheckedRecord() {
  // Byte 0 holds the record's own length. Bytes 2 to 5 are a 32-bit -1, all ones. The label is a
  // length byte at 32 with its characters from 33 on, which leaves room for 12 up to the end at
  // 45. What is not set here stays zero, the utilisation among it.
  platform::Bytes expected(45, 0);
  expected[0] = 45;
  for (int i = 2; i < 6; ++i) expected[static_cast<std::size_t>(i)] = 0xFF;
  expected[6] = 1;
  expected[32] = 1;
  expected[33] = '?';
  expected[kUtilisationWarningOffset] = kUtilisationNotCheckedBit;
  return expected;
}

// The steel section is on bar 3 only, so the command must name that bar. The answer is a record,
// not a message box, and Shown stays 0 because this command works without the form.
TEST_F(FrontOverHost, UtilisationOfASteelBarIsNotChecked) {
  Start(true);
  Run("Wykorzystanie 3 {n} {n} rama");
  EXPECT_TRUE(boxes_.empty());
  const auto pokes = PokesOf(items::kItemUtilisation);
  ASSERT_EQ(pokes.size(), 1u);
  EXPECT_EQ(pokes[0].Data, NotCheckedRecord());
  EXPECT_EQ(seen_.Shown, 0);
}

TEST_F(FrontOverHost, ATaskNamedLikeACommandRunsOneCommand) {
  Start();
  // The task's name reads exactly like the start of a command. If it were taken for a second one,
  // the pokes below would double from three to six and the name would be lost.
  Run("Wykorzystanie 1 {n} {n} Wykorzystanie 1");
  EXPECT_EQ(host_.Pokes().size(), 3u);  // two active-group pokes and the record
  const auto pokes = PokesOf(items::kItemUtilisation);
  ASSERT_EQ(pokes.size(), 1u);
  const platform::Bytes& r = pokes[0].Data;
  ASSERT_EQ(r.size(), 45u);
  // Bending governs a solid rectangle: the page's tree index 7.
  EXPECT_EQ(r[2], 7);
  EXPECT_EQ(r[6], 1);
  EXPECT_GT(r[32], 0);
  // The label ends at 33 plus its length, and the rest of the record must be zero. A label of 5
  // characters, for example, has bytes 38 to 44 checked.
  for (std::size_t i = 33u + r[32]; i < 45; ++i) EXPECT_EQ(r[i], 0) << i;
  EXPECT_EQ(front_->Task().Name, "Wykorzystanie 1");
}

TEST_F(FrontOverHost, ATypoInAnEditKeepsTheValueAndTheProgram) {
  Start();
  duringForm_ = [this](TDialogGL& form) {
    // Setting the text, checking it and emitting Exited goes the way of a user who types and
    // leaves the field. The edit must raise its box here and leave the design value as it was.
    form.Egammaf->setText("1,2x");
    form.Egammaf->CheckText();
    emit form.Egammaf->Exited();
    form.EMa->setText("-");
    form.EMa->CheckText();
    emit form.EMa->Exited();
  };
  Run("Wymiaruj 1 -1 0 3.000 {n} {n} rama");
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0], "Zły format liczby: '1,2x'");
  EXPECT_EQ(boxes_[1], "Zły format liczby: '-'");
  EXPECT_EQ(front_->DesignData().GammaF, 1.2);
  EXPECT_EQ(front_->DesignData().Ma, 0.0);
  // One poke shows that the command ran to its orderly end in spite of the two refused texts.
  EXPECT_EQ(PokesOf(items::kItemTimber).size(), 1u);
  // The next command runs as ever.
  duringForm_ = nullptr;
  // boxes_ collects over the whole test, so it is emptied before the second command. The pokes
  // cannot be emptied here, hence the 2 expected below.
  boxes_.clear();
  Run("Wymiaruj 2 -1 0 3.000 {n} {n} rama");
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(PokesOf(items::kItemTimber).size(), 2u);
}

TEST_F(FrontOverHost, ActivationAsksFramecalcsWindowUpWithoutTheFocus) {
  Start();
  front_->ApplicationEventsActivate();
  // The request arrives only while events are processed, so the loop keeps them going. The 5
  // second limit turns a message that never comes into a failed assertion instead of a hang.
  QElapsedTimer clock;
  clock.start();
  while (host_.Messages().empty() && clock.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(host_.Messages()[0].Message, platform::dde::kMsgRaiseWindow);
  EXPECT_EQ(host_.Messages()[0].WParam, platform::dde::kRaiseOnly);
  EXPECT_TRUE(front_->Timer->isActive());
  // Started without framecalc's window there is nothing to ask.
  TDDEMain alone(1, 0);
  // The second front gets the handle 0, which stands for no framecalc window; its timer must then
  // stay off, while the first front's is running.
  alone.ApplicationEventsActivate();
  EXPECT_FALSE(alone.Timer->isActive());
}

TEST_F(FrontOverHost, TheJointPagesDrawTheNodeAndTheJoint) {
  Start();
  int nodeObjects = 0, jointObjects = 0;
  bool frontBeside = false;
  duringForm_ = [&](TDialogGL& form) {
    frontBeside = front_->isVisible() && front_->x() >= form.frameGeometry().right();
    // Tags turns a page into its index in the tree as arranged for this bar, so the tests need not
    // know the numbers.
    form.SelectTreeIndex(form.Arrangement().Tags[kTabWezelA]);
    // isVisibleTo asks whether the panel would show if the form did. It therefore works without
    // the form being on the screen, where isVisible would need every parent shown.
    EXPECT_TRUE(form.PanelRysPolacz->isVisibleTo(&form));
    EXPECT_FALSE(form.PanelRysPr->isVisibleTo(&form));
    // A control without a drawing leaves the count at 0, and the checks after the command then
    // fail instead of a null pointer being followed.
    if (form.RysWezla->Rysunek()) nodeObjects = form.RysWezla->Rysunek()->Count();
    if (form.RysPolacz->Rysunek()) jointObjects = form.RysPolacz->Rysunek()->Count();
  };
  // Room on the right of the offscreen screen.
  form_->setGeometry(0, 0, 300, 200);
  Run("Wymiaruj 2 -1 0 3.000 {n} {n} rama");
  // Bar 1 and the designed bar 2 with their pens, and the node.
  EXPECT_EQ(nodeObjects, 7);
  EXPECT_GT(jointObjects, 0);
  EXPECT_TRUE(frontBeside);
}

TEST_F(FrontOverHost, TheResultsOnThePagesAndTheTree) {
  Start();
  QString bending, node, hint, mass;
  duringForm_ = [&](TDialogGL& form) {
    // The command came with page -1, so the extremes are off. The click switches them on as a user
    // would, and the texts are read after it.
    form.CBEkstremalne->click();
    form.SelectTreeIndex(form.Arrangement().Tags[kTabZginanie]);
    bending = form.ResultLabel("LabelWar422")->text();
    hint = form.ResultLabel("LabelWar422")->toolTip();
    node = form.TreeView->currentItem()->text(0);
    mass = form.StatusPanel0->text();
    const QString dir = QString::fromStdString(platform::testing::ScreenshotDir());
    // QPixmap's save does not create folders, so the path is made first. The form is then shown
    // and the events processed, so that the layout has its new size before the picture is taken.
    QDir().mkpath(dir);
    form.resize(1100, 760);
    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(form.grab().save(dir + "/timbdes_results.png"));
    form.hide();
  };
  Run("Wymiaruj 2 -1 0 3.000 {n} {n} rama");
  // Bending governs the middle span: its relation, the point in its hint,
  // the percentage and the governing mark on its node.
  EXPECT_TRUE(bending.contains(" < ")) << bending.toStdString();
  EXPECT_TRUE(hint.contains("%;  xa=")) << hint.toStdString();
  EXPECT_TRUE(node.startsWith(QString::fromUtf8("Zginanie - "))) << node.toStdString();
  // The dot after the percent sign is the mark of the governing check. With nothing to check the
  // same node reads only "Zginanie -", as the test of the end offsets expects.
  EXPECT_TRUE(node.endsWith(" %.")) << node.toStdString();
  EXPECT_TRUE(mass.startsWith("Masa: ")) << mass.toStdString();
}

TEST_F(FrontOverHost, EndOffsetsThatReachTheBarsLengthAreRefusedAndNeverShownPassing) {
  Start();
  // Goes the way of a user typing into an edit and leaving it, so the range check runs as it would
  // in the program.
  const auto exit = [](dm::TDesignFloatEdit* edit, const char* text) {
    edit->setText(text);
    edit->CheckText();
    emit edit->Exited();
  };
  double afterTyping = -1, afterB = -1;
  QString shownA, bending, node, report;
  std::string hint;
  duringForm_ = [&](TDialogGL& form) {
    // The bar is 6 m long and the edit takes millimetres, so 7000 is past its end. The box must
    // name the range up to 6000, and both the stored value and the edit must go back to 0.
    exit(form.EOdWezlaA, "7000");
    afterTyping = front_->DesignData().OdWezlaA;
    shownA = form.EOdWezlaA->text();
    exit(form.EOdWezlaB, "1000");
    // With 1000 taken at B only 6000 - 1000 = 5000 is left for A. The range is open at its upper
    // end, so 5000 itself is refused as well: it would leave no length between the two offsets.
    exit(form.EOdWezlaA, "5000");
    afterB = front_->DesignData().OdWezlaA;
    // Offsets stored before framecalc shortened the bar: the scan has no
    // point, nothing is shown as checked.
    front_->DesignData().OdWezlaA = 7;
    // The stored offsets are in metres, so the 7 at A lies past the end of the 6 m bar. Writing
    // them straight into the design goes round the edits, which would refuse them.
    front_->DesignData().OdWezlaB = 0;
    // The click makes the form compute again with the offsets just written; the texts read after
    // it are those of a scan without a single point.
    form.CBEkstremalne->click();
    form.SelectTreeIndex(form.Arrangement().Tags[kTabZginanie]);
    bending = form.ResultLabel("LabelWar422")->text();
    node = form.TreeView->currentItem()->text(0);
    hint = form.StatusBar->toolTip().toStdString();
    report = QString::fromStdString(form.BuildReport(100, false));
  };
  Run("Wymiaruj 2 -1 0 3.000 {n} {n} rama");
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0], "Wartość poza zakresem <0;6000)");
  EXPECT_EQ(boxes_[1], "Wartość poza zakresem <0;5000)");
  EXPECT_EQ(afterTyping, 0.0);
  EXPECT_EQ(shownA, "0");
  EXPECT_EQ(afterB, 0.0);
  EXPECT_EQ(bending, "");
  EXPECT_EQ(node, QString::fromUtf8("Zginanie -"));
  EXPECT_NE(hint.find(kTextNoRangeToCheck), std::string::npos) << hint;
  EXPECT_TRUE(report.isEmpty());
}

TEST_F(FrontOverHost, AStoredRangeWithNothingToCheckIsNeverSentAsPassing) {
  Start();
  // A block stored before framecalc shortened the bar: offsets past its end.
  duringForm_ = [this](TDialogGL&) {
    // The first command leaves these offsets in the design, and the callback is taken away after
    // it. The two commands that follow work without the form and must meet the same offsets.
    front_->DesignData().OdWezlaA = 7;
    front_->DesignData().OdWezlaB = 0;
  };
  Run("Wymiaruj 2 -1 0 3.000 {n} {n} rama");
  duringForm_ = nullptr;
  for (const char* command : {"Wykorzystanie 2 {n} {n} rama", "WykorzKomb 2 {n} {n} rama"}) {
    SCOPED_TRACE(command);
    // The host keeps the pokes of both rounds, so each round counts from what was there before and
    // looks at the last record only.
    const std::size_t before = PokesOf(items::kItemUtilisation).size();
    Run(command);
    const auto pokes = PokesOf(items::kItemUtilisation);
    ASSERT_EQ(pokes.size(), before + 1);
    EXPECT_EQ(pokes.back().Data, NotCheckedRecord());
  }
}

// No side file, so no combination to search: "WykorzKomb" checked nothing
// and says so; "Wykorzystanie" checks the same bar and sends its verdict.
TEST_F(FrontOverHost, ACombinationSearchWithoutCombinationsIsNeverSentAsPassing) {
  Start();
  Run("WykorzKomb 2 {n} {n} rama");
  auto pokes = PokesOf(items::kItemUtilisation);
  ASSERT_EQ(pokes.size(), 1u);
  EXPECT_EQ(pokes.back().Data, NotCheckedRecord());
  Run("Wykorzystanie 2 {n} {n} rama");
  pokes = PokesOf(items::kItemUtilisation);
  ASSERT_EQ(pokes.size(), 2u);
  // This compares with the whole not-checked record and says only that a verdict was sent, not
  // which one.
  EXPECT_NE(pokes.back().Data, NotCheckedRecord());
}

TEST_F(FrontOverHost, TheBarDiagramsShowTheDesignForcesTheChecksUse) {
  // Partial factors on the groups: design and characteristic forces differ.
  tuneFrame_ = [] {
    // The factors must be in the model before the host starts, so they go in through tuneFrame_.
    // On loads of 0.5 and 0.8 they make 1.35 * 0.5 + 1.5 * 0.8 = 1.875 against 1.3 without them.
    fm::Model().Group(1).GammaMax = 1.35;
    fm::Model().Group(2).GammaMax = 1.5;
  };
  Start();
  // The options are shared by the whole test program. The two that change are kept here and put
  // back after the command, so later tests find their own.
  fk::Parametry2DModel& o = fk::Parametry2D();
  const std::string folder = o.FolderArkuszy;
  const int language = o.JezykWydrukow;
  o.FolderArkuszy = platform::testing::TestPath("REPORT_SHEETS");
  o.JezykWydrukow = 0;
  std::vector<std::string> labels;
  QString caption;
  std::string design, characteristic, report;
  duringForm_ = [&](TDialogGL& form) {
    const dm::TPret& bar = front_->State().Bar();
    double x = 0;
    int side = 0;
    // Formats a number with the program's own count of digits and trims it. The labels on the
    // drawing are trimmed in the same way, so the two can be compared as text without a tolerance.
    const auto text = [&](double v) {
      return QString::fromStdString(fk::FormatFloatWidth(12, o.IloscCyfr, false, v)).trimmed().toStdString();
    };
    // TaskResults hold the design forces and CurrentResults the characteristic ones. Both are
    // asked for the least moment of the same bar; x and side are only filled in by the call.
    design = text(bar.TaskResults->MinValue(dm::FunMoment, 0, 0, 0, x, side));
    characteristic = text(bar.CurrentResults->MinValue(dm::FunMoment, 0, 0, 0, x, side));
    dm::TRysunek& drawing = *form.RysPreta->Rysunek();
    // The drawing mixes lines and texts, so the cast picks out the texts. One label equal to the
    // design moment is enough, but not one may equal the characteristic moment.
    for (int i = 0; i < drawing.Count(); ++i)
      if (const auto* n = dynamic_cast<const dm::TNapis*>(&drawing[i]))
        labels.push_back(QString::fromStdString(n->Text).trimmed().toStdString());
    caption = form.LabelWykresy->text();
    report = form.BuildReport(100, false);
  };
  Run("Wymiaruj 2 -1 0 3.000 {n} {n} rama");
  o.FolderArkuszy = folder;
  o.JezykWydrukow = language;
  // Permanent and variable groups: the design moment over the support is
  // not the characteristic one, and the drawing labels the design one.
  ASSERT_NE(design, characteristic);
  EXPECT_NE(std::find(labels.begin(), labels.end(), design), labels.end()) << design;
  EXPECT_EQ(std::find(labels.begin(), labels.end(), characteristic), labels.end()) << characteristic;
  EXPECT_EQ(caption, QString::fromUtf8("V, M obliczeniowe obciążeń: AB"));
  // The search stops before the first Polish letter of the word, because such letters are written
  // as escapes in the report.
  EXPECT_NE(report.find("obliczeniowe na wykresach, obci"), std::string::npos);
  EXPECT_NE(report.find(": AB.\\par"), std::string::npos);
}

TEST_F(FrontOverHost, TheJointDrawingFormShowsEndBFromAnotherPage) {
  Start();
  // The three start values tell failures apart: -2 in inForm means the joint form never came up,
  // -1 that it came up without a drawing.
  int shownA = -1, shownB = -1, inForm = -2;
  bool nailsAtA = false;
  duringForm_ = [&](TDialogGL& form) {
    // The first argument is true for end A. Only A gets nails, so the drawings of the two ends
    // have different counts, and the count found in the form tells which end it shows.
    form.JointKindChosen(true, kJointNails);
    nailsAtA = form.CBRodzPolaczA->currentIndex() == kJointNails;
    shownA = form.JointDrawing(true)->Count();
    shownB = form.JointDrawing(false)->Count();
    // This page belongs to neither joint. A double click from here must bring up the drawing of
    // end B, which inForm == shownB checks.
    form.SelectTreeIndex(form.Arrangement().Tags[kTabSGU]);
    // The hook gets the dialog in place of a user. It is received as a plain QDialog, and the cast
    // relies on the double click opening no other kind of form.
    form.OnJointFormShown = [&](QDialog& dialog) {
      auto& joint = static_cast<TFmRysPolacz&>(dialog);
      inForm = joint.RysPolacz->Rysunek() ? joint.RysPolacz->Rysunek()->Count() : -1;
      const QString dir = QString::fromStdString(platform::testing::ScreenshotDir());
      QDir().mkpath(dir);
      joint.show();
      QApplication::processEvents();
      EXPECT_TRUE(joint.grab().save(dir + "/timbdes_joint_drawing.png"));
      // The export at 1:1 puts a picture as large as the drawing's extent.
      joint.ESkala->SetValue(1);
      const TJointExport out = joint.DoSchowkaCadClick();
      EXPECT_FALSE(out.Svg.isEmpty());
      EXPECT_FALSE(out.Wmf.empty());
      joint.hide();
    };
    form.RysPolaczDblClick();
    // The nailed joint at A: its page and its drawing form.
    form.SelectTreeIndex(form.Arrangement().Tags[kTabWezelA]);
    const QString dir = QString::fromStdString(platform::testing::ScreenshotDir());
    form.resize(1100, 760);
    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(form.grab().save(dir + "/timbdes_nailed_joint_page.png"));
    form.OnJointFormShown = [&](QDialog& dialog) {
      dialog.show();
      QApplication::processEvents();
      EXPECT_TRUE(dialog.grab().save(dir + "/timbdes_nailed_joint_drawing.png"));
      dialog.hide();
    };
    form.RysPolaczDblClick();
    form.hide();
    // The hook refers to variables of this callback, so it is removed before they go out of scope.
    form.OnJointFormShown = nullptr;
  };
  Run("Wymiaruj 2 -1 0 3.000 {n} {n} rama");
  ASSERT_TRUE(nailsAtA);
  EXPECT_NE(shownA, shownB);
  EXPECT_EQ(inForm, shownB);
  // The nailed joint goes back with the design.
  const auto drewno = PokesOf(items::kItemTimber);
  ASSERT_EQ(drewno.size(), 1u);
  // A design left at its defaults is just two zero bytes, so more than 2 means the nailed joint is
  // really in the block.
  EXPECT_GT(drewno[0].Data.size(), 2u);
}

// What is left of the template's conventions in a report: fields, blocks, chapter tags.
std::vector<std::string> Leftovers(const std::string& rtf) {
  std::vector<std::string> found;
  for (const char* mark : {"(*", "*|*", "*)", "<0>", "<1>", "<1z>", "<1zs>", "<pk>", "<tr>", "<wr>", "highlight16"})
    if (rtf.find(mark) != std::string::npos) found.push_back(mark);
  // A field is a pair of dollar signs fewer than 24 characters apart with no space between them.
  // "$ABC$" is reported, while "5 $ or 6 $" is not. Each sign is tried as an opening one, so a
  // stray sign before a field does not hide it.
  for (std::size_t at = rtf.find('$'); at != std::string::npos; at = rtf.find('$', at + 1)) {
    const std::size_t end = rtf.find('$', at + 1);
    if (end != std::string::npos && end - at < 24 && rtf.find(' ', at) > end) found.push_back(rtf.substr(at, end - at + 1));
  }
  return found;
}

TEST_F(FrontOverHost, TheReportInEveryLanguageWithANailedJoint) {
  Start();
  // Folder and language are shared options again, so both are kept and restored after the command.
  fk::Parametry2DModel& o = fk::Parametry2D();
  const std::string folder = o.FolderArkuszy;
  const int language = o.JezykWydrukow;
  o.FolderArkuszy = platform::testing::TestPath("REPORT_SHEETS");
  std::vector<std::string> reports;
  duringForm_ = [&](TDialogGL& form) {
    form.JointKindChosen(true, kJointNails);
    // One report is built for each of five languages, and the second argument alternates, so both
    // of its values are used. The nailed joint stays chosen throughout and its chapter is part of
    // each report.
    for (int l = 0; l < 5; ++l) {
      o.JezykWydrukow = l;
      reports.push_back(form.BuildReport(100, l % 2 == 1));
    }
  };
  // Braces are control characters in RTF and the Polish letter is outside ASCII. Both must come
  // out escaped: "{" as "\{" and ą, which is U+0105, as the decimal 261.
  Run("Wymiaruj 2 -1 0 3.000 {n} {n} hala {nad} rampą");
  o.FolderArkuszy = folder;
  o.JezykWydrukow = language;
  ASSERT_EQ(reports.size(), 5u);
  for (std::size_t l = 0; l < reports.size(); ++l) {
    const std::string& r = reports[l];
    ASSERT_FALSE(r.empty()) << l;
    // rfind from position 0 finds the text only at the very start, so this asks whether the report
    // begins with the RTF header.
    EXPECT_EQ(r.rfind("{\\rtf1", 0), 0u) << l;
    EXPECT_TRUE(Leftovers(r).empty()) << l << ": " << Leftovers(r)[0];
    // The task's name escaped: braces and the Polish letter.
    EXPECT_NE(r.find("hala \\{nad\\} ramp\\u261?"), std::string::npos) << l;
    EXPECT_NE(r.find("\\pict"), std::string::npos) << l;
  }
  EXPECT_NE(reports[0].find("WYMIAROWANIE"), std::string::npos);
}

// The truss as a task framecalc opens, of a timber of the program's
// material library. With FC_TIMBER_TRUSS_DIR set it is also left there as
// "wiazar" for designing its bars by hand.
TEST(TimberTrussTask, IsWrittenAndReadBack) {
  // The library is loaded before the truss is built, and the first timber in it is taken. The
  // pointer belongs to the list, which must therefore stay as it is until the task is written.
  fs::MaterialList() = fs::TMaterialList::CreateFromFile(platform::testing::TestPath("MATERIALS"));
  fs::TMaterial* timber = nullptr;
  for (const auto& m : fs::MaterialList().Items())
    if (!timber && m->FRodzaj == fs::kRodzajDrewno) timber = m.get();
  ASSERT_NE(timber, nullptr);
  BuildTimberTruss();
  // Section and profile each hold a material pointer. Both are turned to the library's timber, so
  // that the written section does not mix two materials.
  fs::SectionTable().Get(1)->Material = timber;
  fs::SectionTable().Get(1)->Profiles[0]->FMaterial = timber;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("timbdes_truss_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(framecalc::app::WriteTaskFamily((dir / "wiazar").string()));
  if (const char* keep = std::getenv("FC_TIMBER_TRUSS_DIR")) {
    ASSERT_TRUE(framecalc::app::WriteTaskFamily((std::filesystem::path(keep) / "wiazar").string()));
  }
  // Model and sections are emptied between writing and reading, so that the three bars and the
  // timber found afterwards can only come from the files.
  framecalc::app::ClearModel();
  fs::SectionTable().Clear();
  ASSERT_TRUE(framecalc::app::ReadTaskFamily((dir / "wiazar").string()));
  EXPECT_EQ(fm::Model().BarCount, 3);
  ASSERT_NE(fs::SectionTable().Get(1), nullptr);
  EXPECT_EQ(fs::SectionTable().Get(1)->Material->FRodzaj, fs::kRodzajDrewno);
  std::filesystem::remove_all(dir);
  // These tables are global and would reach the next test. The sections go before the materials
  // because they point to them.
  framecalc::app::ClearModel();
  fs::SectionTable().Clear();
  fs::MaterialList().Clear();
}

TEST_F(FrontOverHost, EveryJointKindOnTheJointPagesOfATrussBar) {
  Start(false, true);
  // The keys are the end, true for A, and the joint kind. The results are gathered in the callback
  // and judged after the command, so one refused kind does not stop the others from being tried.
  std::map<std::pair<bool, int>, bool> accepted;
  std::map<std::pair<bool, int>, std::string> relation;
  duringForm_ = [&](TDialogGL& form) {
    const QString dir = QString::fromStdString(platform::testing::ScreenshotDir());
    QDir().mkpath(dir);
    form.resize(1100, 760);
    form.show();
    for (const bool a : {true, false}) {
      form.SelectTreeIndex(form.Arrangement().Tags[a ? kTabWezelA : kTabWezelB]);
      for (int kind = 1; kind <= 5; ++kind) {
        form.JointKindChosen(a, kind);
        // A kind that is refused does not stay selected in the combo box, so the box's index tells
        // whether it was taken. A refused kind gets no picture and no relation.
        const bool taken = (a ? form.CBRodzPolaczA : form.CBRodzPolaczB)->currentIndex() == kind;
        accepted[{a, kind}] = taken;
        if (!taken) continue;
        QApplication::processEvents();
        const std::string end = a ? "A" : "B";
        // The first condition line the kind shows.
        for (const char* line : {"", "1"}) {
          auto* l = form.findChild<QLabel*>(QString::fromStdString(std::string("LabelWar") + line + end));
          if (l && l->isVisibleTo(&form) && relation[{a, kind}].empty()) relation[{a, kind}] = l->text().toStdString();
        }
        const QString name = QString("timbdes_joint_%1_kind%2.png").arg(QString::fromStdString(end)).arg(kind);
        EXPECT_TRUE(form.grab().save(dir + "/" + name)) << name.toStdString();
      }
    }
    form.hide();
  };
  Run("Wymiaruj 3 -1 0 1.000 {n} {n} wiązar");
  ASSERT_EQ(seen_.Shown, 1);
  // The ridge (67°) takes no notch; the foot (34°) takes every kind.
  const auto at = [](bool a, int kind) { return std::pair{a, kind}; };
  EXPECT_FALSE(accepted[at(true, 5)]);
  for (int kind = 1; kind <= 5; ++kind) {
    EXPECT_TRUE(accepted[at(false, kind)]) << kind;
    EXPECT_FALSE(relation[at(false, kind)].empty()) << kind;
  }
  // At the ridge only kinds 1 to 3 are required and kind 5 must be refused; kind 4 is tried there
  // but nothing is demanded of it.
  for (int kind = 1; kind <= 3; ++kind) EXPECT_TRUE(accepted[at(true, kind)]) << kind;
}

TEST_F(FrontOverHost, ATrussBarsReportWithBoltsAtAAndANotchAtB) {
  Start(false, true);
  fk::Parametry2DModel& o = fk::Parametry2D();
  const std::string folder = o.FolderArkuszy;
  o.FolderArkuszy = platform::testing::TestPath("REPORT_SHEETS");
  std::string report;
  duringForm_ = [&](TDialogGL& form) {
    // The ends cannot be swapped: the notch is possible only at B, the foot, because the 67° at
    // the ridge rules it out there.
    form.JointKindChosen(true, kJointBolts);
    form.JointKindChosen(false, kJointNotch);
    report = form.BuildReport(100, false);
  };
  Run("Wymiaruj 3 -1 0 1.000 {n} {n} wiązar");
  o.FolderArkuszy = folder;
  ASSERT_FALSE(report.empty());
  EXPECT_TRUE(Leftovers(report).empty()) << Leftovers(report)[0];
  // The bolted joint's chapter ("<tr>") first, then the notch's ("<wr>").
  const std::size_t bolts = report.find("s1 = "), notch = report.find("l1 = ");
  ASSERT_NE(bolts, std::string::npos);
  ASSERT_NE(notch, std::string::npos);
  EXPECT_LT(bolts, notch);
  EXPECT_TRUE(std::regex_search(report, std::regex("M[0-9]+ \\(")));  // the bolt named
}

TEST_F(FrontOverHost, TheRealProgramDesignsABarWithNobodyAtTheForm) {
  BuildThreeSpans(false);
  ASSERT_TRUE(host_.Start());
  // The program's working folder holds the material library with the beam's timber.
  platform::SettingsStore::SetUserFile(dir_ / "registry.ini");
  fk::Parametry2DModel options = fk::Parametry2D();
  options.FolderRoboczy = dir_.string() + "/";
  options.SaveToRegistry();
  platform::SettingsStore::SetUserFile({});
  fk::ResetParametry2D();
  ASSERT_TRUE(fs::MaterialList().SaveToFile(dir_ / "Mater32.lib"));
  // A child process inherits the environment as it is when started, so the variables are set
  // before the program starts and taken back afterwards to keep them from later tests.
  qputenv("FC_DESIGN_SCRIPTED", "1");
  qputenv("FC_SETTINGS_FILE", QByteArray::fromStdString((dir_ / "registry.ini").string()));
  const std::string program = platform::testing::TestPath("PROGRAM_FOLDER") + "/timbdes";
  ASSERT_TRUE(host_.StartProgram(program));
  qunsetenv("FC_SETTINGS_FILE");
  // While the run waits for the sections, another peer's command for bar 3
  // is answered 0 and starts nothing.
  bool second = true;
  // The hook must be in place before Execute, since it fires in the middle of that command. second
  // starts as true, so the test fails both when the peer's command is accepted and when the hook
  // never runs.
  host_.OnRequest(std::string(items::kItemAllSections), 2,
                  [&] { second = host_.PeerExecute("Wymiaruj 3 -1 0 1.000 {n} {n} druga"); });
  EXPECT_TRUE(host_.Execute("Wymiaruj 2 -1 0 3.000 {n} {n} rama"));
  qunsetenv("FC_DESIGN_SCRIPTED");
  EXPECT_FALSE(second);
  // A command that had started would have opened a conversation for bar 3, which the journal would
  // show.
  EXPECT_EQ(std::count(host_.Journal().begin(), host_.Journal().end(), "connect 3"), 0);
  const auto drewno = PokesOf(items::kItemTimber);
  ASSERT_EQ(drewno.size(), 1u);
  EXPECT_EQ(drewno[0].Topic, 2);
  EXPECT_EQ(drewno[0].Data, (platform::Bytes{0, 0}));
  // A stray conversation with the program's server ends, and timbdes serves on.
  dm::TDdeClientConvPrv partner;
  // The server's name carries the host's handle, so this reaches the program started here and not
  // another one on the same machine.
  ASSERT_TRUE(partner.SetLink("timbdes", "TIMBDESServer" + std::to_string(host_.Handle())));
  partner.CloseLink();
  EXPECT_TRUE(host_.Execute("Wykorzystanie 2 {n} {n} rama"));
  EXPECT_EQ(host_.Program()->state(), QProcess::Running);
  // framecalc ending its own conversation ends timbdes.
  host_.EndConversation();
  // The wait is limited to 20 seconds. An empty result means the program did not end in that time,
  // which is kept apart from ending with a wrong code.
  const std::optional<int> code = host_.WaitForProgram(20000);
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0);
}

// While the members are too thin for the nails the diameter edit is red,
// and back in the window colour once they are not.
TEST_F(FrontOverHost, TheDiameterEditTurnsRedWhileTheMembersAreTooThin) {
  Start(false, true);
  std::vector<std::pair<bool, bool>> seen;  // too thin, red
  duringForm_ = [&](TDialogGL& form) {
    form.JointKindChosen(true, kJointNails);
    // The cast gives null if the joint at A is not of the dowel type. ASSERT_TRUE then leaves only
    // this callback, but seen stays empty and the comparison after the command fails too.
    auto* j = dynamic_cast<TPolaczTrzpien*>(front_->DesignData().WezelA.get());
    auto* edit = form.findChild<fk::NumericEdit*>("Ed_laczA");
    ASSERT_TRUE(j && edit);
    // The thick nail comes first, so the second round proves that the red goes away again. The
    // diameter is written straight into the joint, so Recompute has to be called to bring the flag
    // and the colour up to date.
    for (const double d : {20.0, 3.0}) {
      j->Diameter = d;
      form.Recompute();
      seen.emplace_back(j->DiameterTooLarge, edit->Color() == QColor(Qt::red));
    }
  };
  Run("Wymiaruj 3 -1 0 1.000 {n} {n} wiązar");
  EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, true}, {false, false}}));
}

// The hourglass shows while the combinations are scanned (framecalc asked
// for each one's results) and is gone once the results are shown.
TEST_F(FrontOverHost, TheHourglassShowsWhileTheCombinationsAreScanned) {
  Start();
  std::vector<int> shapes;
  bool restored = false;
  duringForm_ = [&](TDialogGL& form) {
    // The list is filled by hand, because the task has no side file with combinations, and Komb
    // switches the search on for this one Recompute.
    front_->State().CombinationList = {{1u, 0u}, {3u, 0u}};
    front_->State().Komb = true;
    // The hook runs while the front is waiting for the model, in the midst of the scan, and notes
    // the cursor of that moment, or -1 if none is set.
    host_.OnRequest(std::string(items::kItemModel), 2, [&] {
      shapes.push_back(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : -1);
    });
    form.Recompute();
    restored = QApplication::overrideCursor() == nullptr;
    // The search is switched off again, so the rest of the command runs without combinations.
    front_->State().Komb = false;
  };
  Run("Wymiaruj 2 -1 0 3.000 {n} {n} rama");
  ASSERT_FALSE(shapes.empty());
  EXPECT_EQ(shapes[0], Qt::WaitCursor);
  EXPECT_TRUE(restored);
}

// A framecalc that stops answering: the wait ends after the answer limit
// with the broken link's text and an orderly end, nothing poked.
TEST_F(FrontOverHost, ASilentFramecalcEndsTheRealProgramWithTheBrokenLinkText) {
  BuildThreeSpans(false);
  ASSERT_TRUE(host_.Start());
  platform::SettingsStore::SetUserFile(dir_ / "registry.ini");
  fk::Parametry2DModel options = fk::Parametry2D();
  options.FolderRoboczy = dir_.string() + "/";
  options.SaveToRegistry();
  platform::SettingsStore::SetUserFile({});
  fk::ResetParametry2D();
  ASSERT_TRUE(fs::MaterialList().SaveToFile(dir_ / "Mater32.lib"));
  // A silent item differs from a withheld one: the withheld model gives the text that no
  // connection could be made, while here the link exists and the wait has to run out.
  host_.SetFault(std::string(items::kItemModel), designhost::TItemFault::kSilent, 2);
  host_.KeepProgramOutput();
  qputenv("FC_DESIGN_SCRIPTED", "1");
  // The limit is cut to 300 ms so that the test does not sit through the usual wait.
  qputenv("FC_DESIGN_ANSWER_MS", "300");
  qputenv("FC_SETTINGS_FILE", QByteArray::fromStdString((dir_ / "registry.ini").string()));
  // The result is kept in a variable so that the environment is cleaned up before the assertion
  // can leave the test.
  const bool started = host_.StartProgram(platform::testing::TestPath("PROGRAM_FOLDER") + "/timbdes");
  qunsetenv("FC_SETTINGS_FILE");
  qunsetenv("FC_DESIGN_ANSWER_MS");
  ASSERT_TRUE(started);
  host_.Execute("Wymiaruj 2 -1 0 3.000 {n} {n} rama");
  qunsetenv("FC_DESIGN_SCRIPTED");
  // The program must end by itself with code 0. If it is still running after 20 seconds the result
  // is empty, which does not equal 0 either.
  EXPECT_EQ(host_.WaitForProgram(20000), 0);
  const auto& journal = host_.Journal();
  EXPECT_NE(std::find(journal.begin(), journal.end(), "silent Dane32 2"), journal.end());
  EXPECT_NE(host_.ProgramOutput().find("Połączenie DDE zostało zerwane."), std::string::npos) << host_.ProgramOutput();
  // The second text belongs to a link that never came about. Its absence shows that the program
  // told the two cases apart.
  EXPECT_EQ(host_.ProgramOutput().find("Nie można ustanowić połączenia DDE."), std::string::npos) << host_.ProgramOutput();
  EXPECT_TRUE(PokesOf(items::kItemTimber).empty());
}

}  // namespace
}  // namespace timbdes

/*
 * Tests the structure generator dialog from end to end, both editing the structure already in the
 * model and starting from a template file. The model, the template tables, the task state and the
 * sections are process-wide, so each test starts from a reset. A step queued with a zero timer
 * drives the modal dialog from inside its own event loop, and the checks after the call look at
 * what OK, Cancel or closing left in the model. Message boxes are recorded and answered with OK.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/testing/text_fit.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/structure_template.h"
#include "framecalc/model/task_file.h"
#include "framecalc/model/ui/generator_dialog.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"
#include "framecalc/sections/ui/profile_dialogs.h"
#include "platform/core/file_stream.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::model {
namespace {

// A two-bar portal edited in the model: L × H with node 3 at (L, H).
class GeneratorDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetModel();
    ResetTemplateTables();
    ResetTaskState();
    sections::ResetSectionTable();
    kernel::ResetParametry2D();
    // Node 1 is the foot of the column, node 2 its top and node 3 the far end of the beam, so L is
    // 6 and H is 4.
    const double xy[][2] = {{0, 0}, {0, 4}, {6, 4}};
    for (const auto& p : xy) {
      TWezelRec node;
      node.X = p[0];
      node.Y = p[1];
      EXPECT_GT(AddNode(node), 0);
    }
    for (const auto& ends : {std::pair{1, 2}, std::pair{2, 3}}) {
      TPretRec bar;
      bar.NodeA = ends.first;
      bar.NodeB = ends.second;
      EXPECT_GT(AddBar(bar), 0);
    }
    // The texts are collected so that a test can compare them, and no box waits for an answer.
    previous_ = kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      messages_.push_back(text);
      return kernel::kMrOk;
    });
  }
  void TearDown() override {
    kernel::SetMessageBoxPresenter(previous_);
    ResetModel();
    ResetTemplateTables();
  }
  // The task's generator text names the two dimensions and the formulas.
  static void PrepareTemplateText() {
    TTemplateTables& t = TemplateTables();
    // The dimensions and formulas name nodes by number, and these are the model's own nodes, so
    // the model's tables are put to use first and released only after the text is built.
    t.UseModelTables();
    t.TemplateDimensions = {
        {.Kind = 'X', .Node1 = 2, .Node2 = 3, .RefNode = 2, .Name = "L", .Range = "4,20", .Value = 6},
        {.Kind = 'Y', .Node1 = 1, .Node2 = 2, .RefNode = 1, .Name = "H", .Range = "2,", .Value = 4},
    };
    // Node 1 has no formula and stays at the origin. Node 3 at (L, H) gives (6, 4), the place it
    // has in the model.
    t.TemplateFormulas = {{2, "0", "H"}, {3, "L", "H"}};
    BuildTemplateText();
    t.ReleaseTables();
  }

  std::vector<std::string> messages_;
  kernel::MessageBoxPresenter previous_;
};

TEST_F(GeneratorDialogTest, EditingMovesNodesAndCancelGivesTheStructureBack) {
  PrepareTemplateText();
  // Starts as true so that the false expected below must come from the call.
  bool nothing = true;
  QTimer::singleShot(0, [this] {
    auto* d = dynamic_cast<TDialogWzor*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ItemCount(kItemGeneratorDimensions), 2);
    EXPECT_EQ(d->ItemText(kItemGeneratorUnit), "m");
    // The unit button switches from metres to centimetres, so the values typed after it are in
    // centimetres.
    d->ItemCommand(kItemGeneratorUnit, kernel::kBnClicked);
    EXPECT_EQ(d->ItemText(kItemGeneratorUnit), "cm");
    d->SetItemSelected(kItemGeneratorDimensions, 0, true);
    // The test sends the list's notification itself after changing the selection.
    d->ItemCommand(kItemGeneratorDimensions, kernel::kLbnSelChange);
    EXPECT_EQ(d->ItemText(kItemGeneratorName), "L=");
    d->SetItemText(kItemGeneratorValue, "800");
    d->ItemCommand(kItemGeneratorValue, kernel::kEnKillFocus);
    // 800 cm is 8 m, within L's range of 4 to 20, and the model's node moves while the dialog is
    // still open.
    EXPECT_DOUBLE_EQ(Model().Node(3).X, 8);
    // Out of range: refused and given back.
    d->SetItemText(kItemGeneratorValue, "3000");
    // 3000 cm is 30 m, above the limit of 20. The recorded message gives the limit in metres, with
    // a decimal comma.
    d->ItemCommand(kItemGeneratorValue, kernel::kEnKillFocus);
    EXPECT_DOUBLE_EQ(Model().Node(3).X, 8);
    platform::testing::SaveScreenshot(d, "3660");
    // Item 2 is Cancel, after which node 3 must be back at X = 6.
    d->ItemCommand(2, kernel::kBnClicked);
  });
  EXPECT_FALSE(EditStructureWithTemplate(nullptr, "portal", nothing));
  EXPECT_FALSE(nothing);
  EXPECT_EQ(messages_, std::vector<std::string>{"L > 20=20,000"});
  EXPECT_DOUBLE_EQ(Model().Node(3).X, 6);
  EXPECT_EQ(Model().BarCount, 2);
}

// A template's comment of three lines is shown whole, at every screen density.
TEST_F(GeneratorDialogTest, ThreeCommentLinesTextsFit) {
  PrepareTemplateText();
  bool nothing = true;
  QTimer::singleShot(0, [] {
    auto* d = dynamic_cast<TDialogWzor*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    // The comment is set directly in the dialog's field, as the prepared template text brings none
    // of this length.
    d->SetItemText(kItemGeneratorComment,
                   "Rama portalowa jednonawowa o słupach utwierdzonych.\r\nL - rozpiętość ramy,\r\n"
                   "H - wysokość słupów.");
    kernel::testing::ExpectTextsFit(*d, "3660_komentarz");
    d->ItemCommand(2, kernel::kBnClicked);
  });
  EditStructureWithTemplate(nullptr, "portal", nothing);
}

TEST_F(GeneratorDialogTest, OkKeepsTheEditedStructure) {
  PrepareTemplateText();
  bool nothing = true;
  QTimer::singleShot(0, [] {
    auto* d = dynamic_cast<TDialogWzor*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    // Index -1 selects every line of the list, so the value typed next applies to both L and H.
    d->SetItemSelected(kItemGeneratorDimensions, -1, true);
    // A leading * multiplies the present value: L goes from 6 to 12 and H from 4 to 8, which is
    // where node 3 ends up.
    d->SetItemText(kItemGeneratorValue, "*2");
    d->ItemCommand(kItemGeneratorValue, kernel::kEnKillFocus);
    d->ItemCommand(1, kernel::kBnClicked);
    // If OK was refused, the dialog is closed here so that the test fails and does not hang.
    if (d->isVisible()) d->reject();
  });
  EXPECT_TRUE(EditStructureWithTemplate(nullptr, "portal", nothing));
  EXPECT_DOUBLE_EQ(Model().Node(3).X, 12);
  EXPECT_DOUBLE_EQ(Model().Node(3).Y, 8);
  EXPECT_EQ(Model().NodeCount, 3);
}

// A section of one profile is edited by that profile's own dialog.
TEST_F(GeneratorDialogTest, SectionButtonEditsASingleProfile) {
  PrepareTemplateText();
  // The first section gets number 1 and holds a single profile, the case in which the button opens
  // the profile's dialog directly.
  ASSERT_EQ(sections::testing::AddSteelPlateSection(200, 10), 1);
  bool nothing = true;
  bool profileDialogShown = false;
  QTimer::singleShot(0, [&profileDialogShown] {
    auto* d = dynamic_cast<TDialogWzor*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    d->SetItemSelection(kItemGeneratorSections, 0);
    d->ItemCommand(kItemGeneratorSections, kernel::kCbnSelChange);
    ASSERT_TRUE(d->Item(kItemGeneratorSectionEdit)->isEnabled());
    // Queued before the button is pressed, because that press blocks in a second modal dialog. By
    // the time this runs, the active modal widget is the profile dialog.
    QTimer::singleShot(0, [&profileDialogShown] {
      auto* p = dynamic_cast<sections::TProfDef*>(QApplication::activeModalWidget());
      ASSERT_NE(p, nullptr);
      profileDialogShown = true;
      // Compares addresses: the dialog must hold the table's own profile and not a copy of it.
      EXPECT_EQ(p->Profile, sections::SectionTable().At(1).Profiles[0].get());
      p->ItemCommand(2, kernel::kBnClicked);
    });
    d->ItemCommand(kItemGeneratorSectionEdit, kernel::kBnClicked);
    // Reached only after the profile dialog has closed, and cancels the generator itself.
    d->ItemCommand(2, kernel::kBnClicked);
  });
  EXPECT_FALSE(EditStructureWithTemplate(nullptr, "portal", nothing));
  // Catches the case in which the inner step never got as far as the profile dialog, so that its
  // checks did not run.
  EXPECT_TRUE(profileDialogShown);
}

TEST_F(GeneratorDialogTest, NothingToDoWithoutBars) {
  // Takes away the bars SetUp added. The flag starts as false here, so true must come from the
  // call.
  ResetModel();
  bool nothing = false;
  EXPECT_FALSE(EditStructureWithTemplate(nullptr, "portal", nothing));
  EXPECT_TRUE(nothing);
}

// A template file written from a portal L × H on two supports; L shrunk to
// nothing on OK merges the columns into one, drops the beam and renumbers.
TEST_F(GeneratorDialogTest, NewTaskFromATemplateFile) {
  // The structure from SetUp is dropped, so the template alone makes up the new task.
  ResetModel();
  TTemplateTables& t = TemplateTables();
  t.AllocateTables();
  const double xy[][2] = {{0, 0}, {0, 4}, {6, 4}, {6, 0}};
  for (int n = 1; n <= 4; ++n) {
    t.Node(n).X = xy[n - 1][0];
    t.Node(n).Y = xy[n - 1][1];
  }
  t.TemplateNodeCount = 4;
  const int bars[][2] = {{1, 2}, {2, 3}, {3, 4}};
  for (int n = 1; n <= 3; ++n) {
    t.Bar(n).NodeA = bars[n - 1][0];
    t.Bar(n).NodeB = bars[n - 1][1];
    t.Bar(n).Length = 1;
  }
  t.TemplateBarCount = 3;
  // L may go down to 0 here, unlike in PrepareTemplateText, so that the beam can be shrunk away.
  t.TemplateDimensions = {
      {.Kind = 'X', .Node1 = 2, .Node2 = 3, .RefNode = 2, .Name = "L", .Range = "0,20", .Value = 6},
      {.Kind = 'Y', .Node1 = 1, .Node2 = 2, .RefNode = 1, .Name = "H", .Range = "2,", .Value = 4},
  };
  // Nodes 3 and 4 both follow L, so the whole right column moves with it; node 1 has no formula
  // and stays at the origin.
  t.TemplateFormulas = {{2, "0", "H"}, {3, "L", "H"}, {4, "L", "0"}};
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("generator_dialog_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string base = (dir / "portal").string();
  TaskState().Metryka.Comment = "Rama portalowa";  // a template keeps the task's comment
  ASSERT_TRUE(SaveTemplate(base + kTemplateFileExtension));
  // Clears what was just saved, so that everything seen later has to come from the file.
  ResetTemplateTables();
  ResetTaskState();

  // Without its section set the template is not opened, and the user is told.
  messages_.clear();
  EXPECT_FALSE(NewTaskFromTemplate(nullptr, base));
  ASSERT_EQ(messages_.size(), 1u);
  // The message must name the section file that is absent, and the refused template must not leave
  // its tables behind.
  EXPECT_NE(messages_[0].find("portal.kvs"), std::string::npos) << messages_[0];
  EXPECT_FALSE(TemplateTables().HasTables());
  messages_.clear();
  // A section file without sections is enough for the template to open.
  const sections::TSectionTable none;
  platform::WriteFileBytes(base + ".kvs", sections::EncodeSectionsFile(none));

  QTimer::singleShot(0, [] {
    auto* d = dynamic_cast<TDialogWzor*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ItemText(kItemGeneratorComment), "Rama portalowa");
    d->SetItemSelected(kItemGeneratorDimensions, 0, true);
    // 0.05 m, written with a decimal comma, is within the range but below the shortest bar of
    // 0.0999.
    d->SetItemText(kItemGeneratorValue, "0,05");
    d->ItemCommand(kItemGeneratorValue, kernel::kEnKillFocus);
    d->ItemCommand(1, kernel::kBnClicked);
    if (d->isVisible()) d->reject();
  });
  EXPECT_TRUE(NewTaskFromTemplate(nullptr, base));
  std::filesystem::remove_all(dir);
  // Node 3 falls onto node 2 and node 4 onto node 1, so two nodes remain.
  EXPECT_EQ(Model().NodeCount, 2);
  ASSERT_EQ(Model().BarCount, 2);
  EXPECT_EQ(std::make_pair(Model().Bar(1).NodeA, Model().Bar(1).NodeB), std::make_pair(1, 2));
  // The right column ran from 3 to 4. With 3 merged into 2 and 4 into 1 it runs from 2 to 1, and
  // as the beam is gone it moves up from bar 3 to bar 2. Both columns stay, though they join the
  // same nodes.
  EXPECT_EQ(std::make_pair(Model().Bar(2).NodeA, Model().Bar(2).NodeB), std::make_pair(2, 1));
  EXPECT_EQ(TaskState().Metryka.Comment, "Rama portalowa");
  EXPECT_FALSE(TemplateTables().HasTables());
}

// Closing the generator with the window's close button is its Cancel: the
// template's sections it appended to a task that has a structure leave the
// task again.
TEST_F(GeneratorDialogTest, TheCloseButtonTakesTheTemplateSectionsOutAsCancelDoes) {
  // The task's own section, which must be the only one left at the end. The model keeps its
  // structure from SetUp.
  ASSERT_EQ(sections::testing::AddSteelPlateSection(200, 10), 1);
  TTemplateTables& t = TemplateTables();
  t.AllocateTables();
  const double xy[][2] = {{0, 0}, {0, 4}, {6, 4}};
  for (int n = 1; n <= 3; ++n) {
    t.Node(n).X = xy[n - 1][0];
    t.Node(n).Y = xy[n - 1][1];
  }
  t.TemplateNodeCount = 3;
  for (int n = 1; n <= 2; ++n) {
    t.Bar(n).NodeA = n;
    t.Bar(n).NodeB = n + 1;
    t.Bar(n).Length = 1;
  }
  t.TemplateBarCount = 2;
  t.TemplateDimensions = {{.Kind = 'X', .Node1 = 2, .Node2 = 3, .RefNode = 2, .Name = "L", .Range = "0,20", .Value = 6}};
  t.TemplateFormulas = {{3, "L", "4"}};
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("generator_close_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string base = (dir / "portal").string();
  ASSERT_TRUE(SaveTemplate(base + kTemplateFileExtension));
  // The template's section file is a copy of the task's table, so opening it adds one section and
  // makes two.
  platform::WriteFileBytes(base + ".kvs", sections::EncodeSectionsFile(sections::SectionTable()));
  ResetTemplateTables();

  QTimer::singleShot(0, [] {
    auto* d = dynamic_cast<TDialogWzor*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(sections::SectionCount(), 2);  // the task's and the template's
    // Goes through the window's close and not through item 2, as the close button does.
    d->close();
    if (d->isVisible()) d->reject();
  });
  EXPECT_FALSE(NewTaskFromTemplate(nullptr, base));
  std::filesystem::remove_all(dir);
  // The appended section is gone again, and the two bars of the task are untouched.
  EXPECT_EQ(sections::SectionCount(), 1);
  EXPECT_EQ(Model().BarCount, 2);
}

TEST_F(GeneratorDialogTest, UnreadableTemplateIsReported) {
  // The path has no file behind it, so the call must return with one message and without opening
  // the dialog.
  EXPECT_FALSE(NewTaskFromTemplate(nullptr, "/nonexistent/brak"));
  EXPECT_EQ(messages_, std::vector<std::string>{"Błąd odczytu pliku szablonu"});
}

}  // namespace
}  // namespace framecalc::model

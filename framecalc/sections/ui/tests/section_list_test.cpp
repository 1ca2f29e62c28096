/*
 * Tests the section list from its table operations up to the dialog: inserting and deleting with
 * renumbering of the bars, row text, clipboard data, and the commands for new, edit, copy, paste,
 * delete and save. Section numbers start at 1 while list rows start at 0, and a blank row follows
 * the last section. Dialog tests queue their steps with Soon before calling exec, because exec
 * blocks until the dialog closes. Message boxes are answered from answer_ and their texts gathered
 * in boxes_, while main_ records the change flags. The section table, the model and the clipboard
 * are shared global state.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/stream_version.h"
#include "framecalc/sections/testing/plate_section.h"
#include "framecalc/sections/ui/section_definition_window.h"
#include "framecalc/sections/ui/section_list_dialog.h"
#include "framecalc/sections/ui/section_list_logic.h"
#include "framecalc/sections/ui/section_windows.h"
#include "framecalc/sections/ui/testing/section_list_fixture.h"
#include "platform/core/file_stream.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::sections {
namespace {

// Adds sections whose names record their original position, and reads the names back in table
// order. After an insertion or a deletion the names show which section moved where, independently
// of its new number.
class SectionListTest : public testing::SectionUiTest {
 protected:
  // Sections named S1..Sn, plates 100 + 10 i by 10 mm.
  static void AddNamedSections(int n) {
    for (int i = 1; i <= n; ++i) {
      const int at = testing::AddSteelPlateSection(100.0 + 10 * i, 10);
      SectionTable().At(at).Name = "S" + std::to_string(i);
    }
  }
  static std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (int i = 1; i <= SectionCount(); ++i) out.push_back(SectionTable().At(i).Name);
    return out;
  }
};

using SectionListBars = std::vector<std::pair<int, int>>;

// Checks that the bars keep pointing to the same sections when the table changes. Each pair holds
// the two section numbers of one bar. The number one past the end of the table stands for no
// section, and it has to stay one past the end as the table grows or shrinks.
TEST_F(SectionListTest, InsertingAndDeletingRenumberTheBarsSections) {
  struct Case {
    const char* what;
    bool insert;
    int at;
    SectionListBars before, after;
    std::vector<std::string> names;
  };
  // In the third case section 2 goes and three remain. Bar {2, 3} becomes {4, 2}: the deleted 2
  // turns into 3 + 1 = 4, and 3 moves down to 2. Bar {4, 5} becomes {3, 4}, since its 5 was
  // already one past the end. Appending moves that 5 to 6 in the same way.
  const std::vector<Case> cases = {
      {"insert before 3", true, 3, {{1, 2}, {3, 4}, {5, 2}}, {{1, 2}, {4, 5}, {6, 2}}, {"S1", "S2", "N", "S3", "S4"}},
      {"append behind the last", true, 5, {{1, 4}, {4, 5}}, {{1, 4}, {4, 6}}, {"S1", "S2", "S3", "S4", "N"}},
      {"delete a used one", false, 2, {{2, 3}, {1, 2}, {4, 5}}, {{4, 2}, {1, 4}, {3, 4}}, {"S1", "S3", "S4"}},
      {"delete the last", false, 4, {{4, 4}, {1, 3}}, {{4, 4}, {1, 3}}, {"S1", "S2", "S3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetSectionTable();
    model::ResetModel();
    AddNamedSections(4);
    AddBars(c.before);
    // The bars on a deleted section lose their design data.
    for (int b = 1; b <= model::Model().BarCount; ++b) model::Model().BarDesignBlob(b) = {2, 0};
    if (c.insert) {
      auto s = std::make_unique<TPrzekroj>();
      s->Name = "N";
      ASSERT_TRUE(InsertSection(SectionTable(), model::Model(), c.at, std::move(s)));
    } else {
      ASSERT_TRUE(DeleteSection(SectionTable(), model::Model(), c.at));
      for (int b = 1; b <= model::Model().BarCount; ++b) {
        // One end on the deleted section is enough for the bar to lose its data. A bar that was
        // merely renumbered keeps it.
        const bool lost = c.before[static_cast<std::size_t>(b - 1)].first == c.at ||
                          c.before[static_cast<std::size_t>(b - 1)].second == c.at;
        EXPECT_EQ(model::Model().BarDesignBlob(b).empty(), lost) << "bar " << b;
      }
    }
    EXPECT_EQ(BarSections(), c.after);
    EXPECT_EQ(Names(), c.names);
  }
  // Outside the table: nothing moves.
  EXPECT_FALSE(DeleteSection(SectionTable(), model::Model(), 9));
  // An insertion is accepted up to one past the last section, as the append case above shows; 9
  // lies beyond that.
  EXPECT_FALSE(InsertSection(SectionTable(), model::Model(), 9, std::make_unique<TPrzekroj>()));
}

TEST_F(SectionListTest, DeleteRedundantKeepsTheUsedSectionsAndAtLeastOne) {
  AddNamedSections(5);
  AddBars({{2, 2}, {4, 2}, {4, 6}});
  EXPECT_EQ(DeleteRedundantSections(SectionTable(), model::Model()), 3);
  EXPECT_EQ(Names(), (std::vector<std::string>{"S2", "S4"}));
  // S2 and S4 become 1 and 2. The 6 was one past the five sections and becomes 3, one past the two
  // that are left.
  EXPECT_EQ(BarSections(), (SectionListBars{{1, 1}, {2, 1}, {2, 3}}));

  // Without bars no section is in use, yet the first one is kept so that the table does not become
  // empty.
  ResetSectionTable();
  model::ResetModel();
  AddNamedSections(2);
  EXPECT_EQ(DeleteRedundantSections(SectionTable(), model::Model()), 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"S1"}));
}

TEST_F(SectionListTest, RowsAndTabStops) {
  AddNamedSections(1);
  TPrzekroj& s = SectionTable().At(1);
  s.Name = "Blacha o bardzo długiej nazwie";
  s.Material->FNazwa = "  S235 ";
  // The name is cut to 20 characters, not bytes: the ł takes two bytes in UTF-8 and still counts
  // once. The material name is trimmed but not cut here.
  EXPECT_EQ(SectionListRow(1, s), "1\tBlacha o bardzo dług\t2\tS235");
  s.MultiMaterial = true;
  EXPECT_EQ(SectionListRow(12, s), "12\tBlacha o bardzo dług\t2\tS235 \u2026");
  // The blank last row gives the user a place to select for adding behind the last section.
  EXPECT_EQ(SectionListRows(SectionTable()).back(), " ");
  EXPECT_EQ(SectionListTabStops(96), (std::vector<int>{16, 92, 108}));
  EXPECT_EQ(SectionListTabStops(120), (std::vector<int>{15, 86, 101}));
}

TEST_F(SectionListTest, ClipboardDataRoundTripAndRefusal) {
  AddNamedSections(1);
  const platform::Bytes data = SectionClipboardData(SectionTable().At(1));
  // The stream version is global. A value set beforehand shows that reading the clipboard data
  // puts the caller's version back.
  SetStreamVersion(300);
  const auto back = SectionFromClipboardData(data);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Name, "S1");
  EXPECT_EQ(back->ProfileCount(), 1);
  EXPECT_EQ(StreamVersion(), 300);  // the data's version held only for the read
  platform::Bytes cut(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(data.size() / 2));
  EXPECT_EQ(SectionFromClipboardData(cut), nullptr);
  EXPECT_EQ(SectionFromClipboardData({}), nullptr);
  platform::Bytes leftover = data;
  // The data must be used up exactly, so a single byte left over is refused just as a truncated
  // block is.
  leftover.push_back(0);
  EXPECT_EQ(SectionFromClipboardData(leftover), nullptr);
  // Finite but far beyond what the profile's outline can hold: the section's
  // sums would overflow, and the task could no longer be saved.
  auto absurd = SectionFromClipboardData(data);
  ASSERT_NE(absurd, nullptr);
  // The profile is made a rolled one first, so that the altered area is kept on reading. The area
  // of a user-defined profile would be worked out again from its dimensions, as the next block
  // shows.
  absurd->Profiles[0]->FRodzaj = kRolled;
  absurd->Profiles[0]->Fh = 0;
  absurd->Profiles[0]->FPole = 8.6e170;
  EXPECT_EQ(SectionFromClipboardData(SectionClipboardData(*absurd)), nullptr);
  // A user-defined profile takes the properties of its dimensions.
  auto halved = SectionFromClipboardData(data);
  ASSERT_NE(halved, nullptr);
  const double area = halved->Profiles[0]->FPole;
  halved->Profiles[0]->FPole = area / 2;
  auto settled = SectionFromClipboardData(SectionClipboardData(*halved));
  ASSERT_NE(settled, nullptr);
  EXPECT_DOUBLE_EQ(settled->Profiles[0]->FPole, area);
  // A material this library does not hold, and nobody to pick another.
  SetMaterialSubstitutePicker(nullptr);
  ResetSectionTable();
  MaterialList().Clear();
  std::string error;
  EXPECT_EQ(SectionFromClipboardData(data, &error), nullptr);
  // Searching backwards from position 0 tests for a prefix, so the message has to begin with this
  // text and the material number.
  EXPECT_EQ(error.rfind("Nie odnaleziono materiału \"2", 0), 0u) << error;
}

TEST_F(SectionListTest, DialogDeletesAfterBothQuestionsAndFollowsTheBars) {
  AddNamedSections(3);
  AddBars({{2, 3}});
  TListaPrzek dialog(&main_, "rama");
  Soon([&] {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Lista Przekrojów-[rama.kvs]");
    EXPECT_EQ(dialog.ItemCount(kItemSectionList), 4);
    EXPECT_FALSE(dialog.Item(kItemSectionKindComposite)->isVisible());
    platform::testing::SaveScreenshot(&dialog, "2001");
    // The blank row: nothing to delete; No to the first question: nothing either.
    dialog.SetItemSelection(kItemSectionList, 3);
    dialog.ItemCommand(kItemSectionDelete, kernel::kBnClicked);
    dialog.SetItemSelection(kItemSectionList, 1);
    answer_ = kernel::kIdNo;
    dialog.ItemCommand(kItemSectionDelete, kernel::kBnClicked);
    EXPECT_EQ(SectionCount(), 3);
    // This one answer serves both questions. The second is asked because bar {2, 3} uses section
    // 2; after the No above it did not come up.
    answer_ = kernel::kIdYes;
    dialog.ItemCommand(kItemSectionDelete, kernel::kBnClicked);
    EXPECT_EQ(boxes_, (std::vector<std::string>{"Usunąć przekrój ?", "Usunąć przekrój ?",
                                                "Przekrój przydzielony do pręta ! Usunąć ?"}));
    EXPECT_EQ(SectionCount(), 2);
    // The deleted 2 becomes 2 + 1 = 3, meaning no section, and the old 3 becomes 2. The selection
    // stays on row 1, which now shows S3.
    EXPECT_EQ(BarSections(), (SectionListBars{{3, 2}}));
    EXPECT_EQ(dialog.ItemSelection(kItemSectionList), 1);
    EXPECT_EQ(dialog.Preview->SectionNo, 2);
    EXPECT_EQ(dialog.ItemStrings(kItemSectionList)[1].substr(0, 4), "2\tS3");
    dialog.reject();
  });
  dialog.exec();
  QApplication::processEvents();
  EXPECT_EQ(main_.Flags, (std::vector<std::intptr_t>{kernel::kChangeSectionTable}));
}

// With the table full, both ways of adding a section have to end in the message and leave the
// table as it was.
TEST_F(SectionListTest, TheSixtyFirstSectionIsRefused) {
  AddNamedSections(kMaxSections);
  TListaPrzek dialog(&main_);
  Soon([&] {
    dialog.ItemCommand(kItemSectionNew, kernel::kBnClicked);
    dialog.ItemCommand(kItemSectionPaste, kernel::kBnClicked);
    dialog.reject();
  });
  dialog.exec();
  EXPECT_EQ(boxes_, (std::vector<std::string>{"Zbyt dużo przekrojów.", "Zbyt dużo przekrojów."}));
  EXPECT_EQ(SectionCount(), kMaxSections);
}

TEST_F(SectionListTest, NewBuiltUpSectionIsInsertedBeforeTheSelectedOne) {
  AddNamedSections(3);
  AddBars({{3, 1}});
  TListaPrzek dialog(&main_);
  Soon([&] {
    dialog.SetItemSelection(kItemSectionList, 2);
    dialog.CheckItem(kItemSectionKindSteel, 1);
    dialog.CheckItem(kItemSectionKindComposite, 0);
    // Has to be queued before the command, because the command opens a modal editor and does not
    // return until that is closed.
    CloseModalSoon();  // the steel editor on the new section
    dialog.ItemCommand(kItemSectionNew, kernel::kBnClicked);
    EXPECT_EQ(SectionCount(), 4);
    EXPECT_EQ(SectionTable().At(3).Kind, 1);
    EXPECT_EQ(SectionTable().At(4).Name, "S3");
    // Row 2 is section 3, so the new section takes number 3, S3 moves to 4, and the bar follows
    // it.
    EXPECT_EQ(BarSections(), (SectionListBars{{4, 1}}));
    EXPECT_TRUE(dialog.isVisible());
    dialog.reject();
  });
  dialog.exec();
  QApplication::processEvents();
  // The editor was left without OK: only the table's change is told.
  EXPECT_EQ(main_.Flags, (std::vector<std::intptr_t>{kernel::kChangeSectionTable}));
}

TEST_F(SectionListTest, EditingACompositeSectionClosesTheListAndOpensItsWindow) {
  AddNamedSections(2);
  // Section 1 already has its window in the main window.
  auto* area = new QMdiArea(&main_);
  auto* other = area->addSubWindow(new QWidget);
  TOknoPrzekDef* first = OpenSectionDefinitionWindow(area, 1);
  ASSERT_NE(first, nullptr);
  // The area wraps the window in a sub-window of its own, and that wrapper is what the area
  // reports as active.
  auto* open = qobject_cast<QMdiSubWindow*>(first->parentWidget());
  // Another window is made active first, otherwise the later check would pass even if the list did
  // nothing.
  area->setActiveSubWindow(other);
  {
    TListaPrzek dialog(&main_);
    // No row is selected here, so the command acts on the dialog's initial row, section 1. Its
    // existing window has to come to the front.
    Soon([&] { dialog.ItemCommand(1, kernel::kBnClicked); });
    EXPECT_EQ(dialog.exec(), kernel::kMrOk);
  }
  EXPECT_EQ(area->activeSubWindow(), open);
  std::vector<int> opened;
  // The hook takes the place of opening a window and records the section number. It is global and
  // refers to a local vector, so it is cleared before the test ends.
  OpenSectionDefinitionHook() = [&](int n) { opened.push_back(n); };
  TListaPrzek dialog(&main_);
  Soon([&] {
    dialog.SetItemSelection(kItemSectionList, 2);  // the blank row: nothing
    dialog.ItemCommand(1, kernel::kBnClicked);
    EXPECT_TRUE(dialog.isVisible());
    dialog.SetItemSelection(kItemSectionList, 1);
    dialog.ItemCommand(1, kernel::kBnClicked);
  });
  EXPECT_EQ(dialog.exec(), kernel::kMrOk);
  OpenSectionDefinitionHook() = nullptr;
  EXPECT_EQ(opened, (std::vector<int>{2}));
}

TEST_F(SectionListTest, ASectionCopiedInOneListPastesIntoAnother) {
  AddNamedSections(2);
  AddBars({{1, 2}});
  {
    TListaPrzek first(&main_);
    Soon([&] {
      first.SetItemSelection(kItemSectionList, 2);
      first.ItemCommand(kItemSectionCopy, kernel::kBnClicked);  // blank row: nothing copied
      first.SetItemSelection(kItemSectionList, 1);
      first.ItemCommand(kItemSectionCopy, kernel::kBnClicked);
      // Lets the clipboard's change notice reach the dialog, which then enables its paste button.
      QApplication::processEvents();
      EXPECT_TRUE(first.Item(kItemSectionPaste)->isEnabled());
      platform::testing::SaveScreenshot(&first, "2001_copied");
      first.reject();
    });
    first.exec();
  }
  TListaPrzek second(&main_);
  Soon([&] {
    EXPECT_TRUE(second.Item(kItemSectionPaste)->isEnabled());
    second.SetItemSelection(kItemSectionList, 0);
    second.ItemCommand(kItemSectionPaste, kernel::kBnClicked);
    second.reject();
  });
  second.exec();
  // The copy of S2 goes in before row 0, so the old sections 1 and 2 become 2 and 3 and the bar
  // follows them. The positive area shows that the pasted section has its properties.
  EXPECT_EQ(Names(), (std::vector<std::string>{"S2", "S1", "S2"}));
  EXPECT_GT(SectionTable().At(1).Area, 0);
  EXPECT_EQ(BarSections(), (SectionListBars{{2, 3}}));
  // The clipboard belongs to the whole application, so a section left on it would be visible to
  // later tests.
  QApplication::clipboard()->clear();
}

TEST_F(SectionListTest, TheSetIsSavedAsTheDefaultOneOnYes) {
  AddNamedSections(2);
  // The process number in the folder name keeps test runs at the same time apart. The working
  // folder is pointed there, so the saved set does not land among the user's files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("section_list_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  kernel::Parametry2D().FolderRoboczy = dir.string();
  TListaPrzek dialog(&main_);
  Soon([&] {
    answer_ = kernel::kIdNo;
    dialog.ItemCommand(kItemSectionSaveSet, kernel::kBnClicked);
    EXPECT_FALSE(std::filesystem::exists(dir / "nowe.kvs"));
    answer_ = kernel::kIdYes;
    dialog.ItemCommand(kItemSectionSaveSet, kernel::kBnClicked);
    dialog.reject();
  });
  dialog.exec();
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0], "Zapisać zestaw przekrojów jako domyślny (\"nowe\") ?");
  ASSERT_TRUE(std::filesystem::exists(dir / "nowe.kvs"));
  EXPECT_EQ(DecodeSectionsFile(platform::ReadFileBytes(dir / "nowe.kvs")).Sections.size(), 2u);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace framecalc::sections

/*
 * Tests listing and appending sections from another project's section file, first through the
 * plain functions and then through the dialog. The fixture writes a file with plates P1 to P5 and
 * empties the table again, so a P name found there later must have come from the file. Chosen
 * positions count from 0, while section numbers in the table count from 1. The dialog tests queue
 * the user's actions before exec, which blocks until the dialog closes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"
#include "framecalc/sections/ui/attach_sections.h"
#include "framecalc/sections/ui/attach_sections_dialog.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::sections {
namespace {

namespace fs = std::filesystem;

class AttachSectionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSectionTable();
    ResetMaterialState();
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("attach_sections_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // Another project's set of five plates named P1..P5.
    for (int i = 1; i <= 5; ++i) {
      const int n = testing::AddSteelPlateSection(100.0 + 10 * i, 10);
      SectionTable().At(n).Name = "P" + std::to_string(i);
    }
    file_ = dir_ / "inny.kvs";
    // The file is made from the global section table, so the plates must be in it before encoding
    // and are cleared only after the write.
    const platform::Bytes bytes = EncodeSectionsFile(SectionTable());
    std::ofstream(file_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    ResetSectionTable();
  }
  void TearDown() override {
    fs::remove_all(dir_);
    ResetSectionTable();
    ResetMaterialState();
  }
  fs::path dir_, file_;
};

TEST_F(AttachSectionsTest, ListsEverySectionWithItsMaterial) {
  const std::vector<std::string> lines = ListSectionSetLines(file_);
  ASSERT_EQ(lines.size(), 5u);
  // The columns are number, name padded with blanks, a numeric field and the material, separated
  // by tabs.
  EXPECT_EQ(lines[0], "1\tP1                  \t2\tS235");
  EXPECT_EQ(lines[4].substr(0, 4), "5\tP5");
  // A missing file gives an empty list, not an exception.
  EXPECT_TRUE(ListSectionSetLines(dir_ / "brak.kvs").empty());

  // A file cut inside its third section lists the first two.
  const auto size = fs::file_size(file_);
  const fs::path cut = dir_ / "uciety.kvs";
  fs::copy_file(file_, cut);
  // The five records are alike, so two fifths of the size ends near the close of the second one,
  // and ten more bytes reach into the third. A file of 1000 bytes would be cut to 410.
  fs::resize_file(cut, size * 2 / 5 + 10);
  EXPECT_EQ(ListSectionSetLines(cut).size(), 2u);
}

TEST_F(AttachSectionsTest, AppendsTheChosenSectionsInFileOrder) {
  // The project's own section takes number 1, so the attached ones must follow as 2 and 3.
  testing::AddSteelPlateSection(200, 20);
  int appended = -1;
  // Positions 0 and 2 stand for P1 and P3.
  const int chosen[] = {0, 2};
  EXPECT_EQ(AttachSections(file_, chosen, SectionTable(), appended), AttachResult::Attached);
  EXPECT_EQ(appended, 2);
  ASSERT_EQ(SectionCount(), 3);
  EXPECT_EQ(SectionTable().At(2).Name, "P1");
  EXPECT_EQ(SectionTable().At(3).Name, "P3");
  // A positive area shows that more than the name was carried over.
  EXPECT_GT(SectionTable().At(3).Area, 0);
}

TEST_F(AttachSectionsTest, NothingSelectedDoesNothing) {
  int appended = -1;
  EXPECT_EQ(AttachSections(file_, {}, SectionTable(), appended), AttachResult::NothingSelected);
  EXPECT_EQ(SectionCount(), 0);
}

// Two sections do not fit beside 59: nothing is appended at all.
TEST_F(AttachSectionsTest, MoreThanTheFreeSlotsIsRefusedBeforeAppending) {
  // Fills all slots but one, which leaves room for a single section.
  for (int i = 0; i < kMaxSections - 1; ++i) testing::AddSteelPlateSection(100, 10);
  ASSERT_EQ(SectionCount(), 59);
  int appended = -1;
  // 59 + 2 = 61 exceeds the limit of 60, so the call must refuse both and not attach the first one
  // that would still fit.
  const int two[] = {1, 3};
  EXPECT_EQ(AttachSections(file_, two, SectionTable(), appended), AttachResult::TooMany);
  EXPECT_EQ(appended, 0);
  EXPECT_EQ(SectionCount(), 59);
  // The same table still takes one section, which shows that the refusal left it usable and that
  // number 60 itself is allowed.
  const int one[] = {4};
  EXPECT_EQ(AttachSections(file_, one, SectionTable(), appended), AttachResult::Attached);
  EXPECT_EQ(SectionCount(), 60);
  EXPECT_EQ(SectionTable().At(60).Name, "P5");
}

// The dialog: another project's file, sections 1 and 3 of five.
TEST_F(AttachSectionsTest, DialogListsTheChosenFileAndAttachesTheSelection) {
  kernel::ResetParametry2D();
  const fs::path projects = dir_ / "Projekty";
  fs::create_directories(projects / "Biezacy");
  fs::create_directories(projects / "Inny");
  fs::copy_file(file_, projects / "Inny" / "inny.kvs");
  kernel::Parametry2D().FolderProjektow = projects.string() + "/";
  std::vector<std::string> messages;
  // The presenter writes to a local vector by reference, so the previous one is put back before
  // the test ends.
  const auto previous = kernel::SetMessageBoxPresenter([&](const std::string&, const std::string& text, unsigned) {
    messages.push_back(text);
    return kernel::kMrOk;
  });
  testing::AddSteelPlateSection(200, 20);
  std::string path = (projects / "Inny").string() + "/*.kvs";
  TDolaczPrzek dialog(nullptr, path);
  bool attached = false;
  dialog.OnAttached = [&] { attached = true; };
  // The zero timer fires once exec runs its event loop; without it nobody would press the buttons.
  QTimer::singleShot(0, [&] {
    dialog.SetItemText(100, "inny.kvs");
    // Setting the text alone does not stand for a finished entry; the focus-loss notification sent
    // by hand precedes the check that the five sections are listed.
    dialog.ItemCommand(100, kernel::kEnKillFocus);
    ASSERT_EQ(dialog.ItemCount(kItemAttachSections), 5);
    platform::testing::SaveScreenshot(&dialog, "3333");
    dialog.ItemCommand(1, kernel::kBnClicked);  // nothing selected: stays open
    EXPECT_TRUE(dialog.isVisible());
    dialog.SetItemSelected(kItemAttachSections, 0, true);
    dialog.SetItemSelected(kItemAttachSections, 2, true);
    dialog.ItemCommand(1, kernel::kBnClicked);
    // If attaching failed, the dialog would still be open and exec would never return; rejecting
    // it lets the checks below report the failure.
    if (dialog.isVisible()) dialog.reject();
  });
  EXPECT_EQ(dialog.exec(), kernel::kMrOk);
  kernel::SetMessageBoxPresenter(previous);
  // Empty even though OK was pressed once with nothing selected: that case stays silent.
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(attached);
  ASSERT_EQ(SectionCount(), 3);
  EXPECT_EQ(SectionTable().At(2).Name, "P1");
  EXPECT_EQ(SectionTable().At(3).Name, "P3");
}

TEST_F(AttachSectionsTest, DialogRefusesMoreThanTheFreeSlots) {
  kernel::ResetParametry2D();
  kernel::Parametry2D().FolderProjektow = dir_.string() + "/";
  for (int i = 0; i < kMaxSections - 1; ++i) testing::AddSteelPlateSection(100, 10);
  std::vector<std::string> messages;
  const auto previous = kernel::SetMessageBoxPresenter([&](const std::string&, const std::string& text, unsigned) {
    messages.push_back(text);
    return kernel::kMrOk;
  });
  std::string path = dir_.string() + "/inny.kvs";
  TDolaczPrzek dialog(nullptr, path);
  QTimer::singleShot(0, [&] {
    // Here the path already names the file, so the list is filled by a direct call and not through
    // the edit field.
    dialog.ListSections();
    dialog.SetItemSelected(kItemAttachSections, 0, true);
    dialog.SetItemSelected(kItemAttachSections, 1, true);
    dialog.ItemCommand(1, kernel::kBnClicked);
    // The refusal keeps the dialog open with the selection at hand, so the test has to leave it by
    // reject.
    EXPECT_TRUE(dialog.isVisible());
    dialog.reject();
  });
  EXPECT_EQ(dialog.exec(), kernel::kMrCancel);
  kernel::SetMessageBoxPresenter(previous);
  // Comparing the whole vector also proves that the message appeared exactly once.
  EXPECT_EQ(messages, std::vector<std::string>{"Zbyt dużo przekrojów."});
  EXPECT_EQ(SectionCount(), 59);
}

}  // namespace
}  // namespace framecalc::sections

/*
 * Tests the dialog that creates a new profile, from the choice of kind, shape and catalogue to the
 * current profile it leaves in BiezacyProfil(). The first tests check catalogue names and shape
 * buttons without a window. The others write small catalogue files to a temporary folder, queue
 * their steps with Soon and run them inside exec(). OK leaves a current profile and cancelling
 * leaves none, so the result is checked after exec() returns.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/testing/plate_section.h"
#include "framecalc/sections/ui/new_profile_dialog.h"
#include "framecalc/sections/ui/new_profile_logic.h"
#include "framecalc/sections/ui/profile_definition.h"
#include "framecalc/sections/ui/testing/section_list_fixture.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::sections {
namespace {

namespace fs = std::filesystem;

TEST(NewProfileLogic, CatalogueNames) {
  struct Case {
    char shape;
    std::uint8_t kind;
    bool openings, raised;
    const char* name;
  };
  const Case cases[] = {
      {'I', 0, false, false, "I.kat"}, {'I', 0, true, false, "Ia.kat"}, {'I', 0, true, true, "Iap.kat"},
      {'I', 0, false, true, "I.kat"},  {'U', 0, true, true, "U.kat"},   {'U', 1, false, false, "U~.kat"},
      {'K', 1, false, false, "K~.kat"}, {'Z', 1, true, true, "Z~.kat"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NewProfileCatalogueName(c.shape, c.kind, c.openings, c.raised), c.name) << c.shape << int(c.kind);
}

TEST(NewProfileLogic, ShapeButtonsFollowTheKind) {
  std::string kind0, kind1, kind2;
  for (int b = kNewProfileFirstShape; b < kNewProfileFirstShape + kNewProfileShapeCount; ++b) {
    if (NewProfileShapeEnabled(b, 0)) kind0 += NewProfileShape(b);
    if (NewProfileShapeEnabled(b, 1)) kind1 += NewProfileShape(b);
    if (NewProfileShapeEnabled(b, 2)) kind2 += NewProfileShape(b);
  }
  // The letters come out in button order, so the strings check the order of the buttons as well as
  // which of them are enabled.
  EXPECT_EQ(kind0, "IULTZSHR");
  EXPECT_EQ(kind1, "ULZHK");
  EXPECT_EQ(kind2, "IULTZSHRBD");
  const auto after = [](char shape, std::uint8_t kind) {
    return NewProfileShape(NewProfileButtonForKind(NewProfileShapeButton(shape), kind));
  };
  EXPECT_EQ(after('K', 0), 'I');
  EXPECT_EQ(after('B', 0), 'I');
  EXPECT_EQ(after('T', 1), 'U');
  EXPECT_EQ(after('L', 1), 'L');
  EXPECT_EQ(after('K', 2), 'I');
  EXPECT_EQ(after('S', 2), 'S');
}

KatRecord NewProfileRecord(const char* name, char letter, double h, double s, double g, double t) {
  KatRecord rec;
  rec.Name = name;
  rec.h = h;
  rec.s = s;
  rec.g = g;
  rec.t = t;
  rec.r = 8;
  // A fatal assertion needs a function that returns void, so a record that cannot be completed is
  // reported here without leaving the helper.
  EXPECT_TRUE(CompleteKatRecord(letter, kRolled, rec));
  return rec;
}

class NewProfileTest : public testing::SectionUiTest {
 protected:
  void SetUp() override {
    SectionUiTest::SetUp();
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder_ = fs::temp_directory_path() / ("new_profile_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    kernel::Parametry2D().FolderProfili = folder_.string();
    steel_ = &testing::SteelS235();
    const std::vector<KatRecord> i = {NewProfileRecord("IPE 160", 'I', 160, 82, 5, 7.4),
                                      NewProfileRecord("IPE 200", 'I', 200, 100, 5.6, 8.5)};
    WriteCatalogueFile(folder_ / "I.kat", i);
    WriteCatalogueFile(folder_ / "Ia.kat", std::vector<KatRecord>{NewProfileRecord("IPE 300a", 'I', 300, 150, 7, 10)});
    WriteCatalogueFile(folder_ / "Iap.kat", std::vector<KatRecord>{NewProfileRecord("IPE 300ap", 'I', 300, 150, 7, 10)});
    // Four catalogues are written. T.kat is left out, and the test of a missing catalogue depends
    // on that.
    WriteCatalogueFile(folder_ / "U~.kat", std::vector<KatRecord>{NewProfileRecord("C 100", 'U', 100, 50, 2, 2)});
  }
  void TearDown() override {
    // The current profile is global and points at a material, so it is dropped before the base
    // fixture is taken down.
    BiezacyProfil().reset();
    fs::remove_all(folder_);
    SectionUiTest::TearDown();
  }
  // Sends the notification only. For check boxes and kinds the tests set the state with CheckItem
  // first, as a real click would have done.
  static void Click(TNowyProf& d, int id) { d.ItemCommand(id, kernel::kBnClicked); }

  fs::path folder_;
  TMaterial* steel_ = nullptr;
};

TEST_F(NewProfileTest, KindsAndOpeningsChooseTheCatalogue) {
  TNowyProf dialog(&main_, steel_);
  Soon([&] {
    EXPECT_EQ(dialog.ItemStrings(kItemNewProfileList).size(), 2u);
    EXPECT_TRUE(dialog.Item(kItemNewProfileOpenings)->isVisible());
    platform::testing::SaveScreenshot(&dialog, "2003");
    dialog.CheckItem(kItemNewProfileOpenings, 1);
    Click(dialog, kItemNewProfileOpenings);
    dialog.CheckItem(kItemNewProfileRaised, 1);
    Click(dialog, kItemNewProfileRaised);
    EXPECT_EQ(dialog.CataloguePath().filename(), "Iap.kat");
    // Names in the list are filled up with blanks, here 9 characters to 14. Other tests therefore
    // compare through TrimCatalogueName.
    EXPECT_EQ(dialog.ItemStrings(kItemNewProfileList)[0], "IPE 300ap     ");
    dialog.CheckItem(kItemNewProfileOpenings, 0);
    Click(dialog, kItemNewProfileOpenings);
    // Switching openings off also clears and disables raised, so the catalogue goes straight back
    // to I.kat.
    EXPECT_EQ(dialog.IsItemChecked(kItemNewProfileRaised), 0);
    EXPECT_FALSE(dialog.Item(kItemNewProfileRaised)->isEnabled());
    EXPECT_EQ(dialog.CataloguePath().filename(), "I.kat");
    // Cold-formed: I is not made that way, U is pressed.
    dialog.CheckItem(402, 1);
    Click(dialog, 402);
    EXPECT_EQ(dialog.CurrentButton, 502);
    EXPECT_EQ(BiezacyProfil()->FKsztalt, 'U');
    EXPECT_EQ(BiezacyProfil()->FNazwa, "~");
    EXPECT_EQ(dialog.CataloguePath().filename(), "U~.kat");
    EXPECT_FALSE(dialog.Item(501)->isEnabled());
    EXPECT_FALSE(dialog.Item(kItemNewProfileOpenings)->isVisible());
    platform::testing::SaveScreenshot(&dialog, "2003_cold_formed");
    Click(dialog, 2);
  });
  EXPECT_EQ(dialog.exec(), kernel::kMrCancel);
  // A profile existed while the dialog was open; cancelling has to remove it.
  EXPECT_EQ(BiezacyProfil(), nullptr);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(NewProfileTest, OkIsUsableAgainAfterACatalogueThatReads) {
  TNowyProf dialog(&main_, steel_);
  Soon([&] {
    Click(dialog, 504);  // no T.kat
    // A catalogue that cannot be found switches OK off and gives one message. Going back to a
    // shape whose file exists has to switch it on again.
    EXPECT_FALSE(dialog.Item(1)->isEnabled());
    Click(dialog, 501);
    EXPECT_TRUE(dialog.Item(1)->isEnabled());
    dialog.SetItemSelection(kItemNewProfileList, 1);
    // A hole is stored as a profile with negative area and moments of inertia, which the signs
    // checked below show.
    dialog.CheckItem(kItemProfileHole, 1);
    Click(dialog, 1);
  });
  ASSERT_EQ(dialog.exec(), kernel::kMrOk);
  EXPECT_EQ(boxes_, (std::vector<std::string>{"Brak zbioru: T.kat"}));
  ASSERT_NE(BiezacyProfil(), nullptr);
  const TProfil& p = *BiezacyProfil();
  EXPECT_EQ(TrimCatalogueName(p.FNazwa), "IPE 200");
  EXPECT_EQ(p.FMaterial, steel_);
  EXPECT_LT(p.FPole, 0);
  EXPECT_LT(p.FJx, 0);
  EXPECT_LT(p.FJy, 0);
  // The change is posted to the main window, not sent, so it arrives only when the event queue is
  // worked off.
  QApplication::processEvents();
  // Another row than the one remembered for the profile.
  EXPECT_EQ(main_.Flags, (std::vector<std::intptr_t>{8}));
}

TEST_F(NewProfileTest, TheRememberedRowPostsNoChange) {
  TNowyProf dialog(&main_, steel_);
  Soon([&] {
    EXPECT_EQ(dialog.ItemSelection(kItemNewProfileList), 0);
    // A double click on a row accepts the dialog just as OK does.
    dialog.ItemCommand(kItemNewProfileList, kernel::kLbnDblClk);
  });
  ASSERT_EQ(dialog.exec(), kernel::kMrOk);
  EXPECT_EQ(TrimCatalogueName(BiezacyProfil()->FNazwa), "IPE 160");
  EXPECT_GT(BiezacyProfil()->FPole, 0);
  // Run before checking for no flags, since a message posted by mistake would still be waiting in
  // the queue.
  QApplication::processEvents();
  EXPECT_TRUE(main_.Flags.empty());
}

TEST_F(NewProfileTest, ARecordThatCannotBeReadRefusesOk) {
  TNowyProf dialog(&main_, steel_);
  Soon([&] {
    // Deleted after the list was filled, so the rows are still shown but the record itself can no
    // longer be read when OK is pressed.
    fs::remove(folder_ / "I.kat");
    Click(dialog, 1);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0], "Nie można odczytać profilu z katalogu: I.kat");
    dialog.close();  // the close box cancels as well
  });
  EXPECT_EQ(dialog.exec(), kernel::kMrCancel);
  EXPECT_EQ(BiezacyProfil(), nullptr);
}

// The sketch follows the shape: the solid rectangle's, not the I-section's
// left over from the shape chosen before.
TEST_F(NewProfileTest, TheSketchFollowsTheChosenShape) {
  TNowyProf dialog(&main_, steel_);
  Soon([&] {
    dialog.CheckItem(403, 1);
    Click(dialog, 403);
    Click(dialog, 501);
    ASSERT_NE(dialog.Rys, nullptr);
    // Held by value: QImage shares its data until one side is written, so later drawing does not
    // alter this picture.
    const QImage section = dialog.Rys->BackBuffer();
    ASSERT_FALSE(section.isNull());
    Click(dialog, 509);
    EXPECT_EQ(BiezacyProfil()->FKsztalt, 'B');
    EXPECT_NE(dialog.Rys->BackBuffer(), section);
    platform::testing::SaveScreenshot(&dialog, "2003_solid_rectangle");
    Click(dialog, 2);
  });
  EXPECT_EQ(dialog.exec(), kernel::kMrCancel);
}

TEST_F(NewProfileTest, CorrugatedWebGirderByDimensions) {
  kernel::Parametry2D().JednostkiPrzekroju = 1;
  TNowyProf dialog(&main_, steel_);
  Soon([&] {
    dialog.CheckItem(403, 1);
    Click(dialog, 403);
    Click(dialog, 506);
    // This shape is given by dimensions: the fields for it appear, and the catalogue list is
    // hidden.
    EXPECT_TRUE(dialog.Item(602)->isVisible());
    EXPECT_FALSE(dialog.Item(525)->isVisible());
    EXPECT_FALSE(dialog.Item(kItemNewProfileList)->isVisible());
    for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
             {521, "520"}, {523, "2,5"}, {522, "200"}, {532, "200"}, {524, "10"}, {534, "10"}})
      dialog.SetItemText(id, text);
    // Choosing flanges keeps the web height. The texts above give 520 - 10 - 10 = 500, and with
    // flanges of 15 the total becomes 500 + 15 + 15 = 530.
    dialog.SetItemSelection(605, 9);  // "250x15"
    dialog.ItemCommand(605, kernel::kCbnSelChange);
    EXPECT_EQ(dialog.ItemText(521), "530");
    EXPECT_EQ(dialog.ItemText(522), "250");
    EXPECT_EQ(dialog.ItemText(532), "250");
    EXPECT_EQ(dialog.ItemText(524), "15");
    EXPECT_EQ(dialog.ItemText(534), "15");
    // Leaving a field works the other way round, from dimensions to the lists: 530 - 2 * 15 gives
    // the web height 500, and two equal flanges of 250 by 15 match the entry "250x15".
    dialog.ItemCommand(521, kernel::kEnKillFocus);
    EXPECT_EQ(dialog.ItemText(602), "B");
    EXPECT_EQ(dialog.ItemText(603), "500");
    EXPECT_EQ(dialog.ItemText(605), "250x15");
    platform::testing::SaveScreenshot(&dialog, "2003_defined");
    dialog.SetItemText(532, "240");
    dialog.ItemCommand(532, kernel::kEnKillFocus);
    // With widths 250 and 240 the flanges differ, so no common size fits and the list falls back
    // to entry 0.
    EXPECT_EQ(dialog.ItemSelection(605), 0);
    dialog.SetItemText(532, "250");
    // In centimetres the values are stored in millimetres all the same.
    Click(dialog, 150);
    // The shown text is converted with the unit, 530 to "53,00". The stored Fh must still be 530,
    // so OK has to convert it back.
    EXPECT_EQ(dialog.ItemText(521), "53,00");
    Click(dialog, 1);
  });
  ASSERT_EQ(dialog.exec(), kernel::kMrOk);
  ASSERT_NE(BiezacyProfil(), nullptr);
  EXPECT_DOUBLE_EQ(BiezacyProfil()->Fh, 530);
  EXPECT_DOUBLE_EQ(BiezacyProfil()->Fs2, 250);
  EXPECT_DOUBLE_EQ(BiezacyProfil()->Fg, 2.5);
  EXPECT_EQ(kernel::Parametry2D().JednostkiPrzekroju, 1);
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace framecalc::sections

/*
 * Tests the profile catalogues at three levels: the rules that map shape and variant to buttons,
 * files, columns and entry templates; the functions that edit records in a file; and the dialogs
 * that pick, browse and edit entries. The fixture writes I.kat with three profiles to a temporary
 * folder and points the options there, so row numbers in the tests refer to that file. Message
 * boxes are recorded and answered by a script. Actions inside a modal dialog are queued on a zero
 * timer before the click that opens it, because that click returns only after the dialog closes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"
#include "framecalc/sections/ui/catalogue_browser.h"
#include "framecalc/sections/ui/catalogue_dialogs.h"
#include "framecalc/sections/ui/testing/section_list_fixture.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/qt/window_messages.h"
#include "platform/testing/temp_dir.h"

namespace framecalc::sections {
namespace {

namespace fs = std::filesystem;

// The other values are derived from the height, so a test can tell records apart by any of them:
// height 200 gives s 100, F 20, Jx 2000 and Jy 200. They are test numbers, not real profile data,
// and r1 keeps its default.
KatRecord IRecord(const std::string& name, double h) {
  KatRecord r;
  r.Name = name;
  r.h = h;
  r.s = h / 2;
  r.g = 6;
  r.t = 9;
  r.r = 8;
  r.F = h / 10;
  r.Jx = h * 10;
  r.Jy = h;
  return r;
}

// Records the model-changed flags that reach the main window.
using MainWindowStandIn = testing::ModelChangedRecorder;

struct CatalogueDialogsTest : ::testing::Test {
  // Must stay declared before folder, whose initializer reads its path.
  platform::testing::TempDir temp;
  fs::path folder = temp.Path();
  std::vector<std::string> boxes;
  int answer = kernel::kIdYes;
  kernel::MessageBoxPresenter previous;
  MainWindowStandIn main;

  void SetUp() override {
    kernel::ResetParametry2D();
    kernel::Parametry2D().FolderProfili = folder.string();
    ResetSectionTable();
    ResetMaterialState();
    testing::SteelS235();
    // The answer is read at the moment a box is shown, so a test can change it between two clicks.
    previous = kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      boxes.push_back(text);
      return answer;
    });
    kernel::SetApplicationMainForm(&main);
    // The names end in blanks as in a fixed-width field, so comparisons in the tests have to trim
    // them.
    const std::vector<KatRecord> is = {IRecord("IPE 100       ", 100), IRecord("IPE 200       ", 200),
                                       IRecord("IPE 300       ", 300)};
    WriteCatalogueFile(folder / "I.kat", is);
  }
  void TearDown() override {
    // Cleared while main still exists, so the registered pointer does not outlive the window.
    kernel::SetApplicationMainForm(nullptr);
    kernel::SetMessageBoxPresenter(previous);
    ResetSectionTable();
    ResetMaterialState();
    kernel::ResetParametry2D();
  }
};

TEST(CatalogueBrowserTest, ShapeButtonsFollowTheVariant) {
  const struct {
    int current;
    std::uint8_t variant;
    int after;
  } cases[] = {{504, kVariantColdFormed, 502}, {501, kVariantColdFormed, 502}, {503, kVariantColdFormed, 503},
               {511, kVariantRolled, 501},     {512, kVariantRolled, 501},     {513, kVariantRolled, 501},
               {507, kVariantRolled, 507}};
  // A button that the new variant does not offer falls back to another one: 504 becomes 502 for
  // cold-formed and 511 becomes 501 for rolled. One that stays available, such as 507 with rolled,
  // is kept.
  for (const auto& c : cases) EXPECT_EQ(ShapeButtonForVariant(c.current, c.variant), c.after) << c.current;
  EXPECT_FALSE(ShapeButtonEnabled(511, kVariantRolled));
  EXPECT_TRUE(ShapeButtonEnabled(511, kVariantColdFormed));
  EXPECT_FALSE(ShapeButtonEnabled(513, kVariantColdFormed));
  EXPECT_TRUE(ShapeButtonEnabled(505, kVariantColdFormed));

  const fs::path f = "kat";
  // The file name is the shape letter, then the sub-variant, then a tilde for cold-formed: 'I'
  // with "ap" gives Iap.kat, and 'U' without a sub-variant gives U~.kat.
  EXPECT_EQ(BrowserCataloguePath(f, 'I', FindShapeButton(513)->SubVariant, kVariantRolled), f / "Iap.kat");
  EXPECT_EQ(BrowserCataloguePath(f, 'I', FindShapeButton(512)->SubVariant, kVariantRolled), f / "Ia.kat");
  EXPECT_EQ(BrowserCataloguePath(f, 'U', "", kVariantColdFormed), f / "U~.kat");
}

TEST(CatalogueBrowserTest, ColumnsPerVariantAndShape) {
  // The leading tab skips the name column, which has no caption.
  EXPECT_EQ(CatalogueHeader(ColumnsFor(kVariantRolled, 'H', "")), "\ta\tb\tt\tR");
  EXPECT_EQ(CatalogueHeader(ColumnsFor(kVariantRolled, 'I', "ap")), "\tH\tc\th\ta\te");
  EXPECT_EQ(CatalogueHeader(ColumnsFor(kVariantColdFormed, 'Z', "")), "\th\tb1\tb2\tc\tt\tR");
  EXPECT_EQ(ColumnsFor(kVariantRolled, 'T', "").TabStops, (std::vector<int>{56, 76, 96, 116, 140, 160}));
  // A combination without columns: no header, the untrimmed name.
  const CatalogueColumns none = ColumnsFor(kVariantColdFormed, 'I', "");
  EXPECT_EQ(CatalogueHeader(none), "");
  const KatRecordBytes bytes = EncodeKatRecord(IRecord("  IPE 200", 200));
  EXPECT_EQ(CatalogueRow(bytes, none), "  IPE 200     ");
  EXPECT_EQ(CatalogueRow(bytes, ColumnsFor(kVariantRolled, 'I', "")), "IPE 200\t200\t100\t6,0\t9,0\t8,0\t0,0");
  EXPECT_EQ(CatalogueRow(bytes, ColumnsFor(kVariantRolled, 'R', "")), "IPE 200\t200,0\t6,0");
}

TEST(CatalogueBrowserTest, EveryCatalogueHasItsEntryTemplate) {
  EXPECT_EQ(EntryTemplates().size(), 15U);
  EXPECT_EQ(EntryTemplateFor(kVariantRolled, 'I', "ap")->Name, "KAT_IAP");
  EXPECT_EQ(EntryTemplateFor(kVariantColdFormed, 'K', "")->Name, "KAT_K_");
  EXPECT_TRUE(EntryTemplateFor(kVariantColdFormed, 'K', "")->Wyznacz);
  // A combination without a template gives an empty optional, so callers must check before they
  // dereference it.
  EXPECT_FALSE(EntryTemplateFor(kVariantRolled, 'K', "").has_value());
}

TEST_F(CatalogueDialogsTest, EntriesAddedChangedAndDeletedRoundTrip) {
  const fs::path path = folder / "I.kat";
  // The heights go from 100, 200, 300 to 100, 200, 300, 400, then 120, 200, 300, 400, and after
  // the deletion of index 1 to 120, 300, 400. Each index counts from 0 in the file as the previous
  // step left it.
  AppendCatalogueRecord(path, IRecord("IPE 400", 400));
  ReplaceCatalogueRecord(path, 0, IRecord("IPE 120", 120));
  DeleteCatalogueRecord(path, 1);
  const std::vector<KatRecordBytes> all = ReadCatalogueFile(path);
  ASSERT_EQ(all.size(), 3U);
  EXPECT_EQ(TrimCatalogueName(CatalogueName(all[0])), "IPE 120");
  EXPECT_EQ(TrimCatalogueName(CatalogueName(all[1])), "IPE 300");
  EXPECT_EQ(DecodeKatRecord(all[2]).h, 400);
  // Three records are left, so index 3 is just past the end and must throw.
  EXPECT_THROW(DeleteCatalogueRecord(path, 3), platform::StreamError);
}

TEST_F(CatalogueDialogsTest, ColdFormedValuesFromTheDimensions) {
  KatRecord r;
  r.h = 100;
  r.s = 50;
  r.g = 3;
  r.r = 3;
  ASSERT_TRUE(ComputeCatalogueValues('H', r));
  // A rectangular tube of 100 by 50 with walls of 3 has 2 * (100 + 50 - 6) * 3 = 864 before its
  // corners are rounded. In a unit a hundred times larger that is 8.64, inside the bounds.
  EXPECT_GT(r.F, 8);
  EXPECT_LT(r.F, 9);
  EXPECT_GT(r.Jx, r.Jy);
}

TEST_F(CatalogueDialogsTest, PickerPreselectsTheTrimmedNameAndPostsOnAnotherLine) {
  auto profile = ProfileFromCatalogue('I', kRolled, IRecord("IPE 200", 200));
  // The blank in front differs from the padding in the file, so row 1 can only be found by
  // comparing trimmed names.
  profile->FNazwa = " IPE 200 ";
  profile->FMaterial = &testing::SteelS235();
  // The first pass confirms the preselected row and the second picks another one, so a single flag
  // is expected at the end.
  for (const int line : {1, 2}) {
    auto* d = new TProfKatal(nullptr, profile.get(), "Dwuteowniki:", false);
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    EXPECT_EQ(d->ItemSelection(130), 1);
    EXPECT_EQ(d->RememberedIndex, 1);
    EXPECT_EQ(d->ItemText(113), "Dwuteowniki:");
    if (line == 2) {
      EXPECT_TRUE(platform::testing::SaveScreenshot(d, QStringLiteral("2010")));
    }
    d->SetItemSelection(130, line);
    d->CheckItem(410, 1);
    QTest::mouseClick(d->Item(1), Qt::LeftButton);
    // The notification is posted, not sent, so the queue has to be delivered before the flags are
    // read.
    QCoreApplication::sendPostedEvents();
  }
  // Only the other line told the main window that sections changed.
  EXPECT_EQ(main.Flags, (std::vector<std::intptr_t>{kernel::kChangeSection}));
  EXPECT_EQ(profile->Fh, 300);
  // The record's own F and Jx are positive (30 and 3000); the picker stores them in the profile
  // with a negative sign.
  EXPECT_LT(profile->FPole, 0);
  EXPECT_LT(profile->FJx, 0);
}

TEST_F(CatalogueDialogsTest, PickerStaysOpenWhenTheRecordCannotBeRead) {
  auto profile = ProfileFromCatalogue('I', kRolled, IRecord("IPE 200", 200));
  profile->FMaterial = &testing::SteelS235();
  TProfKatal* d = new TProfKatal(nullptr, profile.get(), "Dwuteowniki:", false);
  d->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
  d->SetItemSelection(130, 2);
  // The list was filled while the file existed, so this makes the second read, the one behind OK,
  // fail.
  fs::remove(folder / "I.kat");
  QTest::mouseClick(d->Item(1), Qt::LeftButton);
  EXPECT_TRUE(d->isVisible());
  ASSERT_EQ(boxes.size(), 1U);
  EXPECT_EQ(boxes[0], "Nie można odczytać profilu z katalogu: I.kat");
  // The profile must keep its old height and not end up half overwritten.
  EXPECT_EQ(profile->Fh, 200);
  d->close();
}

TEST_F(CatalogueDialogsTest, DimensionsTurnTheCatalogueProfileIntoAUserDefinedOne) {
  auto profile = ProfileFromCatalogue('I', kRolled, IRecord("IPE 200", 200));
  profile->FMaterial = &testing::SteelS235();
  auto* d = new TProfKatal(nullptr, profile.get(), "Dwuteowniki:", false);
  d->show();
  // Row 2 is IPE 300 while the profile starts as IPE 200, so a height of 300 at the end shows that
  // the chosen row was copied even though the dimensions dialog was cancelled.
  d->SetItemSelection(130, 2);
  bool dimensionsShown = false;
  QTimer::singleShot(0, [&dimensionsShown] {
    auto* dims = qobject_cast<kernel::TResDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dims, nullptr);
    // Only recorded here and checked after the click, which also catches the case where no dialog
    // opened and the timer found none.
    dimensionsShown = dims->ResName().Number() == 2014;
    QTest::mouseClick(dims->Item(2), Qt::LeftButton);
  });
  QTest::mouseClick(d->Item(134), Qt::LeftButton);
  EXPECT_TRUE(dimensionsShown);
  // Cancelled there: the picker closes as by Cancel, the profile keeps the
  // catalogue values as a user-defined profile.
  EXPECT_EQ(profile->FNazwa, "*");
  EXPECT_EQ(profile->FRodzaj, kUserDefined);
  EXPECT_EQ(profile->Fh, 300);
}

TEST_F(CatalogueDialogsTest, PickerWithoutCatalogueKeepsOkDisabled) {
  // The temporary folder has no T.kat, so the message comes as soon as the picker is shown.
  auto profile = ProfileFromCatalogue('T', kRolled, IRecord("T 100", 100));
  TProfKatal* d = new TProfKatal(nullptr, profile.get(), "Teowniki:", false);
  d->show();
  ASSERT_EQ(boxes.size(), 1U);
  EXPECT_EQ(boxes[0], "Brak zbioru: T.kat");
  EXPECT_FALSE(d->Item(1)->isEnabled());
  d->close();
}

TEST_F(CatalogueDialogsTest, BrowserAsAUserUsesIt) {
  TKatalogiPrf browser(nullptr);
  TKatalogiPrf* d = &browser;
  d->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
  EXPECT_EQ(d->ItemStrings(113), (std::vector<std::string>{"\th\tbf\ttw\ttf\tR\tR1"}));
  EXPECT_EQ(d->ItemCount(130), 4);  // three records and the empty row
  EXPECT_TRUE(platform::testing::SaveScreenshot(d, QStringLiteral("2201")));

  // A new entry through its template.
  QTimer::singleShot(0, [] {
    auto* e = qobject_cast<TKatalogWpis*>(QApplication::activeModalWidget());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ResName().Text(), "KAT_I");
    e->SetItemText(101, "IPE 500");
    e->SetItemText(102, "500");
    // Typed with a decimal comma, which must be read back as 115.5.
    e->SetItemText(110, "115,5");
    QTest::mouseClick(e->Item(1), Qt::LeftButton);
  });
  QTest::mouseClick(d->Item(133), Qt::LeftButton);
  ASSERT_EQ(d->Records.size(), 4U);
  EXPECT_EQ(DecodeKatRecord(d->Records[3]).h, 500);
  EXPECT_EQ(DecodeKatRecord(d->Records[3]).F, 115.5);

  // Changing the first, then deleting it after the question.
  d->SetItemSelection(130, 0);
  QTimer::singleShot(0, [] {
    auto* e = qobject_cast<TKatalogWpis*>(QApplication::activeModalWidget());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ItemText(101), "IPE 100");
    e->SetItemText(103, "55");
    QTest::mouseClick(e->Item(1), Qt::LeftButton);
  });
  QTest::mouseClick(d->Item(134), Qt::LeftButton);
  // Read from the file and not from the browser's records, to prove that the change was written to
  // disk.
  EXPECT_EQ(DecodeKatRecord(ReadCatalogueFile(folder / "I.kat")[0]).s, 55);
  d->SetItemSelection(130, 0);
  // Answering No first must leave all four records; the same click with Yes then removes one.
  answer = kernel::kIdNo;
  QTest::mouseClick(d->Item(131), Qt::LeftButton);
  EXPECT_EQ(ReadCatalogueFile(folder / "I.kat").size(), 4U);
  answer = kernel::kIdYes;
  QTest::mouseClick(d->Item(131), Qt::LeftButton);
  ASSERT_EQ(ReadCatalogueFile(folder / "I.kat").size(), 3U);
  EXPECT_EQ(boxes.back(), "Usunąć profil IPE 100 z katalogu?");

  // "Gięte" while "I" is chosen switches to "U"; its catalogue is missing,
  // which is told once.
  const std::size_t before = boxes.size();
  QTest::mouseClick(d->Item(402), Qt::LeftButton);
  EXPECT_EQ(d->CurrentButton, 502);
  EXPECT_EQ(boxes.size(), before + 1);
  EXPECT_EQ(boxes.back(), "Brak zbioru: U~.kat");
  EXPECT_EQ(d->ItemCount(130), 0);
  EXPECT_FALSE(d->Item(501)->isEnabled());
  d->close();
}

// As the menu command runs it: on the caller's stack, an entry changed and
// cancelled or confirmed, then ZAMKNIJ; the browser is freed once.
TEST_F(CatalogueDialogsTest, BrowserOnTheStackClosesAfterAnEntryDialog) {
  // Cancel has to come first: it expects the height of 200 still in the file, which the OK pass
  // then changes to 250.
  for (const int entryButton : {2, 1}) {  // Anuluj, OK
    {
      TKatalogiPrf browser(nullptr);
      // Two timers are nested because two event loops are: the outer one runs inside the browser's
      // exec, and the inner one is queued just before the click that opens the entry dialog.
      QTimer::singleShot(0, [&browser, entryButton] {
        browser.SetItemSelection(130, 1);
        QTimer::singleShot(0, [entryButton] {
          auto* e = qobject_cast<TKatalogWpis*>(QApplication::activeModalWidget());
          ASSERT_NE(e, nullptr);
          e->SetItemText(102, "250");
          QTest::mouseClick(e->Item(entryButton), Qt::LeftButton);
        });
        QTest::mouseClick(browser.Item(134), Qt::LeftButton);
        // Reached only after the entry dialog has closed, since the click before it blocks.
        QTest::mouseClick(browser.Item(2), Qt::LeftButton);
      });
      EXPECT_EQ(browser.exec(), kernel::kMrCancel);
    }
    EXPECT_EQ(DecodeKatRecord(ReadCatalogueFile(folder / "I.kat")[1]).h, entryButton == 1 ? 250 : 200) << entryButton;
  }
}

// Six-byte reals show as they were typed, not with the digits of their
// binary form, and zero without a sign.
TEST_F(CatalogueDialogsTest, EntryShowsFileValuesAsTyped) {
  KatRecord r = IRecord("IPE 80", 80);
  r.g = 5.6;
  r.t = 28.48413;
  // Negative zero, which would print as "-0" if its sign were kept.
  r.r1 = -0.0;
  r.Jx = 80.14;
  // Encoding and decoding gives the values the precision they have in a file, so 5.6 arrives
  // slightly off and the dialog has to round it back to "5,6".
  TKatalogWpis e(nullptr, *EntryTemplateFor(kVariantRolled, 'I', ""), 'I', DecodeKatRecord(EncodeKatRecord(r)));
  e.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
  EXPECT_EQ(e.ItemText(102), "80");
  EXPECT_EQ(e.ItemText(104), "5,6");
  EXPECT_EQ(e.ItemText(105), "28,48413");
  EXPECT_EQ(e.ItemText(107), "0");
  EXPECT_EQ(e.ItemText(111), "80,14");
}

TEST_F(CatalogueDialogsTest, SectionValuesShowFourDigitsAndKeepTheirOwnUnlessTyped) {
  // Four significant digits, but digits before the comma are not dropped: 12345.6 gives 12346 and
  // not 12350. Trailing zeros are left out, and a tiny negative such as -1e-12 shows as a plain 0.
  const std::pair<double, const char*> texts[] = {
      {7.643406, "7,643"}, {80.13772, "80,14"}, {1943.2, "1943"}, {12345.6, "12346"},
      {0.0123456, "0,01235"}, {80.1, "80,1"}, {-1e-12, "0"}, {0.0, "0"}, {-3.2, "-3,2"},
  };
  for (const auto& [x, text] : texts) EXPECT_EQ(SectionValueText(x), text) << x;

  KatRecord r = IRecord("IPE 80", 80);
  r.F = 7.643406;
  r.Jx = 80.13772;
  TKatalogWpis e(nullptr, *EntryTemplateFor(kVariantRolled, 'I', ""), 'I', DecodeKatRecord(EncodeKatRecord(r)));
  e.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
  EXPECT_EQ(e.ItemText(110), "7,643");
  EXPECT_EQ(e.ItemText(111), "80,14");
  // Taken before OK, as the six-byte form may differ slightly from 7.643406 and the check needs
  // the exact stored value.
  const double storedA = e.Record.F;
  // Only this field is typed in. Field 110 still shows the rounded 7,643, which must not replace
  // the fuller value behind it.
  e.SetItemText(111, "80,2");
  QTest::mouseClick(e.Item(1), Qt::LeftButton);
  EXPECT_EQ(e.Record.F, storedA);  // left as shown: not rounded
  EXPECT_DOUBLE_EQ(e.Record.Jx, 80.2);
}

TEST_F(CatalogueDialogsTest, EveryEntryTemplate) {
  for (const auto& t : EntryTemplates()) {
    TKatalogWpis e(nullptr, t, t.Name[4], IRecord("X 100", 100));
    e.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
    EXPECT_EQ(e.ItemText(101), "X 100");
    // Item 200 must exist exactly for the templates with the Wyznacz flag, so a flag that
    // disagrees with its template is caught in either direction.
    EXPECT_EQ(e.Item(200) != nullptr, t.Wyznacz) << t.Name;
    EXPECT_TRUE(platform::testing::SaveScreenshot(&e, QString::fromStdString(t.Name)));
  }
}

}  // namespace
}  // namespace framecalc::sections

/*
 * Tests the material library window and the check whether a material is still used by a section.
 * The fixture puts steel, timber and concrete into the shared list, in that order. Since exec()
 * blocks, a test first queues its steps with Soon, which then run inside the window's event loop
 * and end by rejecting it. Message boxes are collected in boxes_ and answered with answer_, so
 * their order can be checked once exec() returns.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_in_use.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"
#include "framecalc/sections/ui/material_library_form.h"
#include "framecalc/sections/ui/testing/section_list_fixture.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::sections {
namespace {

namespace fs = std::filesystem;

class MaterialLibraryTest : public testing::SectionUiTest {
 protected:
  void SetUp() override {
    SectionUiTest::SetUp();
    steel_ = &testing::SteelS235();
    timber_ = AddLibraryMaterial(kRodzajDrewno, 7, "C24");
    spare_ = AddLibraryMaterial(kRodzajBeton, 9, "C20/25");
    // Next to the highest number given above, so a material added by a test gets 10 and the
    // counter moves to 11.
    MaterialList().NextNumber = 10;
  }
  static TMaterial* AddLibraryMaterial(std::uint8_t kind, std::uint16_t number, const char* name) {
    auto m = CreateMaterial(kind);
    m->FNumer = m->FIDMater16 = number;
    m->FNazwa = name;
    m->FE = 10000;
    // The list takes ownership with the move, so the plain pointer has to be fetched first; it
    // stays usable while the material is in the list.
    TMaterial* ref = m.get();
    MaterialList().Add(std::move(m));
    return ref;
  }
  static int Position(const TMaterial* m) { return MaterialList().IndexOf(m); }
  static void Key(TFormListaMater& form, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(form.StringGrid, &press);
  }

  TMaterial* steel_ = nullptr;
  TMaterial* timber_ = nullptr;
  TMaterial* spare_ = nullptr;
};

TEST_F(MaterialLibraryTest, InUseLooksAtEverySectionAndItsOwnMaterial) {
  // Section 1 of steel; section 2 has a timber plate in a steel section and
  // no bar uses it; the concrete is the own material of section 3 only.
  testing::AddSteelPlateSection(100, 10);
  const int second = testing::AddSteelPlateSection(120, 10);
  // Only the plate changes its material; the section itself stays steel. The timber is found only
  // if the profiles are looked at too.
  SectionTable().At(second).Profiles[0]->FMaterial = timber_;
  auto third = std::make_unique<TPrzekroj>();
  third->Material = spare_;
  EXPECT_GT(SectionTable().Append(std::move(third)), 0);
  EXPECT_TRUE(MaterialInUse(*steel_));
  EXPECT_TRUE(MaterialInUse(*timber_));
  EXPECT_TRUE(MaterialInUse(*spare_));
  // With section 3 gone nothing refers to the concrete any more, so the same question now has to
  // give false.
  SectionTable().Remove(3);
  EXPECT_FALSE(MaterialInUse(*spare_));
}

TEST_F(MaterialLibraryTest, DeleteRefusesAMaterialOfAnEndSectionAndDeletesAnUnusedOne) {
  // Bar 1 runs from section 1 to section 2; the timber is used only at its end.
  testing::AddSteelPlateSection(100, 10);
  const int end = testing::AddSteelPlateSection(120, 10);
  SectionTable().At(end).Profiles[0]->FMaterial = timber_;
  AddBars({{1, end}});
  TFormListaMater form(&main_, [](const TMaterial& m) { return MaterialInUse(m); });
  Soon([&] {
    // Three materials and the blank last row. Table rows count from 0, so row 1 is the timber and
    // shows its place in the list plus one, "2".
    EXPECT_EQ(form.StringGrid->rowCount(), 4);
    EXPECT_EQ(form.StringGrid->item(1, 0)->text(), "2");
    EXPECT_EQ(form.StringGrid->item(1, 1)->text(), "Drewno");
    EXPECT_EQ(form.StringGrid->item(1, 3)->text(), "10000");
    EXPECT_EQ(form.StringGrid->horizontalHeaderItem(6)->text(), "Gęstość");
    platform::testing::SaveScreenshot(&form, "material_library");
    // SetRow counts from 1, unlike the table: 2 selects the timber at index 1, and 3 the unused
    // concrete at index 2.
    form.SetRow(2);
    form.UsunClick();
    EXPECT_EQ(Position(timber_), 1);
    form.SetRow(3);
    answer_ = kernel::kIdNo;
    form.UsunClick();
    EXPECT_EQ(MaterialList().Count(), 3);
    answer_ = kernel::kIdYes;
    Key(form, Qt::Key_Delete);
    EXPECT_EQ(MaterialList().Count(), 2);
    EXPECT_EQ(form.StringGrid->rowCount(), 3);
    form.reject();
  });
  form.exec();
  // The timber gives two boxes, the question and then the refusal. The concrete gives two
  // questions, one answered no by the button and one answered yes by the Delete key.
  ASSERT_EQ(boxes_.size(), 4u);
  EXPECT_EQ(boxes_[0], "Usunąć materiał?");
  EXPECT_EQ(boxes_[1], "Materiał występuje w przekrojach bieżącego zadanie\r\ni nie może zostać usunięty.");
  EXPECT_EQ(MaterialList().GetMaterial(1), timber_);
}

TEST_F(MaterialLibraryTest, TheBlankLastRowKeepsEditAndDeleteOff) {
  TFormListaMater form(&main_, nullptr);
  Soon([&] {
    // Row 4 is the blank one below three materials, the same row that cellDoubleClicked calls 3.
    form.SetRow(4);
    EXPECT_FALSE(form.Usun->isEnabled());
    EXPECT_FALSE(form.Zmien->isEnabled());
    Key(form, Qt::Key_Delete);
    // A double click there edits nothing (no editor opens).
    emit form.StringGrid->cellDoubleClicked(3, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), &form);
    // Insert there appends, numbered from the counter even when the editor is left.
    CloseModalSoon();
    // Insert opens the editor as a modal window, so its closing is queued beforehand; without that
    // the call would not return.
    Key(form, Qt::Key_Insert);
    EXPECT_EQ(MaterialList().Count(), 4);
    EXPECT_EQ(MaterialList().GetMaterial(3)->FNumer, 10);
    form.SetRow(1);
    EXPECT_TRUE(form.Usun->isEnabled());
    form.reject();
  });
  form.exec();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(MaterialList().NextNumber, 11);
}

TEST_F(MaterialLibraryTest, EditingShowsTheEditedRowAgain) {
  TFormListaMater form(&main_, nullptr);
  Soon([&] {
    form.SetRow(2);
    // Queued from inside the running step: it changes the name while the editor is open and closes
    // it, and the grid must then show the new text.
    Soon([] {
      MaterialList().GetMaterial(1)->FNazwa = "C30";
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    emit form.StringGrid->cellDoubleClicked(1, 2);
    EXPECT_EQ(form.StringGrid->item(1, 2)->text(), "C30");
    form.reject();
  });
  form.exec();
}

TEST_F(MaterialLibraryTest, AddingBeforeTheThirdAndTheLastMaterialStays) {
  TFormListaMater form(&main_, nullptr);
  Soon([&] {
    form.SetRow(3);
    CloseModalSoon();
    QTest::mouseClick(form.Dodaj, Qt::LeftButton);
    // The new material goes in before the selected one: the concrete moves from index 2 to 3.
    // Closing the editor does not take the new entry out again.
    EXPECT_EQ(Position(spare_), 3);
    EXPECT_EQ(MaterialList().GetMaterial(2)->FRodzaj, kRodzajNieokreslony);
    EXPECT_EQ(form.StringGrid->item(2, 0)->text(), "3");
    form.reject();
  });
  form.exec();
  // One material left: delete asks nothing.
  while (MaterialList().Count() > 1) MaterialList().Delete(0);
  TFormListaMater single(&main_, nullptr);
  Soon([&] {
    single.SetRow(1);
    // The last material cannot be deleted. The list keeps its one entry and no question appears.
    single.UsunClick();
    single.reject();
  });
  single.exec();
  EXPECT_EQ(MaterialList().Count(), 1);
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace framecalc::sections

/*
 * Opens the profile picker on profiles of several kinds and checks how its kind buttons,
 * production radios, catalogue list, dimension edits and material list change the copy held by the
 * form. The fixture writes small binary catalogues into a temporary folder and records message
 * boxes, so a missing file shows up as a text in messages_ and not as a waiting dialog. Show hands
 * over the folder, then the profile, and shows the form. A test then clicks as a user would and
 * reads the result from Profil() or takes it with TakeProfil().
 */
#include "designmodule/kernel/ui/profile_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "designmodule/kernel/section_form_rules.h"
#include "designmodule/kernel/tests/profile_test_support.h"
#include "designmodule/kernel/ui/radio_group.h"
#include "framecalc/kernel/message_box.h"
#include "platform/qt/testing/screenshot.h"

namespace designmodule {
namespace {

using testing::CatalogColumns;
using testing::CatalogRecordOf;

// A folder of small catalogues: names and a few dimensions per record.
class ProfileFormTest : public testing::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    // The test's name is part of the folder's name, so tests running side by side do not write
    // into each other's catalogues.
    folder_ = std::filesystem::temp_directory_path() /
              ("kernel_picker_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    Catalogue("Z~.kat", {"Z 100", "Z 120", "Z 140"}, 100);
    Catalogue("U~.kat", {"U 80", "U 100"}, 80);
    Catalogue("I.kat", {"I 100", "I 120", "I 140", "I 160", "I 180", "I 200"}, 100);
    Catalogue("Ia.kat", {"Ia 300", "Ia 360"}, 300);
    Catalogue("Iap.kat", {"Iap 400"}, 400);
    Catalogue("T.kat", {"T 30", "T 35", "T 40", "T 45", "T 50"}, 30);
    // Answers at once, since a real message box would block the test. The lambda holds this, so
    // TearDown must put the old presenter back before the fixture is destroyed.
    old_ = framecalc::kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      messages_.push_back(text);
      return framecalc::kernel::kIdOk;
    });
  }
  void TearDown() override {
    framecalc::kernel::SetMessageBoxPresenter(old_);
    std::filesystem::remove_all(folder_);
    ProfileTest::TearDown();
  }

  void Catalogue(const std::string& file, const std::vector<std::string>& names, double h) {
    // Binary mode keeps the record bytes free of line-end translation. The records follow one
    // another with no header.
    std::ofstream out(folder_ / file, std::ios::binary);
    for (const std::string& n : names) {
      CatalogColumns k;
      k.Name = n;
      k.h = h;
      k.s = h / 2;
      k.g = 5;
      k.t = 8;
      k.A = 10;
      k.Jx = 100;
      k.Jy = 20;
      const TCatalogRecord r = CatalogRecordOf(k);
      out.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
      // The height goes by position and not by name: "Ia 360" is the second record after 300 and
      // is written with 320.
      h += 20;
    }
  }

  // The form showing a copy of the profile.
  std::unique_ptr<TFormProfil> Show(const TProfil& p) {
    auto form = std::make_unique<TFormProfil>();
    // Has to be set before the profile is handed over and shown, because the catalogue list is
    // filled from this folder.
    form->FolderProfili = folder_.string();
    form->SetProfil(p);
    form->show();
    QApplication::processEvents();
    return form;
  }

  static std::vector<std::string> Names(const TFormProfil& f) {
    std::vector<std::string> names;
    // Trimmed because catalogue names can carry trailing blanks.
    for (int i = 0; i < f.Lista->count(); ++i) names.push_back(f.Lista->item(i)->text().trimmed().toStdString());
    return names;
  }

  // Sets just the class, production and name. The dimensions come from the catalogue record of
  // that name once the form has found it.
  std::unique_ptr<TProfil> Catalogued(char letter, std::uint8_t production, const std::string& name) {
    auto p = ProfilClassOf(letter);
    p->Production = production;
    p->Name = name;
    return p;
  }

  std::filesystem::path folder_;
  std::vector<std::string> messages_;
  framecalc::kernel::MessageBoxPresenter old_;
};

TEST_F(ProfileFormTest, AColdFormedZOpensOnItsCatalogueWithItsRecord) {
  // The blanks after the name must not prevent the match with the record in row 1.
  auto z = Catalogued('Z', kProductionColdFormed, "Z 120        ");
  auto f = Show(*z);
  EXPECT_EQ(f->RadioRodzaj->ItemIndex(), 1);
  EXPECT_EQ(f->PageControl->currentWidget(), f->TabWalcowane);
  EXPECT_EQ(Names(*f), (std::vector<std::string>{"Z 100", "Z 120", "Z 140"}));
  EXPECT_EQ(f->Lista->currentRow(), 1);
  EXPECT_TRUE(f->KindButton('Z')->isChecked());
  EXPECT_FALSE(f->KindButton('I')->isEnabled());
  EXPECT_TRUE(f->KindButton('K')->isEnabled());
  EXPECT_TRUE(messages_.empty());
  platform::testing::SaveScreenshot(f.get(), "profile_picker_catalogue");
}

TEST_F(ProfileFormTest, ProductionKindsReplaceKindsThatDoNotFit) {
  // "&Definiowane" with a K: a fresh I on the dimension page.
  auto k = Catalogued('K', kProductionColdFormed, "K 1");
  auto f = Show(*k);
  f->RadioRodzaj->Button(2)->click();
  ASSERT_TRUE(f->Profil());
  EXPECT_EQ(f->Profil()->Kind, 'I');
  EXPECT_EQ(f->Profil()->Production, kProductionUserDefined);
  EXPECT_EQ(f->PageControl->currentWidget(), f->TabDefiniowane);
  EXPECT_TRUE(f->KindButton('I')->isChecked());
  EXPECT_FALSE(f->Image->pixmap().isNull());

  // "&Gięte" with an I: a U with the first record of U~.kat.
  auto i = Catalogued('I', kProductionRolled, "I 200");
  f = Show(*i);
  EXPECT_EQ(f->Lista->currentRow(), 5);
  f->RadioRodzaj->Button(1)->click();
  EXPECT_EQ(f->Profil()->Kind, 'U');
  EXPECT_EQ(Names(*f), (std::vector<std::string>{"U 80", "U 100"}));
  EXPECT_EQ(f->Lista->currentRow(), 0);
  // The replacement profile takes its values from the record in row 0, whose height is the 80 at
  // which that catalogue starts. substr leaves out any padding after the name.
  EXPECT_EQ(f->Profil()->Name.substr(0, 4), "U 80");
  EXPECT_DOUBLE_EQ(f->Profil()->Height, 80);
  EXPECT_TRUE(f->KindButton('U')->isChecked());
}

TEST_F(ProfileFormTest, APositionBeyondTheNewCatalogueSelectsItsFirstRecord) {
  auto i = Catalogued('I', kProductionRolled, "I 200");
  auto f = Show(*i);
  ASSERT_EQ(f->Lista->currentRow(), 5);
  // The list tries to keep its row across a change of kind. Row 5 does not exist among T's rows 0
  // to 4, so the selection falls back to 0.
  f->KindButton('T')->click();
  EXPECT_EQ(f->Profil()->Kind, 'T');
  EXPECT_EQ(f->Lista->count(), 5);
  EXPECT_EQ(f->Lista->currentRow(), 0);
  EXPECT_EQ(f->Profil()->Name.substr(0, 4), "T 30");
  // A position inside it stays.
  f->Lista->setCurrentRow(3);
  EXPECT_EQ(f->Profil()->Name.substr(0, 4), "T 45");
}

TEST_F(ProfileFormTest, CastellatedAndRaisedIReadTheirCatalogues) {
  auto i = Catalogued('I', kProductionRolled, "I 200");
  auto f = Show(*i);
  EXPECT_TRUE(f->CBAzurowy->isVisible());
  EXPECT_FALSE(f->CBPodwyzszony->isEnabled());
  // Checked first, to show that switching to castellated clears the opening as well as locking its
  // box.
  f->CheckOtwor->setChecked(true);
  f->CBAzurowy->click();
  EXPECT_EQ(Names(*f), (std::vector<std::string>{"Ia 300", "Ia 360"}));
  EXPECT_FALSE(f->CheckOtwor->isChecked());
  EXPECT_FALSE(f->CheckOtwor->isEnabled());
  EXPECT_TRUE(f->CBPodwyzszony->isEnabled());
  f->CBPodwyzszony->click();
  EXPECT_EQ(Names(*f), (std::vector<std::string>{"Iap 400"}));
  // Switching castellation off also clears the raised option, and the list returns to the six
  // records of I.kat.
  f->CBAzurowy->click();
  EXPECT_FALSE(f->CBPodwyzszony->isChecked());
  EXPECT_TRUE(f->CheckOtwor->isEnabled());
  EXPECT_EQ(Names(*f).size(), 6u);
  // Not a rolled I: no castellation boxes.
  f->KindButton('U')->click();
  EXPECT_FALSE(f->CBAzurowy->isVisible());
}

TEST_F(ProfileFormTest, AMissingCatalogueIsNamedAndTheProfileKept) {
  auto l = Catalogued('L', kProductionRolled, "L 50x5");
  l->Height = 50;
  auto f = Show(*l);
  // A single message is expected, although the form is both given the profile and shown.
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], "Brak zbioru: " + (folder_ / "L.kat").string());
  EXPECT_EQ(f->Lista->count(), 0);
  EXPECT_EQ(f->Profil()->Name, "L 50x5");
  EXPECT_DOUBLE_EQ(f->Profil()->Height, 50);
}

TEST_F(ProfileFormTest, DimensionsShowInCentimetresOrMillimetres) {
  auto p = testing::ProfileWith('I', kProductionUserDefined, 300, 150, 7, 10);
  p->Millimetres = false;
  auto f = Show(*p);
  EXPECT_EQ(f->PageControl->currentWidget(), f->TabDefiniowane);
  // The check box changes the display and not the stored 300: it reads 30,00 in centimetres, with
  // two decimals, and 300,0 in millimetres, with one.
  EXPECT_EQ(f->Edit(kEH)->text(), QStringLiteral("30,00"));
  f->CheckBoxMM->click();
  EXPECT_EQ(f->Edit(kEH)->text(), QStringLiteral("300,0"));
  EXPECT_TRUE(f->Profil()->Millimetres);
  EXPECT_FALSE(f->SinBox->isVisible());
  platform::testing::SaveScreenshot(f.get(), "profile_picker_dimensions");
}

TEST_F(ProfileFormTest, TheCorrugatedWebHelperSetsStandardDimensions) {
  auto s = testing::ProfileWith('S', kProductionUserDefined, 524, 200, 2, 12);
  s->Millimetres = false;
  auto f = Show(*s);
  EXPECT_TRUE(f->SinBox->isVisible());
  // "B": g 2.5, and the edits turn to mm first.
  f->CBSinABC->setCurrentIndex(2);
  f->CBSinABCChange(2);
  EXPECT_TRUE(f->CheckBoxMM->isChecked());
  EXPECT_EQ(f->Edit(kEg)->text(), QStringLiteral("2,5"));
  EXPECT_EQ(f->Edit(kEH)->text(), QStringLiteral("524,0"));
  // "250x12" keeps the web height of 500.
  f->CBSin->setCurrentIndex(6);
  f->CBSinChange(6);
  // The web is 524 - 2 * 12 = 500 high. The new flanges are 12 thick again, so 500 + 2 * 12 gives
  // the same 524 and just the widths go from 200 to 250.
  EXPECT_EQ(f->Edit(kEH)->text(), QStringLiteral("524,0"));
  EXPECT_EQ(f->Edit(kES)->text(), QStringLiteral("250,0"));
  EXPECT_EQ(f->Edit(kES_)->text(), QStringLiteral("250,0"));
  // The three lists now name the girder.
  EXPECT_EQ(f->CBSinABC->currentText(), QStringLiteral("B"));
  EXPECT_EQ(f->CBSinH->currentText(), QStringLiteral("500"));
  EXPECT_EQ(f->CBSin->currentText(), QStringLiteral("250x12"));
}

TEST_F(ProfileFormTest, OkWithAZeroWebStaysOpen) {
  auto p = testing::ProfileWith('I', kProductionUserDefined, 300, 150, 7, 10);
  auto f = Show(*p);
  f->Edit(kEg)->SetLiczba(0);
  f->Edit(kEH)->SetLiczba(320);
  // With a zero web the edits are still read into the copy, but the dialog is not accepted, so the
  // user can correct the value and press again.
  f->OK->click();
  EXPECT_TRUE(f->isVisible());
  EXPECT_NE(f->result(), QDialog::Accepted);
  // The values before and after g were read, and the properties computed.
  EXPECT_DOUBLE_EQ(f->Profil()->Height, 320);
  EXPECT_DOUBLE_EQ(f->Profil()->Web, 0);
  f->Edit(kEg)->SetLiczba(7);
  f->OK->click();
  EXPECT_EQ(f->result(), QDialog::Accepted);
  // Moves the profile out of the form: Profil() is null from here on.
  auto taken = f->TakeProfil();
  ASSERT_TRUE(taken);
  EXPECT_FALSE(f->Profil());
  EXPECT_GT(taken->Area, 0);
}

TEST_F(ProfileFormTest, AnOpeningStoresANegativeArea) {
  auto i = Catalogued('I', kProductionRolled, "I 120");
  auto f = Show(*i);
  f->CheckOtwor->click();
  f->OK->click();
  EXPECT_EQ(f->result(), QDialog::Accepted);
  // Catalogue writes 10 into each record, and the opening is stored by turning the sign.
  EXPECT_DOUBLE_EQ(f->Profil()->Area, -10);
}

TEST_F(ProfileFormTest, LetterKeysSwitchKindsOnlyOutsideEditsAndForEnabledButtons) {
  auto p = testing::ProfileWith('I', kProductionUserDefined, 300, 150, 7, 10);
  auto f = Show(*p);
  QApplication::setActiveWindow(f.get());
  f->Edit(kEH)->setFocus();
  // Without Shift this types a small z, which lands in the edit as text and leaves the kind alone.
  QTest::keyClick(f->Edit(kEH), Qt::Key_Z, Qt::NoModifier);
  EXPECT_EQ(f->Profil()->Kind, 'I');
  EXPECT_EQ(f->Edit(kEH)->text(), QStringLiteral("300,0z"));
  // Puts a number back, since "300,0z" is none.
  f->Edit(kEH)->SetLiczba(300);
  // K's button is disabled for user-defined profiles.
  f->CheckBoxMM->setFocus();
  QTest::keyClick(f->CheckBoxMM, Qt::Key_K, Qt::NoModifier);
  EXPECT_EQ(f->Profil()->Kind, 'I');
  QTest::keyClick(f->CheckBoxMM, Qt::Key_Z, Qt::NoModifier);
  EXPECT_EQ(f->Profil()->Kind, 'Z');
  EXPECT_TRUE(f->KindButton('Z')->isChecked());
  // The folder holds Z~.kat but no Z.kat, so a message here would mean that a user-defined profile
  // had looked for a rolled catalogue.
  EXPECT_TRUE(messages_.empty());
}

TEST_F(ProfileFormTest, MaterialsFollowTheKindAndAnEmptyKindDisablesOk) {
  auto p = testing::ProfileWith('B', kProductionUserDefined, 200, 100);
  p->Material = timber_;
  auto f = Show(*p);
  EXPECT_EQ(f->RadioMater->ItemIndex(), framecalc::sections::kRodzajDrewno);
  ASSERT_EQ(f->ListaMater->count(), 1);
  EXPECT_EQ(f->Profil()->Material, timber_);
  f->RadioMater->Button(framecalc::sections::kRodzajBeton)->click();
  EXPECT_EQ(f->ListaMater->count(), 1);
  // The count of 1 is the same as for timber, but this row is a notice and not a material. The
  // profile keeps its timber, and OK is locked until a group with materials is chosen.
  EXPECT_EQ(f->ListaMater->item(0)->text(), QString::fromUtf8(kNoMaterialOfKind));
  EXPECT_FALSE(f->OK->isEnabled());
  EXPECT_EQ(f->Profil()->Material, timber_);
  f->RadioMater->Button(0)->click();
  EXPECT_TRUE(f->OK->isEnabled());
  EXPECT_EQ(f->ListaMater->count(), 2);
}

}  // namespace
}  // namespace designmodule

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <filesystem>
#include <unistd.h>

#include "cellbeam/checks/ui/lateral_buckling_form.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/ui/float_edit.h"
#include "platform/core/settings_store.h"
#include "platform/qt/testing/screenshot.h"

namespace cellbeam {
namespace {

class LateralBucklingForm : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(dir_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  static TLtbSection Section() {
    TLtbSection s;
    s.E = 205000;
    s.G = 80000;
    s.Iy = 1000;
    s.Iw = 100000;
    s.It = 20;
    s.Is = 15;
    return s;
  }

  std::filesystem::path dir_ =
      std::filesystem::temp_directory_path() / ("cellbeam_form_" + std::to_string(::getpid()));
  platform::SettingsStore store_{dir_ / "registry.ini"};
};

TEST_F(LateralBucklingForm, SelectedRowShowsItsValues) {
  TFormZwichrz form(nullptr, &store_);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Tablica Z1-2"));
  EXPECT_EQ(form.StringGrid->item(4, 0)->text(), QStringLiteral("Obciążenie równomiernie rozłożone"));
  EXPECT_EQ(form.StringGrid->item(14, 7)->text(), QStringLiteral("4,10"));

  // Row 4 at l1 = 5 m, load 20 cm above the centroid, MR 100 kNm: the
  // hand values of the table test (Mcr 95.04, λL 1.180, φL 0.523); β shows
  // only for rows 0 to 3.
  form.SetInput(5, 1, Section(), 20, 100, 4);
  form.show();
  EXPECT_EQ(form.Row(), 4);
  EXPECT_TRUE(form.LabelBetaM->text().isEmpty());
  EXPECT_EQ(form.LabelA1->text(), QStringLiteral("0,610"));
  EXPECT_EQ(form.LabelMcr->text(), QStringLiteral("95,04"));
  EXPECT_EQ(form.LabelLambdaM->text(), QStringLiteral("1,180"));
  EXPECT_EQ(form.LabelFiL->text(), QStringLiteral("0,523"));
  platform::testing::SaveScreenshot(&form, QStringLiteral("FormZwichrz"));

  // Clicking row 2 at β = 1: A1 = 1.33; given β = 2: A1 = 1.33 / 2, B = 1.15 / 2.
  form.StringGrid->selectRow(2);
  EXPECT_EQ(form.LabelBetaM->text(), QStringLiteral("1,000"));
  EXPECT_EQ(form.LabelA1->text(), QStringLiteral("1,330"));
  form.SetInput(5, 2, Section(), 20, 100, 2);
  EXPECT_EQ(form.LabelBetaM->text(), QStringLiteral("2,000"));
  EXPECT_EQ(form.LabelA1->text(), QStringLiteral("0,665"));
  EXPECT_EQ(form.LabelB->text(), QStringLiteral("0,575"));

  // A new l1 is taken on leaving the edit.
  form.El1->SetText(QStringLiteral("3"));
  form.EExit();
  EXPECT_EQ(form.L1(), 3);
  form.reject();
}

}  // namespace
}  // namespace cellbeam

namespace cellbeam {
namespace {

// F1 opens the form's help topic; under the grid a footnote says what the
// support letters, µ and the coefficients are.
TEST(LateralBucklingFormHelp, HelpTopicAndTheFootnoteOfTheTable) {
  const auto dir = std::filesystem::temp_directory_path() / ("cellbeam_help_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    platform::SettingsStore store(dir / "registry.ini");
    TFormZwichrz form(nullptr, &store);
    EXPECT_EQ(form.HelpContext(), 1060030);
    std::vector<std::string> shown;
    const auto previous = framecalc::kernel::SetMessageBoxPresenter([&](const std::string&, const std::string& text, unsigned) {
      shown.push_back(text);
      return framecalc::kernel::kIdOk;
    });
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&form, &f1);
    framecalc::kernel::SetMessageBoxPresenter(previous);
    EXPECT_EQ(shown, (std::vector<std::string>{"Temat pomocy nr 1060030."}));
    ASSERT_NE(form.LabelPrzypis, nullptr);
    const QString note = form.LabelPrzypis->text();
    for (const char* part : {"P - ", "U - ", "µy", "µω", "A1, A2, B", "**)"})
      EXPECT_TRUE(note.contains(QString::fromUtf8(part))) << part;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace cellbeam

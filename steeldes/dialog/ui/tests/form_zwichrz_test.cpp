/*
 * Drives the form from code: sets Beta, selects grid rows, and checks the coefficients and the
 * state of the OK button that follow from each choice.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <cmath>

#include "designkernel/ui/reg_storage.h"
#include "platform/qt/testing/screenshot.h"
#include "steeldes/dialog/ui/form_zwichrz.h"

namespace steeldes {
namespace {

TEST(FormZwichrz, RowsGiveTheCoefficientsAndTheOkRule) {
  TFormZwichrz form;
  form.Beta = 0.5;
  EXPECT_EQ(form.windowTitle(), "Zwichrzenie");
  EXPECT_EQ(form.StringGrid->rowCount(), 16);
  EXPECT_EQ(form.StringGrid->columnCount(), 8);
  EXPECT_EQ(form.StringGrid->item(4, 0)->text(), "Obciążenie równomiernie rozłożone");
  EXPECT_EQ(form.StringGrid->item(14, 6)->text(), "3,40");
  ASSERT_NE(form.RegStorage1, nullptr);
  EXPECT_TRUE(form.RegStorage1->Props().isEmpty());

  form.SelectRow(0);
  form.StringGridClick();
  EXPECT_TRUE(form.OK->isEnabled());
  EXPECT_EQ(form.CoefA1, 0);
  EXPECT_EQ(form.CoefA2, 0);
  EXPECT_EQ(form.CoefB, 0);

  form.SelectRow(12);
  EXPECT_FALSE(form.OK->isEnabled());

  form.SelectRow(2);
  EXPECT_TRUE(form.OK->isEnabled());
  // 2.66 is 1.33 / 0.5 and 2.3 is 1.15 / 0.5: both cells are divided by Beta, which is why both
  // turn infinite below when Beta is 0.
  EXPECT_DOUBLE_EQ(form.CoefA1, 2.66);
  EXPECT_DOUBLE_EQ(form.CoefA2, 0);
  EXPECT_DOUBLE_EQ(form.CoefB, 2.3);
  // Row 2 stays selected; the click handler is called again so that the coefficients are taken
  // with the new Beta.
  form.Beta = 0;
  form.StringGridClick();
  EXPECT_TRUE(std::isinf(form.CoefA1));
  EXPECT_TRUE(std::isinf(form.CoefB));

  form.Beta = 0.5;
  form.SelectRow(5);
  form.show();
  QApplication::processEvents();
  platform::testing::SaveScreenshot(&form, QStringLiteral("steeldes_form_zwichrz"));
  EXPECT_DOUBLE_EQ(form.CoefA1, 1.23);
}

}  // namespace
}  // namespace steeldes

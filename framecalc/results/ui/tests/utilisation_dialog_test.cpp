#include "framecalc/results/ui/utilisation_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "framecalc/model/model_tables.h"
#include "framecalc/results/testing/report_fixture.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::results {
namespace {

// A chart that shows fixed ratios: bar 1 past the top, bar 2 marked.
class FixedRatiosChart : public TDialogStWyk {
 public:
  using TDialogStWyk::TDialogStWyk;
  int Fills = 0;

 protected:
  void FillChartData() override {
    TDialogStWyk::FillChartData();
    ++Fills;
    ChartData().Ratio = {ChosenMaterial() == 0 ? 2.4 : 0.3, 0.55};
    ChartData().Marker = {1, -1};
  }
};

TEST(TDialogStWyk, ShowsTheChartAndRefillsForAMaterial) {
  testing::BuildReportFixture();
  FixedRatiosChart dialog(nullptr, true);
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(dialog.Fills, 1);
  const TChartLayout& layout = dialog.Chart()->Layout();
  ASSERT_EQ(layout.Groups.size(), 2u);
  EXPECT_EQ(layout.Groups[0].Columns[0].Percent, "240");
  EXPECT_TRUE(layout.Groups[1].Columns[0].Highlight);
  EXPECT_FALSE(dialog.Chart()->ScrollBar()->isVisible());
  EXPECT_EQ(dialog.Chart()->width(), 46 * kChartColumnPixels);
  ASSERT_GE(dialog.ItemCount(305), 2);
  EXPECT_EQ(dialog.ItemStrings(305)[0], "Wszystkie");
  EXPECT_TRUE(platform::testing::SaveScreenshot(&dialog, "utilisation_chart"));

  dialog.SetItemSelection(305, 1);
  dialog.ItemCommand(305, kernel::kCbnSelChange);
  EXPECT_EQ(dialog.Fills, 2);
  EXPECT_NE(dialog.ChosenMaterial(), 0);
  EXPECT_EQ(dialog.Chart()->Layout().Groups[0].Columns[0].Percent, "30");
}

TEST(TDialogStWyk, WithoutMaterialChoiceHidesTheBox) {
  testing::BuildReportFixture();
  FixedRatiosChart dialog(nullptr, false);
  dialog.show();
  QApplication::processEvents();
  EXPECT_FALSE(dialog.Item(305)->isVisible());
  EXPECT_FALSE(dialog.Item(113)->isVisible());
  FixedRatiosChart design(nullptr, false, kTemplateUtilisationChartDesign);
  design.show();
  QApplication::processEvents();
  EXPECT_NE(design.Item(306), nullptr);
  EXPECT_TRUE(platform::testing::SaveScreenshot(&design, "utilisation_chart_design"));
}

}  // namespace
}  // namespace framecalc::results

/*
 * Runs the utilisation chart dialog on a small report model and checks the chart layout, the
 * legend and the places of the controls. Each test builds the model first, because the chart reads
 * the bars from it while the dialog is being constructed. Two subclasses override FillChartData,
 * one with fixed ratios and one with the records of a design run, and the dialog calls that
 * override during its setup. The tests then read the outcome back through Layout() and Data().
 */
#include "framecalc/results/ui/utilisation_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <string>
#include <utility>

#include "designprotocol/design_items.h"

#include "framecalc/design/ui/design_windows.h"
#include "framecalc/kernel/ui/testing/text_fit.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/results/testing/report_fixture.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::results {
namespace {

// A chart that shows fixed ratios: bar 1 past the top, bar 2 marked.
class FixedRatiosChart : public TDialogStWyk {
 public:
  using TDialogStWyk::TDialogStWyk;
  // Counts the fills, so a test can tell one refill from a missing or repeated one.
  int Fills = 0;

 protected:
  void FillChartData() override {
    TDialogStWyk::FillChartData();
    ++Fills;
    // Index 0 belongs to bar 1. Assigning replaces both arrays with two entries, so this chart
    // suits a model of two bars. With material 0 bar 1 gets 2.4, which the layout shows as "240";
    // with another material it gets 0.3, shown as "30".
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

  // Row 0 is the entry for all materials, so row 1 is the first real one. The notification is
  // passed in by hand, and Fills going from 1 to 2 proves that both calls together refill the
  // chart once.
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

// The design windows' chart over a task wide enough for the chart to widen
// the dialog: every control stays inside it, and Esc closes it whatever has
// the focus.
class DesignRunChart : public TDialogStWyk {
 public:
  explicit DesignRunChart(design::TUtilisationRun run)
      : TDialogStWyk(nullptr, false, kTemplateUtilisationChartDesign), run_(std::move(run)) {}

 protected:
  void FillChartData() override {
    // The base call must come first: it clears the data to the model's bar count, and the design
    // fill skips bars beyond the size it finds.
    TDialogStWyk::FillChartData();
    FillDesignChartData(ChartData(), run_);
  }

 private:
  design::TUtilisationRun run_;
};

// A design program's record of a check that ran: value, label "Zgin.(54)",
// the warning bits in byte 43.
platform::Bytes CheckedRecord(double value, std::uint8_t warnings = 0, std::uint8_t extraWarnings = 0) {
  // The fields take 2 + 4 + 4 + 8 + 8 bytes, so the value starts at byte 10 and the six zeros at
  // byte 26. The label length is byte 32, the label bytes 33 to 42 and the warnings byte 43. One
  // closing byte makes 45, the number written first.
  platform::BufferWriter w;
  w.U16(45);
  w.I32(8);
  w.I32(1);
  w.F64(value);
  w.F64(1.0);
  for (int i = 0; i < 6; ++i) w.U8(0);
  const std::string label = "Zgin.(54)";
  w.U8(static_cast<std::uint8_t>(label.size()));
  // The label field is ten bytes whatever the text; the nine characters here leave one zero.
  // Writing only the text would shift the warnings away from byte 43.
  for (std::size_t i = 0; i < 10; ++i) w.U8(i < label.size() ? static_cast<std::uint8_t>(label[i]) : 0);
  w.U8(static_cast<std::uint8_t>(warnings | extraWarnings));
  w.U8(0);
  return w.Take();
}

TEST(TDialogStWyk, DesignChartFitsItsControlsAndMarksUncheckedLateralBuckling) {
  testing::BuildReportFixture();
  const int bars = model::Model().BarCount;
  ASSERT_GE(bars, 2);
  design::TUtilisationRun run;
  for (int b = 1; b <= bars; ++b) {
    std::uint8_t warnings = 0;
    if (b == 2) warnings = 0x02;  // lateral-torsional buckling left unchecked
    if (b == 1) warnings = 0x01;  // only the slenderness warning
    run.Bars.push_back(b);
    run.Utilisation.push_back(0.58);
    run.Records.push_back(CheckedRecord(0.58, warnings));
  }
  DesignRunChart dialog(run);
  dialog.show();
  QApplication::processEvents();
  const TChartLayout& layout = dialog.Chart()->Layout();
  int highlighted = 0;
  for (const TChartGroup& g : layout.Groups)
    for (const TChartColumn& c : g.Columns) {
      // Bar 1 carries a warning bit too, so this fails if the fill marks a bar for just any
      // warning instead of bit 0x02.
      EXPECT_EQ(c.Highlight, c.Bar == 2) << c.Bar;
      highlighted += c.Highlight ? 1 : 0;
    }
  EXPECT_GE(highlighted, 1);
  EXPECT_EQ(dialog.Data().Legend, "Wyróżnione: zwichrzenie nie sprawdzone");
  // The dialog grew with the chart; every control inside it, the chart too.
  EXPECT_GE(dialog.width(), dialog.Chart()->width() + 60);
  const QRect inside = dialog.rect();
  // Items 113 and 305 are left out because a dialog without the material choice hides them.
  for (const int id : {2, 100, 114, 306}) {
    ASSERT_NE(dialog.Item(id), nullptr) << id;
    EXPECT_TRUE(inside.contains(dialog.Item(id)->geometry())) << id;
  }
  EXPECT_TRUE(inside.contains(dialog.Chart()->geometry()));
  framecalc::kernel::testing::ExpectTextsFit(dialog, "utilisation_chart_design");
  EXPECT_TRUE(platform::testing::SaveScreenshot(&dialog, "utilisation_chart_design_marked"));
  // Esc with the focus in the chart closes the dialog.
  dialog.Chart()->setFocus();
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // The event goes to the chart, not the dialog, so the dialog closes only if the chart passes the
  // key on to its parent.
  QApplication::sendEvent(dialog.Chart(), &esc);
  QApplication::processEvents();
  EXPECT_FALSE(dialog.isVisible());
}

// A bar a design program gave no verdict for shows no column and no
// number, beside the real ratios, and the legend names it with the reason.
TEST(TDialogStWyk, DesignChartDrawsNoFigureForABarNotChecked) {
  testing::BuildReportFixture();
  ASSERT_EQ(model::Model().BarCount, 2);
  struct Case {
    platform::Bytes second;
    const char* legend;
  };
  // Two ways to have no verdict: an empty record, and a full-length record with the not-checked
  // bit set in its warnings byte. Each must give its own reason in the legend.
  const Case cases[] = {
      {{}, "Bez wyniku (nie sprawdzone, program nie podał wyniku, np. nieodpowiedni przekrój): 2"},
      {CheckedRecord(0, 0, designprotocol::kUtilisationNotChecked),
       "Bez wyniku (nie sprawdzone, nic nie zostało sprawdzone): 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.legend);
    design::TUtilisationRun run;
    run.Bars = {1, 2};
    run.Utilisation = {1.38, 0};
    run.Records = {CheckedRecord(1.38, 0x02), c.second};
    DesignRunChart dialog(run);
    dialog.show();
    QApplication::processEvents();
    int columns = 0;
    for (const TChartGroup& g : dialog.Chart()->Layout().Groups)
      for (const TChartColumn& c : g.Columns) {
        ++columns;
        EXPECT_EQ(c.NotChecked, c.Bar == 2) << c.Bar;
        EXPECT_EQ(c.Percent, c.Bar == 1 ? "138" : "") << c.Bar;
        EXPECT_EQ(c.Highlight, c.Bar == 1) << c.Bar;
        if (c.Bar == 2) {
          EXPECT_EQ(c.Top, 0);
        }
      }
    // Without this count the checks above would pass on an empty layout.
    EXPECT_GE(columns, 2);
    EXPECT_EQ(dialog.Data().Legend, std::string("Wyróżnione: zwichrzenie nie sprawdzone\n") + c.legend);
    EXPECT_TRUE(platform::testing::SaveScreenshot(&dialog, "utilisation_chart_design_not_checked"));
  }
}

}  // namespace
}  // namespace framecalc::results

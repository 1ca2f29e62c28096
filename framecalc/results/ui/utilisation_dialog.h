#pragma once
// The section utilisation dialog: a column chart of every bar's
// utilisation, grouped by section. The dialog does not know where the
// ratios come from; each window derives its own class and fills them in
// FillChartData.
#include <QScrollBar>
#include <QWidget>
#include <string>

#include "framecalc/kernel/ui/res_dialog.h"
#include "framecalc/results/utilisation_chart.h"

namespace framecalc::design {
struct TUtilisationRun;
}

namespace framecalc::results {

inline constexpr int kTemplateUtilisationChart = 5450;
inline constexpr int kTemplateUtilisationChartDesign = 5451;

class TDialogStWyk;

// The chart: per-section bar counts taken once at creation; a horizontal
// scroll bar past 69 grid columns.
class TRysWyk : public QWidget {
  Q_OBJECT

 public:
  explicit TRysWyk(TDialogStWyk* owner);
  const std::vector<TBarSections>& Bars() const { return bars_; }
  const TChartLayout& Layout() const { return layout_; }
  QScrollBar* ScrollBar() const { return scroll_; }
  // Lays the chart out again for the owner's data and the scroll position.
  void Refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  TDialogStWyk* owner_;
  std::vector<TBarSections> bars_;
  TChartLayout layout_;
  QScrollBar* scroll_;
};

class TDialogStWyk : public kernel::TResDialog {
  Q_OBJECT

 public:
  TDialogStWyk(QWidget* owner, bool showMaterialChoice, int resource = kTemplateUtilisationChart);

  TRysWyk* Chart() const { return chart_; }
  bool ShowMaterialChoice() const { return showMaterialChoice_; }
  int ChosenMaterial() const { return chosenMaterial_; }
  const TChartData& Data() const { return data_; }
  void ItemCommand(int id, int notifyCode) override;

 protected:
  void SetupWindow() override;
  // Fills the ratios and markers of bars 1..BarCount for the chosen
  // material; the base clears them.
  virtual void FillChartData();
  TChartData& ChartData() { return data_; }
  void paintEvent(QPaintEvent* event) override;

 private:
  void FillMaterialBox();
  TRysWyk* chart_;
  bool showMaterialChoice_;
  int chosenMaterial_ = 0;
  TChartData data_;
};

// The chart of a design window: each bar's utilisation as its program
// answered it; a bar whose value holds only because lateral-torsional
// buckling was left unchecked is highlighted, and the legend says why.
void FillDesignChartData(TChartData& data, const design::TUtilisationRun& run);

}  // namespace framecalc::results

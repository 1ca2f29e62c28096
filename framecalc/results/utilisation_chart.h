#pragma once
// The section utilisation chart without its widget: the per-bar data a
// window fills in, and the layout of the column groups that the chart
// paints. Grid columns are 8 pixels wide; one bar takes a column and a gap.
#include <string>
#include <utility>
#include <vector>

namespace framecalc::results {

inline constexpr int kChartColumnPixels = 8;
inline constexpr int kChartVisibleColumns = 69;
inline constexpr double kChartTopRatio = 1.35;
inline constexpr int kChartSections = 60;

// What a window fills for the chart: per bar (index bar - 1) the ratio
// (1.0 is 100 %) and a marker (negative: the column is highlighted).
struct TChartData {
  std::vector<double> Ratio;
  std::vector<double> Marker;
  // Per bar: true when the bar holds no verdict; its column is drawn with
  // no figure and no number.
  std::vector<bool> NotChecked;
  // What the highlighted columns mean, written above the chart in the
  // highlight colour; empty: nothing written.
  std::string Legend;
  // Empties both for `bars` bars.
  void Clear(int bars);
};

// A bar's start and end section numbers.
using TBarSections = std::pair<int, int>;

struct TChartColumn {
  int Bar = 0;
  double X = 0;        // left edge, grid columns from the chart's start
  double Top = 0;      // the ratio cut to 1.35
  bool Highlight = false;
  bool NotChecked = false;  // no figure and no number
  std::string Percent;  // the ratio in per cent, whole; empty when not checked
  int Row = 0;          // 0 first row of numbers, 1 second
};
struct TChartGroup {
  int Section = 0;
  int Bars = 0;
  int Width = 0;  // grid columns
  double X0 = 0;
  double Centre = 0;
  double FirstColumn = 0;
  std::vector<TChartColumn> Columns;
};
struct TChartLayout {
  std::vector<TChartGroup> Groups;
  int Width = 0;         // all groups, grid columns
  int VisibleWidth = 0;  // at most 69
  bool Scroll = false;
};

// 23 grid columns for up to 9 bars, two more for each bar past 9.
int ChartGroupWidth(int bars);
// Bars per section 1..60: a bar counts for its start section and, when
// different, for its end section.
std::vector<int> ChartSectionCounts(const std::vector<TBarSections>& bars);
// The groups in section order, their columns in bar order; `scroll` is the
// scroll position in pixels.
TChartLayout LayoutChart(const std::vector<TBarSections>& bars, const TChartData& data, int scroll = 0);

}  // namespace framecalc::results

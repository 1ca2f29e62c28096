/*
 * Turns per-bar section numbers and utilisation ratios into column positions, heights and labels,
 * without touching a widget. Bars are first counted per section, the counts fix each group's
 * width, and the groups are then placed left to right in grid columns. LayoutChart keeps no state
 * between calls, so it has to run again when the data or the scroll position changes.
 */
#include "framecalc/results/utilisation_chart.h"

#include <algorithm>
#include <cmath>

namespace framecalc::results {

// Old values do not survive, since assign replaces the contents as well as the size; a negative
// count gives empty vectors.
void TChartData::Clear(int bars) {
  Ratio.assign(static_cast<std::size_t>(std::max(bars, 0)), 0.0);
  Marker.assign(static_cast<std::size_t>(std::max(bars, 0)), 0.0);
  NotChecked.assign(static_cast<std::size_t>(std::max(bars, 0)), false);
  Legend.clear();
}

int ChartGroupWidth(int bars) { return bars <= 9 ? 23 : 23 + 2 * (bars - 9); }

std::vector<int> ChartSectionCounts(const std::vector<TBarSections>& bars) {
  std::vector<int> counts(kChartSections + 1, 0);
  const auto count = [&counts](int section) {
    if (section >= 1 && section <= kChartSections) ++counts[static_cast<std::size_t>(section)];
  };
  for (const auto& [start, end] : bars) {
    count(start);
    if (end != start) count(end);
  }
  return counts;
}

TChartLayout LayoutChart(const std::vector<TBarSections>& bars, const TChartData& data, int scroll) {
  TChartLayout layout;
  const std::vector<int> counts = ChartSectionCounts(bars);
  for (int i = 1; i <= kChartSections; ++i) layout.Width += counts[static_cast<std::size_t>(i)] > 0
                                                                ? ChartGroupWidth(counts[static_cast<std::size_t>(i)])
                                                                : 0;
  layout.Scroll = layout.Width > kChartVisibleColumns;
  layout.VisibleWidth = std::min(layout.Width, kChartVisibleColumns);

  // Scrolling moves the start to the left: 80 pixels put the first group at -10.
  double x0 = -static_cast<double>(scroll) / kChartColumnPixels;
  for (int i = 1; i <= kChartSections; ++i) {
    const int n = counts[static_cast<std::size_t>(i)];
    if (n == 0) continue;
    TChartGroup group;
    group.Section = i;
    group.Bars = n;
    group.Width = ChartGroupWidth(n);
    group.X0 = x0;
    // With 12 bars the columns begin at 3.5 to 25.5 from X0 and the centre lies at 12 + 3 = 15.
    group.Centre = x0 + 12 + (n > 9 ? n - 9 : 0);
    // Up to nine columns are centred in the group.
    double sx = x0 + 3.5 + (n < 9 ? 9 - n : 0);
    group.FirstColumn = sx;
    bool secondRow = false;
    for (std::size_t b = 0; b < bars.size(); ++b) {
      // The same rule as in ChartSectionCounts, so the group gets exactly n columns; a bar with
      // sections 2 and 5 appears in both groups.
      if (bars[b].first != i && bars[b].second != i) continue;
      const int bar = static_cast<int>(b) + 1;
      const double ratio = b < data.Ratio.size() ? data.Ratio[b] : 0.0;
      const double marker = b < data.Marker.size() ? data.Marker[b] : 0.0;
      TChartColumn column;
      column.Bar = bar;
      column.X = sx;
      column.NotChecked = b < data.NotChecked.size() && data.NotChecked[b];
      // Only the height is cut: a ratio of 1.6 gives Top 1.35 but the text "160".
      column.Top = column.NotChecked ? 0 : std::min(ratio, kChartTopRatio);
      column.Highlight = !column.NotChecked && marker < 0;
      if (!column.NotChecked) column.Percent = std::to_string(std::lround(ratio * 100));
      // Three-digit numbers do not fit side by side: from bar 100 on they
      // alternate between two rows, the first of them on the second row.
      if (bar >= 100) {
        secondRow = !secondRow;
        column.Row = secondRow ? 1 : 0;
      }
      group.Columns.push_back(std::move(column));
      sx += 2;
    }
    x0 += group.Width;
    layout.Groups.push_back(std::move(group));
  }
  return layout;
}

}  // namespace framecalc::results

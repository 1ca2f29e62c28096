/*
 * Keeps a page's width and height tied by the ratio for the current header choice: typing either
 * one recomputes the other, and switching the header recomputes the height.
 */
#include "steeldes/report/page_position.h"

#include "framecalc/kernel/float_text.h"

namespace steeldes::report {

namespace fk = framecalc::kernel;

void PagePositionModel::WidthTyped(const std::string& text) {
  Width = fk::TextToFloat(text.substr(0, 19));
  Height = Width * Ratio();
}

void PagePositionModel::HeightTyped(const std::string& text) {
  Height = fk::TextToFloat(text.substr(0, 19));
  const double r = Ratio();
  // A ratio of 0 gives width 0 instead of a division by zero.
  Width = r != 0 ? Height / r : 0;
}

void PagePositionModel::HeaderChanged(bool header) {
  Header = header;
  Height = Width * Ratio();
}

std::string PageNumberText(double v) { return fk::FloatToText(6, 2, v); }

double PageExtentCm(int pixels, int pixelsPerInch) {
  return pixelsPerInch > 0 ? static_cast<double>(pixels) / pixelsPerInch * 2.54 : 0;
}

}  // namespace steeldes::report

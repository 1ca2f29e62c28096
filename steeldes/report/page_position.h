#pragma once
// The page position of a printed window ("Wydruk zawartości okna"): the
// height follows the width by the height-to-width ratio of the client area
// or, with the header, of the whole window.
#include <array>
#include <string>

namespace steeldes::report {

struct PagePositionModel {
  double Left = 0, Top = 0, Width = 0, Height = 0;  // cm
  bool Header = false;
  std::array<double, 2> Ratios{};  // [0] client area, [1] whole window

  double Ratio() const { return Ratios[Header ? 1 : 0]; }
  // Edit 103 typed: the width from its text, the height follows.
  void WidthTyped(const std::string& text);
  // Edit 104 typed: the height, the width follows.
  void HeightTyped(const std::string& text);
  void HeaderChanged(bool header);
};

// How the edits show a value: FloatToText width 6, two decimals.
std::string PageNumberText(double v);
// The page's extent in cm from pixels and pixels per inch.
double PageExtentCm(int pixels, int pixelsPerInch);

}  // namespace steeldes::report

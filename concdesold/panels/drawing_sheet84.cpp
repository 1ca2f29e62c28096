/*
 * Works out the cross-section marks and bar labels of the drawing sheet: which sections are drawn,
 * their letters, font sizes and positions. Sizes in sheet units are divided by ScaleUnit to become
 * drawing lengths, and a scale of zero or less yields a fallback place instead of a division by
 * zero.
 */
#include "concdesold/panels/drawing_sheet84.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "framecalc/kernel/float_text.h"

namespace concdesold {

namespace fk = framecalc::kernel;

namespace {
// Sheet units per drawing millimetre at the cross-sections' scale.
double ScaleUnit(double k, double scale) { return scale > 0 ? 10 * k / scale : 0; }
}  // namespace

std::vector<SheetCrossSection> SheetCrossSections(const std::string& positions, double length) {
  std::vector<SheetCrossSection> out;
  std::istringstream in(positions);
  std::string word;
  char letter = 'A';
  while (in >> word) {
    const double x = fk::TextToFloat(word);
    if (x >= 0 && x <= length) out.push_back({letter, x});
    // The letter advances for a skipped position too: "1 9 2" on a length of 5 gives A at 1 and C
    // at 2.
    ++letter;
  }
  return out;
}

SheetFont SectionMarkFont(double k, double t) {
  return {static_cast<int>(std::lround(55 * k * t)), static_cast<int>(std::lround(28 * k * t))};
}

SheetFont BarLabelFont(double k, double t) {
  return {static_cast<int>(std::lround(40 * k * t)), static_cast<int>(std::lround(15 * k * t))};
}

std::string SectionMarkText(char letter) { return std::string(1, letter) + "-" + std::string(1, letter); }

SectionMarkPlace SectionMarkPlaceOf(double e1, double e2, double w, double k, double t, double scale) {
  const double s = ScaleUnit(k, scale);
  SectionMarkPlace p;
  if (s <= 0) return p;
  // With k 2, t 1 and scale 20 the unit is 1, so x is e1 + 140.
  const double x = e1 + 70 * k * t / s;
  p.Text = {x, e2 - (30 * k + w) / s};
  p.LineEnd = {x, e2 - 30 * k / s};
  return p;
}

double BarLabelStart(int labelCount, double e2, double k, double t, double scale) {
  const double s = ScaleUnit(k, scale);
  if (s <= 0) return e2;
  // Half the row at 100 units a label, but never below e2: four labels with k 2, t 1 and scale 20
  // start at -400, or at -300 if e2 is -300.
  return std::max(-labelCount * 0.5 * 100 * k * t / s, e2);
}

}  // namespace concdesold

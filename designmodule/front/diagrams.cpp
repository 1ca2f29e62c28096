/*
 * Turns a bar's results and a spacer layout into shapes appended to a drawing. Pens, brushes and
 * fonts go into the same list as the lines and circles and hold for the shapes added after them,
 * so the order of the calls is part of the picture. The bar curves are scaled to a share of the
 * bar's length, and their scales are returned to the caller. The spacer layout is drawn in its own
 * dimensions around an origin at its centre.
 */
#include "designmodule/front/diagrams.h"

#include <cmath>

#include "designmodule/kernel/number_geometry.h"
#include "framecalc/kernel/float_text.h"

namespace designmodule {

namespace fk = framecalc::kernel;

namespace {

constexpr TColor kGrey = 0x808080;
constexpr std::uint8_t kPenDashDot = 3;

void Line(TRysunek& d, double x1, double y1, double x2, double y2) { d.Add(TLinia::Create({x1, y1}, {x2, y2})); }

}  // namespace

// Leaves out the end of the last interval: ends at 2, 4 and 5 give the borders 2 and 4. Writing
// the test as k + 1 < size keeps an empty list from wrapping around.
std::vector<double> IntervalBorders(const TWynikiPreta& results) {
  std::vector<double> borders;
  for (std::size_t k = 0; k + 1 < results.Intervals.size(); ++k) borders.push_back(results.Intervals[k].Xe);
  return borders;
}

std::string BarDiagramCaption(bool governingCombination, const std::string& groups) {
  return std::string(governingCombination ? "V, M obliczeniowe kombinacji miarodajnej: "
                                          : "V, M obliczeniowe obciążeń: ") +
         groups;
}

// Darkens each channel to two thirds, rounded down, so 255 becomes 170 and 128 becomes 85. Red is
// the low byte, and bits above the three channels are dropped.
TColor ShearDiagramColour(TColor c) {
  const TColor r = (c & 0xFF) * 2 / 3, g = ((c >> 8) & 0xFF) * 2 / 3, b = ((c >> 16) & 0xFF) * 2 / 3;
  return r | g << 8 | b << 16;
}

TDiagramScales AddBarDiagrams(TRysunek& drawing, const TWynikiPreta& results, double L, TColor chartColour,
                              const platform::TextMeasure& measure) {
  TDiagramScales s;
  double x = 0;
  int side = 0;
  const double vmax = std::abs(results.MaxAbsValue(FunTnaca, 0, 0, 0, x, side));
  // Makes the largest shear 0.2 L high: with L = 6 and a peak of 30 the scale is 0.04 and the peak
  // is drawn at 1.2. A bar without shear gets 0 instead of a division by zero.
  s.Shear = vmax > 0 ? 0.2 * L / vmax : 0;
  const TColor shear = ShearDiagramColour(chartColour);
  results.AddDiagram(FunTnaca, drawing, kPenSolid, shear, 1, s.Shear);
  results.AddDiagramValues(FunTnaca, drawing, shear, 1, s.Shear, measure);
  const double mmax = std::abs(results.MaxAbsValue(FunMoment, 0, 0, 0, x, side));
  s.Moment = mmax > 0 ? 0.3 * L / mmax : 0;
  results.AddDiagram(FunMoment, drawing, kPenSolid, chartColour, -1, s.Moment);
  results.AddDiagramValues(FunMoment, drawing, chartColour, -1, s.Moment, measure);
  return s;
}

double AddDeflectedShape(TRysunek& drawing, const TWynikiPreta& results, double L, double Lx, double Ly, double kdef,
                         double x0) {
  const double u0 = results.ValueAt(FunUgiecie, 1, 0, x0) * (1 + kdef);
  // Brings the deflection at x0 to 0.2 L, or draws a straight line where it counts as zero. The
  // factor 1 + kdef is in u0 and again in the points below, so it cancels in the shape and changes
  // only the returned scale.
  const double scale = SignEps(5, u0) == 0 ? 0 : 0.2 * L / std::abs(u0);
  drawing.Add(TPioro::Create(2, fk::clRed, kPenSolid, kPenModeCopy));
  TModelPoint previous;
  for (int k = 0; k <= 20; ++k) {
    // Twenty-one points give twenty chords. DeflectedPoint gets the position measured from
    // mid-bar: with L = 4, k = 5 gives x = 1 and passes -1.
    const double x = L * k / 20;
    const TModelPoint p = DeflectedPoint(x - L / 2, scale * (1 + kdef) * results.ValueAt(FunUgiecie, 1, 0, x), Lx, Ly);
    if (k > 0) drawing.Add(TLinia::Create(previous, p));
    previous = p;
  }
  return scale;
}

void AddSpacerLayout(TRysunek& d, const TSpacerLayout& s) {
  const double w = s.W, l2 = s.L2, half = (l2 + w) / 2;
  d.Add(TPioro::Create(1, fk::clBlack, kPenSolid, kPenModeCopy));
  d.Add(TPedzel::Create(fk::clWhite, kBrushClear));
  if (!s.Gussets) {
    Line(d, -half, w / 2, half, w / 2);
    Line(d, -half, -w / 2, half, -w / 2);
    d.Add(TPioro::Create(1, fk::clBlack, kPenDot, kPenModeCopy));
    Line(d, -l2 / 2, -w / 2, -l2 / 2, w / 2);
    Line(d, l2 / 2, -w / 2, l2 / 2, w / 2);
    d.Add(TPioro::Create(1, kGrey, kPenDashDot, kPenModeCopy));
    Line(d, -half, -0.75 * w, -half, 0.75 * w);
    Line(d, half, -0.75 * w, half, 0.75 * w);
  } else {
    // The plate reaches A3 - A4 below the lower edge: with W = 100, A3 = 80 and A4 = 30 it ends at
    // -100.
    const double low = -w / 2 - (s.A3 - s.A4);
    Line(d, -l2 / 2, 1.5 * w, -l2 / 2, low);
    Line(d, l2 / 2, 1.5 * w, l2 / 2, low);
    Line(d, -l2 / 2, low, l2 / 2, low);
    for (const double y : {w / 2, -w / 2}) {
      Line(d, -half, y, -l2 / 2, y);
      Line(d, l2 / 2, y, half, y);
    }
    d.Add(TPioro::Create(1, fk::clBlack, kPenDot, kPenModeCopy));
    Line(d, -l2 / 2, w / 2, l2 / 2, w / 2);
    Line(d, -l2 / 2, -w / 2, l2 / 2, -w / 2);
    d.Add(TPioro::Create(1, kGrey, kPenDashDot, kPenModeCopy));
    Line(d, -half, -0.75 * w, -half, 0.75 * w);
    Line(d, half, -0.75 * w, half, 0.75 * w);
    Line(d, -0.75 * l2, 1.5 * w, 0.75 * l2, 1.5 * w);
  }
  // The rows of the fastener group.
  int along = s.N, across = s.M;
  if (s.Gussets) {
    along = static_cast<int>(s.Grid.size());
    // An empty grid has no first row to ask. The first row sets the number of columns, so no later
    // row may be shorter.
    across = along > 0 ? static_cast<int>(s.Grid[0].size()) : 0;
  }
  d.Add(TPioro::Create(1, kGrey, kPenSolid, kPenModeCopy));
  // Half the extent of the group, counted in gaps: three rows 50 apart give 50 and lie at -50, 0
  // and 50, while a single row gives 0 and lies on the axis.
  const double ha = (along - 1) / 2.0 * s.SAlong, hc = (across - 1) / 2.0 * s.SAcross;
  for (int p = 0; p < along; ++p) {
    const double x = (p - (along - 1) / 2.0) * s.SAlong;
    Line(d, x, -hc, x, hc);
  }
  for (int q = 0; q < across; ++q) {
    const double y = (q - (across - 1) / 2.0) * s.SAcross;
    Line(d, -ha, y, ha, y);
  }
  // The fasteners.
  d.Add(TPioro::Create(1, fk::clRed, kPenSolid, kPenModeCopy));
  d.Add(TPedzel::Create(fk::clRed, kBrushSolid));
  for (int p = 0; p < along; ++p) {
    for (int q = 0; q < across; ++q) {
      if (s.Gussets) {
        if (!s.Grid[static_cast<std::size_t>(p)][static_cast<std::size_t>(q)]) continue;
        // Runs opposite to the other branch: cell (0, 0) lies at the positive end of both axes.
        // That matters because a grid may have empty cells, so mirroring it would put the gaps on
        // the wrong side.
        const double x = ((along - 1) / 2.0 - p) * s.SAlong, y = ((across - 1) / 2.0 - q) * s.SAcross;
        d.Add(TOkrag::CreateCircle({x, y}, 1.5 * s.D, 0));
      } else {
        d.Add(TOkrag::CreateCircle({(p - (along - 1) / 2.0) * s.SAlong, (q - (across - 1) / 2.0) * s.SAcross},
                                   1.5 * s.D, 0));
      }
    }
  }
  // The dimensions.
  d.Add(TPioro::Create(1, kGrey, kPenSolid, kPenModeCopy));
  d.Add(TPedzel::Create(fk::clWhite, kBrushClear));
  d.Add(TCzcionka::Create("Arial", fk::clBlack));
  const double yDim = 0.75 * w;
  const auto dim = [&d](double x1, double y1, double x2, double y2, const std::string& text, double angle) {
    d.Add(TLiniaWym::Create({x1, y1}, {x2, y2}, text, angle, 13, true, 0, 0));
  };
  dim(-l2 / 2, yDim, -ha, yDim, "", 0);
  dim(ha, yDim, l2 / 2, yDim, "", 0);
  // Counts gaps, not fasteners, so three in a row are labelled as 2 times the spacing. One alone
  // has no gap, and the two edge dimensions then meet at the centre.
  if (along > 1) dim(-ha, yDim, ha, yDim, std::to_string(along - 1) + "x" + fk::FormatFloatWidth(9, 0, false, s.SAlong), 90);
  dim(-l2 / 2, -w / 2, -l2 / 2, -hc, "", 0);
  dim(-l2 / 2, hc, -l2 / 2, w / 2, "", 0);
  if (across > 1) dim(-l2 / 2, -hc, -l2 / 2, hc, std::to_string(across - 1) + "x" + fk::FormatFloatWidth(9, 0, false, s.SAcross), 0);
}

}  // namespace designmodule

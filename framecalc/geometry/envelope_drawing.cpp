/*
 * Draws the envelopes of forces and stress ratios along the bars from the combination results.
 * Each bar owns a run of interval records in one common table, and a running index, advanced bar
 * by bar, finds where that run starts. Inside an interval, values are interpolated between evenly
 * spaced stations and joined by short lines, with hatching if the pens ask for it. The scale
 * functions size the largest ordinate to a tenth of the model, and return 0 when there is
 * practically nothing to draw.
 */
#include "framecalc/geometry/envelope_drawing.h"

#include <algorithm>
#include <cmath>

#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/geometry/primitives.h"

namespace framecalc::geometry {
namespace {

// Used both for lengths along the bar, to end the stepping, and for values, to leave out labels of
// zero.
constexpr double kEnvelopeTolerance = 0.00001;
using Stations = std::array<double, model::kSegmentSamples>;

void EnvelopeLine(DrawingContext& ctx, platform::Dc* device, kernel::PointF from, kernel::PointF to) {
  RysMoveToW(ctx, device, from.x, from.y);
  RysLineToW(ctx, device, to.x, to.y);
}

// The bar's interval records, or none when they would run past the table
// (a side file that does not belong to the model). The index moves past the
// bar's intervals either way.
std::span<const model::TKombPrzedzRec> BarIntervals(const DrawingContext& ctx, int barNumber, std::size_t& index) {
  // Bars must be taken in ascending order from 1 with the same index: if the first two have 2 and
  // 3 intervals, the third starts at record 5.
  const model::TCombinationArrays& arrays = *ctx.Combinations;
  if (barNumber < 1 || static_cast<std::size_t>(barNumber) > arrays.Pr.size()) return {};
  const std::int32_t count = arrays.Pr[static_cast<std::size_t>(barNumber - 1)].SegmentCount;
  if (count <= 0) return {};
  const std::size_t first = index;
  index += static_cast<std::size_t>(count);
  // Compares the count with what remains after first, instead of adding the two, so that the
  // unsigned arithmetic cannot wrap.
  if (first > arrays.Przedz.size() || arrays.Przedz.size() - first < static_cast<std::size_t>(count)) return {};
  return std::span(arrays.Przedz).subspan(first, static_cast<std::size_t>(count));
}

Stations ForceStations(const model::TKombPrzedzRec& rec, int row, int kind) {
  Stations v{};
  for (std::size_t j = 0; j < v.size(); ++j) {
    // The row says which extreme was sought and the kind which force is read from it, so a row
    // also holds the forces that accompany its extreme.
    v[j] = rec.Forces[static_cast<std::size_t>(row)][j].Values[static_cast<std::size_t>(kind)];
  }
  return v;
}

// The larger magnitude of the largest and smallest ratio of a fibre.
double FibreRatio(const model::TKombPrzedzRec& rec, int fibre, double x) {
  Stations hi{}, lo{};
  const std::size_t rowHi = fibre == 0 ? model::kRowMaxStress1 : model::kRowMaxStress2;
  const std::size_t rowLo = fibre == 0 ? model::kRowMinStress1 : model::kRowMinStress2;
  for (std::size_t j = 0; j < hi.size(); ++j) {
    hi[j] = rec.Stresses[rowHi][j].Value;
    lo[j] = rec.Stresses[rowLo][j].Value;
  }
  // Both extremes are interpolated with their signs and compared by magnitude afterwards: 0.4 and
  // -0.7 give 0.7. The result is therefore not negative.
  return std::max(std::fabs(EnvelopeValueAt(hi, rec.XFrom, rec.XTo, x)),
                  std::fabs(EnvelopeValueAt(lo, rec.XFrom, rec.XTo, x)));
}

}  // namespace

double EnvelopeValueAt(const Stations& values, double xs, double xe, double x) {
  // An interval without length has no position to interpolate, and the division below would be by
  // zero.
  if (xe - xs == 0) return values[0];
  const double c = (xe - xs) / 16;
  // Seventeen stations bound 16 equal parts. From 0 to 8 each part is 0.5 long, so x = 3.2 gives
  // 6.4, part 6 and t = 0.4: 0.6 of station 6 plus 0.4 of station 7.
  int j = static_cast<int>(std::trunc((x - xs) * 16 / (xe - xs)));
  // At the very end the quotient is 16, which has no station after it; part 15 with t = 1 gives
  // station 16.
  if (j == 16) j = 15;
  // Keeps the index inside the array when x lies outside the interval; the value is then
  // extrapolated from the first or last part.
  j = std::clamp(j, 0, 15);
  const double t = (x - xs - c * j) / c;
  return (1 - t) * values[static_cast<std::size_t>(j)] + t * values[static_cast<std::size_t>(j + 1)];
}

double CalcEnvelopeForceScale(const DrawingContext& ctx, int kind) {
  const model::TCombinationArrays& arrays = *ctx.Combinations;
  double most = 0;
  // The results may cover fewer bars than the model, or the model fewer than the results, so the
  // shorter of the two sets the limit.
  const std::size_t bars = std::min(arrays.Pr.size(), static_cast<std::size_t>(std::max(ctx.Model->BarCount, 0)));
  for (std::size_t i = 0; i < bars; ++i) {
    const model::TKombPrRec& r = arrays.Pr[i];
    const double v = kind == kForceM ? r.MaxAbsM.Value : kind == kForceT ? r.MaxAbsT.Value : r.MaxAbsN.Value;
    most = std::max(most, v);
  }
  if (std::fabs(most) < 0.001) return 0;
  // With a model size of 12 and a largest force of 60 the scale is 0.02, and that force is drawn
  // 1.2 long, a tenth of the model.
  return ModelSize(ctx) / most * 0.1;
}

double CalcEnvelopeStressScale(const DrawingContext& ctx, double& largestRatio) {
  const model::TCombinationArrays& arrays = *ctx.Combinations;
  // An output of its own, set before the early return, so the caller gets the largest ratio even
  // when the scale is 0.
  largestRatio = 0;
  const std::size_t bars = std::min(arrays.Pr.size(), static_cast<std::size_t>(std::max(ctx.Model->BarCount, 0)));
  for (std::size_t i = 0; i < bars; ++i) largestRatio = std::max(largestRatio, arrays.Pr[i].MaxStress.Value);
  if (std::fabs(largestRatio) <= 0.001) return 0;
  return ModelSize(ctx) / largestRatio * 0.1;
}

void DrawForceEnvelopes(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, int kind, bool globalSides,
                        double scale, bool showValues) {
  // One index for the whole loop; starting it again for each bar would give every bar the first
  // records of the table.
  std::size_t index = 0;
  for (int i = 1; i <= ctx.Model->BarCount; ++i) {
    const model::TPretRec& bar = ctx.Model->Bar(i);
    DrawBarForceEnvelope(ctx, device, measure, i, showValues, index, scale, kind,
                         DiagramSideFactor(kind, globalSides, bar.CosA, bar.SinA));
  }
}

void DrawBarForceEnvelope(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, int barNumber,
                          bool showValues, std::size_t& index, double scale, int kind, int side) {
  // Fetched before the kind is tested, because this call also moves the index on for the following
  // bars.
  const std::span<const model::TKombPrzedzRec> intervals = BarIntervals(ctx, barNumber, index);
  if (intervals.empty() || kind < 0 || kind > 2) return;
  const model::TPretRec& bar = ctx.Model->Bar(barNumber);
  DiagramLabelSetup labels(ctx, device, measure);
  const DiagramPens pens = MakeDiagramPens(ctx, platform::PenStyle::Solid,
                                           DrawingContext::Rgb(ctx.Options->KolorWykresy));
  // Puts the pen, brush and text colour back when the function ends, whatever pens the loops below
  // leave selected.
  SavedObjects saved(ctx, device);
  platform::Dc& dc = saved.Dc();
  dc.SelectPen(pens.Outline);
  const double h = DiagramStep(ctx);
  for (const model::TKombPrzedzRec& rec : intervals) {
    // The upper extremes are in rows 0 to 2 and the lower ones three rows further: kind 1 reads
    // rows 1 and 4.
    const Stations hi = ForceStations(rec, kind, kind);
    const Stations lo = ForceStations(rec, 3 + kind, kind);
    const double xs = rec.XFrom;
    const double xe = rec.XTo;
    double x = xs;
    double vHi = EnvelopeValueAt(hi, xs, xe, x);
    double vLo = EnvelopeValueAt(lo, xs, xe, x);
    // Both curves open with a line from the axis, so each interval is a closed shape even where
    // the values jump between neighbours.
    EnvelopeLine(ctx, device, AxisPoint(ctx, bar, xs), DiagramPoint(ctx, bar, xs, vHi, side, scale));
    EnvelopeLine(ctx, device, AxisPoint(ctx, bar, xs), DiagramPoint(ctx, bar, xs, vLo, side, scale));
    while (xe - x > kEnvelopeTolerance) {
      // A step that would end within the tolerance of xe goes to xe itself, which avoids a sliver
      // at the end. With h = 0.4 an interval from 0 to 1 stops at 0.4, 0.8 and 1. A step of 0 or
      // less crosses the interval in one line.
      const double next = h > 0 && xe - (x + h) > kEnvelopeTolerance ? x + h : xe;
      const double nHi = EnvelopeValueAt(hi, xs, xe, next);
      const double nLo = EnvelopeValueAt(lo, xs, xe, next);
      EnvelopeLine(ctx, device, DiagramPoint(ctx, bar, x, vHi, side, scale),
                   DiagramPoint(ctx, bar, next, nHi, side, scale));
      EnvelopeLine(ctx, device, DiagramPoint(ctx, bar, x, vLo, side, scale),
                   DiagramPoint(ctx, bar, next, nLo, side, scale));
      if (pens.Hatching) {
        // The exact comparison holds because the last step assigns xe itself. That line closes the
        // shape and so gets the thick pen, the ones before it the thin pen.
        dc.SelectPen(next == xe ? pens.Thick : pens.Thin);
        EnvelopeLine(ctx, device, DiagramPoint(ctx, bar, next, nHi, side, scale), AxisPoint(ctx, bar, next));
        EnvelopeLine(ctx, device, DiagramPoint(ctx, bar, next, nLo, side, scale), AxisPoint(ctx, bar, next));
        // The next pieces of the curves must not be drawn with the hatching pen.
        dc.SelectPen(pens.Thick);
      }
      x = next;
      vHi = nHi;
      vLo = nLo;
    }
    // With hatching the last hatch lines have already closed both curves at xe.
    if (!pens.Hatching) {
      EnvelopeLine(ctx, device, DiagramPoint(ctx, bar, xe, vHi, side, scale), AxisPoint(ctx, bar, xe));
      EnvelopeLine(ctx, device, DiagramPoint(ctx, bar, xe, vLo, side, scale), AxisPoint(ctx, bar, xe));
    }
    if (showValues) {
      // Stations 0 and 16 are the interval's two ends, so the labels carry the stored values and
      // not interpolated ones.
      const std::array<std::array<double, 2>, 4> ends{{{xs, hi[0]}, {xs, lo[0]}, {xe, hi[16]}, {xe, lo[16]}}};
      for (const auto& [at, value] : ends) {
        if (std::fabs(value) > kEnvelopeTolerance) DrawDiagramLabel(ctx, device, measure, bar, at, value, side, scale);
      }
    }
  }
}

void DrawStressEnvelopes(DrawingContext& ctx, platform::Dc* device, double scale, double referenceLevel) {
  std::size_t index = 0;
  for (int i = 1; i <= ctx.Model->BarCount; ++i) DrawBarStressEnvelope(ctx, device, i, index, scale, referenceLevel);
}

void DrawBarStressEnvelope(DrawingContext& ctx, platform::Dc* device, int barNumber, std::size_t& index, double scale,
                           double referenceLevel) {
  const std::span<const model::TKombPrzedzRec> intervals = BarIntervals(ctx, barNumber, index);
  if (intervals.empty()) return;
  const model::TPretRec& bar = ctx.Model->Bar(barNumber);
  // Two sets of pens, one for ratios below the reference level and one for those that reach it.
  const DiagramPens plain = MakeDiagramPens(ctx, platform::PenStyle::Solid,
                                            DrawingContext::Rgb(ctx.Options->KolorWykresy));
  const DiagramPens high = MakeDiagramPens(ctx, platform::PenStyle::Solid,
                                           DrawingContext::Rgb(ctx.Options->KolorWyroznione));
  SavedObjects saved(ctx, device);
  platform::Dc& dc = saved.Dc();
  const double h = DiagramStep(ctx);
  for (const model::TKombPrzedzRec& rec : intervals) {
    const double xs = rec.XFrom;
    const double xe = rec.XTo;
    for (int fibre = 0; fibre < 2; ++fibre) {
      // The ratios are magnitudes, so the opposite side factors are what keeps the two fibres'
      // curves apart, one on each side of the axis.
      const int side = fibre == 0 ? 1 : -1;
      double x = xs;
      double v = FibreRatio(rec, fibre, x);
      dc.SelectPen(v >= referenceLevel ? high.Outline : plain.Outline);
      EnvelopeLine(ctx, device, AxisPoint(ctx, bar, xs), DiagramPoint(ctx, bar, xs, v, side, scale));
      while (xe - x > kEnvelopeTolerance) {
        const double next = h > 0 && xe - (x + h) > kEnvelopeTolerance ? x + h : xe;
        const double nv = FibreRatio(rec, fibre, next);
        EnvelopeLine(ctx, device, DiagramPoint(ctx, bar, x, v, side, scale),
                     DiagramPoint(ctx, bar, next, nv, side, scale));
        if (plain.Hatching) {
          // The piece up to next is already drawn, so a new colour starts with its hatch line and
          // the following piece. With level 1 and ratios 0.9 then 1.1, the piece between them
          // keeps the plain colour and the line at 1.1 is highlighted.
          const bool over = nv >= referenceLevel;
          const DiagramPens& pens = over ? high : plain;
          dc.SelectPen(next == xe ? pens.Outline : pens.Thin);
          EnvelopeLine(ctx, device, DiagramPoint(ctx, bar, next, nv, side, scale), AxisPoint(ctx, bar, next));
          dc.SelectPen(pens.Outline);
        }
        x = next;
        v = nv;
      }
      // The hatch line at xe closes the curve in the other case, so this line is drawn only
      // without hatching.
      if (!plain.Hatching) {
        EnvelopeLine(ctx, device, DiagramPoint(ctx, bar, xe, v, side, scale), AxisPoint(ctx, bar, xe));
      }
    }
  }
}

}  // namespace framecalc::geometry

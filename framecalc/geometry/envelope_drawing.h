#pragma once
// Envelopes over the load combinations along the bars: for a force, the
// curves of its largest and smallest value, hatched to the axis, with the
// values at the ends of each stored interval; for stresses, the larger
// magnitude of the utilisation ratio at each extreme fibre. The routines of
// one drawing share a running interval index into the combination records
// of the intervals: bar 1's intervals first, then bar 2's, and so on.
#include <array>
#include <cstddef>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/model/combination_results.h"
#include "platform/core/dc.h"

namespace framecalc::geometry {

// Linear between the 17 stations of an interval from xs to xe.
double EnvelopeValueAt(const std::array<double, model::kSegmentSamples>& values, double xs, double xe, double x);

double CalcEnvelopeForceScale(const DrawingContext& ctx, int kind);
// The scale and, in `largestRatio`, the largest utilisation ratio.
double CalcEnvelopeStressScale(const DrawingContext& ctx, double& largestRatio);

void DrawForceEnvelopes(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, int kind, bool globalSides,
                        double scale, bool showValues);
// One bar; `index` is the running interval index (the intervals of all bars
// before this one for a single bar). A bar whose intervals would run past
// the end of the interval records draws nothing.
void DrawBarForceEnvelope(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, int barNumber,
                          bool showValues, std::size_t& index, double scale, int kind, int side);

void DrawStressEnvelopes(DrawingContext& ctx, platform::Dc* device, double scale, double referenceLevel);
void DrawBarStressEnvelope(DrawingContext& ctx, platform::Dc* device, int barNumber, std::size_t& index, double scale,
                           double referenceLevel);

}  // namespace framecalc::geometry

#pragma once
// Searches and small rules of the per-load-case result windows that need
// no widget: the zero of a force along a bar, the governing stress ratio,
// the reference-level highlight and the material cycling of the section
// stress view.
#include <functional>
#include <optional>
#include <span>

namespace framecalc::results {

// One result segment of a bar, from S0 to S1 along it.
struct TSegmentSpan {
  double S0 = 0;
  double S1 = 0;
};
struct TZeroFound {
  double X = 0;
  int Side = 1;
};
// The zero of value(segment, x) nearest to `cursor`: each segment is
// stepped 8 times (16 when the bar has one segment); a sign change or a
// value within 1e-5 of zero is refined by bisection until the value is zero
// at three decimals. A nearer zero must be strictly nearer, so on equal
// distances the first found wins. Side -1 for a zero at a segment's first
// point, else +1. None when the force does not change sign.
std::optional<TZeroFound> FindNearestZero(std::span<const TSegmentSpan> segments,
                                          const std::function<double(int segment, double x)>& value, double cursor);

// The ratio of larger magnitude of the two stress points, sign kept; r1 on
// a tie.
double GoverningRatio(double r1, double r2);
// Whether a utilisation ratio passes the reference level (strictly).
bool ExceedsReferenceLevel(double ratio, double level);

// Material cycling over the material numbers of a section's profiles (in
// any order, repeats allowed): the smallest number greater than `current`,
// else the smallest of all; the largest smaller, else the largest of all.
// 0 when there are no materials.
int NextMaterial(std::span<const int> materials, int current);
int PreviousMaterial(std::span<const int> materials, int current);
// The material a section stress view starts on for the window's material
// (0 = all): the smallest present number at least that material.
int FirstViewMaterial(std::span<const int> materials, int windowMaterial);

}  // namespace framecalc::results

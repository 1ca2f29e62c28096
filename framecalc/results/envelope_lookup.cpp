/*
 * Answers questions about the stored combination results by walking their tables: where a position
 * falls among a bar's points, where the largest or smallest value stands, and which reaction
 * entries belong together. The interval records of the bars lie end to end in one table, so
 * FirstBarInterval turns a bar number into an index by adding up the counts before it, and both
 * the cursor lookup and the point searches start from there. LocateEnvelopePoint hands its
 * TEnvelopePoint to InterpolateStressEntry, which needs its H to recognise an interval without
 * length. The functions keep no state and only read the arrays.
 */
#include "framecalc/results/envelope_lookup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framecalc/kernel/float_text.h"

namespace framecalc::results {

namespace {

constexpr double kEnvelopeSamePosition = 1e-5;
// One fewer than the samples, since both ends of an interval are stored; a left point must stay
// below this value so that it has a right neighbour.
constexpr int kEnvelopePointSteps = model::kSegmentSamples - 1;

bool EnvelopeBarSelected(std::span<const std::uint8_t> selected, int bar) {
  // An empty span means no filter, while a bar past the end of a non-empty span counts as not
  // selected.
  if (selected.empty()) return true;
  return bar >= 1 && bar <= static_cast<int>(selected.size()) && selected[static_cast<std::size_t>(bar - 1)] != 0;
}

int EnvelopeIntervalCount(const model::TCombinationArrays& arrays, int bar) {
  if (bar < 1 || bar > static_cast<int>(arrays.Pr.size())) return 0;
  // A negative count reads as 0, so it cannot pull the start index of later bars backwards in
  // FirstBarInterval.
  return std::max(0, arrays.Pr[static_cast<std::size_t>(bar - 1)].SegmentCount);
}

double EnvelopeForceOf(const model::TKombForce& entry, int kind) {
  return entry.Values[static_cast<std::size_t>(std::clamp(kind, 0, 2))];
}

// Visits every stored point of the bars first..last in order.
template <class Visit>
void ForEachEnvelopePoint(const model::TCombinationArrays& arrays, int first, int last,
                          std::span<const std::uint8_t> selected, Visit visit) {
  for (int bar = std::max(first, 1); bar <= last; ++bar) {
    if (!EnvelopeBarSelected(selected, bar)) continue;
    const int start = FirstBarInterval(arrays, bar);
    // A bar beyond the arrays or without intervals gives -1, so last may exceed the number of
    // bars.
    if (start < 0) continue;
    const int count = EnvelopeIntervalCount(arrays, bar);
    for (int i = start; i < start + count; ++i) {
      const model::TKombPrzedzRec& rec = arrays.Przedz[static_cast<std::size_t>(i)];
      for (int j = 0; j < model::kSegmentSamples; ++j) {
        // The last sample lands on XTo, so where one interval ends at the start of the next that
        // position is visited twice, and a jump in the force there is seen from both sides.
        const double x = rec.XFrom + j * (rec.XTo - rec.XFrom) / kEnvelopePointSteps;
        visit(bar, rec, j, x);
      }
    }
  }
}

}  // namespace

bool CombinationResultsFit(const model::TCombinationArrays& arrays, int barCount, int nodeCount) {
  if (static_cast<int>(arrays.Pr.size()) != barCount) return false;
  if (static_cast<int>(arrays.PrzemWz.size()) != nodeCount) return false;
  long long intervals = 0;
  for (const model::TKombPrRec& bar : arrays.Pr) {
    // Refused before summing, because a negative count could hide in the total: 6 and -1 would
    // match 5 interval records.
    if (bar.SegmentCount < 0) return false;
    intervals += bar.SegmentCount;
  }
  if (intervals != static_cast<long long>(arrays.Przedz.size())) return false;
  if (static_cast<int>(arrays.Reak.size()) > nodeCount) return false;
  return std::all_of(arrays.Reak.begin(), arrays.Reak.end(),
                     [nodeCount](const model::TKombReakRec& r) { return r.Node >= 1 && r.Node <= nodeCount; });
}

int FirstBarInterval(const model::TCombinationArrays& arrays, int bar) {
  if (bar < 1 || bar > static_cast<int>(arrays.Pr.size())) return -1;
  long long first = 0;
  // Counts of 2, 0 and 3 give bar 3 the start index 2, while bar 2 gets -1 because it has no
  // record of its own.
  for (int b = 1; b < bar; ++b) first += EnvelopeIntervalCount(arrays, b);
  const int count = EnvelopeIntervalCount(arrays, bar);
  if (count == 0 || first + count > static_cast<long long>(arrays.Przedz.size())) return -1;
  return static_cast<int>(first);
}

std::optional<TEnvelopePoint> LocateEnvelopePoint(const model::TCombinationArrays& arrays, int bar, double x,
                                                  int side) {
  const int first = FirstBarInterval(arrays, bar);
  if (first < 0) return std::nullopt;
  const int last = first + EnvelopeIntervalCount(arrays, bar) - 1;
  int found = last;
  for (int i = first; i <= last; ++i) {
    const model::TKombPrzedzRec& s = arrays.Przedz[static_cast<std::size_t>(i)];
    // Within 1e-5 of a boundary x is inside neither interval, so the side decides: -1 takes the
    // interval that begins there, +1 the one that ends there. An x of 0 matches the bar's first
    // interval whatever the side.
    const bool inside = x > s.XFrom + kEnvelopeSamePosition && x < s.XTo - kEnvelopeSamePosition;
    const bool atStart = std::abs(x - s.XFrom) <= kEnvelopeSamePosition && side == -1;
    const bool atEnd = std::abs(x - s.XTo) <= kEnvelopeSamePosition && side == 1;
    const bool atZero = std::abs(x) <= kEnvelopeSamePosition;
    if (inside || atStart || atEnd || atZero) {
      found = i;
      break;
    }
  }
  const model::TKombPrzedzRec& s = arrays.Przedz[static_cast<std::size_t>(found)];
  TEnvelopePoint at;
  at.Interval = found;
  const double length = s.XTo - s.XFrom;
  // H stays 0 here, which InterpolateStressEntry tests before it divides; the negated comparison
  // also catches a NaN length.
  if (!(length > 0)) return at;  // a degenerate interval reads its first point
  at.H = length / kEnvelopePointSteps;
  // With 16 steps on an interval from 0 to 4 and x = 1.1, H is 0.25, K is trunc(4.4) = 4, Xk is
  // 1.0 and T is 0.4. At x = 4 the quotient is 16; the clamp brings K back to 15, so K + 1 is
  // still a stored point and T becomes 1.
  at.K = std::clamp(static_cast<int>(std::trunc((x - s.XFrom) * kEnvelopePointSteps / length)), 0, kEnvelopePointSteps - 1);
  at.Xk = s.XFrom + at.K * at.H;
  at.T = (x - at.Xk) / at.H;
  return at;
}

model::TKombExtreme InterpolateStressEntry(const std::array<model::TKombExtreme, model::kSegmentSamples>& row,
                                           const TEnvelopePoint& at, double x) {
  const int k = std::clamp(at.K, 0, kEnvelopePointSteps - 1);
  const model::TKombExtreme& a = row[static_cast<std::size_t>(k)];
  const model::TKombExtreme& b = row[static_cast<std::size_t>(k + 1)];
  if (!(at.H > 0)) return a;
  model::TKombExtreme out;
  // With Xk = 1.0, H = 0.25, x = 1.1 and values 0.6 and 0.8 this gives (0.15 * 0.6 + 0.1 * 0.8) /
  // 0.25 = 0.68. A tag cannot be blended, so the nearer point supplies it, here the left one
  // because 0.125 >= 0.1.
  out.Value = ((at.Xk + at.H - x) * a.Value + (x - at.Xk) * b.Value) / at.H;
  out.Tag = at.H / 2 >= x - at.Xk ? a.Tag : b.Tag;
  return out;
}

TEnvelopeFound FindEnvelopeForceAbsMax(const model::TCombinationArrays& arrays, int first, int last, int kind,
                                       int sign, std::span<const std::uint8_t> selected) {
  TEnvelopeFound found;
  found.Value = 0;
  found.X = 0;
  const auto rowMax = static_cast<std::size_t>(std::clamp(kind, 0, 2));
  const std::size_t rowMin = rowMax + 3;
  ForEachEnvelopePoint(arrays, first, last, selected,
                       [&](int bar, const model::TKombPrzedzRec& rec, int j, double x) {
                         const double big = std::abs(EnvelopeForceOf(rec.Forces[rowMax][static_cast<std::size_t>(j)], kind));
                         const double small = std::abs(EnvelopeForceOf(rec.Forces[rowMin][static_cast<std::size_t>(j)], kind));
                         // A largest value of 12 and a smallest of -30 give 12 for a positive sign
                         // and 30 for a negative one or 0.
                         const double v = sign > 0 ? big : sign < 0 ? small : std::max(big, small);
                         // The side is chosen so that LocateEnvelopePoint, given this X and Side,
                         // returns to the same interval at a boundary.
                         if (v > found.Value) found = {v, x, j == 0 ? -1 : 1, bar};
                       });
  return found;
}

TEnvelopeFound FindEnvelopeForceMax(const model::TCombinationArrays& arrays, int first, int last, int kind,
                                    std::span<const std::uint8_t> selected) {
  TEnvelopeFound found;
  // Starting at -inf lets a force that is negative everywhere still report its largest value; the
  // -inf remains when no point is visited, so callers must expect it.
  found.Value = -std::numeric_limits<double>::infinity();
  const auto row = static_cast<std::size_t>(std::clamp(kind, 0, 2));
  ForEachEnvelopePoint(arrays, first, last, selected,
                       [&](int bar, const model::TKombPrzedzRec& rec, int j, double x) {
                         const double v = EnvelopeForceOf(rec.Forces[row][static_cast<std::size_t>(j)], kind);
                         if (v > found.Value) found = {v, x, j == 0 ? -1 : 1, bar};
                       });
  return found;
}

TEnvelopeFound FindEnvelopeForceMin(const model::TCombinationArrays& arrays, int first, int last, int kind,
                                    std::span<const std::uint8_t> selected) {
  TEnvelopeFound found;
  found.Value = std::numeric_limits<double>::infinity();
  // The rows of smallest values follow the three of largest values, so N (kind 2) reads row 5.
  const auto row = static_cast<std::size_t>(std::clamp(kind, 0, 2)) + 3;
  ForEachEnvelopePoint(arrays, first, last, selected,
                       [&](int bar, const model::TKombPrzedzRec& rec, int j, double x) {
                         const double v = EnvelopeForceOf(rec.Forces[row][static_cast<std::size_t>(j)], kind);
                         if (v < found.Value) found = {v, x, j == 0 ? -1 : 1, bar};
                       });
  return found;
}

TEnvelopeFound FindEnvelopeMaxStress(const model::TCombinationArrays& arrays, int first, int last,
                                     std::span<const std::uint8_t> selected) {
  TEnvelopeFound found;
  // Two passes: the maxima in the bar records pick the bar, then only that bar's points are read
  // to find the position.
  double largest = 0;
  const int end = std::min(last, static_cast<int>(arrays.Pr.size()));
  for (int b = std::max(first, 1); b <= end; ++b) {
    if (!EnvelopeBarSelected(selected, b)) continue;
    const double v = std::abs(arrays.Pr[static_cast<std::size_t>(b - 1)].MaxStress.Value);
    if (v > largest) {
      largest = v;
      found.Bar = b;
    }
  }
  // Bar may already name a bar with a tiny ratio here, so a caller must test Value, not Bar, to
  // learn whether anything was found.
  if (kernel::FloatSign(largest) == 0) return found;
  // The empty span turns the filter off, since the chosen bar has already passed it. Value comes
  // from the stored points, not from the bar record.
  ForEachEnvelopePoint(arrays, found.Bar, found.Bar, {}, [&](int, const model::TKombPrzedzRec& rec, int j, double x) {
    double v = 0;
    for (const auto& row : rec.Stresses) v = std::max(v, std::abs(row[static_cast<std::size_t>(j)].Value));
    if (v > found.Value) {
      found.Value = v;
      found.X = x;
      found.Side = j == 0 ? -1 : 1;
    }
  });
  return found;
}

TNodeFound FindLargestNodeDisplacement(const model::TCombinationArrays& arrays, int nodeCount) {
  TNodeFound found;
  const int count = std::min(nodeCount, static_cast<int>(arrays.PrzemWz.size()));
  for (int n = 1; n <= count; ++n) {
    const double v = arrays.PrzemWz[static_cast<std::size_t>(n - 1)].MaxTotal.Value;
    if (v > found.Value) found = {n, v};
  }
  return found;
}

TBarFound FindLargestRelDeflection(const model::TCombinationArrays& arrays, int barCount,
                                   std::span<const std::uint8_t> selected) {
  TBarFound found;
  const int count = std::min(barCount, static_cast<int>(arrays.Pr.size()));
  for (int b = 1; b <= count; ++b) {
    if (!EnvelopeBarSelected(selected, b)) continue;
    // Magnitudes are compared, so the returned Value carries no sign.
    const double v = std::abs(arrays.Pr[static_cast<std::size_t>(b - 1)].MaxRelDeflection.Value);
    if (v > found.Value) found = {b, v};
  }
  return found;
}

const model::TKombReakRec* FindReactionRecord(const model::TCombinationArrays& arrays, int node) {
  for (const model::TKombReakRec& rec : arrays.Reak) {
    // The pointer leads into arrays.Reak and must not outlive that table's contents.
    if (rec.Node == node) return &rec;
  }
  return nullptr;
}

const model::TKombForce& ReactionEntry(const model::TKombReakRec& rec, int entry) {
  // The -1 that stands for no entry also lands here and would yield the resultant, so callers must
  // test for it first.
  if (entry < 0 || entry >= 24) return rec.MaxResultant;
  return rec.Blocks[static_cast<std::size_t>(entry / 4)][static_cast<std::size_t>(entry % 4)];
}

TReactionEntries ChooseReactionEntries(const model::TKombReakRec& rec, int quantity) {
  // The V entries: of the pair with the largest and the smallest M, the one
  // with the larger |M|; the smallest-M entry on a tie.
  const auto largerMoment = [&rec](int withLargestM, int withSmallestM) {
    const double a = std::abs(ReactionEntry(rec, withLargestM).Values[2]);
    const double b = std::abs(ReactionEntry(rec, withSmallestM).Values[2]);
    return a > b ? withLargestM : withSmallestM;
  };
  switch (quantity) {
    case kQuantityH:
      return {1, 5};
    case kQuantityV:
      // With M = 4 in entry 10 and M = -7 in entry 11 the maximum column takes entry 11, since 7 >
      // 4; entries 14 and 15 settle the minimum column likewise.
      return {largerMoment(10, 11), largerMoment(14, 15)};
    case kQuantityR:
      return {24, -1};
    default:
      return {18, 22};
  }
}

int NextReactionQuantity(int quantity, int supportKind) {
  if (quantity >= kQuantityM) return kQuantityH;
  if (quantity == kQuantityR && supportKind < 2) return kQuantityH;
  // Stepping by one relies on the enum order H, V, R, M.
  return quantity + 1;
}

}  // namespace framecalc::results

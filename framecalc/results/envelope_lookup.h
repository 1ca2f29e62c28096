#pragma once
// Reading the combination results for the envelope windows: whether they
// fit the model at all, where a cursor lies among a bar's stored points,
// the values between two points and the searches over bars and nodes.
// Every index is checked against the arrays, so results that do not belong
// to the model read as nothing rather than past the tables.
#include <cstdint>
#include <optional>
#include <span>

#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"

namespace framecalc::results {

// Whether the arrays belong to a model of these counts: one bar record per
// bar, one node record per node, as many interval records as the bars'
// interval counts add up to (none negative), and no more reaction records
// than nodes, each naming a node of the model.
bool CombinationResultsFit(const model::TCombinationArrays& arrays, int barCount, int nodeCount);

// Index of bar `bar`'s first interval record, or -1 when the bar or its
// intervals are not in the arrays.
int FirstBarInterval(const model::TCombinationArrays& arrays, int bar);

// A cursor among the stored points: the interval record, the left point k
// (0..15), its position xk, the point spacing h and t = (x - xk) / h.
struct TEnvelopePoint {
  int Interval = -1;
  int K = 0;
  double Xk = 0;
  double H = 0;
  double T = 0;
};
// The interval of bar `bar` holding x: strictly inside, at its start with
// side -1, at its end with side +1, x = 0, or else the bar's last interval.
std::optional<TEnvelopePoint> LocateEnvelopePoint(const model::TCombinationArrays& arrays, int bar, double x,
                                                  int side);

// A stress row at x between points k and k + 1: linear in x; the
// combination of point k up to and including the midpoint, else of k + 1.
model::TKombExtreme InterpolateStressEntry(const std::array<model::TKombExtreme, model::kSegmentSamples>& row,
                                           const TEnvelopePoint& at, double x);

// Result of the force searches: value, position along the bar, side (-1
// at an interval's first point, else +1) and bar.
struct TEnvelopeFound {
  double Value = 0;
  double X = 0;
  int Side = 1;
  int Bar = 1;
};
// The largest |force| of `kind` (0 M, 1 T, 2 N) over bars first..last: from
// the rows of largest values for sign > 0, of smallest values for sign < 0,
// of both for sign = 0. `selected` (bar b at index b - 1) skips bars not set
// when not empty. Ties keep the first point met.
TEnvelopeFound FindEnvelopeForceAbsMax(const model::TCombinationArrays& arrays, int first, int last, int kind,
                                       int sign, std::span<const std::uint8_t> selected);
// The signed largest (from -inf) or smallest (from +inf) value of the kind.
TEnvelopeFound FindEnvelopeForceMax(const model::TCombinationArrays& arrays, int first, int last, int kind,
                                    std::span<const std::uint8_t> selected);
TEnvelopeFound FindEnvelopeForceMin(const model::TCombinationArrays& arrays, int first, int last, int kind,
                                    std::span<const std::uint8_t> selected);
// The bar of bars first..last with the largest stress ratio of its record
// (strictly greater from 0, ties keep the lower bar), and on it the point
// where the largest |ratio| of the four fibre rows stands. Value 0 when no
// bar's ratio exceeds 1e-5.
TEnvelopeFound FindEnvelopeMaxStress(const model::TCombinationArrays& arrays, int first, int last,
                                     std::span<const std::uint8_t> selected);

// The node with the largest resultant displacement, strictly greater from
// 0 (ties keep the lower node); node 0 and value 0 when none moves.
struct TNodeFound {
  int Node = 0;
  double Value = 0;
};
TNodeFound FindLargestNodeDisplacement(const model::TCombinationArrays& arrays, int nodeCount);
// The bar with the largest |f/L| over the selected bars (ties keep the
// lower bar); bar 0 and value 0 when none deflects.
struct TBarFound {
  int Bar = 0;
  double Value = 0;
};
TBarFound FindLargestRelDeflection(const model::TCombinationArrays& arrays, int barCount,
                                   std::span<const std::uint8_t> selected);

// The reaction record of a node, or null when no record names it.
const model::TKombReakRec* FindReactionRecord(const model::TCombinationArrays& arrays, int node);

// Reaction quantities of the node dialog.
enum TReactionQuantity { kQuantityH, kQuantityV, kQuantityR, kQuantityM };
// The entries (0..24 in file order) that the dialog shows for quantity q:
// maximum and minimum; Minimum is -1 for R.
struct TReactionEntries {
  int Maximum = 0;
  int Minimum = -1;
};
TReactionEntries ChooseReactionEntries(const model::TKombReakRec& rec, int quantity);
// Entry 0..24 of a record: six blocks of four, then the largest resultant.
const model::TKombForce& ReactionEntry(const model::TKombReakRec& rec, int entry);
// H -> V -> R -> M -> H for supports with a moment reaction (kind 2 or 3);
// H -> V -> R -> H for the others.
int NextReactionQuantity(int quantity, int supportKind);

}  // namespace framecalc::results

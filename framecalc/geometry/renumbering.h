#pragma once
// Renumbering of bars and nodes. A bar's number carries its whole record and
// its design block; a node's number carries its record (support included)
// and its design block, and every bar end that names the node follows it.
#include <span>

namespace framecalc::geometry {

// Bars a and b (1..BarCount) exchange numbers.
void ExchangeBars(int a, int b);
// Nodes a and b (1..NodeCount) exchange numbers; the bar ends follow.
void ExchangeNodes(int a, int b);
// In bars 1..BarCount every end equal to `from` becomes `to`.
void ReplaceNodeRef(int from, int to);

// The run move: the listed bars (nodes) take the places directly behind the
// first listed one, in list order; the others keep their order. A repeated
// number moves that item again. Numbers outside 1..count are skipped.
void MoveBarRun(std::span<const int> list);
void MoveNodeRun(std::span<const int> list);

// One click of the numbering sequence on `picked`, while the marks of the
// not yet renumbered items are 1 (BarSelected, NodeSelected): a marked item
// exchanges numbers with the item holding `next`, which is then marked done,
// and `next` moves on. False when the pick changed nothing.
bool SequenceStepBars(int picked, int& next);
bool SequenceStepNodes(int picked, int& next);

}  // namespace framecalc::geometry

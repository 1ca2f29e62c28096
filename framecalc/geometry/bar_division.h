#pragma once
// Dividing a bar by a new node and deleting bars, for the bars window's
// tools "Nowy Węzeł" and "Usuń".
#include <span>
#include <vector>

#include "framecalc/model/model_tables.h"

namespace framecalc::geometry {

// The loads of a bar of length `length` that fall on the part from `from`
// to `to`, measured from that part's start, cut as the analysis cuts loads
// onto sub-bars; `lastPart` keeps a point load at the bar's end B.
std::vector<model::TObcPretaRec> LoadsOnPart(const model::TLoadList& loads, double length, double from, double to,
                                             bool lastPart);

// Divides bar n by a new node at distance a from end A (0 < a < length):
// bar n keeps end A and the part up to the node, a new last bar takes the
// rest with the same sections, factor, imperfections and end-B hinge.
// Returns the new bar's number; 0 when a lies outside the bar or a table is
// full (refused with its text).
int DivideBar(int n, double a);

// Deletes the bars (any order, repeats ignored) with their loads, results
// and design blocks, then the nodes no bar uses. `currentNode` follows its
// node. Returns how many bars went.
int DeleteBars(std::span<const int> bars, int& currentNode);

}  // namespace framecalc::geometry

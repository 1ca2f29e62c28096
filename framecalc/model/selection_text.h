#pragma once
// Selection texts name a set of bars or numbers in one edit field: items
// separated by ",", each a number, a range "a-b" or "a-n" (up to the highest
// number allowed); an item in brackets ("(2-3)", "[2-3]", "{2-3}", any opening
// with any closing bracket) names sections, and selects the bars that use
// them. Blanks are ignored.
//
// Coordinate lists hold the distinct node coordinates in ascending order, for
// the dimension lines to step from one to the next.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace framecalc::model {

// One valid item: numbers First..Last, of sections when Sections is set.
struct SelectionItem {
  int First = 0;
  int Last = 0;
  bool Sections = false;
};

// Walks the items of text in order, handing each valid one to apply, and
// stops at the first invalid one (returns false; the items before it have
// been applied). "n" after "-" is count, or sectionCount in a section item;
// an item 1-n replaces the whole text by "1-N". With allowSections false a
// bracketed item is invalid. An empty (or blank) text has no items and is
// valid; an empty item between commas is not.
[[nodiscard]] bool ForEachSelectionItem(std::string& text, int count, int sectionCount, bool allowSections,
                          const std::function<void(const SelectionItem&)>& apply);

// The sections at ends A and B of bar 1..count.
using BarSectionsLookup = std::function<std::pair<int, int>(int bar)>;

// Clears flags of 1..count (flags[n - 1] is number n; count is cut to the
// array), then sets those that the text names: a plain item its numbers, a
// section item every bar whose section at either end lies in its range.
// False at the first invalid item, with the flags set so far kept.
[[nodiscard]] bool SelectByText(std::span<std::uint8_t> flags, int count, std::string& text, int sectionCount,
                  const BarSectionsLookup& barSections);

// True when every item of the bar-group text is valid against the bar count
// and the section table's count. Only the 1-N rewriting changes the text.
[[nodiscard]] bool CheckGroupText(int count, std::string& text);
// BarSelected of bars 1..count from the text, bracketed items by the bars'
// SectionA and SectionB; false at the first invalid item.
[[nodiscard]] bool SelectBarsByText(int count, std::string& text);
// A caller's flags 1..count from a list of numbers and ranges (no section
// items); false at the first invalid item.
[[nodiscard]] bool ParseNumberList(std::span<std::uint8_t> flags, int count, std::string& text);

// Ascending values, none two within kCoordTolerance.
using CoordList = std::vector<double>;
inline constexpr double kCoordTolerance = 0.001;

// Puts value at its place in the ascending list unless a value within
// kCoordTolerance is there already.
void InsertCoord(CoordList& list, double value);

struct CoordPoint {
  double X = 0;
  double Y = 0;
};
struct TCoordLists {
  CoordList X;  // x of the points whose y lies in the y range
  CoordList Y;  // y of the points whose x lies in the x range
};
// Both lists from the points in order; ranges are inclusive and may be given
// either way round.
TCoordLists MakeCoordLists(std::span<const CoordPoint> points, double xFrom, double xTo, double yFrom,
                           double yTo);

// The process-wide lists, built from nodes 1..NodeCount.
void BuildCoordLists(double xFrom, double xTo, double yFrom, double yTo);
void FreeCoordLists();
const CoordList& CoordListX();
const CoordList& CoordListY();

// The first listed value greater than x, x when there is none.
double NextCoordAbove(std::span<const double> list, double x);
// The last listed value smaller than x, x when there is none.
double PrevCoordBelow(std::span<const double> list, double x);

}  // namespace framecalc::model

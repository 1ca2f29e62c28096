/*
 * Turns selection texts into flags and keeps sorted lists of distinct coordinates. One walker
 * strips blanks, splits at commas, checks each item and hands it to a callback; the selecting
 * functions differ in the limits they pass and in what their callback does with a range. Items
 * take effect as they are read, so a failure leaves the earlier ones in place. The coordinate
 * functions filter points into two ascending lists, and one process-wide pair is built, read and
 * emptied through them.
 */
#include "framecalc/model/selection_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::model {
namespace {

bool IsOpeningBracket(char c) { return c == '(' || c == '[' || c == '{'; }
bool IsClosingBracket(char c) { return c == ')' || c == ']' || c == '}'; }

// A plain decimal number; Ok false for anything else (signs included).
struct Number {
  int Value = 0;
  bool Ok = false;
};

Number ToNumber(std::string_view text) {
  if (text.empty()) return {};
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return {};
    // The limit is checked after each digit, so value is at most the int maximum before the next
    // multiplication and long long cannot overflow, however long the digit string.
    value = value * 10 + (c - '0');
    if (value > std::numeric_limits<int>::max()) return {};
  }
  return {static_cast<int>(value), true};
}

}  // namespace

bool ForEachSelectionItem(std::string& text, int count, int sectionCount, bool allowSections,
                          const std::function<void(const SelectionItem&)>& apply) {
  std::string compact;
  for (char c : text) {
    // Only the space character is dropped; a tab stays in and makes its item invalid.
    if (c != ' ') compact += c;
  }
  if (compact.empty()) return true;

  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = compact.find(',', start);
    // The view points into compact, which stays unchanged for the whole walk.
    std::string_view item = std::string_view(compact).substr(start, comma == std::string::npos ? std::string::npos
                                                                                               : comma - start);
    SelectionItem parsed;
    // The size test keeps a lone bracket from matching as both ends; "()" passes here and fails as
    // an empty number.
    if (item.size() >= 2 && IsOpeningBracket(item.front()) && IsClosingBracket(item.back())) {
      if (!allowSections) return false;
      item = item.substr(1, item.size() - 2);
      parsed.Sections = true;
    }
    const int highest = parsed.Sections ? sectionCount : count;

    const std::size_t dash = item.find('-');
    if (dash == std::string_view::npos) {
      const Number n = ToNumber(item);
      if (!n.Ok) return false;
      parsed.First = parsed.Last = n.Value;
    } else {
      const Number first = ToNumber(item.substr(0, dash));
      if (!first.Ok) return false;
      parsed.First = first.Value;
      const std::string_view rest = item.substr(dash + 1);
      if (rest == "n" || rest == "N") {
        parsed.Last = highest;
        // The walk runs over compact, so replacing the caller's text does not disturb the items
        // still to be read.
        if (parsed.First == 1) text = "1-N";
      } else {
        const Number last = ToNumber(rest);
        if (!last.Ok) return false;
        parsed.Last = last.Value;
      }
    }
    // With a highest number of 10, "10" and "8-10" pass, while "0", "4-2" and "8-11" end the walk.
    if (parsed.First < 1 || parsed.Last < parsed.First || parsed.Last > highest) return false;

    apply(parsed);
    if (comma == std::string::npos) return true;
    // After a trailing comma start equals the size of compact, which gives an empty last item:
    // "3," applies 3 and then returns false.
    start = comma + 1;
  }
}

bool SelectByText(std::span<std::uint8_t> flags, int count, std::string& text, int sectionCount,
                  const BarSectionsLookup& barSections) {
  // The cut count is also the highest number the walker accepts, so the ranges filled below stay
  // inside flags.
  count = std::clamp(count, 0, static_cast<int>(flags.size()));
  std::fill_n(flags.begin(), count, std::uint8_t{0});
  return ForEachSelectionItem(text, count, sectionCount, true, [&](const SelectionItem& item) {
    if (!item.Sections) {
      // Numbers start at 1 and the end iterator is exclusive: 2-4 sets indexes 1, 2 and 3.
      std::fill(flags.begin() + (item.First - 1), flags.begin() + item.Last, std::uint8_t{1});
      return;
    }
    for (int bar = 1; bar <= count; ++bar) {
      const auto [a, b] = barSections(bar);
      // Flags are only set here, so overlapping items add up. For sections 2-3, a bar with
      // sections 1 and 3 is taken through its end B.
      if ((a >= item.First && a <= item.Last) || (b >= item.First && b <= item.Last)) flags[bar - 1] = 1;
    }
  });
}

bool CheckGroupText(int count, std::string& text) {
  return ForEachSelectionItem(text, count, sections::SectionCount(), true, [](const SelectionItem&) {});
}

bool SelectBarsByText(int count, std::string& text) {
  TModelTables& m = Model();
  return SelectByText(m.BarSelected, count, text, sections::SectionCount(), [&m](int bar) {
    const TPretRec& rec = m.Bar(bar);
    return std::pair<int, int>(rec.SectionA, rec.SectionB);
  });
}

bool ParseNumberList(std::span<std::uint8_t> flags, int count, std::string& text) {
  count = std::clamp(count, 0, static_cast<int>(flags.size()));
  std::fill_n(flags.begin(), count, std::uint8_t{0});
  // The section count of 0 is never used, because a bracketed item is refused before its limit is
  // looked up.
  return ForEachSelectionItem(text, count, 0, false, [&](const SelectionItem& item) {
    std::fill(flags.begin() + (item.First - 1), flags.begin() + item.Last, std::uint8_t{1});
  });
}

void InsertCoord(CoordList& list, double value) {
  // In an ascending list only the two neighbours of the insertion point need testing. With 1 and 2
  // listed, 1.0005 would go before 2 and is dropped because of the 1 on its left.
  const auto at = std::lower_bound(list.begin(), list.end(), value);
  if (at != list.end() && std::abs(*at - value) <= kCoordTolerance) return;
  if (at != list.begin() && std::abs(*(at - 1) - value) <= kCoordTolerance) return;
  list.insert(at, value);
}

TCoordLists MakeCoordLists(std::span<const CoordPoint> points, double xFrom, double xTo, double yFrom,
                           double yTo) {
  const double xLow = std::min(xFrom, xTo), xHigh = std::max(xFrom, xTo);
  const double yLow = std::min(yFrom, yTo), yHigh = std::max(yFrom, yTo);
  TCoordLists lists;
  for (const CoordPoint& p : points) {
    if (p.Y >= yLow && p.Y <= yHigh) InsertCoord(lists.X, p.X);
    if (p.X >= xLow && p.X <= xHigh) InsertCoord(lists.Y, p.Y);
  }
  return lists;
}

namespace {
TCoordLists& CoordLists() {
  static TCoordLists lists;
  return lists;
}
}  // namespace

void BuildCoordLists(double xFrom, double xTo, double yFrom, double yTo) {
  const TModelTables& m = Model();
  std::vector<CoordPoint> points;
  points.reserve(static_cast<std::size_t>(m.NodeCount));
  for (int n = 1; n <= m.NodeCount; ++n) points.push_back({m.Node(n).X, m.Node(n).Y});
  // The whole pair is replaced, so nothing of an earlier range remains.
  CoordLists() = MakeCoordLists(points, xFrom, xTo, yFrom, yTo);
}

void FreeCoordLists() { CoordLists() = {}; }
const CoordList& CoordListX() { return CoordLists().X; }
const CoordList& CoordListY() { return CoordLists().Y; }

double NextCoordAbove(std::span<const double> list, double x) {
  for (double v : list) {
    // Relies on ascending order: the first greater value is also the nearest.
    if (v > x) return v;
  }
  return x;
}

double PrevCoordBelow(std::span<const double> list, double x) {
  double below = x;
  for (double v : list) {
    if (v < x) below = v;
  }
  return below;
}

}  // namespace framecalc::model

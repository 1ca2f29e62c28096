/*
 * Turns typed text such as "3-5,1" into the numbers 3, 4, 5, 1. BuildNumberList strips blanks,
 * cuts the text at commas, has ParseRange read each item and checks the bounds itself; one bad
 * item empties the whole result.
 */
#include "framecalc/geometry/number_lists.h"

#include <charconv>
#include <string>

namespace framecalc::geometry {

namespace {

// A whole text of decimal digits; false for anything else, an empty text included.
[[nodiscard]] bool ReadListNumber(std::string_view text, int& value) {
  if (text.empty()) return false;
  // from_chars would accept a leading minus, so the digits are checked first; a number too large
  // for int still fails in from_chars.
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

bool ParseRange(std::string_view item, int count, int& first, int& last) {
  const std::size_t dash = item.find('-');
  if (dash == std::string_view::npos) {
    if (!ReadListNumber(item, first)) return false;
    last = first;
    return true;
  }
  if (!ReadListNumber(item.substr(0, dash), first)) return false;
  // The split is at the first dash: "1-2-3" leaves the tail "2-3", which is refused because of its
  // own dash.
  const std::string_view tail = item.substr(dash + 1);
  if (tail == "n" || tail == "N") {
    last = count;
    return true;
  }
  return ReadListNumber(tail, last);
}

bool BuildNumberList(std::string_view text, int count, int capacity, std::vector<int>& list) {
  list.clear();
  std::string compact;
  // Blanks vanish even inside a number, so "1 2" reads as 12.
  for (char c : text) {
    if (c != ' ' && c != '\t') compact += c;
  }
  if (compact.empty()) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = compact.find(',', start);
    const std::string_view item =
        std::string_view(compact).substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    int first = 0;
    int last = 0;
    // ParseRange does not check bounds. Once they hold here, last - first + 1 lies in 1..count;
    // "5-3" is refused, as is "8-12" with count 10.
    if (!ParseRange(item, count, first, last) || first < 1 || first > last || last > count) {
      list.clear();
      return false;
    }
    // The list holds at most `capacity` numbers; repeated ranges that would
    // overrun it make the text a bad one.
    if (static_cast<long long>(list.size()) + (last - first + 1) > capacity) {
      list.clear();
      return false;
    }
    for (int k = first; k <= last; ++k) list.push_back(k);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

}  // namespace framecalc::geometry

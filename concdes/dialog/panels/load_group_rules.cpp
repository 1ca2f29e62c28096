/*
 * Keeps load groups as bit sets and finds the combination interval under the cursor. In a
 * LoadSetPair, Id1 holds the active groups and Id2 those with the minimum factor; clicks,
 * combination texts and stored bytes are all brought to this form. IntervalAt works separately, on
 * a list of intervals given in order along the bar.
 */
#include "concdes/dialog/panels/load_group_rules.h"

#include <cctype>
#include <cmath>

#include "framecalc/kernel/float_text.h"

namespace concdes {

using rcdesign::kMaxLoadGroups;
using rcdesign::LoadSetPair;

namespace fk = framecalc::kernel;

namespace {

// Group A takes bit 1, not bit 0, so the letters start at the value 2.
constexpr std::uint32_t Bit(char upper) { return std::uint32_t{1} << (upper - 'A' + 1); }

constexpr int kDivisions = 16;

}  // namespace

void ClickGroup(LoadSetPair& g, char letter, bool shift) {
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (c < 'A' || c >= 'A' + kMaxLoadGroups) return;
  if (!shift) {
    g.Id1 ^= Bit(c);
  } else if ((g.Id1 & Bit(c)) != 0) {
    g.Id2 ^= Bit(c);
  }
}

LoadSetPair ParseGroupLetters(std::string_view text) {
  LoadSetPair g;
  for (const char ch : text) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (c < 'A' || c >= 'A' + kMaxLoadGroups) continue;
    g.Id1 |= Bit(c);
    // "aB" gives Id1 = 2 + 4 = 6 and Id2 = 2, because only the lower case letter carries the
    // minimum factor.
    if (ch >= 'a' && ch <= 'z') g.Id2 |= Bit(c);
  }
  return g;
}

std::optional<IntervalPoint> IntervalAt(std::span<const std::pair<double, double>> intervals, double x, int side) {
  if (intervals.empty()) return std::nullopt;
  int i = 0;
  const int last = static_cast<int>(intervals.size()) - 1;
  for (;; ++i) {
    const auto [from, to] = intervals[static_cast<std::size_t>(i)];
    // The search also stops at the first interval when x is 0, and at the last one when nothing
    // matched.
    const bool inside = fk::FloatSign(x - from) > 0 && fk::FloatSign(to - x) > 0;
    // On a boundary the side decides: -1 the interval that starts there, +1 the one that ends there.
    if (inside || (fk::FloatSign(x - from) == 0 && side < 0) || (fk::FloatSign(x - to) == 0 && side > 0) ||
        fk::FloatSign(x) == 0 || i == last)
      break;
  }
  const auto [from, to] = intervals[static_cast<std::size_t>(i)];
  IntervalPoint p{i, 0};
  // An interval without length keeps point 0, which avoids a division by zero.
  if (to > from) {
    const double step = (to - from) / kDivisions;
    p.Point = static_cast<int>(std::trunc((x - from) / step));
    // On 0 to 8 m the step is 0.5: x = 3.3 truncates to point 6, and the rest of 0.3 exceeds 0.25,
    // so point 7 results.
    if (x - from - p.Point * step > step / 2) ++p.Point;
    // The clamp matters when the last interval was taken for an x outside it.
    p.Point = std::max(0, std::min(p.Point, kDivisions));
  }
  return p;
}

namespace {

std::uint32_t StoredSetBits(const std::array<std::uint8_t, 3>& bytes) {
  // The lowest byte comes first, so the third byte fills bits 16 to 23.
  std::uint32_t bits = (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[1]) << 8) | bytes[0];
  if ((bits & 1U) != 0) bits |= 1U << kMaxLoadGroups;
  return bits;
}

}  // namespace

LoadSetPair ShownLoadGroups(const std::array<std::uint8_t, 3>& groups, const std::array<std::uint8_t, 3>& minFactorGroups) {
  return {StoredSetBits(groups), StoredSetBits(minFactorGroups)};
}

}  // namespace concdes

#pragma once
// The load groups dialog's rules without widgets: the group letters, a click
// on a group's button, the letters of a governing combination taken over,
// and the combination interval at the member view's cursor.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "rcdesign/model/design_section.h"
#include "rcdesign/model/group_letters.h"

namespace concdes {

// A click on a group's button: without Shift the group turns active or
// inactive (its minimum-factor bit stays); with Shift an active group's
// minimum factor is switched, an inactive group is left alone.
void ClickGroup(rcdesign::LoadSetPair& groups, char letter, bool shift);
// The letters of a combination text: each letter active, lower case ones
// also with their minimum factor.
rcdesign::LoadSetPair ParseGroupLetters(std::string_view text);

// The interval (from,to in m) holding the cursor x with its side, and the
// point 0..16 of the interval nearest below (or the next past half a division).
struct IntervalPoint {
  int Interval = 0;
  int Point = 0;
};
std::optional<IntervalPoint> IntervalAt(std::span<const std::pair<double, double>> intervals, double x, int side);

// The active sets shown for a combination stored with a force record: its
// groups and its minimum-factor groups, three bytes each (group 24 kept in
// bit 0, which also sets bit 24 of the shown set).
rcdesign::LoadSetPair ShownLoadGroups(const std::array<std::uint8_t, 3>& groups,
                                      const std::array<std::uint8_t, 3>& minFactorGroups);

}  // namespace concdes

#pragma once
// What the main connection dialog decides without a widget: the refresh
// flags of its message 1124, the bar it opens on, the rows of the kind list
// (grey rows carry their kind negated), the connection's place on its bar,
// the two edits' rules, the status panel's look, the caption, the bar that a
// click into the node sketch picks and the gusset's reference bars.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "designkernel/plane_geometry.h"

namespace jointdes {

// The dialog's refresh message (wParam 0, lParam the flags below).
inline constexpr int kMsgRefresh = 1124;
inline constexpr std::uint32_t kRefreshValues = 0x0001;      // edits, forces, sketches
inline constexpr std::uint32_t kRefreshConnection = 0x0010;  // the connection or its supporting bar
inline constexpr std::uint32_t kRefreshBar = 0x0100;         // the current bar
inline constexpr std::uint32_t kRefreshCaption = 0x1000;
// The values sent.
inline constexpr std::uint32_t kRefreshStatusOnly = 0;
inline constexpr std::uint32_t kRefreshNewConnection = 0x0011;  // 17
inline constexpr std::uint32_t kRefreshNewBar = 0x0111;         // 273
inline constexpr std::uint32_t kRefreshAll = 0xFFFF;

// What one refresh does; each step needs all the flags below it as well.
struct RefreshSteps {
  bool Values = false;      // 0x0001
  bool Connection = false;  // 0x0011
  bool Bar = false;         // 0x0111
  bool Caption = false;     // 0x1111
  friend bool operator==(const RefreshSteps&, const RefreshSteps&) = default;
};
RefreshSteps StepsOfRefresh(std::uint32_t flags);

// The bar the dialog opens on (1-based): the one numbered `currentNumber`,
// else bar 1; when its start section is not of steel, the last bar whose
// start section is. 0 for a node without bars.
std::int32_t ChooseCurrentBar(std::span<const std::int32_t> barNumbers, std::int32_t currentNumber,
                              const std::function<bool(std::int32_t index)>& startSectionIsSteel);

// The kind list: rows 0..7 with the texts 850..857; a row's data is its
// kind, negated where the kind cannot be chosen (5 below three bars, 6 and
// 7 on a section of one round profile).
inline constexpr int kKindRows = 8;
inline constexpr std::uint16_t kTextKindBase = 850;
std::array<int, kKindRows> KindListData(int barCount, bool singleRoundProfile);
// The kind a row's data stands for: a grey row (or anything outside 1..7) gives 0.
std::uint8_t KindOfRowData(int data);

// Where the connection lies on its bar, m from the bar's start.
double ConnectionPosition(double offsetMm, bool barStartsAtNode, double barLengthM);

// Edit 110: the new offset when it differs from the old one by more than 1e-5.
std::optional<double> ChangedOffset(double typed, double offset);
// Edit 111: the new drawn end (offset + |typed|) when the length changed.
std::optional<double> ChangedDrawnEnd(double typed, double offset, double drawnEnd);

// The verdict as the status panels show it.
inline constexpr std::int32_t kStatusCorrect = 870;
inline constexpr std::int32_t kStatusHintOffset = 200;
struct StatusLook {
  std::string Text;  // text of the number, empty for 0
  std::string Hint;  // text of the number + 200 for a failed check
  bool Red = false;  // from 871 on; blue up to 870
  friend bool operator==(const StatusLook&, const StatusLook&) = default;
};
StatusLook LookOfStatus(std::int32_t status);

// "Połączenia wg PN-90/B-03200 wersja 10.9 - Węzeł:    2".
std::string MainDialogCaption(std::uint16_t ownVersion, std::int32_t node);

// The bar (1-based) whose direction away from the node lies nearest the
// angle (degrees); the first of equals. 0 without bars.
std::int32_t PickBarByAngle(std::span<const designkernel::Point2> directionsAway, double angleDeg);

// The reference bars of a gusset newly pasted at the node: of all ordered
// pairs (i, j), the one where bar j makes the largest angle in bar i's
// axes; j first, i second, exchanged when another bar lies at a negative
// angle from the second. Bars 1-based; {0, 0} below two bars.
std::pair<std::int16_t, std::int16_t> ChooseGussetReferenceBars(std::span<const designkernel::Point2> directionsAway);

}  // namespace jointdes

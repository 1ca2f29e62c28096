#pragma once
// The 45-byte "Wykorzystanie" block: the governing check of a bar as the
// utilisation commands give it back to framecalc.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "designprotocol/design_items.h"
#include "platform/core/binary_stream.h"

namespace timbdesold {

inline constexpr std::size_t kWykorzystanieSize = 45;
inline constexpr std::size_t kCheckLabelCapacity = 10;
// Short labels of the checks: text kTextCheckLabelBase + panel.
inline constexpr std::uint16_t kTextCheckLabelBase = 936;
inline constexpr std::uint16_t kTextError = 14;
// Byte 43 of the block: its "not checked" bit says that nothing of the bar
// was checked, so the utilisation is no verdict (framecalc draws the bar as
// not checked). framecalc's item names decide both.
inline constexpr std::size_t kWykorzystanieWarningOffset = designprotocol::kUtilisationMemberWarningOffset;
inline constexpr std::uint8_t kWykorzystanieNotChecked = designprotocol::kUtilisationNotChecked;

struct WykorzystanieData {
  std::int32_t Panel = -1;  // the governing check; -1 none
  std::int32_t Side = -1;   // -1 left-hand, +1 right-hand limit at x
  double Utilisation = 0;   // negative when the checks failed
  double X = 0;             // m from end A
  std::array<std::uint8_t, 3> Groups{};        // first bytes of the first set of active load groups
  std::array<std::uint8_t, 3> SecondGroups{};  // and of the second set
  bool NotChecked = false;                     // no check ran: the bar could not be evaluated
};

// The label the block carries: "BŁĄD" for a failed check, "?" without a
// panel, else the panel's short label; cut to 10 characters when written.
std::string CheckLabel(std::int32_t panel, double utilisation);

platform::Bytes BuildWykorzystanieBlock(const WykorzystanieData& data);

}  // namespace timbdesold

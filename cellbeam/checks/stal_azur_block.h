#pragma once
// cellbeam's design record of one bar and the "StalAzur" design block that
// framecalc keeps with the bar between design runs.
#include <cstdint>
#include <span>
#include <vector>

#include "beamdesign/model/force_positions.h"
#include "designmodule/checks/combination_host.h"
#include "designmodule/checks/status_bar.h"
#include "platform/core/binary_stream.h"

namespace cellbeam {

using designmodule::TLoadSetPair;

inline constexpr std::uint8_t kStalAzurKind = 6;
inline constexpr const char* kStalAzurItem = "StalAzur";
// Blocks of this version or older carry no support flags.
inline constexpr std::uint16_t kLastVersionWithoutSupports = 100;
inline constexpr std::size_t kStalAzurHeaderSize = 59;
inline constexpr std::size_t kStalAzurEntrySize = 24;
inline constexpr std::size_t kMaxStalAzurBlock = 65535;
// Force positions closer than this share a position (m): the beam form's.
using beamdesign::kForcePositionTolerance;

// The message of a stored block that does not hold what it announces.
inline constexpr const char* kTextStalAzurBlockDamaged =
    "Zapisane dane wymiarowania pręta są uszkodzone; przyjęto dane domyślne.";
// The message of a record too large for its block.
inline constexpr const char* kTextStalAzurBlockTooLarge =
    "Dane wymiarowania pręta są zbyt obszerne, by je zapisać w zadaniu.";

// A force position: x and the two distribution widths are design data; the
// rest are working values of the concentrated-force check, never stored.
struct TRozdzialEntry {
  double X = 0;   // m from node A
  double C1 = 0;  // mm
  double C2 = 0;  // mm
  double P1 = 0, P2 = 0;    // kN
  double PR1 = 0, PR2 = 0;  // kN
  TLoadSetPair Sets1;
  TLoadSetPair Sets2;
};

// The design data of a castellated beam.
struct TDane {
  double OffsetA = 0;  // m
  double OffsetB = 0;  // m
  bool SupportA = true;
  bool SupportB = true;
  std::int32_t TableRow = 0;
  double L1 = 0;   // lateral restraint spacing, m
  double MiX = 1.0;
  double Lwx = 0;  // m
  std::int32_t DeflectionLimit = 1;
  bool DeflectionFromChord = false;
  bool MiXGiven = false;
  std::vector<TRozdzialEntry> Rozdzial;
};

// The defaults for a bar of length L.
TDane DefaultDane(double L);

// The block with the given version word. False, after the message, when it
// would pass 65535 bytes; `block` is then untouched.
[[nodiscard]] bool BuildStalAzurBlock(const TDane& dane, std::uint16_t version, platform::Bytes& block);
// With the program's own version word.
[[nodiscard]] bool BuildStalAzurBlock(const TDane& dane, platform::Bytes& block);

// Fills `dane` (the caller's defaults) from a stored block. False, after
// the message, for a block that is not of kind 6 or does not hold what its
// length and entry count announce; `dane` then keeps the defaults it came with.
[[nodiscard]] bool ReadStalAzurBlock(TDane& dane, std::span<const std::uint8_t> block);

}  // namespace cellbeam

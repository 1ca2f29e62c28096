#pragma once
// wavebeam's design record of one bar and the "StalSin" design block that
// framecalc keeps with the bar between design runs.
#include <cstdint>
#include <span>
#include <vector>

#include "designmodule/checks/combination_host.h"
#include "designmodule/checks/status_bar.h"
#include "platform/core/binary_stream.h"

namespace wavebeam {

using designmodule::TLoadSetPair;

inline constexpr std::uint8_t kStalSinKind = 5;
inline constexpr const char* kStalSinItem = "StalSin";
// Blocks of this version or older carry no support flags.
inline constexpr std::uint16_t kLastVersionWithoutSupports = 100;
inline constexpr std::size_t kStalSinHeaderSize = 64;
inline constexpr std::size_t kStalSinEntrySize = 24;
inline constexpr std::size_t kMaxStalSinBlock = 65535;

// The message of a stored block that does not hold what it announces.
inline constexpr const char* kTextStalSinBlockDamaged =
    "Zapisane dane wymiarowania pręta są uszkodzone; przyjęto dane domyślne.";
// The message of a record too large for its block.
inline constexpr const char* kTextStalSinBlockTooLarge =
    "Dane wymiarowania pręta są zbyt obszerne, by je zapisać w zadaniu.";

// A force position: x and the two spread widths are design data; the rest
// are working values of the concentrated-force check, never stored.
struct TRozdzial {
  double X = 0;   // m from node A
  double A1 = 0;  // spread width on the top flange, mm
  double A2 = 0;  // spread width on the bottom flange, mm
  double P1 = 0, P2 = 0;    // design forces, kN
  double PR1 = 0, PR2 = 0;  // PRk, kN
  TLoadSetPair Sets1;
  TLoadSetPair Sets2;
};

// The design data of a corrugated-web girder.
struct TDane {
  std::uint8_t FlangeSteel = 0;  // 0 St3S, 1 18G2A
  double OffsetA = 0;  // m
  double OffsetB = 0;  // m
  bool SupportA = false;
  bool SupportB = false;
  double BracingTop = 0;     // m
  double BracingBottom = 0;  // m
  std::int32_t DeflectionLimit = 1;
  bool DeflectionFromChord = false;
  bool MiXGiven = false;
  double MiX = 1.0;
  double Lx = 0;  // m
  std::vector<TRozdzial> Rozdzial;
};

// The defaults for a bar of length L.
TDane DefaultDane(double L);

// The block with the given version word. False, after the message, when it
// would pass 65535 bytes; `block` is then untouched.
[[nodiscard]] bool BuildStalSinBlock(const TDane& dane, std::uint16_t version, platform::Bytes& block);
// With the program's own version word.
[[nodiscard]] bool BuildStalSinBlock(const TDane& dane, platform::Bytes& block);

// Fills `dane` (the caller's defaults) from a stored block. False, after
// the message, for a block that is not of kind 5 or does not hold what its
// length and entry count announce; `dane` then keeps the defaults it came with.
[[nodiscard]] bool ReadStalSinBlock(TDane& dane, std::span<const std::uint8_t> block);

}  // namespace wavebeam

#pragma once
// The joints at the two ends of a timber bar as the design record stores
// them: the base joint (kind 0) with its stored part, and the table of
// readers through which the joint kinds 1 to 5 (nails, screws, bolts,
// plates, notch) read themselves. The kinds sit above this record, so the
// reader of the record is handed their table; a kind without a reader
// makes a record holding it unreadable.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/binary_stream.h"

namespace timbdes {

inline constexpr std::uint8_t kJointKindBase = 0;
inline constexpr std::uint8_t kJointKindLast = 5;

class TPolacz0 {
 public:
  // An empty joint at end A (1) or end B (0) of the designed bar.
  explicit TPolacz0(std::uint8_t endA) : EndA(endA) {}
  virtual ~TPolacz0() = default;

  std::uint8_t Kind = kJointKindBase;
  std::uint8_t EndA = 0;
  std::int32_t JoinedBar = 0;
  double FarCrossing = 0;
  double DrawLength = 0;
  std::uint8_t Bound = 0;

  // The kind byte, the base part and the kind's own part.
  void WriteToStream(platform::BinaryWriter& out) const;
  // The base part, from after the kind byte.
  void ReadBase(platform::BinaryReader& in);

 protected:
  virtual void WriteKindPart(platform::BinaryWriter& out) const;
};

// Reads a joint of one kind from after its kind byte; `version` is the
// stored record's program version, which chooses the kind's layout.
using TJointReader = std::unique_ptr<TPolacz0> (*)(platform::BinaryReader& in, std::uint16_t version);

// The readers of kinds 1..5 at their kind; entry 0 and a kind without a
// reader are null.
using TJointReaders = std::array<TJointReader, kJointKindLast + 1>;

// The joint of `kind` read from after its kind byte, Kind set; nullptr for
// a kind outside 0..5 or one without a reader in `readers`.
std::unique_ptr<TPolacz0> PolaczFromStream(platform::BinaryReader& in, std::uint8_t kind, std::uint16_t version,
                                           const TJointReaders& readers);

}  // namespace timbdes

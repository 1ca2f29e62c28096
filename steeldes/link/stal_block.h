#pragma once
// Reading the bar's stored steel design block (item "Stal"): its header
// (length, kind, version), the member record image and the hole areas of
// the walls.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "framecalc/kernel/program.h"
#include "platform/core/binary_stream.h"
#include "steeldes/checks/check_data.h"
#include "steeldes/checks/member_record.h"
#include "steeldes/link/member_defaults.h"
#include "steeldes/link/member_messages.h"

namespace steeldes {

// The version this program writes into its blocks and the newest it reads.
inline constexpr int kOwnVersion = framecalc::kernel::kProgramVersionWord;
// Blocks below this version are not read.
inline constexpr int kOldestStalVersion = 200;

inline constexpr std::size_t kStalVersionOffset = 3;
inline constexpr std::size_t kStalRecordOffset = 5;     // version 400 and later
inline constexpr std::size_t kStalOldRecordOffset = 11;  // versions 200 to 399
inline constexpr std::uint16_t kHoleTag = 7010;

// The member record of a "Stal" block, or nullptr: a block below version
// 200 (text 710 + bar) or above kOwnVersion (text 709 + bar) is refused with
// a warning, one too short for what it announces silently; the caller then
// gives the member its defaults. The record's Points stay fractions of the
// bar length as stored; its connector material is looked up in the
// material library by the stored number.
std::unique_ptr<MemberRecord> ReadStalBlock(std::span<const std::uint8_t> block, int bar, MemberNotifier& notifier);

// The words between the record and the hole list.
inline constexpr std::uint16_t kStalListMarker = 50;
inline constexpr std::size_t kStalHeaderAndRecordSize = 357;
inline constexpr std::size_t kStalHoleEntrySize = 8;

// -1, 0 or +1; 0 when |value| <= 0.001 (the lengths the block stores).
int SignWithTolerance(double value);

// The member's lengths as the block stores them: distances and lengths
// equal to the bar's become 0 and the active extra points of the length
// scan fractions of L (exactly 0 or 1 at the ends).
void NormaliseForStorage(MemberRecord& record, double length);

// The "Stal" block of a record already normalised for storage: length,
// kind 1, `ownVersion`, the record's image, the words 50, n, 2, 2, then n
// hole entries (tag 7010, area as a six-byte real); 357 + 8n bytes.
// std::length_error when that reaches 65536 bytes.
platform::Bytes PackStalBlock(const MemberRecord& record, std::uint16_t ownVersion);

// The 2-byte block 0: the bar has no steel design data.
platform::Bytes NoDesignDataBlock();

// What the design of one bar leaves to compare against.
struct StalStorageContext {
  MemberBar Bar;             // the bar, its start section and type
  MemberOptions Options;     // for the defaults
  bool SameSections = true;  // start and end section alike (not tapered)
  const CheckData* Data = nullptr;  // the design's check data (HasTube, TubeWeldingApplies)
};

// The block the design leaves stored: the record normalised for storage
// (in place), then compared with the bar's defaults built with the
// record's restraints of the frame's plane, leaving out what does not count
// as the user's change (computed β, curves, μ, options that do not apply,
// spans from the chord, a cable's buckling mode). Equal and no hole area:
// the 2-byte block 0; otherwise the whole block.
platform::Bytes StalBlockToStore(MemberRecord& record, const StalStorageContext& context, std::uint16_t ownVersion);

}  // namespace steeldes

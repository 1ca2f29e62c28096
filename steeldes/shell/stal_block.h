#pragma once
// Reading the bar's stored steel design block (item "Stal"): its header
// (length, kind, version), the member record image and the hole areas of
// the walls.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "framecalc/kernel/program.h"
#include "steeldes/check/member_record.h"
#include "steeldes/shell/member_messages.h"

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

}  // namespace steeldes

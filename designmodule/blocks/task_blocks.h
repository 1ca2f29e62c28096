#pragma once
// The decoders of what framecalc hands a second-generation design program
// about the frame: the model block ("Dane32", and "Dane32_char" for the
// load set last asked for) into the kernel's task, and the combination side
// file "Temp<n>.kvk" into the combination tables the task holds. timbdes,
// cellbeam and wavebeam share them.
//
// framecalc serves these blocks and keeps them with the task, so a block
// may be damaged. Each decoder checks every count against what is left of
// the block before it reads; a block that does not hold what it announces is
// refused with a message and the task (or the tables) stay as they were.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "designmodule/kernel/structure_task.h"

namespace designmodule {

inline constexpr std::size_t kBarRecordSize = 285;
inline constexpr std::size_t kNodeRecordSize = 69;
inline constexpr std::size_t kSupportRecordSize = 75;
inline constexpr std::size_t kGroupRecordSize = 65;
inline constexpr std::size_t kLoadRecordSize = 43;
inline constexpr std::size_t kIntervalRecordSize = 100;
inline constexpr std::size_t kLoadIntervalRecordSize = 80;

// The message of a refused model block; the item name follows it.
inline constexpr const char* kTextModelBlockDamaged = "Uszkodzony blok danych konstrukcji otrzymany z programu: ";
// The message of a refused side file; the file name follows it.
inline constexpr const char* kTextCombinationFileDamaged = "Uszkodzony plik wyników kombinacji: ";

// Rebuilds the task's bars, nodes, sets, options, groups, loads and task
// results from a "Dane32" block (its first int32 the block's length);
// sections stay. False, after the message, when the block is refused: a
// count past its end, a real that is no number, a bar without length or
// between nodes the block does not hold. With `checkSections` (the task's
// sections read first, as the programs do) a bar on a section the task
// does not hold is refused too.
[[nodiscard]] bool ReadDane32(TZadanie& task, std::span<const std::uint8_t> block, bool checkSections = false);

// Fills the current results of the task's bars (the first bars only when
// the block holds fewer records), their two refreshed reals and the nodes'
// refreshed reals from a "Dane32_char" block of the same layout. False,
// after the message, when the block is refused or holds more bar or node
// records than the task.
[[nodiscard]] bool ReadDane32Char(TZadanie& task, std::span<const std::uint8_t> block);

// Entry k (0..8) of a bar's record: the extreme value and the two 3-byte
// load-group sets of its combination (bit 0 stands for the letter "X").
struct TKombPrEntry {
  double Value = 0;
  std::uint32_t Groups = 0;
  std::uint32_t SecondGroups = 0;
};
inline constexpr int kKombPrEntries = 9;
TKombPrEntry KombPrEntry(const TKombPr& record, int k);

// Reads `path` + ".kvk" into `tables`. False when the file is missing, and
// when it cannot be read or does not hold what its counts announce (then
// after the message); `tables` stay as they were in both cases.
[[nodiscard]] bool ReadCombinationsFile(const std::string& path, TCombinationTables& tables);

}  // namespace designmodule

#pragma once
// The sections framecalc sends a design program ("Przekroje32": every
// section of the frame in its memory record) read into the kernel's task,
// the section at a point of a bar whose two ends differ, and the load group
// of a letter. timbdes, cellbeam and wavebeam share them.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "designmodule/kernel/structure_task.h"
#include "platform/core/binary_stream.h"

namespace designmodule {

// The message of a refused sections block.
inline constexpr const char* kTextSectionsBlockDamaged =
    "Uszkodzony blok przekrojów otrzymany z programu framecalc (Przekroje32).";

// Replaces the task's sections by those of a "Przekroje32" block (16-bit
// length, int32 count, the section records), each with its properties
// computed. A block that does not hold what it announces, or holds a profile
// of a kind letter the kernel does not know, is refused whole with the
// message (false); the task's sections stay.
[[nodiscard]] bool ReadPrzekrojeBlock(TZadanie& task, std::span<const std::uint8_t> block);

// A profile of the letter's class read from its record (after the letter);
// nullptr, nothing read, for a letter that is none of the eleven.
std::unique_ptr<TProfil> ReadProfilOfKind(platform::BinaryReader& in, char letter);
// A new empty profile of the letter's class; nullptr for another letter.
std::unique_ptr<TProfil> NewProfilOfKind(char letter);

// The section at the relative position x (capped at 1) of a bar from
// section `a` to section `b`: each profile of `a` with its dimensions, its
// placement and the second flange of I and S moved linearly towards the
// same profile of `b` and its properties worked out from them; profiles
// that are not cold-formed become user-defined and named with a leading
// "*" (the properties then name them by their dimensions); cold-formed ones
// keep their name. A profile of `a` that `b` does not have stays as in `a`. The
// caller owns the new section.
std::unique_ptr<TPrzekroj> InterpolatePrzekroj(const TPrzekroj& a, const TPrzekroj& b, double x);

// The last group of the table with the letter; nullptr when none has it.
TGrupaObc* FindGroupByLetter(const std::vector<std::unique_ptr<TGrupaObc>>& groups, char letter);

}  // namespace designmodule

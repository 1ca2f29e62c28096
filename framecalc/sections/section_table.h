#pragma once
// The task's sections: slots 1..SectionCount hold the sections that bars
// refer to by number, slot 0 the scratch section of a tapered bar.
// Invariant: slots 1..SectionCount are never empty and slots above it always
// are. A table being rebuilt is built as a fresh TSectionTable and swapped in
// whole, so the process-wide table never shows a half-built state.
#include <array>
#include <cstdint>
#include <memory>

#include "framecalc/sections/section.h"

namespace framecalc::sections {

inline constexpr int kMaxSections = 60;

class TSectionTable {
 public:
  TSectionTable() = default;
  TSectionTable(TSectionTable&&) noexcept = default;
  TSectionTable& operator=(TSectionTable&&) noexcept = default;
  TSectionTable(const TSectionTable&) = delete;
  TSectionTable& operator=(const TSectionTable&) = delete;

  // Deep copy of every slot (the scratch slot included).
  TSectionTable Clone() const;
  void Swap(TSectionTable& other) noexcept;

  std::uint8_t SectionCount() const { return count_; }
  bool Full() const { return count_ >= kMaxSections; }
  // True for 1..SectionCount.
  bool IsValidNumber(int number) const { return number >= 1 && number <= count_; }

  // The section of a slot 0..60; nullptr for an empty slot or a number
  // outside 0..60.
  TPrzekroj* Get(int number) const;
  TPrzekroj* operator[](int number) const { return Get(number); }
  // The section 1..SectionCount; std::out_of_range otherwise.
  TPrzekroj& At(int number) const;

  // Slot 0.
  TPrzekroj* Scratch() const { return slots_[0].get(); }
  void SetScratch(std::unique_ptr<TPrzekroj> section) { slots_[0] = std::move(section); }
  // Slot 0 handed over; the slot is left empty.
  std::unique_ptr<TPrzekroj> TakeScratch() { return std::move(slots_[0]); }

  // Appends behind the last section; its number, or 0 (the section is
  // dropped) when the table is full. std::invalid_argument for nullptr.
  [[nodiscard]] int Append(std::unique_ptr<TPrzekroj> section);
  // Inserts at number 1..SectionCount+1, moving the later sections up by
  // one; false when full or the number is outside that range.
  [[nodiscard]] bool Insert(int number, std::unique_ptr<TPrzekroj> section);
  // Replaces section 1..SectionCount and hands back the old one;
  // std::out_of_range outside, std::invalid_argument for nullptr.
  std::unique_ptr<TPrzekroj> Replace(int number, std::unique_ptr<TPrzekroj> section);
  // Takes section 1..SectionCount out, moving the later ones down by one;
  // nullptr for a number outside.
  std::unique_ptr<TPrzekroj> Remove(int number);
  // Frees sections 1..SectionCount; the scratch slot stays.
  void Clear();
  // Frees every slot, the scratch slot too.
  void ClearAll();

 private:
  std::array<std::unique_ptr<TPrzekroj>, kMaxSections + 1> slots_{};
  std::uint8_t count_ = 0;
};

// The process-wide table.
TSectionTable& SectionTable();
// Shortcut for SectionTable().SectionCount().
std::uint8_t SectionCount();
// Back to the start-up state (for tests): empty table, empty scratch slot.
void ResetSectionTable();

}  // namespace framecalc::sections

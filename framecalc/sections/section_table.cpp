/*
 * Keeps sections in numbered slots that own them, packed from 1 up to the count, with slot 0
 * outside the count. Append, Insert and Remove change slots and count together, so a number stays
 * valid only as long as it lies within the count, and a section's number can shift. Clone and Swap
 * let a caller prepare a table aside and exchange it whole with the one SectionTable() returns.
 */
#include "framecalc/sections/section_table.h"

#include <stdexcept>
#include <utility>

namespace framecalc::sections {

TSectionTable TSectionTable::Clone() const {
  TSectionTable copy;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i]) copy.slots_[i] = slots_[i]->Clone();
  }
  copy.count_ = count_;
  return copy;
}

void TSectionTable::Swap(TSectionTable& other) noexcept {
  slots_.swap(other.slots_);
  std::swap(count_, other.count_);
}

TPrzekroj* TSectionTable::Get(int number) const {
  if (number < 0 || number > kMaxSections) return nullptr;
  return slots_[static_cast<std::size_t>(number)].get();
}

TPrzekroj& TSectionTable::At(int number) const {
  if (!IsValidNumber(number)) throw std::out_of_range("section number out of range");
  return *slots_[static_cast<std::size_t>(number)];
}

int TSectionTable::Append(std::unique_ptr<TPrzekroj> section) {
  if (!section) throw std::invalid_argument("no section");
  if (Full()) return 0;
  // Raised first, the count is already the new slot: with 3 sections the new one goes to slot 4
  // and 4 is returned.
  ++count_;
  slots_[count_] = std::move(section);
  return count_;
}

bool TSectionTable::Insert(int number, std::unique_ptr<TPrzekroj> section) {
  if (!section) throw std::invalid_argument("no section");
  if (Full() || number < 1 || number > count_ + 1) return false;
  // Runs from the top down so that no section is overwritten before it has moved: inserting at 2
  // of 3 moves 3 to 4, then 2 to 3.
  for (int i = count_; i >= number; --i) {
    slots_[static_cast<std::size_t>(i + 1)] = std::move(slots_[static_cast<std::size_t>(i)]);
  }
  slots_[static_cast<std::size_t>(number)] = std::move(section);
  ++count_;
  return true;
}

std::unique_ptr<TPrzekroj> TSectionTable::Replace(int number, std::unique_ptr<TPrzekroj> section) {
  if (!IsValidNumber(number)) throw std::out_of_range("section number out of range");
  if (!section) throw std::invalid_argument("no section");
  std::swap(slots_[static_cast<std::size_t>(number)], section);
  return section;
}

std::unique_ptr<TPrzekroj> TSectionTable::Remove(int number) {
  if (!IsValidNumber(number)) return nullptr;
  std::unique_ptr<TPrzekroj> taken = std::move(slots_[static_cast<std::size_t>(number)]);
  // Each move empties its source, so the old last slot ends up null.
  for (int i = number; i < count_; ++i) {
    slots_[static_cast<std::size_t>(i)] = std::move(slots_[static_cast<std::size_t>(i + 1)]);
  }
  --count_;
  return taken;
}

void TSectionTable::Clear() {
  for (int i = 1; i <= kMaxSections; ++i) slots_[static_cast<std::size_t>(i)].reset();
  count_ = 0;
}

void TSectionTable::ClearAll() {
  Clear();
  slots_[0].reset();
}

TSectionTable& SectionTable() {
  static TSectionTable table;
  return table;
}

std::uint8_t SectionCount() { return SectionTable().SectionCount(); }

void ResetSectionTable() {
  SectionTable().ClearAll();
}

}  // namespace framecalc::sections

#pragma once
// The concrete-and-steel dialog of the 1984 code without its widgets: the
// ten factors and two indexes edited field by field into the design record,
// the warnings of a weak concrete, and what OK and Cancel leave behind.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rcdesign/model/zelbet_record.h"

namespace concdesold {

struct DesignContext;

// A factor edit: its item, the record field and the validator's range.
struct FactorField {
  int Item = 0;
  double rcdesign::ZelbetRecord::*Field = nullptr;
  double Min = 0;
  double Max = 0;
};
// Items 101 to 110: γb1..γb3, mb1..mb4, ma1..ma3.
const std::array<FactorField, 10>& FactorFields();

// The factors and indexes as the dialog found them.
struct MaterialSnapshot {
  std::array<double, 10> Factors{};
  std::uint8_t Concrete = 0;
  std::uint8_t Steel = 0;
  bool operator==(const MaterialSnapshot&) const = default;
};
MaterialSnapshot SnapshotOf(const rcdesign::ZelbetRecord& record);
void RestoreSnapshot(rcdesign::ZelbetRecord& record, const MaterialSnapshot& snapshot);

// 65221 when Rbk lies below 7.6 MPa by more than 0.01; else 65222 when the
// steel class (upper case, trimmed) is "A-II" or "A-III" with Rbk below
// 11.3, or "A-IIIN" with Rbk below 15; else none.
std::optional<std::uint16_t> MaterialWarning(double rbk, std::string_view steelClass);

enum class MaterialOk { Unchanged, Changed };

class MaterialEdit84 {
 public:
  // Remembers the record's factors and indexes.
  MaterialEdit84(rcdesign::ZelbetRecord& record, const DesignContext& context);

  // Combo 100: the class names; combo 200: grade " (" class ")".
  std::vector<std::string> ConcreteItems() const;
  std::vector<std::string> SteelItems() const;
  // An edit text as the dialog writes it: 2 decimals in 5.
  std::string FactorText(int item) const;
  // Statics 111 (Rb, 1 decimal) and 112 (Ra, 0 decimals) of the record.
  std::string RbText() const;
  std::string RaText() const;

  // A field left or a combo changed: the record takes both indexes and,
  // when `item` names a factor whose validator takes `text`, that value.
  // False when the text was refused (the edit shows the record's value again).
  bool FieldEdited(int item, std::string_view text, int concrete, int steel);
  // The warning OK shows for the chosen materials; it never blocks.
  std::optional<std::uint16_t> Warning(int concrete, int steel) const;
  // OK: the ten texts (items 101..110 in order) and both indexes into the
  // record; Unchanged when nothing differs from what the dialog found.
  MaterialOk Ok(const std::array<std::string, 10>& texts, int concrete, int steel);
  // Cancel: the record gets back the factors and indexes it had.
  void Cancel();

  const MaterialSnapshot& Remembered() const { return remembered_; }

 private:
  void TakeIndexes(int concrete, int steel);

  rcdesign::ZelbetRecord& record_;
  const DesignContext& context_;
  MaterialSnapshot remembered_;
};

}  // namespace concdesold

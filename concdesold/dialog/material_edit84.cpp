/*
 * Edits ten factors and two material indexes directly in the caller's design record, with a
 * snapshot to go back to. The constructor takes the snapshot, so the object must be made before
 * the first edit. FieldEdited then writes each change at once, which lets RbText and RaText work
 * from the current choice. Ok writes everything and compares it with the snapshot, while Cancel
 * puts the snapshot back. The FactorFields table ties item numbers, record fields and ranges
 * together for all of these.
 */
#include "concdesold/dialog/material_edit84.h"

#include <cctype>
#include <cmath>

#include "concdesold/checks/design_context.h"
#include "concdesold/checks/strengths.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/material.h"

namespace concdesold {

namespace fk = framecalc::kernel;
using rcdesign::ZelbetRecord;

const std::array<FactorField, 10>& FactorFields() {
  // The row order is shared: MaterialSnapshot::Factors and the texts given to Ok are matched to
  // these rows by index, so a row moved here must move in the caller's texts too.
  static const std::array<FactorField, 10> fields{{
      {101, &ZelbetRecord::FactorGb1, 1.0, 5.0},
      {102, &ZelbetRecord::FactorGb2, 1.0, 1.15},
      {103, &ZelbetRecord::FactorGb3, 0.9, 1.0},
      {104, &ZelbetRecord::FactorMb1, 1.0, 1.2},
      {105, &ZelbetRecord::FactorMb2, 0.75, 1.0},
      {106, &ZelbetRecord::FactorMb3, 0.2, 1.0},
      {107, &ZelbetRecord::FactorMb4, 1.0, 2.5},
      {108, &ZelbetRecord::FactorMa1, 1.0, 1.15},
      {109, &ZelbetRecord::FactorMa2, 0.8, 1.0},
      {110, &ZelbetRecord::FactorMa3, 0.2, 1.0},
  }};
  return fields;
}

MaterialSnapshot SnapshotOf(const ZelbetRecord& record) {
  MaterialSnapshot s;
  for (std::size_t i = 0; i < FactorFields().size(); ++i) s.Factors[i] = record.*(FactorFields()[i].Field);
  s.Concrete = record.ConcreteIndex;
  s.Steel = record.SteelIndex;
  return s;
}

void RestoreSnapshot(ZelbetRecord& record, const MaterialSnapshot& snapshot) {
  for (std::size_t i = 0; i < FactorFields().size(); ++i) record.*(FactorFields()[i].Field) = snapshot.Factors[i];
  record.ConcreteIndex = snapshot.Concrete;
  record.SteelIndex = snapshot.Steel;
}

namespace {

std::string UpperTrimmed(std::string_view text) {
  std::size_t a = 0;
  std::size_t b = text.size();
  while (a < b && std::isspace(static_cast<unsigned char>(text[a])) != 0) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(text[b - 1])) != 0) --b;
  std::string out(text.substr(a, b - a));
  // The cast to unsigned char is required, since toupper is undefined for negative char values
  // other than EOF.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

const FactorField* FieldOf(int item) {
  for (const FactorField& f : FactorFields()) {
    if (f.Item == item) return &f;
  }
  return nullptr;
}

// The validator of a range: a number within it (the bounds included).
std::optional<double> Validated(std::string_view text, const FactorField& field) {
  if (!fk::IsFloatText(text)) return std::nullopt;
  const double v = fk::TextToFloat(text);
  // The tolerance keeps a typed bound such as 1.15 valid however it is rounded in binary.
  if (v < field.Min - 1e-9 || v > field.Max + 1e-9) return std::nullopt;
  return v;
}

}  // namespace

std::optional<std::uint16_t> MaterialWarning(double rbk, std::string_view steelClass) {
  // A weak concrete is reported whatever the steel: 7.58 gives 65221, while 7.595 is within the
  // tolerance and goes on to the class limits.
  if (rbk < 7.6 - 0.01) return 65221;
  const std::string cls = UpperTrimmed(steelClass);
  // Classes are compared whole, so "A-IIIN" does not match "A-III" and reaches its own limit of
  // 15: with Rbk 12 it warns, where "A-III" does not.
  if ((cls == "A-II" || cls == "A-III") && fk::FloatSign(rbk - 11.3) < 0) return 65222;
  if (cls == "A-IIIN" && fk::FloatSign(rbk - 15) < 0) return 65222;
  return std::nullopt;
}

// Record and context are held by reference and must outlive this object.
MaterialEdit84::MaterialEdit84(ZelbetRecord& record, const DesignContext& context)
    : record_(record), context_(context), remembered_(SnapshotOf(record)) {}

std::vector<std::string> MaterialEdit84::ConcreteItems() const {
  std::vector<std::string> items;
  for (const auto* c : context_.Materials.Concretes) items.push_back(c->FKlasa);
  return items;
}

std::vector<std::string> MaterialEdit84::SteelItems() const {
  std::vector<std::string> items;
  for (const auto* s : context_.Materials.Steels) items.push_back(s->FGatunek + " (" + s->FKlasa + ")");
  return items;
}

std::string MaterialEdit84::FactorText(int item) const {
  const FactorField* f = FieldOf(item);
  return f == nullptr ? std::string() : fk::FloatToText(5, 2, record_.*(f->Field));
}

std::string MaterialEdit84::RbText() const { return fk::FloatToText(8, 1, BetonRb(record_, context_)); }

std::string MaterialEdit84::RaText() const { return fk::FloatToText(8, 0, StalRa(record_, context_)); }

void MaterialEdit84::TakeIndexes(int concrete, int steel) {
  // An index outside the list, such as -1 for no selection, leaves the record's material as it
  // was.
  if (concrete >= 0 && concrete < static_cast<int>(context_.Materials.Concretes.size())) {
    record_.ConcreteIndex = static_cast<std::uint8_t>(concrete);
  }
  if (steel >= 0 && steel < static_cast<int>(context_.Materials.Steels.size())) {
    record_.SteelIndex = static_cast<std::uint8_t>(steel);
  }
}

bool MaterialEdit84::FieldEdited(int item, std::string_view text, int concrete, int steel) {
  // The indexes are stored before the text is checked, so a refused text does not undo a new
  // material choice.
  TakeIndexes(concrete, steel);
  const FactorField* f = FieldOf(item);
  // An item that is no factor, such as a combo, has no text to check and counts as accepted.
  if (f == nullptr) return true;
  const std::optional<double> v = Validated(text, *f);
  if (!v) return false;
  record_.*(f->Field) = *v;
  return true;
}

std::optional<std::uint16_t> MaterialEdit84::Warning(int concrete, int steel) const {
  const auto& concretes = context_.Materials.Concretes;
  const auto& steels = context_.Materials.Steels;
  if (concrete < 0 || concrete >= static_cast<int>(concretes.size())) return std::nullopt;
  // Without a valid steel the class is empty, and only the general limit for weak concrete can
  // still warn.
  const std::string cls =
      steel >= 0 && steel < static_cast<int>(steels.size()) ? steels[static_cast<std::size_t>(steel)]->FKlasa : "";
  return MaterialWarning(concretes[static_cast<std::size_t>(concrete)]->FRbk, cls);
}

MaterialOk MaterialEdit84::Ok(const std::array<std::string, 10>& texts, int concrete, int steel) {
  for (std::size_t i = 0; i < FactorFields().size(); ++i) {
    record_.*(FactorFields()[i].Field) = fk::TextToFloat(texts[i]);
  }
  TakeIndexes(concrete, steel);
  const MaterialSnapshot now = SnapshotOf(record_);
  for (std::size_t i = 0; i < now.Factors.size(); ++i) {
    // Needed because the texts carry few decimals: a factor of 1.000001 shown as 1.00 reads back
    // as 1, which is no change.
    if (std::abs(now.Factors[i] - remembered_.Factors[i]) > 1e-5) return MaterialOk::Changed;
  }
  if (now.Concrete != remembered_.Concrete || now.Steel != remembered_.Steel) return MaterialOk::Changed;
  // Texts that read back within the tolerance leave the record as it was.
  RestoreSnapshot(record_, remembered_);
  return MaterialOk::Unchanged;
}

// The snapshot is not renewed by edits or by Ok, so this goes back to the values at construction.
void MaterialEdit84::Cancel() { RestoreSnapshot(record_, remembered_); }

}  // namespace concdesold

/*
 * Describes the fields of the material form in one table and converts between a material and the
 * texts of the controls. BuildEntries pairs each field's description with an accessor to its
 * value; the descriptions alone are given out through MaterialFormFields(). LoadMaterialForm turns
 * values into texts, FirstEmptyField checks the texts and StoreMaterialForm turns them back into
 * values. Load, check and store all skip the rules of pages other than the common one and the one
 * of the material's kind, so a new field normally needs just a new table entry.
 */
#include "framecalc/sections/ui/material_form_logic.h"

#include <cmath>
#include <functional>
#include <utility>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/numeric_edit_logic.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/sections/material_list.h"

namespace framecalc::sections {
namespace {

// Where a control's value lives in a material: a std::string, double,
// std::uint8_t or std::uint16_t by the field's type and size. Every
// material holds the values of every kind; the form only touches those of
// the page's kind.
using FieldRef = std::function<void*(TMaterial&)>;

// The accessor returns an untyped pointer, so Field.Type and IntegerBytes are the only record of
// what it points to. An entry whose type does not match its member would make ValueText and
// StoreText read or write through the wrong type.
struct FormFieldEntry {
  MaterialFormField Field;
  FieldRef Ref;
  int IntegerBytes = 0;  // integer edits: 1 or 2 bytes in the record
};

// Works for members of TMaterial itself and of its base classes, since the pointer to member is
// applied to a TMaterial.
template <class M, class V>
FieldRef MemberRef(V M::*member) {
  return [member](TMaterial& m) -> void* { return static_cast<void*>(&(m.*member)); };
}

// The index is captured by value and not checked, so the caller has to keep i below N.
template <class M, std::size_t N>
FieldRef ElementRef(std::array<double, N> M::*member, std::size_t i) {
  return [member, i](TMaterial& m) -> void* { return static_cast<void*>(&(m.*member)[i]); };
}

// Real fields start as optional, and Min keeps the default of MaterialFormField; wrap the call in
// FieldRequired when a blank must be refused.
FormFieldEntry FieldReal(std::string control, std::string label, std::string unit, std::uint8_t page, FieldRef ref,
                    double max = 1e30, std::string hint = {}) {
  MaterialFormField f;
  f.Control = std::move(control);
  f.Label = std::move(label);
  f.Unit = std::move(unit);
  f.Page = page;
  f.Type = MaterialFieldType::Real;
  f.Max = max;
  f.Hint = std::move(hint);
  return {f, std::move(ref), 0};
}

FormFieldEntry FieldText(std::string control, std::string label, std::uint8_t page, std::size_t maxLength, FieldRef ref) {
  MaterialFormField f;
  f.Control = std::move(control);
  f.Label = std::move(label);
  f.Page = page;
  f.Type = MaterialFieldType::Text;
  f.MaxLength = maxLength;
  // Every text edit of a page must be filled; the name is checked apart.
  f.Required = page != kMaterialCommonPage;
  return {f, std::move(ref), 0};
}

// The value of bytes must equal the size of the member behind ref: 1 for std::uint8_t, 2 for
// std::uint16_t.
FormFieldEntry FieldInteger(std::string control, std::string label, std::string unit, std::uint8_t page, double min,
                       double max, int bytes, FieldRef ref) {
  MaterialFormField f;
  f.Control = std::move(control);
  f.Label = std::move(label);
  f.Unit = std::move(unit);
  f.Page = page;
  f.Type = MaterialFieldType::Integer;
  f.Min = min;
  f.Max = max;
  return {f, std::move(ref), bytes};
}

// Takes and returns the entry by value, so it can wrap a Field... call inside push_back.
FormFieldEntry FieldRequired(FormFieldEntry e) {
  e.Field.Required = true;
  return e;
}

// The order of the entries matters twice: the form lays out its edits in this order, and
// FirstEmptyField reports the first gap it meets in it. Control names serve as keys of the texts
// and must not repeat, which is why like fields of different kinds carry suffixes, as in EKlasaB
// and EKlasaB84.
std::vector<FormFieldEntry> BuildEntries() {
  constexpr std::uint8_t C = kMaterialCommonPage;
  const std::string mpa = "MPa";
  std::vector<FormFieldEntry> t;
  auto name = FieldText("ENazwa", "Nazwa materiału:", C, 20, MemberRef(&TMaterial::FNazwa));
  // FieldText leaves fields of the common page optional, so the name is made required here.
  name.Field.Required = true;
  t.push_back(name);
  t.push_back(FieldRequired(FieldReal("EE", "E:", mpa, C, MemberRef(&TMaterial::FE))));
  t.push_back(FieldRequired(FieldReal("EG", "G:", mpa, C, MemberRef(&TMaterial::FG), 1e30, "Moduł sprężystości poprzecznej")));
  t.push_back(FieldReal("Eni", "ν:", "", C, MemberRef(&TMaterial::FNi), 0.5, "Współczynnik Piossona"));
  t.push_back(FieldRequired(FieldReal("ER", "Ro:", mpa, C, MemberRef(&TMaterial::FRo), 1e30, "Wytrzymałość")));
  // The form writes "eT:" in the Symbol font, where "e" is epsilon.
  t.push_back(FieldRequired(FieldReal("EAlfaT", "εT:", "1/K", C, MemberRef(&TMaterial::FAlfaT), 10,
                            "Współczynnik rozszerzalności cieplnej")));
  t.push_back(FieldReal("Ero", "ρ:", "kg/m³", C, MemberRef(&TMaterial::FGestosc), 1e30, "Gęstość"));
  t.push_back(FieldInteger("EID16", "IDMater16", "", C, -1, 2147483647.0, 2, MemberRef(&TMaterial::FIDMater16)));

  const char* ranges[] = {"t<=16", "16<t<=30", "30<t<=40", "t>40"};
  const char* fdNames[] = {"Efd0", "Efd16", "Efd30", "Efd40"};
  const char* reNames[] = {"ERe0", "ERe16", "ERe30", "ERe40"};
  // The three arrays run in step with the elements of FFd and FRe: i = 1 ties "Efd16" and the
  // label "fd: 16<t<=30" to FFd[1].
  for (std::size_t i = 0; i < 4; ++i)
    t.push_back(FieldReal(fdNames[i], std::string("fd: ") + ranges[i], mpa, kRodzajStal, ElementRef(&TStalMat::FFd, i)));
  for (std::size_t i = 0; i < 4; ++i)
    t.push_back(FieldReal(reNames[i], std::string("Re min: ") + ranges[i], mpa, kRodzajStal, ElementRef(&TStalMat::FRe, i)));
  t.push_back(FieldReal("ERm", "Rm:", mpa, kRodzajStal, MemberRef(&TStalMat::FRm)));

  const std::uint8_t b = kRodzajBeton;
  t.push_back(FieldText("EKlasaB", "Klasa:", b, kKlasaCapacity, MemberRef(&TBetonMat::FKlasa)));
  t.push_back(FieldReal("Efccube", "fc,cube:", mpa, b, MemberRef(&TBetonMat::FFcCube)));
  t.push_back(FieldReal("Efck", "fck:", mpa, b, MemberRef(&TBetonMat::FFck)));
  t.push_back(FieldReal("Efctk", "fctk:", mpa, b, MemberRef(&TBetonMat::FFctk)));
  t.push_back(FieldReal("Efct", "fctm:", mpa, b, MemberRef(&TBetonMat::FFctm)));

  const std::uint8_t z = kRodzajStalZbr;
  t.push_back(FieldText("EKlasaZ", "Klasa:", z, kKlasaCapacity, MemberRef(&TStalZbrMat::FKlasa)));
  t.push_back(FieldText("EGatunekZ", "Gatunek:", z, kGatunekCapacity, MemberRef(&TStalZbrMat::FGatunek)));
  t.push_back(FieldInteger("Efimin", "fi: min", "mm", z, 5, 40, 1, MemberRef(&TStalZbrMat::FFiMin)));
  t.push_back(FieldInteger("Efimax", "fi: max", "mm", z, 5, 40, 1, MemberRef(&TStalZbrMat::FFiMax)));
  t.push_back(FieldReal("Efyk", "fyk:", mpa, z, MemberRef(&TStalZbrMat::FFyk)));
  t.push_back(FieldReal("Efyd", "fyd:", mpa, z, MemberRef(&TStalZbrMat::FFyd)));
  t.push_back(FieldReal("Eftk", "ftk:", mpa, z, MemberRef(&TStalZbrMat::FFtk)));

  const std::uint8_t d = kRodzajDrewno;
  t.push_back(FieldText("EKlasaD", "Klasa:", d, kKlasaCapacity, MemberRef(&TDrewnoMat::FKlasa)));
  t.push_back(FieldReal("Efmk", "fm,k:", mpa, d, MemberRef(&TDrewnoMat::FFmk)));
  t.push_back(FieldReal("Eft0k", "ft,0,k:", mpa, d, MemberRef(&TDrewnoMat::FFt0k)));
  t.push_back(FieldReal("Eft90k", "ft,90,k:", mpa, d, MemberRef(&TDrewnoMat::FFt90k)));
  t.push_back(FieldReal("Efc0k", "fc,0,k:", mpa, d, MemberRef(&TDrewnoMat::FFc0k)));
  t.push_back(FieldReal("Efc90k", "fc,90,k:", mpa, d, MemberRef(&TDrewnoMat::FFc90k)));
  t.push_back(FieldReal("Efvk", "fv,k:", mpa, d, MemberRef(&TDrewnoMat::FFvk)));
  t.push_back(FieldReal("EE005", "E0,05:", mpa, d, MemberRef(&TDrewnoMat::FE005)));
  t.push_back(FieldReal("EE90mean", "E90,mean:", mpa, d, MemberRef(&TDrewnoMat::FE90Mean)));
  t.push_back(FieldReal("EroK", "ρk:", "kg/m³", d, MemberRef(&TDrewnoMat::FRoK)));

  const std::uint8_t b84 = kRodzajBeton84;
  t.push_back(FieldText("EKlasaB84", "Klasa:", b84, kKlasaCapacity, MemberRef(&TBeton84Mat::FKlasa)));
  t.push_back(FieldReal("ERbk", "Rbk:", mpa, b84, MemberRef(&TBeton84Mat::FRbk)));
  t.push_back(FieldReal("ERbzk", "Rbzk:", mpa, b84, MemberRef(&TBeton84Mat::FRbzk)));
  t.push_back(FieldReal("ERb", "Rb:", mpa, b84, MemberRef(&TBeton84Mat::FRb)));
  t.push_back(FieldReal("ERbz", "Rbz:", mpa, b84, MemberRef(&TBeton84Mat::FRbz)));
  t.push_back(FieldReal("ERbb", "Rbb:", mpa, b84, MemberRef(&TBeton84Mat::FRbb)));
  t.push_back(FieldReal("ERbbz", "Rbbz:", mpa, b84, MemberRef(&TBeton84Mat::FRbbz)));

  const std::uint8_t z84 = kRodzajStalZbr84;
  t.push_back(FieldText("EKlasaZ84", "Klasa:", z84, kKlasaCapacity, MemberRef(&TStalZbr84Mat::FKlasa)));
  t.push_back(FieldText("EGatunekZ84", "Gatunek:", z84, kGatunekCapacity, MemberRef(&TStalZbr84Mat::FGatunek)));
  t.push_back(FieldInteger("Edmin", "fi: min", "mm", z84, 5, 40, 1, MemberRef(&TStalZbr84Mat::FDMin)));
  t.push_back(FieldInteger("Edmax", "fi: max", "mm", z84, 5, 40, 1, MemberRef(&TStalZbr84Mat::FDMax)));
  t.push_back(FieldReal("ERak", "Rak:", mpa, z84, MemberRef(&TStalZbr84Mat::FRak)));
  t.push_back(FieldReal("ERa", "Ra:", mpa, z84, MemberRef(&TStalZbr84Mat::FRa)));

  const std::uint8_t d81 = kRodzajDrewno81;
  using D81 = TDrewno81Mat;
  t.push_back(FieldText("EKlasaD81", "Klasa:", d81, kKlasaCapacity, MemberRef(&D81::FKlasa)));
  t.push_back(FieldText("EGatunekD", "Gatunek:", d81, kGatunekCapacity, MemberRef(&D81::FGatunek)));
  // Control and label both come from the symbol: "Rkm" gives the control "ERkm" and the label
  // "Rkm:", and "Ek" gives "EEk".
  const std::pair<const char*, double TMaterialKindValues::*> characteristic[] = {
      {"Rkm", &D81::FRkm},   {"Rkt", &D81::FRkt}, {"Rkt90", &D81::FRkt90}, {"Rkc", &D81::FRkc},
      {"Rkc90", &D81::FRkc90}, {"Rkv", &D81::FRkv}, {"Rkv90", &D81::FRkv90}, {"Ek", &D81::FEk}};
  for (const auto& [symbol, member] : characteristic)
    t.push_back(FieldReal(std::string("E") + symbol, std::string(symbol) + ":", mpa, d81, MemberRef(member)));
  // The control names share one namespace with the common page: "Em" becomes "EEm" and so stays
  // apart from the common "EE".
  const std::pair<const char*, double TMaterialKindValues::*> design[] = {
      {"Rdm", &D81::FRdm},     {"Rdt", &D81::FRdt}, {"Rdt90", &D81::FRdt90}, {"Rdc", &D81::FRdc},
      {"Rdc90", &D81::FRdc90}, {"Rdv", &D81::FRdv}, {"Rdv90", &D81::FRdv90}, {"Em", &D81::FEm},
      {"Em90", &D81::FEm90},   {"Gm", &D81::FGm}};
  for (const auto& [symbol, member] : design)
    t.push_back(FieldReal(std::string("E") + symbol, std::string(symbol) + ":", mpa, d81, MemberRef(member)));
  return t;
}

// Built once, on first use, and constant afterwards.
const std::vector<FormFieldEntry>& FormEntries() {
  static const std::vector<FormFieldEntry> entries = BuildEntries();
  return entries;
}

// The material is not const only because the accessors take it so; nothing is written here.
std::string ValueText(const FormFieldEntry& e, TMaterial& m) {
  void* p = e.Ref(m);
  switch (e.Field.Type) {
    case MaterialFieldType::Text:
      return *static_cast<std::string*>(p);
    case MaterialFieldType::Real:
      // The edits show their values with automatic precision.
      return kernel::FloatEditText(*static_cast<double*>(p), 15, -1);
    case MaterialFieldType::Integer:
      // Both branches are promoted to int, so a one-byte value of 12 is printed as "12" and not as
      // a character.
      return std::to_string(e.IntegerBytes == 1 ? *static_cast<std::uint8_t*>(p) : *static_cast<std::uint16_t*>(p));
  }
  return {};
}

// The reverse of ValueText: converts by field type and writes straight into the material. Ranges
// are not checked here; they are the task of the edits.
void StoreText(const FormFieldEntry& e, TMaterial& m, const std::string& text) {
  void* p = e.Ref(m);
  switch (e.Field.Type) {
    case MaterialFieldType::Text: {
      std::string s = text;
      // The name is cut to the capacity of the record, the other texts to the same length that
      // limits their edits.
      const std::size_t cap = e.Field.Control == "ENazwa" ? kNazwaCapacity : e.Field.MaxLength;
      if (s.size() > cap) s.resize(cap);
      *static_cast<std::string*>(p) = s;
      break;
    }
    case MaterialFieldType::Real:
      *static_cast<double*>(p) = kernel::TextToFloat(text);
      break;
    case MaterialFieldType::Integer: {
      // Rounds to the nearest whole number, halves away from zero, so 12.5 is stored as 13.
      const auto v = static_cast<std::int64_t>(std::llround(kernel::TextToFloat(text)));
      // Just the low bytes are kept. The -1 that EID16 accepts is stored as 65535 in its two bytes
      // and is shown as 65535 at the next load.
      if (e.IntegerBytes == 1)
        *static_cast<std::uint8_t*>(p) = static_cast<std::uint8_t>(v & 0xFF);
      else
        *static_cast<std::uint16_t*>(p) = static_cast<std::uint16_t>(v & 0xFFFF);
      break;
    }
  }
}

}  // namespace

// The list lives until the program ends and never changes, so the pointers that
// FindMaterialFormField and FirstEmptyField return into it stay valid.
const std::vector<MaterialFormField>& MaterialFormFields() {
  static const std::vector<MaterialFormField> fields = [] {
    std::vector<MaterialFormField> out;
    for (const auto& e : FormEntries()) out.push_back(e.Field);
    return out;
  }();
  return fields;
}

// The name must match exactly, including case; an unknown control gives null.
const MaterialFormField* FindMaterialFormField(const std::string& control) {
  for (const auto& f : MaterialFormFields())
    if (f.Control == control) return &f;
  return nullptr;
}

// Starts from the previous texts and overwrites those of the common page and of the material's
// kind. On other pages the numbers stay and the texts are cleared: loading a steel after a
// concrete keeps "Efck" but empties "EKlasaB". As texts on kind pages are required, changing the
// kind then makes the user enter them afresh.
MaterialFormState LoadMaterialForm(const TMaterial& material, const MaterialFormState& previous) {
  MaterialFormState state;
  state.Kind = material.FRodzaj;
  state.Numer = material.FNumer;
  state.Texts = previous.Texts;
  auto& m = const_cast<TMaterial&>(material);  // read only
  for (const auto& e : FormEntries()) {
    if (e.Field.Page == kMaterialCommonPage || e.Field.Page == material.FRodzaj)
      state.Texts[e.Field.Control] = ValueText(e, m);
    else if (e.Field.Type == MaterialFieldType::Text)
      state.Texts[e.Field.Control].clear();
  }
  return state;
}

// Looks just at the common page and the page of the selected kind, so gaps on hidden pages do not
// block OK. A control missing from the state counts as empty, while a text of spaces counts as
// filled.
const MaterialFormField* FirstEmptyField(const MaterialFormState& state) {
  for (const auto& f : MaterialFormFields()) {
    if (!f.Required || (f.Page != kMaterialCommonPage && f.Page != state.Kind)) continue;
    const auto it = state.Texts.find(f.Control);
    if (it == state.Texts.end() || it->second.empty()) return &f;
  }
  return nullptr;
}

std::string EmptyFieldMessage(const MaterialFormField& field) {
  std::string text = kernel::LoadResText(kTextFieldEmpty);
  std::string label = field.Label;
  // The label loses its colon so that it reads well inside the sentence: "Klasa:" is inserted as
  // "Klasa".
  if (!label.empty() && label.back() == ':') label.pop_back();
  const auto at = text.find("%s");
  // A resource text without the placeholder is returned as it is.
  if (at != std::string::npos) text.replace(at, 2, label);
  return text;
}

// The index must be valid, since the material is used without a null check; OKClick tests it
// beforehand.
TMaterial* StoreMaterialForm(TMaterialList& list, int index, const MaterialFormState& state) {
  TMaterial* m = list.GetMaterial(index);
  // The material keeps its identity: sections, profiles and substitutes
  // that refer to it see the new kind and values.
  m->ChangeKind(state.Kind);
  // The kind has already been changed above, so the typed values are written last. Fields of other
  // kinds are not touched by this loop.
  for (const auto& e : FormEntries()) {
    if (e.Field.Page != kMaterialCommonPage && e.Field.Page != state.Kind) continue;
    const auto it = state.Texts.find(e.Field.Control);
    // A control without a text in the state leaves its value in the material alone.
    if (it != state.Texts.end()) StoreText(e, *m, it->second);
  }
  m->FNumer = state.Numer;
  return m;
}

}  // namespace framecalc::sections

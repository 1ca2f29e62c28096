#pragma once
// What the material editor shows and stores, without its widgets: the
// controls of the common part and of each kind's page as a table, the texts
// the form shows for a material, the check of required fields and the
// storing of the texts into the library's material.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framecalc/sections/material.h"

namespace framecalc::sections {

class TMaterialList;

// The page of the common controls (every other page is a material kind).
inline constexpr std::uint8_t kMaterialCommonPage = 0xFF;

enum class MaterialFieldType { Text, Real, Integer };

struct MaterialFormField {
  std::string Control;  // "ENazwa", "Efd0", ...
  std::string Label;    // the label on the form; symbol-font labels in their Greek letter
  std::string Unit;     // "MPa", "mm", ... or empty
  std::uint8_t Page = kMaterialCommonPage;
  MaterialFieldType Type = MaterialFieldType::Real;
  std::size_t MaxLength = 0;  // text edits: characters the edit takes
  double Min = 0, Max = 1e30;
  bool Required = false;  // an empty text keeps the form from storing
  std::string Hint;
};

// Every control of the form that carries a material field, the common part
// first, then the pages in kind order.
const std::vector<MaterialFormField>& MaterialFormFields();
const MaterialFormField* FindMaterialFormField(const std::string& control);

// The texts of the controls (by control name) and the selected kind.
struct MaterialFormState {
  std::uint8_t Kind = kRodzajNieokreslony;
  std::uint16_t Numer = 0;  // shown by LabelNR
  std::map<std::string, std::string> Texts;
};

// Showing a material: the common controls and the kind's page show its
// values; the text edits of every page are cleared first, the numeric edits
// of other pages keep what `previous` shows.
MaterialFormState LoadMaterialForm(const TMaterial& material, const MaterialFormState& previous = {});

// The first required control with an empty text: the common ones, then the
// text edits of the selected kind's page; nullptr when none is empty.
const MaterialFormField* FirstEmptyField(const MaterialFormState& state);
// The message that names it.
std::string EmptyFieldMessage(const MaterialFormField& field);

// Stores the texts into the material at `index`. A changed kind is changed
// in the material itself (the values of its old kind are dropped), so its
// number, place in the list and every reference to it stay. Returns the
// stored material.
TMaterial* StoreMaterialForm(TMaterialList& list, int index, const MaterialFormState& state);

// String-table entries of the editor's messages.
inline constexpr std::uint16_t kTextFieldEmpty = 9030;      // "Pole \"%s\" nie może być puste."
inline constexpr std::uint16_t kTextMaterialCaption = 9031;  // "Materiały"

}  // namespace framecalc::sections

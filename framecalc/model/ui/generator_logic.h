#pragma once
// The editing rules of the structure generator dialog, without widgets: the
// lines of its dimension list, a typed value or operation applied to the
// selected dimensions with their range checks, the node moves that follow,
// and the clean-up of the template tables before they become the model's.
// Everything works on TemplateTables().
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framecalc/model/structure_template.h"

namespace framecalc::model {

// "Błąd wymiarów", the caption of a range message.
inline constexpr std::uint16_t kTextDimensionError = 2200;
// Nodes and bars closer or shorter than this (m) coincide; typed values
// below it become 0.
inline constexpr double kGeneratorTolerance = 0.0999;

// Name, "=", a tab and the value in the unit (1 m, 2 cm, 3 mm),
// right-aligned in 8 characters with the unit's decimals.
std::string DimensionListLine(const TWymiar& dimension, int unit);
// The value edit for the selection: the common value in the unit when all
// selected values agree within 1e-4, else empty; `label` is "Name=" when
// exactly one is selected.
std::string SelectionValueText(std::span<const int> selected, int unit, std::string& label);

// Checks dimension `index` against its range; false with the message
// ("L > 2*H=10,000").
bool CheckDimensionRange(int index, std::string& message);

struct DimensionEntry {
  bool Applied = false;               // false for an empty text
  std::vector<int> Failed;            // dimensions given back their former value
  std::vector<std::string> Messages;  // one range message per failed dimension
};
// A value or an operation typed for the selected dimensions (indexes into
// TemplateDimensions): "*x", "+x", "-x", "/x" with two or more selected
// apply x (a formula, metres) to each; any other text sets the value, read
// in the unit. Values out of range go back to what they were.
DimensionEntry ApplyDimensionEntry(std::span<const int> selected, std::string_view text, int unit);

// Every node with formulas takes the coordinates they give, in formula order.
void MoveTemplateNodes();

// The OK clean-up: short bars deleted, coinciding nodes merged (the node
// whose formula comes first is kept), bars re-measured, nodes without bars
// deleted and everything renumbered, dimensions of no length removed with
// their names read as 0. `markedNode` (the preview's) follows the renumbering.
void CleanUpTemplate(int& markedNode);

// Every whole-name occurrence of `name` in `text` replaced by `by`.
std::string ReplaceDimensionName(std::string_view text, std::string_view name, std::string_view by);

}  // namespace framecalc::model

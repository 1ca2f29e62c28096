#pragma once
// The rows of the list of every bar load: their texts, the order of a
// sorted column, and the commands on the selected loads (delete, duplicate,
// multiply). Each command on loads ends with NormalizeLoadGroups, so the
// groups follow the letters the loads use.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framecalc/analysis/load_editing.h"
#include "framecalc/model/model_tables.h"

namespace framecalc::analysis {

inline constexpr int kLoadListColumns = 9;
// Texts of the kinds in the list: 457 + kind.
inline constexpr std::uint16_t kTextListKindBase = 457;

// The schedule's position text (offset 20) and description (offset 36) of a link.
std::string SchedulePositionText(const model::TZestaw& entry);
std::string ScheduleDescription(const model::TZestaw& entry);
// The position text, a blank and the description, at most 116 characters.
std::string ScheduleCaption(const model::TZestaw& entry);

// The factors a linked load's formula uses: "b=2 l=3 h=4"; empty when
// unlinked or when the formula uses none.
std::string ConversionText(const model::TObcPretaRec& load);

struct LoadListRow {
  LoadRef Ref;
  std::array<std::string, kLoadListColumns> Cells;
};
// The group a load is shown under: its letter's group, else the first one;
// null without groups.
const model::TGrupaObcRec* ListGroupOf(const model::TModelTables& model, char letter);
// One row per load, bars in order, loads in list order; `digits` decimals of values.
std::vector<LoadListRow> BuildLoadListRows(const model::TModelTables& model, int digits);
// The order of the sort column: true when a goes before b.
bool LoadRowLess(const model::TModelTables& model, const LoadListRow& a, const LoadListRow& b, int column);
// Sorted, stable, by `column`.
void SortLoadRows(const model::TModelTables& model, std::vector<LoadListRow>& rows, int column);

// Deletes the loads (each named once).
void DeleteLoads(model::TModelTables& model, std::vector<LoadRef> loads);
// Appends a copy of each load at the end of its bar's list; where the copies are.
std::vector<LoadRef> DuplicateLoads(model::TModelTables& model, const std::vector<LoadRef>& loads);
// The multiplier typed: read with the kernel's parser (comma or point);
// none when the text is no number.
[[nodiscard]] std::optional<double> ParseMultiplier(const std::string& text);
// Whether some of the loads is linked to the schedule.
bool AnyLinked(const model::TModelTables& model, const std::vector<LoadRef>& loads);
// Both values times `factor`, the links dropped.
void MultiplyLoads(model::TModelTables& model, const std::vector<LoadRef>& loads, double factor);

}  // namespace framecalc::analysis

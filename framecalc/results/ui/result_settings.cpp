/*
 * Keeps the settings shared by the result windows and applies them to the model: the bar group
 * becomes the bar selection, and typed letters change the active load set. The panel texts are
 * built from the model's flags on each call, so nothing here has to be kept in step with them.
 */
#include "framecalc/results/ui/result_settings.h"

#include <algorithm>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/selection_text.h"
#include "framecalc/results/result_texts.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "framecalc/sections/section.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results {

// The single instance is made at the first call and returned by reference, so windows write
// straight into it.
ResultWindowSettings& ResultSettings() {
  static ResultWindowSettings settings;
  return settings;
}

void ResetResultSettings() {
  ResultWindowSettings& s = ResultSettings();
  // The force kind, side rules, material and reference level keep their values over a reset.
  s.MnoznikSkaliSil = s.MnoznikSkaliNaprezen = s.MnoznikSkaliReakcji = s.MnoznikSkaliPrzemieszczen = 1.0;
  s.GrupaPretowWynikow = "1-N";
}

void ApplyResultBarGroup() {
  std::string& text = ResultSettings().GrupaPretowWynikow;
  if (!model::SelectBarsByText(model::Model().BarCount, text)) {
    kernel::ShowMessageBox("Pręty", "Zła specyfikacja prętów.", kernel::kMbOk | kernel::kMbIconError);
    text = "1-n";
    static_cast<void>(model::SelectBarsByText(model::Model().BarCount, text));  // "1-n" always parses
  }
}

bool ToggleLoadGroupLetter(char letter, bool shift) {
  model::TModelTables& m = model::Model();
  if (m.SecondOrder != 0) return false;
  const char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 32) : letter;
  for (int i = 1; i <= std::min<int>(m.GroupCount, model::kMaxGroups); ++i) {
    const model::TGrupaObcRec& group = m.Group(i);
    if (group.Letter != upper) continue;
    // The bit number is the letter's place in the alphabet: 'A' (65) gives bit 1 and 'C' (67)
    // gives bit 3, the mask 8.
    const std::uint32_t bit = 1u << (upper - 64);
    if (!shift) {
      m.ActiveGroups ^= bit;
      return true;
    }
    const bool active = (m.ActiveGroups & bit) != 0;
    if (!active || group.Kind != model::kGroupPermanent || kernel::FloatSign(group.GammaMax - group.GammaMin) == 0) {
      return false;
    }
    m.MinFactorGroups ^= bit;
    return true;
  }
  return false;
}

std::string ResultLoadKindText() {
  const model::TModelTables& m = model::Model();
  return LoadKindText(m.DesignLoads != 0, m.LongTermPart != 0);
}

std::string ResultLoadCaseText() {
  const model::TModelTables& m = model::Model();
  return LoadCaseText(m.SelfWeight != 0, m.Settlements != 0, m.ActiveGroups != 0 ? model::ActiveGroupsText() : "");
}

std::string ResultTheoryText() {
  const model::TModelTables& m = model::Model();
  return TheoryText(m.SecondOrder != 0, m.Imperfections != 0);
}

bool ActiveSetAllowed() {
  const model::TModelTables& m = model::Model();
  // The count is capped at kMaxGroups so that the span stays within the range of groups the
  // program handles.
  return model::IsCombinationAllowed(
      m.ActiveGroups,
      std::span<const model::TGrupaObcRec>(m.GroupTable.data(), std::min<std::size_t>(m.GroupCount, model::kMaxGroups)),
      m.RelationTable);
}

}  // namespace framecalc::results

/*
 * Applies keystrokes from the group windows to a relation table and turns criteria and groups into
 * tab-separated rows. Relation edits reach only the editor's own copy, so the model keeps its
 * table until a caller takes Table() back. A diagonal cell (i, i) holds the state of group i
 * alone, and a cell with i < j holds how two groups combine. StoreCriterion, FillDefaultCriterion
 * and DeleteGroupLoads, by contrast, write straight into the model.
 */
#include "framecalc/analysis/group_edits.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "framecalc/analysis/combinations.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/model/load_groups.h"

namespace framecalc::analysis {

namespace {

constexpr std::uint16_t kTextRelationNever = 207;
constexpr std::uint16_t kTextRelationAlways = 208;
constexpr std::uint16_t kTextRelationExclude = 209;
constexpr std::uint16_t kTextRelationTogether = 210;
constexpr std::uint16_t kTextRelationIOnlyWithJ = 211;
constexpr std::uint16_t kTextRelationJOnlyWithI = 212;
constexpr std::uint16_t kTextSelfWeight = 204;
// GroupRow adds the group's Kind to this, so the kind texts must be numbered consecutively in the
// order of the Kind values.
constexpr std::uint16_t kTextGroupKindBase = 220;

// At most n characters: a cut in bytes could end inside a Polish letter.
std::string CutText(const std::string& text, std::size_t n) { return std::string(kernel::Utf8Prefix(text, n)); }

}  // namespace

// ---- Relations ----

RelationEditor::RelationEditor(const model::TRelationTable& table, int groups)
    : table_(table), groups_(std::clamp(groups, 0, model::kMaxGroups)) {}

// Groups count from 1 and the row stride is kMaxGroups whatever groups_ is, so a slot means the
// same cell in the copy and in the model's table: (1, 1) is slot 0, (2, 3) is slot kMaxGroups + 2.
std::size_t RelationEditor::Slot(int i, int j) {
  return static_cast<std::size_t>((i - 1) * model::kMaxGroups + (j - 1));
}

bool RelationEditor::ShowsArrow(int i, int j) const {
  const std::uint8_t c = Code(i, j);
  return i != j && Optional(i) && Optional(j) && (c == model::kRelationIOnlyWithJ || c == model::kRelationJOnlyWithI);
}

std::string RelationEditor::Caption(int i, int j) const {
  const std::uint8_t c = Code(i, j);
  if (i == j) return c == model::kRelationNever ? "W" : c == model::kRelationAlways ? "S" : "";
  // The dot hides the pair's code without erasing it; the old caption returns once both diagonal
  // cells are back to none.
  if (!Optional(i) || !Optional(j)) return kRelationDot;
  switch (c) {
    case model::kRelationExclude:
      return "x";
    case model::kRelationTogether:
      return "p";
    case model::kRelationIOnlyWithJ:
      return kRelationArrowLeft;
    case model::kRelationJOnlyWithI:
      return kRelationArrowUp;
    default:
      return "";
  }
}

void RelationEditor::Letter(int i, int j, char key) {
  // toupper is undefined for a negative char, hence the cast; '<' and '^' pass through unchanged.
  const char k = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
  if (i == j) {
    if (k == 'S') Set(i, j, model::kRelationAlways);
    if (k == 'W') Set(i, j, model::kRelationNever);
    return;
  }
  if (k == 'X') Set(i, j, model::kRelationExclude);
  if (k == 'P') Set(i, j, model::kRelationTogether);
  if (k == '<') Set(i, j, model::kRelationIOnlyWithJ);
  if (k == '^') Set(i, j, model::kRelationJOnlyWithI);
}

void RelationEditor::Cycle(int i, int j) {
  const std::uint8_t c = Code(i, j);
  if (i == j) {
    std::uint8_t next = static_cast<std::uint8_t>((c + 1) % 5);
    // The arrow codes 2 and 3 have no meaning for a single group, so the diagonal runs 4, 0, 1 and
    // back to 4, while pair cells step through all five codes.
    if (next == model::kRelationIOnlyWithJ) next = model::kRelationNone;
    Set(i, j, next);
    return;
  }
  if (!Optional(i) || !Optional(j)) return;
  Set(i, j, static_cast<std::uint8_t>((c + 1) % 5));
}

void RelationEditor::Clear(int i, int j) { Set(i, j, model::kRelationNone); }

// Starting q at max(j, p) stays in the upper triangle but includes diagonal cells. With 5 groups,
// (2, 4) clears columns 4 and 5 of rows 2 to 4 and then (5, 5), so groups 4 and 5 become optional
// while 2 and 3 keep their state.
void RelationEditor::ClearRegion(int i, int j) {
  for (int p = i; p <= groups_; ++p) {
    for (int q = std::max(j, p); q <= groups_; ++q) Set(p, q, model::kRelationNone);
  }
}

void RelationEditor::DiagonalFrom(int i, std::uint8_t code) {
  for (int p = i; p <= groups_; ++p) Set(p, p, code);
}

void RelationEditor::PairsFrom(int i, int j, std::uint8_t code) {
  for (int p = i; p <= groups_; ++p) {
    // Starts at p + 1 because a pair code must not land on the diagonal, where the same number is
    // read as a group's own state.
    for (int q = std::max(j, p + 1); q <= groups_; ++q) Set(p, q, code);
  }
}

bool RelationEditor::DiffersFrom(const model::TRelationTable& table) const {
  for (int i = 1; i <= groups_; ++i) {
    for (int j = i; j <= groups_; ++j) {
      if (table[Slot(i, j)] != table_[Slot(i, j)]) return true;
    }
  }
  return false;
}

std::string RelationDescription(const model::TModelTables& model, const RelationEditor& editor, int i, int j) {
  const std::uint8_t c = editor.Code(i, j);
  if (c == model::kRelationNone) return {};
  const std::string li(1, model.Group(i).Letter);
  const std::string lj(1, model.Group(j).Letter);
  if (i == j) return kernel::ResText(c == model::kRelationNever ? kTextRelationNever : kTextRelationAlways);
  switch (c) {
    case model::kRelationExclude:
      return li + "," + lj + "  " + kernel::ResText(kTextRelationExclude);
    case model::kRelationTogether:
      return li + "," + lj + "  " + kernel::ResText(kTextRelationTogether);
    case model::kRelationIOnlyWithJ:
      return li + "  " + kernel::ResText(kTextRelationIOnlyWithJ) + "  " + lj;
    // The letters swap places so that the dependent group is still named first.
    case model::kRelationJOnlyWithI:
      return lj + "  " + kernel::ResText(kTextRelationJOnlyWithI) + "  " + li;
    default:
      return {};
  }
}

// ---- Criteria ----

bool FillDefaultCriterion(model::TModelTables& model) {
  for (const model::LogKombRec& c : model.CombinationCriteria) {
    if (!c.Always.empty() || !c.Optional.empty()) return false;
  }
  model.CombinationCriteria[0].Optional =
      model::GroupLettersText(std::span<const model::TGrupaObcRec>(model.GroupTable.data(), model.GroupCount));
  return true;
}

bool StoreCriterion(model::TModelTables& model, int k, const std::string& always, const std::string& optional) {
  model::LogKombRec& c = model.CombinationCriteria.at(static_cast<std::size_t>(k - 1));
  // Must be taken before the assignments below. It compares the raw typed text, so "a+b" over a
  // stored "A+B" counts as a change although the stored text stays the same.
  const bool changed = always != c.Always || optional != c.Optional;
  c.Always = kernel::UpperStr(kernel::TrimStr(always));
  c.Optional = kernel::UpperStr(kernel::TrimStr(optional));
  return changed;
}

std::string CriterionLine(const model::TModelTables& model, int k) {
  const model::LogKombRec& c = model.CombinationCriteria.at(static_cast<std::size_t>(k - 1));
  return kernel::FloatToText(2, 0, k) + "\t" + CutText(c.Always, 25) + "\t" + c.Optional;
}

bool CriterionTextAccepted(const std::string& text, std::uint32_t usedGroups) {
  return CheckCriterionText(kernel::UpperStr(CutText(text, 255)), usedGroups);
}

// ---- The lists ----

std::vector<int> ScaledTabStops(const std::vector<int>& stops, int pixelsPerInch) {
  // At 120 ppi the scale is 1 - 24 / 384 = 0.9375: a stop of 40 gives 37.5 and becomes 38, one of
  // 24 gives 22.5 and becomes 22.
  const double scale = 1 - (pixelsPerInch - 96) / 384.0;
  std::vector<int> scaled;
  for (int s : stops) scaled.push_back(static_cast<int>(std::nearbyint(s * scale)));
  return scaled;
}

// ---- The group list ----

std::string SelfWeightRow(const model::TModelTables& model) {
  return kernel::ResText(kTextSelfWeight) + "\t\t\t" + kernel::FloatToTextRight(5, 2, model.SelfWeightFactor);
}

std::string GroupNameCut(const std::string& name) { return CutText(name, model::kMaxGroupNameLength); }

std::string GroupRow(const model::TGrupaObcRec& group) {
  // Letter, tab, colon and three spaces take 6 characters, so a full name of 26 and its closing
  // tab just fit in 33; a longer name would lose that tab and shift the columns after it.
  std::string row = CutText(std::string(1, group.Letter) + "\t:   " + group.Name + "\t", 33);
  row += kernel::ResText(static_cast<std::uint16_t>(kTextGroupKindBase + group.Kind));
  row += "\t\t" + kernel::FloatToTextRight(5, 2, group.GammaMax);
  if (group.Kind == model::kGroupPermanent) {
    row += "\t" + kernel::FloatToTextRight(5, 2, group.GammaMin);
  } else {
    row += "\t\t";
  }
  if (group.Kind == model::kGroupVariable) row += "\t" + kernel::FloatToTextRight(5, 2, group.LongTermFactor);
  return row;
}

void DeleteGroupLoads(model::TModelTables& model, char letter) {
  for (int n = 1; n <= model.BarCount; ++n) {
    model::TLoadList& loads = model.Bar(n).Loads;
    // Runs backwards because erase moves the later loads down, and those have already been
    // checked; testing before the decrement keeps the unsigned index from wrapping on an empty
    // list.
    for (std::size_t i = loads.size(); i-- > 0;) {
      if (loads[i].Group == letter) loads.erase(loads.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  model::NormalizeLoadGroups(model);
}

}  // namespace framecalc::analysis

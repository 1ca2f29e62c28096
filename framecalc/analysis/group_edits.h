#pragma once
// The group windows' rules without widgets: the relation table edited on a
// working copy that OK writes back, the combination criteria as the
// criteria list stores them, and the rows of the group list.
#include <cstdint>
#include <string>
#include <vector>

#include "framecalc/model/model_tables.h"

namespace framecalc::analysis {

// ---- Relations ----

// Captions of the relation cells; the arrows of codes 2 and 3 point at the
// group the row (column) group needs.
inline constexpr const char* kRelationArrowLeft = "\u2190";
inline constexpr const char* kRelationArrowUp = "\u2191";
inline constexpr const char* kRelationDot = "\u00b7";

class RelationEditor {
 public:
  // A working copy of the model's table for its first `groups` groups.
  RelationEditor(const model::TRelationTable& table, int groups);

  int Groups() const { return groups_; }
  std::uint8_t Code(int i, int j) const { return table_[Slot(i, j)]; }
  const model::TRelationTable& Table() const { return table_; }
  bool Optional(int i) const { return Code(i, i) == model::kRelationNone; }
  // The caption of a cell (i ≤ j) and whether it is one of the arrows.
  std::string Caption(int i, int j) const;
  bool ShowsArrow(int i, int j) const;

  // A letter key (either case: S, W, X, P, <, ^) on the cell.
  void Letter(int i, int j, char key);
  // Space or a double click.
  void Cycle(int i, int j);
  // Delete and Ctrl+Delete.
  void Clear(int i, int j);
  void ClearRegion(int i, int j);
  // Ctrl+S and Ctrl+W: the diagonal from i down.
  void DiagonalFrom(int i, std::uint8_t code);
  // Ctrl+P and Ctrl+X: the pair cells of the region.
  void PairsFrom(int i, int j, std::uint8_t code);

  // Whether the upper triangle differs from `table`.
  bool DiffersFrom(const model::TRelationTable& table) const;

 private:
  static std::size_t Slot(int i, int j);
  void Set(int i, int j, std::uint8_t code) { table_[Slot(i, j)] = code; }
  model::TRelationTable table_;
  int groups_;
};

// The description line of a cell's code: text number and the letters; empty for code 4.
std::string RelationDescription(const model::TModelTables& model, const RelationEditor& editor, int i, int j);

// ---- Criteria ----

// When all nine criteria are empty, criterion 1's optional text becomes
// the group letters joined by "+"; true then (the list posts 1127).
bool FillDefaultCriterion(model::TModelTables& model);
// The texts typed for criterion k (1..9) stored trimmed in upper case;
// true when a typed text differs from the stored one.
bool StoreCriterion(model::TModelTables& model, int k, const std::string& always, const std::string& optional);
// The criteria list's line of criterion k.
std::string CriterionLine(const model::TModelTables& model, int k);
// The criteria dialog's check of one text (upper-cased here).
bool CriterionTextAccepted(const std::string& text, std::uint32_t usedGroups);

// ---- The lists ----

// Tab stops in dialog units scaled by 1 - (ppi - 96) / 384, halves to even.
std::vector<int> ScaledTabStops(const std::vector<int>& stops, int pixelsPerInch);

// ---- The group list ----

// Row 0 (the self weight) and the row of group i.
std::string SelfWeightRow(const model::TModelTables& model);
std::string GroupRow(const model::TGrupaObcRec& group);
// A group name as the group dialog keeps it: at most 26 characters.
std::string GroupNameCut(const std::string& name);
// Deletes the loads of the group's letter from every bar, then the groups follow.
void DeleteGroupLoads(model::TModelTables& model, char letter);

}  // namespace framecalc::analysis

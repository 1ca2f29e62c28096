#pragma once
// What the envelope dialogs show over all load combinations: forces and
// stresses at a point of a bar and the displacements and reactions of a
// node, each value with the label of the combination that governs it.
// Plain values from the arrays given; nothing is written.
#include <array>
#include <optional>
#include <string>

#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"

namespace framecalc::results {

// Whether the combination results are valid and fit the model.
bool EnvelopeResultsUsable(const model::TModelTables& model, const model::TCombinationArrays& arrays);

// A value with its combination's label.
struct TEnvelopeValue {
  double Value = 0;
  std::string Label;
};

// One column of the forces dialog: M, T and N of the combination that
// governs the dialog's kind, with its two-line label. Shown[i] is false for
// the other kinds where the two stored points on either side of x come from
// different combinations.
struct TEnvelopeForceColumn {
  std::array<double, 3> Values{};
  std::array<bool, 3> Shown{};
  std::string Label;
};
// The maximum (index 0) and minimum (index 1) columns of `kind` (0 M, 1 T,
// 2 N) at x; none when the results are not usable or the bar has no stored
// point there.
std::optional<std::array<TEnvelopeForceColumn, 2>> EnvelopeForcesAtPoint(const model::TModelTables& model,
                                                                         const model::TCombinationArrays& arrays,
                                                                         int bar, double x, int side, int kind);

// The four stress rows at x (the largest and smallest stress at fibre 1,
// then at fibre 2), or none as above.
std::optional<std::array<TEnvelopeValue, 4>> EnvelopeStressesAtPoint(const model::TModelTables& model,
                                                                    const model::TCombinationArrays& arrays,
                                                                    int bar, double x, int side);

// The design strength Ro (MPa) of the material of the first profile of the
// bar's section, which turns a stress ratio into a stress; none for a
// section of several materials, or without a section or material.
std::optional<double> BarStrengthRo(const model::TModelTables& model, int bar);

// The reactions of one column of the node dialog: H, V, their resultant
// and M, with the two-line label.
struct TEnvelopeReactionColumn {
  double H = 0, V = 0, R = 0, M = 0;
  std::string Label;
};
// The node dialog for a reaction quantity (TReactionQuantity): the largest
// |ux|, |uy| and resultant displacement, none when the results are not
// usable or the node has no record; the reactions when the node is
// supported and has a reaction record, a column empty where the quantity
// has none (the minimum of the resultant).
struct TEnvelopeNodeResults {
  std::optional<std::array<TEnvelopeValue, 3>> Displacements;
  bool HasReactions = false;
  std::optional<TEnvelopeReactionColumn> Maximum, Minimum;
};
TEnvelopeNodeResults EnvelopeNodeResults(const model::TModelTables& model, const model::TCombinationArrays& arrays,
                                         int node, int quantity);

}  // namespace framecalc::results

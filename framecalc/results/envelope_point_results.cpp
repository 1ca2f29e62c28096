/*
 * Turns the stored combination results into labelled values for one point of a bar or one node.
 * The bar queries first pass EnvelopeResultsUsable, then let LocateEnvelopePoint find the interval
 * and interpolate between its two neighbouring points, forces and stresses each by their own
 * routine. The node query fills displacements and reactions separately, so one can be present
 * without the other. BarStrengthRo stands apart: it needs the section table but no combination
 * results.
 */
#include "framecalc/results/envelope_point_results.h"

#include <algorithm>
#include <cmath>

#include "framecalc/analysis/division_forces.h"
#include "framecalc/results/envelope_lookup.h"
#include "framecalc/results/result_texts.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::results {

bool EnvelopeResultsUsable(const model::TModelTables& model, const model::TCombinationArrays& arrays) {
  // Once this holds, the tables have one record for each bar and node and the interval counts add
  // up, which the lookups count on.
  return model.CombinationResultsValid != 0 && CombinationResultsFit(arrays, model.BarCount, model.NodeCount);
}

std::optional<std::array<TEnvelopeForceColumn, 2>> EnvelopeForcesAtPoint(const model::TModelTables& model,
                                                                         const model::TCombinationArrays& arrays,
                                                                         int bar, double x, int side, int kind) {
  if (!EnvelopeResultsUsable(model, arrays)) return std::nullopt;
  const auto at = LocateEnvelopePoint(arrays, bar, x, side);
  if (!at) return std::nullopt;
  // Clamped before use because kind selects both the row and the force that stays shown.
  kind = std::clamp(kind, 0, 2);
  const model::TKombPrzedzRec& rec = arrays.Przedz[static_cast<std::size_t>(at->Interval)];
  std::array<TEnvelopeForceColumn, 2> columns;
  for (int column = 0; column < 2; ++column) {
    TEnvelopeForceColumn& c = columns[static_cast<std::size_t>(column)];
    // Column 0 reads rows 0 to 2 and column 1 rows 3 to 5, so the minimum of T (kind 1) is row 4.
    const auto [entry, differ] =
        analysis::InterpolateBarForces(rec.Forces[static_cast<std::size_t>(kind + column * 3)], at->T, at->K);
    c.Values = entry.Values;
    // Between points of different combinations the accompanying forces would mix two load states,
    // so just the governing kind is shown; its envelope value still has a meaning there.
    for (int i = 0; i < 3; ++i) c.Shown[static_cast<std::size_t>(i)] = !differ || i == kind;
    c.Label = CombinationLabel(entry.Tag, true);
  }
  return columns;
}

std::optional<double> BarStrengthRo(const model::TModelTables& model, int bar) {
  if (bar < 1 || bar > model.BarCount) return std::nullopt;
  const sections::TPrzekroj* section = sections::SectionTable().Get(model.Bar(bar).SectionA);
  // Several materials have no single strength, and front() needs at least one profile.
  if (section == nullptr || section->MultiMaterial || section->Profiles.empty()) return std::nullopt;
  const sections::TMaterial* material = section->Profiles.front()->FMaterial;
  if (material == nullptr) return std::nullopt;
  return material->FRo;
}

std::optional<std::array<TEnvelopeValue, 4>> EnvelopeStressesAtPoint(const model::TModelTables& model,
                                                                    const model::TCombinationArrays& arrays,
                                                                    int bar, double x, int side) {
  if (!EnvelopeResultsUsable(model, arrays)) return std::nullopt;
  const auto at = LocateEnvelopePoint(arrays, bar, x, side);
  if (!at) return std::nullopt;
  const model::TKombPrzedzRec& rec = arrays.Przedz[static_cast<std::size_t>(at->Interval)];
  std::array<TEnvelopeValue, 4> rows;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    // Takes x as well as the located point, because the interpolation weights are distances from
    // Xk and not T.
    const model::TKombExtreme e = InterpolateStressEntry(rec.Stresses[row], *at, x);
    rows[row] = {e.Value, CombinationLabel(e.Tag, false)};
  }
  return rows;
}

TEnvelopeNodeResults EnvelopeNodeResults(const model::TModelTables& model, const model::TCombinationArrays& arrays,
                                         int node, int quantity) {
  TEnvelopeNodeResults r;
  // The node is checked on its own, since results that fit the model say nothing about the number
  // passed in.
  const bool fits = EnvelopeResultsUsable(model, arrays) && node >= 1 && node <= static_cast<int>(arrays.PrzemWz.size());
  if (fits) {
    const model::TKombPrzemWzRec& u = arrays.PrzemWz[static_cast<std::size_t>(node - 1)];
    r.Displacements = std::array<TEnvelopeValue, 3>{TEnvelopeValue{u.MaxAbsUx.Value, CombinationLabel(u.MaxAbsUx.Tag, false)},
                                                    TEnvelopeValue{u.MaxAbsUy.Value, CombinationLabel(u.MaxAbsUy.Tag, false)},
                                                    TEnvelopeValue{u.MaxTotal.Value, CombinationLabel(u.MaxTotal.Tag, false)}};
  }
  // A supported node without its record shows no reactions, as an
  // unsupported one does.
  const bool supported = node >= 1 && node <= model.NodeCount && model.Node(node).Support != nullptr;
  // Needs both a support and usable results; otherwise r goes back with whatever displacements it
  // already has and HasReactions false.
  const model::TKombReakRec* rec = supported && fits ? FindReactionRecord(arrays, node) : nullptr;
  if (rec == nullptr) return r;
  r.HasReactions = true;
  const auto column = [rec](int entry) -> std::optional<TEnvelopeReactionColumn> {
    // Must precede ReactionEntry, which would answer -1 with the largest resultant and fill the
    // minimum column of R.
    if (entry < 0) return std::nullopt;
    const model::TKombForce& f = ReactionEntry(*rec, entry);
    // R is worked out from this entry's own H and V, so H = 3 and V = -4 show 5 whichever quantity
    // was asked for.
    return TEnvelopeReactionColumn{f.Values[0], f.Values[1], std::hypot(f.Values[0], f.Values[1]), f.Values[2],
                                   CombinationLabel(f.Tag, true)};
  };
  const TReactionEntries entries = ChooseReactionEntries(*rec, quantity);
  r.Maximum = column(entries.Maximum);
  r.Minimum = column(entries.Minimum);
  return r;
}

}  // namespace framecalc::results

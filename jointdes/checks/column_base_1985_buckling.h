#pragma once
// The buckling coefficient of the 1985 column base's column, over the same
// link to framecalc as the 1998 base. The link that the program installs
// evaluates a kind-6 column when it also is a ColumnBucklingLinkPSo.
#include "jointdes/checks/column_base_buckling.h"

namespace jointdes::checks {

class TPolaczPSo;

class ColumnBucklingLinkPSo {
 public:
  virtual ~ColumnBucklingLinkPSo() = default;
  // The buckling coefficients of the base's column in its principal axes.
  virtual ColumnSlenderness EvaluatePSo(const TPolaczPSo& base) = 0;
};

// LoadColumnBucklingData: BucklingMoment cleared, then for a column not in
// tension the buckling lengths from framecalc and BucklingFactor from the
// coefficients. A column in tension keeps its previous factor. A failed
// conversation shows its text and the check goes on without buckling
// lengths for this run; the program keeps running.
void LoadColumnBucklingData(TPolaczPSo& base, ColumnBucklingLink& link, ColumnBucklingLinkPSo& evaluator);
// With the context's link when it serves kind 6; else only the moment is cleared.
void LoadColumnBaseDataPSo(TPolaczPSo& base, const KindContext& context);

}  // namespace jointdes::checks

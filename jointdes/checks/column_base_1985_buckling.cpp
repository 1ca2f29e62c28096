/*
 * Clears the 1985 base's buckling moment and refreshes its factor through one link object in two
 * roles: LoadColumnBaseDataPSo casts it to the evaluator, then LoadColumnBucklingData requests the
 * lengths before evaluating, so a failed request leaves the previous factor.
 */
#include "jointdes/checks/column_base_1985_buckling.h"

#include "jointdes/checks/column_base_1985.h"
#include "jointdes/checks/kind_context.h"

namespace jointdes::checks {

void LoadColumnBucklingData(TPolaczPSo& base, ColumnBucklingLink& link, ColumnBucklingLinkPSo& evaluator) {
  base.BucklingMoment = 0;
  if (base.N1 > 0) return;  // in tension the factor stays as it was
  if (!RequestColumnBucklingLengths(link)) return;
  base.BucklingFactor = BaseBucklingFactor(evaluator.EvaluatePSo(base));
}

void LoadColumnBaseDataPSo(TPolaczPSo& base, const KindContext& context) {
  ColumnBucklingLink* link = context.BucklingLink;
  auto* evaluator = dynamic_cast<ColumnBucklingLinkPSo*>(link);
  if (link != nullptr && evaluator != nullptr) {
    LoadColumnBucklingData(base, *link, *evaluator);
  } else {
    base.BucklingMoment = 0;
  }
}

}  // namespace jointdes::checks

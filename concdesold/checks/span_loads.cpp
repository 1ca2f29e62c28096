/*
 * Scans the loads of one bar and stops at the first one in an active group that acts between the
 * bar's ends, judging each load kind by its own position and intensity rule.
 */
#include "concdesold/checks/span_loads.h"

#include "framecalc/kernel/float_text.h"
#include "framecalc/model/model_tables.h"

namespace concdesold {

bool HasSpanLoads(const framecalc::model::TPretRec& rec, std::uint32_t activeGroups) {
  namespace fm = framecalc::model;
  using framecalc::kernel::FloatSign;
  for (const fm::TObcPretaRec& load : rec.Loads) {
    if (!fm::GroupSetHas(activeGroups, load.Group)) continue;
    switch (load.Kind) {
      case fm::kLoadForce:
        // Both position tests are strict, so a point load at 0 or at the bar's length is passed
        // over.
        if (FloatSign(load.P1) != 0 && FloatSign(load.Ao) > 0 && FloatSign(load.Ao - rec.Length) < 0) return true;
        break;
      case fm::kLoadDistributed:
      case fm::kLoadDistributedX:
      case fm::kLoadDistributedY:
        if ((FloatSign(load.P1) != 0 || FloatSign(load.P2) != 0) && FloatSign(load.Bo - load.Ao) != 0) return true;
        break;
      case fm::kLoadTrapezoid:
        // Rises from end A and falls to end B: it always spans the bar.
        if (FloatSign(load.P1) != 0 && rec.Length > 0) return true;
        break;
      default:
        break;
    }
  }
  return false;
}

}  // namespace concdesold

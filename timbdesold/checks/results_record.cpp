/*
 * Keeps one results record and one warning number for the whole process; the first non-zero
 * warning stands until ResetCheckState clears both.
 */
#include "timbdesold/checks/results_record.h"

namespace timbdesold {

TWynikiDrewna& CurrentResults() {
  static TWynikiDrewna results;
  return results;
}

int& DesignWarning() {
  static int warning = 0;
  return warning;
}

void SetDesignWarning(int number) {
  if (DesignWarning() == 0) DesignWarning() = number;
}

void ResetCheckState() {
  CurrentResults() = TWynikiDrewna{};
  DesignWarning() = 0;
}

}  // namespace timbdesold

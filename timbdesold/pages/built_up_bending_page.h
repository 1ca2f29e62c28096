#pragma once
// The bending page of built-up members (kinds 15 to 24): the reduced second
// moments and the web and flange stresses of both directions, and the four
// conditions by kind (" < " at the limit on the page).
#include <string>

#include "timbdesold/checks/results_record.h"
#include "timbdesold/data/design_record.h"

namespace timbdesold::pages {

struct BuiltUpBendingConditions {
  std::string Web, Flange, Middle, SecondMiddle;  // items 401 to 404
  const char* MiddleLimit = "=Rdt m";              // labels 122 and 132
};

// value, " < " when at most the limit, else " > ", then the limit.
std::string BuiltUpConditionText(double value, double limit, int digits);

BuiltUpBendingConditions BuiltUpBendingConditionsOf(int kind, const TDaneDrewna& record,
                                                    const TWynikiDrewna& results, int digits);

}  // namespace timbdesold::pages

#pragma once
// The bending page of built-up members (kinds 15 to 24): the reduced second
// moments and the web and flange stresses of both directions, and the four
// conditions by kind (" < " at the limit on the page).
#include <string>

#include "timbdesold/checks/results_record.h"
#include "timbdesold/model/design_record.h"
#include "timbdesold/report/formula_pictures.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace timbdesold::pages {

struct BuiltUpBendingConditions {
  std::string Web, Flange, Middle, SecondMiddle;  // items 401 to 404
  const char* MiddleLimit = "=Rdt m";              // labels 122 and 132
};

// value, " < " when at most the limit, else " > ", then the limit.
std::string BuiltUpConditionText(double value, double limit, int digits);

BuiltUpBendingConditions BuiltUpBendingConditionsOf(int kind, const TDaneDrewna& record,
                                                    const TWynikiDrewna& results, int digits);

// The least connector spacing s1: 20·d while tmin/d is at most 5, falling
// linearly to 15·d at 10, 15·d beyond; tmin is the thinnest solid part.
double LeastConnectorSpacing(double d, double tmin);
// The smallest height or width over the section's solid parts (no opening).
double ThinnestSolidPart(const framecalc::sections::TPrzekroj& section);

struct BuiltUpBendingChapter {
  double LengthM = 0;
  int Digits = 3;
};
// Fills the "<7>" block (" > " at the limit in the report).
void WriteBuiltUpBendingChapter(std::string& text, const framecalc::sections::TPrzekroj& section,
                                const TDaneDrewna& record, const TWynikiDrewna& results,
                                const BuiltUpBendingChapter& data, const report::PictureContext& pictures);

}  // namespace timbdesold::pages

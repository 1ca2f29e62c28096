#pragma once
// The shear page: τ about each axis against Rdv·m (" < " at equality on
// the page, " > " in the report), the resultant of a solid section, the
// delamination force of groups I and II, and the shear chapter.
#include <string>

#include "timbdesold/checks/results_record.h"
#include "timbdesold/model/design_record.h"
#include "timbdesold/report/formula_pictures.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace timbdesold::pages {

// value, " < " when at most the limit, else " > ", then the limit.
std::string ShearConditionText(double value, double limit, int digits);

// The connectors' capacity per length F1/e1 (N/mm); nothing without a
// spacing (an unbounded limit).
std::string DelaminationConditionText(double fv, double f1, double e1, int digits);

// The lever of a built-up member's outer part in the web stress, cm: half the
// second part's depth plus γ times its distance from the centroid; 0 for a
// solid section.
double BuiltUpShearArm(const framecalc::sections::TPrzekroj& section, const TWynikiDrewna& results);

struct ShearChapter {
  double LengthM = 0;
  int Digits = 3;
};
// Fills the "<10>" block.
void WriteShearChapter(std::string& text, const framecalc::sections::TPrzekroj& section, const TDaneDrewna& record,
                       const TWynikiDrewna& results, const ShearChapter& data, const report::PictureContext& pictures);

}  // namespace timbdesold::pages

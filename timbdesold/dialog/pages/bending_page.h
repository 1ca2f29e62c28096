#pragma once
// The bending page of a single solid profile: whether lateral stability
// must be checked for the section's proportions, the conditions as the
// page shows them (" < " at equality) and the bending chapter (" > " at
// equality).
#include <string>

#include "timbdesold/checks/results_record.h"
#include "timbdesold/model/design_record.h"
#include "timbdesold/report/formula_pictures.h"

namespace timbdesold::pages {

// Bent about x with 4·b < h, or about y with 4·h < b (b and h in mm): a
// section exactly four times as deep as wide needs no stability check.
bool StabilityApplies(bool bendingX, bool bendingY, double b, double h);

// σ, " < " when it is at most the limit, else " > ", then the limit, both
// with the digit count.
std::string BendingConditionText(double sigma, double limit, int digits);

struct BendingChapter {
  double LengthM = 0;
  int Digits = 3;
};
// Fills the "<6>" block from the check's own depth and width; the
// governing timber of the results gives m, Rdm and the moduli of
// elasticity.
void WriteBendingChapter(std::string& text, const TDaneDrewna& record, const TWynikiDrewna& results,
                         const BendingChapter& data, const report::PictureContext& pictures);

}  // namespace timbdesold::pages

#pragma once
// The tension page: the condition σt against m·Rdt as the page shows it
// (" < " at equality) and the tension chapter (" > " at equality).
#include <string>

#include "timbdesold/checks/results_record.h"
#include "timbdesold/model/design_record.h"
#include "timbdesold/report/formula_pictures.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace timbdesold::pages {

// σt, " < " when it is at most the limit, else " > ", then the limit.
std::string TensionConditionText(double sigmaT, double limit, int digits);

struct TensionChapter {
  double LengthM = 0;
  int Digits = 3;
};
// Fills the "<5>" block; the governing timber of the results gives m, Rdt
// and Rdm.
void WriteTensionChapter(std::string& text, const framecalc::sections::TPrzekroj& section, const TDaneDrewna& record,
                         const TWynikiDrewna& results, const TensionChapter& data,
                         const report::PictureContext& pictures);

}  // namespace timbdesold::pages

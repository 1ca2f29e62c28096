#pragma once
// The compression page: areas, buckling lengths, slendernesses and buckling
// factors of both directions, the two conditions against m·Rdc (" < " at
// equality on the page, " > " in the report), and the compression chapter
// of a single section ("8") or a built-up member ("8z").
#include <string>

#include "timbdesold/checks/results_record.h"
#include "timbdesold/model/design_record.h"
#include "timbdesold/report/formula_pictures.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace timbdesold::pages {

// The page's and the report's key: "8" for one rectangle or round, else
// "8z".
std::string CompressionLabel(const TWynikiDrewna& results);

// σ, " < " when it is at most the limit, else " > ", then the limit.
std::string CompressionConditionText(double sigma, double limit, int digits);

// One buckling direction of the check: the first is the section's x axis
// only when the principal axes are the profile's own.
struct BucklingDirection {
  double Lc = 0, LambdaC = 0, LambdaRed = 0, Kw = 0, KE = 0, N2 = 0, Ired = 0;
};
BucklingDirection FirstDirection(const TWynikiDrewna& results);
BucklingDirection SecondDirection(const TWynikiDrewna& results);

// The built-up member's gross inertia about the first direction, with the
// third part's own inertia (kinds 19, 20) and its Steiner term (kind 20), cm⁴.
double BuiltUpBucklingInertia(const framecalc::sections::TPrzekroj& section, bool axesAligned);

// m₃ of a battened member: 2 for kinds 21 and 23, else 3.
int BattenBranchFactor(int kind);

struct CompressionChapter {
  double LengthM = 0;
  int Digits = 3;
};
// Fills the "<8>" or "<8z>" block.
void WriteCompressionChapter(std::string& text, const framecalc::sections::TPrzekroj& section,
                             const TDaneDrewna& record, const TWynikiDrewna& results, const CompressionChapter& data,
                             const report::PictureContext& pictures);

}  // namespace timbdesold::pages

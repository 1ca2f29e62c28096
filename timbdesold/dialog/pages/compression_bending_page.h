#pragma once
// The compression-with-bending page: the buckling factors of the section's
// x and y directions, the conditions against m·Rdc (" > " at equality on
// the page and in the report) and the compression-with-bending chapter.
#include <string>

#include "timbdesold/checks/results_record.h"
#include "timbdesold/model/design_record.h"
#include "timbdesold/report/formula_pictures.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace timbdesold::pages {

// The check works in its first and second buckling directions; the first
// is the section's x axis only when the principal axes are the profile's
// own.
struct DirectionValues {
  double Kw = 0, KE = 0, Lambda = 0;
};
struct SectionDirections {
  DirectionValues X, Y;
};
SectionDirections DirectionsOf(const TWynikiDrewna& results);

// σ, " < " when it is below the limit, else " > ", then the limit, both
// with the digit count.
std::string CompressionBendingConditionText(double sigma, double limit, int digits);

// m and Rdc of the governing timber (1 and 0 without one).
struct CompressionLimits {
  double m = 1, Rdc = 0, Rdm = 0, Rc = 0;
};
CompressionLimits CompressionLimitsOf(const TDaneDrewna& record, const TWynikiDrewna& results);

struct CompressionBendingChapter {
  double LengthM = 0;
  int Digits = 3;
};
// Fills the "<9>" block. The fields of a bending direction that is absent
// ("$ex$", "$n4x$", "$rx$" and their y twins) stay empty.
void WriteCompressionBendingChapter(std::string& text, const framecalc::sections::TPrzekroj& section,
                                    const TDaneDrewna& record, const TWynikiDrewna& results,
                                    const CompressionBendingChapter& data, const report::PictureContext& pictures);

}  // namespace timbdesold::pages

#pragma once
// The material page: the service conditions the user sets (the moisture
// content and the curvature ratio as typed values), the factor k as the
// page shows it, and the service-conditions chapter with one block of
// design values per timber of the section.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "timbdesold/model/design_record.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace timbdesold::pages {

// The moisture content typed (%): its magnitude, a whole number in 15..23;
// nothing when it equals the stored value.
std::optional<double> TypedMoistureContent(double typed, double stored);
// The curvature ratio typed: its magnitude, a whole number, 0 for a
// straight member or at least 125; nothing when it equals the stored value.
std::optional<double> TypedCurvatureRatio(double typed, double stored);

// "0,85*" or "1,00*" by the moisture class, "0,80=" or "1,00=" by the
// raised temperature, then k itself: "0,85*0,80=0,68".
std::string FactorKText(const TDaneDrewna& record);

// Copies the body of "<*Material ... *>" before "$Materialy" once for each
// filled body, in order: `fill(body)` fills one copy. A text without
// "<*Material ", without its "*>" or without "$Materialy" stays as it is.
void RepeatBlock(std::string& text, std::string_view marker, std::string_view insertBefore,
                 const std::vector<std::function<void(std::string&)>>& fill);

// Fills the "<1>" block for the record and the section's timbers.
void WriteMaterialChapter(std::string& text, const framecalc::sections::TPrzekroj& section,
                          const TDaneDrewna& record);

}  // namespace timbdesold::pages

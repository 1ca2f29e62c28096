#pragma once
// The internal-forces page: the active load groups as letters, the extreme
// normal stresses at the point, the perpendicular loads as typed, and the
// forces chapter.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "timbdesold/checks/results_record.h"
#include "timbdesold/model/design_record.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace timbdesold::pages {

// The letters A to X of the active groups, each in lower case when the
// group is also taken with its minimum factor; group n is bit n (A = 1).
std::string LoadGroupText(std::uint32_t active, std::uint32_t minFactor);

// σt (the larger) and σc (the smaller) of the two extreme fibre stresses,
// MPa, under the forces of the results record.
std::pair<double, double> ExtremeStresses(const framecalc::sections::TPrzekroj& section, const TWynikiDrewna& w);

// Ma, Mb and q typed: the number with its sign; γ typed: its magnitude.
// Nothing when the stored value stays.
std::optional<double> TypedPerpendicularLoad(double typed, double stored);
std::optional<double> TypedLoadFactor(double typed, double stored);

struct ForcesChapter {
  std::uint32_t Active = 0, MinFactor = 0;
  double Length = 0;  // m
  int Digits = 3;     // the options' decimals of forces
};
// Fills the "<2>" block.
void WriteForcesChapter(std::string& text, const framecalc::sections::TPrzekroj& section, const TDaneDrewna& record,
                        const TWynikiDrewna& results, const ForcesChapter& data);

}  // namespace timbdesold::pages

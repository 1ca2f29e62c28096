#pragma once
// Captions the 1984-code design dialog writes on itself, free of widgets.
#include <cstdint>
#include <string>

#include "rcdesign/model/design_section.h"

namespace concdesold {

// Text 802, " wersja ", major.minor of the version word, " - ", text 275
// and the bar number right-aligned in 4.
std::string DesignDialogCaption84(std::uint16_t version, std::int32_t bar);
// Text 830 and the letters A to X of the active groups (bit n: letter n,
// A = 1), in lower case when the group is also in the second set.
std::string LoadButtonCaption84(const rcdesign::LoadSetPair& groups);
// Text 851, the concrete's class, three blanks, text 852, the steel's grade.
std::string MaterialsCaption84(const std::string& concrete, const std::string& steel);
// Button 148: text 822 on panels 6 and 7 (where it is disabled), else
// 821 + the diagram kind.
std::string DiagramButtonCaption(int kind, int panel);
bool DiagramButtonEnabled(int panel);
// Text 876 and x with 3 decimals in 8, the title of the group dialog's
// combinations.
std::string CombinationsTitle(double x);

}  // namespace concdesold

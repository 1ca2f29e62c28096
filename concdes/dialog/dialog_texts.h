#pragma once
// Captions the design dialog writes on itself, free of widgets.
#include <cstdint>
#include <string>

namespace rcdesign {
struct LoadSetPair;
}

namespace concdes {

// Text 830 and the letters A to X of the first set (bit n: letter n, A = 1),
// in lower case when the group is also in the second set.
std::string LoadButtonCaption(const rcdesign::LoadSetPair& groups);
// The load groups are fixed while the envelope governs the shown panel.
bool LoadButtonEnabled(bool envelopeMode, bool combinationResults, int panel);
// Text 802, " wersja ", major.minor, " - ", text 275 and the bar (width 4).
std::string DesignDialogCaption(std::uint16_t version, std::int32_t bar);
// Text 851, the concrete, three blanks, text 852, the main steel.
std::string MaterialsCaption(const std::string& concrete, const std::string& steel);

}  // namespace concdes

#pragma once
// designpages: the check-page base of the design dialogs, shared by
// steeldes, concdes, concdesold, timbdes and timbdesold.
//
// Rules every check page of a design dialog keeps, free of widgets: the
// colour and weight of its texts, when an edit counts as a change, and the
// list search the pages' callers use.
#include <cstdint>
#include <string_view>
#include <vector>

#include "designkernel/list_routines.h"

namespace designpages {

// A colour as the pages draw it (red, green, blue).
struct TextColour {
  std::uint8_t R = 0, G = 0, B = 0;
  bool WindowText = false;  // the system's window-text colour, not R, G, B
  bool operator==(const TextColour&) const = default;
};

inline constexpr int kFirstResultTag = 401;
inline constexpr int kLastBoldResultTag = 499;

// Texts tagged up to 400 in the window-text colour; result texts above 400
// blue (0, 0, 192) when they hold "<" (a check that holds), red otherwise.
TextColour ResultTextColour(int tag, std::string_view text);
// Result texts 401 to 499 are bold.
bool ResultTextBold(int tag);

// A page's inputs are tagged 200 to 299; while disabled they are drawn in
// black on light grey, so that a value the page holds fixed stays legible.
inline constexpr int kFirstInputTag = 200;
inline constexpr int kLastInputTag = 299;
inline constexpr TextColour kDisabledInputText{.R = 0, .G = 0, .B = 0};
inline constexpr TextColour kDisabledInputBackground{.R = 192, .G = 192, .B = 192};
bool PageInputTag(int tag);

// An edit's new value counts only when it differs from the stored one by
// more than FloatSign's tolerance.
bool EditValueChanged(double entered, double stored);

using designkernel::FindLastInList;

}  // namespace designpages

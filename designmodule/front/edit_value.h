#pragma once
// What a number edit of the design form takes when the focus leaves it:
// the number its text gives when that lies in the edit's range; otherwise
// the value it held before, with the kit's message for the user: its
// number-format message for a text that is no number, its range message for
// a number outside the range. A typo never reaches the design data and
// never ends the program.
#include <string>

namespace designmodule {

struct TEditCheck {
  bool Ok = false;
  double Value = 0;
  std::string Message;  // when not Ok
  bool BadFormat = false;  // the text is no number: an error, not a warning
};

// An upper bound at or above this is none: its range message reads
// "<min;∞)".
inline constexpr double kNoUpperBound = 1e300;

TEditCheck CheckEditText(const std::string& text, double min, double max, double old);
TEditCheck CheckIntEditText(const std::string& text, int min, int max, int old);

}  // namespace designmodule

#pragma once
// What a number edit of the design form takes when the focus leaves it:
// the number its text gives when that lies in the edit's range; otherwise
// the value it held before, with the kit's range message for the user. A
// typo never reaches the design data and never ends the program.
#include <string>

namespace timbdes {

struct TEditCheck {
  bool Ok = false;
  double Value = 0;
  std::string Message;  // when not Ok
};

TEditCheck CheckEditText(const std::string& text, double min, double max, double old);
TEditCheck CheckIntEditText(const std::string& text, int min, int max, int old);

}  // namespace timbdes

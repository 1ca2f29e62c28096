#pragma once
// The ranges of the wind form's typed inputs, and what leaving an input
// does with its text: a number outside the range is brought to the bound
// with the range message, a text that is no number is refused.
#include <optional>
#include <string>
#include <string_view>

namespace loadcat::wind {

// The message of a text that is no number.
inline constexpr const char* kBadNumberText = "Zły format liczby.";

// The number of a typed text (a decimal comma or point, an exponent), or
// none when the whole text is not one.
[[nodiscard]] std::optional<double> ParseInputNumber(std::string_view text);

// The value of a calculator box's text: a number, or arithmetic without
// units ("2*6+0,5") worked out by the engineering calculator; none when it
// is neither.
[[nodiscard]] std::optional<double> EvaluateInputText(std::string_view text);

// Whether the control is one of the form's typed calculator boxes.
[[nodiscard]] bool IsCalculatorBox(std::string_view control);

struct EditLimit {
  double Min = 0;
  double Max = 1e30;
  bool Whole = false;  // a whole number (the bay count)
};

// The limit of the input with this control name ("edtB", "edtN", ...);
// none for an input without one.
std::optional<EditLimit> FindEditLimit(std::string_view control);

// `value` within the limit.
double WithinLimit(double value, const EditLimit& limit);

struct EditExit {
  bool Accepted = true;  // the text stands as typed
  double Value = 0;      // the value the input keeps
  std::string Message;   // shown when not accepted; empty when arithmetic
                         // was worked out to a value within the range
};

// The check made when the focus leaves the input. An empty text reads 0;
// arithmetic is worked out (the input then shows its value). A text that is
// neither gives 0, or the lower bound when 0 is outside
// the range, with "Zły format liczby."; a number outside the range gives
// the nearer bound with "Wartość poza zakresem <min;max>".
EditExit CheckEditExit(std::string_view text, const EditLimit& limit);

}  // namespace loadcat::wind

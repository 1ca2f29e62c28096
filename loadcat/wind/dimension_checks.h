#pragma once
// The ordered dimension rules of each construction type: the first rule
// that fails gives its message, the input to correct and focus, and the
// suggested value.
#include <optional>
#include <string>

#include "loadcat/wind/wind_model.h"

namespace loadcat::wind {

inline constexpr const char* kDimensionCaption = "Błąd w danych";

struct DimensionFailure {
  std::string Message;
  WindControl Control = WindControl::None;
  double Value = 0;
};

// The first failing rule of the current type; none when all hold.
[[nodiscard]] std::optional<DimensionFailure> FindDimensionFailure(const WindModel& m);
// Writes the suggested value into the model as the input's change would:
// dimensions through SetB/SetH/SetL, the others followed by the coefficients.
void ApplyCorrection(WindModel& m, const DimensionFailure& failure);
// True when every rule holds; otherwise with `correct` the suggested value
// is applied and `failure` (when given) receives the rule's result.
[[nodiscard]] bool CheckDimensions(WindModel& m, bool correct, DimensionFailure* failure = nullptr);
// The silent correction when a type is chosen: at most ten rounds.
void CorrectDimensionsSilently(WindModel& m);

}  // namespace loadcat::wind

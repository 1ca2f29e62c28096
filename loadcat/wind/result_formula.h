#pragma once
// The result formula of the construction type ("qk * Ce * C * ß") and the
// same text with the numbers of the model put in, which becomes the load's
// characteristic expression.
#include <optional>
#include <string>

#include "loadcat/wind/wind_model.h"

namespace loadcat::wind {

// Formula and head of the current type into the model; a type outside the
// table keeps the previous ones.
void UpdateResultFormula(WindModel& m);
// The formula with the numbers put in, as the displays show them.
std::string ResultFormulaText(const WindModel& m);
// The value of that text, from the same shown numbers; none while a
// coefficient has no value.
std::optional<double> ResultFormulaValue(const WindModel& m);
// " = 0,45 [kN/m2]": the value label under the formula (empty without a value).
std::string ResultValueLabel(const WindModel& m);

// What OK must refuse after the dimension checks: a gust factor that is not
// positive, a coefficient without a value. Empty when the load may be stored.
std::string AcceptanceError(const WindModel& m);

}  // namespace loadcat::wind

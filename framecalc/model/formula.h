#pragma once
// Formulas of the structure templates: + - * / and brackets over decimal
// numbers and dimension names, evaluated by rewriting the text.
#include <string>
#include <vector>

namespace framecalc::model {

// A dimension as formulas see it: its name and its value in metres.
struct FormulaDimension {
  std::string Name;
  double Value = 0;
};

// The formula's value over the dimensions (a name stands for the first
// dimension of that name in list order). After an error (division by 0, a
// piece that is no number, an empty formula) it shows "Błąd wymiarów" with
// the failing piece and returns 0.
double EvaluateFormula(const std::string& text, const std::vector<FormulaDimension>& dimensions);

// Display units of the generator: 1 metres, 2 centimetres, 3 millimetres.
// Other codes leave factor and decimals as they are.
void UnitScale(int unit, double& factor, int& decimals);
// "m", "cm", "mm"; empty for other codes.
std::string UnitLabel(int unit);

}  // namespace framecalc::model

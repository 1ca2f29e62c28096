/*
 * Turns the model into a result formula, first with symbols, then with numbers, and works out its
 * value. KindOf sorts the construction types into a few formula shapes, and the other steps branch
 * on that shape. UpdateResultFormula stores the symbolic text in the model, and ResultFormulaText
 * replaces the symbols in it, so the stored formula must be renewed after the type, surface or
 * deciding dimensions change. The value is reached in two ways: directly from the rounded numbers,
 * or by running the finished text through the calculator for the label with its unit.
 */
#include "loadcat/wind/result_formula.h"

#include <cmath>
#include <cstdio>

#include "framecalc/kernel/float_text.h"
#include "loadcat/calc/eng_calc.h"
#include "loadcat/wind/coefficients.h"
#include "loadcat/wind/number_text.h"
#include "loadcat/wind/pressure_rules.h"

namespace loadcat::wind {

namespace {

// Replaces the first match and is case sensitive; a missing symbol leaves the text as it was. The
// callers depend on the order of calls, since a short symbol can also match inside a longer one.
void ReplaceFirst(std::string& text, const std::string& symbol, const std::string& by) {
  const auto at = text.find(symbol);
  if (at != std::string::npos) text.replace(at, symbol.size(), by);
}

std::string Num(double v) { return FormatNumber(v, "0.00#"); }
// Must use the same pattern as Num, or the value would no longer match the printed formula.
double Shown(double v) { return RoundAsShown(v, "0.00#"); }

// A negative Cw gets its own brackets so that two signs do not meet: Cz = 0.7 and Cw = -0.2 read
// 0.70 - (-0.20).
std::string CzMinusCw(const WindModel& m) {
  if (m.Cw >= 0) return "(" + Num(m.Cz) + " - " + Num(m.Cw) + ")";
  return "(" + Num(m.Cz) + " - (" + Num(m.Cw) + "))";
}

std::string Bracketed(double v) { return v < 0 ? "(" + Num(v) + ")" : Num(v); }

enum class FormulaKind { Pressure, Cylinder, Lattice, PlateLH, PlateLh, Element, Flag, None };

FormulaKind KindOf(const WindModel& m) {
  switch (m.TypeId) {
    case 100: case 210: case 220: case 230: case 240: case 250: case 300: case 500: case 700: case 1040:
    case 1050: case 410: case 420: case 920: case 930:
      return FormulaKind::Pressure;
    case 600: return m.SurfaceIndex == 3 ? FormulaKind::Cylinder : FormulaKind::Pressure;
    case 810: case 820: case 830: case 840: return FormulaKind::Lattice;
    case 910:
      if (m.SurfaceIndex == 0) return FormulaKind::Pressure;
      // The plate formula takes the smaller of F and H: with F = 3 and H = 5 it uses h, which is
      // filled from F.
      return m.F >= m.H ? FormulaKind::PlateLH : FormulaKind::PlateLh;
    case 1010: case 1020: return FormulaKind::Element;
    case 1030: return FormulaKind::Flag;
    default: return FormulaKind::None;
  }
}

// The coefficient C of the pressure formula: text and shown value.
std::pair<std::string, double> PressureC(const WindModel& m) {
  // Types that return here have one coefficient; the others, and type 300 on surface 0, fall
  // through to the difference of Cz and Cw.
  switch (m.TypeId) {
    case 300:
      if (m.SurfaceIndex != 0) return {Num(m.Ct), Shown(m.Ct)};
      break;
    case 410: case 420: case 920: return {Bracketed(m.Cp), Shown(m.Cp)};
    case 910: return {Num(m.Cp), Shown(m.Cp)};
    case 930: return {Num(m.Cx), Shown(m.Cx)};
    default: break;
  }
  // Both terms are rounded before the subtraction, as they stand in the text; rounding the
  // difference could give another last digit.
  return {CzMinusCw(m), Shown(m.Cz) - Shown(m.Cw)};
}

}  // namespace

void UpdateResultFormula(WindModel& m) {
  switch (KindOf(m)) {
    case FormulaKind::Pressure: m.FormulaHead = "pk = "; m.Formula = "qk * Ce * C * ß"; break;
    case FormulaKind::Cylinder:
      m.FormulaHead = "Pk = ";
      // Built piece by piece: gcc 12 takes the temporary of a chained + for an overflow.
      m.Formula = "0";
      m.Formula += framecalc::kernel::kDecimalSeparator;
      m.Formula += "785 * D^2 * (pw - Cz * qk * Ce * ß)";
      break;
    case FormulaKind::Lattice: m.FormulaHead = "Pk = "; m.Formula = "qk * Ce * Cx * F * ß"; break;
    case FormulaKind::PlateLH: m.FormulaHead = "Pk = "; m.Formula = "qk * Ce * Cp * ß * L * H"; break;
    case FormulaKind::PlateLh: m.FormulaHead = "Pk = "; m.Formula = "qk * Ce * Cp * ß * L * h"; break;
    case FormulaKind::Element: m.FormulaHead = "pk = "; m.Formula = "qk * Ce * Cx * ß * d"; break;
    case FormulaKind::Flag: m.FormulaHead = "Pk = "; m.Formula = "qk * Ce * Cx * ß * l * h"; break;
    // The earlier head and formula stay in the model.
    case FormulaKind::None: break;
  }
}

std::string ResultFormulaText(const WindModel& m) {
  std::string t = m.Formula;
  // The shared symbols go first. In the pressure formula a search for C would otherwise hit the C
  // of Ce.
  ReplaceFirst(t, "qk", Num(m.Qk) + " [kN/m2]");
  ReplaceFirst(t, "Ce", Num(m.Ce));
  ReplaceFirst(t, "ß", Num(m.Beta));
  switch (KindOf(m)) {
    case FormulaKind::Pressure: ReplaceFirst(t, "C", PressureC(m).first); break;
    case FormulaKind::Cylinder:
      ReplaceFirst(t, "Cz", "(" + Num(m.Cz) + ")");
      ReplaceFirst(t, "pw", FormatNumber(m.Pw, "0.##") + " [kN/m2]");
      // D is filled from m.L. The brackets make the square apply to the number together with its
      // unit.
      ReplaceFirst(t, "D", "(" + FormatNumber(m.L, "0.##") + " [m])");
      break;
    case FormulaKind::Lattice:
      ReplaceFirst(t, "F", FormatNumber(m.FF, "0.00##") + " [m2]");
      ReplaceFirst(t, "Cx", Num(m.Cx));
      break;
    case FormulaKind::PlateLH:
    case FormulaKind::PlateLh:
      ReplaceFirst(t, "Cp", Num(m.Cp));
      ReplaceFirst(t, "L", Num(m.L) + " [m]");
      if (KindOf(m) == FormulaKind::PlateLH) ReplaceFirst(t, "H", Num(m.H) + " [m]");
      else ReplaceFirst(t, "h", Num(m.F) + " [m]");
      break;
    case FormulaKind::Element:
      ReplaceFirst(t, "Cx", Num(m.Cx));
      ReplaceFirst(t, "d", FormatNumber(m.D, "0.00##") + " [m]");
      break;
    case FormulaKind::Flag:
      // Without a coefficient the symbol stays, so the expression has no value.
      if (m.CxValid) ReplaceFirst(t, "Cx", Bracketed(m.Cx));
      // The units put in so far contain neither l nor h, so these searches reach the symbols
      // themselves.
      ReplaceFirst(t, "l", Num(m.B2) + " [m]");
      ReplaceFirst(t, "h", Num(m.H2) + " [m]");
      break;
    case FormulaKind::None: break;
  }
  return t;
}

std::optional<double> ResultFormulaValue(const WindModel& m) {
  // The factor common to the formulas, from rounded numbers: qk 0.35, Ce 1 and ß 1.8 give 0.63,
  // and a C of 0.9 then gives 0.567.
  const double base = Shown(m.Qk) * Shown(m.Ce) * Shown(m.Beta);
  switch (KindOf(m)) {
    case FormulaKind::Pressure: return base * PressureC(m).second;
    case FormulaKind::Cylinder: {
      const double D = RoundAsShown(m.L, "0.##");
      // The wind part is subtracted from pw, so a negative Cz increases the force. L = 4, pw = 1,
      // Cz = -0.8 and a base of 0.63 give 12.56 * 1.504, about 18.89.
      return 0.785 * D * D * (RoundAsShown(m.Pw, "0.##") - Shown(m.Cz) * base);
    }
    case FormulaKind::Lattice: return base * Shown(m.Cx) * RoundAsShown(m.FF, "0.00##");
    case FormulaKind::PlateLH: return base * Shown(m.Cp) * Shown(m.L) * Shown(m.H);
    case FormulaKind::PlateLh: return base * Shown(m.Cp) * Shown(m.L) * Shown(m.F);
    case FormulaKind::Element: return base * Shown(m.Cx) * RoundAsShown(m.D, "0.00##");
    case FormulaKind::Flag:
      // Matches the text, where Cx is left as a symbol in this case.
      if (!m.CxValid) return std::nullopt;
      return base * Shown(m.Cx) * Shown(m.B2) * Shown(m.H2);
    case FormulaKind::None: return std::nullopt;
  }
  return std::nullopt;
}

std::string ResultValueLabel(const WindModel& m) {
  if (KindOf(m) == FormulaKind::None) return {};
  // The calculator works out the formula as shown, with its unit: a line
  // load of a member comes out in kN/m, a force in kN.
  TQelEngCalc calc;
  calc.Calculate(ResultFormulaText(m));
  // A text that the calculator cannot work out gives an empty label instead of a number.
  if (calc.Status != 0) return {};
  char buf[64];
  // Two decimals are shown, so 0.567 becomes 0.57. The separator is swapped before the unit is
  // added, which leaves the unit's own characters alone.
  std::snprintf(buf, sizeof buf, " = %4.2f ", calc.Value);
  std::string text = buf;
  for (char& c : text)
    if (c == '.') c = framecalc::kernel::kDecimalSeparator;
  for (char c : calc.UnitText)
    if (c != '^') text += c;
  return text;
}

std::string AcceptanceError(const WindModel& m) {
  // ComputeGustFactor stores 0 when it fails, so this one test covers a failed formula. It comes
  // first and hides a missing Cx until ß is valid.
  if (m.Beta <= 0) return kBetaFailure;
  if (m.TypeId == 1030 && !m.CxValid) return kFlagFailure;
  return {};
}

}  // namespace loadcat::wind

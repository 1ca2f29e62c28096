#pragma once
// The engineering calculator (TQelEngCalc): numbers with a decimal comma or
// point, + - * / ^, brackets, and units in square brackets after a number
// ("0,25 [kN/m2]") built from kN, m, °C and rad with *, / and integer
// powers. Products and quotients combine units; a sum of unlike units is an
// error.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace loadcat {

// Error codes and their texts.
inline constexpr int kCalcErrorNone = 0;
inline constexpr int kCalcErrorSyntax = 1;    // "Błędne wyrażenie"
inline constexpr int kCalcErrorBrackets = 2;  // "Niezgodnosc nawiasow"
inline constexpr int kCalcErrorUnknown = 3;   // "Nieznana zmienna lub funkcja"
const char* CalcErrorText(int code);

// A unit: its symbol and the exponents of kN, m, °C and rad. As a record:
// the symbol as a length-prefixed string in bytes 0 to 15, then the four
// exponents as signed bytes at 16, 17, 18 and 19.
struct TSIUnit {
  std::string Symbol;
  std::array<std::int8_t, 4> Exp{};  // kN, m, °C, rad
  std::array<std::uint8_t, 20> Bytes() const;
  bool operator==(const TSIUnit&) const = default;
};

// The unit table's code of a unit: 20·e(°C) + 10·e(kN) + e(m).
int UnitCode(const TSIUnit& u);
// framecalc's unit number (0 to 10) for a unit code, the lower number when
// two share it; -1 when none has it.
int UnitIdFromCode(int code);
// The symbol of unit number `id` ("kN/m2"), empty when unknown.
const char* UnitSymbol(int id);

class TQelEngCalc {
 public:
  // When not quiet, a syntax error also goes to this sink (a message box in
  // the windows).
  bool Quiet = true;
  std::function<void(const std::string&)> ShowMessage;

  // Resets the state and evaluates `formula` (UTF-8) with units.
  void Calculate(const std::string& formula);

  int ErrorPos = -1;  // characters from the start; -1 without a syntax error
  int ErrorLen = 0;
  int ErrorCode = kCalcErrorNone;
  int Status = -1;  // 0 when a value was computed
  double Value = 0;
  bool HasUnit = false;
  TSIUnit SI;
  std::string UnitText;  // "[kN/m2]", empty without a unit
};

// The value of arithmetic without units ("2*6 + 0,5"), blanks ignored;
// none for a text that is empty, has a unit or does not evaluate.
std::optional<double> CalculateBareNumber(std::string_view text);

}  // namespace loadcat

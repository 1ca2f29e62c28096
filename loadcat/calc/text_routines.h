#pragma once
// Text routines of the load forms. The decimal separator is always the
// comma, whatever the process locale says.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace loadcat {

inline constexpr char kDecimalSeparator = ',';
inline constexpr const char* kPozSelfReference = "Błąd! W funkcji Poz() powołano się na bieżacą pozycję.";

// Every "." and "," becomes the decimal separator.
std::string FixDecimalSeparator(const std::string& text);
// "," and "." both mark decimals; 0 when the text is not a number.
double TextToReal(const std::string& text);
// One blank around the binary operators + - * /, none inside brackets or
// around "^", one blank before a unit bracket; trimmed.
std::string FormatExprSpacing(const std::string& text);
// The number of characters before the (n+1)-th non-blank one (the text's
// length when it has no more).
int PosAfterNonBlanks(const std::string& text, int n);
// `text` with `oldText` replaced by `newText`, matching ignoring case and
// blanks; `newText` alone when the fragment is not there.
std::string ReplaceIgnoringCaseAndBlanks(const std::string& text, const std::string& oldText,
                                         const std::string& newText);

// Poz(...) references: stored as load IDs ("Poz(17)"), shown as positions
// ("Poz(1. 2.)"). `toPos` = true turns IDs into positions; references that
// cannot be translated stay as they are.
std::string TranslatePozReferences(const std::string& formula, bool toPos,
                                   const std::function<std::optional<std::string>(std::int64_t)>& idToPos,
                                   const std::function<std::optional<std::int64_t>(const std::string&)>& posToId);

// Each Poz(ID) replaced by "(value [unit])" of that load. A reference to
// `currentId` gives the self-reference error text in `error`.
struct PozValue {
  double value = 0;
  std::string unit;  // symbol, e.g. "kN/m2"
};
struct ExpandResult {
  std::string text;
  std::string error;
};
[[nodiscard]] ExpandResult ExpandPozValues(const std::string& formula, std::int64_t currentId,
                                           const std::function<std::optional<PozValue>(std::int64_t)>& valueOf);

// A real in the forms' style: shortest exact digits, decimal comma.
std::string FormatReal(double v);

// A value in a display format such as ",0.00#": a leading "," groups
// thousands with a space; the zeros after the point are the decimals always
// shown, the "#" the further ones shown when not zero; decimal comma.
std::string FormatDisplay(double v, const std::string& format);

// Bits 0 to 31 of a 32-bit set; bit numbers of 32 and above: false /
// the set unchanged.
bool IsBitSet(std::uint32_t set, int bit);
std::uint32_t SetBit(std::uint32_t set, int bit, bool value);

}  // namespace loadcat

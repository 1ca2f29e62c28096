/*
 * Evaluates a formula by rewriting its text until only signed products of plain numbers are left.
 * Names are replaced by their values first, then each innermost bracket pair by its result, and
 * what remains goes from Sum to Product to Number. Values travel back through the text as decimal
 * strings, so ValueText must write only what Number can read. A failing piece does not stop the
 * work: it counts as 0, the error is remembered, and EvaluateFormula shows it at the end.
 */
#include "framecalc/model/formula.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/text_cursor.h"

namespace framecalc::model {
namespace {

constexpr std::uint16_t kTextDimensionError = 2200;  // "Błąd wymiarów"
constexpr std::uint16_t kTextFormulaError = 2201;    // "Błąd w wyrażeniu formuły"

// Letters, digits, '_' and every byte of a non-ASCII character continue a name.
bool IsNameChar(char c) {
  // Where char is signed, bytes from 0x80 up would be negative and fail the last comparison
  // without this cast.
  const auto u = static_cast<unsigned char>(c);
  return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u >= 0x80;
}

// The shortest text that reads back as exactly the same double, in plain
// fixed notation, since the number rule cannot read a signed exponent.
std::string ValueText(double value) {
  if (value == 0) value = 0;  // no "-0"
  // Fixed notation can take over 300 characters (1e308 alone has 309 digits), hence the large
  // buffer.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return "?";
  return std::string(buffer, result.ptr);
}

// Holds the state of one evaluation. The error flag is never reset, so each formula needs an
// evaluator of its own, and the dimension list must outlive it because only a reference is kept.
class FormulaEvaluator {
 public:
  explicit FormulaEvaluator(const std::vector<FormulaDimension>& dimensions) : dimensions_(dimensions) {}

  double Evaluate(const std::string& formula) {
    // Names go first, while blanks and '_' are still in the text; after the next step a name
    // containing either could no longer match.
    std::string text = ReplaceNames(formula);
    std::erase_if(text, [](char c) { return c == ' ' || c == ';' || c == '_'; });
    if (!text.empty() && text.back() == ',') text.pop_back();
    for (char& c : text)
      if (c == ',') c = '.';

    std::size_t first;
    // Each pass turns one '(' into a number without brackets, so the loop ends. "2*(3+4)" becomes
    // "2*7" and then gives 14.
    while ((first = text.find('(')) != std::string::npos) {
      // The last '(' before the first ')' that follows it: an innermost pair.
      std::size_t open = first;
      std::size_t close = std::string::npos;
      for (std::size_t i = first + 1; i < text.size(); ++i) {
        if (text[i] == '(') open = i;
        if (text[i] == ')') {
          close = i;
          break;
        }
      }
      if (close == std::string::npos) {
        // Without a closing bracket the '(' itself becomes "0", and Sum of an empty text records
        // the error.
        text.replace(open, 1, ValueText(Sum("")));
      } else {
        text.replace(open, close - open + 1, ValueText(Sum(text.substr(open + 1, close - open - 1))));
      }
    }
    // A stray ')' is still in the text here and makes Number fail on the piece that holds it.
    const double value = Sum(text);
    return error_ ? 0 : value;
  }

  bool Failed() const { return error_; }
  const std::string& ErrorText() const { return errorText_; }

 private:
  // Whole names only: a name is not found inside a longer name or number.
  std::string ReplaceNames(const std::string& text) const {
    // Values go to a separate string and are not scanned again, so a value's digits cannot match
    // another name.
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
      bool replaced = false;
      for (const FormulaDimension& dimension : dimensions_) {
        const std::string_view name = kernel::TrimFieldBlanks(dimension.Name);
        if (name.empty() || text.compare(i, name.size(), name) != 0) continue;
        const std::size_t end = i + name.size();
        // An edge blocks the match only when both sides of it are name characters. With a
        // dimension "h", "2*h" is replaced but "2h" stays and later fails as a number.
        if (i > 0 && IsNameChar(text[i - 1]) && IsNameChar(name.front())) continue;
        if (end < text.size() && IsNameChar(text[end]) && IsNameChar(name.back())) continue;
        out += ValueText(dimension.Value);
        i = end;
        replaced = true;
        break;
      }
      if (!replaced) out += text[i++];
    }
    return out;
  }

  // A later failure overwrites an earlier one, so the message shows the last failing piece.
  void Fail(std::string piece) {
    error_ = true;
    errorText_ = std::move(piece);
  }

  // Moves a minus that follows op to the nearest sign before it, or to the front if there is none,
  // because Sum would otherwise split the term there. "5+2*-3" becomes "5-2*3", and "2*-3" becomes
  // "-2*3".
  static void FlipSignsAfter(std::string& text, char op) {
    const char pair[] = {op, '-', '\0'};
    std::size_t at;
    while ((at = text.find(pair)) != std::string::npos) {
      text.erase(at + 1, 1);
      const std::size_t sign = at == 0 ? std::string::npos : text.find_last_of("+-", at - 1);
      if (sign == std::string::npos) {
        text.insert(0, 1, '-');
      } else {
        text[sign] = text[sign] == '+' ? '-' : '+';
      }
    }
  }

  double Sum(std::string text) {
    // Sign pairs arise when a negative value replaces a name or bracket. Repeating until nothing
    // changes also resolves longer runs: "3---2" becomes "3+-2", then "3-2".
    for (bool changed = true; changed;) {
      changed = false;
      std::size_t at;
      if ((at = text.find("--")) != std::string::npos) {
        text.replace(at, 2, "+");
        changed = true;
      }
      if ((at = text.find("-+")) != std::string::npos) {
        text.erase(at + 1, 1);
        changed = true;
      }
      if ((at = text.find("+-")) != std::string::npos) {
        text.erase(at, 1);
        changed = true;
      }
      if ((at = text.find("++")) != std::string::npos) {
        text.erase(at, 1);
        changed = true;
      }
    }
    FlipSignsAfter(text, '*');
    FlipSignsAfter(text, '/');
    // Product overwrites the first character of its term, so every term must begin with a sign. An
    // empty text becomes "+", whose empty factor fails in Number.
    if (text.empty() || (text[0] != '+' && text[0] != '-')) text.insert(0, 1, '+');

    double value = 0;
    std::size_t start = 0;
    while (start < text.size()) {
      // The search starts behind the term's own sign; otherwise it would find that sign again and
      // never advance.
      std::size_t next = text.find_first_of("+-", start + 1);
      if (next == std::string::npos) next = text.size();
      value += Product(text.substr(start, next - start));
      start = next;
    }
    return value;
  }

  double Product(std::string term) {
    double value = term[0] == '-' ? -1 : 1;
    // The sign is already in value, so its place can hold the operator of the first factor. "-6/3"
    // becomes "*6/3" with value -1, which gives -6 and then -2.
    term[0] = '*';
    std::size_t start = 0;
    while (start < term.size()) {
      std::size_t next = term.find_first_of("*/", start + 1);
      if (next == std::string::npos) next = term.size();
      const double factor = Number(term.substr(start + 1, next - start - 1));
      if (term[start] == '*') {
        value *= factor;
      } else if (factor == 0) {
        value = 0;
        Fail(term.substr(start));
      } else {
        value /= factor;
      }
      start = next;
    }
    return value;
  }

  // [sign] digits [. digits] [E|e [sign] digits]; "5.", ".5" and "." count.
  double Number(const std::string& text) {
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t mantissa = i;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
      if (text[i] >= '0' && text[i] <= '9') {
        digits = true;
      } else if (text[i] == '.' && !point) {
        point = true;
      } else {
        break;
      }
    }
    bool ok = digits || point;
    if (ok && i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
      ++i;
      if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
      const std::size_t exponent = i;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
      ok = i > exponent;
    }
    if (!ok || i != text.size()) {
      Fail(text);
      return 0;
    }
    if (!digits) return 0;  // a lone point
    double value = 0;
    // std::from_chars accepts no leading '+', so it starts behind the sign, which is applied at
    // the end. A number out of range, such as 1e400, is reported as an error.
    const char* begin = text.data() + mantissa;
    const auto result = std::from_chars(begin, text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
      Fail(text);
      return 0;
    }
    return negative ? -value : value;
  }

  const std::vector<FormulaDimension>& dimensions_;
  bool error_ = false;
  std::string errorText_;
};

}  // namespace

double EvaluateFormula(const std::string& text, const std::vector<FormulaDimension>& dimensions) {
  FormulaEvaluator evaluator(dimensions);
  const double value = evaluator.Evaluate(text);
  if (!evaluator.Failed()) return value;
  kernel::ShowMessageBox(kernel::ResText2(kTextDimensionError),
                         kernel::ResText(kTextFormulaError) + " (" + evaluator.ErrorText() + ")",
                         kernel::kMbOk | kernel::kMbIconError);
  return 0;
}

// The factor is the number of display units in a metre: 1.25 m times 100 shows as 125.0 cm. The
// decimals match it so that the last place is one millimetre in all three units. Callers set both
// outputs beforehand, as an unknown code writes neither.
void UnitScale(int unit, double& factor, int& decimals) {
  switch (unit) {
    case 1:
      factor = 1;
      decimals = 3;
      break;
    case 2:
      factor = 100;
      decimals = 1;
      break;
    case 3:
      factor = 1000;
      decimals = 0;
      break;
    default:
      break;
  }
}

std::string UnitLabel(int unit) {
  switch (unit) {
    case 1:
      return "m";
    case 2:
      return "cm";
    case 3:
      return "mm";
    default:
      return {};
  }
}

}  // namespace framecalc::model

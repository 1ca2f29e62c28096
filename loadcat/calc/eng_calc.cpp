/*
 * Evaluates a formula of numbers, brackets, + - * / ^ and units in square brackets, carrying
 * exponents of kN, m, °C and rad along with the value. Calculate decodes the text and hands it to
 * a recursive-descent parser, in which sums call products, products call powers, and those call
 * signs and then numbers or brackets. A failing step records its error and returns nothing, which
 * ends the whole parse. Calculate then copies the result or the error into its public fields. One
 * table of unit rows serves the conversions between exponents, symbols, codes and unit numbers.
 */
#include "loadcat/calc/eng_calc.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/cp1250.h"

namespace loadcat {

namespace {

using Exps = std::array<std::int8_t, 4>;

// Exponents are in the order kN, m, °C, rad: 5 kN/m2 is v = 5 with e = {1, -2, 0, 0}.
struct CalcQuantity {
  double v = 0;
  Exps e{};
};

// pos and len count code points of the decoded formula, not UTF-8 bytes.
struct CalcError {
  int code;
  int pos;
  int len;
};

// Unit rows: framecalc's unit number, symbol and exponents.
struct UnitRow {
  int id;
  const char* symbol;
  Exps e;
};
// Lookups take the first match, so order matters: kN and kNm/m have equal exponents, and {1, 0, 0,
// 0} resolves to kN, number 6.
constexpr UnitRow kUnitRows[] = {
    {0, "-", {0, 0, 0, 0}},      {1, "rad", {0, 0, 0, 1}},   {2, "m", {0, 1, 0, 0}},
    {3, "kN/m3", {1, -3, 0, 0}}, {4, "kN/m2", {1, -2, 0, 0}}, {5, "kN/m", {1, -1, 0, 0}},
    {6, "kN", {1, 0, 0, 0}},     {7, "kNm/m", {1, 0, 0, 0}},  {8, "kNm", {1, 1, 0, 0}},
    {9, "°C/m", {0, -1, 1, 0}},  {10, "°C", {0, 0, 1, 0}},
};

// Uses the table's spelling if there is one, else builds a fraction: {1, -4, 0, 0} gives "kN/m4"
// and {0, -2, 0, 0} gives "1/m2". All-zero exponents skip row 0 and end as "-".
std::string Symbol(const Exps& e) {
  for (const UnitRow& r : kUnitRows)
    if (r.e == e && r.id != 0) return r.symbol;
  static const char* const names[] = {"kN", "m", "°C", "rad"};
  std::string num;
  std::string den;
  for (std::size_t i = 0; i < 4; ++i) {
    if (e[i] == 0) continue;
    std::string& side = e[i] > 0 ? num : den;
    if (!side.empty()) side += "*";
    side += names[i];
    const int p = std::abs(e[i]);
    if (p != 1) side += std::to_string(p);
  }
  if (num.empty() && den.empty()) return "-";
  if (num.empty()) num = "1";
  return den.empty() ? num : num + "/" + den;
}

// Good for one formula: the read position and the recorded error are never reset.
class CalcParser {
 public:
  explicit CalcParser(std::u32string s) : s_(std::move(s)) {}

  std::optional<CalcQuantity> Run() {
    // Brackets first: an unbalanced one is reported where it stands.
    std::vector<int> open;
    for (int i = 0; i < static_cast<int>(s_.size()); ++i) {
      if (s_[i] == U'(') open.push_back(i);
      if (s_[i] == U')') {
        if (open.empty()) return Fail(kCalcErrorBrackets, i, 1);
        open.pop_back();
      }
    }
    if (!open.empty()) return Fail(kCalcErrorBrackets, open.back(), 1);
    auto q = Expr();
    if (!q) return std::nullopt;
    Skip();
    // Expr stops at the first character it cannot use, so leftovers are an error: "1.2.3" reads
    // 1.2 and fails at position 3.
    if (p_ < s_.size()) return Fail(kCalcErrorSyntax, static_cast<int>(p_), 1);
    return q;
  }

  CalcError error{kCalcErrorNone, -1, 0};
  bool hasUnit = false;

 private:
  std::nullopt_t Fail(int code, int pos, int len) {
    // The first error wins, so a caller further up cannot replace the position nearest the cause.
    if (error.code == kCalcErrorNone) error = {code, pos, len};
    return std::nullopt;
  }
  void Skip() {
    while (p_ < s_.size() && (s_[p_] == U' ' || s_[p_] == U'\t')) ++p_;
  }
  // Moves past blanks for good, so a Pos() taken right afterwards points at the returned
  // character. Gives 0 at the end of the text.
  char32_t Peek() {
    Skip();
    return p_ < s_.size() ? s_[p_] : 0;
  }
  int Pos() const { return static_cast<int>(p_); }
  int FailLen() const { return p_ < s_.size() ? 1 : 0; }

  std::optional<CalcQuantity> Expr() {
    auto a = Term();
    if (!a) return std::nullopt;
    for (char32_t c = Peek(); c == U'+' || c == U'-'; c = Peek()) {
      const int at = Pos();
      ++p_;
      auto b = Term();
      if (!b) return std::nullopt;
      // Both sides need equal exponents: "2[m]+3" fails, marked at the plus sign, position 4.
      if (a->e != b->e) return Fail(kCalcErrorSyntax, at, 1);
      a->v = c == U'+' ? a->v + b->v : a->v - b->v;
    }
    return a;
  }

  std::optional<CalcQuantity> Term() {
    auto a = Power();
    if (!a) return std::nullopt;
    for (char32_t c = Peek(); c == U'*' || c == U'/'; c = Peek()) {
      const int at = Pos();
      ++p_;
      auto b = Power();
      if (!b) return std::nullopt;
      for (std::size_t i = 0; i < 4; ++i)
        a->e[i] = static_cast<std::int8_t>(c == U'*' ? a->e[i] + b->e[i] : a->e[i] - b->e[i]);
      if (c == U'/' && b->v == 0) return Fail(kCalcErrorSyntax, at, 1);
      a->v = c == U'*' ? a->v * b->v : a->v / b->v;
    }
    return a;
  }

  // Recursing for the exponent makes ^ group from the right: 2^3^2 is 2^9 = 512. The base comes
  // from Unary, which has already applied its sign.
  std::optional<CalcQuantity> Power() {
    auto a = Unary();
    if (!a) return std::nullopt;
    if (Peek() == U'^') {
      const int at = Pos();
      ++p_;
      auto b = Power();
      if (!b) return std::nullopt;
      const bool integral = std::floor(b->v) == b->v;
      // The exponent must be a pure number, and a whole one if the base has a unit: 4^0.5 is 2,
      // but 4[m]^0.5 fails.
      if (b->e != Exps{} || (a->e != Exps{} && !integral)) return Fail(kCalcErrorSyntax, at, 1);
      for (auto& x : a->e) x = static_cast<std::int8_t>(x * static_cast<int>(b->v));
      a->v = std::pow(a->v, b->v);
    }
    return a;
  }

  std::optional<CalcQuantity> Unary() {
    const char32_t c = Peek();
    if (c == U'-' || c == U'+') {
      ++p_;
      auto a = Unary();
      if (a && c == U'-') a->v = -a->v;
      return a;
    }
    return Primary();
  }

  std::optional<CalcQuantity> Primary() {
    const char32_t c = Peek();
    std::optional<CalcQuantity> q;
    if (c == U'(') {
      ++p_;
      q = Expr();
      if (!q) return std::nullopt;
      // Run has already matched the brackets, so this catches other stray text inside them, such
      // as the 3 in "(2 3)".
      if (Peek() != U')') return Fail(kCalcErrorSyntax, Pos(), FailLen());
      ++p_;
    } else if ((c >= U'0' && c <= U'9') || c == U',' || c == U'.') {
      q = Number();
      if (!q) return std::nullopt;
    } else if (IsLetter(c)) {
      const int at = Pos();
      while (p_ < s_.size() && (IsLetter(s_[p_]) || (s_[p_] >= U'0' && s_[p_] <= U'9'))) ++p_;
      // No variables or functions are known, so a name is read to its end only to mark all of it.
      return Fail(kCalcErrorUnknown, at, Pos() - at);
    } else {
      return Fail(kCalcErrorSyntax, Pos(), FailLen());
    }
    if (Peek() == U'[') {
      auto u = Unit();
      if (!u) return std::nullopt;
      // Exponents are added, so a unit after a bracket multiplies what is inside: "(2[m])[m]" is 2
      // m2.
      for (std::size_t i = 0; i < 4; ++i) q->e[i] = static_cast<std::int8_t>(q->e[i] + (*u)[i]);
    }
    return q;
  }

  static bool IsLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'°' || c > 127; }

  // Comma and point both serve as the decimal sign. A second one ends the number and is left for
  // the caller.
  std::optional<CalcQuantity> Number() {
    const std::size_t start = p_;
    std::string text;
    bool point = false;
    while (p_ < s_.size()) {
      const char32_t c = s_[p_];
      if (c >= U'0' && c <= U'9') {
        text += static_cast<char>(c);
      } else if ((c == U',' || c == U'.') && !point) {
        point = true;
        text += '.';
      } else {
        break;
      }
      ++p_;
    }
    if (text == ".") return Fail(kCalcErrorSyntax, static_cast<int>(start), 1);
    return CalcQuantity{std::strtod(text.c_str(), nullptr), {}};
  }

  // "[" unit "]": names joined by * and /, each with an optional power
  // ("m2", "m^2", "m^-1").
  std::optional<Exps> Unit() {
    const int open = Pos();
    ++p_;
    // Set even for "[-]", which leaves the exponents at zero but still counts as a unit given.
    hasUnit = true;
    Exps e{};
    int sign = 1;
    for (;;) {
      Skip();
      const int at = Pos();
      std::u32string name;
      while (p_ < s_.size() && IsLetter(s_[p_])) name += s_[p_++];
      if (name.empty()) {
        if (Peek() == U'-' && sign == 1 && e == Exps{}) {  // "[-]"
          ++p_;
        } else {
          return Fail(kCalcErrorSyntax, Pos(), FailLen());
        }
      } else {
        Exps base{};
        if (name == U"kN") base = {1, 0, 0, 0};
        else if (name == U"kNm") base = {1, 1, 0, 0};
        else if (name == U"m") base = {0, 1, 0, 0};
        else if (name == U"°C") base = {0, 0, 1, 0};
        else if (name == U"rad") base = {0, 0, 0, 1};
        else return Fail(kCalcErrorUnknown, at, static_cast<int>(name.size()));
        int power = 1;
        if (p_ < s_.size() && s_[p_] == U'^') ++p_;
        int psign = 1;
        if (p_ < s_.size() && s_[p_] == U'-') {
          psign = -1;
          ++p_;
        }
        if (p_ < s_.size() && s_[p_] >= U'0' && s_[p_] <= U'9') {
          power = 0;
          while (p_ < s_.size() && s_[p_] >= U'0' && s_[p_] <= U'9') power = power * 10 + static_cast<int>(s_[p_++] - U'0');
        }
        // `sign` comes from the * or / before the name and `psign` from its own power, so in
        // "kN/m2" the m gets -1 * 1 * 2 = -2.
        for (std::size_t i = 0; i < 4; ++i) e[i] = static_cast<std::int8_t>(e[i] + sign * psign * power * base[i]);
      }
      const char32_t c = Peek();
      if (c == U']') {
        ++p_;
        return e;
      }
      // A slash covers just the next name: "kN/m*rad" has rad above the line.
      if (c == U'*') sign = 1;
      else if (c == U'/') sign = -1;
      else return Fail(c == 0 ? kCalcErrorBrackets : kCalcErrorSyntax, c == 0 ? open : Pos(), 1);
      ++p_;
    }
  }

  std::u32string s_;
  std::size_t p_ = 0;
};

std::u32string Decode(const std::string& utf8) {
  std::u32string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) out += platform::DecodeUtf8(utf8, pos);
  return out;
}

}  // namespace

const char* CalcErrorText(int code) {
  switch (code) {
    case kCalcErrorSyntax: return "Błędne wyrażenie";
    case kCalcErrorBrackets: return "Niezgodnosc nawiasow";
    case kCalcErrorUnknown: return "Nieznana zmienna lub funkcja";
    default: return "";
  }
}

// Layout: a length byte, up to 15 characters in CP1250, then the four exponents from offset 16 as
// signed bytes, so -3 is stored as 0xFD.
std::array<std::uint8_t, 20> TSIUnit::Bytes() const {
  std::array<std::uint8_t, 20> b{};
  std::string s = platform::Utf8ToCp1250(Symbol);
  if (s.size() > 15) s.resize(15);
  b[0] = static_cast<std::uint8_t>(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) b[1 + i] = static_cast<std::uint8_t>(s[i]);
  for (std::size_t i = 0; i < 4; ++i) b[16 + i] = static_cast<std::uint8_t>(Exp[i]);
  return b;
}

// Packs the exponents into one number: kN/m3 gives 10 - 3 = 7 and °C/m gives 20 - 1 = 19. The rad
// exponent does not enter.
int UnitCode(const TSIUnit& u) { return 20 * u.Exp[2] + 10 * u.Exp[0] + u.Exp[1]; }

// Codes can coincide, and the first row wins: 10 gives kN (6), and 0 gives "-" (0), although rad
// has code 0 too.
int UnitIdFromCode(int code) {
  for (const UnitRow& r : kUnitRows)
    if (20 * r.e[2] + 10 * r.e[0] + r.e[1] == code) return r.id;
  return -1;
}

const char* UnitSymbol(int id) {
  for (const UnitRow& r : kUnitRows)
    if (r.id == id) return r.symbol;
  return "";
}

// Clears the results first, so nothing of an earlier formula survives a failure: Status stays -1
// and Value 0. The message is shown only if Quiet is off and a handler is set.
void TQelEngCalc::Calculate(const std::string& formula) {
  ErrorPos = -1;
  ErrorLen = 0;
  ErrorCode = kCalcErrorNone;
  Status = -1;
  Value = 0;
  HasUnit = false;
  SI = {};
  UnitText.clear();
  CalcParser parser(Decode(formula));
  const std::optional<CalcQuantity> q = parser.Run();
  if (!q) {
    ErrorCode = parser.error.code != kCalcErrorNone ? parser.error.code : kCalcErrorSyntax;
    ErrorPos = parser.error.pos < 0 ? 0 : parser.error.pos;
    ErrorLen = parser.error.len;
    if (!Quiet && ShowMessage) ShowMessage(CalcErrorText(ErrorCode));
    return;
  }
  Status = 0;
  Value = q->v;
  HasUnit = parser.hasUnit;
  SI.Exp = q->e;
  if (HasUnit) {
    SI.Symbol = Symbol(q->e);
    UnitText = "[" + SI.Symbol + "]";
  }
}

// Blanks are dropped before parsing, so "1 000" reads as 1000, where Calculate alone would fail at
// the second group.
std::optional<double> CalculateBareNumber(std::string_view text) {
  std::string compact;
  for (char c : text)
    if (c != ' ') compact += c;
  if (compact.empty()) return std::nullopt;
  TQelEngCalc calc;
  calc.Calculate(compact);
  // Arithmetic such as "2*3" is accepted, but a unit is not, even "[-]". Overflow is refused too:
  // 10^999 gives infinity.
  if (calc.Status != 0 || calc.HasUnit || !std::isfinite(calc.Value)) return std::nullopt;
  return calc.Value;
}

}  // namespace loadcat

/*
 * Splits a command at single blanks into word, fields and rest, and reads a field as a finite
 * real.
 */
#include "designshell/design_command.h"

#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/string_routines.h"

namespace designshell {

// Each field needs a blank behind it: with two fields "A 12 5 x y" gives 12, 5 and the rest "x y",
// while "A 12 5" gives nullopt.
std::optional<TDesignCommand> SplitDesignCommand(std::string_view text, int fields) {
  TDesignCommand out;
  std::size_t at = text.find(' ');
  if (at == std::string_view::npos) return std::nullopt;
  out.Word = std::string(text.substr(0, at));
  for (int i = 0; i < fields; ++i) {
    const std::size_t start = at + 1;
    at = text.find(' ', start);
    if (at == std::string_view::npos) return std::nullopt;
    out.Fields.emplace_back(text.substr(start, at - start));
  }
  out.Rest = std::string(text.substr(at + 1));
  return out;
}

double CommandReal(std::string_view field) {
  const double value = framecalc::kernel::TextToFloat(framecalc::kernel::TrimStr(field));
  return std::isfinite(value) ? value : 0.0;
}

}  // namespace designshell

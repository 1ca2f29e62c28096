/*
 * Turns the text of an execute command into a SteelCommand without acting on it. The first word
 * picks the kind and the number of fields before the task name, the text is split accordingly, and
 * the last two fields are read as window numbers. Kind is set last, so a text given up at any step
 * comes back as kUnknown, whatever else was already filled in.
 */
#include "steeldes/link/steel_command.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "designprotocol/design_items.h"
#include "designshell/command_line.h"
#include "designshell/design_command.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/string_routines.h"

namespace steeldes {

namespace fd = designprotocol;
namespace fk = framecalc::kernel;

namespace {

constexpr std::string_view kCommandPrint = "Drukuj";
// "Zakres wydruku" is two tokens; its second one is read as a field.
constexpr std::string_view kPrintRangeFirst = "Zakres";
constexpr std::string_view kPrintRangeSecond = "wydruku";

double ReadReal(const std::string& field) { return designshell::CommandReal(field); }

// In the default rounding mode halves go to the even neighbour, so 2.5 reads 2 and 3.5 reads 4.
// The negated test also catches NaN, which like a value beyond int gives 0, since converting
// either would be undefined.
int ReadRounded(const std::string& field) {
  const double value = std::nearbyint(ReadReal(field));
  if (!(std::fabs(value) <= std::numeric_limits<int>::max())) return 0;
  return static_cast<int>(value);
}

// h1 and h2 from the last two of `fields`, the task from the rest.
bool ReadWindowFields(const designshell::TDesignCommand& split, SteelCommand& command) {
  // The shortest command asks for two fields, so n - 2 does not wrap below zero.
  const std::size_t n = split.Fields.size();
  if (!designshell::ParseWindowNumber(split.Fields[n - 2], command.Instance) ||
      !designshell::ParseWindowNumber(split.Fields[n - 1], command.HostWindow))
    return false;
  command.Task = split.Rest;
  return true;
}

}  // namespace

SteelCommand ParseSteelCommand(std::string_view text) {
  SteelCommand command;
  if (text == fd::kCommandEnd) {
    command.Kind = SteelCommandKind::kEnd;
    return command;
  }
  // Without a blank, find gives npos and the word is the whole text.
  const std::size_t blank = text.find(' ');
  const std::string_view word = text.substr(0, blank);
  SteelCommandKind kind = SteelCommandKind::kUnknown;
  int fields = 0;
  if (word == fd::kCommandDesign) {
    kind = SteelCommandKind::kDesign;
    fields = 6;
  } else if (word == fd::kCommandUtilisation) {
    kind = SteelCommandKind::kUtilisation;
    fields = 3;
  } else if (word == fd::kCommandUtilisationCombinations) {
    kind = SteelCommandKind::kUtilisationCombinations;
    fields = 3;
  } else if (word == kCommandPrint) {
    kind = SteelCommandKind::kPrint;
    fields = 2;
  } else if (word == kPrintRangeFirst) {
    kind = SteelCommandKind::kPrintRange;
    fields = 3;
  } else {
    return command;
  }
  const std::optional<designshell::TDesignCommand> split = designshell::SplitDesignCommand(text, fields);
  if (!split) return command;
  const std::vector<std::string>& f = split->Fields;
  if (kind == SteelCommandKind::kPrintRange && f[0] != kPrintRangeSecond) return command;
  if (!ReadWindowFields(*split, command)) return command;
  if (kind == SteelCommandKind::kDesign) {
    command.Bar = ReadRounded(f[0]);
    command.K = ReadRounded(f[1]);
    command.Comb = ReadRounded(f[2]);
    command.X = ReadReal(f[3]);
  } else if (kind == SteelCommandKind::kUtilisation || kind == SteelCommandKind::kUtilisationCombinations) {
    command.Bar = ReadRounded(f[0]);
  }
  command.Kind = kind;
  return command;
}

}  // namespace steeldes

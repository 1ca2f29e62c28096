/*
 * Turns the text of an execute command into a checked value that NodeRun can act on. Kind is set
 * last, so each early return yields Unknown, and the other fields mean something only when Kind is
 * Design.
 */
#include "jointdes/link/execute_command.h"

#include <cmath>
#include <limits>

#include "designprotocol/design_items.h"
#include "designshell/command_line.h"
#include "designshell/design_command.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/string_routines.h"

namespace jointdes {

namespace fd = designprotocol;
namespace fk = framecalc::kernel;

ExecuteCommand ParseExecuteCommand(std::string_view text) {
  ExecuteCommand command;
  if (text.find(fd::kCommandDesign) != std::string_view::npos) {
    // The node, the instance and the window, each ended by a blank.
    const std::optional<designshell::TDesignCommand> split = designshell::SplitDesignCommand(text, 3);
    if (!split) return command;
    const std::string node = fk::TrimStr(split->Fields[0]);
    if (!fk::IsFloatText(node)) return command;
    const double nodeValue = std::nearbyint(fk::TextToFloat(node));
    // The negated comparison also turns away a value that is not a number, which would pass a
    // plain "greater than" test. The range is checked before the cast, since converting an
    // oversized double to an integer is undefined.
    if (!(std::fabs(nodeValue) <= std::numeric_limits<std::int32_t>::max())) return command;
    if (!designshell::ParseWindowNumber(split->Fields[1], command.Instance) ||
        !designshell::ParseWindowNumber(split->Fields[2], command.HostWindow)) {
      return command;
    }
    command.Node = static_cast<std::int32_t>(nodeValue);
    command.Task = split->Rest;
    command.Kind = ExecuteKind::Design;
    return command;
  }
  if (text == fd::kCommandEnd) command.Kind = ExecuteKind::End;
  return command;
}

}  // namespace jointdes

/*
 * Turns the text of an execute command into a TimberCommand and copies a recognised one into the
 * link state. The first word picks the field layout, and one field that does not read makes the
 * whole command Unknown. Applying is a separate step, so a text can be parsed without touching the
 * state.
 */
#include "timbdesold/link/timber_command.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "designkernel/property_functions.h"
#include "designshell/command_line.h"
#include "designshell/design_command.h"
#include "framecalc/kernel/float_text.h"
#include "timbdesold/checks/joints/dowel_joints.h"
#include "timbdesold/checks/joints/notch_joints.h"
#include "timbdesold/checks/joints/ring_joint.h"

namespace timbdesold {

namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// A rounded field; false when the rounded value does not fit 32 bits.
bool Rounded(std::string_view field, std::int32_t& value) {
  const double x = designkernel::RoundHalfEven(framecalc::kernel::TextToFloat(Trimmed(field)));
  // Negated so that a NaN is refused as well. The cast below is undefined for a value outside the
  // 32-bit range.
  if (!(x >= std::numeric_limits<std::int32_t>::min() && x <= std::numeric_limits<std::int32_t>::max())) return false;
  value = static_cast<std::int32_t>(x);
  return true;
}

bool Whole(std::string_view field, std::int32_t& value) {
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The conversion stops at the first character that is no digit, so the end is compared too:
  // "1,5" stops at the comma and is refused.
  return error == std::errc{} && end == field.data() + field.size();
}

bool Handle(const std::string& field, std::uint32_t& value) { return designshell::ParseWindowNumber(field, value); }

TimberCommand Unknown() { return {}; }

}  // namespace

TimberCommand ParseTimberCommand(std::string_view text) {
  TimberCommand c;
  // Compared with the whole text, so "Zakoncz " with a trailing blank matches no word below either
  // and ends as Unknown.
  if (text == "Zakoncz") {
    c.Kind = TimberCommandKind::End;
    return c;
  }
  const std::string_view word = text.substr(0, text.find(' '));
  if (word == "Wymiaruj") {
    const auto split = designshell::SplitDesignCommand(text, 6);
    if (!split) return Unknown();
    const auto& f = split->Fields;
    // A failure returns a fresh Unknown command, not c, which may already hold some of the fields.
    if (!Rounded(f[0], c.Bar) || !Rounded(f[1], c.Panel) || !Rounded(f[2], c.Side)) return Unknown();
    c.X = framecalc::kernel::TextToFloat(Trimmed(f[3]));
    if (!Handle(f[4], c.Instance) || !Handle(f[5], c.HostWindow)) return Unknown();
    c.TaskName = split->Rest;
    c.Kind = TimberCommandKind::Design;
    return c;
  }
  if (word == "Wykorzystanie" || word == "WykorzKomb") {
    const auto split = designshell::SplitDesignCommand(text, 3);
    if (!split) return Unknown();
    const auto& f = split->Fields;
    // Panel, Side and X have no field here and keep their defaults of -1, 1 and 0.
    if (!Whole(f[0], c.Bar) || !Handle(f[1], c.Instance) || !Handle(f[2], c.HostWindow)) return Unknown();
    c.TaskName = split->Rest;
    c.Kind = word == "Wykorzystanie" ? TimberCommandKind::Utilisation : TimberCommandKind::CombinationUtilisation;
    return c;
  }
  return Unknown();
}

JointKindReaders ProgramJointKinds() {
  JointKindReaders kinds;
  RegisterDowelJointKinds(kinds);
  RegisterRingJointKind(kinds);
  RegisterNotchJointKinds(kinds);
  return kinds;
}

void ApplyTimberCommand(const TimberCommand& command, TimberLinkState& state) {
  // These two carry only default fields, which would wipe the instance, window and task name of
  // the last command.
  if (command.Kind == TimberCommandKind::Unknown || command.Kind == TimberCommandKind::End) return;
  state.InstanceNumber = command.Instance;
  state.HostWindow = command.HostWindow;
  state.TaskName = command.TaskName;
  if (command.Kind == TimberCommandKind::Design) {
    state.GoverningCheck = command.Panel;
    if (command.Panel > 0) state.CurrentPanel = command.Panel;
  }
}

}  // namespace timbdesold

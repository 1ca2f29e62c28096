#pragma once
// The execute commands framecalc sends to timbdesold's service, read without
// side effects, and what a recognised command sets in the program state.
// The command word is the text's first word, matched exactly (the task name
// at the end may hold any word); "Zakoncz" is recognised only alone.
#include <cstdint>
#include <string>
#include <string_view>

#include "timbdesold/model/joint.h"

namespace timbdesold {

enum class TimberCommandKind : std::uint8_t {
  Unknown,               // not processed: the service answers 0
  Design,                // "Wymiaruj bar panel side x instance window task"
  Utilisation,           // "Wykorzystanie bar instance window task"
  CombinationUtilisation,  // "WykorzKomb bar instance window task"
  End,                   // exactly "Zakoncz"
};

struct TimberCommand {
  TimberCommandKind Kind = TimberCommandKind::Unknown;
  std::int32_t Bar = 0;
  std::int32_t Panel = -1;
  std::int32_t Side = 1;
  double X = 0;  // m
  std::uint32_t Instance = 0;
  std::uint32_t HostWindow = 0;
  std::string TaskName;  // the rest of the text, blanks kept
};

// Bar, panel and side of "Wymiaruj" are read as reals (a comma counts as
// the decimal point, a text that is no number as 0) and rounded; the bar of
// the utilisation commands is a whole number. The instance and the window
// are whole numbers in 0..4294967295. A command lacking a field, or whose
// whole numbers do not read or do not fit, is Unknown.
TimberCommand ParseTimberCommand(std::string_view text);

// The readers of every joint kind the program stores.
JointKindReaders ProgramJointKinds();

// The program state the commands set.
struct TimberLinkState {
  std::uint32_t InstanceNumber = 0;
  std::uint32_t HostWindow = 0;
  std::string TaskName;
  std::int32_t CurrentBar = 0;
  std::int32_t GoverningCheck = -1;
  std::int32_t CurrentPanel = 0;
  // The design dialog's search flag (check box 154), kept for the next dialog.
  bool SearchFlag = true;
  // The readers of the joint kinds that a stored "Drewno" block is read with.
  JointKindReaders JointKinds = ProgramJointKinds();
};

// The instance, window and task name of every command; "Wymiaruj" also
// sets the governing check to its panel and, for a panel above 0, the page
// shown (-1 keeps the page).
void ApplyTimberCommand(const TimberCommand& command, TimberLinkState& state);

}  // namespace timbdesold

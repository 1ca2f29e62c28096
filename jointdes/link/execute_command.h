#pragma once
// The execute commands framecalc sends to jointdes's service: "Wymiaruj"
// (one node run) and "Zakoncz" (end the program). Read here without side
// effects, so that the service only acts on what was recognised.
#include <cstdint>
#include <string>
#include <string_view>

namespace jointdes {

enum class ExecuteKind {
  Unknown,  // not processed: the service answers 0
  Design,   // "Wymiaruj <node> <instance> <window> <task>"
  End,      // exactly "Zakoncz"
};

struct ExecuteCommand {
  ExecuteKind Kind = ExecuteKind::Unknown;
  std::int32_t Node = 0;
  std::uint32_t Instance = 0;
  std::uint32_t HostWindow = 0;
  std::string Task;  // the rest of the text, blanks kept
};

// A text that contains "Wymiaruj" is a design command: after its first blank
// come the node (a real, decimal comma allowed, rounded half to even), the
// instance and the window number (decimal, 0..4294967295), each ended by a
// single blank, and the task name to the end. A design command that lacks
// one of those blanks, or whose numbers do not read, is Unknown: the parser
// never reads past what was sent.
ExecuteCommand ParseExecuteCommand(std::string_view text);

}  // namespace jointdes

#pragma once
// The execute commands framecalc sends timbdes, read from the first line of
// the command text: "Wymiaruj <bar> <page> <a> <b> <instance> <handle>
// <task>", "Wykorzystanie <bar> <instance> <handle> <task>" and "WykorzKomb"
// with the fields of "Wykorzystanie". The command word is the line's first
// field, so a task name that holds a command word runs nothing more.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace timbdes {

enum class TFrontCommandKind { kNone, kWymiaruj, kWykorzystanie, kWykorzKomb };

struct TFrontCommand {
  TFrontCommandKind Kind = TFrontCommandKind::kNone;
  int Bar = 0;   // 1-based
  int Page = -1;  // "Wymiaruj" only; negative keeps the page
  std::uint32_t Instance = 0;
  std::uint32_t Handle = 0;
  std::string TaskName;  // the rest of the line, spaces and all

  int BarIndex() const { return Bar - 1; }
};

// The command of the first line; kind kNone for another word, missing
// fields or numbers that do not read (bar below 1, instance or handle
// outside 0..4294967295).
TFrontCommand ParseFrontCommand(std::string_view firstLine);
TFrontCommand ParseFrontCommand(const std::vector<std::string>& lines);

}  // namespace timbdes

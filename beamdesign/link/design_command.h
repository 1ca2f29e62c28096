#pragma once
// The one command framecalc sends cellbeam and wavebeam, read from the
// first line of the execute request.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace beamdesign {

// "Wymiaruj <bar> <i1> <i2> <x> <instance> <handle> <task>" of the first
// line; the command word must be the line's first field, so a task name or
// other text holding it runs nothing.
struct TBeamCommand {
  bool Valid = false;
  int Bar = 0;  // 1-based
  int I1 = 0, I2 = 0;
  double X = 0;
  std::uint32_t Instance = 0;
  std::uint32_t Handle = 0;
  std::string TaskName;  // the rest of the line, blanks and all

  int BarIndex() const { return Bar - 1; }
};
// Not valid for another word, missing fields or numbers that do not read
// (bar below 1, instance or handle not a non-negative 64-bit number; their
// low 32 bits are kept).
TBeamCommand ParseBeamCommand(std::string_view firstLine);
TBeamCommand ParseBeamCommand(const std::vector<std::string>& lines);

}  // namespace beamdesign

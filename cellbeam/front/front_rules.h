#pragma once
// The rules of cellbeam's front and design form without a window: the one
// command framecalc sends, the sections cellbeam can design, whether a
// design still holds only its defaults, and the force positions the
// concentrated-force check walks, rebuilt from the bar's point loads.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cellbeam/checks/beam_state.h"

namespace cellbeam {

// "Wymiaruj <bar> <i1> <i2> <x> <instance> <handle> <task>" of the first
// line; the command word must be the line's first field, so a task name or
// other text holding it runs nothing.
struct TCellbeamCommand {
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
TCellbeamCommand ParseCellbeamCommand(std::string_view firstLine);
TCellbeamCommand ParseCellbeamCommand(const std::vector<std::string>& lines);

// The bar is a castellated I of steel: one section at both ends, at most
// one profile, the profile's material steel, its shape 'I', castellated
// and not turned.
bool CastellatedSectionAdmissible(const TZadanie& task, int barIndex);

// Nothing of the design differs from the defaults for a bar of L m (µx
// itself apart while it is not given): framecalc then gets the two zero
// bytes. Every stored distribution width takes part.
bool IsDefaultDesign(const TDane& dane, double L);

// The force positions for the form: the two ends, then a position per
// point load of the bar (one with a component across the bar, away from
// the ends, shares a position within 0.05 m), each taking the widths of the
// stored position within 0.05 m (the later one when two are).
std::vector<TRozdzialEntry> RebuildForcePositions(const TPret& bar, const std::vector<TRozdzialEntry>& stored);

// "Masa: " with the bar's length times its section's mass per metre, " kg".
std::string MassText(const TZadanie& task, int barIndex);

}  // namespace cellbeam

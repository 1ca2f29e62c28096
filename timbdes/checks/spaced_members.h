#pragma once
// Spaced timber members: the rows of fasteners that fit a pack or gusset,
// their grid, the spaced-member factor η and the slenderness of one
// branch, and the check of the packs or gussets.
#include <cstdint>
#include <vector>

#include "designmodule/kernel/cross_section.h"

namespace timbdes {

using designmodule::TPrzekroj;

// The rows of fasteners in one direction of a pack or gusset: `Gaps`
// spaces between `Gaps` + 1 rows at `Spacing` (mm); `Step` the pattern step
// of a gusset's staggered grid; `TooNarrow` when not even the edge
// distances fit.
struct TRowLayout {
  int Gaps = 0;
  double Spacing = 0;
  int Step = 1;
  bool TooNarrow = false;
};

// A gusset's rows across the bar over the branch height h0: the spacing
// follows from the rows that fit before the requested `rows` limit them;
// `rows` becomes what fits when fewer fit.
TRowLayout GussetRowsAcross(double h0, double a1, double a2, double a4, double d, std::int32_t& rows);
// A gusset's rows along the bar over its width l2.
TRowLayout GussetRowsAlong(double l2, double a1, double a2, double a4, double d, std::int32_t& rows);
// A pack's rows across the bar over the branch width b0 and along it over l2.
TRowLayout PackRowsAcross(double b0, double a2, double a4, double d, std::int32_t& rows);
TRowLayout PackRowsAlong(double l2, double a1, double a4, double d, std::int32_t& rows);

// The grid [along][across] of a gusset's fasteners: with equal steps k the
// positions whose indices differ by a multiple of k, otherwise those on
// both steps.
std::vector<std::vector<std::uint8_t>> GussetGrid(const TRowLayout& along, const TRowLayout& across);
// The sum of the squared distances of the set positions from the group's
// centre (mm²).
double GridSumR2(const std::vector<std::vector<std::uint8_t>>& grid, const TRowLayout& along,
                 const TRowLayout& across);

// η of a spaced member by its kind, the kind of its pack fasteners and the
// load-duration class; 1 for other kinds.
double SpacedEta(std::uint8_t sectionKind, std::uint8_t fastenerKind, int durationClass);
// λ1 of one branch between packs or gussets l1 (m) apart, h0 high (mm).
double BranchSlenderness(double l1, double h0);
// The axis distance of adjacent branches (mm).
double BranchAxisDistance(const TPrzekroj& section);

}  // namespace timbdes

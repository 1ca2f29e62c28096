#pragma once
// framecalc's frame for cellbeam's program tests: five 6 m beams in a row,
// each on its own section. Bar 1 is a castellated IPEa 300 of steel St3S
// (from the castellated catalogue) under a permanent group A and a
// variable group B with two point loads of B; bar 2 runs between two copies of
// it; bar 3 has two profiles, bar 4 a plain I, bar 5 timber C24.
#include <string>

namespace cellbeam::testing {

// False when the catalogue or a section cannot be made.
bool BuildCastellatedFrame(const std::string& catalogueDir);

}  // namespace cellbeam::testing

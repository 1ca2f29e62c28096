#pragma once
// Timber for the checks' tests and benchmarks: the values of glued
// laminated timber GL24h, the material in framecalc's library, and a 6 m
// beam of 100 × 200 mm on a pin and a roller in framecalc's model, without
// loads or groups (the caller adds them).
#include "framecalc/sections/material.h"

namespace designmodule::testing {

// GL24h: fm,k 24, ft,0,k 16.5, ft,90,k 0.4, fc,0,k 24, fc,90,k 2.7, fv,k
// 2.7, E0,mean 11600, E0,05 9400, Gmean 720, ρk 380 (MPa, kg/m³).
void SetGl24h(framecalc::sections::TMaterial& m);

// GL24h in framecalc's material library (number 77), added once.
framecalc::sections::TMaterial& LibraryGl24h();

// Replaces framecalc's model and section table with the beam: nodes 1
// (0, 0) and 2 (6, 0), bar 1 on section 1; false when the section cannot be
// made.
[[nodiscard]] bool BuildGluedBeamFrame();

}  // namespace designmodule::testing

#pragma once
// Small helpers the kinds' drawings share: the weld marks, a whole number as
// the drawings label it, and trigonometry in degrees.
#include <cmath>
#include <string>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "jointdes/model/connection_base.h"

namespace jointdes::drawing {

// The weld marks of the drawings: none, a plate weld, one-sided, two-sided.
inline constexpr char kMarkerNone = ' ';
inline constexpr char kMarkerPlate = 'B';
inline constexpr char kMarkerOneSided = 'P';
inline constexpr char kMarkerTwoSided = 'D';

inline std::string Whole(double v) { return framecalc::kernel::FloatToText(8, 0, v); }

inline double Cos(double deg) { return std::cos(deg * framecalc::kernel::kDegToRad); }
inline double Sin(double deg) { return std::sin(deg * framecalc::kernel::kDegToRad); }
inline double Tan(double deg) { return std::tan(deg * framecalc::kernel::kDegToRad); }

}  // namespace jointdes::drawing

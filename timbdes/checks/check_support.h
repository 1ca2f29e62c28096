#pragma once
// Small helpers of the check sources; not for other code.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "designmodule/kernel/cross_section.h"
#include "designmodule/kernel/number_geometry.h"

namespace timbdes::checks::detail {

using designmodule::SignEps;
using designmodule::TPrzekroj;

inline int Sign5(double x) { return SignEps(5, x); }
inline double Rad(double degrees) { return degrees * std::numbers::pi / 180; }
inline double Sq(double v) { return v * v; }
// The smaller of the magnitudes of a pair of section moduli.
inline double MinModulus(double a, double b) { return std::min(std::fabs(a), std::fabs(b)); }
inline char FirstShape(const TPrzekroj& s) { return s.Profiles.Count() > 0 ? s.Profiles.GetItem(0)->Kind : ' '; }

}  // namespace timbdes::checks::detail

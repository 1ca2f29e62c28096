#pragma once
// Helpers shared by the profile sources; not for other code.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>

#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/profile.h"

namespace framecalc::sections::detail {

// round(10·v)/10, halves away from zero.
inline double Round01(double v) { return std::round(10 * v) / 10; }
// The integer part of 10·v, divided by 10. A value that is a whole number of
// tenths up to the representation error (0.655·20 = 13.1) keeps that tenth.
inline double Cut01(double v) {
  const double tenths = 10 * v;
  const double nearest = std::round(tenths);
  if (std::fabs(tenths - nearest) < 1e-9 * std::max(1.0, std::fabs(tenths))) return nearest / 10;
  return std::trunc(tenths) / 10;
}

// Device rounding: halves to the even neighbour, as the processor rounds.
inline std::int32_t RoundInt(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

inline int Sign(double v) { return kernel::FloatSign(v); }

inline double Sq(double v) { return v * v; }

// The points of an outline (they start at index 1).
inline std::span<kernel::PointF> AllPoints(TOutline& o) { return {o.P.data() + 1, static_cast<std::size_t>(o.N)}; }

// What the profiles use of their material.
std::uint16_t MaterialNumber(const TMaterial* m);     // FNumer
std::uint16_t MaterialIdMater16(const TMaterial* m);  // FIDMater16
std::string MaterialName(const TMaterial* m);         // FNazwa
// The fill colour of the material's kind.
platform::Color MaterialFillColor(const TMaterial* m);
// TMaterialList.FindMaterial with kind 0.
TMaterial* BindMaterial(int number, const std::string& name, bool legacy);

}  // namespace framecalc::sections::detail

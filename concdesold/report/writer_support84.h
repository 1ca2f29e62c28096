#pragma once
// Small helpers the section writers share (internal to the report).
#include <functional>
#include <string>
#include <utility>

#include "concdesold/report/report_text84.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"

namespace concdesold::report::detail {

// An em dash (cp1250) for a value that cannot be computed.
inline const std::string kNoValue = "\x97";

inline Field F(std::string name, std::function<std::string()> value) {
  return Field{std::move(name), std::move(value)};
}
// FloatToText(width, decimals) of the value.
inline Field F(std::string name, int width, int decimals, double v) {
  return Field{std::move(name), [=] { return Num(width, decimals, v); }};
}
// The W.n form of the value.
inline Field Fn(const PictureContext& p, std::string name, int width, double v) {
  return Field{std::move(name), [&p, width, v] { return NumN(p, width, v); }};
}

// The area (cm²) of the section's first profile; 0 without one.
inline double FirstProfileArea(const framecalc::sections::TPrzekroj& section) {
  return section.Profiles.empty() || section.Profiles.front() == nullptr ? 0 : section.Profiles.front()->FPole;
}

}  // namespace concdesold::report::detail

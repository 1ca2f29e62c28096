/*
 * Checks the typed numbers of the form against a table of ranges keyed by control name. A text is
 * first read as a plain number and, failing that, worked out as arithmetic. CheckEditExit joins
 * both parts: it parses, falls back to the calculator, then brings the result into the range and
 * picks the message. Nothing here keeps state between calls.
 */
#include "loadcat/wind/edit_limits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framecalc/kernel/numeric_edit_logic.h"
#include "loadcat/calc/eng_calc.h"

namespace loadcat::wind {

namespace {

struct NamedLimit {
  std::string_view control;
  EditLimit limit;
};

constexpr NamedLimit kLimits[] = {
    {"edtB", {0.001, 10000, false}},   {"edtL", {0.001, 10000, false}},  {"edtH", {0.001, 10000, false}},
    {"edtF", {0.001, 10000, false}},   {"edtH1", {0.001, 10000, false}}, {"edtH2", {0.001, 10000, false}},
    {"edtB2", {0.001, 10000, false}},  {"edtD", {0.001, 10000, false}},  {"edtFF", {0.001, 1e8, false}},
    {"edtN", {2, 100, true}},          {"edtAlfa", {-360, 360, false}},  {"edtCxpop", {0, 2, false}},
    {"edtRo", {0, 1.5, false}},        {"edtVk", {0, 100, false}},       {"edtTga", {0, 1000, false}},
    {"edtHSkarpy", {0, 10000, false}}, {"edtX", {-10000, 10000, false}}, {"edtDelta", {0.0001, 1e30, false}},
    {"edtT", {0.001, 1e30, false}},
};


// The typed boxes without a range of their own that still work out arithmetic.
constexpr std::string_view kUnlimitedBoxes[] = {"edtHnpm", "edtZ", "edtPw"};

}  // namespace

// The plain reading comes first, so the calculator sees just the texts that are not numbers by
// themselves.
std::optional<double> EvaluateInputText(std::string_view text) {
  if (std::optional<double> v = ParseInputNumber(text)) return v;
  return CalculateBareNumber(text);
}

bool IsCalculatorBox(std::string_view control) {
  if (FindEditLimit(control)) return true;
  for (std::string_view n : kUnlimitedBoxes)
    if (n == control) return true;
  return false;
}

std::optional<double> ParseInputNumber(std::string_view text) {
  try {
    return framecalc::kernel::ParseFloatEditText(text);
  } catch (const framecalc::kernel::NumberConversionError&) {
    return std::nullopt;
  }
}

std::optional<EditLimit> FindEditLimit(std::string_view control) {
  for (const NamedLimit& n : kLimits)
    if (n.control == control) return n.limit;
  return std::nullopt;
}

double WithinLimit(double value, const EditLimit& limit) {
  // Clamping would pass a NaN through, as its comparisons are all false, so it is replaced by the
  // lower bound first.
  if (std::isnan(value)) return limit.Min;
  return std::clamp(limit.Whole ? std::round(value) : value, limit.Min, limit.Max);
}

EditExit CheckEditExit(std::string_view text, const EditLimit& limit) {
  EditExit exit;
  double value = 0;
  std::string_view t = text;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  if (!t.empty()) {
    try {
      value = limit.Whole ? framecalc::kernel::ParseIntEditText(t) : framecalc::kernel::ParseFloatEditText(t);
    } catch (const framecalc::kernel::NumberConversionError&) {
      // A plain number that is not whole stays refused in a whole box.
      std::optional<double> worked = ParseInputNumber(t) ? std::nullopt : EvaluateInputText(t);
      // In a whole box "2*6" is kept as 12, but "5/2" gives 2.5 and is refused.
      if (worked && limit.Whole && *worked != std::round(*worked)) worked.reset();
      // Worked out arithmetic also counts as not accepted, with an empty message, so that the
      // caller knows to replace the text by the value.
      exit.Accepted = false;
      if (!worked) {
        exit.Value = limit.Min < 0 ? 0 : limit.Min;
        exit.Message = kBadNumberText;
        return exit;
      }
      value = *worked;
    }
  }
  exit.Value = value;
  // An empty text arrives here as 0 and is still held to the range: in "edtB" it gives 0.001 with
  // the range message. Arithmetic passes the same test, so "5000*3" there becomes 10000.
  if (value < limit.Min || value > limit.Max || std::isnan(value)) {
    exit.Accepted = false;
    exit.Value = WithinLimit(value, limit);
    exit.Message = limit.Whole ? framecalc::kernel::IntRangeMessage(static_cast<std::int32_t>(limit.Min),
                                                                    static_cast<std::int32_t>(limit.Max))
                               : framecalc::kernel::FloatRangeMessage(limit.Min, limit.Max);
  }
  return exit;
}

}  // namespace loadcat::wind

/*
 * Tells callers what a load kind uses and turns a schedule's characteristic value into a load
 * value. ClassOf reduces the kinds to a few classes, and the unit, the formula row and the
 * conversion branch on its answer, so moving a kind to another class changes the three together.
 * LoadFormulaRow and LoadFormulaValue are parallel tables over the same kinds and units and must
 * be edited as a pair. NewLoadKinds and NewLoadKindAt are a pair too: the second works out by
 * arithmetic the entry that the first puts at an index.
 */
#include "framecalc/analysis/load_kinds.h"

#include <cmath>

#include "framecalc/kernel/float_text.h"

namespace framecalc::analysis {
namespace {

// The class of a kind in the formula table.
enum class FormulaClass { Force, Intensity, Moment, Temperature, Other };

// Kinds 1 to 4 share a class because their values are all intensities per metre. The force group
// falls to Other, so it has neither a unit nor a formula.
FormulaClass ClassOf(std::uint8_t kind) {
  switch (kind) {
    case model::kLoadForce:
      return FormulaClass::Force;
    case model::kLoadDistributed:
    case model::kLoadDistributedX:
    case model::kLoadDistributedY:
    case model::kLoadTrapezoid:
      return FormulaClass::Intensity;
    case model::kLoadMoment:
      return FormulaClass::Moment;
    case model::kLoadTemperature:
      return FormulaClass::Temperature;
    default:
      return FormulaClass::Other;
  }
}

}  // namespace

std::uint16_t LoadKindTextId(std::uint8_t kind) {
  // The force group's text lies outside the run of consecutive numbers that the other kinds
  // follow, so it must be caught before the sum.
  if (kind == kLoadForceGroup) return kTextForceGroup;
  return static_cast<std::uint16_t>(model::kTextFirstLoadKindName + kind);
}

// What a kind uses comes from the model's table of load kinds; the force
// group of the new-load dialog is in no table row and uses nothing.
int LoadKindPositionCount(std::uint8_t kind) {
  const model::TLoadKindInfo* info = model::FindLoadKind(kind);
  return info ? info->PositionCount() : 0;
}

bool LoadKindUsesSecondValue(std::uint8_t kind) {
  const model::TLoadKindInfo* info = model::FindLoadKind(kind);
  return info && info->UsesSecondValue();
}

bool LoadKindHasDirection(std::uint8_t kind) {
  const model::TLoadKindInfo* info = model::FindLoadKind(kind);
  return info && info->HasDirection();
}

// The view points to a literal, so it stays valid after the call.
std::string_view LoadKindValueUnit(std::uint8_t kind) {
  switch (ClassOf(kind)) {
    case FormulaClass::Force:
      return "kN";
    case FormulaClass::Intensity:
      return "kN/m";
    case FormulaClass::Moment:
      return "kNm";
    case FormulaClass::Temperature:
      return "°C";
    default:
      return "";
  }
}

std::string LoadKindUnitSuffix(std::uint8_t kind) {
  const std::string_view unit = LoadKindValueUnit(kind);
  // Returning here keeps a kind without a unit from showing empty brackets.
  if (unit.empty()) return {};
  return "  [" + std::string(unit) + "]";
}

std::string LoadUnitText(std::int32_t unit) {
  // Indexed by the unit numbers, so the order must follow the kUnit constants: 4 is kN/m2, 9 is
  // °C/m.
  static constexpr std::array<std::string_view, 11> kTexts = {
      "-", "rad", "m", "kN/m3", "kN/m2", "kN/m", "kN", "kNm/m", "kNm", "°C/m", "°C"};
  // The test for a negative number is needed because -1 cast to std::size_t would index far past
  // the table.
  if (unit < 0 || unit >= static_cast<std::int32_t>(kTexts.size())) return {};
  return std::string(kTexts[static_cast<std::size_t>(unit)]);
}

// Each row brings the schedule unit to the unit of the kind: for a force given in kN/m2, b and l
// in metres cancel the square metres and leave kN. The flags must name the factors in the text,
// since ConversionText prints the flagged ones. A unit without a case, the kind's own unit
// included, gets an empty row.
LoadFormula LoadFormulaRow(std::uint8_t kind, std::int32_t unit) {
  switch (ClassOf(kind)) {
    case FormulaClass::Force:
      switch (unit) {
        case kUnitPerCubicMetre:
          return {"P=Qk×b×l×h", true, true, true, false};
        case kUnitPerSquareMetre:
          return {"P=Qk×b×l", true, true, false, false};
        case kUnitPerMetre:
          return {"P=Qk×b", true, false, false, false};
        case kUnitMomentPerMetre:
          return {"P=Qk×b/r", true, false, false, true};
        case kUnitMoment:
          return {"P=Qk/r", false, false, false, true};
        default:
          return {};
      }
    case FormulaClass::Intensity:
      switch (unit) {
        case kUnitPerCubicMetre:
          return {"p=Qk×b×h", true, false, true, false};
        case kUnitPerSquareMetre:
          return {"p=Qk×b", true, false, false, false};
        case kUnitForce:
          return {"p=Qk/l", false, true, false, false};
        case kUnitMomentPerMetre:
          return {"p=Qk/r", false, false, false, true};
        case kUnitMoment:
          return {"p=Qk/r/l", false, true, false, true};
        default:
          return {};
      }
    case FormulaClass::Moment:
      switch (unit) {
        case kUnitPerCubicMetre:
          return {"M=Qk×b×l×h×r", true, true, true, true};
        case kUnitPerSquareMetre:
          return {"M=Qk×b×l×r", true, true, false, true};
        case kUnitPerMetre:
          return {"M=Qk×b×r", true, false, false, true};
        case kUnitForce:
          return {"M=Qk×r", false, false, false, true};
        case kUnitMomentPerMetre:
          return {"M=Qk×b", true, false, false, false};
        default:
          return {};
      }
    case FormulaClass::Temperature:
      if (unit == kUnitDegreePerMetre) return {"T=Qk×h", false, false, true, false};
      return {};
    default:
      return {};
  }
}

std::string LoadFormulaCaption(std::uint8_t kind, std::int32_t unit) {
  const LoadFormula row = LoadFormulaRow(kind, unit);
  if (row.Text.empty()) return {};
  return std::string(row.Text) + LoadKindUnitSuffix(kind);
}

// Example: kind 1 with unit 4 (kN/m2), qk = 2 and b = 3 gives 6 kN/m; l, h and r are ignored. The
// result has the unit that LoadKindValueUnit names.
std::optional<double> LoadFormulaValue(std::uint8_t kind, std::int32_t unit, double qk,
                                       const ScheduleFactors& factors) {
  const double b = factors[kFactorB];
  const double l = factors[kFactorL];
  const double h = factors[kFactorH];
  const double r = factors[kFactorR];
  // The divisor is tested first, so a factor left at 0 yields no value instead of an infinite one.
  const auto divide = [](double x, double divisor) -> std::optional<double> {
    if (kernel::FloatSign(divisor) == 0) return std::nullopt;
    return x / divisor;
  };
  switch (ClassOf(kind)) {
    case FormulaClass::Force:
      switch (unit) {
        case kUnitPerCubicMetre:
          return qk * b * l * h;
        case kUnitPerSquareMetre:
          return qk * b * l;
        case kUnitPerMetre:
          return qk * b;
        case kUnitMomentPerMetre:
          return divide(qk * b, r);
        case kUnitMoment:
          return divide(qk, r);
        default:
          // Here the row has no formula and Qk passes through unchanged, which is right for a
          // schedule already in kN.
          return qk;
      }
    case FormulaClass::Intensity:
      switch (unit) {
        case kUnitPerCubicMetre:
          return qk * b * h;
        case kUnitPerSquareMetre:
          return qk * b;
        case kUnitForce:
          return divide(qk, l);
        case kUnitMomentPerMetre:
          return divide(qk, r);
        case kUnitMoment:
          // One test of the product covers a zero in either factor before the two divisions.
          if (kernel::FloatSign(l * r) == 0) return std::nullopt;
          return qk / r / l;
        default:
          return qk;
      }
    case FormulaClass::Moment:
      switch (unit) {
        case kUnitPerCubicMetre:
          return qk * b * l * h * r;
        case kUnitPerSquareMetre:
          return qk * b * l * r;
        case kUnitPerMetre:
          return qk * b * r;
        case kUnitForce:
          return qk * r;
        case kUnitMomentPerMetre:
          return qk * b;
        default:
          return qk;
      }
    case FormulaClass::Temperature:
      if (unit == kUnitDegreePerMetre) return qk * h;
      return qk;
    default:
      return qk;
  }
}

std::vector<std::uint8_t> NewLoadKinds(bool cable, bool xKind, bool yKind) {
  if (cable) return {model::kLoadTemperature};
  std::vector<std::uint8_t> kinds;
  // The loop runs up to and including 7, so the force group is the last entry.
  for (std::uint8_t k = 0; k <= kLoadForceGroup; ++k) {
    if (k == model::kLoadDistributedX && !xKind) continue;
    if (k == model::kLoadDistributedY && !yKind) continue;
    kinds.push_back(k);
  }
  return kinds;
}

// The index must be an entry of the list that NewLoadKinds gives for the same three flags; it is
// not checked here.
std::uint8_t NewLoadKindAt(int index, bool cable, bool xKind, bool yKind) {
  if (cable) return model::kLoadTemperature;
  int k = index;
  // Each step skips one missing kind, and the order matters because the second test looks at the
  // shifted number. With neither kind offered, index 2 becomes 3, then 4, the trapezoid; in the
  // other order it would stop at 3, which is not in the list.
  if (k > 1 && !xKind) ++k;
  if (k > 2 && !yKind) ++k;
  return static_cast<std::uint8_t>(k);
}

// The limit 0.2 is an angle of about 11.5 degrees, so a bar flatter than that to the X axis takes
// no loads along X. A bar at 45 degrees passes both tests.
bool BarTakesXLoads(const model::TPretRec& bar) { return std::abs(bar.SinA) > 0.2; }
bool BarTakesYLoads(const model::TPretRec& bar) { return std::abs(bar.CosA) > 0.2; }

}  // namespace framecalc::analysis

/*
 * Converts the texts typed in the input dialogs into design values and handles the material
 * choice. The entry functions read through Number and fall back to the previous value when a range
 * is broken. A MaterialChoice taken from the record before editing can be compared with a later
 * one or written back to undo the edit.
 */
#include "concdes/dialog/panels/input_rules.h"

#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/string_routines.h"

namespace concdes {

using rcdesign::kMaxDesignSections;
using rcdesign::kMinDesignSections;
using rcdesign::ZelbetRecord;

namespace fk = framecalc::kernel;

namespace {

double Number(std::string_view text, std::size_t limit) { return fk::TextToFloat(text.substr(0, limit)); }

constexpr double kSteelModulus = 200000;  // MPa

}  // namespace

std::uint16_t IterationsEntry(std::string_view text, std::uint16_t previous) {
  const double v = Number(text, 20);
  // The range is tested before rounding, so 19.6 is refused although it would round to 20.
  return v >= 20 && v <= 1000 ? static_cast<std::uint16_t>(std::lround(v)) : previous;
}

int DesignSectionsEntry(std::string_view text, int previous) {
  const double v = Number(text, 20);
  return v >= kMinDesignSections && v <= kMaxDesignSections ? static_cast<int>(std::lround(v)) : previous;
}

double InitialRatioEntry(std::string_view text) { return Number(text, 20) / 100; }

std::optional<std::string> MaterialWarning(double fcCube, std::string_view steelClass) {
  // The 0.01 margin keeps a class stored slightly below 15 from raising the warning; 14.995 still
  // passes.
  if (fcCube < 15 - 0.01) return std::string("Zbyt niska klasa betonu dla konstrukcji żelbetowych!");
  std::string cls(steelClass);
  while (!cls.empty() && cls.back() == ' ') cls.pop_back();
  while (!cls.empty() && cls.front() == ' ') cls.erase(cls.begin());
  // The class name is compared without outer blanks and regardless of case.
  if (fcCube < 20 - 0.01 && fk::UpperStr(cls) == "A-IIIN")
    return std::string("Zbyt niska klasa betonu dla wybranej klasy stali!");
  return std::nullopt;
}

MaterialChoice MaterialChoiceOf(const ZelbetRecord& r) {
  // The values follow the declaration order of MaterialChoice; swapping two of the byte fields
  // would still compile.
  return {r.ConcreteIndex,      r.SteelIndex,         r.DesignSituation,  r.ExceptionalElement,
          r.SteelHardening,     r.UseCompressionZone, r.SteelStrainLimit};
}

void RestoreMaterialChoice(ZelbetRecord& r, const MaterialChoice& c) {
  r.ConcreteIndex = c.ConcreteIndex;
  r.SteelIndex = c.SteelIndex;
  r.DesignSituation = c.DesignSituation;
  r.ExceptionalElement = c.ExceptionalElement;
  r.SteelHardening = c.SteelHardening;
  r.UseCompressionZone = c.UseCompressionZone;
  r.SteelStrainLimit = c.SteelStrainLimit;
}

bool MaterialsChanged(const MaterialChoice& a, const MaterialChoice& b) { return !(a == b); }

// For fyd = 420 MPa this gives 420 * 1000 / 200000 = 2.1 per mille.
double YieldStrainPerMille(double fyd) { return fyd * 1000 / kSteelModulus; }

}  // namespace concdes

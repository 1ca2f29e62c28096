#pragma once
// The rules of the design dialog's input dialogs, without widgets: what the
// typed options become (design parameters), the material warnings and the
// change test (concrete and steel).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rcdesign/link/zelbet_options.h"
#include "rcdesign/model/zelbet_record.h"

namespace concdes {

// Design parameters: each typed text read as the dialog reads it.
// An iteration limit outside 20..1000 or a section count outside
// kMinDesignSections..kMaxDesignSections keeps the previous value.
std::uint16_t IterationsEntry(std::string_view text, std::uint16_t previous);
int DesignSectionsEntry(std::string_view text, int previous);
// An initial ratio typed in per cent, as a fraction.
double InitialRatioEntry(std::string_view text);

// Concrete and steel: the warning text of the chosen materials on OK, if any.
std::optional<std::string> MaterialWarning(double fcCube, std::string_view steelClass);
// What the concrete and steel dialog edits in the design record.
struct MaterialChoice {
  std::uint8_t ConcreteIndex = 0, SteelIndex = 0, DesignSituation = 0;
  std::uint8_t ExceptionalElement = 0, SteelHardening = 0, UseCompressionZone = 0;
  double SteelStrainLimit = 0;
  bool operator==(const MaterialChoice&) const = default;
};
MaterialChoice MaterialChoiceOf(const rcdesign::ZelbetRecord& record);
void RestoreMaterialChoice(rcdesign::ZelbetRecord& record, const MaterialChoice& choice);
// Whether OK changes anything the results depend on.
bool MaterialsChanged(const MaterialChoice& before, const MaterialChoice& after);
// The steel's yield strain in per mille.
double YieldStrainPerMille(double fyd);

}  // namespace concdes

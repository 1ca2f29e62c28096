#pragma once
// The rules of the design dialog's input dialogs, without widgets: what the
// typed options become (design parameters), the material warnings and the
// change test (concrete and steel).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "concdes/rcmodel/zelbet_record.h"

namespace concdes {

inline constexpr int kMaxDesignSections = 51;

// Design parameters: each typed text read as the dialog reads it.
// An iteration limit outside 20..1000 or a section count outside
// 5..kMaxDesignSections keeps the previous value.
std::uint16_t IterationsEntry(std::string_view text, std::uint16_t previous);
int DesignSectionsEntry(std::string_view text, int previous);
// An initial ratio typed in per cent, as a fraction.
double InitialRatioEntry(std::string_view text);

// Concrete and steel: the warning text of the chosen materials on OK, if any.
std::optional<std::string> MaterialWarning(double fcCube, std::string_view steelClass);
// Whether OK changes anything the results depend on.
bool MaterialsChanged(const ZelbetRecord& before, const ZelbetRecord& after);
// The steel's yield strain in per mille.
double YieldStrainPerMille(double fyd);

}  // namespace concdes

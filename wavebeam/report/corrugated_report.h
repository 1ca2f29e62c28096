#pragma once
// The calculation report of a corrugated-web girder: the template "sin" of
// the report language, its conditional sections resolved and its fields
// replaced by the section values, resistances and check records of the last
// recompute, formula pictures with the numbers filled in, and the drawings
// of the design form. No Qt.
#include <cstdint>
#include <string>

#include "designmodule/kernel/rtf_pictures.h"
#include "wavebeam/checks/beam_checks.h"

namespace designmodule {
class TRysunek;
}

namespace wavebeam {

inline constexpr const char* kReportTemplateName = "sin";

struct TCorrugatedReportInput {
  const TGirderState* State = nullptr;  // task, bar, design data, section, steels, switches
  const TGirderResistances* Resistances = nullptr;
  double Fykw = 0;  // MPa
  const TActionEffects* Effects = nullptr;
  int SelectedForce = -1;
  std::string Symbol;  // the girder's designation
  int Digits = 3;      // the options' "IloscCyfr"
  designmodule::RtfPictureContext Pictures;
  // The form's drawings, not changed; a missing one gives an empty field.
  designmodule::TRysunek* SectionDrawing = nullptr;
  designmodule::TRysunek* BarDrawing = nullptr;
  designmodule::TRysunek* DeflectionDrawing = nullptr;
};

// Resolves the sections and replaces the fields of a loaded template.
// A deflection limit index above 8 throws std::out_of_range.
void FillCorrugatedReport(std::string& text, const TCorrugatedReportInput& in);

// The template of the options' language filled, in its short or full form
// at the zoom; empty without a template.
std::string BuildCorrugatedReport(const TCorrugatedReportInput& in, std::uint16_t zoom, bool shortForm);

}  // namespace wavebeam

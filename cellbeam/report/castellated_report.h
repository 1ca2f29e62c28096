#pragma once
// The calculation report of a castellated beam: the template "az" of the
// report language, its conditional sections resolved and its fields
// replaced by the values of the last recompute, formula pictures with the
// numbers filled in, and the drawings of the design form. No Qt.
#include <cstdint>
#include <string>

#include "beamdesign/report/beam_report.h"
#include "cellbeam/checks/section_values.h"
#include "designmodule/kernel/rtf_pictures.h"

namespace designmodule {
class TRysunek;
}

namespace cellbeam {

inline constexpr const char* kReportTemplateName = "az";

struct TCastellatedReportInput {
  const TZadanie* Task = nullptr;
  int BarIndex = 0;
  const TDane* Dane = nullptr;
  const TWynikiBelki* Results = nullptr;
  bool Komb = false;        // "Kombinatoryka obciążeń"
  bool Ekstremalne = false;  // "Wartości ekstremalne"
  int Digits = 3;           // the options' "IloscCyfr"
  designmodule::RtfPictureContext Pictures;
  // The form's drawings, not changed; a missing one gives an empty field.
  designmodule::TRysunek* SectionDrawing = nullptr;
  designmodule::TRysunek* BarDrawing = nullptr;
  designmodule::TRysunek* DeflectionDrawing = nullptr;
};

// The deflection limit's divisor for an index 0..8 (0 for "Dowolne");
// another index throws std::out_of_range.
using beamdesign::DeflectionLimitDivisor;

// Resolves the sections and replaces the fields of a loaded template.
void FillCastellatedReport(std::string& text, const TCastellatedReportInput& in);

// The template of the options' language filled, in its short or full form
// at the zoom; empty without a template.
std::string BuildCastellatedReport(const TCastellatedReportInput& in, std::uint16_t zoom, bool shortForm);

}  // namespace cellbeam

#pragma once
// The writers of the 1984-code report's sections. Each fills its section
// block of the template in place (blocks first, then fields) from the
// design under way; the report build cuts the blocks out and puts the
// filled ones into the report. Section texts are cp1250 bytes.
#include <string>

#include "concdesold/checks/design_context.h"
#include "concdesold/checks/section_state.h"
#include "concdesold/report/report_text84.h"
#include "rcdesign/model/zelbet_record.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace concdesold::report {

// What every writer reads besides its own arguments.
struct ReportContext84 {
  DesignContext& Design;
  PictureContext Pictures;
  std::string TaskName;  // UTF-8: the text that ends the design command from framecalc
};

// The dimensions of the section's first profile in cm by its kind letter:
// "H=50,0  S=30,0" for B and D, the ring "D=40,0, d=32,0", ...; empty for
// other kinds.
std::string SectionDimensionText(const framecalc::sections::TPrzekroj& section);
// The letters of the groups of `first` from A to X, lower case when also in `second`.
std::string LoadGroupsText(std::uint32_t first, std::uint32_t second);

// The section and materials.
void RaportMaterialy(std::string& text, const ReportContext84& report, framecalc::sections::TPrzekroj& section,
                     const rcdesign::ZelbetRecord& record, int barNumber, SectionStateRec84 state, double fromEnd,
                     double fromStart);
// The internal forces at the design section.
void RaportSilyPrzekrojowe(std::string& text, const ReportContext84& report, const rcdesign::ZelbetRecord& record,
                           SectionStateRec84 state, double fromEnd, double fromStart);

// The bars of diameter ds (mm) for an area (cm²): any part above 0.01 of a
// bar counts as a bar; at most 65535.
int BarCount(double area, double ds);
// The main reinforcement: the required or the minimum branch; ds the
// main-bar diameter of the main reinforcement panel (mm).
void RaportZbrojenieGlowne(std::string& text, const ReportContext84& report, framecalc::sections::TPrzekroj& section,
                           SectionStateRec84 state, double fromEnd, double fromStart, double ds = 16);
// The buckling lengths in the frame plane and perpendicular to it.
void RaportDlugosciWyboczeniowe(std::string& text, const ReportContext84& report, const rcdesign::ZelbetRecord& record);

}  // namespace concdesold::report

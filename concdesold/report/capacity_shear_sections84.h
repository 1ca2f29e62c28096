#pragma once
// The writers of the slenderness and capacity sections and of the stirrup
// and shear sections of the 1984-code report, and the row templates
// "<*Name body*>" that lists are written with.
#include <functional>
#include <string>

#include "concdesold/checks/oblique_section84.h"
#include "concdesold/report/report_sections84.h"

namespace concdesold::report {

// Cuts the first row template "<*" + name + " " ... "*>" out of the text:
// its body (grown as needed, any length), and `at` where it stood; false
// (text unchanged) without one or without its "*>".
bool ExtractRowTemplate(std::string& text, std::string_view name, std::string& body, std::size_t& at);
// Writes the rows where the row template stood: each element's copy of the
// body filled by `fill` (false skips the element), in list order.
// False without the row template.
bool WriteRows(std::string& text, std::string_view name, std::size_t count,
               const std::function<bool(std::size_t index, std::string& row)>& fill);

// The sum text of terms in W.n: the first term, then every term that does
// not print as 0, after " +" when not negative, else after " ". With
// dropZeroFirst a first term that prints as 0 is left out.
std::string SumText(const PictureContext& p, std::span<const double> terms, bool dropZeroFirst);
// The candidates of the accidental eccentricity: L/600, (1/storeys + 1)·L/600
// (without storeys: L/600), h/30, the value chosen; 5.3 each.
std::string AccidentalCandidatesText(double length, int storeys, double h, double chosen);

// Slenderness, eccentricities, critical forces and magnification factors.
void RaportSmuklosc(std::string& text, const ReportContext84& report, const rcdesign::ZelbetRecord& record,
                    SectionStateRec84 state);
// The capacity conditions with the section and its compression zone.
void RaportNosnosc(std::string& text, const ReportContext84& report, framecalc::sections::TPrzekroj& section,
                   const rcdesign::ZelbetRecord& record, double x, double fromEnd, SectionStateRec84 state);

// The stirrup diameter of the record's index, as the report writes it
// (4,5 and 5,5 with one decimal).
std::string StirrupDiameterText(int index);
// Stirrups: diameter, steel, maximum spacings and one row per zone
// ("<*Strefa "); a zone without stirrups shows an em dash for qs.
void RaportStrzemiona(std::string& text, const ReportContext84& report, rcdesign::ZelbetRecord& record,
                      SectionStateRec84 state);
// Shear over the oblique section shown by the panel.
void RaportScinanie(std::string& text, const ReportContext84& report, rcdesign::ZelbetRecord& record,
                    SectionStateRec84 state, const TPrzekUkos& section);
// The two limiting shear conditions at x, forces from `side` (-1 left, +1 right).
void RaportScinanieWarunki(int side, std::string& text, const ReportContext84& report,
                           const rcdesign::ZelbetRecord& record, double x, SectionStateRec84 state);

}  // namespace concdesold::report

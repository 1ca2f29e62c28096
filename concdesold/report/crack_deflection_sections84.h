#pragma once
// The writers of the cracking and the stiffness and deflection sections of
// the 1984-code report.
#include <string>

#include "concdesold/checks/crack_width84.h"
#include "concdesold/report/report_sections84.h"

namespace concdesold::report {

// The crack section at x from the panel's crack record.
void RaportRysy(std::string& text, const ReportContext84& report, const rcdesign::ZelbetRecord& record,
                SectionStateRec84 state, double x, CrackRecord crack);

// FloatToText, a negative value in parentheses with its minus inside.
std::string FloatToTextSigned(int width, int decimals, double value);
// Stiffness zones and deflection at x: a row per zone of each list in front
// of its marker ("$Strefy$": the d,d list with no variant; "$Strefy_kd_k$",
// "$Strefy_d_k$", "$Strefy_d_d$"), each with its stiffness derivations,
// then the deflection and its comparison. Row bodies of any length.
void RaportUgiecia(std::string& text, const ReportContext84& report, rcdesign::ZelbetRecord& record,
                   SectionStateRec84 state, double x);

}  // namespace concdesold::report

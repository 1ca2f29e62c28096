#pragma once
// The calculation report of the second-generation design programs,
// assembled from a template: the template of the report language from the
// sheets folder, the fields replaced (an exceeded condition in colour 6),
// the chapters filled by the program's writers, then the short or full
// form and the zoom. timbdes, cellbeam and wavebeam use the loader, the
// fields and the finish with their own chapters. No Qt.
#include <cstdint>
#include <string>
#include <string_view>

namespace designmodule {

// "_p", "_e", "_f", "_g", "_r" for the report languages 0..4; "_p" for
// any other index.
std::string ReportLanguageSuffix(int language);
// The sheets folder (a delimiter added when it lacks one), the name, the
// suffix and ".rtf".
std::string ReportTemplatePath(std::string_view sheetsFolder, std::string_view name, int language);
// Line breaks taken out so that a field or marker split across lines of
// the file is whole again; a break right behind a control word becomes a
// blank, which still ends the word whatever a field later puts behind it.
std::string JoinTemplateLines(std::string_view text);
// The template of the options' report language, its lines joined: empty
// when there is no such file; empty after the message "Błąd czytania
// pliku " and the path when it cannot be read.
std::string LoadReportTemplate(std::string_view name);

// Every occurrence of `field` (with its dollar signs) replaced by `value`;
// a condition field ("$War…") whose value holds ">" is written in colour 6.
void ReplaceReportField(std::string& text, std::string_view field, std::string_view value);

// The short form without the text marked for the full form only, the full
// form with the marks taken out; then every size scaled by zoom / 100.
std::string FinishReport(std::string text, bool shortForm, std::uint16_t zoom);

}  // namespace designmodule

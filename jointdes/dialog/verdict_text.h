#pragma once
// The verdict a report ends with: the status the connection's dialog shows,
// in the report's language, as RTF text.
#include <cstdint>
#include <string>
#include <string_view>

namespace jointdes {

// The report language of a template file name: its letter before ".rtf"
// ('p', 'e', 'f', 'g', 'r'); 'p' for any other name.
char TemplateLanguage(std::string_view templateName);

// The status text of a connection in a report language (UTF-8): the
// Polish one is the dialog's own; a connection not yet checked says so
// rather than passing.
std::string VerdictText(std::int32_t status, char language);

// Every "$Werdykt$" of the text replaced by the verdict, as RTF.
void FillVerdict(std::string& text, std::int32_t status, char language);

}  // namespace jointdes

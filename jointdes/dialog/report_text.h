#pragma once
// The report of the current connection as printview asks for it: the
// kind's template read whole and filled by the kind's report writer, the
// text scaled to the preview's zoom. The render callback that printview
// calls works on a text builder that the dialog installs while its preview
// is open, so other design programs can hand it their own.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace jointdes {

class TPolacz0;

inline constexpr std::uint16_t kTextFileError = 4;  // "Błąd w zbiorze: " + path

// The whole file as it stands (its bytes, of any length); nothing when it
// cannot be opened or read.
std::optional<std::string> ReadTemplateFile(const std::filesystem::path& path);

// Fills a kind's template in place with the connection's data.
using KindReportWriter = std::function<void(std::string& text, TPolacz0& connection)>;

// The connection's report: empty when its kind names no template; text 4
// with the path (and an empty report) when the template cannot be read.
// The report flag of the picture writers is set while the writer fills the
// template and cleared again when filling fails.
std::string BuildReportText(TPolacz0& connection, const std::string& templateFolder, const KindReportWriter& write);

// The preview's render step: the language index becomes JezykWydrukow, the
// text is built and scaled to the zoom (RTF size words, Symbol font tag).
using ReportTextBuilder = std::function<std::string()>;
std::string RenderReport(std::uint16_t zoomPercent, std::int32_t language, const ReportTextBuilder& build);

// The builder the callback uses; an empty one gives an empty report.
void SetReportTextBuilder(ReportTextBuilder builder);
// printview's render callback (the short form is not used).
void ReportPreviewCallback(std::uint16_t zoomPercent, std::uint8_t shortForm, std::int32_t language,
                           std::string& rtf);

}  // namespace jointdes

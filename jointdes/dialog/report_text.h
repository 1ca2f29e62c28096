#pragma once
// The report of the current connection as printview asks for it: the
// kind's template read whole and filled by the kind's report writer, the
// text scaled to the preview's zoom. The render the preview keeps holds
// the dialog's text builder, so the preview's state is the dialog's.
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

// What the preview asks for its text (printview's render; the short form
// is not used), rendering with `build`; an empty builder gives an empty
// report. The type is the printview binding's TPreviewRender.
using ReportPreviewRender =
    std::function<void(std::uint16_t zoomPercent, std::uint8_t shortForm, std::int32_t language, std::string& rtf)>;
ReportPreviewRender MakeReportPreviewRender(ReportTextBuilder build);

}  // namespace jointdes

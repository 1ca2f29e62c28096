/*
 * Builds a connection's report from a template file and scales it for the preview. RenderReport
 * sets the print language, calls the builder and scales the result; BuildReportText picks the
 * template by that language, lets the kind's writer fill it and puts in the verdict. Both work
 * through the kernel's shared state, so the language must be set before the builder runs.
 */
#include "jointdes/dialog/report_text.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "framecalc/kernel/kernel_state.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/rtf_scale.h"
#include "jointdes/dialog/verdict_text.h"
#include "jointdes/model/connection_base.h"

namespace jointdes {

namespace fk = framecalc::kernel;

namespace {

// The picture writers' report flag for the time the template is filled.
class ReportPictureFlag {
 public:
  ReportPictureFlag() { fk::Kernel().ReportPicture = 1; }
  // Clears the flag even when the writer throws. It sets 0, not the earlier value, so these
  // objects must not be nested.
  ~ReportPictureFlag() { fk::Kernel().ReportPicture = 0; }
  ReportPictureFlag(const ReportPictureFlag&) = delete;
  ReportPictureFlag& operator=(const ReportPictureFlag&) = delete;
};

}  // namespace

std::optional<std::string> ReadTemplateFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Only a file that cannot be opened counts as an error here; an empty one gives an empty text.
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

std::string BuildReportText(TPolacz0& connection, const std::string& templateFolder, const KindReportWriter& write) {
  std::string name;
  connection.TemplateName(name, fk::Parametry2D().JezykWydrukow);
  if (name.empty()) return {};
  // Joined without a separator, so the folder must end with one.
  const std::string path = templateFolder + name;
  std::optional<std::string> text = ReadTemplateFile(path);
  if (!text) {
    fk::AppMessageBox(fk::ResText(kTextFileError) + path, fk::kMbOk);
    return {};
  }
  {
    const ReportPictureFlag flag;
    if (write) write(*text, connection);
  }
  // Runs after the writer, with the picture flag already cleared.
  FillVerdict(*text, connection.Status, TemplateLanguage(name));
  return std::move(*text);
}

std::string RenderReport(std::uint16_t zoomPercent, std::int32_t language, const ReportTextBuilder& build) {
  fk::Parametry2D().JezykWydrukow = language;
  std::string text = build ? build() : std::string();
  fk::Kernel().RtfLastZoom = 0;
  fk::Kernel().RtfZoomPercent = zoomPercent;
  fk::FindSymbolFontTag(text);
  return fk::ScaleRtfText(text);
}

ReportPreviewRender MakeReportPreviewRender(ReportTextBuilder build) {
  // The callback owns the builder and runs it again at each call; the second argument is not used.
  return [build = std::move(build)](std::uint16_t zoomPercent, std::uint8_t, std::int32_t language, std::string& rtf) {
    rtf = RenderReport(zoomPercent, language, build);
  };
}

}  // namespace jointdes

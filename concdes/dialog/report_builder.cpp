/*
 * Composes the template path, reads the RTF template whole and replaces the span from the first
 * <0> through the second <10> with the chapters the panels fill. A panel is created, asked whether
 * it applies and has a label, prepared, asked for its label again and only then filled, because
 * the preparation can change the label. Panels, preparation and error boxes come in as callbacks
 * of the environment.
 */
#include "concdes/dialog/report_builder.h"

#include <array>
#include <fstream>
#include <iterator>
#include <sstream>

#include "designpages/cut_rtf_block.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/kernel/resource_text.h"

namespace concdes {
namespace {

constexpr std::uint16_t kFileErrorText = 4;
constexpr std::uint16_t kNoSolutionText = 803;

// The chapters' pictures are drawn for the report (dimension texts at the
// report's size) while they are filled, whatever way the filling ends. Only
// then: a window that paints while a panel is prepared (behind a message
// box, say) keeps its screen sizes.
class ReportPictureMode {
 public:
  ReportPictureMode() : before_(framecalc::kernel::Kernel().ReportPicture) {
    framecalc::kernel::Kernel().ReportPicture = 1;
  }
  // Puts back the value found, not 0, so a mode that was already on stays on.
  ~ReportPictureMode() { framecalc::kernel::Kernel().ReportPicture = before_; }
  ReportPictureMode(const ReportPictureMode&) = delete;
  ReportPictureMode& operator=(const ReportPictureMode&) = delete;

 private:
  std::uint8_t before_;
};

}  // namespace

std::string ReportTemplatePath(std::string folder, int language) {
  static constexpr std::array<const char*, 5> kSuffixes{"_p", "_e", "_f", "_g", "_r"};
  // An empty folder stays empty, which keeps the name relative; a slash would point it at the
  // root.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  const char* suffix = language >= 0 && language < static_cast<int>(kSuffixes.size())
                           ? kSuffixes[static_cast<std::size_t>(language)]
                           : kSuffixes[0];
  return folder + kReportTemplateName + suffix + ".rtf";
}

std::string BuildReportText(const std::string& templatePath, const ReportEnvironment& env) {
  std::ifstream in(templatePath, std::ios::binary);
  std::ostringstream whole;
  if (in) whole << in.rdbuf();
  if (!in || in.bad()) {
    if (env.Error) env.Error(kFileErrorText, framecalc::kernel::LoadResText(kFileErrorText) + templatePath);
    return {};
  }
  return FillReportTemplate(whole.str(), env);
}

std::string FillReportTemplate(std::string text, const ReportEnvironment& env) {
  const std::size_t start = text.find("<0>");
  std::size_t end = text.find("<10>");
  // Equal markers enclose a block, so the chapters end at the second <10>; searching from end + 4,
  // the marker's length, steps over the first.
  if (end != std::string::npos) end = text.find("<10>", end + 4);
  if (start == std::string::npos || end == std::string::npos || end < start) return text;
  end += 4;
  std::string chapters = text.substr(start, end - start);
  text.erase(start, end - start);
  std::size_t insertAt = start;

  for (const int index : ReportPanels(env.StirrupsOn)) {
    std::unique_ptr<TDialogWewCore> panel = env.CreatePanel(index);
    if (!panel || !panel->IsApplicable()) continue;
    if (panel->PageLabel().empty()) continue;
    if (env.Prepare) env.Prepare(*panel);
    const std::string label = panel->PageLabel();
    if (label == "*") {
      if (env.Error) env.Error(kNoSolutionText, framecalc::kernel::LoadResText(kNoSolutionText));
      continue;
    }
    if (label.empty()) continue;
    const designpages::RtfBlockCut cut = designpages::CutRtfBlock(chapters, "<" + label + ">");
    // The mode lives only inside this lambda, so it is off again before the next panel is
    // prepared, also when FillText throws.
    const std::string filled = [&] {
      const ReportPictureMode pictures;
      return panel->FillText(cut.Block);
    }();
    text.insert(insertAt, filled);
    // Moving past the chapter keeps panel order; inserting at a fixed place would reverse it.
    insertAt += filled.size();
  }
  return text;
}

}  // namespace concdes

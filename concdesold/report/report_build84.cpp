/*
 * Builds the report by cutting the block library out of a template text and inserting filled
 * copies of its blocks at the same spot, panel by panel in ascending index. Panels supply the keys
 * and contents, while the host lends the panels, the cursor and the dialog. A scope object
 * switches the report mode on before the loop and restores the host afterwards.
 */
#include "concdesold/report/report_build84.h"

#include <array>
#include <fstream>
#include <sstream>

#include "designpages/cut_rtf_block.h"
#include "framecalc/kernel/resource_text.h"

namespace concdesold::report {
namespace {

constexpr int kStirrupsPanel = 6;
constexpr int kReportPanels = 10;

// The panel, the cursor and the report mode come back on every way out,
// and the dialog is refreshed for the panel shown again.
class ReportRun {
 public:
  explicit ReportRun(ReportHost84& host)
      : host_(host), panel_(host.Panel()), x_(host.CursorX()), side_(host.CursorSide()) {
    host_.SetReportMode(true);
  }
  // Report mode goes off before the panel is set and the dialog refreshed; the cursor is moved
  // last, after the refresh.
  ~ReportRun() {
    host_.SetReportMode(false);
    host_.SetPanel(panel_);
    host_.RefreshDialog();
    host_.MoveCursor(x_, side_);
  }
  ReportRun(const ReportRun&) = delete;
  ReportRun& operator=(const ReportRun&) = delete;

 private:
  ReportHost84& host_;
  int panel_;
  double x_;
  int side_;
};

// The block the panel fills, or none (an empty key, a failed design).
bool WriteBlock(int index, ReportPanel84& panel, ReportHost84& host, std::string& library, std::string& block) {
  // The key is read twice: an empty one here spares the recomputation, search and design, and it
  // is read again after Design(), whose result may change it.
  if (panel.PageLabel().empty()) return false;
  panel.Recompute();
  if (host.SearchBeforeWriting() && panel.Search()) host.SearchMoved(index);
  panel.Design();
  const std::string key = panel.PageLabel();
  if (key == "*") {
    host.Error(kTextNoSolution84, framecalc::kernel::LoadResText(kTextNoSolution84));
    return false;
  }
  if (key.empty()) return false;
  // A std::string grows with whatever the writers put in.
  block = designpages::CutRtfBlock(library, "<" + key + ">").Block;
  panel.FillText(block);
  return true;
}

}  // namespace

std::string ReportTemplatePath84(std::string folder, int language) {
  static constexpr std::array<const char*, 5> kSuffixes{"_p", "_e", "_f", "_g", "_r"};
  if (!folder.empty() && folder.back() != '/') folder += '/';
  const char* suffix =
      language >= 0 && language < static_cast<int>(kSuffixes.size()) ? kSuffixes[static_cast<std::size_t>(language)]
                                                                      : kSuffixes[0];
  return folder + kReportTemplateName84 + suffix + ".rtf";
}

std::string FillReport84(std::string text, ReportHost84& host) {
  const std::size_t start = text.find("<0>");
  // The library runs from the first "<0>" through the second "<9z>", so the search resumes 4
  // characters on, past the first end marker. With fewer than two end markers the text is returned
  // before the host is touched.
  std::size_t end = text.find("<9z>");
  if (end != std::string::npos) end = text.find("<9z>", end + 4);
  if (start == std::string::npos || end == std::string::npos || end < start) return text;
  end += 4;
  std::string library = text.substr(start, end - start);
  text.erase(start, end - start);
  std::size_t insertAt = start;

  const ReportRun run(host);
  const bool stirrups = host.StirrupsUsed();
  std::string block;
  for (int index = 0; index < kReportPanels; ++index) {
    if (index == kStirrupsPanel && !stirrups) continue;
    host.SetPanel(index);
    const std::unique_ptr<ReportPanel84> panel = host.MakePanel(index);
    if (!panel || !panel->IsApplicable()) continue;
    if (!WriteBlock(index, *panel, host, library, block)) continue;
    // Moving the insertion point past each block keeps the panels in order; otherwise each would
    // land in front of the one before.
    text.insert(insertAt, block);
    insertAt += block.size();
  }
  return text;
}

std::string BuildReport84(const std::string& path, ReportHost84& host) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream whole;
  if (in) whole << in.rdbuf();
  if (!in || in.bad()) {
    host.Error(kTextFileError84, framecalc::kernel::LoadResText(kTextFileError84) + path);
    return {};
  }
  return FillReport84(whole.str(), host);
}

}  // namespace concdesold::report

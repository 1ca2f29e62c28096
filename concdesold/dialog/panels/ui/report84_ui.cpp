/*
 * Builds the 1984-code report by driving the open dialog itself. DialogReportHost gives the report
 * builder the dialog's panel, cursor and stirrup setting, and ShownPanel turns the builder's calls
 * into a refresh, a design or a text block of the panel on screen. The document button starts the
 * preview, which calls back with a zoom and a language; RenderReport84 then builds the text and
 * scales it. Since the live dialog and its design context do the work, panels must be selected
 * before they are wrapped, and the session's flag marks the run.
 */
#include "concdesold/dialog/panels/ui/report84_ui.h"

#include <QApplication>
#include <memory>

#include "concdesold/checks/member_data.h"
#include "concdesold/dialog/panel_table84.h"
#include "concdesold/dialog/panels/ui/check_panels84_ui.h"
#include "concdesold/dialog/panels/ui/sheet_panel84_ui.h"
#include "concdesold/dialog/ui/dialog_zelbet84.h"
#include "concdesold/report/report_build84.h"
#include "designshell/ui/printview_binding.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/rtf_scale.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/sections/section.h"

namespace concdesold {

namespace fk = framecalc::kernel;

namespace {

// The panel shown by the dialog, as the report uses it.
class ShownPanel final : public report::ReportPanel84 {
 public:
  ShownPanel(TDialogZelbet& dialog, TDialogWew84& panel, int index) : d_(dialog), panel_(panel), index_(index) {}
  bool IsApplicable() override { return PanelApplies84(index_, d_.Facts()); }
  std::string PageLabel() override { return panel_.PageLabel(); }
  void Recompute() override { platform::SendWindowMessage(&panel_, kMsgRefresh, 0, 1); }
  void Design() override {
    const framecalc::sections::TPrzekroj* section = d_.CurrentSection();
    // With no section at the cursor nothing is designed and the state stays as it was.
    if (section == nullptr) return;
    DesignContext& c = d_.Context();
    const rcdesign::OutlineState& o = c.Shared.Outline;
    if (index_ == kMainReinforcementPanel) {
      static_cast<void>(SectionSolvers84().DesignSectionReinforcement(
          c, d_.Record(), *section, d_.State(), o.OutlineVertices, o.OutlineEdgesList, c.Shared.SectionBars));
    } else if (index_ == kCapacityPanel) {
      // The segments are emptied first, so those of an earlier check do not mix with this one's.
      c.Shared.OutlineSegments.clear();
      if (!SectionSolvers84().CheckSectionCapacity(c, d_.Record(), *section, d_.State(), o.OutlineVertices,
                                                   o.OutlineEdgesList, c.Shared.SectionBars)) {
        // A negative lambda marks in the shared state that the capacity check gave no result.
        d_.State().lambda = -1;
      }
    }
  }
  void FillText(std::string& block) override {
    // Panels 0 to 4 write through the section writers directly.
    if (index_ < kCapacityPanel) FillPanelBlock84(d_, index_, block);
    else panel_.FillText(block);
  }

 private:
  TDialogZelbet& d_;
  TDialogWew84& panel_;
  int index_;
};

class DialogReportHost final : public report::ReportHost84 {
 public:
  explicit DialogReportHost(TDialogZelbet& dialog) : d_(dialog) {}
  int Panel() const override { return d_.CurrentPanel(); }
  void SetPanel(int index) override { d_.SelectPanel(index); }
  double CursorX() const override { return d_.CursorX(); }
  int CursorSide() const override { return d_.CursorSide(); }
  void MoveCursor(double x, int side) override { d_.MoveCursor(x, side); }
  // The flag is kept in the session, where ReportRunning84 reads it, so it holds for the dialog as
  // a whole and not just for this host.
  void SetReportMode(bool on) override {
    d_.Session().ReportRunning = on;
    // The member view painted nothing while the report was built.
    if (!on && d_.Drawing != nullptr) d_.Drawing->Invalidate();
  }
  bool StirrupsUsed() const override { return d_.Record().StirrupsOn != 0; }
  // Selecting a panel already runs the dialog's search when check 121 is on.
  bool SearchBeforeWriting() const override { return false; }
  std::unique_ptr<report::ReportPanel84> MakePanel(int index) override {
    TDialogWew84* panel = d_.PanelWidget();
    // Selecting an index need not end on it, as a panel that does not apply steps back. Null then
    // keeps the builder from writing another panel's results under this index.
    if (panel == nullptr || panel->Index() != index) return nullptr;
    return std::make_unique<ShownPanel>(d_, *panel, index);
  }
  void SearchMoved(int /*index*/) override {}
  void RefreshDialog() override { platform::SendWindowMessage(&d_, kMsgRefresh, 0, 3); }
  void Error(std::uint16_t text, const std::string& shown) override {
    // A ShowMessage set on the dialog takes the place of the box; otherwise text 4 appears without
    // the error icon and other texts with it.
    if (d_.ShowMessage) d_.ShowMessage(fk::Program().ApplicationTitle, shown);
    else fk::ShowMessageBox(fk::Program().ApplicationTitle, shown, fk::kMbOk | (text == 4 ? 0 : fk::kMbIconError));
  }

 private:
  TDialogZelbet& d_;
};

// The dialog's report as the preview asks for it.
void RenderReport84(TDialogZelbet& dialog, std::uint16_t zoomPercent, std::int32_t language, std::string& rtf) {
  // BuildReport84 takes no language and reads the global parameter, so it is set first; it keeps
  // the previewed language afterwards.
  fk::Parametry2D().JezykWydrukow = language;
  std::string text = BuildReport84(dialog);
  // ScaleRtfText receives the text alone, so the zoom has to be in the kernel's state before the
  // call.
  fk::Kernel().RtfLastZoom = 0;
  fk::Kernel().RtfZoomPercent = zoomPercent;
  fk::FindSymbolFontTag(text);
  rtf = fk::ScaleRtfText(text);
}

}  // namespace

bool ReportRunning84(TDialogZelbet& dialog) { return dialog.Session().ReportRunning; }

std::string BuildReport84(TDialogZelbet& dialog) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The destructor puts the cursor back on every way out, an exception included, and each override
  // is matched by one restore.
  struct CursorBack {
    ~CursorBack() { QApplication::restoreOverrideCursor(); }
  } back;
  DialogReportHost host(dialog);
  const auto& p = fk::Parametry2D();
  return report::BuildReport84(report::ReportTemplatePath84(p.FolderArkuszy, p.JezykWydrukow), host);
}

void InstallReport84(TDialogZelbet& dialog, designshell::TPrintviewBinding& printview) {
  // The handler holds both arguments by reference, so the printview binding must live as long as
  // the button can be pressed.
  dialog.OnItem(kItemDocument, [&dialog, &printview](int code) {
    if (code != fk::kBnClicked) return;
    if (dialog.CurrentPanel() == kDrawingPanel) {
      SheetHandOff84(dialog);
      return;
    }
    static_cast<void>(printview.Preview(
        &dialog, static_cast<std::uintptr_t>(dialog.winId()), 1, 1, fk::Parametry2D().JezykWydrukow,
        [&dialog](std::uint16_t zoomPercent, std::uint8_t, std::int32_t language, std::string& rtf) {
          RenderReport84(dialog, zoomPercent, language, rtf);
        }));
  });
}

}  // namespace concdesold

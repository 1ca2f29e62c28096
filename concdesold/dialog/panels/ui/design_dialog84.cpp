/*
 * Show runs one design session for a bar. It copies the run's state and the call's arguments into
 * a session, opens the dialog on it and, once the dialog is gone, writes the current panel and the
 * drawing switches back to the run's state. In between, RunLink carries the dialog's requests to
 * the run. The session points at locals of Show, so nothing may keep it after that call.
 */
#include "concdesold/dialog/panels/ui/design_dialog84.h"

#include <QApplication>

#include "concdesold/dialog/panels/ui/report84_ui.h"
#include "concdesold/dialog/panels/ui/sheet_panel84_ui.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/res_dialog.h"
#include "framecalc/model/model_tables.h"

namespace concdesold {

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;

namespace {

// The dialog's questions to framecalc, asked through the run.
class RunLink final : public DesignLink84 {
 public:
  explicit RunLink(link::Zelbet84Run& run) : run_(run) {}
  // The run pokes the groups, asks for the bar's data and buckling again
  // and tells framecalc (0x800) in one go: the dialog's request after it
  // has nothing left to do.
  void PokeActiveGroups(const rcdesign::LoadSetPair& groups) override {
    static_cast<void>(run_.PokeActiveGroups(groups));
  }
  void RequestMemberData(rcdesign::ZelbetRecord& /*record*/) override {}
  void PostToHost(std::intptr_t wParam, std::intptr_t lParam) override {
    // Only the design-changed message goes on to the run, with wParam as its argument. Other
    // messages are dropped here.
    if (lParam == kDesignDataChanged) run_.NotifyDesignChanged(static_cast<std::uintptr_t>(wParam));
  }
  bool PokeSections(const platform::Bytes& block) override { return run_.PokeSections(block); }
  std::optional<platform::Bytes> RequestBuckling(const std::string& item) override {
    return run_.RequestBuckling(item);
  }

 private:
  link::Zelbet84Run& run_;
};

}  // namespace

// The positions must match StoreDrawingOptions, otherwise switches trade places each time the
// dialog is opened and closed.
DrawingOptions84 DrawingOptionsOf(const std::array<bool, 7>& draw) {
  DrawingOptions84 o;
  o.ForceSymbols = draw[0];
  o.BarEdges = draw[1];
  o.Bars = draw[2];
  o.BarDiameters = draw[3];
  o.MainBars = draw[4];
  o.Stirrups = draw[5];
  o.ForceDiagram = draw[6];
  return o;
}

void StoreDrawingOptions(const DrawingOptions84& o, std::array<bool, 7>& draw) {
  draw = {o.ForceSymbols, o.BarEdges, o.Bars, o.BarDiameters, o.MainBars, o.Stirrups, o.ForceDiagram};
}

void ZelbetDesignDialog84::Show(link::Zelbet84Run& run, const link::DesignDialog84Args& args) {
  link::Zelbet84State& state = run.State();
  const fm::TModelTables& m = state.Context.Task();
  state.Context.Shared.ActiveLoadSet = {m.ActiveGroups, m.MinFactorGroups};
  state.Context.DisplayDecimals = fk::Parametry2D().IloscCyfr;
  RunLink link(run);
  SectionStateRec84 sectionState;
  DesignSession84 session;
  session.Context = &state.Context;
  session.Record = args.Record;
  session.State = &sectionState;
  session.Link = &link;
  session.BarNumber = args.Bar;
  session.TaskName = state.TaskName;
  session.Version = state.OwnVersion;
  // With fewer bars than kWorkingBar there is no entry to read, so both slots keep their defaults.
  if (m.BarCount >= kWorkingBar) {
    session.StartSlot = m.Bar(kWorkingBar).SectionA;
    session.EndSlot = m.Bar(kWorkingBar).SectionB;
  }
  session.X = args.X;
  // Zero counts as the positive side: -3 gives -1, while 0 and 5 give 1.
  session.Side = args.Sign < 0 ? -1 : 1;
  session.Panel = state.CurrentPanel;
  session.DefinedGroups = m.UsedGroups;
  session.Combinations = &run.Combinations();
  session.Drawing = DrawingOptionsOf(state.Settings.Draw);
  {
    // The inner block destroys the dialog before the session's panel and switches are read back
    // below.
    TDialogZelbet dialog(nullptr, session);
    dialog.PanelFactory = MakePanel84;
    InstallReport84(dialog, Printview);
    InstallSheet84(dialog);
    // A script runs without the modal loop, so Show returns as soon as the script does.
    if (Script) {
      dialog.show();
      QApplication::processEvents();
      Script(dialog);
    } else {
      dialog.exec();
    }
  }
  state.CurrentPanel = session.Panel;
  StoreDrawingOptions(session.Drawing, state.Settings.Draw);
}

}  // namespace concdesold

/*
 * Draws the support reactions on the schematic and offers a node search, options and the node
 * dialog. UpdateData computes the base scale from valid results, and PaintWindow multiplies it by
 * the user's multiplier from the shared settings. The command handlers registered in the
 * constructor open the options or switch the values on and off. Search makes its node current and
 * then opens the dialog for it.
 */
#include "framecalc/results/ui/case_reactions_window.h"

#include <cmath>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/geometry/result_drawing.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/results/bar_point_results.h"
#include "framecalc/results/ui/case_node_dialog.h"
#include "framecalc/results/ui/case_window_helpers.h"
#include "framecalc/results/ui/reaction_options.h"
#include "framecalc/results/ui/result_options.h"
#include "framecalc/results/ui/result_settings.h"
#include "framecalc/results/ui/result_window_ids.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "platform/core/dc.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results {

TOknoReak::TOknoReak(QWidget* owner) : TResultNodeFrame(owner, "Reakcje podporowe", ActiveLoadSetSource()) {
  setObjectName(QStringLiteral("TOknoReak"));
  setWindowIcon(platform::LoadResourceIcon("ICO_RN"));
  MessageHandlers().On(platform::CommandMessage(kCmResultOptions), [this](std::intptr_t, std::intptr_t) { Options(); });
  MessageHandlers().On(platform::CommandMessage(kCmResultValues), [this](std::intptr_t, std::intptr_t) {
    ShowValues = !ShowValues;
    // The last used value, as the forces window keeps it: a forces window
    // opened later starts from it.
    ResultSettings().ShowValues = ShowValues;
    // Keeps the palette button in step with the flag.
    kernel::SetPaletteToolState(kCmResultValues, ShowValues);
    Invalidate();
  });
  UpdateData();
}

double* TOknoReak::Multiplier() { return &ResultSettings().MnoznikSkaliReakcji; }

void TOknoReak::UpdateData() {
  geometry::DrawingContext ctx;
  // Without valid results the former base scale stays; PaintWindow draws no reactions then.
  if (model::Model().ResultsValid != 0) BaseScale = geometry::CalcReactionScale(ctx);
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusAll);
}

void TOknoReak::PaintWindow(platform::Dc& dc) {
  TResultNodeFrame::PaintWindow(dc);
  const model::TModelTables& m = model::Model();
  if (m.ResultsValid == 0) return;
  PrepareDC(dc);
  geometry::DrawingContext ctx;
  geometry::DrawReactions(ctx, &dc, dc, 1, m.NodeCount, BaseScale * ResultSettings().MnoznikSkaliReakcji, ShowValues);
  // The current node is drawn last so that the reactions do not cover it.
  DrawNode(dc, CurrentNode, true);
}

sections::TStatusL* TOknoReak::CreateStatusPanel() {
  return new geometry::TStatusGeo(this, "S_R_Nodes", {}, [] {}, [this](geometry::TStatusGeo& p) {
    UpdateLoadCaseItems(p, CurrentNode, kStatusAll);
  });
}

void TOknoReak::Search() {
  // The window of reactions looks for the largest displacement of a node.
  const model::TModelTables& m = model::Model();
  // Nodes count from 1, so 0 stands for none found.
  int best = 0;
  double largest = 0;
  for (int n = 1; n <= m.NodeCount; ++n) {
    const double u = std::hypot(m.Node(n).Ux, m.Node(n).Uy);
    // With the strict comparison the lowest number wins among nodes of equal displacement.
    if (u > largest) {
      largest = u;
      best = n;
    }
  }
  // Displacements up to 1e-5 count as none: components of 3e-6 and 4e-6 give 5e-6, and the message
  // appears.
  if (best == 0 || largest <= 1e-5) {
    kernel::ShowMessageBox(kNodeSearchCaption, kNoExtreme, kernel::kMbOk | kernel::kMbIconError);
    return;
  }
  MakeCurrent(best);
  OpenNodeDialog(best);
}

void TOknoReak::Options() {
  ResultWindowSettings& s = ResultSettings();
  // The dialog edits the shared option field, so the multiplier is copied in before it opens and
  // taken back only after OK.
  ParametryOpcji().Scale = s.MnoznikSkaliReakcji;
  TParamReak dialog(this);
  if (dialog.exec() != kernel::kMrOk) return;
  s.MnoznikSkaliReakcji = ParametryOpcji().Scale;
  Invalidate();
}

void TOknoReak::OpenNodeDialog(int node) {
  // A node number out of range, such as 0, opens nothing.
  if (node < 1 || node > model::Model().NodeCount) return;
  TDialogWezla dialog(this, node);
  dialog.exec();
}

}  // namespace framecalc::results

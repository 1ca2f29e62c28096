/*
 * Runs the window that shows support reactions and node displacements over the combinations. The
 * result node frame does the general work, while the code here adds the status panel, the search
 * for the largest node displacement and the node dialog. A search makes the node it finds current,
 * then opens the dialog for it through OpenNodeDialog.
 */
#include "framecalc/results/ui/envelope/envelope_reactions_window.h"

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/results/envelope_lookup.h"
#include "framecalc/results/envelope_point_results.h"
#include "framecalc/results/ui/envelope/envelope_node_dialog.h"
#include "framecalc/results/ui/envelope/envelope_window_helpers.h"
#include "framecalc/results/ui/result_window_ids.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results::envelope {

TOknoReakK::TOknoReakK(QWidget* owner)
    : TResultNodeFrame(owner, "Reakcje podporowe - Obwiednie", EnvelopeSource()) {
  setObjectName(QStringLiteral("TOknoReakK"));
  setWindowIcon(platform::LoadResourceIcon("ICO_RN"));
  UpdateData();
}

void TOknoReakK::UpdateData() {
  if (model::Model().BarCount == 0) return;
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusAll);
}

sections::TStatusL* TOknoReakK::CreateStatusPanel() {
  return new geometry::TStatusGeo(this, "S_R_Nodes_K", {}, [] {}, [this](geometry::TStatusGeo& p) {
    UpdateEnvelopeCommonItems(p, CurrentNode, false);
  });
}

void TOknoReakK::Search() {
  const TNodeFound found = FindLargestNodeDisplacement(model::CombinationArrays(), model::Model().NodeCount);
  // A displacement of 1e-5 or less counts as no extreme: 0.00001 ends in the message box, 0.00002
  // goes on to the dialog.
  if (found.Value <= 1e-5) {
    kernel::ShowMessageBox(kEnvelopeNodeCaption, kEnvelopeNoExtreme, kernel::kMbOk | kernel::kMbIconError);
    return;
  }
  MakeCurrent(found.Node);
  OpenNodeDialog(found.Node);
}

void TOknoReakK::OpenNodeDialog(int node) {
  // Nodes are numbered from 1, so in a model without nodes no number passes this test.
  if (node < 1 || node > model::Model().NodeCount) return;
  // The dialog is modal and lives on the stack: the call returns once it is closed.
  TDialogWezla dialog(this, node);
  dialog.exec();
}

}  // namespace framecalc::results::envelope

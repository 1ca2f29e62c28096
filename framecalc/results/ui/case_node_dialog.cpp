/*
 * Shows the reactions and displacements of one node beside a sketch of it and steps through the
 * nodes in a ring. SetupWindow places the sketch and fills the items; afterwards Refresh is where
 * Node reaches both the texts and the sketch, so a change of Node has to be followed by Refresh. A
 * step is also reported to the parent window by a posted message.
 */
#include "framecalc/kernel/session_state.h"
#include "framecalc/results/ui/case_node_dialog.h"

#include "framecalc/analysis/reactions_listing.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/results/bar_point_results.h"
#include "framecalc/results/ui/case_node_sketch.h"
#include "framecalc/results/ui/case_window_helpers.h"
#include "framecalc/results/ui/result_options.h"
#include "framecalc/results/ui/result_window_ids.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "framecalc/sections/ui/material_list_dialog.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results {

TDialogWezla::TDialogWezla(QWidget* owner, int node)
    : TResDialog(owner, kTemplateNodeResults), Node(node), Sketch(new TRysWezla(this, node)) {
  setObjectName(QStringLiteral("TDialogWezla"));
}

void TDialogWezla::SetupWindow() {
  // The template's placeholder item gives the sketch its position and size.
  if (QWidget* place = Item(kItemSketchPlace)) Sketch->setGeometry(place->geometry());
  Sketch->show();
  Refresh();
}

void TDialogWezla::Refresh() {
  const std::optional<TNodeResults> n = NodeResults(Node);
  // Without results for the node the texts, title and sketch keep what they showed.
  if (!n) return;
  setWindowTitle(QString::fromStdString("Węzeł: " + kernel::FloatToText(4, 0, Node)));
  SetItemText(kItemReactionsCaption, n->Supported ? "Reakcje [kN]:" : "Sumy sił [kN]:");
  const int digits = ResultDigits();
  SetItemText(kItemReactX, kernel::FloatToText(12, digits, n->ReactX));
  SetItemText(kItemReactY, kernel::FloatToText(12, digits, n->ReactY));
  SetItemText(kItemReaction, kernel::FloatToText(12, digits, n->Reaction));
  SetItemText(kItemReactM, kernel::FloatToText(12, digits, n->ReactM));
  SetItemText(kItemUx, kernel::FloatToText(9, 4, n->Ux));
  SetItemText(kItemUy, kernel::FloatToText(9, 4, n->Uy));
  SetItemText(kItemDisplacement, kernel::FloatToText(9, 4, n->Displacement));
  SetItemText(kItemRotation, kernel::FloatToText(9, 3, n->RotationDegrees));
  // A hinged node has its moment and rotation items disabled, though their texts are still
  // written.
  for (const int id : {kItemMomentCaption, kItemReactM, kItemRotationCaption, kItemRotation}) EnableItem(id, !n->Hinged);
  Sketch->Node = Node;
  Sketch->Invalidate();
}

void TDialogWezla::ItemCommand(int id, int notifyCode) {
  const int count = model::Model().NodeCount;
  if (notifyCode == kernel::kBnClicked && (id == kItemNextNode || id == kItemPreviousNode) && count > 0) {
    // Node numbers run from 1 to count and wrap: with 5 nodes, next from 5 gives 1 and previous
    // from 1 gives 5.
    Node = id == kItemNextNode ? (Node >= count ? 1 : Node + 1) : (Node <= 1 ? count : Node - 1);
    Refresh();
    if (parentWidget() != nullptr) {
      // Posting lets this handler return before the parent acts on the new number.
      platform::PostWindowMessage(parentWidget(), platform::kWmChar, Node, static_cast<std::intptr_t>(0xC0380000));
    }
    return;
  }
  if (notifyCode == kernel::kBnClicked && id == kItemExportReactions) {
    // A failure has shown its message (the analysis's or the file's box).
    static_cast<void>(analysis::ExportNodeReactions(Node, kernel::SessionState().CurrentTaskName));
    return;
  }
  TResDialog::ItemCommand(id, notifyCode);
}

}  // namespace framecalc::results

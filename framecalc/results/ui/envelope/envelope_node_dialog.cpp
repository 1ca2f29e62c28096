/*
 * Shows the displacements and support reactions of one node with the combinations that produce
 * their extremes. Node and Quantity are the whole state: a command changes one of them and calls
 * Refresh, which fetches the results again and rewrites the items. Quantity selects the reaction
 * component whose maximum and minimum are sought, and the other components are shown alongside.
 * The label items are read back when a combination is to be activated.
 */
#include "framecalc/kernel/session_state.h"
#include "framecalc/results/ui/envelope/envelope_node_dialog.h"

#include "framecalc/analysis/reactions_listing.h"
#include "framecalc/geometry/envelope_drawing.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/results/envelope_lookup.h"
#include "framecalc/results/envelope_point_results.h"
#include "framecalc/results/ui/envelope/envelope_combinations.h"
#include "framecalc/results/ui/envelope/envelope_window_helpers.h"
#include "framecalc/results/ui/result_options.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "platform/core/dc.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results::envelope {

TDialogWezla::TDialogWezla(QWidget* owner, int node) : TResDialog(owner, kTemplateNodeK), Node(node) {
  setObjectName(QStringLiteral("TDialogWezlaK"));
}

void TDialogWezla::SetupWindow() { Refresh(true); }

void TDialogWezla::Refresh(bool full) {
  // The title depends on the node alone, so a mere change of quantity passes false and leaves it.
  if (full) setWindowTitle(QString::fromStdString("Węzeł: " + kernel::TrimStr(kernel::FloatToText(4, 0, Node))));
  const TEnvelopeNodeResults r = EnvelopeNodeResults(model::Model(), model::CombinationArrays(), Node, Quantity);
  if (r.Displacements) {
    for (std::size_t i = 0; i < 3; ++i) {
      SetItemText(kItemDisplacementValues + static_cast<int>(i), EnvelopeNumber((*r.Displacements)[i].Value, 8, 4));
      SetItemText(kItemDisplacementLabels + static_cast<int>(i), (*r.Displacements)[i].Label);
    }
  }
  // Both buttons follow the node, so stepping to a node with reactions enables them again.
  EnableItem(kItemNextQuantity, r.HasReactions);
  EnableItem(kItemExportReactions, r.HasReactions);
  if (!r.HasReactions) {
    // Items of a previously shown node must not remain. This loop includes its upper end and
    // blanks five items per column; the one for the values excludes it and blanks four.
    for (const int first : {kItemMaxReactionLabel, kItemMinReactionLabel}) {
      for (int id = first; id <= first + 4; ++id) SetItemText(id, "");
    }
    for (const int first : {kItemMaxReactions, kItemMinReactions}) {
      for (int id = first; id < first + 4; ++id) SetItemText(id, "");
    }
    return;
  }
  SetItemText(kItemMaxQuantityCaptions + Quantity, "max");
  SetItemText(kItemMinQuantityCaptions + Quantity, "min");
  const int digits = kernel::Parametry2D().IloscCyfr;
  // Fills four consecutive items with H, V, R and M and then the label; an absent column blanks
  // all five.
  const auto column = [&](const std::optional<TEnvelopeReactionColumn>& c, int values, int label) {
    SetItemText(values, c ? EnvelopeNumber(c->H, 12, digits) : "");
    SetItemText(values + 1, c ? EnvelopeNumber(c->V, 12, digits) : "");
    SetItemText(values + 2, c ? EnvelopeNumber(c->R, 12, digits) : "");
    SetItemText(values + 3, c ? EnvelopeNumber(c->M, 12, digits) : "");
    SetItemText(label, c ? c->Label : "");
  };
  column(r.Maximum, kItemMaxReactions, kItemMaxReactionLabel);
  column(r.Minimum, kItemMinReactions, kItemMinReactionLabel);
}

void TDialogWezla::ItemCommand(int id, int notifyCode) {
  const model::TModelTables& m = model::Model();
  // Only clicks are handled here; other notifications go to the base class unchanged.
  if (notifyCode != kernel::kBnClicked) {
    TResDialog::ItemCommand(id, notifyCode);
    return;
  }
  if (id == kItemNextQuantity) {
    // The captions have to be cleared before Quantity changes, because their item numbers are
    // computed from the old value; Refresh then writes them at the new place.
    SetItemText(kItemMaxQuantityCaptions + Quantity, "");
    SetItemText(kItemMinQuantityCaptions + Quantity, "");
    // A node out of range or without a support counts as kind 0; the range is tested first because
    // m.Node is called with the number.
    const int kind = Node >= 1 && Node <= m.NodeCount && m.Node(Node).Support ? m.Node(Node).Support->Kind : 0;
    Quantity = NextReactionQuantity(Quantity, kind);
    Refresh(false);
    return;
  }
  if ((id == kItemNextNode || id == kItemPreviousNode) && m.NodeCount > 0) {
    // The numbers wrap at both ends: with 12 nodes, next after 12 is 1 and previous before 1 is
    // 12. The NodeCount test above keeps an empty model from yielding node 1.
    Node = id == kItemNextNode ? (Node >= m.NodeCount ? 1 : Node + 1) : (Node <= 1 ? m.NodeCount : Node - 1);
    Refresh(true);
    if (parentWidget() != nullptr) {
      // The parent window is told the new node number, carried as the character of the message;
      // being posted, it is handled after this command.
      platform::PostWindowMessage(parentWidget(), platform::kWmChar, Node, static_cast<std::intptr_t>(0xC0380000));
    }
    return;
  }
  if (id == kItemExportReactions) {
    // Without a reaction record there is nothing to list; other failures show their box.
    static_cast<void>(analysis::ExportEnvelopeReactions(Node, kernel::SessionState().CurrentTaskName));
    return;
  }
  // Five consecutive button numbers map to the table below by their offset: offsets 0 to 2 take
  // the displacement labels, offset 3 the maximum reaction label and offset 4 the minimum one. The
  // order of the table must match that of the buttons.
  if (id >= kItemActivateNode && id < kItemActivateNode + 5) {
    static constexpr int kLabels[] = {kItemDisplacementLabels, kItemDisplacementLabels + 1, kItemDisplacementLabels + 2,
                                      kItemMaxReactionLabel, kItemMinReactionLabel};
    ActivateCombinationLabel(ItemText(kLabels[id - kItemActivateNode]), this);
    return;
  }
  // Clicks that matched none of the cases above are left to the base class.
  TResDialog::ItemCommand(id, notifyCode);
}

}  // namespace framecalc::results::envelope

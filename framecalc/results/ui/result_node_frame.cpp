/*
 * Carries the behaviour shared by the node result windows: reaction to model changes, activation
 * and keys. The source given at construction decides whether the window stays, whether there is
 * something to draw and which commands it offers, while derived windows supply the search, the
 * dialog, the palette and the multiplier. A model change passes through Stays first and Usable
 * second, and only then are the data and the picture renewed.
 */
#include "framecalc/results/ui/result_node_frame.h"

#include <QMouseEvent>
#include <algorithm>

#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/results/result_texts.h"
#include "framecalc/results/ui/case_window_helpers.h"
#include "framecalc/results/ui/result_settings.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results {

// The source is kept by reference and must outlive the window; ActiveLoadSetSource and
// EnvelopeSource both return statics.
TResultNodeFrame::TResultNodeFrame(QWidget* owner, const std::string& caption, const TResultSource& source)
    : TOknoSchWz(owner, caption), source_(source) {
  ShowLoads = false;
  ListenForModelChanges(this);
  MessageHandlers().On(platform::CommandMessage(kCmResultSearch), [this](std::intptr_t, std::intptr_t) { Search(); });
}

void TResultNodeFrame::ModelChanged(std::intptr_t flags) {
  const int nodes = model::Model().NodeCount;
  // With 5 nodes left, a current node 8 becomes 5; with no nodes left it becomes 1, never 0.
  if (CurrentNode > nodes) CurrentNode = std::max(nodes, 1);
  // Stays may solve the active set again, so it has to run before Usable reads whether there are
  // results.
  if (!source_.Stays(flags)) {
    CloseWithFrame(this);
    return;
  }
  if (!source_.Usable()) return;
  UpdateData();
  if (source_.ActiveLoadSet && (flags & (kernel::kChangeNewTask | kernel::kChangeGeometry)) != 0) ZoomFit();
  Invalidate();
}

void TResultNodeFrame::MdiActivate(bool active) {
  TOknoSchWz::MdiActivate(active);
  if (!active) {
    menu_.Remove();
    return;
  }
  setWhatsThis(QString::number(HelpContext()));
  // The active set's window has the load scheme, the values and the options
  // besides.
  if (source_.ActiveLoadSet) {
    geometry::ActivateGeometryPalette(Palette(), {{geometry::kCmLoadScheme, ShowLoads},
                                                  {geometry::kCmNumbering, ShowNumbers},
                                                  {geometry::kCmDimensionLines, ShowDimensionLines},
                                                  {kCmResultValues, ValuesShown()},
                                                  {kernel::kCmZoomWindow, ZoomWindowMode}});
    menu_.Add(this, {{geometry::kCmNumbering, 22}, {geometry::kCmLoadScheme, 23}, {geometry::kCmDimensionLines, 24},
                     {kCmResultValues, 25}, {kCmResultOptions, 26}});
    if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusAll);
  } else {
    geometry::ActivateGeometryPalette(Palette(), {{geometry::kCmNumbering, ShowNumbers},
                                                  {geometry::kCmDimensionLines, ShowDimensionLines},
                                                  {kernel::kCmZoomWindow, ZoomWindowMode}});
    menu_.Add(this, {{geometry::kCmNumbering, 22}, {geometry::kCmDimensionLines, 24}});
    // An envelope window renews its data at each activation, where the active set's window only
    // refreshes its status panel.
    UpdateData();
  }
  setFocus();
}

void TResultNodeFrame::CharMessage(std::intptr_t ch, std::intptr_t keyData) {
  if (ZoomWindowMode) return;
  TOknoSchWz::CharMessage(ch, keyData);
  // A select request carries an element number in place of a character, as TDialogWezla posts it;
  // node 13 would otherwise count as the Enter key below.
  if (platform::IsSelectElementRequest(platform::kWmChar, keyData)) return;
  if (ch == 10) {
    Search();
  } else if (ch == 13) {
    OpenNodeDialog(CurrentNode);
  } else if ((ch == '<' || ch == '>') && Multiplier() != nullptr) {
    // The pointer leads to the stored multiplier, so the new value outlasts this call without
    // being written back.
    double& multiplier = *Multiplier();
    multiplier = ch == '<' ? MultiplierDown(multiplier) : MultiplierUp(multiplier);
    Invalidate();
  } else if (source_.ActiveLoadSet && ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'))) {
    // Sent as from no window: the main window then refreshes this one too,
    // whose results the change made invalid as well.
    if (ToggleLoadGroupLetter(static_cast<char>(ch), ShiftHeld())) PostResultChange(nullptr, kernel::kChangeActiveGroups);
  }
}

void TResultNodeFrame::mouseDoubleClickEvent(QMouseEvent*) { OpenNodeDialog(CurrentNode); }

}  // namespace framecalc::results

#include "framecalc/results/ui/case_reactions_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPalette>
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "framecalc/analysis/reactions_listing.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/app/core/app_state.h"
#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/geometry/result_drawing.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/selection_text.h"
#include "framecalc/results/bar_point_results.h"
#include "framecalc/results/result_searches.h"
#include "framecalc/results/result_texts.h"
#include "framecalc/results/ui/case_node_dialog.h"
#include "framecalc/results/ui/case_window_helpers.h"
#include "framecalc/results/ui/result_options.h"
#include "framecalc/results/ui/result_settings.h"
#include "framecalc/results/ui/result_window_ids.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/ui/material_list_dialog.h"
#include "platform/core/dc.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results {

TOknoReak::TOknoReak(QWidget* owner) : TOknoSchWz(owner, "Reakcje podporowe") {
  setObjectName(QStringLiteral("TOknoReak"));
  setWindowIcon(platform::LoadResourceIcon("ICO_RN"));
  ShowLoads = false;
  ListenForModelChanges(this);
  MessageHandlers().On(platform::CommandMessage(kCmResultSearch), [this](std::intptr_t, std::intptr_t) { Search(); });
  MessageHandlers().On(platform::CommandMessage(kCmResultOptions), [this](std::intptr_t, std::intptr_t) { Options(); });
  MessageHandlers().On(platform::CommandMessage(kCmResultValues), [this](std::intptr_t, std::intptr_t) {
    ShowValues = !ShowValues;
    kernel::SetPaletteToolState(kCmResultValues, ShowValues);
    Invalidate();
  });
  UpdateData();
}

void TOknoReak::ModelChanged(std::intptr_t flags) {
  const int nodes = model::Model().NodeCount;
  if (CurrentNode > nodes) CurrentNode = std::max(nodes, 1);
  if (!ResultsUsable(flags)) {
    CloseWithFrame(this);
    return;
  }
  if (model::Model().ResultsValid == 0) return;
  UpdateData();
  if ((flags & (kChangeResults | kChangeGeometry)) != 0) ZoomFit();
  Invalidate();
}

void TOknoReak::UpdateData() {
  geometry::DrawingContext ctx;
  if (model::Model().ResultsValid != 0) BaseScale = geometry::CalcReactionScale(ctx);
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusAll);
}

void TOknoReak::PaintWindow(platform::Dc& dc) {
  TOknoSchWz::PaintWindow(dc);
  const model::TModelTables& m = model::Model();
  if (m.ResultsValid == 0) return;
  PrepareDC(dc);
  geometry::DrawingContext ctx;
  geometry::DrawReactions(ctx, &dc, dc, 1, m.NodeCount, BaseScale * ResultSettings().MnoznikSkaliReakcji, ShowValues);
  DrawNode(dc, CurrentNode, true);
}

sections::TStatusL* TOknoReak::CreateStatusPanel() {
  return new geometry::TStatusGeo(this, "S_R_Nodes", {}, [] {}, [this](geometry::TStatusGeo& p) {
    UpdateLoadCaseItems(p, CurrentNode, kStatusAll);
  });
}

void TOknoReak::MdiActivate(bool active) {
  TOknoSchWz::MdiActivate(active);
  if (!active) {
    menu_.Remove();
    return;
  }
  setWhatsThis(QString::number(kCmResultReactions));
  geometry::ActivateGeometryPalette("Toolbar_RN", {{geometry::kCmLoadScheme, ShowLoads},
                                                  {geometry::kCmNumbering, ShowNumbers},
                                                  {geometry::kCmDimensionLines, ShowDimensionLines},
                                                  {kCmResultValues, ShowValues},
                                                  {kernel::kCmZoomWindow, ZoomWindowMode}});
  menu_.Add(this, {{geometry::kCmNumbering, 22}, {geometry::kCmLoadScheme, 23}, {geometry::kCmDimensionLines, 24},
                   {kCmResultValues, 25}, {kCmResultOptions, 26}});
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusAll);
  setFocus();
}

void TOknoReak::CharMessage(std::intptr_t ch, std::intptr_t keyData) {
  if (ZoomWindowMode) return;
  TOknoSchWz::CharMessage(ch, keyData);
  if (platform::IsSelectElementRequest(platform::kWmChar, keyData)) return;
  double& multiplier = ResultSettings().MnoznikSkaliReakcji;
  if (ch == 10) {
    Search();
  } else if (ch == 13) {
    OpenNodeDialog(CurrentNode);
  } else if (ch == '<' || ch == '>') {
    multiplier = ch == '<' ? MultiplierDown(multiplier) : MultiplierUp(multiplier);
    Invalidate();
  } else if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) {
    if (ToggleLoadGroupLetter(static_cast<char>(ch), ShiftHeld())) PostResultChange(this, kChangeActiveSet);
  }
}

void TOknoReak::mouseDoubleClickEvent(QMouseEvent*) { OpenNodeDialog(CurrentNode); }

void TOknoReak::Search() {
  // The window of reactions looks for the largest displacement of a node.
  const model::TModelTables& m = model::Model();
  int best = 0;
  double largest = 0;
  for (int n = 1; n <= m.NodeCount; ++n) {
    const double u = std::hypot(m.Node(n).Ux, m.Node(n).Uy);
    if (u > largest) {
      largest = u;
      best = n;
    }
  }
  if (best == 0 || largest <= 1e-5) {
    kernel::ShowMessageBox(kNodeSearchCaption, kNoExtreme, kernel::kMbOk | kernel::kMbIconError);
    return;
  }
  MakeCurrent(best);
  OpenNodeDialog(best);
}

void TOknoReak::Options() {
  ResultWindowSettings& s = ResultSettings();
  ParametryOpcji().Scale = s.MnoznikSkaliReakcji;
  TParamReak dialog(this);
  if (dialog.exec() != kernel::kMrOk) return;
  s.MnoznikSkaliReakcji = ParametryOpcji().Scale;
  Invalidate();
}

void TOknoReak::OpenNodeDialog(int node) {
  if (node < 1 || node > model::Model().NodeCount) return;
  TDialogWezla dialog(this, node);
  dialog.exec();
}

}  // namespace framecalc::results

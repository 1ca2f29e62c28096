#include "framecalc/results/ui/case_utilisation_chart.h"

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

TDiagram::TDiagram(QWidget* owner) : TDialogStWyk(owner, true, kTemplateUtilisationChart) {}

void TDiagram::FillChartData() {
  TDialogStWyk::FillChartData();
  if (model::Model().ResultsValid == 0) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TChartData& data = ChartData();
  const model::TModelTables& m = model::Model();
  for (int b = 1; b <= m.BarCount; ++b) {
    const auto i = static_cast<std::size_t>(b - 1);
    if (m.Bar(b).HasResults == 0) continue;  // switched off by the solution
    data.Ratio[i] = std::abs(model::FindBarsMaxStress(ChosenMaterial(), b, b, false).MaxRatio);
    data.Marker[i] = model::BarMinOf(model::BarAxialAt, b).Value;
  }
  QApplication::restoreOverrideCursor();
}

}  // namespace framecalc::results

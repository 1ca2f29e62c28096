/*
 * Small services for the result windows: number and material texts, the load-case items of a
 * status panel, a change message to the main form and a check that there are results to show. They
 * keep no state of their own and read the global model tables and Parametry2D settings, so each
 * answer reflects what is set at the moment of the call. The item and material texts go through
 * ResultNumber, which yields them without padding.
 */
#include "framecalc/results/ui/case_window_helpers.h"

#include <QGuiApplication>

#include "framecalc/analysis/static_analysis.h"
#include "framecalc/geometry/drawing_context.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/results/ui/result_settings.h"
#include "framecalc/results/ui/result_window_ids.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile.h"
#include "platform/core/dc.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results {

// Mind the order of arguments: FloatToText takes the width and decimals before the value.
std::string ResultNumber(double value, int width, int decimals) {
  return kernel::TrimStr(kernel::FloatToText(width, decimals, value));
}

int ResultDigits() { return kernel::Parametry2D().IloscCyfr; }

platform::Color ResultOptionRgb(kernel::TColor color) { return geometry::DrawingContext::Rgb(color); }

void UpdateLoadCaseItems(sections::TStatusL& panel, int current, std::int16_t what) {
  panel.SetItemText(110, ResultNumber(current, 4, 0));
  // A narrower refresh stops after the case number; the texts and colours below are left as they
  // were.
  if (what != kStatusAll) return;
  const model::TModelTables& m = model::Model();
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  panel.SetItemText(604, ResultLoadKindText());
  panel.SetItemText(603, ResultLoadCaseText());
  panel.SetItemText(113, ResultTheoryText());
  // Both colours are assigned explicitly, so an item highlighted earlier returns to the normal
  // colour once its condition holds again.
  ColourStatusItem(panel, 604, m.DesignLoads != 0 ? o.KolorTekst : o.KolorWyroznione);
  ColourStatusItem(panel, 603, ActiveSetAllowed() ? o.KolorTekst : o.KolorWyroznione);
}

void PostResultChange(QWidget* sender, std::intptr_t flags) {
  platform::PostWindowMessage(kernel::ApplicationMainForm(), platform::kMsgModelChanged,
                              reinterpret_cast<std::intptr_t>(sender), flags);
}

// Asks for the state of the keyboard at this moment, not the modifiers of the last event handled.
bool ShiftHeld() { return (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0; }

bool ResultsUsable(std::intptr_t flags) {
  model::TModelTables& m = model::Model();
  // An empty model or the failed-analysis bit ends the check before an analysis could be started.
  if (m.BarCount == 0 || (flags & kernel::kChangeAnalysisFailed) != 0) return false;
  if (m.ResultsValid == 0) {
    if (m.SecondOrder != 0) return false;
    if (!analysis::RunStaticAnalysis(model::Model())) return true;
  }
  return true;
}

std::string MaterialText(int number) {
  if (number == 0) return "Wszystkie";
  for (const auto& material : sections::MaterialList().Items()) {
    // A number that matches no material falls through to the bare number; material 3 named "Stal"
    // gives "3 Stal".
    if (material->FNumer == number) {
      return ResultNumber(number, 5, 0) + " " + kernel::TrimStr(material->FNazwa);
    }
  }
  return ResultNumber(number, 5, 0);
}

platform::Color HalfColour(platform::Color full) {
  // The channels are separated before halving so that no bit slips into its neighbour: 200, 101, 0
  // becomes 100, 50, 0.
  return platform::RGB(static_cast<std::uint8_t>((full & 0xFF) >> 1),
                       static_cast<std::uint8_t>(((full >> 8) & 0xFF) >> 1),
                       static_cast<std::uint8_t>(((full >> 16) & 0xFF) >> 1));
}

}  // namespace framecalc::results

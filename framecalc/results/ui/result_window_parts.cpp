/*
 * Provides the small operations common to the per-case and envelope windows. The option functions
 * copy settings into ParametryOpcji(), run a modal dialog on that record and copy the values back
 * only after OK, so a cancelled dialog leaves the settings as they were. Values that differ
 * between the two families, such as the force kind, come in by reference.
 */
#include "framecalc/results/ui/result_window_parts.h"

#include <QPalette>
#include <QWidget>
#include <memory>
#include <string>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/res_dialog.h"
#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/selection_text.h"
#include "framecalc/results/ui/reaction_options.h"
#include "framecalc/results/ui/result_options.h"
#include "framecalc/results/ui/result_settings.h"
#include "framecalc/results/ui/result_window_ids.h"

namespace framecalc::results {

void ColourStatusItem(sections::TStatusL& panel, int id, kernel::TColor color) {
  QWidget* item = panel.Item(id);
  if (item == nullptr) return;
  // The palette is copied, changed in one role and set again, which leaves the item's other
  // colours alone.
  QPalette pal = item->palette();
  pal.setColor(QPalette::WindowText, kernel::ToQColor(geometry::DrawingContext::Rgb(color)));
  item->setPalette(pal);
}

void NoteBarGroupSearch(const char* caption) {
  const model::TModelTables& m = model::Model();
  // Nothing is shown when all bars are selected, since the search then covers the whole model.
  if (!model::AllFlagsSet(m.BarSelected.data(), m.BarCount)) {
    kernel::ShowMessageBox(caption, "Wyszukiwanie ekstremum dla grupy prętów.",
                           kernel::kMbOk | kernel::kMbIconInformation);
  }
}

void CloseWithFrame(QWidget* window) {
  window->close();
  if (window->parentWidget() != nullptr) window->parentWidget()->close();
}

bool EditForceOptions(QWidget* owner, int& kind, bool& globalSides) {
  ResultWindowSettings& s = ResultSettings();
  TParametryOpcji& o = ParametryOpcji();
  // The record has to be filled before the dialog runs, because its SetupWindow reads the fields
  // from there.
  o.Scale = s.MnoznikSkaliSil;
  o.GlobalSides = globalSides;
  o.ForceKind = kind;
  o.BarGroup = s.GrupaPretowWynikow;
  TParamSil dialog(owner);
  if (dialog.exec() != kernel::kMrOk) return false;
  s.MnoznikSkaliSil = o.Scale;
  globalSides = o.GlobalSides;
  kind = o.ForceKind;
  // The stored text alone changes nothing in the model; the call below turns it into the bar
  // selection.
  s.GrupaPretowWynikow = o.BarGroup;
  // The dialog accepted only a valid group.
  static_cast<void>(model::SelectBarsByText(model::Model().BarCount, s.GrupaPretowWynikow));
  return true;
}

bool EditStressOptions(QWidget* owner, double& level) {
  ResultWindowSettings& s = ResultSettings();
  TParametryOpcji& o = ParametryOpcji();
  o.Scale = s.MnoznikSkaliNaprezen;
  o.StressLevel = level;
  o.BarGroup = s.GrupaPretowWynikow;
  TParamNap dialog(owner);
  // Up to this line only the shared record has changed, so returning here keeps the level,
  // multiplier and group.
  if (dialog.exec() != kernel::kMrOk) return false;
  s.MnoznikSkaliNaprezen = o.Scale;
  level = o.StressLevel;
  s.GrupaPretowWynikow = o.BarGroup;
  // The dialog accepted only a valid group.
  static_cast<void>(model::SelectBarsByText(model::Model().BarCount, s.GrupaPretowWynikow));
  return true;
}

void AskStressLevel(double& level) {
  std::string text = kernel::FloatToText(5, 2, level);
  kernel::TInputDialog input(kernel::ApplicationMainForm(), "Poziom odniesienia naprężeń", "Wartość:", text, 6,
                             std::make_unique<kernel::TRangeRealValidator>(0.01, 10));
  // The dialog works on the local text, and the level is assigned only after OK.
  if (input.exec() == kernel::kMrOk) level = kernel::TextToFloat(text);
}

}  // namespace framecalc::results

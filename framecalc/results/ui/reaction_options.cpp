/*
 * Edits the diagram scale in the shared option record: the dialog shows the stored value and
 * writes a new one back only after the entry has passed its check.
 */
#include "framecalc/results/ui/reaction_options.h"

#include <memory>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/validators.h"

namespace framecalc::results {

TParametryOpcji& ParametryOpcji() {
  static TParametryOpcji options;
  return options;
}

TParamReak::TParamReak(QWidget* owner, int resource) : TResDialog(owner, resource) {
  if (auto* edit = ItemAs<kernel::TEditV>(116)) {
    edit->SetValidator(std::make_unique<kernel::TRangeRealValidator>(0.01, 100));
  }
}

void TParamReak::SetupWindow() {
  SetItemText(116, kernel::FormatFloatWidth(7, 3, false, ParametryOpcji().Scale));
}

void TParamReak::OkCommand() {
  // The validator refuses a scale out of range before the dialog closes.
  if (!CloseQuery()) return;
  // Stored before the base class ends the dialog, so the caller finds the new scale on return.
  ParametryOpcji().Scale = kernel::ParseFloatText(ItemText(116));
  TResDialog::OkCommand();
}

}  // namespace framecalc::results

/*
 * Edits the four values of the shared DialogXYValues() record. The constructor attaches range
 * validators, SetupWindow copies the record into the items, and OkCommand writes it back after an
 * accepted OK. The caller therefore has to fill the record before the dialog is set up; a
 * cancelled dialog leaves it as it was.
 */
#include "framecalc/sections/ui/coordinate_dialog.h"

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/sections/ui/section_editing.h"
#include "platform/qt/window_messages.h"

namespace framecalc::sections {

DialogXYValuesRec& DialogXYValues() {
  static DialogXYValuesRec values;
  return values;
}

// Note the argument order: originY comes before originX.
TDialogXY::TDialogXY(QWidget* owner, double maxWorld, double originY, double originX, int focusItem)
    : TResDialog(owner, 2004), ItemToFocus(focusItem), maxWorld_(maxWorld), originX_(originX), originY_(originY) {
  const CoordinateRange x = CoordinateLimits(maxWorld_, originX_);
  const CoordinateRange y = CoordinateLimits(maxWorld_, originY_);
  auto give = [this](int id, double lo, double hi) {
    if (auto* e = ItemAs<kernel::TEditV>(id)) e->SetValidator(std::make_unique<kernel::TRangeRealValidator>(lo, hi));
  };
  give(kItemXYX, x.Min, x.Max);
  give(kItemXYY, y.Min, y.Max);
  give(kItemXYFi, -180, 180);
  give(kItemXYStep, 0.001, 50);
}

void TDialogXY::SetupWindow() {
  TResDialog::SetupWindow();
  const DialogXYValuesRec& v = DialogXYValues();
  SetItemNumber(kItemXYX, v.X, 8, 1);
  SetItemNumber(kItemXYY, v.Y, 8, 1);
  SetItemNumber(kItemXYFi, v.Fi, 7, 2);
  SetItemNumber(kItemXYStep, v.Step, 6, 1);
  // Zero means that the caller has no preference, and the X item gets the focus.
  if (ItemToFocus == 0) ItemToFocus = kItemXYX;
  FocusItem(ItemToFocus);
  SelectItemText(ItemToFocus);
}

void TDialogXY::OkCommand() {
  // Clearing the result first makes the test below reliable: kMrOk can then only come from this
  // call of the base command, not from an earlier one.
  setResult(kernel::kMrNone);
  TResDialog::OkCommand();
  if (result() != kernel::kMrOk) return;
  DialogXYValuesRec& v = DialogXYValues();
  const std::intptr_t sender = reinterpret_cast<std::intptr_t>(parentWidget());
  for (double* value : {&v.X, &v.Y, &v.Fi}) {
    const int id = value == &v.X ? kItemXYX : value == &v.Y ? kItemXYY : kItemXYFi;
    const double typed = kernel::TextToFloat(ItemText(id).substr(0, 19));
    // One message goes out per changed value, so up to three for one OK. The step below is stored
    // without any message.
    if (kernel::FloatSign(typed - *value) != 0)
      platform::PostWindowMessage(kernel::ApplicationMainForm(), platform::kMsgModelChanged, sender,
                                  kernel::kChangeSection);
    *value = typed;
  }
  v.Step = kernel::TextToFloat(ItemText(kItemXYStep).substr(0, 19));
}

}  // namespace framecalc::sections

#pragma once
// The kernel's Qt side (framecalc/kernel/ui): the dialog kit's widgets and
// dialogs (res_dialog.h: TResDialog, kit_*.h, float_edit.h,
// symb_label.h, std_dialogs.h), the options form (parametry2d_form.h) and
// the start-up call below.
//
// What every program of the suite sets up after its resources are loaded and
// before its first window: message boxes, keys, dialog font, colours, options.

namespace framecalc::kernel {

void InitKernelUi();

}  // namespace framecalc::kernel

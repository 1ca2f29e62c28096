#include "framecalc/kernel/ui/kernel_ui.h"

#include <QApplication>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/dialog_font_qt.h"
#include "framecalc/kernel/ui/left_alt.h"
#include "framecalc/kernel/ui/message_box_presenter.h"
#include "framecalc/kernel/ui/parametry2d_form.h"
#include "framecalc/kernel/validators.h"

namespace framecalc::kernel {

void InitKernelUi() {
  InstallMessageBoxPresenter();
  InstallLeftAltTracker();
  SetValidatorBeepHook([] { QApplication::beep(); });
  InitDialogFontFromScreen();
  InstallSystemColors();
  Parametry2D();  // the options are read once, before any window reads them
}

}  // namespace framecalc::kernel

/*
 * Opens the design dialog for a run and blocks until it closes, or, with Script set, shows it
 * without blocking, processes pending events and hands it over.
 */
#include "concdes/dialog/panels/ui/design_dialog.h"

#include <QApplication>

#include "concdes/dialog/panels/ui/panel_pages.h"

namespace concdes {

using rcdesign::DesignDialogArgs;
using rcdesign::ZelbetRun;

void ZelbetDesignDialog::Show(ZelbetRun& run, const DesignDialogArgs& args) {
  TDialogZelbet dialog(nullptr, run, args, MainReinforcement, CreateConcdesPanelWidget, Printview);
  if (Script) {
    dialog.show();
    QApplication::processEvents();
    Script(dialog);
    return;
  }
  dialog.exec();
}

}  // namespace concdes

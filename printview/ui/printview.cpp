// The library's entry points: one preview per process.
#include <QApplication>

#include "printview/printview_api.h"
#include "printview/ui/preview_window.h"

extern "C" {

PRINTVIEW_EXPORT void Podglad(void* /*application*/, QWidget* ownerForm, std::uintptr_t /*ownerWindow*/,
                              std::uintptr_t /*applicationWindow*/, std::uint8_t modal, std::uint8_t wordWrap,
                              std::int32_t language, PodgladRenderCallback callback) {
  if (printview::TPodglad* open = printview::CurrentPreview()) {
    open->raise();
    open->activateWindow();
    return;
  }
  auto* preview = new printview::TPodglad(ownerForm, wordWrap, language, callback);
  if (modal != 0) {
    QWidget* mainForm = ownerForm != nullptr ? ownerForm->window() : nullptr;
    preview->setWindowModality(Qt::ApplicationModal);
    preview->exec();
    if (mainForm != nullptr) mainForm->setEnabled(true);
    delete preview;
    return;
  }
  preview->setAttribute(Qt::WA_DeleteOnClose);
  preview->show();
}

PRINTVIEW_EXPORT void OdswiezPodglad(void* /*application*/) {
  printview::TPodglad* preview = printview::CurrentPreview();
  if (preview != nullptr && preview->isVisible()) preview->Refresh();
}

PRINTVIEW_EXPORT void ZamknijPodglad(void* /*application*/) {
  if (printview::TPodglad* preview = printview::CurrentPreview()) {
    preview->close();
    delete preview;
  }
}
}

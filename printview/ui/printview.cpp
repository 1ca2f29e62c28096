// The library's entry points: one preview open at a time.
#include <QApplication>
#include <utility>

#include "printview/printview_api.h"
#include "printview/ui/preview_window.h"

namespace {

// Shows a preview that asks `render` for its text, or raises the one open.
void ShowPreview(QWidget* ownerForm, std::uint8_t modal, std::uint8_t wordWrap, std::int32_t language,
                 printview::TPodglad::TRender render) {
  // With a preview open the new arguments, the render included, are dropped, and even a modal
  // request returns at once.
  if (printview::TPodglad* open = printview::CurrentPreview()) {
    open->raise();
    open->activateWindow();
    return;
  }
  auto* preview = new printview::TPodglad(ownerForm, wordWrap, language, std::move(render));
  if (modal != 0) {
    QWidget* mainForm = ownerForm != nullptr ? ownerForm->window() : nullptr;
    preview->setWindowModality(Qt::ApplicationModal);
    preview->exec();
    // Enables the owner's window whatever its state was before the preview.
    if (mainForm != nullptr) mainForm->setEnabled(true);
    // Deleted here because a modal preview does not get WA_DeleteOnClose.
    delete preview;
    return;
  }
  preview->setAttribute(Qt::WA_DeleteOnClose);
  preview->show();
}

}  // namespace

extern "C" {

PRINTVIEW_EXPORT void Podglad(void* /*application*/, QWidget* ownerForm, std::uintptr_t /*ownerWindow*/,
                              std::uintptr_t /*applicationWindow*/, std::uint8_t modal, std::uint8_t wordWrap,
                              std::int32_t language, PodgladRenderCallback callback) {
  printview::TPodglad::TRender render;
  // With no callback the render stays empty; the window tests for that before each call.
  if (callback != nullptr) render = callback;
  ShowPreview(ownerForm, modal, wordWrap, language, std::move(render));
}

PRINTVIEW_EXPORT void PodgladZKontekstem(void* /*application*/, QWidget* ownerForm, std::uintptr_t /*ownerWindow*/,
                                         std::uintptr_t /*applicationWindow*/, std::uint8_t modal,
                                         std::uint8_t wordWrap, std::int32_t language,
                                         PodgladContextRenderCallback callback, void* context) {
  printview::TPodglad::TRender render;
  if (callback != nullptr) {
    // Both pointers are captured by value, as this function returns before a modeless preview
    // makes its later calls.
    render = [callback, context](std::uint16_t zoom, std::uint8_t shortForm, std::int32_t lang, std::string& rtf) {
      callback(context, zoom, shortForm, lang, rtf);
    };
  }
  ShowPreview(ownerForm, modal, wordWrap, language, std::move(render));
}

PRINTVIEW_EXPORT void OdswiezPodglad(void* /*application*/) {
  printview::TPodglad* preview = printview::CurrentPreview();
  // CurrentPreview() also finds a hidden window, which is not refreshed.
  if (preview != nullptr && preview->isVisible()) preview->Refresh();
}

PRINTVIEW_EXPORT void ZamknijPodglad(void* /*application*/) {
  if (printview::TPodglad* preview = printview::CurrentPreview()) {
    // For a modeless preview close() merely schedules the deletion. Deleting at once makes
    // CurrentPreview() null on return, and Qt drops the scheduled deletion together with the
    // object.
    preview->close();
    delete preview;
  }
}
}

#include "steeldes/dialog/ui/document_preview.h"

#include "designshell/ui/printview_binding.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/rtf_scale.h"
#include "steeldes/dialog/ui/dialog_stal.h"

namespace steeldes {
namespace {

namespace fk = framecalc::kernel;

TDialogStal*& PreviewedDialog() {
  static TDialogStal* dialog = nullptr;
  return dialog;
}

}  // namespace

std::string RenderDocument(TDialogStal& dialog, std::uint16_t zoomPercent, std::int32_t language) {
  fk::Parametry2D().JezykWydrukow = language;
  std::string text = dialog.BuildDocument();
  fk::Kernel().RtfLastZoom = 0;
  fk::Kernel().RtfZoomPercent = zoomPercent;
  fk::FindSymbolFontTag(text);
  return fk::ScaleRtfText(text);
}

void DocumentPreviewCallback(std::uint16_t zoomPercent, std::uint8_t, std::int32_t language, std::string& rtf) {
  if (PreviewedDialog() == nullptr) {
    rtf.clear();
    return;
  }
  rtf = RenderDocument(*PreviewedDialog(), zoomPercent, language);
}

void PreviewDocument(TDialogStal& dialog, designshell::TPrintviewBinding& printview) {
  PreviewedDialog() = &dialog;
  static_cast<void>(printview.Preview(&dialog, static_cast<std::uintptr_t>(dialog.winId()), 1, 1,
                                      fk::Parametry2D().JezykWydrukow, &DocumentPreviewCallback));
  PreviewedDialog() = nullptr;
}

}  // namespace steeldes

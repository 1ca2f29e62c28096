/*
 * Shows the member's calculation document in printview's modal preview. Printview calls back for
 * the text with a zoom and a report language, and each such call builds the whole document anew
 * and scales it.
 */
#include "steeldes/dialog/ui/document_preview.h"

#include "designshell/ui/printview_binding.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/rtf_scale.h"
#include "steeldes/dialog/ui/dialog_stal.h"

namespace steeldes {

namespace fk = framecalc::kernel;

std::string RenderDocument(TDialogStal& dialog, std::uint16_t zoomPercent, std::int32_t language) {
  // The language goes in first, since BuildDocument takes no language argument; it stays set after
  // the return, and the next preview starts from it.
  fk::Parametry2D().JezykWydrukow = language;
  std::string text = dialog.BuildDocument();
  fk::Kernel().RtfLastZoom = 0;
  fk::Kernel().RtfZoomPercent = zoomPercent;
  fk::FindSymbolFontTag(text);
  return fk::ScaleRtfText(text);
}

void PreviewDocument(TDialogStal& dialog, designshell::TPrintviewBinding& printview) {
  // The preview is modal: the binding keeps the render, and with it the
  // dialog, only until Preview returns.
  const designshell::TPrintviewBinding::TPreviewRender render =
      [&dialog](std::uint16_t zoomPercent, std::uint8_t, std::int32_t language, std::string& rtf) {
        rtf = RenderDocument(dialog, zoomPercent, language);
      };
  static_cast<void>(printview.Preview(&dialog, static_cast<std::uintptr_t>(dialog.winId()), 1, 1,
                                      fk::Parametry2D().JezykWydrukow, render));
}

}  // namespace steeldes

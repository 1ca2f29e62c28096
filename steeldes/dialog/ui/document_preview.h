#pragma once
// The design dialog's calculation document in printview: the render step
// printview calls builds the document of the dialog shown, scaled to the
// preview's zoom.
#include <cstdint>
#include <string>

namespace designshell {
class TPrintviewBinding;
}

namespace steeldes {

class TDialogStal;

// The dialog's document as printview gets it: built in report language
// `language`, the Symbol font found and the text scaled to the zoom.
std::string RenderDocument(TDialogStal& dialog, std::uint16_t zoomPercent, std::int32_t language);
// "Dokument": printview's modal preview of the dialog's document, through
// the program's binding; its render builds the document of `dialog`.
void PreviewDocument(TDialogStal& dialog, designshell::TPrintviewBinding& printview);

}  // namespace steeldes

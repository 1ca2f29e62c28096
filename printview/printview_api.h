#pragma once
// The entry points of printview, the report preview library
// (libprintview.so in the program folder, loaded at run time). The
// programs that load it and the library include this one header.
//
// A program hands Podglad a render callback; the preview calls it when it
// is shown and whenever its zoom, its short form or its language changes
// (and at zoom 100 to print or save), and shows the RTF text the callback
// fills in (Windows-1250 bytes). PodgladZKontekstem does the same with a
// callback that gets the caller's context back, so the caller's state
// reaches the render without a process-wide slot.
#include <cstdint>
#include <string>

class QWidget;

#define PRINTVIEW_EXPORT __attribute__((visibility("default")))

// Zoom in per cent, short form (0 or 1), language index 0..4, the text.
using PodgladRenderCallback = void (*)(std::uint16_t zoomPercent, std::uint8_t shortForm, std::int32_t language,
                                       std::string& rtf);
// The same with the context handed to PodgladZKontekstem first.
using PodgladContextRenderCallback = void (*)(void* context, std::uint16_t zoomPercent, std::uint8_t shortForm,
                                              std::int32_t language, std::string& rtf);

extern "C" {
// Shows the preview. `application` is the running QApplication; the owner
// form lends its font and parents the preview; the two window handles are
// kept and not used. Modal: returns when the preview closes. Not modal:
// returns at once, the preview stays open beside the owner.
PRINTVIEW_EXPORT void Podglad(void* application, QWidget* ownerForm, std::uintptr_t ownerWindow,
                              std::uintptr_t applicationWindow, std::uint8_t modal, std::uint8_t wordWrap,
                              std::int32_t language, PodgladRenderCallback callback);
// Podglad whose callback gets `context` back on every call; the caller
// keeps what `context` points to alive while the preview is open.
PRINTVIEW_EXPORT void PodgladZKontekstem(void* application, QWidget* ownerForm, std::uintptr_t ownerWindow,
                                         std::uintptr_t applicationWindow, std::uint8_t modal, std::uint8_t wordWrap,
                                         std::int32_t language, PodgladContextRenderCallback callback,
                                         void* context);
// Asks the callback again and shows the new text, when the preview exists
// and is visible.
PRINTVIEW_EXPORT void OdswiezPodglad(void* application);
// Closes and frees the preview.
PRINTVIEW_EXPORT void ZamknijPodglad(void* application);
}

using PodgladFunction = decltype(&Podglad);
using PodgladZKontekstemFunction = decltype(&PodgladZKontekstem);
using OdswiezPodgladFunction = decltype(&OdswiezPodglad);
using ZamknijPodgladFunction = decltype(&ZamknijPodglad);

// The library's file name in the program folder.
inline constexpr const char* kPrintviewLibraryName = "libprintview.so";

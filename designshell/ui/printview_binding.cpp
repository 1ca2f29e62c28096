#include "designshell/ui/printview_binding.h"

#include <QApplication>
#include <QLibrary>

#include "designshell/shell_texts.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "platform/qt/qt_text.h"

namespace designshell {

TPrintviewBinding::TPrintviewBinding() = default;
TPrintviewBinding::~TPrintviewBinding() { Unbind(); }

bool TPrintviewBinding::Bind(const std::string& programFolder) {
  Unbind();
  path_ = programFolder + kPrintviewLibraryName;
  library_ = std::make_unique<QLibrary>(platform::ToQString(path_));
  if (!library_->load()) {
    library_.reset();
    return false;
  }
  auto* podglad = reinterpret_cast<PodgladFunction>(library_->resolve("Podglad"));
  auto* odswiez = reinterpret_cast<OdswiezPodgladFunction>(library_->resolve("OdswiezPodglad"));
  auto* zamknij = reinterpret_cast<ZamknijPodgladFunction>(library_->resolve("ZamknijPodglad"));
  if (podglad == nullptr || odswiez == nullptr || zamknij == nullptr) {
    // An entry missing: nothing of the library is used.
    library_->unload();
    library_.reset();
    return false;
  }
  podglad_ = podglad;
  odswiez_ = odswiez;
  zamknij_ = zamknij;
  return true;
}

void TPrintviewBinding::Unbind() {
  podglad_ = nullptr;
  odswiez_ = nullptr;
  zamknij_ = nullptr;
  if (library_) {
    library_->unload();
    library_.reset();
  }
}

bool TPrintviewBinding::Preview(QWidget* ownerForm, std::uintptr_t ownerWindow, std::uint8_t modal,
                                std::uint8_t wordWrap, std::int32_t language, PodgladRenderCallback callback) {
  if (!Bound()) {
    framecalc::kernel::AppMessageBox(framecalc::kernel::ResText(kTextFileMissing) + path_,
                                     framecalc::kernel::kMbOk | framecalc::kernel::kMbIconError);
    return false;
  }
  podglad_(qApp, ownerForm, ownerWindow, 0, modal, wordWrap, language, callback);
  return true;
}

void TPrintviewBinding::Refresh() {
  if (Bound()) odswiez_(qApp);
}

void TPrintviewBinding::Close() {
  if (Bound()) zamknij_(qApp);
}

}  // namespace designshell

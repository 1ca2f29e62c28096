/*
 * Loads the preview library at run time and forwards calls to its four entries. Bind either fills
 * all the entry pointers or leaves all of them null, which is why Bound can test one alone. A
 * preview with a captured render goes through a static function that gets the binding as its
 * context, so the binding must stay alive while such a preview can still ask for text.
 */
#include "designshell/ui/printview_binding.h"

#include <QApplication>
#include <QLibrary>
#include <utility>

#include "designshell/shell_texts.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "platform/qt/qt_text.h"

namespace designshell {

namespace {

// Text 2 with the library's path; false for the caller to return.
bool SayMissing(const std::string& path) {
  framecalc::kernel::AppMessageBox(framecalc::kernel::ResText(kTextFileMissing) + path,
                                   framecalc::kernel::kMbOk | framecalc::kernel::kMbIconError);
  return false;
}

}  // namespace

TPrintviewBinding::TPrintviewBinding() = default;
TPrintviewBinding::~TPrintviewBinding() { Unbind(); }

bool TPrintviewBinding::Bind(const std::string& programFolder) {
  // A repeated Bind first drops the earlier library and render, so a failure cannot leave old
  // entries in use.
  Unbind();
  // The path is stored before loading and kept on failure, because Preview shows it in the
  // missing-file box.
  path_ = programFolder + kPrintviewLibraryName;
  library_ = std::make_unique<QLibrary>(platform::ToQString(path_));
  if (!library_->load()) {
    library_.reset();
    return false;
  }
  auto* podglad = reinterpret_cast<PodgladFunction>(library_->resolve("Podglad"));
  auto* podgladZKontekstem = reinterpret_cast<PodgladZKontekstemFunction>(library_->resolve("PodgladZKontekstem"));
  auto* odswiez = reinterpret_cast<OdswiezPodgladFunction>(library_->resolve("OdswiezPodglad"));
  auto* zamknij = reinterpret_cast<ZamknijPodgladFunction>(library_->resolve("ZamknijPodglad"));
  // The entries are held in locals until this check passes; the members are still null from Unbind
  // when it fails.
  if (podglad == nullptr || podgladZKontekstem == nullptr || odswiez == nullptr || zamknij == nullptr) {
    // An entry missing: nothing of the library is used.
    library_->unload();
    library_.reset();
    return false;
  }
  podglad_ = podglad;
  podgladZKontekstem_ = podgladZKontekstem;
  odswiez_ = odswiez;
  zamknij_ = zamknij;
  return true;
}

void TPrintviewBinding::Unbind() {
  // The render and the pointers are cleared before the library is unloaded, so none of them points
  // into unloaded code.
  render_ = nullptr;
  podglad_ = nullptr;
  podgladZKontekstem_ = nullptr;
  odswiez_ = nullptr;
  zamknij_ = nullptr;
  if (library_) {
    library_->unload();
    library_.reset();
  }
}

bool TPrintviewBinding::Preview(QWidget* ownerForm, std::uintptr_t ownerWindow, std::uint8_t modal,
                                std::uint8_t wordWrap, std::int32_t language, PodgladRenderCallback callback) {
  if (!Bound()) return SayMissing(path_);
  podglad_(qApp, ownerForm, ownerWindow, 0, modal, wordWrap, language, callback);
  return true;
}

bool TPrintviewBinding::Preview(QWidget* ownerForm, std::uintptr_t ownerWindow, std::uint8_t modal,
                                std::uint8_t wordWrap, std::int32_t language, TPreviewRender render) {
  if (!Bound()) return SayMissing(path_);
  // Stored before the call because the library may ask for text while it is still running, and
  // that request reads render_.
  render_ = std::move(render);
  podgladZKontekstem_(qApp, ownerForm, ownerWindow, 0, modal, wordWrap, language, &TPrintviewBinding::RenderKept,
                      this);
  // A modal preview has closed: what its render captured is let go.
  if (modal != 0) render_ = nullptr;
  return true;
}

void TPrintviewBinding::RenderKept(void* binding, std::uint16_t zoomPercent, std::uint8_t shortForm,
                                   std::int32_t language, std::string& rtf) {
  // The context is the binding itself, so the request reaches whichever render is stored now. With
  // none stored, rtf is left as it came.
  const TPreviewRender& render = static_cast<TPrintviewBinding*>(binding)->render_;
  if (render) render(zoomPercent, shortForm, language, rtf);
}

void TPrintviewBinding::Refresh() {
  if (Bound()) odswiez_(qApp);
}

void TPrintviewBinding::Close() {
  if (Bound()) zamknij_(qApp);
  // Dropped after the library call, so a request made during closing still finds its render; it is
  // dropped as well when nothing is bound.
  render_ = nullptr;
}

}  // namespace designshell

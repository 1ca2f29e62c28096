#pragma once
// printview bound once at start: the library from the program folder and
// its four entries, each checked. Without the library or one of its
// entries the preview is not available, and asking for it shows text 2
// "Brak zbioru: " with the library's path instead of calling through
// nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "printview/printview_api.h"

class QLibrary;
class QWidget;

namespace designshell {

class TPrintviewBinding {
 public:
  TPrintviewBinding();
  ~TPrintviewBinding();  // unloads the library
  TPrintviewBinding(const TPrintviewBinding&) = delete;
  TPrintviewBinding& operator=(const TPrintviewBinding&) = delete;

  // What the preview asks for its text; it may capture the caller's state.
  using TPreviewRender =
      std::function<void(std::uint16_t zoomPercent, std::uint8_t shortForm, std::int32_t language, std::string& rtf)>;

  // Loads programFolder + kPrintviewLibraryName and looks up "Podglad",
  // "PodgladZKontekstem", "OdswiezPodglad" and "ZamknijPodglad". True when
  // all four are there; otherwise nothing stays bound.
  bool Bind(const std::string& programFolder);
  void Unbind();
  bool Bound() const { return podglad_ != nullptr; }
  const std::string& LibraryPath() const { return path_; }

  // Podglad with the running application; false after the box of text 2
  // when printview is not bound.
  bool Preview(QWidget* ownerForm, std::uintptr_t ownerWindow, std::uint8_t modal, std::uint8_t wordWrap,
               std::int32_t language, PodgladRenderCallback callback);
  // The same with a render the binding keeps for the preview's life: a
  // modal preview's until the call returns; one not modal until the next
  // Preview, Close or Unbind (an open preview asked again reaches the
  // latest render). While both forms stand, a lambda that captures nothing
  // fits both: name its type as TPreviewRender.
  bool Preview(QWidget* ownerForm, std::uintptr_t ownerWindow, std::uint8_t modal, std::uint8_t wordWrap,
               std::int32_t language, TPreviewRender render);
  // OdswiezPodglad (the preview asks its render again) and ZamknijPodglad;
  // nothing when not bound.
  void Refresh();
  void Close();

 private:
  static void RenderKept(void* binding, std::uint16_t zoomPercent, std::uint8_t shortForm, std::int32_t language,
                         std::string& rtf);

  std::unique_ptr<QLibrary> library_;
  std::string path_;
  TPreviewRender render_;
  PodgladFunction podglad_ = nullptr;
  PodgladZKontekstemFunction podgladZKontekstem_ = nullptr;
  OdswiezPodgladFunction odswiez_ = nullptr;
  ZamknijPodgladFunction zamknij_ = nullptr;
};

}  // namespace designshell

#pragma once
// printview bound once at start: the library from the program folder and
// its three entries, each checked. Without the library or one of its
// entries the preview is not available, and asking for it shows text 2
// "Brak zbioru: " with the library's path instead of calling through
// nothing.
#include <cstdint>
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

  // Loads programFolder + kPrintviewLibraryName and looks up "Podglad",
  // "OdswiezPodglad" and "ZamknijPodglad". True when all three are there;
  // otherwise nothing stays bound.
  bool Bind(const std::string& programFolder);
  void Unbind();
  bool Bound() const { return podglad_ != nullptr; }
  const std::string& LibraryPath() const { return path_; }

  // Podglad with the running application; false after the box of text 2
  // when printview is not bound.
  bool Preview(QWidget* ownerForm, std::uintptr_t ownerWindow, std::uint8_t modal, std::uint8_t wordWrap,
               std::int32_t language, PodgladRenderCallback callback);
  // OdswiezPodglad and ZamknijPodglad; nothing when not bound.
  void Refresh();
  void Close();

 private:
  std::unique_ptr<QLibrary> library_;
  std::string path_;
  PodgladFunction podglad_ = nullptr;
  OdswiezPodgladFunction odswiez_ = nullptr;
  ZamknijPodgladFunction zamknij_ = nullptr;
};

}  // namespace designshell

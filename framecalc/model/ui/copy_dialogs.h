#pragma once
// Copying a task or a whole project: the project-aware file dialog chooses
// the source, then a folder browser "Folder docelowy" the destination; the
// files are copied by CopyTask and CopyProject, which report what failed.
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "framecalc/kernel/ui/std_dialogs.h"

namespace framecalc::model {

inline constexpr std::uint16_t kTextCopyProject = 383;  // "Kopiowanie projektu"
inline constexpr std::uint16_t kTextCopyTask = 384;     // "Kopiowanie zadania"
inline constexpr const char* kDestinationBrowserTitle = "Folder docelowy";

// Shows the destination browser (title, start folder); the chosen folder or
// nothing. Tests install their own.
using DestinationBrowser = std::function<std::optional<std::string>(QWidget* owner, const std::string& start)>;
DestinationBrowser SetDestinationBrowser(DestinationBrowser browser);

// Shared by both: after the base dialog accepts, the destination starts as
// the composed path, cut at its last separator when `cut`, and the browser
// decides.
class TCopyFileDialog : public kernel::TFileDialogPrj {
  Q_OBJECT

 public:
  TCopyFileDialog(QWidget* owner, int templateNumber, std::string& path, std::string& destination);

 protected:
  void OkCommand() override;
  virtual bool CutsAtSeparator() const { return true; }

  std::string& destination_;
};

class TCopyDialog : public TCopyFileDialog {
  Q_OBJECT

 public:
  TCopyDialog(QWidget* owner, int templateNumber, std::string& path, std::string& destination);

 protected:
  void SetupWindow() override;
  bool CutsAtSeparator() const override;
};

// The main window's commands. `currentProjectFolder` ends with a separator.
void RunCopyTask(QWidget* owner, const std::string& currentProjectFolder);
void RunCopyProject(QWidget* owner, const std::string& currentProjectFolder);

}  // namespace framecalc::model

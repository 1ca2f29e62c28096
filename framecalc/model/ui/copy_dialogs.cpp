/*
 * Lets the user pick a task or a project in a file dialog and then a destination folder in a
 * second one, and passes both to CopyTask or CopyProject. The Run functions own the path and
 * destination strings; the dialog fills them, and they are used only after it ends with kMrOk. The
 * folder browser is one process-wide function that SetDestinationBrowser can replace.
 */
#include "framecalc/model/ui/copy_dialogs.h"

#include <QFileDialog>
#include <filesystem>

#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/std_dialogs_logic.h"
#include "framecalc/model/task_copy.h"

namespace framecalc::model {

namespace {

std::optional<std::string> CopyDefaultBrowser(QWidget* owner, const std::string& start) {
  QFileDialog browser(owner, QString::fromUtf8(kDestinationBrowserTitle), QString::fromStdString(start));
  browser.setObjectName(QStringLiteral("DestinationBrowser"));
  browser.setFileMode(QFileDialog::Directory);
  browser.setOption(QFileDialog::ShowDirsOnly);
  browser.setOption(QFileDialog::DontUseNativeDialog);
  // Cancelling and accepting without a selection both give nullopt.
  if (browser.exec() != QDialog::Accepted || browser.selectedFiles().isEmpty()) return std::nullopt;
  return browser.selectedFiles().front().toStdString();
}

// The static is set up on first use and starts as the default browser.
DestinationBrowser& CopyBrowser() {
  static DestinationBrowser browser = CopyDefaultBrowser;
  return browser;
}

}  // namespace

// An empty argument brings the default back, so the stored function can be called without a test.
// The previous one is returned for the caller to restore.
DestinationBrowser SetDestinationBrowser(DestinationBrowser browser) {
  DestinationBrowser old = CopyBrowser();
  CopyBrowser() = browser ? std::move(browser) : DestinationBrowser(CopyDefaultBrowser);
  return old;
}

// `destination` must outlive the dialog, because OkCommand writes the chosen folder to it.
TCopyFileDialog::TCopyFileDialog(QWidget* owner, int templateNumber, std::string& path, std::string& destination)
    : TFileDialogPrj(owner, templateNumber, path,
                     kernel::ResText(templateNumber == kernel::kDlgChooseProject ? kTextCopyProject : kTextCopyTask)),
      destination_(destination) {}

void TCopyFileDialog::OkCommand() {
  // A refused check leaves the dialog open.
  if (!CloseQuery() || !CanClose()) return;
  std::string destination = ResultPath();
  if (CutsAtSeparator()) {
    // Drops the last separator and what follows it: "/work/hall/" becomes "/work/hall". Without a
    // separator the text stays as it is.
    const std::size_t cut = destination.find_last_of("/\\");
    if (cut != std::string::npos) destination.resize(cut);
  }
  const std::optional<std::string> chosen = CopyBrowser()(this, destination);
  if (!chosen) {
    // Cancelling the folder browser cancels the whole dialog and leaves the destination unchanged.
    EndModal(kernel::kMrCancel);
    return;
  }
  destination_ = *chosen;
  EndModal(kernel::kMrOk);
}

TCopyDialog::TCopyDialog(QWidget* owner, int templateNumber, std::string& path, std::string& destination)
    : TCopyFileDialog(owner, templateNumber, path, destination) {}

void TCopyDialog::SetupWindow() {
  // The base class sets up the window first; the item is hidden after that.
  TCopyFileDialog::SetupWindow();
  if (TemplateNumber() == kernel::kDlgChooseProject) ShowItem(111, false);
}

bool TCopyDialog::CutsAtSeparator() const { return TemplateNumber() == kernel::kDlgChooseProject; }

void RunCopyTask(QWidget* owner, const std::string& currentProjectFolder) {
  std::string path = currentProjectFolder + "*.kvt";
  std::string destination;
  TCopyFileDialog dialog(owner, kernel::kDlgOpenFile, path, destination);
  if (dialog.exec() != kernel::kMrOk) return;
  // Whatever extension was typed, the source ends in ".kvt".
  const std::filesystem::path source = std::filesystem::path(path).replace_extension(".kvt");
  static_cast<void>(CopyTask(source, destination));  // failures were shown in one error box
}

void RunCopyProject(QWidget* owner, const std::string& currentProjectFolder) {
  std::string path = currentProjectFolder + "*.kvt";
  std::string destination;
  TCopyDialog dialog(owner, kernel::kDlgChooseProject, path, destination);
  if (dialog.exec() != kernel::kMrOk) return;
  // The chosen project's folder: the composed path without its last character.
  std::string source = path;
  // pop_back on an empty string is undefined, hence the test.
  if (!source.empty()) source.pop_back();
  static_cast<void>(CopyProject(source, destination));  // failures were shown in one error box
}

}  // namespace framecalc::model

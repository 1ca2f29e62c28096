#pragma once
// The stock dialogs of the suite, built from their templates: a question box
// with two or three buttons, a one-line input box, and the project-aware
// file dialog that browses a projects folder, its projects and their files,
// shows and edits the project record "projekt.ini" and makes new projects.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framecalc/kernel/std_dialogs_logic.h"
#include "framecalc/kernel/ui/res_dialog.h"
#include "framecalc/kernel/validators.h"

namespace framecalc::kernel {

// A question box on template "MESSAGE2", "MESSAGE2_" or "MESSAGE3": the
// message in static 100 beside the question icon, the captions of buttons 21
// and 22 from the caller. exec() returns the pressed button: 21, 22, or 2 for
// "Anuluj" (MESSAGE3) and the close box.
class TMessageBoxAW : public TResDialog {
  Q_OBJECT

 public:
  TMessageBoxAW(QWidget* owner, const platform::ResourceName& templateName, std::string caption, std::string message,
                std::string button21, std::string button22);

  void ItemCommand(int id, int notifyCode) override;

 protected:
  void SetupWindow() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string caption_, message_, button21_, button22_;
};

// The input box (template 32514): prompt in static 100, the text in edit 101
// with an optional validator. On OK `text` holds the edit's text, at most
// size - 1 characters.
class TInputDialog : public TResDialog {
  Q_OBJECT

 public:
  TInputDialog(QWidget* owner, std::string caption, std::string prompt, std::string& text, std::uint16_t size,
               std::unique_ptr<TValidator> validator = nullptr);

  void done(int result) override;

 protected:
  void SetupWindow() override;
  bool CanClose() override;

 private:
  std::string caption_, prompt_;
  std::string& text_;
  std::uint16_t size_;
  std::string accepted_;
};

class TFileDialogPrj;

// The preview of the selected task inside a file dialog. The task preview
// lives above the kernel, so the program installs the factory of its preview
// window; it draws the file at dialog.PreviewPath() and may fill items 301,
// 302, 203 and 204. Without a factory the dialog shows an empty white panel.
using TaskPreviewFactory = std::function<QWidget*(TFileDialogPrj& dialog)>;
TaskPreviewFactory SetTaskPreviewFactory(TaskPreviewFactory factory);

// The project-aware file dialog on one of the templates 32511 to 32525 (or a
// template of a derived dialog with the same items). `path` holds on entry
// folder + project + "/" + name + extension (name may be a mask such as
// "*"), and on OK folder + project + "/" + name. "Zapisz jako" (32523) shows
// the task's name, position and comment from `task` and stores the position
// and the comment back on OK.
class TFileDialogPrj : public TResDialog {
  Q_OBJECT

 public:
  TFileDialogPrj(QWidget* owner, int templateNumber, std::string& path, std::string caption = {},
                 TaskTexts* task = nullptr);
  ~TFileDialogPrj() override;

  int TemplateNumber() const { return template_; }
  const DialogPath& Parts() const { return parts_; }
  // The file the preview shows: folder + project + "/" + name.
  std::string PreviewPath() const { return ComposeDialogPath(parts_); }
  QWidget* Preview() const { return preview_; }

  // The folder browser of button 110, titled "Folder projektów".
  static inline const char* const kFolderBrowserTitle = "Folder projektów";

 protected:
  void SetupWindow() override;
  bool CanClose() override;

  // The item handlers.
  void DListClick();
  void FListClick();
  void NameChange();
  void FListDoubleClick();
  void PreviewSwitch();
  void FolderButton();
  void NewProjectButton();

  void FillProjectList();
  void FillFileList();
  // Reads "projekt.ini" of the current project into 201 and 202.
  void ShowProjectRecord();
  void CreatePreview();
  void RepaintPreview();
  // The grey texts and backgrounds of the templates.
  void ApplyColours();
  std::string& ResultPath() { return path_; }

 private:
  int template_;
  std::string& path_;
  std::string caption_;
  TaskTexts* task_;
  DialogPath parts_;
  QWidget* preview_ = nullptr;
};

}  // namespace framecalc::kernel

#pragma once
// The Qt message box behind AppMessageBox and ShowMessageBox.
#include <QMessageBox>
#include <memory>
#include <string>

class QWidget;

namespace framecalc::kernel {

// A modal box set up as the system box would be for these flags: caption,
// plain text, icon and buttons, the first button the default one.
std::unique_ptr<QMessageBox> CreateMessageBox(const std::string& caption, const std::string& text, unsigned flags,
                                              QWidget* parent = nullptr);

// The pressed button's number (kIdOk, kIdCancel, kIdYes, kIdNo).
int MessageBoxButtonId(QMessageBox::StandardButton button);

// Shows the box over the active window and returns the pressed button's number.
int ExecMessageBox(const std::string& caption, const std::string& text, unsigned flags);

// Makes ExecMessageBox the presenter of every kernel message box.
void InstallMessageBoxPresenter();

}  // namespace framecalc::kernel

/*
 * Turns system-style message box flags into a modal QMessageBox and its answer back into a button
 * number. Installing the presenter hands ExecMessageBox to the kernel; from then on caption, text
 * and flags arrive there, the box is built and run over an owner window, and the clicked button is
 * mapped to an id. The flags are read in two masked groups, one for buttons and one for icons.
 */
#include "framecalc/kernel/ui/message_box_presenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <utility>

#include "framecalc/kernel/message_box.h"
#include "platform/qt/qt_text.h"

namespace framecalc::kernel {
namespace {

QMessageBox::StandardButtons ButtonsOf(unsigned flags) {
  switch (flags & kMbButtonMask) {
    case kMbOkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case kMbYesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case kMbYesNo:
      return QMessageBox::Yes | QMessageBox::No;
    default:
      return QMessageBox::Ok;
  }
}

QMessageBox::Icon IconOf(unsigned flags) {
  switch (flags & kMbIconMask) {
    case kMbIconError:
      return QMessageBox::Critical;
    case kMbIconQuestion:
      return QMessageBox::Question;
    case kMbIconWarning:
      return QMessageBox::Warning;
    case kMbIconInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

std::unique_ptr<QMessageBox> CreateMessageBox(const std::string& caption, const std::string& text, unsigned flags,
                                              QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(parent);
  box->setWindowTitle(platform::ToQString(caption));
  box->setTextFormat(Qt::PlainText);
  QString body = platform::ToQString(text);
  body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  box->setText(body);
  box->setIcon(IconOf(flags));
  // The buttons must exist before the default, escape and caption calls below, which look them up
  // in the box.
  const QMessageBox::StandardButtons buttons = ButtonsOf(flags);
  box->setStandardButtons(buttons);
  // The system box makes its first button the default.
  box->setDefaultButton(buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::Yes);
  if (buttons.testFlag(QMessageBox::Cancel)) box->setEscapeButton(QMessageBox::Cancel);
  // The system's boxes speak the user's language; ours speak Polish like the rest of the suite.
  const std::pair<QMessageBox::StandardButton, const char*> texts[] = {
      {QMessageBox::Ok, "OK"}, {QMessageBox::Cancel, "Anuluj"}, {QMessageBox::Yes, "&Tak"}, {QMessageBox::No, "&Nie"}};
  // button() gives null for a button the box lacks, so one table serves all the button sets.
  for (const auto& [button, text] : texts) {
    if (QAbstractButton* b = box->button(button)) b->setText(platform::ToQString(text));
  }
  return box;
}

// Anything but OK, Yes or No counts as Cancel, including the NoButton that results when no button
// was clicked.
int MessageBoxButtonId(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok:
      return kIdOk;
    case QMessageBox::Yes:
      return kIdYes;
    case QMessageBox::No:
      return kIdNo;
    default:
      return kIdCancel;
  }
}

int ExecMessageBox(const std::string& caption, const std::string& text, unsigned flags) {
  // An open modal dialog comes first as owner, so that the box lies over it; with no active window
  // the owner stays null.
  QWidget* owner = QApplication::activeModalWidget();
  if (!owner) owner = QApplication::activeWindow();
  const auto box = CreateMessageBox(caption, text, flags, owner);
  box->exec();
  return MessageBoxButtonId(box->standardButton(box->clickedButton()));
}

void InstallMessageBoxPresenter() { SetMessageBoxPresenter(ExecMessageBox); }

}  // namespace framecalc::kernel

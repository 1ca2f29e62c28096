/*
 * Runs a dialog that edits a short group text, a variant with another character filter, and a
 * notice box placed in the main window's corner. The group dialog fills its edit box from the
 * caller's string in SetupWindow and writes it back in CanClose, so that string must outlive the
 * dialog.
 */
#include "framecalc/kernel/ui/group_dialogs.h"

#include <QLineEdit>
#include <QRect>
#include <QTimer>

#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/kernel/validators.h"

namespace framecalc::kernel {

TDialogGrupa::TDialogGrupa(QWidget* owner, int templ, std::string& buffer, std::uint16_t maxLen)
    : TResDialog(owner, templ, false), Buffer(&buffer), MaxLen(maxLen) {
  if (auto* edit = ItemAs<TEditV>(kItemGroupText)) edit->SetValidator(std::make_unique<TFilterValidator>(kGroupChars));
}

void TDialogGrupa::SetupWindow() {
  TResDialog::SetupWindow();
  SetItemText(kItemGroupText, *Buffer);
  if (auto* edit = ItemAs<TEditV>(kItemGroupText); edit && edit->LineEdit()) {
    // One place of MaxLen is held back: 9 allows 8 characters, and 0 allows none.
    edit->LineEdit()->setMaxLength(MaxLen > 0 ? MaxLen - 1 : 0);
    FocusItem(kItemGroupText);
    // The caret after the last character, once the focus has arrived.
    QLineEdit* line = edit->LineEdit();
    auto caretToEnd = [line] {
      line->deselect();
      line->setCursorPosition(static_cast<int>(line->text().size()));
    };
    caretToEnd();
    // Focus arriving later can select the text, so the caret is set again from the event loop.
    // With line as context the call is dropped if the edit box is gone by then.
    QTimer::singleShot(0, line, caretToEnd);
  }
}

bool TDialogGrupa::CanClose() {
  std::string text = ItemText(kItemGroupText);
  // The edit box limits characters, but size() counts bytes, so the length is cut here as well.
  const std::size_t limit = MaxLen > 0 ? MaxLen - 1u : 0u;
  if (text.size() > limit) text.resize(limit);
  *Buffer = text;
  return TResDialog::CanClose();
}

// The base class goes first and may already have closed the dialog, hence the isVisible test.
// CanClose stands last in the condition because it writes Buffer.
void TDialogGrupa::ItemCommand(int id, int notifyCode) {
  TResDialog::ItemCommand(id, notifyCode);
  // Any other button ends the dialog with its own number.
  if (notifyCode == 0 && id != kMrCancel && id != kMrOk && id != kItemGroupText && isVisible() && CanClose())
    EndModal(id);
}

TDialogGrupaPr::TDialogGrupaPr(QWidget* owner, int templ, std::string& buffer, std::uint16_t maxLen)
    : TDialogGrupa(owner, templ, buffer, maxLen) {
  // Set after the base constructor's filter, so the bar character set is the one that applies.
  if (auto* edit = ItemAs<TEditV>(kItemGroupText))
    edit->SetValidator(std::make_unique<TFilterValidator>(kBarGroupChars));
}

TDialogStop::TDialogStop(QWidget* owner, std::string captionText, std::string noticeText)
    : TResDialog(owner, "Load_Stop", false), CaptionText(std::move(captionText)), NoticeText(std::move(noticeText)) {
}

// Leaves 10 pixels to the right edge and room for the status panel below. For a window of 800 by
// 600 at (0, 0), a box of 200 by 100 and a panel of 20, the result is (590, 480).
QPoint NoticeBoxPosition(const QRect& mainWindow, QSize box, int statusPanelHeight) {
  // QRect's right() and bottom() are the last pixels; the edges lie one past them.
  return {mainWindow.right() + 1 - box.width() - 10, mainWindow.bottom() + 1 - box.height() - statusPanelHeight};
}

void TDialogStop::SetupWindow() {
  TResDialog::SetupWindow();
  setWindowTitle(QString::fromStdString(CaptionText));
  SetItemText(100, NoticeText);
  // Without a main form the box stays where the window system puts it.
  if (QWidget* main = ApplicationMainForm())
    move(NoticeBoxPosition(main->frameGeometry(), frameGeometry().size(), DrawingWindows().StatusPanelHeight));
}

void ShowLoadStop(QWidget* owner, const std::string& captionText, const std::string& noticeText) {
  TDialogStop dialog(owner, captionText, noticeText);
  // Blocks until the notice is closed.
  dialog.exec();
}

}  // namespace framecalc::kernel

#include "designpages/ui/dialog_wew.h"

#include "designpages/page_rules.h"
#include "framecalc/kernel/ui/kit_control.h"

namespace designpages {

TDialogWew::TDialogWew(TPageHost& host, const platform::ResourceName& resName, int helpContext)
    : TResDialog(&host.HostDialog(), resName), host_(host), helpContext_(helpContext) {
  // A child window, never a window of its own.
  setWindowFlags(Qt::Widget);
}

void TDialogWew::SetupWindow() {
  TResDialog::SetupWindow();
  host_.SetPageHelpContext(helpContext_);
  framecalc::kernel::TResDialog& dialog = host_.HostDialog();
  dialog.EnableItem(kItemSearch, HasCheck());
  // The neighbours are made only to see whether they exist.
  dialog.EnableItem(kItemBack, PrevPage() != nullptr);
  dialog.EnableItem(kItemNext, NextPage() != nullptr);
  if (host_.SearchFlag() && HasCheck()) host_.SearchWithPage(*this);
  for (QWidget* w : findChildren<QWidget*>()) {
    auto* kit = dynamic_cast<framecalc::kernel::KitControl*>(w);
    if (kit != nullptr && ResultTextBold(kit->Tag())) {
      QFont font = w->font();
      font.setBold(true);
      w->setFont(font);
    }
  }
  HandleWindowMessage(kMsgRefresh, 0, 0);
}

void TDialogWew::FollowInTabOrder(QWidget* previous) {
  if (previous == nullptr) return;
  for (QWidget* w : findChildren<QWidget*>()) {
    if ((w->focusPolicy() & Qt::TabFocus) != 0) {
      QWidget::setTabOrder(previous, w);
      return;
    }
  }
}

std::optional<std::intptr_t> TDialogWew::HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) {
  if (message == kMsgRefresh) {
    RefreshPage();
    ApplyResultStyles();
    return 0;
  }
  return TResDialog::HandleWindowMessage(message, wParam, lParam);
}

namespace {

QColor ToQColor(const TextColour& c) { return QColor(c.R, c.G, c.B); }

// The disabled look of an input, set in the palette's disabled group so that
// it follows the control's state whenever the page enables or disables it.
void SetDisabledInputLook(QWidget* w) {
  QPalette palette = w->palette();
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, ToQColor(kDisabledInputText));
  for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
    palette.setColor(QPalette::Disabled, role, ToQColor(kDisabledInputBackground));
  w->setPalette(palette);
  // Check boxes, radios and the edit's frame draw no background of their own.
  w->setAutoFillBackground(true);
}

}  // namespace

void TDialogWew::ApplyResultStyles() {
  for (QWidget* w : findChildren<QWidget*>()) {
    auto* kit = dynamic_cast<framecalc::kernel::KitControl*>(w);
    if (kit == nullptr) continue;
    if (PageInputTag(kit->Tag())) {
      SetDisabledInputLook(w);
      continue;
    }
    if (kit->Tag() < kFirstResultTag) continue;
    const TextColour colour = ResultTextColour(kit->Tag(), kit->Text());
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, QColor(colour.R, colour.G, colour.B));
    w->setPalette(palette);
  }
}

}  // namespace designpages

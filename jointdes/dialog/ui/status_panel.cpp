#include "jointdes/dialog/ui/status_panel.h"

#include <QFont>
#include <QPalette>

#include "jointdes/dialog/dialog_rules.h"
#include "platform/qt/qt_text.h"

namespace jointdes {

namespace fk = framecalc::kernel;

TStatus::TStatus(QWidget* owner) : fk::TPanelWS(owner) {
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  ShowStatus(0);
}

void TStatus::ShowStatus(std::int32_t status) {
  status_ = status;
  const StatusLook look = LookOfStatus(status);
  SetText(look.Text);
  setToolTip(platform::ToQString(look.Hint));
  QPalette p = palette();
  p.setColor(QPalette::WindowText, look.Red ? kStatusRed : kStatusBlue);
  setPalette(p);
  update();
}

QColor TStatus::TextColor() const { return palette().color(QPalette::WindowText); }

void TStatus::ReplacePlaceholder(QWidget* placeholder) {
  auto* kit = dynamic_cast<fk::KitControl*>(placeholder);
  if (kit == nullptr) return;
  setParent(placeholder->parentWidget());
  setGeometry(placeholder->geometry());
  setObjectName(placeholder->objectName());
  SetText(kit->Text());
  setToolTip(placeholder->toolTip());
  SetTag(kit->Tag());
  stackUnder(placeholder);
  setVisible(!placeholder->isHidden());
  delete placeholder;
}

TStatus* ReplaceStatusPlaceholder(fk::TResDialog& dialog) {
  QWidget* placeholder = dialog.Item(kItemStatusPanel);
  if (placeholder == nullptr) return nullptr;
  auto* status = new TStatus(&dialog);
  status->ReplacePlaceholder(placeholder);
  return status;
}

TDialogDane::TDialogDane(QWidget* owner, platform::ResourceName resName, TPolacz0& connection)
    : fk::TResDialog(owner, std::move(resName)), connection_(connection) {}

void TDialogDane::SetupWindow() {
  fk::TResDialog::SetupWindow();
  status_ = ReplaceStatusPlaceholder(*this);
  Recalculate();
}

void TDialogDane::Recalculate() {
  connection_.Calculate();
  static_cast<void>(connection_.Verify());
  if (status_ == nullptr) return;
  // Hidden and shown again so that the panel repaints at once.
  fk::TResDialog::ShowItem(kItemStatusPanel, false);
  fk::TResDialog::ShowItem(kItemStatusPanel, true);
  status_->ShowStatus(connection_.Status);
}

}  // namespace jointdes

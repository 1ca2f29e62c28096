/*
 * Shows a connection's verdict in a coloured panel and keeps it current in the kinds' input
 * dialogs. When a TDialogDane is set up, a TStatus takes the place of the template's placeholder,
 * and Recalculate then computes the connection and hands its Status to the panel. The dialog works
 * on the caller's connection and context by reference, so results land there directly.
 */
#include "jointdes/dialog/ui/status_panel.h"

#include <QComboBox>
#include <QFont>
#include <QListWidget>
#include <QPalette>
#include <QStyledItemDelegate>

#include "framecalc/kernel/res_dialog_logic.h"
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

// Takes over place, name, text, tag and visibility, then deletes the placeholder, which must come
// last because all of these are read from it. A widget that is no KitControl is left alone.
void TStatus::ReplacePlaceholder(QWidget* placeholder) {
  auto* kit = dynamic_cast<fk::KitControl*>(placeholder);
  if (kit == nullptr) return;
  setParent(placeholder->parentWidget());
  setGeometry(placeholder->geometry());
  setObjectName(placeholder->objectName());
  SetText(kit->Text());
  setToolTip(placeholder->toolTip());
  SetTag(kit->Tag());
  // Stacking works among siblings, so the parent has to be set before this.
  stackUnder(placeholder);
  // isHidden is asked because isVisible would also be false for a shown item while the dialog
  // itself is not yet on screen.
  setVisible(!placeholder->isHidden());
  delete placeholder;
}

// Returns null when the template has no status item; callers have to allow for that. The dialog
// owns the panel as its Qt parent.
TStatus* ReplaceStatusPlaceholder(fk::TResDialog& dialog) {
  QWidget* placeholder = dialog.Item(kItemStatusPanel);
  if (placeholder == nullptr) return nullptr;
  auto* status = new TStatus(&dialog);
  status->ReplacePlaceholder(placeholder);
  return status;
}

TDialogDane::TDialogDane(QWidget* owner, platform::ResourceName resName, TPolacz0& connection, KindContext& context)
    : fk::TResDialog(owner, std::move(resName)), connection_(connection), context_(context) {}

namespace {

// Rows of the owner-drawn lists of the kinds' dialogs.
class FixedHeightRows final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(TDialogDane::kOwnerDrawnItemHeight);
    return size;
  }
};

}  // namespace

void TDialogDane::SetupWindow() {
  fk::TResDialog::SetupWindow();
  for (QObject* child : children()) {
    auto* kit = dynamic_cast<fk::KitControl*>(child);
    auto* view = dynamic_cast<QComboBox*>(child);
    if (kit != nullptr && view != nullptr && (kit->ExtraStyle() & fk::kCbsOwnerDrawFixed) != 0) {
      // The view does not take ownership of a delegate, so it is passed as parent to have it
      // deleted along.
      view->setItemDelegate(new FixedHeightRows(view));
    }
    auto* list = dynamic_cast<QListWidget*>(child);
    if (kit != nullptr && list != nullptr && (kit->ExtraStyle() & fk::kLbsOwnerDrawFixed) != 0) {
      list->setItemDelegate(new FixedHeightRows(list));
    }
  }
  // Swaps a child of the dialog, so it waits until the loop over children() is done.
  status_ = ReplaceStatusPlaceholder(*this);
  Recalculate();
}

void TDialogDane::Recalculate() {
  connection_.Calculate(context_);
  static_cast<void>(connection_.Verify(context_));
  // Without a panel the connection is still calculated and verified; only the display is skipped.
  if (status_ == nullptr) return;
  // Hidden and shown again so that the panel repaints at once.
  fk::TResDialog::ShowItem(kItemStatusPanel, false);
  fk::TResDialog::ShowItem(kItemStatusPanel, true);
  status_->ShowStatus(connection_.Status);
}

}  // namespace jointdes

/*
 * Implements a list box and a drop-down list on Qt's item widgets and turns Qt's signals and focus
 * events into notification codes for the parent. The list box must stay silent while the program
 * changes its items, so those operations raise a counter around their Qt calls and NotifyList
 * sends nothing until it is back at zero. The drop-down needs no counter because it listens to a
 * signal that Qt emits only for a user's choice. Rows with tabs are painted by a delegate that
 * asks the list for its style and tab stops at each paint.
 */
#include "framecalc/kernel/ui/kit_lists.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/qt/qt_dc.h"
#include "platform/qt/qt_text.h"

namespace framecalc::kernel {
namespace {

// Lines with tabs in columns at the list's tab stops.
class TabStopDelegate final : public QStyledItemDelegate {
 public:
  explicit TabStopDelegate(TListBoxWS* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Other rows take the stock route with the untouched option, since the base paint fills in its
    // own copy.
    if (!(list_->ExtraStyle() & kLbsUseTabStops) || !opt.text.contains('\t')) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    const QStringList parts = opt.text.split('\t');
    // With the text emptied, the style draws only the background, selection and focus marks; the
    // parts are then drawn over them one by one.
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : list_->style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(2, 0, -2, 0);
    // Each part uses up at least one stop and a long one may pass several, so more are asked for
    // than there are parts: 3 parts ask for 14.
    const std::vector<int> stops = list_->TabStopPixels(static_cast<int>(parts.size()) * 2 + 8);
    const QFontMetrics fm(opt.font);
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                                      opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    int x = 0;
    std::size_t stop = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
      painter->drawText(QRect(textRect.left() + x, textRect.top(), textRect.width() - x, textRect.height()),
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, parts[i]);
      x += fm.horizontalAdvance(parts[i]);
      while (stop < stops.size() && stops[stop] <= x) ++stop;
      // The next part starts at the first stop beyond the end of this one. With stops at 40 and
      // 80, a first part 45 wide skips 40 and the second starts at 80; one exactly 40 wide does
      // the same, so parts never touch. When the stops run out, a space's width separates them.
      x = stop < stops.size() ? stops[stop] : x + fm.horizontalAdvance(' ');
    }
    painter->restore();
  }

 private:
  TListBoxWS* list_;
};

}  // namespace

TListBoxWS::TListBoxWS(QWidget* parent) : QListWidget(parent) {
  // Qt does not take ownership of an item delegate. This one is deleted as a child of the list, so
  // its pointer back to the list stays valid.
  setItemDelegate(new TabStopDelegate(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Qt emits this signal for the program's changes too, which is why SetSelection and SetSelected
  // need the counter.
  connect(this, &QListWidget::itemSelectionChanged, this, [this] { NotifyList(kLbnSelChange); });
  connect(this, &QListWidget::itemDoubleClicked, this, [this] { NotifyList(kLbnDblClk); });
}

void TListBoxWS::NotifyList(int code) {
  if (quiet_ == 0 && (ExtraStyle() & kLbsNotify)) Notify(code);
}

void TListBoxWS::focusInEvent(QFocusEvent* event) {
  QListWidget::focusInEvent(event);
  // Focus that returns with the window's activation or from a popup is no move between controls,
  // so the parent is not told.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
    NotifyList(kLbnSetFocus);
  }
}

void TListBoxWS::focusOutEvent(QFocusEvent* event) {
  QListWidget::focusOutEvent(event);
  // The same two reasons are left out as on the way in, so switching to another window and back
  // sends neither code.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
    NotifyList(kLbnKillFocus);
  }
}

bool TListBoxWS::IsMultiSelect() const { return selectionMode() == QAbstractItemView::MultiSelection; }

void TListBoxWS::SetMultiSelect(bool multi) {
  setSelectionMode(multi ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
}

void TListBoxWS::SetTabStops(std::vector<int> dialogUnits) {
  // The stops are kept in dialog units and turned into pixels at each paint, so a change of font
  // needs no new call. The rows are painted on the viewport, so that is what has to be updated.
  tabStops_ = std::move(dialogUnits);
  viewport()->update();
}

std::vector<int> TListBoxWS::TabStopPixels(int count) const {
  const QFontMetrics fm(font());
  const int letters = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Letters / 26 is twice the mean width of the 52 letters, and adding 1 before halving rounds it.
  // A total of 338 gives 13, then 7.
  const int meanWidth = (letters / 26 + 1) / 2;
  std::vector<int> units = tabStops_;
  if (units.empty()) units = {32};
  std::vector<int> pixels;
  if (units.size() == 1) {
    // Each stop is worked out from its own multiple, so rounding errors do not add up. With 32
    // units and a mean width of 7 the stops are 56, 112, 168.
    for (int i = 1; i <= count; ++i) pixels.push_back(MulDiv(units[0] * i, meanWidth, 4));
    return pixels;
  }
  for (int u : units) pixels.push_back(MulDiv(u, meanWidth, 4));
  // Past the last given stop the last gap repeats. Stops of 40 and 100 units at a mean width of 8
  // give 80 and 200, then 320. The minimum of 1 keeps the added stops rising when the last two are
  // equal.
  const int step = std::max(1, MulDiv(units.back() - units[units.size() - 2], meanWidth, 4));
  while (static_cast<int>(pixels.size()) < count) pixels.push_back(pixels.back() + step);
  return pixels;
}

int TListBoxWS::AddString(std::string_view text) {
  ++quiet_;
  addItem(platform::ToQString(text));
  --quiet_;
  return count() - 1;
}

std::vector<std::string> TListBoxWS::Strings() const {
  std::vector<std::string> out;
  for (int i = 0; i < count(); ++i) out.push_back(platform::ToUtf8(item(i)->text()));
  return out;
}

int TListBoxWS::Selection() const {
  if (IsMultiSelect()) return currentRow();
  // Qt keeps the current row apart from the selected ones, so a single-select list can have a
  // current row with nothing selected. The selected item is what counts here.
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.front());
}

void TListBoxWS::SetSelection(int index) {
  ++quiet_;
  if (index < 0 || index >= count()) {
    clearSelection();
    setCurrentRow(-1);
  } else {
    // In a multi-select list only the current row moves and the selected rows stay as they are; a
    // single-select list swaps its selection.
    setCurrentRow(index, IsMultiSelect() ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect);
  }
  --quiet_;
}

std::vector<int> TListBoxWS::Selections() const {
  std::vector<int> out;
  for (int i = 0; i < count(); ++i) {
    if (item(i)->isSelected()) out.push_back(i);
  }
  return out;
}

void TListBoxWS::SetSelected(int index, bool selected) {
  ++quiet_;
  // A negative index applies to every item; one past the end is ignored.
  if (index < 0) {
    for (int i = 0; i < count(); ++i) item(i)->setSelected(selected);
  } else if (index < count()) {
    item(index)->setSelected(selected);
  }
  --quiet_;
}

std::intptr_t TListBoxWS::Data(int index) const {
  // An index out of range gives -1, while an item that never had data set gives 0, as its empty
  // variant converts to that.
  if (index < 0 || index >= count()) return -1;
  return static_cast<std::intptr_t>(item(index)->data(Qt::UserRole).toLongLong());
}

void TListBoxWS::SetData(int index, std::intptr_t data) {
  if (index >= 0 && index < count()) item(index)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(data));
}

void TListBoxWS::ClearStrings() {
  ++quiet_;
  // The data values are plain numbers and go with their items; nothing they might point to is
  // released.
  clear();
  --quiet_;
}

// ---- TComboBoxWS ----

TComboBoxWS::TComboBoxWS(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  // Qt also emits activated when the user picks the entry already shown, so this code does not
  // prove that the text changed.
  connect(this, &QComboBox::activated, this, [this] { Notify(kCbnSelChange); });
}

std::string TComboBoxWS::Text() const { return platform::ToUtf8(currentText()); }

void TComboBoxWS::SetText(std::string_view text) {
  // The box is not editable and can only show one of its entries, so a text that matches none
  // leaves the choice as it was.
  const int index = findText(platform::ToQString(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index >= 0) setCurrentIndex(index);
}

int TComboBoxWS::AddString(std::string_view text) {
  // Qt makes the first entry added to an empty box the current one, without emitting activated.
  addItem(platform::ToQString(text));
  return count() - 1;
}

std::vector<std::string> TComboBoxWS::Strings() const {
  std::vector<std::string> out;
  for (int i = 0; i < count(); ++i) out.push_back(platform::ToUtf8(itemText(i)));
  return out;
}

std::intptr_t TComboBoxWS::Data(int index) const {
  if (index < 0 || index >= count()) return -1;
  return static_cast<std::intptr_t>(itemData(index).toLongLong());
}

void TComboBoxWS::SetData(int index, std::intptr_t data) {
  if (index >= 0 && index < count()) setItemData(index, QVariant::fromValue<qlonglong>(data));
}

void TComboBoxWS::showPopup() {
  Notify(kCbnDropDown);
  QComboBox::showPopup();
}

void TComboBoxWS::hidePopup() {
  QComboBox::hidePopup();
  Notify(kCbnCloseUp);
}

void TComboBoxWS::focusInEvent(QFocusEvent* event) {
  QComboBox::focusInEvent(event);
  // The box's own popup takes the focus while it is open. Without the popup test, each opening and
  // closing would look like leaving and entering the box.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
    Notify(kCbnSetFocus);
  }
}

void TComboBoxWS::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
    Notify(kCbnKillFocus);
  }
}

}  // namespace framecalc::kernel

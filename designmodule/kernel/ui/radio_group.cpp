/*
 * Gives each radio button its item index as its id in the button group, so reading and setting by
 * index go through that group.
 */
#include "designmodule/kernel/ui/radio_group.h"

#include <QGridLayout>

namespace designmodule {

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent, int columns)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setSpacing(2);
  // Rows round up and items run down the columns: 8 items in 4 columns give 2 rows, and item 5
  // lands in row 1, column 2.
  const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], this);
    group_->addButton(b, i);
    buttons_.push_back(b);
    layout->addWidget(b, i % rows, i / rows);
  }
  // clicked comes only from the user (or click()), never from setChecked.
  connect(group_, &QButtonGroup::idClicked, this, &TRadioGroup::Click);
}

int TRadioGroup::ItemIndex() const { return group_->checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
  if (index >= 0 && index < Count()) {
    Button(index)->setChecked(true);
    return;
  }
  // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while the
  // group is cleared.
  group_->setExclusive(false);
  for (QRadioButton* b : buttons_) b->setChecked(false);
  group_->setExclusive(true);
}

}  // namespace designmodule

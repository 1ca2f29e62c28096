#pragma once
// A group box of radio buttons read and set by item index. Setting the
// index from code runs no handler: only a user's click emits Click, so a
// form that shows a value never changes it by showing it.
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>
#include <vector>

namespace designmodule {

class TRadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr, int columns = 1);

  int ItemIndex() const;
  // Checks the item without emitting Click; -1 clears the group.
  void SetItemIndex(int index);
  int Count() const { return static_cast<int>(buttons_.size()); }
  QRadioButton* Button(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

 signals:
  // The user chose the item.
  void Click(int index);

 private:
  QButtonGroup* group_;
  std::vector<QRadioButton*> buttons_;
};

}  // namespace designmodule

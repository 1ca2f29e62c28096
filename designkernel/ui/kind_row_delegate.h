#pragma once
// The rows of a connection-kind combo: grey where the row's data is
// negative (a kind the place refuses), the highlight when selected, else
// the options' background and text colours; a row is as high as the font.
#include <QStyledItemDelegate>

namespace designkernel {

class KindRowDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace designkernel

/*
 * Paints and measures the rows of a list whose items carry a number under Qt::UserRole. The sign
 * of that number and the selection state choose the colours, and the options supply the colours of
 * ordinary rows.
 */
#include "designkernel/ui/kind_row_delegate.h"

#include <QPainter>
#include <algorithm>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/window_world.h"

namespace designkernel {

namespace fk = framecalc::kernel;

void KindRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  const qlonglong data = index.data(Qt::UserRole).toLongLong();
  painter->fillRect(option.rect, selected ? option.palette.highlight()
                                          : QBrush(fk::ToQColor(fk::ColorRGB(fk::Parametry2D().KolorTla))));
  // The negative number is tested first, so a refused row stays grey even while selected. A row
  // without data reads as 0 and counts as allowed.
  const QColor text = data < 0 ? QColor(0xC0, 0xC0, 0xC0)
                      : selected ? option.palette.highlightedText().color()
                                 : fk::ToQColor(fk::ColorRGB(fk::Parametry2D().KolorTekst));
  painter->setPen(text);
  // Half an average character keeps the text off the left edge.
  const int indent = option.fontMetrics.averageCharWidth() / 2;
  painter->drawText(option.rect.adjusted(indent, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    index.data(Qt::DisplayRole).toString());
}

QSize KindRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize s = QStyledItemDelegate::sizeHint(option, index);
  // The whole height of the font: a lower row cut the accents of capitals
  // ("Ś", "Ż") off the text.
  s.setHeight(std::max(1, option.fontMetrics.height()));
  // The width is still the base class's.
  return s;
}

}  // namespace designkernel

/*
 * Takes over the painting of a checkable Qt button with an event filter, so the button keeps its
 * normal input handling and only its look changes. MakeCompositePictureButton installs the filter,
 * and on each paint event the filter passes the button's present size, checked state and focus to
 * DrawCompositePictureButton. That function keeps no state and paints in a fixed order: picture,
 * black frame, bevel, focus dots. Later layers cover or invert earlier ones.
 */
#include "framecalc/sections/ui/composite_picture_button.h"

#include <QAbstractButton>
#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <utility>

namespace framecalc::sections {

namespace {

// Paints its button instead of the style; owned by the button.
class CompositePictureButtonPainter : public QObject {
 public:
  // The button is also the QObject parent, so the filter and its copy of the picture are deleted
  // with the button and button_ cannot outlive it.
  CompositePictureButtonPainter(QAbstractButton* button, QPixmap picture)
      : QObject(button), button_(button), picture_(std::move(picture)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != button_ || event->type() != QEvent::Paint) return QObject::eventFilter(watched, event);
    QPainter painter(button_);
    DrawCompositePictureButton(painter, button_->size(), picture_, button_->isChecked(), button_->hasFocus());
    // Returning true stops the event here; otherwise the button's own paintEvent would draw the
    // style over the picture.
    return true;
  }

 private:
  QAbstractButton* button_;
  QPixmap picture_;
};

}  // namespace

void DrawCompositePictureButton(QPainter& painter, const QSize& size, const QPixmap& picture, bool current,
                                bool focused) {
  const int w = size.width();
  const int h = size.height();
  if (w < 4 || h < 4) return;
  const int shift = current ? 1 : 0;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (!picture.isNull()) painter.drawPixmap(QRect(shift, shift, w - 1, h - 1), picture);

  // Every edge is a one-pixel rectangle, so the frame lands on whole pixels
  // whatever the pen rules.
  const QColor black(0, 0, 0);
  painter.fillRect(QRect(0, 0, w, 1), black);
  painter.fillRect(QRect(0, h - 1, w, 1), black);
  painter.fillRect(QRect(0, 0, 1, h), black);
  painter.fillRect(QRect(w - 1, 0, 1, h), black);
  const QColor grey(128, 128, 128);
  const QColor white(255, 255, 255);
  const QColor& topLeft = current ? grey : white;
  const QColor& bottomRight = current ? white : grey;
  painter.fillRect(QRect(1, 1, w - 2, 1), topLeft);
  painter.fillRect(QRect(1, 1, 1, h - 2), topLeft);
  painter.fillRect(QRect(1, h - 2, w - 2, 1), bottomRight);
  painter.fillRect(QRect(w - 2, 1, 1, h - 2), bottomRight);

  // The focus rectangle: every other pixel inverted, so it shows on any picture.
  const int left = 4 + shift;
  // For a raised 40 by 30 button the dots run from (4, 4) to (35, 25); when it is current, from
  // (5, 5) to (36, 26).
  const int top = 4 + shift;
  const int right = w - 5 + shift;
  const int bottom = h - 5 + shift;
  if (focused && right > left && bottom > top) {
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const auto dot = [&](int x, int y) {
      if ((x + y) % 2 == 0) painter.fillRect(QRect(x, y, 1, 1), white);
    };
    for (int x = left; x <= right; ++x) {
      dot(x, top);
      dot(x, bottom);
    }
    // The corners were already inverted by the horizontal loop, and a second XOR would restore
    // them, so this loop skips both end rows.
    for (int y = top + 1; y < bottom; ++y) {
      dot(left, y);
      dot(right, y);
    }
  }
  painter.restore();
}

void MakeCompositePictureButton(QAbstractButton* button, const QPixmap& picture) {
  button->setCheckable(true);
  button->setIcon(QIcon());
  button->installEventFilter(new CompositePictureButtonPainter(button, picture));
}

}  // namespace framecalc::sections

/*
 * Lays a frameless dialog over a rectangle of the screen and lets the user pick one of its four
 * sides with a single click. The constructor derives the window from the plan, puts the boxes on
 * the plan's edges and grabs the owner into `background_`, which paintEvent draws under the frame
 * and the title. SetClosedSides sets the boxes before the dialog runs; the answer is the result
 * code, not the state of the boxes.
 */
#include "loadcat/wind/ui/openings_form.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

namespace loadcat::wind {

TfrmOtwarcie::TfrmOtwarcie(QWidget* owner, const QRect& plan) : QDialog(owner, Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmOtwarcie"));
  setWindowTitle(QStringLiteral("Otwarcie"));
  setProperty("helpContext", 1090);
  for (int k = 0; k < 4; ++k) {
    auto* box = new QCheckBox(QStringLiteral("&%1").arg(k + 1), this);
    box->setObjectName(QStringLiteral("chb%1").arg(k + 1));
    box->setChecked(true);
    if (k == 2) box->setLayoutDirection(Qt::RightToLeft);  // text left of the box
    // setChecked does not emit `clicked`, so SetClosedSides can change the boxes without ending
    // the dialog.
    connect(box, &QCheckBox::clicked, this, [this, k] { done(k + 1); });
    boxes_[k] = box;
  }
  const int h = boxes_[0]->sizeHint().height();
  const int boxWidth = fontMetrics().horizontalAdvance(QStringLiteral("4")) + h + 6;
  // The window reaches 2h beyond the plan on each side, so the plan's edges lie 2h inside it. With
  // h = 20 the first box covers y 30 to 50, centred on the top edge at 40.
  setGeometry(plan.left() - 2 * h, plan.top() - 2 * h, plan.width() + 4 * h, plan.height() + 4 * h);
  const int w = width();
  const int fh = height();
  boxes_[0]->setGeometry((w - boxWidth) / 2, 2 * h - h / 2, boxWidth, h);
  boxes_[1]->setGeometry((w - boxWidth) / 2, fh - 2 * h - h / 2, boxWidth, h);
  boxes_[2]->setGeometry(2 * h - boxWidth + 8, (fh - h) / 2, boxWidth, h);
  boxes_[3]->setGeometry(w - 2 * h - 6, (fh - h) / 2, boxWidth, h);
  // The background is the owner itself, lightened halfway to white: a copy
  // of the screen is not available everywhere.
  if (owner != nullptr) {
    // `plan` is global, while grab() takes the owner's own coordinates.
    const QPoint topLeft = owner->mapFromGlobal(QPoint(plan.left() - 2 * h, plan.top() - 2 * h));
    // With 32 bits a pixel a scan line can be read as an array of QRgb.
    background_ = owner->grab(QRect(topLeft, size())).toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < background_.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(background_.scanLine(y));
      for (int x = 0; x < background_.width(); ++x) {
        const QRgb c = line[x];
        line[x] = qRgb(qRed(c) / 2 + 127, qGreen(c) / 2 + 127, qBlue(c) / 2 + 127);
      }
    }
    const QColor ownerColour = owner->palette().color(QPalette::Window);
    QPalette p = palette();
    // Halves the distance to white as the pixel loop does: 240 becomes 247 in both.
    const auto lighten = [](int c) { return 255 - static_cast<int>((255 - c) * 0.5 + 0.5); };
    p.setColor(QPalette::Window, QColor(lighten(ownerColour.red()), lighten(ownerColour.green()),
                                        lighten(ownerColour.blue())));
    setPalette(p);
  }
}

void TfrmOtwarcie::SetClosedSides(int bits) {
  for (int k = 0; k < 4; ++k) boxes_[k]->setChecked((bits & (1 << k)) != 0);
}

int TfrmOtwarcie::ClosedSides() const {
  int bits = 0;
  for (int k = 0; k < 4; ++k)
    if (boxes_[k]->isChecked()) bits |= 1 << k;
  return bits;
}

QCheckBox* TfrmOtwarcie::Box(int side) const { return side >= 1 && side <= 4 ? boxes_[side - 1] : nullptr; }

void TfrmOtwarcie::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!background_.isNull()) p.drawImage(0, 0, background_);
  else p.fillRect(rect(), palette().color(QPalette::Window));
  // A bump edge one pixel inside the border: a raised ring round a sunken one.
  const auto ring = [&](int inset, const QColor& topLeft, const QColor& bottomRight) {
    const int l = inset, t = inset, r = width() - 1 - inset, b = height() - 1 - inset;
    p.setPen(topLeft);
    p.drawLine(l, t, r, t);
    p.drawLine(l, t, l, b);
    // The bottom and right lines come last and so own the corners they share with the other two.
    p.setPen(bottomRight);
    p.drawLine(l, b, r, b);
    p.drawLine(r, t, r, b);
  };
  ring(1, palette().color(QPalette::Light), palette().color(QPalette::Dark));
  ring(2, palette().color(QPalette::Dark), palette().color(QPalette::Light));
  QFont bold = font();
  bold.setBold(true);
  p.setFont(bold);
  const int band = QFontMetrics(bold).boundingRect(QStringLiteral("Jj")).height() + 3;
  // An inset of 3 clears the two rings, drawn at 1 and 2.
  const QRect title(3, 3, width() - 6, band);
  p.fillRect(title, palette().color(QPalette::Highlight));
  p.setPen(palette().color(QPalette::HighlightedText));
  p.drawText(title, Qt::AlignCenter, QStringLiteral("Wskaż powierzchnię"));
}

void TfrmOtwarcie::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    // QDialog would answer Escape with 0; -1 keeps it apart from that and from the sides 1 to 4.
    done(-1);
    return;
  }
  QDialog::keyPressEvent(e);
}

}  // namespace loadcat::wind

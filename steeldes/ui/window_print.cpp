/*
 * Prints a picture of a widget on a page and lets the user choose where on that page it goes.
 * RatiosOf measures the widget, the dialog turns the typed width and the chosen ratio into a
 * height, and Position() hands the fields back as the PagePosition that PrintWindowContent takes.
 * Printing grabs the widget, whitens its background, and leaves the scaling from pixels to paper
 * to the painter's window and viewport.
 */
#include "steeldes/ui/window_print.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPrinter>
#include <QVBoxLayout>
#include <QWidget>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "platform/qt/qt_text.h"

namespace steeldes {

namespace fk = framecalc::kernel;

namespace {

constexpr QRgb kLightGrey = 0xC0C0C0;

QString NumberText(double value) { return platform::ToQString(fk::FloatToText(6, 2, value)); }
double ReadNumber(const QLineEdit* edit) { return fk::TextToFloat(platform::ToUtf8(edit->text())); }

}  // namespace

WindowRatios RatiosOf(const QWidget& window) {
  WindowRatios r;
  // Only a top-level widget is measured with its frame; for a child both ratios come out equal. A
  // frame of 816 × 639 around a client area of 800 × 600 gives about 0.783 and 0.75. A zero width
  // leaves its ratio at 0 instead of dividing by it.
  const QRect outer = window.isWindow() ? window.frameGeometry() : window.rect();
  const QRect client = window.rect();
  if (outer.width() > 0) r.WithHeader = static_cast<double>(outer.height()) / outer.width();
  if (client.width() > 0) r.ClientOnly = static_cast<double>(client.height()) / client.width();
  return r;
}

QImage WindowPrintPicture(const QImage& grab, QRgb windowColour) {
  QImage picture(grab.width() + 1, grab.height() + 1, QImage::Format_RGB32);
  picture.fill(Qt::white);
  // A fixed 32-bit format lets the loops read each scan line as an array of QRgb, whatever format
  // the grab came in.
  const QImage source = grab.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < source.height(); ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    QRgb* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < source.width(); ++x) {
      // The top byte is masked off on both sides, so 0xFFC0C0C0 counts as light grey. The match is
      // exact: 0xC1C0C0 is kept.
      const QRgb colour = in[x] & 0xFFFFFF;
      if (colour != (windowColour & 0xFFFFFF) && colour != kLightGrey) out[x] = in[x];
    }
  }
  return picture;
}

bool PrintWindowContent(QWidget& window, const PagePosition& position, QPrinter& printer) {
  QWidget& source = position.Header ? *window.window() : window;
  const QImage grab = source.grab().toImage();
  const int w = grab.width();
  const int h = grab.height();
  const QImage picture = WindowPrintPicture(grab, window.palette().color(QPalette::Base).rgb());
  printer.setDocName(window.windowTitle().left(255));
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const double dpiX = printer.logicalDpiX();
  const double dpiY = printer.logicalDpiY();
  painter.setWindow(0, 0, w, h);
  // Centimetres become device pixels through inches: at 600 dpi a Width of 12.7 cm is 600 × 12.7 /
  // 2.54 = 3000. The two axes scale separately, so the proportions are right only if Height fits
  // Width.
  painter.setViewport(static_cast<int>(std::lround(dpiX * position.Left / 2.54)),
                      static_cast<int>(std::lround(dpiY * position.Top / 2.54)),
                      static_cast<int>(std::lround(dpiX * position.Width / 2.54)),
                      static_cast<int>(std::lround(dpiY * position.Height / 2.54)));
  painter.drawImage(0, 0, picture);
  painter.setPen(QPen(Qt::black, 2));
  painter.setBrush(Qt::NoBrush);
  // The right and bottom edges lie at x = w and y = h, the spare white column and row that
  // WindowPrintPicture adds.
  painter.drawRect(0, 0, w, h);
  return painter.end();
}

TWndPos::TWndPos(QWidget* owner, const WindowRatios& ratios, const PagePosition& position)
    : QDialog(owner), ratios_(ratios) {
  setWindowTitle(QStringLiteral("Wydruk zawartości okna"));
  auto* layout = new QVBoxLayout(this);
  auto* place = new QGroupBox(QStringLiteral("Położenie:"), this);
  auto* placeForm = new QFormLayout(place);
  left_ = new QLineEdit(NumberText(position.Left), place);
  top_ = new QLineEdit(NumberText(position.Top), place);
  placeForm->addRow(QStringLiteral("Od &lewej:"), left_);
  placeForm->addRow(QStringLiteral("Od &góry:"), top_);
  auto* size = new QGroupBox(QStringLiteral("Rozmiar:"), this);
  auto* sizeForm = new QFormLayout(size);
  width_ = new QLineEdit(NumberText(position.Width), size);
  height_ = new QLineEdit(size);
  sizeForm->addRow(QStringLiteral("Po&ziomy:"), width_);
  sizeForm->addRow(QStringLiteral("Pio&nowy:"), height_);
  header_ = new QCheckBox(QStringLiteral("N&agłówek"), this);
  header_->setChecked(position.Header);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
  layout->addWidget(place);
  layout->addWidget(size);
  layout->addWidget(header_);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // This signal comes when editing ends, not at each keystroke. The width is rewritten first, so
  // the height is worked out from the number the user then sees.
  connect(width_, &QLineEdit::editingFinished, this, [this] {
    width_->setText(NumberText(ReadNumber(width_)));
    ShowHeight();
  });
  connect(header_, &QCheckBox::toggled, this, [this] { ShowHeight(); });
  // Fills the height field at the start; position.Height itself is not used.
  ShowHeight();
}

// A width of 16 with a ratio of 0.75 shows a height of 12. A height typed by hand stands until the
// width is edited or the box toggled.
void TWndPos::ShowHeight() {
  const double ratio = header_->isChecked() ? ratios_.WithHeader : ratios_.ClientOnly;
  height_->setText(NumberText(ReadNumber(width_) * ratio));
}

PagePosition TWndPos::Position() const {
  PagePosition p;
  p.Left = ReadNumber(left_);
  p.Top = ReadNumber(top_);
  p.Width = ReadNumber(width_);
  p.Height = ReadNumber(height_);
  p.Header = header_->isChecked();
  return p;
}

}  // namespace steeldes

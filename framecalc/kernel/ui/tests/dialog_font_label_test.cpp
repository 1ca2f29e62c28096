// A kit label draws the dialog font's code points as their signs.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "framecalc/kernel/res_dialog_logic.h"
#include "framecalc/kernel/ui/dialog_font_qt.h"
#include "framecalc/kernel/ui/kit_statics.h"
#include "platform/qt/qt_dc.h"

namespace framecalc::kernel {
namespace {

QImage Render(QWidget& w) {
  QImage image(w.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  w.render(&image);
  return image;
}

// The ink of a picture: dark pixels black, the rest white.
QImage Ink(const QImage& image) {
  QImage ink(image.size(), QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      ink.setPixel(x, y, qGray(image.pixel(x, y)) < 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
  }
  return ink;
}

// What the label should show: the plain runs in its font, the index small
// and low, the Greek letter from the Symbol face 2 pixels taller and higher.
QImage Expected(const QFont& font, QSize size, QRgb ground, const QString& before, const QString& sign,
                SymbolSet place, const QString& after) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(ground);
  QPainter p(&image);
  p.setPen(Qt::black);
  const QFontMetrics plain(font);
  const int height = QFontInfo(font).pixelSize();
  QFont special = font;
  int y = 0;
  int x = 0;
  if (place == SymbolSet::Index) {
    special.setPixelSize(std::max(1, MulDiv(height, 3, 4)));
  } else {
    special = QFont(platform::QtFontFamily("Symbol"));
    special.setPixelSize(height + 2);
    y = -2;
  }
  p.setFont(font);
  p.drawText(QPoint(x, plain.ascent()), before);
  x += plain.horizontalAdvance(before);
  const QFontMetrics sm(special);
  if (place == SymbolSet::Index) {
    x += 1;
    y = plain.height() - sm.height();
  }
  p.setFont(special);
  p.drawText(QPoint(x, y + sm.ascent()), sign);
  x += sm.horizontalAdvance(sign);
  p.setFont(font);
  p.drawText(QPoint(x, plain.ascent()), after);
  return image;
}

TEST(DialogFontLabel, TheResistanceIndexAndBetaReadAsTheirSigns) {
  struct Case {
    const char* text;
    QString before, sign;
    SymbolSet place;
    QString after;
  } cases[] = {
      {"SŽt=", "S", "R", SymbolSet::Index, "t="},
      {"1/‹=", "1/", QString(QChar(0x03B2)), SymbolSet::Greek, "="},
      {"Sđ=", "S", "V", SymbolSet::Index, "="},
  };
  for (const Case& c : cases) {
    TStaticTextWS label;
    label.setFont(DialogQFont());
    label.SetText(c.text);
    label.resize(80, QFontMetrics(label.font()).height() + 4);
    const QImage shown = Render(label);
    const QImage expected = Expected(label.font(), label.size(), shown.pixel(0, 0), c.before, c.sign, c.place, c.after);
    EXPECT_TRUE(Ink(shown) == Ink(expected)) << c.text;
  }
}

}  // namespace
}  // namespace framecalc::kernel

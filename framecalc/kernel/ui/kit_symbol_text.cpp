/*
 * Measures and paints a single line of text that mixes plain characters with symbol signs. The
 * text is cut into runs, and one layout routine walks them from left to right, drawing when it has
 * a painter and only adding up widths when it has none. Measuring and painting share that walk, so
 * a change to the spacing reaches both.
 */
#include "framecalc/kernel/ui/kit_symbol_text.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "framecalc/kernel/dialog_font_glyphs.h"
#include "platform/qt/qt_dc.h"
#include "platform/qt/qt_text.h"

namespace framecalc::kernel {
namespace {

// The fonts of the symbol characters, from the static's font.
struct SymbolFonts {
  QFont plain;
  QFont greek;
  QFont small;

  explicit SymbolFonts(const QFont& font) : plain(font), greek(platform::QtFontFamily("Symbol")), small(font) {
    // A font set in points reports no pixel size of its own, so the size is taken from the
    // resolved font. At 16 pixels the Greek font gets 18 and the small one 12.
    const int height = QFontInfo(font).pixelSize();
    greek.setPixelSize(height + 2);
    greek.setBold(font.bold());
    small.setPixelSize(std::max(1, MulDiv(height, 3, 4)));
  }

  const QFont& Of(SymbolSet set) const {
    switch (set) {
      case SymbolSet::None: return plain;
      case SymbolSet::Greek: return greek;
      case SymbolSet::Index:
      // Index and exponent share the small font; only their height in the line differs.
      case SymbolSet::Exponent: return small;
    }
    return plain;
  }
};

QString RunText(const SymbolTextRun& run) {
  if (run.Set == SymbolSet::None) return platform::ToQString(run.Text);
  const char32_t glyph = DialogFontSign(run.Code);
  return QString::fromUcs4(&glyph, 1);
}

// Draws (with a painter) or only measures the runs from x; returns the end.
int LayOutSymbolRuns(QPainter* painter, const std::vector<SymbolTextRun>& runs, const SymbolFonts& fonts, int x,
                     int top, int lineHeight) {
  const QFontMetrics plain(fonts.plain);
  for (const SymbolTextRun& run : runs) {
    const QFont& font = fonts.Of(run.Set);
    const QFontMetrics fm(font);
    const QString text = RunText(run);
    int y = top;
    if (run.Set == SymbolSet::Greek) y -= 2;
    if (run.Set == SymbolSet::Index) {
      x += 1;
      y += lineHeight - fm.height();
    }
    const int width = fm.horizontalAdvance(text);
    if (painter) {
      painter->setFont(font);
      painter->drawText(QPoint(x, y + fm.ascent()), text);
      if (run.Code == 188) painter->drawLine(x, top + 1, x + width, top + 1);
    }
    x += width;
    // The advance below is made without a painter too, so the measured width includes the added
    // letter.
    if (run.Code == 160) {
      if (painter) {
        painter->setFont(fonts.plain);
        painter->drawText(QPoint(x, top + plain.ascent()), QStringLiteral("f"));
      }
      x += plain.horizontalAdvance(QStringLiteral("f"));
    }
  }
  return x;
}

}  // namespace

QSize SymbolTextSize(std::string_view text, const QFont& font) {
  const SymbolFonts fonts(font);
  const int lineHeight = QFontMetrics(font).height();
  return {LayOutSymbolRuns(nullptr, SplitDialogFontText(text), fonts, 0, 0, lineHeight), lineHeight};
}

void PaintSymbolText(QPainter& painter, const QRect& client, std::string_view text, const QFont& font,
                     KitAlignment alignment, const QColor& color) {
  const SymbolFonts fonts(font);
  const std::vector<SymbolTextRun> runs = SplitDialogFontText(text);
  const int lineHeight = QFontMetrics(font).height();
  const int width = LayOutSymbolRuns(nullptr, runs, fonts, 0, 0, lineHeight);
  int x = client.left();
  if (alignment == KitAlignment::Right) x = client.right() + 1 - width;
  // QRect's right() is the last pixel inside, hence the + 1. For a client from 0 to 99 and a text
  // 30 wide, right alignment starts at 70 and centring at 35.
  if (alignment == KitAlignment::Center) x = (client.left() + client.right() + 1 - width) / 2;
  // The layout changes the painter's font from run to run; the caller gets its own settings back.
  painter.save();
  painter.setPen(color);
  painter.setBackgroundMode(Qt::TransparentMode);
  LayOutSymbolRuns(&painter, runs, fonts, x, client.top(), lineHeight);
  painter.restore();
}

}  // namespace framecalc::kernel

#pragma once
// The symbol characters of the dialog kit's static texts, drawn and measured
// with a painter.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <string_view>

#include "framecalc/kernel/res_dialog_logic.h"

class QPainter;

namespace framecalc::kernel {

// Draws a static text's symbol characters in the client rectangle: plain
// runs in the font, Greek letters 2 pixels taller and 2 higher, indices and
// exponents at three quarters of the height, low and high.
void PaintSymbolText(QPainter& painter, const QRect& client, std::string_view text, const QFont& font,
                     KitAlignment alignment, const QColor& color);
// The width and line height of such a text.
QSize SymbolTextSize(std::string_view text, const QFont& font);

}  // namespace framecalc::kernel

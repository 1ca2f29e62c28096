#pragma once
// The picture buttons of the built-up section editors (the steel types of
// template 2020 and the timber layouts of template 2030), drawn by their
// dialog rather than by the style: the picture fills the button, a black
// frame encloses it, a one-pixel bevel shows the current button sunken and
// the others raised, and the focused button carries a dotted rectangle.
#include <QPixmap>

class QAbstractButton;
class QPainter;
class QSize;

namespace framecalc::sections {

// Draws one button of `size` pixels: `picture` stretched over the size less
// one pixel, shifted one pixel right and down when `current`; the frame;
// grey top and left edges with white bottom and right ones when `current`,
// the two colours exchanged otherwise; with `focused`, a dotted rectangle
// 4 pixels inside the edges (shifted like the picture).
void DrawCompositePictureButton(QPainter& painter, const QSize& size, const QPixmap& picture, bool current,
                                bool focused);

// From now on `button` is drawn as above; it is current while it is checked.
void MakeCompositePictureButton(QAbstractButton* button, const QPixmap& picture);

}  // namespace framecalc::sections

/*
 * Paints the kit's display controls, none of which takes the keyboard focus. Each setter stores
 * its value and asks for a repaint or places the parts anew, and painting reads the stored state
 * with the current palette, font and enabled state. A static text chooses between Qt's text
 * drawing and the kit's symbol layout, both when it is measured and when it is painted. The group
 * box borrows such a static as a child to show a title that Qt's own title cannot draw.
 */
#include "framecalc/kernel/ui/kit_statics.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "framecalc/kernel/ui/kit_symbol_text.h"
#include "platform/qt/qt_dc.h"
#include "platform/qt/qt_text.h"

namespace framecalc::kernel {
namespace {

// A press of the left or right button goes to the parent as well, at the
// point in the parent's coordinates.
void PassPressToParent(QWidget* self, QMouseEvent* event) {
  QWidget* parent = self->parentWidget();
  if (!parent || (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)) return;
  const QPointF point = self->mapToParent(event->position());
  // Only the local position changes; the scene and global positions hold for both widgets.
  // sendEvent returns after delivery, so the copy can live on the stack.
  QMouseEvent copy(event->type(), point, event->scenePosition(), event->globalPosition(), event->button(),
                   event->buttons(), event->modifiers());
  QCoreApplication::sendEvent(parent, &copy);
}

Qt::Alignment QtAlignment(KitAlignment alignment) {
  switch (alignment) {
    case KitAlignment::Left: return Qt::AlignLeft;
    case KitAlignment::Center: return Qt::AlignHCenter;
    case KitAlignment::Right: return Qt::AlignRight;
  }
  return Qt::AlignLeft;
}

}  // namespace

TStaticTextWS::TStaticTextWS(QWidget* parent) : QFrame(parent) {
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
}

void TStaticTextWS::SetText(std::string_view text) {
  text_ = std::string(text);
  update();
}

void TStaticTextWS::SetAlignment(KitAlignment alignment) {
  alignment_ = alignment;
  update();
}

void TStaticTextWS::SetBorder(bool border) {
  // FitToText adds the width of this frame, so set the border before fitting the control.
  setFrameStyle(border ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
  setLineWidth(1);
}

void TStaticTextWS::FitToText() {
  // The text is measured by the same method that SystemDrawn selects for painting, and the frame
  // is added on both sides: a text of 60 by 14 with a one-pixel border gives 62 by 16.
  const QSize text = SystemDrawn()
                         ? QFontMetrics(font()).size(Qt::TextShowMnemonic, platform::ToQString(text_))
                         : SymbolTextSize(text_, font());
  const int frame = 2 * frameWidth();
  resize(text.width() + frame, text.height() + frame);
}

void TStaticTextWS::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (text_.empty()) return;
  QPainter painter(this);
  const QRect client = contentsRect();
  // A plain text (no symbol runs) that is wider than the control wraps as
  // the standard static does, rather than running out of its control.
  const bool plainTooWide = text_.find('$') == std::string::npos &&
                            QFontMetrics(font()).horizontalAdvance(platform::ToQString(text_)) > client.width();
  // A text holding '$' is not tested for width, so unless SystemDrawn applies it goes to the
  // symbol drawing, which lays it out on a single line.
  if (SystemDrawn() || plainTooWide) {
    painter.setPen(palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled, QPalette::WindowText));
    // Line breaks read from files come as CR LF; the break is the LF.
    painter.drawText(client, QtAlignment(alignment_) | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic,
                     platform::ToQString(text_).remove(QChar('\r')));
    return;
  }
  // PaintSymbolText takes one finished colour and knows nothing of the control's state, so the
  // disabled look is settled here.
  const QColor color = isEnabled() ? palette().color(QPalette::WindowText) : palette().color(QPalette::Dark);
  PaintSymbolText(painter, client, text_, font(), alignment_, color);
}

void TStaticTextWS::mousePressEvent(QMouseEvent* event) {
  PassPressToParent(this, event);
  // Accepting the press stops Qt from passing it up by itself, which would give the parent the
  // same press twice.
  event->accept();
}

// ---- TPanelWS ----

TPanelWS::TPanelWS(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(2);
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
}

void TPanelWS::SetText(std::string_view text) {
  text_ = std::string(text);
  update();
}

void TPanelWS::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (text_.empty()) return;
  QPainter painter(this);
  painter.setPen(palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled, QPalette::WindowText));
  // No word wrap is asked for, so a long line stays whole and only line breaks in the text start a
  // new one.
  painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextShowMnemonic, platform::ToQString(text_));
}

void TPanelWS::mousePressEvent(QMouseEvent* event) {
  PassPressToParent(this, event);
  event->accept();
}

// ---- TGroupBox ----

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) { setFocusPolicy(Qt::NoFocus); }

void TGroupBox::SetText(std::string_view text) {
  // The text is kept here because the Qt title may hold nothing but spaces, so Text() cannot be
  // read back from it.
  text_ = std::string(text);
  PlaceSymbolTitle();
}

namespace {

// Where a group box draws its title: on the frame's top line, 8 pixels in.
QRect GroupTitleRect(const QGroupBox& box) {
  const QFontMetrics fm(box.font());
  // Without a title the width is 0 but the height stays, so the rectangle counts as empty while
  // the frame's top line keeps its place.
  const int width = box.title().isEmpty() ? 0 : fm.size(Qt::TextShowMnemonic, box.title()).width();
  return {8, 0, width, fm.height()};
}

}  // namespace

void TGroupBox::PlaceSymbolTitle() {
  if (!HoldsSymbolChar(text_)) {
    if (symbolTitle_) symbolTitle_->hide();
    setTitle(platform::ToQString(text_));
    return;
  }
  if (!symbolTitle_) {
    // The static is made at the first symbol title and then reused, hidden while the title is
    // plain. As a child it is deleted with the group box.
    symbolTitle_ = new TStaticTextWS(this);
    symbolTitle_->SetExtraStyle(kStaticKitDrawn);
  }
  symbolTitle_->setFont(font());
  symbolTitle_->SetText(text_);
  // The title keeps a gap as wide as the symbol text; the static draws there.
  const QSize size = SymbolTextSize(text_, font());
  const int space = std::max(1, QFontMetrics(font()).horizontalAdvance(' '));
  // The count of spaces is rounded up so that the gap is never narrower than the text: 50 pixels
  // at 4 a space give 13 spaces, 52 pixels. The minimum of 1 above keeps the division valid.
  setTitle(QString((size.width() + space - 1) / space, ' '));
  // This has to follow setTitle, since the rectangle is measured from the title just set.
  const QRect title = GroupTitleRect(*this);
  symbolTitle_->setGeometry(title.left(), title.top(), size.width() + 1, title.height());
  symbolTitle_->show();
}

void TGroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect title = GroupTitleRect(*this);
  const int top = title.height() / 2;
  QRegion clip(rect());
  // The frame's top line breaks around the title, with 2 pixels to spare on each side.
  if (!title.isEmpty()) clip -= title.adjusted(-2, 0, 2, 0);
  painter.setClipRegion(clip);
  // A drawn rectangle reaches one pixel beyond its width and height, and the light copy lies one
  // further. In a box of 200 by 100 with a title 16 high, the dark frame runs from (0, 8) to (198,
  // 98) and the light one ends at (199, 99), the last pixel.
  const QRect frame(0, top, width() - 2, height() - top - 2);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(frame.translated(1, 1));
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(frame);
  painter.setClipping(false);
  // While the static shows the symbol title, the Qt title is only its gap and there is nothing to
  // draw here.
  if (title.isEmpty() || (symbolTitle_ && symbolTitle_->isVisible())) return;
  painter.setPen(palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(title, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, this->title());
}

void TGroupBox::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  if (symbolTitle_ && symbolTitle_->isVisible()) PlaceSymbolTitle();
}

void TGroupBox::changeEvent(QEvent* event) {
  QGroupBox::changeEvent(event);
  // Both the gap and the symbol text depend on the font, and the static gets its font from
  // PlaceSymbolTitle. A plain title is measured anew at each paint and needs nothing.
  if (event->type() == QEvent::FontChange && HoldsSymbolChar(text_)) PlaceSymbolTitle();
}

// ---- TBevel ----

TBevel::TBevel(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  // A frame usually surrounds other controls; without this attribute it could take the clicks
  // meant for those it covers.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::SetFrame(bool frame) {
  frame_ = frame;
  update();
}

void TBevel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor shadow = palette().color(QPalette::Dark);
  const QColor light = palette().color(QPalette::Light);
  const int w = width();
  const int h = height();
  if (!frame_) {
    painter.setPen(shadow);
    painter.drawLine(0, 0, w - 1, 0);
    painter.setPen(light);
    painter.drawLine(0, 1, w - 1, 1);
    return;
  }
  // An etched frame: a shadow line with a light one inside and outside it.
  painter.setPen(light);
  painter.drawRect(1, 1, w - 2, h - 2);
  painter.setPen(shadow);
  // The shadow comes last so that it wins where the two frames cross. At a width of 100 it spans
  // columns 0 to 98 and the light one 1 to 99.
  painter.drawRect(0, 0, w - 2, h - 2);
}

// ---- TImage ----

TImage::TImage(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TImage::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  // A null picture has no pixel to read, and one with an alpha channel already says where it is
  // transparent.
  if (!picture_.isNull() && !picture_.hasAlphaChannel()) {
    const QImage image = picture_.toImage();
    // Image rows count from the top, so the bottom-left pixel of a picture 20 high is (0, 19).
    const QColor ground = image.pixelColor(0, image.height() - 1);
    picture_.setMask(QBitmap::fromImage(image.createMaskFromColor(ground.rgb(), Qt::MaskInColor)));
  }
  update();
}

void TImage::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
}

}  // namespace framecalc::kernel

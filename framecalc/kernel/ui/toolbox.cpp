/*
 * Builds a toolbar widget from a program resource, paints its buttons pixel by pixel and turns
 * mouse clicks into commands posted to the owner. Loading walks the resource entries: each one is
 * made into a button or a spacer, placed, and stored in the tool list. A mouse press picks one
 * tool, which then receives the moves and the release until the button goes up. Tools work in
 * client coordinates, which differ from widget coordinates by the border, so every mouse point and
 * repaint area is converted on the way.
 */
#include "framecalc/kernel/ui/toolbox.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "framecalc/kernel/kit_routines.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/qt_text.h"

namespace framecalc::kernel {
namespace {

// The pattern that grays disabled buttons, loaded once; a checkerboard when
// the program carries no "GrayingBitmap".
const QImage& GrayingPattern() {
  static const QImage pattern = [] {
    QImage image = platform::LoadResourceImage("BITMAP", "GrayingBitmap");
    if (image.isNull()) {
      image = QImage(8, 8, QImage::Format_RGB32);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) image.setPixel(x, y, (x + y) % 2 ? 0xFFFFFFFF : 0xFF000000);
    }
    return image.convertToFormat(QImage::Format_RGB32);
  }();
  return pattern;
}

// Pixels as GDI draws them: a rectangle outline with both corners inside,
// and MoveTo/LineTo runs that leave out their end point.
void SetPixel(QImage& dc, int x, int y, QRgb color) {
  // Pixels outside the image are dropped, so callers may draw past its edge, as the highlight line
  // in paintEvent does.
  if (x >= 0 && y >= 0 && x < dc.width() && y < dc.height()) dc.setPixel(x, y, color);
}

// Each LineTo starts where the last one ended and leaves its own end point undrawn. In a chain the
// next run draws that corner, and only the very last point stays open. The image is held by
// reference and must outlive the object.
class PolyLine {
 public:
  PolyLine(QImage& dc, QRgb color, int x, int y) : dc_(dc), color_(color), x_(x), y_(y) {}
  PolyLine& LineTo(int x, int y) {
    // Only the axis-parallel lines that buttons are made of.
    const int dx = (x > x_) - (x < x_), dy = (y > y_) - (y < y_);
    // Both coordinates step together and the loop ends only when both match, so a slanted target
    // that they reach at different times would never end it.
    while (x_ != x || y_ != y) {
      SetPixel(dc_, x_, y_, color_);
      x_ += dx;
      y_ += dy;
    }
    return *this;
  }

 private:
  QImage& dc_;
  QRgb color_;
  int x_, y_;
};

// The right and bottom limits are exclusive: the outline's last column is r - 1 and its last row b
// - 1.
void FrameAndFill(QImage& dc, int l, int t, int r, int b, QRgb pen, QRgb brush) {
  for (int y = t; y < b; ++y)
    for (int x = l; x < r; ++x) SetPixel(dc, x, y, (x == l || x == r - 1 || y == t || y == b - 1) ? pen : brush);
}

}  // namespace

// ---------------------------------------------------------------- TToolButton

TToolButton::TToolButton(TToolbox* palette, QPoint position, std::uint16_t command, std::uint16_t kind,
                         std::uint16_t hint, std::uint16_t bitmap)
    : TTool(palette),
      bitmap_(platform::LoadResourceImage("BITMAP", bitmap)),
      command_(command),
      hintNumber_(hint),
      toggle_((kind & 0xFF) == 1),
      down_(((kind >> 8) & 0xFF) == 1) {
  // GrayedBitmap reads the alpha of each pixel, hence ARGB. In the initialisers above, kind packs
  // two flags: a low byte of 1 makes a toggle and a high byte of 1 starts it down, so 0x0101 is a
  // toggle that is already down.
  if (!bitmap_.isNull()) bitmap_ = bitmap_.convertToFormat(QImage::Format_ARGB32);
  // A 16 x 16 bitmap at (1, 2) gives the rectangle 1, 2, 23, 22. A missing bitmap counts as 0 x 0
  // and leaves a 6 x 4 button.
  rect_ = {position.x(), position.y(), position.x() + bitmap_.width() + 6, position.y() + bitmap_.height() + 4};
  hint_ = platform::ToQString(platform::ResourceSet::Program().String(hint).value_or(std::string()));
}

// A button may be destroyed while the mouse is held on it. The palette must then forget it, or the
// next move or release would reach a dead object.
TToolButton::~TToolButton() {
  if (capturing_ && Palette()) {
    if (QWidget::mouseGrabber() == Palette()) Palette()->releaseMouse();
    if (Palette()->captured_ == this) Palette()->captured_ = nullptr;
  }
}

bool TToolButton::HitTest(QPoint point) const { return rect_.Contains({point.x(), point.y()}); }

void TToolButton::PaintTool(QImage& dc) {
  const int l = rect_.left, t = rect_.top, r = rect_.right, b = rect_.bottom;
  // The 1 is added because the black outline lies on the right and bottom coordinates themselves.
  // Invalidate adds it for the same reason.
  FrameAndFill(dc, l, t, r + 1, b + 1, 0xFF000000, kToolFaceColor);
  int offset;
  // A held button and a toggle that is down look the same: shadow along the left and top only, and
  // the picture one pixel further right and down.
  if (pressed_ || down_) {
    PolyLine(dc, kToolShadowColor, l + 1, b - 1).LineTo(l + 1, t + 1).LineTo(r, t + 1);
    offset = 3;
  } else {
    PolyLine(dc, 0xFFFFFFFF, l + 1, b - 1).LineTo(l + 1, t + 1).LineTo(r - 1, t + 1);
    PolyLine(dc, kToolShadowColor, r - 1, t + 1).LineTo(r - 1, b - 1).LineTo(l + 1, b - 1);
    offset = 2;
  }
  if (bitmap_.isNull()) return;
  const QPoint at(l + offset, t + offset);
  QPainter painter(&dc);
  painter.drawImage(at, enabled_ ? bitmap_ : TToolbox::GrayedBitmap(bitmap_, at, kToolFaceColor));
}

// A disabled button never becomes pressed. MouseUp therefore sees no click on it, and neither
// toggles it nor posts its command.
void TToolButton::Press() {
  if (!pressed_ && enabled_) {
    pressed_ = true;
    Invalidate();
  }
}

void TToolButton::Release() {
  if (pressed_) {
    pressed_ = false;
    Invalidate();
  }
}

void TToolButton::Invalidate() {
  if (Palette()) Palette()->InvalidateClient({rect_.left, rect_.top, rect_.right + 1, rect_.bottom + 1});
}

void TToolButton::MouseDown(QPoint point) {
  // The flag is cleared directly so that Press() sees a change and repaints.
  pressed_ = false;
  // The palette keeps the mouse from the press to the release.
  capturing_ = true;
  if (HitTest(point)) Press();
}

// Dragging off the button lifts it and dragging back presses it again, since capturing_ stays set
// until the release. Letting go while off the button gives no click.
void TToolButton::MouseMove(QPoint point) {
  if (!capturing_) return;
  if (HitTest(point))
    Press();
  else
    Release();
}

bool TToolButton::MouseUp(QObject* owner, QPoint point) {
  if (HitTest(point)) {
    // This has to be read before Release() clears it.
    const bool clicked = pressed_;
    Release();
    if (clicked) {
      // The toggle changes before the command is posted, so the owner's handler already finds the
      // new state.
      if (toggle_) SetDown(!down_);
      // Posted, so the command runs once the mouse handling is over.
      if (enabled_) platform::PostWindowMessage(owner, platform::CommandMessage(command_), command_, 0);
    }
  }
  capturing_ = false;
  return true;
}

void TToolButton::SetToolEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Invalidate();
}

void TToolButton::SetDown(bool down) {
  if (down_ == down) return;
  down_ = down;
  Invalidate();
}

// The rectangle keeps its size, so a larger bitmap would be drawn over the frame.
void TToolButton::SetBitmap(std::uint16_t bitmapNumber) {
  bitmap_ = platform::LoadResourceImage("BITMAP", bitmapNumber);
  if (!bitmap_.isNull()) bitmap_ = bitmap_.convertToFormat(QImage::Format_ARGB32);
  Invalidate();
}

void TToolButton::SetPosition(int x, int y) { rect_ = {x, y, x + bitmap_.width() + 4, y + bitmap_.height() + 4}; }

void TToolButton::ReadState(platform::BinaryReader& stream) { enabled_ = stream.U8() != 0; }

void TToolButton::WriteState(platform::BinaryWriter& stream) const { stream.U8(enabled_ ? 1 : 0); }

// ------------------------------------------------------------------- TToolbox

TToolbox::TToolbox(QWidget* owner, const platform::ResourceName& resName, int orientation)
    : platform::WithWindowMessages<QWidget>(owner), owner_(owner), resName_(resName), orientation_(orientation) {
  setObjectName(QStringLiteral("TToolbox"));
  setGeometry(0, 0, 5, 5);
  // Qt leaves the background alone with this attribute, so paintEvent has to fill the widget
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  LoadFromResource();
  show();
}

TToolbox::~TToolbox() { FreeTools(); }

void TToolbox::FreeTools() {
  // captured_ points into the list, so it is cleared before the tools are destroyed.
  captured_ = nullptr;
  tools_.clear();
}

void TToolbox::LoadToolbar(const platform::ResourceName& resName) {
  FreeTools();
  resName_ = resName;
  LoadFromResource();
  update();
}

void TToolbox::LoadFromResource() {
  const platform::ToolBarData* data = platform::ResourceSet::Program().ToolBar(resName_);
  // With no such resource the toolbox simply stays empty.
  if (!data) return;
  QPoint position(1, 2);
  int index = 1;
  for (const platform::ToolBarEntry& e : data->Entries) {
    std::unique_ptr<TTool> tool = CreateTool(index, position, e.Command, e.Kind, e.Hint, e.Bitmap);
    if (tool) {
      // Placing comes before the move into the list, because the pointer is empty afterwards.
      PlaceTool(index, position, *tool);
      tools_.push_back(std::move(tool));
    }
    ++index;
  }
}

std::unique_ptr<TTool> TToolbox::CreateTool(int, QPoint position, std::uint16_t command, std::uint16_t kind,
                                            std::uint16_t hint, std::uint16_t bitmap) {
  // A bitmap number of 0 marks a spacer, which takes only the entry's command value.
  if (bitmap != 0) return std::make_unique<TToolButton>(this, position, command, kind, hint, bitmap);
  return std::make_unique<TToolSpacer>(this, command);
}

// Moves the position on to the next tool and grows the widget across its run to fit the largest
// tool so far. On top, a tool 22 wide moves x from 1 to 23 and only the height can grow. The
// length along the edge is set by LayoutRequest.
void TToolbox::PlaceTool(int, QPoint& position, TTool& tool) {
  switch (orientation_) {
    case kToolboxTop:
      position.rx() += tool.ToolWidth();
      resize(width(), std::max(height(), tool.ToolHeight()));
      break;
    case kToolboxLeft:
    case kToolboxRight:
      position.ry() += tool.ToolHeight();
      resize(std::max(width(), tool.ToolWidth()), height());
      break;
    default:
      break;
  }
}

void TToolbox::SetOrientation(int orientation) {
  orientation_ = orientation;
  // PlaceTool only ever enlarges the cross size, so the widget shrinks first. Otherwise the size
  // from the old orientation would remain.
  resize(5, 5);
  QPoint position(2, 2);
  int index = 1;
  for (const auto& tool : tools_) {
    tool->SetPosition(position.x(), position.y());
    PlaceTool(index++, position, *tool);
  }
  resize(width() + 6, height() + 6);
  update();
}

TToolButton* TToolbox::FindButton(int command) const {
  for (const auto& tool : tools_) {
    // The first tool with the command decides: if it is not a button, the result is null and the
    // search stops.
    if (tool->HasCommand(command)) return dynamic_cast<TToolButton*>(tool.get());
  }
  return nullptr;
}

void TToolbox::EnableTool(int command, bool enabled) {
  for (const auto& tool : tools_) {
    if (tool->HasCommand(command)) {
      tool->SetToolEnabled(enabled);
      return;
    }
  }
}

// Sets the last tool that has the command, while EnableTool and FindButton take the first. Buttons
// that are not toggles are left alone, and no command is posted.
void TToolbox::SetToolState(int command, bool down) {
  TTool* last = nullptr;
  for (const auto& tool : tools_) {
    if (tool->HasCommand(command)) last = tool.get();
  }
  auto* button = dynamic_cast<TToolButton*>(last);
  if (button && button->Toggle()) button->SetDown(down);
}

void TToolbox::SetToolBitmap(int command, std::uint16_t bitmapNumber) {
  if (auto* button = FindButton(command)) button->SetBitmap(bitmapNumber);
}

// Writes the orientation, then 1 and a text or 0 and a number for the resource, then the state of
// each tool in list order. No tool count is stored, so a reader needs the same tools loaded before
// it reads their states.
void TToolbox::WriteToStream(platform::BinaryWriter& stream) const {
  stream.U16(static_cast<std::uint16_t>(orientation_));
  if (!resName_.IsNumber()) {
    stream.U32(1);
    WriteStrToStream(stream, resName_.Text());
  } else {
    stream.U32(0);
    stream.U32(resName_.Number());
  }
  for (const auto& tool : tools_) tool->WriteState(stream);
}

void TToolbox::InvalidateClient(const platform::Rect& rect) {
  update(QRect(ClientToWidget(QPoint(rect.left, rect.top)),
               QSize(static_cast<int>(rect.Width()), static_cast<int>(rect.Height()))));
}

QImage TToolbox::GrayedBitmap(const QImage& source, QPoint origin, QRgb face) {
  const QImage& pattern = GrayingPattern();
  QImage out(source.size(), QImage::Format_RGB32);
  for (int y = 0; y < source.height(); ++y) {
    for (int x = 0; x < source.width(); ++x) {
      // The source is the bitmap as the button face shows it.
      const QRgb s = source.pixel(x, y);
      const int a = qAlpha(s);
      const QRgb src =
          qRgb((qRed(s) * a + qRed(face) * (255 - a)) / 255, (qGreen(s) * a + qGreen(face) * (255 - a)) / 255,
               (qBlue(s) * a + qBlue(face) * (255 - a)) / 255);
      // The pattern is anchored to the client area, not to the button, so it runs on evenly across
      // neighbours. The second modulo keeps the index in range for negative positions: with width
      // 8, -3 becomes 5.
      const int px = ((origin.x() + x) % pattern.width() + pattern.width()) % pattern.width();
      const int py = ((origin.y() + y) % pattern.height() + pattern.height()) % pattern.height();
      const QRgb p = pattern.pixel(px, py);
      // Where the pattern is white the plain face colour remains, and where it is black the
      // picture shows, masked by the face colour. Transparent pixels were blended to the face
      // colour above and stay so in both cases.
      out.setPixel(x, y, 0xFF000000 | ((face & (p | src)) & 0xFFFFFF));
    }
  }
  return out;
}

void TToolbox::paintEvent(QPaintEvent*) {
  const int w = std::max(0, width() - 2 * kBorder), h = std::max(0, height() - 2 * kBorder);
  // At least 1 x 1, because an image with a zero side is null and cannot be painted on.
  QImage client(std::max(w, 1), std::max(h, 1), QImage::Format_ARGB32);
  client.fill(kToolFaceColor);
  PolyLine(client, 0xFFFFFFFF, 0, 0).LineTo(width() + 1, 0);
  for (const auto& tool : tools_) tool->PaintTool(client);
  QPainter painter(this);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, width() - 1, height() - 1);
  painter.drawImage(QPoint(kBorder, kBorder), client, QRect(0, 0, w, h));
}

void TToolbox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = WidgetToClient(event->position().toPoint());
  captured_ = nullptr;
  for (const auto& tool : tools_) {
    if (tool->HitTest(p)) {
      captured_ = tool.get();
      break;
    }
  }
  if (captured_) captured_->MouseDown(p);
}

void TToolbox::mouseMoveEvent(QMouseEvent* event) {
  if (captured_) captured_->MouseMove(WidgetToClient(event->position().toPoint()));
}

void TToolbox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !captured_) return;
  TTool* tool = captured_;
  // Cleared first, so the toolbox holds no captured tool while MouseUp runs.
  captured_ = nullptr;
  tool->MouseUp(owner_, WidgetToClient(event->position().toPoint()));
}

bool TToolbox::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    // Every button shows its own hint.
    auto* help = static_cast<QHelpEvent*>(event);
    const QPoint p = WidgetToClient(help->pos());
    for (const auto& tool : tools_) {
      auto* button = dynamic_cast<TToolButton*>(tool.get());
      if (button && button->HitTest(p) && !button->Hint().isEmpty()) {
        const platform::Rect& r = button->Rectangle();
        // The rectangle ties the hint to this button: Qt hides it once the cursor leaves that
        // area.
        QToolTip::showText(help->globalPos(), button->Hint(), this,
                           QRect(ClientToWidget(QPoint(r.left, r.top)), QSize(r.right - r.left, r.bottom - r.top)));
        return true;
      }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  return platform::WithWindowMessages<QWidget>::event(event);
}

std::optional<std::intptr_t> TToolbox::HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) {
  if (message == platform::kMsgLayoutRequest) {
    // lParam carries the address of the sender's rectangle, which LayoutRequest shrinks in place.
    // A non-zero wParam asks for the toolbox to be moved as well as measured.
    if (auto* free = reinterpret_cast<platform::Rect*>(lParam)) LayoutRequest(wParam != 0, *free);
    return 0;
  }
  return platform::WithWindowMessages<QWidget>::HandleWindowMessage(message, wParam, lParam);
}

// Takes this toolbox's strip out of the free rectangle, so the next one gets what is left. Without
// place nothing moves, but the strip is still subtracted. An orientation other than top, left or
// right leaves the rectangle as it was.
void TToolbox::LayoutRequest(bool place, platform::Rect& free) {
  // Worked in the parent's client coordinates: the screen offset the
  // rectangles would pass through cancels out.
  platform::Point p1{free.left, free.top}, p2{free.right, free.bottom};
  const QRect g = geometry();
  const platform::Rect w{g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
  const int oldWidth = g.width(), oldHeight = g.height();
  if (orientation_ == kToolboxTop) {
    if (place) {
      if (w.right != p2.x) {
        // The outer border is pushed just outside the parent. With w.left at -1 and p2.x at 800
        // the width is 802, covering pixels -1 to 800, while the free area ends at 799.
        setGeometry(-1, -1, p2.x - w.left + 1, oldHeight);
        if (w.right < p2.x) {
          const QPoint from = ClientToWidget(QPoint(oldWidth - 2, -1));
          const QPoint to = ClientToWidget(QPoint(p2.x - w.left + 1, oldHeight + 1));
          update(QRect(from, to));
        }
      }
    }
    p1.y = std::max(p1.y, w.bottom);
  } else if (orientation_ == kToolboxLeft || orientation_ == kToolboxRight) {
    // On the right, p2.x = 800 and a width of 30 give x = 772, so the strip runs from 771 to 801
    // and the free area then ends at 771. On the left, p1.x = 0 gives -1 to 29, and the free area
    // starts at 29.
    const int x = orientation_ == kToolboxLeft ? p1.x : p2.x - oldWidth + 2;
    const platform::Rect a{x - 1, p1.y - 1, x - 1 + oldWidth, p2.y};
    if (place && w.bottom != p2.y) {
      const bool moved = a.left != w.left || a.top != w.top;
      setGeometry(a.left, a.top, static_cast<int>(a.Width()), static_cast<int>(a.Height()) + 1);
      // If only the height changed, repainting from the old bottom border down is enough. After a
      // move the whole widget is drawn again.
      if (!moved) {
        if (height() > oldHeight) update(QRect(0, oldHeight - 1, width(), height() - oldHeight + 1));
      } else {
        update();
      }
    }
    if (orientation_ == kToolboxLeft)
      p1.x = std::max(p1.x, a.right);
    else
      p2.x = std::min(p2.x, a.left);
  }
  free = {p1.x, p1.y, p2.x, p2.y};
}

}  // namespace framecalc::kernel

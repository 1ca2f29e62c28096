/*
 * Draws GDI-style figures, text and regions with a QPainter, and measures text with the same fonts
 * it draws with. State changes only mark the painter as out of date; Sync carries pen, brush,
 * background and clip over before the next drawing. Figures and region fills go through Paint,
 * which draws them directly or by way of an XOR layer, depending on the raster mode. Text and
 * focus frames skip Paint: text is drawn in plain copy mode and the focus frame always inverts.
 */
#include "platform/qt/qt_dc.h"
#include "platform/qt/qt_text.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace platform {
namespace {

QColor ToQColor(Color c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Qt's raster engine takes int coordinates; the kernel's mapping saturates at
// the int32 limits, which Qt clips as it should, but sizes must not overflow.
constexpr std::int64_t kLimit = 1 << 30;
int Clamp(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, -kLimit, kLimit)); }

QPoint ToQPoint(Point p) { return QPoint(p.x, p.y); }

QPolygon ToQPolygon(std::span<const Point> points) {
  QPolygon poly(static_cast<int>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) poly[static_cast<int>(i)] = ToQPoint(points[i]);
  return poly;
}

// The figure of Rectangle, Ellipse and the arcs: left..right-1, top..bottom-1.
QRectF FigureRect(Rect r) {
  // A box from 0 to 10 gives a width of 9: Qt's one-pixel outline then covers columns 0 and 9, the
  // last one inside the exclusive right edge.
  return QRectF(r.left, r.top, static_cast<double>(r.Width() - 1), static_cast<double>(r.Height() - 1));
}

// Needs at least one point, since the first one seeds the limits. Both corners belong to the
// result, so a single point gives a box of 1 by 1.
QRect BoxOf(std::span<const Point> points) {
  std::int64_t l = points[0].x, t = points[0].y, r = l, b = t;
  for (const Point& p : points) {
    l = std::min<std::int64_t>(l, p.x);
    t = std::min<std::int64_t>(t, p.y);
    r = std::max<std::int64_t>(r, p.x);
    b = std::max<std::int64_t>(b, p.y);
  }
  return QRect(QPoint(Clamp(l), Clamp(t)), QPoint(Clamp(r), Clamp(b)));
}

// The exclusive right and bottom edges become included corners here, so the box is one pixel too
// large each way: 0 to 10 gives 11 columns. That does no harm as drawing bounds; where the exact
// area counts, callers trim it with adjusted(0, 0, -1, -1).
QRect BoxOf(Rect r) { return QRect(QPoint(Clamp(r.left), Clamp(r.top)), QPoint(Clamp(r.right), Clamp(r.bottom))); }

// GDI's cosmetic dash patterns, in pixels.
QList<qreal> DashPattern(PenStyle style) {
  switch (style) {
    case PenStyle::Dash: return {18, 6};
    case PenStyle::Dot: return {3, 3};
    case PenStyle::DashDot: return {9, 6, 3, 6};
    default: return {};
  }
}

QPen ToQPen(const Pen& pen, bool inverting) {
  if (pen.style == PenStyle::Null) return QPen(Qt::NoPen);
  // White serves for NOT whatever the pen's colour, because XOR with white flips every colour bit:
  // 0x123456 becomes 0xEDCBA9.
  QPen q(inverting ? QColor(Qt::white) : ToQColor(pen.color));
  if (pen.width <= 1) {
    q.setWidth(0);
    q.setCosmetic(true);
    q.setCapStyle(Qt::FlatCap);  // a line leaves out its last pixel
    q.setJoinStyle(Qt::MiterJoin);
    if (pen.style != PenStyle::Solid) q.setDashPattern(DashPattern(pen.style));
  } else {
    q.setWidth(pen.width);  // wider pens draw solid, with round ends and joins
    q.setCapStyle(Qt::RoundCap);
    q.setJoinStyle(Qt::RoundJoin);
  }
  return q;
}

QBrush ToQBrush(const Brush& brush, bool inverting) {
  const QColor color = inverting ? QColor(Qt::white) : ToQColor(brush.color);
  switch (brush.style) {
    case BrushStyle::Null: return QBrush(Qt::NoBrush);
    case BrushStyle::Solid: return QBrush(color);
    case BrushStyle::Hatched: break;
  }
  // Indexed by brush.hatch, so the order here has to follow the values 0 to 5 of that field; a
  // value beyond them falls back to horizontal lines.
  static constexpr Qt::BrushStyle kHatch[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                              Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
  const auto h = static_cast<std::size_t>(brush.hatch);
  return QBrush(color, h < 6 ? kHatch[h] : Qt::HorPattern);
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Cell height (ascent + descent) per em of a face, for positive LOGFONT heights.
double CellPerEm(const QFont& base) {
  // Shared by all callers, hence the lock. The size is left out of the key because the ratio is
  // measured once, at 1000 pixels, where rounding hardly shows, and then used for every size.
  static std::mutex mutex;
  static std::map<std::tuple<QString, int, bool>, double> cache;
  const auto key = std::make_tuple(base.family(), static_cast<int>(base.weight()), base.italic());
  std::lock_guard lock(mutex);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  QFont probe = base;
  probe.setPixelSize(1000);
  const QFontMetricsF fm(probe);
  double ratio = (fm.ascent() + fm.descent()) / 1000.0;
  // The negated test also catches a NaN, which would pass a plain check for being too small or too
  // large.
  if (!(ratio > 0.5 && ratio < 3)) ratio = 1.15;
  cache.emplace(key, ratio);
  return ratio;
}

}  // namespace

// The Liberation faces have the same advance widths as the ones they replace, so line lengths
// carry over. The comparison ignores ASCII case; a face not listed goes to Qt as it was given.
QString QtFontFamily(std::string_view face) {
  const std::string f = Lower(face);
  if (f == "arial" || f == "arial ce") return QStringLiteral("Liberation Sans");
  if (f == "times new roman") return QStringLiteral("Liberation Serif");
  if (f == "courier new") return QStringLiteral("Liberation Mono");
  if (f == "ms sans serif" || f == "small fonts" || f == "kv sans serif" || f == "symbol") {
    return QStringLiteral("DejaVu Sans");
  }
  return ToQString(face);
}

QFont ToQFont(const Font& font) {
  QFont q(QtFontFamily(font.face));
  const int weight = font.weight <= 0 ? kFwNormal : std::clamp(font.weight, 1, 1000);
  q.setWeight(static_cast<QFont::Weight>(weight));
  q.setItalic(font.italic);
  q.setUnderline(font.underline);
  q.setKerning(false);  // widths add up glyph by glyph, as GDI measures them
  // Family, weight and italic must be set before this line, since CellPerEm measures the face by
  // them.
  q.setPixelSize(EmHeight(font.height, CellPerEm(q)));
  if (font.width > 0) {
    const double average = QFontMetricsF(q).averageCharWidth();
    // The average is measured at the final pixel size, so this has to follow setPixelSize. A
    // wanted width of 6 against an average of 8 gives a stretch of 75 percent.
    if (average > 0) q.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * font.width / average)), 1, 4000));
  }
  return q;
}

TextMetrics QtTextMeasure::Metrics(const Font& font) const {
  const QFontMetrics fm(ToQFont(font));
  TextMetrics m;
  m.ascent = fm.ascent();
  m.descent = fm.descent();
  m.height = m.ascent + m.descent;
  m.averageCharWidth = fm.averageCharWidth();
  return m;
}

// Uses the same font, text conversion and ascent plus descent as DoTextOut, so the size returned
// is that of the background box drawn there. A change to one needs the same change in the other.
Size QtTextMeasure::Extent(const Font& font, std::string_view utf8) const {
  const QFontMetrics fm(ToQFont(font));
  const QString text = ToQString(FontText(font, utf8));
  return {fm.horizontalAdvance(text), fm.ascent() + fm.descent()};
}

const QtTextMeasure& QtTextMeasuring() {
  static const QtTextMeasure measure;
  return measure;
}

QtDc::QtDc(QImage& image) : own_(std::make_unique<QPainter>(&image)), painter_(own_.get()) {}

// The painter is borrowed: it must outlive this object, and the pen, brush, clip and modes set on
// it are not put back at the end.
QtDc::QtDc(QPainter& painter) : painter_(&painter) {}

QtDc::~QtDc() = default;

void QtDc::OnStateChanged(DcStateItem item) {
  // The current position has no counterpart in the painter, as lines arrive with both ends, so
  // moving it costs no new setup.
  if (item != DcStateItem::Position) dirty_ = true;
}

QRect QtDc::DeviceRect() const {
  const QPaintDevice* device = painter_->device();
  return device ? QRect(0, 0, device->width(), device->height()) : QRect();
}

// Prepares the target painter and the layer's painter alike. The clip is left to Sync and set on
// the target only: a layer is drawn whole and cut when it is put on.
void QtDc::Setup(QPainter& painter, bool inverting) const {
  const DcState& s = State();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(ToQPen(s.pen, inverting));
  painter.setBrush(ToQBrush(s.brush, inverting));
  painter.setBackgroundMode(s.bkMode == BkMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
  painter.setBackground(QBrush(inverting ? QColor(Qt::white) : ToQColor(s.bkColor)));
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void QtDc::Sync() {
  if (!dirty_) return;
  dirty_ = false;
  Setup(*painter_, false);
  const DcState& s = State();
  if (s.clip && s.clipEllipse) {
    // The same ellipse as DoEllipse fills for this box.
    QPainterPath path;
    path.addEllipse(FigureRect(*s.clip));
    painter_->setClipPath(path);
  } else if (s.clip) {
    painter_->setClipRect(BoxOf(*s.clip).adjusted(0, 0, -1, -1));
  } else {
    painter_->setClipping(false);
  }
}

// Copy mode draws straight on. XOR and NOT draw the figure on a transparent
// layer first (NOT in white) and XOR that layer on: every pixel of one call
// changes once, even where the fill and the outline meet.
template <typename Draw>
void QtDc::Paint(const QRect& bounds, Draw&& draw) {
  Sync();
  const RasterOp op = State().rasterOp;
  if (op == RasterOp::CopyPen) {
    draw(*painter_);
    return;
  }
  // A pen paints beyond the figure's bounds by about half its width, so a margin too small would
  // cut the outline. A pen of width 5 gets a margin of 7.
  const int margin = std::max(State().pen.width, 1) + 2;
  QRect area = bounds.adjusted(-margin, -margin, margin, margin) & DeviceRect();
  if (area.isEmpty()) return;
  QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  {
    // The scope ends this painter before the layer is read by drawImage below.
    QPainter lp(&layer);
    Setup(lp, op == RasterOp::Not);
    // Lets draw keep using device coordinates: with the area at (40, 30), the point (45, 32) lands
    // on (5, 2) of the layer.
    lp.translate(-area.topLeft());
    draw(lp);
  }
  // Untouched layer pixels are zero, and XOR with zero leaves the target's colour as it was.
  painter_->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter_->drawImage(area.topLeft(), layer);
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void QtDc::DoLine(Point from, Point to) {
  const Point ends[2] = {from, to};
  Paint(BoxOf(ends), [&](QPainter& p) { p.drawLine(ToQPoint(from), ToQPoint(to)); });
}

void QtDc::DoPolyline(std::span<const Point> points) {
  const QPolygon poly = ToQPolygon(points);
  Paint(BoxOf(points), [&](QPainter& p) { p.drawPolyline(poly); });
}

void QtDc::DoPolygon(std::span<const Point> points) {
  const QPolygon poly = ToQPolygon(points);
  const Qt::FillRule rule = State().polyFillMode == PolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill;
  Paint(BoxOf(points), [&](QPainter& p) { p.drawPolygon(poly, rule); });
}

void QtDc::DoPolyPolygon(std::span<const PointList> rings) {
  // All rings share one path so that the fill rule sees them together: with the odd-even rule a
  // ring inside another leaves a hole, which would be filled if each were drawn alone.
  QPainterPath path;
  path.setFillRule(State().polyFillMode == PolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
  QRect bounds;
  for (const PointList& ring : rings) {
    path.addPolygon(QPolygonF(ToQPolygon(ring)));
    path.closeSubpath();
    bounds = bounds.isNull() ? BoxOf(ring) : bounds.united(BoxOf(ring));
  }
  Paint(bounds, [&](QPainter& p) { p.drawPath(path); });
}

void QtDc::DoRectangle(Rect rect) {
  if (rect.IsEmpty()) return;
  const DcState& s = State();
  const bool thin = s.pen.style != PenStyle::Null && s.pen.width <= 1;
  Paint(BoxOf(rect), [&](QPainter& p) {
    // The fill stays inside a one-pixel frame; without a pen it stops one
    // pixel short of the right and bottom edges, as GDI's does.
    const QPen pen = p.pen();
    const QBrush brush = p.brush();
    p.setPen(Qt::NoPen);
    // For a box from 0 to 10 the fill covers 1 to 8 under a thin pen, whose frame takes 0 and 9,
    // and 0 to 8 otherwise. A box two pixels wide leaves a thin pen nothing to fill, and the
    // rectangle is invalid.
    const QRect inner = thin ? QRect(QPoint(rect.left + 1, rect.top + 1), QPoint(rect.right - 2, rect.bottom - 2))
                             : QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 2, rect.bottom - 2));
    if (inner.isValid()) p.drawRect(inner);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (pen.style() != Qt::NoPen) p.drawRect(FigureRect(rect));
    // Sync sets the brush again only after a state change, so the next figure relies on finding it
    // restored.
    p.setBrush(brush);
  });
}

void QtDc::DoEllipse(Rect box) {
  if (box.IsEmpty()) return;
  Paint(BoxOf(box), [&](QPainter& p) { p.drawEllipse(FigureRect(box)); });
}

void QtDc::DoArc(ArcKind kind, Rect box, Point start, Point end) {
  if (box.IsEmpty()) return;
  const ArcAngles a = ComputeArcAngles(box, start, end);
  const QRectF r = FigureRect(box);
  QPainterPath path;
  if (kind == ArcKind::Pie) {
    // Starting at the centre makes arcTo add the first radius, and closing the path adds the
    // second. A chord starts on the arc itself, so closing it draws the straight edge.
    path.moveTo(r.center());
    path.arcTo(r, a.startDeg, a.sweepDeg);
    path.closeSubpath();
  } else {
    path.arcMoveTo(r, a.startDeg);
    path.arcTo(r, a.startDeg, a.sweepDeg);
    if (kind == ArcKind::Chord) path.closeSubpath();
  }
  Paint(BoxOf(box), [&](QPainter& p) {
    if (kind != ArcKind::Arc) {
      p.drawPath(path);
      return;
    }
    // drawPath fills an open path as if it were closed, so a plain arc is drawn without a brush.
    const QBrush brush = p.brush();
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setBrush(brush);
  });
}

void QtDc::DoTextOut(Point ref, std::string_view utf8) {
  Sync();
  const DcState& s = State();
  const QString text = ToQString(FontText(s.font, utf8));
  QPainter& p = *painter_;
  p.save();
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);  // the raster mode leaves text alone
  p.setFont(ToQFont(s.font));
  const QFontMetrics fm = p.fontMetrics();
  const int width = fm.horizontalAdvance(text);
  const int ascent = fm.ascent();
  const int height = ascent + fm.descent();
  int x0 = 0;
  switch (s.textAlign & kTaHorizontalMask) {
    case kTaCenter: x0 = -width / 2; break;
    case kTaRight: x0 = -width; break;
    default: break;
  }
  // With an ascent of 12 and a descent of 3, the top of the text lies at -12 for baseline
  // alignment and at -15 for bottom alignment, measured from the reference point.
  int top = 0;
  switch (s.textAlign & kTaVerticalMask) {
    case kTaBaseline: top = -ascent; break;
    case kTaBottom: top = -height; break;
    default: break;
  }
  p.translate(ref.x, ref.y);
  // Escapement counts tenths of a degree counter-clockwise while Qt turns clockwise, hence the
  // sign: 900 becomes -90 and the text runs upward. Turning after the translation keeps the
  // reference point fixed, and the background box below turns with the text.
  if (s.font.escapement != 0) p.rotate(-s.font.escapement / 10.0);
  if (s.bkMode == BkMode::Opaque) p.fillRect(QRect(x0, top, width, height), ToQColor(s.bkColor));
  p.setPen(ToQColor(s.textColor));
  p.drawText(QPoint(x0, top + ascent), text);
  p.restore();
}

void QtDc::DoFocusRect(Rect rect) {
  Sync();
  const QRect area = BoxOf(rect).adjusted(0, 0, -1, -1) & DeviceRect();
  if (area.isEmpty()) return;
  // Every other pixel of the frame, counted from the device origin, inverted.
  QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  auto mark = [&](std::int64_t x, std::int64_t y) {
    // Counting from the device origin makes the pattern independent of the rectangle, so a second
    // call with the same one inverts the same pixels back and removes the frame.
    if ((x + y) % 2 != 0 || !area.contains(static_cast<int>(x), static_cast<int>(y))) return;
    layer.setPixel(static_cast<int>(x) - area.left(), static_cast<int>(y) - area.top(), 0xFFFFFFFFu);
  };
  // 64 bits keep the subtraction from overflowing at the lowest int32 value.
  const std::int64_t l = rect.left, t = rect.top, r = std::int64_t{rect.right} - 1, b = std::int64_t{rect.bottom} - 1;
  // The loops run only over the visible part, so a huge rectangle costs no more than the device's
  // width and height.
  for (std::int64_t x = std::max<std::int64_t>(l, area.left()); x <= std::min<std::int64_t>(r, area.right()); ++x) {
    mark(x, t);
    if (b != t) mark(x, b);
  }
  for (std::int64_t y = std::max<std::int64_t>(t + 1, area.top()); y <= std::min<std::int64_t>(b - 1, area.bottom());
       ++y) {
    mark(l, y);
    if (r != l) mark(r, y);
  }
  painter_->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter_->drawImage(area.topLeft(), layer);
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void QtDc::DoFillRegion(const Region& region, const Brush& brush) {
  const QRect device = DeviceRect();
  // QRect's right and bottom are the last pixels inside, while Rect's edges are exclusive: a
  // device 640 wide has right() 639 and passes 640.
  const std::vector<Rect> rects = region.Rects({device.left(), device.top(), device.right() + 1, device.bottom() + 1});
  if (rects.empty()) return;
  QRect bounds;
  for (const Rect& r : rects) bounds = bounds.united(BoxOf(r));
  Paint(bounds, [&](QPainter& p) {
    // The brush comes from the caller, not from the state that Setup applied, so the choice of
    // white for NOT is repeated here. Only the layer's painter differs from painter_.
    const bool inverting = State().rasterOp == RasterOp::Not && &p != painter_;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ToQBrush(brush, inverting));
    for (const Rect& r : rects) p.drawRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
    p.restore();
  });
}

}  // namespace platform

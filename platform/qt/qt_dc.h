#pragma once
// The drawing device on Qt: QPainter over a QImage back buffer. The XOR and
// NOT raster modes work on raster images, so rubber bands and highlights
// drawn twice leave the picture as it was.
#include <QFont>
#include <QImage>
#include <QString>
#include <memory>
#include <string_view>

#include "platform/core/dc.h"

class QPainter;

namespace platform {

// The face that stands in for a Windows face name (any case): "Arial",
// "Arial CE" -> Liberation Sans; "Times New Roman" -> Liberation Serif;
// "Courier New" -> Liberation Mono; "MS Sans Serif", "Small Fonts",
// "KV Sans Serif", "Symbol" -> DejaVu Sans. Other names stay as they are.
QString QtFontFamily(std::string_view face);

// The QFont of a font value, its pixel size following LOGFONT heights.
QFont ToQFont(const Font& font);

// Text measuring with the glyphs QtDc draws, for devices that must measure
// as the screen does (the measuring device of a window's fit).
class QtTextMeasure final : public TextMeasure {
 public:
  TextMetrics Metrics(const Font& font) const override;
  Size Extent(const Font& font, std::string_view utf8) const override;
};
const QtTextMeasure& QtTextMeasuring();

class QtDc final : public Dc {
 public:
  // Paints on the image while the device lives. The image should be
  // Format_RGB32 or Format_ARGB32_Premultiplied.
  explicit QtDc(QImage& image);
  // Paints through a painter someone else keeps active (a printer, an SVG
  // generator); the raster modes then need a raster device behind it.
  explicit QtDc(QPainter& painter);
  ~QtDc() override;

  QPainter& Painter() { return *painter_; }
  const TextMeasure& Measure() const override { return QtTextMeasuring(); }

 protected:
  void OnStateChanged(DcStateItem item) override;
  void DoLine(Point from, Point to) override;
  void DoPolyline(std::span<const Point> points) override;
  void DoPolygon(std::span<const Point> points) override;
  void DoPolyPolygon(std::span<const PointList> rings) override;
  void DoRectangle(Rect rect) override;
  void DoEllipse(Rect box) override;
  void DoArc(ArcKind kind, Rect box, Point start, Point end) override;
  void DoTextOut(Point ref, std::string_view utf8) override;
  void DoFocusRect(Rect rect) override;
  void DoFillRegion(const Region& region, const Brush& brush) override;

 private:
  template <typename Draw>
  void Paint(const QRect& bounds, Draw&& draw);
  void Setup(QPainter& painter, bool inverting) const;
  void Sync();
  QRect DeviceRect() const;

  std::unique_ptr<QPainter> own_;
  QPainter* painter_ = nullptr;
  bool dirty_ = true;
};

}  // namespace platform

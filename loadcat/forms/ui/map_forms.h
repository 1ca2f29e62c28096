#pragma once
// The zone maps: TfrmMapa (kind 2: the wind-load zones, five clickable
// zones) and TfrMapaTemp (a picture and "Zamknij").
#include <QDialog>
#include <QPolygonF>
#include <vector>

class QSvgRenderer;

namespace loadcat {

inline constexpr int kMapKindWind = 2;
// Result of a closed map: 256 + the chosen zone; Escape gives 2.
inline constexpr int kMapZoneResult = 256;
inline constexpr int kMapEscapeResult = 2;

// The zones of a map picture: "strefa<n>" polygons in picture coordinates,
// by zone number (index 0 = zone 1).
std::vector<QPolygonF> ReadMapZones(const QString& svgPath);

class MapView;

class TfrmMapa : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmMapa(int kind, QWidget* parent = nullptr);
  int Zone() const { return zone_; }
  void SetZone(int zone);
  // The zone under a point of the map widget (0 none).
  int ZoneAt(QPointF widgetPoint) const;
  MapView* View() const { return view_; }
  void CloseWithZone() { done(kMapZoneResult + zone_); }

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  MapView* view_;
  int zone_ = 1;
};

class TfrMapaTemp : public QDialog {
  Q_OBJECT
 public:
  explicit TfrMapaTemp(QWidget* parent = nullptr);
};

// The stretched map picture; a click chooses a zone, a double click closes.
class MapView : public QWidget {
  Q_OBJECT
 public:
  MapView(const QString& svg, QWidget* parent);
  std::vector<QPolygonF> zones;  // picture coordinates
  int highlighted = 0;
  int ZoneAt(QPointF p) const;
  QTransform ToWidget() const;

 signals:
  void Clicked(int zone);
  void DoubleClicked(int zone);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  QSvgRenderer* renderer_;
};

}  // namespace loadcat

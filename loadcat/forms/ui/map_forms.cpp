/*
 * Shows zone maps drawn from SVG resources and lets the user pick a wind zone. ReadMapZones takes
 * the zone outlines from the same SVG that MapView draws, so hit testing and highlighting match
 * the picture. MapView turns mouse positions into zone numbers and emits them; TfrmMapa keeps the
 * chosen zone and passes it back to the view to highlight. Zone numbers start at 1, their list
 * index is one less, and 0 means no zone.
 */
#include "loadcat/forms/ui/map_forms.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <QXmlStreamReader>

namespace loadcat {

namespace {

const QString kWindMap = QStringLiteral(":/loadcat/strefy_wiatru.svg");
const QString kAz1Map = QStringLiteral(":/loadcat/strefy_wiatru_az1.svg");

QHBoxLayout* CentredButton(QPushButton* b) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(b);
  row->addStretch();
  return row;
}

}  // namespace

// Zone n is stored at index n - 1 whatever the order in the file. A number missing from the file
// leaves an empty polygon, a repeated one replaces the earlier outline, and a file that cannot be
// opened gives an empty list.
std::vector<QPolygonF> ReadMapZones(const QString& svgPath) {
  std::vector<QPolygonF> zones;
  QFile f(svgPath);
  if (!f.open(QIODevice::ReadOnly)) return zones;
  QXmlStreamReader xml(&f);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QStringLiteral("polygon")) continue;
    const QString id = xml.attributes().value(QStringLiteral("id")).toString();
    if (!id.startsWith(QStringLiteral("strefa"))) continue;
    // The prefix has six letters, so "strefa3" gives 3. A rest that is not a number gives 0 and is
    // skipped.
    const int n = id.mid(6).toInt();
    if (n <= 0) continue;
    QPolygonF poly;
    for (const QString& pair : xml.attributes().value(QStringLiteral("points")).toString().split(
             QLatin1Char(' '), Qt::SkipEmptyParts)) {
      const QStringList xy = pair.split(QLatin1Char(','));
      if (xy.size() == 2) poly << QPointF(xy[0].toDouble(), xy[1].toDouble());
    }
    if (static_cast<int>(zones.size()) < n) zones.resize(static_cast<std::size_t>(n));
    zones[static_cast<std::size_t>(n - 1)] = poly;
  }
  return zones;
}

MapView::MapView(const QString& svg, QWidget* parent) : QWidget(parent), renderer_(new QSvgRenderer(svg, this)) {
  setMinimumSize(renderer_->defaultSize());
}

QTransform MapView::ToWidget() const {
  const QRectF box = renderer_->viewBoxF();
  QTransform t;
  // The translation is added last but acts on points first: the view box origin moves to 0,0, then
  // the box is stretched to the widget. Width and height scale separately, as the drawing does.
  t.scale(width() / box.width(), height() / box.height());
  t.translate(-box.x(), -box.y());
  return t;
}

int MapView::ZoneAt(QPointF p) const {
  // Zones are kept in map coordinates, so the widget point is mapped back before the test.
  const QPointF at = ToWidget().inverted().map(p);
  // Later zones lie on top of earlier ones.
  for (int z = static_cast<int>(zones.size()); z >= 1; --z)
    if (zones[static_cast<std::size_t>(z - 1)].containsPoint(at, Qt::OddEvenFill)) return z;
  return 0;
}

void MapView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  renderer_->render(&p, rect());
  if (highlighted >= 1 && highlighted <= static_cast<int>(zones.size())) {
    // The transform puts the outline over the drawn map at the current widget size; the pen width
    // scales with it.
    p.setTransform(ToWidget());
    p.setPen(QPen(Qt::red, 3));
    p.setBrush(QColor(255, 0, 0, 40));
    p.drawPolygon(zones[static_cast<std::size_t>(highlighted - 1)]);
  }
}

void MapView::mousePressEvent(QMouseEvent* e) {
  if (const int z = ZoneAt(e->position()); z > 0) emit Clicked(z);
}

void MapView::mouseDoubleClickEvent(QMouseEvent* e) {
  // Qt delivers a normal press before the double click, so Clicked has already been emitted for
  // it.
  if (const int z = ZoneAt(e->position()); z > 0) emit DoubleClicked(z);
}

TfrmMapa::TfrmMapa(int kind, QWidget* parent) : QDialog(parent), view_(new MapView(kWindMap, this)) {
  setObjectName(QStringLiteral("frmMapa"));
  if (kind == kMapKindWind) setWindowTitle(QStringLiteral("Mapa stref obciążenia wiatrem"));
  view_->zones = ReadMapZones(kWindMap);
  auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_, 1);
  layout->addLayout(CentredButton(close));
  connect(close, &QPushButton::clicked, this, &TfrmMapa::CloseWithZone);
  connect(view_, &MapView::Clicked, this, &TfrmMapa::SetZone);
  connect(view_, &MapView::DoubleClicked, this, [this](int z) {
    // The zone is set first so that zone_ is up to date when the dialog closes.
    SetZone(z);
    CloseWithZone();
  });
  // Must come after the zones are read, because SetZone ignores numbers beyond the list.
  SetZone(1);
}

void TfrmMapa::SetZone(int zone) {
  // A number out of range keeps the previous choice and highlight.
  if (zone < 1 || zone > static_cast<int>(view_->zones.size())) return;
  zone_ = zone;
  view_->highlighted = zone;
  view_->update();
}

int TfrmMapa::ZoneAt(QPointF widgetPoint) const { return view_->ZoneAt(widgetPoint); }

void TfrmMapa::keyPressEvent(QKeyEvent* e) {
  // Caught before QDialog sees the key, which would close the dialog with its ordinary rejected
  // result.
  if (e->key() == Qt::Key_Escape) {
    done(kMapEscapeResult);
    return;
  }
  QDialog::keyPressEvent(e);
}

TfrMapaTemp::TfrMapaTemp(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frMapaTemp"));
  setWindowTitle(QStringLiteral("Mapa"));
  // This view gets no zones and its signals are not connected, so the map is only for looking at.
  auto* view = new MapView(kAz1Map, this);
  auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view, 1);
  layout->addLayout(CentredButton(close));
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace loadcat

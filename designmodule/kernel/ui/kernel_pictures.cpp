/*
 * Reads metafiles embedded as Qt resources and renders them to images and icons. A name becomes a
 * resource path, its raw bytes are played through a QPainter onto a transparent image, and the
 * icon wraps that image. Failure passes along as an empty value: no bytes give a null image, which
 * gives a null icon.
 */
#include "designmodule/kernel/ui/kernel_pictures.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "platform/core/wmf_player.h"
#include "platform/qt/qt_dc.h"

// The embedded pictures live in this library; outside any namespace, as the
// resource initialiser wants.
static void InitKernelPictures() { Q_INIT_RESOURCE(timbdes_kernel_pictures); }

namespace designmodule {

std::string KernelPictureBytes(const std::string& name) {
  // The resources must be registered before the first path is opened; the static local does so
  // once, on the first call.
  static const bool initialised = (InitKernelPictures(), true);
  (void)initialised;
  // Sketches are asked for as "<letter>_wmf"; the files keep their own case.
  QString file = QString::fromStdString(name);
  // For example "i_wmf" becomes "I_WMF" and opens ":/timbdes_pictures/I_WMF.wmf", while "kind_I"
  // keeps its case.
  if (file.endsWith(QStringLiteral("_wmf"), Qt::CaseInsensitive)) file = file.toUpper();
  QFile f(QStringLiteral(":/timbdes_pictures/") + file + QStringLiteral(".wmf"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = f.readAll();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QImage PlayPicture(const std::string& wmf, QSize size) {
  const platform::WmfInfo info = platform::ReadWmfInfo(wmf);
  if (!info.Valid || size.isEmpty()) return {};
  // Each axis falls back to the bounds by itself when the window extent is absent or zero.
  const double ew = info.HasWindowExt && info.WindowExt.cx != 0 ? info.WindowExt.cx : info.Bounds.Width();
  const double eh = info.HasWindowExt && info.WindowExt.cy != 0 ? info.WindowExt.cy : info.Bounds.Height();
  if (ew <= 0 || eh <= 0) return {};
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // The smaller ratio fits both axes: a 200 by 100 extent in 32 by 32 pixels gives k = 0.16, so
  // the picture is 32 by 16 and starts 8 pixels down.
  const double k = std::min(size.width() / ew, size.height() / eh);
  painter.translate((size.width() - ew * k) / 2, (size.height() - eh * k) / 2);
  painter.scale(k, k);
  painter.translate(-info.WindowOrg.x, -info.WindowOrg.y);
  platform::QtDc dc(painter);
  platform::PlayWmf(wmf, dc);
  return image;
}

QIcon KernelPictureIcon(const std::string& name, QSize size) {
  const QImage image = PlayPicture(KernelPictureBytes(name), size);
  return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

}  // namespace designmodule

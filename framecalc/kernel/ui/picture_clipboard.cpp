/*
 * Renders a paint callback into SVG bytes that state a physical size, and puts SVG, raster pixels
 * and optional metafile bytes on the system clipboard as one set of formats. The two functions
 * share no state; SVG made by the first can be handed to the second.
 */
#include "framecalc/kernel/ui/picture_clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include "platform/qt/clipboard_viewer.h"
#include "platform/qt/qt_dc.h"

namespace framecalc::kernel {

QByteArray SvgPicture(QSize pixels, long long hmmX, long long hmmY, const QString& title, const QColor& background,
                      const std::function<void(platform::Dc&)>& paint) {
  const int w = pixels.width();
  const int h = pixels.height();
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  {
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setSize(QSize(w, h));
    svg.setViewBox(QRect(0, 0, w, h));
    svg.setTitle(title);
    QPainter painter(&svg);
    painter.fillRect(QRect(0, 0, w, h), background);
    platform::QtDc dc(painter);
    paint(dc);
  }
  // QSvgGenerator works out millimetres from the pixel size and its resolution, so the real size
  // is patched into the finished text. The painter and generator must be gone by now, or the SVG
  // would be incomplete. An hmmX of 12345 becomes width="123.45mm".
  QString text = QString::fromUtf8(out.data());
  const QString wmm = QString::number(hmmX / 100.0, 'f', 2) + QStringLiteral("mm");
  const QString hmm = QString::number(hmmY / 100.0, 'f', 2) + QStringLiteral("mm");
  static const QRegularExpression widthAttr(QStringLiteral("width=\"[^\"]*mm\""));
  static const QRegularExpression heightAttr(QStringLiteral("height=\"[^\"]*mm\""));
  text.replace(widthAttr, QStringLiteral("width=\"") + wmm + QStringLiteral("\""));
  text.replace(heightAttr, QStringLiteral("height=\"") + hmm + QStringLiteral("\""));
  return text.toUtf8();
}

void PutPictureOnClipboard(const QByteArray& svg, const QImage& pixels, const std::string& metafile) {
  auto* mime = new QMimeData;
  mime->setData(QStringLiteral("image/svg+xml"), svg);
  mime->setImageData(pixels);
  if (!metafile.empty())
    mime->setData(platform::PrivateMimeType(kMetafileFormatName),
                  QByteArray(metafile.data(), static_cast<qsizetype>(metafile.size())));
  // The clipboard takes ownership of the mime data, so it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(mime);
}

}  // namespace framecalc::kernel

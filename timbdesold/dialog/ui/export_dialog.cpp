/*
 * Lets the user set the scale and content of a joint drawing's export, and turns the drawing into
 * a metafile, an SVG and a PNG for the clipboard. Dialog and drawing code share the settings in
 * Parametry2D: the dialog writes them as it closes and the drawing reads them, so the dialog has
 * to be finished before the picture is made. All three forms come from one mapping and one drawing
 * routine, each with its own target and units per paper millimetre.
 */
#include "timbdesold/dialog/ui/export_dialog.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "designkernel/drawing_objects.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/results/report_pictures.h"
#include "platform/core/wmf_writer.h"
#include "platform/qt/clipboard_viewer.h"
#include "platform/qt/qt_dc.h"

namespace timbdesold {

namespace fk = framecalc::kernel;

namespace {

// Pixels of the PNG per paper millimetre (about 200 dpi).
constexpr double kPngPixelsPerMm = 8;

// The target's factor is its units per paper millimetre divided by the export scale: a PNG at 8
// pixels per millimetre and scale 10 gets 0.8 pixel per drawing unit. DrawJointExport holds the
// scale to at least 1 in the same way; the two must agree, or the drawing no longer fits the frame
// worked out there.
void DrawAtScale(const designkernel::DrawingList& drawing, platform::Dc& target, platform::Dc& measuring,
                 const pages::DrawingExportMapping& m, double unitsPerMm) {
  const double scale = unitsPerMm / std::max(1.0, fk::Parametry2D().SkalaEksportu);
  fk::SetWorldMapping(target, m.OriginX, scale, m.OriginY, scale, 1.0);
  designkernel::TextCoordinateSwap() = fk::Parametry2D().ZamianaWspolrzednychTekstu.Checked();
  designkernel::DrawDrawingList(&drawing, target, measuring);
  designkernel::TextCoordinateSwap() = false;
}

}  // namespace

TDialogExpRys::TDialogExpRys(QWidget* owner) : fk::TResDialog(owner, kExportDialogTemplate) {}

void TDialogExpRys::SetupWindow() {
  fk::TResDialog::SetupWindow();
  const fk::Parametry2DModel& o = fk::Parametry2D();
  SetItemText(kExportToWordProcessor, o.EdytorPrzycisk);
  SetItemText(101, fk::FloatToText(8, 0, o.SkalaEksportu));
  // The box shows three times the stored factor, to one decimal, and StoreSettings divides by 3
  // again: 0.4 is shown as 1.2 and comes back as 0.4.
  SetItemText(110, fk::FloatToText(8, 1, std::round(o.wspSkaliEksportu * 30) / 10));
  CheckItem(121, o.RysLinieWymiar.Checked() ? 1 : 0);
  CheckItem(122, o.RysOpisy.Checked() ? 1 : 0);
}

void TDialogExpRys::StoreSettings() {
  fk::Parametry2DModel& o = fk::Parametry2D();
  o.SkalaEksportu = std::round(ItemNumber(101));
  o.wspSkaliEksportu = std::fabs(ItemNumber(110)) / 3;
  o.RysLinieWymiar.SetChecked(IsItemChecked(121) == 1);
  o.RysOpisy.SetChecked(IsItemChecked(122) == 1);
}

void TDialogExpRys::ItemCommand(int id, int notifyCode) {
  if ((id == kExportToClipboard || id == kExportToWordProcessor) && notifyCode == fk::kBnClicked) {
    StoreSettings();
    // The button's id becomes the result of exec and so names the chosen export.
    done(id);
    return;
  }
  fk::TResDialog::ItemCommand(id, notifyCode);
}

// Cancelling keeps the typed settings too; only the picture is left out.
void TDialogExpRys::CancelCommand() {
  StoreSettings();
  fk::TResDialog::CancelCommand();
}

JointExportPicture DrawJointExport(const designkernel::DrawingList& drawing, bool wordProcessor) {
  JointExportPicture picture;
  // Texts are measured on the reference device, as the report pictures are.
  platform::Dc& measuring = framecalc::results::ReportReferenceDevice();
  const double scale = std::max(1.0, fk::Parametry2D().SkalaEksportu);
  double xmin = 0, xmax = 0, ymax = 0, ymin = 0;
  fk::SetWorldMapping(measuring, 0, 1, 0, 1, 1.0);
  designkernel::DrawingExtent(&drawing, measuring, xmin, xmax, ymax, ymin);
  // An extent that is not finite gives no frame, so a square reaching one paper millimetre either
  // way from the origin stands in: at scale 10, from -10 to 10.
  if (!std::isfinite(xmin) || !std::isfinite(xmax) || !std::isfinite(ymin) || !std::isfinite(ymax)) {
    xmin = ymin = -scale;
    xmax = ymax = scale;
  }
  const pages::DrawingExportMapping m = pages::MapDrawingExport(xmin, xmax, ymin, ymax, scale, wordProcessor);
  picture.Mapping = m;

  platform::WmfWriter wmf(measuring.Measure());
  wmf.SetWindowOrg(0, 0);
  wmf.SetWindowExt(m.WindowExtX, m.WindowExtY);
  DrawAtScale(drawing, wmf, measuring, m, m.UnitsPerMm);
  picture.Wmf = wmf.PlaceableBytes({0, 0, m.WindowExtX, m.WindowExtY},
                                   static_cast<std::uint16_t>(std::lround(m.UnitsPerMm * 25.4)));

  // One SVG unit per metafile unit, the size in paper millimetres.
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  {
    // The painter has to end before the buffer is read, since the generator completes the SVG only
    // then; the inner block sees to that.
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setSize(QSize(std::max(1, m.WindowExtX), std::max(1, m.WindowExtY)));
    svg.setViewBox(QRect(0, 0, std::max(1, m.WindowExtX), std::max(1, m.WindowExtY)));
    svg.setResolution(static_cast<int>(std::lround(m.UnitsPerMm * 25.4)));
    QPainter painter(&svg);
    painter.fillRect(QRect(0, 0, m.WindowExtX, m.WindowExtY), Qt::white);
    platform::QtDc dc(painter);
    DrawAtScale(drawing, dc, measuring, m, m.UnitsPerMm);
  }
  picture.Svg = out.data();

  // At least one pixel each way, because a QImage of zero size is null and cannot be painted.
  QImage image(std::max(1, static_cast<int>(std::lround(m.WidthMm * kPngPixelsPerMm))),
               std::max(1, static_cast<int>(std::lround(m.HeightMm * kPngPixelsPerMm))), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    platform::QtDc dc(image);
    DrawAtScale(drawing, dc, measuring, m, kPngPixelsPerMm);
  }
  picture.Png = image;
  return picture;
}

void PutJointExportOnClipboard(const JointExportPicture& picture) {
  auto* mime = new QMimeData;
  mime->setData(QStringLiteral("image/svg+xml"), picture.Svg);
  mime->setImageData(picture.Png);
  mime->setData(platform::PrivateMimeType(kWmfClipboardFormat),
                QByteArray(picture.Wmf.data(), static_cast<qsizetype>(picture.Wmf.size())));
  // The clipboard takes ownership of the data, so it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(mime);
}

}  // namespace timbdesold

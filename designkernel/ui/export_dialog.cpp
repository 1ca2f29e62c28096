/*
 * Runs the export dialog and turns a drawing list into one picture in three formats. The dialog
 * moves its settings between the controls and the shared options, and DrawExportPicture later
 * reads the scale from those options, so the dialog has to be closed before the picture is drawn.
 * One mapping is computed from the drawing's extent, and the metafile, the SVG and the PNG are
 * then drawn through the same helper with it.
 */
#include "designkernel/ui/export_dialog.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "designkernel/drawing_objects.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/picture_clipboard.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/results/report_pictures.h"
#include "platform/core/wmf_writer.h"
#include "platform/qt/qt_dc.h"

namespace designkernel {

namespace fk = framecalc::kernel;

namespace {

// Pixels of the PNG per paper millimetre (about 200 dpi).
constexpr double kPngPixelsPerMm = 8;

// The drawing list on a device whose units are `unitsPerMm` per paper mm.
void DrawAtScale(const DrawingList& drawing, platform::Dc& target, platform::Dc& measuring, const ExportMapping& m,
                 double unitsPerMm) {
  // A scale below 1 counts as 1, which also avoids a division by zero. At scale 50 and 8 pixels
  // per millimetre one drawing unit becomes 8 / 50 = 0.16 pixels.
  const double scale = unitsPerMm / std::max(1.0, fk::Parametry2D().SkalaEksportu);
  fk::SetWorldMapping(target, m.OriginX, scale, m.OriginY, scale, 1.0);
  DrawDrawingList(&drawing, target, measuring, {fk::Parametry2D().ZamianaWspolrzednychTekstu.Checked()});
}

}  // namespace

TDialogExpRys::TDialogExpRys(QWidget* owner, int templateId) : fk::TResDialog(owner, templateId) {}

void TDialogExpRys::SetupWindow() {
  fk::TResDialog::SetupWindow();
  const fk::Parametry2DModel& o = fk::Parametry2D();
  SetItemText(kExportToWordProcessor, o.EdytorPrzycisk);
  const ExportDialogTexts texts = ExportTextsOf(o);
  SetItemText(101, texts.Scale);
  SetItemText(110, texts.TextHeight);
  CheckItem(121, o.RysLinieWymiar.Checked() ? 1 : 0);
  CheckItem(122, o.RysOpisy.Checked() ? 1 : 0);
}

// Reads the controls, so it has to run while the dialog still has them; both ways of closing
// handled here call it first.
void TDialogExpRys::StoreSettings() {
  StoreExportSettings(fk::Parametry2D(), ItemNumber(101), ItemNumber(110), IsItemChecked(121) == 1,
                      IsItemChecked(122) == 1);
}

void TDialogExpRys::ItemCommand(int id, int notifyCode) {
  if ((id == kExportToClipboard || id == kExportToWordProcessor) && notifyCode == fk::kBnClicked) {
    StoreSettings();
    // The button's own id becomes the result of exec(), which tells the caller where the picture
    // should go.
    done(id);
    return;
  }
  fk::TResDialog::ItemCommand(id, notifyCode);
}

// Closing without an export still keeps the settings entered.
void TDialogExpRys::CancelCommand() {
  StoreSettings();
  fk::TResDialog::CancelCommand();
}

ExportPicture DrawExportPicture(const DrawingList& drawing, bool wordProcessor) {
  ExportPicture picture;
  // Texts are measured on the reference device, as the report pictures are.
  platform::Dc& measuring = framecalc::results::ReportReferenceDevice();
  // The same lower limit as in DrawAtScale; if the two differed, the drawing would not fit the
  // computed window.
  const double scale = std::max(1.0, fk::Parametry2D().SkalaEksportu);
  double xmin = 0, xmax = 0, ymax = 0, ymin = 0;
  // A mapping of one to one makes the extent come out in drawing units.
  fk::SetWorldMapping(measuring, 0, 1, 0, 1, 1.0);
  DrawingExtent(&drawing, measuring, xmin, xmax, ymax, ymin);
  // An extent that is not finite, as when nothing was drawn, would spoil the mapping. A square of
  // twice the scale around the origin takes its place.
  if (!std::isfinite(xmin) || !std::isfinite(xmax) || !std::isfinite(ymin) || !std::isfinite(ymax)) {
    xmin = ymin = -scale;
    xmax = ymax = scale;
  }
  const ExportMapping m = ComputeExportMapping(xmin, xmax, ymin, ymax, scale, wordProcessor);
  picture.Mapping = m;

  platform::WmfWriter wmf(measuring.Measure());
  wmf.SetWindowOrg(0, 0);
  wmf.SetWindowExt(m.WindowExtX, m.WindowExtY);
  DrawAtScale(drawing, wmf, measuring, m, m.UnitsPerMm);
  // The header wants units per inch, hence the factor 25.4.
  picture.Wmf = wmf.PlaceableBytes({0, 0, m.WindowExtX, m.WindowExtY},
                                   static_cast<std::uint16_t>(std::lround(m.UnitsPerMm * 25.4)));

  // One SVG unit per metafile unit, the size in paper millimetres.
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  {
    // The block ends the painter and then the generator before the buffer is read, so that the SVG
    // is complete.
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    // At least one unit each way, as an empty size would give no valid picture.
    svg.setSize(QSize(std::max(1, m.WindowExtX), std::max(1, m.WindowExtY)));
    svg.setViewBox(QRect(0, 0, std::max(1, m.WindowExtX), std::max(1, m.WindowExtY)));
    svg.setResolution(static_cast<int>(std::lround(m.UnitsPerMm * 25.4)));
    QPainter painter(&svg);
    painter.fillRect(QRect(0, 0, m.WindowExtX, m.WindowExtY), Qt::white);
    platform::QtDc dc(painter);
    DrawAtScale(drawing, dc, measuring, m, m.UnitsPerMm);
  }
  picture.Svg = out.data();

  // A picture 100 mm wide becomes 800 pixels wide.
  QImage image(std::max(1, static_cast<int>(std::lround(m.WidthMm * kPngPixelsPerMm))),
               std::max(1, static_cast<int>(std::lround(m.HeightMm * kPngPixelsPerMm))), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The device is gone before the image is copied into the result, so no painter is still active
    // on it.
    platform::QtDc dc(image);
    DrawAtScale(drawing, dc, measuring, m, kPngPixelsPerMm);
  }
  picture.Png = image;
  return picture;
}

void PutExportPictureOnClipboard(const ExportPicture& picture) {
  fk::PutPictureOnClipboard(picture.Svg, picture.Png, picture.Wmf);
}

}  // namespace designkernel

/*
 * Draws a column base's plan with its strips and puts it on the clipboard in several formats at
 * once. The dialog holds one sketch window, made for whichever connection type it was given. Its
 * Word command sends that sketch through DrawBaseSplitPicture, which repeats one drawing as
 * metafile, PNG and SVG, and then passes the result to PutBaseSplitPicture. Drawing goes through
 * the shared world mapping and the sketch's own strip flag, so both are saved first and put back
 * afterwards.
 */
#include "jointdes/dialog/ui/kinds/base_split_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <cmath>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/picture_clipboard.h"
#include "framecalc/kernel/world_mapping.h"
#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/drawing/ui/base_sketch_windows.h"
#include "jointdes/report/report_pictures.h"
#include "platform/core/wmf_writer.h"
#include "platform/qt/clipboard_viewer.h"
#include "platform/qt/qt_dc.h"

namespace jointdes::dialog {

namespace fk = framecalc::kernel;

namespace {

constexpr std::uint16_t kTextPictureOnClipboard = 961;
// The pixels of the PNG and SVG copies on their longer side.
constexpr int kSplitPixels = 864;

// cx and cy are twice the plate's centre, hence the halving below. With XMin 0, XMax 400 and
// PlateB 400, cx is 400 and the window runs from 0 - 100 to 400 + 100, one and a half plate
// widths.
template <class Base>
BaseSplitPicture PictureOf(drawing::TBaseSketchWindow& sketch, const Base& c, double L) {
  const double b = c.PlateB;
  const double cx = c.XMin + c.XMax, cy = c.YMin + c.YMax;
  return DrawBaseSplitPicture(sketch, (cx - b) / 2 - b / 4, (cx + b) / 2 + b / 4, (cy - L) / 2 - L / 4,
                              (cy + L) / 2 + L / 4);
}

}  // namespace

BaseSplitPicture DrawBaseSplitPicture(drawing::TBaseSketchWindow& sketch, double xmin, double xmax, double ymin,
                                      double ymax) {
  const fk::WorldMappingState saved = fk::WorldMapping();
  BaseSplitPicture picture;
  const report::MetafileExtent ext = report::MetafileFit(xmin, xmax, ymin, ymax);
  picture.ExtX = ext.X;
  picture.ExtY = ext.Y;
  // MetafileFit leaves its fit in the shared mapping; this copy lets the pixel passes start from
  // the same state after the metafile has been drawn.
  const fk::WorldMappingState fitted = fk::WorldMapping();
  const std::uint8_t strips = sketch.ShowStrips;
  sketch.ShowStrips = 1;
  {
    platform::WmfWriter wmf;
    wmf.SetWindowExt(ext.X, ext.Y);
    wmf.SetWindowOrg(0, 0);
    sketch.DrawSketch(wmf);
    picture.Wmf = wmf.PlaceableBytes({0, 0, ext.X, ext.Y}, 1440);
  }
  // The same picture in pixels, for the SVG and PNG copies.
  const double k = static_cast<double>(kSplitPixels) / std::max(ext.X, ext.Y);
  // With extents 8640 by 5760, k is 0.1 and the image 864 by 576 pixels. The lower bound of 1
  // keeps a very thin picture from rounding to an empty image.
  const QSize size(std::max(1, static_cast<int>(std::lround(ext.X * k))),
                   std::max(1, static_cast<int>(std::lround(ext.Y * k))));
  auto paint = [&](platform::Dc& dc) {
    fk::WorldMapping() = fitted;
    // Only the scales take k; the world origin is in model units and stays the same at any pixel
    // size.
    fk::SetWorldMapping(dc, fitted.WorldOriginX, fitted.WorldScaleX * k, fitted.WorldOriginY,
                        fitted.WorldScaleY * k, 1);
    sketch.DrawSketch(dc);
  };
  picture.Png = QImage(size, QImage::Format_RGB32);
  // A new QImage has undefined pixels, so the ground must be filled before drawing.
  picture.Png.fill(Qt::white);
  {
    platform::QtDc dc(picture.Png);
    paint(dc);
  }
  // 1440 units an inch: hundredths of a millimetre are 2540 / 1440 of a unit.
  picture.Svg = fk::SvgPicture(size, std::lround(ext.X * 2540.0 / 1440), std::lround(ext.Y * 2540.0 / 1440),
                               QStringLiteral("Podział podstawa słupa"), Qt::white, paint);
  // The same sketch object may be on screen, so its strip flag goes back to the caller's setting.
  sketch.ShowStrips = strips;
  fk::WorldMapping() = saved;
  return picture;
}

BaseSplitPicture DrawBaseSplitPicture(drawing::TBaseSketchWindow& sketch, const checks::TPolaczPS& c) {
  return PictureOf(sketch, c, c.PlateA);
}
BaseSplitPicture DrawBaseSplitPicture(drawing::TBaseSketchWindow& sketch, const checks::TPolaczPSo& c) {
  return PictureOf(sketch, c, c.PlateL);
}

void PutBaseSplitPicture(const BaseSplitPicture& picture) {
  auto* mime = new QMimeData;
  mime->setData(QStringLiteral("image/svg+xml"), picture.Svg);
  mime->setImageData(picture.Png);
  mime->setData(platform::PrivateMimeType(std::string(fk::kMetafileFormatName)),
                QByteArray(picture.Wmf.data(), static_cast<qsizetype>(picture.Wmf.size())));
  QByteArray pict;
  for (std::int32_t v : {picture.MapMode, picture.ExtX, picture.ExtY, 0}) {
    // Lowest byte first whatever the machine's order: an extent of 8640, hex 21C0, becomes C0 21
    // 00 00. The four numbers make 16 bytes.
    for (int i = 0; i < 4; ++i) pict.append(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
  }
  mime->setData(platform::PrivateMimeType(kMetafilePictFormat), pict);
  // The clipboard takes ownership of mime, so it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(mime);
}

// Each constructor sets just one of ps_ and pso_; WordCommand tells the connection type by which
// one is not null.
TDialogPPS::TDialogPPS(QWidget* owner, checks::TPolaczPS& connection)
    : fk::TResDialog(owner, kTemplateBaseSplit), ps_(&connection) {
  sketch_ = new drawing::TRysPS(this, connection);
  sketch_->ShowStrips = 1;
}

TDialogPPS::TDialogPPS(QWidget* owner, checks::TPolaczPSo& connection)
    : fk::TResDialog(owner, kTemplateBaseSplit), pso_(&connection) {
  sketch_ = new drawing::TRysPSU(this, connection);
  sketch_->ShowStrips = 1;
}

void TDialogPPS::SetupWindow() {
  PlaceWindowAtItem(sketch_, 1000);
  // The fit depends on the window's size, so it follows the placing.
  sketch_->ZoomFit();
}

void TDialogPPS::ItemCommand(int id, int notifyCode) {
  if (id == kItemSplitToWord) {
    WordCommand();
    return;
  }
  fk::TResDialog::ItemCommand(id, notifyCode);
}

void TDialogPPS::WordCommand() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const BaseSplitPicture picture =
      ps_ != nullptr ? DrawBaseSplitPicture(*sketch_, *ps_) : DrawBaseSplitPicture(*sketch_, *pso_);
  PutBaseSplitPicture(picture);
  // Override cursors stack, so this undoes the one set above, and does so before the message box
  // waits for the user.
  QApplication::restoreOverrideCursor();
  // No word processor is driven here: the picture waits on the clipboard.
  fk::AppMessageBox(fk::ResText(kTextPictureOnClipboard), fk::kMbOk | fk::kMbIconInformation);
}

}  // namespace jointdes::dialog

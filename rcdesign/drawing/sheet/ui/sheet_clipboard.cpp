/*
 * Draws the reinforcement sheet through one routine into three forms, pixels, SVG and metafile,
 * and puts them on the clipboard together.
 */
#include "rcdesign/drawing/sheet/ui/sheet_clipboard.h"

#include <QGuiApplication>
#include <QPainter>

#include "framecalc/kernel/ui/picture_clipboard.h"
#include "platform/qt/qt_dc.h"

namespace rcdesign::drawing {

QImage SheetImage(const SheetMember& member, const SheetSettings& settings, int unitsPerPixel) {
  const auto size = SheetSize(settings.Sheet);
  // A step below 1 would divide by zero or turn the image size negative.
  const int step = std::max(1, unitsPerPixel);
  // Sheet sizes are in millimetres, so ten units each: 420 by 297 at step 5 gives 840 by 594
  // pixels.
  QImage image(10 * size[0] / step, 10 * size[1] / step, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // The drawing keeps its 0.1 mm coordinates; the painter shrinks them to the pixel grid.
  painter.scale(1.0 / step, 1.0 / step);
  platform::QtDc dc(painter);
  DrawReinforcementSheet(dc, member, settings);
  return image;
}

void CopyReinforcementSheetToClipboard(const SheetMember& member, const SheetSettings& settings,
                                       platform::WmfMapMode mapping) {
  // Drawing the sheet three times over may take a while.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const auto size = SheetSize(settings.Sheet);
  QByteArray svg = framecalc::kernel::SvgPicture(
      QSize(10 * size[0], 10 * size[1]), 100LL * size[0], 100LL * size[1], QStringLiteral("Zbrojenie"), Qt::white,
      [&](platform::Dc& dc) { DrawReinforcementSheet(dc, member, settings); });
  framecalc::kernel::PutPictureOnClipboard(svg, SheetImage(member, settings),
                                           ReinforcementSheetMetafile(member, settings, mapping));
  // Qt stacks override cursors, so the one set above needs its own restore.
  QGuiApplication::restoreOverrideCursor();
}

}  // namespace rcdesign::drawing

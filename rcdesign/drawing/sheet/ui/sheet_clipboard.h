#pragma once
// The reinforcement drawing sheet on the clipboard: SVG of the sheet's
// physical size, a picture in pixels and the metafile bytes.
#include <QImage>

#include "platform/core/wmf_writer.h"
#include "rcdesign/drawing/sheet/reinforcement_sheet.h"

namespace rcdesign::drawing {

// The sheet in pixels, one pixel for `unitsPerPixel` units of 0.1 mm.
QImage SheetImage(const SheetMember& member, const SheetSettings& settings, int unitsPerPixel = 5);
// Replaces the clipboard contents with the sheet; its metafile in fixed
// 0.1 mm units, or stretched for an editor that scales it.
void CopyReinforcementSheetToClipboard(const SheetMember& member, const SheetSettings& settings,
                                       platform::WmfMapMode mapping = platform::WmfMapMode::LoMetric);

}  // namespace rcdesign::drawing

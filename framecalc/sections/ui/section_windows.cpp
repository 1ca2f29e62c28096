/*
 * Paints cross-sections in zoomable windows and fits the visible world rectangle to them. Both
 * windows keep section numbers and look the sections up in the shared table at each paint and fit,
 * so a repaint shows the table's present content. Creating a window runs ZoomFit, which frames the
 * bare section; the zoom-fit command repeats that fit and then widens the frame for dimension
 * lines that are switched on.
 */
#include "framecalc/sections/ui/section_windows.h"

#include "framecalc/sections/section_drawing.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::sections {

// ---------------------------------------------------------------- TOknoPrzek

TOknoPrzek::TOknoPrzek(QWidget* owner, const std::string& caption, int sectionNo)
    : TWindowWorldZoom(owner, caption), SectionNo(sectionNo) {
  MaxSpan = 30000;
  MinSpan = 10;
  SetWorldWindow(-500, 500, 500, -500, 0);
  MessageHandlers().On(platform::CommandMessage(kernel::kCmZoomFit), [this](std::intptr_t, std::intptr_t) { CmZoomFit(); });
}

void TOknoPrzek::CreateWnd() {
  TWindowWorldZoom::CreateWnd();
  ZoomFit();
}

void TOknoPrzek::PaintWindow(platform::Dc& dc) {
  TWindowWorldZoom::PaintWindow(dc);
  PrepareDC(dc);
  // A number past the end of the table leaves just what the base window painted.
  if (SectionNo > SectionCount()) return;
  TPrzekroj* section = SectionTable().Get(SectionNo);
  if (section == nullptr) return;
  DrawSection(*section, dc, true, platform::PenStyle::Solid);
  if (ShowChains) DrawSectionDimensionChains(*section, dc);
  if (ShowOverallDims) DrawSectionOverallDims(*section, dc);
  if (ShowAxes) DrawSectionAxes(*section, dc);
}

void TOknoPrzek::ZoomFit() {
  TWindowWorldZoom::ZoomFit();
  if (SectionNo <= SectionCount()) {
    const SectionBox b = SectionFitBox(SectionTable().Get(SectionNo), MoveToCentroid);
    // The order is left, right, top, bottom: MaxY goes before MinY because world y grows upwards,
    // as in the constructor's 500, -500.
    SetWorldWindow(b.MinX, b.MaxX, b.MaxY, b.MinY, 0.2);
  }
  Invalidate();
}

void TOknoPrzek::CmZoomFit() {
  ZoomFit();
  if (SectionNo > SectionCount()) return;
  const SectionBox b = SectionFitBox(SectionTable().Get(SectionNo), MoveToCentroid);
  SetWorldWindow(b.MinX, b.MaxX, b.MaxY, b.MinY, 0.2);
  // Each kind of dimension shown adds one layer, so chains with overall dimensions give 2. The
  // axes need no room and are not counted.
  const int layers = (ShowChains ? 1 : 0) + (ShowOverallDims ? 1 : 0);
  // The room depends on Zoom and the scales, so it is worked out after the window has been fitted
  // to the bare section.
  const SectionBox room = WithChainRoom(b, layers, Zoom * SizeFactor, ScaleX, ScaleY);
  SetWorldWindow(room.MinX, room.MaxX, room.MaxY, room.MinY, 0.1);
  Invalidate();
}

// -------------------------------------------------------------- TOknoPrzekZM

TOknoPrzekZM::TOknoPrzekZM(QWidget* owner, const std::string& caption, int startSection, int endSection)
    : TWindowWorldZoom(owner, caption), StartSection(startSection), EndSection(endSection) {
  MaxSpan = 30000;
  MinSpan = 0.01;
  SetWorldWindow(-500, 500, 500, -500, 0);
  MessageHandlers().On(platform::CommandMessage(kernel::kCmZoomFit), [this](std::intptr_t, std::intptr_t) { CmZoomFit(); });
}

void TOknoPrzekZM::CreateWnd() {
  TWindowWorldZoom::CreateWnd();
  ZoomFit();
}

void TOknoPrzekZM::PaintWindow(platform::Dc& dc) {
  TWindowWorldZoom::PaintWindow(dc);
  PrepareDC(dc);
  if (StartSection > SectionCount() || EndSection > SectionCount()) return;
  // Equal ends mean a bar of constant section, which is drawn as an ordinary section without the
  // interpolated one.
  if (StartSection == EndSection) {
    if (TPrzekroj* s = SectionTable().Get(StartSection)) DrawSection(*s, dc, true, platform::PenStyle::Solid);
  } else {
    DrawVaryingSection(dc);
  }
  if (ShowChains) DrawChains(dc);
}

TPrzekroj* TOknoPrzekZM::VaryingSection() const { return SectionTable().Scratch(); }

// Paints in layers: the interpolated section's fills, both end outlines inverted so that they
// stand out from whatever lies below, then the interpolated outline in plain pen mode on top. The
// order matters, since inversion works on the pixels already there.
void TOknoPrzekZM::DrawVaryingSection(platform::Dc& dc) {
  TPrzekroj* scratch = VaryingSection();
  if (scratch != nullptr) DrawFills(*scratch, dc);
  const platform::RasterOp old = dc.SetRasterOp(platform::RasterOp::Not);
  if (TPrzekroj* a = SectionTable().Get(StartSection)) DrawOutlines(*a, dc, platform::PenStyle::Solid);
  if (TPrzekroj* b = SectionTable().Get(EndSection)) DrawOutlines(*b, dc, platform::PenStyle::Solid);
  dc.SetRasterOp(platform::RasterOp::CopyPen);
  if (scratch != nullptr) DrawOutlines(*scratch, dc, platform::PenStyle::Solid);
  dc.SetRasterOp(old);
}

// Dimensions the start section alone, even when the end section differs.
void TOknoPrzekZM::DrawChains(platform::Dc& dc) {
  if (TPrzekroj* s = SectionTable().Get(StartSection))
    DrawDimensionChainsScaled(*s, dc, Zoom * SizeFactor, ScaleX, ScaleY);
}

namespace {

// Box that holds both end sections, so neither is cut off when one is larger; equal ends need a
// single lookup.
SectionBox TaperedBox(int start, int end) {
  const SectionBox a = SectionFitBox(SectionTable().Get(start));
  if (start == end) return a;
  return UnionBox(a, SectionFitBox(SectionTable().Get(end)));
}

}  // namespace

void TOknoPrzekZM::ZoomFit() {
  TWindowWorldZoom::ZoomFit();
  if (StartSection > SectionCount() || EndSection > SectionCount()) return;
  const SectionBox b = TaperedBox(StartSection, EndSection);
  SetWorldWindow(b.MinX, b.MaxX, b.MaxY, b.MinY, 0.2);
  Invalidate();
}

void TOknoPrzekZM::CmZoomFit() {
  ZoomFit();
  if (StartSection > SectionCount() || EndSection > SectionCount()) return;
  const SectionBox b = WithChainRoom(TaperedBox(StartSection, EndSection), ShowChains ? 1 : 0, Zoom * SizeFactor,
                                     ScaleX, ScaleY);
  SetWorldWindow(b.MinX, b.MaxX, b.MaxY, b.MinY, 0.2);
  Invalidate();
}

}  // namespace framecalc::sections

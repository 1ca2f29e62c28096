#pragma once
// The view of a drawing control apart from any widget: the drawing it owns,
// the mapping onto the client rectangle, and the zoom, wheel, zoom-window
// and pan arithmetic. Every view change ends with the box fitted into the
// client rectangle and the drawing mapped again, so the box and the mapping
// always agree; the widget only invalidates and shows the result.
#include <cstdint>
#include <memory>

#include "designmodule/kernel/drawing.h"
#include "platform/core/dc.h"

namespace designmodule {

// The panning switches of a drawing control.
struct TPanSettings {
  bool PrzesuwanieZawartosci = true;
  bool PrzesuwanieZawartosciLMB = true;
  bool PrzesuwanieZawartosciRMB = false;
  bool PrzesuwanieZawartoscizCTRL = false;
};

enum class TMouseButton : std::uint8_t { Left, Right, Middle };

// A button press starts panning: panning on, a panning button, no Shift,
// and Ctrl when the switches ask for it.
bool StartsPanning(const TPanSettings& s, TMouseButton button, bool shift, bool ctrl);
// A move while panning pans with a panning button held.
bool PansOnMove(const TPanSettings& s, bool leftHeld, bool rightHeld);

// One wheel turn: the box scales by BoxFactor about the mouse point and the
// line scale is divided by LineScaleDivisor. Forward (positive) turns zoom
// out when the wheel action is reversed.
struct TWheelFactors {
  double BoxFactor = 1;
  double LineScaleDivisor = 1;
};
TWheelFactors WheelFactors(int wheelDelta, bool reversed);

// The box scaled by f about (mx, my).
TModelBox ScaleBoxAbout(const TModelBox& box, double mx, double my, double f);
// The box halved (zoom in) or doubled (zoom out) about its centre.
TModelBox ZoomBox(const TModelBox& box, bool in);
// The model box of a client rectangle, edges ordered.
TModelBox ScreenRectBox(const TRysCanvas& canvas, platform::Rect rect);
// Lines grow by half the relative magnification of a zoom window.
double ZoomWindowLineScale(double lineScale, double scaleBefore, double scaleAfter);

// The physical size of a copied view box in 0.01 mm: one model unit is a
// millimetre on paper.
platform::Size CopyPhysicalSize(const TModelBox& box);
// The placeable frame of a copied metafile with that physical size: its
// bounds in units of 1/UnitsPerInch inch, as fine as 16-bit bounds allow
// (hundredths of a millimetre up to 327 mm).
struct TMetafileFrame {
  platform::Rect Bounds;
  std::uint16_t UnitsPerInch = 2540;
};
TMetafileFrame CopyMetafileFrame(platform::Size hundredthsMm);

class TRysunekView {
 public:
  TRysCanvas RysCanvas;
  platform::Rect Client{0, 0, 200, 200};
  bool AutoZoom = true;

  TRysunek* Rysunek() const { return rysunek_.get(); }

  // Takes the drawing over; none frees the current one. A first drawing is
  // fitted; a drawing replacing another takes over its box and line scale
  // and is fitted only with AutoZoom, else it keeps the user's view.
  void SetRysunek(std::unique_ptr<TRysunek> d);

  // These do nothing without a drawing.
  void ZoomToFit();
  void ZoomIn();
  void ZoomOut();
  // The wheel about a client point; false without a drawing or when the
  // point lies outside the client rectangle.
  bool Wheel(int wheelDelta, platform::Point client, bool reversed);
  // Zooms to a client rectangle (a zero-sized one gives the unit mapping).
  void ZoomToWindow(platform::Rect rect);
  // Moves the box with the mouse by (dx, dy) pixels.
  void Pan(std::int32_t dx, std::int32_t dy);
  // A new client rectangle: the same box at a new scale.
  void Resize(platform::Rect client);

  // Maps and draws the drawing on the device (the canvas is bound to it
  // while drawing). Pixel arithmetic that overflows stops the drawing.
  void Paint(platform::Dc& dc);
  // Another drawing painted in this view's mapping (nothing without a
  // drawing of the view's own to give the mapping).
  void PaintOver(TRysunek& drawing, platform::Dc& dc);
  // The drawing as the copy shows it: texts on, the stored screen points.
  void DrawCopy(platform::Dc& target, platform::Dc& reference);

 private:
  void Refit();

  std::unique_ptr<TRysunek> rysunek_;
};

}  // namespace designmodule

#pragma once
// Drawing profiles on a device in world coordinates (the kernel's world
// mapping): the colours the drawing routines take from the options, and the
// dimension sketch of the profile definition dialog.
#include <string_view>

#include "platform/core/dc.h"

namespace framecalc::sections {

// The option colours the profile drawings use, already resolved to RGB
// values. The options set them when they are read; the defaults are those
// of the options form.
struct ProfileColors {
  platform::Color KolorTekst = platform::kBlack;                 // text and outlines
  platform::Color KolorTla = platform::kWhite;                   // background
  platform::Color KolorWyroznione = platform::RGB(255, 0, 0);    // highlight
  platform::Color KolorWymiar = platform::RGB(128, 128, 0);      // dimensions and axes
};

ProfileColors& ProfileDrawColors();
void ResetProfileDrawColors();

// on: selects the sketch's bold "ARIAL" font (height 12), centred opaque
// text on the background colour in red, and its dimension pen; off: puts
// back what `on` replaced.
void DrawSketchPrepare(platform::Dc& dc, bool on);
// A dimension line between two world points with end ticks and its label;
// side +1 or -1 says on which side ticks and label lie.
void DrawSketchDimension(platform::Dc& dc, int side, std::string_view label, double x1, double y1, double x2,
                         double y2);

}  // namespace framecalc::sections

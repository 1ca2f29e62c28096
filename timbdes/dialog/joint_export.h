#pragma once
// How the joint drawing form exports the drawing (model units mm) at the
// scale 1:n, without a window: for the clipboard in hundredths of a
// millimetre, so that at n = 1 a millimetre of the model is a millimetre on
// paper; for a word processor in twips against a 25.1 mm inch, sized by its
// own formulas. The devices we draw on have y downwards, so both scales are
// positive and the origin is the extent's top left (xmin, ymax).
#include <cstdint>

#include "designmodule/kernel/number_geometry.h"

namespace timbdes {

using designmodule::TModelBox;

struct TJointExportMapping {
  double OriginX = 0, OriginY = 0;
  double Scale = 0;   // device units per model millimetre
  int LineScale = 1;  // multiplies pen widths and text heights
  std::int32_t ExtentX = 0, ExtentY = 0;  // the picture in device units
  std::int32_t HmmX = 0, HmmY = 0;        // the picture's size in 0.01 mm
  std::int32_t WidthUnits = 0, HeightUnits = 0;  // the word processor's metafile size
  std::uint16_t UnitsPerInch = 0;
};

// Hundredths of a millimetre, 100 / n per model mm, line scale 10.
TJointExportMapping ClipboardExportMapping(const TModelBox& box, double n);
// Twips of a 25.1 mm inch, (1 / n) · 1440 / 25.1 per model mm, line scale 20;
// the metafile round(extent / n · 20 / 2.51) wide and high and
// trunc(extent / n · 144 · 20 / 25.1) hundredths of a millimetre.
TJointExportMapping WordExportMapping(const TModelBox& box, double n);

// The text put on the screen after the word processor's export.
inline constexpr const char* kTextPictureOnClipboard = "Rysunek jest w schowku; wklej go w edytorze tekstu.";

}  // namespace timbdes

#pragma once
// The design form's rules that need no window: where the front form goes
// beside the design form, the grid and status-bar sizes for the screen and
// font, and the look of the status bar's panels.
#include <cstdint>
#include <string_view>

#include "designmodule/kernel/drawing.h"

namespace designmodule {

struct TFormRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
};

struct TFormPoint {
  int X = 0, Y = 0;
  friend bool operator==(const TFormPoint&, const TFormPoint&) = default;
};

// The front form's top left: right of the design form, top edges level;
// left of it when the screen has no room on the right; over the design
// form's top right corner when neither side has room.
TFormPoint FrontFormPlace(const TFormRect& design, int width, int height, const TFormRect& screen);

// A size designed at 120 pixels per inch on a screen of `ppi`, taken down
// to a multiple of 24 first (the weakening grid's columns and rows).
int ScaledByPpi(int value, int ppi);
// A size designed for an 8-point font in a form of `fontSize` points.
int ScaledByFont(int value, int fontSize);

// The weakening grid's default column width and row height and the width
// of status panel 0, for the screen and the form's font.
struct TFormSizes {
  int GridColumn = 0;
  int GridRow = 0;
  int StatusPanel0 = 0;
};
inline constexpr int kGridColumnDesigned = 64;
inline constexpr int kGridRowDesigned = 24;
inline constexpr int kStatusPanel0Designed = 150;
TFormSizes FormSizesFor(int ppi, int fontSize);

// How the status bar draws a panel's text: centred always; red when it
// holds "!", blue otherwise; bold except panel 0.
struct TPanelLook {
  TColor Colour = 0;
  bool Bold = false;
};
TPanelLook StatusPanelLook(int panel, std::string_view text);

}  // namespace designmodule

#pragma once
// What the wind pictures share around their content: the dialog font and the
// sunken edge of a framed area.
#include "platform/core/dc.h"

namespace loadcat::wind {

inline void SelectPictureFont(platform::Dc& dc) {
  platform::Font font;
  font.face = "Arial";
  font.height = -11;
  dc.SelectFont(font);
}

// A sunken edge: dark above and left, light below and right.
inline void DrawSunkenEdge(platform::Dc& dc, platform::Rect r) {
  dc.SelectPen(platform::Pen::Solid(1, platform::RGB(128, 128, 128)));
  dc.MoveTo({r.left, r.bottom - 1});
  dc.LineTo({r.left, r.top});
  dc.LineTo({r.right - 1, r.top});
  dc.SelectPen(platform::Pen::Solid(1, platform::kWhite));
  dc.LineTo({r.right - 1, r.bottom - 1});
  dc.LineTo({r.left, r.bottom - 1});
}

}  // namespace loadcat::wind

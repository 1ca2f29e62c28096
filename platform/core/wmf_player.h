#pragma once
// Replays a Windows metafile (plain or placeable) onto any device: the
// records that WmfWriter writes, and the common ones of other writers
// (ExtTextOut, DeleteObject). Unknown records are skipped.
#include <cstdint>
#include <string_view>

#include "platform/core/dc.h"

namespace platform {

struct WmfInfo {
  bool Valid = false;
  bool Placeable = false;
  Rect Bounds;                  // placeable header's box
  std::uint16_t UnitsPerInch = 0;
  bool HasWindowExt = false;
  Size WindowExt;
  Point WindowOrg;
  std::uint16_t MapMode = 0;  // the last mapping-mode record's mode, 0 without one
};

// Header and window records only; nothing is drawn.
WmfInfo ReadWmfInfo(std::string_view bytes);

// Draws the records onto `dc` in device units as the file gives them (the
// caller maps the window onto its device, e.g. through a scaling device);
// under a mapping whose y axis points up, y comes back negated, downwards.
// False when the bytes are not a metafile; records after a damaged one are
// dropped.
bool PlayWmf(std::string_view bytes, Dc& dc);

}  // namespace platform

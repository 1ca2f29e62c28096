/*
 * Turns window frames into stored settings and back, and corrects frames that would not fit where
 * they are shown. Reading and writing share one key and the same five value names, so a change on
 * one side needs the same change on the other. What is read comes back as stored, without fitting;
 * RestoredChildBox passes whichever frame it picks through FitToArea.
 */
#include "framecalc/app/core/window_placement.h"

#include <algorithm>

#include "platform/core/settings_store.h"

namespace framecalc::app {
namespace {

// Both sides must reach their minimum: 420 × 100 is not useful, because 100 is below 120.
bool Useful(const TWindowBox& box) {
  return box.Width >= kMinRestoredChildWidth && box.Height >= kMinRestoredChildHeight;
}

}  // namespace

std::optional<TWindowPlacement> ReadWindowPlacement(const platform::SettingsReader& store, const char* key) {
  const auto left = store.ReadInt(key, "Left");
  const auto top = store.ReadInt(key, "Top");
  const auto width = store.ReadInt(key, "Width");
  const auto height = store.ReadInt(key, "Height");
  // Left and Top may be negative; only the size is tested.
  if (!left || !top || !width || !height || *width <= 0 || *height <= 0) return std::nullopt;
  TWindowPlacement placement;
  placement.Normal = {*left, *top, *width, *height};
  // A missing flag does not void the placement; it reads as not maximised.
  placement.Maximized = store.ReadBool(key, "Maximized").value_or(false);
  return placement;
}

void WriteWindowPlacement(platform::SettingsEditor& store, const char* key, const TWindowPlacement& placement) {
  store.WriteInt(key, "Left", placement.Normal.Left);
  store.WriteInt(key, "Top", placement.Normal.Top);
  store.WriteInt(key, "Width", placement.Normal.Width);
  store.WriteInt(key, "Height", placement.Normal.Height);
  store.WriteBool(key, "Maximized", placement.Maximized);
}

TWindowBox FitToArea(TWindowBox box, const TWindowBox& area) {
  box.Width = std::clamp(box.Width, 1, std::max(area.Width, 1));
  box.Height = std::clamp(box.Height, 1, std::max(area.Height, 1));
  // The size is cut first so that the bounds stay in order, as std::clamp requires: a width of
  // 1920 in an area 0 to 1024 becomes 1024, leaving 0 as the only Left. A box at 900, 640 wide,
  // moves to 1024 - 640 = 384.
  box.Left = std::clamp(box.Left, area.Left, area.Left + area.Width - box.Width);
  box.Top = std::clamp(box.Top, area.Top, area.Top + area.Height - box.Height);
  return box;
}

TWindowBox RestoredChildBox(const TWindowBox& restored, const std::optional<TWindowBox>& remembered, int clientWidth,
                            int clientHeight) {
  TWindowBox box{0, 0, clientWidth * 2 / 3, clientHeight * 2 / 3};
  if (Useful(restored))
    box = restored;
  else if (remembered && Useful(*remembered))
    box = *remembered;
  return FitToArea(box, {0, 0, clientWidth, clientHeight});
}

}  // namespace framecalc::app

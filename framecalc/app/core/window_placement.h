#pragma once
// Sizes and places of framecalc's windows: the main window's placement kept
// in the settings between runs and fitted to the screen it opens on, and the
// size an MDI child gets when it is restored from maximised.
#include <optional>

namespace platform {
class SettingsEditor;
class SettingsReader;
}  // namespace platform

namespace framecalc::app {

// A window's frame in screen (or client-area) pixels.
struct TWindowBox {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TWindowBox&, const TWindowBox&) = default;
};

struct TWindowPlacement {
  TWindowBox Normal;  // the frame when neither maximised nor minimised
  bool Maximized = false;
  friend bool operator==(const TWindowPlacement&, const TWindowPlacement&) = default;
};

// The main window's placement key and its first size.
inline constexpr const char* kMainWindowPlacementKey = "\\Software\\Orvane\\TOkno2D";
inline constexpr TWindowBox kMainWindowFirstBox{0, 0, 1024, 720};

// The stored placement; none when a value is missing or the size is not
// positive.
[[nodiscard]] std::optional<TWindowPlacement> ReadWindowPlacement(const platform::SettingsReader& store,
                                                                  const char* key);
void WriteWindowPlacement(platform::SettingsEditor& store, const char* key, const TWindowPlacement& placement);

// `box` made to fit `area` (the screen's work area): no larger than it, and
// moved inside it.
TWindowBox FitToArea(TWindowBox box, const TWindowBox& area);

// The smallest restored child that still shows a useful part of a drawing.
inline constexpr int kMinRestoredChildWidth = 200;
inline constexpr int kMinRestoredChildHeight = 120;

// The frame of an MDI child restored from maximised inside a client area
// of `clientWidth` × `clientHeight`: `restored` (what the restore gave) when
// it is of a useful size, else `remembered` (its last frame before it was
// maximised) when that is, else two thirds of the client area at its top
// left corner; fitted to the client area in every case.
TWindowBox RestoredChildBox(const TWindowBox& restored, const std::optional<TWindowBox>& remembered, int clientWidth,
                            int clientHeight);

}  // namespace framecalc::app

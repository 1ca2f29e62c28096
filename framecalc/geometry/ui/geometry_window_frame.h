#pragma once
// What the geometry editing windows share as MDI children of the main
// window: their tool palette and display items on activation, the status
// panel whose frames open a window's dialog, and message 1127 to the main
// window.
#include <QPointer>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "framecalc/sections/ui/status_panel.h"

class QAction;
class QMenu;
class QWidget;

namespace framecalc::geometry {

// Tool of the palettes that no display switch owns.
inline constexpr int kCmDelete = 10005;
inline constexpr int kCmNewNode = 10010;
inline constexpr int kCmStampOrSequence = 10011;
inline constexpr int kCmSave = 103;

// The main window's status bar, or null.
QWidget* GeometryStatusBar();

// Message 1127 to the main window from `sender` with the flags.
void PostGeometryChange(QWidget* sender, std::intptr_t flags);

// On activation: 1126 (0) to the main window, the palette `palette` loaded
// with tool 103 enabled while the task has unsaved changes and the toggle
// tools pressed as `toggles` say.
void ActivateGeometryPalette(const char* palette, std::initializer_list<std::pair<int, bool>> toggles);

// The separator and display items a window appends to the menu
// "ParametersMenu" while it is active; each sends its command to the window.
class GeometryMenuItems {
 public:
  ~GeometryMenuItems();
  void Add(QWidget* window, std::initializer_list<std::pair<int, std::uint16_t>> items);
  void Remove();

 private:
  QPointer<QMenu> menu_;
  std::vector<QAction*> actions_;
};

// A status panel whose click on one of `frames` runs `onClick`.
class TStatusGeo : public sections::TStatusL {
  Q_OBJECT

 public:
  TStatusGeo(QWidget* owner, const char* templ, std::vector<int> frames, std::function<void()> onClick,
             std::function<void(TStatusGeo&)> update);
  void UpdateStatus(std::int16_t what) override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::vector<int> frames_;
  std::function<void()> onClick_;
  std::function<void(TStatusGeo&)> update_;
};

// A number as the panels show it: FloatToText with width and decimals, trimmed.
std::string PanelValue(double value, int width, int decimals);

}  // namespace framecalc::geometry

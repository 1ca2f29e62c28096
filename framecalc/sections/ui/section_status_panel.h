#pragma once
// The status panel of the section definition window ("S_SECTIONS"): the
// current profile's position relative to the origin, angle, step, name and
// material, and the section's name and material. A click on one of its five
// fields opens the window's matching dialog.
#include "framecalc/sections/ui/status_panel.h"

class QMouseEvent;

namespace framecalc::sections {

class TOknoPrzekDef;

inline constexpr int kFieldPosition = 1000;
inline constexpr int kFieldProfile = 1001;
inline constexpr int kFieldSectionName = 1002;
inline constexpr int kFieldProfileMaterial = 1003;
inline constexpr int kFieldSectionMaterial = 1004;

class TStatusPrzek : public TStatusL {
  Q_OBJECT

 public:
  TStatusPrzek(QWidget* owner, TOknoPrzekDef* window);

  TOknoPrzekDef* Window;

  void UpdateStatus(std::int16_t what) override;
  // The screen rectangle of a panel field.
  QRect FieldScreenRect(int field) const;
  // What a left click at a point of the panel does.
  void ClickAt(QPoint panelPos);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

// The main window's status bar, or null (tests, no main window).
QWidget* MainStatusBar();

}  // namespace framecalc::sections

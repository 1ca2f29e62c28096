#pragma once
// The imperfections window (command 340): the bow and sway imperfection
// ratios wo/L and fo/L of a bar or of a group of bars, with a dialog whose
// sketch shows on which side the two shapes lie.
#include <cstdint>
#include <string>
#include <vector>

#include "framecalc/geometry/ui/bar_drawings.h"
#include "framecalc/geometry/ui/geometry_window_frame.h"
#include "framecalc/geometry/ui/schematic_windows.h"

class QMdiArea;

namespace framecalc::geometry {

inline constexpr int kCmImperfectionsWindow = 340;
inline constexpr std::uint16_t kTextImperfectionsCaption = 38;
inline constexpr std::uint16_t kTextBarImperfections = 180;  // "Imperfekcje pręta nr: "
inline constexpr int kTemplateBarImperfections = 3401;
inline constexpr int kTemplateGroupImperfections = 3402;

// The values being edited, shared by the window, its dialog and the sketch.
struct ImperfectionValues {
  double Bow = 0;   // wo/L
  double Sway = 0;  // fo/L
};
ImperfectionValues& ImperfectionWork();

class TRysPretaIm : public TRysPreta0 {
  Q_OBJECT

 public:
  TRysPretaIm(QWidget* owner, int bar);
  void PaintWindow(platform::Dc& dc) override;
  void DrawSketch(platform::Dc& dc);
};

class TDialogImper : public TDialogPreta0 {
  Q_OBJECT

 public:
  TDialogImper(QWidget* owner, int templ, int bar);
  void Refresh(std::intptr_t w, std::intptr_t bits) override;

 private:
  void WriteEdit(int id, double value);
  bool writing_ = false;
};

class TOknoImper : public TOknoSchPrMs {
  Q_OBJECT

 public:
  explicit TOknoImper(QWidget* owner);

  std::string WindowKey() const override { return "KV_WindowIm"; }
  void UpdateData() override;
  void PaintWindow(platform::Dc& dc) override;
  void MdiActivate(bool active) override;
  sections::TStatusL* CreateStatusPanel() override;
  int SelectGroup(std::string& selection, int templ) override;

  void EditImperfection();
  void FillStatus(TStatusGeo& panel) const;
  void ModelChanged(std::intptr_t flags);
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // The group dialog's values written into the bars; 512 when one changed.
  void ApplyToBars(const std::vector<int>& bars);
  GeometryMenuItems menu_;
};

// Command 340: nothing without bars; else the imperfections window brought up.
TOknoImper* CmImperfections(QMdiArea* area);

}  // namespace framecalc::geometry

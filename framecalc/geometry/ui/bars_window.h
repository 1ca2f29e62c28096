#pragma once
// The bars window (command 320): type, sections and EJ factor of the
// current bar, of a multiple selection or of a group, the reversal of bars,
// the stamp, and the tools that delete bars and divide a bar by a node.
#include <cstdint>
#include <string>
#include <vector>

#include "framecalc/geometry/ui/geometry_window_frame.h"
#include "framecalc/geometry/ui/schematic_windows.h"

class QMdiArea;

namespace framecalc::geometry {

inline constexpr int kCmBarsWindow = 320;
inline constexpr std::uint16_t kTextBarsWindowCaption = 35;
inline constexpr int kTemplateGroupOperations = 3202;
inline constexpr int kGroupSections = 300;
inline constexpr int kGroupTypes = 204;
inline constexpr int kGroupFlip = 134;
inline constexpr std::uint16_t kTextDeleteBar = 20201;
inline constexpr std::uint16_t kTextDeleteBars = 20202;
inline constexpr std::uint16_t kTextNewNodeCaption = 20203;
inline constexpr std::uint16_t kTextNewNodePrompt = 20204;

// "  3name" style sections text of the status panel (at most 100 characters).
std::string BarSectionsText(int sectionA, int sectionB);

class TOknoGeoPr : public TOknoSchPrMs {
  Q_OBJECT

 public:
  explicit TOknoGeoPr(QWidget* owner);

  bool StampMode = false;

  std::string WindowKey() const override { return "KV_WindowGP"; }
  void UpdateData() override;
  void PaintWindow(platform::Dc& dc) override;
  void MdiActivate(bool active) override;
  sections::TStatusL* CreateStatusPanel() override;
  int SelectGroup(std::string& selection, int templ) override;

  void EditBar();
  void EditBarType();
  void EditBarSections();
  void DeleteBarsCommand();
  void NewNodeCommand();
  void StampCommand();
  void FillStatus(TStatusGeo& panel) const;
  void ModelChanged(std::intptr_t flags);

  void LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // The bars a multiple edit works on (the window's selection).
  std::vector<int> SelectedBars() const;
  // The bars marked by the group text.
  std::vector<int> GroupBars() const;
  void LeaveStamp();
  void Changed(std::intptr_t flags);
  GeometryMenuItems menu_;
};

// Command 320: nothing without bars; else the bars window brought up.
TOknoGeoPr* CmGeometryBars(QMdiArea* area);

}  // namespace framecalc::geometry

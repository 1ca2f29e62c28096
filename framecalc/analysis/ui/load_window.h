#pragma once
// The load window (command 410, "Obciążenia"): the frame with the loads of
// the active groups, in which the user picks bars and adds, edits and
// deletes their loads, switches groups and opens the group list; its status
// panel shows the switches and the groups while it is the active child.
#include <QPointer>
#include <cstdint>
#include <string>
#include <vector>

#include "framecalc/analysis/load_editing.h"
#include "framecalc/geometry/ui/schematic_windows.h"
#include "framecalc/sections/ui/status_panel.h"

class QAction;
class QMdiArea;
class QMenu;

namespace framecalc::analysis {

inline constexpr int kCmLoads = 410;
inline constexpr int kCmDeleteLoads = 10005;
inline constexpr int kCmAddLoad = 10007;
inline constexpr int kCmLoadOptions = 630;
inline constexpr int kHelpContextLoads = 410;

// The multiplier of the load symbols ("<" and ">").
double& SkalaObciazen();

class TOknoObcDef;

class TStatusObcDef : public sections::TStatusL {
  Q_OBJECT
 public:
  TStatusObcDef(TOknoObcDef* window, QWidget* statusBar);
  bool SettlementsAvailable = false;
  bool CombinationAllowed = true;
  void UpdateStatus(std::int16_t what) override;
  // A click on one of the panel's areas (items 1001 to 1003, 201 to 224).
  void ClickItem(int id, bool right, Qt::KeyboardModifiers mods);
  // The item under a panel point, 0 for none.
  int ItemAt(QPoint pos) const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  TOknoObcDef* window_;
};

class TOknoObcDef : public geometry::TOknoSchPrMs {
  Q_OBJECT
 public:
  explicit TOknoObcDef(QWidget* owner);
  ~TOknoObcDef() override;

  WorkingGroups GrupyRobocze;

  std::string WindowKey() const override { return "KV_WindowOD"; }
  void PaintWindow(platform::Dc& dc) override;
  void UpdateData() override;
  void MdiActivate(bool active) override;
  sections::TStatusL* CreateStatusPanel() override;
  int SelectGroup(std::string& selection, int templ) override;
  void CharMessage(std::intptr_t ch, std::intptr_t keyData) override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
  void LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) override;

  TStatusObcDef* Panel() const;
  void EditLoads();
  void AddLoad();
  void DeleteLoads();
  void ToggleValues();
  void OptionsCommand();
  void ShowGroup(char letter);
  void OpenGroupList();
  void ToggleSelfWeight();
  void ToggleSettlements();
  // A group letter: plain, with Shift (minimum factor) or Shift+Ctrl (shown alone).
  void GroupKey(char letter, bool shift, bool ctrl);
  void ModelChanged(std::intptr_t flags);
  void UpdateStatusFlags(std::int16_t what);
  // The selected bars in bar order.
  std::vector<int> SelectedBars() const;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void AddMenuItems();
  void RemoveMenuItems();
  void AddConcentratedForces(const std::vector<int>& bars);
  QPointer<QMenu> parametersMenu_;
  std::vector<QPointer<QAction>> menuActions_;
};

// Command 410: nothing without bars; the window of `area` brought to the
// top, or a new one (maximised like the active child, or when there is none).
TOknoObcDef* CmLoads(QMdiArea* area);

}  // namespace framecalc::analysis

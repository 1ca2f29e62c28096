#pragma once
// The renumbering windows (commands 370 bars, 380 nodes): a number
// exchanged with a typed one, a listed run moved into place, and the click
// sequence that numbers the items from 1 in the order they are clicked.
#include <cstdint>
#include <string>
#include <vector>

#include "framecalc/geometry/ui/geometry_window_frame.h"
#include "framecalc/geometry/ui/schematic_windows.h"

class QMdiArea;

namespace framecalc::geometry {

inline constexpr int kCmRenumberBars = 370;
inline constexpr int kCmRenumberNodes = 380;
inline constexpr std::uint16_t kTextRenumberBarsCaption = 40;
inline constexpr std::uint16_t kTextRenumberNodesCaption = 41;
inline constexpr std::uint16_t kTextRenumbering = 184;      // "Zmiana numeracji"
inline constexpr std::uint16_t kTextNewBarNumber = 185;     // "Podaj nowy numer pręta: "
inline constexpr std::uint16_t kTextNewNodeNumber = 186;    // "Podaj nowy numer węzła: "

class TOknoGeoNrPr : public TOknoSchPr {
  Q_OBJECT

 public:
  explicit TOknoGeoNrPr(QWidget* owner);

  bool SequenceMode = false;
  int NextNumber = 1;
  std::vector<int> List;

  std::string WindowKey() const override { return "KV_WindowGNP"; }
  void UpdateData() override;
  void PaintWindow(platform::Dc& dc) override;
  void MdiActivate(bool active) override;
  sections::TStatusL* CreateStatusPanel() override;
  int SelectGroup(std::string& selection, int templ) override;

  void RenumberDialog();
  void SequenceModeCommand();
  void ModelChanged(std::intptr_t flags);

  void LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
  void CharMessage(std::intptr_t ch, std::intptr_t keyData) override;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  GeometryMenuItems menu_;
};

class TOknoGeoNrWz : public TOknoSchWz {
  Q_OBJECT

 public:
  explicit TOknoGeoNrWz(QWidget* owner);

  bool SequenceMode = false;
  int NextNumber = 1;
  std::vector<int> ListaWezlow;

  std::string WindowKey() const override { return "KV_WindowGNW"; }
  void UpdateData() override;
  void PaintWindow(platform::Dc& dc) override;
  void DrawNode(platform::Dc& dc, int node, bool highlighted) override;
  void MdiActivate(bool active) override;
  sections::TStatusL* CreateStatusPanel() override;
  int SelectGroup(const std::string& text);

  void RenumberDialog();
  void SequenceModeCommand();
  void ModelChanged(std::intptr_t flags);

  void LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
  void CharMessage(std::intptr_t ch, std::intptr_t keyData) override;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  GeometryMenuItems menu_;
};

// Commands 370 and 380: nothing without bars; else the window brought up.
TOknoGeoNrPr* CmRenumberBars(QMdiArea* area);
TOknoGeoNrWz* CmRenumberNodes(QMdiArea* area);

}  // namespace framecalc::geometry

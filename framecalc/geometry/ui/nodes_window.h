#pragma once
// The nodes window (command 330): the model with a reference point for the
// current node's relative position, and the supports given, copied to a
// group of nodes and deleted.
#include <cstdint>
#include <string>
#include <vector>

#include "framecalc/geometry/ui/geometry_window_frame.h"
#include "framecalc/geometry/ui/schematic_windows.h"

class QMdiArea;

namespace framecalc::geometry {

inline constexpr int kCmNodesWindow = 330;
inline constexpr std::uint16_t kTextNodesWindowCaption = 36;
inline constexpr std::uint16_t kTextGeometryCaption = 34;     // "Geometria"
inline constexpr std::uint16_t kTextDeleteSupports = 156;     // "Usunąć podpory ?"
inline constexpr std::uint16_t kTextDeleteSupport = 162;      // "Usunąć podporę?"

class TOknoGeoWz : public TOknoSchWzMs {
  Q_OBJECT

 public:
  explicit TOknoGeoWz(QWidget* owner);
  ~TOknoGeoWz() override;

  double RefX = 0;
  double RefY = 0;
  std::vector<int> ListaWezlow;

  std::string WindowKey() const override { return "KV_WindowGW"; }
  void UpdateData() override;
  void PaintWindow(platform::Dc& dc) override;
  void MdiActivate(bool active) override;
  sections::TStatusL* CreateStatusPanel() override;

  void EditSupport();
  // The support of the first listed node, copied to the others; the group
  // dialog's result (2 when cancelled).
  int SelectGroup(const std::string& text, int templ);
  void DeleteSupportsCommand();
  void SetReferencePoint(double x, double y);
  // The status panel's texts.
  void FillStatus(TStatusGeo& panel) const;
  void ModelChanged(std::intptr_t flags);

  void RButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
  void CharMessage(std::intptr_t ch, std::intptr_t keyData) override;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // The selected nodes in ascending order.
  std::vector<int> SelectedNodes() const;
  // The support dialog for the first node, copied to the rest after OK.
  void SupportForList();
  GeometryMenuItems menu_;
};

// Command 330: nothing without bars; else the nodes window brought up.
TOknoGeoWz* CmGeometryNodes(QMdiArea* area);

}  // namespace framecalc::geometry

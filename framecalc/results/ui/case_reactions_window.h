#pragma once
// The window of the support reactions of the active load set.
#include <cstdint>
#include <string>

#include "framecalc/geometry/ui/geometry_window_frame.h"
#include "framecalc/geometry/ui/schematic_windows.h"
#include "framecalc/results/ui/result_window_ids.h"

namespace framecalc::results {

// Node picking: the reactions and the results of a node.
class TOknoReak : public geometry::TOknoSchWz {
  Q_OBJECT

 public:
  explicit TOknoReak(QWidget* owner);
  bool ShowValues = true;
  double BaseScale = 0;
  void ModelChanged(std::intptr_t flags);
  void UpdateData() override;
  void PaintWindow(platform::Dc& dc) override;
  sections::TStatusL* CreateStatusPanel() override;
  void MdiActivate(bool active) override;
  void CharMessage(std::intptr_t ch, std::intptr_t keyData) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // The node with the largest displacement becomes current; its dialog opens.
  void Search();
  void Options();
  void OpenNodeDialog(int node);

 private:
  geometry::GeometryMenuItems menu_;
};

}  // namespace framecalc::results

/*
 * Declares a reactions window built directly on the node schematic window. It therefore declares
 * its own handling of model changes, activation, typed characters and double clicks, next to the
 * data update, the search and the node dialog.
 */
#pragma once
// The window of the reactions and node displacements over all
// combinations.
#include <cstdint>
#include <string>

#include "framecalc/geometry/ui/geometry_window_frame.h"
#include "framecalc/geometry/ui/schematic_windows.h"
#include "framecalc/results/ui/envelope_combinations.h"
#include "framecalc/results/ui/result_window_ids.h"

namespace framecalc::results::komb {

class TOknoReakK : public geometry::TOknoSchWz {
  Q_OBJECT

 public:
  explicit TOknoReakK(QWidget* owner);
  void ModelChanged(std::intptr_t flags);
  void UpdateData() override;
  sections::TStatusL* CreateStatusPanel() override;
  void MdiActivate(bool active) override;
  void CharMessage(std::intptr_t ch, std::intptr_t keyData) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void Search();
  void OpenNodeDialog(int node);

 private:
  // Held by value, so each window has its own set of menu items.
  geometry::GeometryMenuItems menu_;
};

}  // namespace framecalc::results::komb

#pragma once
// The frame the three envelope bar windows share: message 1127,
// activation and keys.
#include <cstdint>
#include <string>

#include "framecalc/geometry/ui/geometry_window_frame.h"
#include "framecalc/geometry/ui/schematic_windows.h"
#include "framecalc/results/ui/envelope_combinations.h"
#include "framecalc/results/ui/result_window_ids.h"

namespace framecalc::results::komb {

// What the three bar windows share: message 1127, activation and keys.
class TOknoKombPr : public geometry::TOknoSchPr {
  Q_OBJECT

 public:
  TOknoKombPr(QWidget* owner, const std::string& caption);
  double BaseScale = 0;
  bool ShowValues = false;
  void ModelChanged(std::intptr_t flags);
  void UpdateData() override;
  void MdiActivate(bool active) override;
  void CharMessage(std::intptr_t ch, std::intptr_t keyData) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

  virtual void ComputeScale() {}
  virtual double* Multiplier() { return nullptr; }
  virtual void Search() = 0;
  virtual void Options() = 0;
  virtual void OpenBarDialog(int /*bar*/, double /*x*/, int /*side*/) {}
  virtual const char* Palette() const = 0;
  virtual int HelpContext() const = 0;
  virtual bool HasValuesCommand() const { return false; }

 private:
  geometry::GeometryMenuItems menu_;
};

}  // namespace framecalc::results::komb

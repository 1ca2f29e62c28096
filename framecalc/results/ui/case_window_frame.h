#pragma once
// The frame the four per-load-case result windows share: the refresh
// protocol of message 1127, the keys, the search, options and activation.
#include <cstdint>
#include <string>

#include "framecalc/geometry/ui/geometry_window_frame.h"
#include "framecalc/geometry/ui/schematic_windows.h"
#include "framecalc/results/ui/result_window_ids.h"

namespace framecalc::results {

// What the four windows share: the refresh protocol of message 1127, the
// keys, the search, options and activation. Each window names its
// multiplier, palette, help context, panel and dialogs.
class TOknoWynikPr : public geometry::TOknoSchPr {
  Q_OBJECT

 public:
  TOknoWynikPr(QWidget* owner, const std::string& caption);

  bool ShowValues = false;
  double BaseScale = 0;

  // Message 1127.
  void ModelChanged(std::intptr_t flags);
  void UpdateData() override;
  void MdiActivate(bool active) override;
  void CharMessage(std::intptr_t ch, std::intptr_t keyData) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

  virtual double& Multiplier() = 0;
  virtual void ComputeScale() = 0;
  virtual void Search() = 0;
  virtual void Options() = 0;
  virtual void OpenBarDialog(int bar, double x, int side) = 0;
  virtual const char* Palette() const = 0;
  virtual int HelpContext() const = 0;
  virtual bool HasValuesCommand() const { return false; }
  // The search captions and the information box of a partial bar group.
  bool ConfirmGroupSearch(const char* caption);

 private:
  geometry::GeometryMenuItems menu_;
};

}  // namespace framecalc::results

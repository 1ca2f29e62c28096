#pragma once
// The frame every bar result window stands on, per load case and for the
// envelopes alike: the refresh protocol of message 1127, the keys, the
// search, options and activation. Each window names its multiplier,
// palette, help context, panel and dialogs; its source tells where the
// results come from.
#include <cstdint>
#include <string>

#include "framecalc/geometry/ui/geometry_window_frame.h"
#include "framecalc/geometry/ui/schematic_windows.h"
#include "framecalc/results/ui/result_source.h"
#include "framecalc/results/ui/result_window_ids.h"

namespace framecalc::results {

class TResultBarFrame : public geometry::TOknoSchPr {
  Q_OBJECT

 public:
  TResultBarFrame(QWidget* owner, const std::string& caption, const TResultSource& source);

  bool ShowValues = false;
  double BaseScale = 0;

  // Message 1127.
  void ModelChanged(std::intptr_t flags);
  void UpdateData() override;
  void MdiActivate(bool active) override;
  void CharMessage(std::intptr_t ch, std::intptr_t keyData) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

  // The scale multiplier of keys '<' and '>'; none for a window without.
  virtual double* Multiplier() { return nullptr; }
  virtual void ComputeScale() {}
  virtual void Search() = 0;
  virtual void Options() = 0;
  virtual void OpenBarDialog(int /*bar*/, double /*x*/, int /*side*/) {}
  virtual const char* Palette() const = 0;
  virtual int HelpContext() const = 0;
  virtual bool HasValuesCommand() const { return false; }
  // The search captions and the information box of a partial bar group.
  bool ConfirmGroupSearch(const char* caption);

 private:
  // The display items of the menu "ParametersMenu".
  void AddMenuItems();

  const TResultSource& source_;
  geometry::GeometryMenuItems menu_;
};

}  // namespace framecalc::results

#pragma once
// The frame of the node result windows, per load case and for the
// envelopes alike: the refresh protocol of message 1127, the keys and
// activation. Each window names its palette, help context, search and node
// dialog; its source tells where the results come from.
#include <cstdint>
#include <string>

#include "framecalc/geometry/ui/geometry_window_frame.h"
#include "framecalc/geometry/ui/schematic_windows.h"
#include "framecalc/results/ui/result_source.h"
#include "framecalc/results/ui/result_window_ids.h"

namespace framecalc::results {

class TResultNodeFrame : public geometry::TOknoSchWz {
  Q_OBJECT

 public:
  TResultNodeFrame(QWidget* owner, const std::string& caption, const TResultSource& source);

  // Message 1127.
  void ModelChanged(std::intptr_t flags);
  void MdiActivate(bool active) override;
  void CharMessage(std::intptr_t ch, std::intptr_t keyData) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

  // The scale multiplier of keys '<' and '>'; none for a window without.
  virtual double* Multiplier() { return nullptr; }
  virtual void Search() = 0;
  virtual void OpenNodeDialog(int node) = 0;
  virtual const char* Palette() const = 0;
  virtual int HelpContext() const = 0;
  // The state of the values command; the windows of the active set have it.
  virtual bool ValuesShown() const { return false; }

 private:
  const TResultSource& source_;
  geometry::GeometryMenuItems menu_;
};

}  // namespace framecalc::results

#pragma once
// The window of the support reactions of the active load set.
#include <cstdint>
#include <string>

#include "framecalc/results/ui/result_node_frame.h"
#include "framecalc/results/ui/result_window_ids.h"

namespace framecalc::results {

// Node picking: the reactions and the results of a node.
class TOknoReak : public TResultNodeFrame {
  Q_OBJECT

 public:
  explicit TOknoReak(QWidget* owner);
  bool ShowValues = true;
  double BaseScale = 0;
  void UpdateData() override;
  void PaintWindow(platform::Dc& dc) override;
  sections::TStatusL* CreateStatusPanel() override;
  double* Multiplier() override;
  // The node with the largest displacement becomes current; its dialog opens.
  void Search() override;
  void Options();
  void OpenNodeDialog(int node) override;
  const char* Palette() const override { return "Toolbar_RN"; }
  int HelpContext() const override { return kCmResultReactions; }
  bool ValuesShown() const override { return ShowValues; }
};

}  // namespace framecalc::results

#pragma once
// The dialog of a node's reactions and displacements.
#include <cstdint>
#include <string>

#include "framecalc/kernel/ui/res_dialog.h"
#include "framecalc/results/ui/case_node_sketch.h"

namespace framecalc::results {

class TDialogWezla : public kernel::TResDialog {
  Q_OBJECT

 public:
  TDialogWezla(QWidget* owner, int node);
  int Node;
  TRysWezla* Sketch;
  void Refresh();
  void ItemCommand(int id, int notifyCode) override;

 protected:
  void SetupWindow() override;
};

}  // namespace framecalc::results

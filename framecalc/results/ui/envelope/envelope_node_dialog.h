#pragma once
// The envelope dialog of a node: displacements and reactions with the
// combinations that govern them.
#include <cstdint>
#include <string>

#include "framecalc/kernel/ui/res_dialog.h"
#include "framecalc/results/ui/envelope/envelope_combinations.h"

namespace framecalc::results::envelope {

class TDialogWezla : public kernel::TResDialog {
  Q_OBJECT

 public:
  TDialogWezla(QWidget* owner, int node);
  int Node;
  int Quantity = 0;
  void Refresh(bool full);
  void ItemCommand(int id, int notifyCode) override;

 protected:
  void SetupWindow() override;
};

}  // namespace framecalc::results::envelope

/*
 * A thin specialisation of the result node frame. It adds no data of its own and only fills in the
 * frame's virtual functions; the state they work on, such as the current node, is inherited.
 */
#pragma once
// The window of the reactions and node displacements over all
// combinations.
#include <cstdint>
#include <string>

#include "framecalc/results/ui/envelope/envelope_combinations.h"
#include "framecalc/results/ui/result_node_frame.h"
#include "framecalc/results/ui/result_window_ids.h"

namespace framecalc::results::envelope {

class TOknoReakK : public TResultNodeFrame {
  Q_OBJECT

 public:
  explicit TOknoReakK(QWidget* owner);
  void UpdateData() override;
  sections::TStatusL* CreateStatusPanel() override;
  void Search() override;
  void OpenNodeDialog(int node) override;
  const char* Palette() const override { return "Toolbar_RNK"; }
  int HelpContext() const override { return 10530; }
};

}  // namespace framecalc::results::envelope

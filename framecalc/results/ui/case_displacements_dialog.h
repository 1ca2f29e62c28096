/*
 * The dialog adapts the shared bar dialog to displacements by overriding two hooks, the refresh of
 * its items and the handling of item commands.
 */
#pragma once
// The displacements dialog of one bar.
#include <cstdint>
#include <string>

#include "framecalc/geometry/ui/bar_drawings.h"
#include "framecalc/results/ui/result_window_ids.h"

namespace framecalc::results {

class TDialogPrzemPr : public geometry::TDialogPretaZ {
  Q_OBJECT

 public:
  TDialogPrzemPr(QWidget* owner, int bar);
  void Refresh(std::intptr_t w, std::intptr_t bits) override;
  void ItemCommand(int id, int notifyCode) override;
};

}  // namespace framecalc::results

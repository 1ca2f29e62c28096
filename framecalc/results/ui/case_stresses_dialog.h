#pragma once
// The stresses dialog of one bar: forces, stresses and ratios at the cursor.
#include <cstdint>
#include <string>

#include "framecalc/geometry/ui/bar_drawings.h"
#include "framecalc/results/ui/case_section_stress_view.h"
#include "framecalc/results/ui/result_window_ids.h"

namespace framecalc::results {

// The section view's material on the dialog's button: its number, " - "
// and its name.
std::string ViewMaterialText(int number);

class TDialogNaprezPr : public geometry::TDialogPretaZ {
  Q_OBJECT

 public:
  TDialogNaprezPr(QWidget* owner, int bar, double x, int side);
  TRysPrzekNap* SectionView;
  int& ViewMaterial() { return SectionView->Material; }
  void Refresh(std::intptr_t w, std::intptr_t bits) override;
  void ItemCommand(int id, int notifyCode) override;

 protected:
  void SetupWindow() override;
};

}  // namespace framecalc::results

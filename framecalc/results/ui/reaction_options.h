#pragma once
// The display options of the result windows and of the loads window: one
// transfer record that a window fills from its own settings, runs the
// dialog on, and takes back from only when the dialog ends with OK.
#include <string>

#include "framecalc/kernel/ui/res_dialog.h"

namespace framecalc::results {

inline constexpr int kTemplateScaleOptions = 5309;

struct TParametryOpcji {
  double Scale = 1.0;             // the multiplier of the diagram scale
  std::string BarGroup = "1-n";  // bars searched for extremes
  bool GlobalSides = true;
  int ForceKind = 0;              // 0 moments, 1 shear, 2 axial
  double StressLevel = 1.0;
};
TParametryOpcji& ParametryOpcji();

// The scale of the diagram (edit 116, 0.01 to 100).
class TParamReak : public kernel::TResDialog {
  Q_OBJECT

 public:
  TParamReak(QWidget* owner, int resource = kTemplateScaleOptions);

 protected:
  void SetupWindow() override;
  void OkCommand() override;
};

}  // namespace framecalc::results

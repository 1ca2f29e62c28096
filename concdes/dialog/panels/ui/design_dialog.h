#pragma once
// The design dialog as the run opens it, with the windows of the check
// panels: modal, or handed to `Script` (tests) which plays the user and
// closes it.
#include <functional>

#include "concdes/dialog/ui/dialog_zelbet.h"
#include "designshell/ui/printview_binding.h"

namespace concdes {

class ZelbetDesignDialog final : public rcdesign::DesignDialog {
 public:
  void Show(rcdesign::ZelbetRun& run, const rcdesign::DesignDialogArgs& args) override;
  std::function<void(TDialogZelbet& dialog)> Script;
  // Panel 2's settings, kept from one design of the run to the next.
  MainReinforcementSettings MainReinforcement;
  // The program's printview, bound at start; the dialog previews through it.
  designshell::TPrintviewBinding Printview;
};

}  // namespace concdes

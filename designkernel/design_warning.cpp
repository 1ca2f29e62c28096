#include "designkernel/design_warning.h"

#include "framecalc/kernel/message_box.h"

namespace designkernel {



void WarnWallSlenderness(DesignWarningGate& warnings) {
  if (!warnings.Pass()) return;
  framecalc::kernel::AppMessageBox(kWallSlendernessText, framecalc::kernel::kMbOk | framecalc::kernel::kMbIconError);
}

void WarnMemberSlenderness(DesignWarningGate& warnings) {
  if (!warnings.Pass()) return;
  // The other warning is captioned with the application title; this box
  // has a caption of its own.
  framecalc::kernel::ShowMessageBox(kMemberSlendernessCaption, kMemberSlendernessText,
                                    framecalc::kernel::kMbOk | framecalc::kernel::kMbIconWarning);
}


}  // namespace designkernel

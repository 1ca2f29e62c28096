#include "jointdes/kernel/design_warning.h"

#include "framecalc/kernel/message_box.h"
#include "jointdes/kernel/notifier.h"

namespace jointdes {

DesignWarningGate& DesignWarnings() {
  static DesignWarningGate gate;
  return gate;
}

void ResetDesignWarnings() { DesignWarnings() = DesignWarningGate(); }

void WarnWallSlenderness() {
  if (!DesignWarnings().Pass()) return;
  CurrentNotifier().Notify(kWallSlendernessText, framecalc::kernel::kMbOk | framecalc::kernel::kMbIconError);
}

void WarnMemberSlenderness() {
  if (!DesignWarnings().Pass()) return;
  // The notifier captions its boxes with the application title; this box
  // has a caption of its own.
  framecalc::kernel::ShowMessageBox(kMemberSlendernessCaption, kMemberSlendernessText,
                                    framecalc::kernel::kMbOk | framecalc::kernel::kMbIconWarning);
}

}  // namespace jointdes

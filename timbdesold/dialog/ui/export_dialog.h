#pragma once
// The joint drawing's export goes through the design programs' shared
// export dialog, built from timbdesold's template.
#include "designkernel/ui/export_dialog.h"

namespace timbdesold {

inline constexpr int kExportDialogTemplate = 9005;

}  // namespace timbdesold

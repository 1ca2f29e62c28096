#pragma once
// The connection sketch's export goes through the design programs' shared
// export dialog, built from jointdes's template.
#include "designkernel/ui/export_dialog.h"

namespace jointdes {

inline constexpr int kExportDialogTemplate = 10005;

}  // namespace jointdes

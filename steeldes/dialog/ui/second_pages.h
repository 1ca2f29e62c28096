#pragma once
// The member resistance pages of the design dialog: compression (6),
// lateral-torsional buckling (7), bending (8), compression with bending
// (9), shear (10), bending with shear (11), the web checks (12, 13) and
// serviceability (14). Their texts and input rules are in
// resistance_page_texts.
#include <memory>

#include "steeldes/dialog/ui/check_pages.h"

namespace steeldes {

// Page n with its own controls, or null when page n has none here.
std::unique_ptr<designpages::TDialogWew> CreateSecondPage(TDialogStal& dialog, int n);

}  // namespace steeldes

#pragma once
// The check pages with their own controls among the first pages of the
// design dialog: tension (4), buckling lengths (5) and the connectors of a
// built-up member (15). Their texts and input rules are in check_page_texts.
#include <memory>

#include "steeldes/dialog/ui/check_pages.h"

namespace steeldes {

// Page n with its own controls, or null when page n has none here.
std::unique_ptr<designpages::TDialogWew> CreateFirstPage(TDialogStal& dialog, int n);

}  // namespace steeldes

#pragma once
// Puts the design dialog's cursor at a position of its own (0.37 of the
// member, side 1) and gives the design a new count of design sections, so no
// design section lies at the cursor; returns the position.
#include "concdes/dialog/dialog_rules.h"
#include "concdes/dialog/ui/dialog_zelbet.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "rcdesign/model/design_context.h"

namespace concdes::testing {

inline double MoveCursorOffTheDesignSections(TDialogZelbet& d) {
  rcdesign::DesignContext& c = d.Member().Design;
  const double length = c.Member.Length;
  const double x = 0.37 * length;
  d.MoveCursor(x, 1);
  d.Choices.Options = [](rcdesign::ZelbetRecord&, rcdesign::DesignOptionsRec& o) {
    o.DesignSectionCount = o.DesignSectionCount == 11 ? 13 : 11;
    return true;
  };
  d.ItemCommand(kItemOptions, framecalc::kernel::kBnClicked);
  return x;
}

}  // namespace concdes::testing

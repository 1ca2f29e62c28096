/*
 * Place creates a control, tags it with the id that panels later use to address it, and positions
 * it; the other helpers fix the control type and default height for one kind of item.
 */
#pragma once
// The check panels' controls, laid out in dialog units below the panel's
// title: the panels of the 1984-code dialog build them in code.
#include <string_view>

#include "concdesold/dialog/ui/dialog_zelbet84.h"
#include "framecalc/kernel/ui/kit_buttons.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/ui/kit_lists.h"
#include "framecalc/kernel/ui/kit_statics.h"

namespace concdesold {

template <class T>
T* Place(TDialogWew84& panel, int id, int x, int y, int w, int h, std::string_view text = {}) {
  // The panel becomes the control's parent and deletes it, so callers must not delete the returned
  // pointer.
  auto* c = new T(&panel);
  c->SetTag(id);
  c->SetText(text);
  c->setGeometry(panel.DialogUnits(x), panel.DialogUnits(y), panel.DialogUnits(w), panel.DialogUnits(h));
  // Qt keeps a child added to an already visible parent hidden until it is shown.
  c->show();
  return c;
}
// Labels that are never addressed share the tag -1.
inline void Label(TDialogWew84& p, int x, int y, int w, std::string_view text, int id = -1, int h = 8) {
  Place<framecalc::kernel::TStaticTextWS>(p, id, x, y, w, h, text);
}
inline void Value(TDialogWew84& p, int id, int x, int y, int w, int h = 8) {
  Place<framecalc::kernel::TStaticTextWS>(p, id, x, y, w, h);
}
inline void Edit(TDialogWew84& p, int id, int x, int y, int w) { Place<framecalc::kernel::TEditV>(p, id, x, y, w, 12); }
inline framecalc::kernel::TComboBoxWS* Combo(TDialogWew84& p, int id, int x, int y, int w) {
  return Place<framecalc::kernel::TComboBoxWS>(p, id, x, y, w, 12);
}
inline void Radio(TDialogWew84& p, int id, int x, int y, int w, std::string_view text) {
  Place<framecalc::kernel::TRadioButtonWS>(p, id, x, y, w, 10, text);
}

}  // namespace concdesold

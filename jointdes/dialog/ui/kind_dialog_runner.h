#pragma once
// The main dialog's runner of a kind's own dialogs: for a connection of
// type C, item 310 shows the input dialog, item 320 the results dialog,
// both modal over the main dialog; a connection of another type shows none.
#include <type_traits>

#include "jointdes/dialog/kind_items.h"
#include "jointdes/dialog/ui/main_dialog.h"

namespace jointdes {

template <class C, class InputDialog, class ResultsDialog>
KindDialogRunner KindDialogPair() {
  return [](TDialogGL& owner, TPolacz0& connection, int item) {
    auto* c = dynamic_cast<C*>(&connection);
    if (c == nullptr) return;
    if (item == dialog::kItemInputDialog) {
      InputDialog dialog(&owner, *c, owner.Context());
      dialog.exec();
    } else if (item == dialog::kItemResultsDialog) {
      // Results that read the run's context (the supporting steel) take it.
      if constexpr (std::is_constructible_v<ResultsDialog, QWidget*, C&, KindContext&>) {
        ResultsDialog dialog(&owner, *c, owner.Context());
        dialog.exec();
      } else {
        ResultsDialog dialog(&owner, *c);
        dialog.exec();
      }
    }
  };
}

// The main dialog's item hooks for a connection of type C: `prepare(c,
// dialog)` and `command(c, dialog, item)`; a connection of another type
// shows the items of kind 0 and handles no click.
template <class C, class Prepare, class Command>
KindItemHooks KindItemsOf(Prepare prepare, Command command) {
  return {[prepare](TPolacz0& connection, ConnectionDialog& dialog) {
            if (auto* c = dynamic_cast<C*>(&connection)) {
              prepare(*c, dialog);
            } else {
              PrepareConnectionItems(dialog);
            }
          },
          [command](TPolacz0& connection, ConnectionDialog& dialog, int item) {
            if (auto* c = dynamic_cast<C*>(&connection)) command(*c, dialog, item);
          }};
}

// The click of a kind whose items are only its dialogs' buttons.
inline void RunKindDialogItems(TPolacz0& connection, ConnectionDialog& dialog, int item) {
  dialog::RunKindDialogItem(connection, dialog, item);
}

}  // namespace jointdes

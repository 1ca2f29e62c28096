#pragma once
// The main dialog's runner of a kind's own dialogs: for a connection of
// type C, item 310 shows the input dialog, item 320 the results dialog,
// both modal over the main dialog; a connection of another type shows none.
#include "jointdes/dialog/ui/main_dialog.h"
#include "jointdes/checks/end_connection.h"

namespace jointdes {

template <class C, class InputDialog, class ResultsDialog>
KindDialogRunner KindDialogPair() {
  return [](TDialogGL& owner, TPolacz0& connection, int item) {
    auto* c = dynamic_cast<C*>(&connection);
    if (c == nullptr) return;
    if (item == checks::kItemInputDialog) {
      InputDialog dialog(&owner, *c);
      dialog.exec();
    } else if (item == checks::kItemResultsDialog) {
      ResultsDialog dialog(&owner, *c);
      dialog.exec();
    }
  };
}

}  // namespace jointdes

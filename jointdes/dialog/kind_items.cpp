/*
 * Sets up the main dialog's items for each connection kind and answers clicks on them. A Prepare
 * function runs the common PrepareConnectionItems first and then sets the kind's own items, so the
 * later calls have the last word on those. The two command functions turn over a flag of the
 * connection on item 302 and pass other items to RunKindDialogItem. After a change the connection
 * is calculated before the dialog is refreshed, so the refresh comes when the new results are in
 * place.
 */
#include "jointdes/dialog/kind_items.h"

#include <cmath>

#include "framecalc/kernel/resource_text.h"
#include "jointdes/checks/angle_cleat.h"
#include "jointdes/checks/end_connection.h"

namespace jointdes::dialog {

namespace fk = framecalc::kernel;

namespace {

// The buttons of the kind's dialogs and an offset the user may set.
void PrepareButtonsAndOffset(ConnectionDialog& dialog) {
  PrepareConnectionItems(dialog);
  ShowKindDialogButtons(dialog);
  dialog.EnableItem(kItemOffset, true);
}

// The column bases name item 302 as the end connections do but hide it.
void PrepareColumnBaseCommon(ConnectionDialog& dialog) {
  PrepareConnectionItems(dialog);
  dialog.SetItemText(kItemOption, fk::LoadResText(kTextBisector));
  dialog.ShowItem(kItemOption, false);
  ShowKindDialogButtons(dialog);
}

}  // namespace

void ShowKindDialogButtons(ConnectionDialog& dialog) {
  dialog.ShowItem(kItemInputDialog, true);
  dialog.ShowItem(kItemResultsDialog, true);
  dialog.ShowItem(kItemForcesDialog, true);
}

void RunKindDialogItem(TPolacz0& connection, ConnectionDialog& dialog, int item) {
  // Item 330 has a button from ShowKindDialogButtons but is not run here: it leaves at this test
  // like an unknown item.
  if (item != kItemInputDialog && item != kItemResultsDialog) return;
  dialog.RunKindDialog(connection, item);
  // The results dialog needs no new calculation or refresh, so item 320 is done at this point.
  if (item == kItemInputDialog) {
    connection.Calculate(dialog.Context());
    dialog.Refresh();
  }
}

void PrepareEndItems(const checks::TEndConnection& c, ConnectionDialog& dialog) {
  PrepareConnectionItems(dialog);
  dialog.SetItemText(kItemOption, fk::LoadResText(kTextBisector));
  dialog.ShowItem(kItemOption, true);
  dialog.CheckItem(kItemOption, c.Bisector != 0);
  // Both limits below take the angle's magnitude, so -150 counts as 150. At 150 the box can be
  // clicked; at 160 neither the box nor the offset is open; at 178 the box is locked, and the
  // offset is open if Bisector is already set.
  dialog.EnableItem(kItemOption, std::fabs(c.SupportAngle) <= 150);
  ShowKindDialogButtons(dialog);
  dialog.EnableItem(kItemOffset, c.Bisector != 0 && std::fabs(c.SupportAngle) > 176);
}

void EndItemCommand(checks::TEndConnection& c, ConnectionDialog& dialog, int item) {
  switch (item) {
    case kItemOption:
      // The box still shows its state from before the click.
      c.Bisector = dialog.IsItemChecked(kItemOption) ? 0 : 1;
      c.Calculate(dialog.Context());
      dialog.Refresh();
      dialog.PostDataChanged();
      break;
    default:
      RunKindDialogItem(c, dialog, item);
      break;
  }
}

void PrepareAngleCleatItems(const checks::TPolaczNKat& c, ConnectionDialog& dialog) {
  PrepareConnectionItems(dialog);
  dialog.SetItemText(kItemOption, fk::LoadResText(kTextToColumn));
  dialog.ShowItem(kItemOption, true);
  dialog.CheckItem(kItemOption, c.ToColumn != 0);
  ShowKindDialogButtons(dialog);
  // The calculation places the connection itself.
  dialog.EnableItem(kItemOffset, false);
}

void AngleCleatItemCommand(checks::TPolaczNKat& c, ConnectionDialog& dialog, int item) {
  switch (item) {
    case kItemOption:
      // The box still shows its state from before the click.
      c.ToColumn = dialog.IsItemChecked(kItemOption) ? 0 : 1;
      c.Calculate(dialog.Context());
      dialog.Refresh();
      dialog.PostDataChanged();
      break;
    default:
      RunKindDialogItem(c, dialog, item);
      break;
  }
}

// The connection is not read: the items come out the same whatever its data.
void PrepareStiffenerItems(const checks::TPolaczNZeb& /*c*/, ConnectionDialog& dialog) { PrepareButtonsAndOffset(dialog); }

void PrepareGussetItems(const checks::TPolaczBlWz& /*c*/, ConnectionDialog& dialog) { PrepareButtonsAndOffset(dialog); }

void PrepareColumnBaseItems(const checks::TPolaczPS& /*c*/, ConnectionDialog& dialog) {
  PrepareColumnBaseCommon(dialog);
  // Sets this column base apart from PrepareColumnBase1985Items, which does not touch item 321
  // itself.
  dialog.ShowItem(321, true);
  dialog.EnableItem(kItemOffset, true);
}

void PrepareColumnBase1985Items(const checks::TPolaczPSo& /*c*/, ConnectionDialog& dialog) {
  PrepareColumnBaseCommon(dialog);
  dialog.EnableItem(kItemOffset, true);
}

}  // namespace jointdes::dialog

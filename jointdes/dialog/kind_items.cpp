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
  checks::ShowKindDialogButtons(dialog);
  dialog.EnableItem(checks::kItemOffset, true);
}

// The column bases name item 302 as the end connections do but hide it.
void PrepareColumnBaseCommon(ConnectionDialog& dialog) {
  PrepareConnectionItems(dialog);
  dialog.SetItemText(checks::kItemOption, fk::LoadResText(checks::kTextBisector));
  dialog.ShowItem(checks::kItemOption, false);
  checks::ShowKindDialogButtons(dialog);
}

}  // namespace

void PrepareEndItems(const checks::TEndConnection& c, ConnectionDialog& dialog) {
  PrepareConnectionItems(dialog);
  dialog.SetItemText(checks::kItemOption, fk::LoadResText(checks::kTextBisector));
  dialog.ShowItem(checks::kItemOption, true);
  dialog.CheckItem(checks::kItemOption, c.Bisector != 0);
  dialog.EnableItem(checks::kItemOption, std::fabs(c.SupportAngle) <= 150);
  checks::ShowKindDialogButtons(dialog);
  dialog.EnableItem(checks::kItemOffset, c.Bisector != 0 && std::fabs(c.SupportAngle) > 176);
}

void EndItemCommand(checks::TEndConnection& c, ConnectionDialog& dialog, int item) {
  switch (item) {
    case checks::kItemOption:
      // The box still shows its state from before the click.
      c.Bisector = dialog.IsItemChecked(checks::kItemOption) ? 0 : 1;
      c.Calculate(dialog.Context());
      dialog.Refresh();
      dialog.PostDataChanged();
      break;
    default:
      checks::RunKindDialogItem(c, dialog, item);
      break;
  }
}

void PrepareAngleCleatItems(const checks::TPolaczNKat& c, ConnectionDialog& dialog) {
  PrepareConnectionItems(dialog);
  dialog.SetItemText(checks::kItemOption, fk::LoadResText(checks::kTextToColumn));
  dialog.ShowItem(checks::kItemOption, true);
  dialog.CheckItem(checks::kItemOption, c.ToColumn != 0);
  checks::ShowKindDialogButtons(dialog);
  // The calculation places the connection itself.
  dialog.EnableItem(checks::kItemOffset, false);
}

void AngleCleatItemCommand(checks::TPolaczNKat& c, ConnectionDialog& dialog, int item) {
  switch (item) {
    case checks::kItemOption:
      // The box still shows its state from before the click.
      c.ToColumn = dialog.IsItemChecked(checks::kItemOption) ? 0 : 1;
      c.Calculate(dialog.Context());
      dialog.Refresh();
      dialog.PostDataChanged();
      break;
    default:
      checks::RunKindDialogItem(c, dialog, item);
      break;
  }
}

void PrepareStiffenerItems(const checks::TPolaczNZeb& /*c*/, ConnectionDialog& dialog) { PrepareButtonsAndOffset(dialog); }

void PrepareGussetItems(const checks::TPolaczBlWz& /*c*/, ConnectionDialog& dialog) { PrepareButtonsAndOffset(dialog); }

void PrepareColumnBaseItems(const checks::TPolaczPS& /*c*/, ConnectionDialog& dialog) {
  PrepareColumnBaseCommon(dialog);
  dialog.ShowItem(321, true);
  dialog.EnableItem(checks::kItemOffset, true);
}

void PrepareColumnBase1985Items(const checks::TPolaczPSo& /*c*/, ConnectionDialog& dialog) {
  PrepareColumnBaseCommon(dialog);
  dialog.EnableItem(checks::kItemOffset, true);
}

}  // namespace jointdes::dialog

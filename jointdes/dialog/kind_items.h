#pragma once
// What the main dialog shows of each kind on its items 201..399 and what a
// click on one of them does, decided without a widget: the kinds'
// calculation classes know nothing of the main dialog's items.
#include <cstdint>

#include "jointdes/model/connection_base.h"

namespace jointdes::checks {
class TEndConnection;
class TPolaczNKat;
class TPolaczNZeb;
class TPolaczBlWz;
class TPolaczPS;
class TPolaczPSo;
}  // namespace jointdes::checks

namespace jointdes::dialog {

// Items and texts of the main dialog that the kinds use.
inline constexpr std::uint16_t kTextBisector = 920;  // "Dwusieczna kąta"
inline constexpr std::uint16_t kTextToColumn = 921;  // "Do słupa"
inline constexpr int kItemOffset = 110;
inline constexpr int kItemOption = 302;
inline constexpr int kItemInputDialog = 310;
inline constexpr int kItemResultsDialog = 320;
inline constexpr int kItemForcesDialog = 330;

// Shows the buttons of the kind's input (310), results (320) and forces
// (330) dialogs.
void ShowKindDialogButtons(ConnectionDialog& dialog);
// Items 310 and 320: the kind's input dialog, after which the connection is
// calculated again and the main dialog refreshed, or its results dialog.
// Any other item is left alone.
void RunKindDialogItem(TPolacz0& connection, ConnectionDialog& dialog, int item);

// Item 302 "Dwusieczna kąta" and the buttons of the kind's dialogs; a click
// on 302 turns the bisector over and calculates again.
void PrepareEndItems(const checks::TEndConnection& c, ConnectionDialog& dialog);
void EndItemCommand(checks::TEndConnection& c, ConnectionDialog& dialog, int item);

// Item 302 "Do słupa" and the buttons; the calculation places the
// connection, so the offset stays disabled.
void PrepareAngleCleatItems(const checks::TPolaczNKat& c, ConnectionDialog& dialog);
void AngleCleatItemCommand(checks::TPolaczNKat& c, ConnectionDialog& dialog, int item);

// The buttons of the kind's dialogs and the offset; the column base of
// kind 7 shows item 321 too.
void PrepareStiffenerItems(const checks::TPolaczNZeb& c, ConnectionDialog& dialog);
void PrepareGussetItems(const checks::TPolaczBlWz& c, ConnectionDialog& dialog);
void PrepareColumnBaseItems(const checks::TPolaczPS& c, ConnectionDialog& dialog);
void PrepareColumnBase1985Items(const checks::TPolaczPSo& c, ConnectionDialog& dialog);

}  // namespace jointdes::dialog

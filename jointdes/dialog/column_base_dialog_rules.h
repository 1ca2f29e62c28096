#pragma once
// What the input dialogs of the column bases (kind 7 and kind 6) decide
// without a widget: the texts and enabled states of the opening, what each
// control's command stores, and the read-back on "ZAMKNIJ" with its change
// test. The dialogs hand their items over through KindDialogItems.
#include <optional>
#include <string>
#include <vector>

#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/dialog/end_dialog_rules.h"

namespace jointdes::dialog {

inline constexpr int kTemplateColumnBaseInput = 10700;
inline constexpr int kTemplateColumnBase1985Input = 10600;

// Items both kinds share (the plate's 100..102, 110, 420..422 and 1000, 2
// are the end connections' numbers).
inline constexpr int kItemTrapezT = 301;
inline constexpr int kItemVerticalH = 302;
inline constexpr int kItemRibT = 305;
inline constexpr int kItemWeldV = 430;
inline constexpr int kItemAnchorEdge = 201;
inline constexpr int kItemAnchorSpacing = 202;
inline constexpr int kItemAnchorsPerRow = 205;
inline constexpr int kItemAnchorPlateA1 = 222;
inline constexpr int kItemAnchorPlateT1 = 224;
inline constexpr int kItemChannelLabel = 210;
inline constexpr int kItemChannel = 211;
inline constexpr int kItemChannelSteel = 212;
inline constexpr int kItemConcrete = 500;
inline constexpr int kItemMachineCut = 601;
inline constexpr int kItemPinned = 602;
// Kind 7's own.
inline constexpr int kItemAnchorageLength = 203;
inline constexpr int kItemAnchorageGiven = 204;
inline constexpr int kItemAnchorPlateGiven = 226;
inline constexpr int kItemAnchorHook = 231;  // 231..233 by the anchor type
inline constexpr int kItemAnchorDiameter = 241;
inline constexpr int kItemAnchorSteel = 242;
inline constexpr int kItemSpreadC = 502;
inline constexpr int kItemSpreadE = 503;
inline constexpr int kItemGroutReinforced = 511;
inline constexpr int kItemKnownSpread = 512;
inline constexpr int kItemElastic = 610;
inline constexpr int kItemPlastic = 611;
// Kind 6's own.
inline constexpr int kItemAnchorIndex = 206;
inline constexpr int kItemFoundationH = 501;
inline constexpr int kItemFoundationL1 = 502;
inline constexpr int kItemFoundationB1 = 503;

// The anchors per row as typed: rounded half to even, then 1 or 2.
int ClampAnchorsPerRow(double typed);
// The hole of an anchor of diameter d.
double AnchorHoleFor(double d);
// Item 242's entries: "St3S", "18G2", the bolt classes 3.6 .. 12.9.
std::vector<std::string> AnchorSteelNames();
// Item 206's entries for the codes 6..27: F16 .. T80.
std::vector<std::string> AnchorTypeNames1985();

// Every field the dialogs edit or the record keeps, as plain numbers; two
// equal snapshots mean nothing to tell framecalc. Welds and strips are left out.
struct BaseInputSnapshot {
  std::vector<double> Values;
  std::vector<const void*> Pointers;
  std::string ChannelName;
  friend bool operator==(const BaseInputSnapshot&, const BaseInputSnapshot&) = default;
};
BaseInputSnapshot TakeBaseSnapshot(const checks::TPolaczPS& c);
BaseInputSnapshot TakeBaseSnapshot(const checks::TPolaczPSo& c);

// The rules of one kind; `Base` is TPolaczPS or TPolaczPSo.
template <class Base>
class ColumnBaseInputRules {
 public:
  ColumnBaseInputRules(Base& connection, KindDialogItems& items);
  ColumnBaseInputRules(const ColumnBaseInputRules&) = delete;
  ColumnBaseInputRules& operator=(const ColumnBaseInputRules&) = delete;

  // The texts, checks, lists and enabled states of the opening.
  void Setup();
  // A control's command; false when the rules do not act on it.
  bool Command(int id, int notifyCode);
  // "ZAMKNIJ": every control read back first, then the change test; true
  // when message 1127 was posted.
  bool Close();
  // The check run again; the 1998 base then shows the anchorage length and
  // the anchor plate's side the check worked out where the user gave none.
  void Refresh();

 private:
  // The command's parts: nothing when the item is not one of the part's.
  std::optional<bool> PlateCommand(int id, int notifyCode);
  std::optional<bool> AnchorCommand(int id, int notifyCode);
  bool KindCommand(int id, int notifyCode);
  void ShowNumber(int id, double value, int decimals = 0);
  void ShowWeldH();
  void ShowSpacingAndCount();
  void EnableAnchorRows();
  void EnableCountAndSpacing();
  void EnableFoundation();
  void AfterVertical();
  bool HasRibs() const;
  bool HasTrapez() const;

  Base& c_;
  KindDialogItems& items_;
  BaseInputSnapshot snapshot_;
};

extern template class ColumnBaseInputRules<checks::TPolaczPS>;
extern template class ColumnBaseInputRules<checks::TPolaczPSo>;

}  // namespace jointdes::dialog

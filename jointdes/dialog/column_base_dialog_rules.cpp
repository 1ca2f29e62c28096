/*
 * Ties the controls of the column base dialog to the connection being edited, for two kinds of
 * base with partly different fields. Construction takes a snapshot of the inputs, and Setup fills
 * the controls and sets which of them are enabled. Command then writes each finished edit into the
 * connection, recalculates and shows again what the recalculation may have moved. Close reads
 * controls back and compares a new snapshot with the first to decide whether to report a change.
 */
#include "jointdes/dialog/column_base_dialog_rules.h"

#include "framecalc/sections/profile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "jointdes/checks/column_base_anchors.h"
#include "jointdes/checks/column_base_common.h"

namespace jointdes::dialog {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;
using fk::FloatSign;
using fk::FloatToText;

namespace {

// Chooses between the kinds at compile time. Fields such as PlateA and PlateL exist in one type
// only, so code that touches them must sit under if constexpr; an ordinary if would not compile
// for the other type.
template <class Base>
constexpr bool kIs1998 = std::is_same_v<Base, checks::TPolaczPS>;

// Unlike ReadAbsolute this keeps the sign, which the anchor edge needs. The text is cut to the
// short read length before it is parsed.
double ReadSigned(const KindDialogItems& items, int id) {
  return fk::TextToFloat(std::string(fk::Utf8Prefix(items.ItemText(id), kShortRead)));
}

// Flattens the shared inputs into one list that is compared place by place. An input missing from
// the list can change without Close noticing. The assignment to Values replaces its content, so
// this must run before the kind's own fields are appended.
template <class Base>
void PushCommon(BaseInputSnapshot& s, const Base& c) {
  s.Values = {static_cast<double>(c.Kind), static_cast<double>(c.BarIndex), c.Offset, c.DrawnEnd, c.M1, c.V1, c.N1,
              c.PlateT, c.PlateB, c.TrapezT, c.TrapezH, c.TrapezLength, c.TrapezTopLength, c.RibT, c.RibLength, c.RibH,
              static_cast<double>(c.WeldHInMm), c.WeldH, c.WeldHFactor, c.WeldV, static_cast<double>(c.Pinned),
              static_cast<double>(c.MachineCut), static_cast<double>(c.AnchorsPerRow), c.AnchorHalfSpacing,
              c.AnchorEdge, c.AnchorPlateA1, c.AnchorPlateT1, c.GroutT};
  s.Pointers = {c.PlateSteel, c.ChannelSteel, c.Concrete};
  // The channel is reloaded in place when another is chosen: its record,
  // not its address, tells whether it changed.
  if (const fs::TProfil* u = c.Channel.get()) {
    s.ChannelName = u->FNazwa;
    s.Values.insert(s.Values.end(), {u->Fh, u->Fs, u->Fg, u->Ft, u->Fr});
  }
}

}  // namespace

// 1.5 gives 2, 2.5 gives 2, 0.4 gives 1 and 7 gives 2. NaN would slip past both comparisons, so
// callers have to reject it beforehand.
int ClampAnchorsPerRow(double typed) {
  const double n = std::nearbyint(typed);  // halves to even
  if (n < 1) return 1;
  if (n > 2) return 2;
  return static_cast<int>(n);
}

// The limits belong to the lower step: 14 gives 15, 16 gives 18, 24 gives 26 and 27 gives 30.
double AnchorHoleFor(double d) {
  if (d <= 14) return d + 1;
  if (d <= 24) return d + 2;
  return d + 3;
}

std::vector<std::string> AnchorSteelNames() {
  // High byte the number before the point, low byte the one after it.
  static constexpr std::uint16_t kClasses[] = {0x0306, 0x0406, 0x0408, 0x0506, 0x0508,
                                               0x0606, 0x0608, 0x0808, 0x0A09, 0x0C09};
  // A row of this list is what AnchorSteel stores, so the order is part of the data: St3S is 0,
  // 18G2 is 1, 3.6 is 2 and 12.9 is 11. For example, 0x0A09 splits into 10 and 9 and reads "10.9".
  std::vector<std::string> names{"St3S", "18G2"};
  for (std::uint16_t c : kClasses) names.push_back(std::to_string(c >> 8) + "." + std::to_string(c & 0xFF));
  return names;
}

std::vector<std::string> AnchorTypeNames1985() {
  std::vector<std::string> names;
  // Names follow the anchor codes without gaps, so row plus kFirstAnchorIndex gives the code back;
  // Setup and KindCommand both rely on it. The letter changes where the code reaches the plate and
  // the hammer range.
  for (int code = checks::kFirstAnchorIndex; code <= checks::kLastAnchorIndex; ++code) {
    const char letter = code < checks::kFirstPlateAnchor ? 'F' : code < checks::kFirstHammerAnchor ? 'P' : 'T';
    names.push_back(letter + std::to_string(static_cast<int>(designkernel::BoltDiameter(code))));
  }
  return names;
}

BaseInputSnapshot TakeBaseSnapshot(const checks::TPolaczPS& c) {
  BaseInputSnapshot s;
  PushCommon(s, c);
  // AnchorD and AnchorHoleD are not listed: the diameter command derives both from the row it
  // stores in AnchorDiameterIndex, so the index stands for them.
  s.Values.insert(s.Values.end(),
                  {c.PlateA, static_cast<double>(c.ElasticModel), static_cast<double>(c.AnchorType),
                   static_cast<double>(c.AnchorDiameterIndex), static_cast<double>(c.AnchorSteel), c.AnchorageLength,
                   c.SpreadC, c.SpreadE, static_cast<double>(c.GroutReinforced), static_cast<double>(c.KnownSpreadArea),
                   static_cast<double>(c.AnchorageLengthGiven), static_cast<double>(c.AnchorPlateGiven)});
  return s;
}

BaseInputSnapshot TakeBaseSnapshot(const checks::TPolaczPSo& c) {
  BaseInputSnapshot s;
  PushCommon(s, c);
  s.Values.insert(s.Values.end(), {c.PlateL, static_cast<double>(c.AnchorIndex), c.FoundationH, c.FoundationL1,
                                   c.FoundationB1});
  return s;
}

template <class Base>
ColumnBaseInputRules<Base>::ColumnBaseInputRules(Base& connection, KindDialogItems& items)
    : c_(connection), items_(items), snapshot_(TakeBaseSnapshot(connection)) {}

template <class Base>
void ColumnBaseInputRules<Base>::ShowNumber(int id, double value, int decimals) {
  items_.SetItemText(id, FloatToText(8, decimals, value));
}

template <class Base>
bool ColumnBaseInputRules<Base>::HasRibs() const {
  // One zero dimension is enough to mean no ribs: 10 × 0 × 200 gives 0. The commands here do not
  // write RibLength, and Close writes it only to clear it; the same holds for TrapezLength.
  return FloatSign(c_.RibT * c_.RibLength * c_.RibH) != 0;
}

template <class Base>
bool ColumnBaseInputRules<Base>::HasTrapez() const {
  return FloatSign(c_.TrapezT * c_.TrapezLength * c_.TrapezH) != 0;
}

template <class Base>
void ColumnBaseInputRules<Base>::ShowWeldH() {
  // One box serves two fields, the size in mm or the factor of the thickness, and WeldHInMm
  // decides which. The check box shows the opposite of that flag.
  if (c_.WeldHInMm != 0) {
    ShowNumber(kItemWeldSize, c_.WeldH);
    items_.SetItemText(kItemWeldUnit, "mm");
  } else {
    ShowNumber(kItemWeldSize, c_.WeldHFactor, 2);
    items_.SetItemText(kItemWeldUnit, "t");
  }
  items_.CheckItem(kItemWeldProportional, c_.WeldHInMm == 0);
}

template <class Base>
void ColumnBaseInputRules<Base>::ShowSpacingAndCount() {
  // The box shows the full distance between the anchors while the field holds half: 60 is shown as
  // 120, and the spacing command halves it again.
  ShowNumber(kItemAnchorSpacing, 2 * c_.AnchorHalfSpacing);
  ShowNumber(kItemAnchorsPerRow, c_.AnchorsPerRow);
}

template <class Base>
void ColumnBaseInputRules<Base>::EnableCountAndSpacing() {
  // The count is open only without verticals. The spacing needs two anchors and no trapeze plates,
  // or a pinned base, which opens it in either case and locks the edge instead. A fixed base with
  // trapeze plates therefore leaves just the edge to type.
  items_.EnableItem(kItemAnchorsPerRow, !HasRibs() && !HasTrapez());
  items_.EnableItem(kItemAnchorSpacing, (!HasTrapez() && c_.AnchorsPerRow >= 2) || c_.Pinned != 0);
  items_.EnableItem(kItemAnchorEdge, c_.Pinned == 0);
}

template <class Base>
void ColumnBaseInputRules<Base>::EnableAnchorRows() {
  bool plateRow = false;
  // A negative edge puts the anchors inside the column and calls for channels with any anchor
  // type; hammer anchors call for them whatever the edge.
  bool channels = c_.AnchorEdge < 0;
  if constexpr (kIs1998<Base>) {
    plateRow = c_.AnchorType == 1;
    channels = channels || c_.AnchorType == 2;
    for (int id = 221; id <= 226; ++id) items_.EnableItem(id, plateRow);
    // This follows the loop so that its narrower rule has the last word: a1 can be typed only for
    // a plate anchor whose size is given by the user.
    items_.EnableItem(kItemAnchorPlateA1, plateRow && c_.AnchorPlateGiven != 0);
    items_.EnableItem(kItemAnchorageLength, c_.AnchorageLengthGiven != 0);
  } else {
    // Codes from the first plate anchor up to just below the first hammer anchor, the same split
    // that gives the names their letter P.
    plateRow = c_.AnchorIndex >= checks::kFirstPlateAnchor && c_.AnchorIndex < checks::kFirstHammerAnchor;
    channels = channels || c_.AnchorIndex >= checks::kFirstHammerAnchor;
    for (int id = 221; id <= 225; ++id) items_.EnableItem(id, plateRow);
  }
  for (int id = kItemChannelLabel; id <= kItemChannelSteel; ++id) items_.EnableItem(id, channels);
}

template <class Base>
void ColumnBaseInputRules<Base>::EnableFoundation() {
  if constexpr (kIs1998<Base>) {
    items_.EnableItem(kItemKnownSpread, c_.GroutReinforced != 0);
    // The spread lengths need both switches. Clearing the reinforcement locks them even while the
    // known-spread box stays checked.
    const bool spreads = c_.GroutReinforced != 0 && c_.KnownSpreadArea != 0;
    items_.EnableItem(kItemSpreadC, spreads);
    items_.EnableItem(kItemSpreadE, spreads);
  }
}

template <class Base>
void ColumnBaseInputRules<Base>::Setup() {
  ShowNumber(kItemPlateT, c_.PlateT);
  if constexpr (kIs1998<Base>) {
    ShowNumber(kItemPlateH1, c_.PlateA);
  } else {
    ShowNumber(kItemPlateH1, c_.PlateL);
  }
  ShowNumber(kItemPlateH2, c_.PlateB);
  if constexpr (kIs1998<Base>) {
    // The lists are emptied first, so running Setup again does not double the rows.
    items_.ClearItemList(kItemAnchorDiameter);
    for (int i = 0; i < checks::kAnchorDiameterCount; ++i) {
      // Rows are added in index order, which lets the stored index select its row directly here
      // and in the steel list.
      items_.AddItem(kItemAnchorDiameter, FloatToText(8, 0, checks::AnchorDiameter(i)), i);
    }
    items_.SetItemSelection(kItemAnchorDiameter, c_.AnchorDiameterIndex);
    items_.ClearItemList(kItemAnchorSteel);
    int i = 0;
    for (const std::string& name : AnchorSteelNames()) items_.AddItem(kItemAnchorSteel, name, i++);
    items_.SetItemSelection(kItemAnchorSteel, c_.AnchorSteel);
    ShowNumber(kItemAnchorageLength, c_.AnchorageLength);
  } else {
    items_.ClearItemList(kItemAnchorIndex);
    int code = checks::kFirstAnchorIndex;
    for (const std::string& name : AnchorTypeNames1985()) items_.AddItem(kItemAnchorIndex, name, code++);
    // The items carry the anchor code but the selection goes by row, so the first code is
    // subtracted.
    items_.SetItemSelection(kItemAnchorIndex, c_.AnchorIndex - checks::kFirstAnchorIndex);
  }
  ShowNumber(kItemAnchorEdge, c_.AnchorEdge);
  ShowSpacingAndCount();
  EnableCountAndSpacing();
  FillMaterialList(items_, kItemChannelSteel, fs::kRodzajStal, c_.ChannelSteel);
  ShowNumber(kItemAnchorPlateA1, c_.AnchorPlateA1);
  ShowNumber(kItemAnchorPlateT1, c_.AnchorPlateT1);
  if constexpr (kIs1998<Base>) {
    items_.CheckItem(kItemAnchorPlateGiven, c_.AnchorPlateGiven != 0);
    items_.CheckItem(kItemAnchorageGiven, c_.AnchorageLengthGiven != 0);
  }
  EnableAnchorRows();
  ShowNumber(kItemTrapezT, c_.TrapezT);
  // Trapeze plates and ribs share one height box. It shows the trapeze height when those plates
  // have a thickness, otherwise the rib height.
  ShowNumber(kItemVerticalH, FloatSign(c_.TrapezT) != 0 ? double(c_.TrapezH) : double(c_.RibH));
  ShowNumber(kItemRibT, c_.RibT);
  ShowWeldH();
  ShowNumber(kItemWeldV, c_.WeldV);
  FillMaterialList(items_, kItemPlateSteel, fs::kRodzajStal, c_.PlateSteel);
  if constexpr (kIs1998<Base>) {
    FillMaterialList(items_, kItemConcrete, fs::kRodzajBeton, c_.Concrete);
    ShowNumber(kItemSpreadC, c_.SpreadC);
    ShowNumber(kItemSpreadE, c_.SpreadE);
    items_.CheckItem(kItemGroutReinforced, c_.GroutReinforced != 0);
    items_.CheckItem(kItemKnownSpread, c_.KnownSpreadArea != 0);
    EnableFoundation();
  } else {
    FillMaterialList(items_, kItemConcrete, fs::kRodzajBeton84, c_.Concrete);
    ShowNumber(kItemFoundationH, c_.FoundationH);
    ShowNumber(kItemFoundationL1, c_.FoundationL1);
    ShowNumber(kItemFoundationB1, c_.FoundationB1);
  }
  items_.CheckItem(kItemMachineCut, c_.MachineCut != 0);
  items_.CheckItem(kItemPinned, c_.Pinned != 0);
  // Pinned can be switched only while the rounded base moment is zero.
  items_.EnableItem(kItemPinned, FloatSign(checks::RoundBaseMoment(c_.M1)) == 0);
  if constexpr (kIs1998<Base>) {
    items_.CheckItem(kItemElastic, c_.ElasticModel != 0);
    items_.CheckItem(kItemPlastic, c_.ElasticModel == 0);
    // The three anchor type buttons have consecutive ids, so the type 0, 1 or 2 is the distance
    // from the first; KindCommand turns it back the same way.
    for (int t = 0; t < 3; ++t) items_.CheckItem(kItemAnchorHook + t, c_.AnchorType == t);
  }
}

template <class Base>
void ColumnBaseInputRules<Base>::Refresh() {
  // Recalculation may replace a length or plate size that the user has not given, so these two are
  // shown again. Given values are left as typed.
  items_.Recalculate();
  if constexpr (kIs1998<Base>) {
    if (c_.AnchorageLengthGiven == 0) ShowNumber(kItemAnchorageLength, c_.AnchorageLength);
    if (c_.AnchorPlateGiven == 0) ShowNumber(kItemAnchorPlateA1, c_.AnchorPlateA1);
  }
}

template <class Base>
void ColumnBaseInputRules<Base>::AfterVertical() {
  // The recalculation comes first because the count, spacing and vertical dimensions it leaves
  // decide what is shown and enabled next.
  Refresh();
  ShowSpacingAndCount();
  EnableCountAndSpacing();
  items_.ZoomFit();
}

template <class Base>
bool ColumnBaseInputRules<Base>::Command(int id, int notifyCode) {
  // An empty result means the item is not known to that group, and the next one is asked. False
  // means the item is known but this notification is of no interest, which ends the search as true
  // does.
  if (const std::optional<bool> done = PlateCommand(id, notifyCode)) return *done;
  if (const std::optional<bool> done = AnchorCommand(id, notifyCode)) return *done;
  return KindCommand(id, notifyCode);
}

// Materials, the plate, its verticals and the welds.
template <class Base>
std::optional<bool> ColumnBaseInputRules<Base>::PlateCommand(int id, int notifyCode) {
  const bool edit = notifyCode == kNotifyKillFocus;
  const bool select = notifyCode == kNotifySelChange;
  const bool click = notifyCode == kNotifyClicked;
  // The text is read when the lambda is called, after the notification has been tested, so an
  // ignored notification reads nothing.
  auto value = [&] { return ReadAbsolute(items_, id, kShortRead); };
  switch (id) {
    case kItemPlateSteel:
      if (!select) return false;
      StoreChosenMaterial(items_, id, fs::kRodzajStal, c_.PlateSteel);
      Refresh();
      return true;
    case kItemChannelSteel:
      if (!select) return false;
      StoreChosenMaterial(items_, id, fs::kRodzajStal, c_.ChannelSteel);
      Refresh();
      return true;
    case kItemConcrete:
      if (!select) return false;
      StoreChosenMaterial(items_, id, kIs1998<Base> ? fs::kRodzajBeton : fs::kRodzajBeton84, c_.Concrete);
      Refresh();
      return true;
    case kItemPlateT:
      if (!edit) return false;
      StoreReal48(c_.PlateT, value());
      Refresh();
      return true;
    case kItemPlateH1:
    case kItemPlateH2: {
      if (!edit) return false;
      // The pointer lets one store serve three fields; PlateA and PlateL cannot be named side by
      // side because each belongs to one kind.
      checks::Real48Value* field = &c_.PlateB;
      if (id == kItemPlateH1) {
        if constexpr (kIs1998<Base>) {
          field = &c_.PlateA;
        } else {
          field = &c_.PlateL;
        }
      }
      StoreReal48(*field, value());
      Refresh();
      if constexpr (kIs1998<Base>) {
        // The spread lengths are shown again after the recalculation, which may have changed them
        // along with the plate.
        ShowNumber(kItemSpreadC, c_.SpreadC);
        ShowNumber(kItemSpreadE, c_.SpreadE);
      }
      items_.ZoomFit();
      return true;
    }
    case kItemTrapezT: {
      if (!edit) return false;
      const double v = value();
      // Leaving the box without a change must not start a recalculation.
      if (v == double(c_.TrapezT)) return true;
      StoreReal48(c_.TrapezT, v);
      // New trapeze plates take over the height of existing ribs: with RibH 150 and no trapeze
      // height, TrapezH becomes 150. The rib command does the same the other way round.
      if (FloatSign(c_.TrapezH) == 0 && c_.RibH > 0) c_.TrapezH = c_.RibH;
      AfterVertical();
      return true;
    }
    case kItemRibT: {
      if (!edit) return false;
      const double v = value();
      if (v == double(c_.RibT)) return true;
      StoreReal48(c_.RibT, v);
      if (FloatSign(c_.RibH) == 0 && c_.TrapezH > 0) c_.RibH = c_.TrapezH;
      AfterVertical();
      return true;
    }
    case kItemVerticalH: {
      if (!edit) return false;
      const double v = value();
      // Both heights must match before the edit counts as unchanged. With TrapezH 200 and RibH
      // 150, confirming 200 still brings the ribs to 200.
      if (v == double(c_.TrapezH) && v == double(c_.RibH)) return true;
      StoreReal48(c_.TrapezH, v);
      StoreReal48(c_.RibH, v);
      AfterVertical();
      return true;
    }
    case kItemWeldSize:
      if (!edit) return false;
      (c_.WeldHInMm != 0 ? c_.WeldH : c_.WeldHFactor) = value();
      Refresh();
      items_.ZoomFit();
      return true;
    case kItemWeldProportional:
      if (!click) return false;
      c_.WeldHInMm = items_.IsItemChecked(id) ? 0 : 1;
      // The box must switch to the other field's number before it is read again; a size of 5 mm
      // left in it would be taken for a factor of 5.
      ShowWeldH();
      Refresh();
      items_.ZoomFit();
      return true;
    case kItemWeldV:
      if (!edit) return false;
      c_.WeldV = value();
      Refresh();
      return true;
    default:
      return std::nullopt;
  }
}

// The anchors, the machined end and the pinned base.
template <class Base>
std::optional<bool> ColumnBaseInputRules<Base>::AnchorCommand(int id, int notifyCode) {
  const bool edit = notifyCode == kNotifyKillFocus;
  const bool click = notifyCode == kNotifyClicked;
  auto value = [&] { return ReadAbsolute(items_, id, kShortRead); };
  switch (id) {
    case kItemAnchorsPerRow: {
      if (!edit) return false;
      const double typed = std::nearbyint(ReadSigned(items_, id));
      // The comparison is negated so that NaN fails it too, along with numbers beyond the int32
      // range.
      if (!(std::fabs(typed) <= std::numeric_limits<std::int32_t>::max())) return true;  // refused, kept
      // Kept to 1 or 2 before the comparison: the checks divide by the count.
      const int n = ClampAnchorsPerRow(typed);
      if (n == c_.AnchorsPerRow) {
        // The box is rewritten although nothing changed: with a count of 2, a typed 5 is clamped
        // to 2 and the box must not go on showing 5.
        ShowNumber(kItemAnchorsPerRow, c_.AnchorsPerRow);
        return true;
      }
      c_.AnchorsPerRow = n;
      Refresh();
      ShowSpacingAndCount();
      EnableCountAndSpacing();
      items_.Repaint();
      return true;
    }
    case kItemAnchorEdge: {
      if (!edit) return false;
      const double v = ReadSigned(items_, id);
      if (v == c_.AnchorEdge) return true;
      c_.AnchorEdge = v;  // signed: a negative edge puts the anchors inside the column
      // Crossing zero changes whether channels are needed, so their items are switched together
      // with the edge.
      EnableAnchorRows();
      Refresh();
      ShowSpacingAndCount();
      items_.Repaint();
      return true;
    }
    case kItemAnchorSpacing: {
      if (!edit) return false;
      const double v = value();
      if (v == 2 * c_.AnchorHalfSpacing) return true;
      // Stored as half the typed distance: 120 becomes 60.
      c_.AnchorHalfSpacing = v / 2;
      Refresh();
      items_.Repaint();
      return true;
    }
    case kItemAnchorPlateA1:
    case kItemAnchorPlateT1:
      if (!edit) return false;
      (id == kItemAnchorPlateA1 ? c_.AnchorPlateA1 : c_.AnchorPlateT1) = value();
      Refresh();
      return true;
    case kItemMachineCut:
      if (!click) return false;
      c_.MachineCut = items_.IsItemChecked(id) ? 1 : 0;
      Refresh();
      return true;
    case kItemPinned:
      if (!click) return false;
      c_.Pinned = items_.IsItemChecked(id) ? 1 : 0;
      Refresh();
      // Pinning locks the edge box, so it is refreshed to show the edge the recalculation left.
      if constexpr (kIs1998<Base>) ShowNumber(kItemAnchorEdge, c_.AnchorEdge);
      ShowSpacingAndCount();
      EnableCountAndSpacing();
      items_.Repaint();
      return true;
    default:
      return std::nullopt;
  }
}

// The items of one kind only.
template <class Base>
bool ColumnBaseInputRules<Base>::KindCommand(int id, int notifyCode) {
  const bool edit = notifyCode == kNotifyKillFocus;
  const bool select = notifyCode == kNotifySelChange;
  const bool click = notifyCode == kNotifyClicked;
  auto value = [&] { return ReadAbsolute(items_, id, kShortRead); };
  if constexpr (kIs1998<Base>) {
    switch (id) {
      case kItemAnchorHook:
      case kItemAnchorHook + 1:
      case kItemAnchorHook + 2:
        if (!click) return false;
        c_.AnchorType = static_cast<std::uint8_t>(id - kItemAnchorHook);
        EnableAnchorRows();
        Refresh();
        return true;
      case kItemAnchorDiameter: {
        if (!select) return false;
        const int row = items_.ItemSelection(id);
        // A negative row means nothing is selected; the connection keeps its anchor.
        if (row < 0 || row >= checks::kAnchorDiameterCount) return true;
        c_.AnchorDiameterIndex = static_cast<std::uint16_t>(row);
        c_.AnchorD = checks::AnchorDiameter(row);
        c_.AnchorHoleD = AnchorHoleFor(c_.AnchorD);
        const double fck = c_.Concrete != nullptr ? c_.Concrete->FFck : 0;
        // The base length is scaled by the concrete strength: fck 12 leaves it as it is and fck 48
        // halves it. Without a concrete or with zero strength the old length stays. A length
        // marked as given is replaced as well.
        if (fck > 0) c_.AnchorageLength = std::sqrt(12 / fck) * checks::AnchorBaseLength(row);
        // Refresh shows the length only while it is not given, so it is shown here for both cases.
        ShowNumber(kItemAnchorageLength, c_.AnchorageLength);
        Refresh();
        return true;
      }
      case kItemAnchorSteel: {
        if (!select) return false;
        const int row = items_.ItemSelection(id);
        if (row >= 0) c_.AnchorSteel = static_cast<std::uint16_t>(row);
        Refresh();
        return true;
      }
      case kItemAnchorageGiven:
        if (!click) return false;
        c_.AnchorageLengthGiven = items_.IsItemChecked(id) ? 1 : 0;
        Refresh();
        // Enabled after the recalculation, so a length that was being computed becomes the
        // starting value for typing.
        items_.EnableItem(kItemAnchorageLength, c_.AnchorageLengthGiven != 0);
        return true;
      case kItemAnchorageLength: {
        if (!edit) return false;
        const double v = value();
        if (v == c_.AnchorageLength) return true;
        c_.AnchorageLength = v;
        Refresh();
        return true;
      }
      case kItemAnchorPlateGiven:
        if (!click) return false;
        c_.AnchorPlateGiven = items_.IsItemChecked(id) ? 1 : 0;
        Refresh();
        // The same two conditions as in EnableAnchorRows; the two places must agree.
        items_.EnableItem(kItemAnchorPlateA1, c_.AnchorType == 1 && c_.AnchorPlateGiven != 0);
        return true;
      case kItemGroutReinforced:
      case kItemKnownSpread:
        if (!click) return false;
        (id == kItemGroutReinforced ? c_.GroutReinforced : c_.KnownSpreadArea) = items_.IsItemChecked(id) ? 1 : 0;
        Refresh();
        EnableFoundation();
        return true;
      case kItemSpreadC:
      case kItemSpreadE: {
        if (!edit) return false;
        double& field = id == kItemSpreadC ? c_.SpreadC : c_.SpreadE;
        field = value();
        Refresh();
        // The box shows what the recalculation left in the field, which need not be the typed
        // number.
        ShowNumber(id, field);
        return true;
      }
      case kItemElastic:
      case kItemPlastic:
        if (!click) return false;
        // Either button's click is decided by the state of the elastic one, and both are then set
        // from the result, so exactly one ends up checked.
        c_.ElasticModel = items_.IsItemChecked(kItemElastic) ? 1 : 0;
        Refresh();
        items_.CheckItem(kItemElastic, c_.ElasticModel != 0);
        items_.CheckItem(kItemPlastic, c_.ElasticModel == 0);
        return true;
      default:
        return false;
    }
  } else {
    switch (id) {
      case kItemAnchorIndex: {
        if (!select) return false;
        const int row = items_.ItemSelection(id);
        if (row < 0 || row > checks::kLastAnchorIndex - checks::kFirstAnchorIndex) return true;
        // The row is turned into a code by adding the first one, and both diameters follow from
        // that code. This kind has no anchorage length to update.
        c_.AnchorIndex = static_cast<std::uint8_t>(row + checks::kFirstAnchorIndex);
        c_.AnchorD = designkernel::BoltDiameter(c_.AnchorIndex);
        c_.AnchorHoleD = AnchorHoleFor(c_.AnchorD);
        EnableAnchorRows();
        Refresh();
        return true;
      }
      case kItemFoundationH:
      case kItemFoundationL1:
      case kItemFoundationB1: {
        if (!edit) return false;
        double& field = id == kItemFoundationH ? c_.FoundationH : id == kItemFoundationL1 ? c_.FoundationL1
                                                                                          : c_.FoundationB1;
        field = value();
        Refresh();
        return true;
      }
      default:
        return false;
    }
  }
}

template <class Base>
bool ColumnBaseInputRules<Base>::Close() {
  // Every control is read back before the comparison, so a value committed
  // only by closing reaches framecalc's change flag too.
  StoreReal48(c_.TrapezT, ReadAbsolute(items_, kItemTrapezT, kLongRead));
  const double h = ReadAbsolute(items_, kItemVerticalH, kLongRead);
  // The shared height goes into both verticals before the tests below, which depend on it.
  StoreReal48(c_.TrapezH, h);
  StoreReal48(c_.RibH, h);
  StoreReal48(c_.RibT, ReadAbsolute(items_, kItemRibT, kLongRead));
  // Incomplete verticals are cleared as a whole: a thickness of 10 with height 0 leaves all three
  // trapeze values at 0. Leftovers would otherwise count as a change in the snapshot.
  if (FloatSign(c_.TrapezT * c_.TrapezH) == 0) c_.TrapezT = c_.TrapezH = c_.TrapezLength = 0.0;
  if (FloatSign(c_.RibT * c_.RibH) == 0) c_.RibT = c_.RibLength = c_.RibH = 0.0;
  // The flag is read before the size because it selects the field that receives the number.
  c_.WeldHInMm = items_.IsItemChecked(kItemWeldProportional) ? 0 : 1;
  (c_.WeldHInMm != 0 ? c_.WeldH : c_.WeldHFactor) = ReadAbsolute(items_, kItemWeldSize, kShortRead);
  c_.WeldV = ReadAbsolute(items_, kItemWeldV, kShortRead);
  StoreChosenMaterial(items_, kItemPlateSteel, fs::kRodzajStal, c_.PlateSteel);
  StoreChosenMaterial(items_, kItemChannelSteel, fs::kRodzajStal, c_.ChannelSteel);
  c_.AnchorPlateA1 = ReadAbsolute(items_, kItemAnchorPlateA1, kShortRead);
  c_.AnchorPlateT1 = ReadAbsolute(items_, kItemAnchorPlateT1, kShortRead);
  if constexpr (kIs1998<Base>) {
    StoreChosenMaterial(items_, kItemConcrete, fs::kRodzajBeton, c_.Concrete);
    c_.SpreadC = ReadAbsolute(items_, kItemSpreadC, kShortRead);
    c_.SpreadE = ReadAbsolute(items_, kItemSpreadE, kShortRead);
    c_.GroutReinforced = items_.IsItemChecked(kItemGroutReinforced) ? 1 : 0;
    c_.KnownSpreadArea = items_.IsItemChecked(kItemKnownSpread) ? 1 : 0;
    c_.ElasticModel = items_.IsItemChecked(kItemElastic) ? 1 : 0;
  } else {
    StoreChosenMaterial(items_, kItemConcrete, fs::kRodzajBeton84, c_.Concrete);
    c_.FoundationH = ReadAbsolute(items_, kItemFoundationH, kShortRead);
    c_.FoundationL1 = ReadAbsolute(items_, kItemFoundationL1, kShortRead);
    c_.FoundationB1 = ReadAbsolute(items_, kItemFoundationB1, kShortRead);
  }
  c_.MachineCut = items_.IsItemChecked(kItemMachineCut) ? 1 : 0;
  c_.Pinned = items_.IsItemChecked(kItemPinned) ? 1 : 0;
  // The comparison runs after all the fields above are stored. Equal snapshots return false and
  // post nothing; true tells the caller that the connection differs from the state at
  // construction.
  if (TakeBaseSnapshot(c_) == snapshot_) return false;
  items_.PostChanged();
  return true;
}

// The member bodies live in this source file, so each kind of base has to be instantiated here for
// other units to link; a further kind needs its own line.
template class ColumnBaseInputRules<checks::TPolaczPS>;
template class ColumnBaseInputRules<checks::TPolaczPSo>;

}  // namespace jointdes::dialog

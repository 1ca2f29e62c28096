/*
 * Fills four modal dialogs from data owned by the caller and writes the user's changes back
 * through references. Each SetupWindow loads the controls after the base class has run. The two
 * option dialogs leave their targets alone until CanClose copies the controls over. The materials
 * dialog works through its MaterialEdit84 on each field change, so cancelling has to undo those
 * edits. The load group dialog changes the caller's group pair at each click, but holds back the
 * moments, load and factor until CanClose.
 */
#include "concdesold/dialog/ui/small_dialogs84.h"

#include <QApplication>
#include <QGuiApplication>
#include <cmath>
#include <string>

#include "concdesold/dialog/dialog_texts84.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/validators.h"
#include "rcdesign/model/group_letters.h"

namespace concdesold {

namespace fk = framecalc::kernel;

namespace {

// Private message from ItemCommand to HandleWindowMessage in the materials dialog; wParam carries
// the id of the control to take over.
constexpr int kMsgFieldRefresh = 1124;

// The edit takes ownership of the validator. An id that is not a TEditV gets no range and is
// passed over silently.
void SetRealRange(fk::TResDialog& dialog, int id, double min, double max) {
  if (auto* edit = dialog.ItemAs<fk::TEditV>(id)) edit->SetValidator(std::make_unique<fk::TRangeRealValidator>(min, max));
}

void SetWholeRange(fk::TResDialog& dialog, int id, int min, int max) {
  if (auto* edit = dialog.ItemAs<fk::TEditV>(id)) edit->SetValidator(std::make_unique<fk::TRangeValidator>(min, max));
}

}  // namespace

// ---- TDialogOpt

TDialogOpt::TDialogOpt(QWidget* owner, DesignOptions& options, bool& symmetricBendUp)
    : fk::TResDialog(owner, kTemplateOptions), options_(options), symmetricBendUp_(symmetricBendUp) {}

// The ratios are stored as fractions but edited in percent, so 0.015 shows as 1.50. CanClose must
// divide by the same 100.
void TDialogOpt::SetupWindow() {
  fk::TResDialog::SetupWindow();
  SetRealRange(*this, 211, 0, 10);
  SetRealRange(*this, 212, 0, 10);
  SetRealRange(*this, 203, 30, 60);
  SetWholeRange(*this, 500, 20, 1000);
  SetItemNumber(211, options_.InitialRatioTension * 100, 8, 2);
  SetItemNumber(212, options_.InitialRatioCompression * 100, 8, 2);
  SetItemNumber(203, options_.BendAngle, 8, 0);
  CheckItem(104, symmetricBendUp_ ? 1 : 0);
  CheckItem(102, options_.AnchorageLength != 0 ? 1 : 0);
  SetItemNumber(500, options_.MaxIterations, 8, 0);
  // The check has the opposite sense to the field: ticked means ObliqueCracksEverywhere is 0.
  // CanClose inverts it again.
  CheckItem(103, options_.ObliqueCracksEverywhere != 0 ? 0 : 1);
}

bool TDialogOpt::CanClose() {
  options_.InitialRatioTension = ItemNumber(211) / 100;
  options_.InitialRatioCompression = ItemNumber(212) / 100;
  options_.BendAngle = ItemNumber(203);
  symmetricBendUp_ = IsItemChecked(104) == 1;
  options_.AnchorageLength = IsItemChecked(102) == 1 ? 1 : 0;
  // Rounded to the nearest whole number before narrowing; the range set for this edit, 20 to 1000,
  // fits the 16-bit field.
  options_.MaxIterations = static_cast<std::uint16_t>(std::lround(ItemNumber(500)));
  options_.ObliqueCracksEverywhere = IsItemChecked(103) == 1 ? 0 : 1;
  return true;
}

// ---- TDlgRysOpt

namespace {

// Ties a check box to the switch it shows through a member pointer, so loading and storing can
// share one table.
struct DrawingCheck {
  int Item;
  bool DrawingOptions84::*Field;
};
// Both SetupWindow and CanClose walk this table, so a new switch needs one row here and a larger
// array size.
constexpr std::array<DrawingCheck, 8> kDrawingChecks{{
    {111, &DrawingOptions84::DimensionLines},
    {113, &DrawingOptions84::ForceSymbols},
    {112, &DrawingOptions84::Bars},
    {114, &DrawingOptions84::BarEdges},
    {115, &DrawingOptions84::BarDiameters},
    {221, &DrawingOptions84::ForceDiagram},
    {211, &DrawingOptions84::MainBars},
    {212, &DrawingOptions84::Stirrups},
}};

}  // namespace

TDlgRysOpt::TDlgRysOpt(QWidget* owner, DrawingOptions84& options)
    : fk::TResDialog(owner, kTemplateDrawingOptions), options_(options) {}

void TDlgRysOpt::SetupWindow() {
  fk::TResDialog::SetupWindow();
  for (const DrawingCheck& c : kDrawingChecks) CheckItem(c.Item, options_.*(c.Field) ? 1 : 0);
}

bool TDlgRysOpt::CanClose() {
  for (const DrawingCheck& c : kDrawingChecks) options_.*(c.Field) = IsItemChecked(c.Item) == 1;
  return true;
}

// ---- TDialogMater

TDialogMater::TDialogMater(QWidget* owner, rcdesign::ZelbetRecord& record, const DesignContext& context)
    : fk::TResDialog(owner, kTemplateMaterials), record_(record), edit_(record, context) {}

// The lists are emptied and refilled before the selection is set, because the record's indexes
// refer to positions in the filled lists.
void TDialogMater::SetupWindow() {
  fk::TResDialog::SetupWindow();
  ClearItemList(100);
  for (const std::string& c : edit_.ConcreteItems()) AddItemString(100, c);
  ClearItemList(200);
  for (const std::string& s : edit_.SteelItems()) AddItemString(200, s);
  SetItemSelection(100, record_.ConcreteIndex);
  SetItemSelection(200, record_.SteelIndex);
  for (const FactorField& f : FactorFields()) {
    SetRealRange(*this, f.Item, f.Min, f.Max);
    SetItemText(f.Item, edit_.FactorText(f.Item));
  }
  ShowStrengths();
}

void TDialogMater::ShowStrengths() {
  SetItemText(111, edit_.RbText());
  SetItemText(112, edit_.RaText());
}

// Hands the edited text and both list selections to the material edit, then shows its result. Ids
// 101 to 110 are factor edits; for the lists, 100 and 200, only the strengths are refreshed.
void TDialogMater::FieldLeft(int item) {
  edit_.FieldEdited(item, ItemText(item), ItemSelection(100), ItemSelection(200));
  if (item >= 101 && item <= 110) {
    // Accepted or not, the edit shows what the record holds.
    SetItemText(item, edit_.FactorText(item));
    SelectItemText(item);
  }
  ShowStrengths();
}

// Leaving a factor edit or picking another list line is turned into a message instead of being
// handled here: leaving edit 105 sends wParam 105, which ends in FieldLeft(105). Other
// notifications go to the base class.
void TDialogMater::ItemCommand(int id, int notifyCode) {
  if ((id >= 101 && id <= 110 && notifyCode == fk::kEnKillFocus) ||
      ((id == 100 || id == 200) && notifyCode == fk::kCbnSelChange)) {
    platform::SendWindowMessage(this, kMsgFieldRefresh, id, 0);
    return;
  }
  fk::TResDialog::ItemCommand(id, notifyCode);
}

std::optional<std::intptr_t> TDialogMater::HandleWindowMessage(int message, std::intptr_t wParam,
                                                               std::intptr_t lParam) {
  if (message == kMsgFieldRefresh) {
    FieldLeft(static_cast<int>(wParam));
    return 0;
  }
  return fk::TResDialog::HandleWindowMessage(message, wParam, lParam);
}

// A warning about the chosen materials only informs; after it the OK carries on.
void TDialogMater::OkCommand() {
  if (!CloseQuery()) return;
  const int concrete = ItemSelection(100);
  const int steel = ItemSelection(200);
  if (const auto warning = edit_.Warning(concrete, steel)) {
    fk::ShowMessageBox(fk::ResText2(853), fk::ResText(*warning), fk::kMbOk | fk::kMbIconWarning);
  }
  // The factors are read again from the controls, in the order of FactorFields, which must have at
  // least these ten entries.
  std::array<std::string, 10> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = ItemText(FactorFields()[i].Item);
  // With nothing changed the dialog ends with the Cancel result and Changed is not called, so the
  // caller does no needless recomputing.
  if (edit_.Ok(texts, concrete, steel) == MaterialOk::Unchanged) {
    EndModal(fk::kMrCancel);
    return;
  }
  if (Changed) Changed();
  EndModal(fk::kMrOk);
}

// The record is restored first, since field edits may already have reached it, and only then does
// the base class close the dialog.
void TDialogMater::CancelCommand() {
  edit_.Cancel();
  fk::TResDialog::CancelCommand();
}

// ---- TDialogGrupObc

namespace {

// Group buttons have ids 101 to 124. The extremes use 301 to 307 for buttons and 401 to 407 for
// their texts, in the order of ExtremeGroups.
constexpr int kFirstGroupButton = 101;
constexpr int kGroupButtons = 24;
constexpr int kFirstExtremeButton = 301;
constexpr int kFirstExtremeText = 401;

}  // namespace

TDialogGrupObc::TDialogGrupObc(QWidget* owner, rcdesign::LoadSetPair& groups, std::uint32_t defined, double x,
                               std::optional<ExtremeGroups> extremes, rcdesign::ZelbetRecord& record, int decimals)
    : fk::TResDialog(owner, kTemplateLoadGroups),
      groups_(groups),
      defined_(defined),
      x_(x),
      extremes_(std::move(extremes)),
      record_(record),
      decimals_(decimals) {}

// Buttons are assigned to defined groups without gaps: if the letters are "AC", button 102 stands
// for C, not B. A button past the last letter gives '\0'.
char TDialogGrupObc::LetterOfButton(int id) const {
  const std::string letters = rcdesign::GroupLetters(defined_, 0);
  const int k = id - kFirstGroupButton;
  return k >= 0 && k < static_cast<int>(letters.size()) ? letters[static_cast<std::size_t>(k)] : '\0';
}

void TDialogGrupObc::SetupWindow() {
  fk::TResDialog::SetupWindow();
  SetItemText(212, CombinationsTitle(x_));
  if (extremes_) {
    for (int i = 0; i < 7; ++i) SetItemText(kFirstExtremeText + i, CombinationText84((*extremes_)[static_cast<std::size_t>(i)]));
  } else {
    EnableItem(212, false);
    for (int i = 0; i < 7; ++i) EnableItem(kFirstExtremeButton + i, false);
  }
  const int count = static_cast<int>(rcdesign::GroupLetters(defined_, 0).size());
  // Buttons without a group are hidden; with two groups defined, 103 to 124 disappear.
  for (int i = count; i < kGroupButtons; ++i) ShowItem(kFirstGroupButton + i, false);
  SetItemText(201, fk::FloatToText(9, decimals_, record_.MomentA));
  SetItemText(202, fk::FloatToText(9, decimals_, record_.MomentB));
  SetItemText(203, fk::FloatToText(6, 2, record_.LoadQ));
  SetItemText(204, fk::FloatToText(6, 3, record_.LoadQFactor));
  ShowGroups();
}

void TDialogGrupObc::ShowGroups() {
  SetItemText(210, rcdesign::GroupLetters(defined_, 0));
  const std::string active = LoadButtonCaption84(groups_);
  SetItemText(211, active.substr(fk::LoadResText(830).size()));
  // The button caption starts with text 830; cutting off that length leaves just the letters. The
  // caption must not be shorter than the prefix, or substr throws.
  const std::string letters = rcdesign::GroupLetters(defined_, 0);
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const int id = kFirstGroupButton + static_cast<int>(i);
    QWidget* button = Item(id);
    if (button == nullptr) continue;
    // Bit 0 is unused: A is bit 1 (value 2) and C is bit 3 (value 8).
    const std::uint32_t bit = 1u << (letters[i] - 'A' + 1);
    const bool isActive = (groups_.Id1 & bit) != 0;
    const bool second = (groups_.Id2 & bit) != 0;
    // Lower case marks a group that is also in Id2.
    SetItemText(id, std::string(1, second ? static_cast<char>(letters[i] - 'A' + 'a') : letters[i]));
    QFont font = button->font();
    font.setBold(isActive);
    button->setFont(font);
    QPalette p = button->palette();
    // The normal colour comes from the application palette, because the button's own may still be
    // red from when its group was active.
    p.setColor(QPalette::ButtonText, isActive ? QColor(255, 0, 0) : QApplication::palette().color(QPalette::ButtonText));
    button->setPalette(p);
  }
}

void TDialogGrupObc::ItemCommand(int id, int notifyCode) {
  if (notifyCode == fk::kBnClicked && id >= kFirstGroupButton && id < kFirstGroupButton + kGroupButtons) {
    const char letter = LetterOfButton(id);
    if (letter == '\0') return;
    const Qt::KeyboardModifiers mods = Modifiers ? Modifiers() : QGuiApplication::keyboardModifiers();
    const std::uint32_t bit = 1u << (letter - 'A' + 1);
    // A plain click toggles the group in Id1, and the mask keeps Id2 a subset of it. With A and B
    // active (Id1 = 6) and A in Id2 (2), clicking A gives Id1 = 4 and Id2 = 0. Shift toggles Id2
    // only for an active group.
    if ((mods & Qt::ShiftModifier) == 0) {
      groups_.Id1 ^= bit;
      groups_.Id2 &= groups_.Id1;
    } else if ((groups_.Id1 & bit) != 0) {
      groups_.Id2 ^= bit;
    }
    ShowGroups();
    return;
  }
  if (notifyCode == fk::kBnClicked && extremes_ && id >= kFirstExtremeButton && id < kFirstExtremeButton + 7) {
    // An extreme replaces both masks at once, dropping whatever was switched by hand.
    groups_ = (*extremes_)[static_cast<std::size_t>(id - kFirstExtremeButton)];
    ShowGroups();
    return;
  }
  fk::TResDialog::ItemCommand(id, notifyCode);
}

bool TDialogGrupObc::CanClose() {
  const std::array<std::pair<int, double rcdesign::ZelbetRecord::*>, 4> edits{{
      {201, &rcdesign::ZelbetRecord::MomentA},
      {202, &rcdesign::ZelbetRecord::MomentB},
      {203, &rcdesign::ZelbetRecord::LoadQ},
      {204, &rcdesign::ZelbetRecord::LoadQFactor},
  }};
  for (const auto& [id, field] : edits) {
    const double typed = ItemNumber(id);
    // Differences up to 1e-5 count as unchanged, so conversion to text and back does not by itself
    // trigger a callback.
    if (std::abs(typed - record_.*field) <= 1e-5) continue;
    record_.*field = typed;
    // Called once per changed field, right after it is stored; at that moment later fields in the
    // list still hold their old values.
    if (ValueChanged) ValueChanged();
  }
  return true;
}

}  // namespace concdesold

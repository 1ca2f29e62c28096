/*
 * Runs three input dialogs over records owned by the caller: options, materials and load groups.
 * In each, SetupWindow fills the items from the records and OkCommand reads them back before the
 * base class finishes. They differ in when they write: the options wait for OK, the materials go
 * into the record at every choice so that the strengths shown follow, and Cancel puts back a
 * snapshot. Load group clicks change the caller's pair at once, while the moments and loads wait
 * for OK.
 */
#include "concdes/dialog/panels/ui/input_dialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <cctype>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "concdes/dialog/panels/load_group_rules.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/sections/material.h"
#include "platform/core/real48.h"
#include "rcdesign/model/strengths.h"

namespace concdes {

namespace rc = rcdesign;

namespace fk = framecalc::kernel;

namespace {

constexpr std::uint16_t kTextError = 853;  // "Błąd"

// The draw-flag entry of each check box of 8200.
constexpr std::pair<int, int> kDrawFlagItems[] = {{112, 2}, {113, 0}, {114, 1}, {115, 3},
                                                  {211, 4}, {212, 5}, {221, 6}};

}  // namespace

// Both records are held by reference and must outlive the dialog.
TDialogOpt::TDialogOpt(QWidget* owner, rc::ZelbetOptions& options, rc::DesignOptionsRec& design)
    : TResDialog(owner, kTemplateOptions), options_(options), design_(design) {
  setObjectName(QStringLiteral("TDialogOpt"));
}

void TDialogOpt::SetupWindow() {
  TResDialog::SetupWindow();
  const auto range = [this](int id, double min, double max) {
    // An id that is missing or is not a validating edit is passed over, so it simply gets no range
    // check.
    if (auto* edit = ItemAs<fk::TEditV>(id)) edit->SetValidator(std::make_unique<fk::TRangeRealValidator>(min, max));
  };
  range(103, 45, 60);
  range(101, 0, 10);
  range(102, 0, 10);
  range(201, 20, 1000);
  range(202, 5, rc::kMaxDesignSections);
  CheckItem(104, design_.MinAnchorage != 0 ? 1 : 0);
  SetItemText(201, fk::FloatToText(4, 0, design_.MaxIterations));
  SetItemText(202, fk::FloatToText(4, 0, design_.DesignSectionCount));
  SetItemText(103, fk::FloatToText(4, 0, options_.BendAngle));
  // The ratios are stored as fractions and shown in percent, so 0.005 appears as 0,50; the 0 to 10
  // range set above is in percent as well.
  SetItemText(101, fk::FloatToText(4, 2, design_.InitialRatioFa * 100));
  SetItemText(102, fk::FloatToText(4, 2, design_.InitialRatioFac * 100));
  CheckItem(options_.TdAlways ? 122 : 121, 1);
  CheckItem(111, options_.SectionDimensionLines ? 1 : 0);
  for (const auto& [id, entry] : kDrawFlagItems) CheckItem(id, options_.DrawFlags[static_cast<std::size_t>(entry)] ? 1 : 0);
}

void TDialogOpt::OkCommand() {
  // A refused entry keeps the dialog open: nothing may be taken over yet,
  // or a Cancel after it would leave the section window's switch changed.
  if (!CanClose() || !CloseQuery()) return;
  // Anchorage, initial ratios, iterations and section count are kept in both records and must be
  // written to both, or the two would disagree. The other settings belong to options_ alone.
  design_.MinAnchorage = IsItemChecked(104) != 0 ? 1 : 0;
  options_.MinAnchorage = design_.MinAnchorage != 0;
  options_.TdAlways = IsItemChecked(122) != 0;
  options_.BendAngle = fk::TextToFloat(ItemText(103).substr(0, 20));
  // The chained assignment stores into options_ first, and design_ takes the value as it was
  // stored there.
  design_.InitialRatioFa = options_.InitialRatioFa = InitialRatioEntry(ItemText(101));
  design_.InitialRatioFac = options_.InitialRatioFac = InitialRatioEntry(ItemText(102));
  design_.MaxIterations = options_.MaxIterations = IterationsEntry(ItemText(201), design_.MaxIterations);
  design_.DesignSectionCount = options_.DesignSectionCount =
      DesignSectionsEntry(ItemText(202), design_.DesignSectionCount);
  options_.SectionDimensionLines = IsItemChecked(111) != 0;
  for (const auto& [id, entry] : kDrawFlagItems) options_.DrawFlags[static_cast<std::size_t>(entry)] = IsItemChecked(id) != 0;
  TResDialog::OkCommand();
}

// The snapshot is taken before SetupWindow, whose refresh may already write to the record. Cancel
// restores it and OK compares against it.
TDialogMater::TDialogMater(QWidget* owner, rc::ZelbetRecord& record, const rc::DesignContext& context)
    : TResDialog(owner, kTemplateMaterials), record_(record), context_(context), before_(MaterialChoiceOf(record)) {
  setObjectName(QStringLiteral("TDialogMater"));
}

void TDialogMater::SetupWindow() {
  TResDialog::SetupWindow();
  if (auto* edit = ItemAs<fk::TEditV>(205)) edit->SetValidator(std::make_unique<fk::TRangeRealValidator>(0.1, 10));
  ClearItemList(100);
  // The lists are filled in library order, because the row selected is used directly as the index
  // into the library.
  for (const auto* concrete : context_.Materials.Concretes) AddItemString(100, concrete->FNazwa);
  ClearItemList(200);
  for (const auto* steel : context_.Materials.Steels) AddItemString(200, steel->FNazwa + " (" + steel->FKlasa + ")");
  CheckItem(102 + (record_.DesignSituation != 0 ? 1 : 0), 1);
  // An index beyond the library selects no row. RefreshValues then sees −1 and leaves the stored
  // index alone.
  SetItemSelection(100, record_.ConcreteIndex < context_.Materials.Concretes.size() ? record_.ConcreteIndex : -1);
  SetItemSelection(200, record_.SteelIndex < context_.Materials.Steels.size() ? record_.SteelIndex : -1);
  CheckItem(113, record_.ExceptionalElement);
  CheckItem(206, record_.SteelHardening);
  CheckItem(207, record_.UseCompressionZone);
  // The strain limit is a plain ratio shown per mille: 0.01 appears as 10,00, the top of the range
  // set above.
  SetItemText(205, fk::FloatToText(5, 2, record_.SteelStrainLimit * 1000));
  RefreshValues();
}

// The selections are written to the record first, because the strength functions called below read
// the material from there. With no row selected the stored index stays.
void TDialogMater::RefreshValues() {
  if (ItemSelection(100) >= 0) record_.ConcreteIndex = static_cast<std::uint8_t>(ItemSelection(100));
  if (ItemSelection(200) >= 0) record_.SteelIndex = static_cast<std::uint8_t>(ItemSelection(200));
  try {
    const auto& concrete = rc::DesignConcrete(record_, context_);
    SetItemText(114, fk::FloatToText(5, 3, rc::ConcreteStrengthFactor(record_, context_)));
    SetItemText(115, fk::FloatToText(5, 3, rc::ConcreteFctdFactor(record_)));
    SetItemText(108, fk::FloatToText(4, 1, rc::ConcreteFcd(record_, context_)));
    SetItemText(109, fk::FloatToText(4, 2, rc::ConcreteFctd(record_, context_)));
    SetItemText(101, fk::FloatToText(2, 0, concrete.FFcCube));
    SetItemText(104, fk::FloatToText(3, 1, rc::ConcreteGammaC(record_, context_)));
    SetItemText(105, fk::FloatToText(2, 0, concrete.FFck));
    SetItemText(106, fk::FloatToText(4, 1, concrete.FFctk));
    SetItemText(107, fk::FloatToText(4, 1, concrete.FFctm));
    SetItemText(110, fk::FloatToText(4, 1, rc::PlainConcreteFcd(record_, context_)));
    // The modulus is rounded to the nearest hundred for display only: 30567 would show as 30600.
    SetItemText(111, fk::FloatToText(5, 0, std::round(concrete.FE / 100) * 100));
  } catch (const std::out_of_range&) {
    // A concrete outside the library shows nothing new.
  }
  // Steel has its own try block, so a concrete that cannot be found does not keep the steel values
  // from being refreshed.
  try {
    const auto& steel = rc::MainSteel(record_, context_);
    SetItemText(201, fk::FloatToText(4, 2, rc::SteelGammaS(record_)));
    SetItemText(202, fk::FloatToText(3, 0, steel.FFyk));
    SetItemText(203, fk::FloatToText(3, 0, rc::MainSteelFyd(record_, context_)));
    SetItemText(204, fk::FloatToText(3, 0, steel.FFtk));
    SetItemText(208, fk::FloatToText(4, 2, YieldStrainPerMille(rc::MainSteelFyd(record_, context_))));
  } catch (const std::out_of_range&) {
    // A steel outside the library shows nothing new.
  }
}

void TDialogMater::ItemCommand(int id, int notifyCode) {
  switch (id) {
    case 100:
    case 200:
      if (notifyCode == fk::kCbnSelChange) RefreshValues();
      return;
    case 102:
    case 103:
      // Only the button that ends up checked acts, so the situation is set once for a choice
      // within the pair.
      if (notifyCode == fk::kBnClicked && IsItemChecked(id) != 0) {
        record_.DesignSituation = id == 103 ? 1 : 0;
        RefreshValues();
      }
      return;
    // The exceptional-element mark is followed by a refresh, so the strengths shown are computed
    // again. The two steel options below are only stored. None of the three looks at the
    // notification code: the box's current state is read each time.
    case 113:
      record_.ExceptionalElement = IsItemChecked(113) != 0 ? 1 : 0;
      RefreshValues();
      return;
    case 206:
      record_.SteelHardening = IsItemChecked(206) != 0 ? 1 : 0;
      return;
    case 207:
      record_.UseCompressionZone = IsItemChecked(207) != 0 ? 1 : 0;
      return;
    default:
      TResDialog::ItemCommand(id, notifyCode);
  }
}

void TDialogMater::OkCommand() {
  if (!CanClose()) return;
  const int concrete = ItemSelection(100);
  const int steel = ItemSelection(200);
  if (concrete >= 0 && concrete < static_cast<int>(context_.Materials.Concretes.size())) {
    // Without a valid steel row the class is an empty string, and the concrete is still checked
    // with it.
    const std::string steelClass =
        steel >= 0 && steel < static_cast<int>(context_.Materials.Steels.size())
            ? context_.Materials.Steels[static_cast<std::size_t>(steel)]->FKlasa
            : std::string();
    // The warning only informs: after it is closed the choice is taken over all the same.
    if (const auto warning =
            MaterialWarning(context_.Materials.Concretes[static_cast<std::size_t>(concrete)]->FFcCube, steelClass))
      fk::ShowMessageBox(fk::LoadResText(kTextError), *warning, fk::kMbOk | fk::kMbIconWarning);
  }
  if (concrete >= 0) record_.ConcreteIndex = static_cast<std::uint8_t>(concrete);
  if (steel >= 0) record_.SteelIndex = static_cast<std::uint8_t>(steel);
  // The record keeps a six-byte real: the value shown and read back unchanged
  // is no change, whether the record came from framecalc's block or is new.
  const auto stored = [](double v) {
    return platform::Real48InRange(v) ? platform::Real48ToDouble(platform::DoubleToReal48(v)) : v;
  };
  // The sign is dropped and the per mille entry turned back into a ratio: 10,00 gives 0.01. Both
  // sides of the comparison go through the same six-byte rounding, so an exact != is enough to
  // tell an edit from an untouched field.
  const double strain = stored(std::fabs(fk::TextToFloat(ItemText(205).substr(0, 10))) / 1000);
  if (strain != stored(before_.SteelStrainLimit)) record_.SteelStrainLimit = strain;
  record_.DesignSituation = IsItemChecked(103) != 0 ? 1 : 0;
  // This must come after the last write. It compares the final record with the snapshot instead of
  // counting clicks, so a choice changed and then changed back is judged by where it ended.
  changed_ = MaterialsChanged(before_, MaterialChoiceOf(record_));
  TResDialog::OkCommand();
}

void TDialogMater::CancelCommand() {
  TResDialog::CancelCommand();
  // ItemCommand and RefreshValues have been writing to the record while the dialog was open; this
  // takes those writes back.
  RestoreMaterialChoice(record_, before_);
  changed_ = false;
}

}  // namespace concdes

namespace concdes {

TDialogGrupObc::TDialogGrupObc(QWidget* owner, rc::LoadSetPair& groups, rc::ZelbetRecord& record, LoadGroupsDialogData data)
    : TResDialog(owner, kTemplateLoadGroups), groups_(groups), record_(record), data_(std::move(data)) {
  setObjectName(QStringLiteral("TDialogGrupObc"));
  // The count is taken from data_, since the parameter has already been moved from.
  availableCount_ = static_cast<int>(rc::GroupLetters(data_.Available, 0).size());
}

void TDialogGrupObc::SetupWindow() {
  TResDialog::SetupWindow();
  // One button serves one available group. With three groups, 101 to 103 stay and the buttons from
  // 104 up are hidden.
  for (int n = availableCount_; n < rc::kMaxLoadGroups; ++n) ShowItem(101 + n, false);
  SetItemText(212, fk::LoadResText(876) + fk::FloatToText(8, 3, data_.X));
  // Button 301 + i takes over the text in 401 + i. The two ranges must stay 100 apart, as
  // ItemCommand finds the text that way. Without combinations the texts are blank and the buttons
  // disabled.
  for (int i = 0; i < 7; ++i) {
    SetItemText(401 + i, data_.Combinations ? (*data_.Combinations)[static_cast<std::size_t>(i)] : std::string());
    EnableItem(301 + i, data_.Combinations.has_value());
  }
  EnableItem(212, data_.Combinations.has_value());
  SetItemText(201, fk::FloatToText(9, data_.Digits, record_.MomentA));
  SetItemText(202, fk::FloatToText(9, data_.Digits, record_.MomentB));
  SetItemText(203, fk::FloatToText(6, 2, record_.LoadQ));
  SetItemText(204, fk::FloatToText(6, 3, record_.LoadQFactor));
  ShowGroupSets();
}

// Redraws everything that depends on the two sets. A group in Id2 is written in lower case: with
// A, B and C available and B in Id2, the captions are A, b and C.
void TDialogGrupObc::ShowGroupSets() {
  SetItemText(210, rc::GroupLetters(data_.Available, groups_.Id2));
  const std::string available = rc::GroupLetters(data_.Available, groups_.Id2);
  for (std::size_t i = 0; i < available.size(); ++i) SetItemText(101 + static_cast<int>(i), available.substr(i, 1));
  SetItemText(211, rc::GroupLetters(groups_.Id1, groups_.Id2));
  // Passing 0 as the second set yields capitals only, so the button's caption can be raised to
  // upper case and looked up whatever its own case.
  const std::string active = rc::GroupLetters(groups_.Id1, 0);
  for (int id = 101; id <= 100 + rc::kMaxLoadGroups; ++id) {
    QWidget* button = Item(id);
    if (button == nullptr) continue;
    const std::string caption = ItemText(id);
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    // An empty caption counts as inactive.
    const bool on = !caption.empty() &&
                    active.find(static_cast<char>(std::toupper(static_cast<unsigned char>(caption[0])))) != std::string::npos;
    QFont font = button->font();
    font.setBold(on);
    button->setFont(font);
    QPalette palette = button->palette();
    // The normal colour is set explicitly as well, otherwise a group switched off would stay red.
    palette.setColor(QPalette::ButtonText, on ? QColor(255, 0, 0) : QApplication::palette().color(QPalette::ButtonText));
    button->setPalette(palette);
  }
}

void TDialogGrupObc::ItemCommand(int id, int notifyCode) {
  if (id >= 101 && id <= 199 && notifyCode == fk::kBnClicked) {
    const std::string caption = ItemText(id).substr(0, 100);
    if (!caption.empty()) {
      // Modifiers, when set, stands in for the keyboard, so a caller can supply the Shift state
      // itself.
      const Qt::KeyboardModifiers keys = Modifiers ? Modifiers() : QGuiApplication::queryKeyboardModifiers();
      // The caption's letter names the group in either case. A plain click switches the group on
      // or off and keeps its minimum mark; Shift changes that mark on an active group and does
      // nothing on an inactive one.
      ClickGroup(groups_, caption[0], keys.testFlag(Qt::ShiftModifier));
      ShowGroupSets();
    }
    return;
  }
  if (id >= 301 && id <= 307 && notifyCode == fk::kBnClicked) {
    // The combination replaces both sets at once: "AcD" makes A, C and D active with C at its
    // minimum factor.
    groups_ = ParseGroupLetters(ItemText(id + 100).substr(0, 100));
    ShowGroupSets();
    return;
  }
  TResDialog::ItemCommand(id, notifyCode);
}

void TDialogGrupObc::OkCommand() {
  // The order must match items 201 to 204, which the loop reads by index.
  double* fields[] = {&record_.MomentA, &record_.MomentB, &record_.LoadQ, &record_.LoadQFactor};
  for (int i = 0; i < 4; ++i) {
    const double v = fk::TextToFloat(ItemText(201 + i).substr(0, 100));
    // LoadChanged runs before the new value is stored, and once for each field that differs, so up
    // to four times for one OK. A difference that FloatSign treats as zero gives no call, yet the
    // value is still written.
    if (fk::FloatSign(v - *fields[i]) != 0 && data_.LoadChanged) data_.LoadChanged();
    // The record keeps six-byte reals.
    *fields[i] = platform::Real48InRange(v) ? platform::Real48ToDouble(platform::DoubleToReal48(v)) : v;
  }
  TResDialog::OkCommand();
}

}  // namespace concdes

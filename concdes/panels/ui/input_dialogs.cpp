/*
 * Moves values between the controls of two settings dialogs and the design data, converting units
 * both ways: ratios and strains are stored as fractions but typed in per cent and per mille. The
 * parameters dialog stores its controls only on OK, so a cancel needs no undo. The materials
 * dialog writes to the record while the user picks, because the strengths it shows are computed
 * from that record. It therefore takes a snapshot at construction, which cancelling restores and
 * against which OK decides whether anything changed.
 */
#include "concdes/panels/ui/input_dialogs.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "concdes/rcmodel/strengths.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/sections/material.h"

namespace concdes {

namespace fk = framecalc::kernel;

namespace {

constexpr std::uint16_t kTextError = 853;  // "Błąd"

// The draw-flag entry of each check box of 8200.
constexpr std::pair<int, int> kDrawFlagItems[] = {{112, 2}, {113, 0}, {114, 1}, {115, 3},
                                                  {211, 4}, {212, 5}, {221, 6}};

}  // namespace

// Returned by reference so that the parameters dialog can assign through it; on until an OK clears
// it.
bool& SectionDimensionLines() {
  static bool on = true;
  return on;
}

TDialogOpt::TDialogOpt(QWidget* owner, ZelbetOptions& options, DesignOptionsRec& design)
    : TResDialog(owner, kTemplateOptions), options_(options), design_(design) {
  setObjectName(QStringLiteral("TDialogOpt"));
}

void TDialogOpt::SetupWindow() {
  TResDialog::SetupWindow();
  const auto range = [this](int id, double min, double max) {
    if (auto* edit = ItemAs<fk::TEditV>(id)) edit->SetValidator(std::make_unique<fk::TRangeRealValidator>(min, max));
  };
  range(103, 45, 60);
  range(101, 0, 10);
  range(102, 0, 10);
  range(201, 20, 1000);
  range(202, 5, kMaxDesignSections);
  CheckItem(104, design_.MinAnchorage != 0 ? 1 : 0);
  SetItemText(201, fk::FloatToText(4, 0, design_.MaxIterations));
  SetItemText(202, fk::FloatToText(4, 0, design_.DesignSectionCount));
  SetItemText(103, fk::FloatToText(4, 0, options_.BendAngle));
  // A stored fraction of 0.005 is shown as 0.50; OkCommand turns the text back into a fraction.
  SetItemText(101, fk::FloatToText(4, 2, design_.InitialRatioFa * 100));
  SetItemText(102, fk::FloatToText(4, 2, design_.InitialRatioFac * 100));
  CheckItem(options_.TdAlways ? 122 : 121, 1);
  CheckItem(111, SectionDimensionLines() ? 1 : 0);
  for (const auto& [id, entry] : kDrawFlagItems) CheckItem(id, options_.DrawFlags[static_cast<std::size_t>(entry)] ? 1 : 0);
}

// Values that both the design and the options hold are written to both, which keeps the two in
// step. The base call comes last, when everything is stored.
void TDialogOpt::OkCommand() {
  design_.MinAnchorage = IsItemChecked(104) != 0 ? 1 : 0;
  options_.MinAnchorage = design_.MinAnchorage != 0;
  options_.TdAlways = IsItemChecked(122) != 0;
  options_.BendAngle = fk::TextToFloat(ItemText(103).substr(0, 20));
  design_.InitialRatioFa = options_.InitialRatioFa = InitialRatioEntry(ItemText(101));
  design_.InitialRatioFac = options_.InitialRatioFac = InitialRatioEntry(ItemText(102));
  // The design's present value is the fallback: with 100 stored, a typed 5 lies below 20, so both
  // the design and the options end up with 100.
  design_.MaxIterations = options_.MaxIterations = IterationsEntry(ItemText(201), design_.MaxIterations);
  design_.DesignSectionCount = options_.DesignSectionCount =
      DesignSectionsEntry(ItemText(202), design_.DesignSectionCount);
  SectionDimensionLines() = IsItemChecked(111) != 0;
  for (const auto& [id, entry] : kDrawFlagItems) options_.DrawFlags[static_cast<std::size_t>(entry)] = IsItemChecked(id) != 0;
  TResDialog::OkCommand();
}

// The snapshot is taken here, before any control can alter the record.
TDialogMater::TDialogMater(QWidget* owner, ZelbetRecord& record, const DesignContext& context)
    : TResDialog(owner, kTemplateMaterials), record_(record), context_(context), before_(MaterialChoiceOf(record)) {
  setObjectName(QStringLiteral("TDialogMater"));
}

void TDialogMater::SetupWindow() {
  TResDialog::SetupWindow();
  if (auto* edit = ItemAs<fk::TEditV>(205)) edit->SetValidator(std::make_unique<fk::TRangeRealValidator>(0.1, 10));
  ClearItemList(100);
  // Filled in library order, so that a list position is also the record's material index.
  for (const auto* concrete : context_.Materials.Concretes) AddItemString(100, concrete->FNazwa);
  ClearItemList(200);
  for (const auto* steel : context_.Materials.Steels) AddItemString(200, steel->FNazwa + " (" + steel->FKlasa + ")");
  // The two situations are neighbouring buttons: 0 checks 102, any other value 103.
  CheckItem(102 + (record_.DesignSituation != 0 ? 1 : 0), 1);
  // An index beyond the library selects nothing, and RefreshValues then leaves the stored index as
  // it is.
  SetItemSelection(100, record_.ConcreteIndex < context_.Materials.Concretes.size() ? record_.ConcreteIndex : -1);
  SetItemSelection(200, record_.SteelIndex < context_.Materials.Steels.size() ? record_.SteelIndex : -1);
  CheckItem(113, record_.ExceptionalElement);
  CheckItem(206, record_.SteelHardening);
  CheckItem(207, record_.UseCompressionZone);
  SetItemText(205, fk::FloatToText(5, 2, record_.SteelStrainLimit * 1000));
  RefreshValues();
}

// Stores the selections first, since the strength functions read the materials from the record and
// not from the lists.
void TDialogMater::RefreshValues() {
  // No selection is -1, which the cast to eight bits would turn into index 255.
  if (ItemSelection(100) >= 0) record_.ConcreteIndex = static_cast<std::uint8_t>(ItemSelection(100));
  if (ItemSelection(200) >= 0) record_.SteelIndex = static_cast<std::uint8_t>(ItemSelection(200));
  try {
    const auto& concrete = DesignConcrete(record_, context_);
    SetItemText(114, fk::FloatToText(5, 3, ConcreteStrengthFactor(record_, context_)));
    SetItemText(115, fk::FloatToText(5, 3, ConcreteFctdFactor(record_)));
    SetItemText(108, fk::FloatToText(4, 1, ConcreteFcd(record_, context_)));
    SetItemText(109, fk::FloatToText(4, 2, ConcreteFctd(record_, context_)));
    SetItemText(101, fk::FloatToText(2, 0, concrete.FFcCube));
    SetItemText(104, fk::FloatToText(3, 1, ConcreteGammaC(record_, context_)));
    SetItemText(105, fk::FloatToText(2, 0, concrete.FFck));
    SetItemText(106, fk::FloatToText(4, 1, concrete.FFctk));
    SetItemText(107, fk::FloatToText(4, 1, concrete.FFctm));
    SetItemText(110, fk::FloatToText(4, 1, PlainConcreteFcd(record_, context_)));
    // Rounded to the nearest hundred for display only: 30472 is shown as 30500.
    SetItemText(111, fk::FloatToText(5, 0, std::round(concrete.FE / 100) * 100));
  } catch (const std::out_of_range&) {
    // A concrete outside the library shows nothing new.
  }
  // Has its own try block, so a concrete outside the library does not keep the steel values from
  // being shown.
  try {
    const auto& steel = MainSteel(record_, context_);
    SetItemText(201, fk::FloatToText(4, 2, SteelGammaS(record_)));
    SetItemText(202, fk::FloatToText(3, 0, steel.FFyk));
    SetItemText(203, fk::FloatToText(3, 0, MainSteelFyd(record_, context_)));
    SetItemText(204, fk::FloatToText(3, 0, steel.FFtk));
    SetItemText(208, fk::FloatToText(4, 2, YieldStrainPerMille(MainSteelFyd(record_, context_))));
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
      // Acts only for the button that is now checked, so a click report from an unchecked one
      // cannot overwrite the situation.
      if (notifyCode == fk::kBnClicked && IsItemChecked(id) != 0) {
        record_.DesignSituation = id == 103 ? 1 : 0;
        RefreshValues();
      }
      return;
    case 113:
      record_.ExceptionalElement = IsItemChecked(113) != 0 ? 1 : 0;
      RefreshValues();
      return;
    case 206:
      // Stored without a refresh, unlike the exceptional element, which recomputes the displayed
      // values.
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
    const std::string steelClass =
        steel >= 0 && steel < static_cast<int>(context_.Materials.Steels.size())
            ? context_.Materials.Steels[static_cast<std::size_t>(steel)]->FKlasa
            : std::string();
    // The warning only informs: after the message the choice is still stored and the dialog goes
    // on with OK.
    if (const auto warning =
            MaterialWarning(context_.Materials.Concretes[static_cast<std::size_t>(concrete)]->FFcCube, steelClass))
      fk::ShowMessageBox(fk::LoadResText(kTextError), *warning, fk::kMbOk | fk::kMbIconWarning);
  }
  if (concrete >= 0) record_.ConcreteIndex = static_cast<std::uint8_t>(concrete);
  if (steel >= 0) record_.SteelIndex = static_cast<std::uint8_t>(steel);
  // Typed in per mille and stored as a fraction without its sign: both 5 and -5 give 0.005.
  record_.SteelStrainLimit = std::fabs(fk::TextToFloat(ItemText(205).substr(0, 10))) / 1000;
  record_.DesignSituation = IsItemChecked(103) != 0 ? 1 : 0;
  // Compared after the last store, so the test sees the final choice, including edits made live.
  changed_ = MaterialsChanged(before_, MaterialChoiceOf(record_));
  TResDialog::OkCommand();
}

// ItemCommand and RefreshValues have already written to the record, so closing alone would leave
// the abandoned choice in place.
void TDialogMater::CancelCommand() {
  TResDialog::CancelCommand();
  RestoreMaterialChoice(record_, before_);
  changed_ = false;
}

}  // namespace concdes

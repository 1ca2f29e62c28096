/*
 * Builds a new section profile, either from a catalogue record or from dimensions typed into
 * edits. The working profile lives in the static behind BiezacyProfil(): the constructor creates
 * it, a change of shape replaces the whole object, and the sketch window holds a raw pointer that
 * must follow each replacement. Kind, CurrentButton and Filter hold the user's choices, and
 * ApplyKind, FillCatalogueList, ShowDimensions and FillMaterialList bring the controls in line
 * with them. OK fills the profile from the record or the edits, has its properties calculated and
 * closes; cancelling destroys it.
 */
#include "framecalc/sections/ui/new_profile_dialog.h"

#include <QIcon>
#include <QPushButton>
#include <exception>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/ui/material_choice.h"
#include "framecalc/sections/ui/new_profile_logic.h"
#include "framecalc/sections/ui/profile_definition.h"
#include "framecalc/sections/ui/profile_dialogs.h"
#include "platform/core/binary_stream.h"
#include "platform/qt/embedded_resources.h"

namespace framecalc::sections {

namespace {
constexpr int kNpSketch = 1000;
constexpr int kNpUnit = 150;
constexpr int kNpComboClass = kComboCorrugatedClass, kNpComboWeb = kComboCorrugatedWeb,
              kNpComboFlange = kComboCorrugatedFlange;
constexpr int kNpHeightLabel = 551;
constexpr std::uint16_t kNpTextNoFile = 2;  // "Brak zbioru: "
}  // namespace

// Owns the working profile beyond the dialog's life, so that after OK it can still be taken from
// here. The pointer is empty before the first dialog and after a cancelled one.
std::unique_ptr<TProfil>& BiezacyProfil() {
  static std::unique_ptr<TProfil> profile;
  return profile;
}

TNowyProf::TNowyProf(QWidget* owner, TMaterial* sectionMaterial)
    : TResDialog(owner, kDialogNewProfile), sectionMaterial_(sectionMaterial) {
  auto profile = NewProfil('I');
  profile->FKsztalt = 'I';
  profile->FRodzaj = Kind;
  profile->FMaterial = sectionMaterial;
  // Has to be in place before the validators are made below: they call Milimetry(), which goes
  // through Profile() and dereferences this pointer unchecked.
  BiezacyProfil() = std::move(profile);
  // Filter 0 lists the materials of every kind; otherwise the list starts with the kind of the
  // section's own material.
  Filter = sectionMaterial != nullptr ? sectionMaterial->FRodzaj : 0;
  TabStops = MaterialTabStops(PixelsPerInch());
  for (const int id : kProfDefEdits)
    if (auto* e = ItemAs<kernel::TEditV>(id))
      e->SetValidator(std::make_unique<kernel::TRangeRealValidator>(0, ProfDefMaximum(Milimetry())));
  Zmieniony = false;

  for (int b = kNewProfileFirstShape; b < kNewProfileFirstShape + kNewProfileShapeCount; ++b)
    OnItem(b, [this, b](int code) {
      if (code == kernel::kBnClicked) PressShape(b);
    });
  for (std::uint8_t k = 0; k < 3; ++k)
    OnItem(kItemNewProfileKindFirst + k, [this, k](int code) {
      if (code == kernel::kBnClicked) ChooseKind(k);
    });
  // The second box has a meaning only together with this one, so it is cleared and disabled when
  // this one goes off. Both boxes take part in the catalogue's file name, hence the refill.
  OnItem(kItemNewProfileOpenings, [this](int) {
    const bool on = IsItemChecked(kItemNewProfileOpenings) != 0;
    EnableItem(kItemNewProfileRaised, on);
    if (!on) CheckItem(kItemNewProfileRaised, 0);
    FillCatalogueList();
  });
  OnItem(kItemNewProfileRaised, [this](int) { FillCatalogueList(); });
  OnItem(kNpUnit, [this](int) { ToggleUnits(); });
  for (const int kind : kMaterialFilterKinds)
    OnItem(kItemMaterialFilterFirst + kind, [this, kind](int code) {
      if (code == kernel::kBnClicked) ChooseFilter(static_cast<std::uint8_t>(kind));
    });
  OnItem(kItemMaterialKindList, [this](int code) {
    if (code != kernel::kLbnSelChange) return;
    const int i = ItemSelection(kItemMaterialKindList);
    if (i < 0) return;
    // The line carries the material's number, not a pointer. When the number is not found, the
    // profile keeps the material it had.
    if (TMaterial* m =
            MaterialList().FindMaterial(static_cast<std::int32_t>(ItemData(kItemMaterialKindList, i)), "", 0, false))
      Profile().FMaterial = m;
  });
  OnItem(kItemNewProfileList, [this](int code) {
    if (code == kernel::kLbnDblClk) OkCommand();
  });
  // Matching waits until an edit loses the focus, so a half-typed number is not compared with the
  // corrugated webs.
  for (const int id : {521, 523, 522, 532, 524, 534})
    OnItem(id, [this](int code) {
      if (code == kernel::kEnKillFocus) SyncCorrugatedWeb();
    });
  for (const int id : {kNpComboClass, kNpComboWeb, kNpComboFlange})
    OnItem(id, [this, id](int code) {
      if (code == kernel::kCbnSelChange) CorrugatedChosen(id);
    });
}

TNowyProf::~TNowyProf() = default;

TProfil& TNowyProf::Profile() const { return *BiezacyProfil(); }

bool TNowyProf::Milimetry() const { return Profile().FMilimetry != 0; }

// Worked out afresh from the shape, the kind and the two boxes at each call. The list shows the
// file named here and ReadCatalogueRecord opens it again by the same path, so a row number fits
// only while these four are unchanged; whatever changes them must refill the list.
std::filesystem::path TNowyProf::CataloguePath() const {
  return NewProfileCataloguePath(kernel::Parametry2D().FolderProfili, NewProfileShape(CurrentButton), Kind,
                                 IsItemChecked(kItemNewProfileOpenings) != 0,
                                 IsItemChecked(kItemNewProfileRaised) != 0);
}

void TNowyProf::SetupWindow() {
  // Created before ApplyKind, which shows or hides it according to the kind.
  Rys = new TRysProfDef(this, BiezacyProfil().get());
  PlaceWindowAtItem(Rys, kNpSketch);
  Rys->hide();
  CheckItem(kItemNewProfileKindFirst + Kind, 1);
  ApplyKind();
  FocusItem(kItemNewProfileList);
  SetItemTabStops(kItemMaterialKindList, TabStops);
  FillMaterialList();
  // The empty first line stands for no match. It also makes line numbers of real entries start at
  // 1, in step with SyncCorrugatedWeb, where 0 means nothing found.
  for (const int id : {kNpComboClass, kNpComboWeb, kNpComboFlange}) {
    ClearItemList(id);
    AddItemString(id, "");
  }
  for (const auto& s : CorrugatedWebClasses()) AddItemString(kNpComboClass, s);
  for (const auto& s : CorrugatedWebHeights()) AddItemString(kNpComboWeb, s);
  for (const auto& s : CorrugatedWebFlanges()) AddItemString(kNpComboFlange, s);
  if (Kind != kUserDefined) Rys->hide();
  FocusItem(kItemNewProfileList);
}

void TNowyProf::RefreshShapeButtons() {
  for (int b = kNewProfileFirstShape; b < kNewProfileFirstShape + kNewProfileShapeCount; ++b) {
    const bool enabled = NewProfileShapeEnabled(b, Kind);
    EnableItem(b, enabled);
    auto* button = ItemAs<QPushButton>(b);
    if (button == nullptr) continue;
    const int i = b - 500;
    // A disabled button takes precedence over the current one. For id 503 the picture is 2503 when
    // disabled, 3503 when it is the current shape and 1503 otherwise. A button whose picture is
    // missing keeps its text.
    const int bitmap = !enabled ? 2500 + i : b == CurrentButton ? 3500 + i : 1500 + i;
    const QPixmap picture = platform::LoadResourceBitmap(platform::ResourceName(bitmap));
    if (picture.isNull()) continue;
    // The glyph stands for the button's face.
    button->setText(QString());
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
  }
}

// Switches the dialog between its two faces: the catalogue list, or the edits with sketch and unit
// button. The range 521 to 569 covers the dimension edits together with their labels, which lie 30
// ids higher.
void TNowyProf::ApplyKind() {
  RefreshShapeButtons();
  const bool catalogue = Kind != kUserDefined;
  ShowItem(kItemNewProfileLabel, catalogue);
  ShowItem(kItemNewProfileList, catalogue);
  if (catalogue) {
    FillCatalogueList();
    for (int id = 521; id <= 569; ++id) ShowItem(id, false);
    ShowItem(kNpUnit, false);
    if (Rys != nullptr) Rys->hide();
  } else {
    ShowDimensions();
    ShowItem(kNpUnit, true);
  }
  const bool openings = Kind == kRolled && NewProfileShape(CurrentButton) == 'I';
  ShowItem(kItemNewProfileOpenings, openings);
  ShowItem(kItemNewProfileRaised, openings);
  SyncCorrugatedWeb();
}

void TNowyProf::FillCatalogueList() {
  // User-defined profiles have no catalogue, so there is no file to look for and no error to
  // report.
  if (Kind == kUserDefined) return;
  const bool openings = Kind == kRolled && NewProfileShape(CurrentButton) == 'I';
  ShowItem(kItemNewProfileOpenings, openings);
  ShowItem(kItemNewProfileRaised, openings);
  if (openings && IsItemChecked(kItemNewProfileOpenings) == 0) {
    CheckItem(kItemNewProfileRaised, 0);
    EnableItem(kItemNewProfileRaised, false);
  }
  ClearItemList(kItemNewProfileList);
  const std::filesystem::path path = CataloguePath();
  std::vector<KatRecordBytes> records;
  // An unreadable file leaves the list empty and OK disabled, so the user has to choose another
  // shape, kind or box setting before going on.
  try {
    records = ReadCatalogueFile(path);
  } catch (const std::exception&) {
    kernel::ShowMessageBox(kernel::Program().ApplicationTitle,
                           kernel::ResText(kNpTextNoFile) + path.filename().string(), kernel::kMbIconError);
    EnableItem(1, false);
    return;
  }
  // A catalogue that reads makes OK usable again after one that did not.
  EnableItem(1, true);
  for (const auto& r : records) AddItemString(kItemNewProfileList, CatalogueName(r));
  const TProfil& p = Profile();
  if (!TrimCatalogueName(p.FNazwa).empty()) {
    // A negative area marks a profile that is a hole; the check box shows that sign.
    CheckItem(kItemProfileHole, p.FPole < 0 ? 1 : 0);
    // Remembers where the profile's present name stands in the file. ReadCatalogueRecord compares
    // the row picked at OK with it to tell whether the section changes. A name that is not found
    // falls back to the first line.
    RememberedRow = FindCatalogueEntry(records, p.FNazwa);
    SetItemSelection(kItemNewProfileList, std::max(RememberedRow, 0));
  } else {
    SetItemSelection(kItemNewProfileList, 0);
  }
  FocusItem(kItemNewProfileList);
}

// Replaces the working profile by a fresh one of the new shape, so dimensions entered for the old
// shape are gone. Kind, material and, for user-defined profiles, the unit setting are carried
// over. Shapes 'B' and 'D' get no placeholder name and no catalogue list.
void TNowyProf::PressShape(int button) {
  CurrentButton = button;
  const char shape = NewProfileShape(button);
  auto profile = NewProfil(shape);
  profile->FKsztalt = shape;
  profile->FRodzaj = Kind;
  if (shape != 'B' && shape != 'D') {
    if (Kind == kColdFormed) profile->FNazwa = "~";
    if (Kind == kUserDefined) profile->FNazwa = "*";
  }
  const int row = ItemSelection(kItemMaterialKindList);
  if (row >= 0)
    profile->FMaterial =
        MaterialList().FindMaterial(static_cast<std::int32_t>(ItemData(kItemMaterialKindList, row)), "", 0, false);
  else
    profile->FMaterial = sectionMaterial_;
  if (Kind == kUserDefined) profile->FMilimetry = static_cast<std::uint8_t>(kernel::Parametry2D().JednostkiPrzekroju);
  // The assignment destroys the old profile, to which the sketch still points. The sketch must get
  // the new address before ShowDimensions has it drawn again.
  BiezacyProfil() = std::move(profile);
  if (Rys != nullptr) Rys->Profile = BiezacyProfil().get();
  RefreshShapeButtons();
  ShowDimensions();
  if (shape != 'B' && shape != 'D') FillCatalogueList();
}

void TNowyProf::ChooseKind(std::uint8_t kind) {
  // Unticked while Kind still holds the old value; after the next line the old button could no
  // longer be found.
  CheckItem(kItemNewProfileKindFirst + Kind, 0);
  Kind = kind;
  Profile().FRodzaj = kind;
  CheckItem(kItemNewProfileKindFirst + Kind, 1);
  const int button = NewProfileButtonForKind(CurrentButton, kind);
  // A new profile is made only when the current shape does not go with the new kind. Kind is
  // already set by then, because PressShape writes it into the profile. ApplyKind must follow in
  // both cases, since PressShape does not switch between list and edits.
  if (button != CurrentButton) PressShape(button);
  ApplyKind();
  if (kind == kUserDefined) FocusItem(521);
}

// The numbers vector runs parallel to the lines shown, so the chosen line is also the index of its
// material number. The profile takes over the chosen material at once, and a change of filter can
// therefore change the profile's material without a click in the list.
void TNowyProf::FillMaterialList() {
  ClearItemList(kItemMaterialKindList);
  std::vector<std::int32_t> numbers;
  for (const auto& m : MaterialList().Items()) {
    if (Filter != 0 && m->FRodzaj != Filter) continue;
    const int line = AddItemString(kItemMaterialKindList, kernel::FloatToText(3, 0, m->FNumer) + "\t" + m->FNazwa);
    SetItemData(kItemMaterialKindList, line, m->FNumer);
    numbers.push_back(m->FNumer);
  }
  const int line = ChooseMaterialLine(numbers, sectionMaterial_ != nullptr ? sectionMaterial_->FNumer : -1);
  if (line < 0) return;
  SetItemSelection(kItemMaterialKindList, line);
  if (TMaterial* m = MaterialList().FindMaterial(numbers[static_cast<std::size_t>(line)], "", 0, false))
    Profile().FMaterial = m;
  CheckItem(kItemMaterialFilterFirst + Filter, 1);
}

void TNowyProf::ChooseFilter(std::uint8_t filter) {
  // As in ChooseKind, the old button is cleared before Filter is overwritten.
  CheckItem(kItemMaterialFilterFirst + Filter, 0);
  Filter = filter;
  FillMaterialList();
}

void TNowyProf::ShowDimensions() {
  if (Rys != nullptr) Rys->setVisible(Kind == kUserDefined);
  if (Kind != kUserDefined) return;
  const TProfil& p = Profile();
  SetItemText(kNpHeightLabel, p.FKsztalt == 'R' ? "&D:" : "&H:");
  for (const int id : kProfDefEdits) {
    const bool shown = NewProfileEditShown(id, p.FKsztalt);
    ShowItem(id, shown);
    // Each label has the id of its edit plus 30: edit 521 belongs to label 551, the height label
    // set above.
    ShowItem(id + 30, shown);
  }
  SetItemText(kNpUnit, Milimetry() ? "m&m" : "c&m");
  CheckItem(kItemProfileHole, p.FPole < 0 ? 1 : 0);
  for (const int id : kProfDefEdits) SetItemText(id, ProfDefText(ProfDefField(Profile(), id), Milimetry()));
  // Drawn anew: a shape without a sketch leaves the window empty, not the last one's.
  if (Rys != nullptr) Rys->Invalidate();
  SyncCorrugatedWeb();
}

// The upper limit depends on the unit, so it has to be renewed whenever the unit flips; otherwise
// the edits would be checked against the limit of the old unit.
void TNowyProf::SetMaxima() {
  for (const int id : kProfDefEdits)
    if (auto* e = ItemAs<kernel::TEditV>(id))
      if (auto* v = dynamic_cast<kernel::TRangeRealValidator*>(e->Validator())) v->SetMax(ProfDefMaximum(Milimetry()));
}

void TNowyProf::ToggleUnits() {
  // Flipped first: the calls below ask Milimetry() and must get the new unit, both for converting
  // the texts and for the limits. Only the texts are converted, because the typed values reach the
  // profile no sooner than OK.
  Profile().FMilimetry = Milimetry() ? 0 : 1;
  SetItemText(kNpUnit, Milimetry() ? "m&m" : "c&m");
  for (const int id : kProfDefEdits) SetItemText(id, SwitchUnitText(ItemText(id), Milimetry()));
  SetMaxima();
  // Kept in the program's settings, from which PressShape takes the unit of the next user-defined
  // profile.
  kernel::Parametry2D().JednostkiPrzekroju = Profile().FMilimetry;
}

// Makes the three combos follow the edits. They are first set back to the empty line, which is
// what remains when the dimensions match no known web. The controls 600 to 605 appear only for a
// user-defined 'S'.
void TNowyProf::SyncCorrugatedWeb() {
  for (const int id : {kNpComboClass, kNpComboWeb, kNpComboFlange}) SetItemSelection(id, 0);
  const bool girder = NewProfileShape(CurrentButton) == 'S' && Kind == kUserDefined;
  for (int id = 600; id <= 605; ++id) ShowItem(id, girder);
  if (!girder) return;
  const CorrugatedChoice c =
      MatchCorrugatedWeb(CorrugatedDimsOfEdits([this](int id) { return ItemText(id); }, Milimetry()));
  if (c.Class == 0) return;
  SetItemSelection(kNpComboClass, c.Class);
  SetItemSelection(kNpComboWeb, c.Web);
  SetItemSelection(kNpComboFlange, c.Flange);
}

void TNowyProf::CorrugatedChosen(int combo) {
  // The dimensions are read as millimetres below, so edits in centimetres are converted first.
  if (!Milimetry()) ToggleUnits();
  const int index = ItemSelection(combo);
  // The empty line is no choice of its own; the combos return to whatever the edits match.
  if (index <= 0) {
    SyncCorrugatedWeb();
    return;
  }
  const CorrugatedDims d = CorrugatedDimsOfEdits([this](int id) { return ItemText(id); }, true);
  for (const auto& [id, text] : CorrugatedChoiceEdits(combo, index, d)) SetItemText(id, text);
}

// Reads the file again and takes the record at the selected row. Returns false when no row is
// selected, the row lies beyond the records or the file cannot be read; OkCommand then keeps the
// dialog open.
bool TNowyProf::ReadCatalogueRecord() {
  const int row = ItemSelection(kItemNewProfileList);
  try {
    const std::vector<KatRecordBytes> records = ReadCatalogueFile(CataloguePath());
    if (row < 0 || row >= static_cast<int>(records.size())) return false;
    if (row != RememberedRow)
      platform::PostWindowMessage(kernel::ApplicationMainForm(), platform::kMsgModelChanged,
                                  reinterpret_cast<std::intptr_t>(parentWidget()), kernel::kChangeSection);
    TProfil& p = Profile();
    p.SetFromCatalog(records[static_cast<std::size_t>(row)]);
    // A hole is stored as the same record with area, moments and product of inertia negated. This
    // has to come after SetFromCatalog, which fills the profile from the record.
    if (IsItemChecked(kItemProfileHole) != 0) {
      p.FPole = -p.FPole;
      p.FJx = -p.FJx;
      p.FJy = -p.FJy;
      p.FDxy = -p.FDxy;
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void TNowyProf::OkCommand() {
  if (Kind != kUserDefined) {
    // A record that cannot be read leaves the profile unfilled: OK is refused.
    if (!ReadCatalogueRecord()) {
      kernel::ShowMessageBox(kernel::Program().ApplicationTitle,
                             kernel::ResText(kTextCatalogueRecordUnreadable) + CataloguePath().filename().string(),
                             kernel::kMbIconError);
      return;
    }
  } else {
    // The edits are checked before their texts are turned into numbers.
    if (!CloseQuery()) return;
    kernel::Parametry2D().JednostkiPrzekroju = 1;
    std::array<double, 8> mm{};
    // The array follows the order of kProfDefEdits, and StoreProfileDefinition receives
    // millimetres whichever unit is shown. The conversion uses the profile's own unit, which the
    // setting written above does not alter.
    for (std::size_t i = 0; i < kProfDefEdits.size(); ++i)
      mm[i] = ProfDefMillimetres(ItemText(kProfDefEdits[i]), Milimetry());
    const ProfDefOutcome out = StoreProfileDefinition(Profile(), mm, IsItemChecked(kItemProfileHole) != 0);
    if (!out.Accepted) {
      kernel::ShowMessageBox(kernel::LoadResText(kTextPrzekroje), kernel::LoadResText(kTextBadGeometry),
                             kernel::kMbOk | kernel::kMbIconError);
      return;
    }
    // Once set it stays set, so a change noted at one press of OK is still reported if the dialog
    // only closes at a later one.
    Zmieniony = Zmieniony || out.Zmieniony;
    if (Zmieniony)
      platform::PostWindowMessage(kernel::ApplicationMainForm(), platform::kMsgModelChanged,
                                  reinterpret_cast<std::intptr_t>(parentWidget()), kernel::kChangeSection);
  }
  // Common to both ways and placed before closing, so the profile left in BiezacyProfil() has its
  // properties calculated.
  Profile().CalcProperties();
  TResDialog::OkCommand();
}

void TNowyProf::CancelCommand() { EndModal(kernel::kMrCancel); }

void TNowyProf::done(int result) {
  // Every way of cancelling (the button, Esc, the window's close box) leaves
  // no working profile.
  if (result == kernel::kMrCancel) {
    // The sketch's raw pointer is cleared together with the profile, as it would otherwise refer
    // to a destroyed object.
    BiezacyProfil().reset();
    if (Rys != nullptr) Rys->Profile = nullptr;
  }
  TResDialog::done(result);
}

}  // namespace framecalc::sections

/*
 * Runs the dialog that edits one profile's dimensions and material, and the one that displays the
 * computed properties of a section. In TProfDef the unit and the material are written to the
 * caller's profile as soon as they are chosen, while the dimensions live as edit texts until OK
 * reads them back in mm and hands them to StoreProfileDefinition. The girder combos and the edits
 * follow each other: leaving an edit matches the combos anew, and a combo choice rewrites edits.
 * TCharakterystyka only reads the section table.
 */
#include "framecalc/sections/ui/profile_dialogs.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/ui/material_choice.h"
#include "framecalc/sections/ui/profile_definition.h"

namespace framecalc::sections {
namespace {

constexpr int kItemSketch = 1000;
constexpr int kItemUnit = 150;
constexpr int kComboClass = kComboCorrugatedClass, kComboWeb = kComboCorrugatedWeb,
              kComboFlange = kComboCorrugatedFlange;

}  // namespace

// The stops shrink by a quarter for each further 96 ppi: 96 gives 16 and 68, 120 gives 15 and 64,
// 192 gives 12 and 51.
std::vector<int> MaterialTabStops(int ppi) {
  std::vector<int> stops;
  for (const int du : {16, 68}) stops.push_back(static_cast<int>(std::lround((1 - (ppi - 96) / 96.0 / 4) * du)));
  return stops;
}

TRysProfDef::TRysProfDef(QWidget* dialog, TProfil* profile) : TWindowWorld(dialog, std::string()), Profile(profile) {}

// The sketch is drawn in a fixed world window from -100 to 100 both ways, whatever the size of the
// control.
void TRysProfDef::PaintWindow(platform::Dc& dc) {
  TWindowWorld::PaintWindow(dc);
  SetWorldWindow(-100, 100, 100, -100, 0);
  PrepareDC(dc);
  if (Profile != nullptr) Profile->DrawDimensionSketch(dc);
}

// The profile must not be null and must outlive the dialog, which keeps the pointer and writes
// through it.
TProfDef::TProfDef(QWidget* owner, bool tylkoWymiary, TProfil* profile, int resourceId)
    : TResDialog(owner, resourceId), Profile(profile), TylkoWymiary(tylkoWymiary) {
  // The list opens on the kind of the current material; 0 stands for no filter and lists every
  // material.
  FiltrRodzaju = profile->FMaterial != nullptr ? profile->FMaterial->FRodzaj : 0;
  TabStops = MaterialTabStops(PixelsPerInch());
  Rys = new TRysProfDef(this, profile);
  const bool mm = Milimetry();
  for (const int id : kProfDefEdits)
    if (auto* e = ItemAs<kernel::TEditV>(id)) e->SetValidator(std::make_unique<kernel::TRangeRealValidator>(0, ProfDefMaximum(mm)));
  OnItem(kItemUnit, [this](int) { SwitchUnit(); });
  for (const int kind : kMaterialFilterKinds)
    OnItem(kItemMaterialFilterFirst + kind, [this, kind](int) { ChooseFilter(static_cast<std::uint8_t>(kind)); });
  // The item data holds the material number, because under a filter the row says nothing about the
  // position in the material list.
  OnItem(kItemMaterialKindList, [this](int code) {
    if (code != kernel::kLbnSelChange) return;
    const int i = ItemSelection(kItemMaterialKindList);
    if (i >= 0)
      if (TMaterial* m = MaterialList().FindMaterial(static_cast<std::int32_t>(ItemData(kItemMaterialKindList, i)), "", 0, false))
        Profile->FMaterial = m;
  });
  // The edits 525 and 526 are left out because the girder match does not use vx and vy.
  for (const int id : {521, 522, 523, 524, 532, 534})
    OnItem(id, [this](int code) {
      if (code == kernel::kEnKillFocus) MatchCorrugatedWeb();
    });
  for (const int id : {kComboClass, kComboWeb, kComboFlange})
    OnItem(id, [this, id](int code) {
      if (code == kernel::kCbnSelChange) CorrugatedChosen(id);
    });
}

bool TProfDef::Milimetry() const { return Profile->FMilimetry != 0; }

void TProfDef::ShowUnit() { SetItemText(kItemUnit, Milimetry() ? "m&m" : "c&m"); }

// Adjusts the validators made in the constructor, and must run after each change of the unit, or
// the edits would keep the limit of the old one.
void TProfDef::SetMaxima() {
  for (const int id : kProfDefEdits)
    if (auto* e = ItemAs<kernel::TEditV>(id))
      if (auto* v = dynamic_cast<kernel::TRangeRealValidator*>(e->Validator())) v->SetMax(ProfDefMaximum(Milimetry()));
}

void TProfDef::SetupWindow() {
  TResDialog::SetupWindow();
  PlaceWindowAtItem(Rys, kItemSketch);
  ShowUnit();
  EnableItem(kItemProfileHole, !TylkoWymiary);
  CheckItem(kItemProfileHole, Profile->FPole < 0 ? 1 : 0);
  for (const int id : kProfDefEdits) SetItemText(id, ProfDefText(ProfDefField(*Profile, id), Milimetry()));
  if (TylkoWymiary)
    for (int id = kItemMaterialFilterFirst; id <= kItemMaterialFilterLast; ++id) EnableItem(id, false);
  SetItemTabStops(kItemMaterialKindList, TabStops);
  FillMaterials();
  // Each combo starts with an empty entry, so that the selections counted from 1 in
  // CorrugatedChoice fit the rows and 0 shows no girder.
  ClearItemList(kComboClass);
  AddItemString(kComboClass, "");
  for (const auto& s : CorrugatedWebClasses()) AddItemString(kComboClass, s);
  ClearItemList(kComboWeb);
  AddItemString(kComboWeb, "");
  for (const auto& s : CorrugatedWebHeights()) AddItemString(kComboWeb, s);
  ClearItemList(kComboFlange);
  AddItemString(kComboFlange, "");
  for (const auto& s : CorrugatedWebFlanges()) AddItemString(kComboFlange, s);
  // Comes last because it reads the edit texts and selects rows in the combos, so both must be
  // filled by now.
  MatchCorrugatedWeb();
}

// Here numbers[i] belongs to line i, which holds only while the list box keeps the order of
// insertion. The line picked by ChooseMaterialLine also becomes the profile's material, so a new
// filter can change the material; with no line to pick it stays as it was.
void TProfDef::FillMaterials() {
  ClearItemList(kItemMaterialKindList);
  std::vector<std::int32_t> numbers;
  for (const auto& m : MaterialList().Items()) {
    if (FiltrRodzaju != 0 && m->FRodzaj != FiltrRodzaju) continue;
    const int line = AddItemString(kItemMaterialKindList, std::to_string(m->FNumer) + "\t" + m->FNazwa);
    SetItemData(kItemMaterialKindList, line, m->FNumer);
    numbers.push_back(m->FNumer);
  }
  const int line = ChooseMaterialLine(numbers, Profile->FMaterial != nullptr ? Profile->FMaterial->FNumer : -1);
  if (line >= 0) {
    SetItemSelection(kItemMaterialKindList, line);
    if (TMaterial* m = MaterialList().FindMaterial(numbers[static_cast<std::size_t>(line)], "", 0, false))
      Profile->FMaterial = m;
  }
  CheckItem(kItemMaterialFilterFirst + FiltrRodzaju, 1);
}

void TProfDef::ChooseFilter(std::uint8_t kind) {
  // The old button must be unchecked before FiltrRodzaju changes; FillMaterials checks the new
  // one.
  CheckItem(kItemMaterialFilterFirst + FiltrRodzaju, 0);
  FiltrRodzaju = kind;
  FillMaterials();
}

// The flag is turned first, because Milimetry() then names the target unit for the label, the
// texts and the limits. Going to mm, 12.50 becomes 125.0.
void TProfDef::SwitchUnit() {
  Profile->FMilimetry = Milimetry() ? 0 : 1;
  ShowUnit();
  for (const int id : kProfDefEdits) SetItemText(id, SwitchUnitText(ItemText(id), Milimetry()));
  SetMaxima();
}

void TProfDef::MatchCorrugatedWeb() {
  // Starting from the empty entries makes every early return below leave the combos showing no
  // girder.
  for (const int id : {kComboClass, kComboWeb, kComboFlange}) SetItemSelection(id, 0);
  const bool girder = Profile->FKsztalt == 'S' && Profile->FRodzaj == kUserDefined;
  for (int id = 600; id <= 605; ++id) ShowItem(id, girder);
  if (!girder) return;
  // The sections:: prefix is needed, since the method of the same name hides the free function.
  const CorrugatedChoice c = sections::MatchCorrugatedWeb(CorrugatedDimsOfEdits([this](int id) { return ItemText(id); }, Milimetry()));
  // Testing the class is enough, as the three selections are either all set or all 0.
  if (c.Class == 0) return;
  SetItemSelection(kComboClass, c.Class);
  SetItemSelection(kComboWeb, c.Web);
  SetItemSelection(kComboFlange, c.Flange);
}

void TProfDef::CorrugatedChosen(int comboId) {
  // The choice fills the edits with texts in mm, so the dialog has to be in mm before they are
  // read and rewritten.
  if (!Milimetry()) SwitchUnit();
  const int index = ItemSelection(comboId);
  // Picking the empty entry changes no dimension; the combos go back to whatever the edits
  // describe.
  if (index <= 0) {
    MatchCorrugatedWeb();
    return;
  }
  const CorrugatedDims d = CorrugatedDimsOfEdits([this](int id) { return ItemText(id); }, true);
  for (const auto& [id, text] : CorrugatedChoiceEdits(comboId, index, d)) SetItemText(id, text);
}

void TProfDef::OkCommand() {
  if (!CloseQuery()) return;
  // The unit is stored ahead of the geometry check, so it is kept even when OK is refused.
  kernel::Parametry2D().JednostkiPrzekroju = Milimetry() ? 1 : 0;
  std::array<double, 8> mm{};
  for (std::size_t i = 0; i < kProfDefEdits.size(); ++i) mm[i] = ProfDefMillimetres(ItemText(kProfDefEdits[i]), Milimetry());
  // The typed values are checked on a copy: a refused geometry leaves the
  // profile as it was, so that Cancel still gives it back unchanged.
  const ProfDefOutcome out = StoreProfileDefinition(*Profile, mm, IsItemChecked(kItemProfileHole) == 1);
  if (!out.Accepted) {
    kernel::ShowMessageBox(kernel::LoadResText(kTextPrzekroje), kernel::LoadResText(kTextBadGeometry),
                           kernel::kMbOk | kernel::kMbIconError);
    // Returning without the base OkCommand keeps the dialog open, with the typed texts still in
    // the edits.
    return;
  }
  // An earlier true is kept, so a change already recorded is still reported when this OK alters
  // nothing.
  Zmieniony = Zmieniony || out.Zmieniony;
  if (Zmieniony)
    platform::PostWindowMessage(kernel::ApplicationMainForm(), platform::kMsgModelChanged,
                                reinterpret_cast<std::intptr_t>(parentWidget()), kernel::kChangeSection);
  TResDialog::OkCommand();
}

// The shape picks the template, so an S profile opens 2015. The result is true only when the
// dialog ended with OK.
bool EditProfileDimensions(QWidget* owner, TProfil& profile, bool tylkoWymiary) {
  TProfDef dialog(owner, tylkoWymiary, &profile, ProfDefResource(profile.FKsztalt));
  return dialog.exec() == kernel::kMrOk;
}

TCharakterystyka::TCharakterystyka(QWidget* owner, double x0, double y0, std::uint8_t view, int sectionNumber)
    : TResDialog(owner, 2009), SectionNumber(sectionNumber), View(view), X0(x0), Y0(y0) {
  // Ends the dialog with the button's own id as the result, which sets a request for the other
  // view apart from a plain close.
  OnItem(kSwitchView, [this](int) { EndModal(kSwitchView); });
}

void TCharakterystyka::SetupWindow() {
  TResDialog::SetupWindow();
  // Puts the window in the top right corner with a margin of 5: a 400 wide dialog on a 1920 wide
  // screen starts at 1515.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().width() - frameGeometry().width() - 5, 5);
  const TPrzekroj* s = SectionTable().Get(SectionNumber);
  // An unknown section number leaves the window open with its fields unfilled.
  if (s == nullptr) return;
  // X0 and Y0 are in units ten times finer than Xc and Yc, so an X0 of 250 takes 25 off Xc.
  SetItemNumber(101, s->Xc - X0 / 10, 8, 2);
  SetItemNumber(102, s->Yc - Y0 / 10, 8, 2);
  SetItemNumber(103, s->Alfa, 7, 2);
  SetItemNumber(104, s->Jx, 10, 2);
  SetItemNumber(105, s->Jy, 10, 2);
  SetItemNumber(106, s->Dxy, 10, 2);
  SetItemNumber(107, s->J1, 10, 2);
  SetItemNumber(108, s->J2, 10, 2);
  // The radius of gyration, the root of moment over area: 1600 over 25 gives 8.
  SetItemNumber(109, std::sqrt(s->J1 / s->Area), 9, 2);
  SetItemNumber(110, std::sqrt(s->J2 / s->Area), 9, 2);
  SetItemNumber(111, s->W1Top, 10, 2);
  SetItemNumber(112, s->W1Bottom, 10, 2);
  SetItemNumber(113, s->W2Left, 10, 2);
  SetItemNumber(114, s->W2Right, 10, 2);
  SetItemNumber(115, s->Area, 9, 2);
  SetItemNumber(116, s->Mass, 9, 2);
  SetItemText(kSwitchView, kernel::LoadResText(145) + (View == 0 ? std::string("Sprowadzony") : kernel::LoadResText(146)));
  ShowItem(kSwitchView, s->MultiMaterial);
}

}  // namespace framecalc::sections

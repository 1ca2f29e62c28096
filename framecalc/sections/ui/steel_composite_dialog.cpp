/*
 * Edits a steel built-up section directly in its slot of the section table. The controls for type,
 * spacings, orientation, turn and profile update the layout or selection and then call
 * BuildSection, which rebuilds the profiles, recomputes the properties and refreshes the picture.
 * A clone made in the constructor allows the old section to be put back, and OK discards it and
 * announces the change. Item 2 is enabled only if the slot held profiles at the start, and the
 * closing methods use that state as their flag for a new slot.
 */
#include "framecalc/sections/ui/steel_composite_dialog.h"

#include <QPushButton>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/ui/composite_picture_button.h"
#include "framecalc/sections/ui/material_choice.h"
#include "framecalc/sections/ui/material_list_dialog.h"
#include "framecalc/sections/ui/profile_dialogs.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/window_messages.h"

namespace framecalc::sections {

namespace {

constexpr std::uint16_t kTextSteelNoCatalogue = 2;  // "Brak zbioru: "
constexpr std::uint16_t kTextSteelDimensions = 98;  // "Wymiary:"

}  // namespace

TRysPrzekStal::TRysPrzekStal(QWidget* owner, int sectionNo, const SteelCompositeLayout& layout)
    : TOknoPrzek(owner, "", sectionNo), layout_(layout) {}

void TRysPrzekStal::PaintWindow(platform::Dc& dc) {
  TOknoPrzek::PaintWindow(dc);
  const TPrzekroj* s = SectionTable().Get(SectionNo);
  if (!s) return;
  const CompositeDimensionStyle style(dc);
  // Dividing by the scale keeps the offset the same on screen at any zoom: at a scale of 0.5 the
  // 15 becomes 30 world units.
  DrawSteelCompositeDimensions(dc, *s, layout_, 15 / kernel::WorldMapping().WorldScaleX);
}

TDialogWielo::TDialogWielo(QWidget* owner, int sectionNo, std::filesystem::path catalogueFolder)
    : TResDialog(owner, kDialogSteelComposite), SectionNo(sectionNo), folder_(std::move(catalogueFolder)) {
  if (folder_.empty()) folder_ = kernel::Parametry2D().FolderProfili;
  Picture = new TRysPrzekStal(this, sectionNo, Layout);
  Picture->resize(10, 10);
  // An existing section opens with its own layout; an empty slot keeps the default one.
  if (Section().ProfileCount() > 0) Layout = ReadSteelCompositeLayout(Section());
  // The copy has to be made before SetupWindow or a handler can rebuild the section in the table.
  backup_ = Section().Clone();

  for (int k = 0; k < kSteelCompositeTypes; ++k) {
    const auto index = static_cast<std::uint8_t>(k);
    OnItem(kItemSteelTypeFirst + k, [this, index](int code) {
      if (code == kernel::kBnClicked) SelectKind(index);
    });
  }
  for (const int id : {kItemSteelSpacingA, kItemSteelSpacingB}) {
    OnItem(id, [this, id](int code) {
      // Waiting until the field loses focus avoids rebuilding on a half-typed number. The value is
      // then written back as it was read.
      if (code != kernel::kEnKillFocus) return;
      std::string text = ItemText(id);
      if (text.size() > 19) text.resize(19);
      (id == kItemSteelSpacingA ? Layout.A : Layout.B) = kernel::TextToFloat(text);
      WriteSpacings();
      BuildSection();
    });
  }
  OnItem(kItemSteelProfile, [this](int code) {
    if (code == kernel::kCbnSelChange) BuildSection();
  });
  OnItem(kItemSteelMaterial, [this](int code) {
    if (code == kernel::kCbnSelChange) MaterialChanged();
  });
  OnItem(kItemSteelOrientation, [this](int code) {
    if (code == kernel::kBnClicked) SwitchOrientation();
  });
  OnItem(kItemSteelTurn, [this](int code) {
    if (code == kernel::kBnClicked) Turn();
  });
  OnItem(kItemSteelCharacteristics, [this](int code) {
    if (code == kernel::kBnClicked) ShowCharacteristics();
  });
}

TDialogWielo::~TDialogWielo() = default;

// Looks the slot up at each call, as CancelCommand can replace the section object. The slot must
// exist, because the result is dereferenced.
TPrzekroj& TDialogWielo::Section() const { return *SectionTable().Get(SectionNo); }

void TDialogWielo::SetupWindow() {
  PlaceWindowAtItem(Picture, 1000);
  setWindowTitle(windowTitle() + QString::fromStdString(kernel::FloatToText(4, 0, SectionNo)));
  for (int k = 0; k < kSteelCompositeTypes; ++k) {
    if (auto* button = dynamic_cast<QPushButton*>(Item(kItemSteelTypeFirst + k)))
      MakeCompositePictureButton(button,
                                 platform::LoadResourceBitmap(platform::ResourceName(kBitmapSteelTypeFirst + k)));
  }
  RefreshTypeButtons();
  for (const int id : {kItemSteelSpacingA, kItemSteelSpacingB}) {
    if (auto* edit = ItemAs<kernel::TEditV>(id))
      edit->SetValidator(std::make_unique<kernel::TRangeRealValidator>(-0.001, 3000));
  }
  WriteSpacings();
  const bool hadProfiles = Section().ProfileCount() > 0;
  // Has to be set before the first build below, after which a new slot has profiles too.
  EnableItem(2, hadProfiles);

  ClearItemList(kItemSteelMaterial);
  std::vector<std::int32_t> numbers;
  for (const auto& m : MaterialList().Items()) {
    // Only materials of the steel kind are listed. Lines carry the material's number as item data,
    // and later lookups go by that number, not by line position.
    if (m->FRodzaj != kRodzajStal) continue;
    const std::string line = std::string(MaterialUsedBySections(m.get()) ? "*" : " ") + " " +
                             std::to_string(m->FNumer) + "  " + m->FNazwa;
    const int index = AddItemString(kItemSteelMaterial, line);
    SetItemData(kItemSteelMaterial, index, m->FNumer);
    numbers.push_back(m->FNumer);
  }
  const TMaterial* owner = Section().Material;
  // The numbers are gathered in line order, so the chosen index is a list line; -1 stands for a
  // section without a material.
  SetItemSelection(kItemSteelMaterial, ChooseMaterialLine(numbers, owner != nullptr ? owner->FNumer : -1));

  // The list must be filled first, since BuildSection takes the record from its selected line. A
  // section that already has profiles is not rebuilt, so opening the dialog leaves them as stored.
  FillProfileList();
  if (!hadProfiles) BuildSection();
  Picture->ZoomFit();
  ApplyEnabling();
  RefreshDescription();
}

// Loads the records of the current type's letter. A failure empties them, tells the user and
// disables item 1, so callers need only stop.
bool TDialogWielo::ReadCatalogue() {
  const char letter = SteelCompositeLetter(Layout.Type());
  try {
    records_ = ReadCatalogueFile(CatalogueFilePath(folder_, letter, ""));
    return true;
  } catch (const std::exception&) {
    records_.clear();
    kernel::ShowMessageBox(kernel::Program().ApplicationTitle,
                           kernel::ResText(kTextSteelNoCatalogue) + letter + ".kat", kernel::kMbIconError);
    EnableItem(1, false);
    return false;
  }
}

void TDialogWielo::FillProfileList() {
  ClearItemList(kItemSteelProfile);
  if (!ReadCatalogue()) return;
  const std::string current = Section().ProfileCount() > 0 ? Section().Profiles[0]->FNazwa : std::string();
  for (const KatRecordBytes& r : records_) AddItemString(kItemSteelProfile, CatalogueName(r));
  const int found = current.empty() ? -1 : FindCatalogueEntry(records_, current);
  SetItemSelection(kItemSteelProfile, found < 0 ? 0 : found);
}

void TDialogWielo::BuildSection() {
  TPrzekroj& section = Section();
  // Clearing before the read means a missing catalogue leaves an empty section instead of profiles
  // that contradict the layout.
  section.Profiles.clear();
  if (!ReadCatalogue() || records_.empty()) return;
  // No selection, reported as a negative index, counts as the first record.
  const int index = std::max(0, ItemSelection(kItemSteelProfile));
  if (index >= static_cast<int>(records_.size())) return;
  // The section's own material stays in use when no line is selected.
  TMaterial* material = section.Material;
  const int line = ItemSelection(kItemSteelMaterial);
  if (line >= 0) {
    const auto number = static_cast<std::int32_t>(ItemData(kItemSteelMaterial, line));
    material = MaterialList().FindMaterial(number, "", kRodzajStal, false);
  }
  BuildSteelComposite(section, Layout, records_[static_cast<std::size_t>(index)], material);
  AfterSectionsChanged2();
  // The properties must be computed before Rebuilt, because the picture's fit and dimensions use
  // the new section.
  section.CalcProperties(true);
  Rebuilt();
}

void TDialogWielo::Rebuilt() {
  if (Picture) {
    Picture->ZoomFit();
    Picture->Invalidate();
  }
  ApplyEnabling();
  RefreshDescription();
}

// The order matters: a new type may need another catalogue letter, so the list is refilled before
// the build reads its selection, and spacings reset by the type change are shown.
void TDialogWielo::SelectKind(std::uint8_t index) {
  SelectSteelCompositeType(Layout, index);
  RefreshTypeButtons();
  FillProfileList();
  WriteSpacings();
  BuildSection();
}

void TDialogWielo::Turn() {
  // Reads the positions of the present profiles to choose the direction, so it must run before the
  // rebuild.
  TurnSteelComposite(Layout, Section());
  BuildSection();
}

void TDialogWielo::SwitchOrientation() {
  // Types 1 to 4 are not made of angles and have no leg to choose.
  if (Layout.Type() <= 4) return;
  Layout.F = !Layout.F;
  BuildSection();
  WriteSpacings();
}

void TDialogWielo::ShowCharacteristics() {
  // The axes stay in the picture while the values are read.
  Picture->ShowAxes = true;
  // Painted at once, before exec starts the modal dialog; the flag is cleared when that dialog
  // returns.
  Picture->RepaintNow();
  TCharakterystyka(this, 0, 0, 0, SectionNo).exec();
  Picture->ShowAxes = false;
  Picture->Invalidate();
}

// Swaps the material in the section and its profiles without a rebuild, since the geometry does
// not depend on it. The properties are still recomputed.
void TDialogWielo::MaterialChanged() {
  const int line = ItemSelection(kItemSteelMaterial);
  if (line < 0) return;
  const auto number = static_cast<std::int32_t>(ItemData(kItemSteelMaterial, line));
  TMaterial* m = MaterialList().FindMaterial(number, "", kRodzajStal, false);
  if (!m) return;
  Section().Material = m;
  for (auto& p : Section().Profiles) p->FMaterial = m;
  AfterSectionsChanged2();
  Section().CalcProperties(true);
}

void TDialogWielo::ApplyEnabling() {
  const int type = Layout.Type();
  EnableItem(kItemSteelSpacingA, SteelFirstSpacingUsed(type));
  EnableItem(kItemSteelSpacingB, SteelSecondSpacingUsed(type));
  EnableItem(kItemSteelOrientation, SteelOrientationUsable(Section(), type));
}

void TDialogWielo::RefreshDescription() {
  std::string text;
  if (Section().ProfileCount() > 0) {
    text = Section().Profiles[0]->Describe();
    const std::size_t at = text.find(kernel::ResText(kTextSteelDimensions));
    // Keeps the description from the dimensions heading onwards; without that heading the field is
    // left empty.
    text = at == std::string::npos ? std::string() : text.substr(at);
  }
  SetItemText(kItemSteelDescription, text);
}

void TDialogWielo::RefreshTypeButtons() {
  for (int k = 0; k < kSteelCompositeTypes; ++k)
    if (auto* button = dynamic_cast<QPushButton*>(Item(kItemSteelTypeFirst + k)))
      button->setChecked(k == Layout.Index);
}

void TDialogWielo::WriteSpacings() {
  SetItemNumber(kItemSteelSpacingA, Layout.A, 8, 1);
  SetItemNumber(kItemSteelSpacingB, Layout.B, 8, 1);
}

// A refused CloseQuery keeps the dialog open with its backup. Otherwise the edits are already in
// the table, and dropping the backup makes them final.
void TDialogWielo::OkCommand() {
  if (!CloseQuery()) return;
  backup_.reset();
  TPrzekroj& section = Section();
  if (section.ProfileCount() > 0) section.Name = SteelCompositeName(section);
  AfterSectionsChanged1();
  AfterSectionsChanged2();
  section.CalcProperties(true);
  // Every caller's task (the list, the generator) learns that a section
  // changed, so that results computed on the old one are dropped.
  QWidget* main = kernel::ApplicationMainForm();
  // Posted, not sent, so the main window handles it from the event loop and not inside this call.
  platform::PostWindowMessage(main, platform::kMsgModelChanged, reinterpret_cast<std::intptr_t>(main),
                              kernel::kChangeSection);
  EndModal(kernel::kMrOk);
}

void TDialogWielo::reject() {
  // While a new slot is filled there is nothing to put back: the dialog
  // closes on what it built.
  if (Item(2) && !Item(2)->isEnabled()) {
    TResDialog::reject();
    return;
  }
  CancelCommand();
}

void TDialogWielo::CancelCommand() {
  // A new slot has nothing to go back to.
  if (Item(2) && !Item(2)->isEnabled()) return;
  // Hands the clone over to the table in place of the edited section; references taken from
  // Section() earlier must not be used after this.
  if (backup_) SectionTable().Replace(SectionNo, std::move(backup_));
  EndModal(kernel::kMrCancel);
}

}  // namespace framecalc::sections

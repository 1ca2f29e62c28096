/*
 * Puts the catalogue rules into dialogs: one takes a record into a profile, one browses and edits
 * the catalogue files, and one edits a single record. EditProfile decides whether a profile goes
 * to the picker or to the dimension editor. In the browser, variant and shape changes end in a
 * refresh that reads the catalogue again, and so do its edits. List lines, the records in memory
 * and the records in the file share one order, so a line number serves as the file index.
 */
#include "framecalc/sections/ui/catalogue_dialogs.h"

#include <algorithm>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_statics.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/ui/material_choice.h"
#include "framecalc/sections/ui/profile_definition.h"
#include "framecalc/sections/ui/profile_dialogs.h"
#include "platform/core/binary_stream.h"
#include "platform/qt/embedded_resources.h"

namespace framecalc::sections {
namespace {

// Item ids belong to a dialog template, so the same number can recur: 113 is the caption in the
// picker and the header list in the browser, and 134 is the dimensions button in one and the
// change button in the other.
constexpr int kItemCaption = 113;
constexpr int kItemIcon = 114;
constexpr int kItemCatalogue = 130;
constexpr int kItemHeader = 113;
constexpr int kItemDimensions = 134;
constexpr int kItemDelete = 131;
constexpr int kItemNew = 133;
constexpr int kItemChange = 134;
constexpr int kItemName = 101;
constexpr int kItemMass = 124;
constexpr int kItemWyznacz = 200;

std::filesystem::path ProfileFolder() { return std::filesystem::path(kernel::Parametry2D().FolderProfili); }

void MissingFile(const std::filesystem::path& path) {
  kernel::AppMessageBox(kernel::LoadResText(kTextMissingFile) + path.filename().string(),
                        kernel::kMbOk | kernel::kMbIconError);
}

// Stops shrink with growing resolution: at 144 ppi the factor is 1 - 48 / 96 / 4 = 0.875, so a
// stop of 40 becomes 35.
std::vector<int> ScaledStops(const std::vector<int>& stops, int ppi) {
  std::vector<int> out;
  for (const int s : stops) out.push_back(static_cast<int>(std::lround((1 - (ppi - 96) / 96.0 / 4) * s)));
  return out;
}

// Catalogue files hold six-byte reals (about 11.7 significant digits):
// eleven digits show a value as it was typed ("5,6", not "5,59999999999854"),
// and zero has no sign.
std::string EntryValueText(double x) { return kernel::FormatGeneral(x == 0 ? 0.0 : x, 11, 0); }


}  // namespace

std::string SectionValueText(double x) {
  // Zero, infinities and NaN leave early, because the logarithm below gives no usable digit count
  // for them.
  if (!std::isfinite(x) || x == 0) return EntryValueText(x);
  // Four significant digits, as the profile tables give them; values
  // computed from the dimensions carry many more, which a narrow box only
  // shows as noise.
  const int integerDigits = static_cast<int>(std::floor(std::log10(std::fabs(x)))) + 1;
  // 12.3456 has two integer digits and gets two decimals, showing 12,35; 0.01234567 counts as -1
  // digits and gets five, showing 0,01235. From four integer digits on there are no decimals, but
  // the integer part is still shown whole.
  const int decimals = std::clamp(4 - integerDigits, 0, 9);
  std::string text = kernel::FloatToText(40, decimals, x);
  // Zeros are only stripped behind a separator; without this test 1200 would turn into 12. With
  // it, 5,600 becomes 5,6.
  if (text.find(kernel::kDecimalSeparator) != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    // When all decimals were zeros the separator is left at the end and goes too, so 5,000 ends as
    // 5.
    if (!text.empty() && text.back() == kernel::kDecimalSeparator) text.pop_back();
  }
  // A tiny negative value can round to zero within nine decimals and would otherwise keep its
  // minus sign.
  return kernel::WithoutNegativeZero(text);
}

// ---- TProfKatal ----

TProfKatal::TProfKatal(QWidget* owner, TProfil* profile, std::string caption, bool coldFormed)
    : TResDialog(owner, 2010, true), Profile(profile), Caption(std::move(caption)), ColdFormed(coldFormed) {
  // The filter starts at the kind of the profile's material; 0 stands for all kinds. The value is
  // also the offset of the matching filter button from kItemMaterialFilterFirst.
  Filter = profile->FMaterial != nullptr ? profile->FMaterial->FRodzaj : 0;
  TabStops = MaterialTabStops(PixelsPerInch());
  OnItem(kItemCatalogue, [this](int code) {
    if (code == kernel::kLbnDblClk) OkCommand();
  });
  OnItem(kItemDimensions, [this](int) { Dimensions(); });
  OnItem(kItemMaterialKindList, [this](int code) {
    if (code != kernel::kLbnSelChange) return;
    const int i = ItemSelection(kItemMaterialKindList);
    // The line's data is the material's FNumer, needed because line positions depend on the
    // filter. The choice goes into the profile at once and does not wait for OK.
    if (i >= 0)
      if (TMaterial* m = MaterialList().FindMaterial(static_cast<std::int32_t>(ItemData(kItemMaterialKindList, i)), "", 0, false))
        Profile->FMaterial = m;
  });
  for (const int kind : kMaterialFilterKinds)
    OnItem(kItemMaterialFilterFirst + kind, [this, kind](int) {
      // The old mark has to be cleared before Filter changes, since Filter tells which button
      // carries it.
      CheckItem(kItemMaterialFilterFirst + Filter, 0);
      Filter = static_cast<std::uint8_t>(kind);
      FillMaterials();
    });
}

std::filesystem::path TProfKatal::CataloguePath() const {
  return CatalogueFilePath(ProfileFolder(), Profile->FKsztalt, ProfileCatalogueVariant(*Profile));
}

void TProfKatal::SetupWindow() {
  TResDialog::SetupWindow();
  SetItemText(kItemCaption, Caption);
  if (auto* icon = dynamic_cast<kernel::TImage*>(FindControlByTag(kItemIcon)))
    icon->SetPicture(platform::LoadResourceBitmap(std::string(1, Profile->FKsztalt)));
  std::vector<KatRecordBytes> records;
  try {
    records = ReadCatalogueFile(CataloguePath());
  } catch (const platform::StreamError&) {
    MissingFile(CataloguePath());
    // Without a catalogue there is nothing to take, so OK is disabled and the rest of the setup is
    // skipped.
    EnableItem(1, false);
    return;
  }
  ClearItemList(kItemCatalogue);
  for (const auto& r : records) AddItemString(kItemCatalogue, CatalogueName(r));
  EnableItem(kItemProfileHole, !ColdFormed);
  EnableItem(kItemDimensions, !ColdFormed);
  if (!Profile->FNazwa.empty()) {
    CheckItem(kItemProfileHole, Profile->FPole < 0 ? 1 : 0);
    // A name missing from the catalogue gives a negative index. The first line is then selected,
    // but the negative value is kept, so accepting that line counts as a change.
    RememberedIndex = FindCatalogueEntry(records, Profile->FNazwa);
    SetItemSelection(kItemCatalogue, RememberedIndex < 0 ? 0 : RememberedIndex);
  } else {
    SetItemSelection(kItemCatalogue, 0);
  }
  SetItemTabStops(kItemMaterialKindList, TabStops);
  FillMaterials();
  if (ColdFormed)
    for (int id = kItemMaterialFilterFirst; id <= kItemMaterialFilterLast; ++id) EnableItem(id, false);
  FocusItem(kItemCatalogue);
}

void TProfKatal::FillMaterials() {
  ClearItemList(kItemMaterialKindList);
  std::vector<std::int32_t> numbers;
  int n = 0;
  for (const auto& m : MaterialList().Items()) {
    if (Filter != 0 && m->FRodzaj != Filter) continue;
    // The number shown just counts the listed lines; the material's own number is kept as the
    // line's data.
    const int line = AddItemString(kItemMaterialKindList, std::to_string(++n) + "\t" + m->FNazwa);
    SetItemData(kItemMaterialKindList, line, m->FNumer);
    numbers.push_back(m->FNumer);
  }
  if (numbers.empty()) return;
  // The numbers are in line order, so the position returned serves both as the list line and as an
  // index into them. -1 stands for a profile without a material.
  const int line = ChooseMaterialLine(numbers, Profile->FMaterial != nullptr ? Profile->FMaterial->FNumer : -1);
  SetItemSelection(kItemMaterialKindList, line);
  if (TMaterial* m = MaterialList().FindMaterial(numbers[static_cast<std::size_t>(line)], "", 0, false))
    Profile->FMaterial = m;
  CheckItem(kItemMaterialFilterFirst + Filter, 1);
}

// Shared by OK and the dimensions button. The main form is told of a section change only when
// another record than the remembered one was taken.
bool TProfKatal::ReadSelected() {
  bool changed = false;
  if (!ReadCatalogueRecordInto(*Profile, CataloguePath(), ItemSelection(kItemCatalogue), RememberedIndex,
                               IsItemChecked(kItemProfileHole) == 1, changed)) {
    // Nothing was read: the user is told and the dialog stays open.
    kernel::AppMessageBox(kernel::LoadResText(kTextCatalogueReadError) + CataloguePath().filename().string(),
                          kernel::kMbOk | kernel::kMbIconError);
    return false;
  }
  if (changed)
    platform::PostWindowMessage(kernel::ApplicationMainForm(), platform::kMsgModelChanged,
                                reinterpret_cast<std::intptr_t>(parentWidget()), kernel::kChangeSection);
  return true;
}

void TProfKatal::OkCommand() {
  // A double click in the list calls this directly, past the button, so the disabled state set for
  // a missing catalogue must be tested here.
  if (Item(1) == nullptr || !Item(1)->isEnabled()) return;
  if (!ReadSelected()) return;
  Profile->CalcProperties();
  TResDialog::OkCommand();
}

// The selected record supplies the starting dimensions. The profile then has to become
// user-defined before EditProfile is called, because that is what leads to the dimension editor;
// otherwise this picker would open again. The picker closes whichever way the editor ends.
void TProfKatal::Dimensions() {
  if (!ReadSelected()) return;
  Profile->FNazwa = "*";
  Profile->FRodzaj = kUserDefined;
  if (EditProfile(this, *Profile, false))
    TResDialog::OkCommand();
  else
    EndModal(kernel::kMrCancel);
}

// ---- TKatalogiPrf ----

// The menu command keeps the browser on its stack: it must not free itself
// when it closes.
TKatalogiPrf::TKatalogiPrf(QWidget* owner) : TResDialog(owner, 2201) {
  // The arrays have a slot for each id from 501 to 513, including the two ids without a button, so
  // that the id minus 501 is the index. Button 511 uses slot 10 and pictures 1511, 3511 and 2511.
  for (int i = 1; i <= kShapeButtonCount; ++i) {
    const auto at = static_cast<std::size_t>(i - 1);
    Normal[at] = platform::LoadResourceBitmap(1500 + i);
    Current[at] = platform::LoadResourceBitmap(3500 + i);
    Disabled[at] = platform::LoadResourceBitmap(2500 + i);
  }
  OnItem(401, [this](int) { ChooseVariant(kVariantRolled); });
  OnItem(402, [this](int) { ChooseVariant(kVariantColdFormed); });
  for (const auto& b : ShapeButtons()) OnItem(b.Id, [this, id = b.Id](int) { ChooseShape(id); });
  OnItem(kItemNew, [this](int) { NewEntry(); });
  OnItem(kItemChange, [this](int) { ChangeEntry(); });
  OnItem(kItemDelete, [this](int) { DeleteEntry(); });
  OnItem(kItemCatalogue, [this](int code) {
    if (code == kernel::kLbnDblClk) ChangeEntry();
  });
}

std::filesystem::path TKatalogiPrf::CataloguePath() const {
  return BrowserCataloguePath(ProfileFolder(), Letter, SubVariant, Variant);
}

void TKatalogiPrf::SetupWindow() {
  TResDialog::SetupWindow();
  // Relies on the variant values 0 and 1 lining up with the button ids 401 and 402.
  CheckItem(401 + Variant, 1);
  RefreshButtons();
  FocusItem(kItemCatalogue);
}

void TKatalogiPrf::ChooseVariant(std::uint8_t variant) {
  Variant = variant;
  // The shape that the variant forces is taken without a refresh of its
  // own: one refresh reads the catalogue once and tells a missing one once.
  SelectShape(ShapeButtonForVariant(CurrentButton, variant));
  RefreshButtons();
}

// Changes the button, letter and sub-variant together, so the marked picture and the catalogue
// path stay in step. An unknown id changes nothing. The caller does the refresh.
bool TKatalogiPrf::SelectShape(int buttonId) {
  const ShapeButton* b = FindShapeButton(buttonId);
  if (b == nullptr) return false;
  CurrentButton = buttonId;
  Letter = b->Letter;
  SubVariant = b->SubVariant;
  return true;
}

void TKatalogiPrf::ChooseShape(int buttonId) {
  if (SelectShape(buttonId)) RefreshButtons();
}

void TKatalogiPrf::RefreshButtons() {
  for (const auto& b : ShapeButtons()) {
    const bool enabled = ShapeButtonEnabled(b.Id, Variant);
    EnableItem(b.Id, enabled);
    auto* button = ItemAs<QPushButton>(b.Id);
    if (button == nullptr) continue;
    const auto at = static_cast<std::size_t>(b.Id - 500 - 1);
    // Disabled wins over current, so a button outside the variant is never drawn as the chosen
    // one.
    const QPixmap& picture = !enabled ? Disabled[at] : b.Id == CurrentButton ? Current[at] : Normal[at];
    // The picture stands for the button's face.
    button->setText(QString());
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
  }
  FillList();
}

void TKatalogiPrf::FillList() {
  ClearItemList(kItemCatalogue);
  ClearItemList(kItemHeader);
  // Emptied before the read, so that after a failure ChangeEntry and DeleteEntry find no record to
  // act on, rather than one from the previous catalogue.
  Records.clear();
  try {
    Records = ReadCatalogueFile(CataloguePath());
  } catch (const platform::StreamError&) {
    MissingFile(CataloguePath());
    return;
  }
  const CatalogueColumns columns = ColumnsFor(Variant, Letter, SubVariant);
  const std::vector<int> stops = ScaledStops(columns.TabStops, PixelsPerInch());
  SetItemTabStops(kItemHeader, stops);
  SetItemTabStops(kItemCatalogue, stops);
  AddItemString(kItemHeader, CatalogueHeader(columns));
  for (const auto& r : Records) AddItemString(kItemCatalogue, CatalogueRow(r, columns));
  // The blank line after the last record has an index equal to Records.size(), which the range
  // checks in ChangeEntry and DeleteEntry turn away.
  AddItemString(kItemCatalogue, "");
  SetItemSelection(kItemCatalogue, 0);
  FocusItem(kItemCatalogue);
}

// The caller's record is replaced only on OK. A catalogue without a template gives the same false
// as a cancelled dialog, so callers just stop.
bool TKatalogiPrf::EditEntry(KatRecord& record) {
  const std::optional<CatalogueEntryTemplate> entry = EntryTemplateFor(Variant, Letter, SubVariant);
  if (!entry) return false;
  TKatalogWpis dialog(this, *entry, Letter, record);
  if (dialog.exec() != kernel::kMrOk) return false;
  record = dialog.Record;
  return true;
}

void TKatalogiPrf::NewEntry() {
  KatRecord record;
  if (!EditEntry(record)) return;
  try {
    AppendCatalogueRecord(CataloguePath(), record);
  } catch (const platform::StreamError&) {
    kernel::AppMessageBox(kernel::LoadResText(kTextCatalogueWriteError) + CataloguePath().filename().string(),
                          kernel::kMbOk | kernel::kMbIconError);
  }
  // Reads the file again even after a failed write, so the list shows what the file holds and not
  // what was typed.
  FillList();
}

void TKatalogiPrf::ChangeEntry() {
  const int i = ItemSelection(kItemCatalogue);
  // Covers both no selection, which is negative, and the blank last line.
  if (i < 0 || i >= static_cast<int>(Records.size())) return;
  KatRecord record = DecodeKatRecord(Records[static_cast<std::size_t>(i)]);
  if (!EditEntry(record)) return;
  try {
    ReplaceCatalogueRecord(CataloguePath(), i, record);
  } catch (const platform::StreamError&) {
    kernel::AppMessageBox(kernel::LoadResText(kTextCatalogueWriteError) + CataloguePath().filename().string(),
                          kernel::kMbOk | kernel::kMbIconError);
  }
  FillList();
  // FillList selects the first line; a replaced record keeps its position, so the selection can go
  // back to it.
  SetItemSelection(kItemCatalogue, i);
}

void TKatalogiPrf::DeleteEntry() {
  const int i = ItemSelection(kItemCatalogue);
  if (i < 0 || i >= static_cast<int>(Records.size())) return;
  std::string question = kernel::LoadResText(kTextDeleteEntry);
  // Only the first placeholder is replaced, as plain text; a question without one is shown as it
  // stands.
  const auto at = question.find("%s");
  if (at != std::string::npos)
    question.replace(at, 2, TrimCatalogueName(CatalogueName(Records[static_cast<std::size_t>(i)])));
  if (kernel::AppMessageBox(question, kernel::kMbYesNo | kernel::kMbIconQuestion) != kernel::kIdYes) return;
  try {
    DeleteCatalogueRecord(CataloguePath(), i);
  } catch (const platform::StreamError&) {
    kernel::AppMessageBox(kernel::LoadResText(kTextCatalogueWriteError) + CataloguePath().filename().string(),
                          kernel::kMbOk | kernel::kMbIconError);
  }
  FillList();
}

// ---- TKatalogWpis ----

TKatalogWpis::TKatalogWpis(QWidget* owner, const CatalogueEntryTemplate& entry, char letter, KatRecord record)
    : TResDialog(owner, entry.Name), Entry(entry), Letter(letter), Record(std::move(record)) {
  if (Entry.Wyznacz) OnItem(kItemWyznacz, [this](int) { Compute(); });
}

void TKatalogWpis::SetupWindow() {
  TResDialog::SetupWindow();
  SetItemText(kItemName, TrimCatalogueName(Record.Name));
  ShowItems(Record, false);
  // The mass follows from the area; the record has no column of its own.
  EnableItem(kItemMass, false);
  FocusItem(kItemName);
}

// With sectionValuesOnly the dimension boxes keep their text, so a computation does not reformat
// what the user typed.
void TKatalogWpis::ShowItems(const KatRecord& record, bool sectionValuesOnly) {
  for (const auto& item : Entry.Items) {
    if (!item.Centimetres && sectionValuesOnly) continue;
    const double value = record.*(item.Field);
    const std::string text = item.Centimetres ? SectionValueText(value) : EntryValueText(value);
    SetItemText(item.Id, text);
    // Keeps the full value next to its rounded text, which lets ReadItems tell an untouched box
    // from an edited one.
    Shown[item.Id] = {text, value};
  }
  // An F of 20 gives 15.7. The result is display only: no entry template lists this item, so
  // ReadItems does not read it back.
  SetItemNumber(kItemMass, record.F * 0.785, 8, 2);
}

void TKatalogWpis::ReadItems(KatRecord& record) const {
  std::string name = ItemText(kItemName);
  // Longer names are cut to 14 bytes before they reach the record.
  if (name.size() > 14) name.resize(14);
  record.Name = name;
  for (const auto& item : Entry.Items) {
    // A value left as shown keeps all its digits: looking at an entry
    // must not round the catalogue.
    const auto shown = Shown.find(item.Id);
    const std::string text = ItemText(item.Id);
    // A section value of 12.3456 is shown as 12,35. If the box still says so, 12.3456 is returned;
    // if it was changed to 12,36, the number in the box is taken.
    record.*(item.Field) = shown != Shown.end() && shown->second.first == text ? shown->second.second : ItemNumber(item.Id);
  }
}

// Works on a copy filled from the boxes, so bad dimensions leave both Record and the boxes alone.
// Results go to the boxes only, and reach Record when CanClose reads them back; an untouched box
// then yields the full computed value.
void TKatalogWpis::Compute() {
  KatRecord trial = Record;
  ReadItems(trial);
  if (!ComputeCatalogueValues(Letter, trial)) {
    kernel::ShowMessageBox(kernel::LoadResText(kTextPrzekroje), kernel::LoadResText(kTextBadGeometry),
                           kernel::kMbOk | kernel::kMbIconError);
    return;
  }
  ShowItems(trial, true);
}

// Also the transfer step: it moves the boxes into Record, which EditEntry takes over after OK. It
// refuses no input.
bool TKatalogWpis::CanClose() {
  ReadItems(Record);
  return true;
}

// ---- TProfil.Edit ----

bool EditProfile(QWidget* owner, TProfil& profile, bool coldFormed) {
  const char letter = profile.FKsztalt;
  // User-defined profiles and the letters B and D go to the dimension editor; the remaining known
  // letters are picked from a catalogue.
  if (profile.FRodzaj == kUserDefined || letter == 'B' || letter == 'D')
    return EditProfileDimensions(owner, profile, false);
  std::uint16_t caption = 0;
  // Becomes the picker's ColdFormed, which locks the hole box, the dimensions button and the
  // material filters. U, L, Z and R also turn it on by the profile's own kind, K sets it
  // regardless, and the other shapes keep the caller's choice.
  bool flag = coldFormed;
  switch (letter) {
    case 'I': caption = 101; break;
    case 'S': caption = 106; break;
    case 'U': caption = 102; flag = coldFormed || profile.FRodzaj == kColdFormed; break;
    case 'T': caption = 104; break;
    case 'L': caption = 103; flag = coldFormed || profile.FRodzaj == kColdFormed; break;
    case 'Z': caption = 105; flag = coldFormed || profile.FRodzaj == kColdFormed; break;
    case 'R': caption = 108; flag = coldFormed || profile.FRodzaj == kColdFormed; break;
    case 'H': caption = 107; break;
    case 'K': caption = 100; flag = true; break;
    // An unknown letter opens no dialog and returns false, the same as a cancelled edit.
    default: return false;
  }
  auto* dialog = new TProfKatal(owner, &profile, kernel::LoadResText(caption), flag);
  // The result comes from exec itself, and the dialog pointer is not used afterwards.
  return dialog->exec() == kernel::kMrOk;
}

}  // namespace framecalc::sections

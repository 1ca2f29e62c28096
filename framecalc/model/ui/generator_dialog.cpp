/*
 * Runs the structure generator dialog over the shared TemplateTables(), which hold either a
 * template read from a file or the model's own tables. The two functions at the end prepare those
 * tables, open the dialog modally and tidy up after a cancel. Inside the dialog a typed value goes
 * through ApplyDimensionEntry, after which the list, the value field and the preview are
 * refreshed. OK cleans the structure up and, unless the tables already are the model's, copies it
 * into the model. The template's sections are taken to be the last TemplateSectionCount entries of
 * the section table, so sections must not be appended behind them while the dialog is open.
 */
#include "framecalc/model/ui/generator_dialog.h"

#include <QApplication>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/formula.h"
#include "framecalc/model/generator_text.h"
#include "framecalc/model/structure_template.h"
#include "framecalc/model/task_file.h"
#include "framecalc/model/template_sections.h"
#include "framecalc/model/ui/generator_logic.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/ui/catalogue_dialogs.h"
#include "framecalc/sections/ui/steel_composite_dialog.h"
#include "framecalc/sections/ui/timber_composite_dialog.h"

namespace framecalc::model {

namespace {

constexpr std::uint16_t kTextGeneratorError = 14;  // "BŁĄD"

// With 12 sections of which 3 are the template's, the first one is 12 - 3 + 1 = 10. With none the
// result lies one past the last section, so a loop up to SectionCount() does not run.
int GeneratorFirstTemplateSection() {
  return sections::SectionCount() - TemplateTables().TemplateSectionCount + 1;
}

}  // namespace

TDialogWzor::TDialogWzor(QWidget* owner, std::string templateBaseName)
    : TResDialog(owner, kDialogGenerator), TemplateBaseName(std::move(templateBaseName)) {
  if (TemplateBaseName.size() > 511) TemplateBaseName.resize(511);
  Preview = new TRysWzor(this, this);
  // The size is provisional: SetupWindow places both child windows at their dialog items.
  Preview->resize(10, 10);
  SectionWindow = new sections::TOknoPrzek(this, "", GeneratorFirstTemplateSection());
  SectionWindow->resize(10, 10);
  OnItem(120, [this](int) { Preview->Invalidate(); });
  OnItem(121, [this](int) { Preview->Invalidate(); });
  OnItem(kItemGeneratorDimensions, [this](int code) {
    if (code != kernel::kLbnSelChange) return;
    Preview->DrawDimensionLabels(Preview->BlinkColour);
    RefreshValue();
  });
  // The value is taken when the field loses the focus, which is why OkCommand returns early while
  // the focus is still there: the first Enter must not close the dialog over an unapplied entry.
  OnItem(kItemGeneratorValue, [this](int code) {
    if (code == kernel::kEnKillFocus) ValueEntered();
  });
  OnItem(kItemGeneratorUnit, [this](int code) {
    if (code == kernel::kBnClicked) NextUnit();
  });
  OnItem(kItemGeneratorSections, [this](int code) {
    if (code == kernel::kCbnSelChange) SectionChosen();
  });
  OnItem(kItemGeneratorSectionEdit, [this](int code) {
    if (code == kernel::kBnClicked) EditSection();
  });
  OnItem(kItemGeneratorSaveTemplate, [this](int code) {
    if (code == kernel::kBnClicked) SaveTemplateFile();
  });
}

bool TDialogWzor::ShowNodes() const { return IsItemChecked(121) != 0; }
bool TDialogWzor::ShowSectionNumbers() const { return IsItemChecked(120) != 0; }
bool TDialogWzor::DimensionSelected(int index) const {
  const std::vector<int> s = ItemSelections(kItemGeneratorDimensions);
  return std::find(s.begin(), s.end(), index) != s.end();
}
void TDialogWzor::SelectDimension(int index, bool selected) {
  SetItemSelected(kItemGeneratorDimensions, index, selected);
}
// Index -1 stands for all lines, as it does in ValueEntered.
void TDialogWzor::DeselectAllDimensions() { SetItemSelected(kItemGeneratorDimensions, -1, false); }
void TDialogWzor::DimensionsChanged() { RefreshValue(); }

void TDialogWzor::SetupWindow() {
  PlaceWindowAtItem(Preview, 1000);
  PlaceWindowAtItem(SectionWindow, 300);
  SetItemText(kItemGeneratorUnit, UnitLabel(Unit));
  SetItemText(110, std::to_string(std::max(1, Model().NodeCount)));
  EnableItem(110, Model().NodeCount > 0);
  ShowItem(111, false);
  ShowItem(110, false);
  CheckItem(120, 1);
  CheckItem(121, 1);
  UpdateTemplateJoints();
  Preview->ZoomFit();
  SetItemText(kItemGeneratorComment, TemplateTables().TemplateHeader.Comment);
  SetItemTabStops(kItemGeneratorDimensions, {24});
  FillDimensionList();
  RefreshValue();
  ClearItemList(kItemGeneratorSections);
  // Lines are added in section order without gaps; SectionOfLine depends on this to turn a line
  // back into a section number.
  for (int n = GeneratorFirstTemplateSection(); n <= sections::SectionCount(); ++n) {
    std::string number = std::to_string(n);
    // Padding to four characters lines the names up: "7" becomes "7" and three blanks.
    number.resize(4, ' ');
    AddItemString(kItemGeneratorSections, number + "  " + sections::SectionTable().At(n).Name);
  }
  SetItemSelection(kItemGeneratorSections, 0);
  EnableItem(kItemGeneratorSectionEdit, ItemCount(kItemGeneratorSections) > 0);
  SectionWindow->ZoomFit();
}

void TDialogWzor::FillDimensionList() {
  // Clearing the list loses its selection, so the indexes are kept and set again. They still fit
  // because the lines follow the order of TemplateDimensions.
  const std::vector<int> kept = ItemSelections(kItemGeneratorDimensions);
  ClearItemList(kItemGeneratorDimensions);
  for (const TWymiar& d : TemplateTables().TemplateDimensions)
    AddItemString(kItemGeneratorDimensions, DimensionListLine(d, Unit));
  for (const int i : kept) SetItemSelected(kItemGeneratorDimensions, i, true);
}

// Both fields are emptied first. Without a selection they stay so and the value field is disabled;
// when the selected values differ it is empty but enabled, ready for a common entry.
void TDialogWzor::RefreshValue() {
  SetItemText(kItemGeneratorName, "");
  SetItemText(kItemGeneratorValue, "");
  const std::vector<int> selected = ItemSelections(kItemGeneratorDimensions);
  EnableItem(kItemGeneratorValue, !selected.empty());
  if (selected.empty()) return;
  std::string label;
  const std::string value = SelectionValueText(selected, Unit, label);
  SetItemText(kItemGeneratorName, label);
  SetItemText(kItemGeneratorValue, value);
}

void TDialogWzor::NextUnit() {
  // Cycles 1, 2, 3 and back to 1, as 3 % 3 + 1 = 1. The stored values stay in metres; only the
  // texts are rebuilt.
  Unit = Unit % 3 + 1;
  SetItemText(kItemGeneratorUnit, UnitLabel(Unit));
  FillDimensionList();
  RefreshValue();
}

void TDialogWzor::ValueEntered() {
  const std::vector<int> selected = ItemSelections(kItemGeneratorDimensions);
  const DimensionEntry entry = ApplyDimensionEntry(selected, ItemText(kItemGeneratorValue), Unit);
  if (!entry.Applied) return;
  for (const std::string& message : entry.Messages)
    kernel::ShowMessageBox(kernel::ResText(kTextDimensionError), message, kernel::kMbIconError);
  // The selection is narrowed to the refused dimensions, so that the next entry applies to them
  // alone and not again to those already changed.
  if (!entry.Failed.empty()) {
    SetItemSelected(kItemGeneratorDimensions, -1, false);
    for (const int i : entry.Failed) SetItemSelected(kItemGeneratorDimensions, i, true);
    Preview->DrawDimensionLabels(Preview->BlinkColour);
  }
  // The refill keeps the selection set just above, and RefreshValue then reads the values that
  // ApplyDimensionEntry restored.
  FillDimensionList();
  RefreshValue();
  if (!entry.Failed.empty()) FocusItem(kItemGeneratorValue);
  Preview->ZoomFit();
}

int TDialogWzor::SectionOfLine(int line) const { return line + GeneratorFirstTemplateSection(); }

void TDialogWzor::SectionChosen() {
  const int n = SectionOfLine(ItemSelection(kItemGeneratorSections));
  SectionWindow->SectionNo = n;
  SectionWindow->ZoomFit();
  const sections::TPrzekroj* s = sections::SectionTable().Get(n);
  // A section of kind 0 is edited through its single profile, so with any other number of profiles
  // the button is disabled.
  EnableItem(kItemGeneratorSectionEdit, s && (s->Kind != 0 || s->ProfileCount() == 1));
}

void TDialogWzor::EditSection() {
  const int n = SectionOfLine(ItemSelection(kItemGeneratorSections));
  sections::TPrzekroj* s = sections::SectionTable().Get(n);
  if (!s || n > sections::SectionCount()) return;
  // Kinds are tested from the top down: above the steel range opens the timber dialog, within it
  // the steel one, and below it the sole profile is edited.
  if (s->Kind > sections::kSectionSteelLast) {
    sections::TDialogDrewWielo(this, n).exec();
  } else if (s->Kind >= sections::kSectionSteelFirst) {
    sections::TDialogWielo(this, n).exec();
  } else if (s->ProfileCount() == 1) {
    sections::EditProfile(this, *s->Profiles[0], false);
  }
  SectionWindow->Invalidate();
}

void TDialogWzor::SaveTemplateFile() {
  TaskState().Metryka.Comment = ItemText(kItemGeneratorComment);
  // A failed write has shown its error box; the dialog stays open either way.
  static_cast<void>(SaveTemplate(TemplateBaseName + kTemplateFileExtension));
}

void TDialogWzor::reject() { CancelCommand(); }

void TDialogWzor::CancelCommand() {
  TTemplateTables& t = TemplateTables();
  // The template's sections are taken off the end one by one, so the numbers used by the model's
  // own bars do not shift. When the model's own structure is being edited the sections are its own
  // and must stay.
  if (!t.UsesModelTables() && Model().NodeCount > 0) {
    for (int i = 0; i < t.TemplateSectionCount; ++i) sections::SectionTable().Remove(sections::SectionCount());
    sections::AfterSectionsChanged1();
    sections::AfterSectionsChanged2();
  }
  EndModal(kernel::kMrCancel);
}

void TDialogWzor::OkCommand() {
  // Enter in the value edit applies the value when the focus leaves it.
  if (QWidget* value = Item(kItemGeneratorValue); value && value->isAncestorOf(QApplication::focusWidget())) return;
  if (QApplication::focusWidget() == Item(kItemGeneratorValue)) return;
  int marked = Preview->MarkedNode;
  // The clean-up renumbers nodes, so the marked node's number is passed through it and written
  // back.
  CleanUpTemplate(marked);
  Preview->MarkedNode = marked;
  TTemplateTables& t = TemplateTables();
  TModelTables& m = Model();
  if (t.UsesModelTables()) {
    // The records were cleaned up in place, so only the counts are left to take over.
    m.NodeCount = t.TemplateNodeCount;
    m.BarCount = m.BarRecordCount = t.TemplateBarCount;
  } else {
    TaskState().Metryka.Position = t.TemplateHeader.Position;
    TaskState().Metryka.Comment = t.TemplateHeader.Comment;
    if (m.NodeCount == 0) {
      // Into an empty model the template brings its own sections, and those before them are
      // dropped. With 8 sections and 3 from the template, released is 5: section 1 is removed five
      // times and a bar's section 6 becomes 1. The count is taken first because SectionCount()
      // falls with each removal.
      const int released = sections::SectionCount() - t.TemplateSectionCount;
      for (int i = 0; i < released; ++i) sections::SectionTable().Remove(1);
      for (int n = 1; n <= t.TemplateBarCount; ++n) {
        t.Bar(n).SectionA -= released;
        t.Bar(n).SectionB -= released;
      }
      sections::AfterSectionsChanged1();
      sections::AfterSectionsChanged2();
    }
    // The old structure is replaced, not extended: its bars are deleted and its nodes overwritten
    // from number 1.
    m.NodeCount = t.TemplateNodeCount;
    while (m.BarCount > 0) DeleteBar(m.BarCount, m.BarCount);
    for (int n = 1; n <= m.NodeCount; ++n) {
      m.Node(n) = t.Node(n);
      // Copying the node alone would leave both tables pointing at one support record, so the
      // model gets its own.
      if (t.Node(n).Support) m.Node(n).Support = std::make_shared<TPodporaRec>(*t.Node(n).Support);
    }
    m.NodeRecordCount = m.NodeCount;
    for (int n = 1; n <= t.TemplateBarCount; ++n) m.Bar(n) = t.Bar(n);
    m.BarCount = m.BarRecordCount = t.TemplateBarCount;
    // The bars' load lists now belong to the model's bars.
    for (int n = 1; n <= t.TemplateBarCount; ++n) t.Bar(n) = TPretRec{};
    t.TemplateBarCount = 0;
    t.ReleaseTables();
  }
  EndModal(kernel::kMrOk);
}

bool NewTaskFromTemplate(QWidget* mainWindow, const std::string& templateBaseName) {
  if (!ReadTemplateFile(templateBaseName + kTemplateFileExtension)) {
    kernel::ShowMessageBox(kernel::ResText(kTextGeneratorError), kernel::ResText(kTextTemplateReadError),
                           kernel::kMbIconError);
    return false;
  }
  // A template without its section set would hand its bars section numbers
  // that name nothing: the reader has told the user, and the generator
  // does not open.
  if (!LoadTemplateSections(templateBaseName)) {
    // The node and bar tables were already read, so they are given back here before leaving.
    TemplateTables().ReleaseTables();
    return false;
  }
  // Dimension lines that cannot be taken are passed over.
  static_cast<void>(ParseTemplateText(*TemplateTables().TemplateNodeTable));
  TDialogWzor dialog(mainWindow, templateBaseName);
  const bool ok = dialog.exec() == kernel::kMrOk;
  if (!ok) {
    // Released only after the dialog has closed, because CancelCommand still reads
    // TemplateSectionCount.
    TemplateTables().ReleaseTables();
    return false;
  }
  UpdateNodeJoints();
  BuildTemplateText();
  return true;
}

// False means either a cancel or a model without bars; `nothingToDo` tells the two apart.
bool EditStructureWithTemplate(QWidget* mainWindow, const std::string& taskName, bool& nothingToDo) {
  nothingToDo = Model().BarCount == 0;
  if (nothingToDo) return false;
  // The dialog changes the model's tables in place, so the copy must be taken before anything is
  // edited; a cancel swaps it back.
  SaveModelCopy();
  TTemplateTables& t = TemplateTables();
  t.UseModelTables();
  // All sections count as the template's: with 7 the first is 7 - 7 + 1 = 1, so the dialog lists
  // the whole table.
  t.TemplateSectionCount = sections::SectionCount();
  t.TemplateHeader.Comment = TaskState().Metryka.Comment;
  // Dimension lines that cannot be taken are passed over.
  static_cast<void>(ParseTemplateText(*Model().NodeTable));
  RemeasureDimensions();
  TDialogWzor dialog(mainWindow, taskName);
  const bool ok = dialog.exec() == kernel::kMrOk;
  if (!ok) {
    // The dialog writes the model's counts only in OkCommand, so after a cancel they still fit the
    // tables swapped back.
    std::swap(Model().BarTable, Model().BarTableCopy);
    std::swap(Model().NodeTable, Model().NodeTableCopy);
  }
  t.ReleaseTables();
  return ok;
}

}  // namespace framecalc::model

#pragma once
// The structure generator dialog (template 3660): the template's structure
// in a preview, its named dimensions in a list where one or several are
// given a value or an operation, and its sections; OK cleans the structure
// up and puts it into the model.
#include <string>

#include "framecalc/kernel/ui/res_dialog.h"
#include "framecalc/model/ui/template_preview.h"
#include "framecalc/sections/ui/section_windows.h"

namespace framecalc::model {

inline constexpr int kDialogGenerator = 3660;
inline constexpr int kItemGeneratorComment = 100;
inline constexpr int kItemGeneratorDimensions = 200;
inline constexpr int kItemGeneratorName = 201;
inline constexpr int kItemGeneratorValue = 202;
inline constexpr int kItemGeneratorUnit = 203;
inline constexpr int kItemGeneratorSections = 301;
inline constexpr int kItemGeneratorSectionEdit = 302;
inline constexpr int kItemGeneratorSaveTemplate = 400;

class TDialogWzor : public kernel::TResDialog, public TemplatePreviewHost {
  Q_OBJECT

 public:
  TDialogWzor(QWidget* owner, std::string templateBaseName);
  // The window's close button cancels as the Cancel button does, so the
  // template's sections leave a task they were added to.
  void reject() override;

  std::string TemplateBaseName;
  TRysWzor* Preview = nullptr;
  sections::TOknoPrzek* SectionWindow = nullptr;
  int Unit = 1;

  // TemplatePreviewHost.
  bool ShowNodes() const override;
  bool ShowSectionNumbers() const override;
  bool DimensionSelected(int index) const override;
  void SelectDimension(int index, bool selected) override;
  void DeselectAllDimensions() override;
  void DimensionsChanged() override;

  void FillDimensionList();
  void RefreshValue();
  void ValueEntered();
  void NextUnit();
  // The section shown for a line of the section list.
  int SectionOfLine(int line) const;

 protected:
  void SetupWindow() override;
  void OkCommand() override;
  void CancelCommand() override;

 private:
  void SectionChosen();
  void EditSection();
  void SaveTemplateFile();
};

// The main window's "Nowe zadanie" from a template (the model emptied and
// the default sections loaded before): true when the user accepted; the
// caller then opens the load window and announces the geometry change.
bool NewTaskFromTemplate(QWidget* mainWindow, const std::string& templateBaseName);
// The generator on the model's own structure; `nothingToDo` when the model
// has no bars. True when accepted; Cancel gives back the structure as it was.
// Either way the caller announces the geometry change.
bool EditStructureWithTemplate(QWidget* mainWindow, const std::string& taskName, bool& nothingToDo);

}  // namespace framecalc::model

#pragma once
// "Lista przekrojów" (template 2001): the task's sections with a preview;
// creating, editing, deleting, copying, pasting, attaching and saving
// sections. Every change goes straight into the section table, the bars
// following their sections.
#include <QPixmap>
#include <functional>
#include <string>
#include <vector>

#include "framecalc/kernel/ui/res_dialog.h"

namespace platform {
class TCBViewer;
}

namespace framecalc::sections {

class TOknoPrzek;

inline constexpr int kDialogSectionList = 2001;
inline constexpr int kItemSectionList = 130;
inline constexpr int kItemSectionPreview = 1000;
inline constexpr int kItemSectionNew = 133;
inline constexpr int kItemSectionDelete = 131;
inline constexpr int kItemSectionDeleteRedundant = 150;
inline constexpr int kItemSectionAttach = 132;
inline constexpr int kItemSectionSaveSet = 137;
inline constexpr int kItemSectionKindFrame = 139;
inline constexpr int kItemSectionKindComposite = 140;
inline constexpr int kItemSectionKindSteel = 141;
inline constexpr int kItemSectionKindTimber = 142;
inline constexpr int kItemSectionCopy = 1055;
inline constexpr int kItemSectionPaste = 1056;

// Opens the definition window of a composite section (created on section
// N with the main window's opening rule). Filled by the program that has
// that window; none: editing a composite section only closes the list.
std::function<void(int section)>& OpenSectionDefinitionHook();

class TListaPrzek : public kernel::TResDialog {
  Q_OBJECT

 public:
  // `taskName`: the current task's name, empty for a task never saved.
  TListaPrzek(QWidget* owner, std::string taskName = {});
  ~TListaPrzek() override;

  std::vector<int> TabStops;
  TOknoPrzek* Preview = nullptr;
  platform::TCBViewer* Viewer = nullptr;
  std::string TaskName;

  void FillList(int row);
  void OpenDefinitionWindow(int n);
  void Edit();
  void New();
  void Delete();
  void DeleteRedundant();
  void Copy();
  void Paste();
  void Attach();
  void SaveSet();

 protected:
  void SetupWindow() override;
  void OkCommand() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int SelectedRow() const;
  void ShowInPreview(int n);
  void Changed(std::intptr_t flags, bool fromMainWindow = false);
  void PaintGlyphButton(QWidget* button, const QPixmap& normal, const QPixmap& disabled);

  QPixmap copyGlyph_, copyGlyphOff_, pasteGlyph_, pasteGlyphOff_;
};

// Command 200 of the main window: the list, shown modally.
void ShowSectionList(QWidget* mainWindow, const std::string& taskName);

}  // namespace framecalc::sections

/*
 * Runs the modal section list on the task's section table. Rows count from 0 and sections from 1,
 * so a command takes the selected row plus one as its section; the blank last row is one past the
 * end, where New and Paste append. New, Paste and the deletions change the table through functions
 * that also renumber the bars, refill the list and report through Changed. Attach hands over to
 * its own dialog, and SaveSet writes the default file. A free section is edited in a separate
 * window after the list closes, the other kinds in a nested dialog.
 */
#include "framecalc/sections/ui/section_list_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_file.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/ui/attach_sections_dialog.h"
#include "framecalc/sections/ui/profile_definition.h"
#include "framecalc/sections/ui/section_definition_window.h"
#include "framecalc/sections/ui/section_list_logic.h"
#include "framecalc/sections/ui/section_windows.h"
#include "framecalc/sections/ui/steel_composite_dialog.h"
#include "framecalc/sections/ui/timber_composite_dialog.h"
#include "platform/qt/clipboard_viewer.h"
#include "platform/qt/embedded_resources.h"

namespace framecalc::sections {

// The hook is created on the first call and handed out by reference, so the program can assign to
// it; while it is empty it tests false and OpenDefinitionWindow opens nothing.
std::function<void(int section)>& OpenSectionDefinitionHook() {
  static std::function<void(int)> hook;
  return hook;
}

TListaPrzek::TListaPrzek(QWidget* owner, std::string taskName)
    : TResDialog(owner, kDialogSectionList), TaskName(std::move(taskName)) {
  TabStops = SectionListTabStops(PixelsPerInch());
  Preview = new TOknoPrzek(this, std::string(), 1);
  // A placeholder size; SetupWindow moves the preview onto its template item.
  Preview->setGeometry(0, 0, 10, 10);
  Viewer = new platform::TCBViewer(this);
  copyGlyph_ = platform::LoadResourceBitmap(platform::ResourceName(1155));
  pasteGlyph_ = platform::LoadResourceBitmap(platform::ResourceName(1156));
  copyGlyphOff_ = platform::LoadResourceBitmap(platform::ResourceName(1255));
  pasteGlyphOff_ = platform::LoadResourceBitmap(platform::ResourceName(1256));
  // Both buttons are filtered so that eventFilter can paint them in place of Qt; an item absent
  // from the template is skipped.
  for (const int id : {kItemSectionCopy, kItemSectionPaste})
    if (QWidget* button = Item(id)) button->installEventFilter(this);

  OnItem(kItemSectionList, [this](int code) {
    if (code == kernel::kLbnSelChange) ShowInPreview(SelectedRow() + 1);
    if (code == kernel::kLbnDblClk) Edit();
  });
  OnItem(kItemSectionNew, [this](int) { New(); });
  OnItem(kItemSectionDelete, [this](int) { Delete(); });
  OnItem(kItemSectionDeleteRedundant, [this](int) { DeleteRedundant(); });
  OnItem(kItemSectionCopy, [this](int) { Copy(); });
  OnItem(kItemSectionPaste, [this](int) { Paste(); });
  OnItem(kItemSectionAttach, [this](int) { Attach(); });
  OnItem(kItemSectionSaveSet, [this](int) { SaveSet(); });
  // The three kinds work as one radio group by hand: a click checks its own item and clears the
  // other two.
  for (const int id : {kItemSectionKindComposite, kItemSectionKindSteel, kItemSectionKindTimber})
    OnItem(id, [this, id](int code) {
      if (code != kernel::kBnClicked) return;
      for (const int other : {kItemSectionKindComposite, kItemSectionKindSteel, kItemSectionKindTimber})
        CheckItem(other, other == id ? 1 : 0);
    });
}

TListaPrzek::~TListaPrzek() = default;

void TListaPrzek::SetupWindow() {
  PlaceWindowAtItem(Preview, kItemSectionPreview);
  // With the kind items hidden and composite checked below, New makes a section of the default
  // kind unless code checks steel or timber.
  for (const int id : {kItemSectionKindFrame, kItemSectionKindComposite, kItemSectionKindSteel, kItemSectionKindTimber})
    ShowItem(id, false);
  const std::string name = TaskName.empty() ? kernel::LoadResText(kTextDefaultSectionsName) : TaskName;
  setWindowTitle(QString::fromStdString(kernel::LoadResText(kTextSectionListCaption) + "-[" + name + ".kvs]"));
  SetItemTabStops(kItemSectionList, TabStops);
  CheckItem(kItemSectionKindComposite, 1);
  FillList(0);
  // The format is set before FormatPresent is asked about it; afterwards the signal keeps the
  // Paste button up to date.
  Viewer->SetFormatStr(kSectionClipboardFormat);
  EnableItem(kItemSectionPaste, Viewer->FormatPresent());
  connect(Viewer, &platform::TCBViewer::FormatPresenceChanged, this,
          [this](bool present) { EnableItem(kItemSectionPaste, present); });
  FocusItem(kItemSectionList);
}

// A negative selection counts as row 0, so a command given with nothing selected acts on section
// 1.
int TListaPrzek::SelectedRow() const { return std::max(0, ItemSelection(kItemSectionList)); }

void TListaPrzek::ShowInPreview(int n) {
  Preview->SectionNo = n;
  Preview->ZoomFit();
}

// Rebuilds the rows from the table and selects `row`, counted from 0; a value of SectionCount()
// means the blank row. The preview is set here directly, without relying on a selection message.
void TListaPrzek::FillList(int row) {
  ClearItemList(kItemSectionList);
  for (const std::string& line : SectionListRows(SectionTable())) AddItemString(kItemSectionList, line);
  SetItemSelection(kItemSectionList, row);
  ShowInPreview(row + 1);
}

// The sender named in the message is this dialog by default, or the main form when
// `fromMainWindow` is set, as Edit does after a section dialog ends with OK.
void TListaPrzek::Changed(std::intptr_t flags, bool fromMainWindow) {
  QWidget* main = kernel::ApplicationMainForm();
  const auto sender = reinterpret_cast<std::intptr_t>(fromMainWindow ? main : static_cast<QWidget*>(this));
  platform::PostWindowMessage(main, platform::kMsgModelChanged, sender, flags);
}

// OK edits the selected section instead of simply closing the list, which stays open unless the
// section is a free one.
void TListaPrzek::OkCommand() { Edit(); }

void TListaPrzek::Edit() {
  const int row = SelectedRow();
  const int n = row + 1;
  // The blank row has no section behind it: with 3 sections it is row 3, which makes n 4.
  if (n > SectionCount()) return;
  const std::uint8_t kind = SectionTable().At(n).Kind;
  if (kind == kSectionFree) {
    // The base class must be named: this class's own OkCommand calls Edit, so a plain call would
    // recurse without end.
    TResDialog::OkCommand();
    OpenDefinitionWindow(n);
    return;
  }
  int result = kernel::kMrCancel;
  // Kind picks the dialog: New's steel kind 1 lies below 15 and opens TDialogWielo, its timber
  // kind 15 opens TDialogDrewWielo.
  if (kind < 15) {
    TDialogWielo dialog(this, n);
    result = dialog.exec();
  } else {
    TDialogDrewWielo dialog(this, n);
    result = dialog.exec();
  }
  if (result == kernel::kMrOk) Changed(kernel::kChangeSection, true);
  FillList(row);
}

void TListaPrzek::OpenDefinitionWindow(int n) {
  // A window already editing the section comes to the top instead.
  if (TOknoPrzekDef* open = FindSectionDefinitionWindow(n)) {
    // Only a window held in an MDI subwindow is raised; in any case the function returns without
    // opening a second window on the section.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget())) {
      if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
      sub->raise();
    }
    return;
  }
  if (OpenSectionDefinitionHook()) OpenSectionDefinitionHook()(n);
}

void TListaPrzek::New() {
  if (SectionTable().Full()) {
    kernel::ShowMessageBox(kernel::Program().ApplicationTitle, kernel::ResText(kTextTooManySections),
                           kernel::kMbIconError);
    return;
  }
  // The new section takes the selected number and pushes the old one down: on row 1 it becomes
  // section 2 and the former 2 becomes 3. Refilling with the same row selects the new section,
  // which Edit then reads back from the selection.
  const int row = SelectedRow();
  auto section = std::make_unique<TPrzekroj>();
  if (IsItemChecked(kItemSectionKindSteel) != 0) section->Kind = 1;
  if (IsItemChecked(kItemSectionKindTimber) != 0) section->Kind = 15;
  InsertSection(SectionTable(), model::Model(), row + 1, std::move(section));
  Changed(kernel::kChangeSectionTable);
  // The rows follow the table before the new section is edited.
  FillList(row);
  Edit();
}

void TListaPrzek::Delete() {
  const int p = SelectedRow() + 1;
  // Neither the blank row nor the last remaining section can be deleted.
  if (p > SectionCount() || SectionCount() <= 1) return;
  const std::string caption = kernel::LoadResText(kTextPrzekroje);
  const unsigned question = kernel::kMbYesNo | kernel::kMbIconQuestion;
  if (kernel::ShowMessageBox(caption, kernel::ResText(kTextDeleteSection), question) != kernel::kIdYes) return;
  // The second question comes only when a bar end has this section; after Yes such ends are left
  // without one.
  if (SectionUsedByBars(model::Model(), p) &&
      kernel::ShowMessageBox(caption, kernel::ResText(kTextSectionOnBar), question) != kernel::kIdYes)
    return;
  DeleteSection(SectionTable(), model::Model(), p);
  // Row p - 1 now shows the section that followed. After deleting section 3 of 3 it is row 2, the
  // blank one.
  FillList(p - 1);
  Changed(kernel::kChangeSectionTable);
}

void TListaPrzek::DeleteRedundant() {
  DeleteRedundantSections(SectionTable(), model::Model());
  FillList(0);
  Changed(kernel::kChangeSectionTable);
}

void TListaPrzek::Copy() {
  const int n = SelectedRow() + 1;
  if (n > SectionCount()) return;
  Viewer->SetFormatStr(kSectionClipboardFormat);
  Viewer->PutClipboardStream(SectionClipboardData(SectionTable().At(n)));
}

void TListaPrzek::Paste() {
  if (SectionTable().Full()) {
    kernel::ShowMessageBox(kernel::Program().ApplicationTitle, kernel::ResText(kTextTooManySections),
                           kernel::kMbIconError);
    return;
  }
  Viewer->SetFormatStr(kSectionClipboardFormat);
  const std::optional<platform::Bytes> data = Viewer->GetClipboardStream();
  if (!data) return;
  // The early returns lie above this line, so the override is matched by the restore at the end.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int row = SelectedRow();
  // Read before the table moves, so that data that cannot be read change nothing.
  std::string materialError;
  std::unique_ptr<TPrzekroj> section = SectionFromClipboardData(*data, &materialError);
  // The error text and the section are tested separately, so a section that was read goes in even
  // when a material message was shown.
  if (!materialError.empty()) kernel::AppMessageBox(materialError, kernel::kMbOk | kernel::kMbIconError);
  if (section) {
    // The properties are computed while this function still owns the section; the move below
    // empties the pointer.
    section->CalcProperties(true);
    InsertSection(SectionTable(), model::Model(), row + 1, std::move(section));
    FillList(row);
    Changed(kernel::kChangeSectionTable);
  }
  QApplication::restoreOverrideCursor();
}

void TListaPrzek::Attach() {
  const kernel::Parametry2DModel& options = kernel::Parametry2D();
  std::string path = options.FolderProjektow + options.BiezacyProjekt + "/*.kvs";
  TDolaczPrzek dialog(this, path);
  if (dialog.exec() != kernel::kMrOk) return;
  FillList(0);
  // TaskSaved is cleared directly here, since Attach does not go through Changed.
  model::TaskState().TaskSaved = 0;
}

void TListaPrzek::SaveSet() {
  if (kernel::ShowMessageBox(kernel::LoadResText(kTextSectionListCaption), kernel::ResText(kTextSaveDefaultSet),
                             kernel::kMbYesNo | kernel::kMbIconQuestion) != kernel::kIdYes)
    return;
  static_cast<void>(SaveSectionsFile(DefaultSectionsName()));  // a failed write shows its error box
}

// Returning true ends the paint event, so QPushButton does not draw over the glyph; other events,
// clicks among them, go on to the base class.
bool TListaPrzek::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint) {
    if (watched == Item(kItemSectionCopy)) {
      PaintGlyphButton(Item(kItemSectionCopy), copyGlyph_, copyGlyphOff_);
      return true;
    }
    if (watched == Item(kItemSectionPaste)) {
      PaintGlyphButton(Item(kItemSectionPaste), pasteGlyph_, pasteGlyphOff_);
      return true;
    }
  }
  return TResDialog::eventFilter(watched, event);
}

void TListaPrzek::PaintGlyphButton(QWidget* button, const QPixmap& normal, const QPixmap& disabled) {
  auto* push = qobject_cast<QPushButton*>(button);
  const bool pressed = push != nullptr && push->isDown();
  QPainter p(button);
  p.fillRect(button->rect(), button->palette().button());
  const QPixmap& glyph = button->isEnabled() ? normal : disabled;
  p.drawPixmap(pressed ? QPoint(1, 1) : QPoint(0, 0), glyph);
  const int right = button->width() - 1;
  const int bottom = button->height() - 1;
  // A pressed button has black and grey top and left lines in place of the light ones, and its
  // glyph moves one pixel. The bottom and right lines are the same in both states and come last,
  // so they own the corners they share with the top and left.
  p.setPen(pressed ? QColor(0, 0, 0) : QColor(223, 223, 223));
  p.drawLine(0, 0, right, 0);
  p.drawLine(0, 0, 0, bottom);
  p.setPen(pressed ? QColor(128, 128, 128) : QColor(255, 255, 255));
  p.drawLine(1, 1, right - 1, 1);
  p.drawLine(1, 1, 1, bottom - 1);
  p.setPen(QColor(0, 0, 0));
  p.drawLine(0, bottom, right, bottom);
  p.drawLine(right, 0, right, bottom);
  p.setPen(QColor(128, 128, 128));
  p.drawLine(1, bottom - 1, right - 1, bottom - 1);
  p.drawLine(right - 1, 1, right - 1, bottom - 1);
  if (button->hasFocus()) {
    QPen focus(Qt::black, 1, Qt::DotLine);
    p.setPen(focus);
    // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's size, so -5 on
    // the right and bottom leaves the same 4-pixel margin as on the left and top.
    p.drawRect(button->rect().adjusted(4, 4, -5, -5));
  }
}

// The dialog lives on the stack until exec returns, so Edit can still use it after the base
// OkCommand.
void ShowSectionList(QWidget* mainWindow, const std::string& taskName) {
  TListaPrzek dialog(mainWindow, taskName);
  dialog.exec();
}

}  // namespace framecalc::sections

/*
 * Fills three template-built dialogs with the caller's data and hands the answers back on closing.
 * The question box turns the pressed button's id into the modal result, and the input box copies
 * its text out only once it has closed. The file dialog splits the caller's path into parts_,
 * which the click handlers, list fills and preview share; CanClose checks these parts and composes
 * them back into the caller's string.
 */
#include "framecalc/kernel/ui/std_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <filesystem>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/kit_buttons.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/ui/window_world.h"
#include "platform/qt/qt_text.h"

namespace framecalc::kernel {
namespace {

constexpr int kIdName = 100;
constexpr int kIdFolder = 101;
constexpr int kIdFiles = 102;
constexpr int kIdProjects = 103;
constexpr int kIdPreviewSwitch = 104;
constexpr int kIdBrowse = 110;
constexpr int kIdNewProject = 111;
constexpr int kIdDesigner = 201;
constexpr int kIdTitle = 202;
constexpr int kIdPosition = 203;
constexpr int kIdComment = 204;
constexpr int kIdCreated = 301;
constexpr int kIdUpdated = 302;
constexpr int kIdPreviewArea = 1000;

// Text of the error raised when a new project folder cannot be made.
constexpr std::uint16_t kTextIoError = 60300;

constexpr int kRecordEditLength = 255;

TaskPreviewFactory& PreviewFactory() {
  static TaskPreviewFactory factory;
  return factory;
}

// The preview's place when the program has installed none.
QWidget* EmptyPreview(QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QStringLiteral("TRysUkladu"));
  panel->setFrameShape(QFrame::Box);
  panel->setFrameShadow(QFrame::Plain);
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::WindowText, QColor(128, 128, 128));
  panel->setPalette(palette);
  return panel;
}

std::string Cut(std::string_view text, std::size_t n) { return std::string(Utf8Prefix(text, n)); }

void LimitEdit(TResDialog& dialog, int id, int length) {
  if (auto* edit = dialog.ItemAs<TEditV>(id); edit && edit->LineEdit()) edit->LineEdit()->setMaxLength(length);
}

// Starts from the widget's own palette, so a colour passed as nullopt keeps its present value. A
// null widget is accepted, so the result of Item() can be passed directly.
void SetColours(QWidget* widget, std::optional<QColor> text, std::optional<QColor> ground) {
  if (!widget) return;
  QPalette palette = widget->palette();
  if (text) palette.setColor(QPalette::Text, *text);
  if (ground) {
    palette.setColor(QPalette::Base, *ground);
    palette.setColor(QPalette::Window, *ground);
  }
  widget->setPalette(palette);
}

}  // namespace

// --------------------------------------------------------------- TMessageBoxAW

TMessageBoxAW::TMessageBoxAW(QWidget* owner, const platform::ResourceName& templateName, std::string caption,
                             std::string message, std::string button21, std::string button22)
    : TResDialog(owner, templateName),
      caption_(std::move(caption)),
      message_(std::move(message)),
      button21_(std::move(button21)),
      button22_(std::move(button22)) {}

void TMessageBoxAW::SetupWindow() {
  TResDialog::SetupWindow();
  setWindowTitle(platform::ToQString(caption_));
  SetItemText(100, message_);
  SetItemText(21, button21_);
  SetItemText(22, button22_);
}

void TMessageBoxAW::paintEvent(QPaintEvent* event) {
  TResDialog::paintEvent(event);
  QPainter painter(this);
  const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this);
  painter.drawPixmap(20, 20, icon.pixmap(32, 32));
}

void TMessageBoxAW::ItemCommand(int id, int notifyCode) {
  // Each button but 2 closes the box with its own id as the result, without passing OkCommand or
  // CanClose. Button 2 goes to the base, whose CancelCommand gives kMrCancel, which is also 2, so
  // callers can test the result against button ids throughout.
  if (id != 2 && notifyCode == kBnClicked && ItemAs<TButtonWS>(id)) {
    EndModal(id);
    return;
  }
  TResDialog::ItemCommand(id, notifyCode);
}

// ---------------------------------------------------------------- TInputDialog

TInputDialog::TInputDialog(QWidget* owner, std::string caption, std::string prompt, std::string& text,
                           std::uint16_t size, std::unique_ptr<TValidator> validator)
    : TResDialog(owner, kDlgInput), caption_(std::move(caption)), prompt_(std::move(prompt)), text_(text), size_(size) {
  if (auto* edit = ItemAs<TEditV>(101)) edit->SetValidator(std::move(validator));
}

void TInputDialog::SetupWindow() {
  TResDialog::SetupWindow();
  setWindowTitle(platform::ToQString(caption_));
  SetItemText(100, prompt_);
  SetItemText(101, text_);
  // One less than the size: 256 allows 255 characters. Both 0 and 1 allow none, and the test keeps
  // 0 from becoming -1.
  LimitEdit(*this, 101, size_ > 0 ? size_ - 1 : 0);
}

bool TInputDialog::CanClose() {
  // Only a candidate is stored here, since the close can still be refused after this; done decides
  // whether it reaches the caller.
  accepted_ = Cut(ItemText(101), size_ > 0 ? size_ - 1u : 0u);
  return TResDialog::CanClose();
}

void TInputDialog::done(int result) {
  // The caller's text changes only when OK really closes the box, not when
  // the validator keeps it open.
  setResult(kMrNone);
  // When the base refuses to close, the result stays at the kMrNone set above, which tells a
  // refused OK from a real one.
  TResDialog::done(result);
  if (result == kMrOk && this->result() == kMrOk) text_ = accepted_;
}

// -------------------------------------------------------------- TFileDialogPrj

TaskPreviewFactory SetTaskPreviewFactory(TaskPreviewFactory factory) {
  // Moves the old factory out before the new one goes in, so a caller can put the returned one
  // back later.
  TaskPreviewFactory old = std::move(PreviewFactory());
  PreviewFactory() = std::move(factory);
  return old;
}

TFileDialogPrj::TFileDialogPrj(QWidget* owner, int templateNumber, std::string& path, std::string caption,
                               TaskTexts* task)
    : TResDialog(owner, templateNumber),
      template_(templateNumber),
      path_(path),
      caption_(std::move(caption)),
      task_(task),
      parts_(SplitDialogPath(path)) {
  // The preview is made here but gets its place only in SetupWindow. parts_ is already split, so
  // the factory can ask for PreviewPath(), but a derived dialog's constructor has not run yet at
  // this point.
  if (OffersPreview(template_) && Parametry2D().PodgladPlikow.Checked()) CreatePreview();
  OnItem(kIdProjects, [this](int code) {
    if (code == kLbnSelChange) DListClick();
  });
  OnItem(kIdFiles, [this](int code) {
    if (code == kLbnSelChange) FListClick();
    if (code == kLbnDblClk) FListDoubleClick();
  });
  OnItem(kIdName, [this](int code) {
    if (code == kEnChange) NameChange();
  });
  OnItem(kIdPreviewSwitch, [this](int code) {
    if (code == kBnClicked) PreviewSwitch();
  });
  OnItem(kIdBrowse, [this](int code) {
    if (code == kBnClicked) FolderButton();
  });
  OnItem(kIdNewProject, [this](int code) {
    if (code == kBnClicked) NewProjectButton();
  });
}

TFileDialogPrj::~TFileDialogPrj() = default;

void TFileDialogPrj::CreatePreview() {
  // Both a missing factory and one that returns null end in the empty panel, so preview_ is not
  // null afterwards. PreviewSwitch relies on this when it places the window straight away.
  preview_ = PreviewFactory() ? PreviewFactory()(*this) : nullptr;
  if (!preview_) preview_ = EmptyPreview(this);
}

void TFileDialogPrj::RepaintPreview() {
  // A drawing window keeps its picture until it is told that it is stale.
  if (auto* drawing = dynamic_cast<TWindowWorld*>(preview_)) {
    drawing->Invalidate();
  } else if (preview_) {
    preview_->update();
  }
}

void TFileDialogPrj::SetupWindow() {
  TResDialog::SetupWindow();
  if (preview_) PlaceWindowAtItem(preview_, kIdPreviewArea);
  if (!caption_.empty()) setWindowTitle(platform::ToQString(caption_));
  FillProjectList();
  FillFileList();
  SetItemText(kIdFolder, parts_.Folder);
  if (Item(kIdName)) {
    LimitEdit(*this, kIdName, static_cast<int>(kNameEditCapacity));
    SetItemText(kIdName, parts_.Name);
  }
  CheckItem(kIdPreviewSwitch, preview_ ? 1 : 0);
  for (int id = kIdDesigner; id <= kIdComment; ++id) EnableItem(id, EditsRecord(template_));
  if (template_ == kDlgSaveTaskAs) {
    for (int id = kIdDesigner; id <= kIdPosition; ++id) LimitEdit(*this, id, kRecordEditLength);
    if (task_) {
      SetItemText(kIdPosition, task_->Position);
      SetItemText(kIdComment, task_->Comment);
      SetItemText(kIdName, task_->TaskName);
    }
  }
  ShowProjectRecord();
  if (template_ == kDlgChooseProject) EnableItem(kIdFiles, false);
  FocusItem(Item(kIdName) ? kIdName : kIdFiles);
  ApplyColours();
}

void TFileDialogPrj::FillProjectList() {
  ClearItemList(kIdProjects);
  int current = -1;
  for (const std::string& project : ListProjects(parts_.Folder)) {
    const int index = AddItemString(kIdProjects, project);
    // The first match wins, with both sides passed through UpperStr. Without a match current stays
    // -1 and nothing is selected.
    if (current < 0 && UpperStr(project) == UpperStr(parts_.Project)) current = index;
  }
  SetItemSelection(kIdProjects, current);
}

void TFileDialogPrj::FillFileList() {
  ClearItemList(kIdFiles);
  // The current name is given without its extension, or typed with it.
  const std::string name = UpperStr(parts_.Name), full = UpperStr(parts_.Name + parts_.Extension);
  int current = -1;
  for (const std::string& file : ListFiles(parts_)) {
    const int index = AddItemString(kIdFiles, file);
    // With the extension ".abc", the name "beam" matches the file "BEAM.ABC" through full, and a
    // typed "beam.abc" matches it through name, as full would then be "BEAM.ABC.ABC". An empty
    // name is excluded, or a file called just ".abc" would be marked.
    if (current < 0 && !parts_.Name.empty() && (UpperStr(file) == full || UpperStr(file) == name)) current = index;
  }
  SetItemSelection(kIdFiles, current);
}

void TFileDialogPrj::ShowProjectRecord() {
  // No project gives an empty record, which blanks both fields instead of leaving the previous
  // project's data. The char8_t strings make the path read the bytes as UTF-8.
  const ProjectRecord record =
      parts_.Project.empty()
          ? ProjectRecord{}
          : ReadProjectRecord(std::filesystem::path(std::u8string(parts_.Folder.begin(), parts_.Folder.end())) /
                              std::u8string(parts_.Project.begin(), parts_.Project.end()));
  SetItemText(kIdDesigner, record.Projektant);
  SetItemText(kIdTitle, record.Projekt);
}

void TFileDialogPrj::DListClick() {
  const int index = ItemSelection(kIdProjects);
  if (index < 0) return;
  parts_.Project = ItemStrings(kIdProjects)[static_cast<std::size_t>(index)];
  // The chosen file belonged to the previous project. Clearing it also keeps FillFileList from
  // marking a row. The name edit keeps its text, and CanClose reads the name from there.
  parts_.Name.clear();
  RepaintPreview();
  FillFileList();
  ShowProjectRecord();
}

void TFileDialogPrj::FListClick() {
  const int index = ItemSelection(kIdFiles);
  if (index < 0) return;
  parts_.Name = ItemStrings(kIdFiles)[static_cast<std::size_t>(index)];
  if (Item(kIdName)) SetItemText(kIdName, parts_.Name);
  RepaintPreview();
}

void TFileDialogPrj::FListDoubleClick() {
  FListClick();
  OkCommand();
}

void TFileDialogPrj::NameChange() { parts_.Name = ItemText(kIdName); }

void TFileDialogPrj::PreviewSwitch() {
  if (preview_) {
    delete preview_;
    preview_ = nullptr;
    // These four fields may have been filled by the preview, so they must not outlive it. Designer
    // and title come from the project record and are read again below.
    for (int id : {kIdCreated, kIdUpdated, kIdPosition, kIdComment}) SetItemText(id, "");
  } else if (CanSwitchPreviewOn(template_)) {
    CreatePreview();
    PlaceWindowAtItem(preview_, kIdPreviewArea);
  }
  // The box shows whether there is a preview, also where none can be made.
  CheckItem(kIdPreviewSwitch, preview_ ? 1 : 0);
  ShowProjectRecord();
  Parametry2DModel options = Parametry2D();
  // Stores the state reached, not the click: where no preview can be made the option is stored as
  // off. The constructor reads it when the next dialog opens.
  options.PodgladPlikow.SetChecked(preview_ != nullptr);
  SetParametry2D(options);
  ApplyColours();
}

void TFileDialogPrj::FolderButton() {
  QFileDialog browser(this, platform::ToQString(kFolderBrowserTitle), platform::ToQString(parts_.Folder));
  browser.setObjectName(QStringLiteral("FolderBrowser"));
  browser.setFileMode(QFileDialog::Directory);
  browser.setOption(QFileDialog::ShowDirsOnly, true);
  if (browser.exec() != QDialog::Accepted || browser.selectedFiles().isEmpty()) return;
  std::string folder = platform::ToUtf8(QDir::cleanPath(browser.selectedFiles().constFirst()));
  // cleanPath drops a trailing separator except on a root, so it is added only when absent:
  // "/data/jobs" becomes "/data/jobs/", while "/" stays as it is. The parts are joined to the
  // folder by plain concatenation, so it must end in one.
  if (folder.empty() || folder.back() != kPathSeparator) folder += kPathSeparator;
  parts_.Folder = folder;
  FillProjectList();
  FillFileList();
  SetItemText(kIdFolder, parts_.Folder);
  RepaintPreview();
  if (template_ == kDlgChooseProject) ShowProjectRecord();
}

void TFileDialogPrj::NewProjectButton() {
  std::string nested = parts_.Folder + parts_.Project + kPathSeparator;
  {
    // The nested dialog keeps a reference to nested and writes the chosen path into it on OK. Its
    // CanClose also puts designer and title into items 201 and 202 of this dialog, from where the
    // record below takes them. The braces destroy it before the project is made.
    TFileDialogPrj dialog(this, kDlgNewProject, nested);
    if (dialog.exec() != kMrOk) return;
  }
  const std::string name = NewProjectName(nested);
  const ProjectRecord record{ItemText(kIdDesigner), ItemText(kIdTitle)};
  try {
    if (CreateNewProject(parts_.Folder, name, record) == NewProjectStatus::Exists) {
      AppMessageBox(ProjectExistsText(parts_.Folder + name), kMbOk | kMbIconError);
      return;
    }
  } catch (const std::filesystem::filesystem_error& e) {
    AppMessageBox(LoadResText(kTextIoError) + std::to_string(e.code().value()), kMbOk | kMbIconError);
    return;
  }
  parts_.Project = name;
  FillProjectList();
  FillFileList();
  SetItemText(kIdFolder, parts_.Folder);
  RepaintPreview();
  if (template_ == kDlgChooseProject) ShowProjectRecord();
}

bool TFileDialogPrj::CanClose() {
  const std::string typed = Item(kIdName) ? ItemText(kIdName) : parts_.Name;
  switch (RefuseDialogPath(template_, typed, ItemSelection(kIdProjects) >= 0)) {
    case DialogPathRefusal::None: break;
    case DialogPathRefusal::Silent: return false;
    case DialogPathRefusal::NoProject:
      AppMessageBox(LoadResText(kTextNoProjectChosen), kMbOk | kMbIconWarning);
      return false;
    case DialogPathRefusal::NameTooLong:
      AppMessageBox(LoadResText(kTextNameTooLong), kMbOk | kMbIconWarning);
      return false;
  }
  if (Item(kIdName)) parts_.Name = Cut(typed, kDialogNameLength);
  // A project is chosen, not a file.
  if (template_ == kDlgChooseProject) parts_.Name.clear();
  // From here on the caller's string holds the result; for a project choice the name is empty, so
  // it ends after the project and its separator.
  path_ = ComposeDialogPath(parts_);
  if (template_ == kDlgSaveTaskAs || template_ == kDlgNewProject) {
    const ProjectRecord record{Cut(ItemText(kIdDesigner), kProjectRecordTextLength),
                               Cut(ItemText(kIdTitle), kProjectRecordTextLength)};
    if (template_ == kDlgNewProject) {
      // The opening dialog makes the project, so the texts go to its fields and not to disk. An
      // owner of another type is skipped.
      if (auto* owner = dynamic_cast<TResDialog*>(parentWidget())) {
        owner->SetItemText(kIdDesigner, record.Projektant);
        owner->SetItemText(kIdTitle, record.Projekt);
      }
    } else {
      // Best effort, as when the project was made: the dialog closes either way.
      const std::filesystem::path project =
          std::filesystem::path(std::u8string(parts_.Folder.begin(), parts_.Folder.end())) /
          std::u8string(parts_.Project.begin(), parts_.Project.end());
      static_cast<void>(WriteProjectRecord(project, record));
    }
  }
  // Only the position is shortened; the comment goes back in full.
  if (template_ == kDlgSaveTaskAs && task_) {
    task_->Position = Cut(ItemText(kIdPosition), kTaskPositionLength);
    task_->Comment = ItemText(kIdComment);
  }
  return TResDialog::CanClose();
}

void TFileDialogPrj::ApplyColours() {
  const QColor grey(128, 128, 128);
  if (template_ == kDlgOpenTask || template_ == kDlgTemplate) {
    // Without a preview the record and the dates stand on light grey.
    for (int id : {kIdDesigner, kIdTitle, kIdPosition, kIdComment, kIdCreated, kIdUpdated}) {
      if (QWidget* item = Item(id)) {
        if (preview_) {
          // A default palette removes the grey set while the preview was off, so switching back
          // and forth leaves nothing behind.
          item->setPalette(QPalette());
        } else {
          SetColours(item, std::nullopt, QColor(192, 192, 192));
          // The read-only texts stay legible on the grey.
          QPalette palette = item->palette();
          palette.setColor(QPalette::Disabled, QPalette::Text, grey);
          item->setPalette(palette);
        }
      }
    }
  }
  if (template_ == kDlgSaveTaskAs || template_ == kDlgSaveAsReadOnly) SetColours(Item(kIdFiles), grey, Qt::white);
  if (template_ == kDlgOpenTask) {
    // Must follow the loop, which has just replaced this item's palette. Without a preview the
    // nullopt ground keeps the light grey from there.
    SetColours(Item(kIdComment), grey, preview_ ? std::optional<QColor>(Qt::white) : std::nullopt);
  }
  if (template_ == kDlgNewProject) SetColours(Item(kIdProjects), grey, Qt::white);
}

}  // namespace framecalc::kernel

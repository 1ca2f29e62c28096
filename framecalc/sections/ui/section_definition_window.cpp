/*
 * Runs the window in which one section is edited: its profiles are picked, dragged, turned,
 * edited, pasted and deleted, with an origin that coordinates are measured from. Commands, mouse
 * and keys end in methods that change the section looked up by SectionNo, then refresh outline,
 * welds, picture and status as needed and post a model change to the main form. CurrentProfile is
 * a bare pointer into the section's Profiles, so it must be replaced whenever its profile is
 * deleted. Activation brings in the shared palette's toolbar, the menu entries and the status
 * panel, and deactivation removes the panel and the entries.
 */
#include "framecalc/sections/ui/section_definition_window.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <vector>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/mdi_child_open.h"
#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/kernel/ui/toolbox.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_records.h"
#include "framecalc/sections/section_drawing.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/ui/coordinate_dialog.h"
#include "framecalc/sections/ui/material_list_dialog.h"
#include "framecalc/sections/ui/profile_dialogs.h"
#include "framecalc/sections/ui/profile_list_dialog.h"
#include "framecalc/sections/ui/section_editing.h"
#include "framecalc/sections/ui/section_status_panel.h"
#include "platform/qt/clipboard_viewer.h"
#include "platform/qt/window_messages.h"

namespace framecalc::sections {

// Starts out empty; until a dialog is installed, CmNewProfile adds no profile.
NewProfileDialog& NewProfileDialogHook() {
  static NewProfileDialog hook;
  return hook;
}

// Handed to RemoveEmptySection when a window closes on a section that may have lost its last
// profile.
SectionRemovedHandler& SectionRemovedHook() {
  static SectionRemovedHandler hook;
  return hook;
}

// Called after a new name is accepted and after a weld is toggled; an empty hook is skipped.
std::function<void()>& ClearTaskSavedHook() {
  static std::function<void()> hook;
  return hook;
}

// With no hook installed the task counts as unsaved, so activation enables tool 103.
std::function<bool()>& TaskSavedHook() {
  static std::function<bool()> hook;
  return hook;
}

// With no hook installed the count is taken as zero, so activation disables tool 105.
std::function<int()>& BarCountHook() {
  static std::function<int()> hook;
  return hook;
}

// Outlives the windows: CmDimensionLines stores the last choice here and the constructor reads it,
// so a new window starts with it. Windows already open keep their own ShowChains.
std::uint8_t& DefDimensionLines() {
  static std::uint8_t flag = 0;
  return flag;
}

namespace {

// The live windows, not owned: the constructor adds each one and the destructor takes it out, so a
// search does not return a destroyed window.
std::vector<TOknoPrzekDef*>& DefinitionWindows() {
  static std::vector<TOknoPrzekDef*> windows;
  return windows;
}

constexpr int kDefTextSection = 129;
constexpr int kDefTextBadGeometry = 134;
constexpr int kDefTextSectionName = 135;
constexpr int kDefTextDeleteProfiles = 136;
constexpr int kDefTextSectionAngle = 143;
constexpr int kDefTextDimensionLines = 24;
constexpr int kDefTextPrint = 27;
// Ctrl + M and Enter share character code 13; keyPressEvent adds this code to the key data so that
// CharMessage can tell them apart.
constexpr int kDefScanCodeM = 50;

// Accepts null and answers false, so callers can pass CurrentProfile unchecked.
bool DefMirrorable(const TProfil* p) {
  return p != nullptr && (p->FKsztalt == 'D' || p->FKsztalt == 'L' || p->FKsztalt == 'Z');
}

void DefEnableTool(int command, bool enabled) {
  if (kernel::TToolbox* palette = kernel::DrawingWindows().ToolPalette) palette->EnableTool(command, enabled);
}

// The material list over a panel field (or over the window without a panel).
bool DefChooseMaterial(QWidget* owner, QRect over, const TMaterial* current) {
  // The shared choice record works both ways: it preselects the current material, and after OK the
  // caller reads the new number and name from it. Without a current material the number is 0.
  MaterialListChoice().SelectedMaterialNumber = current != nullptr ? current->FNumer : 0;
  MaterialListChoice().SelectedMaterialName = current != nullptr ? current->FNazwa : std::string();
  TListaMater list(owner, over.left(), std::max(over.width(), 160), over.top(), false, false);
  return list.exec() == kernel::kMrOk;
}

}  // namespace

// Compares the number each window shows now, which ChangeSection can alter after opening. Passing
// `except` lets a window look for others on the same section without finding itself.
TOknoPrzekDef* FindSectionDefinitionWindow(int n, const TOknoPrzekDef* except) {
  for (TOknoPrzekDef* w : DefinitionWindows()) {
    if (w != except && w->SectionNo == n) return w;
  }
  return nullptr;
}

TOknoPrzekDef* OpenSectionDefinitionWindow(QMdiArea* area, int n) {
  // A section gets one window: if it is already open, that window is activated and returned
  // instead of building a second one.
  if (TOknoPrzekDef* open = FindSectionDefinitionWindow(n)) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget())) {
      if (sub->mdiArea() != nullptr) sub->mdiArea()->setActiveSubWindow(sub);
    }
    return open;
  }
  auto* w = new TOknoPrzekDef(area, n, "");
  if (area == nullptr) {
    w->show();
    return w;
  }
  kernel::AddMdiChild(area, w);
  return w;
}

// ------------------------------------------------------------ TOknoPrzekDef

TOknoPrzekDef::TOknoPrzekDef(QWidget* owner, int sectionNo, const std::string& caption)
    : TOknoPrzek(owner, caption, sectionNo) {
  // The name carries the section number, so KeyDown sets it again after a key may have switched
  // the section.
  setObjectName(QStringLiteral("WindowQDef%1").arg(SectionNo));
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  ShowChains = DefDimensionLines() != 0;
  std::copy(kSectionSteps.begin(), kSectionSteps.end(), Steps.begin());
  StepIndex = kSectionStartStepIndex;
  auto& h = MessageHandlers();
  // Binds a command id to a member function; the member pointer is captured by value because the
  // handler outlives this lambda's call.
  auto command = [&h, this](int id, void (TOknoPrzekDef::*f)()) {
    h.On(platform::CommandMessage(id), [this, f](std::intptr_t, std::intptr_t) { (this->*f)(); });
  };
  command(kCmDefCopyProfile, &TOknoPrzekDef::CmCopyProfile);
  command(kCmDefPasteProfile, &TOknoPrzekDef::CmPasteProfile);
  command(kCmDefDimensionLines, &TOknoPrzekDef::CmDimensionLines);
  command(kCmDefDeleteProfile, &TOknoPrzekDef::CmDeleteProfile);
  command(kCmDefNewProfile, &TOknoPrzekDef::CmNewProfile);
  command(kCmDefRotateSection, &TOknoPrzekDef::CmRotateSection);
  command(kCmDefMirrorProfile, &TOknoPrzekDef::CmMirrorProfile);
  h.On(platform::CommandMessage(kCmDefCharacteristics), [this](std::intptr_t, std::intptr_t) { ShowCharacteristics(true); });
  clipboard_ = new platform::TCBViewer(this);
  clipboard_->SetFormatStr("KV-Profil");
  // Keeps the paste tool in step with the clipboard while the window lives; MdiActivate asks for
  // the state once more after loading the toolbar.
  connect(clipboard_, &platform::TCBViewer::FormatPresenceChanged, this,
          [](bool present) { DefEnableTool(kCmDefPasteProfile, present); });
  DefinitionWindows().push_back(this);
  UpdateData();
  WatchActivation();
}

TOknoPrzekDef::~TOknoPrzekDef() {
  // The panel exists while the window is active, so a window closed in that state first goes
  // through normal deactivation.
  if (StatusPanel != nullptr) MdiActivate(false);
  RemoveMenuItems();
  auto& all = DefinitionWindows();
  // The window leaves the list before its section may be removed, so searches made from then on
  // cannot return it.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  // Closing re-centres the section, and a section left without profiles
  // leaves the task.
  if (SectionNo <= SectionCount()) {
    if (TPrzekroj* s = SectionTable().Get(SectionNo)) {
      s->CalcProperties(true);
      if (RemoveEmptySection(SectionNo, SectionRemovedHook())) {
        AfterSectionsChanged1();
        AfterSectionsChanged2();
      }
    }
  }
}

TPrzekroj* TOknoPrzekDef::Section() const {
  // The number is checked against the current count on each call, because sections can disappear
  // while the window is open. Callers must be ready for null.
  return SectionNo >= 1 && SectionNo <= SectionCount() ? SectionTable().Get(SectionNo) : nullptr;
}

void TOknoPrzekDef::WatchActivation() {
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  // Without an MDI parent there is nothing to watch yet, and event() tries again when the parent
  // changes. The flag prevents a second connection and a second print entry.
  if (sub == nullptr || watched_) return;
  watched_ = true;
  connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates was, Qt::WindowStates is) {
    // The signal also comes for maximising and minimising, so only a change of the active bit
    // counts as activation or deactivation.
    if (was.testFlag(Qt::WindowActive) != is.testFlag(Qt::WindowActive)) MdiActivate(is.testFlag(Qt::WindowActive));
  });
  if (QMenu* system = sub->systemMenu()) {
    system->addSeparator();
    QAction* print = system->addAction(QString::fromStdString(kernel::LoadResText(kDefTextPrint)));
    connect(print, &QAction::triggered, this, [this] { SystemCommand(kSysCmDefPrint); });
  }
}

bool TOknoPrzekDef::event(QEvent* event) {
  // The constructor may run before the window sits in its MDI frame; this is the moment the frame
  // becomes its parent.
  if (event->type() == QEvent::ParentChange) WatchActivation();
  return TOknoPrzek::event(event);
}

void TOknoPrzekDef::SetupWindow() { TOknoPrzek::SetupWindow(); }

void TOknoPrzekDef::RefreshCaption() {
  const TPrzekroj* s = Section();
  setWindowTitle(QString::fromStdString(SectionDefinitionCaption(SectionNo, s != nullptr ? s->Name : std::string())));
}

void TOknoPrzekDef::UpdateData() {
  TPrzekroj* s = SectionTable().Get(SectionNo);
  // A stored name that differs from the generated one counts as the user's, which keeps
  // UsualRefresh from replacing it.
  NameSetByUser = s != nullptr && s->Name != SectionShortName(*s);
  if (SectionNo > SectionCount()) SectionNo = SectionCount();
  s = Section();
  RefreshCaption();
  // A reload starts over with the first profile, the origin at 0, 0 and the starting step, so the
  // earlier selection is lost. An empty section leaves CurrentProfile null.
  CurrentProfile = s != nullptr && !s->Profiles.empty() ? s->Profiles.front().get() : nullptr;
  if (CurrentProfile != nullptr) PlacedProfileOutline(*CurrentProfile);
  DragStart = QPoint(0, 0);
  OriginX = OriginY = 0;
  StepIndex = kSectionStartStepIndex;
  Dragging = false;
  RefreshStatus();
  DefEnableTool(kCmDefMirrorProfile, DefMirrorable(CurrentProfile));
}

void TOknoPrzekDef::PaintWindow(platform::Dc& dc) {
  TOknoPrzek::PaintWindow(dc);
  TPrzekroj* s = Section();
  if (s == nullptr) return;
  PrepareDC(dc);
  const platform::Pen old = dc.SelectPen(platform::Pen::Solid(0, kernel::ColorRGB(kernel::Parametry2D().KolorWymiar)));
  // The two lines cross at the origin and span the whole world rectangle; SetOrigin moves them by
  // asking for a repaint.
  kernel::WorldMoveTo(dc, WorldLeft, OriginY);
  kernel::WorldLineTo(dc, WorldRight, OriginY);
  kernel::WorldMoveTo(dc, OriginX, WorldTop);
  kernel::WorldLineTo(dc, OriginX, WorldBottom);
  dc.SelectPen(old);
  if (CurrentProfile != nullptr) CurrentProfile->DrawHighlight(dc);
  // Labels appear only while ShowProfileList has its dialog open.
  if (ListOpen) DrawProfileLabels(*s, dc);
}

void TOknoPrzekDef::RefreshStatus() {
  // An inactive window has no panel, so null is a normal state here.
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(0);
}

void TOknoPrzekDef::RefreshTools() {
  const TPrzekroj* s = Section();
  // Mirror and delete depend on the current profile, the other tools on the section having any
  // profile at all.
  const bool any = s != nullptr && !s->Profiles.empty();
  DefEnableTool(kCmDefMirrorProfile, DefMirrorable(CurrentProfile));
  DefEnableTool(kCmDefDeleteProfile, CurrentProfile != nullptr);
  DefEnableTool(kCmDefDimensionLines, any);
  DefEnableTool(kCmDefRotateSection, any);
  DefEnableTool(kCmDefCharacteristics, any);
}

void TOknoPrzekDef::UsualRefresh() {
  // The name must be renewed before the caption, which reads it. A name the user set is left
  // alone.
  if (TPrzekroj* s = Section(); s != nullptr && !NameSetByUser) s->Name = SectionShortName(*s).substr(0, kSectionNameCapacity);
  RefreshCaption();
  RefreshStatus();
  RefreshTools();
}

void TOknoPrzekDef::PostChange(std::intptr_t flags) {
  // The window passes itself as the sender. Callers that name a section put its number in the high
  // word of the flags.
  platform::PostWindowMessage(kernel::ApplicationMainForm(), platform::kMsgModelChanged,
                              reinterpret_cast<std::intptr_t>(this), flags);
}

// Null clears the selection. Callers that delete the current profile must come here with a
// surviving one or null before CurrentProfile is used again.
void TOknoPrzekDef::SetCurrent(TProfil* profile) {
  CurrentProfile = profile;
  if (profile != nullptr) PlacedProfileOutline(*profile);
  Invalidate();
}

// ---------------------------------------------------------------- editing

void TOknoPrzekDef::MoveProfile(double dx, double dy) {
  if (CurrentProfile == nullptr) return;
  CurrentProfile->Fx += dx;
  CurrentProfile->Fy += dy;
  PlacedProfileOutline(*CurrentProfile);
  UpdateWelds();
  Invalidate();
  RefreshStatus();
  // Section 3 is sent as 3 * 65536 plus the flag; HandleWindowMessage takes the 3 back out and
  // repaints the windows showing that section.
  PostChange(static_cast<std::intptr_t>(SectionNo) * 65536 + kernel::kChangeSection);
}

void TOknoPrzekDef::RotateProfile(double angle) {
  if (CurrentProfile == nullptr) return;
  // The angle is a relative turn, and the anchor is the point that stays put.
  CurrentProfile->RotateAboutAnchor(angle);
  PlacedProfileOutline(*CurrentProfile);
  Invalidate();
  UpdateWelds();
  if (StatusPanel != nullptr) StatusPanel->SetItemText(104, kernel::FloatToText(8, 2, CurrentProfile->Ffi));
  PostChange(kernel::kChangeSection);
}

void TOknoPrzekDef::SetOrigin(double x, double y) {
  // Only the point of reference moves; the profiles keep their world coordinates. An anchor at 50
  // with the origin at 20 is then shown as 30.
  OriginX = x;
  OriginY = y;
  Invalidate();
  RefreshStatus();
}

void TOknoPrzekDef::UpdateWelds() {
  // The namespace must be written out, because inside the class the member of the same name hides
  // the free function.
  if (TPrzekroj* s = Section()) sections::UpdateWelds(*s, CurrentProfile);
}

void TOknoPrzekDef::EditPosition(int itemToFocus) {
  TProfil* p = CurrentProfile;
  if (p == nullptr) return;
  PlacedProfileOutline(*p);
  // The dialog works on this shared record, in coordinates measured from the origin, and the
  // results are read back from it after OK.
  DialogXYValues() = {p->FKotwicaX - OriginX, p->FKotwicaY - OriginY, p->Ffi, CurrentStep()};
  TDialogXY dialog(this, MaxSpan, OriginY, OriginX, itemToFocus);
  if (dialog.exec() != kernel::kMrOk) return;
  const DialogXYValuesRec v = DialogXYValues();
  if (kernel::FloatSign(v.Step - CurrentStep()) != 0) {
    // A typed step takes the first slot and becomes the current one; the remaining steps stay
    // available to the '<' and '>' keys.
    StepIndex = 0;
    Steps[0] = v.Step;
  }
  const bool turned = kernel::FloatSign(v.Fi - p->Ffi) != 0;
  // The turn comes before the move so that the anchor coordinates taken below belong to the turned
  // profile.
  p->RotateAboutAnchor(v.Fi - p->Ffi);
  PlacedProfileOutline(*p);
  // The move is a drag replayed from the anchor to the target.
  Picking = false;
  IgnoreNextClick = false;
  Dragging = true;
  RefStartX = p->Fx;
  RefStartY = p->Fy;
  AnchorStartX = p->FKotwicaX;
  AnchorStartY = p->FKotwicaY;
  // The profile moves by the distance its anchor has to travel. With Fx 100, anchor 110, origin 20
  // and an entered 40, Fx becomes 100 + 60 - 110 = 50, which puts the anchor at 60.
  p->Fx = RefStartX + (v.X + OriginX) - AnchorStartX;
  p->Fy = RefStartY + (v.Y + OriginY) - AnchorStartY;
  PlacedProfileOutline(*p);
  const bool moved = kernel::FloatSign(p->Fx - RefStartX) != 0 || kernel::FloatSign(p->Fy - RefStartY) != 0;
  // A turn alone changes the corners as much as a move does.
  if (moved || turned) UpdateWelds();
  if (moved) PostChange(static_cast<std::intptr_t>(SectionNo) * 65536 + kernel::kChangeSection);
  // Ends the replayed drag and turns picking on again; a Dragging flag left set would block keys
  // and the right button.
  Dragging = false;
  Picking = true;
  Invalidate();
  RefreshStatus();
}

void TOknoPrzekDef::ShowProfileList() {
  TPrzekroj* s = Section();
  TProfil* before = CurrentProfile;
  if (s == nullptr || before == nullptr) return;
  // Preselects the current profile in the list. A cancelled dialog leaves this value alone, so the
  // same profile stays current.
  ListChosenProfile() = before;
  ListOpen = true;
  Invalidate();
  // The picture is drawn with its labels now, before the modal dialog takes over.
  RepaintNow();
  {
    TSpisProf list(this, SectionNo);
    list.exec();
  }
  // The welds follow the profile that was current, or, when the list deleted
  // it, the profile the list chose; an emptied section only loses its welds.
  const bool beforeKept = std::any_of(s->Profiles.begin(), s->Profiles.end(),
                                      [before](const std::unique_ptr<TProfil>& p) { return p.get() == before; });
  // The list may have deleted `before`, so the search above compares its address without following
  // it.
  sections::UpdateWelds(*s, beforeKept ? before : ListChosenProfile());
  SetCurrent(ListChosenProfile());
  ListOpen = false;
  Invalidate();
  UsualRefresh();
}

void TOknoPrzekDef::RenameSection() {
  TPrzekroj* s = Section();
  if (s == nullptr) return;
  if (!NameSetByUser) s->Name = SectionShortName(*s);
  std::string text = s->Name;
  const std::string old = s->Name;
  kernel::TInputDialog dialog(kernel::ApplicationMainForm() != nullptr ? kernel::ApplicationMainForm() : this,
                              kernel::LoadResText(kDefTextSection) + " " + kernel::FloatToText(4, 0, SectionNo),
                              kernel::LoadResText(kDefTextSectionName), text, 20);
  if (dialog.exec() == kernel::kMrOk && text != old) {
    if (ClearTaskSavedHook()) ClearTaskSavedHook()();
    // Typing exactly the generated name hands naming back to the program, and later changes of the
    // profiles rename the section again.
    NameSetByUser = text != SectionShortName(*s);
    DefEnableTool(103, true);
  }
  s->Name = text.substr(0, kSectionNameCapacity);
  RefreshCaption();
  RefreshStatus();
}

void TOknoPrzekDef::ChangeProfileMaterial() {
  TPrzekroj* s = Section();
  TProfil* p = CurrentProfile;
  if (s == nullptr || p == nullptr) return;
  // The list opens over the panel's material field, or at the window's lower left edge when there
  // is no panel.
  const QRect over = StatusPanel != nullptr ? StatusPanel->FieldScreenRect(kFieldProfileMaterial)
                                            : QRect(mapToGlobal(QPoint(0, height())), QSize(200, 10));
  if (DefChooseMaterial(this, over, p->FMaterial)) {
    const MaterialChoice& c = MaterialListChoice();
    // The change is announced only when another number was chosen; confirming the old material
    // posts nothing.
    if (p->FMaterial == nullptr || c.SelectedMaterialNumber != p->FMaterial->FNumer) PostChange(kernel::kChangeSection);
    if (TMaterial* m = MaterialList().FindMaterial(c.SelectedMaterialNumber, c.SelectedMaterialName, 0, false)) {
      p->FMaterial = m;
      // A section with a single profile shares its material; ChangeSectionMaterial does the same
      // in the other direction. A material that is not found leaves both as they were.
      if (s->ProfileCount() == 1) s->Material = m;
    }
    DropLooseWelds(*s);
    Invalidate();
  }
  RefreshStatus();
}

void TOknoPrzekDef::ChangeSectionMaterial() {
  TPrzekroj* s = Section();
  if (s == nullptr) return;
  const QRect over = StatusPanel != nullptr ? StatusPanel->FieldScreenRect(kFieldSectionMaterial)
                                            : QRect(mapToGlobal(QPoint(0, height())), QSize(200, 10));
  if (DefChooseMaterial(this, over, s->Material)) {
    const MaterialChoice& c = MaterialListChoice();
    if (s->Material == nullptr || c.SelectedMaterialNumber != s->Material->FNumer) PostChange(kernel::kChangeSection);
    if (TMaterial* m = MaterialList().FindMaterial(c.SelectedMaterialNumber, c.SelectedMaterialName, 0, false)) {
      s->Material = m;
      // Only a lone profile follows the section's material; with several, each keeps its own.
      if (s->ProfileCount() == 1 && CurrentProfile != nullptr) CurrentProfile->FMaterial = m;
    }
    Invalidate();
  }
  RefreshStatus();
}

void TOknoPrzekDef::ShowCharacteristics(bool weighted) {
  TPrzekroj* s = Section();
  if (s == nullptr) return;
  // The section stays where it is while its characteristics are shown.
  MoveToCentroid = false;
  // Each round recomputes the properties for one view and shows them. The view is flipped after
  // the dialog, so kSwitchView leads to the other one and any other result ends the loop. Starting
  // weighted, the views passed are 1, 0, 1 and so on.
  for (;;) {
    if (!s->CalcProperties(weighted, false)) {
      kernel::ShowMessageBox(kernel::LoadResText(kDefTextSection),
                             kernel::LoadResText(kDefTextBadGeometry) + kernel::FloatToText(3, 0, SectionNo),
                             kernel::kMbOk | kernel::kMbIconError);
      // Leaves through the end of the method, so MoveToCentroid is set back on this path too.
      break;
    }
    // The axes are drawn before the modal dialog starts and taken away once it closes.
    ShowAxes = true;
    Invalidate();
    RepaintNow();
    const int result = TCharakterystyka(this, OriginX, OriginY, weighted ? 1 : 0, SectionNo).exec();
    ShowAxes = false;
    Invalidate();
    weighted = !weighted;
    if (result != TCharakterystyka::kSwitchView) break;
  }
  MoveToCentroid = true;
}

void TOknoPrzekDef::EditCurrentProfile() {
  TProfil* p = CurrentProfile;
  if (p == nullptr) return;
  PlacedProfileOutline(*p);
  // The anchor's place is remembered because new dimensions can shift it.
  const double ax = p->FKotwicaX;
  const double ay = p->FKotwicaY;
  platform::BufferWriter saved;
  p->WriteToMemStream(saved);
  if (ProfileEditorHook()(this, *p)) {
    PlacedProfileOutline(*p);
    // Brings the anchor back to where it was: if editing took it from 10 to 12, the profile moves
    // by -2. MoveProfile also renews the welds and posts the change.
    MoveProfile(ax - p->FKotwicaX, ay - p->FKotwicaY);
    UsualRefresh();
  } else {
    // A refused edit is undone from the snapshot in the same object, so CurrentProfile stays
    // valid. The leading letter is read first and passed on separately.
    platform::BufferReader in(saved.Data());
    const char letter = static_cast<char>(in.U8());
    p->ReadMemRecord(in, letter);
    PlacedProfileOutline(*p);
  }
}

// --------------------------------------------------------------- commands

void TOknoPrzekDef::CmCopyProfile() {
  if (CurrentProfile == nullptr) return;
  const std::uint16_t version = kernel::Program().ProgramVersion;
  // The stream version is set before the profile is written, and the same number goes ahead of the
  // record for the reader.
  SetStreamVersion(version);
  platform::BufferWriter out;
  out.I16(static_cast<std::int16_t>(version));
  CurrentProfile->WriteToMemStream(out);
  clipboard_->SetFormatStr("KV-Profil");
  clipboard_->PutClipboardStream(out.Data());
}

void TOknoPrzekDef::CmPasteProfile() {
  TPrzekroj* s = Section();
  if (s == nullptr) return;
  clipboard_->SetFormatStr("KV-Profil");
  const std::optional<platform::Bytes> block = clipboard_->GetClipboardStream();
  if (!block) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The library's reader: the block's version for its own record only,
  // finite values, no bytes left over, properties that fit the profile.
  std::unique_ptr<TProfil> profile = ReadProfileClipboardPayload(*block);
  if (profile != nullptr) {
    // The pasted profile's reference point is put on the origin, whatever position the copied one
    // had.
    profile->Fx = OriginX;
    profile->Fy = OriginY;
    // The bare pointer is taken before the move, which leaves the unique_ptr empty.
    TProfil* added = profile.get();
    s->Profiles.push_back(std::move(profile));
    SetCurrent(added);
    UsualRefresh();
    PostChange(kernel::kChangeSection);
  }
  QApplication::restoreOverrideCursor();
}

void TOknoPrzekDef::CmDimensionLines() {
  ShowChains = !ShowChains;
  // The choice is stored for windows opened later, and the tool and the menu entry are both
  // updated, whichever of them gave the command.
  DefDimensionLines() = ShowChains ? 1 : 0;
  kernel::SetPaletteToolState(kCmDefDimensionLines, ShowChains);
  if (menuDimensionLines_) menuDimensionLines_->setChecked(ShowChains);
  Invalidate();
}

void TOknoPrzekDef::CmDeleteProfile() {
  TPrzekroj* s = Section();
  if (s == nullptr || CurrentProfile == nullptr) return;
  if (kernel::ShowMessageBox(kernel::LoadResText(kDefTextSection), kernel::LoadResText(kDefTextDeleteProfiles),
                             kernel::kMbYesNo | kernel::kMbIconQuestion) != kernel::kIdYes)
    return;
  // The index is needed as well as the profile, because it decides which neighbour becomes
  // current.
  auto it = std::find_if(s->Profiles.begin(), s->Profiles.end(),
                         [this](const std::unique_ptr<TProfil>& p) { return p.get() == CurrentProfile; });
  if (it == s->Profiles.end()) return;
  const auto i = static_cast<std::size_t>(it - s->Profiles.begin());
  s->Profiles.erase(it);
  TProfil* next = nullptr;
  // The profile that slides into the gap becomes current, otherwise the last one: of A, B, C,
  // deleting B selects C and deleting C selects B. Deleting the only one gives null.
  if (i < s->Profiles.size()) next = s->Profiles[i].get();
  else if (!s->Profiles.empty()) next = s->Profiles.back().get();
  DropLooseWelds(*s);
  // Until this call CurrentProfile still points at the deleted profile and must not be followed.
  SetCurrent(next);
  PostChange(kernel::kChangeSection);
  UsualRefresh();
}

void TOknoPrzekDef::CmNewProfile() {
  TPrzekroj* s = Section();
  std::unique_ptr<TProfil> profile;
  if (s != nullptr && NewProfileDialogHook()) profile = NewProfileDialogHook()(this);
  if (profile != nullptr) {
    // The first profile gives an empty section its material; later ones leave it unchanged.
    if (s->Profiles.empty()) s->Material = profile->FMaterial;
    // The reference point is set off from the origin by Fex and Fey, unlike a pasted profile,
    // which lands on the origin itself.
    profile->Fx = OriginX + profile->Fex;
    profile->Fy = OriginY + profile->Fey;
    TProfil* added = profile.get();
    s->Profiles.push_back(std::move(profile));
    SetCurrent(added);
    if (!NameSetByUser) s->Name = SectionShortName(*s).substr(0, kSectionNameCapacity);
    RefreshCaption();
  }
  RefreshStatus();
  RefreshTools();
}

void TOknoPrzekDef::CmRotateSection() {
  TPrzekroj* s = Section();
  if (s == nullptr) return;
  std::string text = kernel::FloatToText(5, 2, 0);
  // The entry starts at zero and is limited to -180 to 180.
  kernel::TInputDialog dialog(this, kernel::LoadResText(kDefTextSection), kernel::LoadResText(kDefTextSectionAngle), text, 6,
                              std::make_unique<kernel::TRangeRealValidator>(-180, 180));
  if (dialog.exec() != kernel::kMrOk) return;
  // The whole section turns about the window's origin, so SetOrigin decides the centre of
  // rotation.
  RotateSectionAbout(*s, OriginX, OriginY, kernel::TextToFloat(text));
  Invalidate();
  platform::PostWindowMessage(kernel::ApplicationMainForm(), platform::kMsgModelChanged,
                              reinterpret_cast<std::intptr_t>(kernel::ApplicationMainForm()),
                              kernel::kChangeSection);
  RefreshStatus();
}

void TOknoPrzekDef::CmMirrorProfile() {
  // The 'S' key comes here whatever profile is current, so shapes other than D, L and Z, and a
  // missing profile, are turned away here.
  if (!DefMirrorable(CurrentProfile)) return;
  MirrorProfile(*CurrentProfile);
  UpdateWelds();
  Invalidate();
  platform::PostWindowMessage(kernel::ApplicationMainForm(), platform::kMsgModelChanged,
                              reinterpret_cast<std::intptr_t>(kernel::ApplicationMainForm()),
                              kernel::kChangeSection);
  RefreshStatus();
}

void TOknoPrzekDef::SystemCommand(int command) {
  if (command == kSysCmDefPrint)
    platform::PostWindowMessage(kernel::ApplicationMainForm(), platform::kMsgSystemMenuPrint,
                                reinterpret_cast<std::intptr_t>(this), reinterpret_cast<std::intptr_t>(this));
}

// ------------------------------------------------------------- activation

void TOknoPrzekDef::AddMenuItems() {
  QWidget* main = kernel::ApplicationMainForm();
  // The menu is found by its object name. Without it, or when the entries are already there,
  // nothing is added.
  QMenu* menu = main != nullptr ? main->findChild<QMenu*>(QStringLiteral("ParametersMenu")) : nullptr;
  if (menu == nullptr || menuDimensionLines_) return;
  parametersMenu_ = menu;
  menuSeparator_ = menu->addSeparator();
  menuDimensionLines_ = menu->addAction(QString::fromStdString(kernel::LoadResText(kDefTextDimensionLines)));
  menuDimensionLines_->setCheckable(true);
  menuDimensionLines_->setChecked(ShowChains);
  const TPrzekroj* s = Section();
  menuDimensionLines_->setEnabled(s != nullptr && !s->Profiles.empty());
  connect(menuDimensionLines_, &QAction::triggered, this, [this] { CmDimensionLines(); });
}

void TOknoPrzekDef::RemoveMenuItems() {
  // The menu belongs to the main form and serves other windows too, so the entries leave it when
  // this window is deactivated or destroyed.
  if (parametersMenu_) {
    if (menuSeparator_) parametersMenu_->removeAction(menuSeparator_);
    if (menuDimensionLines_) parametersMenu_->removeAction(menuDimensionLines_);
  }
  delete menuSeparator_;
  delete menuDimensionLines_;
}

void TOknoPrzekDef::MdiActivate(bool active) {
  if (active) {
    if (SectionNo > SectionCount()) {
      // The call can come from a signal of this very subwindow, so deletion is put off until
      // control is back in the event loop.
      if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->deleteLater();
      else deleteLater();
      return;
    }
    setWhatsThis(QString::number(kHelpContextSectionDefinition));
    // The click that activates the window must not also pick or drag a profile. LButtonDown
    // swallows it, and a mouse move clears the flag.
    IgnoreNextClick = true;
    platform::PostWindowMessage(kernel::ApplicationMainForm(), platform::kMsgPickingWindowActivation, 0, 0);
    if (kernel::TToolbox* palette = kernel::DrawingWindows().ToolPalette) {
      // The toolbar is loaded before its tools are enabled and checked, since the palette is
      // shared with other windows.
      palette->LoadToolbar("TOOLBAR_S");
      palette->EnableTool(103, TaskSavedHook() ? !TaskSavedHook()() : true);
      palette->EnableTool(105, BarCountHook() ? BarCountHook()() > 0 : false);
      RefreshTools();
      palette->EnableTool(kCmDefPasteProfile, clipboard_->FormatPresent());
      palette->SetToolState(kCmDefDimensionLines, ShowChains);
      palette->SetToolState(kernel::kCmZoomWindow, ZoomWindowMode);
      palette->update();
    }
    AddMenuItems();
    if (StatusPanel == nullptr) StatusPanel = new TStatusPrzek(this, this);
    StatusPanel->show();
    StatusPanel->UpdateStatus(0);
    return;
  }
  // The panel lives only as long as the activation. Clearing the pointer tells the other methods
  // that there is nothing to update.
  delete StatusPanel;
  StatusPanel = nullptr;
  platform::PostWindowMessage(kernel::ApplicationMainForm(), platform::kMsgPickingWindowActivation, 1, 0);
  setWhatsThis(QString());
  RemoveMenuItems();
}

std::optional<std::intptr_t> TOknoPrzekDef::HandleWindowMessage(int message, std::intptr_t wParam,
                                                                std::intptr_t lParam) {
  if (message == platform::kMsgModelChanged) {
    const TPrzekroj* s = SectionTable().Get(SectionNo);
    // The window closes when the section it edits is gone or is no longer of the free kind, and
    // also on the two flags tested here.
    if ((lParam & (kernel::kChangeFlag1 | kernel::kChangeNewTask)) != 0 || SectionNo > SectionCount() || s == nullptr ||
        s->Kind != kSectionFree) {
      if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
      else close();
      return 0;
    }
    // The high word names the section: 3 * 65536 plus flags gives 3 after the shift and mask, so
    // windows on other sections are not repainted by this test.
    if ((lParam & kernel::kChangeSection) != 0 && ((lParam >> 16) & 0xFFFF) == SectionNo) Invalidate();
    if ((lParam & kernel::kChangeSectionTable) != 0) {
      // Numbers and profile pointers may no longer hold after a table change, so everything is
      // read again and the selection starts over.
      UpdateData();
      ZoomFit();
    }
    return 0;
  }
  if (message == platform::kMsgCheckDisplayItems) {
    if (menuDimensionLines_) {
      const TPrzekroj* s = Section();
      menuDimensionLines_->setChecked(ShowChains);
      menuDimensionLines_->setEnabled(s != nullptr && !s->Profiles.empty());
    }
    return 0;
  }
  return TOknoPrzek::HandleWindowMessage(message, wParam, lParam);
}

// ------------------------------------------------------------- mouse, keys

void TOknoPrzekDef::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  if (IgnoreNextClick) {
    IgnoreNextClick = false;
    return;
  }
  TPrzekroj* s = Section();
  if (ZoomWindowMode || s == nullptr) {
    TOknoPrzek::LButtonDown(pos, mods);
    return;
  }
  const double x = ClientToWorldX(pos.x());
  const double y = ClientToWorldY(pos.y());
  if (mods & Qt::ShiftModifier) {
    // Dividing by ScaleX turns pixels into world units, so the reach is 6 * Zoom pixels: Zoom 2
    // and ScaleX 4 give 3 units.
    if (ToggleWeld(*s, x, y, 6 * Zoom / ScaleX) && ClearTaskSavedHook()) ClearTaskSavedHook()();
    Invalidate();
    PostChange(0);
    return;
  }
  TProfil* p = CurrentProfile;
  if (Picking) {
    // A miss keeps the current profile selected but leaves p null, so no drag begins.
    p = PickProfile(*s, x, y);
    if (p != nullptr) SetCurrent(p);
  }
  if (p != nullptr) {
    Dragging = true;
    DragStart = pos;
    PlacedProfileOutline(*p);
    // The start values let MouseMove compute each position from the beginning of the drag, so
    // snapping errors do not add up.
    RefStartX = p->Fx;
    RefStartY = p->Fy;
    AnchorStartX = p->FKotwicaX;
    AnchorStartY = p->FKotwicaY;
  }
  RefreshTools();
  RefreshStatus();
  TOknoPrzek::LButtonDown(pos, mods);
}

void TOknoPrzekDef::MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  // A mouse move shows that the activating click is over, so the next click counts.
  IgnoreNextClick = false;
  if (ZoomWindowMode || !Dragging || CurrentProfile == nullptr) {
    TOknoPrzek::MouseMove(pos, buttons, mods);
    return;
  }
  setCursor(NormalCursor);
  TProfil* p = CurrentProfile;
  if (Picking) {
    const double step = CurrentStep();
    // The anchor is snapped, not the reference point, on a grid counted from the origin. A start
    // at 50 with 23 pixels at ScaleX 2 gives 61.5 before snapping.
    const double ax = SnapToStep(AnchorStartX + (pos.x() - DragStart.x()) / ScaleX, OriginX, step);
    // The sign is reversed because client Y grows downwards and world Y upwards.
    const double ay = SnapToStep(AnchorStartY - (pos.y() - DragStart.y()) / ScaleY, OriginY, step);
    p->Fx = RefStartX + (ax - AnchorStartX);
    p->Fy = RefStartY + (ay - AnchorStartY);
    PlacedProfileOutline(*p);
  }
  Invalidate();
  if (StatusPanel != nullptr) {
    // Position and angle fields are written directly during the drag; the full status refresh
    // waits for other events.
    StatusPanel->SetItemText(101, kernel::FloatToText(9, 1, p->FKotwicaX - OriginX));
    StatusPanel->SetItemText(102, kernel::FloatToText(9, 1, p->FKotwicaY - OriginY));
    StatusPanel->SetItemText(104, kernel::FloatToText(8, 2, p->Ffi));
  }
}

void TOknoPrzekDef::LButtonUp(QPoint pos, Qt::KeyboardModifiers mods) {
  if (Dragging && CurrentProfile != nullptr) {
    const bool moved =
        kernel::FloatSign(CurrentProfile->Fx - RefStartX) != 0 || kernel::FloatSign(CurrentProfile->Fy - RefStartY) != 0;
    // Welds and the change message wait for the release, so a drag causes them once and a plain
    // click not at all.
    if (moved) {
      UpdateWelds();
      PostChange(static_cast<std::intptr_t>(SectionNo) * 65536 + kernel::kChangeSection);
    }
    Invalidate();
  }
  Dragging = false;
  TOknoPrzek::LButtonUp(pos, mods);
}

void TOknoPrzekDef::RButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  if (Dragging) return;
  // Ctrl with the right button stands in for the middle button and chooses the anchor.
  if (mods & Qt::ControlModifier) {
    MButtonDown(pos);
    return;
  }
  TPrzekroj* s = Section();
  if (s != nullptr) {
    const NearPoint n = NearestOriginCandidate(*s, ClientToWorldX(pos.x()), ClientToWorldY(pos.y()));
    // The distance is compared in pixels, so the reach on screen is the same at any scale: 3 units
    // at ScaleX 2 count as 6. A miss goes to the base class.
    if (n.Distance * ScaleX <= kernel::Parametry2D().TolerancjaMyszy) {
      SetOrigin(n.X, n.Y);
      return;
    }
  }
  TOknoPrzek::RButtonDown(pos, mods);
}

void TOknoPrzekDef::MButtonDown(QPoint pos) {
  TProfil* p = CurrentProfile;
  if (Dragging || p == nullptr) return;
  const double x = ClientToWorldX(pos.x());
  const double y = ClientToWorldY(pos.y());
  std::uint8_t number = 0;
  double nx = 0, ny = 0;
  double d = p->DistanceToPoint(number, nx, x, y, ny);
  const double r = std::hypot(p->Fx - x, p->Fy - y);
  // The reference point competes as anchor 1 and wins only when strictly nearer than the point
  // DistanceToPoint found.
  if (r < d) {
    d = r;
    number = 1;
  }
  if (d * ScaleX > kernel::Parametry2D().TolerancjaMyszy) return;
  // Choosing another anchor leaves the profile in place; the outline call that follows brings the
  // anchor coordinates up to date.
  p->FKotwica = number;
  PlacedProfileOutline(*p);
  Invalidate();
  RefreshStatus();
}

void TOknoPrzekDef::ArrowMove(int key) {
  TProfil* p = CurrentProfile;
  if (p == nullptr) return;
  PlacedProfileOutline(*p);
  const double s = CurrentStep();
  switch (key) {
    case Qt::Key_Left: {
      // The step is taken in coordinates measured from the origin and then shifted back, so the
      // anchor stays on the same grid as in a drag. A target on or beyond the edge of the world is
      // dropped, here and in the other directions.
      const double t = StepDownTarget(p->FKotwicaX - OriginX, s) + OriginX;
      if (t > WorldLeft) MoveProfile(t - p->FKotwicaX, 0);
      break;
    }
    case Qt::Key_Right: {
      const double t = StepUpTarget(p->FKotwicaX - OriginX, s) + OriginX;
      if (t < WorldRight) MoveProfile(t - p->FKotwicaX, 0);
      break;
    }
    case Qt::Key_Up: {
      const double t = StepUpTarget(p->FKotwicaY - OriginY, s) + OriginY;
      if (t < WorldTop) MoveProfile(0, t - p->FKotwicaY);
      break;
    }
    case Qt::Key_Down: {
      const double t = StepDownTarget(p->FKotwicaY - OriginY, s) + OriginY;
      if (t > WorldBottom) MoveProfile(0, t - p->FKotwicaY);
      break;
    }
    default:
      break;
  }
}

void TOknoPrzekDef::ShiftArrow(int key) {
  TPrzekroj* s = Section();
  if (s == nullptr) return;
  // The chains are rebuilt first so that the origin jumps between coordinates of the section as it
  // stands now.
  s->ClearDimensionChains();
  BuildDimensionChains(*s, false);
  double x = OriginX;
  double y = OriginY;
  if (key == Qt::Key_Left) x = PrevCoordBelow(s->ChainX, x);
  else if (key == Qt::Key_Right) x = NextCoordAbove(s->ChainX, x);
  else if (key == Qt::Key_Down) y = PrevCoordBelow(s->ChainY, y);
  else if (key == Qt::Key_Up) y = NextCoordAbove(s->ChainY, y);
  SetOrigin(x, y);
}

void TOknoPrzekDef::ChangeSection(bool forward) {
  const int count = SectionCount();
  if (count < 1) return;
  const int target = NeighbourFreeSection(SectionNo, count, forward, [](int n) {
    const TPrzekroj* s = SectionTable().Get(n);
    return s != nullptr ? s->Kind : std::uint8_t{255};
  });
  // A section that another window already edits is shown in that window.
  if (TOknoPrzekDef* other = FindSectionDefinitionWindow(target, this)) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(other->parentWidget()); sub != nullptr && sub->mdiArea() != nullptr) {
      sub->mdiArea()->setActiveSubWindow(sub);
    } else {
      other->raise();
      other->activateWindow();
    }
    return;
  }
  SectionNo = target;
  // The window is reused for the new section, with selection, origin and step starting over.
  UpdateData();
  ZoomFit();
}

bool TOknoPrzekDef::KeyDown(int key, Qt::KeyboardModifiers mods) {
  bool taken = false;
  const bool ctrl = mods & Qt::ControlModifier;
  const bool shift = mods & Qt::ShiftModifier;
  // During a drag or a zoom selection the keys below do nothing, and only the base class sees
  // them.
  if (!Dragging && !ZoomWindowMode) {
    taken = true;
    TPrzekroj* s = Section();
    switch (key) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (!ctrl) EditCurrentProfile();
        break;
      case Qt::Key_PageUp:
      case Qt::Key_PageDown: {
        const bool forward = key == Qt::Key_PageDown;
        if (ctrl) {
          ChangeSection(forward);
        } else if (CurrentProfile != nullptr && s != nullptr) {
          auto it = std::find_if(s->Profiles.begin(), s->Profiles.end(),
                                 [this](const std::unique_ptr<TProfil>& p) { return p.get() == CurrentProfile; });
          const int n = s->ProfileCount();
          int i = it == s->Profiles.end() ? 0 : static_cast<int>(it - s->Profiles.begin());
          // Paging wraps round at both ends. Adding n - 1 instead of subtracting 1 avoids a
          // negative remainder: with n = 3, going back from 0 gives 2.
          i = forward ? (i + 1) % n : (i + n - 1) % n;
          SetCurrent(s->Profiles[static_cast<std::size_t>(i)].get());
          DefEnableTool(kCmDefMirrorProfile, DefMirrorable(CurrentProfile));
          RefreshStatus();
        }
        break;
      }
      case Qt::Key_End:
      case Qt::Key_Home:
        if (!ctrl && CurrentProfile != nullptr) {
          if (key == Qt::Key_End) NextAnchor(*CurrentProfile);
          else PrevAnchor(*CurrentProfile);
          Invalidate();
          RefreshStatus();
        }
        // With Ctrl the anchor stays as it is, and the key counts as handled only if the base
        // class takes it.
        taken = !ctrl;
        break;
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down:
        if (shift) ShiftArrow(key);
        else ArrowMove(key);
        break;
      case Qt::Key_Insert:
        CmNewProfile();
        break;
      case Qt::Key_Delete:
        CmDeleteProfile();
        break;
      case Qt::Key_F7:
        // F7 starts with the weighted view, Alt + F7 with the other.
        ShowCharacteristics(!(mods & Qt::AltModifier));
        break;
      default:
        taken = false;
        break;
    }
  }
  // The base class gets the key even when it was handled above.
  const bool inherited = TOknoPrzek::KeyDown(key, mods);
  setObjectName(QStringLiteral("WindowQDef%1").arg(SectionNo));
  return taken || inherited;
}

void TOknoPrzekDef::CharMessage(std::intptr_t ch, std::intptr_t keyData) {
  TOknoPrzek::CharMessage(ch, keyData);
  if (Dragging || ZoomWindowMode) return;
  // Tab carries Shift in the key data's lowest bit.
  const bool shift = (keyData & 0x1) != 0;
  std::intptr_t c = ch;
  // Small letters are folded to capitals, so 'c' (99) becomes 67 and matches 'C'.
  if (c >= 'a' && c <= 'z') c -= 32;
  switch (c) {
    // Codes 1 to 26 are Ctrl with a letter, so 4 is Ctrl + D and 16 is Ctrl + P. Code 9 serves
    // both Tab and Ctrl + I.
    case 4: ChangeSectionMaterial(); break;
    case 6: EditPosition(kItemXYFi); break;
    case 9: RotateProfile(shift ? -90 : 90); break;
    case 11: EditPosition(kItemXYStep); break;
    case 13:
      // Code 13 without the scan code of M comes from Enter and must not open the material list.
      if (((keyData >> 16) & 0xFFFF) == kDefScanCodeM) ChangeProfileMaterial();
      break;
    case 14: RenameSection(); break;
    case 16: ShowProfileList(); break;
    case 24: EditPosition(kItemXYX); break;
    case 25: EditPosition(kItemXYY); break;
    case '0':
      if (CurrentProfile != nullptr) {
        // The anchor coordinates are brought up to date before the distance to the origin is taken
        // from them.
        PlacedProfileOutline(*CurrentProfile);
        MoveProfile(OriginX - CurrentProfile->FKotwicaX, OriginY - CurrentProfile->FKotwicaY);
      }
      break;
    case '<':
    case '>':
      StepIndex = c == '<' ? PrevStepIndex(StepIndex) : NextStepIndex(StepIndex);
      if (StatusPanel != nullptr) StatusPanel->SetItemText(105, kernel::FloatToText(6, 1, CurrentStep()));
      break;
    case 'C': RotateProfile(-1); break;
    case 'X': RotateProfile(1); break;
    case 'V': RotateProfile(-15); break;
    case 'Y':
    case 'Z': RotateProfile(15); break;
    case 'F': CmRotateSection(); break;
    case 'S': CmMirrorProfile(); break;
    default: break;
  }
}

void TOknoPrzekDef::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers();
  // A key handled here must not go on as a character as well, or it would act twice.
  if (KeyDown(key, mods)) return;
  // The characters the window takes that Qt gives no text for: Tab and the
  // control codes of Ctrl + letter.
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
    CharMessage(9, (mods & Qt::ShiftModifier) || key == Qt::Key_Backtab ? 1 : 0);
    return;
  }
  if ((mods & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) {
    // Gives the letter's place in the alphabet: Ctrl + N becomes 14. Ctrl + M also carries the
    // scan code in the high word, where CharMessage looks for it.
    CharMessage(key - Qt::Key_A + 1, key == Qt::Key_M ? static_cast<std::intptr_t>(kDefScanCodeM) << 16 : 0);
    return;
  }
  const QString text = event->text();
  // Control characters below 32 are not passed on as text and end in QWidget's handler.
  if (!text.isEmpty() && text.at(0).unicode() >= 32) {
    CharMessage(text.at(0).unicode(), 0);
    return;
  }
  QWidget::keyPressEvent(event);
}

void TOknoPrzekDef::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    MButtonDown(event->position().toPoint());
    return;
  }
  TOknoPrzek::mousePressEvent(event);
}

void TOknoPrzekDef::mouseDoubleClickEvent(QMouseEvent* event) {
  // The first press of the double click has already gone through LButtonDown, where a profile
  // under the cursor becomes current.
  if (event->button() == Qt::LeftButton) EditCurrentProfile();
}

void TOknoPrzekDef::focusInEvent(QFocusEvent* event) {
  // A click that brings the focus back is swallowed like the activating one, unless the mouse
  // moves first.
  IgnoreNextClick = true;
  TOknoPrzek::focusInEvent(event);
}

}  // namespace framecalc::sections

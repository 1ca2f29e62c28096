/*
 * Shows the state of the section definition window in the panel's fields and turns clicks on them
 * into calls to that window. UpdateStatus reads the current profile, step and section afresh
 * through Window, and ClickAt compares the click with the fields' screen rectangles.
 */
#include "framecalc/sections/ui/section_status_panel.h"

#include <QMainWindow>
#include <QMouseEvent>
#include <QStatusBar>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/ui/section_definition_window.h"
#include "framecalc/sections/ui/section_editing.h"

namespace framecalc::sections {

// Gives null when the main form is missing or is no QMainWindow; otherwise Qt creates the status
// bar if there is none yet.
QWidget* MainStatusBar() {
  auto* main = qobject_cast<QMainWindow*>(kernel::ApplicationMainForm());
  return main != nullptr ? main->statusBar() : nullptr;
}

TStatusPrzek::TStatusPrzek(QWidget* owner, TOknoPrzekDef* window)
    : TStatusL(owner, "S_SECTIONS", MainStatusBar()), Window(window) {}

void TStatusPrzek::UpdateStatus(std::int16_t /*what*/) {
  // Texts are cut to 100 bytes.
  auto set = [this](int id, const std::string& text) { SetItemText(id, text.substr(0, 100)); };
  // Without a current profile the numbers show 0 and the texts are empty. Positions are relative
  // to the origin: an anchor at 120 with the origin at 100 shows 20.0.
  const TProfil* p = Window->CurrentProfile;
  set(101, kernel::FloatToTextRight(9, 1, p != nullptr ? p->FKotwicaX - Window->OriginX : 0));
  set(102, kernel::FloatToTextRight(9, 1, p != nullptr ? p->FKotwicaY - Window->OriginY : 0));
  set(104, kernel::FloatToTextRight(8, 2, p != nullptr ? p->Ffi : 0));
  set(105, kernel::FloatToText(6, 1, Window->CurrentStep()));
  set(510, p != nullptr ? ProfileTitle(*p) : std::string());
  set(305, p != nullptr ? MaterialTitle(p->FMaterial) : std::string());
  const TPrzekroj* s = Window->Section();
  set(135, s != nullptr ? s->Name : std::string());
  set(306, s != nullptr ? MaterialTitle(s->Material) : std::string());
}

QRect TStatusPrzek::FieldScreenRect(int field) const {
  const QWidget* w = FindControlByTag(field);
  // The empty rectangle contains no point, so a field absent from the panel cannot be clicked.
  if (w == nullptr) return {};
  return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

void TStatusPrzek::ClickAt(QPoint panelPos) {
  // The point is converted to screen coordinates because FieldScreenRect returns those.
  const QPoint p = mapToGlobal(panelPos);
  if (FieldScreenRect(kFieldPosition).contains(p)) Window->EditPosition(101);
  if (FieldScreenRect(kFieldProfile).contains(p)) Window->ShowProfileList();
  if (FieldScreenRect(kFieldSectionName).contains(p)) Window->RenameSection();
  if (FieldScreenRect(kFieldProfileMaterial).contains(p)) Window->ChangeProfileMaterial();
  if (FieldScreenRect(kFieldSectionMaterial).contains(p)) Window->ChangeSectionMaterial();
}

void TStatusPrzek::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) ClickAt(event->position().toPoint());
}

}  // namespace framecalc::sections

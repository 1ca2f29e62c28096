/*
 * Hosts a template dialog inside the status bar, with a picture of section 1 where the template
 * provides a place for it. The constructor always creates the picture, and SetupWindow then places
 * or removes it.
 */
#include "framecalc/sections/ui/status_panel.h"

#include "framecalc/sections/ui/section_windows.h"
#include "platform/qt/window_messages.h"

namespace framecalc::sections {

TStatusL::TStatusL(QWidget* owner, const platform::ResourceName& templateName, QWidget* statusBar)
    : TResDialog(owner, templateName, false) {
  // A child of the status bar: no caption, no frame, hidden until shown.
  setParent(statusBar, Qt::Widget);
  move(0, 0);
  hide();
  SectionPicture = new TOknoPrzek(this, "", 1);
  if (statusBar != nullptr) resize(statusBar->size());
}

void TStatusL::SetupWindow() {
  TResDialog::SetupWindow();
  if (Item(kItemSectionPicture) != nullptr) {
    PlaceWindowAtItem(SectionPicture, kItemSectionPicture);
    SectionPicture->show();
  } else {
    // Without its item the picture has no place. Clearing the pointer with the deletion is what
    // lets UpdateStatus test it for null.
    delete SectionPicture;
    SectionPicture = nullptr;
  }
}

void TStatusL::UpdateStatus(std::int16_t /*what*/) {
  if (SectionPicture != nullptr) SectionPicture->Invalidate();
}

std::optional<std::intptr_t> TStatusL::HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) {
  // Answered here with 0 and not passed on to the base dialog.
  if (message == platform::kMsgRefreshStatusPanel) {
    RefreshStatus();
    return 0;
  }
  return TResDialog::HandleWindowMessage(message, wParam, lParam);
}

}  // namespace framecalc::sections

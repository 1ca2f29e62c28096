/*
 * Fills the ABOUT_BOX dialog template with the program's title, version and icon while the dialog
 * sets itself up, and runs it modally.
 */
#include "framecalc/app/ui/about_dialog.h"

#include <QLabel>

#include "framecalc/kernel/program.h"
#include "platform/qt/embedded_resources.h"

namespace framecalc::app {

namespace {
constexpr int kItemAboutIcon = 100;
constexpr int kItemAboutName = 101;
constexpr int kItemAboutVersion = 102;
}  // namespace

std::string AboutVersionText() {
  return "Wersja " + std::to_string(kernel::kProgramVersionMajor) + "." + std::to_string(kernel::kProgramVersionMinor);
}

TAboutBox::TAboutBox(QWidget* owner) : TResDialog(owner, "ABOUT_BOX") { setObjectName(QStringLiteral("TAboutBox")); }

void TAboutBox::SetupWindow() {
  TResDialog::SetupWindow();
  SetItemText(kItemAboutName, kernel::Program().ApplicationTitle);
  SetItemText(kItemAboutVersion, AboutVersionText());
  // The dialog is the label's parent and deletes it.
  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("AboutIcon"));
  const QIcon programIcon = platform::LoadResourceIcon("FRAMECALC");
  // Placed before the pixmap is made, because the pixmap is requested at the label's current size.
  PlaceWindowAtItem(icon, kItemAboutIcon);
  icon->setPixmap(programIcon.pixmap(icon->size()));
  icon->show();
}

void CmAbout(QWidget* owner) {
  // exec() returns only when the box is closed, so it can live on the stack.
  TAboutBox box(owner);
  box.exec();
}

}  // namespace framecalc::app

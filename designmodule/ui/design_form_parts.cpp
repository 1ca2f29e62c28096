/*
 * Carries bar data, status text and report text to the design forms, and keeps the program's
 * windows in front. The report helper stores the language in the shared options before it runs the
 * builder, since template loading reads it there. Window raising first works out an order from
 * lowest to highest, then raises in that order; the message box schedules its own raises before it
 * blocks.
 */
#include "designmodule/ui/design_form_parts.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <exception>

#include "designmodule/front/form_rules.h"
#include "designmodule/kernel/structure_task.h"
#include "designmodule/kernel/ui/pret_control.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/message_box_presenter.h"
#include "platform/qt/dde_link.h"

namespace designmodule {

namespace fk = framecalc::kernel;

void ShowBarIn(TPretControl& control, const TPret& bar) {
  const fk::Parametry2DModel& options = fk::Parametry2D();
  // Releases is read as two decimal digits, tens for end A and units for end B: 10 sets A only, 1
  // sets B only, 11 sets both.
  control.SetPrzegubA(bar.Releases == 10 || bar.Releases == 11);
  control.SetPrzegubB(bar.Releases == 1 || bar.Releases == 11);
  control.SetLx(bar.Cos);
  control.SetLy(bar.Sin);
  control.SetLL(bar.L);
  control.SetKolorZnacznika(options.KolorWyroznione);
  control.SetKolorWymiar(options.KolorWymiar);
}

void ShowStatusPanel1Text(QLabel& panel, const QString& text) {
  const TPanelLook look = StatusPanelLook(1, text.toStdString());
  QPalette p = panel.palette();
  const TColor c = look.Colour;  // 0x00BBGGRR
  // Red is the lowest byte, so 0x000000FF becomes QColor(255, 0, 0).
  p.setColor(QPalette::WindowText, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
  panel.setPalette(p);
  QFont f = panel.font();
  f.setBold(look.Bold);
  panel.setFont(f);
  panel.setText(text);
}

void RenderReportText(std::int32_t language, std::string& rtf, const std::function<std::string()>& build) {
  fk::Parametry2D().JezykWydrukow = language;
  rtf.clear();
  if (!build) return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Catching the failure here lets the code reach the restore below, which must match the cursor
  // override set above.
  try {
    rtf = build();
  } catch (const std::exception& e) {
    rtf.clear();
    fk::AppMessageBox(e.what(), fk::kMbOk | fk::kMbIconError);
  }
  QGuiApplication::restoreOverrideCursor();
}

std::vector<QWidget*> OwnWindowsToRaise(QWidget* front, QWidget* form) {
  std::vector<QWidget*> out;
  for (QWidget* w : {front, form})
    if (w && w->isVisible()) out.push_back(w);
  // The form, when visible, is the reference for what lies above; with neither window visible, the
  // hidden front still serves.
  QWidget* top = out.empty() ? front : out.back();
  if (!top) return out;
  for (QWidget* w : platform::dde::WindowsKeptAbove(top))
    if (std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
  return out;
}

void RaiseOwnWindows(QWidget* front, QWidget* form) {
  for (QWidget* w : OwnWindowsToRaise(front, form)) w->raise();
}

int ExecMessageBoxOnTop(const std::string& caption, const std::string& text, unsigned flags) {
  QWidget* owner = QApplication::activeModalWidget();
  if (!owner) owner = QApplication::activeWindow();
  const auto box = fk::CreateMessageBox(caption, text, flags, owner);
  QMessageBox* shown = box.get();
  const auto up = [shown] {
    if (!shown->isVisible()) return;
    shown->raise();
    shown->activateWindow();
  };
  // The timers are set before exec blocks and fire in its event loop; with the box as their
  // context, they lapse once it is destroyed.
  QTimer::singleShot(0, shown, up);
  for (const int ms : kBoxRaiseAgainMs) QTimer::singleShot(ms, shown, up);
  box->exec();
  return fk::MessageBoxButtonId(box->standardButton(box->clickedButton()));
}

}  // namespace designmodule

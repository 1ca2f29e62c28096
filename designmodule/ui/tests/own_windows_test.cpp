// The windows a design program brings up over framecalc's after an
// activation: a box open before any form is among them, last.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "designmodule/ui/design_form_parts.h"
#include "framecalc/kernel/message_box.h"

namespace designmodule {
namespace {

TEST(OwnWindows, TheOpenBoxComesUpLastEvenWithoutAForm) {
  QWidget front;
  front.show();
  QDialog box;
  box.setModal(true);
  box.show();
  QApplication::processEvents();
  EXPECT_EQ(OwnWindowsToRaise(&front, nullptr), (std::vector<QWidget*>{&front, &box}));

  // With the form open the box still comes last; a hidden form is left.
  QDialog form;
  EXPECT_EQ(OwnWindowsToRaise(&front, &form), (std::vector<QWidget*>{&front, &box}));
  box.hide();
  form.show();
  QApplication::processEvents();
  EXPECT_EQ(OwnWindowsToRaise(&front, &form), (std::vector<QWidget*>{&front, &form}));
}

// A window that comes up over the box after it showed (framecalc's while
// it waits for the command) does not keep it hidden: the box comes to the
// front again.
TEST(OwnWindows, TheBoxComesBackOverAWindowShownAfterIt) {
  QWidget other;
  other.resize(300, 200);
  bool boxActive = false;
  QTimer::singleShot(100, [&] {
    other.show();
    other.raise();
    other.activateWindow();
  });
  QTimer::singleShot(kBoxRaiseAgainMs[0] + 200, [&] {
    boxActive = qobject_cast<QMessageBox*>(QApplication::activeWindow()) != nullptr;
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
  });
  ExecMessageBoxOnTop("wavebeam", "Niewłaściwy przekrój pręta lub jego materiał", framecalc::kernel::kMbOk);
  EXPECT_TRUE(boxActive);
}

}  // namespace
}  // namespace designmodule

// The windows a design program brings up over framecalc's after an
// activation: a box open before any form is among them, last.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include "designmodule/ui/design_form_parts.h"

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

}  // namespace
}  // namespace designmodule

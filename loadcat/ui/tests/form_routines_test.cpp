/*
 * Drives the form helpers, the calculating edit, the unit picker and the zone maps through live Qt
 * widgets, mostly by simulated keys and clicks, and checks the resulting texts, positions and
 * results. Child widgets belong to a form on the stack and go with it. Where a map runs modally,
 * the click or key that ends it is queued on a zero timer beforehand, because exec() does not
 * return until the dialog closes.
 */
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "loadcat/forms/ui/form_routines.h"
#include "loadcat/forms/ui/map_forms.h"
#include "loadcat/forms/ui/unit_picker.h"
#include "loadcat/ui/calc_edit.h"
#include "platform/qt/testing/screenshot.h"

namespace loadcat {
namespace {

TEST(FormRoutines, AlignLabelToControlAnchors) {
  QWidget form;
  form.resize(400, 300);
  auto* box = new QWidget(&form);  // another parent: screen coordinates decide
  box->setGeometry(50, 40, 300, 200);
  auto* control = new QWidget(box);
  control->setGeometry(100, 60, 80, 20);  // on the form: x 150..230, y 100..120
  auto* label = new QLabel(&form);
  label->setGeometry(0, 0, 40, 10);
  struct Case {
    int labelAnchor;
    int controlAnchor;
    int dx;
    int dy;
    QPoint pos;
  };
  const Case cases[] = {
      {11, 11, 0, 0, {150, 100}},   // top-left on top-left
      {23, 21, 0, 0, {110, 105}},   // right-middle on left-middle
      {31, 13, -4, 2, {226, 92}},   // bottom-left on top-right, moved
      {22, 22, 0, 0, {170, 105}},   // centres
      {2, 3, 5, 0, {215, 7}},       // horizontal only: y stays
      {30, 30, 0, 0, {0, 110}},     // vertical only: x stays
  };
  for (const Case& c : cases) {
    // Starting from (0, 7) shows up an axis that should stay put: the horizontal-only case must
    // still have y = 7.
    label->move(0, 7);
    // The vertical offset goes in before the horizontal one, the reverse of the Case fields. For
    // 31/13 the label's bottom-left (0, 10) lands on the control's top-right (230, 100), giving
    // (230, 90), and the offsets -4 and 2 make it (226, 92).
    AlignLabelToControl(label, control, c.labelAnchor, c.dy, c.dx, c.controlAnchor);
    EXPECT_EQ(label->pos(), c.pos) << c.labelAnchor << "/" << c.controlAnchor;
  }
}

TEST(FormRoutines, GroupControlsFontsAndEditText) {
  QWidget form;
  auto* group = new QGroupBox(&form);
  auto* a = new QLineEdit(group);
  auto* b = new QPushButton(group);
  EnableGroupControls(group, false);
  EXPECT_FALSE(a->isEnabled());
  EXPECT_FALSE(b->isEnabled());
  EXPECT_TRUE(group->isEnabled());
  EnableGroupControls(group, true);
  EXPECT_TRUE(a->isEnabled());
  SetFormFontSize(&form, 13);
  EXPECT_EQ(form.font().pointSize(), 13);
  EXPECT_EQ(b->font().pointSize(), 13);
  a->setText("2 * Poz( 3 ) + 1");
  // The search text matches despite its different case and the blanks inside "Poz( 3 )"; the
  // replacement goes in exactly as given.
  ReplaceInEditText("poz(3)", "Poz(1. 2.)", a);
  EXPECT_EQ(a->text(), "2 * Poz(1. 2.) + 1");
}

TEST(FormRoutines, DecimalKeyHookTypesTheComma) {
  DecimalKeyHook hook;
  qApp->installEventFilter(&hook);
  QWidget form;
  auto* tagged = new QLineEdit(&form);
  auto* plain = new QLineEdit(&form);
  SetWidgetTag(tagged, kDecimalTagBit);
  form.show();
  tagged->setFocus();
  QApplication::setActiveWindow(&form);
  QTest::keyClicks(tagged, "1.5");
  plain->setFocus();
  QTest::keyClicks(plain, "1.5");
  // On an untagged edit the main period stays a period, but the keypad one still becomes a comma.
  QTest::keyClick(plain, Qt::Key_Period, Qt::KeypadModifier, 0);
  qApp->removeEventFilter(&hook);
  EXPECT_EQ(tagged->text(), "1,5");
  EXPECT_EQ(plain->text(), "1.5,");
}

TEST(CalcEdit, ExpressionsLimitsFormatsAndTheButtonKeys) {
  TCalcEdit e;
  e.SetDisplayFormat(",0.00#");
  e.MinValue = 0;
  e.MaxValue = 10000;
  QSignalSpy changed(&e, &TCalcEdit::Changed);
  e.Edit()->setText("2 * 1,5 [m] + 0,25");
  EXPECT_FALSE(e.Commit());  // unlike units
  EXPECT_EQ(e.Value(), 0);
  // 3 * 1000,5 is 3001.5, inside the limits. The display groups thousands with a blank and drops
  // the optional third decimal.
  e.Edit()->setText("(2 + 1) * 1000,5");
  EXPECT_TRUE(e.Commit());
  EXPECT_EQ(e.Value(), 3001.5);
  EXPECT_EQ(e.Edit()->text(), "3 001,50");
  EXPECT_EQ(changed.count(), 1);
  // A value above MaxValue is refused and the text goes back to the last committed one.
  e.Edit()->setText("20000");
  EXPECT_FALSE(e.Commit());
  EXPECT_EQ(e.Edit()->text(), "3 001,50");
  // Decimals rounds the stored value as well as the display: 1.26 becomes 1.3.
  e.Decimals = 1;
  e.SetValue(1.26);
  EXPECT_EQ(e.Value(), 1.3);

  QSignalSpy button(&e, &TCalcEdit::ButtonClicked);
  QSignalSpy keys(&e, &TCalcEdit::KeyDown);
  QTest::keyClick(e.Edit(), Qt::Key_F2);
  EXPECT_EQ(button.count(), 0);  // no button: F2 does nothing
  e.SetButtonVisible(true);
  e.show();
  QTest::keyClick(e.Edit(), Qt::Key_F2);
  QTest::keyClick(e.Edit(), Qt::Key_Down, Qt::AltModifier);
  QTest::mouseClick(e.Button(), Qt::LeftButton);
  EXPECT_EQ(button.count(), 3);
  EXPECT_EQ(keys.count(), 4);  // F2, F2, Alt, Alt+Down
  e.SetReadOnly(true);
  // In a read-only edit Commit succeeds but ignores the text, so the value stays 1.3.
  e.Edit()->setText("5");
  EXPECT_TRUE(e.Commit());
  EXPECT_EQ(e.Value(), 1.3);
}

TEST(UnitPicker, InsertsTheUnitAtTheCaret) {
  QWidget form;
  auto* edit = new QLineEdit("2 * 3", &form);
  edit->setCursorPosition(1);
  TfrmAsysta picker(edit);
  EXPECT_FALSE(picker.isModal());
  // Row 2 is kN/m2; the picker adds the brackets itself when none has been typed.
  picker.List()->setCurrentRow(2);
  picker.InsertCurrent();
  EXPECT_EQ(edit->text(), "2[kN/m2] * 3");
  picker.show();
  platform::testing::SaveScreenshot(&picker, "loadcat_unit_picker");
}

TEST(Maps, ZonesAndResults) {
  TfrmMapa map(kMapKindWind);
  EXPECT_EQ(map.windowTitle(), "Mapa stref obciążenia wiatrem");
  ASSERT_EQ(map.View()->zones.size(), 5u);
  map.resize(440, 420);
  map.show();
  // Taken after the resize and show, since the mapping from picture to widget has to match the
  // view the clicks will hit.
  const QTransform t = map.View()->ToWidget();
  struct Case {
    QPointF picture;
    int zone;
  };
  const Case cases[] = {{{200, 200}, 1}, {{150, 80}, 2}, {{110, 38}, 3}, {{315, 70}, 4}, {{245, 312}, 5}, {{5, 5}, 0}};
  for (const Case& c : cases) EXPECT_EQ(map.ZoneAt(t.map(c.picture)), c.zone) << c.picture.x() << "," << c.picture.y();
  platform::testing::SaveScreenshot(&map, "loadcat_wind_zone_map");

  QTest::mouseClick(map.View(), Qt::LeftButton, {}, t.map(QPointF(315, 70)).toPoint());
  EXPECT_EQ(map.Zone(), 4);
  QTimer::singleShot(0, &map, [&map] { map.findChild<QPushButton*>()->click(); });
  EXPECT_EQ(map.exec(), kMapZoneResult + 4);
  // A double click both picks the zone and ends the dialog, so no button press is needed; the
  // result is the zone number added to kMapZoneResult.
  QTimer::singleShot(0, &map, [&map, t] {
    QTest::mouseDClick(map.View(), Qt::LeftButton, {}, t.map(QPointF(150, 80)).toPoint());
  });
  EXPECT_EQ(map.exec(), kMapZoneResult + 2);
  QTimer::singleShot(0, &map, [&map] { QTest::keyClick(&map, Qt::Key_Escape); });
  EXPECT_EQ(map.exec(), kMapEscapeResult);

  TfrMapaTemp temp;
  EXPECT_EQ(temp.windowTitle(), "Mapa");
  EXPECT_EQ(temp.findChild<QPushButton*>()->text(), "Zamknij");
  temp.show();
  platform::testing::SaveScreenshot(&temp, "loadcat_az1_map");
}

}  // namespace
}  // namespace loadcat

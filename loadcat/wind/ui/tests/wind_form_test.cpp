/*
 * Drives the wind form as a user would and checks what it shows, what its model holds and what
 * reaches the schedule. WindScheduleFixture saves a schedule with one wind load in a temporary
 * folder, OpenForm opens that load in a form of its own, and the test types, clicks or sends
 * events and reads the columns back. Dialogs that the form opens are reached through hooks, which
 * queue the action so that it runs once the dialog's event loop turns; the tests clear these hooks
 * afterwards. RecordedMessages has to exist before the step whose messages are expected.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "loadcat/calc/eng_calc.h"
#include "loadcat/calc/text_routines.h"
#include "loadcat/forms/ui/calculator_popup.h"
#include "loadcat/forms/ui/form_routines.h"
#include "loadcat/forms/ui/map_forms.h"
#include "loadcat/forms/ui/unit_picker.h"
#include "loadcat/schedule/testing/schedule_sql.h"
#include "loadcat/ui/library_folder.h"
#include "loadcat/ui/schedule_window.h"
#include "loadcat/wind/number_text.h"
#include "loadcat/wind/pressure_rules.h"
#include "loadcat/wind/ui/construction_types.h"
#include "loadcat/wind/ui/dynamics_form.h"
#include "loadcat/wind/ui/openings_form.h"
#include "loadcat/wind/ui/wind_form.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/testing/temp_dir.h"

namespace loadcat::wind {
namespace {

// A saved schedule with one wind group holding one wind load.
struct WindScheduleFixture {
  // Declared first because `text` is built from it; the folder also has to outlive the schedules
  // opened from it.
  platform::testing::TempDir dir;
  std::string text = (dir / kScheduleFolderName).string();
  std::int64_t group = 0;
  // Column and BlobSize read the row of this load. A test that adds another load points it there.
  std::int64_t wind = 0;

  // `windSql` is the SET list of an UPDATE on the load's wind row, such as "Strefa = -3". It runs
  // before the save, so a schedule opened later from `text` finds the values as stored ones, even
  // those the form itself would not write.
  explicit WindScheduleFixture(const std::string& windSql = {}) {
    auto s = Schedule::OpenForEdit(text);
    group = s->AddGroup("Wiatr", kKindWind, 2);
    wind = *s->AddWindLoad(group, std::nullopt);
    Obciazenie o = *s->Load(wind);
    o.Opis = "Wiatr na ścianę";
    s->UpdateLoad(o);
    if (!windSql.empty()) Exec(*s, "UPDATE wiatr SET " + windSql + " WHERE Obciazenie_ID = " + std::to_string(wind));
    EXPECT_TRUE(s->Save());
  }
  // A function of its own returning void, as ASSERT macros need. A failure ends this function, not
  // the test that called it.
  static void Exec(Schedule& s, const std::string& sql) {
    ASSERT_TRUE(loadcat::schedule::testing::ExecScheduleSql(s, sql)) << sql;
  }
  // Reads numbers of whatever column type as a real. The fallback -9999 lies far from the values
  // the tests expect, so it cannot pass for one of them.
  double Column(Schedule& s, const std::string& name) const {
    return loadcat::schedule::testing::QueryScheduleReal(
        s, "SELECT \"" + name + "\" FROM wiatr WHERE Obciazenie_ID = " + std::to_string(wind), -9999);
  }
  // SQL's length() of a null is null, which the tests expect to read as 0. The fallback -1 keeps a
  // query without an answer apart from an empty picture.
  int BlobSize(Schedule& s, const std::string& name) const {
    return static_cast<int>(loadcat::schedule::testing::QueryScheduleReal(
        s, "SELECT length(\"" + name + "\") FROM wiatr WHERE Obciazenie_ID = " + std::to_string(wind), -1));
  }
};

// Messages of the form are recorded instead of shown.
struct RecordedMessages {
  std::vector<QString> texts;
  framecalc::kernel::MessageBoxPresenter previous;
  RecordedMessages() {
    // The presenter holds `this`, so a recorder has to stay where it was made. It answers OK at
    // once; a real message box would wait for a user and stop the test.
    previous = framecalc::kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      texts.push_back(QString::fromStdString(text));
      return framecalc::kernel::kIdOk;
    });
  }
  // Putting the previous presenter back lets recorders be nested, as long as they end in reverse
  // order.
  ~RecordedMessages() { framecalc::kernel::SetMessageBoxPresenter(previous); }
};

// Opens the current load of the window's wind group through the schedule
// and runs `act` on the shown form; returns the window's schedule.
void OpenThroughSchedule(TfrmZestawienie& w, bool add, std::function<void(TfrmWiatr&)> act) {
  // The hook gets the form before its event loop runs, so `act` is queued with a zero timer and
  // starts once the form is up. With `form` as the timer's context the call is dropped if the form
  // goes first. `act` has to close the form, as the opening call below waits for that.
  SetWindFormHook([act](TfrmWiatr& form) {
    QTimer::singleShot(0, &form, [&form, act] { act(form); });
  });
  if (add) w.AddLoad();
  else w.OpenLoadForm();
  // The hook is shared by all forms and `act` refers to locals of the calling test, so it must not
  // stay behind.
  SetWindFormHook({});
}

// Goes through the whole tree and picks the item whose user data holds the id, as a click on it
// would. The final check stops only this helper; after a failure the calling test goes on.
void SelectType(TfrmWiatr& form, int id) {
  for (QTreeWidgetItem* item : form.tvTyp->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
    if (item->data(0, Qt::UserRole).toInt() == id) form.tvTyp->setCurrentItem(item);
  ASSERT_EQ(form.Model().TypeId, id);
}

TEST(WindForm, OkWithoutAChangeReturnsTwoAndStoresNothing) {
  WindScheduleFixture f;
  TfrmZestawienie w(Schedule::OpenForEdit(f.text));
  w.SelectGroup(f.group);
  w.SelectLoad(f.wind);
  // Taken before the form opens, to show that closing it did not recalculate the stored value.
  const double qkBefore = w.Doc().Load(f.wind)->Qk;
  int result = 0;
  OpenThroughSchedule(w, false, [&](TfrmWiatr& form) {
    EXPECT_FALSE(form.Modified());
    form.bbtnOK->click();
    result = form.result();
  });
  // 2 tells "closed with OK, nothing changed" from 1, "stored".
  EXPECT_EQ(result, 2);
  EXPECT_EQ(w.Doc().Load(f.wind)->Qk, qkBefore);
  EXPECT_EQ(f.BlobSize(w.Doc(), "Rys1"), 0);  // null: the row was never written
  EXPECT_FALSE(w.Doc().Modified());
}

// Goes through AddLoad rather than OpenLoadForm: a new load opens already modified, so OK stores
// it without a further change.
TEST(WindForm, AFreshLoadIsStoredWithItsFormulaValueAndPictures) {
  WindScheduleFixture f;
  TfrmZestawienie w(Schedule::OpenForEdit(f.text));
  w.SelectGroup(f.group);
  w.SelectLoad(f.wind);
  int result = 0;
  QString formula;
  OpenThroughSchedule(w, true, [&](TfrmWiatr& form) {
    EXPECT_TRUE(form.Modified());
    formula = form.txtPk->text();
    // A new load takes the formula of the chosen type as its expression, so both texts must agree
    // before OK.
    EXPECT_EQ(form.edtOblicz->text(), formula);
    form.bbtnOK->click();
    result = form.result();
  });
  ASSERT_EQ(result, 1);
  EXPECT_TRUE(w.Doc().Modified());
  const std::vector<Obciazenie> loads = w.Doc().Loads(f.group);
  // The fixture's own load comes first, the added one second.
  ASSERT_EQ(loads.size(), 2u);
  const Obciazenie& added = loads[1];
  // The expression is stored with its spacing normalised, so the shown formula goes through the
  // same function before the comparison.
  EXPECT_EQ(added.Obliczenie, FormatExprSpacing(formula.toStdString()));
  EXPECT_GT(added.Qk, 0);
  EXPECT_STREQ(UnitSymbol(added.Jednostka_ID), "kN/m2");
  // From here on the fixture's readers look at the row of the added load.
  f.wind = added.ID;
  EXPECT_GT(f.BlobSize(w.Doc(), "Rys1"), 0);
  EXPECT_GT(f.BlobSize(w.Doc(), "Rys2"), 0);
  EXPECT_EQ(f.Column(w.Doc(), "TypKonstrukcji"), 100);
}


// A form opened directly on the schedule, shown off screen.
struct OpenForm {
  // `form` holds a reference to `*doc`. Members go in reverse order of declaration, so the form
  // ends before the schedule it works on.
  std::unique_ptr<Schedule> doc;
  std::unique_ptr<TfrmWiatr> form;
  OpenForm(const WindScheduleFixture& f, bool added = false) : doc(Schedule::OpenForEdit(f.text)) {
    form = std::make_unique<TfrmWiatr>(*doc, f.wind, added, TypykonsRows(), nullptr);
    // A plain show() instead of a modal run lets the tests work on the form directly; the events
    // run here finish the showing before the first check.
    form->show();
    QApplication::processEvents();
  }
  // The description changes so that OK stores.
  void Touch() { form->edtOpis->setText(form->edtOpis->text() + QStringLiteral(" ")); }
};

// The column packs two things into one number: the size is the position of the zone's button,
// counted from 1, and a minus sign stands for Az1. So -3 checks the third button and Az1, while 2
// checks the second button without it. 0, -7 and 70000 name no button and end as -1.
TEST(WindForm, ZoneAndAmendmentRoundTrip) {
  struct Case {
    const char* stored;
    int checkedZone;  // 0: none
    bool az1;
    int saved;
    bool refused;  // outside the zones: the default zone I with Az1, and a message
  };
  for (const Case& c : {Case{"-3", 3, true, -3, false}, Case{"2", 2, false, 2, false}, Case{"0", 1, true, -1, true},
                        Case{"-7", 1, true, -1, true}, Case{"70000", 1, true, -1, true}}) {
    SCOPED_TRACE(c.stored);
    WindScheduleFixture f(std::string("Strefa = ") + c.stored);
    // Made before the form, because a refused zone is reported while the form opens.
    RecordedMessages messages;
    OpenForm o(f);
    EXPECT_EQ(messages.texts.size(), c.refused ? 1u : 0u);
    for (int z = 0; z < 5; ++z) EXPECT_EQ(o.form->rbStrefa[z]->isChecked(), z + 1 == c.checkedZone);
    EXPECT_EQ(o.form->cbZmianaAz1->isChecked(), c.az1);
    // IIa and IIb exist only without the amendment.
    EXPECT_EQ(o.form->rbStrefa[2]->isEnabled(), !c.az1);
    // A form without changes would close with 2 and write nothing, so there would be no stored
    // zone to compare.
    o.Touch();
    o.form->bbtnOK->click();
    EXPECT_EQ(o.form->result(), 1);
    EXPECT_EQ(f.Column(*o.doc, "Strefa"), c.saved);
    // The load factor follows the amendment: 1.5 with Az1, 1.3 without.
    EXPECT_EQ(*o.doc->Load(f.wind)->Gf1, c.az1 ? 1.5 : 1.3);
  }
}

TEST(WindForm, ConditionsOfTheStructureFollowTheirBits) {
  WindScheduleFixture f("Budowla = 18, Strefa = 3");
  OpenForm o(f);
  // 18 is 2 + 16, so bits 1 and 4 are set, and with them the second and the fifth box.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(o.form->chbBudowla[k]->isChecked(), k == 1 || k == 4) << k;
  // Checking the first box adds bit 0, and 18 becomes 19. The click counts as the change, so no
  // Touch is needed before OK.
  o.form->chbBudowla[0]->setChecked(true);
  o.form->bbtnOK->click();
  EXPECT_EQ(f.Column(*o.doc, "Budowla"), 19);
}

TEST(WindForm, FourRotationsRestoreTheOpenSideAndThePlan) {
  WindScheduleFixture f("Otwarcie = 14, B = 12.3, L = 30.7");
  OpenForm o(f);
  ASSERT_EQ(o.form->Model().Openings, 14u);
  std::vector<unsigned> sides;
  // A set bit is a closed side, so 14 leaves side 1, the top, open. The turns then open side 4
  // (7), side 2 (13), side 3 (11) and side 1 again (14): right, bottom, left, top, which is
  // clockwise.
  for (int k = 0; k < 4; ++k) {
    o.form->bbtnObroc->click();
    sides.push_back(o.form->Model().Openings);
  }
  EXPECT_EQ(sides, (std::vector<unsigned>{7, 13, 11, 14}));
  // Text and model are both compared, so a value that drifted between float and text over the four
  // turns would show.
  EXPECT_EQ(o.form->edtB->text(), QStringLiteral("12,3"));
  EXPECT_EQ(o.form->edtL->text(), QStringLiteral("30,7"));
  EXPECT_FLOAT_EQ(o.form->Model().B, 12.3f);
  EXPECT_FLOAT_EQ(o.form->Model().L, 30.7f);
}

TEST(WindForm, TriangularLatticeKeepsBAtItsShareOfL) {
  WindScheduleFixture f;
  OpenForm o(f);
  SelectType(*o.form, 830);
  // Only L is typed; B has to follow in the model and in its box: 0.866 * 2 = 1.732.
  o.form->edtL->setText(QStringLiteral("2"));
  EXPECT_NEAR(o.form->Model().B, 0.866 * 2, 1e-4);
  EXPECT_EQ(o.form->edtB->text(), QStringLiteral("1,732"));
}

TEST(WindForm, ExpressionEvaluationAndItsUnit) {
  WindScheduleFixture f;
  RecordedMessages messages;
  OpenForm o(f);
  // An expression of blanks counts as zero and is rewritten as such, instead of failing.
  o.form->edtOblicz->setText(QStringLiteral("   "));
  EXPECT_TRUE(o.form->Oblicz(true));
  EXPECT_EQ(o.form->edtOblicz->text(), QStringLiteral("0"));
  // The result's unit is found by its code in the unit table.
  o.form->edtOblicz->setText(QStringLiteral("0,5 [kN/m2] * 2"));
  EXPECT_TRUE(o.form->Oblicz(true));
  EXPECT_EQ(o.form->txtQk->text(), QStringLiteral("1"));
  EXPECT_STREQ(UnitSymbol(o.form->UnitId()), "kN/m2");
  EXPECT_EQ(o.form->txtJednostka->text(), QStringLiteral("[kN/m2]"));
  ASSERT_EQ(UnitIdFromCode(30), -1);
  // The arithmetic is sound, but the product of three forces has no unit in the table. Oblicz
  // therefore fails and the unit turns to -1 instead of keeping the kN/m2 found before.
  o.form->edtOblicz->setText(QStringLiteral("2 [kN] * 3 [kN] * 4 [kN]"));
  EXPECT_FALSE(o.form->Oblicz(true));
  EXPECT_EQ(o.form->UnitId(), -1);
  o.form->edtOblicz->setText(QStringLiteral("2 * (3"));
  EXPECT_FALSE(o.form->Oblicz(true));
  // The value OK stores is the shown one, read back.
  o.form->edtOblicz->setText(QStringLiteral("1 [kN/m2] / 3"));
  EXPECT_TRUE(o.form->Oblicz(false)) << o.form->txtQk->text().toStdString();
  EXPECT_TRUE(o.form->Modified());
  o.form->bbtnOK->click();
  EXPECT_EQ(o.form->result(), 1) << (messages.texts.empty() ? QString() : messages.texts.back()).toStdString();
  // The tolerance fits a third only if the shown text carries some fourteen decimals; a value
  // rounded for display would miss it.
  EXPECT_NEAR(o.doc->Load(f.wind)->Qk, 1.0 / 3, 1e-14);
}

// The description belongs to the load and the other data to the wind row, so OK writes to two
// places. When the second write is refused, the first must not remain.
TEST(WindForm, AFailedWindRowWriteKeepsTheFormOpenAndWritesNothing) {
  WindScheduleFixture f;
  RecordedMessages messages;
  OpenForm o(f);
  WindScheduleFixture::Exec(*o.doc,
                            "CREATE TRIGGER no_wind BEFORE UPDATE ON wiatr BEGIN SELECT RAISE(ABORT, 'zablokowane'); END");
  // Both the changed description and the message matter: the text must not reach the schedule, and
  // the database's own words have to be in what the user reads.
  o.form->edtOpis->setText(QStringLiteral("Nowy opis"));
  o.form->bbtnOK->click();
  // 0 and a visible form mean that the dialog has not ended, so the user's input is still there.
  EXPECT_EQ(o.form->result(), 0);
  EXPECT_TRUE(o.form->isVisible());
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("zablokowane")));
  EXPECT_EQ(o.doc->Load(f.wind)->Opis, "Wiatr na ścianę");
}

TEST(WindForm, AWindTableThatCannotBeReadIsAFailedWriteNotASuccess) {
  WindScheduleFixture f;
  RecordedMessages messages;
  OpenForm o(f);
  // Dropped after the form has read its data, so that the failure falls on OK and not on opening.
  WindScheduleFixture::Exec(*o.doc, "DROP TABLE wiatr");
  o.Touch();
  o.form->bbtnOK->click();
  EXPECT_EQ(o.form->result(), 0);
  EXPECT_TRUE(o.form->isVisible());
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_TRUE(messages.texts[0].startsWith(QStringLiteral("Nie można zapisać danych obciążenia wiatrem.")));
  // Touch added a trailing blank to the description; the text without it shows that the load was
  // not written either.
  EXPECT_EQ(o.doc->Load(f.wind)->Opis, "Wiatr na ścianę");
}

// Stored numbers outside their range (or their list) are read as the
// defaults, said once at opening and stored as such; numbers in range are
// stored as they were read.
TEST(WindForm, StoredNumbersAreCheckedAndKeptWhenInRange) {
  {
    // Each of these columns is out of range except the type, which must be known so that the
    // variant can be checked against the type's own list.
    WindScheduleFixture f("TypKonstrukcji = 220, N = 1e300, Kierunek = 5, Teren = 9, Wariant = 7, Otwarcie = 99");
    RecordedMessages messages;
    OpenForm o(f);
    // Two messages: one names the numbers outside their fixed ranges, the other the variant, whose
    // limit depends on the type.
    ASSERT_EQ(messages.texts.size(), 2u);
    EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("\"N\"")));
    EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("\"Teren\"")));
    EXPECT_TRUE(messages.texts[1].contains(QStringLiteral("\"Wariant\"")));
    EXPECT_EQ(o.form->Model().VariantIndex, 0);
    o.Touch();
    o.form->bbtnOK->click();
    EXPECT_EQ(o.form->result(), 1);
    // The defaults are what gets stored: N 3, direction 1, terrain 1, variant 0 and openings 15,
    // which means all four sides closed.
    EXPECT_EQ(f.Column(*o.doc, "N"), 3);
    EXPECT_EQ(f.Column(*o.doc, "Kierunek"), 1);
    EXPECT_EQ(f.Column(*o.doc, "Teren"), 1);
    EXPECT_EQ(f.Column(*o.doc, "Wariant"), 0);
    EXPECT_EQ(f.Column(*o.doc, "Otwarcie"), 15);
  }
  {
    // The counterpart: the values lie within their ranges, so opening is silent and they come back
    // unchanged although the row is rewritten.
    WindScheduleFixture f("N = 7, Budowla = 18, Strefa = -2, Teren = 2, Otwarcie = 11, Powierzchnia = 1");
    RecordedMessages messages;
    OpenForm o(f);
    EXPECT_TRUE(messages.texts.empty());
    o.Touch();
    o.form->bbtnOK->click();
    EXPECT_EQ(o.form->result(), 1);
    for (const auto& [column, value] : {std::pair{"N", 7}, {"Budowla", 18}, {"Strefa", -2}, {"Teren", 2},
                                        {"Otwarcie", 11}, {"Powierzchnia", 1}})
      EXPECT_EQ(f.Column(*o.doc, column), value) << column;
  }
}

// Leaving an input with a number outside its range brings it to the bound
// with the range message; the model never takes the number as typed.
TEST(WindForm, InputsOutsideTheirRangeComeBackToTheBound) {
  struct Case {
    // A pointer to member names the box without a form, so one table serves the new form made for
    // each case.
    QLineEdit* TfrmWiatr::*edit;
    int bit;  // the Dane bit of a type that shows it; -1: any type
    const char* typed;
    const char* shown;
    const char* message;
  };
  const Case cases[] = {
      {&TfrmWiatr::edtB, 0, "-3", "0,001", "Wartość poza zakresem <0,001;10000>"},
      {&TfrmWiatr::edtL, 1, "20000", "10000", "Wartość poza zakresem <0,001;10000>"},
      {&TfrmWiatr::edtH, 2, "0", "0,001", "Wartość poza zakresem <0,001;10000>"},
      {&TfrmWiatr::edtAlfa, 3, "9999", "360", "Wartość poza zakresem <-360;360>"},
      {&TfrmWiatr::edtF, 4, "10001", "10000", "Wartość poza zakresem <0,001;10000>"},
      {&TfrmWiatr::edtH1, 5, "-1", "0,001", "Wartość poza zakresem <0,001;10000>"},
      {&TfrmWiatr::edtH2, 6, "1e9", "10000", "Wartość poza zakresem <0,001;10000>"},
      {&TfrmWiatr::edtB2, 7, "0,0001", "0,001", "Wartość poza zakresem <0,001;10000>"},
      {&TfrmWiatr::edtN, 8, "1000000", "100", "Wartość poza zakresem <2;100>"},
      {&TfrmWiatr::edtRo, -1, "2", "1,5", "Wartość poza zakresem <0;1,5>"},
      {&TfrmWiatr::edtVk, -1, "150", "100", "Wartość poza zakresem <0;100>"},
      {&TfrmWiatr::edtDelta, -1, "-1", "0,0001", "Wartość poza zakresem <0,0001;1E30>"},
      {&TfrmWiatr::edtT, -1, "0", "0,001", "Wartość poza zakresem <0,001;1E30>"},
      {&TfrmWiatr::edtB, 0, "abc", "0,001", "Zły format liczby."},
  };
  // A form of its own for each case keeps a corrected value or a chosen type from reaching the
  // next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    WindScheduleFixture f;
    OpenForm o(f);
    if (c.bit >= 0) {
      const TKonstrukcja* shown = nullptr;
      // The first type whose mask has the bit will do. With bit 8, for example, the mask 256 finds
      // a type that shows N.
      for (const TKonstrukcja& t : TypykonsRows())
        if ((t.Dane & (1 << c.bit)) != 0 && shown == nullptr) shown = &t;
      ASSERT_TRUE(shown);
      SelectType(*o.form, shown->ID);
    }
    o.form->chbWarunkiSzczegolne->setChecked(true);  // ρ and Vk are typed only then
    QLineEdit* edit = (*o.form).*c.edit;
    SCOPED_TRACE(edit->objectName().toStdString());
    ASSERT_TRUE(edit->isEnabled());
    // Made after the type is chosen, so it counts just the messages of typing and leaving.
    RecordedMessages messages;
    edit->setText(QString::fromUtf8(c.typed));
    if (edit == o.form->edtB) {
      // Checked before the box is left: the model already holds the bound while the box still
      // shows the typed text. The same holds for "abc", which gives the lower bound too.
      EXPECT_FLOAT_EQ(o.form->Model().B, 0.001f);  // not -3
    }
    if (edit == o.form->edtN) {
      EXPECT_EQ(o.form->Model().N, 100);
    }
    // The event is sent straight to the box, so the test does not depend on which window is
    // active.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(edit, &out);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0].toStdString(), c.message);
    EXPECT_EQ(edit->text().toStdString(), c.shown);
    // Within the range, leaving says nothing.
    QApplication::sendEvent(edit, &out);
    // The box now shows the bound itself, which is within the range, so a second leaving adds no
    // message.
    EXPECT_EQ(messages.texts.size(), 1u);
  }
}

// The typed boxes are calculator boxes: arithmetic is worked out when the
// box is left, and the range holds for its value.
TEST(WindForm, CalculatorBoxesWorkOutArithmetic) {
  struct Case {
    QLineEdit* TfrmWiatr::*edit;
    const char* typed;
    const char* shown;
    const char* message;  // empty: none
  };
  // (1+2)*3000/0,5 is 18000, above the bound of 10000: the range is applied to the result and not
  // to the parts. A unit, as in 2[m]*3, makes the text a bad number, and the box falls to its
  // lower bound.
  const Case cases[] = {
      {&TfrmWiatr::edtB, "2*5+0,5", "10,5", ""},
      {&TfrmWiatr::edtB, "(1+2)*3000/0,5", "10000", "Wartość poza zakresem <0,001;10000>"},
      {&TfrmWiatr::edtB, "2[m]*3", "0,001", "Zły format liczby."},
      {&TfrmWiatr::edtH, "30 / 4", "7,5", ""},
      {&TfrmWiatr::edtT, "1/4", "0,25", ""},
      {&TfrmWiatr::edtHnpm, "100+50", "150", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    WindScheduleFixture f;
    OpenForm o(f);
    QLineEdit* edit = (*o.form).*c.edit;
    // Set in every case; it matters for the last one, where edtHnpm would otherwise be no box to
    // type into.
    o.form->rbStrefa[4]->setChecked(true);  // H above sea level is typed in zone III
    ASSERT_TRUE(edit->isEnabled()) << edit->objectName().toStdString();
    RecordedMessages messages;
    edit->setText(QString::fromUtf8(c.typed));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(edit, &out);
    EXPECT_EQ(edit->text().toStdString(), c.shown);
    if (*c.message == 0) {
      EXPECT_TRUE(messages.texts.empty());
    } else {
      ASSERT_EQ(messages.texts.size(), 1u);
      EXPECT_EQ(messages.texts[0].toStdString(), c.message);
    }
  }
}

// F2 is the calculator boxes' button key: it opens the calculator on the
// box's text, whose value goes into the box; in Δ and T it opens nothing.
TEST(WindForm, F2OpensTheCalculatorOfACalculatorBox) {
  WindScheduleFixture f;
  OpenForm o(f);
  int opened = 0;
  // The hook runs before the calculator's event loop. It can set the expression and read the
  // result directly, but accepting has to be queued until the loop turns.
  TfrmWiatr::SetCalculatorHook([&](TCalculatorPopup& calc) {
    ++opened;
    // The calculator starts from the text of the box.
    EXPECT_EQ(calc.Expression()->text(), QStringLiteral("12"));
    calc.Expression()->setText(QStringLiteral("12*1,5"));
    EXPECT_EQ(calc.Result()->text(), QStringLiteral("= 18"));
    QTimer::singleShot(0, &calc, &QDialog::accept);
  });
  o.form->edtL->setText(QStringLiteral("12"));
  QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
  QApplication::sendEvent(o.form->edtL, &f2);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(o.form->edtL->text(), QStringLiteral("18"));
  EXPECT_FLOAT_EQ(o.form->Model().L, 18.0f);
  // Two boxes that open the dynamics picker and one plain text box: F2 must leave the count of
  // opened calculators at 1.
  for (QLineEdit* e : {o.form->edtT, o.form->edtDelta, o.form->edtOpis}) QApplication::sendEvent(e, &f2);
  EXPECT_EQ(opened, 1);
  // The hook refers to the local `opened`, so it is removed before the test ends.
  TfrmWiatr::SetCalculatorHook({});
}

// The range is checked when the focus moves on, but not on its way to
// "Anuluj".
TEST(WindForm, CancellingChecksNoRange) {
  WindScheduleFixture f;
  RecordedMessages messages;
  OpenForm o(f);
  // Focus moves between the boxes only in the active window; without this the focus changes below
  // would not reach them.
  QApplication::setActiveWindow(o.form.get());
  o.form->edtDelta->setFocus();
  ASSERT_TRUE(o.form->edtDelta->hasFocus());
  o.form->edtDelta->setText(QStringLiteral("0"));
  // 0 is below the bound of 0,0001, yet moving to "Anuluj" says nothing.
  o.form->bbtnAnuluj->setFocus();
  EXPECT_TRUE(messages.texts.empty());
  o.form->edtDelta->setFocus();
  // The same value and the same box, but this time the focus goes to OK, so the range is checked
  // and one message comes.
  o.form->bbtnOK->setFocus();
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.texts[0], QStringLiteral("Wartość poza zakresem <0,0001;1E30>"));
}

// While Δ or T cannot give ß, ß shows 0 and nothing interrupts the typing;
// OK still refuses it.
TEST(WindForm, TypingDeltaAndPeriodShowsNothingModal) {
  WindScheduleFixture f;
  RecordedMessages messages;
  OpenForm o(f);
  // The texts are typed key by key, so the states in between count as well: "0,05" passes through
  // "0" and "0,", which give no gust factor yet.
  for (QLineEdit* edit : {o.form->edtDelta, o.form->edtT}) {
    for (const char* text : {"0", "0,", "", "abc", "0,05"}) {
      SCOPED_TRACE(edit->objectName().toStdString() + " " + text);
      edit->clear();
      QTest::keyClicks(edit, QString::fromUtf8(text));
      EXPECT_TRUE(messages.texts.empty());
      // The box shows whatever the model holds, with at least two decimals, so a failed factor
      // reads "0,00".
      EXPECT_EQ(o.form->edtBeta->text().toStdString(), FormatNumber(o.form->Model().Beta, "0.00#"));
      if (edit == o.form->edtDelta) {
        // Of the texts for Δ only the finished "0,05" gives a factor above zero.
        EXPECT_EQ(o.form->Model().Beta > 0, std::string(text) == "0,05");
      }
    }
  }
  // What typing let pass is caught by OK: it keeps the form open and shows the one message about
  // ß.
  o.form->edtDelta->setText(QStringLiteral("0"));
  EXPECT_EQ(o.form->edtBeta->text(), QStringLiteral("0,00"));
  o.form->bbtnOK->click();
  EXPECT_EQ(o.form->result(), 0);
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.texts[0].toStdString(), kBetaFailure);
}

TEST(WindForm, OkRefusesAFailedGustFactor) {
  // Both numbers lie within their ranges, Δ exactly on its lower bound. The refusal therefore
  // comes from the factor itself and not from the check of the inputs.
  WindScheduleFixture f("T = 1000, Delta = 0.0001");
  RecordedMessages messages;
  OpenForm o(f);
  // The test has a point only if these values really fail to give a factor.
  ASSERT_LE(o.form->Model().Beta, 0);
  o.Touch();
  o.form->bbtnOK->click();
  EXPECT_EQ(o.form->result(), 0);
  EXPECT_FALSE(messages.texts.empty());
}

TEST(WindForm, SkylightRoofReopensOnItsSurface) {
  // Variant 1 offers four surfaces and variant 0 five. Filling the list while opening must not
  // reset the stored index 2, whereas a change made by the user starts at 0 again.
  WindScheduleFixture f("TypKonstrukcji = 240, Wariant = 1, Powierzchnia = 2, B = 20, B2 = 4, H = 11, H1 = 8, H2 = 2");
  OpenForm o(f);
  EXPECT_EQ(o.form->Model().TypeId, 240);
  EXPECT_EQ(o.form->cmbWariant->currentIndex(), 1);
  EXPECT_EQ(o.form->cmbPowierzchnia->count(), 4);
  EXPECT_EQ(o.form->cmbPowierzchnia->currentIndex(), 2);
  EXPECT_FALSE(o.form->edtH2->isEnabled());
  // The user's own change of variant starts from the first surface.
  o.form->cmbWariant->setCurrentIndex(0);
  EXPECT_EQ(o.form->cmbPowierzchnia->count(), 5);
  EXPECT_EQ(o.form->cmbPowierzchnia->currentIndex(), 0);
}

TEST(WindForm, AnUnknownStoredTypeSelectsTheFirstAndCountsAsAChange) {
  WindScheduleFixture f("TypKonstrukcji = 777");
  OpenForm o(f);
  EXPECT_EQ(o.form->Model().TypeId, 100);
  // The type shown differs from the stored one, so OK has something to write even if the user
  // touches nothing.
  EXPECT_TRUE(o.form->Modified());
}

TEST(WindForm, GroupNodesPassTheSelectionOn) {
  WindScheduleFixture f;
  OpenForm o(f);
  QTreeWidgetItem* buildings = o.form->tvTyp->topLevelItem(0);
  QTreeWidgetItem* roofs = o.form->tvTyp->topLevelItem(1);
  // A group has no data of its own, so the selection moves on in the direction it came from. From
  // type 100 above, it goes down to 210, the first roof.
  o.form->tvTyp->setCurrentItem(roofs);  // from above
  QApplication::processEvents();
  EXPECT_EQ(o.form->Model().TypeId, 210);
  // Now 210, below the group, is selected, so the same click goes up past the group to the
  // buildings.
  o.form->tvTyp->setCurrentItem(roofs);  // from below
  QApplication::processEvents();
  EXPECT_EQ(o.form->tvTyp->currentItem(), buildings);
  EXPECT_EQ(o.form->Model().TypeId, 100);
}

TEST(WindForm, EachTypeShowsItsControls) {
  WindScheduleFixture f;
  OpenForm o(f);
  for (const TKonstrukcja& t : TypykonsRows()) {
    // Multiples of 100 are group nodes, apart from the five listed here, which are types
    // themselves. So 200 is skipped and 300 is checked.
    if (t.ID % 100 == 0 && t.ID != 100 && t.ID != 300 && t.ID != 500 && t.ID != 600 && t.ID != 700) continue;
    SCOPED_TRACE(t.ID);
    SelectType(*o.form, t.ID);
    // Row k belongs to bit k of the type's mask. isHidden asks for the row's own setting;
    // isVisible would also be false for a row on a page that is not in front.
    for (int k = 0; k < kDaneCount; ++k) EXPECT_EQ(!o.form->dimensionRows[k]->isHidden(), (t.Dane & (1 << k)) != 0) << k;
    // The order has to match that of `coefficientRows`, as the loop below pairs them by index.
    const int coefBits[5] = {kStatusCz, kStatusCw, kStatusCx, kStatusCp, kStatusCt};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(!o.form->coefficientRows[k]->isHidden(), (t.Status & coefBits[k]) != 0) << k;
    EXPECT_EQ(!o.form->bbtnOtwarcie->isHidden(), (t.Status & kStatusOpen) != 0);
    EXPECT_EQ(!o.form->bbtnObroc->isHidden(), (t.Status & kStatusRotate) != 0);
    EXPECT_EQ(!o.form->bbtnKierunek->isHidden(), (t.Status & kStatusDirection) != 0);
    EXPECT_EQ(o.form->Model().ElementCalc, (t.Status & kStatusElementCalc) != 0);
    EXPECT_EQ(o.form->cmbPowierzchnia->isHidden(), t.Powierzchnia.empty());
    // Three types are measured by a diameter, so the label of the same box changes to D.
    EXPECT_EQ(o.form->lbL->text(), t.ID == 600 || t.ID == 700 || t.ID == 920 ? QStringLiteral("D = ")
                                                                              : QStringLiteral("L = "));
    EXPECT_FALSE(o.form->txtPk->text().isEmpty());
    o.form->pages->setCurrentIndex(2);
    QApplication::processEvents();
    platform::testing::SaveScreenshot(o.form.get(), QStringLiteral("wind_form_type_%1").arg(t.ID));
  }
  // The first two pages are captured once, with the last type of the loop still chosen.
  for (int page = 0; page < 2; ++page) {
    o.form->pages->setCurrentIndex(page);
    QApplication::processEvents();
    platform::testing::SaveScreenshot(o.form.get(), QStringLiteral("wind_form_page_%1").arg(page));
  }
}

TEST(WindForm, AutomaticDescriptionFollowsTheChosenType) {
  WindScheduleFixture f;
  QWidget mainWindow;
  // The action lives in a window of its own and the form is handed no pointer to it, yet its check
  // mark decides whether choosing a type replaces the description.
  auto* automatic = new QAction(QStringLiteral("&Automatyczny opis"), &mainWindow);
  automatic->setCheckable(true);
  OpenForm o(f);
  SelectType(*o.form, 410);
  EXPECT_EQ(o.form->edtOpis->text(), QStringLiteral("Wiatr na ścianę"));  // unchecked: the user's text stays
  automatic->setChecked(true);
  SelectType(*o.form, 420);
  EXPECT_EQ(o.form->edtOpis->text().toStdString(), FindType(TypykonsRows(), 420)->Opis);
  EXPECT_TRUE(o.form->Modified());
}

TEST(WindForm, TypeCaptionsFollowTheType) {
  WindScheduleFixture f;
  OpenForm o(f);
  // One box serves different dimensions, so its caption changes with the type: h for 500, f for
  // 230.
  SelectType(*o.form, 500);
  EXPECT_EQ(o.form->lbF->text(), QStringLiteral("h = "));
  SelectType(*o.form, 230);
  EXPECT_EQ(o.form->lbF->text(), QStringLiteral("f = "));
  EXPECT_EQ(o.form->lbF->toolTip(), QStringLiteral("Wysokość dachu"));
  SelectType(*o.form, 600);
  // Within type 600 the variant decides which boxes can be typed into: the first locks F and H2,
  // the fourth frees them.
  o.form->cmbWariant->setCurrentIndex(0);
  EXPECT_FALSE(o.form->edtF->isEnabled());
  EXPECT_FALSE(o.form->edtH2->isEnabled());
  o.form->cmbWariant->setCurrentIndex(3);
  EXPECT_TRUE(o.form->edtF->isEnabled());
  EXPECT_TRUE(o.form->edtH2->isEnabled());
  // Insert in the description puts the type's text at the caret.
  o.form->edtOpis->clear();
  QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
  QApplication::sendEvent(o.form->edtOpis, &insert);
  EXPECT_EQ(o.form->edtOpis->text().toStdString(), FindType(TypykonsRows(), 600)->Opis);
}

// The escarpment's inputs can be typed into only while the structure is
// set on an escarpment.
TEST(WindForm, EscarpmentInputsFollowTheirCheckBox) {
  WindScheduleFixture f;
  OpenForm o(f);
  // The starting state matters: the inputs must be locked without any click on the check box.
  ASSERT_FALSE(o.form->chbSkarpa->isChecked());
  EXPECT_TRUE(o.form->chbSkarpa->isEnabled());
  for (QLineEdit* e : {o.form->edtTga, o.form->edtHSkarpy, o.form->edtX, o.form->txtDz}) {
    EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
  }
  o.form->chbSkarpa->setChecked(true);
  for (QLineEdit* e : {o.form->edtTga, o.form->edtHSkarpy, o.form->edtX, o.form->txtDz}) {
    EXPECT_TRUE(e->isEnabled()) << e->objectName().toStdString();
  }
  for (QLabel* l : o.form->gbSkarpa->findChildren<QLabel*>()) {
    EXPECT_TRUE(l->isEnabled());
  }
  // Δz shows two decimals and a trailing blank, right-aligned in a sunken box.
  o.form->edtTga->setText(QStringLiteral("0,5"));
  o.form->edtHSkarpy->setText(QStringLiteral("10"));
  o.form->edtX->setText(QStringLiteral("5"));
  EXPECT_EQ(o.form->txtDz->text(), QStringLiteral("3,75 "));
  EXPECT_TRUE(o.form->txtDz->alignment() & Qt::AlignRight);
  EXPECT_TRUE(o.form->txtDz->hasFrame());
  o.form->chbSkarpa->setChecked(false);
  EXPECT_FALSE(o.form->edtX->isEnabled());
  // What is saved is the difference shown, its blank left out.
  o.form->chbSkarpa->setChecked(true);
  o.Touch();
  o.form->bbtnOK->click();
  // 3.75 has an exact binary form, so the comparison needs no tolerance of its own.
  EXPECT_DOUBLE_EQ(f.Column(*o.doc, "DZSkarpy"), 3.75);
}

// The terrain letters and the H/L rule carry the code's clauses as hints,
// line by line; a click on "Teren " focuses its button.
TEST(WindForm, TerrainLettersAndTheHeightRuleCarryTheirClauses) {
  WindScheduleFixture f;
  OpenForm o(f);
  for (const char* name : {"lbTerenA", "lbTerenB", "lbTerenC"}) {
    auto* letter = o.form->findChild<QLabel*>(QString::fromLatin1(name));
    ASSERT_TRUE(letter) << name;
    EXPECT_TRUE(letter->font().bold());
    // The hint ends its lines with "\n\r", in this order. Splitting leaves an empty piece after
    // the last end, so nine lines give ten pieces.
    const QStringList lines = letter->toolTip().split(QStringLiteral("\n\r"));
    ASSERT_EQ(lines.size(), 10);  // nine lines, each ended
    EXPECT_EQ(lines[2], QStringLiteral("Rozróżnia się trzy rodzaje terenu:"));
    EXPECT_EQ(lines[7], QStringLiteral("równym co najmniej 30*H (H - wysokość budowli) odpowiadają warunkom  terenu B lub C."));
  }
  const QStringList rule = o.form->lbHL->toolTip().split(QStringLiteral("\n\r"));
  // Counted in the same way: seven lines and the empty piece after them.
  ASSERT_EQ(rule.size(), 8);
  EXPECT_EQ(rule[3], QStringLiteral("* stałą na całej wysokości budowli określoną dla z=H, gdy H/L<=2,"));
  o.form->show();
  auto* word = o.form->findChild<QLabel*>(QStringLiteral("lbTeren2"));
  ASSERT_TRUE(word);
  EXPECT_EQ(word->text(), QStringLiteral("Teren "));
  QTest::mouseClick(word, Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), o.form->rbTeren[1]);
}

TEST(WindForm, HeightOfEvaluationStepsToTheBreaksOfTheProfile) {
  // H / L is 6 here, well above the 2 up to which the hint of the height rule speaks of a constant
  // value. z can therefore be chosen, and it starts at the top.
  WindScheduleFixture f("H = 60, L = 10, B = 10, ZCe = 60");
  OpenForm o(f);
  ASSERT_TRUE(o.form->edtZ->isEnabled());
  ASSERT_FALSE(o.form->trbZ->isHidden());
  // A copy taken before the key is pressed, so the expected break is worked out from the height
  // the form starts from.
  WindModel probe = o.form->Model();
  const float below = NextCeBreak(probe, false);
  ASSERT_LT(below, 60);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::ControlModifier);
  QApplication::sendEvent(o.form->edtZ, &down);
  // Half a hundredth is the rounding of a height shown with two decimals.
  EXPECT_NEAR(o.form->Model().Z, below, 0.005);
  EXPECT_EQ(o.form->edtZ->text(), QString::fromStdString(FormatNumber(below, "0.00")));
  // Without Ctrl the arrow moves z by 0.01 and does not go to a break.
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  QApplication::sendEvent(o.form->edtZ, &up);
  EXPECT_NEAR(o.form->Model().Z, below + 0.01, 0.005);
  // On the bar itself Up raises z by a step and Page Down lowers it by a page.
  {
    const double before = o.form->Model().Z;
    QKeyEvent barUp(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(o.form->trbZ, &barUp);
    EXPECT_NEAR(o.form->Model().Z, before + 0.01, 0.005);
    // A page is 0.10, ten steps of 0.01. Page Up afterwards takes z back by the same amount.
    QKeyEvent barPageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(o.form->trbZ, &barPageDown);
    EXPECT_NEAR(o.form->Model().Z, before + 0.01 - 0.10, 0.005);
    QKeyEvent barUpBack(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    QApplication::sendEvent(o.form->trbZ, &barUpBack);
  }
  // Typing into z types: only the bar's keys move the bar.
  o.form->edtZ->setFocus();
  o.form->edtZ->setText(QStringLiteral("3"));
  // The caret goes to the end so that "5" after "3" makes 35. Had the key moved the bar instead,
  // the text would be another.
  o.form->edtZ->end(false);
  QTest::keyClicks(o.form->edtZ, QStringLiteral("5"));
  EXPECT_EQ(o.form->edtZ->text(), QStringLiteral("35"));
  EXPECT_NEAR(o.form->Model().Z, 35, 0.005);
  // z lies within the structure: a typed height above H comes back to H.
  {
    RecordedMessages messages;
    o.form->edtZ->setText(QStringLiteral("100"));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(o.form->edtZ, &out);
    // The upper bound is the structure's own height of 60, not a fixed number, and the message
    // names it.
    EXPECT_EQ(o.form->edtZ->text(), QStringLiteral("60"));
    EXPECT_NEAR(o.form->Model().Z, 60, 1e-6);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], QStringLiteral("Wartość poza zakresem <0;60>"));
    // Back below the top, so that there is a break to go to in both directions.
    o.form->edtZ->setText(QStringLiteral("35"));
  }
  // The up-down buttons go to the next break either way, the bar following.
  auto* updUp = o.form->updZ->findChild<QToolButton*>(QStringLiteral("updZUp"));
  auto* updDown = o.form->updZ->findChild<QToolButton*>(QStringLiteral("updZDown"));
  ASSERT_TRUE(updUp && updDown);
  // Read before the click, which changes the height that the search starts from.
  const float above = NextCeBreak(o.form->Model(), true);
  updUp->click();
  EXPECT_NEAR(o.form->Model().Z, above, 0.005);
  // The bar counts in hundredths with the sign turned: a height of 40 stands at -4000.
  EXPECT_EQ(o.form->trbZ->value(), -static_cast<int>(std::lround(100 * above)));
  const float next = NextCeBreak(o.form->Model(), false);
  updDown->click();
  EXPECT_NEAR(o.form->Model().Z, next, 0.005);
  // A low building keeps z at H and the bar hidden.
  o.form->edtH->setText(QStringLiteral("15"));
  EXPECT_FALSE(o.form->edtZ->isEnabled());
  EXPECT_TRUE(o.form->trbZ->isHidden());
  EXPECT_FALSE(o.form->updZ->isEnabled());
}

TEST(WindForm, OpenBracketInTheExpressionOpensTheUnitPicker) {
  WindScheduleFixture f;
  OpenForm o(f);
  QLineEdit* e = o.form->edtOblicz;
  e->setText(QStringLiteral("2 * 3"));
  // The caret stands right after the 2, so the bracket and later the unit land in the middle of
  // the text and not at its end.
  e->setCursorPosition(1);
  QKeyEvent bracket(QEvent::KeyPress, Qt::Key_BracketLeft, Qt::NoModifier, QStringLiteral("["));
  QApplication::sendEvent(e, &bracket);
  ASSERT_NE(o.form->Asysta(), nullptr);
  EXPECT_TRUE(o.form->Asysta()->isVisible());
  // As the picker is not modal, the test goes on working with it directly, without a hook or a
  // timer.
  EXPECT_FALSE(o.form->Asysta()->isModal());
  // The bracket is typed as it stands: a user who goes on typing the unit
  // by hand keeps a sound expression.
  EXPECT_EQ(e->text(), QStringLiteral("2[ * 3"));
  platform::testing::SaveScreenshot(o.form->Asysta(), QStringLiteral("wind_form_unit_picker"));
  const QList<QListWidgetItem*> units = o.form->Asysta()->List()->findItems(QStringLiteral("kN/m2"), Qt::MatchExactly);
  ASSERT_EQ(units.size(), 1);
  o.form->Asysta()->List()->setCurrentItem(units.front());
  // The picker completes what was typed: it adds the unit and the closing bracket after the "["
  // already there.
  o.form->Asysta()->InsertCurrent();
  EXPECT_EQ(e->text(), QStringLiteral("2[kN/m2] * 3"));
  // While the picker is open the key types the bracket itself.
  TfrmAsysta* picker = o.form->Asysta();
  e->setCursorPosition(e->text().size());
  QApplication::sendEvent(e, &bracket);
  // The same pointer shows that no second picker was made.
  EXPECT_EQ(o.form->Asysta(), picker);
  EXPECT_EQ(e->text(), QStringLiteral("2[kN/m2] * 3["));
}

TEST(WindForm, TheMapSetsTheZoneOnlyWhenClosedOnOne) {
  struct Case {
    const char* stored;
    int chosen;  // 0: Escape
    int checkedAfter;
    bool zoneMap;  // false: the Az1 map, which chooses nothing
  };
  for (const Case& c : {Case{"1", 4, 4, true}, Case{"3", 0, 3, true}, Case{"-2", 5, 2, false}}) {
    SCOPED_TRACE(c.stored);
    WindScheduleFixture f(std::string("Strefa = ") + c.stored);
    OpenForm o(f);
    bool sawZoneMap = false;
    TfrmWiatr::SetMapHook([&](QDialog& map) {
      // The form opens one of two maps from the same button. The cast tells them apart: it gives
      // null for the Az1 map, which has no zone to set.
      auto* zones = dynamic_cast<TfrmMapa*>(&map);
      sawZoneMap = zones != nullptr;
      // `zones` and `c` are captured by value, since `zones` is a local of the hook and gone when
      // the timer fires.
      QTimer::singleShot(0, &map, [&map, zones, c] {
        platform::testing::SaveScreenshot(&map, zones != nullptr ? QStringLiteral("wind_form_zone_map")
                                                                 : QStringLiteral("wind_form_az1_map"));
        if (zones == nullptr) {
          map.accept();
        } else if (c.chosen == 0) {
          QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
          // Escape leaves the map without a choice, so the stored zone 3 has to stay checked.
          QApplication::sendEvent(&map, &escape);
        } else {
          // Setting the zone marks it on the map; closing with it is the separate step that hands
          // it to the form.
          zones->SetZone(c.chosen);
          zones->CloseWithZone();
        }
      });
    });
    o.form->bbtnMapa->click();
    TfrmWiatr::SetMapHook({});
    EXPECT_EQ(sawZoneMap, c.zoneMap);
    for (int z = 0; z < 5; ++z) EXPECT_EQ(o.form->rbStrefa[z]->isChecked(), z + 1 == c.checkedAfter) << z;
    // abs drops the sign, which stands for Az1 and not for the zone. Stored "-2" with button 2
    // still checked is therefore no change.
    EXPECT_EQ(o.form->Modified(), c.checkedAfter != std::abs(std::stoi(c.stored)));
    if (c.chosen != 0 && c.zoneMap) {
      o.form->bbtnOK->click();
      EXPECT_EQ(f.Column(*o.doc, "Strefa"), c.chosen);
    }
  }
}

TEST(WindForm, FunctionKeyTwoLeavesTheDynamicsPickerClosed) {
  WindScheduleFixture f;
  OpenForm o(f);
  int opened = 0;
  TfrmWiatr::SetDynamicsHook([&](TfrmDynamika& picker) {
    ++opened;
    // Queued, because the hook runs before the picker's own event loop; a rejected picker changes
    // nothing in the box.
    QTimer::singleShot(0, &picker, [&picker] { picker.reject(); });
  });
  for (QLineEdit* e : {o.form->edtT, o.form->edtDelta}) {
    SCOPED_TRACE(e->objectName().toStdString());
    // Reset for each box, so the count of 1 belongs to its own Alt+Down.
    opened = 0;
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(e, &f2);
    EXPECT_EQ(opened, 0);
    // Alt+Down is the key that does open the picker, which shows that the hook works and the 0
    // above is no accident.
    QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
    QApplication::sendEvent(e, &altDown);
    EXPECT_EQ(opened, 1);
  }
  TfrmWiatr::SetDynamicsHook({});
}

TEST(WindForm, TheDecimalKeyTypesACommaOnlyInTheExpression) {
  WindScheduleFixture f;
  OpenForm o(f);
  DecimalKeyHook hook;
  // Installed on the application, the filter sees the key before the box does and can change it on
  // the way.
  QApplication::instance()->installEventFilter(&hook);
  o.form->activateWindow();
  for (QLineEdit* e : {o.form->edtOblicz, o.form->edtOpis}) {
    SCOPED_TRACE(e->objectName().toStdString());
    e->setText(QStringLiteral("1"));
    e->setFocus();
    QApplication::processEvents();
    // Without the focus on the box the outcome would say nothing about the filter.
    ASSERT_EQ(QApplication::focusWidget(), e);
    QKeyEvent dot(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
    QApplication::sendEvent(e, &dot);
    EXPECT_EQ(e->text(), e == o.form->edtOblicz ? QStringLiteral("1,") : QStringLiteral("1."));
  }
  // The filter is a local object, so it is taken off before it goes out of scope.
  QApplication::instance()->removeEventFilter(&hook);
}

TEST(ConstructionTypes, TheNormDatabaseHoldsEveryTypeOfTheTree) {
  ASSERT_NE(DmNormy(), nullptr);
  const std::vector<TKonstrukcja> rows = DmNormy()->ConstructionTypes();
  ASSERT_EQ(rows.size(), 29u);
  // Strictly rising ids also rule out duplicates.
  for (std::size_t k = 1; k < rows.size(); ++k) EXPECT_LT(rows[k - 1].ID, rows[k].ID);
  // Groups with types under them carry no panel and no dimension.
  for (int group : {200, 400, 800, 900, 1000}) {
    const TKonstrukcja* t = FindType(TypykonsRows(), group);
    ASSERT_NE(t, nullptr) << group;
    EXPECT_EQ(t->Status, 0) << group;
    EXPECT_EQ(t->Dane, 0) << group;
  }
  // Five items for type 240 match the five surfaces that the form offers in its first variant.
  EXPECT_EQ(SplitItems(FindType(TypykonsRows(), 240)->Powierzchnia).size(), 5u);
  EXPECT_EQ(SplitItems(FindType(TypykonsRows(), 1020)->Powierzchnia).size(), 11u);
  EXPECT_EQ(SplitItems(FindType(TypykonsRows(), 600)->Wariant).size(), 4u);
  EXPECT_EQ(FindType(TypykonsRows(), 1050)->Nazwa, "Ściany osłonowe i ich łączniki");
  // Bits 0, 1 and 2 are B, L and H, the same bits that the range test uses to find its boxes; bits
  // 10 and 11 are set as well.
  EXPECT_EQ(FindType(TypykonsRows(), 830)->Dane, 1 | 2 | 4 | 1024 | 2048);
}

TEST(OpeningsOverlay, ChecksTheClosedSidesAndAnswersTheClickedOne) {
  QWidget owner;
  owner.resize(300, 200);
  owner.show();
  TfrmOtwarcie overlay(&owner, QRect(owner.mapToGlobal(QPoint(100, 60)), QSize(80, 50)));
  // 15 is all four sides closed; 14 drops bit 0, so the first box is the one left unchecked.
  overlay.SetClosedSides(15);
  EXPECT_EQ(overlay.ClosedSides(), 15);
  overlay.SetClosedSides(14);
  EXPECT_EQ(overlay.ClosedSides(), 14);
  EXPECT_FALSE(overlay.Box(1)->isChecked());
  const int h = overlay.Box(1)->height();
  // The plan is 80 wide and the window adds twice the height of a box on each side.
  EXPECT_EQ(overlay.width(), 80 + 4 * h);
  overlay.show();
  platform::testing::SaveScreenshot(&overlay, QStringLiteral("wind_openings_overlay"));
  EXPECT_EQ(overlay.property("helpContext").toInt(), 1090);
  // A bump edge inside the border: light outside, dark inside on the left.
  const QImage shot = overlay.grab().toImage();
  // A row near the lower end stays clear of the title band and of the side boxes, which sit at
  // half height.
  const int y = shot.height() - 10;
  EXPECT_EQ(shot.pixel(1, y), overlay.palette().color(QPalette::Light).rgb());
  EXPECT_EQ(shot.pixel(2, y), overlay.palette().color(QPalette::Dark).rgb());
  // On the right the order is mirrored: dark in the outer ring, light in the inner one.
  EXPECT_EQ(shot.pixel(shot.width() - 2, y), overlay.palette().color(QPalette::Dark).rgb());
  EXPECT_EQ(shot.pixel(shot.width() - 3, y), overlay.palette().color(QPalette::Light).rgb());
  // Queued before exec(), since exec() returns only when the dialog ends.
  QTimer::singleShot(0, &overlay, [&overlay] {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&overlay, &escape);
  });
  EXPECT_EQ(overlay.exec(), -1);
}

TEST(OpeningsOverlay, TheOpenButtonOpensTheClickedSide) {
  WindScheduleFixture f;
  OpenForm o(f);
  TfrmWiatr::SetOverlayHook([](TfrmOtwarcie& overlay) {
    QTimer::singleShot(0, &overlay, [&overlay] {
      platform::testing::SaveScreenshot(&overlay, QStringLiteral("wind_openings_overlay_over_plan"));
      // Ends the overlay with 3, and the form then switches bit 2 of the openings: 15 becomes 11.
      overlay.Box(3)->click();
    });
  });
  o.form->bbtnOtwarcie->click();
  EXPECT_EQ(o.form->Model().Openings, 11u);
  EXPECT_EQ(o.form->edtCw->text(), QStringLiteral("0,70"));
  // The same side again, so it closes and the value returns to 15.
  o.form->bbtnOtwarcie->click();
  EXPECT_EQ(o.form->Model().Openings, 15u);
  TfrmWiatr::SetOverlayHook([](TfrmOtwarcie& overlay) {
    QTimer::singleShot(0, &overlay, [&overlay] { overlay.done(-1); });
  });
  o.form->bbtnOtwarcie->click();
  // -1 names no side, so the openings stay as they were.
  EXPECT_EQ(o.form->Model().Openings, 15u);
  TfrmWiatr::SetOverlayHook({});
}

TEST(DynamicsPicker, PeriodButtonsFollowTheHeight) {
  WindScheduleFixture f;
  OpenForm o(f);
  o.form->edtH->setText(QStringLiteral("40"));
  std::vector<bool> enabled;
  TfrmWiatr::SetDynamicsHook([&](TfrmDynamika& picker) {
    QTimer::singleShot(0, &picker, [&] {
      // The buttons are read while the picker is open, because it is gone when DynamicsClicked
      // returns.
      for (QRadioButton* b : picker.rbT) enabled.push_back(b->isEnabled());
      platform::testing::SaveScreenshot(&picker, QStringLiteral("wind_dynamics_period"));
      picker.rbT[3]->setChecked(true);
      picker.accept();
    });
  });
  o.form->DynamicsClicked(1);
  // At a height of 40 only the last two formulas are offered.
  EXPECT_EQ(enabled, (std::vector<bool>{false, false, true, true}));
  // The last button stands for 0.1 * H / √B; a width of 16 would give 0.1 * 40 / 4 = 1.
  EXPECT_NEAR(o.form->Model().T, 0.1 * 40 / std::sqrt(static_cast<double>(o.form->Model().B)), 1e-3);
  TfrmWiatr::SetDynamicsHook([](TfrmDynamika& picker) {
    QTimer::singleShot(0, &picker, [&picker] {
      picker.rbKonstrukcje[0]->setChecked(true);
      picker.chbDodatek[0]->setChecked(true);
      picker.chbDodatek[1]->setChecked(true);
      platform::testing::SaveScreenshot(&picker, QStringLiteral("wind_dynamics_decrement"));
      picker.accept();
    });
  });
  o.form->DynamicsClicked(0);
  // One kind and two additions are summed, and Δ is shown with three decimals.
  EXPECT_EQ(o.form->edtDelta->text(), QStringLiteral("0,060"));
  TfrmWiatr::SetDynamicsHook([](TfrmDynamika& picker) {
    QTimer::singleShot(0, &picker, [&picker] {
      platform::testing::SaveScreenshot(&picker, QStringLiteral("wind_dynamics_chart"));
      picker.accept();
    });
  });
  o.form->DynamicsClicked(2);
  TfrmWiatr::SetDynamicsHook({});
}

// The picker's kinds stand row by row, the four groups of kinds one free
// row apart, the additions beside their kinds; the chart is as high as the
// wind form.
TEST(DynamicsPicker, KindsStandRowByRowInTheirGroups) {
  QWidget owner;
  owner.resize(700, 560);
  TfrmDynamika picker(&owner, 20, 10, 1, 0.1);
  picker.Setup(0, QStringLiteral("0,1"));
  const int h = picker.rbKonstrukcje[0]->height();
  // A row takes the height of a button plus 3. With h = 20, row 4 starts at 11 + 4 * 23 = 103.
  auto row = [h](int r) { return 11 + r * (h + 3); };
  // The jumps from 1 to 4, 6 to 8 and 8 to 10 part the groups. The first is wider because the
  // addition in row 2 still belongs to the first group.
  const int kindRows[7] = {0, 1, 4, 5, 6, 8, 10};
  const int additionRows[4] = {0, 1, 2, 4};
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(picker.rbKonstrukcje[k]->y(), row(kindRows[k])) << k;
    EXPECT_EQ(picker.rbKonstrukcje[k]->x(), 8) << k;
  }
  const int radioW = picker.rbKonstrukcje[0]->width();
  // The text of the sixth kind sets the width of the column; twice the button's height leaves room
  // for the mark.
  EXPECT_EQ(radioW, picker.rbKonstrukcje[0]->fontMetrics().horizontalAdvance(picker.rbKonstrukcje[5]->text()) + 2 * h);
  for (int a = 0; a < 4; ++a) {
    EXPECT_EQ(picker.chbDodatek[a]->y(), row(additionRows[a])) << a;
    EXPECT_EQ(picker.chbDodatek[a]->x(), 8 + radioW + 16) << a;
  }
  // 24 is the left margin of 8 plus the gap of 16, so the additions end at the right edge of the
  // box.
  EXPECT_EQ(picker.gbDelta->width(), radioW + picker.chbDodatek[0]->width() + 24);
  const int ph = picker.rbT[0]->height();
  for (int b = 0; b < 4; ++b) EXPECT_EQ(picker.rbT[b]->y(), 11 + b * (ph + 3)) << b;
  // A second picker, as the first one has been set up for the decrement and this part needs the
  // chart.
  TfrmDynamika chart(&owner, 20, 10, 1, 0.1);
  chart.Setup(2, QString());
  EXPECT_GE(chart.pbWykres->minimumHeight(), owner.height());
}

}  // namespace
}  // namespace loadcat::wind

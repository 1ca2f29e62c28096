/*
 * Tests the material editing form, the window-free logic for its texts, and the dialog that picks
 * a substitute material. The fixture resets the shared section table and material list around a
 * test and turns message boxes into a list of strings. The logic tests read a material into a
 * state of texts, change the state and write it back. The window tests fill the edits and press
 * buttons instead, then look at the list. A rule runs through both: an edited material stays the
 * same object, because sections, profiles and substitutes point at it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"
#include "framecalc/sections/ui/material_choice.h"
#include "framecalc/sections/ui/material_form.h"
#include "framecalc/sections/ui/material_form_logic.h"
#include "framecalc/sections/ui/substitute_picker.h"
#include "platform/core/binary_stream.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::sections {
namespace {

// The message box presenter is global and the one installed here captures this, so TearDown has to
// put the previous one back before the fixture is destroyed.
struct MaterialDialogsTest : ::testing::Test {
  std::vector<std::string> messages;
  kernel::MessageBoxPresenter previous;

  void SetUp() override {
    // Sections are reset before materials, here and in TearDown, because sections and their
    // profiles hold plain pointers into the material list.
    ResetSectionTable();
    ResetMaterialState();
    previous = kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      // Recording the text and answering OK at once keeps a refused input from blocking the test
      // on a real box.
      messages.push_back(text);
      return kernel::kIdOk;
    });
  }
  void TearDown() override {
    kernel::SetMessageBoxPresenter(previous);
    ResetSectionTable();
    ResetMaterialState();
  }

  // S235 at index 0 (used by a plate section), a timber at index 1.
  static void TwoMaterials() {
    // The section added here is number 1 in the table, which is why the tests read
    // SectionTable().At(1), while materials are counted from 0.
    ASSERT_NE(testing::AddSteelPlateSection(200, 10), 0);
    auto wood = std::make_unique<TDrewno81Mat>();
    wood->FNumer = 7;
    wood->FNazwa = "Sosna K27";
    wood->FKlasa = "K27";
    wood->FE = 10000;
    // A value unlike zero or a round default, so a store that reset the field would show up in the
    // test of the reserved value.
    wood->FReserved81 = 12.75;
    MaterialList().Add(std::move(wood));
  }
};

TEST(MaterialChoiceTest, OwnersLineElseSecondElseOnly) {
  struct Case {
    std::vector<std::int32_t> numbers;
    std::int32_t current;
    int line;
  };
  const Case cases[] = {
      {{4, 9, 12}, 12, 2}, {{4, 9, 12}, 3, 1}, {{4, 9}, 4, 0}, {{4}, 3, 0}, {{4}, 4, 0}, {{}, 3, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(ChooseMaterialLine(c.numbers, c.current), c.line) << c.current;
}

// Changes steel to concrete and then to 1981 timber in place. A store that put a new object into
// the list would leave the section, the profile, the working copy and the substitute with a stale
// pointer, so addresses are compared as well as values.
TEST_F(MaterialDialogsTest, KindChangeKeepsTheVeryMaterial) {
  TwoMaterials();
  TMaterial* steel = MaterialList().GetMaterial(0);
  // Filled with steel-only values first; otherwise the later checks for 0 would pass even if the
  // change of kind cleared nothing.
  steel->FFd = {215, 205, 195, 185};
  steel->FRm = 360;
  MaterialSubstitutes().push_back({44, steel});
  // The working copy is a clone of the section, yet it has to point at the same material and not
  // at a copy of it.
  SectionTable().SetScratch(SectionTable().At(1).Clone());
  MaterialFormState state = LoadMaterialForm(*steel);
  EXPECT_EQ(state.Texts["ENazwa"], "S235");
  EXPECT_EQ(state.Texts["EE"], "210000");
  state.Kind = kRodzajBeton;
  state.Texts["EKlasaB"] = "B25";
  // The form takes a decimal comma, so "16,7" has to arrive as 16.7 in FFck.
  state.Texts["Efck"] = "16,7";
  TMaterial* now = StoreMaterialForm(MaterialList(), 0, state);

  // One object throughout: the list, the section, its profile, the working
  // copy and the chosen substitute all still hold it.
  EXPECT_EQ(now, steel);
  ASSERT_EQ(MaterialList().Count(), 2);
  EXPECT_EQ(MaterialList().GetMaterial(0), steel);
  const TPrzekroj& section = SectionTable().At(1);
  EXPECT_EQ(section.Material, steel);
  EXPECT_EQ(section.Profiles.front()->FMaterial, steel);
  EXPECT_EQ(SectionTable().Scratch()->Material, steel);
  ASSERT_EQ(MaterialSubstitutes().size(), 1U);
  EXPECT_EQ(MaterialSubstitutes().front().Material, steel);

  EXPECT_EQ(steel->FRodzaj, kRodzajBeton);
  // The number, the name and FE belong to no particular kind and are carried over, while FFd and
  // FRm go back to 0.
  EXPECT_EQ(steel->FNumer, 2);
  EXPECT_EQ(steel->FNazwa, "S235");
  EXPECT_EQ(steel->FE, 210000);
  EXPECT_EQ(steel->FKlasa, "B25");
  EXPECT_DOUBLE_EQ(steel->FFck, 16.7);
  // The steel values are gone and the record written is a concrete one.
  EXPECT_EQ(steel->FFd[0], 0);
  EXPECT_EQ(steel->FRm, 0);
  // Reference for the record: a real TBetonMat receives the common TMaterial part by assignment
  // through the base class, then writes itself. Equal bytes show that the converted object, which
  // was not created as a TBetonMat, writes the same record. The stream is one byte longer than
  // MaterialRecordSize gives for that kind.
  TBetonMat concrete;
  static_cast<TMaterial&>(concrete) = *steel;
  platform::BufferWriter written, expected;
  steel->WriteToStream(written);
  concrete.WriteToStream(expected);
  EXPECT_EQ(written.Data().size(), 1 + MaterialRecordSize(kRodzajBeton, kMaterialFileVersion));
  EXPECT_EQ(written.Data(), expected.Data());

  // Back to 1981 timber: an empty material of that kind, species included.
  state = LoadMaterialForm(*steel);
  // The state was loaded again after the first store, so it starts from the concrete values; FFck
  // at 0 afterwards shows that the second change of kind clears as the first one did.
  state.Kind = kRodzajDrewno81;
  state.Texts["EKlasaD81"] = "K27";
  state.Texts["EGatunekD"] = "Dąb";
  EXPECT_EQ(StoreMaterialForm(MaterialList(), 0, state), steel);
  EXPECT_EQ(steel->FRodzaj, kRodzajDrewno81);
  EXPECT_EQ(steel->FKlasa, "K27");
  EXPECT_EQ(steel->FGatunek, "Dąb");
  EXPECT_EQ(steel->FFck, 0);
}

TEST_F(MaterialDialogsTest, RequiredFieldsAndPageTexts) {
  TwoMaterials();
  // A complete steel state. The cases work on copies of it with one text cleared, so whatever is
  // reported comes from that text or from the page of the kind chosen.
  const MaterialFormState full = LoadMaterialForm(*MaterialList().GetMaterial(0));
  EXPECT_EQ(FirstEmptyField(full), nullptr);
  struct Case {
    const char* control;
    std::uint8_t kind;
    const char* expected;  // nullptr: nothing is missing
  };
  // Name, EE, ER, EAlfaT and EG must be filled; Eni and Efd0 may stay empty. A class counts only
  // on its own page, so an empty EKlasaB matters for concrete and not for steel. The last case
  // clears the species but gets EKlasaD81, because a state loaded from steel has no 1981 timber
  // class either.
  const Case cases[] = {
      {"ENazwa", kRodzajStal, "ENazwa"}, {"EE", kRodzajStal, "EE"},         {"ER", kRodzajStal, "ER"},
      {"EAlfaT", kRodzajStal, "EAlfaT"}, {"EG", kRodzajStal, "EG"},         {"Eni", kRodzajStal, nullptr},
      {"Efd0", kRodzajStal, nullptr},    {"EKlasaB", kRodzajBeton, "EKlasaB"}, {"EKlasaB", kRodzajStal, nullptr},
      {"EGatunekD", kRodzajDrewno81, "EKlasaD81"},
  };
  for (const auto& c : cases) {
    MaterialFormState s = full;
    s.Kind = c.kind;
    s.Texts[c.control].clear();
    const MaterialFormField* f = FirstEmptyField(s);
    if (c.expected == nullptr)
      EXPECT_EQ(f, nullptr) << c.control;
    else
      EXPECT_TRUE(f != nullptr && f->Control == c.expected) << c.control;
  }
  EXPECT_EQ(EmptyFieldMessage(*FindMaterialFormField("ENazwa")), "Pole \"Nazwa materiału\" nie może być puste.");
}

// The labels the form writes in the Symbol font ("n:", "eT:", "r:", "rk:")
// read as that font draws them, with their units.
TEST(MaterialFormLabels, SymbolFontLabelsAndTheirUnits) {
  const struct {
    const char* control;
    const char* label;
    const char* unit;
  } cases[] = {{"Eni", "ν:", ""}, {"EAlfaT", "εT:", "1/K"}, {"Ero", "ρ:", "kg/m³"}, {"EroK", "ρk:", "kg/m³"}};
  for (const auto& c : cases) {
    const MaterialFormField* f = FindMaterialFormField(c.control);
    // Fatal on purpose of the next two lines: an unknown control name gives a null pointer, which
    // they would dereference.
    ASSERT_NE(f, nullptr) << c.control;
    EXPECT_EQ(f->Label, c.label) << c.control;
    EXPECT_EQ(f->Unit, c.unit) << c.control;
  }
}

// Here the kind does not change, so nothing may be cleared: editing ERdm sets FRdm to 13 and the
// 12.75 put in by TwoMaterials has to survive the store.
TEST_F(MaterialDialogsTest, TimberOf1981KeepsItsReservedValue) {
  TwoMaterials();
  MaterialFormState s = LoadMaterialForm(*MaterialList().GetMaterial(1));
  EXPECT_EQ(s.Texts["EKlasaD81"], "K27");
  s.Texts["ERdm"] = "13";
  TMaterial* wood = StoreMaterialForm(MaterialList(), 1, s);
  EXPECT_EQ(wood, MaterialList().GetMaterial(1));
  EXPECT_EQ(wood->FRdm, 13);
  EXPECT_EQ(wood->FReserved81, 12.75);
}

// Walks one form through two refusals and one accepted OK. The message count grows across the
// steps, so it is 1 after the empty name and 2 after the missing concrete class.
TEST_F(MaterialDialogsTest, FormKeepsEmptyFieldsOpenAndStoresOnOk) {
  TwoMaterials();
  const TMaterial* steel = MaterialList().GetMaterial(0);
  TFormMater form;
  // The index is set before show(), here and in the other form tests; page and edits are read only
  // after that.
  form.MaterialIndex = 0;
  form.show();
  // show() returns before the window system has put the window up, so the screenshot has to wait
  // for the exposure.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.ActivePage(), kRodzajStal);
  EXPECT_TRUE(platform::testing::SaveScreenshot(&form, QStringLiteral("TFormMater")));

  // The user empties the name: the form stays open and says why.
  form.Edit(QStringLiteral("ENazwa"))->setText(QString());
  form.OKClick();
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_NE(messages[0].find("Nazwa materiału"), std::string::npos);
  // A refused OK must leave the list untouched: the name is still S235 although the edit is empty.
  EXPECT_EQ(MaterialList().GetMaterial(0)->FNazwa, "S235");

  // Concrete without its class: stays open as well.
  form.Edit(QStringLiteral("ENazwa"))->setText(QStringLiteral("C20/25"));
  // Choosing a kind turns the page but stores nothing yet. The page number equals the kind
  // constant.
  form.SelectKind(kRodzajBeton);
  EXPECT_EQ(form.ActivePage(), kRodzajBeton);
  EXPECT_TRUE(platform::testing::SaveScreenshot(&form, QStringLiteral("TFormMater_TSBeton")));
  form.OKClick();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(messages.size(), 2U);

  form.Edit(QStringLiteral("EKlasaB"))->setText(QStringLiteral("C20/25"));
  form.Edit(QStringLiteral("Efck"))->setText(QStringLiteral("20"));
  // A real click through the object name "OK" also proves that the button is connected, which the
  // direct calls of OKClick above do not.
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // The section and its profile still hold the material they held, and
  // see it as concrete.
  TMaterial* concrete = MaterialList().GetMaterial(0);
  EXPECT_EQ(concrete, steel);
  EXPECT_EQ(concrete->FRodzaj, kRodzajBeton);
  EXPECT_EQ(concrete->FNazwa, "C20/25");
  EXPECT_EQ(concrete->FKlasa, "C20/25");
  EXPECT_EQ(concrete->FFck, 20);
  const TPrzekroj& section = SectionTable().At(1);
  EXPECT_EQ(section.Material, steel);
  EXPECT_EQ(section.Profiles.front()->FMaterial, steel);
  EXPECT_EQ(section.Material->FRodzaj, kRodzajBeton);
}

// A typed text that is no number is refused in the suite's words.
TEST_F(MaterialDialogsTest, TextThatIsNoNumberIsRefusedInPolish) {
  TwoMaterials();
  TFormMater form;
  form.MaterialIndex = 0;
  form.show();
  QLineEdit* e = form.Edit(QStringLiteral("EE"));
  ASSERT_NE(e, nullptr);
  e->setText(QStringLiteral("abc"));
  // The number is checked when the edit loses focus. Sending the event by hand makes the test
  // independent of which window really has the focus.
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(e, &out);
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(messages[0], "Zły format liczby: 'abc'");
}

// No material value is below zero: a minus typed by mistake is refused
// with the range and the box shows 0.
TEST_F(MaterialDialogsTest, ANegativeMaterialValueIsBroughtToZero) {
  TwoMaterials();
  TFormMater form;
  form.MaterialIndex = 0;
  form.show();
  for (const char* control : {"EE", "ER", "Ero", "Efd0"}) {
    // Cleared for each control, so that exactly one message per edit can be required.
    messages.clear();
    QLineEdit* e = form.Edit(QString::fromUtf8(control));
    ASSERT_NE(e, nullptr) << control;
    e->setText(QStringLiteral("-210000"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(e, &out);
    ASSERT_EQ(messages.size(), 1U) << control;
    // rfind with position 0 is a test for a prefix: the lower bound 0 is checked and the upper
    // bound is left open.
    EXPECT_EQ(messages[0].rfind("Wartość poza zakresem <0;", 0), 0U) << messages[0];
    EXPECT_EQ(e->text(), QStringLiteral("0")) << control;
  }
}

TEST_F(MaterialDialogsTest, MaterialOfNoKindStoresTheCommonValues) {
  auto plain = CreateMaterial(kRodzajNieokreslony);
  plain->FNumer = 9;
  plain->FNazwa = "Inny";
  plain->FE = 1000;
  plain->FRo = 10;
  plain->FAlfaT = 1e-5;
  plain->FG = 400;
  MaterialList().Add(std::move(plain));
  TFormMater form;
  form.MaterialIndex = 0;
  form.show();
  EXPECT_EQ(form.ActivePage(), kRodzajNieokreslony);
  // Filling the common values is enough here, as this kind has no class of its own to ask for.
  EXPECT_TRUE(form.PageFilled());
  form.Edit(QStringLiteral("EE"))->setText(QStringLiteral("2000,5"));
  // The identifier is stored in 16 bits without a sign, so -1 wraps to 65536 - 1 = 65535, which is
  // 0xFFFF.
  form.Edit(QStringLiteral("EID16"))->setText(QStringLiteral("-1"));
  form.OKClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  const TMaterial& m = *MaterialList().GetMaterial(0);
  EXPECT_EQ(m.FE, 2000.5);
  EXPECT_EQ(m.FIDMater16, 0xFFFF);
  EXPECT_EQ(m.FNumer, 9);
  EXPECT_TRUE(messages.empty());
}

TEST_F(MaterialDialogsTest, ColourStaysWhenTheFormIsCancelled) {
  TwoMaterials();
  TFormMater form;
  form.MaterialIndex = 1;
  // Stands in for the colour dialog, which would otherwise block the test, and returns a fixed
  // colour.
  form.ChooseColor = [](std::uint32_t) { return std::optional<std::uint32_t>(0x00123456); };
  form.show();
  EXPECT_EQ(form.ActivePage(), kRodzajDrewno81);
  EXPECT_EQ(form.Edit(QStringLiteral("EGatunekD"))->text(), QStringLiteral("Sosna"));
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Kolor")), Qt::LeftButton);
  EXPECT_EQ(form.ShapeColor(), 0x00123456U);
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Anuluj")), Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Rejected);
  // Colours are kept per kind, outside the material, and take effect when chosen; Anuluj rejects
  // the form but does not bring the old colour back.
  EXPECT_EQ(MaterialColors()[kRodzajDrewno81], 0x00123456U);
}

TEST_F(MaterialDialogsTest, PickerChoosesOrCancels) {
  MaterialSubstituteQuery query;
  query.Wanted = "12  St3S";
  query.Entries = {"1\tStal\tS235", "2\tStal\tS355"};
  query.Selected = 0;
  for (const bool cancel : {false, true}) {
    // PickMaterialSubstitute blocks in its own event loop, so the clicks are queued before the
    // call and run once the dialog is up.
    QTimer::singleShot(0, [cancel] {
      auto* d = qobject_cast<TDialogZLista*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->ListBox->count(), 2);
      // The wanted name is shown in quotes with both of its spaces kept.
      EXPECT_TRUE(d->Label1->text().contains(QStringLiteral("\"12  St3S\"")));
      // Row 1 is selected in both runs and differs from the preset row 0. OK therefore has to
      // return 1, and Cancel has to return nothing even though a row was picked.
      d->ListBox->setCurrentRow(1);
      if (!cancel) {
        EXPECT_TRUE(platform::testing::SaveScreenshot(d, QStringLiteral("TDialogZLista")));
      }
      QTest::mouseClick(cancel ? d->CancelBtn : d->OKBtn, Qt::LeftButton);
    });
    const std::optional<int> choice = PickMaterialSubstitute(query);
    if (cancel)
      EXPECT_FALSE(choice.has_value());
    else
      EXPECT_EQ(choice, 1);
  }
}

}  // namespace
}  // namespace framecalc::sections

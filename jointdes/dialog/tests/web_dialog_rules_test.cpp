/*
 * Drives the input rules of the angle cleat and stiffener dialogs, and the functions that fill
 * their results, against a TableView that keeps item texts, selections and states in memory. A
 * test puts a connection into the fixture's node, calls Setup on the presenter, changes the view,
 * sends the matching command and compares the view with the connection's fields. Close comes last:
 * it reads the edits back, and only then does DataChanged show whether the connection changed. The
 * results tests run CalculateIn and VerifyIn before filling, because the rows are written from
 * what those two leave in the connection.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/sections/profile.h"
#include "jointdes/checks/angle_cleat.h"
#include "jointdes/checks/result_not_checked.h"
#include "jointdes/checks/stiffener.h"
#include "jointdes/checks/testing/table_view.h"
#include "jointdes/checks/testing/web_cases.h"
#include "jointdes/dialog/web_dialog_rules.h"

namespace jointdes::dialog {
namespace web_dialog_rules_test {

namespace fk = framecalc::kernel;
using checks::testing::TableView;
using checks::testing::WebCaseFixture;

// Beams on bar 1 and bar 2 of the node.
class WebDialogRules : public ::testing::Test, public WebCaseFixture {
 protected:
  WebDialogRules() {
    Beam(0, 11);
    Beam(180, 12);
  }

  // Types a text into an edit and leaves it.
  template <typename Presenter>
  static void Type(Presenter& p, TableView& view, int id, const std::string& text) {
    // The text has to be in the view before the command, which carries only the item and the code;
    // losing the focus is what makes the presenter read it.
    view.Texts[id] = text;
    p.Command(id, kCodeKillFocus);
  }
  template <typename Presenter>
  static void Choose(Presenter& p, TableView& view, int id, int index) {
    // Select only moves the row, so the change of selection is sent separately, as a real combo
    // would notify it.
    view.Select(id, index);
    p.Command(id, kCodeSelChange);
  }

};

TEST_F(WebDialogRules, CleatSetupFillsTheListsFromTheCatalogues) {
  checks::TPolaczNKat& c = Cleat();
  TableView view(&c, &context);
  TDialogNKatPresenter p(view, c);
  p.Setup();
  EXPECT_TRUE(view.Checked(101));
  // Catalogue names keep the blanks that pad them, so the expected texts need them too.
  EXPECT_EQ(view.Names(105), (std::vector<std::string>{"240           ", "260           "}));
  EXPECT_EQ(view.Text(105), "260           ");
  EXPECT_EQ(view.Text(111), "80x80x8       ");
  EXPECT_EQ(view.Names(401), (std::vector<std::string>{"M10", "M12", "M16", "M20", "M24", "M30"}));
  EXPECT_EQ(view.Text(401), "M16");
  EXPECT_EQ(view.Names(402).front(), "3.6");
  EXPECT_EQ(view.Names(402).back(), "12.9");
  EXPECT_EQ(view.Names(501), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(view.Texts[112], "160");
  EXPECT_EQ(view.Texts[521], "0,20");
  // Equal legs: "Obrócony" off and disabled; bolted: 203 on, weld size off.
  EXPECT_FALSE(view.Checked(120));
  EXPECT_FALSE(view.IsEnabled(120));
  EXPECT_TRUE(view.IsEnabled(203));
  EXPECT_FALSE(view.IsEnabled(132));
  // Item 521 opens for categories B and C only, so it is disabled here although it already shows
  // 0,20.
  EXPECT_FALSE(view.IsEnabled(521));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(WebDialogRules, TheCategoryForcesTheBoltClass) {
  struct Case {
    // Class indexes count from one: 2 is 4.6, 7 is 6.8 and 8 is 8.8.
    int classIndex;  // before
    int category;
    int expected;
  };
  // A preloaded category (B, C) needs 8.8 or stronger, A at most 6.8.
  const Case cases[] = {{2, 1, 8}, {2, 2, 8}, {9, 1, 9}, {10, 2, 10}, {8, 0, 7}, {10, 0, 7}, {2, 0, 2}, {7, 0, 7}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.classIndex) + " " + std::to_string(k.category));
    // Drops the cleat of the previous case, so each case has a fresh one; references to the old
    // connection end with its iteration.
    Node.Header.Connections.clear();
    checks::TPolaczNKat& c = Cleat();
    c.BoltClassIndex = k.classIndex;
    TableView view(&c, &context);
    TDialogNKatPresenter p(view, c);
    p.Setup();
    Choose(p, view, 501, k.category);
    EXPECT_EQ(c.BoltClassIndex, k.expected);
    // The list counts its rows from zero and the field from one, so class 8 stands on row 7.
    EXPECT_EQ(view.Selection(402), k.expected - 1);
    EXPECT_EQ(view.Checked(510), k.category != 0);
    EXPECT_EQ(view.IsEnabled(521), k.category != 0);
    // The verdict follows the pair: 874 only where class and category clash.
    EXPECT_NE(c.Status, 874);
  }
}

TEST_F(WebDialogRules, TurningAnUnequalAngleSwapsItsLegsAndBack) {
  checks::TPolaczNKat& c = Cleat();
  TableView view(&c, &context);
  TDialogNKatPresenter p(view, c);
  p.Setup();
  Choose(p, view, 111, 4);  // 100x60x8
  EXPECT_EQ(c.B1(), 100);
  EXPECT_EQ(c.B2(), 60);
  EXPECT_TRUE(view.IsEnabled(120));
  EXPECT_FALSE(view.Checked(120));
  // Check sets the box without a click, so the command after it is what swaps the legs.
  view.Check(120, true);
  p.Command(120, kCodeClicked);
  EXPECT_EQ(c.B1(), 60);
  EXPECT_EQ(c.B2(), 100);
  // Chosen again while turned: stored turned against the catalogue.
  Choose(p, view, 111, 4);
  // The catalogue record says 100x60, so picking it with the box still checked has to swap the
  // legs once more to give 60 and 100.
  EXPECT_EQ(c.B1(), 60);
  EXPECT_EQ(c.B2(), 100);
  EXPECT_TRUE(view.Checked(120));
  view.Check(120, false);
  p.Command(120, kCodeClicked);
  EXPECT_EQ(c.B1(), 100);
  EXPECT_EQ(c.B2(), 60);
  // An equal angle: the box is disabled.
  Choose(p, view, 111, 0);
  EXPECT_FALSE(view.IsEnabled(120));

  // A turned angle opens turned: the list loads the catalogue's order and
  // the dialog turns it back.
  Choose(p, view, 111, 4);
  view.Check(120, true);
  p.Command(120, kCodeClicked);
  // A second view and presenter on the same connection stand for opening the dialog again; the
  // turned state can only come from the connection.
  TableView again(&c);
  TDialogNKatPresenter q(again, c);
  q.Setup();
  EXPECT_TRUE(again.Checked(120));
  EXPECT_EQ(c.B1(), 60);
  EXPECT_EQ(c.B2(), 100);
}

TEST_F(WebDialogRules, WeldedCleatsAndTheReadBackOnClosing) {
  checks::TPolaczNKat& c = Cleat();
  TableView view(&c, &context);
  TDialogNKatPresenter p(view, c);
  p.Setup();
  view.Check(130, true);
  p.Command(130, kCodeClicked);
  EXPECT_EQ(c.CleatsWelded, 1);
  EXPECT_FALSE(view.IsEnabled(203));
  for (const int id : {131, 132, 133}) EXPECT_TRUE(view.IsEnabled(id));
  Type(p, view, 132, "4,6");
  // Leaving the edit keeps the fraction, while closing ends with the whole number 5, as checked
  // further down.
  EXPECT_EQ(c.WeldSize, 4.6);
  // Negative sizes and counts by their absolute value, on leaving the edit
  // and on closing alike.
  Type(p, view, 201, "-3");
  EXPECT_EQ(c.BoltsPerRow, 3);
  // These two texts are set without a focus command, so only the read-back in Close can bring them
  // into the connection.
  view.Texts[204] = "-2";
  view.Texts[202] = "-65";
  // The weld and bolt edits have already changed the connection, yet no change is reported before
  // Close.
  EXPECT_EQ(view.DataChanged, 0);
  p.Close();
  EXPECT_EQ(c.WeldSize, 5);
  EXPECT_EQ(c.BoltsPerRow, 3);
  EXPECT_EQ(c.BeamRows, 2);
  EXPECT_EQ(c.BoltPitch, 65);
  EXPECT_EQ(view.DataChanged, 1);
}

TEST_F(WebDialogRules, ClosingUnchangedSendsNothing) {
  checks::TPolaczNKat& c = Cleat();
  TableView view(&c, &context);
  TDialogNKatPresenter p(view, c);
  p.Setup();
  // Typing the pitch runs the whole edit path, so this shows that a command alone does not count
  // as a change.
  Type(p, view, 202, "70");
  p.Close();
  EXPECT_EQ(view.DataChanged, 0);

  checks::TPolaczNZeb& z = Stiffener(2);
  TableView zView(&z);
  TDialogNZebPresenter q(zView, z);
  q.Setup();
  q.Close();
  EXPECT_EQ(zView.DataChanged, 0);
}

// The stiffener makes the node's girder the welded "HKS- 300- 1".
TEST_F(WebDialogRules, ReplacingTheGirderChangesItForTheNodesOtherWebConnection) {
  // The cleat and the stiffener sit in one node and share its girder, so a girder chosen in one
  // dialog must reach the other connection.
  checks::TPolaczNKat& c = Cleat(1);
  checks::TPolaczNZeb& z = Stiffener(2);
  TableView view(&c, &context);
  TDialogNKatPresenter p(view, c);
  p.Setup();
  EXPECT_TRUE(view.Checked(102));
  EXPECT_EQ(view.Names(105), std::vector<std::string>{"HKS- 300- 1   "});
  // A shape button: the first entry of that shape's catalogue, for both.
  view.Check(101, true);
  p.Command(101, kCodeClicked);
  EXPECT_EQ(checks::NodeGirder(context).FKsztalt, 'I');
  EXPECT_EQ(view.Text(105), "240           ");
  EXPECT_EQ(checks::NodeGirder(context).Fh, 240);
  // Offset is a computed field of each connection, so it follows the girder only after a new
  // calculation: 8 + 8.7 / 2 = 12.35.
  z.CalculateIn(context);
  EXPECT_NEAR(z.Offset, 8 + 8.7 / 2, 1e-9);  // g_b + g_g / 2 of the new girder
  Choose(p, view, 105, 1);
  EXPECT_EQ(checks::NodeGirder(context).Fh, 260);
  // The 260 section has a 9.0 web, so the cleat's offset becomes 8 + 4.5 = 12.5.
  c.CalculateIn(context);
  EXPECT_EQ(c.Offset, 8 + 9.0 / 2);
  p.Close();
  EXPECT_EQ(view.DataChanged, 1);
  // The stiffener dialog lists the same girder.
  TableView zView(&z);
  TDialogNZebPresenter q(zView, z);
  q.Setup();
  EXPECT_EQ(zView.Text(105), "260           ");
}

TEST_F(WebDialogRules, AMissingCatalogueIsToldAndTheDialogStays) {
  checks::TPolaczNKat& c = Cleat(1);
  Stiffener(2);
  // Kept to show that a failed catalogue read leaves the angle's legs as they were.
  const double b1 = c.B1();
  // Removed before Setup, so that filling the angle list is what fails.
  std::filesystem::remove(folder / "L.kat");
  TableView view(&c, &context);
  TDialogNKatPresenter p(view, c);
  p.Setup();
  EXPECT_EQ(boxes, std::vector<std::string>{"Brak zbioru: L.kat"});
  EXPECT_EQ(icons, std::vector<unsigned>{fk::kMbIconError});
  EXPECT_TRUE(view.Names(111).empty());
  EXPECT_EQ(c.B1(), b1);
  // Choosing a girder without its catalogue: told, the girder and its list unchanged.
  std::filesystem::remove(folder / "S.kat");
  // Row 0 is the girder already in the node, but choosing it still has to read S.kat, which gives
  // the second message.
  Choose(p, view, 105, 0);
  EXPECT_EQ(boxes.size(), 2U);
  EXPECT_EQ(boxes.back(), "Brak zbioru: S.kat");
  EXPECT_EQ(checks::NodeGirder(context).Fh, 300);
  // The single entry is the welded girder listed by Setup while S.kat was still there.
  EXPECT_EQ(view.Names(105).size(), 1U);
  p.Close();
  EXPECT_EQ(Node.Header.Connections.size(), 2U);
  EXPECT_EQ(c.Kind, checks::kKindAngleCleat);

  // The stiffener was added after the cleat, so it is the second connection of the node.
  checks::TPolaczNZeb& z = static_cast<checks::TPolaczNZeb&>(*Node.Header.Connections[1]);
  TableView zView(&z);
  TDialogNZebPresenter q(zView, z);
  q.Setup();
  EXPECT_EQ(boxes.back(), "Brak zbioru: S.kat");
  // Unlike the cleat's dialog above, this one opens with the file already gone, so there is no
  // earlier list to keep.
  EXPECT_TRUE(zView.Names(105).empty());
  q.Close();
  EXPECT_EQ(z.Kind, checks::kKindStiffener);
}

TEST_F(WebDialogRules, StiffenerEditsAndTheReadBackOnClosing) {
  checks::TPolaczNZeb& z = Stiffener();
  TableView view(&z, &context);
  TDialogNZebPresenter p(view, z);
  p.Setup();
  EXPECT_EQ(view.Texts[112], "10");
  EXPECT_EQ(view.Texts[203], "40");
  // B with 4.6: the list moves to 8.8, the field waits for a pick or closing.
  Choose(p, view, 501, 1);
  EXPECT_EQ(view.Selection(402), 7);
  // Row 7 is shown while the field still holds 4.6, and that stored class clashing with category B
  // gives status 874.
  EXPECT_EQ(z.BoltClassIndex, 2);
  EXPECT_EQ(z.Status, 874);
  EXPECT_TRUE(view.Checked(510));
  EXPECT_TRUE(view.IsEnabled(521));
  Choose(p, view, 501, 0);
  // Back in category A the list drops to row 6, which is 6.8, the strongest class A allows.
  EXPECT_EQ(view.Selection(402), 6);
  Choose(p, view, 501, 1);
  // "-40" is 40 on leaving the edit and on closing.
  Type(p, view, 203, "-40");
  EXPECT_EQ(z.RowSpacing, 40);
  Type(p, view, 112, "12,6");
  // The thickness is rounded to a whole number on leaving the edit, so 12,6 becomes 13.
  EXPECT_EQ(z.StiffenerThickness, 13);
  Type(p, view, 201, "-3");
  EXPECT_EQ(z.BoltsPerRow, 3);
  // Set without leaving the edit: Close has to drop the sign and round by itself, again giving 13.
  view.Texts[112] = "-12,6";
  p.Close();
  EXPECT_EQ(z.RowSpacing, 40);
  EXPECT_EQ(z.StiffenerThickness, 13);
  // Close takes the class from the list, where row 7 means index 8, and so ends the wait noted
  // above.
  EXPECT_EQ(z.BoltClassIndex, 8);
  EXPECT_EQ(z.Category, 1);
  EXPECT_EQ(view.DataChanged, 1);
}

TEST_F(WebDialogRules, ComparisonsAndTheirColours) {
  struct Case {
    double value, limit;
    const char* text;
    bool blue;
  };
  const Case cases[] = {{10, 20, "10,00 < 20,00", true},
                        {20, 20, "20,00 > 20,00", false},
                        {20 - 5e-6, 20, "20,00 > 20,00", false},  // equal within 1e-5
                        {20 - 2e-5, 20, "20,00 < 20,00", true},
                        {30, 20, "30,00 > 20,00", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    const std::string text = ComparisonText(k.value, k.limit, 2);
    EXPECT_EQ(text, k.text);
    platform::Color colour = 0;
    // The colour is chosen from the finished text and not from the numbers, so "20,00 < 20,00" is
    // blue although both sides read the same.
    ASSERT_TRUE(ResultColour(411, text, colour));
    EXPECT_EQ(colour, k.blue ? platform::RGB(0, 0, 192) : platform::RGB(255, 0, 0));
  }
  platform::Color untouched = 7;
  // Item 400 gets no result colour: the function returns false and leaves the caller's value
  // alone.
  EXPECT_FALSE(ResultColour(400, "1 < 2", untouched));
  EXPECT_EQ(untouched, 7U);
}

TEST_F(WebDialogRules, StiffenerResultsRowsByCategoryAndPlaceholders) {
  checks::TPolaczNZeb& z = Stiffener();
  z.BoltClassIndex = 8;
  {
    TableView view;
    FillNZebResults(view, z, 2);  // never verified
    // Looks the item up with count, because indexing the map would create the entry it asks about.
    EXPECT_EQ(view.Texts.count(101), 0U);
    EXPECT_EQ(view.Texts.count(413), 0U);
  }
  z.CalculateIn(context);
  (void)z.VerifyIn(context);
  ASSERT_GT(z.BoltCount, 0);
  for (const int category : {0, 1, 2}) {
    SCOPED_TRACE(category);
    z.Category = static_cast<std::uint8_t>(category);
    // The category alters the checks, so the results are calculated and verified again before each
    // fill.
    z.CalculateIn(context);
    (void)z.VerifyIn(context);
    TableView view;
    FillNZebResults(view, z, 2);
    EXPECT_EQ(view.IsShown(414), category == 1);
    EXPECT_EQ(view.IsShown(224), category == 1);
    EXPECT_EQ(view.Texts[101], "800");
    // The connection stores the square of the force, hence the root before scaling.
    const double f = std::sqrt(z.MaxUnitForceSq) * 50;
    // Category C is limited by slip alone, A and B by the smaller of bearing and shear resistance.
    const double limit = category == 2 ? z.SlipResistance : std::min(z.BearingResistance, z.ShearResistance);
    EXPECT_EQ(view.Texts[413], ComparisonText(f, limit, 2));
    if (category == 2) {
      EXPECT_EQ(view.Texts[223], "=S\u017Ds'");
    }
  }
}

TEST_F(WebDialogRules, CleatResultsLabelsAndRowsByCategoryAndWelding) {
  checks::TPolaczNKat& c = Cleat();
  c.BoltClassIndex = 8;
  c.Category = 2;
  c.CalculateIn(context);
  (void)c.VerifyIn(context);
  TableView view;
  // The labels start in items 222 and 224; after the fill for category C the same texts must stand
  // in 221 and 223.
  view.Texts[222] = "=S\u017Ds";
  view.Texts[224] = "=S\u017Ds'";
  FillNKatResults(view, c, 2);
  EXPECT_EQ(view.Texts[221], "=S\u017Ds");
  EXPECT_EQ(view.Texts[223], "=S\u017Ds'");
  EXPECT_FALSE(view.IsShown(412));
  EXPECT_EQ(view.Texts.count(413), 1U);
  // A bolted cleat gets the bolt row 413 and no weld row 351; the welded case below expects the
  // reverse.
  EXPECT_EQ(view.Texts.count(351), 0U);

  c.Category = 1;
  c.CleatsWelded = 1;
  c.WeldSize = 5;
  c.CalculateIn(context);
  (void)c.VerifyIn(context);
  TableView welded;
  FillNKatResults(welded, c, 2);
  EXPECT_TRUE(welded.IsShown(412));
  EXPECT_EQ(welded.Texts.count(413), 0U);
  EXPECT_EQ(welded.Texts.count(311), 0U);
  EXPECT_EQ(welded.Texts.count(430), 1U);
  EXPECT_EQ(welded.Texts[351], fk::FloatToText(8, 2, c.WeldArea * 0.01));
  EXPECT_NE(welded.Texts[430].find(" < "), std::string::npos);
}

TEST_F(WebDialogRules, CleatWeldLinesWithoutAWeldThroatSayNotChecked) {
  checks::TPolaczNKat& c = Cleat();
  c.CleatsWelded = 1;
  // A zero weld size leaves no throat to divide the force by, so the weld lines can hold no
  // comparison.
  c.WeldSize = 0;
  c.CalculateIn(context);
  (void)c.VerifyIn(context);
  ASSERT_NE(c.Status, 0);  // the check fails the welds
  TableView view;
  FillNKatResults(view, c, 2);
  for (const int id : {430, 431}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(view.Texts[id], checks::kResultNotCheckedText);
    platform::Color colour = 0;
    // The placeholder has to come out red, so that an unchecked weld is not taken for a passed
    // one.
    ASSERT_TRUE(ResultColour(id, view.Texts[id], colour));
    EXPECT_EQ(colour, platform::RGB(255, 0, 0));
  }
}

}  // namespace web_dialog_rules_test
}  // namespace jointdes::dialog

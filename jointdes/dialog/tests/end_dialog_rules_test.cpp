// The end connections' dialog rules without widgets: the input dialogs'
// handlers and read-back over a table of items, the bolt-row grid and the
// result lines.
#include "jointdes/dialog/end_dialog_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framecalc/kernel/float_text.h"
#include "jointdes/checks/testing/end_fixtures.h"

namespace jointdes::dialog {
namespace {

using checks::testing::EndNodeFixture;
using checks::testing::FlatBarSection;

// Drives WeldedEndInputRules and BoltedEndInputRules over an item table and compares the
// connection's fields, the item texts and the counted requests. A test builds bars and a
// connection through the node fixture, creates a table with the ids of the wanted template, calls
// Setup and sends edits through Type, Click or Select. Close comes last: it reads the boxes back
// and tells whether the data differ from those at opening. The bolt grid and the result lines are
// worked out straight from the connection, without Setup. Whole formats a length with no decimals,
// the way the boxes show it.
std::string Whole(double v) { return framecalc::kernel::FloatToText(8, 0, v); }

// The items of a template as a table; counts what the rules ask the dialog to do.
class ItemTable final : public KindDialogItems {
 public:
  struct Item {
    std::string text;
    bool checked = false;
    bool enabled = true;
    std::vector<std::pair<std::string, std::intptr_t>> list;
    int selection = -1;
  };
  // The ids given here decide which controls exist. The setters below ignore other ids, so the
  // rules can address a control that a template lacks without creating it, and HasItem keeps
  // telling the truth.
  explicit ItemTable(std::initializer_list<int> ids) {
    for (int id : ids) items[id];
  }
  bool HasItem(int id) const override { return items.contains(id); }
  std::string ItemText(int id) const override { return HasItem(id) ? items.at(id).text : std::string(); }
  void SetItemText(int id, const std::string& text) override {
    if (HasItem(id)) items[id].text = text;
  }
  bool IsItemChecked(int id) const override { return HasItem(id) && items.at(id).checked; }
  void CheckItem(int id, bool checked) override {
    if (HasItem(id)) items[id].checked = checked;
  }
  void EnableItem(int id, bool enable) override {
    if (HasItem(id)) items[id].enabled = enable;
  }
  void ClearItemList(int id) override {
    if (HasItem(id)) items[id].list.clear();
  }
  void AddItem(int id, const std::string& text, std::intptr_t data) override {
    if (HasItem(id)) items[id].list.emplace_back(text, data);
  }
  int ItemSelection(int id) const override { return HasItem(id) ? items.at(id).selection : -1; }
  void SetItemSelection(int id, int index) override {
    if (HasItem(id)) items[id].selection = index;
  }
  // An absent item gives 0, but an index outside the list of an existing item throws and fails the
  // test.
  std::intptr_t ItemData(int id, int index) const override {
    return HasItem(id) ? items.at(id).list.at(static_cast<std::size_t>(index)).second : 0;
  }
  // Separate counters, because the tests tell a mere recalculation from a repaint and from a refit
  // of the sketch.
  void Recalculate() override { ++recalculations; }
  void ZoomFit() override { ++fits; }
  void Repaint() override { ++repaints; }
  void FillBoltGrid() override { ++gridFills; }
  void PostChanged() override { ++notices; }

  // Types a text and leaves the box.
  void Type(EndInputRules& rules, int id, const std::string& text) {
    // Written through operator[], past the guards of the overrides, so an id missing from the
    // table is created here. Click and Select do the same.
    items[id].text = text;
    rules.Command(id, kNotifyKillFocus);
  }
  // The tick is flipped before the notification, since the rules read the new state from the
  // table. For a push button the tick has no meaning and just the notification counts.
  void Click(EndInputRules& rules, int id) {
    items[id].checked = !items[id].checked;
    rules.Command(id, kNotifyClicked);
  }
  void Select(EndInputRules& rules, int id, int index) {
    items[id].selection = index;
    rules.Command(id, kNotifySelChange);
  }

  std::map<int, Item> items;
  int recalculations = 0, fits = 0, repaints = 0, gridFills = 0, notices = 0;
};

// Items of template 10100 (without the plate) and 10101 (with it, no ribs).
ItemTable WeldedItems(bool bisector) {
  ItemTable t{301, 302, 303, 311, 312, 313, 331, 332, 341, 342, 420, 421, 422};
  if (bisector) {
    // The plate items and the rib items 321 to 323 exclude each other in the welded templates, so
    // the rules see one group or the other.
    for (int id : {100, 101, 102, 103, 104, 105, 106, 110}) t.items[id];
  } else {
    for (int id : {321, 322, 323}) t.items[id];
  }
  return t;
}

ItemTable BoltedItems() {
  ItemTable t = WeldedItems(true);
  // The bolted template has the plate and the ribs at once, so the rib items left out by
  // WeldedItems(true) are added back.
  for (int id : {321, 322, 323, 201, 202, 203, 211, 401, 402, 501, 510, 511, 512, 520, 521}) t.items[id];
  return t;
}

// All bars share one flat bar section, registered once in the constructor; the tests that need
// other bars add them with the same section.
class EndDialogRulesTest : public ::testing::Test, public EndNodeFixture {
 protected:
  EndDialogRulesTest() { section = AddSection(FlatBarSection(100, 200)); }

  // A bar leaving the node (startsHere) or arriving at it, on a second bar.
  template <typename Kind>
  Kind& Connection(std::uint8_t kind, bool startsHere = false) {
    AddBar(0, 11, startsHere, section, section);
    AddBar(-90, 12, true, section, section);
    // The 1 is the position of the first bar added, not the 11 passed to AddBar. The bars must
    // exist before the connection is placed and bound.
    Kind& c = Add<Kind>(1, kind);
    c.ForcesGiven = 1;
    c.BindToBar();
    return c;
  }

  int section = 0;
};

TEST_F(EndDialogRulesTest, TheProjectionRuleRaisesTheProjectionOnlyAndEditsAreAbsolute) {
  auto& c = Connection<checks::TPolaczDSpaw>(checks::kKindWeldedEnd);
  c.Bisector = 1;
  c.Stiff1Flange.A = 12;
  // Lower than the rule allows, so typing c must raise it. With c = 50 and the 12 set above, the
  // new h1 is 72, which leaves 10 beyond the two.
  c.PlateH1 = 20;
  ItemTable t = WeldedItems(true);
  WeldedEndInputRules rules(c, t);
  rules.Setup();
  t.Type(rules, 302, "50");
  EXPECT_EQ(c.Stiff1C(), 50);
  EXPECT_EQ(c.PlateH1, 72);
  EXPECT_EQ(t.items[101].text, "72");
  EXPECT_EQ(t.items[103].text, Whole(OverallPlateHeight(c)));
  // Lowering h1 afterwards is accepted; the rule runs only after c and tf.
  t.Type(rules, 101, "5");
  EXPECT_EQ(c.PlateH1, 5);
  // Item 303 is not one of the inputs of the rule, so h1 stays at 5 even though the rule would ask
  // for 72.
  t.Type(rules, 303, "200");
  EXPECT_EQ(c.PlateH1, 5);
  // A negative number is taken as its size, a word as 0.
  t.Type(rules, 301, "-15");
  EXPECT_EQ(c.Stiff1T(), 15);
  t.Type(rules, 311, "abc");
  EXPECT_EQ(c.Stiff2T(), 0);
}

TEST_F(EndDialogRulesTest, OnlyGeometricEditsRefitTheSketch) {
  auto& c = Connection<checks::TPolaczDSpaw>(checks::kKindWeldedEnd);
  ItemTable t = WeldedItems(false);
  WeldedEndInputRules rules(c, t);
  rules.Setup();
  // A rib thickness changes the numbers but not the extent of the sketch: one recalculation and no
  // refit. Item 301 below does cause a refit, and retyping the same value causes neither.
  t.Type(rules, 321, "8");
  EXPECT_EQ(c.RibT1(), 8);
  EXPECT_EQ(t.recalculations, 1);
  EXPECT_EQ(t.fits, 0);
  t.Type(rules, 321, "8");  // unchanged: nothing
  EXPECT_EQ(t.recalculations, 1);
  t.Type(rules, 301, "10");
  EXPECT_EQ(t.fits, 1);
  t.Type(rules, 301, "10");
  EXPECT_EQ(t.fits, 1);
}

TEST_F(EndDialogRulesTest, ZeroDecimalFieldsAreReadBackOnClosing) {
  auto& c = Connection<checks::TPolaczDSpaw>(checks::kKindWeldedEnd);
  c.Bisector = 1;
  // Shown as 13 because the box has no decimals. Close reads that text back, so the stored value
  // becomes 13 and counts as a change although nobody typed anything.
  c.PlateH1 = 12.6;
  ItemTable t = WeldedItems(true);
  WeldedEndInputRules rules(c, t);
  rules.Setup();
  EXPECT_EQ(t.items[101].text, "13");
  EXPECT_TRUE(rules.Close());
  EXPECT_EQ(c.PlateH1, 13);
  EXPECT_EQ(t.notices, 1);
}

TEST_F(EndDialogRulesTest, ClosingClearsIncompletePlatesAndTheRibsOfTheBisector) {
  auto& c = Connection<checks::TPolaczDSpaw>(checks::kKindWeldedEnd);
  c.Bisector = 1;
  // Gives the connection rib values although the template with the plate has no rib boxes. Nothing
  // on the screen could clear them, so Close has to.
  c.KindValues = {8, 8};
  ItemTable t = WeldedItems(true);
  WeldedEndInputRules rules(c, t);
  rules.Setup();
  t.items[301].text = "10";
  // One missing dimension makes the plate incomplete. Thickness 10 and width 200 are dropped
  // together with it, so no half-defined plate stays in the connection.
  t.items[302].text = "0";
  t.items[303].text = "200";
  t.items[331].text = "0";
  t.items[332].text = "150";
  rules.Close();
  EXPECT_EQ(c.Stiff1T(), 0);
  EXPECT_EQ(c.Stiff1L(), 0);
  EXPECT_EQ(c.Stiff1Bf(), 0);
  EXPECT_EQ(c.RibT1(), 0);
  EXPECT_EQ(c.RibT2(), 0);
  EXPECT_EQ(c.RibWeld, 0);
}

TEST_F(EndDialogRulesTest, TheS1BoxEditsTheLeftProjectionOfTheSketch) {
  AddBar(0, 11, false, section, section);
  AddBar(180, 12, true, section, section);
  AddBar(-90, 13, true, section, section);
  for (const bool startsHere : {false, true}) {
    // The bar is chosen to match the flag: the first bar arrives at the node and the second one
    // leaves it. The connection's left side in the sketch therefore changes between the two
    // rounds.
    auto& c = Add<checks::TPolaczDSpaw>(startsHere ? 2 : 1, checks::kKindWeldedEnd);
    c.BindToBar();
    c.Bisector = 1;
    c.PlateS1 = 30;
    c.PlateS2 = 40;
    ItemTable t = WeldedItems(true);
    WeldedEndInputRules rules(c, t);
    rules.Setup();
    // Box 104 shows the projection on the left of the sketch, which is PlateS1 for an arriving bar
    // and PlateS2 for a leaving one. The typed 55 must go back to the same field it was read from.
    EXPECT_EQ(t.items[104].text, startsHere ? "40" : "30") << startsHere;
    t.Type(rules, 104, "55");
    EXPECT_EQ(startsHere ? c.PlateS2 : c.PlateS1, 55) << startsHere;
    EXPECT_EQ(t.items[106].text, Whole(OverallPlateWidth(c)));
  }
}

TEST_F(EndDialogRulesTest, ProportionalWeldsShowTheRatioAndKeepTheSize) {
  auto& c = Connection<checks::TPolaczDSpaw>(checks::kKindWeldedEnd);
  c.WeldSize = 5;
  c.WeldRatio = 0.7;
  ItemTable t = WeldedItems(false);
  WeldedEndInputRules rules(c, t);
  rules.Setup();
  EXPECT_EQ(t.items[420].text, "5");
  EXPECT_FALSE(t.items[422].checked);
  // One box serves two fields. Ticking shows the ratio 0.7 with the unit t, unticking brings back
  // the size 5 with mm; neither value is converted or lost on the way.
  t.Click(rules, 422);
  EXPECT_EQ(c.WeldInMm, 0);
  EXPECT_EQ(t.items[420].text, "0,70");
  EXPECT_EQ(t.items[421].text, "t");
  t.Click(rules, 422);
  EXPECT_EQ(t.items[420].text, "5");
  EXPECT_EQ(t.items[421].text, "mm");
}

TEST_F(EndDialogRulesTest, TheChangeNoticeIsPostedOnlyForChangedData) {
  auto& c = Connection<checks::TPolaczDSpaw>(checks::kKindWeldedEnd);
  // A complete plate in whole numbers: Close has nothing to clear and nothing to round, so any
  // change it reports must come from the edits.
  c.Stiff1 = {checks::Real48Value(10), checks::Real48Value(50), checks::Real48Value(200)};
  {
    ItemTable t = WeldedItems(false);
    WeldedEndInputRules rules(c, t);
    rules.Setup();
    EXPECT_FALSE(rules.Close());
    EXPECT_EQ(t.notices, 0);
  }
  {
    // Changed and changed back: nothing to tell.
    ItemTable t = WeldedItems(false);
    WeldedEndInputRules rules(c, t);
    rules.Setup();
    t.Type(rules, 303, "250");
    // Close compares the final data with those at opening, so an edit that was taken back leaves
    // nothing to report.
    t.Type(rules, 303, "200");
    EXPECT_FALSE(rules.Close());
  }
  ItemTable t = WeldedItems(false);
  WeldedEndInputRules rules(c, t);
  rules.Setup();
  t.Type(rules, 303, "250");
  EXPECT_TRUE(rules.Close());
  EXPECT_EQ(t.notices, 1);
}

// ---- the bolted end plate ----

TEST_F(EndDialogRulesTest, BoltSizesGiveTheirHoles) {
  auto& c = Connection<checks::TPolaczDSrub>(checks::kKindBoltedEnd);
  ItemTable t = BoltedItems();
  BoltedEndInputRules rules(c, context, t);
  rules.Setup();
  ASSERT_EQ(t.items[401].list.size(), 6U);
  EXPECT_EQ(t.items[401].list[3].first, "M20*");
  EXPECT_EQ(t.items[402].list[8].first, "10.9");
  // Rows count from 0, so 1 is the second size. The starred M20 in row 3 is checked by its text
  // and left out here. The four selections account for the four repaints expected below.
  for (const auto& [index, hole] : {std::pair{1, 13.0}, {2, 18.0}, {4, 26.0}, {5, 33.0}}) {
    t.Select(rules, 401, index);
    EXPECT_EQ(c.HoleDiameter, hole) << index;
  }
  EXPECT_EQ(t.fits, 0);  // repainted, not refitted
  EXPECT_EQ(t.repaints, 4);
}

TEST_F(EndDialogRulesTest, PreloadingForcesTheClassAndCategoriesLockIt) {
  auto& c = Connection<checks::TPolaczDSrub>(checks::kKindBoltedEnd);
  c.Preloaded = 1;
  c.BoltClassIndex = 9;  // 10.9
  ItemTable t = BoltedItems();
  BoltedEndInputRules rules(c, context, t);
  rules.Setup();
  // Unticking the preload moves the class from 9 down to 7, ticking it again lifts the 5.6 chosen
  // in between up to 8. The stored class is one more than the list row, hence the selections 6 and
  // 7.
  t.Click(rules, 510);
  EXPECT_EQ(c.Preloaded, 0);
  EXPECT_EQ(c.BoltClassIndex, 7);  // 6.8
  EXPECT_EQ(t.items[402].selection, 6);
  t.Select(rules, 402, 3);  // 5.6
  t.Click(rules, 510);
  EXPECT_EQ(c.BoltClassIndex, 8);  // 8.8
  EXPECT_EQ(t.items[402].selection, 7);

  // Category E needs the preload, so its box is ticked and locked. F additionally opens the
  // friction factor. Going back to D unlocks the preload box but keeps the tick.
  t.Select(rules, 501, 1);  // E
  EXPECT_EQ(c.Category, checks::kCategoryE);
  EXPECT_TRUE(t.items[510].checked);
  EXPECT_FALSE(t.items[510].enabled);
  EXPECT_FALSE(t.items[521].enabled);
  t.Select(rules, 501, 2);  // F: the friction factor
  EXPECT_TRUE(t.items[521].enabled);
  t.Select(rules, 501, 0);  // D: free again, still ticked
  EXPECT_TRUE(t.items[510].enabled);
  EXPECT_TRUE(t.items[510].checked);
  EXPECT_FALSE(t.items[520].enabled);

  // Reopened on a category that needs the preload, the box is locked too.
  for (const std::uint8_t category : {checks::kCategoryE, checks::kCategoryF}) {
    c.Category = category;
    // A new table starts with the box enabled, so the lock must come from Setup and not from an
    // earlier selection.
    ItemTable again = BoltedItems();
    BoltedEndInputRules reopened(c, context, again);
    reopened.Setup();
    EXPECT_TRUE(again.items[510].checked) << int(category);
    EXPECT_FALSE(again.items[510].enabled) << int(category);
  }
}

TEST_F(EndDialogRulesTest, GridRowsLabelsAndRecords) {
  auto& c = Connection<checks::TPolaczDSrub>(checks::kKindBoltedEnd);
  struct Case {
    const char *a, *a2;
    std::vector<std::string> labels;
    std::vector<int> records;
  } cases[] = {
      {"", "", {}, {}},
      {"60 80 80 100", "50 70 70", {"1", "2", "3", "3'", "2'", "1'"}, {1, 2, 3, 4, 5, 6}},
      {"60", "60", {"1", "1'"}, {1, 6}},
      {"", "40 50", {"2'", "1'"}, {5, 6}},
  };
  for (const Case& k : cases) {
    c.BoltDistA = k.a;
    c.BoltDistA2 = k.a2;
    c.ParseAllBoltDistances();
    const BoltGridLayout layout = GridLayoutOf(c);
    // Checked with ASSERT, because the loop below indexes the expected labels by the number of
    // rows.
    ASSERT_EQ(layout.Rows(), static_cast<int>(k.labels.size())) << k.a;
    for (int row = 1; row <= layout.Rows(); ++row) {
      EXPECT_EQ(GridCellText(c, row, 0), k.labels[static_cast<std::size_t>(row - 1)]) << k.a;
      EXPECT_EQ(layout.RecordOfRow(row), k.records[static_cast<std::size_t>(row - 1)]) << k.a;
    }
  }
  EXPECT_EQ(GridHeader(0), "");
  EXPECT_EQ(GridHeader(1), "m:");
  EXPECT_EQ(GridHeader(4), "wt:");
  EXPECT_EQ(GridHeader(5), "wr:");
}

TEST_F(EndDialogRulesTest, TypedBoltCountsSetTheOmittedColumns) {
  auto& c = Connection<checks::TPolaczDSrub>(checks::kKindBoltedEnd);
  c.BoltDistA = "60";
  c.BoltDistB = "40 50";
  c.ParseAllBoltDistances();
  ItemTable t = BoltedItems();
  BoltedEndInputRules rules(c, context, t);
  // Two distances in b make two columns, each counted on both sides: four bolts in a full row.
  EXPECT_EQ(GridCellText(c, 1, 1), "4");
  for (const auto& [typed, omitted] :
       {std::pair{"2", 1}, {"5", 0}, {"2", 1}, {"6", 1}, {"x", 1}, {"0", 1}, {"4", 0}}) {
    rules.CellEdited(1, 1, typed);
    EXPECT_EQ(c.BoltRows[0].Omitted, omitted) << typed;
  }
  // Fewer columns reset every Omitted not below the new count.
  rules.CellEdited(1, 1, "2");
  // With one column left, an omitted count of 1 would leave no bolt in the row, so it goes back to
  // 0.
  t.Type(rules, 203, "40");
  EXPECT_EQ(c.BoltRows[0].Omitted, 0);
}

TEST_F(EndDialogRulesTest, CoefficientsTypedInCellsAndSetByButtonsWithTheirColours) {
  auto& c = Connection<checks::TPolaczDSrub>(checks::kKindBoltedEnd);
  c.BoltDistA = "60 80";
  c.BoltDistB = "40";
  c.ParseAllBoltDistances();
  ItemTable t = BoltedItems();
  BoltedEndInputRules rules(c, context, t);
  rules.CellEdited(1, 2, "0,8");
  // The coefficient is converted to double for the comparison, and its stored form need not agree
  // with the double 0.8 in the last digits.
  EXPECT_NEAR(double(c.BoltRows[0].WtBending), 0.8, 1e-11);
  EXPECT_EQ(GridCellColour(c, 1, 2), CellColour::Blue);
  rules.CellEdited(2, 3, "0");
  EXPECT_EQ(GridCellColour(c, 2, 3), CellColour::Red);
  EXPECT_EQ(t.recalculations, 0);  // only when another cell is chosen
  // Item 212 is not in BoltedItems; Click creates it on the way. The button writes a negative
  // value into the bending coefficients of each record, and a negative value is drawn in the
  // normal text colour, where a typed 0,8 is blue and a 0 red.
  t.Click(rules, 212);             // "D" under bending
  for (const checks::BoltRowData& row : c.BoltRows) {
    EXPECT_LT(double(row.WtBending), 0);
    EXPECT_LT(double(row.WrBending), 0);
  }
  EXPECT_EQ(GridCellColour(c, 1, 2), CellColour::WindowText);
  EXPECT_EQ(GridCellColour(c, 1, 1), CellColour::WindowText);
  t.Click(rules, 216);  // "1" under tension
  // The grid shows two rows, yet the last of the six records is set too: the button fills records
  // that have no row at the moment.
  EXPECT_EQ(double(c.BoltRows[5].WtTension), 1);
  EXPECT_EQ(GridCellText(c, 2, 4), "1,00");
}

TEST_F(EndDialogRulesTest, BoltedClosingReadsEveryControlAndTellsOnce) {
  auto& c = Connection<checks::TPolaczDSrub>(checks::kKindBoltedEnd);
  c.PlateH1 = 13;
  c.BoltDistA = "60";
  c.ParseAllBoltDistances();
  ItemTable t = BoltedItems();
  BoltedEndInputRules rules(c, context, t);
  rules.Setup();
  // No change: the texts read back as they were shown.
  EXPECT_FALSE(rules.Close());
  // The texts are placed without notifications, so the result depends on Close reading the boxes.
  // The same rules object is closed a second time and still compares with the state at opening.
  t.items[202].text = "50 60";
  t.items[301].text = "10";
  t.items[302].text = "0";
  t.items[303].text = "100";
  t.items[331].text = "10";
  t.items[332].text = "100";
  EXPECT_TRUE(rules.Close());
  EXPECT_EQ(t.notices, 1);
  EXPECT_EQ(c.BoltPosA2.size(), 2U);
  EXPECT_EQ(c.Stiff1T(), 0);
  EXPECT_EQ(c.Stiff1Tf(), 0);  // no haunch, no flange
}

// ---- results ----

TEST(EndResults, ComparisonLinesAndColours) {
  // Rounding applies to the text: 12.6 appears as 13. Equal values get the > sign, so reaching the
  // limit reads as a failure.
  EXPECT_EQ(ComparisonText(12.6, 0, 20, 0), "13 < 20");
  EXPECT_EQ(ComparisonText(20, 0, 20, 0), "20 > 20");
  EXPECT_EQ(ComparisonText(19.99999, 0, 20, 0), "20 > 20");  // within 1e-5: equal
  EXPECT_EQ(ResultTextColour(401, "13 < 20"), ResultColour::Blue);
  EXPECT_EQ(ResultTextColour(420, "215 > 215"), ResultColour::Red);
  // The sign alone does not colour a line; the id must lie in the range 401 to 499, the same range
  // that is shown bold.
  EXPECT_EQ(ResultTextColour(400, "1 > 2"), ResultColour::Default);
  EXPECT_TRUE(BoldResultItem(401));
  EXPECT_TRUE(BoldResultItem(499));
  EXPECT_FALSE(BoldResultItem(500));
  EXPECT_FALSE(BoldResultItem(400));
}

TEST_F(EndDialogRulesTest, WeldedResultsTexts) {
  auto& c = Connection<checks::TPolaczDSpaw>(checks::kKindWeldedEnd);
  c.WeldArea = 1200;  // a checked weld group
  c.SigmaPerp = 123.456;
  c.WeldIx = 12345678;
  c.ReducedRatio = 1;
  c.NormalRatio = 0.99;
  const ResultTexts r = WeldedEndResultTexts(c, &designkernel::testing::FixtureSteel(), 2);
  EXPECT_EQ(r.Text(311), "123,46");
  // The moment of inertia is divided by 10 000 and shown with one decimal, whatever number of
  // decimals is asked for: 12345678 gives 1234,6.
  EXPECT_EQ(r.Text(303), "1234,6");
  ASSERT_TRUE(r.Text(420));
  EXPECT_NE(r.Text(420)->find(" > "), std::string::npos) << *r.Text(420);
  EXPECT_EQ(ResultTextColour(420, *r.Text(420)), ResultColour::Red);
  EXPECT_NE(r.Text(421)->find(" < "), std::string::npos) << *r.Text(421);
  // No ribs: the rib group keeps its empty texts.
  EXPECT_FALSE(r.Text(320));
  EXPECT_FALSE(r.Text(430));
  // A first rib value above zero is enough to bring the rib group's texts. The wall length of -150
  // is shown by its size.
  c.KindValues = {8, 0};
  c.SupportWallLength = -150;
  const ResultTexts ribs = WeldedEndResultTexts(c, &designkernel::testing::FixtureSteel(), 2);
  EXPECT_EQ(ribs.Text(322), "150");
}

// A weld group without area ("Brak spoin.") was not checked: its zero
// stresses are not shown as a pass against fd, in either kind.
TEST_F(EndDialogRulesTest, WeldLinesOfAGroupWithoutWeldsSayNotChecked) {
  auto& welded = Connection<checks::TPolaczDSpaw>(checks::kKindWeldedEnd);
  welded.WeldArea = 0;
  const ResultTexts w = WeldedEndResultTexts(welded, &designkernel::testing::FixtureSteel(), 2);
  auto& bolted = Connection<checks::TPolaczDSrub>(checks::kKindBoltedEnd);
  // Without bolts the bolted function returns no texts at all, so the weld lines could not be seen
  // to say anything.
  bolted.BoltCount = 4;
  bolted.WeldArea = 0;
  const ResultTexts b = BoltedEndResultTexts(bolted, nullptr, 2);
  for (const ResultTexts* r : {&w, &b}) {
    EXPECT_EQ(r->Text(420).value_or(""), "nie sprawdzono");
    EXPECT_EQ(r->Text(421).value_or(""), "nie sprawdzono");
  }
  bolted.WeldArea = 1200;
  EXPECT_NE(BoltedEndResultTexts(bolted, nullptr, 2).Text(420).value_or(""), "nie sprawdzono");
}

TEST_F(EndDialogRulesTest, BoltedResultsTextsAndRowsByCategory) {
  auto& c = Connection<checks::TPolaczDSrub>(checks::kKindBoltedEnd);
  EXPECT_TRUE(BoltedEndResultTexts(c, nullptr, 2).Texts.empty());  // no bolts: the resource texts
  c.BoltCount = 4;
  c.ShearBoltCount = 2;
  c.TMin = 12.6;
  c.PlateThickness = 20;
  c.SRt = 100;
  c.SRv = 1;
  c.BoltTension = 92.195445;  // (St/SRt)² = 0.85
  c.V1 = 0;
  c.N1 = 10;
  c.Category = checks::kCategoryD;
  c.Preloaded = 0;
  ResultTexts d = BoltedEndResultTexts(c, nullptr, 2);
  EXPECT_EQ(d.Text(401), "13 < 20");
  EXPECT_EQ(d.Text(416), "0,85 <  1");
  // Category D without preload or shear hides the lines that have nothing to compare, while the
  // tension lines remain.
  for (int id : {415, 124, 202, 412, 204, 127}) EXPECT_TRUE(d.IsHidden(id)) << id;
  for (int id : {416, 413, 411}) EXPECT_FALSE(d.IsHidden(id)) << id;

  c.Category = checks::kCategoryE;
  c.Preloaded = 1;
  ResultTexts e = BoltedEndResultTexts(c, nullptr, 2);
  for (int id : {202, 412, 204, 414, 127}) EXPECT_FALSE(e.IsHidden(id)) << id;
  // A compressed bar has no tension to check, so the tension lines go and 412 remains.
  c.N1 = -10;
  e = BoltedEndResultTexts(c, nullptr, 2);
  for (int id : {203, 413, 204, 414}) EXPECT_TRUE(e.IsHidden(id)) << id;
  EXPECT_FALSE(e.IsHidden(412));

  c.Category = checks::kCategoryF;
  c.V1 = 10;
  ResultTexts f = BoltedEndResultTexts(c, nullptr, 2);
  EXPECT_EQ(f.Text(221), "=MŽr");
  // The shear of 10 is shared by the 2 bolts counted in the shear zone, not by all 4.
  EXPECT_EQ(f.Text(126), "5,00");  // |V| / ShearBoltCount
  for (int id : {705, 416}) EXPECT_TRUE(f.IsHidden(id)) << id;
  for (int id : {415, 124}) EXPECT_FALSE(f.IsHidden(id)) << id;
  c.ShearBoltCount = 0;  // no bolt in the shear zone: no shear per bolt
  EXPECT_FALSE(BoltedEndResultTexts(c, nullptr, 2).Text(126));
}

}  // namespace
}  // namespace jointdes::dialog

namespace jointdes::dialog {
namespace {

// A thickness just over its plate reads over it: never "20 > 20".
TEST(ComparisonTexts, TheDigitsThatShowWhy) {
  struct Case {
    double value;
    int decimals;
    double limit;
    const char* text;
  };
  // Decimals are added until the two numbers differ in print. 20.06 needs one; 19.996 would still
  // read 20,0 and 20,00, so it needs three. Equal numbers stay as they are, since no digit could
  // separate them.
  const Case cases[] = {
      {20.06, 0, 20, "20,1 > 20,0"}, {19.996, 0, 20, "19,996 < 20,000"}, {20, 0, 20, "20 > 20"},
      {12.6, 0, 20, "13 < 20"},     {0.853, 2, 1, "0,85 < 1,00"},
  };
  for (const Case& c : cases) {
    std::string text = ComparisonText(c.value, c.decimals, c.limit, c.decimals == 2 ? 2 : 0);
    // Blanks are taken out of both texts because the numbers can be padded; the digits and the
    // sign are what matters.
    std::erase(text, ' ');
    std::string expected = c.text;
    std::erase(expected, ' ');
    EXPECT_EQ(text, expected) << c.value;
  }
}

}  // namespace
}  // namespace jointdes::dialog

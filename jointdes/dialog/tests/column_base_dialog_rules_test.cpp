// The column bases' input-dialog rules over a table of items: the anchor
// count, spacing and edge, the vertical plates, the anchor types of kind 6,
// the foundation sizes and the change test on closing.
#include "jointdes/dialog/column_base_dialog_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "jointdes/checks/testing/column_base_1985_fixtures.h"
#include "jointdes/checks/testing/column_base_fixtures.h"

namespace jointdes::dialog {
namespace {

// Runs the column base input rules with a map of items in place of the dialog window. A test takes
// a base from its fixture, lets Setup fill the table, puts a text, tick or selection into an item
// and sends the notification a window would send. The rules read and write the table through the
// KindDialogItems overrides and store the result in the connection; the counters record how often
// they asked for a recalculation or posted a change. An item has to be altered before Command is
// called, because the rules read the new value from the table. The same table serves both base
// types, TPolaczPS and TPolaczPSo.
class BaseItemTable final : public KindDialogItems {
 public:
  struct Item {
    std::string text;
    bool checked = false;
    bool enabled = true;
    std::vector<std::pair<std::string, std::intptr_t>> list;
    int selection = -1;
  };
  // Naming an id in items[id] is enough to create it with the defaults of Item: empty, unticked,
  // enabled, nothing selected. An id left out of this list reads as absent until a setter creates
  // it.
  BaseItemTable() {
    for (int id : {100, 101, 102, 110, 420, 421, 422, 301, 302, 305, 430, 201, 202, 203, 204, 205, 206, 210, 211,
                   212, 221, 222, 223, 224, 225, 226, 231, 232, 233, 241, 242, 500, 501, 502, 503, 511, 512, 601, 602,
                   610, 611})
      items[id];
  }
  bool HasItem(int id) const override { return items.contains(id); }
  std::string ItemText(int id) const override { return HasItem(id) ? items.at(id).text : std::string(); }
  void SetItemText(int id, const std::string& text) override { items[id].text = text; }
  bool IsItemChecked(int id) const override { return HasItem(id) && items.at(id).checked; }
  void CheckItem(int id, bool checked) override { items[id].checked = checked; }
  void EnableItem(int id, bool enable) override { items[id].enabled = enable; }
  void ClearItemList(int id) override { items[id].list.clear(); }
  void AddItem(int id, const std::string& text, std::intptr_t data) override {
    items[id].list.emplace_back(text, data);
  }
  int ItemSelection(int id) const override { return HasItem(id) ? items.at(id).selection : -1; }
  void SetItemSelection(int id, int index) override { items[id].selection = index; }
  // Both lookups use at(), so an unknown id or an index outside the list throws and fails the
  // test. That includes index -1, which becomes a huge unsigned number.
  std::intptr_t ItemData(int id, int index) const override {
    return items.at(id).list.at(static_cast<std::size_t>(index)).second;
  }
  // The hook runs inside the call, so whatever it writes into the connection is already there when
  // the rules continue after Recalculate.
  void Recalculate() override {
    ++recalculations;
    if (onRecalculate) onRecalculate();
  }
  void ZoomFit() override {}
  void Repaint() override {}
  void PostChanged() override { ++notices; }

  // A template because the rules class is itself a template over the base type. The text goes into
  // the table first, since the notification carries just the id and the code.
  template <class Rules>
  void Type(Rules& rules, int id, const std::string& text) {
    items[id].text = text;
    rules.Command(id, kNotifyKillFocus);
  }
  template <class Rules>
  void Select(Rules& rules, int id, int index) {
    items[id].selection = index;
    rules.Command(id, kNotifySelChange);
  }
  std::string Text(int id) const { return items.at(id).text; }
  bool Enabled(int id) const { return items.at(id).enabled; }

  std::map<int, Item> items;
  int recalculations = 0, notices = 0;
  // What the check would change in the connection.
  std::function<void()> onRecalculate;
};

// Number texts can be padded with blanks on the left, and the tests care about the digits alone.
// For a text of blanks only, find_first_not_of gives npos and the erase empties the string.
std::string TrimLeft(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

class ColumnBaseRulesTest : public ::testing::Test, public checks::testing::ColumnBaseFixture {};
class ColumnBase1985RulesTest : public ::testing::Test, public checks::testing::ColumnBase1985Fixture {};

// The typed number is not truncated: 1.5 already gives 2. Values below the range (-3, 0) are
// raised to 1 and values above it (2.5, 7) are lowered to 2.
TEST(ColumnBaseRulesPure, AnchorCountIsOneOrTwo) {
  const std::vector<std::pair<double, int>> cases{{-3, 1}, {7, 2}, {0, 1}, {1.5, 2}, {2.5, 2}, {1, 1}, {0.5, 1}};
  for (auto [typed, count] : cases) EXPECT_EQ(ClampAnchorsPerRow(typed), count) << typed;
}

// The order of the rows matters as much as the texts, because a selection reaches the rules as a
// row index. T80 is the last of 22 rows, so row 21, which is the row the anchor type test below
// selects for it.
TEST(ColumnBaseRulesPure, ListsOfAnchorSteelsAndTypes) {
  const auto steels = AnchorSteelNames();
  ASSERT_EQ(steels.size(), 12u);
  EXPECT_EQ(steels[0], "St3S");
  EXPECT_EQ(steels[2], "3.6");
  EXPECT_EQ(steels[11], "12.9");
  const auto types = AnchorTypeNames1985();
  ASSERT_EQ(types.size(), 22u);
  EXPECT_EQ(types.front(), "F16");
  EXPECT_EQ(types[4], "P24");
  EXPECT_EQ(types.back(), "T80");
}

TEST_F(ColumnBaseRulesTest, AnchorCountTypedAsTheUserMight) {
  checks::TPolaczPS& base = Base();
  base.RibT = base.TrapezT = 0.0;
  BaseItemTable t;
  ColumnBaseInputRules<checks::TPolaczPS> rules(base, t);
  rules.Setup();
  // The cases share one connection, so each starts from the count the one before left. The last is
  // the sharpest: 2 is already stored from "1,5", yet the box must be rewritten from "2,5" to "2".
  // The comma is the decimal sign.
  const std::vector<std::pair<std::string, int>> cases{{"-3", 1}, {"7", 2}, {"0", 1}, {"1,5", 2}, {"2,5", 2}};
  for (const auto& [typed, count] : cases) {
    t.Type(rules, kItemAnchorsPerRow, typed);
    EXPECT_EQ(base.AnchorsPerRow, count) << typed;
    EXPECT_EQ(TrimLeft(t.Text(kItemAnchorsPerRow)), std::to_string(count)) << typed;
  }
  // The same count again does nothing.
  const int before = t.recalculations;
  t.Type(rules, kItemAnchorsPerRow, "2");
  EXPECT_EQ(t.recalculations, before);
}

// Where the user gives no anchorage length or anchor plate side, every
// recalculation shows the ones the check worked out, as the disabled boxes
// are read back on closing.
TEST_F(ColumnBaseRulesTest, TheCheckedAnchorageLengthAndPlateSideAreShown) {
  checks::TPolaczPS& base = Base();
  base.AnchorType = 1;
  base.AnchorageLengthGiven = 0;
  base.AnchorPlateGiven = 0;
  BaseItemTable t;
  ColumnBaseInputRules<checks::TPolaczPS> rules(base, t);
  rules.Setup();
  // Set after Setup, so the two numbers can reach the boxes only through a later recalculation.
  t.onRecalculate = [&base] {
    base.AnchorageLength = 777;
    base.AnchorPlateA1 = 123;
  };
  // The steel itself does not matter here; choosing it is a way to make the rules recalculate.
  t.Select(rules, kItemAnchorSteel, 1);
  EXPECT_EQ(TrimLeft(t.Text(kItemAnchorageLength)), "777");
  EXPECT_EQ(TrimLeft(t.Text(kItemAnchorPlateA1)), "123");
  // Lengths the user gives stay as typed.
  t.items[kItemAnchorageGiven].checked = true;
  rules.Command(kItemAnchorageGiven, kNotifyClicked);
  t.items[kItemAnchorPlateGiven].checked = true;
  rules.Command(kItemAnchorPlateGiven, kNotifyClicked);
  // Written after both clicks, because the first hook is still in place and would put 777 and 123
  // into the connection if a click recalculated.
  t.SetItemText(kItemAnchorageLength, "900");
  t.SetItemText(kItemAnchorPlateA1, "150");
  // These numbers differ from the typed ones and from the first hook's, so a box refreshed by
  // mistake would show at once.
  t.onRecalculate = [&base] {
    base.AnchorageLength = 555;
    base.AnchorPlateA1 = 99;
  };
  t.Select(rules, kItemAnchorSteel, 0);
  EXPECT_EQ(t.Text(kItemAnchorageLength), "900");
  EXPECT_EQ(t.Text(kItemAnchorPlateA1), "150");
}

TEST_F(ColumnBaseRulesTest, SpacingIsShownWholeAndStoredHalved) {
  checks::TPolaczPS& base = Base();
  base.AnchorHalfSpacing = 100;
  BaseItemTable t;
  ColumnBaseInputRules<checks::TPolaczPS> rules(base, t);
  rules.Setup();
  EXPECT_EQ(TrimLeft(t.Text(kItemAnchorSpacing)), "200");
  // The box holds the full distance and the field half of it: a field of 100 shows as 200, and a
  // typed 100 is stored as 50.
  t.Type(rules, kItemAnchorSpacing, "100");
  EXPECT_DOUBLE_EQ(base.AnchorHalfSpacing, 50);
}

TEST_F(ColumnBaseRulesTest, NegativeEdgeEnablesTheChannelsForAnyAnchor) {
  checks::TPolaczPS& base = Base();
  base.AnchorType = 0;
  // A positive edge with anchor type 0 leaves the channel items disabled, so the sign typed below
  // is what enables them.
  base.AnchorEdge = 32;
  BaseItemTable t;
  ColumnBaseInputRules<checks::TPolaczPS> rules(base, t);
  rules.Setup();
  EXPECT_FALSE(t.Enabled(kItemChannel));
  // The sign of the edge carries meaning and is kept, unlike that of the spread, where a typed -75
  // is stored as 75.
  t.Type(rules, kItemAnchorEdge, "-40");
  EXPECT_DOUBLE_EQ(base.AnchorEdge, -40);
  for (int id : {210, 211, 212}) EXPECT_TRUE(t.Enabled(id)) << id;
  const int before = t.recalculations;
  t.Type(rules, kItemAnchorEdge, "-40");
  EXPECT_EQ(t.recalculations, before);
}

TEST_F(ColumnBaseRulesTest, TrapezThicknessTakesTheRibHeight) {
  checks::TPolaczPS& base = Base();
  base.TrapezT = 0.0;
  base.TrapezH = 0.0;
  // Ribs and trapezoidal plates share one height box. With TrapezH at 0 it shows the rib height,
  // and a plate that gets a thickness takes over the 200 shown there.
  base.RibH = 200.0;
  BaseItemTable t;
  ColumnBaseInputRules<checks::TPolaczPS> rules(base, t);
  rules.Setup();
  EXPECT_EQ(TrimLeft(t.Text(kItemVerticalH)), "200");
  t.Type(rules, kItemTrapezT, "10");
  EXPECT_DOUBLE_EQ(base.TrapezT, 10);
  EXPECT_DOUBLE_EQ(base.TrapezH, 200);
}

TEST_F(ColumnBaseRulesTest, ClosingReadsBackBeforeTheChangeTest) {
  checks::TPolaczPS& base = Base();
  BaseItemTable t;
  {
    // The first closing drops the ribs of zero thickness and takes the
    // shown whole millimetres; a second one without edits changes nothing.
    BaseItemTable first;
    // Opening and closing once brings the fields to the form in which the boxes can return them
    // unchanged. Without this round the next Close could report a change nobody made.
    ColumnBaseInputRules<checks::TPolaczPS> opened(base, first);
    opened.Setup();
    opened.Close();
    ColumnBaseInputRules<checks::TPolaczPS> rules(base, t);
    rules.Setup();
    EXPECT_FALSE(rules.Close()) << "nothing changed";
    EXPECT_EQ(t.notices, 0);
  }
  // A spread typed and committed only by closing.
  ColumnBaseInputRules<checks::TPolaczPS> rules(base, t);
  rules.Setup();
  // The text is put in without a notification, so it can reach SpreadC only if Close reads the box
  // before it compares.
  t.items[kItemSpreadC].text = "-75";
  EXPECT_TRUE(rules.Close());
  EXPECT_DOUBLE_EQ(base.SpreadC, 75);
  EXPECT_EQ(t.notices, 1);
}

TEST_F(ColumnBaseRulesTest, ClosingWithoutTrapezThicknessDropsThePlates) {
  checks::TPolaczPS& base = Base();
  base.RibT = 8.0;
  base.RibH = 150.0;
  BaseItemTable t;
  ColumnBaseInputRules<checks::TPolaczPS> rules(base, t);
  rules.Setup();
  // Zero thickness means no plate, so closing must clear its height and length too, while the ribs
  // sharing the height box keep theirs.
  t.items[kItemTrapezT].text = "0";
  rules.Close();
  EXPECT_DOUBLE_EQ(base.TrapezT, 0);
  EXPECT_DOUBLE_EQ(base.TrapezH, 0);
  EXPECT_DOUBLE_EQ(base.TrapezLength, 0);
  // A fresh table makes sure that the height shown comes from the connection and is no leftover
  // text.
  BaseItemTable again;
  ColumnBaseInputRules<checks::TPolaczPS> reopened(base, again);
  reopened.Setup();
  // The height typed for both stays with the ribs and shows again.
  EXPECT_DOUBLE_EQ(base.RibT, 8);
  EXPECT_GT(base.RibH, 0);
  EXPECT_EQ(TrimLeft(again.Text(kItemVerticalH)), TrimLeft(t.Text(kItemVerticalH)));
}

TEST_F(ColumnBaseRulesTest, PinnedBaseSwapsEdgeForSpacing) {
  checks::TPolaczPS& base = Base();
  // The pinned box can be ticked only when the base carries no moment; with M1 = 25 further down,
  // Setup disables it.
  base.M1 = 0;
  base.TrapezT = 10.0;
  BaseItemTable t;
  ColumnBaseInputRules<checks::TPolaczPS> rules(base, t);
  rules.Setup();
  EXPECT_TRUE(t.Enabled(kItemPinned));
  t.items[kItemPinned].checked = true;
  rules.Command(kItemPinned, kNotifyClicked);
  EXPECT_FALSE(t.Enabled(kItemAnchorEdge));
  EXPECT_TRUE(t.Enabled(kItemAnchorSpacing));

  base.M1 = 25;
  BaseItemTable moment;
  ColumnBaseInputRules<checks::TPolaczPS> withMoment(base, moment);
  withMoment.Setup();
  EXPECT_FALSE(moment.Enabled(kItemPinned));
}

TEST_F(ColumnBase1985RulesTest, AnchorTypesStoreCodeDiameterAndHole) {
  checks::TPolaczPSo& base = Base();
  // A positive edge keeps the edge rule out of the way, so the channel items follow the anchor
  // type alone.
  base.AnchorEdge = 32;
  BaseItemTable t;
  ColumnBaseInputRules<checks::TPolaczPSo> rules(base, t);
  rules.Setup();
  // The stored code is not the row: in these cases it is the row plus 6, as in 21 to 27, 0 to 6
  // and 6 to 12. T80 goes first, so F16 after it must switch the channel items off again.
  struct Case {
    int row, code;
    double d, hole;
    bool plateRow, channels;
  };
  // T80, F16, P36.
  for (const Case& c : {Case{21, 27, 80, 83, false, true}, Case{0, 6, 16, 18, false, false},
                        Case{6, 12, 36, 39, true, false}}) {
    t.Select(rules, kItemAnchorIndex, c.row);
    EXPECT_EQ(base.AnchorIndex, c.code);
    EXPECT_DOUBLE_EQ(base.AnchorD, c.d);
    EXPECT_DOUBLE_EQ(base.AnchorHoleD, c.hole);
    EXPECT_EQ(t.Enabled(kItemAnchorPlateA1), c.plateRow) << c.code;
    EXPECT_EQ(t.Enabled(kItemChannel), c.channels) << c.code;
  }
}

TEST_F(ColumnBase1985RulesTest, FoundationHeightPositiveAlsoWhenClosing) {
  checks::TPolaczPSo& base = Base();
  BaseItemTable t;
  ColumnBaseInputRules<checks::TPolaczPSo> rules(base, t);
  rules.Setup();
  t.Type(rules, kItemFoundationH, "-500");
  EXPECT_DOUBLE_EQ(base.FoundationH, 500);
  // Zeroed past the dialog, while the box keeps its text. The 500 can return only because Close
  // reads the box back, with the same rule for the sign as an edit.
  base.FoundationH = 0;
  EXPECT_TRUE(rules.Close());
  EXPECT_DOUBLE_EQ(base.FoundationH, 500);
  EXPECT_EQ(t.notices, 1);
}

TEST_F(ColumnBase1985RulesTest, AnchorCountClampedAsInKindSeven) {
  checks::TPolaczPSo& base = Base();
  base.RibT = base.TrapezT = 0.0;
  BaseItemTable t;
  ColumnBaseInputRules<checks::TPolaczPSo> rules(base, t);
  rules.Setup();
  t.Type(rules, kItemAnchorsPerRow, "0");
  EXPECT_EQ(base.AnchorsPerRow, 1);
  t.Type(rules, kItemAnchorsPerRow, "5");
  EXPECT_EQ(base.AnchorsPerRow, 2);
}

TEST_F(ColumnBase1985RulesTest, PinnedLeavesTheEdgeTextAlone) {
  checks::TPolaczPSo& base = Base();
  base.M1 = 0;
  BaseItemTable t;
  ColumnBaseInputRules<checks::TPolaczPSo> rules(base, t);
  rules.Setup();
  // Not a number on purpose: if ticking the pinned box rewrote this text from the connection, the
  // word would be gone.
  t.items[kItemAnchorEdge].text = "typed";
  t.items[kItemPinned].checked = true;
  rules.Command(kItemPinned, kNotifyClicked);
  EXPECT_EQ(t.Text(kItemAnchorEdge), "typed");
  EXPECT_FALSE(t.Enabled(kItemAnchorEdge));
}

}  // namespace
}  // namespace jointdes::dialog

namespace jointdes::dialog {
namespace {

// Another channel chosen is loaded into the same profile: closing after
// that alone tells framecalc, in both kinds.
template <class Base>
void ExpectANewChannelAloneIsAChange(Base& base) {
  // The channel is dereferenced below, so a null pointer has to end the helper here.
  ASSERT_NE(base.Channel, nullptr);
  BaseItemTable first;
  {
    ColumnBaseInputRules<Base> opened(base, first);
    opened.Setup();
    opened.Close();  // the read-back of the opening
  }
  BaseItemTable t;
  ColumnBaseInputRules<Base> rules(base, t);
  rules.Setup();
  // The profile is altered in place and the Channel pointer stays the same, so a change test that
  // compared pointers would miss it. No item is touched either; Close has to compare the profile's
  // contents with those at opening.
  framecalc::sections::TProfil& channel = *base.Channel;
  channel.FNazwa = "U 160";
  channel.Fh = 160;
  channel.Fs = 65;
  EXPECT_TRUE(rules.Close());
  EXPECT_EQ(t.notices, 1);
}

TEST_F(ColumnBaseRulesTest, ANewChannelAloneIsAChange) { ExpectANewChannelAloneIsAChange(Base()); }
TEST_F(ColumnBase1985RulesTest, ANewChannelAloneIsAChange) { ExpectANewChannelAloneIsAChange(Base()); }

}  // namespace
}  // namespace jointdes::dialog

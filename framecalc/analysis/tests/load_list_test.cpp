/*
 * Checks the table of loads shown to the user: the texts of its cells, the orders it can be sorted
 * in, and the actions on chosen loads. Each row carries a reference of bar number and list index,
 * through which the sort checks recognise it after it has moved and which the delete, duplicate
 * and multiply calls take as input. Group columns are read from the group table, so the tests
 * normalise the groups after adding loads and before setting group data or building rows.
 */
#include "framecalc/analysis/load_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framecalc/analysis/load_kinds.h"
#include "framecalc/analysis/testing/process_state.h"
#include "framecalc/kernel/testing/program_texts.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/testing/frame_builder.h"
#include "platform/core/cp1250.h"

namespace framecalc::analysis {
namespace {

using model::testing::FrameBar;
using model::testing::FrameLoad;
using model::testing::FrameNode;

// Ten bars of 5 m in a row.
void BuildListFrame() {
  // Starts from an empty global model, so the bars are numbered 1 to 10 in order of creation and
  // the tests can use these numbers directly.
  model::ResetModel();
  int previous = FrameNode(0, 0);
  for (int i = 1; i <= 10; ++i) {
    const int next = FrameNode(5.0 * i, 0);
    FrameBar(previous, next, model::kReleaseRigidRigid);
    previous = next;
  }
}

std::vector<int> ListBars(const std::vector<LoadListRow>& rows) {
  std::vector<int> bars;
  for (const LoadListRow& r : rows) bars.push_back(r.Ref.Bar);
  return bars;
}

// Links a load to a schedule entry by writing into its raw record. Both texts are stored as a
// length byte followed by the characters, and must already be in code page 1250. The position may
// take up to 15 bytes, the room from byte 21 to the description's length byte at 36.
void LinkListLoad(model::TObcPretaRec& load, std::int32_t unit, const std::string& position,
                  const std::string& description) {
  load.ScheduleEntry.SetId(0, 7);
  load.ScheduleEntry.SetJednostka_ID(unit);
  load.ScheduleEntry.Bytes[20] = static_cast<std::uint8_t>(position.size());
  std::copy(position.begin(), position.end(), load.ScheduleEntry.Bytes.begin() + 21);
  load.ScheduleEntry.Bytes[36] = static_cast<std::uint8_t>(description.size());
  std::copy(description.begin(), description.end(), load.ScheduleEntry.Bytes.begin() + 37);
}

TEST(LoadList, TheKindTextsStandInTheProgram) {
  // The blanks around the kind names are part of the texts, and the row test expects such padding
  // in its cells too.
  const std::pair<int, const char*> texts[] = {
      {457, "    Skupione   "}, {463, "     Temp.     "}, {65201, "Zły format liczby."}, {37, "Obciążenia"}};
  kernel::testing::ExpectProgramTexts(texts);
}

TEST(LoadList, RowTexts) {
  BuildListFrame();
  model::TModelTables& m = model::Model();
  FrameLoad(2, model::kLoadDistributed, 1, 4, 3, 5, 0, 'A');
  model::TObcPretaRec& linked = FrameLoad(2, model::kLoadForce, 2.5, 5, 1.5, 0, 0, 'B');
  FrameLoad(3, model::kLoadTemperature, 0, 5, 10, 10, 0, 'B');
  // Numbers the groups by the loads present, A as 1 and B as 2, so the group data below must be
  // set after this call.
  model::NormalizeLoadGroups(m);
  m.Group(1).Name = "stale";
  m.Group(1).Kind = model::kGroupPermanent;
  m.Group(1).GammaMax = 1.35;
  m.Group(1).GammaMin = 1.0;
  m.Group(2).LongTermFactor = 0.5;
  LinkListLoad(linked, kUnitPerCubicMetre, "P1", "strop");
  // The fourth factor is set but does not appear in the row, because a force given per cubic metre
  // is not converted with r.
  linked.ScheduleFactors = {2, 3, 4, 1};

  // The 2 gives the decimals of the value cell, as in "3,00 / 5,00"; factors and positions are
  // shown with three.
  const std::vector<LoadListRow> rows = BuildLoadListRows(m, 2);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Cells[0], "A - stale");
  EXPECT_EQ(rows[0].Cells[1], "2");
  EXPECT_EQ(rows[0].Cells[2], "    Liniowe    ");
  EXPECT_EQ(rows[0].Cells[3], "3,00 / 5,00");
  // Column 4 depends on the group's kind: the permanent group shows its greatest and least factor,
  // the other one its factor with the long-term factor in brackets.
  EXPECT_EQ(rows[0].Cells[4], "1,350 / 1,000");
  EXPECT_EQ(rows[0].Cells[5], "1,000 / 4,000");
  EXPECT_EQ(rows[0].Cells[6], "");
  EXPECT_EQ(rows[1].Cells[4], "1,000 (0,500)");
  EXPECT_EQ(rows[1].Cells[6], "P1 strop");
  EXPECT_EQ(rows[1].Cells[7], "b=2 l=3 h=4");
  // A temperature acts on the whole bar, so its position cell is empty although a and b are set to
  // 0 and 5.
  EXPECT_EQ(rows[2].Cells[5], "");
}

// The schedule record holds code page 1250; the program's texts are UTF-8.
TEST(LoadList, ScheduleTextsOfTheRecordAreConvertedFromCodePage1250) {
  model::TObcPretaRec load;
  const std::string polish = "ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ wełna";
  LinkListLoad(load, kUnitPerCubicMetre, platform::Utf8ToCp1250("Poz. 1"), platform::Utf8ToCp1250(polish));
  EXPECT_EQ(ScheduleDescription(load.ScheduleEntry), polish);
  EXPECT_EQ(ScheduleCaption(load.ScheduleEntry), "Poz. 1 " + polish);
  EXPECT_EQ(platform::Utf8ToCp1250(ScheduleDescription(load.ScheduleEntry)), platform::Utf8ToCp1250(polish));

  // Full fields: every letter of the caption stays whole.
  std::string position, description;
  // These letters take two bytes in UTF-8 and one in the record, so 15 of them fill the position
  // field exactly and come back as 30 bytes. A limit counted in UTF-8 bytes would cut the text
  // short.
  for (int i = 0; i < 15; ++i) position += "ś";
  for (int i = 0; i < 100; ++i) description += "ż";
  LinkListLoad(load, kUnitPerCubicMetre, platform::Utf8ToCp1250(position), platform::Utf8ToCp1250(description));
  EXPECT_EQ(SchedulePositionText(load.ScheduleEntry), position);
  EXPECT_EQ(ScheduleCaption(load.ScheduleEntry), position + " " + description);
}

TEST(LoadList, ConversionTextByKindAndUnit) {
  struct Case {
    std::uint8_t Kind;
    std::int32_t Unit;
    const char* Want;
  };
  const Case cases[] = {
      {model::kLoadForce, kUnitPerCubicMetre, "b=2 l=3 h=4"}, {model::kLoadForce, kUnitMoment, "r=5"},
      {model::kLoadForce, kUnitForce, ""},                     {model::kLoadDistributed, kUnitMoment, "l=3 r=5"},
      {model::kLoadMoment, kUnitPerCubicMetre, "b=2 l=3 h=4 r=5"}, {model::kLoadTemperature, kUnitDegreePerMetre, "h=4"},
      {model::kLoadTemperature, kUnitPerSquareMetre, ""},
  };
  for (const Case& k : cases) {
    model::TObcPretaRec load;
    load.Kind = k.Kind;
    load.ScheduleFactors = {2, 3, 4, 5};
    // The factors are already set, but they mean nothing until the load is linked, so the text
    // must be empty.
    EXPECT_EQ(ConversionText(load), "") << "unlinked";
    LinkListLoad(load, k.Unit, "", "");
    // The factors shown are those the formula for this kind and unit uses, in the order b, l, h,
    // r. A temperature given per square metre has no formula and shows none.
    EXPECT_EQ(ConversionText(load), k.Want) << int(k.Kind) << " " << k.Unit;
  }
}

TEST(LoadList, SortOrders) {
  BuildListFrame();
  model::TModelTables& m = model::Model();
  FrameLoad(10, model::kLoadTemperature, 0, 5, 1, 1, 0, 'B');
  // 2.0004 differs from the 2 of the next load by less than the tolerance of the value sort, and
  // both print as the same text with three decimals.
  FrameLoad(10, model::kLoadForce, 3, 5, 2.0004, 0, 0, 'A');
  FrameLoad(2, model::kLoadForce, 4, 5, 2, 0, 0, 'B');
  FrameLoad(3, model::kLoadDistributed, 1, 5, -1, -1, 0, 'A');
  model::NormalizeLoadGroups(m);
  m.Group(2).GammaMax = 1.5;
  std::vector<LoadListRow> rows = BuildLoadListRows(m, 3);
  // Before any sorting the rows follow the bar numbers, and within a bar the list index.
  ASSERT_EQ(ListBars(rows), (std::vector<int>{2, 3, 10, 10}));

  SortLoadRows(m, rows, 1);
  // Bar numbers are compared as numbers; as texts, "10" would come before "2".
  EXPECT_EQ(ListBars(rows), (std::vector<int>{2, 3, 10, 10}));  // 2 before 10
  SortLoadRows(m, rows, 5);
  // By position a; the temperature after every other kind.
  EXPECT_EQ(rows.back().Ref, (LoadRef{10, 0}));
  // The temperature has a = 0 and would come first by position, but it goes last, and the load at
  // a = 1 leads.
  EXPECT_EQ(rows[0].Ref, (LoadRef{3, 0}));
  SortLoadRows(m, rows, 3);
  // -1, then 1, then 2 and 2.0004, equal within 0.001 and with equal texts.
  EXPECT_EQ(rows[0].Ref, (LoadRef{3, 0}));
  EXPECT_EQ(rows[1].Ref, (LoadRef{10, 0}));
  SortLoadRows(m, rows, 0);
  EXPECT_EQ(rows[0].Cells[0].front(), 'A');
  EXPECT_EQ(rows[3].Cells[0].front(), 'B');
  SortLoadRows(m, rows, 4);
  EXPECT_EQ(rows[3].Cells[0].front(), 'B');  // γ 1.5 last
}

TEST(LoadList, GroupsNotInTheTableShowUnderTheFirst) {
  BuildListFrame();
  model::TModelTables& m = model::Model();
  FrameLoad(1, model::kLoadForce, 1, 5, 1, 0, 0, 'A');
  model::NormalizeLoadGroups(m);
  // Added after the groups were normalised, so letter Q has no entry in the table. The row falls
  // back to group 1, whose name is empty.
  FrameLoad(1, model::kLoadForce, 1, 5, 1, 0, 0, 'Q');
  const std::vector<LoadListRow> rows = BuildLoadListRows(m, 3);
  EXPECT_EQ(rows[1].Cells[0], "A - ");
}

TEST(LoadList, DeleteDuplicateMultiply) {
  BuildListFrame();
  model::TModelTables& m = model::Model();
  FrameLoad(1, model::kLoadForce, 1, 5, 3, 0, 0, 'A');
  model::TObcPretaRec& linked = FrameLoad(1, model::kLoadDistributed, 1, 5, 3, 5, 0, 'B');
  LinkListLoad(linked, kUnitForce, "P", "x");
  FrameLoad(2, model::kLoadForce, 1, 5, 1, 0, 0, 'C');
  model::NormalizeLoadGroups(m);
  ASSERT_EQ(m.GroupCount, 3);

  // Copies go to the end of their own bar's list in the order given, so the existing indices 0 and
  // 1 stay valid and the new ones are 2 and 3.
  const std::vector<LoadRef> copies = DuplicateLoads(m, {{1, 0}, {1, 1}});
  EXPECT_EQ(copies, (std::vector<LoadRef>{{1, 2}, {1, 3}}));
  // The copy equals its source in full, the schedule link included.
  EXPECT_EQ(m.Bar(1).Loads[3], m.Bar(1).Loads[1]);

  EXPECT_TRUE(AnyLinked(m, {{1, 0}, {1, 3}}));
  EXPECT_FALSE(AnyLinked(m, {{1, 0}}));
  // Both values are doubled, 3 to 6 and 5 to 10. The link is then removed, since the values no
  // longer follow from the schedule entry; the original load keeps its own.
  MultiplyLoads(m, {{1, 3}}, 2);
  EXPECT_DOUBLE_EQ(m.Bar(1).Loads[3].P1, 6);
  EXPECT_DOUBLE_EQ(m.Bar(1).Loads[3].P2, 10);
  EXPECT_FALSE(m.Bar(1).Loads[3].ScheduleEntry.IsLinked());
  EXPECT_EQ(BuildLoadListRows(m, 3)[3].Cells[6], "");
  EXPECT_TRUE(m.Bar(1).Loads[1].ScheduleEntry.IsLinked());

  // Deleting the last load of group C removes the group.
  DeleteLoads(m, {{2, 0}, {1, 0}, {1, 0}});
  // The reference to load 0 was given twice but removes one load, leaving three of four. The copy
  // of it keeps group A in use.
  EXPECT_EQ(m.Bar(1).Loads.size(), 3u);
  EXPECT_TRUE(m.Bar(2).Loads.empty());
  EXPECT_EQ(m.GroupCount, 2);
  EXPECT_EQ(model::GroupLettersText(), "A+B");
}

TEST(LoadList, MultiplierReadsCommaOrPointAndRefusesTheRest) {
  struct Case {
    const char* Text;
    std::optional<double> Want;
  };
  // Blanks around the number are ignored and a sign is allowed, but the whole text has to be one
  // number: "1,5x" and "1,2,3" are refused instead of being read as far as they make sense.
  const Case cases[] = {{"2", 2.0},       {" 1,5 ", 1.5}, {"1.5", 1.5},         {"-0,25", -0.25},
                        {"", std::nullopt}, {"abc", std::nullopt}, {"1,5x", std::nullopt}, {"1,2,3", std::nullopt}};
  for (const Case& k : cases) EXPECT_EQ(ParseMultiplier(k.Text), k.Want) << k.Text;
}

}  // namespace
}  // namespace framecalc::analysis

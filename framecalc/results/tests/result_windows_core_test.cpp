/*
 * Checks the calculations behind the result windows without opening one: zero and extreme
 * searches, status and combination texts, the utilisation chart's layout, the choice of envelope
 * entries and the check that combination results fit the model. Each test fills small tables by
 * hand with numbers whose answer can be worked out on paper, calls the functions directly and
 * compares. Tests share no state, but inside one test later checks often build on tables changed
 * by earlier ones, so the order of statements matters. Bars and nodes are numbered from 1, while
 * the arrays that hold them start at 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framecalc/kernel/float_text.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/results/envelope_lookup.h"
#include "framecalc/results/result_searches.h"
#include "framecalc/results/result_texts.h"
#include "framecalc/results/utilisation_chart.h"

namespace framecalc::results {
namespace {

// Builds a group set with one bit per letter, A at bit 1 and bit 0 unused, so "AC" gives 2 + 8 =
// 10. Pass capitals only: 'a' would ask for a shift by 33, which a 32-bit value does not allow.
std::uint32_t Letters(const char* letters) {
  std::uint32_t set = 0;
  for (const char* c = letters; *c != 0; ++c) set |= 1u << (*c - 64);
  return set;
}

// The parabola is zero at 2 and 8. A cursor at 6 is 2 away from 8 and 4 away from 2, so 8 is
// expected; at 5 both are 3 away.
TEST(ForceZeroSearch, FindsTheZeroNearestTheCursor) {
  const auto parabola = [](int, double x) { return (x - 2) * (x - 8); };
  const TSegmentSpan whole[] = {{0, 10}};
  struct Case {
    double Cursor;
    double Zero;
  };
  // Midway between the zeros the first one found (smaller x) wins.
  for (const Case& c : {Case{1, 2}, Case{5, 2}, Case{6, 8}, Case{10, 8}}) {
    const auto found = FindNearestZero(whole, parabola, c.Cursor);
    ASSERT_TRUE(found.has_value()) << c.Cursor;
    EXPECT_NEAR(found->X, c.Zero, 1e-3) << c.Cursor;
    EXPECT_EQ(found->Side, 1);
    // Rounding to thousandths asks more than the tolerance on X: the slope at both zeros has
    // magnitude 6, so a value below 0.0005 puts X within about 0.0001 of the zero.
    EXPECT_EQ(std::lround(parabola(0, found->X) * 1000), 0);
  }
}

// The zero at 4 belongs to both segments, as the end of one and the start of the other. Side 1
// shows that the first segment's end was taken, where a force that jumps at the boundary could
// differ from the value just after it.
TEST(ForceZeroSearch, BoundaryZeroIsTheFirstSegmentsEndAndNoSignChangeFindsNothing) {
  const TSegmentSpan two[] = {{0, 4}, {4, 10}};
  const auto line = [](int, double x) { return x - 4; };
  const auto found = FindNearestZero(two, line, 4);
  ASSERT_TRUE(found.has_value());
  EXPECT_DOUBLE_EQ(found->X, 4);
  EXPECT_EQ(found->Side, 1);

  // A zero at a segment's first point only: side -1.
  const TSegmentSpan from4[] = {{4, 10}};
  EXPECT_EQ(FindNearestZero(from4, line, 7)->Side, -1);

  // This function stays at 1 or above, so there is no zero to report and the result is empty, not
  // a nearest guess.
  EXPECT_FALSE(FindNearestZero(two, [](int, double x) { return 1 + x * x; }, 3).has_value());
}

// The limit is tested before the step, not after it: 99 is below 100 and still grows by half to
// 148.5, and from there the value stays.
TEST(ResultKeys, MultiplierGrowsUntilHundredAndShrinksWithoutBound) {
  EXPECT_DOUBLE_EQ(MultiplierUp(99), 148.5);
  EXPECT_DOUBLE_EQ(MultiplierUp(148.5), 148.5);
  EXPECT_DOUBLE_EQ(MultiplierUp(100), 100);
  EXPECT_DOUBLE_EQ(MultiplierUp(2), 3);
  double m = 1;
  // Falling below 1e-6 in 40 steps needs an average factor under about 0.71 a step, so a lower
  // limit or a much gentler step would fail here.
  for (int i = 0; i < 40; ++i) m = MultiplierDown(m);
  EXPECT_GT(m, 0);
  EXPECT_LT(m, 1e-6);
}

// The separator may stand only between parts that are present, so the cases leave out each part in
// turn and finally all of them.
TEST(ResultTexts, StatusPanelTexts) {
  struct Case {
    bool Self, Settle;
    const char* Groups;
    const char* Text;
  };
  for (const Case& c : {Case{true, true, "ABC", "Ciężar wł. + Osiadania + ABC"}, Case{true, false, "", "Ciężar wł."},
                        Case{false, true, "", "Osiadania"}, Case{false, false, "Ab", "Ab"},
                        Case{false, true, "D", "Osiadania + D"}, Case{false, false, "", ""}}) {
    EXPECT_EQ(LoadCaseText(c.Self, c.Settle, c.Groups), c.Text);
  }
  EXPECT_EQ(LoadKindText(false, false), "char.");
  EXPECT_EQ(LoadKindText(true, true), "obl. dłg.");
  // The imperfection flag has no effect on the first-order text; it adds its suffix only under
  // second order.
  EXPECT_EQ(TheoryText(false, true), "Teoria I rzędu");
  EXPECT_EQ(TheoryText(true, false), "Teoria II rzędu");
  EXPECT_EQ(TheoryText(true, true), "Teoria II rzędu z imper.");
  // Cut at 100 characters, not bytes.
  EXPECT_EQ(CutToCharacters("ąęś", 2), "ąę");
}

TEST(StressRules, GoverningRatioHighlightAndMaterialCycling) {
  // The ratio with the larger magnitude governs and keeps its sign, hence -0.8 over 0.5. On equal
  // magnitudes the first argument is returned.
  EXPECT_EQ(kernel::FloatToText(12, 3, GoverningRatio(-0.8, 0.5)), "-0,800");
  EXPECT_DOUBLE_EQ(GoverningRatio(0.5, -0.5), 0.5);
  // Reaching the level exactly does not count as exceeding it, and a negative ratio is judged by
  // its magnitude.
  EXPECT_FALSE(ExceedsReferenceLevel(1.0, 1.00));
  EXPECT_TRUE(ExceedsReferenceLevel(-1.2, 1.00));

  // Material 5 is listed twice on purpose: cycling steps through the distinct numbers in ascending
  // order and wraps at both ends, so from 2 either direction leads to 5.
  const std::vector<int> materials = {5, 2, 5};
  EXPECT_EQ(FirstViewMaterial(materials, 3), 5);
  // Position 0 names no entry of the list, and the smallest material number is taken instead.
  EXPECT_EQ(FirstViewMaterial(materials, 0), 2);
  EXPECT_EQ(FirstViewMaterial(materials, 2), 2);
  EXPECT_EQ(NextMaterial(materials, 2), 5);
  EXPECT_EQ(NextMaterial(materials, 5), 2);
  EXPECT_EQ(PreviousMaterial(materials, 2), 5);
  EXPECT_EQ(PreviousMaterial(materials, 5), 2);
  // An empty list gives 0, so a caller has to be ready for a number that is no material of the
  // list.
  EXPECT_EQ(NextMaterial({}, 3), 0);
}

// The widths tested fit two units per column plus 5, with a minimum of 23: nine columns give
// exactly 18 + 5 = 23, and 25 give 50 + 5 = 55.
TEST(UtilisationChart, GroupWidthsScrollClampAndRows) {
  EXPECT_EQ(ChartGroupWidth(1), 23);
  EXPECT_EQ(ChartGroupWidth(9), 23);
  EXPECT_EQ(ChartGroupWidth(25), 55);

  std::vector<TBarSections> bars(25, {1, 1});
  TChartData data;
  data.Clear(25);
  data.Ratio[0] = 2.4;
  data.Marker[1] = -5;
  TChartLayout layout = LayoutChart(bars, data);
  ASSERT_EQ(layout.Groups.size(), 1u);
  EXPECT_EQ(layout.Width, 55);
  EXPECT_FALSE(layout.Scroll);
  EXPECT_EQ(layout.Groups[0].Centre, 12 + 16);
  EXPECT_DOUBLE_EQ(layout.Groups[0].FirstColumn, 3.5);
  // The ratio 2.4 is drawn only up to 1.35, while the text above the column still gives the full
  // 240 percent.
  EXPECT_DOUBLE_EQ(layout.Groups[0].Columns[0].Top, 1.35);
  EXPECT_EQ(layout.Groups[0].Columns[0].Percent, "240");
  // The negative marker set for the second bar is what highlights its column.
  EXPECT_TRUE(layout.Groups[0].Columns[1].Highlight);
  EXPECT_DOUBLE_EQ(layout.Groups[0].Columns[1].X, 5.5);

  // A tapered bar stands in both of its sections' groups; unused sections
  // get no group; past 69 columns the chart scrolls.
  bars.push_back({3, 4});
  // The data was cleared for 25 bars and the list now has 26, so the layout must also cope with a
  // bar beyond the data. The offset 16 moves the chart left by 2.
  layout = LayoutChart(bars, data, 16);
  ASSERT_EQ(layout.Groups.size(), 3u);
  EXPECT_EQ(layout.Width, 55 + 23 + 23);
  EXPECT_TRUE(layout.Scroll);
  EXPECT_EQ(layout.VisibleWidth, 69);
  EXPECT_DOUBLE_EQ(layout.Groups[0].X0, -2);
  EXPECT_EQ(layout.Groups[1].Columns[0].Bar, 26);
  EXPECT_EQ(layout.Groups[2].Columns[0].Bar, 26);
  // The last 8 centres a single column in a group of minimum width: it needs 2 + 5 = 7 of the 23,
  // and half of the remaining 16 goes before it.
  EXPECT_DOUBLE_EQ(layout.Groups[1].FirstColumn, -2 + 55 + 3.5 + 8);

  // Numbers from 100 on alternate rows, the first of them on the second.
  std::vector<TBarSections> many(102, {2, 2});
  // Bars 1 to 98 move to section 1, which leaves 99 to 102 in section 2. That group therefore
  // starts with one two-digit number and then crosses to three digits.
  for (int b = 0; b < 98; ++b) many[static_cast<std::size_t>(b)] = {1, 1};
  data.Clear(102);
  layout = LayoutChart(many, data);
  const std::vector<TChartColumn>& columns = layout.Groups[1].Columns;
  ASSERT_EQ(columns.size(), 4u);
  EXPECT_EQ(columns[0].Bar, 99);
  const int rows[] = {0, 1, 0, 1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(columns[static_cast<std::size_t>(i)].Row, rows[i]) << columns[i].Bar;
}

// Seventeen characters still fit unbroken, and the space appears only when an eighteenth follows,
// so a full line gets no trailing space.
TEST(CombinationTexts, WrapAfterSeventeenCharacters) {
  EXPECT_EQ(WrapCombinationText("ABCDEFGHIJKLMNOPQ"), "ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(WrapCombinationText("ABCDEFGHIJKLMNOPQR"), "ABCDEFGHIJKLMNOPQ R");
  EXPECT_EQ(WrapCombinationText(""), "");
}

// A small letter puts its group in both sets, a capital only in the first: "ABc" gives groups A,
// B, C and minimum C. Skipping other characters lets a text with the wrapping space be read back
// unchanged.
TEST(CombinationTexts, ActivationReadsLettersAndIgnoresTheRest) {
  struct Case {
    const char* Text;
    const char* Groups;
    const char* Min;
  };
  for (const Case& c : {Case{"ABc", "ABC", "C"}, Case{"A1 b", "AB", "B"}, Case{"ABCDEFGHIJKLMNOPQ RSx", "ABCDEFGHIJKLMNOPQRSX", "X"},
                        Case{"", "", ""}}) {
    EXPECT_EQ(ParseCombinationText(c.Text), (TGroupSets{Letters(c.Groups), Letters(c.Min)})) << c.Text;
  }
  model::TModelTables model;
  // D is set beforehand to show that activation replaces both sets; merging would leave it in
  // them.
  model.ActiveGroups = Letters("D");
  model.MinFactorGroups = Letters("D");
  ActivateCombinationText(model, "ABc");
  EXPECT_EQ(model.ActiveGroups, Letters("ABC"));
  EXPECT_EQ(model.MinFactorGroups, Letters("C"));
}

// X is bit 24 of a set, the highest of the letters A to X, so it is the first to be lost if the
// packing is one bit short. The mask limits the comparison to those letters.
TEST(CombinationTexts, GroupXSurvivesThePackingIntoALabelAndBack) {
  model::TKombTag tag{model::GroupSetToTag(Letters("AX")), model::GroupSetToTag(Letters("X"))};
  EXPECT_EQ(model::TagToGroupSet(tag.Groups) & Letters("ABCDEFGHIJKLMNOPQRSTUVWX"), Letters("AX"));
  const TGroupSets back = ParseCombinationText(CombinationLabel(tag, true));
  EXPECT_EQ(back.Groups, Letters("AX"));
}

// The diagonal relation code decides together with the criteria: here 0 keeps a group out, 1 lets
// it in even when it fails the criteria, and 2 lets it in only if it passes them.
TEST(PermanentLoads, CriteriaThenOwnRelationCode) {
  model::TModelTables model;
  model.GroupCount = 3;
  const char letters[] = "ABC";
  for (int i = 1; i <= 3; ++i) {
    model.Group(i).Letter = letters[i - 1];
    model.Relation(i, i) = 2;
  }
  // No criterion: every group passes, its own code decides.
  EXPECT_EQ(PermanentGroupSet(model), Letters("ABC"));
  model.Relation(2, 2) = 0;
  EXPECT_EQ(PermanentGroupSet(model), Letters("AC"));

  model.CombinationCriteria[0] = {"A+C", "B"};
  model.CombinationCriteria[3] = {"A", ""};
  // Criterion 3 names only A, so C would drop out with code 2; code 1 is what keeps it in the
  // expected set.
  model.Relation(3, 3) = 1;
  EXPECT_EQ(PermanentGroupSet(model), Letters("AC"));
  // A criterion with only its second text: nobody passes, code 1 stays.
  model.CombinationCriteria[5] = {"", "A"};
  EXPECT_EQ(PermanentGroupSet(model), Letters("C"));

  model.SelfWeight = 1;
  model.Settlements = 1;
  EXPECT_EQ(PermanentLoadsText(model), "Ciężar wł. + Osiadania + C");
  // With no permanent group left the text must end after the settlements, without a dangling " +
  // ".
  model.Relation(3, 3) = 0;
  EXPECT_EQ(PermanentLoadsText(model), "Ciężar wł. + Osiadania");
}

// Sets only the ends of an interval, since its samples are spread evenly between them; tests add
// the forces they need.
model::TKombPrzedzRec Interval(double from, double to) {
  model::TKombPrzedzRec rec;
  rec.XFrom = from;
  rec.XTo = to;
  return rec;
}

// An interval is divided into 16 steps, K being the sample before the point and T the fraction of
// the step beyond it. For 0 to 1.6 the step is 0.1, so x = 0.15 gives K = 1 and T = 0.5. An
// interval's end is K = 15 with T = 1, which keeps K + 1 a valid sample.
TEST(EnvelopeCursor, IntervalAtBoundariesAndEnds) {
  model::TCombinationArrays arrays;
  arrays.Pr.resize(2);
  arrays.Pr[0].SegmentCount = 2;
  arrays.Pr[1].SegmentCount = 1;
  arrays.Przedz = {Interval(0, 1.6), Interval(1.6, 4), Interval(0, 3)};
  struct Case {
    int Bar;
    double X;
    int Side;
    int Interval, K;
    double T;
  };
  // At the shared boundary 1.6 side -1 selects the start of the second interval and side 1 the end
  // of the first. At the bar's own ends only one interval is possible, whatever the side.
  for (const Case& c : {Case{1, 1.6, -1, 1, 0, 0}, Case{1, 1.6, 1, 0, 15, 1}, Case{1, 0, 1, 0, 0, 0},
                        Case{1, 4, 1, 1, 15, 1}, Case{2, 1.5, -1, 2, 8, 0},
                        Case{1, 0.15, 1, 0, 1, 0.5}}) {
    const auto at = LocateEnvelopePoint(arrays, c.Bar, c.X, c.Side);
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(at->Interval, c.Interval) << c.X << " " << c.Side;
    EXPECT_EQ(at->K, c.K) << c.X;
    EXPECT_NEAR(at->T, c.T, 1e-9) << c.X;
  }
  EXPECT_FALSE(LocateEnvelopePoint(arrays, 3, 0, 1).has_value());
  // Counts past the interval table read as no intervals.
  arrays.Pr[1].SegmentCount = 2;
  EXPECT_FALSE(LocateEnvelopePoint(arrays, 2, 0, 1).has_value());
  EXPECT_EQ(FirstBarInterval(arrays, 1), 0);
}

// The value is interpolated, 15 halfway between 10 and 20, but a tag names a combination and
// cannot be averaged, so it comes whole from the nearer sample.
TEST(EnvelopeCursor, StressEntryTakesPointKUpToTheMidpoint) {
  std::array<model::TKombExtreme, model::kSegmentSamples> row{};
  row[3].Value = 10;
  row[3].Tag.Groups = {2, 0, 0};
  row[4].Value = 20;
  row[4].Tag.Groups = {4, 0, 0};
  TEnvelopePoint at;
  at.K = 3;
  at.Xk = 0.3;
  at.H = 0.1;
  const model::TKombExtreme mid = InterpolateStressEntry(row, at, 0.35);
  EXPECT_NEAR(mid.Value, 15, 1e-9);
  EXPECT_EQ(mid.Tag.Groups, row[3].Tag.Groups);
  EXPECT_EQ(InterpolateStressEntry(row, at, 0.36).Tag.Groups, row[4].Tag.Groups);
}

// Positions follow from the sample index: sample 4 of 16 over 1.6 lies at 0.4, and sample 16 over
// 3.2 at 3.2.
TEST(EnvelopeSearches, ForceExtremesKeepTheFirstOnTies) {
  model::TCombinationArrays arrays;
  arrays.Pr.resize(2);
  arrays.Pr[0].SegmentCount = 1;
  arrays.Pr[1].SegmentCount = 1;
  arrays.Przedz = {Interval(0, 1.6), Interval(0, 3.2)};
  arrays.Przedz[0].Forces[model::kRowMaxM][4].Values[0] = 5;
  arrays.Przedz[1].Forces[model::kRowMaxM][0].Values[0] = 5;  // tie: bar 1 stays
  arrays.Przedz[1].Forces[model::kRowMinM][16].Values[0] = -7;
  arrays.Przedz[1].Forces[model::kRowMaxT][2].Values[1] = 3;

  TEnvelopeFound f = FindEnvelopeForceAbsMax(arrays, 1, 2, 0, 1, {});
  EXPECT_EQ(f.Bar, 1);
  EXPECT_DOUBLE_EQ(f.X, 0.4);
  EXPECT_EQ(f.Side, 1);
  // With 0 in place of 1 the minimum row counts too, so -7 wins and is returned as the magnitude
  // 7.
  f = FindEnvelopeForceAbsMax(arrays, 1, 2, 0, 0, {});
  EXPECT_EQ(f.Bar, 2);
  EXPECT_DOUBLE_EQ(f.Value, 7);
  EXPECT_DOUBLE_EQ(f.X, 3.2);
  // The mask has one entry per bar; a 0 leaves that bar out, and an empty mask searches them all.
  const std::uint8_t onlyFirst[] = {1, 0};
  EXPECT_DOUBLE_EQ(FindEnvelopeForceAbsMax(arrays, 1, 2, 0, 0, onlyFirst).Value, 5);
  f = FindEnvelopeForceMax(arrays, 2, 2, 0, {});
  EXPECT_EQ(f.Side, -1);
  EXPECT_DOUBLE_EQ(f.Value, 5);
  EXPECT_DOUBLE_EQ(FindEnvelopeForceMin(arrays, 2, 2, 0, {}).Value, -7);
  EXPECT_DOUBLE_EQ(FindEnvelopeForceMax(arrays, 2, 2, 1, {}).Value, 3);
  // Nothing to search: the start values stay.
  EXPECT_LE(FindEnvelopeForceMax(arrays, 3, 2, 0, {}).Value, -1e29);
  // The range lies wholly beyond the two bars stored, and the search must treat it as empty.
  EXPECT_GE(FindEnvelopeForceMin(arrays, 5, 9, 0, {}).Value, 1e29);
}

TEST(EnvelopeSearches, NodesAndDeflections) {
  model::TCombinationArrays arrays;
  arrays.PrzemWz.resize(3);
  arrays.PrzemWz[1].MaxTotal.Value = 0.02;
  arrays.PrzemWz[2].MaxTotal.Value = 0.02;
  EXPECT_EQ(FindLargestNodeDisplacement(arrays, 3).Node, 2);
  // Node 1 has no displacement, and a zero never beats the start value, so node 0 reports that
  // nothing was found.
  EXPECT_EQ(FindLargestNodeDisplacement(arrays, 1).Node, 0);
  arrays.Pr.resize(3);
  arrays.Pr[0].MaxRelDeflection.Value = -0.004;
  arrays.Pr[2].MaxRelDeflection.Value = 0.004;
  // The magnitudes tie at 0.004 and the earlier bar is kept, although its value is negative.
  EXPECT_EQ(FindLargestRelDeflection(arrays, 3, {}).Bar, 1);
  const std::uint8_t notFirst[] = {0, 1, 1};
  EXPECT_EQ(FindLargestRelDeflection(arrays, 3, notFirst).Bar, 3);
  // The count 9 exceeds the three stored bars; the search must stop at the table's end.
  EXPECT_EQ(FindLargestRelDeflection(arrays, 9, notFirst).Bar, 3);
}

// Entries are numbered four to a block, so Blocks[5][2] is 5 * 4 + 2 = 22, and 24 follows the six
// blocks as the largest resultant. Between the two candidates of a block the larger magnitude
// wins, and a tie goes to the second.
TEST(EnvelopeReactions, EntryChoiceQuantitiesAndMissingRecords) {
  model::TKombReakRec rec;
  rec.Node = 4;
  // Entries 10 and 11 (largest V with the largest or smallest M).
  rec.Blocks[2][2].Values[2] = 3;
  rec.Blocks[2][3].Values[2] = -3;
  rec.Blocks[3][2].Values[2] = 5;
  rec.Blocks[3][3].Values[2] = -1;
  EXPECT_EQ(ChooseReactionEntries(rec, kQuantityV).Maximum, 11);  // tie
  EXPECT_EQ(ChooseReactionEntries(rec, kQuantityV).Minimum, 14);
  rec.Blocks[2][2].Values[2] = 3.5;
  EXPECT_EQ(ChooseReactionEntries(rec, kQuantityV).Maximum, 10);
  EXPECT_EQ(ChooseReactionEntries(rec, kQuantityH).Maximum, 1);
  EXPECT_EQ(ChooseReactionEntries(rec, kQuantityH).Minimum, 5);
  // The resultant has no minimum entry, which -1 reports; it must not be passed on as an entry
  // number.
  EXPECT_EQ(ChooseReactionEntries(rec, kQuantityR).Minimum, -1);
  EXPECT_EQ(ChooseReactionEntries(rec, kQuantityM).Maximum, 18);
  EXPECT_EQ(&ReactionEntry(rec, 24), &rec.MaxResultant);
  EXPECT_EQ(&ReactionEntry(rec, 22), &rec.Blocks[5][2]);

  EXPECT_EQ(NextReactionQuantity(kQuantityR, 1), kQuantityH);
  EXPECT_EQ(NextReactionQuantity(kQuantityR, 2), kQuantityM);
  EXPECT_EQ(NextReactionQuantity(kQuantityM, 3), kQuantityH);
  EXPECT_EQ(NextReactionQuantity(kQuantityH, 0), kQuantityV);

  model::TCombinationArrays arrays;
  arrays.Reak = {rec};
  EXPECT_EQ(FindReactionRecord(arrays, 4), &arrays.Reak[0]);
  EXPECT_EQ(FindReactionRecord(arrays, 2), nullptr);
}

// The interval counts of all bars must add up to the interval table, here 2 + 1 = 3. Every later
// check spoils one thing and expects a refusal.
TEST(CombinationFit, ResultsMustMatchTheModelsCounts) {
  model::TCombinationArrays arrays;
  arrays.Pr.resize(2);
  arrays.Pr[0].SegmentCount = 2;
  arrays.Pr[1].SegmentCount = 1;
  arrays.Przedz.resize(3);
  arrays.PrzemWz.resize(3);
  arrays.Reak.resize(1);
  arrays.Reak[0].Node = 3;
  EXPECT_TRUE(CombinationResultsFit(arrays, 2, 3));
  EXPECT_FALSE(CombinationResultsFit(arrays, 3, 3));  // bars
  EXPECT_FALSE(CombinationResultsFit(arrays, 2, 4));  // nodes
  arrays.Reak[0].Node = 5;
  EXPECT_FALSE(CombinationResultsFit(arrays, 2, 3));  // a support off the model
  arrays.Reak[0].Node = 1;
  arrays.Pr[1].SegmentCount = 2;
  EXPECT_FALSE(CombinationResultsFit(arrays, 2, 3));  // intervals
  // The sum -1 + 4 is again 3, so comparing totals alone would accept this; a negative count has
  // to be refused by itself.
  arrays.Pr[0].SegmentCount = -1;
  arrays.Pr[1].SegmentCount = 4;
  EXPECT_FALSE(CombinationResultsFit(arrays, 2, 3));
}

}  // namespace
}  // namespace framecalc::results

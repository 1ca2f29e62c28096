#include <gtest/gtest.h>

#include <memory>

#include "concdesold/checks/section_state.h"
#include "concdesold/dialog/dialog_rules84.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/sections/section_table.h"
#include "rcdesign/dialog/view_rules.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace concdesold {
namespace {

namespace fs = framecalc::sections;

struct TaperedBar : ::testing::Test {
  TaperedBar() {
    fs::SectionTable().ClearAll();
    start = fs::SectionTable().Append(rcdesign::testing::ConcreteSection('B', {.h = 400, .s = 300}));
    end = fs::SectionTable().Append(rcdesign::testing::ConcreteSection('B', {.h = 800, .s = 300}));
  }
  ~TaperedBar() override { fs::SectionTable().ClearAll(); }
  static double DepthOf(const fs::TPrzekroj* section) { return section->Profiles.at(0)->Fh; }
  int start = 0;
  int end = 0;
};

TEST_F(TaperedBar, TheScratchSectionFollowsTheCursor) {
  ASSERT_GT(start, 0);
  ASSERT_GT(end, 0);
  fs::SectionTable().SetScratch(std::make_unique<fs::TPrzekroj>());
  fs::SectionTable().Scratch()->Name = "framecalc's";
  CursorSection cursor;
  cursor.MoveTo(start, end, 1.0, 4.0);
  EXPECT_TRUE(cursor.Interpolated());
  ASSERT_NE(cursor.Section(), nullptr);
  EXPECT_DOUBLE_EQ(DepthOf(cursor.Section()), 500);
  cursor.MoveTo(start, end, 3.0, 4.0);
  EXPECT_TRUE(cursor.Interpolated());
  EXPECT_DOUBLE_EQ(DepthOf(cursor.Section()), 700);
  // A start that names no section keeps the interpolation there was.
  cursor.MoveTo(end + 1, end, 1.0, 4.0);
  EXPECT_DOUBLE_EQ(DepthOf(cursor.Section()), 700);
  // A prismatic bar works on its own section of the table.
  cursor.MoveTo(end, end, 1.0, 4.0);
  EXPECT_FALSE(cursor.Interpolated());
  EXPECT_EQ(cursor.Section(), fs::SectionTable().Get(end));
  // The interpolations are the dialog's own: framecalc's scratch slot is left as it was.
  ASSERT_NE(fs::SectionTable().Scratch(), nullptr);
  EXPECT_EQ(fs::SectionTable().Scratch()->Name, "framecalc's");
  EXPECT_TRUE(fs::SectionTable().Scratch()->Profiles.empty());
}

TEST(DialogRules84, ForcesPresentAtTheDisplayPrecision) {
  SectionStateRec84 rec;
  rec.eta1 = 1.1;
  rec.eta2 = -1;  // no out-of-plane eccentricity: ηx does not count
  rec.NDes = -250000;
  EXPECT_TRUE(ForcesPresent84(rec, 3));
  rec.es2 = 0.01;
  EXPECT_FALSE(ForcesPresent84(rec, 3));
  rec.eta2 = 1;
  EXPECT_TRUE(ForcesPresent84(rec, 3));
  // Values that write as 0 with the display's decimals are no forces.
  rec.NDes = 0.0004;
  rec.MxDes = -0.0004;
  EXPECT_FALSE(ForcesPresent84(rec, 3));
  EXPECT_TRUE(ForcesPresent84(rec, 4));
  rec.eta1 = 0;
  EXPECT_FALSE(ForcesPresent84(rec, 4));
}

TEST(DialogRules84, DiagramScaleOfAZeroForceBar) {
  EXPECT_DOUBLE_EQ(DiagramScale84(0, 6, 0), 0);
  EXPECT_DOUBLE_EQ(DiagramScale84(1, 6, 0.0009), 0);
  EXPECT_DOUBLE_EQ(LargestForLaterSteps(0), 1.0);
  EXPECT_DOUBLE_EQ(LargestForLaterSteps(5e-6), 1.0);
  EXPECT_DOUBLE_EQ(LargestForLaterSteps(40), 40);
  EXPECT_DOUBLE_EQ(DiagramScale84(0, 6, 30), 6.0 / 30 * 0.3);
  EXPECT_DOUBLE_EQ(DiagramScale84(1, 6, 30), 6.0 / 30 * 0.3);
  EXPECT_DOUBLE_EQ(DiagramScale84(2, 6, 30), 6.0 / 30 * 0.2);
  EXPECT_EQ(DiagramSign84(0), -1);
  EXPECT_EQ(DiagramSign84(2), 1);
}

TEST(DialogRules84, ShiftArrowsJumpBetweenDesignSections) {
  TPCollection sections;
  sections.AddSorted(std::make_unique<TPrzekWym>(-1, 0.0));
  sections.AddSorted(std::make_unique<TPrzekWym>(1, 0.5));
  sections.AddSorted(std::make_unique<TPrzekWym>(1, 1.0));

  EXPECT_DOUBLE_EQ(JumpStart(1.4999, 3), 0.499);
  EXPECT_DOUBLE_EQ(JumpStart(3, 3), 1);
  // From x = 1.5 on a 3 m bar (t = 0.5): on to 1, back to 0.
  EXPECT_EQ(JumpTarget(sections, JumpStart(1.5, 3), 1)->position, 1.0);
  EXPECT_EQ(JumpTarget(sections, JumpStart(1.5, 3), -1)->position, 0.0);
  // Nothing that way: the cursor stays.
  EXPECT_EQ(JumpTarget(sections, JumpStart(3, 3), 1), nullptr);
  EXPECT_EQ(JumpTarget(sections, 0.5, 0), nullptr);
  // The keys follow the bar's direction on the screen (shared with concdes).
  EXPECT_EQ(rcdesign::DirectionAlongBar(-1, 0, -1, 0), 1);
  EXPECT_EQ(rcdesign::DirectionAlongBar(0, 1, 0, 1), 1);
  EXPECT_EQ(rcdesign::DirectionAlongBar(1, 0, 0, 1), 0);
}

TEST(DialogRules84, LoadGroupLettersOfUndefinedOrInactiveGroupsDoNothing) {
  const auto bit = [](char c) { return 1u << (c - 'A' + 1); };
  rcdesign::LoadSetPair groups{bit('A'), 0};
  const std::uint32_t defined = bit('A') | bit('B');
  EXPECT_FALSE(rcdesign::ToggleLoadGroupLetter(groups, 'c', false, defined));
  EXPECT_FALSE(rcdesign::ToggleLoadGroupLetter(groups, 'B', true, defined));
  EXPECT_EQ(groups, (rcdesign::LoadSetPair{bit('A'), 0}));
  EXPECT_TRUE(rcdesign::ToggleLoadGroupLetter(groups, 'b', false, defined));
  EXPECT_TRUE(rcdesign::ToggleLoadGroupLetter(groups, 'A', true, defined));
  EXPECT_EQ(groups, (rcdesign::LoadSetPair{bit('A') | bit('B'), bit('A')}));
}

TEST(DialogRules84, TheCursorsStationInItsSegment) {
  // 16 steps of 0.25 m on [1, 5].
  const SegmentSpan s{1, 5};
  struct Case {
    double x;
    int station;
  };
  for (const Case c : {Case{1, 0}, Case{1.125, 0}, Case{1.126, 1}, Case{1.25, 1}, Case{2.3, 5}, Case{2.4, 6},
                       Case{4.9, 16}, Case{5, 16}}) {
    EXPECT_EQ(CombinationStation(s, c.x), c.station) << c.x;
  }

  const std::vector<SegmentSpan> segments{{0, 2}, {2, 5}, {5, 6}};
  EXPECT_EQ(SegmentAtCursor(segments, 1, 1), 0);
  EXPECT_EQ(SegmentAtCursor(segments, 0, 1), 0);
  // On a boundary the side chooses: -1 the segment that begins there.
  EXPECT_EQ(SegmentAtCursor(segments, 2, -1), 1);
  EXPECT_EQ(SegmentAtCursor(segments, 2, 1), 0);
  EXPECT_EQ(SegmentAtCursor(segments, 6, -1), 2);
  EXPECT_EQ(SegmentAtCursor({}, 1, 1), std::nullopt);
}

TEST(DialogRules84, TheExtremeCombinationsAtTheCursorsStation) {
  namespace fm = framecalc::model;
  fm::TCombinationArrays arrays;
  EXPECT_EQ(ExtremeGroupsAt(arrays, 1, 1), std::nullopt);
  arrays.Pr.resize(2);
  arrays.Pr[0].SegmentCount = 2;
  arrays.Pr[0].MaxRelDeflection.Tag.Groups = fm::GroupSetToTag(1u << 3);
  arrays.Przedz.resize(3);  // bar 2's segment follows bar 1's two
  arrays.Przedz[0].XFrom = 0;
  arrays.Przedz[0].XTo = 2;
  arrays.Przedz[1].XFrom = 2;
  arrays.Przedz[1].XTo = 6;
  // Mmax at station 5 of the second segment (x = 2 + 5 × 0.25 = 3.25, or
  // 3.3 rounded down to it), Nmin there with a minimum factor.
  arrays.Przedz[1].Forces[fm::kRowMaxM][5].Tag.Groups = fm::GroupSetToTag((1u << 1) | (1u << 2));
  arrays.Przedz[1].Forces[fm::kRowMinN][5].Tag.Groups = fm::GroupSetToTag(1u << 2);
  arrays.Przedz[1].Forces[fm::kRowMinN][5].Tag.MinFactorGroups = fm::GroupSetToTag(1u << 2);
  const auto at = ExtremeGroupsAt(arrays, 3.3, 1);
  ASSERT_TRUE(at);
  EXPECT_EQ((*at)[0], (rcdesign::LoadSetPair{(1u << 1) | (1u << 2), 0}));
  EXPECT_EQ((*at)[5], (rcdesign::LoadSetPair{1u << 2, 1u << 2}));
  EXPECT_EQ((*at)[6], (rcdesign::LoadSetPair{1u << 3, 0}));
  // On the boundary at 2 the side picks the segment: +1 the first (its
  // station 16), -1 the second (station 0).
  arrays.Przedz[0].Forces[fm::kRowMaxM][16].Tag.Groups = fm::GroupSetToTag(1u << 4);
  EXPECT_EQ((*ExtremeGroupsAt(arrays, 2, 1))[0], (rcdesign::LoadSetPair{1u << 4, 0}));
  EXPECT_EQ((*ExtremeGroupsAt(arrays, 2, -1))[0], (rcdesign::LoadSetPair{0, 0}));
}

}  // namespace
}  // namespace concdesold

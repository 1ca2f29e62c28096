/*
 * Checks the batten page in two steps. The small functions that turn typed numbers and stresses
 * into record values or text are called directly, then the report chapter is filled from a
 * hand-made member whose results can be worked out on paper. Both print a value equal to its limit
 * as " > ". The chapter test uses the shared section and material tables, so it resets them.
 */
#include "timbdesold/dialog/pages/batten_page.h"

#include <gtest/gtest.h>

#include <limits>

#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_table.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/model/testing/timber_fixtures.h"
#include "timbdesold/report/report_text.h"
#include "timbdesold/report/testing/picture_probe.h"

namespace timbdesold::pages {
namespace {

// The arguments are the typed number, the stored count and the least count allowed. The typed
// number loses its sign, is rounded and is raised to the least, so -3.4 gives 3. An empty Count
// has two meanings, told apart only by Refused.
TEST(TimberBattenPage, TypedCountsAndLengths) {
  const TypedCount raised = TypedBattenCount(1, 4, 2);
  EXPECT_EQ(raised.Count, std::optional<std::int16_t>(2));  // n of 1 becomes 2
  EXPECT_FALSE(raised.Refused);
  EXPECT_EQ(TypedBattenCount(-3.4, 4, 2).Count, std::optional<std::int16_t>(3));
  const TypedCount same = TypedBattenCount(4, 4, 2);
  EXPECT_EQ(same.Count, std::nullopt);  // as stored: nothing
  EXPECT_FALSE(same.Refused);
  EXPECT_EQ(TypedBattenCount(0, 2, 1).Count, std::optional<std::int16_t>(1));
  // Beyond the record's 16-bit field: refused, the record keeps its count.
  const TypedCount beyond = TypedBattenCount(70000, 4, 2);
  EXPECT_EQ(beyond.Count, std::nullopt);
  EXPECT_TRUE(beyond.Refused);
  const TypedCount most = TypedBattenCount(32767, 4, 2);
  EXPECT_EQ(most.Count, std::optional<std::int16_t>(32767));
  EXPECT_FALSE(most.Refused);

  EXPECT_EQ(TypedBattenLength(-30, 50), std::optional<double>(30));  // e1 −30 becomes 30
  EXPECT_EQ(TypedBattenLength(50, 50), std::nullopt);
}

TEST(TimberBattenPage, ControlsByKind) {
  EXPECT_FALSE(BattenControlsOf(21).GroupIV);
  EXPECT_STREQ(BattenControlsOf(22).Label100, "mm");
  EXPECT_TRUE(BattenControlsOf(23).GroupIV);
  EXPECT_STREQ(BattenControlsOf(24).Label100, "t :");
}

// A negative stress or force gives a single blank instead of a condition, and so does an infinite
// force.
TEST(TimberBattenPage, ConditionLines) {
  EXPECT_EQ(BattenStressText(5, 10, 2), "5,00 < 10,00");
  EXPECT_EQ(BattenStressText(10, 10, 2), "10,00 > 10,00");  // at the limit
  EXPECT_EQ(BattenStressText(-1, 10, 2), " ");
  // Forces in N; at F1 itself the fastener fails.
  EXPECT_EQ(FastenerForceText(0.5, 1.2, 0), "500 < 1200");
  EXPECT_EQ(FastenerForceText(1.2, 1.2, 0), "1200 > 1200");
  EXPECT_EQ(FastenerForceText(-0.1, 1.2, 0), " ");
  EXPECT_EQ(FastenerForceText(std::numeric_limits<double>::infinity(), 1.2, 0), " ");
}

TEST(TimberBattenPage, ChapterFieldsByHand) {
  namespace fs = framecalc::sections;
  fs::ResetSectionTable();
  auto& pine = testing::AddTimber();
  const int n = testing::AddSection(23, testing::TimberProfile('B', 400, 60, pine, -30, 0),
                                    testing::TimberProfile('B', 400, 60, pine, 30, 0));
  TDaneDrewna d;
  d.BattenThickness = 20, d.BattenLength = 100, d.BattenN = 3, d.BattenM = 2;
  TWynikiDrewna w;
  w.Material = &pine;
  // Built from the same check functions as the chapter's limit, so the stress meets it exactly and
  // the equality case is really tested.
  const double limit = MemberRdm(d, pine) * WorkConditionFactor(d, pine, false);
  w.SigmaBatten = limit;  // at the limit: " > " in the report
  w.Nfast = std::numeric_limits<double>::infinity();  // too few fasteners
  std::string text = "$Wp$|$n$|$War1$|$War69$|$gp$|$hp$";
  WriteBattenChapter(text, fs::SectionTable().At(n), d, w, {3, 2}, report::testing::StubContext());
  // Two plates of 20 × 100: W = 2 · 20 · 100² / 6 · 0,001 cm³.
  const std::string l = report::Num(12, 2, limit);
  // The count 6 is 3 · 2, and the plate's 20 and 100 mm print as 2,0 and 10,0 cm. The infinite
  // force prints as an RTF dash here, not as the page's blank.
  EXPECT_EQ(text, "66,67|6|" + l + " > " + l + "|\\u8212?|2,0|10,0");
  // The branch height t0, the section's inertias, |N| and the constant n6.
  w.N = -12.5;
  text = "$t$|$Ixg$|$Iyg$|$|NN|$|$n6$";
  WriteBattenChapter(text, fs::SectionTable().At(n), d, w, {3, 2}, report::testing::StubContext());
  const fs::TPrzekroj& s = fs::SectionTable().At(n);
  EXPECT_EQ(text, "400,0|" + report::Num(8, 1, s.J1) + "|" + report::Num(8, 1, s.J2) + "|12,50|1,0");
  fs::ResetSectionTable();
  fs::ResetMaterialState();
}

}  // namespace
}  // namespace timbdesold::pages

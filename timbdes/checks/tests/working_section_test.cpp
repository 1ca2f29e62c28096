#include "timbdes/checks/working_section.h"

#include <gtest/gtest.h>

#include "timbdes/checks/tests/checks_fixture.h"

namespace timbdes {

using designmodule::TProfil;
using designmodule::TPrzekroj;
namespace {

using testing::TBarFixture;

TEST(TimbdesWorkingSection, PrismaticBarKeepsItsProfileUnderAStarredName) {
  TBarFixture f(4, 180, 80);
  TWorkingSection w;
  ASSERT_TRUE(BuildSectionAt(w, f.task, f.Bar(), f.dane, false, 0.3));
  const TPrzekroj& s = w.Section();
  ASSERT_EQ(s.Profiles.Count(), 1);
  const TProfil& p = *s.Profiles.GetItem(0);
  EXPECT_EQ(p.Name, "*Pr1");
  EXPECT_EQ(p.Production, 2);
  EXPECT_DOUBLE_EQ(p.Height, 180);
  EXPECT_DOUBLE_EQ(s.A, 18 * 8);  // cm²
  // Built twice, the name gets one star.
  ASSERT_TRUE(BuildSectionAt(w, f.task, f.Bar(), f.dane, true, 0.7));
  EXPECT_EQ(w.Section().Profiles.GetItem(0)->Name, "*Pr1");
}

TEST(TimbdesWorkingSection, TaperedBarInterpolatesAndStopsAtTheEndSection) {
  TBarFixture f(4, 180, 80, 300);
  TWorkingSection w;
  struct Case {
    double t, h;
  } cases[] = {{0, 180}, {0.5, 240}, {1, 300}, {1.3, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    ASSERT_TRUE(BuildSectionAt(w, f.task, f.Bar(), f.dane, false, c.t));
    EXPECT_DOUBLE_EQ(w.Section().Profiles.GetItem(0)->Height, c.h);
    EXPECT_DOUBLE_EQ(w.Section().A, c.h / 10 * 8);
    double h = 0, b = 0;
    SectionHeightWidth(w.Section(), h, b);
    EXPECT_NEAR(h, c.h, 1e-9);
    EXPECT_NEAR(b, 80, 1e-9);
  }
}

TEST(TimbdesWorkingSection, HoleCountsWithinFiveCentimetresOfItsPosition) {
  // A hole 2 × 4 cm at the centre, weakening position 2.00 m of a 4 m bar.
  TBarFixture f(4, 200, 100);
  f.dane.PolozeniaOslab = {2.0};
  f.dane.Oslabienia = {TOtwor{2, 4, 0, 0, 0}};
  TWorkingSection w;
  ASSERT_TRUE(BuildSectionAt(w, f.task, f.Bar(), f.dane, true, 2.04 / 4));
  EXPECT_NEAR(w.Section().A, 200 - 8, 1e-9);
  ASSERT_TRUE(BuildSectionAt(w, f.task, f.Bar(), f.dane, true, 2.06 / 4));
  EXPECT_NEAR(w.Section().A, 200, 1e-9);
  // Without the weakening the hole never counts.
  ASSERT_TRUE(BuildSectionAt(w, f.task, f.Bar(), f.dane, false, 2.0 / 4));
  EXPECT_NEAR(w.Section().A, 200, 1e-9);
}

TEST(TimbdesWorkingSection, NotchAtEndACutsStraightThenAlongTheSlope) {
  // HeA 120 on a 200 × 100 section, straight 100 mm, slope 200 mm: the cut
  // is 200 - 120 = 80 mm up to 100 mm, then (300 - d) × 80 / 200.
  TBarFixture f(4, 200, 100);
  f.dane.PodciecieA = 1;
  f.dane.HeA = 120;
  f.dane.PodXA = 100;
  f.dane.IA = 200;
  struct Case {
    double dMm, cutMm;
  } cases[] = {{50, 80}, {200, 40}, {300, 0}};
  TWorkingSection w;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dMm);
    ASSERT_TRUE(BuildSectionAt(w, f.task, f.Bar(), f.dane, true, c.dMm / 1000 / 4));
    EXPECT_NEAR(w.Section().A, 200 - c.cutMm / 10 * 10, 1e-9);
    EXPECT_EQ(w.Section().Profiles.Count(), c.cutMm > 0 ? 2 : 1);
  }
  // The lower edge is cut by default: the remaining depth sits on top, so
  // the centroid moves up before centring and the cut fibre is below.
  ASSERT_TRUE(BuildSectionAt(w, f.task, f.Bar(), f.dane, true, 0.05 / 4));
  double h = 0, b = 0;
  SectionHeightWidth(w.Section(), h, b);
  EXPECT_NEAR(h, 120, 1e-6);
}

// A depth over the support equal to the section's or above it leaves
// nothing to cut: the section keeps its area, as the shear check then
// counts no notch.
TEST(TimbdesWorkingSection, ANotchNoShallowerThanTheSectionCutsNothing) {
  TBarFixture f(4, 200, 100);
  f.dane.PodciecieA = 1;
  f.dane.PodXA = 100;
  f.dane.IA = 200;
  TWorkingSection w;
  for (const double he : {200.0, 250.0}) {
    for (const double dMm : {50.0, 200.0}) {
      SCOPED_TRACE(::testing::Message() << "he " << he << ", d " << dMm);
      f.dane.HeA = he;
      w.Invalidate();
      ASSERT_TRUE(BuildSectionAt(w, f.task, f.Bar(), f.dane, true, dMm / 1000 / 4));
      EXPECT_NEAR(w.Section().A, 200, 1e-9);
      EXPECT_EQ(w.Section().Profiles.Count(), 1);
    }
  }
}

TEST(TimbdesWorkingSection, CatalogueProfileTakesPropertiesFromItsDimensions) {
  // A profile of origin 1 whose stored properties are not those of its
  // dimensions (a catalogue record of another size): the working section
  // recomputes them, and the profile keeps its name.
  TBarFixture f(4, 200, 100);
  TProfil& stored = *f.task.Przekroje.GetItem(0)->Profiles.GetItem(0);
  stored.Production = 1;
  stored.Name = "KAT 200";
  stored.Area = 999;
  stored.InertiaX = 1;
  stored.InertiaY = 1;
  TWorkingSection w;
  ASSERT_TRUE(BuildSectionAt(w, f.task, f.Bar(), f.dane, false, 0.5));
  const TProfil& p = *w.Section().Profiles.GetItem(0);
  EXPECT_EQ(p.Name, "KAT 200");
  EXPECT_EQ(p.Production, 1);
  EXPECT_DOUBLE_EQ(p.Area, 200);
  EXPECT_DOUBLE_EQ(p.InertiaX, 10.0 * 20 * 20 * 20 / 12);
  EXPECT_DOUBLE_EQ(w.Section().A, 200);
  EXPECT_DOUBLE_EQ(w.Section().J1, 10.0 * 20 * 20 * 20 / 12);
}

TEST(TimbdesWorkingSection, SectionWithoutTimberGivesNoProperties) {
  TBarFixture f(4, 200, 100);
  f.task.Przekroje.GetItem(0)->Profiles.GetItem(0)->Material = nullptr;
  TWorkingSection w;
  EXPECT_FALSE(BuildSectionAt(w, f.task, f.Bar(), f.dane, false, 0.5));
  EXPECT_EQ(w.Section().Profiles.Count(), 0);
}

}  // namespace
}  // namespace timbdes

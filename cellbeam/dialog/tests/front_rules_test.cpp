// cellbeam's front rules without a window: the sections it designs, the
// emptiness test and the force positions of the form.
#include <gtest/gtest.h>

#include "cellbeam/checks/tests/beam_fixture.h"
#include "cellbeam/dialog/front_rules.h"
#include "designmodule/kernel/profile_kinds.h"
#include "framecalc/kernel/float_text.h"

namespace cellbeam {
namespace {

// Each case starts from a fixture the rule accepts and breaks one condition, so a wrong answer
// points at that condition. The first case changes nothing and proves the starting point.
TEST(CellbeamSection, TheCastellatedIOfSteelOnly) {
  struct Case {
    const char* What;
    std::function<void(testing::TBeamFixture&)> Change;
    bool Admissible;
  };
  const std::vector<Case> cases = {
      {"as made", [](testing::TBeamFixture&) {}, true},
      {"different end sections",
       [](testing::TBeamFixture& f) {
         // The second section is added first so that SectionB = 1 names an existing entry; the
         // refusal then comes from the ends being different.
         f.task.Przekroje.Add(testing::CastellatedIpe(f.steel.get()));
         f.Bar().SectionB = 1;
       },
       false},
      {"two profiles",
       [](testing::TBeamFixture& f) {
         // The clone gives the list a second object instead of the same pointer twice. The count
         // of 2 is refused before either profile is looked at.
         f.task.Przekroje.GetItem(0)->Profiles.Add(f.task.Przekroje.GetItem(0)->Profiles.GetItem(0)->Clone());
       },
       false},
      {"a plain I", [](testing::TBeamFixture& f) { f.task.Przekroje.GetItem(0)->Profiles.GetItem(0)->Castellation = 0; },
       false},
      {"turned", [](testing::TBeamFixture& f) { f.task.Przekroje.GetItem(0)->Profiles.GetItem(0)->Angle = 90; }, false},
      {"timber",
       [](testing::TBeamFixture& f) {
         // Changing the fixture's material is enough, since the profile refers to that same
         // object.
         f.steel->FRodzaj = framecalc::sections::kRodzajDrewno;
       },
       false},
      {"no such bar", [](testing::TBeamFixture& f) { f.state.BarIndex = 3; }, false},
  };
  for (const Case& c : cases) {
    // A fresh fixture for each case keeps one change from reaching the next.
    testing::TBeamFixture f;
    c.Change(f);
    EXPECT_EQ(CastellatedSectionAdmissible(f.task, f.state.BarIndex), c.Admissible) << c.What;
  }
}

TEST(CellbeamEmptiness, EveryStoredFieldButAGivenlessMiX) {
  const double L = 6;
  TDane d = DefaultDane(L);
  // The entries differ in X alone, which the rule ignores; it looks only at the widths, here left
  // at their defaults.
  d.Rozdzial = {TRozdzialEntry{.X = 0}, TRozdzialEntry{.X = 2}, TRozdzialEntry{.X = L}};
  EXPECT_TRUE(IsDefaultDesign(d, L));
  TDane mi = d;
  mi.MiX = 2.0;  // not given: not part of the design
  EXPECT_TRUE(IsDefaultDesign(mi, L));
  struct Case {
    const char* What;
    std::function<void(TDane&)> Change;
  };
  // One row for each field the rule reads. The two widths have separate rows: with C2 = 100 and C1
  // still 0, a rule that tested only C1 would answer true.
  const std::vector<Case> cases = {
      {"offset A", [](TDane& x) { x.OffsetA = 0.1; }},
      {"offset B", [](TDane& x) { x.OffsetB = 0.1; }},
      {"support A", [](TDane& x) { x.SupportA = false; }},
      {"support B", [](TDane& x) { x.SupportB = false; }},
      {"table row", [](TDane& x) { x.TableRow = 4; }},
      {"l1", [](TDane& x) { x.L1 = 3; }},
      {"lwx", [](TDane& x) { x.Lwx = 3; }},
      {"µx given", [](TDane& x) { x.MiXGiven = true; }},
      {"deflection limit", [](TDane& x) { x.DeflectionLimit = 0; }},
      {"chord", [](TDane& x) { x.DeflectionFromChord = true; }},
      {"first width", [](TDane& x) { x.Rozdzial[1].C1 = 100; }},
      {"second width alone", [](TDane& x) { x.Rozdzial[1].C2 = 100; }},
  };
  for (const Case& c : cases) {
    TDane changed = d;
    c.Change(changed);
    EXPECT_FALSE(IsDefaultDesign(changed, L)) << c.What;
  }
}

TEST(CellbeamForcePositions, PointLoadsAndStoredWidths) {
  testing::TBeamFixture f(6);
  f.AddPointLoad(0.03, 10);  // near node A: a position of its own
  f.AddPointLoad(2.04, 10);
  f.AddPointLoad(2.06, 5);   // within 0.05 m of 2.04 with a component across: shared
  f.AddPointLoad(4.0, 10);
  // 2.0 lies 0.04 m from the load at 2.04, while 4.5 lies 0.5 m from the one at 4.0, so one stored
  // entry finds a partner and the other does not.
  const std::vector<TRozdzialEntry> stored = {TRozdzialEntry{.X = 2.0, .C1 = 120, .C2 = 80},
                                              TRozdzialEntry{.X = 4.5, .C1 = 50}};
  const std::vector<TRozdzialEntry> list = RebuildForcePositions(f.Bar(), stored);
  // An assertion that stops the test, because the checks below index the list up to 4.
  ASSERT_EQ(list.size(), 5u);
  // The order is not by position: the bar's two ends come first, then the loads, with 2.06
  // absorbed by 2.04.
  const double xs[] = {0, 6, 0.03, 2.04, 4.0};
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_DOUBLE_EQ(list[i].X, xs[i]) << i;
  // The width stored at 2.00 m goes over to the entry at 2.04 m.
  EXPECT_EQ(list[3].C1, 120);
  EXPECT_EQ(list[3].C2, 80);
  EXPECT_EQ(list[4].C1, 0);  // 4.5 is too far from 4.0
  EXPECT_EQ(list[2].C1, 0);

  // A load along the bar has no component across: it is not matched.
  testing::TBeamFixture g(6);
  g.AddPointLoad(3, 10);
  g.AddPointLoad(3.01, 10);
  // Only the second load is turned. The two loads are 0.01 m apart, closer than the pair that was
  // merged above, yet both are kept: 0, 6, 3 and 3.01 make four.
  g.Bar().Loads[1].Value5 = 90;
  EXPECT_EQ(RebuildForcePositions(g.Bar(), {}).size(), 4u);
}

TEST(CellbeamMass, LengthTimesMassPerMetre) {
  testing::TBeamFixture f(10);
  f.task.Przekroje.GetItem(0)->Mass = 42.24;
  // 10 m times 42.24 gives 422.4, shown without decimals.
  EXPECT_EQ(MassText(f.task, 0), "Masa: 422 kg");
}

}  // namespace
}  // namespace cellbeam

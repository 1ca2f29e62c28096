/*
 * Edits bars of a small row in the shared model, then checks both the stored values and the
 * returned change flags. A flip exchanges the bar's ends, so what is measured from an end or
 * belongs to a side has to be converted along with it. The edit calls take a record in which
 * certain values mean "leave as it is", and they report type changes and section changes
 * separately. Tests that flip in a loop rebuild the row for each case, because a flip alters the
 * bar in place.
 */
#include "framecalc/geometry/bar_editing.h"

#include <gtest/gtest.h>

#include <vector>

#include "framecalc/geometry/testing/editing_frames.h"

namespace framecalc::geometry {
namespace {

using model::testing::FrameLoad;

class BarEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::BuildBarRow(3);
    ResetDanePreta();
  }
  // Looks the bar up on each call, so no reference is kept across a BuildBarRow. Numbers start at
  // 1, and bar n of the row runs from node n to node n + 1.
  model::TPretRec& Bar(int n) { return model::Model().Bar(n); }
};

TEST_F(BarEditing, FlipExchangesEndsHingesAndDirection) {
  struct Case {
    std::int32_t type;
    std::int32_t flipped;
  };
  // The type holds one decimal digit per end and a flip swaps them: 10 becomes 01, that is 1, and
  // 1 becomes 10. 0, 11 and 22 read the same both ways.
  for (const Case c : {Case{10, 1}, Case{1, 10}, Case{0, 0}, Case{11, 11}, Case{22, 22}}) {
    testing::BuildBarRow(1);
    Bar(1).Release = c.type;
    Bar(1).BowImperfection = 0.004;
    Bar(1).SwayImperfection = 0.002;
    FlipBar(Bar(1));
    EXPECT_EQ(Bar(1).Release, c.flipped) << c.type;
    EXPECT_EQ(Bar(1).NodeA, 2);
    EXPECT_EQ(Bar(1).NodeB, 1);
    EXPECT_EQ(Bar(1).CosA, -1.0);
    // The bow changes sign because the bar's normal turns round with its axis; the sway keeps its
    // sign.
    EXPECT_EQ(Bar(1).BowImperfection, -0.004);
    EXPECT_EQ(Bar(1).SwayImperfection, 0.002);
  }
}

TEST_F(BarEditing, FlipKeepsEveryLoadWhereItWasOnTheStructure) {
  struct Case {
    std::uint8_t kind;
    double a, b, p1, p2;
    double wantA, wantB, wantP1, wantP2;
  };
  // The bar is 4 long, so a distance a from one end is 4 - a from the other: the force at 1 moves
  // to 3. A stretch also swaps its ends, 0..1 becoming 3..4, and a distributed load's end values
  // swap with them. The trapezoid converts its distances but keeps P1 and P2. A temperature has no
  // position and swaps its two values.
  const Case cases[] = {
      {model::kLoadForce, 1, 0, 7, 0, 3, 0, 7, 0},
      {model::kLoadMoment, 0.5, 0, 2, 0, 3.5, 0, 2, 0},
      {model::kLoadDistributed, 1, 3, 2, 5, 1, 3, 5, 2},
      {model::kLoadDistributedX, 0, 1, 2, 5, 3, 4, 5, 2},
      {model::kLoadDistributedY, 1, 2, 2, 5, 2, 3, 5, 2},
      {model::kLoadTrapezoid, 1, 2, 4, 0, 2, 3, 4, 0},
      {model::kLoadTemperature, 0, 0, 10, -5, 0, 0, -5, 10},
  };
  for (const Case& c : cases) {
    testing::BuildBarRow(1);
    FrameLoad(1, c.kind, c.a, c.b, c.p1, c.p2, 0, 'A');
    FlipBar(Bar(1));
    const model::TObcPretaRec& load = Bar(1).Loads[0];
    EXPECT_DOUBLE_EQ(load.Ao, c.wantA) << int(c.kind);
    EXPECT_DOUBLE_EQ(load.Bo, c.wantB) << int(c.kind);
    EXPECT_EQ(load.P1, c.wantP1) << int(c.kind);
    EXPECT_EQ(load.P2, c.wantP2) << int(c.kind);
  }
}

TEST_F(BarEditing, TypeTextNumbers) {
  EXPECT_EQ(BarTypeTextNumber(0), 163);
  EXPECT_EQ(BarTypeTextNumber(1), 164);
  EXPECT_EQ(BarTypeTextNumber(10), 165);
  EXPECT_EQ(BarTypeTextNumber(11), 166);
  EXPECT_EQ(BarTypeTextNumber(22), 167);
}

TEST_F(BarEditing, MultipleEditWithNoChangeValuesChangesNothing) {
  // These values differ from those of a fresh row, so a "no change" value written by mistake would
  // show.
  Bar(2).SectionA = 2;
  Bar(2).SectionB = 3;
  Bar(2).EJReduction = 0.5;
  Bar(2).Release = model::kReleaseHingeRigid;
  TDanePreta none;
  none.PrzekrojA = kSectionNoChange;
  none.PrzekrojB = kSectionNoChange;
  none.RedukcjaEJ = kFactorNoChange;
  none.TypPreta = kTypeNoChange;
  none.ZmianaSpodu = 0;
  const std::vector<int> bars{1, 2};
  const BarEditChange change = ApplyMultipleBarEdit(bars, none);
  EXPECT_FALSE(change.Type);
  EXPECT_FALSE(change.Sections);
  EXPECT_EQ(Bar(2).SectionA, 2);
  EXPECT_EQ(Bar(2).SectionB, 3);
  EXPECT_EQ(Bar(2).EJReduction, 0.5);
  EXPECT_EQ(Bar(2).Release, model::kReleaseHingeRigid);
  EXPECT_EQ(Bar(2).NodeA, 2);
}

TEST_F(BarEditing, MultipleEditReplacesOnlyWhatWasChosen) {
  Bar(1).Release = model::kReleaseRigidHinge;
  TDanePreta values;
  values.PrzekrojA = 4;
  values.PrzekrojB = 4;
  // A factor of 0 leaves the bar's own factor alone: bar 3 still has 1.0 afterwards.
  values.RedukcjaEJ = 0;
  values.TypPreta = model::kReleaseRigidHinge;
  const std::vector<int> bars{1, 3};
  BarEditChange change = ApplyMultipleBarEdit(bars, values);
  EXPECT_TRUE(change.Sections);
  EXPECT_TRUE(change.Type);  // bar 3 changed its type
  EXPECT_EQ(Bar(1).SectionA, 4);
  EXPECT_EQ(Bar(3).SectionB, 4);
  EXPECT_EQ(Bar(3).EJReduction, 1.0);
  EXPECT_EQ(Bar(2).SectionA, 1);

  // The same type again is no type change; a factor is a section change.
  values.PrzekrojA = 0;
  values.PrzekrojB = 0;
  values.RedukcjaEJ = 0.7;
  change = ApplyMultipleBarEdit(bars, values);
  EXPECT_FALSE(change.Type);
  EXPECT_TRUE(change.Sections);
  EXPECT_EQ(Bar(3).EJReduction, 0.7);

  // A flip reverses every bar and counts as a type change.
  values.RedukcjaEJ = 0;
  values.TypPreta = kTypeNoChange;
  values.ZmianaSpodu = 1;
  change = ApplyMultipleBarEdit(bars, values);
  EXPECT_TRUE(change.Type);
  EXPECT_EQ(Bar(1).Release, model::kReleaseHingeRigid);
  EXPECT_EQ(Bar(3).NodeA, 4);
}

TEST_F(BarEditing, SingleEditStoresTypeThenFlips) {
  TDanePreta values;
  values.PrzekrojA = 1;
  values.PrzekrojB = 1;
  values.RedukcjaEJ = 1.0;
  // The order shows in the result: stored first and then flipped, rigid-hinge ends as hinge-rigid.
  // Flipping first would leave rigid-hinge. The sections and factor repeat what bar 2 already has,
  // so that flag stays false.
  values.TypPreta = model::kReleaseRigidHinge;
  values.ZmianaSpodu = 1;
  BarEditChange change = ApplyBarEdit(Bar(2), values);
  EXPECT_TRUE(change.Type);
  EXPECT_FALSE(change.Sections);
  EXPECT_EQ(Bar(2).Release, model::kReleaseHingeRigid);
  EXPECT_EQ(Bar(2).NodeA, 3);

  values.ZmianaSpodu = 0;
  // This is the type the flip above left behind, so only section B, going from 1 to 2, counts as a
  // change.
  values.TypPreta = model::kReleaseHingeRigid;
  values.PrzekrojB = 2;
  change = ApplyBarEdit(Bar(2), values);
  EXPECT_FALSE(change.Type);
  EXPECT_TRUE(change.Sections);
  EXPECT_EQ(Bar(2).SectionB, 2);
}

TEST_F(BarEditing, StampCopiesChosenValues) {
  TDanePreta stamp;
  stamp.PrzekrojA = 1;
  stamp.PrzekrojB = 1;
  stamp.RedukcjaEJ = 0;
  stamp.TypPreta = kTypeNoChange;
  BarEditChange change = StampBar(Bar(1), stamp);
  EXPECT_FALSE(change.Sections);
  EXPECT_FALSE(change.Type);

  stamp.PrzekrojB = 3;
  stamp.RedukcjaEJ = 0.4;
  stamp.TypPreta = model::kReleaseCable;
  change = StampBar(Bar(1), stamp);
  EXPECT_TRUE(change.Sections);
  EXPECT_TRUE(change.Type);
  EXPECT_EQ(Bar(1).SectionB, 3);
  EXPECT_EQ(Bar(1).EJReduction, 0.4);
  EXPECT_EQ(Bar(1).Release, model::kReleaseCable);
}

TEST_F(BarEditing, ImperfectionChangeBeyondTheZeroBand) {
  // The result tells whether the change is large enough to count, not whether anything was stored:
  // 0.000005 is written but reported as no change.
  EXPECT_FALSE(SetImperfections(Bar(1), 0.000005, 0));
  EXPECT_EQ(Bar(1).BowImperfection, 0.000005);
  EXPECT_TRUE(SetImperfections(Bar(1), 0.003333, 0));
  EXPECT_TRUE(SetImperfections(Bar(1), 0.003333, -0.005));
  EXPECT_FALSE(SetImperfections(Bar(1), 0.003333, -0.005));
}

}  // namespace
}  // namespace framecalc::geometry

/*
 * Checks how typed values, keys and dialog entries change loads on bars, from one load's value,
 * direction and position up to new loads and changes to many loads at once. The coupling tests
 * need just a load record and a set of working groups, and read the results from the record, which
 * the coupling writes through its pointer. Tests that need bars build them in the global model
 * after resetting it, so they do not depend on bars left by an earlier test. Loads are found by
 * bar number and list index, so the order of adding them matters.
 */
#include "framecalc/analysis/load_editing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framecalc/analysis/testing/process_state.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/testing/frame_builder.h"

namespace framecalc::analysis {
namespace {

using model::testing::FrameBar;
using model::testing::FrameLoad;
using model::testing::FrameNode;

// Bars of lengths 4 and 6 along X, and a vertical one of 3.
struct EditingFrame {
  int Short = 0;
  int Long = 0;
  int Vertical = 0;
  // Resets the global model before building, so a test must create this frame before it adds loads
  // or takes references to bars. Exactly three bars exist afterwards, which lets a later test use
  // 4 as the number of a bar that is not there.
  EditingFrame() {
    model::ResetModel();
    const int a = FrameNode(0, 0);
    const int b = FrameNode(4, 0);
    const int c = FrameNode(10, 0);
    const int d = FrameNode(0, 3);
    Short = FrameBar(a, b, model::kReleaseRigidRigid);
    Long = FrameBar(b, c, model::kReleaseRigidRigid);
    Vertical = FrameBar(a, d, model::kReleaseRigidRigid);
  }
};

// Sets just the letter and the two factors; the other fields keep the defaults of the record, so a
// test that depends on kind or name has to set them itself.
model::TGrupaObcRec EditingGroup(char letter, double gammaMax, double gammaMin) {
  model::TGrupaObcRec g;
  g.Letter = letter;
  g.GammaMax = gammaMax;
  g.GammaMin = gammaMin;
  return g;
}

TEST(LoadValueCoupling, NewDistributedLoadCouplesItsSecondValueUntilOneIsTyped) {
  WorkingGroups groups;
  groups['A'] = EditingGroup('A', 1.5, 1.5);
  model::TObcPretaRec load;
  load.Kind = model::kLoadDistributed;
  load.Group = 'A';
  // The coupling keeps working on the caller's load and groups through these pointers, so both
  // must outlive it. The last argument is true for a load being newly entered; the tests of
  // existing loads pass false.
  LoadValueCoupling c(&load, &groups, true);
  c.TypeFirst(5);
  // The 5 typed as first value was copied to the second, and the design value follows from the
  // group's factor: 5 × 1.5 = 7.5.
  EXPECT_DOUBLE_EQ(load.P2, 5);
  EXPECT_DOUBLE_EQ(c.DesignSecond(), 7.5);
  // Typing the second value ends the coupling for good: the 6 typed next changes P1 and leaves P2
  // at 3.
  c.TypeSecond(3);
  c.TypeFirst(6);
  EXPECT_DOUBLE_EQ(load.P1, 6);
  EXPECT_DOUBLE_EQ(load.P2, 3);
  // A force has no second value to couple.
  model::TObcPretaRec force;
  // Kind is left at its default, which counts as a force here; P2 must stay 0 although the load is
  // entered as new.
  force.Group = 'A';
  LoadValueCoupling f(&force, &groups, true);
  f.TypeFirst(4);
  EXPECT_DOUBLE_EQ(force.P2, 0);
}

// A load remembers in Option whether its value was typed as design or as characteristic value. A
// change of group keeps the typed one and recalculates the other, because the two groups have
// different factors.
TEST(LoadValueCoupling, GroupChangeKeepsWhatWasTyped) {
  WorkingGroups groups;
  groups['A'] = EditingGroup('A', 1.5, 1.5);
  groups['B'] = EditingGroup('B', 1.2, 1.2);
  model::TObcPretaRec load;
  load.Group = 'A';
  LoadValueCoupling c(&load, &groups, false);
  // The record holds the characteristic value: 15 / 1.5 = 10, with Option set to 1 to mark the
  // design value as the typed one.
  c.TypeFirstDesign(15);
  EXPECT_DOUBLE_EQ(load.P1, 10);
  EXPECT_EQ(load.Option, 1);
  // A small letter is accepted and stored as a capital. The design value 15 stays, so P1 becomes
  // 15 / 1.2 = 12.5.
  EXPECT_TRUE(c.ChangeGroup('b'));
  EXPECT_EQ(load.Group, 'B');
  EXPECT_DOUBLE_EQ(load.P1, 12.5);
  EXPECT_DOUBLE_EQ(c.DesignFirst(), 15);
  // Typed as characteristic value, the characteristic value stays.
  c.TypeFirst(10);
  // Typing 10 as characteristic value replaced the design entry, so back in group A the 10 is kept
  // and the design value is worked out anew as 10 × 1.5 = 15.
  EXPECT_TRUE(c.ChangeGroup('A'));
  EXPECT_DOUBLE_EQ(load.P1, 10);
  EXPECT_DOUBLE_EQ(c.DesignFirst(), 15);
  // Its own letter and letters beyond "X" are not taken.
  EXPECT_FALSE(c.ChangeGroup('A'));
  EXPECT_FALSE(c.ChangeGroup('Y'));
  EXPECT_FALSE(c.ChangeGroup('1'));
}

// A minimum factor equal to the maximum moves with it: 1.1 and 1.1 both become 1.35. A minimum
// that differs, such as 0.9, is left alone.
TEST(LoadValueCoupling, FactorChangeCarriesAnEqualMinimumFactor) {
  struct Case {
    double Min;
    double WantMin;
  };
  for (const Case& k : {Case{1.1, 1.35}, Case{0.9, 0.9}}) {
    WorkingGroups groups;
    groups['A'] = EditingGroup('A', 1.1, k.Min);
    model::TObcPretaRec load;
    load.Group = 'A';
    load.P1 = 2;
    LoadValueCoupling c(&load, &groups, false);
    EXPECT_TRUE(c.ChangeFactor(1.35));
    EXPECT_DOUBLE_EQ(groups['A'].GammaMax, 1.35);
    EXPECT_DOUBLE_EQ(groups['A'].GammaMin, k.WantMin);
    // P1 was not entered as a design value, so a new factor does not touch it.
    EXPECT_DOUBLE_EQ(load.P1, 2);
    // Setting the factor it already has reports no change.
    EXPECT_FALSE(c.ChangeFactor(1.35));
  }
}

// The characteristic value is the design value divided by the factor, which has no result for a
// factor of 0. In that case the stored value must stay as it was instead of becoming infinite.
TEST(LoadValueCoupling, AFactorOfZeroDividesNothing) {
  WorkingGroups groups;
  groups['A'] = EditingGroup('A', 0, 0);
  groups['B'] = EditingGroup('B', 1.2, 1.2);
  model::TObcPretaRec load;
  load.Group = 'A';
  load.P1 = 4;
  load.P2 = 4;
  LoadValueCoupling c(&load, &groups, false);
  // 15 / 0 cannot be stored, so both values stay at 4, and the design value reads 4 × 0 = 0.
  c.TypeFirstDesign(15);
  c.TypeSecondDesign(15);
  EXPECT_DOUBLE_EQ(load.P1, 4);
  EXPECT_DOUBLE_EQ(load.P2, 4);
  EXPECT_DOUBLE_EQ(c.DesignFirst(), 0);
  // With the design flag set, into and out of a factor of 0.
  EXPECT_TRUE(c.ChangeGroup('B'));
  // Keeping the design value would give 0 / 1.2 = 0 and lose the load; with a factor of 0 on the
  // old side the characteristic 4 is kept.
  EXPECT_DOUBLE_EQ(load.P1, 4);
  // The same holds when the factor itself is changed, first to 0 and then from 0 to 2: neither
  // step may divide by zero or wipe out the 4.
  c.ChangeFactor(0);
  EXPECT_DOUBLE_EQ(load.P1, 4);
  c.ChangeFactor(2);
  EXPECT_DOUBLE_EQ(load.P1, 4);
  EXPECT_TRUE(std::isfinite(load.P2));
}

// Along X a positive angle becomes 90 and anything else, 0 included, becomes -90. Along Y the sign
// does not decide: 0 and the tiny 0.000001 give 0, while -5 gives 180, as does a positive 160 in
// the bulk change test below. Other kinds keep the typed angle.
TEST(LoadDirections, KindsAlongAnAxisAreForcedOntoIt) {
  struct Case {
    std::uint8_t Kind;
    double Typed;
    double Want;
  };
  const Case cases[] = {
      {model::kLoadDistributedX, 30, 90},   {model::kLoadDistributedX, -30, -90},
      {model::kLoadDistributedX, 0, -90},   {model::kLoadDistributedY, -5, 180},
      {model::kLoadDistributedY, 0, 0},     {model::kLoadDistributedY, 0.000001, 0},
      {model::kLoadDistributed, 33, 33},    {model::kLoadForce, -170, -170},
  };
  for (const Case& k : cases) {
    // Kind is an 8-bit integer, which a stream would print as a character, so it is cast to int
    // for the message.
    EXPECT_DOUBLE_EQ(ForcedDirection(k.Kind, k.Typed), k.Want) << int(k.Kind) << " " << k.Typed;
  }
}

TEST(LoadDirections, SpaceRunsThroughTheRoundDirections) {
  // Horizontal bar: 0, 90, 180, -90, 0 and back.
  double beta = 0;
  std::vector<double> seen;
  // Each result is fed back as the starting angle of the next key press, so the list records a
  // whole run and a wrong step shows in all that follow.
  for (int i = 0; i < 4; ++i) seen.push_back(beta = DirectionKey(model::kLoadForce, beta, 0, ' ', false));
  EXPECT_EQ(seen, (std::vector<double>{90, 180, -90, 0}));
  seen.clear();
  for (int i = 0; i < 4; ++i) seen.push_back(beta = DirectionKey(model::kLoadForce, beta, 0, ' ', true));
  // Backwards, the half turn is reached as -180, while forwards it is 180; both stand for the same
  // direction, but the comparison is exact.
  EXPECT_EQ(seen, (std::vector<double>{-90, -180, 90, 0}));
  // A bar at 30 degrees adds its own directions: 30, 120, -150, -60.
  seen.clear();
  beta = 0;
  for (int i = 0; i < 8; ++i) seen.push_back(beta = DirectionKey(model::kLoadForce, beta, 30, ' ', false));
  // The bar's directions are merged with the round ones in turning order, so eight presses are
  // needed to come back to 0.
  EXPECT_EQ(seen, (std::vector<double>{30, 90, 120, 180, -150, -90, -60, 0}));
  // Kinds along an axis turn over; the fine keys step and wrap; temperatures keep theirs.
  EXPECT_DOUBLE_EQ(DirectionKey(model::kLoadDistributedX, 90, 0, 'c', false), -90);
  EXPECT_DOUBLE_EQ(DirectionKey(model::kLoadDistributedY, 180, 0, ' ', false), 0);
  // A step of 15 gives 175 + 15 = 190, which wraps to -170.
  EXPECT_DOUBLE_EQ(DirectionKey(model::kLoadForce, 175, 0, 'Y', false), -170);
  // A step of 1 downwards gives -181, which wraps to 179.
  EXPECT_DOUBLE_EQ(DirectionKey(model::kLoadForce, -180, 0, 'C', false), 179);
  EXPECT_DOUBLE_EQ(DirectionKey(model::kLoadTemperature, 10, 0, 'X', false), 10);
}

// The kinds cycle as 0 for X, 1 for Y and 2 for along the bar. A horizontal bar has no extent in Y
// and a vertical one none in X, so that kind is passed over and the cycle shrinks to two.
TEST(LoadPositions, DimensionKindSkipsAProjectionTheBarHasNoneOf) {
  std::uint8_t k = kDimensionX;
  std::vector<int> horizontal;
  for (int i = 0; i < 3; ++i) horizontal.push_back(k = NextDimensionKind(k, 1, 0));
  EXPECT_EQ(horizontal, (std::vector<int>{2, 0, 2}));
  k = kDimensionY;
  std::vector<int> vertical;
  for (int i = 0; i < 3; ++i) vertical.push_back(k = NextDimensionKind(k, 0, 1));
  EXPECT_EQ(vertical, (std::vector<int>{2, 1, 2}));
  // A kind the bar cannot show is swapped for the other projection, while the one along the bar
  // fits any direction and stays.
  EXPECT_EQ(AutoDimensionKind(kDimensionX, 0, 1), kDimensionY);
  EXPECT_EQ(AutoDimensionKind(kDimensionAlong, 0, 1), kDimensionAlong);
  // The factor is the magnitude of the sine, so a bar running downwards still gets a positive
  // projected length.
  EXPECT_DOUBLE_EQ(ProjectionFactor(kDimensionY, 0.6, -0.8), 0.8);
}

// Position b is limited by the bar length passed in, here 4. Position a gets no length and is
// limited by b instead, so 7 ends at 4. Negative entries end at 0.
TEST(LoadPositions, TypedPositionsStayOnTheBar) {
  model::TObcPretaRec load;
  load.Ao = 1;
  load.Bo = 3;
  TypePositionB(load, 9, 4);
  EXPECT_DOUBLE_EQ(load.Bo, 4);
  TypePositionA(load, 2);
  EXPECT_DOUBLE_EQ(load.Ao, 2);
  TypePositionA(load, 7);
  EXPECT_DOUBLE_EQ(load.Ao, 4);
  TypePositionA(load, -1);
  EXPECT_DOUBLE_EQ(load.Ao, 0);
  TypePositionB(load, -1, 4);
  EXPECT_DOUBLE_EQ(load.Bo, 0);
}

TEST(LoadPositions, SnappingAndArrowKeys) {
  EditingFrame f;
  // Just group A is active, so the load of group B at 1.5 takes no part in snapping or paging.
  model::Model().ActiveGroups = model::GroupLetterBit('A');
  FrameLoad(f.Long, model::kLoadForce, 2.0, 6, 1, 0, 0, 'A');
  FrameLoad(f.Long, model::kLoadDistributed, 3.5, 4.5, 1, 1, 0, 'A');
  FrameLoad(f.Long, model::kLoadForce, 1.5, 6, 1, 0, 0, 'B');           // not active
  FrameLoad(f.Long, model::kLoadTemperature, 2.5, 2.5, 1, 1, 0, 'A');   // never snapped to
  model::TObcPretaRec& load = FrameLoad(f.Long, model::kLoadForce, 1.0, 6, 1, 0, 0, 'A');
  const model::TPretRec& bar = model::Model().Bar(f.Long);
  const std::uint32_t active = model::Model().ActiveGroups;
  // With direction 0 the position snaps to a load within one step: 1.95 is 0.05 from 2.0. The 1.55
  // below is as near to 1.5, but that load is not active, so it stays.
  EXPECT_DOUBLE_EQ(SnapPosition(bar.Loads, &load, active, 6, 0.1, 0, 1.95), 2.0);
  EXPECT_DOUBLE_EQ(SnapPosition(bar.Loads, &load, active, 6, 0.1, 0, 1.55), 1.55);
  // Direction 1 goes to the next position above: from 2.0 past the temperature at 2.5 to 3.5.
  // Beyond the last load, at 4.5, the bar's end at 6 is the target.
  EXPECT_DOUBLE_EQ(SnapPosition(bar.Loads, &load, active, 6, 0.1, 1, 2.0), 3.5);
  EXPECT_DOUBLE_EQ(SnapPosition(bar.Loads, &load, active, 6, 0.1, 1, 4.5), 6.0);
  // Going down from 2.0 reaches the bar's start, not 1.0: that is the position of the load being
  // moved, which must not be a target for itself.
  EXPECT_DOUBLE_EQ(SnapPosition(bar.Loads, &load, active, 6, 0.1, -1, 2.0), 0.0);

  // The first flag chooses b instead of a, the second jumps to the next snap position instead of
  // moving by the step. Sums of 0.1 are not exact in binary, hence the comparisons with a
  // tolerance.
  ArrowMove(load, bar.Loads, active, bar, ArrowKey::Right, false, false, 0.1, kDimensionX);
  EXPECT_NEAR(load.Ao, 1.1, 1e-12);
  ArrowMove(load, bar.Loads, active, bar, ArrowKey::Left, false, false, 0.1, kDimensionX);
  EXPECT_NEAR(load.Ao, 1.0, 1e-12);
  ArrowMove(load, bar.Loads, active, bar, ArrowKey::Right, false, true, 0.1, kDimensionX);
  // The jump from 1.0 passes the inactive load at 1.5 and lands on 2.0.
  EXPECT_DOUBLE_EQ(load.Ao, 2.0);
  // Up and Down do nothing along a horizontal bar.
  ArrowMove(load, bar.Loads, active, bar, ArrowKey::Up, false, false, 0.1, kDimensionX);
  EXPECT_DOUBLE_EQ(load.Ao, 2.0);
  // Dragging towards another load's position within a step snaps onto it.
  PlacePositionA(load, bar.Loads, active, 6, 0.1, 3.45);
  EXPECT_DOUBLE_EQ(load.Ao, 3.5);
  PlacePositionA(load, bar.Loads, active, 6, 0.1, 9);
  // A position dragged past the bar is held at its end.
  EXPECT_DOUBLE_EQ(load.Ao, 6);
  // A force at a = b = L: End keeps it there, Home brings a to 0.
  EndKey(load, 6, false);
  EXPECT_DOUBLE_EQ(load.Ao, 6);
  HomeKey(load, 6, false);
  EXPECT_DOUBLE_EQ(load.Ao, 0);
  // Page keys skip the loads of other groups.
  EXPECT_EQ(NextActiveLoad(bar.Loads, 1, active), 3);
  // List indices follow the order of adding: 2 is the load of group B, 3 the temperature, 4 the
  // edited force. Paging does stop at a temperature, unlike snapping.
  EXPECT_EQ(PrevActiveLoad(bar.Loads, 4, active), 3);
  // Paging does not wrap round; -1 says that no active load follows.
  EXPECT_EQ(NextActiveLoad(bar.Loads, 4, active), -1);
}

TEST(LoadPositions, ArrowsFollowTheScreenOnReversedAndVerticalBars) {
  model::ResetModel();
  const int a = FrameNode(6, 0);
  const int b = FrameNode(0, 0);
  const int c = FrameNode(0, 4);
  // This bar starts at x = 6 and ends at x = 0, so a position along it grows towards the left of
  // the screen. Right must therefore lower a, from 1 to 0.5, and Left must raise b, from 5 to 5.5.
  const int reversed = FrameBar(a, b, model::kReleaseRigidRigid);
  const int vertical = FrameBar(b, c, model::kReleaseRigidRigid);
  model::TObcPretaRec& r = FrameLoad(reversed, model::kLoadDistributed, 1, 5, 1, 1, 0, 'A');
  const model::TPretRec& rb = model::Model().Bar(reversed);
  ArrowMove(r, rb.Loads, 0, rb, ArrowKey::Right, false, false, 0.5, kDimensionX);
  EXPECT_DOUBLE_EQ(r.Ao, 0.5);
  ArrowMove(r, rb.Loads, 0, rb, ArrowKey::Left, true, false, 0.5, kDimensionX);
  EXPECT_DOUBLE_EQ(r.Bo, 5.5);
  model::TObcPretaRec& v = FrameLoad(vertical, model::kLoadForce, 1, 4, 1, 0, 0, 'A');
  const model::TPretRec& vb = model::Model().Bar(vertical);
  // On a vertical bar the sideways arrows have no effect and Up moves towards its upper end, 1 to
  // 1.5.
  ArrowMove(v, vb.Loads, 0, vb, ArrowKey::Left, false, false, 0.5, kDimensionY);
  EXPECT_DOUBLE_EQ(v.Ao, 1);
  ArrowMove(v, vb.Loads, 0, vb, ArrowKey::Up, false, false, 0.5, kDimensionY);
  EXPECT_DOUBLE_EQ(v.Ao, 1.5);
}

// Index 0 is the free step and 1 to 6 are the fixed ones. The keys wrap between 1 and 6 and leave
// out 0, which is chosen by setting a free step.
TEST(ViewSteps, TheStepKeysWrap) {
  ViewSteps s;
  EXPECT_DOUBLE_EQ(s.Current(), 0.1);
  s.Index = 1;
  s.Previous();
  EXPECT_EQ(s.Index, 6);
  s.Next();
  EXPECT_EQ(s.Index, 1);
  // A refused free step leaves the index as it was; an accepted one, such as 0.25, also makes it
  // current.
  EXPECT_FALSE(s.SetFree(0.005));
  EXPECT_TRUE(s.SetFree(0.25));
  EXPECT_EQ(s.Index, 0);
  EXPECT_DOUBLE_EQ(s.Current(), 0.25);
}

// The bar is 3 long: a force or moment starts at its middle, 1.5, with b at the bar's end, a
// trapezoid at the thirds 1 and 2, and the others span the whole bar.
TEST(NewLoads, DefaultsByKind) {
  EditingFrame f;
  const model::TPretRec& vertical = model::Model().Bar(f.Vertical);
  struct Case {
    std::uint8_t Kind;
    double A, B, Beta;
  };
  const Case cases[] = {
      {model::kLoadForce, 1.5, 3, 90},     {model::kLoadDistributed, 0, 3, 90}, {model::kLoadDistributedX, 0, 3, 90},
      {model::kLoadDistributedY, 0, 3, 0}, {model::kLoadTrapezoid, 1, 2, 90},  {model::kLoadMoment, 1.5, 3, 0},
      {model::kLoadTemperature, 0, 3, 0},
  };
  for (const Case& k : cases) {
    const model::TObcPretaRec load = NewLoadRecord(k.Kind, vertical, 'C');
    EXPECT_DOUBLE_EQ(load.Ao, k.A) << int(k.Kind);
    EXPECT_DOUBLE_EQ(load.Bo, k.B) << int(k.Kind);
    EXPECT_DOUBLE_EQ(load.Angle, k.Beta) << int(k.Kind);
    EXPECT_EQ(load.Group, 'C');
    EXPECT_FALSE(load.ScheduleEntry.IsLinked());
  }
  const model::TObcPretaRec load = NewLoadRecord(model::kLoadForce, vertical, 'A');
  // γf1, γf2 and ψd of the link are 1.0 (the doubles at 152, 160, 168).
  for (std::size_t offset : {152u, 160u, 168u}) {
    // A double of 1.0 is 0x3FF0000000000000, stored with its low byte first, so the last two of
    // its eight bytes are F0 and 3F.
    EXPECT_EQ(load.ScheduleEntry.Bytes[offset + 6], 0xF0) << offset;
    EXPECT_EQ(load.ScheduleEntry.Bytes[offset + 7], 0x3F) << offset;
  }
}

TEST(NewLoads, TemplateCopiesFitEachBar) {
  EditingFrame f;
  model::TModelTables& m = model::Model();
  const std::vector<int> bars{f.Short, f.Long};
  // The longest bar serves as the model for the template, and the values expected below depend on
  // its length of 6.
  ASSERT_EQ(RepresentativeBar(m, bars), f.Long);
  const model::TPretRec& rep = m.Bar(f.Long);
  struct Case {
    std::uint8_t Kind;
    double ShortA, ShortB, LongA, LongB;
  };
  // A distributed load reaches the end of each bar; a trapezoid keeps 2 and
  // 4; a force at 3 (the longer bar's middle) is brought onto the 4 m bar
  // unchanged, and a force at 5 is clamped onto it.
  model::TObcPretaRec beyond = NewLoadRecord(model::kLoadForce, rep, 'A');
  beyond.Ao = 5;
  const std::pair<model::TObcPretaRec, Case> cases[] = {
      {NewLoadRecord(model::kLoadDistributed, rep, 'A'), {model::kLoadDistributed, 0, 4, 0, 6}},
      {NewLoadRecord(model::kLoadTrapezoid, rep, 'A'), {model::kLoadTrapezoid, 2, 4, 2, 4}},
      {NewLoadRecord(model::kLoadForce, rep, 'A'), {model::kLoadForce, 3, 4, 3, 6}},
      {beyond, {model::kLoadForce, 4, 4, 5, 6}},
  };
  for (const auto& [load, k] : cases) {
    // Both lists are emptied for each case, so that back() is the copy just made.
    m.Bar(f.Short).Loads.Free();
    m.Bar(f.Long).Loads.Free();
    // The template's length is passed along because b = 6 on a 6 m bar means the end, and becomes
    // 4 on the short bar. The trapezoid's b = 4 is not the end, so it is kept as a distance.
    CopyTemplateToBars(m, load, rep.Length, bars);
    const model::TObcPretaRec& s = m.Bar(f.Short).Loads.back();
    const model::TObcPretaRec& l = m.Bar(f.Long).Loads.back();
    EXPECT_DOUBLE_EQ(s.Ao, k.ShortA) << int(k.Kind);
    EXPECT_DOUBLE_EQ(s.Bo, k.ShortB) << int(k.Kind);
    EXPECT_DOUBLE_EQ(l.Ao, k.LongA) << int(k.Kind);
    EXPECT_DOUBLE_EQ(l.Bo, k.LongB) << int(k.Kind);
  }
}

TEST(NewLoads, WorkingGroupsFillAndRestore) {
  EditingFrame f;
  model::TModelTables& m = model::Model();
  FrameLoad(f.Short, model::kLoadForce, 1, 4, 1, 0, 0, 'C');
  // Builds the group table from the loads present. C is the one letter in use, so it becomes group
  // 1.
  model::NormalizeLoadGroups(m);
  m.Group(1).GammaMax = 1.35;
  // The working set is a copy that also answers for letters without a group in the table: D comes
  // with its letter, the variable kind and a factor of 1.
  WorkingGroups w = FillWorkingGroups(m);
  EXPECT_DOUBLE_EQ(w['C'].GammaMax, 1.35);
  EXPECT_EQ(w['D'].Letter, 'D');
  EXPECT_EQ(w['D'].Kind, model::kGroupVariable);
  EXPECT_DOUBLE_EQ(w['D'].GammaMax, 1.0);
  w['C'].GammaMax = 1.5;
  w['D'].GammaMax = 2.0;
  // Writes back the groups the table has. The edited D has no load, so it is dropped and the count
  // stays 1.
  RestoreGroups(m, w);
  EXPECT_DOUBLE_EQ(m.Group(1).GammaMax, 1.5);
  EXPECT_EQ(m.GroupCount, 1);
}

TEST(BulkChange, ClampsEveryLoadAndWrapsDirections) {
  EditingFrame f;
  model::TModelTables& m = model::Model();
  FrameLoad(f.Long, model::kLoadDistributed, 5, 6, 2, 2, 0, 'A');
  FrameLoad(f.Long, model::kLoadDistributedX, 1, 2, 2, 2, 90, 'A');
  FrameLoad(f.Long, model::kLoadDistributedY, 1, 2, 2, 2, 0, 'A');
  FrameLoad(f.Long, model::kLoadMoment, 1, 6, 2, 0, 0, 'A');
  FrameLoad(f.Long, model::kLoadTemperature, 0, 6, 10, 5, 0, 'A');
  model::NormalizeLoadGroups(m);
  struct Case {
    const char* Typed;
    double Distributed, AlongX, AlongY;
  };
  // Wrapping takes off or adds a single turn: 190 - 360 = -170, -200 + 360 = 160, and 600 - 360 =
  // 240, which is not brought below 180. The kinds along an axis are then forced from the wrapped
  // angle, so 190 counts as negative and gives -90 along X.
  for (const Case& k : {Case{"190", -170, -90, 180}, Case{"-200", 160, 90, 180}, Case{"600", 240, 90, 180},
                        Case{"0", 0, -90, 0}}) {
    BulkChange change;
    change.Beta = k.Typed;
    const std::vector<LoadRef> all{{f.Long, 0}, {f.Long, 1}, {f.Long, 2}, {f.Long, 3}, {f.Long, 4}};
    ApplyBulkChange(m, all, change);
    const model::TLoadList& loads = m.Bar(f.Long).Loads;
    EXPECT_DOUBLE_EQ(loads[0].Angle, k.Distributed) << k.Typed;
    EXPECT_DOUBLE_EQ(loads[1].Angle, k.AlongX) << k.Typed;
    EXPECT_DOUBLE_EQ(loads[2].Angle, k.AlongY) << k.Typed;
    // A moment and a temperature have no direction, so the typed angle passes them by.
    EXPECT_DOUBLE_EQ(loads[3].Angle, 0) << k.Typed;
    EXPECT_DOUBLE_EQ(loads[4].Angle, 0) << k.Typed;
  }
  // Moved to the 4 m bar, the load at 5..6 ends at a = b = 4.
  BulkChange move;
  move.Bar = std::to_string(f.Short);
  // Blanks count as no entry, not as 0; otherwise a would end at 0 instead of being clamped from 5
  // to 4.
  move.A = "  ";
  const BulkChangeResult moved = ApplyBulkChange(m, {{f.Long, 0}}, move);
  ASSERT_FALSE(moved.BarRefused);
  // The result names the loads by their new places, since the old references no longer point at
  // them: the remaining loads in the source list have moved up by one.
  ASSERT_EQ(moved.Loads, (std::vector<LoadRef>{{f.Short, 0}}));
  EXPECT_DOUBLE_EQ(m.Bar(f.Short).Loads[0].Ao, 4);
  EXPECT_DOUBLE_EQ(m.Bar(f.Short).Loads[0].Bo, 4);
  EXPECT_EQ(m.Bar(f.Long).Loads.size(), 4u);
}

TEST(BulkChange, ValuesGroupsAndRefusedBars) {
  EditingFrame f;
  model::TModelTables& m = model::Model();
  FrameLoad(f.Short, model::kLoadForce, 1, 4, 2, 0, 0, 'A');
  model::TObcPretaRec& linked = FrameLoad(f.Long, model::kLoadDistributed, 1, 2, 2, 2, 0, 'A');
  // An entry with an id marks the load as linked to the schedule, which protects its values from
  // the bulk change below.
  linked.ScheduleEntry.SetId(0, 3);
  FrameLoad(f.Long, model::kLoadTemperature, 1, 1, 10, 5, 0, 'A');
  model::NormalizeLoadGroups(m);
  const std::vector<LoadRef> all{{f.Short, 0}, {f.Long, 0}, {f.Long, 1}};
  // The bar number is checked before anything is applied, so a refusal must leave P1 at 2 although
  // a 9 was typed with it.
  for (const char* bad : {"0", "4", "-1"}) {
    BulkChange change;
    change.Bar = bad;
    change.P1 = "9";
    const BulkChangeResult r = ApplyBulkChange(m, all, change);
    EXPECT_TRUE(r.BarRefused) << bad;
    EXPECT_DOUBLE_EQ(m.Bar(f.Short).Loads[0].P1, 2) << bad;
  }
  BulkChange change;
  // Numbers are read with a decimal comma, and a small group letter is turned into a capital.
  change.P1 = "7,5";
  change.P2 = "3";
  change.A = "0,5";
  change.Group = "c";
  const BulkChangeResult r = ApplyBulkChange(m, all, change);
  EXPECT_FALSE(r.BarRefused);
  // No bar was typed, so the loads stay where they are and the references come back unchanged.
  EXPECT_EQ(r.Loads, all);
  EXPECT_DOUBLE_EQ(m.Bar(f.Short).Loads[0].P1, 7.5);
  EXPECT_DOUBLE_EQ(m.Bar(f.Short).Loads[0].P2, 0);   // a force has no second value
  EXPECT_DOUBLE_EQ(m.Bar(f.Short).Loads[0].Ao, 0.5);
  EXPECT_DOUBLE_EQ(m.Bar(f.Long).Loads[0].P1, 2);    // linked: values kept
  EXPECT_DOUBLE_EQ(m.Bar(f.Long).Loads[1].P2, 3);
  EXPECT_DOUBLE_EQ(m.Bar(f.Long).Loads[1].Ao, 1);    // a temperature keeps its position
  EXPECT_EQ(m.Bar(f.Long).Loads[1].Group, 'C');
  // The linked load took the new letter as well, as group A is gone and C is left as group 1.
  EXPECT_EQ(m.GroupCount, 1);
  EXPECT_EQ(m.Group(1).Letter, 'C');
}

TEST(ConcentratedForces, SpacingsAndPlacement) {
  EXPECT_EQ(ParseSpacings("1 2"), (std::vector<double>{1, 2}));
  // Each blank separates two entries, so a double blank leaves an empty one between them, which
  // reads as 0, as does text that is no number.
  EXPECT_EQ(ParseSpacings("1  2,5"), (std::vector<double>{1, 0, 2.5}));
  EXPECT_EQ(ParseSpacings(""), (std::vector<double>{}));
  EXPECT_EQ(ParseSpacings("x"), (std::vector<double>{0}));
  EXPECT_EQ(SpacingsText({1, 0, 2.5}), "1 0 2,5");

  model::ResetModel();
  const int a = FrameNode(0, 0);
  const int b = FrameNode(8, 0);
  const int c = FrameNode(12, 0);
  const int eight = FrameBar(a, b, model::kReleaseRigidRigid);
  const int four = FrameBar(b, c, model::kReleaseRigidRigid);
  ForceRow row;
  row.Count = 5;
  // Each spacing is the distance from the force before, the first from the bar's start, and the
  // last one repeats: 1, 3, 5, 7, 9 for five forces. Those past the end are left out, which gives
  // four on the 8 m bar and two on the 4 m bar.
  row.Spacings = ParseSpacings("1 2");
  row.P = 10 / 1.2;
  row.EnteredAsDesign = true;
  row.Beta = 15;
  row.Group = 'B';
  ASSERT_TRUE(ForceRowAccepted(row));
  for (int bar : {eight, four}) PlaceForces(model::Model().Bar(bar), row);
  std::vector<double> at8;
  for (const auto& load : model::Model().Bar(eight).Loads) at8.push_back(load.Ao);
  EXPECT_EQ(at8, (std::vector<double>{1, 3, 5, 7}));
  ASSERT_EQ(model::Model().Bar(four).Loads.size(), 2u);
  const model::TObcPretaRec& first = model::Model().Bar(eight).Loads[0];
  EXPECT_NEAR(first.P1, 8.3333333333, 1e-9);
  EXPECT_EQ(first.Option, 1);
  EXPECT_DOUBLE_EQ(first.Bo, 8);
  EXPECT_EQ(first.Group, 'B');
  EXPECT_DOUBLE_EQ(first.Angle, 15);

  // Refused in turn for a count of 0, for having no spacing, and for a value too close to 0.
  for (ForceRow bad : {ForceRow{0, {1}, 1}, ForceRow{1, {}, 1}, ForceRow{1, {1}, 0.0005}}) {
    EXPECT_FALSE(ForceRowAccepted(bad));
  }
}

}  // namespace
}  // namespace framecalc::analysis

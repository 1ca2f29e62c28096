/*
 * Checks the stored form and the list handling of the design model. Bar groups and stirrup zones
 * are written to a byte buffer, checked at fixed offsets, read back and written again, so equal
 * bytes show that the stored fields survived. Further tests cover refused input, the order kept by
 * sorted lists, what the clear routines drop or keep, and which load combinations are collected
 * for a bar.
 */
#include "rcdesign/model/design_section.h"
#include "rcdesign/model/number_list.h"
#include "rcdesign/model/outline_edges.h"
#include "rcdesign/model/reinforcement_records.h"
#include "rcdesign/model/section_bars.h"

#include <gtest/gtest.h>

#include "designkernel/six_byte_real.h"
#include "framecalc/model/combination_results.h"
#include "platform/core/binary_stream.h"
#include "rcdesign/model/design_context.h"

namespace rcdesign {
namespace {

// Gives the stored form of a group, so that a comparison covers its stored fields at once and
// leaves out the rest.
platform::Bytes WrittenGroup(const TPretGlb& group) {
  platform::BufferWriter out;
  group.WriteToStream(out);
  return out.Take();
}

platform::Bytes WrittenZone(const TStrefa& zone) {
  platform::BufferWriter out;
  zone.WriteToStream(out);
  return out.Take();
}

TEST(BarGroupRecord, NewGroupRunsTheFullLengthWithoutBends) {
  const TPretGlb g(3, 16, 0.25, 20, 30, 25);
  EXPECT_EQ(g.StartPos, 0);
  EXPECT_EQ(g.StartBendBegin, 0);
  EXPECT_EQ(g.MainBegin, 0);
  EXPECT_EQ(g.MainEnd, 1);
  EXPECT_EQ(g.EndBendEnd, 1);
  EXPECT_EQ(g.EndPos, 1);
  EXPECT_EQ(g.BentCover, 30);
  EXPECT_EQ(g.DeleteMark, 0);
}

TEST(BarGroupRecord, RoundTripsByteForByteInRecordOrder) {
  TPretGlb g(5, 20, 0.375, 25, 35, 30);
  g.DeleteMark = 1;
  // These values are all different, so swapped fields would show, and exact in binary, so they
  // survive six-byte storage unchanged.
  g.StartPos = 0.0625;
  g.StartBendBegin = 0.125;
  g.MainBegin = 0.1875;
  g.MainEnd = 0.75;
  g.EndBendEnd = 0.875;
  g.EndPos = 0.9375;
  g.BentCover = 40;
  g.StartBendAngle = 0.7;  // not stored
  const platform::Bytes bytes = WrittenGroup(g);
  // Two bytes of tag, two single bytes and twelve six-byte reals: 2 + 2 + 72 = 76.
  ASSERT_EQ(bytes.size(), 76u);
  EXPECT_EQ(bytes[0] | (bytes[1] << 8), 8010);
  EXPECT_EQ(bytes[2], 5);
  EXPECT_EQ(bytes[3], 1);
  // Record order: StartPos, StartBendBegin, MainBegin, EndPos, EndBendEnd, MainEnd, then the rest.
  const double expected[] = {0.0625, 0.125, 0.1875, 0.9375, 0.875, 0.75, 0.375, 20, 25, 35, 30, 40};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(designkernel::SixByteToDouble(bytes.data() + 4 + 6 * i), expected[i]) << i;

  platform::BufferReader in(bytes);
  const auto read = TPretGlb::CreateFromStream(in);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(read->StartBendAngle, 0);
  EXPECT_EQ(WrittenGroup(*read), bytes);
}

TEST(StirrupZoneRecord, RoundTripsByteForByte) {
  // These fractions have no exact binary form, so the test compares written bytes; only the
  // whole-number angles are decoded as reals.
  TStrefa zone(3, 0.1, 0.4, 0.15);
  zone.SpacingSo = 0.05;
  zone.Legs = 4;
  zone.StirrupAngle = 45;
  zone.StrutAngle = 30;
  const platform::Bytes bytes = WrittenZone(zone);
  ASSERT_EQ(bytes.size(), 40u);
  EXPECT_EQ(bytes[0] | (bytes[1] << 8), 8030);
  // Two reals fill bytes 2 to 13, ahead of this byte, and two more fill 15 to 26, ahead of the
  // legs.
  EXPECT_EQ(bytes[14], 3);
  EXPECT_EQ(bytes[27], 4);
  EXPECT_EQ(designkernel::SixByteToDouble(bytes.data() + 28), 45);
  EXPECT_EQ(designkernel::SixByteToDouble(bytes.data() + 34), 30);

  platform::BufferReader in(bytes);
  const auto read = TStrefa::CreateFromStream(in, 300);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Segments, nullptr);
  EXPECT_EQ(WrittenZone(*read), bytes);
}

TEST(StirrupZoneRecord, VersionOf194ReadsTwentyEightBytesAndTheDefaultAngles) {
  TStrefa zone(1, 0, 0.5, 0.25);
  // Not the default, so the 90 expected below can't come from the written record.
  zone.StirrupAngle = 60;
  platform::Bytes bytes = WrittenZone(zone);
  bytes.resize(28);
  bytes.push_back(0xAB);  // the next record starts here
  platform::BufferReader in(bytes);
  const auto read = TStrefa::CreateFromStream(in, 194);
  ASSERT_NE(read, nullptr);
  // Stopping before the 0xAB matters: a reader that went on for the angles would lose its place
  // for the next record.
  EXPECT_EQ(in.Position(), 28u);
  EXPECT_EQ(read->StirrupAngle, 90);
  EXPECT_EQ(read->StrutAngle, 26.6);
  EXPECT_EQ(read->End, 0.5);
  EXPECT_EQ(read->Spacing, 0.25);
  // Written back it carries both angles.
  EXPECT_EQ(WrittenZone(*read).size(), 40u);
}

TEST(StreamRecords, AWrongTagOrAShortStreamIsRefused) {
  const platform::Bytes group = WrittenGroup(TPretGlb(3, 16, 0.5, 20, 20, 20));
  const platform::Bytes zone = WrittenZone(TStrefa(0, 0, 1, 0.2));
  {
    platform::BufferReader in(zone);  // a zone where a group should be
    EXPECT_EQ(TPretGlb::CreateFromStream(in), nullptr);
  }
  {
    // The group's 76 bytes are more than the 40 a zone needs, so only the tag can cause this
    // refusal.
    platform::BufferReader in(group);
    EXPECT_EQ(TStrefa::CreateFromStream(in, 300), nullptr);
  }
  {
    const platform::Bytes shortGroup(group.begin(), group.end() - 1);
    platform::BufferReader in(shortGroup);
    EXPECT_EQ(TPretGlb::CreateFromStream(in), nullptr);
  }
  {
    // One byte short of the 40 read for version 195, but more than the 28 read for 194.
    const platform::Bytes shortZone(zone.begin(), zone.begin() + 39);
    platform::BufferReader in(shortZone);
    EXPECT_EQ(TStrefa::CreateFromStream(in, 195), nullptr);
    platform::BufferReader old(shortZone);  // long enough for the old layout
    EXPECT_NE(TStrefa::CreateFromStream(old, 194), nullptr);
  }
}

TEST(StreamRecords, AValueNoSixByteRealHoldsWritesNothing) {
  TPretGlb g(3, 16, 0.5, 20, 20, 20);
  // Far above the six-byte real's limit of about 1.7e38. As BentCover is the record's last real,
  // the empty buffer shows that nothing goes out before every value is converted.
  g.BentCover = 1e300;
  platform::BufferWriter out;
  EXPECT_THROW(g.WriteToStream(out), platform::Real48Overflow);
  EXPECT_TRUE(out.Data().empty());
}

TEST(SortedLists, DesignSectionsAtOnePositionPutKindPlusOneFirst) {
  TPCollection sections;
  sections.AddSorted(std::make_unique<TPrzekWym>(-1, 0.5));
  sections.AddSorted(std::make_unique<TPrzekWym>(1, 0.5));
  sections.AddSorted(std::make_unique<TPrzekWym>(1, 0.25));
  ASSERT_EQ(sections.Count(), 3);
  EXPECT_EQ(sections[0].Position, 0.25);
  EXPECT_EQ(sections[1].Kind, 1);
  EXPECT_EQ(sections[2].Kind, -1);
}

TEST(SortedLists, AddSortedReturnsTheAppendIndex) {
  TZCollection bars;
  for (double x : {30.0, 10.0, 20.0}) bars.AddSorted(std::make_unique<TPretZbr>(3, 1, 4, 0, 0, 12, Point2{x, 0}));
  // The bar ends up at index 0, yet the result is 3, the count before the call, so it can't be
  // used to find the bar.
  EXPECT_EQ(bars.AddSorted(std::make_unique<TPretZbr>(3, 1, 4, 0, 0, 12, Point2{5, 0})), 3);
  EXPECT_EQ(bars[0].Centre.x, 5);
  EXPECT_EQ(bars[3].Centre.x, 30);
  // Ties (within 1e-5) land next to each other.
  TKolekcjaLiczb numbers;
  for (double v : {2.0, 1.0, 2.000001, 1.5}) numbers.AddSorted(std::make_unique<TLiczba>(v));
  EXPECT_EQ(numbers[0].Value, 1.0);
  EXPECT_EQ(numbers[1].Value, 1.5);
  EXPECT_NEAR(numbers[2].Value, 2.0, 1e-5);
  EXPECT_NEAR(numbers[3].Value, 2.0, 1e-5);
}

TEST(ClearRoutines, ResultsAndEnvelopesAreThrownAway) {
  DesignContext context;
  SectionStateRec state;
  state.Lambda = 1.2;
  state.EccKind = 1;
  auto section = std::make_unique<TPrzekWym>(1, 0.5);
  section->CapacityResult = std::make_unique<CapacityResultBlock>();
  section->RequiredResult = std::make_unique<RequiredResultBlock>();
  section->ReqCount = 3;
  section->CapCount = 4;
  section->ReqTop.ReqTop = 5;
  section->CapN2.Utilisation = 0.9;
  context.DesignSections.Add(std::move(section));
  context.ZoneSegments.push_back(std::make_unique<TOdcinek>(0, 0, 1, 1, 0, 3));
  int freed = 0;
  context.FreeMemberCheckLists = [&freed] { ++freed; };

  // Drops the capacity side only: the required result stays, while the zone segments go and the
  // section state is reset.
  ClearCapacityResults(context, state);
  EXPECT_EQ(context.DesignSections[0].CapacityResult, nullptr);
  EXPECT_NE(context.DesignSections[0].RequiredResult, nullptr);
  EXPECT_TRUE(context.ZoneSegments.empty());
  EXPECT_EQ(state.Lambda, -2);
  EXPECT_EQ(state.EccKind, 4);

  ClearAllResults(context, state);
  EXPECT_EQ(context.DesignSections[0].RequiredResult, nullptr);
  EXPECT_EQ(freed, 1);

  ClearRequiredEnvelope(context);
  EXPECT_EQ(context.DesignSections[0].ReqCount, 0);
  EXPECT_EQ(context.DesignSections[0].ReqTop.ReqTop, 0);
  // Still 4 after three clear calls: the result routines and the other envelope's routine leave it
  // alone.
  EXPECT_EQ(context.DesignSections[0].CapCount, 4);
  ClearCapacityEnvelope(context);
  EXPECT_EQ(context.DesignSections[0].CapCount, 0);
  EXPECT_EQ(context.DesignSections[0].CapN2.Utilisation, 0);
}

// A side file of two bars: bar 1 with one interval, bar 2 with two.
framecalc::model::TCombinationArrays TwoBarSideFile() {
  namespace fm = framecalc::model;
  fm::TCombinationArrays arrays;
  arrays.Pr.resize(2);
  arrays.Pr[0].SegmentCount = 1;
  arrays.Pr[1].SegmentCount = 2;
  // The intervals of all bars share one array in bar order, so bar 2 starts at index 1, after bar
  // 1's single interval.
  arrays.Przedz.resize(3);
  auto tag = [](std::uint32_t groups, std::uint32_t lower) {
    return fm::TKombTag{fm::GroupSetToTag(groups), fm::GroupSetToTag(lower)};
  };
  constexpr std::uint32_t kX = 1u << 24;  // group "X", stored in bit 0
  // C stands only where the collector must not look (bar 1, point 0, a shear row), so a C in the
  // result means a wrong place was read.
  constexpr std::uint32_t kA = 1u << 1, kB = 1u << 2, kC = 1u << 3;
  arrays.Przedz[0].Forces[fm::kRowMaxM][5].Tag = tag(kC, 0);  // bar 1: not collected for bar 2
  fm::TKombPrzedzRec& r1 = arrays.Przedz[1];
  fm::TKombPrzedzRec& r2 = arrays.Przedz[2];
  for (fm::TKombPrzedzRec* r : {&r1, &r2})
    for (auto& row : r->Forces)
      for (auto& point : row) point.Tag = tag(kA, 0);
  r1.Forces[fm::kRowMaxM][0].Tag = tag(kC | kB, 0);   // point 0 is not read
  r1.Forces[fm::kRowMaxT][3].Tag = tag(kC, kC);        // nor the shear rows
  r1.Forces[fm::kRowMinN][16].Tag = tag(kA | kX, kX);  // the last point of the last base
  r2.Forces[fm::kRowMinM][7].Tag = tag(kB, 0);
  r2.Forces[fm::kRowMaxN][2].Tag = tag(kA | kX, kX);   // again: stored once
  return arrays;
}

TEST(CollectBarCombinations, CollectsEachPairOnceFromTheFourGoverningRows) {
  namespace fm = framecalc::model;
  // Through the side file's bytes, as a design program reads it.
  const platform::Bytes file = fm::EncodeCombinationFile({}, TwoBarSideFile());
  const fm::TCombinationFile read = fm::DecodeCombinationFile(file);

  DesignContext context;
  context.ActiveLoadSet = {7, 9};
  CollectBarCombinations(context, 2, &read.Arrays);
  // Group X comes back from the file with bit 0 set beside bit 24, so the expected sets hold both
  // bits.
  const std::uint32_t x = (1u << 24) | 1u;
  const std::vector<LoadSetPair> expected = {{1u << 1, 0}, {(1u << 1) | x, x}, {1u << 2, 0}};
  // Order counts in this comparison: the pairs stand as first met, the two of the bar's first
  // interval ahead of the B of its second.
  EXPECT_EQ(context.BarCombinations, expected);
  EXPECT_EQ(context.ActiveLoadSet, (LoadSetPair{7, 9}));

  // Without arrays the old list is emptied, not kept, so pairs of a bar handled earlier can't
  // linger.
  CollectBarCombinations(context, 2, nullptr);
  EXPECT_TRUE(context.BarCombinations.empty());
}

}  // namespace
}  // namespace rcdesign

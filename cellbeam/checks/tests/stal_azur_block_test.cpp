/*
 * Checks that BuildStalAzurBlock and ReadStalAzurBlock agree on the bytes of a stored design and
 * that a refused call changes nothing. Most tests build a block from TwoEntryDesign, some after
 * altering the design or the bytes, and read it into a fresh DefaultDane whose values differ from
 * the written ones. A refusal has to return false, show one message box and leave the target at
 * its defaults, so a MessageBoxRecorder is set up before such a call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "cellbeam/checks/stal_azur_block.h"
#include "framecalc/kernel/testing/message_box_recorder.h"

namespace cellbeam {
namespace {

using framecalc::kernel::testing::MessageBoxRecorder;

// OffsetA 0.15 and MiX 0.7 stand against the defaults 0 and 1.0, so a field lost on the way shows
// up as its default. SupportA is off and SupportB stays on, which would reveal the two flags being
// swapped.
TDane TwoEntryDesign() {
  TDane d = DefaultDane(6.0);
  d.OffsetA = 0.15;
  d.OffsetB = 0.2;
  d.SupportA = false;
  d.TableRow = 4;
  d.L1 = 3.0;
  d.MiX = 0.7;
  d.Lwx = 4.2;
  d.DeflectionLimit = 2;
  d.DeflectionFromChord = true;
  d.MiXGiven = true;
  d.Rozdzial = {{.X = 0, .C1 = 100, .C2 = 50, .P1 = 12, .PR1 = 300}, {.X = 6, .C1 = 80, .C2 = 0, .P2 = -4}};
  return d;
}

// Offsets such as 5 are not multiples of 8, so the double is copied out and not read through a
// cast pointer. There is no bounds check: the block must hold offset + 8 bytes, which is why its
// size is asserted before the first use.
double RealAt(const platform::Bytes& b, std::size_t offset) {
  double v;
  std::memcpy(&v, b.data() + offset, 8);
  return v;
}

TEST(StalAzurBlock, TwoEntriesRoundTripWithoutTheWorkingValues) {
  // 59 + 24 × 2 = 107 bytes.
  platform::Bytes block;
  ASSERT_TRUE(BuildStalAzurBlock(TwoEntryDesign(), 2569, block));
  ASSERT_EQ(block.size(), 107u);
  // The length word is stored low byte first and counts the whole block, itself included.
  EXPECT_EQ(block[0] | block[1] << 8, 107);
  EXPECT_EQ(block[2], 6);
  EXPECT_EQ(block[3] | block[4] << 8, 2569);
  EXPECT_EQ(RealAt(block, 5), 0.15);
  EXPECT_EQ(block[21], 0);  // support at A off
  EXPECT_EQ(block[22], 1);
  // The entry count fills the last two bytes of the 59-byte header.
  EXPECT_EQ(block[57] | block[58] << 8, 2);
  // An entry is three doubles, X, C1 and C2, so C1 of the second entry lies at 59 + 24 + 8 = 91.
  EXPECT_EQ(RealAt(block, 59 + 24 + 8), 80.0);

  TDane back = DefaultDane(6.0);
  MessageBoxRecorder boxes;
  ASSERT_TRUE(ReadStalAzurBlock(back, block));
  EXPECT_TRUE(boxes.Boxes().empty());
  const TDane want = TwoEntryDesign();
  EXPECT_EQ(back.OffsetA, want.OffsetA);
  EXPECT_EQ(back.OffsetB, want.OffsetB);
  EXPECT_EQ(back.SupportA, false);
  EXPECT_EQ(back.SupportB, true);
  EXPECT_EQ(back.TableRow, 4);
  EXPECT_EQ(back.L1, 3.0);
  EXPECT_EQ(back.MiX, 0.7);
  EXPECT_EQ(back.Lwx, 4.2);
  EXPECT_EQ(back.DeflectionLimit, 2);
  EXPECT_TRUE(back.DeflectionFromChord);
  EXPECT_TRUE(back.MiXGiven);
  ASSERT_EQ(back.Rozdzial.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const TRozdzialEntry& e = back.Rozdzial[i];
    EXPECT_EQ(e.X, want.Rozdzial[i].X);
    EXPECT_EQ(e.C1, want.Rozdzial[i].C1);
    EXPECT_EQ(e.C2, want.Rozdzial[i].C2);
    // The design written had P1 12, PR1 300 and P2 −4. These are compared with zero and not with
    // `want`, because the block does not carry them.
    EXPECT_EQ(e.P1, 0);
    EXPECT_EQ(e.P2, 0);
    EXPECT_EQ(e.PR1, 0);
    EXPECT_EQ(e.PR2, 0);
    EXPECT_EQ(e.Sets1, TLoadSetPair{});
  }
}

TEST(StalAzurBlock, VersionHundredHasNoSupportBytes) {
  // The old layout: the offsets, then the row at 21, the count at 55 and the
  // entries from 57, so one entry gives 57 + 24 = 81 bytes.
  TDane d = TwoEntryDesign();
  d.Rozdzial.resize(1);
  platform::Bytes newer;
  // The version word becomes 100, but the builder still writes the newer layout of 59 + 24 = 83
  // bytes, support bytes included.
  ASSERT_TRUE(BuildStalAzurBlock(d, 100, newer));
  platform::Bytes old(newer.begin(), newer.end());
  // Cutting bytes 21 and 22 moves the rest down by two: the count from 57 to 55, the first entry
  // from 59 to 57. The length word has to follow, or it would claim 83 bytes in a block of 81.
  old.erase(old.begin() + 21, old.begin() + 23);
  old[0] = 81;
  old[1] = 0;
  TDane back = DefaultDane(6.0);
  ASSERT_TRUE(ReadStalAzurBlock(back, old));
  EXPECT_TRUE(back.SupportA);  // the caller's defaults stay
  EXPECT_TRUE(back.SupportB);
  EXPECT_EQ(back.OffsetB, 0.2);
  EXPECT_EQ(back.TableRow, 4);
  EXPECT_EQ(back.Lwx, 4.2);
  EXPECT_EQ(back.DeflectionLimit, 2);
  EXPECT_TRUE(back.MiXGiven);
  ASSERT_EQ(back.Rozdzial.size(), 1u);
  EXPECT_EQ(back.Rozdzial[0].C2, 50);
}

TEST(StalAzurBlock, MalformedBlocksAreRefusedAndTheDefaultsStay) {
  platform::Bytes good;
  ASSERT_TRUE(BuildStalAzurBlock(TwoEntryDesign(), 2569, good));
  struct Case {
    const char* what;
    platform::Bytes block;
  };
  std::vector<Case> cases;
  // The length word still says 107 while only 90 bytes are present.
  cases.push_back({"truncated", platform::Bytes(good.begin(), good.begin() + 90)});
  platform::Bytes countTooLarge = good;
  // That count would need 59 + 24 · 255 = 6179 bytes.
  countTooLarge[57] = 0xFF;  // 255 entries in 107 bytes
  cases.push_back({"count past the length", countTooLarge});
  platform::Bytes lengthShort = good;
  lengthShort[0] = 40;  // shorter than the header
  cases.push_back({"length inside the header", lengthShort});
  platform::Bytes otherKind = good;
  otherKind[2] = 7;
  cases.push_back({"a timber block", otherKind});
  // The length word claims 5 bytes, and the data ends after the kind, before the version word.
  cases.push_back({"three bytes", platform::Bytes{5, 0, 6}});
  for (const Case& c : cases) {
    // A new recorder and a new design for each case keep the box count and the defaults from
    // carrying over.
    MessageBoxRecorder boxes;
    TDane d = DefaultDane(5.0);
    EXPECT_FALSE(ReadStalAzurBlock(d, c.block)) << c.what;
    ASSERT_EQ(boxes.Boxes().size(), 1u) << c.what;
    EXPECT_EQ(boxes.Boxes()[0].text, kTextStalAzurBlockDamaged);
    // The block was written with OffsetA 0.15 and l1 3.0, so finding 0 and 5.0 shows that neither
    // was copied before the refusal.
    EXPECT_EQ(d.OffsetA, 0) << c.what;
    EXPECT_EQ(d.L1, 5.0) << c.what;
    EXPECT_TRUE(d.Rozdzial.empty()) << c.what;
  }
}

// A value no form could have entered (not finite, or out of its edit's
// range) refuses the block with the damaged-data message and leaves the
// defaults; the edges of each range read as they were written.
TEST(StalAzurBlock, ValuesOutOfTheirRangeRefuseTheBlock) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::function<void(TDane&)> set;
    bool read;
  };
  // Each setter works on a new TwoEntryDesign, so entries 0 and 1 exist. The offset 2e297 is in
  // metres, which makes 2e300 mm and passes the 1E300 limit.
  const std::vector<Case> cases = {
      {"NaN width", [](TDane& d) { d.Rozdzial[0].C1 = kNaN; }, false},
      {"infinite second width", [](TDane& d) { d.Rozdzial[1].C2 = kInf; }, false},
      {"negative width", [](TDane& d) { d.Rozdzial[0].C2 = -1; }, false},
      {"NaN position", [](TDane& d) { d.Rozdzial[1].X = kNaN; }, false},
      {"µx 3.6e-304", [](TDane& d) { d.MiX = 3.6e-304; }, false},
      {"µx 100.5", [](TDane& d) { d.MiX = 100.5; }, false},
      {"offset -1.3e294", [](TDane& d) { d.OffsetA = -1.3e294; }, false},
      {"offset B NaN", [](TDane& d) { d.OffsetB = kNaN; }, false},
      {"offset past 1E300 mm", [](TDane& d) { d.OffsetB = 2e297; }, false},
      {"l1 0", [](TDane& d) { d.L1 = 0; }, false},
      {"lwx -inf", [](TDane& d) { d.Lwx = -kInf; }, false},
      {"table row 16", [](TDane& d) { d.TableRow = 16; }, false},
      {"table row -1", [](TDane& d) { d.TableRow = -1; }, false},
      {"deflection limit 9", [](TDane& d) { d.DeflectionLimit = 9; }, false},
      {"deflection limit -1", [](TDane& d) { d.DeflectionLimit = -1; }, false},
      {"µx 0.5, row 15, limit 8", [](TDane& d) { d.MiX = 0.5; d.TableRow = 15; d.DeflectionLimit = 8; }, true},
      {"µx 100, offsets 0, widths 0",
       [](TDane& d) {
         d.MiX = 100;
         d.OffsetA = d.OffsetB = 0;
         d.Rozdzial[0].C1 = 0;
       },
       true},
      {"a bar of 5 cm", [](TDane& d) { d.L1 = d.Lwx = 0.05; }, true},
  };
  for (const Case& c : cases) {
    TDane written = TwoEntryDesign();
    c.set(written);
    platform::Bytes block;
    // The builder does not judge ranges: NaN and infinity are written as they are, and the refusal
    // comes from the reader.
    ASSERT_TRUE(BuildStalAzurBlock(written, 2569, block)) << c.what;
    MessageBoxRecorder boxes;
    TDane d = DefaultDane(5.0);
    EXPECT_EQ(ReadStalAzurBlock(d, block), c.read) << c.what;
    if (c.read) {
      EXPECT_TRUE(boxes.Boxes().empty()) << c.what;
      EXPECT_EQ(d.MiX, written.MiX) << c.what;
      EXPECT_EQ(d.L1, written.L1) << c.what;
      EXPECT_EQ(d.TableRow, written.TableRow) << c.what;
      continue;
    }
    ASSERT_EQ(boxes.Boxes().size(), 1u) << c.what;
    EXPECT_EQ(boxes.Boxes()[0].text, kTextStalAzurBlockDamaged);
    EXPECT_EQ(d.OffsetA, 0) << c.what;
    EXPECT_EQ(d.MiX, 1.0) << c.what;
    EXPECT_EQ(d.L1, 5.0) << c.what;
    EXPECT_TRUE(d.Rozdzial.empty()) << c.what;
  }
}

TEST(StalAzurBlock, ABlockPastItsLengthWordIsRefusedWithoutThrowing) {
  // 59 + 24 × 2728 = 65531 fits; one entry more is 65555.
  TDane d = DefaultDane(6.0);
  // The length word holds at most 65535, and (65535 − 59) / 24 = 2728.2, so 2728 is the largest
  // count.
  d.Rozdzial.resize(2728);
  platform::Bytes block;
  ASSERT_TRUE(BuildStalAzurBlock(d, block));
  EXPECT_EQ(block.size(), 65531u);

  d.Rozdzial.resize(2729);
  // Recognisable content, to show that a refused build leaves the output buffer as it was.
  platform::Bytes kept{1, 2, 3};
  MessageBoxRecorder boxes;
  // Starts as true, so the check below passes only if the call returned and assigned false.
  bool built = true;
  EXPECT_NO_THROW(built = BuildStalAzurBlock(d, kept));
  EXPECT_FALSE(built);
  EXPECT_EQ(kept, (platform::Bytes{1, 2, 3}));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, kTextStalAzurBlockTooLarge);
  EXPECT_EQ(d.Rozdzial.size(), 2729u);  // the design stays
}

}  // namespace
}  // namespace cellbeam

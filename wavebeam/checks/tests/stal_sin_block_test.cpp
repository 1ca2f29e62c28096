/*
 * Checks the byte block that stores a girder design. BuildStalSinBlock turns a TDane into a
 * 64-byte header followed by 24 bytes per force position, and ReadStalSinBlock puts such a block
 * back over a TDane that already holds defaults. The tests build a block from one sample design,
 * read it unchanged or after altering a few bytes, and compare the fields. A refusal has to show
 * one message box and leave the target as it was, so a MessageBoxRecorder must exist before the
 * call under test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "framecalc/kernel/testing/message_box_recorder.h"
#include "wavebeam/checks/stal_sin_block.h"

namespace wavebeam {
namespace {

using framecalc::kernel::testing::MessageBoxRecorder;

// The values set here differ from those of DefaultDane, so a field lost on the way back shows up
// as a default. SupportB stays false beside a true SupportA, which reveals swapped flags.
TDane TwoEntryDesign() {
  TDane d = DefaultDane(6.0);
  d.FlangeSteel = 1;
  d.OffsetA = 0.15;
  d.OffsetB = 0.2;
  d.SupportA = true;
  d.BracingTop = 3.0;
  d.BracingBottom = 2.5;
  d.DeflectionLimit = 2;
  d.DeflectionFromChord = true;
  d.MiXGiven = true;
  d.MiX = 0.7;
  d.Lx = 4.2;
  d.Rozdzial = {{.X = 0, .A1 = 100, .A2 = 50, .P1 = 12, .PR1 = 300}, {.X = 6, .A1 = 80, .A2 = 0, .P2 = -4}};
  return d;
}

// Copies the eight bytes because offsets such as 6 or 46 are not aligned for a double. Nothing
// checks the bounds: offset + 8 must not pass the end of the block.
double RealAt(const platform::Bytes& b, std::size_t offset) {
  double v;
  std::memcpy(&v, b.data() + offset, 8);
  return v;
}

// The count sits in bytes 62 and 63, so the entries start at 64 and two of them give 64 + 2 × 24 =
// 112. These offsets are the stored format; moving one would misread blocks that are already
// saved.
TEST(StalSinBlock, TwoEntriesGive112BytesAndReadBackWithoutTheWorkingValues) {
  platform::Bytes block;
  ASSERT_TRUE(BuildStalSinBlock(TwoEntryDesign(), 2569, block));
  ASSERT_EQ(block.size(), 112u);
  EXPECT_EQ(block[0] | block[1] << 8, 112);
  EXPECT_EQ(block[2], 5);
  // 2569 is 0x0A09, stored low byte first: byte 3 holds 9 and byte 4 holds 10.
  EXPECT_EQ(block[3] | block[4] << 8, 2569);
  EXPECT_EQ(block[5], 1);  // 18G2A
  EXPECT_EQ(RealAt(block, 6), 0.15);
  EXPECT_EQ(RealAt(block, 14), 0.2);
  EXPECT_EQ(block[22], 1);  // support at A
  EXPECT_EQ(block[23], 0);
  EXPECT_EQ(RealAt(block, 24), 3.0);
  EXPECT_EQ(RealAt(block, 32), 2.5);
  EXPECT_EQ(block[40], 2);
  EXPECT_EQ(block[44], 1);
  EXPECT_EQ(block[45], 1);
  EXPECT_EQ(RealAt(block, 46), 0.7);
  EXPECT_EQ(RealAt(block, 54), 4.2);
  EXPECT_EQ(block[62] | block[63] << 8, 2);
  // 64 skips the header, 24 the first entry and 8 the first number of the second entry.
  EXPECT_EQ(RealAt(block, 64 + 24 + 8), 80.0);

  TDane back = DefaultDane(6.0);
  MessageBoxRecorder boxes;
  ASSERT_TRUE(ReadStalSinBlock(back, block));
  EXPECT_TRUE(boxes.Boxes().empty());
  const TDane want = TwoEntryDesign();
  EXPECT_EQ(back.FlangeSteel, 1);
  EXPECT_EQ(back.OffsetA, want.OffsetA);
  EXPECT_EQ(back.OffsetB, want.OffsetB);
  EXPECT_TRUE(back.SupportA);
  EXPECT_FALSE(back.SupportB);
  EXPECT_EQ(back.BracingTop, 3.0);
  EXPECT_EQ(back.BracingBottom, 2.5);
  EXPECT_EQ(back.DeflectionLimit, 2);
  EXPECT_TRUE(back.DeflectionFromChord);
  EXPECT_TRUE(back.MiXGiven);
  EXPECT_EQ(back.MiX, 0.7);
  EXPECT_EQ(back.Lx, 4.2);
  ASSERT_EQ(back.Rozdzial.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const TRozdzial& e = back.Rozdzial[i];
    EXPECT_EQ(e.X, want.Rozdzial[i].X);
    EXPECT_EQ(e.A1, want.Rozdzial[i].A1);
    EXPECT_EQ(e.A2, want.Rozdzial[i].A2);
    // X, A1 and A2 fill the 24 bytes of an entry, so the 12, 300 and −4 of the sample have no
    // place in the block and come back as 0.
    EXPECT_EQ(e.P1, 0);
    EXPECT_EQ(e.P2, 0);
    EXPECT_EQ(e.PR1, 0);
    EXPECT_EQ(e.PR2, 0);
    EXPECT_EQ(e.Sets1, TLoadSetPair{});
  }
}

TEST(StalSinBlock, VersionHundredHasNoSupportBytes) {
  // The old layout: every field after the distances two bytes earlier, the
  // count at 60 and the entries from 62, so one entry gives 86 bytes.
  TDane d = TwoEntryDesign();
  d.Rozdzial.resize(1);
  platform::Bytes newer;
  // The writer puts the two support bytes in even for version 100, so the old layout has to be cut
  // out of its result by hand.
  ASSERT_TRUE(BuildStalSinBlock(d, 100, newer));
  platform::Bytes old(newer.begin(), newer.end());
  old.erase(old.begin() + 22, old.begin() + 24);
  // 64 + 24 − 2 = 86. The length bytes must follow the cut, or the block would claim two bytes
  // more than it has.
  old[0] = 86;
  old[1] = 0;
  TDane back = DefaultDane(6.0);
  ASSERT_TRUE(ReadStalSinBlock(back, old));
  EXPECT_FALSE(back.SupportA);  // the caller's defaults stay
  EXPECT_FALSE(back.SupportB);
  EXPECT_EQ(back.OffsetB, 0.2);
  EXPECT_EQ(back.BracingTop, 3.0);
  EXPECT_EQ(back.DeflectionLimit, 2);
  EXPECT_TRUE(back.MiXGiven);
  EXPECT_EQ(back.Lx, 4.2);
  ASSERT_EQ(back.Rozdzial.size(), 1u);
  EXPECT_EQ(back.Rozdzial[0].A2, 50);
}

// Each case spoils one thing in a block that otherwise reads well, so the refusal can be put down
// to that one change.
TEST(StalSinBlock, MalformedBlocksAreRefusedAndTheDefaultsStay) {
  platform::Bytes good;
  ASSERT_TRUE(BuildStalSinBlock(TwoEntryDesign(), 2569, good));
  struct Case {
    const char* what;
    platform::Bytes block;
  };
  std::vector<Case> cases;
  // The length bytes still say 112 while 90 bytes are left.
  cases.push_back({"truncated", platform::Bytes(good.begin(), good.begin() + 90)});
  platform::Bytes countTooLarge = good;
  // Byte 63 is 0, so the count becomes 255, which would need 64 + 255 × 24 = 6184 bytes.
  countTooLarge[62] = 0xFF;  // 255 entries in 112 bytes
  cases.push_back({"count past the length", countTooLarge});
  platform::Bytes lengthShort = good;
  lengthShort[0] = 40;  // shorter than the header
  cases.push_back({"length inside the header", lengthShort});
  platform::Bytes otherKind = good;
  otherKind[2] = 6;
  cases.push_back({"a castellated beam block", otherKind});
  cases.push_back({"three bytes", platform::Bytes{5, 0, 5}});
  for (const Case& c : cases) {
    MessageBoxRecorder boxes;
    // 5.0 differs from the 3.0 and 2.5 in the block, so a bracing of 5.0 afterwards proves that
    // nothing was copied before the refusal.
    TDane d = DefaultDane(5.0);
    EXPECT_FALSE(ReadStalSinBlock(d, c.block)) << c.what;
    ASSERT_EQ(boxes.Boxes().size(), 1u) << c.what;
    EXPECT_EQ(boxes.Boxes()[0].text, kTextStalSinBlockDamaged);
    EXPECT_EQ(d.OffsetA, 0) << c.what;
    EXPECT_EQ(d.BracingTop, 5.0) << c.what;
    EXPECT_TRUE(d.Rozdzial.empty()) << c.what;
  }
}

// A value no form could have entered (not finite, or out of its edit's
// range) refuses the block with the damaged-data message and leaves the
// defaults; the edges of each range read as they were written.
TEST(StalSinBlock, ValuesOutOfTheirRangeRefuseTheBlock) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::function<void(TDane&)> set;
    bool read;
  };
  // The cases stand on both sides of the limits: µx 100 reads and 100.5 does not, deflection limit
  // 8 reads and 9 does not. The offset of 2e297 m is finite, but it is 2e300 mm and so past 1e300.
  const std::vector<Case> cases = {
      {"NaN width", [](TDane& d) { d.Rozdzial[0].A1 = kNaN; }, false},
      {"infinite second width", [](TDane& d) { d.Rozdzial[1].A2 = kInf; }, false},
      {"negative width", [](TDane& d) { d.Rozdzial[0].A2 = -1; }, false},
      {"NaN position", [](TDane& d) { d.Rozdzial[1].X = kNaN; }, false},
      {"µx 3.6e-304", [](TDane& d) { d.MiX = 3.6e-304; }, false},
      {"µx 100.5", [](TDane& d) { d.MiX = 100.5; }, false},
      {"offset -1.3e294", [](TDane& d) { d.OffsetA = -1.3e294; }, false},
      {"offset B NaN", [](TDane& d) { d.OffsetB = kNaN; }, false},
      {"offset past 1E300 mm", [](TDane& d) { d.OffsetB = 2e297; }, false},
      {"top bracing 0", [](TDane& d) { d.BracingTop = 0; }, false},
      {"bottom bracing NaN", [](TDane& d) { d.BracingBottom = kNaN; }, false},
      {"lx -inf", [](TDane& d) { d.Lx = -kInf; }, false},
      {"flange steel 2", [](TDane& d) { d.FlangeSteel = 2; }, false},
      {"deflection limit 9", [](TDane& d) { d.DeflectionLimit = 9; }, false},
      {"deflection limit -1", [](TDane& d) { d.DeflectionLimit = -1; }, false},
      {"µx 0.1, limit 8, St3S", [](TDane& d) { d.MiX = 0.1; d.DeflectionLimit = 8; d.FlangeSteel = 0; }, true},
      {"µx 100, offsets 0, widths 0",
       [](TDane& d) {
         d.MiX = 100;
         d.OffsetA = d.OffsetB = 0;
         d.Rozdzial[0].A1 = 0;
       },
       true},
      {"a bar of 5 cm", [](TDane& d) { d.BracingTop = d.BracingBottom = d.Lx = 0.05; }, true},
  };
  for (const Case& c : cases) {
    TDane written = TwoEntryDesign();
    c.set(written);
    platform::Bytes block;
    // Building succeeds for the bad values too: the writer does not check ranges, the reader does.
    ASSERT_TRUE(BuildStalSinBlock(written, 2569, block)) << c.what;
    MessageBoxRecorder boxes;
    TDane d = DefaultDane(5.0);
    EXPECT_EQ(ReadStalSinBlock(d, block), c.read) << c.what;
    if (c.read) {
      EXPECT_TRUE(boxes.Boxes().empty()) << c.what;
      EXPECT_EQ(d.MiX, written.MiX) << c.what;
      EXPECT_EQ(d.Lx, written.Lx) << c.what;
      EXPECT_EQ(d.FlangeSteel, written.FlangeSteel) << c.what;
      continue;
    }
    ASSERT_EQ(boxes.Boxes().size(), 1u) << c.what;
    EXPECT_EQ(boxes.Boxes()[0].text, kTextStalSinBlockDamaged);
    EXPECT_EQ(d.OffsetA, 0) << c.what;
    // 1.0 is the default, while the sample holds 0.7, so a partly applied block would show here.
    EXPECT_EQ(d.MiX, 1.0) << c.what;
    EXPECT_EQ(d.BracingTop, 5.0) << c.what;
    EXPECT_TRUE(d.Rozdzial.empty()) << c.what;
  }
}

TEST(StalSinBlock, AnOversizedBlockIsRefusedWithAMessageWithoutEnding) {
  // 64 + 24 × 2727 = 65512 fits; one entry more is 65536.
  TDane d = DefaultDane(6.0);
  d.Rozdzial.resize(2727);
  platform::Bytes block;
  ASSERT_TRUE(BuildStalSinBlock(d, block));
  EXPECT_EQ(block.size(), 65512u);

  d.Rozdzial.resize(2728);
  // The target starts with contents of its own, to show that a refused build neither clears nor
  // overwrites it.
  platform::Bytes kept{1, 2, 3};
  MessageBoxRecorder boxes;
  // Starts as true so that the false checked below can only come from the call.
  bool built = true;
  EXPECT_NO_THROW(built = BuildStalSinBlock(d, kept));
  EXPECT_FALSE(built);
  EXPECT_EQ(kept, (platform::Bytes{1, 2, 3}));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, kTextStalSinBlockTooLarge);
}

}  // namespace
}  // namespace wavebeam

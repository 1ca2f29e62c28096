/*
 * Tests how a column base gets its starting sizes, how a calculation corrects them and how the
 * base is stored. New bases are built on a 200 × 300 column, then fields are set by hand and
 * CalculateIn is run again on the same object, so later steps start from what earlier ones left.
 * For storage, one test writes, reads and rewrites a base, while another builds records byte by
 * byte for four stream versions and reads them through the kind registry. The last test checks
 * which dialog items are set for a base.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framecalc/sections/profile.h"
#include "framecalc/sections/stream_version.h"
#include "jointdes/checks/column_base.h"
#include "jointdes/checks/testing/column_base_fixtures.h"
#include "jointdes/checks/testing/recording_dialog.h"
#include "jointdes/dialog/kind_items.h"
#include "platform/core/binary_stream.h"

namespace jointdes::checks {
namespace {

namespace fs = framecalc::sections;
using testing::ColumnBaseFixture;

// GoogleTest constructs this fixture anew for each test, so a base added to Node in one test is
// not there in the next.
class ColumnBaseRecord : public ColumnBaseFixture, public ::testing::Test {};

TEST_F(ColumnBaseRecord, ANewBaseTakesItsSizesFromTheColumn) {
  TPolaczPS& base = Base(200, 300);
  EXPECT_EQ(base.Kind, 7);
  EXPECT_DOUBLE_EQ(base.PlateB, 280);  // 200 + 80
  EXPECT_DOUBLE_EQ(base.PlateA, 600);  // 2 × 300
  EXPECT_DOUBLE_EQ(base.PlateT, 20);
  EXPECT_DOUBLE_EQ(base.TrapezT, 10);
  EXPECT_DOUBLE_EQ(base.TrapezH, 200);
  EXPECT_DOUBLE_EQ(base.RibT, 0);
  EXPECT_EQ(base.AnchorsPerRow, 1);
  EXPECT_EQ(base.AnchorDiameterIndex, 0);
  EXPECT_DOUBLE_EQ(base.AnchorEdge, 32);
  EXPECT_EQ(base.ElasticModel, 1);
  EXPECT_EQ(base.MachineCut, 1);
  EXPECT_DOUBLE_EQ(base.WeldH, 3);
  EXPECT_DOUBLE_EQ(base.WeldV, 3);
  EXPECT_EQ(base.PlateSteel, st3s);
  EXPECT_EQ(base.Concrete, b25);
  // 580 × √(12 / 20) = 449.27
  EXPECT_NEAR(base.AnchorageLength, 580 * std::sqrt(12.0 / 20), 1e-9);
  EXPECT_EQ(base.Channel->FNazwa, "120 p");
  std::string name;
  base.TemplateName(name, 0);
  EXPECT_EQ(name, "sp-s_p.rtf");
}

TEST_F(ColumnBaseRecord, CalculateCorrectsTheAnchorsAndPlates) {
  TPolaczPS& base = Base(200, 300);
  // es 10 < 1.5 × 12 becomes 18.
  base.AnchorEdge = 10;
  base.CalculateIn(context);
  EXPECT_DOUBLE_EQ(base.AnchorEdge, 18);
  // For the 12 mm anchor the hole comes out 1 mm larger than the bolt.
  EXPECT_DOUBLE_EQ(base.AnchorHoleD, 13);
  EXPECT_DOUBLE_EQ(base.TrapezLength, 580);     // a − 20
  EXPECT_DOUBLE_EQ(base.TrapezTopLength, 340);  // 300 + 40
  EXPECT_DOUBLE_EQ(base.RibLength, 140);        // (600 − 300)/2 − 10
  EXPECT_DOUBLE_EQ(base.NutSeatHeight, 30);     // t + grout
  EXPECT_DOUBLE_EQ(base.AnchorHalfSpacing, 0);

  // Plates and ribs: two bolts a row, w/2 = (200 − 12)/4 + 6 = 53, whatever it was.
  base.RibT = 12;
  base.AnchorHalfSpacing = 90;
  base.CalculateIn(context);
  EXPECT_EQ(base.AnchorsPerRow, 2);
  EXPECT_DOUBLE_EQ(base.AnchorHalfSpacing, 53);

  // A pinned base: one bolt on the centre line, w/2 = (280 − 200)/4 = 20.
  base.Pinned = 1;
  // Cleared from the 53 of the run before, so that the 20 expected below can only come from this
  // calculation.
  base.AnchorHalfSpacing = 0;
  base.CalculateIn(context);
  EXPECT_EQ(base.AnchorsPerRow, 1);
  // Half of PlateA: 600 / 2 = 300 puts the single row on the centre line.
  EXPECT_DOUBLE_EQ(base.AnchorEdge, 300);
  EXPECT_DOUBLE_EQ(base.AnchorHalfSpacing, 20);

  // es −50 keeps its sign only with trapezoid plates.
  base.Pinned = 0;
  base.RibT = 0;
  base.AnchorEdge = -50;
  base.CalculateIn(context);
  EXPECT_LT(base.AnchorEdge, 0);
  // The pinned run left one bolt a row, so the 2 is set by this calculation, with no ribs present.
  EXPECT_EQ(base.AnchorsPerRow, 2);
  base.TrapezT = 0;
  base.AnchorEdge = -50;
  base.CalculateIn(context);
  EXPECT_DOUBLE_EQ(base.AnchorEdge, 50);
}

// Comparing the bytes of two writes covers each stored field without naming it. A field that both
// writer and reader left out would not show up here.
TEST_F(ColumnBaseRecord, ARecordReadsBackToTheSameBytes) {
  TPolaczPS& base = Base(200, 300);
  // Index 3 differs from the 0 of a new base, so a reader that kept its defaults would fail the
  // checks below.
  base.AnchorDiameterIndex = 3;
  base.AnchorSteel = 9;
  base.AnchorType = 2;
  base.SpreadC = 40;
  base.SpreadE = 50;
  base.GroutReinforced = 1;
  base.Concrete = b25;
  base.ChannelSteel = steel18G2;
  testing::SetChannel(*base.Channel, 120, 55, 7, 9, 9);
  platform::BufferWriter first;
  ASSERT_TRUE(base.WriteToStream(first));
  platform::BufferReader in(first.Data());
  const std::unique_ptr<TPolacz0> read = Kinds.CreateFromStream(Node, in);
  auto* copy = dynamic_cast<TPolaczPS*>(read.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->AnchorDiameterIndex, 3);
  EXPECT_EQ(copy->ChannelSteel, steel18G2);
  EXPECT_DOUBLE_EQ(copy->Channel->Fs, 55);
  platform::BufferWriter second;
  ASSERT_TRUE(copy->WriteToStream(second));
  EXPECT_EQ(first.Data(), second.Data());
}

// A stored kind-7 record as a writer of `version` lays it out: the header,
// plate 20/280/600 of St3S, plates 10 × 200, ribs 12, the welds, the anchors
// (M24 of class 8.8, two a row), the channel "120 p", 18G2, B25 and the switches.
platform::Bytes Kind7Record(std::uint16_t version, fs::TMaterial* channelSteel) {
  platform::BufferWriter w;
  testing::StoredHeader(w, kTagColumnBase, kKindColumnBase, version, 0);
  for (double v : {20.0, 280.0, 600.0}) w.Real48(v);
  // From version 300 a steel is stored as a 16-bit number (St3S 8, 18G2 9), before that as one
  // byte with its zero-based place in the list. The two forms differ in length, so a wrong choice
  // shifts all that follows.
  if (version >= 300) {
    w.I16(8);
  } else {
    w.U8(1);  // St3S is the second steel
  }
  // 580, 340 and 140 are the lengths CalculateIn derives for a 600 plate on a 300 deep column.
  for (double v : {10.0, 200.0, 580.0, 340.0, 12.0, 140.0, 200.0}) w.Real48(v);
  w.U8(0);
  for (double v : {4.0, 0.6, 5.0}) w.Real48(v);
  for (std::uint8_t b : {0, 0, 1, 2}) w.U8(b);
  w.U16(3);
  w.U16(9);
  w.I16(2);
  // 53 is the half spacing for 12 mm ribs on a 200 column, and 36 is 1.5 × 24, the least edge
  // distance for M24.
  for (double v : {53.0, 36.0, 700.0}) w.Real48(v);
  // The channel in the layout of its stream version: before 210 without the
  // eight values of the web openings at its end.
  auto channel = fs::NewProfil('U');
  channel->FNazwa = "120 p";
  channel->FMaterial = channelSteel;
  testing::SetChannel(*channel, 120, 55, 7, 9, 9);
  platform::BufferWriter ch;
  channel->WriteToFile(ch);
  platform::Bytes bytes = ch.Data();
  // Eight Real48 values of six bytes each, 48 bytes in all, come off the end.
  if (version < kChannelVersionFrom) bytes.resize(bytes.size() - 8 * 6);
  w.Write(bytes.data(), bytes.size());
  if (version >= 300) {
    w.I16(9);
  } else {
    w.U8(2);  // 18G2 is the third steel
  }
  for (double v : {100.0, 20.0, 10.0}) w.Real48(v);
  w.I16(version >= 300 ? 20 : 0);  // B25: number 20, or the first concrete
  for (double v : {40.0, 50.0}) w.Real48(v);
  for (std::uint8_t b : {1, 0, 1, 0}) w.U8(b);
  return w.Data();
}

TEST_F(ColumnBaseRecord, RecordsOfEveryWriterVersionReadWhole) {
  Base(200, 300);  // the node's bar 1
  // 209 has the short channel, 210 the full one, 299 is the last version with list places for
  // steels and concrete, and 300 the first with numbers.
  for (const std::uint16_t version : {209, 210, 299, 300}) {
    SCOPED_TRACE(version);
    fs::SetStreamVersion(version);
    const platform::Bytes bytes = Kind7Record(version, st3s);
    platform::BufferReader in(bytes);
    const std::unique_ptr<TPolacz0> read = Kinds.CreateFromStream(Node, in);
    // Nothing may be left over: a field read with the wrong width would leave bytes here or spoil
    // the values below.
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(fs::StreamVersion(), version);  // the channel's version is put back
    auto* base = dynamic_cast<TPolaczPS*>(read.get());
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->PlateSteel, st3s);
    EXPECT_EQ(base->ChannelSteel, steel18G2);
    EXPECT_EQ(base->Concrete, b25);
    EXPECT_DOUBLE_EQ(base->RibT, 12);
    EXPECT_DOUBLE_EQ(base->WeldV, 5);
    EXPECT_EQ(base->MachineCut, 1);
    EXPECT_EQ(base->AnchorType, 2);
    EXPECT_EQ(base->AnchorSteel, 9);
    EXPECT_EQ(base->AnchorsPerRow, 2);
    EXPECT_DOUBLE_EQ(base->AnchorageLength, 700);
    EXPECT_EQ(base->Channel->FNazwa, "120 p");
    EXPECT_DOUBLE_EQ(base->Channel->Fs, 55);
    EXPECT_DOUBLE_EQ(base->SpreadE, 50);
    EXPECT_EQ(base->GroutReinforced, 1);
    EXPECT_EQ(base->AnchorageLengthGiven, 1);
    // Welds and strips are results of a check and not part of the record, so they are empty after
    // reading.
    EXPECT_TRUE(base->Welds.empty());
    EXPECT_TRUE(base->BearingStrips.empty());
  }
}

TEST_F(ColumnBaseRecord, TheMainDialogShowsTheBaseButtons) {
  TPolaczPS& base = Base();
  testing::RecordingDialog dialog(context);
  jointdes::dialog::PrepareColumnBaseItems(base, dialog);
  EXPECT_FALSE(dialog.shown[302]);
  for (int item : {310, 320, 330, 321}) EXPECT_TRUE(dialog.shown[item]) << item;
  EXPECT_TRUE(dialog.enabled[110]);
}

}  // namespace
}  // namespace jointdes::checks

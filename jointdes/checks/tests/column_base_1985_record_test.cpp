/*
 * Follows a 1985 column base from its first sizes through storage, calculation and the main
 * dialog. One test writes a base, reads it back through the kind registry and writes it again. The
 * tests of older writers instead read bytes laid out by hand in Kind6Record, so the reader is not
 * judged only against the base's own writer. The stream version is shared state and has to be set
 * before such bytes are built and read. The anchor corrections run in sequence on one base, each
 * step starting from the sizes the last one left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/stream_version.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/checks/testing/column_base_1985_fixtures.h"
#include "jointdes/checks/testing/column_base_fixtures.h"
#include "jointdes/checks/testing/recording_dialog.h"
#include "jointdes/dialog/kind_items.h"
#include "platform/core/binary_stream.h"

namespace jointdes::checks {
namespace {

namespace fs = framecalc::sections;
using testing::ColumnBase1985Fixture;

// The shared fixture supplies the bases, materials, node, kind registry and context.
// ::testing::Test is joined to it here because TEST_F needs it.
class ColumnBase1985Record : public ColumnBase1985Fixture, public ::testing::Test {};

TEST_F(ColumnBase1985Record, ANewBaseTakesItsSizesFromTheColumnAndTheSixthConcrete) {
  TPolaczPSo& base = Base(200, 300);
  EXPECT_EQ(base.Kind, 6);
  EXPECT_DOUBLE_EQ(base.PlateB, 280);  // 200 + 80
  EXPECT_DOUBLE_EQ(base.PlateL, 600);  // 2 × 300
  EXPECT_DOUBLE_EQ(base.PlateT, 20);
  EXPECT_EQ(base.AnchorIndex, 6);
  EXPECT_DOUBLE_EQ(base.AnchorEdge, 32);
  EXPECT_DOUBLE_EQ(base.FoundationL1, 250);
  EXPECT_DOUBLE_EQ(base.AnchorPlateT1, 10);
  EXPECT_EQ(base.PlateSteel, st3s);
  EXPECT_EQ(base.ChannelSteel, st3s);
  // Positions count from zero, so the sixth concrete is position 5, which is B20.
  EXPECT_EQ(base.Concrete, b20);
  EXPECT_EQ(base.Channel->FNazwa, "120 p");
  EXPECT_EQ(base.RolledIColumn, 0);  // a flat bar
  // The template name depends on the language number. Each pass hands over a fresh string, so a
  // name left from the pass before cannot satisfy the comparison.
  for (const auto& [language, name] : std::vector<std::pair<int, std::string>>{
           {0, "sp-ps_p.rtf"}, {3, "sp-ps_g.rtf"}, {4, "sp-ps_r.rtf"}}) {
    std::string text;
    base.TemplateName(text, language);
    EXPECT_EQ(text, name);
  }
}

TEST_F(ColumnBase1985Record, OnlyASingleIProfileNamedPEOrHEIsRolled) {
  // Starts from the 200 × 300 flat bar and replaces only its profile, so the cases differ in shape
  // and name while the section stays otherwise the same.
  auto profile = [](char shape, const std::string& name) {
    auto section = testing::FlatBarSection(200, 300);
    section->Profiles.front() = fs::NewProfil(shape);
    section->Profiles.front()->FNazwa = name;
    return section;
  };
  EXPECT_EQ(BaseOn(profile('I', "HE 300 B")).RolledIColumn, 1);
  EXPECT_EQ(BaseOn(profile('I', "IPE 300")).RolledIColumn, 1);
  // The right shape is not enough: "I 300" begins with neither PE, IPE nor HE.
  EXPECT_EQ(BaseOn(profile('I', "I 300")).RolledIColumn, 0);
  // The right name is not enough either, as the shape has to be 'I'.
  EXPECT_EQ(BaseOn(profile('C', "HE 300 B")).RolledIColumn, 0);
  // Each of the two profiles would count as rolled on its own, so the result 0 comes from their
  // number.
  auto two = profile('I', "HE 300 B");
  two->Profiles.push_back(fs::NewProfil('I'));
  two->Profiles.back()->FNazwa = "HE 300 B";
  EXPECT_EQ(BaseOn(std::move(two)).RolledIColumn, 0);
}

TEST_F(ColumnBase1985Record, ARecordReadsBackToTheSameBytes) {
  TPolaczPSo& base = Base(200, 300);
  // The values differ from those a new base starts with (anchor 21 against 6, B10 against B20), so
  // a field the reader skipped would show its default.
  base.AnchorIndex = 21;
  base.AnchorsPerRow = 2;
  base.AnchorHalfSpacing = 80;
  base.Pinned = 1;
  base.FoundationH = 700;
  base.Concrete = b10;
  testing::SetChannel(*base.Channel, 120, 55, 7, 9, 9);
  platform::BufferWriter first;
  ASSERT_TRUE(base.WriteToStream(first));
  platform::BufferReader in(first.Data());
  // The registry returns the common base type. The cast below proves that the right kind was made,
  // and `read` keeps the ownership while `copy` only points into it.
  const std::unique_ptr<TPolacz0> read = Kinds.CreateFromStream(Node, in);
  auto* copy = dynamic_cast<TPolaczPSo*>(read.get());
  ASSERT_NE(copy, nullptr);
  // Nothing may be left over, since whatever follows this record in a stream would then be read
  // from the wrong place.
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_EQ(copy->AnchorIndex, 21);
  EXPECT_EQ(copy->Concrete, b10);
  EXPECT_EQ(copy->PlateSteel, st3s);
  EXPECT_DOUBLE_EQ(copy->FoundationH, 700);
  EXPECT_DOUBLE_EQ(copy->Channel->Fs, 55);
  // A record just read holds no calculated results, so there are no welds, no fields and none that
  // governs.
  EXPECT_TRUE(copy->Welds.empty());
  EXPECT_TRUE(copy->PlateFields.empty());
  EXPECT_EQ(copy->Governing(), nullptr);
  platform::BufferWriter second;
  ASSERT_TRUE(copy->WriteToStream(second));
  // Comparing whole streams also covers the fields not named above, such as the anchor spacing:
  // one that came back changed would alter the bytes.
  EXPECT_EQ(first.Data(), second.Data());
}

// A stored kind-6 record as a writer of `version` lays it out: plate
// 25/300/640 of St3S, plates 12 × 220, no ribs, throats, a pinned,
// machine-cut base on plate anchors M30 (index 11), two a row, the channel
// "120 p", the anchor plate, grout and the foundation 600/300/200 of the
// first 1984 concrete (number 30, or position 0 before 300).
platform::Bytes Kind6Record(std::uint16_t version, fs::TMaterial* steel) {
  platform::BufferWriter w;
  testing::StoredHeader(w, kTagColumnBase1985, kKindColumnBase1985, version, 0);
  for (double v : {25.0, 300.0, 640.0}) w.Real48(v);
  // From version 300 on a steel is a 16-bit number, before that a one-byte position. The older
  // record is thus a byte shorter at each of its two steels, and a wrong branch shifts everything
  // behind it.
  if (version >= 300) {
    w.I16(8);
  } else {
    w.U8(1);  // St3S is the second steel
  }
  for (double v : {12.0, 220.0, 620.0, 340.0, 0.0, 0.0, 200.0}) w.Real48(v);
  w.U8(0);
  for (double v : {4.0, 0.5, 5.0}) w.Real48(v);
  for (std::uint8_t b : {1, 1, 11}) w.U8(b);
  w.I16(2);
  for (double v : {70.0, 45.0}) w.Real48(v);
  auto channel = fs::NewProfil('U');
  channel->FNazwa = "120 p";
  channel->FMaterial = steel;
  testing::SetChannel(*channel, 120, 55, 7, 9, 9);
  // The channel goes into a buffer of its own first, so that its tail can be cut before it joins
  // the record.
  platform::BufferWriter ch;
  channel->WriteToFile(ch);
  platform::Bytes bytes = ch.Data();
  // Older channels end eight Real48 values earlier, at 6 bytes each, so 48 bytes are dropped.
  if (version < kChannelVersionFrom) bytes.resize(bytes.size() - 8 * 6);
  w.Write(bytes.data(), bytes.size());
  if (version >= 300) {
    w.I16(8);
  } else {
    w.U8(1);
  }
  for (double v : {120.0, 16.0, 15.0}) w.Real48(v);
  // The concrete takes 16 bits in both layouts; only the meaning of the value changes at 300.
  w.I16(version >= 300 ? 30 : 0);
  for (double v : {600.0, 300.0, 200.0}) w.Real48(v);
  return w.Data();
}

TEST_F(ColumnBase1985Record, RecordsOfEveryWriterVersionReadWhole) {
  Base(200, 300);  // the node's bar 1
  // 299 and 300 stand on either side of the change in how materials are stored.
  for (const std::uint16_t version : {209, 250, 299, 300}) {
    SCOPED_TRACE(version);
    fs::SetStreamVersion(version);
    const platform::Bytes bytes = Kind6Record(version, st3s);
    platform::BufferReader in(bytes);
    const std::unique_ptr<TPolacz0> read = Kinds.CreateFromStream(Node, in);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(fs::StreamVersion(), version);  // the channel's version is put back
    auto* base = dynamic_cast<TPolaczPSo*>(read.get());
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->PlateSteel, st3s);
    EXPECT_EQ(base->ChannelSteel, st3s);
    EXPECT_EQ(base->Concrete, b10);
    EXPECT_DOUBLE_EQ(base->PlateL, 640);
    EXPECT_DOUBLE_EQ(base->TrapezH, 220);
    EXPECT_DOUBLE_EQ(base->WeldV, 5);
    EXPECT_EQ(base->Pinned, 1);
    EXPECT_EQ(base->MachineCut, 1);
    EXPECT_EQ(base->AnchorIndex, 11);
    EXPECT_EQ(base->AnchorsPerRow, 2);
    EXPECT_DOUBLE_EQ(base->AnchorEdge, 45);
    EXPECT_DOUBLE_EQ(base->Channel->Fs, 55);
    EXPECT_DOUBLE_EQ(base->AnchorPlateA1, 120);
    EXPECT_DOUBLE_EQ(base->FoundationB1, 200);
  }
}

TEST_F(ColumnBase1985Record, ASignedConcretePositionBefore300) {
  // Position 5 of the 1984 concretes as a signed word: B20.
  Base(200, 300);
  fs::SetStreamVersion(299);
  platform::Bytes bytes = Kind6Record(299, st3s);
  // Behind the concrete stand three Real48 values of 6 bytes, and the word itself takes 2, so it
  // starts 20 bytes before the end.
  const std::size_t concrete = bytes.size() - 3 * 6 - 2;
  // Writing the low byte is enough, because position 0 was stored and the high byte is already 0.
  bytes[concrete] = 5;
  platform::BufferReader in(bytes);
  const std::unique_ptr<TPolacz0> read = Kinds.CreateFromStream(Node, in);
  // A cast to a reference throws std::bad_cast if another kind was read, so the test cannot pass
  // by mistake.
  EXPECT_EQ(dynamic_cast<TPolaczPSo&>(*read).Concrete, b20);
}

TEST_F(ColumnBase1985Record, CalculateCorrectsTheAnchors) {
  TPolaczPSo& base = Base(200, 300);
  // es 10 < 1.5 × 16 becomes 24; d0 = 16 + 2.
  base.AnchorEdge = 10;
  base.CalculateIn(context);
  EXPECT_DOUBLE_EQ(base.AnchorD, 16);
  EXPECT_DOUBLE_EQ(base.AnchorHoleD, 18);
  EXPECT_DOUBLE_EQ(base.AnchorEdge, 24);
  EXPECT_DOUBLE_EQ(base.TrapezLength, 580);     // L − 20
  EXPECT_DOUBLE_EQ(base.TrapezTopLength, 340);  // 300 + 40
  EXPECT_DOUBLE_EQ(base.RibLength, 140);        // (600 − 300)/2 − 10
  EXPECT_EQ(base.AnchorsPerRow, 1);
  EXPECT_FALSE(base.Welds.empty());

  // Plates and ribs: two a row, w/2 = 12/2 + (200 − 12)/4 = 53.
  base.RibT = 12;
  // 90 is more than the plates and ribs leave room for, so the calculation brings it down to 53.
  base.AnchorHalfSpacing = 90;
  base.CalculateIn(context);
  EXPECT_EQ(base.AnchorsPerRow, 2);
  EXPECT_DOUBLE_EQ(base.AnchorHalfSpacing, 53);

  // Pinned: es = L/2, one a row, w/2 = (280 − 200)/4 = 20.
  base.Pinned = 1;
  base.AnchorHalfSpacing = 0;
  base.CalculateIn(context);
  EXPECT_EQ(base.AnchorsPerRow, 1);
  EXPECT_DOUBLE_EQ(base.AnchorEdge, 300);
  EXPECT_DOUBLE_EQ(base.AnchorHalfSpacing, 20);

  // Outside the plate on channels (b_ch 55): w/2 = 100 + 8 + 55 = 163 and
  // es at most 300 − 100 − 16 − 55 = 129; the plates reach past them.
  base.Pinned = 0;
  base.RibT = 0;
  // A negative edge distance puts the anchors beyond the edge of the plate. −40 keeps within the
  // limit of 129 and is left as it is.
  base.AnchorEdge = -40;
  // The channel needs its sizes before the calculation, since its width of 55 enters both the
  // spacing and the length of the plates.
  testing::SetChannel(*base.Channel, 120, 55, 7, 9, 9);
  base.CalculateIn(context);
  EXPECT_DOUBLE_EQ(base.AnchorEdge, -40);
  EXPECT_EQ(base.AnchorsPerRow, 2);
  EXPECT_DOUBLE_EQ(base.AnchorHalfSpacing, 163);
  // 600 + 2 × 113 = 826 mm.
  EXPECT_DOUBLE_EQ(base.TrapezTopLength, 600 + 2 * (40 + 8 + 55 + 10));
  // Without plates the anchors come inside.
  base.TrapezT = 0;
  base.AnchorEdge = -40;
  base.CalculateIn(context);
  // The distance keeps its size and changes its sign, from −40 to 40.
  EXPECT_DOUBLE_EQ(base.AnchorEdge, 40);
}

TEST_F(ColumnBase1985Record, TheMainDialogShowsTheBaseButtons) {
  TPolaczPSo& base = Base();
  testing::RecordingDialog dialog(context);
  // The function works on a recording dialog, whose item states are then read back by item number.
  jointdes::dialog::PrepareColumnBase1985Items(base, dialog);
  EXPECT_FALSE(dialog.shown[302]);
  for (int item : {310, 320, 330}) EXPECT_TRUE(dialog.shown[item]) << item;
  EXPECT_TRUE(dialog.enabled[110]);
}

}  // namespace
}  // namespace jointdes::checks

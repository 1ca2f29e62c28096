/*
 * Pins down the packed byte layout of the model records: their sizes, the offsets of their fields
 * and what comes back when they are read. Packed runs a writer into a new buffer, ExpectFields
 * compares numbers at fixed offsets, and the readers then take the same bytes. Lists and supports
 * are not part of a record. A four-byte slot only tells whether one is there, and the reader
 * passes that on through a links structure or a flag while the field itself stays empty.
 */
#include "framecalc/model/model_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/binary_stream.h"
#include "platform/testing/bytes.h"

namespace framecalc::model {
namespace {

using platform::Bytes;
using platform::testing::F64At;
using platform::testing::I32At;

// Each call starts a new buffer, so the bytes hold what this one callable wrote and offsets count
// from the start of the record.
template <typename Write>
Bytes Packed(Write write) {
  platform::BufferWriter w;
  write(w);
  return w.Take();
}

// The offset counts bytes from the start of the record. Fields are packed, so a double may well
// sit at an odd offset.
struct DoubleAt {
  std::size_t offset;
  double value;
};
struct IntAt {
  std::size_t offset;
  std::int32_t value;
};

// Doubles are compared exactly, without a tolerance: storing one must not change it, even for a
// value such as 1.0 / 300. The offset is printed because it identifies the field.
void ExpectFields(const Bytes& b, const std::vector<DoubleAt>& doubles, const std::vector<IntAt>& ints) {
  for (const DoubleAt& d : doubles) EXPECT_EQ(F64At(b, d.offset), d.value) << "double at " << d.offset;
  for (const IntAt& i : ints) EXPECT_EQ(I32At(b, i.offset), i.value) << "int at " << i.offset;
}

// A bar with a distinct value in every field.
TPretRec SampleBar() {
  TPretRec bar;
  bar.NodeA = 7;
  bar.NodeB = 8;
  bar.Release = kReleaseHingeRigid;
  bar.SectionA = 3;
  bar.SectionB = 4;
  bar.CosA = 0.6;
  bar.SinA = 0.8;
  bar.Length = 5.0;
  bar.EJ = 2100.5;
  bar.EA = 42000.25;
  bar.EJReduction = 0.75;
  bar.Link = 150;
  bar.HasResults = 1;
  bar.FrameW = {1.5, 2.5, 3.5, 4.5};
  bar.FrameU = {5.5, 6.5};
  bar.ImperfectionW = {7.5, 8.5, 9.5};
  // The quotient rounds to the same double as the literal 0.005 that the offset test looks for.
  bar.SwayImperfection = 1.0 / 200;
  bar.BowImperfection = 1.0 / 300;
  bar.W2 = {10.5, 11.5, 12.5, 13.5};
  bar.U2 = {14.5, 15.5};
  bar.W1 = {16.5, 17.5, 18.5, 19.5};
  bar.U1 = {20.5, 21.5};
  return bar;
}

// The size of a record does not depend on its content. The bar with loads, segments and intervals,
// the node with a support and the group with a 40-character name all keep their fixed length.
TEST(ModelRecords, RecordSizes) {
  TPretRec bar = SampleBar();
  bar.Loads.push_back({});
  bar.Segments.resize(2);
  bar.LoadIntervals.resize(5);
  TWezelRec node;
  node.Support = std::make_shared<TPodporaRec>();
  TGrupaObcRec group;
  group.Name = std::string(40, 'x');  // longer than the field: cut, not grown

  // The bytes each record takes, and the size constant the code goes by.
  const struct {
    const char* record;
    std::size_t size;
    std::size_t expected;
    std::size_t constant;
  } cases[] = {
      {"TPretRec", Packed([&](auto& w) { WritePretRec(w, bar); }).size(), 285, kPretRecSize},
      {"TWezelRec", Packed([&](auto& w) { WriteWezelRec(w, node); }).size(), 69, kWezelRecSize},
      {"TPodporaRec", Packed([&](auto& w) { WritePodporaRec(w, *node.Support); }).size(), 75, kPodporaRecSize},
      {"TObcPretaRec", Packed([&](auto& w) { WriteObcPretaRec(w, TObcPretaRec{}, true); }).size(), 255,
       kObcPretaRecSize},
      {"TGrupaObcRec", Packed([&](auto& w) { WriteGrupaObcRec(w, group); }).size(), 65, kGrupaObcRecSize},
      {"TPrzedzialRec", Packed([&](auto& w) { WritePrzedzialRec(w, TPrzedzialRec{}, false); }).size(), 100,
       kPrzedzialRecSize},
      {"TObcPrzedzialRec", Packed([&](auto& w) { WriteObcPrzedzialRec(w, TObcPrzedzialRec{}); }).size(), 80,
       kObcPrzedzialRecSize},
      {"relation table", Packed([&](auto& w) { WriteRelationTable(w, TRelationTable{}); }).size(), 625,
       kRelationTableSize},
  };
  // The written size and the constant are both held against the same number, so changing the
  // writer and its constant together still fails here.
  for (const auto& c : cases) {
    EXPECT_EQ(c.size, c.expected) << c.record;
    EXPECT_EQ(c.constant, c.expected) << c.record;
  }
}

TEST(ModelRecords, BarFieldOffsets) {
  // The single byte at 72 is followed at once by the next double, so FrameW starts at 73 and its
  // fourth value is at 73 + 3 * 8 = 97. The distinct values of SampleBar make two swapped fields
  // visible.
  const Bytes b = Packed([](auto& w) { WritePretRec(w, SampleBar()); });
  ExpectFields(b,
               {{20, 0.6},   {28, 0.8},   {36, 5.0},        {44, 2100.5},     {52, 42000.25}, {60, 0.75},
                {73, 1.5},   {97, 4.5},   {105, 5.5},       {113, 6.5},       {121, 7.5},     {137, 9.5},
                {145, 0.005}, {153, 1.0 / 300}, {161, 10.5}, {185, 13.5},     {193, 14.5},    {201, 15.5},
                {209, 16.5}, {233, 19.5}, {241, 20.5},      {249, 21.5}},
               {{0, 7}, {4, 8}, {8, 10}, {12, 3}, {16, 4}, {68, 150}});
  // HasResults takes one byte between Link at 68 and FrameW at 73.
  EXPECT_EQ(b[72], 1);
}

TEST(ModelRecords, BarPointerFieldsAreZeroOrNot) {
  TPretRec bar = SampleBar();
  Bytes b = Packed([&](auto& w) { WritePretRec(w, bar); });
  // Seven slots of four bytes close the record, from 257 up to its end at 285: the loads, the
  // segments and five for the load intervals.
  for (std::size_t at = 257; at < 285; at += 4) EXPECT_EQ(I32At(b, at), 0) << at;

  bar.Loads.push_back({});
  bar.Segments.resize(3);
  // Two of the five possible interval entries are filled, so the slots at 265 and 269 are set and
  // those at 273, 277 and 281 stay 0.
  bar.LoadIntervals.resize(2);
  b = Packed([&](auto& w) { WritePretRec(w, bar); });
  EXPECT_NE(I32At(b, 257), 0);
  EXPECT_NE(I32At(b, 261), 0);
  EXPECT_NE(I32At(b, 265), 0);
  EXPECT_NE(I32At(b, 269), 0);
  EXPECT_EQ(I32At(b, 273), 0);
  EXPECT_EQ(I32At(b, 277), 0);
  EXPECT_EQ(I32At(b, 281), 0);

  platform::BufferReader r(b);
  TPretRecLinks links;
  // The links report which lists the bar had when it was written. The bar that comes back has none
  // of them, so a caller who ignores the links cannot tell that they existed.
  const TPretRec back = ReadPretRec(r, &links);
  EXPECT_TRUE(links.Loads);
  EXPECT_TRUE(links.Segments);
  EXPECT_EQ(links.LoadIntervals, (std::array<bool, 5>{true, true, false, false, false}));
  EXPECT_TRUE(back.Loads.empty());
  EXPECT_TRUE(back.Segments.empty());
  // The reader must use up the whole record, slots included, or the next record in a stream would
  // start at the wrong byte.
  EXPECT_TRUE(r.AtEnd());
}

TEST(ModelRecords, BarRoundTrip) {
  const TPretRec bar = SampleBar();
  const Bytes b = Packed([&](auto& w) { WritePretRec(w, bar); });
  platform::BufferReader r(b);
  const TPretRec back = ReadPretRec(r);
  // Writing the bar again and comparing the bytes covers all the stored fields in one go,
  // including any that the reader might mix up.
  const Bytes again = Packed([&](auto& w) { WritePretRec(w, back); });
  EXPECT_EQ(again, b);
  EXPECT_EQ(back.W1, bar.W1);
  EXPECT_EQ(back.ImperfectionW, bar.ImperfectionW);
}

TEST(ModelRecords, NodeAndSupportOffsets) {
  // Without a support the slot at 65 is 0. The one-byte field before it is at 64, right after the
  // eight doubles.
  TWezelRec node{1.25, -2.5, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 1, nullptr};
  Bytes b = Packed([&](auto& w) { WriteWezelRec(w, node); });
  ExpectFields(b, {{0, 1.25}, {8, -2.5}, {16, 3.0}, {24, 4.0}, {32, 5.0}, {40, 6.0}, {48, 7.0}, {56, 8.0}},
               {{65, 0}});
  EXPECT_EQ(b[64], 1);

  node.Support = std::make_shared<TPodporaRec>(
      TPodporaRec{kSupportSlidingClamp, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, -120.0, 1, 0});
  b = Packed([&](auto& w) { WriteWezelRec(w, node); });
  EXPECT_NE(I32At(b, 65), 0);
  platform::BufferReader nr(b);
  bool hasSupport = false;
  const TWezelRec nodeBack = ReadWezelRec(nr, &hasSupport);
  // The flag says that a support was there, while the node itself comes back without one: the
  // support is a separate record.
  EXPECT_TRUE(hasSupport);
  EXPECT_FALSE(nodeBack.Support);
  EXPECT_EQ(nodeBack.Uy, 7.0);

  // The kind takes byte 0, so the nine doubles run from 1 to 73 and the two flag bytes follow at
  // 73 and 74.
  const Bytes s = Packed([&](auto& w) { WritePodporaRec(w, *node.Support); });
  EXPECT_EQ(s[0], kSupportSlidingClamp);
  ExpectFields(s,
               {{1, 0.1}, {9, 0.2}, {17, 0.3}, {25, 0.4}, {33, 0.5}, {41, 0.6}, {49, 0.7}, {57, 0.8}, {65, -120.0}},
               {});
  EXPECT_EQ(s[73], 1);
  EXPECT_EQ(s[74], 0);
  platform::BufferReader sr(s);
  EXPECT_EQ(ReadPodporaRec(sr), *node.Support);
}

TEST(ModelRecords, LoadCarriesTheScheduleEntryAsItIs) {
  TObcPretaRec load;
  load.Kind = kLoadDistributedY;
  load.Ao = 0.5;
  load.Bo = 3.5;
  load.Group = 'C';
  load.P1 = -2.5;
  load.P2 = -4.0;
  load.Angle = 90;
  load.Option = 1;
  // The pattern fills the entry so that bytes without a named field must survive as well. With a
  // step of 7 the byte values do not repeat within any 256 bytes.
  for (std::size_t i = 0; i < TZestaw::kSize; ++i) load.ScheduleEntry.Bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  // The ids are the first three integers of the entry and overwrite the start of the pattern, so
  // they have to be set after the loop.
  load.ScheduleEntry.SetId(0, 12);
  load.ScheduleEntry.SetId(1, -5);
  load.ScheduleEntry.SetId(2, 70000);
  load.ScheduleFactors = {1.35, 1.5, 0.9, 1.1};

  const Bytes b = Packed([&](auto& w) { WriteObcPretaRec(w, load, true); });
  EXPECT_EQ(b[0], kLoadDistributedY);
  EXPECT_EQ(b[17], 'C');
  EXPECT_EQ(b[42], 1);
  ExpectFields(b,
               {{1, 0.5}, {9, 3.5}, {18, -2.5}, {26, -4.0}, {34, 90.0}, {219, 1.35}, {227, 1.5}, {235, 0.9},
                {243, 1.1}},
               {{43, 12}, {47, -5}, {51, 70000}});
  EXPECT_TRUE(std::equal(load.ScheduleEntry.Bytes.begin(), load.ScheduleEntry.Bytes.end(), b.begin() + 43));
  // The last slot tells whether another load follows. It comes from the writer's last argument,
  // since a load does not know its place in the list.
  EXPECT_NE(I32At(b, 251), 0);

  platform::BufferReader r(b);
  bool hasNext = false;
  EXPECT_EQ(ReadObcPretaRec(r, &hasNext), load);
  EXPECT_TRUE(hasNext);

  const Bytes last = Packed([&](auto& w) { WriteObcPretaRec(w, load, false); });
  EXPECT_EQ(I32At(last, 251), 0);
}

TEST(ModelRecords, NewLoadIsNotLinked) {
  const TObcPretaRec load;
  EXPECT_FALSE(load.ScheduleEntry.IsLinked());
  const Bytes b = Packed([&](auto& w) { WriteObcPretaRec(w, load, false); });
  // An entry that is not linked is written with -1 as its first id and 0 as the other two, and the
  // four factors start at a neutral 1.0.
  ExpectFields(b, {{219, 1.0}, {227, 1.0}, {235, 1.0}, {243, 1.0}}, {{43, -1}, {47, 0}, {51, 0}});
}

TEST(ModelRecords, SegmentAndIntervalOffsets) {
  // Two doubles are followed by six and then four: the sixth is at 16 + 5 * 8 = 56 and the last at
  // 64 + 3 * 8 = 88. The slot for the next segment at 96 brings the record to 100 bytes.
  TPrzedzialRec seg{1.0, 2.5, {0.5, 1.5, 2.5, 3.5, 4.5, 5.5}, {6.5, 7.5, 8.5, 9.5}};
  Bytes b = Packed([&](auto& w) { WritePrzedzialRec(w, seg, true); });
  ExpectFields(b, {{0, 1.0}, {8, 2.5}, {16, 0.5}, {56, 5.5}, {64, 6.5}, {88, 9.5}}, {});
  EXPECT_NE(I32At(b, 96), 0);
  platform::BufferReader r(b);
  bool hasNext = false;
  EXPECT_EQ(ReadPrzedzialRec(r, &hasNext), seg);
  EXPECT_TRUE(hasNext);

  TObcPrzedzialRec interval{0.0, 4.0, {1, 2, 3, 4, 5, 6, 7, 8}};
  // An interval has no slot for a next one: ten doubles make up its 80 bytes.
  b = Packed([&](auto& w) { WriteObcPrzedzialRec(w, interval); });
  ExpectFields(b, {{0, 0.0}, {8, 4.0}, {16, 1.0}, {72, 8.0}}, {});
  platform::BufferReader ir(b);
  EXPECT_EQ(ReadObcPrzedzialRec(ir), interval);
}

TEST(ModelRecords, GroupOffsetsAndName) {
  TGrupaObcRec group{'D', "Śnieg łączny", kGroupPermanent, 0.6, 3, 1.35, 0.9, 1.215};
  // The name field is a length byte at 1 and room for 26 characters from 2 to 27, which puts the
  // kind at 28 however short the name is.
  const Bytes b = Packed([&](auto& w) { WriteGrupaObcRec(w, group); });
  EXPECT_EQ(b[0], 'D');
  EXPECT_EQ(b[1], 12);  // length in cp1250 characters
  EXPECT_EQ(b[2], 0x8C);  // "Ś" in cp1250
  EXPECT_EQ(b[28], kGroupPermanent);
  ExpectFields(b, {{29, 0.6}, {41, 1.35}, {49, 0.9}, {57, 1.215}}, {{37, 3}});
  platform::BufferReader r(b);
  EXPECT_EQ(ReadGrupaObcRec(r), group);

  group.Name = "Obciążenie zmienne długotrwałe";  // 30 characters
  const Bytes cut = Packed([&](auto& w) { WriteGrupaObcRec(w, group); });
  EXPECT_EQ(cut.size(), 65u);
  platform::BufferReader cr(cut);
  // Cut after 26 characters counted in cp1250, one byte each, so the Polish letters do not shorten
  // the name any further.
  EXPECT_EQ(ReadGrupaObcRec(cr).Name, "Obciążenie zmienne długotr");
}

TEST(ModelRecords, RelationTableIsRowMajorByPosition) {
  TModelTables m;
  // Positions count from 1 and bytes from 0: (2, 3) is byte 1 * 25 + 2 = 27, and (25, 25) is 24 *
  // 25 + 24 = 624, the last one.
  m.Relation(2, 3) = kRelationIOnlyWithJ;
  m.Relation(25, 25) = kRelationAlways;
  const Bytes b = Packed([&](auto& w) { WriteRelationTable(w, m.RelationTable); });
  EXPECT_EQ(b[1 * 25 + 2], kRelationIOnlyWithJ);
  EXPECT_EQ(b[624], kRelationAlways);
  // The mirror cell (3, 2) keeps kRelationNone, as setting a pair touches one side of the diagonal
  // only.
  EXPECT_EQ(b[2 * 25 + 1], kRelationNone);
  platform::BufferReader r(b);
  EXPECT_EQ(ReadRelationTable(r), m.RelationTable);
}

TEST(ModelRecords, ShortRecordsAreRefused) {
  const std::vector<std::pair<const char*, std::function<void(platform::BinaryReader&)>>> readers = {
      {"bar", [](auto& r) { ReadPretRec(r); }},
      {"node", [](auto& r) { ReadWezelRec(r); }},
      {"support", [](auto& r) { ReadPodporaRec(r); }},
      {"load", [](auto& r) { ReadObcPretaRec(r); }},
      {"group", [](auto& r) { ReadGrupaObcRec(r); }},
      {"segment", [](auto& r) { ReadPrzedzialRec(r); }},
      {"interval", [](auto& r) { ReadObcPrzedzialRec(r); }},
  };
  // One byte less than the smallest of these records, the group with 65, so each reader runs out
  // of data and has to throw instead of returning a half-filled record.
  const Bytes shortBlock(64, 0);
  for (const auto& [name, read] : readers) {
    platform::BufferReader r(shortBlock);
    EXPECT_THROW(read(r), platform::StreamError) << name;
  }
}

}  // namespace
}  // namespace framecalc::model

/*
 * Checks the byte layout of a node's connections block and the copying of a single connection
 * through a clipboard. Blocks are either packed from a header and read back, or laid out by hand
 * for a given version and then read, some after a byte has been changed. Reading depends on state
 * outside the block: bar numbers are looked up among the node's bars and steels in the
 * process-wide material list, so the fixture fills both first. A recorder takes the place of
 * message boxes, and refusals are checked by its texts as well as by the result. The paste tests
 * add three connections of kind 0.
 */
#include <gtest/gtest.h>

#include "framecalc/sections/profile.h"

#include <cstring>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/sections/stream_version.h"
#include "jointdes/model/node_connections_block.h"
#include "jointdes/model/testing/connection_fixtures.h"

namespace jointdes {
namespace {

namespace fk = framecalc::kernel;

// A stored connection of a hand-made block: the common header only, under
// tag 0 as the writer stores a kind whose class is not registered, unless
// the test gives a tag and bytes of a kind part.
struct RecordSpec {
  std::uint8_t kind = 0;
  // The bar's number as stored, not its index; reading looks the index up.
  std::int16_t barNumber = 0;
  double offset = 0;
  std::int16_t tag = 0;
  // Count of filler bytes written after the common header.
  std::size_t kindPart = 0;
};

// A node connections block as a writer of `version` lays it out.
platform::Bytes OldBlock(std::uint16_t version, const std::vector<RecordSpec>& records, bool gusset = false,
                         std::int16_t listMarker = 50) {
  platform::BufferWriter w;
  // Room for the block's total length, which is known only at the end and filled in there.
  w.U16(0);
  w.U8(4);
  w.U16(version);
  // Blocks below version 300 have six more bytes here, which moves what follows from offset 5 to
  // 11.
  if (version < 300) w.Zeros(6);
  // The header is 15 bytes long including this length word: 2 + 1 + 3 * 4. From version 300 on it
  // ends at offset 20, the base of the offsets used in the tests below.
  w.U16(15);
  w.U8(4);
  w.U32(0);
  // A nonzero value announces a gusset record after the header; the zero after it means no profile
  // follows.
  w.U32(gusset ? 1 : 0);
  w.U32(0);
  if (gusset) {
    w.I16(1);
    w.I16(2);
    w.U8(1);  // the second steel of the library
    w.U8(9);
    for (int i = 0; i < 7; ++i) w.Real48(10.0 + i);
    // The gusset record grows with the version: 48 bytes at first, 57 from version 142 and 61 from
    // 768, where the steel's number is added at its end.
    if (version >= 142) {
      w.Real48(2.5);
      w.I16(4);
      w.U8(0);
    }
    if (version >= 768) w.I32(7);
  }
  // The list's own head takes 8 bytes. Without a gusset, from version 300 on, the count sits at
  // offset 22 and the first record at 28.
  w.I16(listMarker);
  w.I16(static_cast<std::int16_t>(records.size()));
  w.I16(2);
  w.I16(2);
  for (const RecordSpec& r : records) {
    w.I16(r.tag);
    w.U8(r.kind);
    w.I16(r.barNumber);
    w.U8(1);
    w.Real48(r.offset);
    // The second length is the drawn end; an offset of 80 reads back with a drawn end of 380.
    w.Real48(r.offset + 300);
    w.U8(1);
    // From version 120 on the record also holds the flag for forces given by hand, the forces and
    // their factor. With them it takes 44 bytes, tag included, and 19 without.
    if (version >= 120) {
      w.U8(1);
      w.Real48(5);
      w.Real48(6);
      w.Real48(7);
      w.Real48(0.5);
    }
    for (std::size_t i = 0; i < r.kindPart; ++i) w.U8(static_cast<std::uint8_t>(0xA0 + i));
  }
  platform::Bytes bytes = w.Take();
  // Fills in the total length, low byte first.
  bytes[0] = static_cast<std::uint8_t>(bytes.size());
  bytes[1] = static_cast<std::uint8_t>(bytes.size() >> 8);
  return bytes;
}

class NodeBlock : public ::testing::Test {
 protected:
  // Bars with indices 1 to 3 carry numbers 11 to 13, and the steels at positions 0 and 1 carry
  // numbers 5 and 7. As index and number differ, confusing them would show.
  NodeBlock() {
    node.AddSection(testing::TubeSection(100, 5));
    node.AddBar(0, 11);
    node.AddBar(90, 12);
    node.AddBar(180, 13);
    node.AddSteel(5);
    node.AddSteel(7);
  }
  testing::ConnectionNodeFixture node;
};

TEST_F(NodeBlock, ScratchHeaderIsEmpty) {
  const NodeConnectionsHeader header = NewNodeConnectionsHeader();
  EXPECT_EQ(header.Length, 15);
  EXPECT_EQ(header.Kind, 4);
  EXPECT_TRUE(header.Connections.empty());
  EXPECT_EQ(header.Gusset, nullptr);
  EXPECT_EQ(header.Profile, nullptr);
}

TEST_F(NodeBlock, PackedBlockReadsBackAndPacksToTheSameBytes) {
  NodeConnectionsHeader header;
  // Kinds 0, 2 and 5 go to bars 1, 2 and 3. None is registered, so they are stored as plain
  // records of 44 bytes.
  for (std::uint8_t kind : {0, 2, 5}) {
    header.Connections.push_back(CreateConnection(node.Node, kind, kind == 0 ? 1 : (kind == 2 ? 2 : 3)));
  }
  // 120.5 and -3.25 are sums of powers of two, so they pass through the six-byte reals unchanged
  // and can be compared for equality.
  header.Connections[1]->Offset = 120.5;
  header.Connections[1]->M1 = -3.25;
  header.Connections[1]->ForcesGiven = 1;
  header.Connections[2]->DynamicLoad = 1;
  header.Gusset = std::make_unique<GussetRecord>();
  header.Gusset->FirstBar = 1;
  header.Gusset->SecondBar = 3;
  header.Gusset->PlateSizes = {1, 2, 3, 4, 5, 6, 7};
  header.Gusset->Material = framecalc::sections::MaterialList().GetMaterial(1);

  const std::optional<platform::Bytes> packed = PackNodeConnectionsBlock(header);
  ASSERT_TRUE(packed);
  const platform::Bytes& b = *packed;
  // A successful pack empties the header it was given; whoever still needs the connections has to
  // read them back.
  EXPECT_TRUE(header.Connections.empty());
  EXPECT_EQ(header.Gusset, nullptr);
  // Block head and header 20, gusset 61, list head 8 and three records of 44, together 221 bytes.
  ASSERT_EQ(b.size(), 20u + 61 + 8 + 3 * 44);
  EXPECT_EQ(b[0] | (b[1] << 8), static_cast<int>(b.size()));
  EXPECT_EQ(b[2], 4);
  EXPECT_EQ(b[3] | (b[4] << 8), fk::kProgramVersionWord);
  EXPECT_EQ(b[5] | (b[6] << 8), 15);
  EXPECT_EQ(b[7], 4);
  EXPECT_NE(b[12], 0);   // gusset follows
  EXPECT_EQ(b[16], 0);   // no profile
  // The last field of the gusset record, at 57 within it: the number of the steel at position 1.
  EXPECT_EQ(b[20 + 57], 7);  // the steel's number
  // The list head follows the gusset at 20 + 61 = 81, and the first record comes 8 bytes later at
  // 89.
  EXPECT_EQ(b[81] | (b[82] << 8), 50);
  EXPECT_EQ(b[83], 3);
  EXPECT_EQ(b[89] | (b[90] << 8), 0);  // a plain connection's tag
  EXPECT_EQ(b[91], 0);
  EXPECT_EQ(b[92] | (b[93] << 8), 11);  // bar number, not index

  std::optional<NodeConnectionsHeader> read = ReadNodeConnectionsBlock(b, node.Kinds, node.Node);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->Connections.size(), 3u);
  EXPECT_EQ(read->Connections[1]->Kind, 2);
  EXPECT_EQ(read->Connections[1]->BarIndex, 2);
  EXPECT_EQ(read->Connections[1]->Offset, 120.5);
  // The record has no field of its own for this value; reading sets it from the offset.
  EXPECT_EQ(read->Connections[1]->OffsetAtCalc, 120.5);
  EXPECT_EQ(read->Connections[1]->M1, -3.25);
  ASSERT_NE(read->Gusset, nullptr);
  EXPECT_EQ(read->Gusset->Material, framecalc::sections::MaterialList().GetMaterial(1));
  EXPECT_EQ(read->Gusset->SecondBar, 3);

  // Moved into a plain header because packing takes its contents. Equal bytes then show that the
  // fields the block stores survived the round trip.
  NodeConnectionsHeader again = std::move(*read);
  const std::optional<platform::Bytes> repacked = PackNodeConnectionsBlock(again);
  ASSERT_TRUE(repacked);
  EXPECT_EQ(*repacked, b);
}

TEST_F(NodeBlock, OldVersionsReadWithTheirLayouts) {
  struct Case {
    std::uint16_t version;
    bool forcesStored;
    bool longGussetTail;
  };
  // The versions sit on the edges of the layouts: 119 is the last without forces, 141 the last
  // with the short gusset, 299 the last with the six extra bytes, and 767 the last that names the
  // steel by ordinal.
  for (const Case& c : {Case{119, false, false}, Case{141, true, false}, Case{299, true, true},
                        Case{767, true, true}, Case{768, true, true}, Case{2569, true, true}}) {
    framecalc::kernel::testing::MessageBoxRecorder boxes;
    // The first record is of kind 2 on bar number 12, so it must come back with index 2.
    const platform::Bytes block = OldBlock(c.version, {{2, 12, 80}, {0, 13, 0}}, true);
    const std::optional<NodeConnectionsHeader> read = ReadNodeConnectionsBlock(block, node.Kinds, node.Node);
    ASSERT_TRUE(read) << c.version;
    // None of these versions counts as newer than the program, so no warning may appear.
    EXPECT_TRUE(boxes.Boxes().empty()) << c.version;
    ASSERT_EQ(read->Connections.size(), 2u) << c.version;
    const TPolacz0& first = *read->Connections[0];
    EXPECT_EQ(first.Kind, 2);
    EXPECT_EQ(first.BarIndex, 2);
    EXPECT_EQ(first.Offset, 80);
    EXPECT_EQ(first.DrawnEnd, 380);
    // Below version 120 the fields keep their defaults: forces not given by hand, zero forces and
    // a factor of 1.
    EXPECT_EQ(first.ForcesGiven, c.forcesStored ? 1 : 0) << c.version;
    EXPECT_EQ(first.M1, c.forcesStored ? 5 : 0) << c.version;
    EXPECT_EQ(first.N1, c.forcesStored ? 7 : 0) << c.version;
    EXPECT_EQ(first.ForceFactor, c.forcesStored ? 0.5 : 1.0) << c.version;
    ASSERT_NE(read->Gusset, nullptr);
    const GussetRecord& g = *read->Gusset;
    EXPECT_EQ(g.PlateSizes[6], 16);
    // Without the longer tail the record keeps 3.0, 0 and 1; the values in the block differ from
    // these, so a tail that was skipped by mistake would be noticed.
    EXPECT_EQ(g.ChordWeldSize, c.longGussetTail ? 2.5 : 3.0) << c.version;
    EXPECT_EQ(g.ChordLayout, c.longGussetTail ? 4 : 0) << c.version;
    EXPECT_EQ(g.ChordButtWelds, c.longGussetTail ? 0 : 1) << c.version;
    // Old blocks name the steel by ordinal (the second steel), new ones by number 7: the same steel here.
    EXPECT_EQ(g.Material, framecalc::sections::MaterialList().GetMaterial(1)) << c.version;
  }
}

TEST_F(NodeBlock, GussetSteelByOrdinalBelow768AndByNumberFrom768) {
  platform::Bytes block = OldBlock(767, {}, true);
  // The ordinal is the fifth byte of the gusset record, after the two bar words, and the record
  // begins at 20.
  block[20 + 4] = 0;  // ordinal 0: the first steel
  ASSERT_TRUE(ReadNodeConnectionsBlock(block, node.Kinds, node.Node));
  EXPECT_EQ(ReadNodeConnectionsBlock(block, node.Kinds, node.Node)->Gusset->Material,
            framecalc::sections::MaterialList().GetMaterial(0));

  platform::Bytes numbered = OldBlock(768, {}, true);
  numbered[20 + 4] = 0;  // the ordinal no longer counts
  // The steel's number 7 at the end of the record decides, giving the steel at position 1 although
  // the ordinal says 0.
  EXPECT_EQ(ReadNodeConnectionsBlock(numbered, node.Kinds, node.Node)->Gusset->Material,
            framecalc::sections::MaterialList().GetMaterial(1));
}

TEST_F(NodeBlock, UnknownBarNumberGivesIndexZeroAndMarkerZeroAnEmptyList) {
  const auto read = ReadNodeConnectionsBlock(OldBlock(768, {{1, 99, 0}, {0, 11, 0}}), node.Kinds, node.Node);
  ASSERT_TRUE(read);
  // An unknown bar does not refuse the block: the record stays in the list with index 0, which
  // means no bar, and the next one is read as usual.
  EXPECT_EQ(read->Connections[0]->BarIndex, 0);
  EXPECT_EQ(read->Connections[1]->BarIndex, 1);

  // The block still holds a count of 1 and a record, but a marker of 0 ends the reading of the
  // list before them, and the bytes left over are not taken as damage.
  const auto empty = ReadNodeConnectionsBlock(OldBlock(768, {{1, 11, 0}}, false, 0), node.Kinds, node.Node);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->Connections.empty());
}

TEST_F(NodeBlock, NewerBlockIsReadAfterTheWarning) {
  framecalc::kernel::testing::MessageBoxRecorder boxes;
  const auto read =
      ReadNodeConnectionsBlock(OldBlock(fk::kProgramVersionWord + 1, {{2, 11, 10}}), node.Kinds, node.Node);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Connections.size(), 1u);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, kNewerDataText);
  // The flags also carry the buttons, so the icon bits are masked out before the comparison.
  EXPECT_EQ(boxes.Boxes()[0].flags & fk::kMbIconMask, fk::kMbIconInformation);
}

TEST_F(NodeBlock, MalformedBlocksAreRefusedWithAMessage) {
  const platform::Bytes good = OldBlock(768, {{2, 11, 10}, {0, 12, 0}});
  platform::Bytes cut = good;
  // 28 + 2 * 44 = 116 bytes become 111, while the length word still says 116.
  cut.resize(cut.size() - 5);  // the length word promises more than there is
  platform::Bytes cutConsistent = cut;
  // One byte is enough, as 111 and 116 both fit in the low byte and the high byte is 0. The length
  // now agrees, so the fault surfaces later, inside the second record.
  cutConsistent[0] = static_cast<std::uint8_t>(cutConsistent.size());
  platform::Bytes kindNine = good;
  kindNine[28 + 2] = 9;  // kind byte of the first record
  platform::Bytes countNine = good;
  // The count in the list head; the data still holds two records.
  countNine[22] = 9;
  const std::vector<std::pair<const char*, platform::Bytes>> cases{
      {"length beyond the data", cut},
      {"records cut short", cutConsistent},
      {"kind 9", kindNine},
      {"nine connections", countNine},
      {"two bytes", platform::Bytes{2, 0}},
  };
  // The unchanged block must be readable, or the refusals below would prove nothing. This read
  // also goes first because the stream version is noted after it.
  ASSERT_TRUE(ReadNodeConnectionsBlock(good, node.Kinds, node.Node));
  const std::uint16_t version = framecalc::sections::StreamVersion();
  for (const auto& [name, bytes] : cases) {
    // A recorder per case, so that the single box expected belongs to this case.
    framecalc::kernel::testing::MessageBoxRecorder boxes;
    EXPECT_FALSE(ReadNodeConnectionsBlock(bytes, node.Kinds, node.Node)) << name;
    ASSERT_EQ(boxes.Boxes().size(), 1u) << name;
    EXPECT_EQ(boxes.Boxes()[0].text, kDamagedBlockText) << name;
    // The stream version is process-wide; a refused block must leave it as it was, or later reads
    // would go by the wrong layout.
    EXPECT_EQ(framecalc::sections::StreamVersion(), version) << name;
  }
}

// Kind 1 with a kind part of two int16 values.
class TwoWordKind final : public TPolacz0 {
 public:
  // The base takes the common header, then the two words follow. Members are initialised in the
  // order of their declaration, so swapping the declarations below would swap the words read.
  TwoWordKind(ConnectionNode& node, platform::BinaryReader& in)
      : TPolacz0(node, in), first(in.I16()), second(in.I16()) {}
  std::int16_t first = 0;
  std::int16_t second = 0;
};

TEST_F(NodeBlock, RecordsAreCheckedAgainstTheirTags) {
  // The tag that says a record of kind 1 has its kind part behind the common header.
  const std::int16_t tag1 = kConnectionTags[1];
  const RecordSpec next{0, 12, 0};
  // Kind 1 not registered: its kind part cannot be read, and a tag of
  // another kind does not belong to the record.
  for (const auto& [name, records] : std::vector<std::pair<const char*, std::vector<RecordSpec>>>{
           {"kind part of a kind not registered", {{1, 11, 90, tag1, 12}, next}},
           {"the same as the last record", {next, {1, 11, 90, tag1, 12}}},
           {"tag of another kind", {{2, 11, 90, tag1}, next}},
       }) {
    framecalc::kernel::testing::MessageBoxRecorder boxes;
    EXPECT_FALSE(ReadNodeConnectionsBlock(OldBlock(768, records), node.Kinds, node.Node)) << name;
    ASSERT_EQ(boxes.Boxes().size(), 1u) << name;
    EXPECT_EQ(boxes.Boxes()[0].text, kDamagedBlockText) << name;
  }

  ASSERT_TRUE(
      node.Kinds.Register(1, nullptr, [](ConnectionNode& n, platform::BinaryReader& in) -> std::unique_ptr<TPolacz0> {
        return std::make_unique<TwoWordKind>(n, in);
      }));
  // Registered: the kind part is read, and a plain record of the kind
  // (tag 0) stays the common header.
  for (const std::vector<RecordSpec>& records :
       {std::vector<RecordSpec>{{1, 11, 90, tag1, 4}, next}, std::vector<RecordSpec>{{1, 11, 90, 0, 0}, next}}) {
    const auto read = ReadNodeConnectionsBlock(OldBlock(768, records), node.Kinds, node.Node);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Connections.size(), 2u);
    EXPECT_EQ(read->Connections[0]->Kind, 1);
    EXPECT_EQ(read->Connections[0]->Offset, 90);
    // The tag, not the kind alone, picks the class: with tag 0 a record of a registered kind
    // becomes a plain connection.
    EXPECT_EQ(dynamic_cast<TwoWordKind*>(read->Connections[0].get()) != nullptr, records[0].tag != 0);
    // The second record comes out right only if the first used up exactly its own bytes, four of
    // kind part or none.
    EXPECT_EQ(read->Connections[1]->BarIndex, 2);
    EXPECT_EQ(read->Connections[1]->Offset, 0);
  }
  // A kind part longer than its class reads.
  for (const std::vector<RecordSpec>& records :
       {std::vector<RecordSpec>{{1, 11, 90, tag1, 12}, next}, std::vector<RecordSpec>{next, {1, 11, 90, tag1, 12}}}) {
    framecalc::kernel::testing::MessageBoxRecorder boxes;
    // The class reads 4 of the 12 bytes, leaving 8 over. In the middle of the list they would be
    // taken for the next record, at the end they are bytes beyond the last; both are refused.
    EXPECT_FALSE(ReadNodeConnectionsBlock(OldBlock(768, records), node.Kinds, node.Node));
    EXPECT_EQ(boxes.Boxes().size(), 1u);
  }
}

TEST_F(NodeBlock, PackingAValueTooLargeIsRefusedAndKeepsTheHeader) {
  framecalc::kernel::testing::MessageBoxRecorder boxes;
  NodeConnectionsHeader header;
  header.Connections.push_back(CreateConnection(node.Node, 2, 1));
  // A six-byte real reaches about 1.7e38, so 1e40 cannot be stored.
  header.Connections[0]->M1 = 1e40;
  EXPECT_FALSE(PackNodeConnectionsBlock(header));
  // Unlike after a successful pack, the connection is still in the header, so nothing is lost by
  // the failure.
  EXPECT_EQ(header.Connections.size(), 1u);
  EXPECT_EQ(boxes.Boxes().size(), 1u);
}

// --- the clipboard ---

class ConnectionPaste : public NodeBlock {
 protected:
  ConnectionPaste() {
    // The base constructor has already added the bars, so each of the three gets an empty
    // connection of kind 0 that a paste can replace.
    for (std::int32_t bar = 1; bar <= 3; ++bar) node.AddConnection(0, bar);
  }
  ConnectionList& List() { return node.Node.Header.Connections; }
  testing::MemoryClipboard clipboard;
};

// Kind 0 has nothing worth carrying; the clipboard is not written at all, so earlier contents
// would stay.
TEST_F(ConnectionPaste, CopyOfKindZeroDoesNothing) {
  EXPECT_FALSE(CopyConnection(*List()[0], clipboard));
  EXPECT_FALSE(clipboard.HasConnection());
}

TEST_F(ConnectionPaste, CopiedConnectionIsPastedOnTheActiveBar) {
  // Made for bar 1 but not put in the node's list: copying needs the connection and its node, not
  // its place in the list.
  auto source = CreateConnection(node.Node, 2, 1);
  source->Offset = 60;
  source->SupportingBar = 3;
  source->M1 = 4;
  source->ForcesGiven = 1;
  ASSERT_TRUE(CopyConnection(*source, clipboard));
  // Copying must leave the source as it was, its supporting bar included.
  EXPECT_EQ(source->SupportingBar, 3);
  const platform::Bytes& data = *clipboard.data;
  // A 64-bit length comes first, then the record with its tag.
  ASSERT_EQ(data.size(), 8u + 44);
  std::int64_t n = 0;
  std::memcpy(&n, data.data(), 8);  // little-endian host in tests
  EXPECT_EQ(n, 44);

  framecalc::kernel::testing::MessageBoxRecorder boxes;  // the active connection is of kind 0: nothing is asked
  // Holds for the call alone: the paste takes this connection out of the list.
  TPolacz0* active = List()[1].get();
  const PasteResult result = PasteConnection(*active, clipboard, node.Kinds, node.Context);
  ASSERT_EQ(result.Outcome, PasteOutcome::Pasted);
  EXPECT_TRUE(boxes.Boxes().empty());
  ASSERT_EQ(List().size(), 3u);
  // The pasted connection goes to the end, not to the place of the old one, so connections are to
  // be found by bar and not by position.
  EXPECT_EQ(List().back().get(), result.Connection);
  const TPolacz0& pasted = *result.Connection;
  EXPECT_EQ(pasted.Kind, 2);
  // The bar is that of the active connection; the bar 1 of the source is not taken over.
  EXPECT_EQ(pasted.BarIndex, 2);
  EXPECT_EQ(pasted.Offset, 60);
  EXPECT_EQ(pasted.M1, 4);  // given by hand: kept through the binding
  // 60 + 1.5 * 100 = 210, 100 being the size of the tube.
  EXPECT_EQ(pasted.DrawnEnd, 60 + 1.5 * 100);
  EXPECT_EQ(FindConnectionOfBar(node.Node, 2), result.Connection);
}

TEST_F(ConnectionPaste, PasteOverAConnectionAsksFirst) {
  auto source = CreateConnection(node.Node, 2, 1);
  ASSERT_TRUE(CopyConnection(*source, clipboard));
  // An active connection of a kind other than 0 is what brings up the question.
  List()[0] = CreateConnection(node.Node, 1, 1);
  TPolacz0* old = List()[0].get();
  {
    // The recorder answers No; its scope ends before the second recorder is set up.
    framecalc::kernel::testing::MessageBoxRecorder no(fk::kIdNo);
    EXPECT_EQ(PasteConnection(*old, clipboard, node.Kinds, node.Context).Outcome, PasteOutcome::Declined);
    ASSERT_EQ(no.Boxes().size(), 1u);
    EXPECT_EQ(no.Boxes()[0].text, kReplaceConnectionText);
    EXPECT_EQ(List()[0].get(), old);
  }
  framecalc::kernel::testing::MessageBoxRecorder yes(fk::kIdYes);
  EXPECT_EQ(PasteConnection(*old, clipboard, node.Kinds, node.Context).Outcome, PasteOutcome::Pasted);
  // Looked up by bar again, since `old` has been replaced and must not be used.
  EXPECT_EQ(FindConnectionOfBar(node.Node, 1)->Kind, 2);
}

TEST_F(ConnectionPaste, ForeignOrMalformedClipboardChangesNothing) {
  // Nothing has been copied yet, and an empty clipboard is told apart from a damaged one.
  EXPECT_EQ(PasteConnection(*List()[0], clipboard, node.Kinds, node.Context).Outcome, PasteOutcome::NotOurs);

  auto source = CreateConnection(node.Node, 2, 1);
  ASSERT_TRUE(CopyConnection(*source, clipboard));
  const platform::Bytes good = *clipboard.data;
  platform::Bytes tooLong = good;
  tooLong[0] = 45;  // one byte more than follows
  platform::Bytes huge = good;
  // The highest byte of the little-endian 64-bit length; 0x80 sets its sign bit.
  huge[7] = 0x80;  // negative
  platform::Bytes kindNine = good;
  // The kind byte comes after the 8 bytes of length and the 2 of tag.
  kindNine[8 + 2] = 9;
  platform::Bytes shortRecord = good;
  // Length and data agree on 30 bytes, so it is the record that turns out too short for its 44.
  shortRecord.resize(8 + 30);
  shortRecord[0] = 30;
  for (const platform::Bytes& bytes : {tooLong, huge, kindNine, shortRecord, platform::Bytes{1, 2, 3}}) {
    clipboard.data = bytes;
    framecalc::kernel::testing::MessageBoxRecorder boxes;
    TPolacz0* active = List()[0].get();
    EXPECT_EQ(PasteConnection(*active, clipboard, node.Kinds, node.Context).Outcome, PasteOutcome::Refused);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, kDamagedClipboardText);
    // The old connection has to stay in its place, which means the data is read in full before
    // anything is replaced.
    EXPECT_EQ(List()[0].get(), active);
    EXPECT_EQ(List().size(), 3u);
  }
}

TEST_F(ConnectionPaste, GussetConnectionCarriesTheNodesGussetRecord) {
  auto& header = node.Node.Header;
  header.Gusset = std::make_unique<GussetRecord>();
  header.Gusset->PlateSizes[0] = 12;
  header.Gusset->Material = framecalc::sections::MaterialList().GetMaterial(1);
  auto source = CreateConnection(node.Node, 5, 1);
  ASSERT_TRUE(CopyConnection(*source, clipboard));
  // Length 8, record 44, then a gusset record of 61 laid out as in the block, the steel's number
  // again at 57 within it.
  ASSERT_EQ(clipboard.data->size(), 8u + 44 + 61);
  EXPECT_EQ((*clipboard.data)[8 + 44 + 57], 7);

  // Pasted at a node without gusset data: the record comes along.
  header.Gusset.reset();
  bool chosen = false;
  // The callback gets the record that came along and may change it; the bar it sets here is found
  // in the node's record afterwards.
  const PasteResult result = PasteConnection(*List()[2], clipboard, node.Kinds, node.Context, [&](GussetRecord& g) {
    chosen = true;
    g.FirstBar = 2;
  });
  ASSERT_EQ(result.Outcome, PasteOutcome::Pasted);
  EXPECT_TRUE(chosen);
  ASSERT_NE(header.Gusset, nullptr);
  EXPECT_EQ(header.Gusset->PlateSizes[0], 12);
  EXPECT_EQ(header.Gusset->FirstBar, 2);
  EXPECT_EQ(header.Gusset->Material, framecalc::sections::MaterialList().GetMaterial(1));
}

// A web connection copied where the node kept no girder profile carries
// none; pasting it keeps the girder of the node it is pasted at, and one
// that carries a profile brings it along.
TEST_F(ConnectionPaste, AWebConnectionWithoutAProfileKeepsTheNodesGirder) {
  // The profile's name serves as a mark that tells which of the two profiles the node ends up
  // with.
  auto& header = node.Node.Header;
  auto source = CreateConnection(node.Node, 3, 1);
  ASSERT_TRUE(CopyConnection(*source, clipboard));
  ASSERT_EQ(clipboard.data->size(), 8u + 44);
  // The node gets its girder after the copy, so the clipboard knows nothing of it.
  header.Profile = framecalc::sections::NewProfil('I');
  header.Profile->FNazwa = "girder";
  ASSERT_EQ(PasteConnection(*List()[1], clipboard, node.Kinds, node.Context).Outcome, PasteOutcome::Pasted);
  ASSERT_NE(header.Profile, nullptr);
  EXPECT_EQ(header.Profile->FNazwa, "girder");

  header.Profile->FNazwa = "carried";
  // The source now finds a profile at its node, and the clipboard data grows past the plain 52
  // bytes.
  ASSERT_TRUE(CopyConnection(*source, clipboard));
  ASSERT_GT(clipboard.data->size(), 8u + 44);
  // Renamed back so that the node's profile differs from the carried one; otherwise the last check
  // could not tell them apart.
  header.Profile->FNazwa = "girder";
  ASSERT_EQ(PasteConnection(*List()[2], clipboard, node.Kinds, node.Context).Outcome, PasteOutcome::Pasted);
  ASSERT_NE(header.Profile, nullptr);
  EXPECT_EQ(header.Profile->FNazwa, "carried");
}

TEST_F(ConnectionPaste, GussetConnectionIsNotAppliedAtANodeOfTwoBars) {
  auto source = CreateConnection(node.Node, 5, 1);
  ASSERT_TRUE(CopyConnection(*source, clipboard));
  // Takes away the third bar and its connection together, so that no connection is left pointing
  // at a missing bar.
  node.Node.Bars.pop_back();
  List().pop_back();
  TPolacz0* active = List()[0].get();
  EXPECT_EQ(PasteConnection(*active, clipboard, node.Kinds, node.Context).Outcome, PasteOutcome::NotApplied);
  // The refusal comes before the old connection is removed, so the same object is still in the
  // list.
  EXPECT_EQ(List()[0].get(), active);
  EXPECT_EQ(active->Kind, 0);
}

}  // namespace
}  // namespace jointdes

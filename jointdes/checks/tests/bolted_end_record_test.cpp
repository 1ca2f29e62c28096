/*
 * Checks how a bolted end connection is parsed, stored and read back. Distance texts become
 * running positions, and since a stored record holds only the texts, reading has to parse them
 * again. Records are either written by the object or laid out by hand for a chosen version, then
 * read through the kind registry. The layout a reader expects is set through SetStreamVersion
 * rather than passed with the bytes, so the tests set it before reading a single record. Further
 * tests cover defaults, dialog items by bar angle and a node block with two kinds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/sections/stream_version.h"
#include "jointdes/checks/bolted_end.h"
#include "jointdes/checks/testing/end_fixtures.h"
#include "jointdes/checks/testing/recording_dialog.h"
#include "jointdes/checks/welded_end.h"
#include "jointdes/dialog/kind_items.h"
#include "jointdes/model/node_connections_block.h"

namespace jointdes::checks {
namespace {

namespace fs = framecalc::sections;
using testing::EndNodeFixture;
using testing::FlatBarSection;
using testing::RecordingDialog;

// Each value is added to the one before: "50 70 70 80" gives 50, 50 + 70 = 120 and 120 + 70 = 190.
// At most three values count, and a longer text is itself shortened to match; a text with three
// values or fewer keeps its spaces as typed. A comma serves as decimal separator.
TEST(BoltDistances, TextsGivePositionsFromTheEdge) {
  struct Case {
    std::string text;
    std::vector<double> positions;
    std::string kept;
  };
  const Case cases[] = {
      {"50 70 70 80", {50, 120, 190}, "50 70 70"},  // cut after the third value
      {"  60", {60}, "  60"},
      {"abc 60", {0, 60}, "abc 60"},                 // a word is a distance of 0
      {"20 40 40 40", {20, 60, 100}, "20 40 40"},
      {"12,5 50", {12.5, 62.5}, "12,5 50"},
      {"40 40 ", {40, 80}, "40 40 "},
      {"", {}, ""},
  };
  for (Case c : cases) {
    std::vector<double> positions{99};
    std::string text = c.text;
    ParseBoltDistances(text, positions);
    EXPECT_EQ(positions, c.positions) << c.text;
    EXPECT_EQ(text, c.kept) << c.text;
  }
}

// Two bars meet at the node, numbers 11 and 12, reached as bars 1 and 2. The hand-made record
// names its support by number, so both must exist before it is read.
class BoltedEndRecord : public ::testing::Test, public EndNodeFixture {
 protected:
  BoltedEndRecord() {
    section = AddSection(FlatBarSection(10, 200));
    AddBar(0, 11, true, section, section);
    AddBar(90, 12, true, section, section);
  }
  int section = 0;
};

// Fills a fixed 51-byte text field: "50 70" takes 5 bytes and 46 zeros follow. The text may not
// exceed 51 characters, since the unsigned subtraction would wrap to a huge count.
void Text51(platform::BufferWriter& w, const std::string& text) {
  w.Text(text);
  w.Zeros(51 - text.size());
}

// A stored kind-2 record as a writer of `version` lays it out: the fixture's
// header (dynamic load set) and body start (supporting bar 12, plate 20),
// texts "50 70", "40", "30 60 60", M24, class 10.9, category E, preloaded, not
// repeated (from 235), rows r: omitted r, coefficients r/10 .. r/10 + 0.3,
// µ 0.3, proportional welds 5 / 0.7, M 33 (from 110).
platform::Bytes Kind2Record(std::uint16_t version) {
  platform::BufferWriter w;
  testing::StoredHeader(w, 10020, 2, version, 1);
  testing::StoredEndBody(w, version, 12, 0, 20);
  Text51(w, "50 70");
  Text51(w, "40");
  Text51(w, "30 60 60");
  w.U8(4);
  w.I16(9);
  w.U8(4);
  w.U8(1);
  // Stored as 0 while the header's load set is dynamic, so the two sources of the repeated flag
  // give different answers and a reader using the wrong one is caught.
  if (version >= 235) w.U8(0);
  for (int r = 1; r <= 6; ++r) {
    w.I16(static_cast<std::int16_t>(r));
    for (int k = 0; k < 4; ++k) w.Real48(r / 10.0 + k / 10.0);
  }
  w.Real48(0.3);
  w.U8(0);
  w.Real48(5);
  w.Real48(0.7);
  if (version >= 110) w.Real48(33);
  return w.Take();
}

// A fresh record already has plate, bolt and friction defaults, but no distances and so no
// positions. The row coefficients checked here start at -1, not 0.
TEST_F(BoltedEndRecord, ANewPlateWaitsForItsBolts) {
  TPolaczDSrub c(Node, kKindBoltedEnd, 1);
  EXPECT_EQ(double(c.PlateThickness), 20);
  EXPECT_EQ(double(c.PlateH1), 10);
  EXPECT_EQ(c.PlateMaterial, plateSteel);
  EXPECT_EQ(c.FrictionFactor, 0.2);
  EXPECT_EQ(c.BoltDiameterIndex, 3);
  EXPECT_EQ(c.BoltClassIndex, 8);
  EXPECT_EQ(c.Category, kCategoryD);
  EXPECT_EQ(c.Preloaded, 1);
  EXPECT_EQ(c.RepeatedLoad, 0);
  EXPECT_EQ(c.BoltDiameter, 16);
  EXPECT_EQ(c.Eta, 0);
  EXPECT_TRUE(c.BoltDistA.empty() && c.BoltPosA.empty() && c.BoltPosB.empty());
  for (const BoltRowData& row : c.BoltRows) {
    EXPECT_EQ(row.Omitted, 0);
    EXPECT_EQ(double(row.WtBending), -1);
    EXPECT_EQ(double(row.WrTension), -1);
  }
  std::string name;
  c.TemplateName(name, 0);
  EXPECT_EQ(name, "sp-ds_p.rtf");
}

TEST_F(BoltedEndRecord, TheBodyRoundTripsByteForByte) {
  TPolaczDSrub c(Node, kKindBoltedEnd, 2);
  c.SupportingBar = 1;
  c.BoltDistA = "50 70 70";
  c.BoltDistA2 = "45";
  c.BoltDistB = "30 60";
  c.ParseAllBoltDistances();
  c.BoltDiameterIndex = 4;
  c.BoltClassIndex = 10;
  c.Category = kCategoryF;
  c.RepeatedLoad = 1;
  c.BoltRows[5].Omitted = 1;
  c.BoltRows[5].WtBending = 0.75;
  c.FrictionFactor = 0.45;
  c.M1 = 17;
  c.Stiff1Flange = {Real48Value(12.0), Real48Value(100.0), Real48Value(0.0)};
  platform::BufferWriter first;
  ASSERT_TRUE(c.WriteToStream(first));
  ASSERT_EQ(first.Data().size(), 2 + 42 + kBoltedEndBodySize);
  // The bytes were just written in the current layout, and a version left over from another test
  // could make the reader expect other fields.
  fs::SetStreamVersion(framecalc::kernel::kProgramVersionWord);
  platform::BufferReader in(first.Data());
  std::unique_ptr<TPolacz0> read = Kinds.CreateFromStream(Node, in);
  EXPECT_TRUE(in.AtEnd());
  auto* back = dynamic_cast<TPolaczDSrub*>(read.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->BoltPosA, (std::vector<double>{50, 120, 190}));
  EXPECT_EQ(back->BoltPosB, (std::vector<double>{30, 90}));
  EXPECT_TRUE(back->BoltRows == c.BoltRows);
  EXPECT_EQ(back->Category, kCategoryF);
  EXPECT_EQ(back->SupportingBar, 1);
  platform::BufferWriter second;
  ASSERT_TRUE(back->WriteToStream(second));
  // Comparing the bytes also covers fields without an expectation above, such as M1, the friction
  // factor and the stiffener flange.
  EXPECT_EQ(second.Data(), first.Data());
}

TEST_F(BoltedEndRecord, OldRecordsReadAsTheirVersionSays) {
  struct Case {
    std::uint16_t version;
    bool flangeBlock;
    std::uint8_t repeated;  // the header's dynamic load below 235
    double M;
  };
  // The versions sit around the layout changes: 109 has no M yet, 120 lacks the flange block that
  // 109 and 125 have, and from 234 to 235 the repeated flag moves from the header's load set (1)
  // to its own byte (0).
  const Case cases[] = {{109, true, 1, 0}, {120, false, 1, 33}, {125, true, 1, 33},
                        {234, true, 1, 33}, {235, true, 0, 33}, {299, true, 0, 33}};
  for (const Case& k : cases) {
    const std::string name = "version " + std::to_string(k.version);
    fs::SetStreamVersion(k.version);
    const platform::Bytes bytes = Kind2Record(k.version);
    platform::BufferReader in(bytes);
    std::unique_ptr<TPolacz0> read = Kinds.CreateFromStream(Node, in);
    EXPECT_TRUE(in.AtEnd()) << name;
    auto* c = dynamic_cast<TPolaczDSrub*>(read.get());
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->SupportingBar, 2) << name;
    EXPECT_EQ(c->PlateMaterial, plateSteel) << name;
    EXPECT_EQ(c->Stiff1Tf(), k.flangeBlock ? 4 : 0) << name;
    EXPECT_EQ(c->Stiff2T(), 7) << name;
    EXPECT_EQ(c->SupportWallLength, 16) << name;
    EXPECT_EQ(c->BoltDistB, "30 60 60") << name;
    EXPECT_EQ(c->BoltPosA, (std::vector<double>{50, 120})) << name;
    EXPECT_EQ(c->BoltPosA2, (std::vector<double>{40})) << name;
    EXPECT_EQ(c->BoltPosB, (std::vector<double>{30, 90, 150})) << name;
    EXPECT_EQ(c->BoltDiameterIndex, 4) << name;
    EXPECT_EQ(c->BoltClassIndex, 9) << name;
    EXPECT_EQ(c->Category, kCategoryE) << name;
    EXPECT_EQ(c->RepeatedLoad, k.repeated) << name;
    EXPECT_EQ(c->BoltRows[5].Omitted, 6) << name;
    // Row 6 has 0.6 + 0.3 in its fourth coefficient; a Real48 cannot hold 0.9 exactly, hence the
    // tolerance.
    EXPECT_NEAR(double(c->BoltRows[5].WrTension), 0.9, 1e-11) << name;
    EXPECT_NEAR(c->FrictionFactor, 0.3, 1e-11) << name;
    EXPECT_EQ(c->WeldInMm, 0) << name;
    EXPECT_EQ(c->M1, k.M) << name;
  }
}

TEST_F(BoltedEndRecord, TextsWithoutTerminatorAreCutAtTheirField) {
  platform::Bytes bytes = Kind2Record(300);
  // The first text starts behind tag, header and the body's 137 bytes.
  const std::size_t at = 2 + 42 + 137;
  // Offset 181 must land on the first character of "50 70"; if the layout moved, the loop below
  // would overwrite other fields.
  ASSERT_EQ(bytes[at], '5');
  for (std::size_t i = 0; i < 51; ++i) bytes[at + i] = '1';
  fs::SetStreamVersion(300);
  platform::BufferReader in(bytes);
  auto read = Kinds.CreateFromStream(Node, in);
  auto* c = dynamic_cast<TPolaczDSrub*>(read.get());
  ASSERT_NE(c, nullptr);
  // All 51 bytes are filled, yet 50 characters come back: the last byte is left for the
  // terminator. The next text is still "40", so the reader moves on by the whole field.
  EXPECT_EQ(c->BoltDistA, std::string(50, '1'));
  EXPECT_EQ(c->BoltDistA2, "40");
}

TEST_F(BoltedEndRecord, TheBarAngleSetsTheMainDialogItems) {
  framecalc::kernel::testing::MessageBoxRecorder boxes;  // no string table here
  struct Case {
    double angle;
    std::uint8_t bisector;
    bool optionEnabled, offsetEnabled;
  };
  // Item 302 is enabled at 150 but not at 160, 170 or 178. Item 110 is enabled at 178 with the
  // bisector set, while -178 without it enables neither.
  const Case cases[] = {{150, 0, true, false}, {160, 1, false, false}, {170, 1, false, false}, {178, 1, false, true},
                        {-178, 0, false, false}};
  for (const Case& k : cases) {
    TPolaczDSrub c(Node, kKindBoltedEnd, 1);
    c.SupportAngle = k.angle;
    c.Bisector = k.bisector;
    RecordingDialog dialog(context);
    jointdes::dialog::PrepareEndItems(c, dialog);
    EXPECT_EQ(dialog.enabled[302], k.optionEnabled) << k.angle;
    EXPECT_EQ(dialog.enabled[110], k.offsetEnabled) << k.angle;
    EXPECT_EQ(dialog.checked[302], k.bisector != 0) << k.angle;
    EXPECT_TRUE(dialog.shown[330]) << k.angle;
  }
}

TEST_F(BoltedEndRecord, BothKindsReadBackFromANodeBlockThroughTheRegistry) {
  auto& welded = Add<TPolaczDSpaw>(1, kKindWeldedEnd);
  welded.SupportingBar = 2;
  welded.PlateH2 = 35;
  auto& bolted = Add<TPolaczDSrub>(2, kKindBoltedEnd);
  bolted.SupportingBar = 1;
  bolted.BoltDistB = "40 80";
  bolted.ParseAllBoltDistances();
  std::optional<platform::Bytes> block = PackNodeConnectionsBlock(Node.Header);
  ASSERT_TRUE(block.has_value());
  std::optional<NodeConnectionsHeader> header = ReadNodeConnectionsBlock(*block, Kinds, Node);
  ASSERT_TRUE(header.has_value());
  ASSERT_EQ(header->Connections.size(), 2u);
  auto* k1 = dynamic_cast<TPolaczDSpaw*>(header->Connections[0].get());
  auto* k2 = dynamic_cast<TPolaczDSrub*>(header->Connections[1].get());
  ASSERT_NE(k1, nullptr);
  ASSERT_NE(k2, nullptr);
  EXPECT_EQ(double(k1->PlateH2), 35);
  EXPECT_EQ(k1->SupportingBar, 2);
  EXPECT_EQ(k2->BoltPosB, (std::vector<double>{40, 120}));
  EXPECT_EQ(k2->BarIndex, 2);

  // Without the kinds registered the same block is refused whole.
  framecalc::kernel::testing::MessageBoxRecorder boxes;
  Kinds = {};
  EXPECT_FALSE(ReadNodeConnectionsBlock(*block, Kinds, Node).has_value());
  // Two connections of unknown kind still give one message, as the block is refused as a whole.
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, kDamagedBlockText);
}

}  // namespace
}  // namespace jointdes::checks

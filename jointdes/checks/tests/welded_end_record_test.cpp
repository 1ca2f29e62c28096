/*
 * Checks the welded end connection's record and defaults against a small node with two bars.
 * Records come from two sources: WriteToStream of a connection built in the test, and Kind1Record,
 * which lays bytes out by hand for a chosen version. Both are read back through the kinds table,
 * so the tag dispatch and the reading constructor are exercised together. The stream version is
 * shared state that has to be set to the record's own version before each read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/sections/stream_version.h"
#include "jointdes/checks/testing/end_fixtures.h"
#include "jointdes/checks/welded_end.h"
#include "jointdes/model/node_connections_block.h"

namespace jointdes::checks {
namespace {

namespace fs = framecalc::sections;
using testing::EndNodeFixture;
using testing::FlatBarSection;

class WeldedEndRecord : public ::testing::Test, public EndNodeFixture {
 protected:
  // Both bars share one section. Bar 12 is added second, so the stored number 12 is expected back
  // as SupportingBar 2.
  WeldedEndRecord() {
    section = AddSection(FlatBarSection(10, 200));
    AddBar(0, 11, true, section, section);
    AddBar(90, 12, true, section, section);
  }
  int section = 0;
};

// A stored kind-1 record as a writer of `version` lays it out: the fixture's
// header and body start (supporting bar 12, on the bisector, plate 12), then
// proportional welds 5 / 0.7 and M 33.
platform::Bytes Kind1Record(std::uint16_t version, std::int16_t supportNumber = 12) {
  platform::BufferWriter w;
  testing::StoredHeader(w, 10010, 1, version, 0);
  testing::StoredEndBody(w, version, supportNumber, 1, 12);
  // Zero is WeldInMm, so of the two sizes that follow the ratio 0.7 is the one in force and 5 is
  // merely kept.
  w.U8(0);
  w.Real48(5);
  w.Real48(0.7);
  // This mirrors the version gate in the reading constructor; a record of 109 ends six bytes
  // earlier, right after the ratio.
  if (version >= 110) w.Real48(33);
  return w.Take();
}

std::unique_ptr<TPolacz0> ReadRecord(ConnectionNode& node, const ConnectionKindTable& kinds,
                                     const platform::Bytes& bytes, std::uint16_t version, bool& atEnd) {
  // The reading constructor asks the global stream version which fields exist, so it is set before
  // the object is created. It stays set after the return.
  fs::SetStreamVersion(version);
  platform::BufferReader in(bytes);
  std::unique_ptr<TPolacz0> c = kinds.CreateFromStream(node, in);
  // A reader that takes too few bytes raises no error by itself; the end position reveals it.
  atEnd = in.AtEnd();
  return c;
}

TEST_F(WeldedEndRecord, ANewConnectionHasAPlainTenMillimetreEnd) {
  TPolaczDSpaw c(Node, kKindWeldedEnd, 1);
  EXPECT_EQ(c.Kind, 1);
  EXPECT_EQ(c.Bisector, 0);
  for (double v : {double(c.PlateThickness), double(c.PlateH1), double(c.PlateH2), double(c.PlateS1), double(c.PlateS2)}) {
    EXPECT_EQ(v, 10);
  }
  EXPECT_EQ(c.PlateMaterial, plateSteel);  // the library's second material
  for (double v : {c.Stiff1T(), c.Stiff1C(), c.Stiff1L(), c.Stiff1Tf(), c.Stiff1Bf(), c.Stiff2T(), c.Stiff2C(),
                   c.Stiff2L(), c.Stiff2Tf(), c.Stiff2Bf(), c.RibT1(), c.RibT2(), c.SupportWallT1, c.SupportWallT2,
                   c.SupportWallLength}) {
    EXPECT_EQ(v, 0);
  }
  EXPECT_EQ(c.RibWeld, 3);
  EXPECT_EQ(c.WeldSize, 3);
  // The exact comparison works because the ratio is held as a double; 0.6 has no exact six-byte
  // form.
  EXPECT_EQ(c.WeldRatio, 0.6);
  EXPECT_EQ(c.WeldInMm, 1);
  EXPECT_TRUE(c.Welds.empty());
  EXPECT_EQ(c.ForceFactor, 1.0);
}

TEST_F(WeldedEndRecord, SixByteFieldsRoundOnAssignmentAndCompareStoredForms) {
  TPolaczDSpaw a(Node, kKindWeldedEnd, 1), b(Node, kKindWeldedEnd, 1);
  a.PlateH1 = 0.1;
  EXPECT_NE(double(a.PlateH1), 0.1);  // 39 fraction bits
  EXPECT_NEAR(double(a.PlateH1), 0.1, 1e-12);
  b.PlateH1 = double(a.PlateH1);
  EXPECT_TRUE(a.PlateH1 == b.PlateH1);
  // Near 0.1 the stored step is 2^-43, about 1.1e-13, so a difference of 1e-9 survives rounding
  // and the two stored forms differ.
  b.PlateH1 = 0.1 + 1e-9;
  EXPECT_FALSE(a.PlateH1 == b.PlateH1);
  // 10 is 1.25 · 2^3. The exponent byte is 129 + 3 = 132 = 0x84, and the fraction 0.25 sets 0x20
  // in the last byte, whose top bit is the sign.
  EXPECT_EQ(Real48Value(10.0).Bytes(), (platform::Real48Bytes{0x84, 0, 0, 0, 0, 0x20}));
}

TEST_F(WeldedEndRecord, TheBodyRoundTripsByteForByte) {
  TPolaczDSpaw c(Node, kKindWeldedEnd, 1);
  c.SupportingBar = 2;
  c.Bisector = 1;
  c.PlateThickness = 12.5;
  c.PlateS2 = 0.3;
  c.Stiff1 = {Real48Value(8.0), Real48Value(120.0), Real48Value(300.0)};
  c.Stiff2Flange = {Real48Value(10.0), Real48Value(90.0), Real48Value(0.0)};
  c.SupportWallT1 = 11;
  c.KindValues = {8, 9};
  c.RibWeld = 4;
  // A negative length and, below, a negative moment show that the sign bit survives storage.
  c.SupportWallLength = -250;
  c.WeldInMm = 0;
  c.WeldRatio = 0.7;
  c.M1 = -12.5;
  platform::BufferWriter first;
  ASSERT_TRUE(c.WriteToStream(first));
  ASSERT_EQ(first.Data().size(), 2 + 42 + kWeldedEndBodySize);
  // The tag is stored low byte first: 0x1A + 0x27 · 256 = 26 + 9984 = 10010.
  EXPECT_EQ(first.Data()[0] | (first.Data()[1] << 8), 10010);

  bool atEnd = false;
  auto read = ReadRecord(Node, Kinds, first.Data(), framecalc::kernel::kProgramVersionWord, atEnd);
  EXPECT_TRUE(atEnd);
  auto* back = dynamic_cast<TPolaczDSpaw*>(read.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->SupportingBar, 2);
  EXPECT_EQ(back->PlateMaterial, plateSteel);
  EXPECT_TRUE(back->Stiff1 == c.Stiff1);
  EXPECT_EQ(back->SupportWallLength, -250);
  // Writing the copy again covers the fields not compared one by one. Values such as 0.7 are
  // rounded by the first write, and a rounded value stores to the same bytes again.
  platform::BufferWriter second;
  ASSERT_TRUE(back->WriteToStream(second));
  EXPECT_EQ(second.Data(), first.Data());
}

TEST_F(WeldedEndRecord, OldRecordsReadAsTheirVersionSays) {
  struct Case {
    std::uint16_t version;
    bool flangeBlock;
    double M;
  };
  // Below 120 the header has no forces, so M is 0 unless the body's closing
  // M (from 110) gives it.
  const Case cases[] = {{109, true, 0}, {110, false, 33}, {124, false, 33}, {125, true, 33}, {299, true, 33},
                        {300, true, 33}};
  for (const Case& k : cases) {
    bool atEnd = false;
    auto read = ReadRecord(Node, Kinds, Kind1Record(k.version), k.version, atEnd);
    const std::string name = "version " + std::to_string(k.version);
    EXPECT_TRUE(atEnd) << name;
    auto* c = dynamic_cast<TPolaczDSpaw*>(read.get());
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->SupportingBar, 2) << name;
    EXPECT_EQ(c->Bisector, 1) << name;
    EXPECT_EQ(double(c->PlateS2), 23) << name;
    EXPECT_EQ(c->PlateMaterial, plateSteel) << name;  // ordinal 1 below 300, number 8 from 300
    EXPECT_EQ(c->Stiff1L(), 3) << name;
    EXPECT_EQ(c->Stiff1Tf(), k.flangeBlock ? 4 : 0) << name;
    EXPECT_EQ(c->Stiff1Bf(), k.flangeBlock ? 5 : 0) << name;
    EXPECT_EQ(double(c->Stiff1Flange.C), k.flangeBlock ? 6 : 0) << name;
    // The fields after the flange block keep their values in each version, which shows that a
    // missing block is skipped without shifting the reads behind it.
    EXPECT_EQ(c->Stiff2T(), 7) << name;
    EXPECT_EQ(c->Stiff2Bf(), 11) << name;
    EXPECT_EQ(c->SupportWallT1, 13) << name;
    EXPECT_EQ(c->RibT2(), 15) << name;
    EXPECT_EQ(c->SupportWallLength, 16) << name;
    EXPECT_EQ(c->WeldInMm, 0) << name;
    // The ratio comes back as the nearest six-byte value, hence the tolerance; the moment 33 is
    // exact and is compared directly.
    EXPECT_NEAR(c->WeldRatio, 0.7, 1e-11) << name;
    EXPECT_EQ(c->M1, k.M) << name;
    EXPECT_EQ(c->Offset, 40) << name;
    EXPECT_EQ(c->OffsetAtCalc, 40) << name;
  }
}

TEST_F(WeldedEndRecord, ASupportingBarTheNodeLacksGivesNone) {
  bool atEnd = false;
  // Bar 99 is not at the node. The read still succeeds, with 0 standing for no supporting bar and
  // the bar's own index intact.
  auto read = ReadRecord(Node, Kinds, Kind1Record(300, 99), 300, atEnd);
  EXPECT_EQ(read->SupportingBar, 0);
  EXPECT_EQ(read->BarIndex, 1);
}

TEST_F(WeldedEndRecord, AnUnknownPlateSteelIsRefused) {
  framecalc::kernel::testing::MessageBoxRecorder boxes(framecalc::kernel::kIdCancel);
  platform::Bytes bytes = Kind1Record(300);
  // The material number 8 sits behind tag, header, support bar, switch and plate.
  const std::size_t at = 2 + 42 + 2 + 1 + 30;
  // The sum is 77. If the layout moves, this stops the test before it spoils some other field and
  // passes or fails for the wrong reason.
  ASSERT_EQ(bytes[at], 8);
  bytes[at] = 99;
  fs::SetStreamVersion(300);
  platform::BufferReader in(bytes);
  EXPECT_THROW((void)Kinds.CreateFromStream(Node, in), platform::StreamError);
}

TEST_F(WeldedEndRecord, TheTemplateNameFollowsTheReportLanguage) {
  TPolaczDSpaw c(Node, kKindWeldedEnd, 1);
  std::string name;
  c.TemplateName(name, 0);
  EXPECT_EQ(name, "sp-dsp_p.rtf");
  c.TemplateName(name, 4);
  EXPECT_EQ(name, "sp-dsp_r.rtf");
  // Languages 0 and 4 give the suffixes p and r, and 5 already lies outside the table.
  EXPECT_THROW(c.TemplateName(name, 5), std::out_of_range);
}

}  // namespace
}  // namespace jointdes::checks

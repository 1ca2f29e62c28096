/*
 * Checks how the angle cleat (kind 3) and the stiffener (kind 4) are created, stored, read back
 * and shown in the main dialog. A record test fills a connection, takes its bytes from Write,
 * walks them field by field, then rebuilds the connection with Read and expects a second Write to
 * give the same bytes. Records of earlier versions are laid out by hand. The tests share the
 * node's one girder profile, the catalogue folder and the global stream version, so the order in
 * which connections are added and versions are set matters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "framecalc/kernel/resource_text.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/profile_records.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/stream_version.h"
#include "jointdes/checks/angle_cleat.h"
#include "jointdes/checks/end_connection.h"
#include "jointdes/checks/stiffener.h"
#include "jointdes/checks/testing/recording_dialog.h"
#include "jointdes/checks/testing/web_fixtures.h"
#include "jointdes/dialog/kind_items.h"
#include "jointdes/model/node_connections_block.h"

namespace jointdes::checks {
namespace {

namespace fs = framecalc::sections;
using testing::ISection;
using testing::WebNodeFixture;

// Two bars of the same I 400 section meet at the node: number 11 at 0° and number 12 at 90°.
// Connections name a bar by its position, 1 or 2, while the records store its number, so position
// 2 appears in the bytes as 12.
class WebRecord : public ::testing::Test, public WebNodeFixture {
 protected:
  WebRecord() {
    section = AddSection(ISection(400, 180, 8, 12));
    AddBar(0, 11, true, section, section);
    AddBar(90, 12, true, section, section);
  }
  NodeConnectionsHeader& Header() { return Node.Header; }
  int section = 0;
};

// A failed write is reported by EXPECT_TRUE and the bytes are still returned, because gtest's
// ASSERT macros cannot be used in a function that returns a value.
platform::Bytes Write(const TPolacz0& c) {
  platform::BufferWriter w;
  EXPECT_TRUE(c.WriteToStream(w));
  return w.Take();
}

// Builds a connection from the bytes through the kind table. `atEnd` tells the caller whether the
// record was used up to its last byte, which shows a field read with the wrong width or left out
// even when the compared values happen to agree.
std::unique_ptr<TPolacz0> Read(ConnectionNode& node, const ConnectionKindTable& kinds, const platform::Bytes& bytes,
                               std::uint16_t version, bool& atEnd) {
  // The reader gets no version argument, so the global one must be set before the record is
  // created. It stays set on return; a caller that wants the current version passes
  // fs::StreamVersion().
  fs::SetStreamVersion(version);
  platform::BufferReader in(bytes);
  std::unique_ptr<TPolacz0> c = kinds.CreateFromStream(node, in);
  atEnd = in.AtEnd();
  return c;
}

// --- the catalogues ---

TEST_F(WebRecord, ANewAngleCleatTakesItsDefaultsAndGivesTheNodeAGirder) {
  TPolaczNKat& c = Add<TPolaczNKat>(1, kKindAngleCleat);
  EXPECT_EQ(c.CleatProfile->FKsztalt, 'L');
  EXPECT_EQ(c.CleatProfile->FNazwa, "60x60x5       ");  // the record's name as it stands
  EXPECT_EQ(c.B1(), 60);
  EXPECT_EQ(c.B2(), 60);
  EXPECT_EQ(c.LegT(), 5);
  EXPECT_EQ(c.BoltPitch, 56);  // L − 4 × 11 = 100 − 44
  EXPECT_EQ(c.BoltDiameterIndex, 0);
  EXPECT_EQ(c.BoltClassIndex, 1);
  EXPECT_EQ(c.Category, 0);
  EXPECT_EQ(c.BoltsPerRow, 2);
  EXPECT_EQ(c.SupportRows, 1);
  EXPECT_EQ(c.BeamRows, 1);
  EXPECT_EQ(c.CleatLength, 100);
  EXPECT_EQ(c.WeldSize, 3);
  EXPECT_EQ(c.FrictionFactor, 0.2);
  EXPECT_EQ(c.CleatMaterial, plateSteel);
  // ASSERT stops the test here, as the next lines dereference the girder.
  ASSERT_NE(Header().Profile, nullptr);
  EXPECT_EQ(Header().Profile->FKsztalt, 'I');
  EXPECT_EQ(Header().Profile->Fh, 260);
  EXPECT_EQ(Header().Profile->FMaterial, plateSteel);

  // A second one keeps the node's girder.
  fs::TProfil* girder = Header().Profile.get();
  (void)Add<TPolaczNKat>(2, kKindAngleCleat);
  // Compares addresses, not contents: a new girder with equal dimensions would fail too.
  EXPECT_EQ(Header().Profile.get(), girder);
}

TEST_F(WebRecord, CatalogueNamesAreComparedTrimmedAndAMissingNameOrFileChangesNothing) {
  struct Case {
    char letter;
    const char* name;
    double h;  // 0: the profile keeps its own dimensions
  };
  const Case cases[] = {
      {'L', "  60x60x5 ", 60},      // blanks round the profile's name
      {'L', "120x120x10", 120},     // blanks round the record's name
      {'L', "60X60X5", 0},          // case counts
      {'L', "60x60x", 0},           // a prefix is not the name
      {'U', "120 p", 120},
      {'S', "HKS- 300- 1", 300},
      {'I', "240", 240},
      {'Z', "240", 0},              // no such catalogue
  };
  // The profile's letter selects the catalogue and its name the record, so "240" is found under
  // 'I' but not under 'Z'.
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(1, k.letter) + k.name);
    std::unique_ptr<fs::TProfil> p = fs::NewProfil(k.letter);
    p->FNazwa = k.name;
    // No case expects a height of 7, so finding it afterwards proves that the lookup left the
    // profile alone.
    p->Fh = 7;
    FindCatalogueProfile(*p, folder);
    EXPECT_EQ(p->Fh, k.h != 0 ? k.h : 7);
  }
}

TEST_F(WebRecord, WithoutCatalogueTheDefaultsKeepTheirNamesWithZeroDimensions) {
  // The folder has to change before Add, since the default profiles are looked up while the
  // connection is being created.
  framecalc::kernel::Parametry2D().FolderProfili = (folder / "missing").string();
  TPolaczNKat& c = Add<TPolaczNKat>(1, kKindAngleCleat);
  // Without a record to copy from, the name stays as the default gives it, without the trailing
  // blanks seen when the catalogue is there.
  EXPECT_EQ(c.CleatProfile->FNazwa, "60x60x5");
  EXPECT_EQ(c.B1(), 0);
  EXPECT_EQ(Header().Profile->FNazwa, "260");
  EXPECT_EQ(Header().Profile->Fh, 0);
  // The zero legs hold no bolt line.
  c.BindToBar();
  c.CalculateIn(context);
  EXPECT_EQ(c.Status, 872);
  EXPECT_EQ(c.SupportRows, 0);
  EXPECT_EQ(c.BeamRows, 0);
  // True from VerifyIn does not mean that the connection holds: the 872 set by the calculation is
  // still its Status.
  EXPECT_TRUE(c.VerifyIn(context));
  EXPECT_EQ(c.Status, 872);
}

TEST_F(WebRecord, TheBeamProfileIsTheDeepestUprightIOrSOrU) {
  using designkernel::testing::FixtureSection;
  struct Case {
    const char* what;
    std::unique_ptr<fs::TPrzekroj> section;
    std::int32_t index;
  };
  Case cases[] = {
      {"two upright I of equal depth: the first", FixtureSection({{.shape = 'I', .h = 200}, {.shape = 'I', .h = 200}}), 0},
      {"the deeper later one", FixtureSection({{.shape = 'U', .h = 120}, {.shape = 'S', .h = 300}}), 1},
      {"turned by 180", FixtureSection({{.shape = 'I', .h = 100}, {.shape = 'U', .h = 160, .fi = -180}}), 1},
      {"turned by 90 does not count", FixtureSection({{.shape = 'I', .h = 100}, {.shape = 'I', .h = 300, .fi = 90}}), 0},
      {"only L and T", FixtureSection({{.shape = 'T', .h = 100}, {.shape = 'L', .h = 300}}), 0},
      {"an L before the I", FixtureSection({{.shape = 'L', .h = 300}, {.shape = 'I', .h = 100}}), 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(WebProfileIndex(*k.section), k.index);
  }
}

// --- kind 3 record ---

TEST_F(WebRecord, AngleCleatBodyLayoutAndRoundTrip) {
  // The three counts below are set to 3, 2 and 1, all different, so that two of them swapped in
  // the record would show.
  TPolaczNKat& c = Add<TPolaczNKat>(1, kKindAngleCleat);
  c.CleatMaterial = steel0;
  c.BoltsPerRow = 3;
  c.SupportRows = 2;
  c.BeamRows = 1;
  c.BoltPitch = 70;
  c.BoltDiameterIndex = 2;
  c.BoltClassIndex = 5;
  c.Category = 1;
  c.FrictionFactor = 0.3;
  c.CleatLength = 180;
  c.WeldSize = 4;
  c.ToColumn = 1;
  c.CleatsWelded = 1;
  c.SupportingBar = 2;
  c.CleatProfile->FNazwa = "  80x80x8 ";
  FindCatalogueProfile(*c.CleatProfile, folder);
  const platform::Bytes bytes = Write(c);

  platform::BufferReader in(bytes);
  EXPECT_EQ(in.I16(), 10030);
  in.Skip(42);  // the common header
  EXPECT_EQ(in.U16(), 7);  // the cleats' own steel
  EXPECT_EQ(in.I16(), 3);
  EXPECT_EQ(in.I16(), 2);
  EXPECT_EQ(in.I16(), 1);
  EXPECT_EQ(in.Real48(), 70);
  EXPECT_EQ(in.U8(), 2);
  EXPECT_EQ(in.I16(), 5);
  EXPECT_EQ(in.U8(), 1);
  // Real48 is a six-byte binary real. It holds 70 or 180 exactly but 0.3 only nearly, hence the
  // tolerance here and the plain comparison for the whole numbers.
  EXPECT_NEAR(in.Real48(), 0.3, 1e-11);
  EXPECT_EQ(in.Real48(), 180);
  EXPECT_EQ(in.Real48(), 4);
  EXPECT_EQ(in.U8(), 1);
  EXPECT_EQ(in.U8(), 1);
  EXPECT_EQ(in.I16(), 12);  // the supporting bar's number
  // The fields since the header add up to the 40: four 16-bit values (8), Real48 (6), byte,
  // 16-bit, byte (4), three Real48 (18), two bytes and the bar number (4).
  EXPECT_EQ(in.I16(), fs::ProfilRecordId('L'));  // the cleat profile follows at body offset 40
  // The stored profile names the library's second steel.
  EXPECT_EQ(c.CleatProfile->FMaterial, plateSteel);

  bool atEnd = false;
  std::unique_ptr<TPolacz0> read = Read(Node, Kinds, bytes, fs::StreamVersion(), atEnd);
  EXPECT_TRUE(atEnd);
  auto* r = dynamic_cast<TPolaczNKat*>(read.get());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->CleatMaterial, steel0);
  EXPECT_EQ(r->BoltsPerRow, 3);
  EXPECT_EQ(r->SupportRows, 2);
  EXPECT_EQ(r->BeamRows, 1);
  EXPECT_EQ(r->BoltPitch, 70);
  EXPECT_EQ(r->BoltDiameterIndex, 2);
  EXPECT_EQ(r->BoltClassIndex, 5);
  EXPECT_EQ(r->Category, 1);
  EXPECT_NEAR(r->FrictionFactor, 0.3, 1e-11);
  EXPECT_EQ(r->CleatLength, 180);
  EXPECT_EQ(r->WeldSize, 4);
  EXPECT_EQ(r->ToColumn, 1);
  EXPECT_EQ(r->CleatsWelded, 1);
  EXPECT_EQ(r->SupportingBar, 2);
  EXPECT_EQ(r->CleatProfile->FNazwa, c.CleatProfile->FNazwa);
  EXPECT_EQ(r->B1(), 80);
  EXPECT_EQ(r->LegT(), 8);
  // Comparing the bytes also covers what the checks above leave out, such as the common header and
  // the rest of the profile.
  EXPECT_EQ(Write(*r), bytes);
}

// A kind-3 record as a writer of `version` lays it out (forces from 120 on,
// the steel as an ordinal below 300), with the cleat profile's bytes.
platform::Bytes Kind3Record(std::uint16_t version, const platform::Bytes& profile) {
  platform::BufferWriter w;
  testing::StoredHeader(w, 10030, 3, version, 0);
  // The steel takes two bytes from 300 on and one below, so every later field moves by one byte
  // between the two layouts.
  if (version >= 300) {
    w.U16(8);
  } else {
    w.U8(1);  // the second steel of the library
  }
  w.I16(4);
  w.I16(1);
  w.I16(2);
  w.Real48(60);
  w.U8(3);
  w.I16(9);
  w.U8(2);
  w.Real48(0.5);
  w.Real48(250);
  w.Real48(6);
  w.U8(0);
  w.U8(1);
  w.I16(12);
  w.Write(profile.data(), profile.size());
  return w.Take();
}

// The profile inside the record has its own layout version: 701 when the record's version is 210
// or more, 400 below that. The reader switches the global version for the profile and then
// restores it.
TEST_F(WebRecord, TheCleatProfileIsReadAtVersion701Or400) {
  std::unique_ptr<fs::TProfil> cleat = fs::NewProfil('L');
  cleat->FNazwa = "80x80x8";
  FindCatalogueProfile(*cleat, folder);
  cleat->FMaterial = plateSteel;
  // Serves as the marker: it comes back as 5 when the opening values are read and as 0 when the
  // record ends before them.
  cleat->Fho = 5;  // carried from version 700 on
  platform::BufferWriter pw;
  cleat->WriteToFile(pw);
  const platform::Bytes full = pw.Take();
  // Below 700 a profile record ends before its eight opening values.
  const platform::Bytes short400(full.begin(), full.end() - 8 * 6);

  struct Case {
    std::uint16_t version;
    const platform::Bytes* profile;
    double ho;
  };
  // The versions stand on both sides of each limit: 300 and 299 for the steel's width, 210 and 209
  // for the profile's layout, and 119 for a record without forces. The two profiles differ by 8 ·
  // 6 = 48 bytes, so the wrong layout would either run out of data or leave 48 bytes unread.
  const Case cases[] = {{2569, &full, 5}, {300, &full, 5}, {299, &full, 5}, {210, &full, 5}, {209, &short400, 0},
                        {119, &short400, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.version);
    bool atEnd = false;
    std::unique_ptr<TPolacz0> read = Read(Node, Kinds, Kind3Record(k.version, *k.profile), k.version, atEnd);
    EXPECT_TRUE(atEnd);
    EXPECT_EQ(fs::StreamVersion(), k.version);  // put back after the profile
    auto* r = dynamic_cast<TPolaczNKat*>(read.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->CleatMaterial, plateSteel);  // number 8, or the ordinal 1 below 300
    EXPECT_EQ(r->BoltsPerRow, 4);
    EXPECT_EQ(r->BeamRows, 2);
    EXPECT_EQ(r->BoltClassIndex, 9);
    EXPECT_EQ(r->CleatLength, 250);
    EXPECT_EQ(r->CleatsWelded, 1);
    EXPECT_EQ(r->SupportingBar, 2);
    EXPECT_EQ(r->B1(), 80);
    EXPECT_EQ(r->CleatProfile->Fho, k.ho);
    if (k.version < 120) {
      EXPECT_EQ(r->ForcesGiven, 0);
    }
  }
}

TEST_F(WebRecord, CountsOutsideTheInt16RangeStopTheWriteBeforeItsFirstByte) {
  TPolaczNKat& c = Add<TPolaczNKat>(1, kKindAngleCleat);
  TPolaczNZeb& z = Add<TPolaczNZeb>(2, kKindStiffener);
  // 16 bits hold −32768 to 32767; the two counts miss that range on either side.
  c.BeamRows = 40000;
  z.RowCount = -40000;
  // Both failed writes share this writer, so its being empty at the end shows that neither had put
  // out even its tag.
  platform::BufferWriter w;
  EXPECT_THROW((void)c.WriteToStream(w), std::out_of_range);
  EXPECT_THROW((void)z.WriteToStream(w), std::out_of_range);
  EXPECT_TRUE(w.Take().empty());
}

// --- kind 4 ---

TEST_F(WebRecord, ANewStiffenerConnectionTakesAnSGirder) {
  (void)Add<TPolaczNKat>(1, kKindAngleCleat);
  ASSERT_EQ(Header().Profile->FKsztalt, 'I');
  // An angle cleat makes a girder only when the node has none, while a stiffener also replaces one
  // that is not an 'S'. Once a stiffener has been added, the cleats work with its girder.
  TPolaczNZeb& z = Add<TPolaczNZeb>(2, kKindStiffener);
  EXPECT_EQ(Header().Profile->FKsztalt, 'S');  // the angle cleats' girder is replaced
  EXPECT_EQ(Header().Profile->Fh, 300);
  EXPECT_EQ(Header().Profile->Fs, 300);
  fs::TProfil* girder = Header().Profile.get();
  (void)Add<TPolaczNZeb>(1, kKindStiffener);
  EXPECT_EQ(Header().Profile.get(), girder);  // an 'S' girder stays

  EXPECT_EQ(z.StiffenerMaterial, plateSteel);
  EXPECT_EQ(z.FrictionFactor, 0.2);
  EXPECT_EQ(z.BoltsPerRow, 2);
  EXPECT_EQ(z.RowCount, 1);
  EXPECT_EQ(z.BoltPitch, 100);
  EXPECT_EQ(z.RowSpacing, 40);
  EXPECT_EQ(z.BoltDiameterIndex, 0);
  EXPECT_EQ(z.BoltClassIndex, 1);
  EXPECT_EQ(z.Category, 0);
  EXPECT_EQ(z.StiffenerThickness, 10);
  EXPECT_EQ(z.BoltDiameter, 11);
  EXPECT_EQ(z.Offset, 0);
  EXPECT_EQ(z.PositionSet, 1);
  // Still 0 although two bolts in one row are set: creating the connection does not work out the
  // count.
  EXPECT_EQ(z.BoltCount, 0);
}

TEST_F(WebRecord, StiffenerBodyIs34BytesAnd33BelowVersion300) {
  TPolaczNZeb& z = Add<TPolaczNZeb>(1, kKindStiffener);
  z.BoltsPerRow = 3;
  z.RowCount = 2;
  z.BoltPitch = 80;
  z.RowSpacing = 60;
  z.BoltDiameterIndex = 3;
  z.BoltClassIndex = 8;
  z.Category = 2;
  z.FrictionFactor = 0.45;
  z.StiffenerMaterial = steel0;
  z.StiffenerThickness = 12;
  const platform::Bytes bytes = Write(z);
  // Body: two counts (4), two Real48 (12), byte, 16-bit, byte (4), Real48 (6), steel (2), Real48
  // (6), together 34. With the steel in one byte it is 33.
  ASSERT_EQ(bytes.size(), 2u + 42u + 34u);
  platform::BufferReader in(bytes);
  EXPECT_EQ(in.I16(), 10040);
  in.Skip(42);
  EXPECT_EQ(in.I16(), 3);
  EXPECT_EQ(in.I16(), 2);
  EXPECT_EQ(in.Real48(), 80);
  EXPECT_EQ(in.Real48(), 60);
  EXPECT_EQ(in.U8(), 3);
  EXPECT_EQ(in.I16(), 8);
  EXPECT_EQ(in.U8(), 2);
  EXPECT_NEAR(in.Real48(), 0.45, 1e-11);
  EXPECT_EQ(in.I16(), 7);
  EXPECT_EQ(in.Real48(), 12);

  bool atEnd = false;
  // Comes before the 299 record on purpose: Read leaves its version set, and fs::StreamVersion()
  // would then return 299.
  std::unique_ptr<TPolacz0> read = Read(Node, Kinds, bytes, fs::StreamVersion(), atEnd);
  EXPECT_TRUE(atEnd);
  ASSERT_NE(dynamic_cast<TPolaczNZeb*>(read.get()), nullptr);
  EXPECT_EQ(Write(*read), bytes);

  // A writer below 300 kept the steel as one byte: its ordinal among the steels.
  platform::BufferWriter old;
  testing::StoredHeader(old, 10040, 4, 299, 0);
  old.I16(3);
  old.I16(2);
  old.Real48(80);
  old.Real48(60);
  old.U8(3);
  old.I16(8);
  old.U8(2);
  old.Real48(0.45);
  old.U8(1);
  old.Real48(12);
  const platform::Bytes oldBytes = old.Take();
  ASSERT_EQ(oldBytes.size(), 2u + 42u + 33u);
  read = Read(Node, Kinds, oldBytes, 299, atEnd);
  EXPECT_TRUE(atEnd);
  auto* r = dynamic_cast<TPolaczNZeb*>(read.get());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->StiffenerMaterial, plateSteel);
  EXPECT_EQ(r->StiffenerThickness, 12);
  EXPECT_EQ(r->RowCount, 2);
}

// --- the node connections block ---

TEST_F(WebRecord, BothKindsAndTheSharedGirderSurviveTheNodeBlockByteForByte) {
  // The cleat comes first and brings an 'I' girder, which the stiffener then replaces; the block
  // is expected to hold the 'S' one.
  TPolaczNKat& c = Add<TPolaczNKat>(1, kKindAngleCleat);
  TPolaczNZeb& z = Add<TPolaczNZeb>(2, kKindStiffener);
  c.SupportingBar = 2;
  c.BoltsPerRow = 3;
  z.RowCount = 2;
  Header().Profile->FNazwa = "HKS- 300- 1";
  const std::string girderName = Header().Profile->FNazwa;
  std::optional<platform::Bytes> block = PackNodeConnectionsBlock(Header());
  ASSERT_TRUE(block.has_value());

  // The block is read into a header of its own, so the node keeps its connections until the result
  // is moved in.
  std::optional<NodeConnectionsHeader> read = ReadNodeConnectionsBlock(*block, Kinds, Node);
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->Connections.size(), 2u);
  auto* c2 = dynamic_cast<TPolaczNKat*>(read->Connections[0].get());
  auto* z2 = dynamic_cast<TPolaczNZeb*>(read->Connections[1].get());
  ASSERT_NE(c2, nullptr);
  ASSERT_NE(z2, nullptr);
  EXPECT_EQ(c2->BoltsPerRow, 3);
  EXPECT_EQ(c2->SupportingBar, 2);
  EXPECT_EQ(z2->RowCount, 2);
  ASSERT_NE(read->Profile, nullptr);
  EXPECT_EQ(read->Profile->FKsztalt, 'S');
  EXPECT_EQ(read->Profile->FNazwa, girderName);
  EXPECT_EQ(read->Profile->Fh, 300);
  EXPECT_EQ(read->Profile->Fg, 10);

  // Put back as the node's data it packs to the same bytes.
  Header() = std::move(*read);
  // The move has destroyed the connections that `c` and `z` refer to; neither may be used from
  // here on. Comparing the optionals also fails if packing returns nothing.
  EXPECT_EQ(PackNodeConnectionsBlock(Header()), block);

  // Read once more, the stiffener calculates with the stored girder.
  Header() = std::move(*ReadNodeConnectionsBlock(*block, Kinds, Node));
  auto* back = dynamic_cast<TPolaczNZeb*>(Header().Connections[1].get());
  // A connection read from a block has to be bound to its bar again before it is calculated.
  back->BindToBar();
  back->CalculateIn(context);
  // 8 is the web of the fixture's I 400 and 10 the Fg checked above, so the distance is 13.
  EXPECT_EQ(back->Offset, 8 + 10.0 / 2);  // g_b + g_g / 2 of the stored girder
}

// --- the main dialog's hooks ---

TEST_F(WebRecord, AngleCleatHooksShowTheColumnOptionAndRecalculateOnIt) {
  TPolaczNKat& c = Add<TPolaczNKat>(1, kKindAngleCleat);
  AddConnection(0, 2).BindToBar();  // the column
  c.BindToBar();
  testing::RecordingDialog dialog(context);
  jointdes::dialog::PrepareAngleCleatItems(c, dialog);
  EXPECT_TRUE(dialog.shown.at(302));
  EXPECT_FALSE(dialog.checked.at(302));
  EXPECT_EQ(dialog.texts.at(302), framecalc::kernel::LoadResText(921));
  EXPECT_TRUE(dialog.shown.at(310));
  EXPECT_TRUE(dialog.shown.at(320));
  EXPECT_TRUE(dialog.shown.at(330));
  // Item 110, the distance, is closed for angle cleats and open for stiffeners.
  EXPECT_FALSE(dialog.enabled.at(110));

  // The box reports its state from before the click.
  dialog.checked[302] = false;
  // The box was clear before the click, so the command takes it as now ticked and sets ToColumn to
  // 1.
  jointdes::dialog::AngleCleatItemCommand(c, dialog, 302);
  EXPECT_EQ(c.ToColumn, 1);
  EXPECT_EQ(dialog.journal, (std::vector<std::string>{"1124", "1127"}));
  dialog.journal.clear();
  jointdes::dialog::AngleCleatItemCommand(c, dialog, 310);
  jointdes::dialog::AngleCleatItemCommand(c, dialog, 320);
  jointdes::dialog::AngleCleatItemCommand(c, dialog, 400);
  // Item 310 opens its dialog and is followed by 1124, item 320 only opens its dialog, and the
  // unknown 400 leaves no entry.
  EXPECT_EQ(dialog.journal, (std::vector<std::string>{"dialog 310", "1124", "dialog 320"}));

  std::string name;
  // The language changes only the end of the file name: _p for 0 and _r for 4.
  for (int language : {0, 4}) {
    c.TemplateName(name, language);
    EXPECT_EQ(name, language == 0 ? "sp-nk_p.rtf" : "sp-nk_r.rtf");
  }
}

TEST_F(WebRecord, StiffenerHooksEnableTheDistance) {
  TPolaczNZeb& z = Add<TPolaczNZeb>(1, kKindStiffener);
  z.BindToBar();
  testing::RecordingDialog dialog(context);
  jointdes::dialog::PrepareStiffenerItems(z, dialog);
  EXPECT_FALSE(dialog.shown.at(302));
  EXPECT_TRUE(dialog.shown.at(310));
  EXPECT_TRUE(dialog.shown.at(320));
  EXPECT_TRUE(dialog.shown.at(330));
  EXPECT_TRUE(dialog.enabled.at(110));
  jointdes::dialog::RunKindDialogItem(z, dialog, 310);
  jointdes::dialog::RunKindDialogItem(z, dialog, 320);
  // This item is hidden for stiffeners, and running it anyway must do nothing: the journal below
  // has no entry for it.
  jointdes::dialog::RunKindDialogItem(z, dialog, 302);
  EXPECT_EQ(dialog.journal, (std::vector<std::string>{"dialog 310", "1124", "dialog 320"}));
  std::string name;
  z.TemplateName(name, 4);
  EXPECT_EQ(name, "sp-nz_r.rtf");
}

}  // namespace
}  // namespace jointdes::checks

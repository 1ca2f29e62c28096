/*
 * Checks the steel data record from end to end: reading it from a stored block, filling defaults
 * for a bar without one, fitting it to the bar's length and judging whether a section suits a
 * connection. The reading tests build blocks with StalBlock, which follows the layout of the
 * requested version, and look materials up in the list from TwoSteels. The default tests write a
 * small angle catalogue into a temporary folder first. Fields are addressed by their byte offsets
 * in the record, so the offsets here must agree with those used by the code under test.
 */
#include "jointdes/link/steel_data.h"

#include <gtest/gtest.h>

#include "designkernel/section_routines.h"
#include "designkernel/six_byte_real.h"
#include "designkernel/testing/wall_fixtures.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/kernel/testing/process_state.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/testing/process_state.h"
#include "platform/core/binary_stream.h"
#include "platform/testing/temp_dir.h"

namespace jointdes {
namespace {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;
using fk::testing::MessageBoxRecorder;

// The order matters as well as the numbers: reading finds a steel by its number, while the
// defaults take the second item, number 9.
fs::TMaterialList TwoSteels() {
  fs::TMaterialList list;
  for (std::uint16_t number : {7, 9}) {
    auto steel = std::make_unique<fs::TStalMat>();
    steel->FNumer = number;
    steel->FNazwa = "St" + std::to_string(number);
    list.Add(std::move(steel));
  }
  return list;
}

// A block of the version whose body is bytes 0, 1, 2, ... of the record
// (mod 251), with the material number where that version keeps it and the
// given openings.
platform::Bytes StalBlock(std::uint16_t version, std::uint8_t material, std::vector<double> openings = {}) {
  platform::BufferWriter out;
  // Room for the block's length, which is filled in at the end when the size is known.
  out.U16(0);
  out.U8(1);
  out.U16(version);
  // The length, one byte and the version make 5 bytes; six more bring the body of an older block
  // to offset 11.
  if (version < kSteelShortPreambleVersion) out.Zeros(6);
  // For version 200 this is 344 - 20 = 324 bytes, so the body stops before the material field at
  // 340 and the number has to go into byte 293.
  const std::size_t count = kSteelDataSize - MissingSteelBytes(version);
  for (std::size_t i = 0; i < count; ++i) {
    // Wrapping at 251 instead of 256 makes the pattern differ from the low byte of the offset:
    // byte 300 holds 49, not 44.
    std::uint8_t b = static_cast<std::uint8_t>(i % 251);
    if (i == 293 && version < kSteelShortPreambleVersion) b = material;
    if (i == 340) b = material;
    // Clears the upper three bytes of the 32-bit field at 340, so that it holds the material
    // number alone.
    if (i > 340) b = 0;
    out.U8(b);
  }
  out.U16(static_cast<std::uint16_t>(openings.size()));
  // A block without openings ends at the count. Otherwise six bytes come before the items, and
  // each item is two bytes and a six-byte real, 8 bytes in all.
  if (!openings.empty()) {
    out.U16(0xABCD);
    out.Zeros(4);
    for (double area : openings) {
      out.U16(0);
      out.Real48(area);
    }
  }
  platform::Bytes bytes = out.Take();
  // The length counts the whole block, itself included, and is stored low byte first.
  bytes[0] = static_cast<std::uint8_t>(bytes.size());
  bytes[1] = static_cast<std::uint8_t>(bytes.size() >> 8);
  return bytes;
}

// At each listed version one more group is present in the block: 20 - 3 = 17, 17 - 1 = 16, 16 - 6
// = 10, 10 - 6 = 4 and 4 - 4 = 0.
TEST(SteelData, MissingBytesByVersion) {
  EXPECT_EQ(MissingSteelBytes(200), 20u);  // 3 + 1 + 6 + 6 + 4
  EXPECT_EQ(MissingSteelBytes(201), 17u);
  EXPECT_EQ(MissingSteelBytes(250), 16u);
  EXPECT_EQ(MissingSteelBytes(275), 10u);
  EXPECT_EQ(MissingSteelBytes(320), 4u);
  EXPECT_EQ(MissingSteelBytes(400), 0u);
}

TEST(SteelData, Version200ReadsFromOffset11WithTwentyBytesPreset) {
  MessageBoxRecorder boxes;
  const fs::TMaterialList materials = TwoSteels();
  const platform::Bytes block = StalBlock(200, 9);
  const auto data = ReadSteelData(block, {.BarNumber = 3, .SteeldesVersion = 0x0400, .Materials = &materials});
  ASSERT_TRUE(data.has_value());
  EXPECT_TRUE(boxes.Boxes().empty());
  for (std::size_t i = 0; i < 324; ++i) {
    // In this layout the byte carries the material number 9 instead of the pattern.
    if (i == 293) continue;
    ASSERT_EQ(data->Byte(i), i % 251) << "byte " << i;
  }
  // The preset part runs from 324 to 343: three bytes, the byte at 327, the reals at 328 and 334
  // and the four bytes at 340.
  EXPECT_EQ(data->Byte(326), 0);
  EXPECT_EQ(data->Byte(327), 1);
  EXPECT_EQ(data->Real(328), 0.0);
  EXPECT_EQ(data->Real(334), 0.0);
  ASSERT_NE(data->Material, nullptr);
  EXPECT_EQ(data->Material->FNumer, 9);  // by the byte at 293
  EXPECT_TRUE(data->Openings.empty());
}

TEST(SteelData, Version400ReadsTheWholeRecordTheMaterialAndTheOpenings) {
  MessageBoxRecorder boxes;
  const fs::TMaterialList materials = TwoSteels();
  const platform::Bytes block = StalBlock(0x0400, 7, {12.5, 3.25});
  const auto data = ReadSteelData(block, {.BarNumber = 3, .SteeldesVersion = 0x0400, .Materials = &materials});
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->Byte(0), 0);
  EXPECT_EQ(data->Byte(339), 339 % 251);
  // The record keeps the stored number, while Material points to the library item found by it.
  EXPECT_EQ(data->Long(340), 7u);
  ASSERT_NE(data->Material, nullptr);
  EXPECT_EQ(data->Material->FNumer, 7);
  ASSERT_EQ(data->Openings.size(), 2u);
  EXPECT_DOUBLE_EQ(data->Openings[0].Area, 12.5);
  EXPECT_DOUBLE_EQ(data->Openings[1].Area, 3.25);
}

TEST(SteelData, VersionsOutsideTheRangeAreRefusedWithTheirTexts) {
  const fs::TMaterialList materials = TwoSteels();
  struct Case {
    std::uint16_t version;
    const char* start;
  };
  // The accepted range here is 200 to 0x0400, which is 1024, so 1100 is too new and 199 is just
  // too old.
  for (const Case c : {Case{1100, "Dane wymiarowania pochodzące ze nowszej wersji steeldes"},
                       Case{199, "Dane wymiarowania pochodzące ze starszej wersji steeldes"}}) {
    // A fresh recorder for each case keeps the count of one box per refused block.
    MessageBoxRecorder boxes;
    const auto data =
        ReadSteelData(StalBlock(c.version, 7), {.BarNumber = 14, .SteeldesVersion = 0x0400, .Materials = &materials});
    EXPECT_FALSE(data.has_value()) << c.version;
    ASSERT_EQ(boxes.Boxes().size(), 1u) << c.version;
    EXPECT_EQ(boxes.Boxes()[0].text.rfind(c.start, 0), 0u) << boxes.Boxes()[0].text;
    EXPECT_TRUE(boxes.Boxes()[0].text.ends_with("pręta nr: 14")) << boxes.Boxes()[0].text;
    EXPECT_EQ(boxes.Boxes()[0].flags, fk::kMbOk | fk::kMbIconWarning);
  }
}

TEST(SteelData, BlockCutShortIsNoData) {
  MessageBoxRecorder boxes;
  const fs::TMaterialList materials = TwoSteels();
  platform::Bytes block = StalBlock(0x0400, 7, {1.0});
  // The full block has 5 + 344 + 2 + 6 + 8 = 365 bytes. The cuts fall inside the last opening's
  // area (364), between the two bytes of the opening count (350) and inside the version word (4).
  for (const std::size_t size : {block.size() - 1, std::size_t{350}, std::size_t{4}}) {
    const std::span<const std::uint8_t> cut(block.data(), size);
    EXPECT_FALSE(ReadSteelData(cut, {.BarNumber = 1, .SteeldesVersion = 0x0400, .Materials = &materials}))
        << size;
  }
  EXPECT_TRUE(boxes.Boxes().empty());
}

class DefaultSteelDataTest : public ::testing::Test {
 protected:
  void WriteAngles() {
    fs::KatRecord first;
    first.Name = "L 40x40x4";
    first.h = 40;
    first.s = 40;
    first.g = 4;
    first.t = 4;
    first.r = 6;
    first.F = 3.08;
    first.c = 1.12;
    // The second angle differs from the first in name alone, so it is the name in the record that
    // shows which profile was taken.
    fs::KatRecord second = first;
    second.Name = "L 50x50x5";
    fs::WriteCatalogueFile(folder_ / "L.kat", std::vector<fs::KatRecord>{first, second});
  }
  platform::testing::TempDir folder_;
  fs::TMaterialList materials_ = TwoSteels();
};

TEST_F(DefaultSteelDataTest, FillsTheRecordOfABarWithoutSteelData) {
  WriteAngles();
  auto section = designkernel::testing::FixtureSection({{.shape = 'I', .kind = fs::kRolled, .h = 200}});
  section->Kind = 1;
  const auto data = DefaultSteelData(6.0, section.get(), folder_.Path(), materials_);
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->Word(0), 344);
  EXPECT_EQ(data->Byte(2), 1);
  EXPECT_EQ(data->Byte(226), 1);
  EXPECT_DOUBLE_EQ(data->Real(3), 1200);  // L / 5 in mm for a section of a kind
  EXPECT_DOUBLE_EQ(data->Real(15), 1200);
  for (const std::size_t at : {21u, 235u}) EXPECT_EQ(data->Real(at), 100) << at;
  EXPECT_EQ(data->Real(229), 8);
  for (const std::size_t at : {64u, 162u, 313u}) EXPECT_EQ(data->Real(at), 1) << at;
  for (const std::size_t at : {70u, 76u, 82u}) EXPECT_EQ(data->Real(at), -1) << at;
  // Between 2^66 and 2^67 six-byte reals lie 2^27 apart, so the nearest one to 1e20 may be off by
  // up to 2^26, about 6.7e7. The tolerance of 1e8 allows for that.
  EXPECT_NEAR(data->Real(114), 1e20, 1e8);
  EXPECT_NEAR(data->Real(132), 1e20, 1e8);
  EXPECT_DOUBLE_EQ(data->Real(301), 6000);
  EXPECT_DOUBLE_EQ(data->Real(307), 6000);
  for (const std::size_t at : {9u, 33u, 58u, 102u, 120u, 144u, 208u, 328u, 334u}) EXPECT_EQ(data->Real(at), 0) << at;
  EXPECT_EQ(data->Byte(29), 1);
  EXPECT_EQ(data->Byte(327), 1);
  EXPECT_EQ(data->Byte(295), 2);
  EXPECT_EQ(data->Byte(297), 2);
  EXPECT_EQ(data->Byte(30), 1);   // not cold-formed
  EXPECT_EQ(data->Byte(31), 0);   // not a welded H
  EXPECT_EQ(data->Byte(100), 0);  // kind 1
  // The first angle of the catalogue.
  EXPECT_EQ(data->Byte(241), 'L');
  // The profile's name as the catalogue gives it, blank-padded to 14.
  EXPECT_EQ(data->Byte(242), 14);
  // The length byte at 242 counts the padding too: 9 characters and 5 blanks fill 243 to 256,
  // right up to the real at 257.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data->Record.data() + 243), 14), "L 40x40x4     ");
  // 3.08 and 1.12 have no exact binary form and lose digits in six bytes, hence the tolerance.
  EXPECT_NEAR(data->Real(257), 3.08, 1e-9);
  EXPECT_NEAR(data->Real(263), 1.12, 1e-9);
  EXPECT_NEAR(data->Real(269), 4, 1e-9);
  EXPECT_NEAR(data->Real(275), 4, 1e-9);
  EXPECT_NEAR(data->Real(281), 40, 1e-9);
  EXPECT_NEAR(data->Real(287), 40, 1e-9);
  // The library's second material.
  ASSERT_NE(data->Material, nullptr);
  EXPECT_EQ(data->Material->FNumer, 9);
}

TEST_F(DefaultSteelDataTest, ShapeBytesFollowTheStartSection) {
  WriteAngles();
  struct Case {
    std::uint8_t sectionKind;
    char shape;
    std::uint8_t fabrication;
    std::uint8_t byte30, byte31, byte100;
    double at3;
  };
  // The bar is 5 m long, so a section kind other than 0 gives 5000 / 5 = 1000 at offset 3. The
  // last three rows share shape and fabrication, which shows that byte 100 depends on the section
  // kind too: 7 and 10 set it, 9 does not.
  const Case cases[] = {
      {0, 'L', fs::kRolled, 1, 0, 1, 0},        // a single angle; kind 0 has no span
      {0, 'U', fs::kColdFormed, 0, 0, 1, 0},
      {0, 'H', fs::kUserDefined, 1, 1, 0, 0},  // welded H
      {7, 'I', fs::kRolled, 1, 0, 1, 1000},
      {10, 'I', fs::kRolled, 1, 0, 1, 1000},
      {9, 'I', fs::kRolled, 1, 0, 0, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.shape) + " kind " + std::to_string(c.sectionKind));
    auto section = designkernel::testing::FixtureSection({{.shape = c.shape, .kind = c.fabrication, .h = 100}});
    section->Kind = c.sectionKind;
    const auto data = DefaultSteelData(5.0, section.get(), folder_.Path(), materials_);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->Byte(30), c.byte30);
    EXPECT_EQ(data->Byte(31), c.byte31);
    EXPECT_EQ(data->Byte(100), c.byte100);
    EXPECT_DOUBLE_EQ(data->Real(3), c.at3);
  }
}

TEST_F(DefaultSteelDataTest, MissingAngleCatalogueGivesItsPath) {
  std::filesystem::path missing;
  // The folder is left empty on purpose. The null start section is a valid argument, so the
  // missing catalogue is the reason for the empty result.
  EXPECT_FALSE(DefaultSteelData(5.0, nullptr, folder_.Path(), materials_, &missing));
  EXPECT_EQ(missing, folder_.Path() / "L.kat");
}

TEST(SteelData, FittingTakesTheBarsLengthAndBucklingCoefficients) {
  SteelData data;
  data.SetReal(3, 0);
  data.SetReal(15, 4000.1);  // longer than the bar
  data.SetReal(208, 0);
  data.SetReal(150, 0);
  data.SetReal(156, 2.5);
  data.SetReal(168, 0);
  // The bar is 4 m long: 0.5 becomes 2 and 0.25 becomes 1, while the negative value is a mark that
  // must come through unscaled.
  data.SetReal(58, 0.5);
  data.SetReal(64, -1);
  data.SetReal(70, 0.25);
  // Pinned ends in a braced frame in one plane, cantilever in the other.
  data.SetReal(120, 0);
  data.SetReal(126, 0);
  data.SetReal(132, 1e20);
  // A value of 1e20 acts as a rigid restraint. At 132 it stops the sway between two pinned ends,
  // giving 1.0 at 144; at 102 it fixes one end while the other is free to sway, giving 2.0 at 138.
  data.SetReal(102, 1e20);
  data.SetReal(108, 0);
  data.SetReal(114, 0);
  FitSteelDataToBar(data, 4.0, 0);
  EXPECT_DOUBLE_EQ(data.Real(3), 4000);
  EXPECT_DOUBLE_EQ(data.Real(15), 4000);
  EXPECT_DOUBLE_EQ(data.Real(208), 4000);
  // The fields at 150, 156 and 168 are in metres, unlike the millimetres at 3, 15 and 208, so the
  // bar's length enters them as 4.
  EXPECT_DOUBLE_EQ(data.Real(150), 4);
  EXPECT_DOUBLE_EQ(data.Real(156), 2.5);
  EXPECT_DOUBLE_EQ(data.Real(168), 4);
  EXPECT_DOUBLE_EQ(data.Real(58), 2);
  EXPECT_DOUBLE_EQ(data.Real(64), -1);
  EXPECT_DOUBLE_EQ(data.Real(70), 1);
  EXPECT_NEAR(data.Real(144), 1.0, 1e-9);
  EXPECT_NEAR(data.Real(138), 2.0, 1e-9);
  // The restraints stay as they were.
  EXPECT_NEAR(data.Real(132), 1e20, 1e8);
  EXPECT_EQ(data.Real(120), 0);
}

TEST(SteelData, LengthsWithinTheBarStay) {
  SteelData data;
  data.SetReal(3, 1500);
  data.SetReal(15, 4000.000001);
  FitSteelDataToBar(data, 4.0, 0);
  EXPECT_DOUBLE_EQ(data.Real(3), 1500);
  // The excess of 1e-6 mm is below the tolerance, so the check holds whether the length is kept or
  // cut to the bar's.
  EXPECT_NEAR(data.Real(15), 4000, 1e-5);
}

TEST(SteelData, BucklingCoefficientOnSixByteReals) {
  // Four six-byte reals in a row: the result at 0, the start restraint at 6, the one against sway
  // at 12 and the end restraint at 18.
  std::array<std::uint8_t, 24> r{};
  designkernel::DoubleToSixByte(4, r.data() + 6);
  designkernel::DoubleToSixByte(0, r.data() + 12);
  designkernel::DoubleToSixByte(4, r.data() + 18);
  EXPECT_TRUE(CalcBucklingCoefR48(0, r.data(), r.data() + 6, r.data() + 12, r.data() + 18));
  EXPECT_NEAR(designkernel::SixByteToDouble(r.data()), 1.459, 1e-9);
  EXPECT_EQ(designkernel::SixByteToDouble(r.data() + 6), 4);
}

TEST(SteelData, SectionSuitability) {
  auto plain = designkernel::testing::FixtureSection({{.shape = 'I', .h = 200}});
  auto twoTubes = designkernel::testing::FixtureSection({{.shape = 'R', .h = 100}, {.shape = 'I', .h = 200}});
  auto twoAngles = designkernel::testing::FixtureSection({{.shape = 'L', .h = 50}, {.shape = 'L', .h = 50}});
  EXPECT_FALSE(SectionUnsuitable(*plain, *plain));
  EXPECT_TRUE(SectionUnsuitable(*twoTubes, *twoTubes));
  // The torsion data has not been worked out for these angles, so they pass here; the next test
  // works it out for a like pair, which is then refused.
  EXPECT_FALSE(SectionUnsuitable(*twoAngles, *twoAngles));
  fs::TMaterial concrete;
  concrete.FRodzaj = fs::kRodzajBeton;
  plain->Material = &concrete;
  EXPECT_TRUE(SectionUnsuitable(*plain, *plain));
  // A section without a material counts as not being steel. This also drops the pointer to the
  // local concrete object, which is destroyed before the section.
  plain->Material = nullptr;
  EXPECT_TRUE(SectionUnsuitable(*plain, *plain));
}

TEST(SteelData, AFreeSectionOfSeveralProfilesNeedsOneThinWalledWhole) {
  // Two angles with no weld between them: the thin-walled model leaves them
  // apart (code 12), and no connection can be designed for such a member.
  auto apart = designkernel::testing::FixtureSection({{.shape = 'L', .h = 50}, {.shape = 'L', .h = 50}});
  // Called for its effect on the section: it stores the code in ThinWalledError, which
  // SectionUnsuitable then reads.
  static_cast<void>(designkernel::SectionTorsionData(*apart));
  ASSERT_EQ(apart->ThinWalledError, 12);
  EXPECT_TRUE(SectionUnsuitable(*apart, *apart));

  struct Case {
    std::uint8_t kind;
    std::int16_t code;
    bool unsuitable;
  };
  // The low byte of the code decides: 14 + 256 * 3 = 782 passes as 14, while 256 * 2 + 21 = 533 is
  // refused as 21. Codes 13 and 16 lie just outside the accepted pair, and for section kind 5 the
  // code is not considered at all.
  const Case cases[] = {
      {fs::kSectionFree, 0, false},           {fs::kSectionFree, 14, false},
      {fs::kSectionFree, 14 + 256 * 3, false}, {fs::kSectionFree, 15, false},
      {fs::kSectionFree, 13, true},           {fs::kSectionFree, 16, true},
      {fs::kSectionFree, 256 * 2 + 21, true}, {5, 12, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << int(c.kind) << ", code " << c.code);
    // The kind and code are set by hand on the same two angles, so nothing else changes from row
    // to row.
    apart->Kind = c.kind;
    apart->ThinWalledError = c.code;
    EXPECT_EQ(SectionUnsuitable(*apart, *apart), c.unsuitable);
  }
  // One profile is taken whatever its shape code.
  auto single = designkernel::testing::FixtureSection({{.shape = 'D', .h = 50}});
  single->ThinWalledError = 11;
  EXPECT_FALSE(SectionUnsuitable(*single, *single));
}

}  // namespace
}  // namespace jointdes

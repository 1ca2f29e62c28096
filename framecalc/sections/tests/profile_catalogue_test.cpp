/*
 * Pins down the catalogue layer from the raw record bytes up to finished profiles. Records are
 * encoded and decoded at fixed offsets, written to and read from files in a temporary directory,
 * looked up by name, and turned into profiles by shape and kind. The same record type also travels
 * the other way: properties are computed into it from bare dimensions, and reading it back must
 * give the same geometry. Units matter throughout, because centroid distances are in centimetres
 * in a record and in millimetres in a profile.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/profile_shapes.h"
#include "platform/core/binary_stream.h"
#include "platform/core/file_stream.h"
#include "platform/core/real48.h"
#include "platform/testing/temp_dir.h"

namespace framecalc::sections {
namespace {

// Copies six bytes and decodes them as one Real48. Nothing checks the offset, so it must leave six
// bytes to read: 146 is the largest that fits a 152-byte record.
double RealAt(const KatRecordBytes& bytes, std::size_t offset) {
  platform::Real48Bytes r;
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), 6, r.begin());
  return platform::Real48ToDouble(r);
}

TEST(ProfileCatalogue, RecordLayoutByColumn) {
  KatRecord r;
  r.Name = "HEB 200";
  r.h = 200;
  r.s = 200;
  r.g = 9;
  r.t = 15;
  r.r = 18;
  r.r1 = 0;
  r.ex = 1.5;
  r.ey = 2.5;
  r.F = 78.1;
  r.Jx = 5696;
  r.Jy = 2003;
  r.Dxy = -3;
  r.c = 7;
  r.i1 = 5.07;
  r.ho = 11;
  r.a = 12;
  r.e = 13;
  r.Kat116 = 116;
  r.Kat122 = 122;
  r.Kat128 = 128;
  r.Kat134 = 134;
  r.Pole2 = 140;
  r.Reserved = 146;
  const KatRecordBytes bytes = EncodeKatRecord(r);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 14), "HEB 200       ");  // blank-padded, no length
  // The reals start right after the 14-byte name and follow each other in steps of six: 23 columns
  // give 14 + 23·6 = 152 bytes. Moving or inserting a field shifts the columns after it and breaks
  // existing catalogue files.
  const std::pair<std::size_t, double> columns[] = {
      {14, 200}, {20, 200}, {26, 9}, {32, 15}, {38, 18}, {44, 0}, {50, 1.5}, {56, 2.5},
      {62, 78.1}, {68, 5696}, {74, 2003}, {80, -3}, {86, 7}, {92, 5.07}, {98, 11}, {104, 12},
      {110, 13}, {116, 116}, {122, 122}, {128, 128}, {134, 134}, {140, 140}, {146, 146}};
  // A Real48 has a shorter mantissa than a double, so values such as 78.1 come back slightly off
  // and need a tolerance; exact comparison would fail.
  for (auto [offset, value] : columns) EXPECT_NEAR(RealAt(bytes, offset), value, 1e-9) << offset;

  const KatRecord back = DecodeKatRecord(bytes);
  EXPECT_EQ(back.Name, "HEB 200       ");
  EXPECT_NEAR(back.Jx, 5696, 1e-9);
  EXPECT_NEAR(back.Reserved, 146, 1e-9);
}

TEST(ProfileCatalogue, BaseFillingKeepsBlanksAndConvertsCentimetres) {
  KatRecord r;
  r.Name = "L 100x100x10";
  r.h = 100;
  r.s = 100;
  r.g = 10;
  r.t = 10;
  r.r = 12;
  r.ex = 2.82;
  r.ey = 2.83;
  r.F = 19.2;
  r.e = 4.5;
  r.Pole2 = 19.0;
  auto p = NewProfil('K');  // the base filling alone
  p->FRodzaj = kColdFormed;
  p->Fx = 10;
  // A leftover value that the filling has to clear: the record has no column for it, and Fvx is
  // expected to be 0 afterwards.
  p->Fvx = 99;
  p->SetFromCatalog(EncodeKatRecord(r));
  EXPECT_EQ(p->FNazwa, "L 100x100x10  ");
  EXPECT_EQ(p->FNazwa.size(), 14u);
  // Centroid distances and e are multiplied by ten on the way in (2.82 cm becomes 28.2 mm), while
  // Pole2 is taken over unscaled.
  EXPECT_NEAR(p->Fex, 28.2, 1e-9);
  EXPECT_NEAR(p->Fey, 28.3, 1e-9);
  EXPECT_NEAR(p->Fe, 45, 1e-9);
  EXPECT_NEAR(p->FPole2, 19.0, 1e-9);
  EXPECT_EQ(p->Fvx, 0);
  EXPECT_EQ(p->FRodzaj, kColdFormed);  // kind and placement untouched
  EXPECT_EQ(p->Fx, 10);
}

TEST(ProfileCatalogue, ShapeRulesOfTheFlanges) {
  struct Case {
    char letter;
    KatRecord r;
    double vx, vy, t;
  };
  // Sets the six dimensions the flange rules work from; the remaining columns keep the record's
  // defaults.
  auto rec = [](double h, double s, double g, double t, double r, double r1) {
    KatRecord k;
    k.h = h;
    k.s = s;
    k.g = g;
    k.t = t;
    k.r = r;
    k.r1 = r1;
    return k;
  };
  const Case cases[] = {
      // parallel flanges: the fillet triangle 0.655·r cut to 0.1; t rounded
      {'I', rec(300, 150, 7.1, 10.74, 21, 0), 13.7, 13.7, 10.7},
      {'I', rec(300, 150, 7.1, 10.75, 20, 0), 13.1, 13.1, 10.8},
      // tapered flanges: 14 % slope, tip thickness
      {'I', rec(200, 100, 6, 9.5, 8, 4.1), 47.0, 6.5, 6.0},
      {'T', rec(100, 100, 11, 11, 11, 5.5), 44.5, 6.2, 7.5},
      {'T', rec(60, 60, 7, 7, 7, 0), 4.5, 4.5, 7.0},
      // channels: 8 % up to a height of 300, 5 % above
      {'U', rec(300, 100, 12, 16, 16, 8), 88, 7.0, 12},
      {'U', rec(300.1, 100, 12, 16, 16, 8), 88, 4.4, 13.8},
      {'L', rec(100, 100, 10, 10, 12, 6), 7.9, 7.9, 10},
      {'Z', rec(160, 70, 7, 9.5, 9.5, 5), 6.2, 6.2, 9.5},
      {'H', rec(100, 100, 5, 5, 7.5, 0), 0.655 * 7.5, 0.655 * 7.5, 5},
      {'R', rec(100, 0, 5, 0, 0, 0), 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.letter << " h=" << c.r.h);
    auto p = ProfileFromCatalogue(c.letter, kRolled, c.r);
    EXPECT_NEAR(p->Fvx, c.vx, 1e-9);
    EXPECT_NEAR(p->Fvy, c.vy, 1e-9);
    EXPECT_NEAR(p->Ft, c.t, 1e-9);
  }
  // "I" and "S" make both flanges alike.
  auto i = ProfileFromCatalogue('I', kRolled, rec(200, 100, 6, 9.5, 8, 4.1));
  EXPECT_EQ(i->Fs2, 100);
  EXPECT_NEAR(i->Ft2, 6.0, 1e-9);
  auto s = ProfileFromCatalogue('S', kRolled, rec(500, 200, 8, 12, 0, 0));
  EXPECT_EQ(s->Fs2, 200);
  EXPECT_EQ(s->Ft2, 12);
}

TEST(ProfileCatalogue, ColdFormedZedMeasuresItsCentroidElsewhere) {
  KatRecord r;
  r.h = 200;
  r.s = 70;
  r.g = 2;
  r.r = 3;
  r.r1 = 60;
  r.ex = 3.0;
  r.ey = 8.0;
  auto rolled = ProfileFromCatalogue('Z', kRolled, r);
  EXPECT_NEAR(rolled->Fex, 30, 1e-9);
  EXPECT_NEAR(rolled->Fey, 80, 1e-9);
  auto cold = ProfileFromCatalogue('Z', kColdFormed, r);
  // The cold-formed record measures ex from the end of the upper flange, whose width is in r1, and
  // ey from the edge at h/2. So Fex = 10·ex − r1 + g/2 = −29 and Fey = h/2 − 10·ey = 20, against
  // 30 and 80 for the rolled zed.
  EXPECT_NEAR(cold->Fex, 30 - 60 + 1, 1e-9);
  EXPECT_NEAR(cold->Fey, 100 - 80, 1e-9);
}

TEST(ProfileCatalogue, FilesNamesAndPreselection) {
  platform::testing::TempDir dir;
  // The file name is the shape letter, then the variant, then ".kat"; an empty variant leaves the
  // letter alone.
  EXPECT_EQ(CatalogueFilePath(dir.Path(), 'I', "ap"), dir.Path() / "Iap.kat");
  EXPECT_EQ(CatalogueFilePath(dir.Path(), 'U', "~").filename(), "U~.kat");
  EXPECT_EQ(CatalogueFilePath(dir.Path(), 'L', "").filename(), "L.kat");

  std::vector<KatRecord> records(3);
  records[0].Name = "IPE 80";
  records[1].Name = "IPE 100";
  records[2].Name = " IPE 120\t";
  records[1].h = 100;
  const auto path = CatalogueFilePath(dir.Path(), 'I', "");
  WriteCatalogueFile(path, std::span<const KatRecord>(records));
  EXPECT_EQ(std::filesystem::file_size(path), 3 * 152u);

  const std::vector<KatRecordBytes> read = ReadCatalogueFile(path);
  ASSERT_EQ(read.size(), 3u);
  // Names come back with their padding to 14 characters, whereas the search below trims both sides
  // before comparing.
  EXPECT_EQ(CatalogueName(read[1]), "IPE 100       ");
  EXPECT_EQ(DecodeKatRecord(read[1]).h, 100);
  // The result is a zero-based index into the records read, and −1 when no name matches in full; a
  // mere prefix such as "IPE 10" does not count.
  EXPECT_EQ(FindCatalogueEntry(read, "IPE 100"), 1);
  EXPECT_EQ(FindCatalogueEntry(read, "  IPE 100   "), 1);
  EXPECT_EQ(FindCatalogueEntry(read, "IPE 120"), 2);  // control characters trimmed too
  EXPECT_EQ(FindCatalogueEntry(read, "ipe 100"), -1);  // case counts
  EXPECT_EQ(FindCatalogueEntry(read, "IPE 10"), -1);

  // A part record at the end is not a record.
  platform::Bytes bytes = platform::ReadFileBytes(path);
  // The file grows from 456 to 556 bytes, which holds three whole records and a rest of 100 bytes
  // that must be dropped without an error.
  bytes.resize(bytes.size() + 100);
  platform::WriteFileBytes(path, bytes);
  EXPECT_EQ(ReadCatalogueFile(path).size(), 3u);

  // A catalogue that does not exist is reported by an exception, not by an empty list.
  EXPECT_THROW(ReadCatalogueFile(dir.Path() / "Q.kat"), platform::StreamError);
}

TEST(ProfileCatalogue, VariantOpenedForAProfile) {
  auto p = NewProfil('I');
  EXPECT_EQ(ProfileCatalogueVariant(*p), "");
  // Values within the kernel's zero are no opening.
  p->Fa = 1e-6;
  p->Fho = 1e-5;
  EXPECT_EQ(ProfileCatalogueVariant(*p), "");
  p->Fa = p->Fho = 0;
  p->FRodzaj = kColdFormed;
  EXPECT_EQ(ProfileCatalogueVariant(*p), "~");
  // An opening outranks the kind: the profile is still cold-formed, yet the variant changes from
  // "~" to "a". Adding Fho then gives "ap", as in the file name "Iap.kat".
  p->Fa = 5;
  EXPECT_EQ(ProfileCatalogueVariant(*p), "a");
  p->Fho = 100;
  EXPECT_EQ(ProfileCatalogueVariant(*p), "ap");
}

TEST(ProfileCatalogue, CompletingRecordsForTheGenerator) {
  // An equal angle by the formulas: centroid from the heel, in cm.
  KatRecord angle;
  angle.Name = "L 100x100x10";
  angle.h = 100;
  angle.s = 100;
  angle.g = 10;
  angle.t = 10;
  angle.r = 12;
  // Fills the computed columns in place from the dimensions already in the record; the result says
  // whether that was possible.
  ASSERT_TRUE(CompleteKatRecord('L', kRolled, angle));
  // Near the printed 19.2 cm², 177 cm⁴, 2.82 cm, 1.95 cm: the formulas keep
  // the toes square.
  EXPECT_NEAR(angle.F, 19.2, 0.15);
  EXPECT_NEAR(angle.Jx, 177, 177 * 0.025);
  EXPECT_NEAR(angle.ex, 2.82, 0.03);
  // Equal legs make the angle symmetric about its diagonal, so both centroid distances must agree
  // almost to the last digit.
  EXPECT_NEAR(angle.ey, angle.ex, 1e-12);
  EXPECT_LT(angle.Dxy, 0);
  EXPECT_NEAR(angle.i1, 1.95, 0.03);
  EXPECT_DOUBLE_EQ(angle.Pole2, angle.F);

  // Read back, the record gives the same profile geometry.
  auto p = ProfileFromCatalogue('L', kRolled, angle);
  EXPECT_NEAR(p->Fex, angle.ex * 10, 1e-9);

  // Cold-formed shapes by their outline; the cold-formed zed in its
  // catalogue's own centroid convention, which reading undoes.
  KatRecord zed;
  zed.h = 200;
  zed.s = 70;
  zed.g = 2;
  zed.r = 3;
  zed.r1 = 60;
  zed.c = 20;
  ASSERT_TRUE(CompleteKatRecord('Z', kColdFormed, zed, PropertySource::Outline));
  auto z = ProfileFromCatalogue('Z', kColdFormed, zed);
  const OutlineProperties o = ComputeOutlineProperties(*z);
  // Tests the round trip of the convention: with r1 = 60, g = 2 and h = 200 the record has to hold
  // ex = (cx + 59)/10 and ey = (100 − cy)/10 for reading to land on the outline's centroid again.
  EXPECT_NEAR(z->Fex, o.cx, 1e-6);
  EXPECT_NEAR(z->Fey, o.cy, 1e-6);
  EXPECT_NEAR(zed.F, o.F, 1e-9);

  KatRecord hat;
  hat.h = 40;
  hat.s = 60;
  hat.c = 20;
  hat.g = 1.5;
  hat.r = 2;
  ASSERT_TRUE(CompleteKatRecord('K', kColdFormed, hat, PropertySource::Outline));
  EXPECT_GT(hat.F, 0);
  // There are no closed formulas for the hat, so asking for them fails where the outline
  // succeeded.
  EXPECT_FALSE(CompleteKatRecord('K', kColdFormed, hat, PropertySource::Formulas));

  // Starts from the completed angle so that its F is known: a refused record must keep the values
  // it had.
  KatRecord broken = angle;
  broken.g = 150;  // wider than the leg
  EXPECT_FALSE(CompleteKatRecord('L', kRolled, broken));
  EXPECT_EQ(broken.F, angle.F);
}

TEST(ProfileCatalogue, BuildingUserDefinedProfiles) {
  auto p = BuildProfile('B', kUserDefined, {.h = 200, .s = 100});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->FKsztalt, 'B');
  EXPECT_EQ(p->FNazwa, "200x100");
  // For this rectangle the value is h³·s/12 = 200³·100/12 mm⁴, which is 6666.67 cm⁴.
  EXPECT_NEAR(p->FJt, 6666.67, 0.005);
  // A wall of 60 is more than the radius of 50, so no tube is built and the result is null.
  EXPECT_EQ(BuildProfile('R', kUserDefined, {.h = 100, .g = 60}), nullptr);
  // The last argument switches the name to centimetres with a decimal comma; the stored dimensions
  // stay in millimetres. The name stops at 14 characters, so the web's 0.7 no longer appears. With
  // no t2 given, the second flange takes over t = 11.
  auto cm = BuildProfile('I', kUserDefined, {.h = 300, .s = 150, .g = 7, .t = 11, .s2 = 120}, false);
  ASSERT_NE(cm, nullptr);
  EXPECT_EQ(cm->FNazwa, "30,0x15,0x1,1x");
  EXPECT_EQ(cm->Fs2, 120);
  EXPECT_EQ(cm->Ft2, 11);
}

// A corrugated web keeps its thickness in the name as long as the name
// fits; other dimensions are rounded as before.
TEST(ProfileCatalogue, CorrugatedGirderNamesKeepTheWebsThickness) {
  struct Case {
    double h, g;
    bool millimetres;
    const char* name;
  };
  // The limit is 14 characters: "520x200x10x2,5" just fits, while "1530x200x10x2,5" would need 15
  // and falls back to the rounded 3.
  const Case cases[] = {
      {520, 2.5, true, "520x200x10x2,5"},  {520, 2, true, "520x200x10x2"},
      {1530, 2.5, true, "1530x200x10x3"},  // no room: rounded
      {520, 2.5, false, "52,0x20,0x1,0x"}, {520, 3, false, "52,0x20,0x1,0x"},
  };
  for (const Case& c : cases) {
    auto p = BuildProfile('S', kUserDefined, {.h = c.h, .s = 200, .g = c.g, .t = 10}, c.millimetres);
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_EQ(p->FNazwa, c.name);
  }
}

}  // namespace
}  // namespace framecalc::sections

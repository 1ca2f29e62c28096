// The material records and the library file "Mater32.lib" in every version
// the reader accepts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

#include "framecalc/sections/tests/material_test_support.h"
#include "platform/core/file_stream.h"

namespace framecalc::sections::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr std::uint32_t kDefault = kDefaultMaterialColor;

// The record a material writes for itself, kind byte first. Comparing two such records compares
// all the stored fields at once, whatever the class.
platform::Bytes RecordBytes(const TMaterial& m) {
  platform::BufferWriter w;
  m.WriteToStream(w);
  return w.Take();
}

// Offsets count from the kind byte, so the first double of the common part, FE, is at 36.
double DoubleAt(const platform::Bytes& b, std::size_t offset) {
  platform::BufferReader r(std::span<const std::uint8_t>(b).subspan(offset));
  return r.F64();
}

// One material of every kind, every field set to a value of its own.
std::vector<std::unique_ptr<TMaterial>> OneOfEachKind() {
  std::vector<std::unique_ptr<TMaterial>> all;
  double v = 1.25;
  // Each call gives a new value, 2.75 first, then 4.25 and so on, and the count runs on from kind
  // to kind. No two of these doubles agree, so a value read into the wrong field shows up when the
  // record is written again.
  const auto next = [&v] { return v += 1.5; };
  for (std::uint8_t kind = 0; kind < kMaterialKindCount; ++kind) {
    auto m = CreateMaterial(kind);
    m->FNumer = static_cast<std::uint16_t>(100 + kind);
    m->FIDMater16 = static_cast<std::uint16_t>(200 + kind);
    // The name has letters outside ASCII, so the conversion to the record's one-byte characters
    // and back is exercised too.
    m->FNazwa = "Świerk żółty " + std::to_string(kind);
    for (double* f : {&m->FE, &m->FRo, &m->FAlfaT, &m->FGestosc, &m->FG, &m->FNi}) *f = next();
    // The class is found by trying one cast after another. A material that matches none of them
    // keeps just the common values set above.
    if (auto* s = dynamic_cast<TStalMat*>(m.get())) {
      for (double& f : s->FFd) f = next();
      for (double& f : s->FRe) f = next();
      s->FRm = next();
    } else if (auto* b = dynamic_cast<TBetonMat*>(m.get())) {
      b->FKlasa = "B37";
      for (double* f : {&b->FFcCube, &b->FFck, &b->FFctk, &b->FFctm}) *f = next();
    } else if (auto* z = dynamic_cast<TStalZbrMat*>(m.get())) {
      z->FKlasa = "A-IIIN";
      z->FGatunek = "RB500W";
      // The diameters take one byte each in the record, so they get small whole numbers instead of
      // values from next().
      z->FFiMin = 6;
      z->FFiMax = 40;
      for (double* f : {&z->FFyk, &z->FFyd, &z->FFtk}) *f = next();
    } else if (auto* d = dynamic_cast<TDrewnoMat*>(m.get())) {
      d->FKlasa = "GL24h";
      for (double* f : {&d->FFmk, &d->FFt0k, &d->FFt90k, &d->FFc0k, &d->FFc90k, &d->FFvk, &d->FE005, &d->FE90Mean,
                        &d->FRoK}) {
        *f = next();
      }
    } else if (auto* b84 = dynamic_cast<TBeton84Mat*>(m.get())) {
      b84->FKlasa = "B12,5";
      for (double* f : {&b84->FRbk, &b84->FRbzk, &b84->FRb, &b84->FRbz, &b84->FRbb, &b84->FRbbz}) *f = next();
    } else if (auto* z84 = dynamic_cast<TStalZbr84Mat*>(m.get())) {
      z84->FKlasa = "A-II";
      z84->FGatunek = "18G2-b";
      z84->FDMin = 8;
      z84->FDMax = 32;
      z84->FRak = next();
      z84->FRa = next();
    } else if (auto* d81 = dynamic_cast<TDrewno81Mat*>(m.get())) {
      d81->FKlasa = "K27";
      d81->FGatunek = "Jodła";
      // These 19 doubles, the reserved one included, fill the last 152 bytes of the 268-byte
      // record.
      for (double* f : {&d81->FRdm, &d81->FRdt, &d81->FRdt90, &d81->FRdc, &d81->FRdc90, &d81->FReserved81,
                        &d81->FRdv, &d81->FRdv90, &d81->FEm, &d81->FEm90, &d81->FGm, &d81->FRkm, &d81->FRkt,
                        &d81->FRkt90, &d81->FRkc, &d81->FRkc90, &d81->FRkv, &d81->FRkv90, &d81->FEk}) {
        *f = next();
      }
    }
    all.push_back(std::move(m));
  }
  return all;
}

// Numbers from kMaterialKindCount on must give a material of kind 0 instead of failing.
TEST(MaterialRecord, EachKindHasItsClassAndAnEmptyStart) {
  for (std::uint8_t kind = 0; kind < 10; ++kind) {
    const auto m = CreateMaterial(kind);
    EXPECT_EQ(m->FRodzaj, kind < kMaterialKindCount ? kind : 0) << int(kind);
    EXPECT_EQ(m->FNumer, 0);
    EXPECT_EQ(m->FE, 0);
    EXPECT_TRUE(m->FNazwa.empty());
  }
  // A fresh 1981 timber is not wholly blank: FGatunek starts as "Sosna". The record expected after
  // a change to that kind in the next test therefore holds this text too.
  EXPECT_EQ(TDrewno81Mat().FGatunek, "Sosna");
  EXPECT_TRUE(TStalZbr84Mat().FGatunek.empty());
}

// A kind change keeps the material and its common values; the record it
// writes then is that of an empty material of the new kind with those values.
TEST(MaterialRecord, KindChangeInPlaceWritesTheNewKindsRecord) {
  // Every source kind is tried against every target. A target of kMaterialKindCount or above must
  // act as a change to kRodzajNieokreslony.
  for (const auto& from : OneOfEachKind()) {
    for (std::uint8_t to = 0; to < 9; ++to) {
      const std::uint8_t kind = to < kMaterialKindCount ? to : kRodzajNieokreslony;
      const std::unique_ptr<TMaterial> m = from->Clone();
      const TMaterial* before = m.get();
      m->ChangeKind(to);
      // Profiles and sections point to their material by address, so the change has to happen
      // inside the same object.
      ASSERT_EQ(m.get(), before);
      EXPECT_EQ(m->FRodzaj, kind);
      const std::unique_ptr<TMaterial> fresh = CreateMaterial(kind);
      if (kind == from->FRodzaj) {
        // The same kind changes nothing.
        EXPECT_EQ(RecordBytes(*m), RecordBytes(*from)) << int(from->FRodzaj) << " " << int(to);
        // The comparison with a fresh material below would fail here, because the class values are
        // kept.
        continue;
      }
      // Just these nine common values are carried over; the class values must be as CreateMaterial
      // leaves them for the new kind.
      fresh->FNumer = from->FNumer;
      fresh->FIDMater16 = from->FIDMater16;
      fresh->FNazwa = from->FNazwa;
      fresh->FE = from->FE;
      fresh->FRo = from->FRo;
      fresh->FAlfaT = from->FAlfaT;
      fresh->FGestosc = from->FGestosc;
      fresh->FG = from->FG;
      fresh->FNi = from->FNi;
      const platform::Bytes bytes = RecordBytes(*m);
      // MaterialRecordSize does not count the kind byte, hence the added 1.
      EXPECT_EQ(bytes.size(), 1 + MaterialRecordSize(kind, kMaterialFileVersion));
      EXPECT_EQ(bytes, RecordBytes(*fresh)) << int(from->FRodzaj) << " -> " << int(to);
    }
  }
}

// Lengths and a field at a known offset of each kind's record.
TEST(MaterialRecord, LayoutIsByteExact) {
  struct Case {
    std::uint8_t kind;
    std::size_t length;
    std::size_t offset;                   // of the last double
    std::function<void(TMaterial&)> set;  // sets that double to 7.5
  };
  // The common part is 84 bytes: kind 1, number and ID 4, name 31, six doubles 48. Kind 1 adds
  // nine doubles, 72 bytes, which makes 156; kind 2 adds an 11-byte class and four doubles, 43
  // bytes, which makes 127. Each record ends with a double, so the offset is the length less 8.
  const std::vector<Case> cases = {
      {0, 84, 76, [](TMaterial& m) { m.FNi = 7.5; }},
      {1, 156, 148, [](TMaterial& m) { static_cast<TStalMat&>(m).FRm = 7.5; }},
      {2, 127, 119, [](TMaterial& m) { static_cast<TBetonMat&>(m).FFctm = 7.5; }},
      {3, 142, 134, [](TMaterial& m) { static_cast<TStalZbrMat&>(m).FFtk = 7.5; }},
      {4, 167, 159, [](TMaterial& m) { static_cast<TDrewnoMat&>(m).FRoK = 7.5; }},
      {5, 143, 135, [](TMaterial& m) { static_cast<TBeton84Mat&>(m).FRbbz = 7.5; }},
      {6, 134, 126, [](TMaterial& m) { static_cast<TStalZbr84Mat&>(m).FRa = 7.5; }},
      {7, 268, 260, [](TMaterial& m) { static_cast<TDrewno81Mat&>(m).FEk = 7.5; }},
  };
  for (const Case& c : cases) {
    auto m = CreateMaterial(c.kind);
    // The two halves of each number differ, so the checks below can tell that the low byte is
    // stored first.
    m->FNumer = 0x1234;
    m->FIDMater16 = 0xBEEF;
    m->FNazwa = "Łata";
    m->FE = 210000;
    c.set(*m);
    const platform::Bytes b = RecordBytes(*m);
    ASSERT_EQ(b.size(), c.length) << int(c.kind);
    EXPECT_EQ(MaterialRecordSize(c.kind, 103) + 1, c.length);
    EXPECT_EQ(b[0], c.kind);
    EXPECT_EQ(b[1], 0x34);
    EXPECT_EQ(b[2], 0x12);
    EXPECT_EQ(b[3], 0xEF);
    EXPECT_EQ(b[4], 0xBE);
    // The name is a length byte followed by its characters; the first letter takes the single byte
    // 0xA3, not the two bytes it has in UTF-8.
    EXPECT_THAT(std::vector<std::uint8_t>(b.begin() + 5, b.begin() + 10), ElementsAre(4, 0xA3, 'a', 't', 'a'));
    EXPECT_EQ(b[10], 0);  // bytes past the name's length are zero
    EXPECT_EQ(DoubleAt(b, 36), 210000);
    EXPECT_EQ(DoubleAt(b, c.offset), 7.5) << int(c.kind);
  }
  // The class and the bar diameters of the reinforcing steels sit between the strings and the values.
  TStalZbrMat z;
  z.FKlasa = "A-II";
  z.FGatunek = "18G2-b";
  z.FFiMin = 6;
  z.FFiMax = 32;
  const platform::Bytes b = RecordBytes(z);
  // The class field starts right behind the common part at 84 and takes 11 bytes, so the next
  // string starts at 95. That one takes 21 bytes, which puts the two diameters at 116 and 117.
  EXPECT_EQ(b[84], 4);
  EXPECT_EQ(b[95], 6);
  EXPECT_EQ(b[116], 6);
  EXPECT_EQ(b[117], 32);
}

// Saves a list, reads it back and saves it again. The records must agree one by one, and the
// second file must equal the first byte for byte.
TEST_F(MaterialTest, Version103RoundTripsEveryFieldAndByte) {
  TMaterialList list;
  for (auto& m : OneOfEachKind()) list.Add(std::move(m));
  list.NextNumber = 321;
  for (std::size_t k = 0; k < 8; ++k) MaterialColors()[k] = 0x00102030u + static_cast<std::uint32_t>(k);
  const MaterialColorTable colors = MaterialColors();
  ASSERT_TRUE(list.SaveToFile(Path("Mater32.lib")));
  const platform::Bytes written = platform::ReadFileBytes(Path("Mater32.lib"));

  // The colours live outside the list in a process-wide table. Without this overwriting, the
  // comparison below would pass even if the reader took no colours from the file.
  MaterialColors().fill(kDefault);
  const TMaterialList read = TMaterialList::CreateFromFile(Path("Mater32.lib"));
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(MaterialFileVersion(), 103);
  EXPECT_EQ(read.NextNumber, 321);
  EXPECT_EQ(MaterialColors(), colors);
  ASSERT_EQ(read.Count(), list.Count());
  for (int i = 0; i < list.Count(); ++i) {
    // The class is checked along with the bytes; the static_cast further down relies on it.
    EXPECT_EQ(typeid(*read.GetMaterial(i)), typeid(*list.GetMaterial(i)));
    EXPECT_EQ(RecordBytes(*read.GetMaterial(i)), RecordBytes(*list.GetMaterial(i))) << i;
  }
  EXPECT_EQ(read.GetMaterial(7)->FNazwa, "Świerk żółty 7");
  EXPECT_EQ(static_cast<TDrewno81Mat*>(read.GetMaterial(7))->FGatunek, "Jodła");

  ASSERT_TRUE(read.SaveToFile(Path("again.lib")));
  EXPECT_EQ(platform::ReadFileBytes(Path("again.lib")), written);
  // Header, records, 32 colour bytes.
  std::size_t records = 0;
  for (int i = 0; i < list.Count(); ++i) records += RecordBytes(*list.GetMaterial(i)).size();
  // The 12 header bytes hold the version, the next number and the record count; the 32 at the end
  // are eight colours of four bytes.
  EXPECT_EQ(written.size(), 12 + records + 32);
  EXPECT_EQ(written[0], 103);
}

// Version 100: kind byte 4 is a 1981 timber with the short class field, and
// kind 7 takes the colour of kind 4.
TEST_F(MaterialTest, Version100Kind4BecomesA1981Timber) {
  platform::BufferWriter w;
  // The arguments after the writer are the version, the next free material number and the number
  // of records that follow.
  LibraryHeader(w, 100, 10, 2);
  CommonRecord(w, 4, 3, "Sosna K27", 9000);
  // The second argument counts characters without the length byte, so 4 makes a field of five
  // bytes.
  w.ShortString("K27", 4);
  w.ShortString("Sosna", 20);
  // Nineteen doubles from 100 to 118: FRdm has to receive the first and FEk the last, which shows
  // that none was skipped between them.
  for (int i = 0; i < 19; ++i) w.F64(100 + i);
  CommonRecord(w, 1, 4, "St3S");
  for (int i = 0; i < 9; ++i) w.F64(215 + i);
  for (std::uint32_t c = 0; c < 8; ++c) w.U32(0x00A00000u + c);

  const TMaterialList list = ReadLibrary(w.Take());
  EXPECT_TRUE(shown_.empty());
  ASSERT_EQ(list.Count(), 2);
  const auto* d = dynamic_cast<const TDrewno81Mat*>(list.GetMaterial(0));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->FRodzaj, kRodzajDrewno81);
  EXPECT_EQ(d->FNumer, 3);
  EXPECT_EQ(d->FE, 9000);
  EXPECT_EQ(d->FKlasa, "K27");
  EXPECT_EQ(d->FGatunek, "Sosna");
  EXPECT_EQ(d->FRdm, 100);
  EXPECT_EQ(d->FEk, 118);
  const auto* s = dynamic_cast<const TStalMat*>(list.GetMaterial(1));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->FFd[0], 215);
  EXPECT_EQ(s->FRm, 223);
  EXPECT_EQ(MaterialColors()[4], 0x00A00004u);
  // The file's own entry 7, 0x00A00007, gives way to that of kind 4, while entry 6 shows that its
  // neighbour is left as read.
  EXPECT_EQ(MaterialColors()[7], 0x00A00004u);
  EXPECT_EQ(MaterialColors()[6], 0x00A00006u);
}

// Version 101: timber has no characteristic density (it takes the density)
// and the class fields are short.
TEST_F(MaterialTest, Version101TimberTakesTheDensity) {
  platform::BufferWriter w;
  LibraryHeader(w, 101, 10, 2);
  CommonRecord(w, 4, 3, "C24", 11000);  // density (fourth value) 11003
  w.ShortString("C24", 4);
  // Eight doubles, one fewer than in the current record: 24 to 31, the last going to FE90Mean. If
  // the reader took a ninth, it would eat into the concrete record that follows.
  for (int i = 0; i < 8; ++i) w.F64(24 + i);
  CommonRecord(w, 2, 4, "B25");
  w.ShortString("B25", 5);
  for (int i = 0; i < 4; ++i) w.F64(25 + i);
  const TMaterialList list = ReadLibrary(w.Take());
  EXPECT_TRUE(shown_.empty());
  ASSERT_EQ(list.Count(), 2);
  const auto* d = dynamic_cast<const TDrewnoMat*>(list.GetMaterial(0));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->FRodzaj, kRodzajDrewno);
  EXPECT_EQ(d->FKlasa, "C24");
  EXPECT_EQ(d->FE90Mean, 31);
  EXPECT_EQ(d->FGestosc, 11003);
  EXPECT_EQ(d->FRoK, 11003);
  const auto* b = dynamic_cast<const TBetonMat*>(list.GetMaterial(1));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->FKlasa, "B25");
  EXPECT_EQ(b->FFcCube, 25);
  EXPECT_EQ(b->FFctm, 28);
  // Written back in the current layout.
  EXPECT_EQ(RecordBytes(*list.GetMaterial(0)).size(), 167u);
  EXPECT_EQ(RecordBytes(*list.GetMaterial(1)).size(), 127u);
}

// Version 102: the class fields of kinds 2-7 are 6, 7, 5, 6, 7 and 5 bytes.
TEST_F(MaterialTest, Version102ReadsTheShortClassFields) {
  platform::BufferWriter w;
  // The records stand back to back without separators, so a class field read with the wrong length
  // would shift everything behind it. The checks on the last values of the kinds, such as FFctm 23
  // or FEk 18, would then fail.
  LibraryHeader(w, 102, 10, 6);
  CommonRecord(w, 2, 1, "B20");
  w.ShortString("B20", 5);
  for (int i = 0; i < 4; ++i) w.F64(20 + i);
  CommonRecord(w, 3, 2, "A-IIIN");
  w.ShortString("A-IIIN", 6);
  w.ShortString("RB500W", 20);
  w.U8(6);
  w.U8(40);
  for (int i = 0; i < 3; ++i) w.F64(500 + i);
  CommonRecord(w, 4, 3, "D70");
  w.ShortString("D70", 4);
  for (int i = 0; i < 9; ++i) w.F64(70 + i);
  CommonRecord(w, 5, 4, "B17,5");
  w.ShortString("B17,5", 5);
  for (int i = 0; i < 6; ++i) w.F64(13 + i);
  CommonRecord(w, 6, 5, "A-III");
  w.ShortString("A-III", 6);
  w.ShortString("34GS", 20);
  w.U8(6);
  w.U8(32);
  w.F64(410);
  w.F64(350);
  CommonRecord(w, 7, 6, "Modrzew K33");
  w.ShortString("K33", 4);
  w.ShortString("Modrzew", 20);
  for (int i = 0; i < 19; ++i) w.F64(i);
  const TMaterialList list = ReadLibrary(w.Take());
  EXPECT_TRUE(shown_.empty());
  ASSERT_EQ(list.Count(), 6);
  // A cast to a reference throws std::bad_cast when the class is wrong, so no null check is needed
  // here.
  const auto& b = dynamic_cast<const TBetonMat&>(*list.GetMaterial(0));
  EXPECT_EQ(b.FKlasa, "B20");
  EXPECT_EQ(b.FFcCube, 20);
  EXPECT_EQ(b.FFctm, 23);
  const auto& z = dynamic_cast<const TStalZbrMat&>(*list.GetMaterial(1));
  EXPECT_EQ(z.FKlasa, "A-IIIN");
  EXPECT_EQ(z.FGatunek, "RB500W");
  EXPECT_EQ(z.FFiMax, 40);
  EXPECT_EQ(z.FFtk, 502);
  const auto& d = dynamic_cast<const TDrewnoMat&>(*list.GetMaterial(2));
  EXPECT_EQ(d.FKlasa, "D70");
  EXPECT_EQ(d.FRoK, 78);
  const auto& b84 = dynamic_cast<const TBeton84Mat&>(*list.GetMaterial(3));
  EXPECT_EQ(b84.FKlasa, "B17,5");
  EXPECT_EQ(b84.FRbbz, 18);
  const auto& z84 = dynamic_cast<const TStalZbr84Mat&>(*list.GetMaterial(4));
  EXPECT_EQ(z84.FKlasa, "A-III");
  EXPECT_EQ(z84.FDMax, 32);
  EXPECT_EQ(z84.FRa, 350);
  const auto& d81 = dynamic_cast<const TDrewno81Mat&>(*list.GetMaterial(5));
  EXPECT_EQ(d81.FGatunek, "Modrzew");
  EXPECT_EQ(d81.FEk, 18);
  EXPECT_EQ(d81.FRodzaj, kRodzajDrewno81);
}

TEST_F(MaterialTest, UnknownKindByteGivesAPlainMaterial) {
  platform::BufferWriter w;
  LibraryHeader(w, 103, 10, 2);
  // No class has kind 9, so the reader may take the common part and nothing more. The steel record
  // behind it comes out right only if exactly that much was consumed.
  CommonRecord(w, 9, 5, "Aluminium", 70000);
  CommonRecord(w, 1, 6, "St3S");
  for (int i = 0; i < 9; ++i) w.F64(215 + i);
  const TMaterialList list = ReadLibrary(w.Take());
  EXPECT_TRUE(shown_.empty());
  ASSERT_EQ(list.Count(), 2);
  const TMaterial& m = *list.GetMaterial(0);
  EXPECT_EQ(typeid(m), typeid(TMaterial));
  EXPECT_EQ(m.FRodzaj, kRodzajNieokreslony);
  EXPECT_EQ(m.FNazwa, "Aluminium");
  // CommonRecord writes an ID 1000 above the number and six values counting up from the given one,
  // so number 5 and 70000 lead to 1005 and, in FNi, 70005.
  EXPECT_EQ(m.FIDMater16, 1005);
  EXPECT_EQ(m.FE, 70000);
  EXPECT_EQ(m.FNi, 70005);
  EXPECT_EQ(dynamic_cast<const TStalMat&>(*list.GetMaterial(1)).FRm, 223);
}

// The reader overlays as many colour bytes as the file has left, up to 32.
TEST_F(MaterialTest, ColourTableTakesWhatTheFileHolds) {
  struct Case {
    std::size_t bytes;
    MaterialColorTable expected;
  };
  const std::uint32_t x = 0x00112233;
  const std::vector<Case> cases = {
      {0, {kDefault, kDefault, kDefault, kDefault, kDefault, kDefault, kDefault, kDefault}},
      {12, {x, x, x, kDefault, kDefault, kDefault, kDefault, kDefault}},
      {14, {x, x, x, (kDefault & 0xFFFF0000u) | (x & 0xFFFF), kDefault, kDefault, kDefault, kDefault}},
      {32, {x, x, x, x, x, x, x, x}},
      {40, {x, x, x, x, x, x, x, x}},
  };
  for (const Case& c : cases) {
    MaterialColors().fill(kDefault);
    platform::BufferWriter w;
    LibraryHeader(w, 103, 1, 0);
    // Repeats the four bytes of x with the low one first: 33, 22, 11, 00.
    for (std::size_t i = 0; i < c.bytes; ++i) w.U8(static_cast<std::uint8_t>(x >> (8 * (i % 4))));
    ReadLibrary(w.Take());
    EXPECT_EQ(MaterialColors(), c.expected) << c.bytes << " colour bytes";
  }
  EXPECT_TRUE(shown_.empty());
}

// Number 0 in a record stands for no number yet. The next number is 40, so the first material gets
// 40, the second keeps its 7, the third gets 41, and 42 is left for the list and for the file
// saved from it.
TEST_F(MaterialTest, UnnumberedMaterialsGetNumbersFromNextNumber) {
  platform::BufferWriter w;
  LibraryHeader(w, 103, 40, 3);
  CommonRecord(w, 0, 0, "a");
  CommonRecord(w, 0, 7, "b");
  CommonRecord(w, 0, 0, "c");
  TMaterialList list = ReadLibrary(w.Take());
  EXPECT_TRUE(shown_.empty());
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.GetMaterial(0)->FNumer, 40);
  EXPECT_EQ(list.GetMaterial(1)->FNumer, 7);
  EXPECT_EQ(list.GetMaterial(2)->FNumer, 41);
  EXPECT_EQ(list.NextNumber, 42);
  ASSERT_TRUE(list.SaveToFile(Path("saved.lib")));
  platform::FileReader saved(Path("saved.lib"));
  // Passes over the version, which comes before the next number.
  saved.I32();
  EXPECT_EQ(saved.I32(), 42);
}

// Material numbers have 16 bits, so 65535 is the last one to give out. The second material stays
// in the list with number 0 and the error is shown; the numbering must not wrap round.
TEST_F(MaterialTest, NumberingStopsAbove65535) {
  platform::BufferWriter w;
  LibraryHeader(w, 103, 65535, 2);
  CommonRecord(w, 0, 0, "a");
  CommonRecord(w, 0, 0, "b");
  const TMaterialList list = ReadLibrary(w.Take());
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetMaterial(0)->FNumer, 65535);
  EXPECT_EQ(list.GetMaterial(1)->FNumer, 0);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].text, "Błąd podczas czytania materiałów.");
}

// A library whose records are cut short keeps the complete ones and says so;
// the partial record is not taken with zero values.
TEST_F(MaterialTest, RecordsCutShortAreDroppedAndReported) {
  platform::BufferWriter full;
  LibraryHeader(full, 103, 50, 3);
  CommonRecord(full, 1, 0, "St3S", 205000);
  for (int i = 0; i < 9; ++i) full.F64(215);
  CommonRecord(full, 2, 8, "B25", 30000);
  full.ShortString("B25", 10);
  for (int i = 0; i < 4; ++i) full.F64(20);
  // The header announces three records; this position, right behind the second, is the base for
  // the cuts below.
  const std::size_t twoRecords = full.Position();
  CommonRecord(full, 3, 9, "A-I", 200000);
  const platform::Bytes bytes = full.Take();

  struct Case {
    std::size_t length;
    const char* what;
  };
  // The cuts fall directly behind the second record, after the third one's kind byte, inside its
  // 84-byte common part, and behind that part, where the class field of kind 3 would begin.
  for (const Case c : {Case{twoRecords, "no third record"}, Case{twoRecords + 1, "only its kind byte"},
                       Case{twoRecords + 40, "half its common part"}, Case{bytes.size(), "no class part"}}) {
    shown_.clear();
    MaterialColors().fill(kDefault);
    const TMaterialList list = ReadLibrary(platform::Bytes(bytes.begin(), bytes.begin() + c.length));
    ASSERT_EQ(list.Count(), 2) << c.what;
    // The materials that were kept are still numbered after a cut: the first had 0 and takes 50,
    // which leaves 51. A malformed record, in the next test, stops the numbering as well.
    EXPECT_EQ(list.GetMaterial(0)->FNumer, 50) << c.what;
    EXPECT_EQ(list.GetMaterial(1)->FNazwa, "B25");
    EXPECT_EQ(list.NextNumber, 51);
    ASSERT_EQ(shown_.size(), 1u) << c.what;
    EXPECT_EQ(shown_[0].text, "Błąd podczas czytania materiałów.");
    EXPECT_EQ(shown_[0].flags, kernel::kMbOk | kernel::kMbIconError);
    // The remains of the cut record are no colour table.
    EXPECT_EQ(MaterialColors()[0], kDefault) << c.what;
  }
  EXPECT_THAT(Journal(), HasSubstr("Błąd podczas czytania materiałów."));
}

TEST_F(MaterialTest, AMalformedRecordStopsTheReading) {
  platform::BufferWriter w;
  LibraryHeader(w, 103, 50, 2);
  CommonRecord(w, 0, 0, "a");
  // A record written by hand: kind, number and ID, then a name length of 31 for a field of 30
  // characters. The name bytes, six doubles and colours follow in full, so the file is not short
  // and the length byte alone has to raise the error.
  w.U8(0);
  w.U16(0);
  w.U16(0);
  w.U8(31);  // name longer than its field
  w.Zeros(30 + 48);
  w.Zeros(32);
  const TMaterialList list = ReadLibrary(w.Take());
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.GetMaterial(0)->FNumer, 0);  // not numbered after the error
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].text, "Błąd podczas czytania materiałów.");
}

TEST_F(MaterialTest, ALibraryThatCannotBeOpenedGivesAnEmptyList) {
  // The second path does exist, but it is a folder, which must be reported in the same way as a
  // missing file.
  for (const std::filesystem::path& p : {Path("none.lib"), dir_.Path()}) {
    shown_.clear();
    const TMaterialList list = TMaterialList::CreateFromFile(p);
    EXPECT_TRUE(list.Empty());
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].text, "Nie można otworzy pliku " + p.string() + ".");
    EXPECT_EQ(shown_[0].flags, kernel::kMbOk | kernel::kMbIconError);
  }
  EXPECT_THAT(Journal(), HasSubstr("Nie można otworzy pliku"));
}

TEST_F(MaterialTest, SaveReportsAFileItCannotCreate) {
  TMaterialList list;
  list.Add(std::make_unique<TStalMat>());
  // The parent folder does not exist, and the save is expected to fail rather than create it.
  const auto path = Path("no folder") / "Mater32.lib";
  EXPECT_FALSE(list.SaveToFile(path));
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].text, "Nie można utworzyć pliku " + path.string() + ".");
}

// A save that cannot be finished leaves the old library as it was: the
// programs do not start without one.
TEST_F(MaterialTest, AFailedSaveKeepsTheOldLibrary) {
  TMaterialList list;
  list.Add(std::make_unique<TStalMat>());
  const auto path = Path("Mater32.lib");
  ASSERT_TRUE(list.SaveToFile(path));
  const platform::Bytes old = platform::ReadFileBytes(path);
  list.Add(std::make_unique<TBetonMat>());
  // The new library is first written beside the old one, under its name with ".tmp" added. A
  // folder of that name makes the save fail while the old file is still untouched.
  auto temporary = path;
  temporary += ".tmp";
  std::filesystem::create_directories(temporary);  // the place of the new file is taken
  shown_.clear();
  EXPECT_FALSE(list.SaveToFile(path));
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(platform::ReadFileBytes(path), old);
  std::filesystem::remove(temporary);
  ASSERT_TRUE(list.SaveToFile(path));
  EXPECT_NE(platform::ReadFileBytes(path), old);
  // A save that succeeds must leave no temporary file behind.
  EXPECT_FALSE(std::filesystem::exists(temporary));
}

// Start-up: the program goes on only with a library that holds a material.
TEST_F(MaterialTest, StartUpNeedsALibraryWithMaterials) {
  EXPECT_EQ(MaterialLibraryPath(), Path("Mater32.lib"));
  // No file exists yet, so the start is refused and one message is shown.
  EXPECT_FALSE(LoadMaterialLibrary());
  EXPECT_EQ(shown_.size(), 1u);

  platform::BufferWriter empty;
  LibraryHeader(empty, 103, 1, 0);
  platform::WriteFileBytes(Path("Mater32.lib"), empty.Data());
  // A well-formed library with no records is refused too: being readable is not enough.
  EXPECT_FALSE(LoadMaterialLibrary());

  platform::BufferWriter one;
  LibraryHeader(one, 103, 1, 1);
  CommonRecord(one, 0, 0, "a");
  platform::WriteFileBytes(Path("Mater32.lib"), one.Data());
  EXPECT_TRUE(LoadMaterialLibrary());
  // A successful load fills the process-wide MaterialList(). Its material came with number 0 and
  // took the header's next number, 1.
  EXPECT_EQ(MaterialList().Count(), 1);
  EXPECT_EQ(MaterialList().GetMaterial(0)->FNumer, 1);
}

}  // namespace
}  // namespace framecalc::sections::testing

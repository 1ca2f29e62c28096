/*
 * Tests how profiles are saved and loaded in two binary forms: a file record with six-byte reals
 * and a type id, and a memory record with eight-byte doubles. Samples with distinct field values
 * are written, checked at fixed byte offsets and read back. Hand-built records in older layouts
 * check which fields each stream version contains; the version is process-wide state set before
 * reading, because the records themselves don't hold it. Both readers bind the profile to an entry
 * of the shared material list, the file form by FIDMater16 and name and the memory form by FNumer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_records.h"
#include "framecalc/sections/profile_shapes.h"
#include "framecalc/sections/stream_version.h"
#include "framecalc/sections/testing/process_state.h"
#include "platform/core/binary_stream.h"
#include "platform/core/real48.h"

namespace framecalc::sections {
namespace {

class ProfileRecords : public ::testing::Test {
 protected:
  // The two materials differ in FNumer, FIDMater16 and name, so a profile bound by the wrong key
  // shows up as the wrong pointer. The first name has the full 30 characters, which the memory
  // record keeps and the file record cuts.
  void SetUp() override {
    auto steel = std::make_unique<TStalMat>();
    steel->FNumer = 5;
    steel->FIDMater16 = 12;
    steel->FNazwa = "St3SX stal konstrukcyjna walc.";  // 30 characters
    MaterialList().Add(std::move(steel));
    auto other = std::make_unique<TStalMat>();
    other->FNumer = 6;
    other->FIDMater16 = 13;
    other->FNazwa = "18G2A";
    MaterialList().Add(std::move(other));
    // The list owns the materials; the fixture keeps borrowed pointers. Indices 0 and 1 are right
    // only if the list was empty before SetUp.
    steel_ = MaterialList().GetMaterial(0);
    other_ = MaterialList().GetMaterial(1);
  }

  // A profile with a distinct value in every stored field.
  std::unique_ptr<TProfil> Sample(char letter, TMaterial* material) {
    auto p = NewProfil(letter);
    // Padded to 14 characters, the full width of the name field, so the blanks must survive the
    // round trip.
    p->FNazwa = "IPE 300       ";
    p->FRodzaj = kRolled;
    p->FMaterial = material;
    // The fields are listed in storage order: 19 values up to Ffi, eight from Fho to FPole2, then
    // the second flange. Each value is larger than the last (1.1, 1.99, 3.51 and so on), so a
    // swapped or shifted field can't go unnoticed.
    double v = 1.1;
    for (double* f : {&p->Fh, &p->Fs, &p->Fg, &p->Ft, &p->Fr, &p->Fr1, &p->Fc, &p->Fvx, &p->Fvy, &p->Fex, &p->Fey,
                      &p->FPole, &p->FJx, &p->FJy, &p->FDxy, &p->Fi1, &p->Fx, &p->Fy, &p->Ffi, &p->Fho, &p->Fa,
                      &p->Fe, &p->FKat116, &p->FKat122, &p->FKat128, &p->FKat134, &p->FPole2, &p->Fs2, &p->Ft2}) {
      *f = v;
      v = v * 1.7 + 0.123456789;
    }
    p->FSymetria = true;
    p->FMilimetry = 0;
    // This value, the selection flag and FJw are not stored. They differ from what a freshly read
    // profile holds (2, false and 0), which lets the round-trip tests prove that they were left
    // out.
    p->FKotwica = 5;
    p->FWybrany = true;
    p->FJw = 99;  // not stored
    return p;
  }

  TMaterial* steel_ = nullptr;
  TMaterial* other_ = nullptr;
};

// Decodes the six-byte real at a byte offset; the caller must make sure six bytes remain there.
double RealAt(const platform::Bytes& b, std::size_t offset) {
  platform::Real48Bytes r;
  std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(offset), 6, r.begin());
  return platform::Real48ToDouble(r);
}

double DoubleAt(const platform::Bytes& b, std::size_t offset) {
  platform::BufferReader in(std::span<const std::uint8_t>(b.data() + offset, 8));
  return in.F64();
}

// A short string starts with its length byte, so the text begins one byte after the offset.
// Padding behind the text is not returned.
std::string Str(const platform::Bytes& b, std::size_t offset) {
  return std::string(b.begin() + static_cast<std::ptrdiff_t>(offset) + 1,
                     b.begin() + static_cast<std::ptrdiff_t>(offset) + 1 + b[offset]);
}

TEST_F(ProfileRecords, FileRecordOfIBytes) {
  auto p = Sample('I', steel_);
  platform::BufferWriter out;
  p->WriteToFile(out);
  const platform::Bytes& b = out.Data();
  // The size adds up as id 2, letter 1, name 15, kind 1, material id 2, material name 21, 19 reals
  // of 6 bytes, two flag bytes, eight more reals and two for the second flange: 42 + 114 + 2 + 48
  // + 12 = 218.
  ASSERT_EQ(b.size(), 218u);
  // The id is stored low byte first.
  EXPECT_EQ(b[0] | (b[1] << 8), 2001);
  EXPECT_EQ(b[2], 'I');
  EXPECT_EQ(Str(b, 3), "IPE 300       ");
  EXPECT_EQ(b[18], kRolled);
  EXPECT_EQ(b[19] | (b[20] << 8), 12);  // FIDMater16
  EXPECT_EQ(Str(b, 21), "St3SX stal konstrukc");  // cut to 20
  EXPECT_DOUBLE_EQ(RealAt(b, 42), platform::Real48ToDouble(platform::DoubleToReal48(p->Fh)));
  // Reals are indexed from h = 0, so r1 is 5, the area 11 and fi 18. The margin is relative
  // because a six-byte real keeps fewer digits than a double.
  EXPECT_NEAR(RealAt(b, 42 + 6 * 5), p->Fr1, 1e-10 * p->Fr1);
  EXPECT_NEAR(RealAt(b, 42 + 6 * 11), p->FPole, 1e-10 * p->FPole);
  EXPECT_NEAR(RealAt(b, 42 + 6 * 18), p->Ffi, 1e-10 * p->Ffi);
  EXPECT_EQ(b[156], 1);
  EXPECT_EQ(b[157], 0);
  EXPECT_NEAR(RealAt(b, 158), p->Fho, 1e-10 * p->Fho);
  EXPECT_NEAR(RealAt(b, 158 + 6 * 7), p->FPole2, 1e-10 * p->FPole2);
  EXPECT_NEAR(RealAt(b, 206), p->Fs2, 1e-10 * p->Fs2);
  EXPECT_NEAR(RealAt(b, 212), p->Ft2, 1e-10 * p->Ft2);
}

TEST_F(ProfileRecords, FileRecordSizesAndIds) {
  // An unknown letter and a blank share the base id 2000.
  const std::pair<char, int> shapes[] = {{'I', 2001}, {'U', 2002}, {'T', 2003}, {'L', 2004}, {'Z', 2005},
                                         {'R', 2006}, {'H', 2007}, {'S', 2008}, {'B', 2009}, {'D', 2010},
                                         {'K', 2011}, {'X', 2000}, {' ', 2000}};
  for (auto [letter, id] : shapes) {
    auto p = Sample(letter, steel_);
    platform::BufferWriter file, memory;
    p->WriteToFile(file);
    p->WriteToMemStream(memory);
    // Only these two shapes append s' and t', which adds 2·6 = 12 bytes to the file form and 2·8 =
    // 16 to the memory form.
    const bool second = letter == 'I' || letter == 'S';
    EXPECT_EQ(file.Data().size(), second ? 218u : 206u) << letter;
    EXPECT_EQ(memory.Data().size(), second ? 284u : 268u) << letter;
    EXPECT_EQ(file.Data()[0] | (file.Data()[1] << 8), id) << letter;
  }
}

TEST_F(ProfileRecords, MemoryRecordOfSBytes) {
  auto p = Sample('S', steel_);
  platform::BufferWriter out;
  p->WriteToMemStream(out);
  const platform::Bytes& b = out.Data();
  // No type id here, and a material name of 30 characters, so the reals start at 50: 50 + 19·8 =
  // 202, two flag bytes, 204 + 8·8 = 268, and 16 bytes for the second flange.
  ASSERT_EQ(b.size(), 284u);
  EXPECT_EQ(b[0], 'S');
  EXPECT_EQ(Str(b, 1), "IPE 300       ");
  EXPECT_EQ(b[16], kRolled);
  // The memory form identifies the material by FNumer, where the file form stores FIDMater16.
  EXPECT_EQ(b[17] | (b[18] << 8), 5);  // FNumer
  EXPECT_EQ(Str(b, 19), "St3SX stal konstrukcyjna walc.");  // 30 kept
  EXPECT_EQ(DoubleAt(b, 50), p->Fh);
  EXPECT_EQ(DoubleAt(b, 50 + 8 * 6), p->Fc);
  EXPECT_EQ(DoubleAt(b, 50 + 8 * 18), p->Ffi);
  EXPECT_EQ(b[202], 1);
  EXPECT_EQ(b[203], 0);
  EXPECT_EQ(DoubleAt(b, 204), p->Fho);
  EXPECT_EQ(DoubleAt(b, 204 + 8 * 7), p->FPole2);
  EXPECT_EQ(DoubleAt(b, 268), p->Fs2);
  EXPECT_EQ(DoubleAt(b, 276), p->Ft2);
}

// Pass the original as a and the profile read back as b: for shapes without a second flange the
// check is that b has none, although a may hold a value. Comparison is exact, and materials are
// compared as pointers.
void ExpectStoredFieldsEqual(const TProfil& a, const TProfil& b) {
  EXPECT_EQ(a.FKsztalt, b.FKsztalt);
  EXPECT_EQ(a.FNazwa, b.FNazwa);
  EXPECT_EQ(a.FRodzaj, b.FRodzaj);
  EXPECT_EQ(a.FMaterial, b.FMaterial);
  const double TProfil::*fields[] = {&TProfil::Fh,    &TProfil::Fs,      &TProfil::Fg,      &TProfil::Ft,
                                     &TProfil::Fr,    &TProfil::Fr1,     &TProfil::Fc,      &TProfil::Fvx,
                                     &TProfil::Fvy,   &TProfil::Fex,     &TProfil::Fey,     &TProfil::FPole,
                                     &TProfil::FJx,   &TProfil::FJy,     &TProfil::FDxy,    &TProfil::Fi1,
                                     &TProfil::Fx,    &TProfil::Fy,      &TProfil::Ffi,     &TProfil::Fho,
                                     &TProfil::Fa,    &TProfil::Fe,      &TProfil::FKat116, &TProfil::FKat122,
                                     &TProfil::FKat128, &TProfil::FKat134, &TProfil::FPole2};
  for (auto f : fields) EXPECT_EQ(a.*f, b.*f);
  if (a.FKsztalt == 'I' || a.FKsztalt == 'S') {
    EXPECT_EQ(a.Fs2, b.Fs2);
    EXPECT_EQ(a.Ft2, b.Ft2);
  } else {
    EXPECT_EQ(b.Fs2, 0);  // the other shapes do not store a second flange
  }
  EXPECT_EQ(a.FSymetria, b.FSymetria);
  EXPECT_EQ(a.FMilimetry, b.FMilimetry);
}

TEST_F(ProfileRecords, MemoryRecordReadsBackBitForBit) {
  // Covers both shapes with a second flange and two without.
  for (char letter : {'I', 'S', 'L', 'K'}) {
    auto p = Sample(letter, steel_);
    platform::BufferWriter out;
    p->WriteToMemStream(out);
    platform::BufferReader in(out.Data());
    auto q = CreateProfileFromStream(in);
    EXPECT_TRUE(in.AtEnd());
    // Compares the dynamic types, so the letter in the stream must have selected the same class.
    EXPECT_EQ(typeid(*q), typeid(*p));
    ExpectStoredFieldsEqual(*p, *q);
    EXPECT_EQ(q->FKotwica, 2);
    EXPECT_FALSE(q->FWybrany);
    EXPECT_EQ(q->FJw, 0);
  }
}

TEST_F(ProfileRecords, FileRecordRoundsToSixByteReals) {
  auto p = Sample('I', steel_);
  platform::BufferWriter out;
  p->WriteToFile(out);
  platform::BufferReader in(out.Data());
  auto q = ReadProfilFromFile(in);
  EXPECT_TRUE(in.AtEnd());
  ASSERT_NE(dynamic_cast<TProfilI*>(q.get()), nullptr);
  EXPECT_EQ(q->FNazwa, p->FNazwa);
  EXPECT_EQ(q->FMaterial, steel_);  // by FIDMater16 and the name's first letters
  for (auto [a, b] : {std::pair{p->Fh, q->Fh}, {p->FJx, q->FJx}, {p->Ffi, q->Ffi}, {p->FPole2, q->FPole2},
                      {p->Ft2, q->Ft2}}) {
    // A six-byte real has 39 stored fraction bits, a relative step of about 1.8e-12, so 2e-12
    // allows one conversion and nothing more.
    EXPECT_NEAR(a, b, std::fabs(a) * 2e-12);
  }
  EXPECT_TRUE(q->FSymetria);
  EXPECT_EQ(q->FMilimetry, 0);
  EXPECT_EQ(q->FKotwica, 2);

  // Written again, the bytes are the same.
  platform::BufferWriter again;
  q->WriteToFile(again);
  EXPECT_EQ(again.Data(), out.Data());
}

// A file record in the layout of an older version, as those programs wrote it.
platform::Bytes OldFileRecord(std::uint16_t version, char letter, const std::string& name, std::uint8_t kind,
                              const std::vector<double>& values) {
  platform::BufferWriter w;
  w.I16(ProfilRecordId(letter));
  w.U8(static_cast<std::uint8_t>(letter));
  w.ShortString(name, 14);
  if (version >= 380) w.U8(kind);
  w.U16(12);
  w.ShortString("St3SX", 20);
  std::size_t i = 0;
  // Takes the values in sequence; at() throws if the list is too short for the version, while
  // surplus values would go unnoticed. The count must therefore match the layout: 16 for 214, 17
  // for 379, 19 for 699.
  auto next = [&] { w.Real48(values.at(i++)); };
  for (int k = 0; k < 4; ++k) next();  // h s g t
  if (version >= 215) next();          // r
  if (version >= 380) {
    next();  // r1
    next();  // c
  }
  for (int k = 0; k < 12; ++k) next();  // vx ... fi
  w.U8(0);
  w.U8(1);
  if (version >= 700) {
    for (int k = 0; k < 8; ++k) next();
  }
  if ((letter == 'I' || letter == 'S') && version >= 120) {
    next();
    next();
  }
  return w.Take();
}

// Gives 1, 2, ... n, so each field read back equals its position in the record and a skipped or
// extra field shows as a shifted number.
std::vector<double> Count(int n) {
  std::vector<double> v;
  for (int i = 1; i <= n; ++i) v.push_back(i);
  return v;
}

TEST_F(ProfileRecords, VersionGatesOfFileRecords) {
  // 214: no root radius; the values after it keep their places.
  SetStreamVersion(214);
  // 4 values for h, s, g, t and 12 from vx to fi. With no r in between, vx is the fifth value, the
  // area the ninth and fi the sixteenth.
  platform::Bytes b = OldFileRecord(214, 'U', "U 200", 0, Count(16));
  platform::BufferReader in214(b);
  auto u = ReadProfilFromFile(in214);
  EXPECT_TRUE(in214.AtEnd());
  EXPECT_EQ(u->Fr, 0);
  EXPECT_EQ(u->Ft, 4);
  EXPECT_EQ(u->Fvx, 5);
  EXPECT_EQ(u->Ffi, 16);
  EXPECT_EQ(u->FRodzaj, kRolled);
  EXPECT_EQ(u->FPole2, u->FPole);
  EXPECT_EQ(u->FPole, 9);
  EXPECT_EQ(u->Fho, 0);

  // Before 380 the kind follows the name: "*" is user-defined, anything else
  // rolled, also for a cold-formed shape.
  SetStreamVersion(379);
  for (auto [name, kind] : {std::pair<std::string, std::uint8_t>{"*100x80x8", kUserDefined}, {"C 100x2", kRolled}}) {
    // One value more than before, because r is stored from 215 on; it is the fifth and pushes vx
    // to sixth.
    b = OldFileRecord(379, 'L', name, 0, Count(17));
    platform::BufferReader in(b);
    auto l = ReadProfilFromFile(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(l->FRodzaj, kind) << name;
    EXPECT_EQ(l->Fr, 5);
    EXPECT_EQ(l->Fr1, 0);
    EXPECT_EQ(l->Fc, 0);
    EXPECT_EQ(l->Fvx, 6);
  }

  // From 380 on the kind byte, r1 and c are there.
  SetStreamVersion(699);
  // r1 and c take places 6 and 7, so the area moves to 12. The star in the name would mean
  // user-defined, but the stored kind byte wins.
  b = OldFileRecord(699, 'Z', "*Z", kColdFormed, Count(19));
  platform::BufferReader in699(b);
  auto z = ReadProfilFromFile(in699);
  EXPECT_TRUE(in699.AtEnd());
  EXPECT_EQ(z->FRodzaj, kColdFormed);
  EXPECT_EQ(z->Fr1, 6);
  EXPECT_EQ(z->Fc, 7);
  EXPECT_EQ(z->FPole, 12);
  EXPECT_EQ(z->FPole2, 12);  // no opening values before 700
  EXPECT_EQ(z->FKat134, 0);

  // An "I" before 120 is symmetric.
  SetStreamVersion(119);
  b = OldFileRecord(119, 'I', "I 200", 0, Count(16));
  platform::BufferReader in119(b);
  auto i = ReadProfilFromFile(in119);
  EXPECT_TRUE(in119.AtEnd());
  // The missing second flange is copied from the first: s = 2 and t = 4.
  EXPECT_EQ(i->Fs2, 2);
  EXPECT_EQ(i->Ft2, 4);

  SetStreamVersion(120);
  // From 120 on the second flange follows the flag bytes, as values 17 and 18.
  b = OldFileRecord(120, 'S', "S", 0, Count(18));
  platform::BufferReader in120(b);
  auto s = ReadProfilFromFile(in120);
  EXPECT_TRUE(in120.AtEnd());
  EXPECT_EQ(s->Fs2, 17);
  EXPECT_EQ(s->Ft2, 18);
}

TEST_F(ProfileRecords, MemoryRecordsCarryTheOpeningsAtAnyVersion) {
  // What a writer of version 379 would have put: no kind, r1, c.
  platform::BufferWriter w;
  w.U8('U');
  w.ShortString("*U", 14);
  w.U16(6);
  w.ShortString("ignored", 30);
  for (int k = 1; k <= 5; ++k) w.F64(k);        // h s g t r
  // Numbers 6 and 7 are skipped where r1 and c would stand, so vx still reads 8 and the openings
  // run from 20 to 27.
  for (int k = 8; k <= 19; ++k) w.F64(k);       // vx ... fi
  w.U8(0);
  w.U8(1);
  for (int k = 20; k <= 27; ++k) w.F64(k);      // the openings, whatever the version
  SetStreamVersion(379);
  platform::BufferReader in(w.Data());
  auto q = CreateProfileFromStream(in);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(q->FRodzaj, kUserDefined);
  EXPECT_EQ(q->Fr, 5);
  EXPECT_EQ(q->Fr1, 0);
  EXPECT_EQ(q->Fvx, 8);
  EXPECT_EQ(q->Fho, 20);
  EXPECT_EQ(q->FPole2, 27);
  EXPECT_EQ(q->FMaterial, other_);  // by FNumer alone; the stored name is not used
}

TEST_F(ProfileRecords, UnknownLetterIsAPlainProfile) {
  auto p = Sample('X', steel_);
  platform::BufferWriter out;
  p->WriteToFile(out);
  platform::BufferReader in(out.Data());
  auto q = ReadProfilFromFile(in);
  // The exact base class, not a derived shape; the letter survives, the outline has no points, and
  // writing it again falls back to id 2000.
  EXPECT_EQ(typeid(*q), typeid(TProfil));
  EXPECT_EQ(q->FKsztalt, 'X');
  TOutline o;
  q->GetOutline(o);
  EXPECT_EQ(o.N, 0);
  platform::BufferWriter again;
  q->WriteToFile(again);
  EXPECT_EQ(again.Data()[0] | (again.Data()[1] << 8), 2000);
  EXPECT_EQ(again.Data().size(), 206u);
}

TEST_F(ProfileRecords, MaterialBinding) {
  // Legacy search: FIDMater16 12 with a name containing "St3" after its blanks go.
  auto p = Sample('B', steel_);
  platform::BufferWriter out;
  p->WriteToFile(out);
  platform::Bytes b = out.Take();
  const std::string stored = "S t3SX";  // contains "St3" once its blanks go
  // Overwrites the material name inside the finished record. Offset 21 holds the length byte, and
  // the old characters beyond the new length are ignored.
  b[21] = static_cast<std::uint8_t>(stored.size());
  std::copy(stored.begin(), stored.end(), b.begin() + 22);
  {
    platform::BufferReader in(b);
    EXPECT_EQ(ReadProfilFromFile(in)->FMaterial, steel_);
  }

  // A material that nothing binds and no one picks refuses the record.
  auto lost = Sample('B', other_);
  // The record is written while the material has id 40, and the id is then changed to 41, so the
  // stored one matches nothing in the list.
  other_->FIDMater16 = 40;
  platform::BufferWriter out2;
  lost->WriteToFile(out2);
  other_->FIDMater16 = 41;
  // With no picker installed nobody can choose a substitute, so reading has to throw. The previous
  // picker is kept and put back afterwards, because the setting outlives the test.
  auto picker = SetMaterialSubstitutePicker(nullptr);
  platform::BufferReader in2(out2.Data());
  EXPECT_THROW(ReadProfilFromFile(in2), MaterialNotChosenError);
  SetMaterialSubstitutePicker(picker);
}

TEST_F(ProfileRecords, TruncatedRecordIsAStreamError) {
  auto p = Sample('I', steel_);
  platform::BufferWriter out;
  p->WriteToFile(out);
  platform::Bytes b = out.Take();
  // The cut falls inside s', which occupies bytes 206 to 211, so only four of its six bytes are
  // left and the reader must report an error instead of returning a partial profile.
  b.resize(210);
  platform::BufferReader in(b);
  EXPECT_THROW(ReadProfilFromFile(in), platform::StreamError);
}

}  // namespace
}  // namespace framecalc::sections

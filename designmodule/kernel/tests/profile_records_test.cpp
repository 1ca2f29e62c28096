/*
 * Checks the binary forms of a profile: the long record with eight-byte doubles, the short one
 * with six-byte reals, and the catalogue record that fills a new profile. The long record is
 * compared with bytes put by hand at fixed offsets, then passed through framecalc's reader and
 * writer and back, so both sides must keep one layout. Kinds with a second flange append two more
 * values to either record. A material is matched to the object in the library, which the fixture
 * must have filled before anything is read.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "designmodule/kernel/tests/profile_test_support.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/profile_records.h"
#include "framecalc/sections/profile_shapes.h"
#include "platform/core/binary_stream.h"
#include "platform/core/real48.h"

namespace designmodule {
namespace {

static_assert(std::endian::native == std::endian::little, "the golden bytes are put with the host's doubles");

using testing::CatalogColumns;
using testing::CatalogRecordOf;

class KernelProfileRecords : public testing::ProfileTest {};

// Bytes put at the offsets the record's table gives.
struct Golden {
  // Starts as zeros, so bytes that no call sets, such as the unused end of a text field, are
  // expected to be zero.
  std::vector<std::uint8_t> Bytes;
  explicit Golden(std::size_t size) : Bytes(size, 0) {}
  void U8(std::size_t at, std::uint8_t v) { Bytes.at(at) = v; }
  // Asking for the last byte of the field first makes at() throw if the field would run past the
  // end; the pointer then steps back to the start.
  void I16(std::size_t at, std::int16_t v) { std::memcpy(&Bytes.at(at + 1) - 1, &v, 2); }
  void F64(std::size_t at, double v) { std::memcpy(&Bytes.at(at + 7) - 7, &v, 8); }
  void R48(std::size_t at, double v) {
    const platform::Real48Bytes r = platform::DoubleToReal48(v);
    std::memcpy(&Bytes.at(at + 5) - 5, r.data(), 6);
  }
  // A length byte, then the characters; the field's full width is fixed by the offset of the next
  // field.
  void Str(std::size_t at, const std::string& s) {
    U8(at, static_cast<std::uint8_t>(s.size()));
    std::memcpy(&Bytes.at(at + 1), s.data(), s.size());
  }
};

// The values need not fit the dimensions, as no calculation runs on them. Neighbouring fields
// differ, so two that were swapped in a record would show.
std::unique_ptr<TProfil> SampleI() {
  auto p = ProfilClassOf('I');
  p->Name = "*300x150";
  p->Production = kProductionUserDefined;
  p->Height = 300;
  p->Width = 150;
  p->Web = 8;
  p->Flange = 12;
  p->RootRadius = 15;
  p->ToeRadius = 0.5;
  p->Lip = 0.25;
  p->FilletX = 3;
  p->FilletY = 4;
  p->CentroidX = 0.125;
  p->CentroidY = 1.5;
  p->Area = 59.04;
  p->InertiaX = 9000.5;
  p->InertiaY = 600.25;
  p->InertiaXY = -1.5;
  p->MinRadius = 3.2;
  p->Position = {10, -20};
  p->Angle = 90;
  p->Mirrored = true;
  p->Millimetres = false;
  p->Raise = 50;
  p->Castellation = 346;
  p->Extra1 = 11;
  p->Extra2 = 12;
  p->Extra3 = 13;
  p->Extra4 = 14;
  p->Extra5 = 15;
  p->MassArea = 60;
  p->Width2 = 160;
  p->Flange2 = 14;
  return p;
}

TEST_F(KernelProfileRecords, NewProfilesAndTheFactory) {
  // Letters are case-sensitive, and an unknown one gives a null pointer here, whereas reading a
  // record with one throws.
  EXPECT_EQ(ProfilClassOf('Q'), nullptr);
  EXPECT_EQ(ProfilClassOf('i'), nullptr);
  for (char letter : std::string("ISRHZUKTLBD")) {
    auto p = ProfilClassOf(letter);
    ASSERT_NE(p, nullptr) << letter;
    EXPECT_EQ(p->Kind, letter);
    EXPECT_EQ(p->Production, kProductionRolled);
    EXPECT_EQ(p->AnchorIndex, -1);
    EXPECT_TRUE(p->Millimetres);
    EXPECT_FALSE(p->Mirrored);
    EXPECT_EQ(p->Material, steel_);
  }
  EXPECT_NE(dynamic_cast<TProfilK*>(ProfilClassOf('K').get()), nullptr);
}

TEST_F(KernelProfileRecords, LongRecordOfAnIHasTheLayoutAndTheSecondFlange) {
  const auto p = SampleI();
  platform::BufferWriter out;
  p->SaveToStream(out);

  // The 268 bytes of the long record plus two doubles for the second flange.
  Golden g(284);
  g.U8(0, 'I');
  g.Str(1, "*300x150");
  // The name field runs from 1 to 15, a length byte and 14 characters, so the production follows
  // at 16.
  g.U8(16, kProductionUserDefined);
  // The long record carries the material's own number, 2; the short record carries the second one,
  // 1002.
  g.I16(17, 2);
  g.Str(19, "St3S");
  // Nineteen doubles from height to angle, in the order of the members in SampleI. The area, for
  // example, has index 11 and lies at 50 + 88 = 138; the last double ends at 202, where the two
  // flags follow.
  const double values[] = {300, 150, 8, 12, 15, 0.5, 0.25, 3, 4, 0.125, 1.5, 59.04, 9000.5, 600.25, -1.5, 3.2, 10,
                           -20, 90};
  for (std::size_t i = 0; i < std::size(values); ++i) g.F64(50 + 8 * i, values[i]);
  g.U8(202, 1);
  g.U8(203, 0);
  const double tail[] = {50, 346, 11, 12, 13, 14, 15, 60};
  for (std::size_t i = 0; i < std::size(tail); ++i) g.F64(204 + 8 * i, tail[i]);
  // These two come after everything else, so the first 268 bytes are laid out alike for every
  // kind.
  g.F64(268, 160);
  g.F64(276, 14);
  EXPECT_EQ(out.Data(), g.Bytes);
}

TEST_F(KernelProfileRecords, LongRecordOfAnAngleAndALongMaterialName) {
  auto p = ProfilClassOf('L');
  p->Height = 80;
  p->Width = 60;
  // Makes a name of 35 characters, five more than the field holds. It is changed in the shared
  // library object, which the fixture discards after the test.
  steel_->FNazwa = std::string(35, 'x').replace(0, 5, "Stal ");
  platform::BufferWriter out;
  p->SaveToStream(out);
  ASSERT_EQ(out.Data().size(), kLongRecordSize);
  EXPECT_EQ(out.Data()[0], 'L');
  // The length byte must give the shortened 30 and not 35, or a reader would run on into the
  // doubles that start at 50.
  EXPECT_EQ(out.Data()[19], 30);
  EXPECT_EQ(std::string(out.Data().begin() + 20, out.Data().begin() + 50), steel_->FNazwa.substr(0, 30));
}

TEST_F(KernelProfileRecords, LongRecordReadsInFramecalcAndBack) {
  const auto p = SampleI();
  platform::BufferWriter out;
  p->SaveToStream(out);

  platform::BufferReader in(out.Data());
  const auto fc = framecalc::sections::CreateProfileFromStream(in);
  // The reader has to take the second flange as well; stopping at 268 would leave 16 bytes in
  // front of whatever is read next.
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(fc->FKsztalt, 'I');
  EXPECT_EQ(fc->FNazwa, "*300x150");
  EXPECT_EQ(fc->FRodzaj, kProductionUserDefined);
  EXPECT_EQ(fc->FMaterial, steel_);
  EXPECT_EQ(fc->Fh, 300);
  EXPECT_EQ(fc->Fr1, 0.5);
  EXPECT_EQ(fc->Fc, 0.25);
  EXPECT_EQ(fc->FJx, 9000.5);
  EXPECT_EQ(fc->FDxy, -1.5);
  EXPECT_EQ(fc->Fx, 10);
  EXPECT_EQ(fc->Fy, -20);
  EXPECT_EQ(fc->Ffi, 90);
  EXPECT_TRUE(fc->FSymetria);
  EXPECT_EQ(fc->FMilimetry, 0);
  EXPECT_EQ(fc->Fho, 50);
  EXPECT_EQ(fc->Fa, 346);
  // framecalc keeps the mass area in this field.
  EXPECT_EQ(fc->FPole2, 60);
  EXPECT_EQ(fc->Fs2, 160);
  EXPECT_EQ(fc->Ft2, 14);

  // framecalc writes the same record, and it reads here into equal values.
  platform::BufferWriter again;
  fc->WriteToMemStream(again);
  EXPECT_EQ(again.Data(), out.Data());
  platform::BufferReader back(again.Data());
  const auto q = ReadProfilFromStream(back);
  EXPECT_TRUE(back.AtEnd());
  platform::BufferWriter third;
  q->SaveToStream(third);
  // Comparing the bytes also covers the members that are not checked one by one above.
  EXPECT_EQ(third.Data(), out.Data());
  EXPECT_EQ(q->Material, steel_);
}

TEST_F(KernelProfileRecords, FramecalcRecordOfATimberRectangleReadsHere) {
  auto fc = framecalc::sections::NewProfil('B');
  fc->FNazwa = "200x100";
  fc->FRodzaj = kProductionUserDefined;
  fc->FMaterial = timber_;
  fc->Fh = 200;
  fc->Fs = 100;
  fc->FPole = fc->FPole2 = 200;
  fc->Fx = 5;
  platform::BufferWriter out;
  fc->WriteToMemStream(out);
  ASSERT_EQ(out.Data().size(), kLongRecordSize);

  platform::BufferReader in(out.Data());
  const auto p = ReadProfilFromStream(in);
  EXPECT_TRUE(in.AtEnd());
  // The kind letter in the record picks the class that is created.
  EXPECT_NE(dynamic_cast<TProfilB*>(p.get()), nullptr);
  EXPECT_EQ(p->Name, "200x100");
  EXPECT_EQ(p->Material, timber_);
  EXPECT_EQ(p->Height, 200);
  EXPECT_EQ(p->Width, 100);
  EXPECT_EQ(p->Area, 200);
  EXPECT_EQ(p->MassArea, 200);
  EXPECT_EQ(p->Position.X, 5);
}

TEST_F(KernelProfileRecords, UnknownKindLetterIsAReadError) {
  // As long as a whole record without a second flange, so the error comes from the zero kind
  // letter and not from missing data.
  const std::vector<std::uint8_t> bytes(268, 0);
  platform::BufferReader in(bytes);
  EXPECT_THROW(ReadProfilFromStream(in), platform::StreamError);
}

TEST_F(KernelProfileRecords, ShortRecordsRoundTrip) {
  struct Case {
    char letter;
    std::size_t size;
  };
  for (const Case c : {Case{'I', 217}, Case{'S', 217}, Case{'L', 205}, Case{'R', 205}}) {
    std::unique_ptr<TProfil> p = SampleI();
    if (c.letter != 'I') {
      auto other = ProfilClassOf(c.letter);
      other->Name = p->Name;
      other->Height = 123.5;
      other->Area = -12.25;
      other->Angle = 30;
      other->Mirrored = true;
      other->MassArea = 12.25;
      other->Width2 = 99;  // not in the record of kinds without a second flange
      p = std::move(other);
    }
    platform::BufferWriter out;
    p->SaveToStreamShort(out);
    ASSERT_EQ(out.Data().size(), c.size) << c.letter;
    EXPECT_EQ(out.Data()[0], c.letter);
    EXPECT_EQ(out.Data()[1], c.letter);
    // The low byte comes first: 234 + 3 * 256 = 1002.
    EXPECT_EQ(out.Data()[18] | out.Data()[19] << 8, 1002);  // the material's second number
    EXPECT_EQ(out.Data()[20], 4);                           // "St3S"

    platform::BufferReader in(out.Data());
    const auto q = ReadProfilFromStreamShort(in);
    EXPECT_TRUE(in.AtEnd());
    platform::BufferWriter again;
    q->SaveToStreamShort(again);
    // The records are compared instead of the members, because a value such as 59.04 is rounded
    // when it is written in six bytes and no longer equals the original double.
    EXPECT_EQ(again.Data(), out.Data()) << c.letter;
    EXPECT_EQ(q->Material, steel_);
  }
}

TEST_F(KernelProfileRecords, ShortRecordWritesNothingWhenAValueHasNoSixByteForm) {
  auto p = SampleI();
  // A six-byte real ends near 1.7e38. The record begins with the kind letter, so writing it field
  // by field would leave bytes in the stream before this value fails; all values must be converted
  // first.
  p->MassArea = 1e300;
  platform::BufferWriter out;
  EXPECT_THROW(p->SaveToStreamShort(out), platform::Real48Overflow);
  EXPECT_TRUE(out.Data().empty());
}

TEST_F(KernelProfileRecords, CatalogueRecordFillsTheBaseFields) {
  CatalogColumns k;
  k.Name = "HEB 200";
  k.h = 200, k.s = 200, k.g = 9, k.t = 15, k.r = 18, k.ex = 1.5, k.ey = 2.5, k.A = 78.1, k.Jx = 5696, k.Jy = 2003;
  k.Dxy = 7, k.c = 4, k.i1 = 5.07, k.Raise = 1, k.K = 2, k.Extra1 = 3.5, k.Extra2 = 4, k.C = 5, k.Extra4 = 6;
  k.Extra5 = 7, k.Am = 78.5, k.Unread = 99;
  auto p = ProfilClassOf('B');  // no corrections of its own
  // Set so that the zeros checked at the end show a reset and not merely the initial state.
  p->FilletX = p->FilletY = 5;
  p->SetFromCatalog(CatalogRecordOf(k));
  // The blanks that fill the name up to 14 characters are kept, not trimmed.
  EXPECT_EQ(p->Name, "HEB 200       ");
  EXPECT_EQ(p->Height, 200);
  EXPECT_EQ(p->Web, 9);
  EXPECT_EQ(p->Flange, 15);
  EXPECT_EQ(p->RootRadius, 18);
  // The centroid comes in cm and is stored in mm, hence the factor of ten.
  EXPECT_DOUBLE_EQ(p->CentroidX, 15);
  EXPECT_DOUBLE_EQ(p->CentroidY, 25);
  // 78.1 has no exact six-byte form, so it is compared with a tolerance, while the whole numbers
  // come through exactly.
  EXPECT_NEAR(p->Area, 78.1, 1e-9);
  EXPECT_EQ(p->InertiaXY, 7);
  EXPECT_EQ(p->Lip, 4);
  EXPECT_NEAR(p->MinRadius, 5.07, 1e-9);
  EXPECT_EQ(p->Raise, 1);
  EXPECT_EQ(p->Castellation, 2);
  // This column is multiplied by ten as well, from 3.5 to 35, while the raise, the castellation
  // and Extra3 are taken as they stand.
  EXPECT_DOUBLE_EQ(p->Extra1, 35);
  EXPECT_EQ(p->Extra3, 5);
  EXPECT_NEAR(p->MassArea, 78.5, 1e-9);
  EXPECT_EQ(p->FilletX, 0);
  EXPECT_EQ(p->FilletY, 0);
}

}  // namespace
}  // namespace designmodule

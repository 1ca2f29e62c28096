/*
 * Checks the design block byte by byte and through write-and-read cycles: layout, lengths tied to
 * the bar, older versions, joints with their own reader, damaged input and the size limit. The
 * fixture builds a task of two bars in a row and collects message texts instead of showing them,
 * so a test can tell a silent result from a refusal. Damaged and older blocks are made by editing
 * the bytes of a well-formed one, which ties those tests to the offsets of the current layout.
 */
#include "timbdes/model/drewno_record.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"

namespace timbdes {

using designmodule::TPret;
using designmodule::TZadanie;
namespace {

constexpr double kL = 4.0;

// Assembles the double low byte first, independent of the machine's own byte order.
double F64At(const platform::Bytes& b, std::size_t at) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < 8; ++i) v |= std::uint64_t{b.at(at + i)} << (8 * i);
  return std::bit_cast<double>(v);
}
// Stored offsets of the plain fields: the record starts at byte 5.
constexpr std::size_t kLwoAt = 5 + 32;
// Six doubles come before Lwo_: 6 × 8 = 48.
constexpr std::size_t kLwo_At = 5 + 48;
// 232 is also the plain size of versions below 205, which end just before Lw.
constexpr std::size_t kLwAt = 5 + 232;
constexpr std::size_t kLsguAt = 5 + 240;

// A joint kind of our own, registered as kind 3: the base and one real.
class TestJoint : public TPolacz0 {
 public:
  // WriteToStream puts this kind in the block, and reading then looks up entry 3 of the reader
  // table.
  TestJoint() : TPolacz0(0) { Kind = 3; }
  double Value = 0;
  std::uint16_t ReadVersion = 0;

 protected:
  void WriteKindPart(platform::BinaryWriter& out) const override { out.F64(Value); }
};
// Takes the fields in the order WriteToStream puts them, without the kind byte, which is already
// consumed. The version is kept so that a test can see what the reader was handed.
std::unique_ptr<TPolacz0> ReadTestJoint(platform::BinaryReader& in, std::uint16_t version) {
  auto j = std::make_unique<TestJoint>();
  j->ReadBase(in);
  j->Value = in.F64();
  j->ReadVersion = version;
  return j;
}

class DrewnoRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    // The presenter captures this fixture, so TearDown must put the old one back before the
    // fixture goes away.
    old_ = framecalc::kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      shown_.push_back(text);
      return framecalc::kernel::kIdOk;
    });
    // Bar 0 from node 0 to node 1, bar 1 from node 1 to node 2: only end B
    // of bar 0 meets another bar.
    for (auto [a, b] : {std::pair{0, 1}, {1, 2}}) {
      auto bar = std::make_unique<TPret>();
      bar->NodeA = a;
      bar->NodeB = b;
      bar->L = kL;
      task_.AddPret(std::move(bar));
    }
  }
  void TearDown() override {
    framecalc::kernel::SetMessageBoxPresenter(old_);
  }

  static TDane Defaults(double L = kL) {
    TDane d;
    // Different heights at the two ends, so that swapped HeA and HeB would show: 100 and 150 mm.
    SetDaneDefaults(d, L, 20, 30);
    return d;
  }
  static platform::Bytes Written(const TDane& d, double L = kL, std::uint16_t version = 2569) {
    platform::Bytes b;
    EXPECT_TRUE(WriteDrewnoRecord(d, L, version, b));
    return b;
  }
  // Reads into the defaults of bar 0 at length `L`.
  TDane ReadBack(const platform::Bytes& block, double L = kL) {
    // The bar may get another length than the block was written for, which shows which lengths
    // follow the bar.
    task_.Prety[0]->L = L;
    TDane d = Defaults(L);
    EXPECT_TRUE(ReadDrewnoRecord(d, block, task_, 0, readers_)) << (shown_.empty() ? "" : shown_[0]);
    return d;
  }

  TZadanie task_;
  std::vector<std::string> shown_;
  // The joint kinds the record reads: none unless a test gives one.
  TJointReaders readers_{};

 private:
  framecalc::kernel::MessageBoxPresenter old_;
};

TEST_F(DrewnoRecord, DefaultsOfABar) {
  const TDane d = Defaults();
  EXPECT_DOUBLE_EQ(d.Lprzew, 0.8);
  EXPECT_DOUBLE_EQ(d.Lwo, kL);
  EXPECT_DOUBLE_EQ(d.Lsgu, kL);
  EXPECT_DOUBLE_EQ(d.HeA, 100);
  EXPECT_DOUBLE_EQ(d.HeB, 150);
  EXPECT_EQ(d.PolozeniaOslab, (std::vector<double>{0, kL}));
  EXPECT_TRUE(IsEmptyDesign(d, kL));
}

TEST_F(DrewnoRecord, LayoutAndRoundTrip) {
  TDane d = Defaults();
  d.Q = 2.5;
  d.KrawedzB = 0;
  d.N_laczP = 3;
  d.RodzLaczP = 2;
  d.Lwo_ = 3.0;
  d.PolozeniaOslab = {0, 1.5, kL};
  d.Oslabienia.push_back({2, 4, 1, -1, 0});
  d.WezelA = std::make_unique<TPolacz0>(1);
  d.WezelA->JoinedBar = 5;
  const platform::Bytes b = Written(d);
  // Head, 248 plain bytes, three positions, one hole, two base joints of 23 bytes.
  ASSERT_EQ(b.size(), 5u + 248 + 4 + 24 + 4 + 40 + 2 * 23);
  // The size is 371 = 256 + 115, so both bytes of the length word matter here.
  EXPECT_EQ(b[0] | b[1] << 8, static_cast<int>(b.size()));
  EXPECT_EQ(b[2], kDrewnoKind);
  EXPECT_EQ(b[3] | b[4] << 8, 2569);
  // Before Q lie seven doubles, one 4-byte integer, six single bytes, then Ma and Mb: 56 + 4 + 6 +
  // 16 = 82.
  EXPECT_DOUBLE_EQ(F64At(b, 5 + 82), 2.5);        // Q
  EXPECT_EQ(b[5 + 158], 0);                       // KrawedzB
  EXPECT_EQ(b[5 + 223], 3);                       // N_laczP
  EXPECT_EQ(b[5 + 231], 2);                       // RodzLaczP
  EXPECT_DOUBLE_EQ(F64At(b, kLwo_At), 3.0);       // kept: not the bar's length
  EXPECT_DOUBLE_EQ(F64At(b, kLsguAt), -1.0);
  // The low byte of the 4-byte count, directly behind the plain part.
  EXPECT_EQ(b[5 + 248], 3);                       // positions
  // The two base joints of 23 bytes close the block, so the first begins 46 bytes from its end.
  EXPECT_EQ(b[b.size() - 46], kJointKindBase);
  EXPECT_EQ(b[b.size() - 45], 1);                 // end A

  const TDane r = ReadBack(b);
  EXPECT_DOUBLE_EQ(r.Q, 2.5);
  EXPECT_EQ(r.KrawedzB, 0);
  EXPECT_EQ(r.N_laczP, 3);
  EXPECT_DOUBLE_EQ(r.Lwo_, 3.0);
  // Stored as -1.0 and turned back into the length of the bar.
  EXPECT_DOUBLE_EQ(r.Lsgu, kL);
  EXPECT_EQ(r.PolozeniaOslab, d.PolozeniaOslab);
  ASSERT_EQ(r.Oslabienia.size(), 1u);
  EXPECT_DOUBLE_EQ(r.Oslabienia[0].Z, -1);
  // End A of bar 0 meets no other bar: its joint is dropped; end B keeps its own.
  EXPECT_FALSE(r.WezelA);
  // The design had no joint at end B; this is the base joint written in its place, kept because
  // bar 1 also meets node 1.
  ASSERT_TRUE(r.WezelB);
  EXPECT_EQ(r.WezelB->EndA, 0);
  // Written again, the same bytes but for the dropped joint, which goes out as a new one.
  d.WezelA.reset();
  EXPECT_EQ(Written(r), Written(d));
}

TEST_F(DrewnoRecord, LengthsNearTheBarsAreStoredAsTheBarsLength) {
  struct Case {
    double lwo;
    double stored;
    double readAt6;  // read back for a bar grown to 6 m
  };
  // Offsets of 0.005 and 0.009 lie within the 0.01 tolerance and follow the bar to 6 m; 4.02 lies
  // outside it and stays 4.02.
  for (const Case c : {Case{kL, -1.0, 6.0}, Case{kL + 0.005, -1.0, 6.0}, Case{kL - 0.009, -1.0, 6.0},
                       Case{kL + 0.02, kL + 0.02, kL + 0.02}}) {
    TDane d = Defaults();
    d.Lwo = c.lwo;
    const platform::Bytes b = Written(d);
    EXPECT_DOUBLE_EQ(F64At(b, kLwoAt), c.stored) << c.lwo;
    EXPECT_DOUBLE_EQ(F64At(b, kLwAt), -1.0);
    EXPECT_DOUBLE_EQ(ReadBack(b, 6.0).Lwo, c.readAt6) << c.lwo;
  }
}

TEST_F(DrewnoRecord, OlderVersionsReadFewerPlainBytes) {
  TDane d = Defaults();
  d.Lw = 2.5;
  d.Lsgu = 3.5;
  d.RodzLaczP = 1;
  d.PolozeniaOslab = {0, 2, kL};
  const platform::Bytes full = Written(d);
  struct Case {
    std::uint16_t version;
    std::size_t plain;
    double lw, lsgu;
  };
  // Read for a 6 m bar, so a 6.0 shows a length missing from the block and filled in from the bar,
  // while 2.5 and 3.5 were really stored. The pairs 204/205 and 224/225 stand on either side of
  // the two version limits.
  for (const Case c : {Case{204, 232, 6.0, 6.0}, Case{205, 240, 2.5, 6.0}, Case{210, 240, 2.5, 6.0},
                       Case{224, 240, 2.5, 6.0}, Case{225, 248, 2.5, 3.5}}) {
    // The block as that version wrote it: the plain part cut to its size.
    platform::Bytes b(full.begin(), full.begin() + 5 + static_cast<std::ptrdiff_t>(c.plain));
    // Positions, holes and base joints are laid out alike in these versions, so the tail is reused
    // unchanged.
    b.insert(b.end(), full.begin() + 5 + 248, full.end());
    // The cut block is shorter, so its length word must be set anew: 331 bytes become 315 for
    // version 204.
    b[0] = static_cast<std::uint8_t>(b.size());
    b[1] = static_cast<std::uint8_t>(b.size() >> 8);
    b[3] = static_cast<std::uint8_t>(c.version);
    // The versions tried here fit in one byte.
    b[4] = 0;
    const TDane r = ReadBack(b, 6.0);
    // RodzLaczP is the last byte before the shortest cut, at offset 231, so it must survive in
    // each version.
    EXPECT_EQ(r.RodzLaczP, 1) << c.version;
    EXPECT_DOUBLE_EQ(r.Lw, c.lw) << c.version;
    EXPECT_DOUBLE_EQ(r.Lsgu, c.lsgu) << c.version;
    // Comes out right only if the reader consumed exactly the plain bytes of that version.
    EXPECT_EQ(r.PolozeniaOslab.size(), 3u) << c.version;
  }
}

TEST_F(DrewnoRecord, JointKindsWithAReaderTravelWithTheirVersion) {
  readers_[3] = &ReadTestJoint;
  TDane d = Defaults();
  auto j = std::make_unique<TestJoint>();
  j->Value = 7.5;
  j->JoinedBar = 1;
  d.WezelB = std::move(j);
  // A joint of a kind other than the base one is enough to make the design worth storing.
  EXPECT_FALSE(IsEmptyDesign(d, kL));
  // A version other than the helper's default, to show that the reader gets the one in the block.
  const TDane r = ReadBack(Written(d, kL, 260));
  ASSERT_TRUE(r.WezelB);
  EXPECT_EQ(r.WezelB->Kind, 3);
  const auto* got = dynamic_cast<const TestJoint*>(r.WezelB.get());
  ASSERT_NE(got, nullptr);
  EXPECT_DOUBLE_EQ(got->Value, 7.5);
  EXPECT_EQ(got->ReadVersion, 260);
  EXPECT_EQ(got->JoinedBar, 1);
}

TEST_F(DrewnoRecord, DamagedBlocksAreRefusedAndTheDefaultsStand) {
  TDane stored = Defaults();
  stored.Q = 9;
  stored.PolozeniaOslab = {0, 1, 2, kL};
  const platform::Bytes good = Written(stored);
  // The kind byte of the joint at end A, the first of two 23-byte base joints.
  const std::size_t jointA = good.size() - 46;
  std::vector<std::pair<const char*, platform::Bytes>> cases;
  {
    platform::Bytes b = good;
    b[2] = 3;
    cases.emplace_back("kind 3", b);
  }
  // The length word still announces the byte that was cut off.
  cases.emplace_back("cut short", platform::Bytes(good.begin(), good.end() - 1));
  {
    platform::Bytes b = good;
    b[0] = static_cast<std::uint8_t>(b[0] + 1);
    cases.emplace_back("length past the data", b);
  }
  {
    platform::Bytes b = good;
    // Announces 100 bytes; after the head 95 remain, fewer than the 248 plain bytes.
    b[1] = 0;
    b[0] = 100;
    cases.emplace_back("length shorter than the plain fields", b);
  }
  {
    platform::Bytes b = good;
    // The highest byte of the count, which turns 4 positions into 268435460.
    b[5 + 248 + 3] = 0x10;
    cases.emplace_back("oversized position count", b);
  }
  {
    platform::Bytes b = good;
    // The hole count stands behind four positions of 8 bytes. 200 holes would need 8000 bytes
    // where only the 46 of the joints remain.
    b[5 + 248 + 4 + 32] = 200;
    cases.emplace_back("hole count past the end", b);
  }
  {
    platform::Bytes b = good;
    // One past the last kind, so it is refused before the reader table is consulted.
    b[jointA] = 6;
    cases.emplace_back("joint kind 6", b);
  }
  {
    platform::Bytes b = good;
    // A kind within range, but the table of this test is empty.
    b[jointA] = 1;
    cases.emplace_back("joint kind without a reader", b);
  }
  // Too short even for the length word.
  cases.emplace_back("one byte", platform::Bytes{5});
  for (const auto& [name, block] : cases) {
    TDane d = Defaults();
    // Cleared for each block, so that exactly one message per refusal can be checked.
    shown_.clear();
    EXPECT_FALSE(ReadDrewnoRecord(d, block, task_, 0, readers_)) << name;
    ASSERT_EQ(shown_.size(), 1u) << name;
    EXPECT_EQ(shown_[0], kTextDrewnoBlockDamaged);
    // The stored block held Q = 9 and four positions; finding 0 and two shows that nothing reached
    // the record, even where the damage lay behind fields already parsed.
    EXPECT_DOUBLE_EQ(d.Q, 0) << name;
    EXPECT_EQ(d.PolozeniaOslab.size(), 2u) << name;
  }
  // The empty block is no design: the defaults stand without a word.
  TDane d = Defaults();
  shown_.clear();
  EXPECT_TRUE(ReadDrewnoRecord(d, platform::Bytes{0, 0}, task_, 0, readers_));
  EXPECT_TRUE(shown_.empty());
  EXPECT_TRUE(IsEmptyDesign(d, kL));
}

TEST_F(DrewnoRecord, WhatMakesADesignWorthStoring) {
  struct Case {
    const char* name;
    void (*change)(TDane&);
    bool empty;
  };
  // Each change is applied alone to fresh defaults, so a failure names the one field responsible.
  // Several entries sit just either side of a tolerance: 0.005 and 0.02 around the 0.01 for
  // lengths, and 0.0001 above the 1e-5 for the distance from A.
  const Case cases[] = {
      {"KrawedzA only", [](TDane& d) { d.KrawedzA = 0; }, true},
      {"Mi only", [](TDane& d) { d.Mi = 2; }, true},
      {"notch sizes", [](TDane& d) { d.HeA = 50, d.PodXB = 10, d.IA = 100; }, true},
      {"Lsgu = L - 0.005", [](TDane& d) { d.Lsgu = kL - 0.005; }, true},
      {"GammaF within 1e-5", [](TDane& d) { d.GammaF = 1.200001; }, true},
      {"W osiach głównych", [](TDane& d) { d.WOsiachGL = 1; }, false},
      {"three positions", [](TDane& d) { d.PolozeniaOslab = {0, 2, kL}; }, false},
      {"second position off L", [](TDane& d) { d.PolozeniaOslab[1] = kL - 0.02; }, false},
      {"a hole", [](TDane& d) { d.Oslabienia.push_back({}); }, false},
      {"Lsgu = L - 0.02", [](TDane& d) { d.Lsgu = kL - 0.02; }, false},
      {"Lprzew", [](TDane& d) { d.Lprzew = 1.0; }, false},
      {"GammaF", [](TDane& d) { d.GammaF = 1.3; }, false},
      {"Mtor", [](TDane& d) { d.Mtor = 0.001; }, false},
      {"Mi_", [](TDane& d) { d.Mi_ = 0.7; }, false},
      {"service class", [](TDane& d) { d.KlasaUzytkowania = 2; }, false},
      {"deflection limit", [](TDane& d) { d.GranicaSGU = 0; }, false},
      {"renovated", [](TDane& d) { d.Remont = 1; }, false},
      {"batten rows", [](TDane& d) { d.M_laczP = 2; }, false},
      {"notch at B", [](TDane& d) { d.PodciecieB = 1; }, false},
      {"buckling place", [](TDane& d) { d.ZwichrzMiejsce = 2; }, false},
      {"distance from A", [](TDane& d) { d.OdWezlaA = 0.0001; }, false},
      {"batten thickness", [](TDane& d) { d.T_przew = 32; }, false},
  };
  for (const Case& c : cases) {
    TDane d = Defaults();
    c.change(d);
    EXPECT_EQ(IsEmptyDesign(d, kL), c.empty) << c.name;
  }
}

// The length word says at most 65535 bytes; a longer record is not sent
// with a wrong length.
TEST_F(DrewnoRecord, ARecordBeyondTheLengthWordIsNotWritten) {
  TDane d = Defaults();
  // Chosen to end just below the limit: 5 + 248 + 4 + 8150 × 8 + 4 + 46 = 65507.
  d.PolozeniaOslab.assign(8150, 1.0);
  platform::Bytes fits;
  ASSERT_TRUE(WriteDrewnoRecord(d, kL, fits));
  EXPECT_EQ(fits.size(), 65507u);
  EXPECT_EQ(fits[3] | fits[4] << 8, 2569);  // the program's version word
  // Four holes add 160 bytes, giving 65667, past 65535.
  d.Oslabienia.resize(4);
  // Recognisable contents, to show that a refused write leaves the caller's block alone.
  platform::Bytes block{1, 2};
  EXPECT_FALSE(WriteDrewnoRecord(d, kL, block));
  EXPECT_EQ(block, (platform::Bytes{1, 2}));
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0], kTextDrewnoBlockTooLarge);
}

TEST_F(DrewnoRecord, PlainFieldsFillTheirBytes) {
  platform::BufferWriter w;
  WriteDanePlain(w, TDanePola{});
  // 27 doubles, 4 integers of 4 bytes and 16 single bytes: 216 + 16 + 16 = 248. A field added to
  // the walk without adjusting the constant fails here.
  EXPECT_EQ(w.Data().size(), kDanePlainSize);
}

}  // namespace
}  // namespace timbdes

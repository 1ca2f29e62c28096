/*
 * Pins down the binary form of a timber bar's design data: the 294-byte record, the block that
 * wraps it with holes and two joints, and the conversions around both. The fixture fills shared
 * material and section tables with two timbers, and default records are made from them. A record
 * is packed or built into a block, often patched byte by byte, and read back through the fixture's
 * registry of joint readers. Where a refusal is expected, a message box recorder must exist before
 * the call so that its messages can be counted.
 */
#include "timbdesold/model/design_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "framecalc/kernel/program.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/kernel/testing/program_texts.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/real48.h"
#include "timbdesold/model/testing/timber_fixtures.h"

namespace timbdesold {
namespace {

using platform::Bytes;

// The six bytes are copied into the array type the converter takes. Nothing here checks the range,
// so the caller must leave at least six bytes from the offset on.
double R48At(const Bytes& bytes, std::size_t offset) {
  platform::Real48Bytes b;
  std::memcpy(b.data(), bytes.data() + offset, 6);
  return platform::Real48ToDouble(b);
}

// Low byte first, and the shift binds tighter than the or: 0x26, 0x01 gives 0x0126 = 294. The
// result runs from 0 to 65535, so a negative 16-bit value would appear as a large positive one.
int U16At(const Bytes& bytes, std::size_t offset) { return bytes[offset] | bytes[offset + 1] << 8; }

class DesignRecord : public ::testing::Test {
 protected:
  // The tables outlive a single test, so they are emptied on both sides of it. A leftover timber
  // would shift the index 0 that some tests ask for, or be found by name before the pine added
  // here.
  void SetUp() override {
    framecalc::sections::ResetMaterialState();
    framecalc::sections::ResetSectionTable();
    testing::AddTimber({.Name = "Dąb K33", .Klasa = "K33", .Gatunek = "Dąb", .Number = 3});
    pine_ = &testing::AddTimber({.Name = "Drewno SOSNA K27", .Number = 7});
  }
  void TearDown() override {
    framecalc::sections::ResetMaterialState();
    framecalc::sections::ResetSectionTable();
  }

  std::unique_ptr<TDaneDrewna> Defaults() const { return InitDrewnoRecord(bar_, &restraints_); }

  // Ownership of the record passes to the builder. The check is an EXPECT because the fatal ASSERT
  // macros can't be used in a function that returns a value; a failed build therefore yields an
  // empty array.
  static Bytes Block(std::unique_ptr<TDaneDrewna> record) {
    auto block = BuildDrewnoBlock(std::move(record));
    EXPECT_TRUE(block.has_value());
    return block.value_or(Bytes{});
  }

  // The length is in metres while the record keeps some lengths in millimetres, so this bar shows
  // up below as 5 in one place and 5000 in another.
  const DesignedBar bar_{.Number = 5, .Length = 5.0, .StartSectionKind = 0, .EndReleaseType = 0};
  const InPlaneRestraints restraints_{0.5, 0.25, 12.0};
  framecalc::sections::TDrewno81Mat* pine_ = nullptr;
  JointKindReaders kinds_;
};

TEST_F(DesignRecord, TextsStandInTheStringTable) {
  framecalc::kernel::testing::ExpectProgramTexts(std::map<int, const char*>{
      {338,
       "Program nie może określić długości wyboczeniowej wg PN. Użyj długości wg mechaniki lub zadaj podatności dla "
       "pręta nr:"},
  });
}

TEST_F(DesignRecord, DefaultsAtTheirOffsets) {
  auto record = Defaults();
  record->SetCondition(kConditionPermanentLoad, true);
  // The oak comes first in the list, so getting the pine shows that the name decides and not the
  // position. Its name has SOSNA in capitals, so the search ignores case.
  EXPECT_EQ(record->Material, pine_);  // the first whose name holds "sosna"
  const auto packed = PackDaneDrewna(*record, 7);
  const Bytes b(packed.begin(), packed.end());
  ASSERT_EQ(b.size(), 294u);
  EXPECT_EQ(U16At(b, 0), 294);
  EXPECT_EQ(b[2], 3);
  EXPECT_EQ(U16At(b, 24), 1);    // moisture class
  // Sets are stored as bits, lowest first, so element 2 is 1 << 2 = 0x04 in the first byte of the
  // set.
  EXPECT_EQ(b[32], 0x04);        // element 2 of the set
  EXPECT_EQ(b[64], 1);           // load duration
  EXPECT_EQ(R48At(b, 65), 15);   // moisture content
  EXPECT_EQ(R48At(b, 83), 1);    // weakening position 2
  EXPECT_EQ(R48At(b, 89), -1);   // position 3
  EXPECT_EQ(R48At(b, 119), 0.5);
  EXPECT_EQ(R48At(b, 125), 0.25);
  EXPECT_EQ(R48At(b, 131), 12);
  // A six-byte real holds 40 significant bits, and near 1e20 its neighbouring values lie 2^27,
  // about 1.3e8, apart. 1e20 itself needs 47 bits, so an exact comparison would fail.
  EXPECT_NEAR(R48At(b, 149), 1e20, 1e8);
  EXPECT_EQ(R48At(b, 179), 1);   // spare factor
  EXPECT_EQ(b[218], 1);          // beam type
  EXPECT_EQ(b[219], 1);          // load level
  EXPECT_EQ(R48At(b, 220), 1);   // kst
  EXPECT_EQ(R48At(b, 226), 50);
  EXPECT_EQ(R48At(b, 232), 3);
  EXPECT_EQ(R48At(b, 238), 0);   // batten spacing of an ordinary section
  EXPECT_EQ(R48At(b, 244), 20);
  EXPECT_EQ(R48At(b, 250), 100);
  EXPECT_EQ(U16At(b, 256), 4);
  EXPECT_EQ(U16At(b, 258), 1);
  EXPECT_EQ(U16At(b, 263), 1);   // deflection limit
  EXPECT_EQ(R48At(b, 265), 5000);
  EXPECT_EQ(R48At(b, 271), 1);
  EXPECT_EQ(b[277], 1);          // holes in the principal axes
  EXPECT_EQ(U16At(b, 290), 7);
  EXPECT_EQ(U16At(b, 292), 0);

  // A composed section starts with a fifth of the bar between battens.
  DesignedBar composed = bar_;
  composed.StartSectionKind = 21;
  // The bar is 5.0 m, or 5000 mm, and a fifth of that is 1000. The ordinary section above keeps 0
  // in the same field.
  EXPECT_EQ(InitDrewnoRecord(composed, &restraints_)->BattenSpacing, 1000);
}

TEST_F(DesignRecord, PackAndUnpackKeepEveryField) {
  auto record = Defaults();
  // The values differ from the defaults on purpose: a field the unpacking skipped could otherwise
  // agree by chance with what the fresh record already holds.
  record->Glued = 1;
  record->OutOfPlaneMa = 1.5;
  record->MoistureClass = 3;
  record->LoadDuration = 2;
  record->WeakeningPositions[5] = 0.75;
  record->NotchB = 1;
  record->NotchLengthB = 120;
  record->BattenM = 3;
  record->OldMaterialNumber = 9;
  record->DeflectionLimit = 7;
  record->OutOfPlaneFactor = 1.25;
  record->HolesInPrincipalAxes = 0;
  const auto packed = PackDaneDrewna(*record, 7);
  TDaneDrewna back;
  UnpackDaneDrewna(packed, back);
  // Packing the copy again compares the whole record in one step. The material number is an
  // argument and not read from the record, so both calls must pass the same 7.
  EXPECT_EQ(PackDaneDrewna(back, 7), packed);
  EXPECT_EQ(back.NotchLengthB, 120);
  EXPECT_EQ(back.DeflectionLimit, 7);
  EXPECT_EQ(R48At(Bytes(packed.begin(), packed.end()), 212), 120);
}

TEST_F(DesignRecord, MissingBucklingRecordIsReported) {
  framecalc::kernel::testing::MessageBoxRecorder boxes;
  // A null restraint pointer is accepted: one message names the bar, both end restraints become 0
  // and the sway restraint rigid, and a usable record still comes back with its joints in place.
  auto record = InitDrewnoRecord(bar_, nullptr);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_NE(boxes.Boxes()[0].text.find("pręta nr: 5"), std::string::npos);
  EXPECT_EQ(record->RestraintA, 0);
  EXPECT_EQ(record->RestraintB, 0);
  EXPECT_EQ(record->RestraintSway, kRigidRestraint);
  EXPECT_EQ(record->JointA->Kind, kJointNone);
  EXPECT_EQ(record->JointA->BarIndex, 5);
  // A joint keeps a plain pointer to the record that owns it, so it has to match the address held
  // by the unique_ptr.
  EXPECT_EQ(record->JointB->Dane, record.get());
}

// What the checks write does not count as a change; a hole, a joint or a
// choice of the user does.
TEST_F(DesignRecord, DefaultsTestDecidesTheEmptyBlock) {
  // Imitates a run of the checks: to working form, results written, back to stored form with the
  // same bar length. A fresh record is made per call because the poke function takes ownership of
  // the one it is given.
  const auto checked = [this] {
    auto record = Defaults();
    ToWorkingForm(*record, bar_.Length);
    record->Kst = 0.83;
    record->NotchDepthA = 200;
    record->NotchDepthB = 180;
    record->MuInPlane = 1.2;
    record->MuOutOfPlane = 0.9;
    ToStoredForm(*record, bar_.Length);
    return record;
  };
  auto block = DrewnoBlockForPoke(checked(), bar_);
  ASSERT_TRUE(block.has_value());
  // A record equal to the defaults shrinks to a bare zero length word. ReadDrewnoBlock answers
  // such a block with null and no message, as the test of malformed blocks shows.
  EXPECT_EQ(*block, (Bytes{0, 0}));

  auto holed = checked();
  holed->Holes.emplace_back(2, 4, 0, 0, 0);
  block = DrewnoBlockForPoke(std::move(holed), bar_);
  ASSERT_TRUE(block.has_value());
  // 299 bytes of header and record, 8 bytes of counts, 32 for the single hole, then the two
  // joints.
  EXPECT_EQ(block->size(), 299u + 8 + 32 + 2 * kJointBaseRecordSize);

  auto joined = checked();
  joined->JointB = std::make_unique<TPolacz0>(kJointNails, 5, joined.get());
  EXPECT_FALSE(EqualsDefaults(*joined, bar_));

  auto moist = checked();
  moist->MoistureClass = 3;
  EXPECT_FALSE(EqualsDefaults(*moist, bar_));

  auto other = checked();
  // Index 0 is the K33 oak from SetUp, whereas the defaults pick the pine.
  other->Material = framecalc::sections::MaterialList().GetMaterial(0);
  EXPECT_FALSE(EqualsDefaults(*other, bar_));

  // The span the deflection check writes counts only with deflections from the chord.
  auto span = checked();
  span->DeflectionSpan = 4000;
  EXPECT_FALSE(EqualsDefaults(*span, bar_));
  span->DeflectionFromChord = 1;
  EXPECT_FALSE(EqualsDefaults(*span, bar_));  // the chord flag itself is the user's

  // The batten thickness is the checks' own only on a working section of
  // kinds 21 and 22.
  auto battens = checked();
  // The thickness differs from the default by 10 in the whole loop; the working section kind alone
  // decides whether that counts. Kinds 20 and 23 check the borders on either side of 21 and 22.
  battens->BattenThickness += 10;
  for (const auto& [kind, equal] : {std::pair{0, false}, {20, false}, {21, true}, {22, true}, {23, false}}) {
    DesignedBar worked = bar_;
    worked.WorkingSectionKind = static_cast<std::uint8_t>(kind);
    EXPECT_EQ(EqualsDefaults(*battens, worked), equal) << kind;
  }
}

TEST_F(DesignRecord, BlockRoundTripWithMoreThanSevenHoles) {
  auto record = Defaults();
  // The values differ from hole to hole, so a swapped order or a wrong stride would show: hole 4
  // is b 5, x 1, y 2, fifth value 4. Halves and small integers survive the six-byte reals exactly.
  for (int i = 0; i < 9; ++i) record->Holes.emplace_back(1 + i, 2, -3 + i, 0.5 * i, i);
  record->JointA->M = 2.5;
  record->JointA->JoinedIndex = 2;
  const Bytes block = Block(std::move(record));
  // With nine holes this is 299 + 8 + 288 = 595 bytes before the joints, so joint A begins at
  // offset 595.
  ASSERT_EQ(block.size(), 299u + 8 + 9 * 32 + 2 * kJointBaseRecordSize);
  EXPECT_EQ(U16At(block, 0), static_cast<int>(block.size()));
  EXPECT_EQ(block[2], 3);
  EXPECT_EQ(U16At(block, 3), framecalc::kernel::kProgramVersionWord);
  // Four words stand between the record and the holes. The second, at 301, is the hole count that
  // the reader depends on.
  EXPECT_EQ(U16At(block, 299), 50);
  EXPECT_EQ(U16At(block, 301), 9);
  EXPECT_EQ(U16At(block, 303), 2);
  EXPECT_EQ(U16At(block, 305), 2);
  EXPECT_EQ(U16At(block, 307), 9010);
  EXPECT_EQ(U16At(block, 307 + 9 * 32), 9050);

  auto back = ReadDrewnoBlock(block, kinds_);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->Holes.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(back->Holes[i].b, 1 + i);
    EXPECT_EQ(back->Holes[i].y, 0.5 * i);
    EXPECT_EQ(back->Holes[i].Fifth, i);
  }
  EXPECT_EQ(back->Material, pine_);
  EXPECT_EQ(back->JointA->M, 2.5);
  EXPECT_EQ(back->JointA->JoinedIndex, 2);
  // The pointer to the owner can't come from the bytes, so reading has to set it to the new record
  // in both joints.
  EXPECT_EQ(back->JointA->Dane, back.get());
  EXPECT_EQ(back->JointB->Dane, back.get());
  // Building again must give identical bytes. This stands last because the move leaves the pointer
  // empty.
  EXPECT_EQ(Block(std::move(back)), block);
}

TEST_F(DesignRecord, DeflectionLimitOfOlderWritersMovesUp) {
  // A stored limit of 5 or more rises by one for the versions up to 513 tried here: 5 reads as 6
  // and 9 as 10, while 4 stays. From 514 on it is taken as stored.
  const struct {
    std::uint16_t version;
    std::int16_t stored, read;
  } cases[] = {{513, 5, 6}, {512, 9, 10}, {514, 5, 5}, {513, 4, 4}, {2569, 5, 5}, {149, 5, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    auto record = Defaults();
    record->DeflectionLimit = c.stored;
    // The version 149 case loses its material field below, so the pine must be found through the
    // old number. The newer blocks still carry the field.
    record->OldMaterialNumber = 7;
    Bytes block = Block(std::move(record));
    if (c.version < 150) {
      // An old writer: the record from offset 11, without the material field.
      block.insert(block.begin() + 5, 6, 0);
      // These offsets count from the start after the insertion, so the six bytes must go in first.
      // Four bytes leave at 301, and the block ends up two bytes longer than before.
      block.erase(block.begin() + 11 + 290, block.begin() + 11 + 294);
      // The length word is written after the edits, because a length that disagrees with the bytes
      // gets the block refused.
      block[0] = static_cast<std::uint8_t>(block.size() & 0xFF);
      block[1] = static_cast<std::uint8_t>(block.size() >> 8);
    }
    block[3] = static_cast<std::uint8_t>(c.version & 0xFF);
    block[4] = static_cast<std::uint8_t>(c.version >> 8);
    auto back = ReadDrewnoBlock(block, kinds_);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->DeflectionLimit, c.read);
  }
}

TEST_F(DesignRecord, OldBlockFromOffsetElevenWithTheOldMaterialNumber) {
  auto record = Defaults();
  record->MoistureContent = 18;
  record->OldMaterialNumber = 3;
  // The number passed here lands in the last four bytes, which the 290-byte copy below leaves out.
  // The material can then come only from OldMaterialNumber.
  const auto packed = PackDaneDrewna(*record, 0xFFFF);
  platform::BufferWriter out;
  // A placeholder for the length, patched once the size is known. With the tag byte, the version
  // word and six zeros it makes up the 11 bytes before the record.
  out.U16(0);
  out.U8(3);
  out.U16(120);
  out.Zeros(6);
  out.WriteBytes(std::span(packed).first(290));
  out.U16(0);  // no holes
  TPolacz0(kJointNone, 0, nullptr).WriteToStream(out);
  TPolacz0(kJointNone, 0, nullptr).WriteToStream(out);
  Bytes block = out.Take();
  block[0] = static_cast<std::uint8_t>(block.size());
  block[1] = static_cast<std::uint8_t>(block.size() >> 8);

  auto back = ReadDrewnoBlock(block, kinds_);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->MoistureContent, 18);
  // The oak is not what the defaults would choose, so finding it shows that the stored number was
  // followed.
  EXPECT_EQ(back->Material, framecalc::sections::MaterialList().GetMaterial(0));  // number 3
  EXPECT_TRUE(back->Holes.empty());
}

TEST_F(DesignRecord, MalformedBlocksAreRefused) {
  auto record = Defaults();
  record->Holes.emplace_back(2, 4, 0, 0, 0);
  record->Holes.emplace_back(2, 4, 0, 3, 0);
  const Bytes good = Block(std::move(record));
  // Keeps the first n bytes. With fixLength the length word agrees with the cut, so the reader has
  // to notice the missing content itself; without it, the length word promises more than there is.
  const auto cut = [&good](std::size_t n, bool fixLength) {
    Bytes b(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    if (fixLength) {
      b[0] = static_cast<std::uint8_t>(n);
      b[1] = static_cast<std::uint8_t>(n >> 8);
    }
    return b;
  };
  // Changing the low byte is enough, since the good block has two holes and its high byte is 0. A
  // count of 255 would call for 255 * 32 = 8160 bytes.
  const auto withCount = [&good](int count) {
    Bytes b = good;
    b[301] = static_cast<std::uint8_t>(count);
    return b;
  };
  const auto withLength = [&good](std::size_t length) {
    Bytes b = good;
    b[0] = static_cast<std::uint8_t>(length);
    b[1] = static_cast<std::uint8_t>(length >> 8);
    return b;
  };
  const struct {
    const char* what;
    Bytes block;
  } cases[] = {
      {"header cut", cut(3, false)},
      {"record cut, length word says so", cut(200, true)},
      {"hole cut, length word says so", cut(330, true)},
      {"joint B cut, length word says so", cut(good.size() - 1, true)},
      {"length word beyond the bytes", cut(good.size() - 10, false)},
      {"length word shorter than the content", withLength(good.size() - 43)},
      {"hole count beyond the bytes left", withCount(7)},
      {"hole count far beyond", withCount(255)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    framecalc::kernel::testing::MessageBoxRecorder boxes;
    // The copy proves that a refused block is left as it was. The recorder is new for each case,
    // so exactly one message is counted per refusal.
    const Bytes before = c.block;
    EXPECT_EQ(ReadDrewnoBlock(c.block, kinds_), nullptr);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(c.block, before);
  }

  framecalc::kernel::testing::MessageBoxRecorder boxes;
  EXPECT_EQ(ReadDrewnoBlock(Bytes{0, 0}, kinds_), nullptr);  // no design data: nothing to say
  EXPECT_TRUE(boxes.Boxes().empty());
  // The unpatched block still reads, which shows that the refusals above come from the patches.
  EXPECT_NE(ReadDrewnoBlock(good, kinds_), nullptr);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(DesignRecord, MaterialNoOneChoseRefusesTheBlock) {
  auto record = Defaults();
  Bytes block = Block(std::move(record));
  // The record starts at offset 5 and its material number at 290 within it. The library holds just
  // 3 and 7 here.
  block[5 + 290] = 99;  // a number the library does not have; no picker to ask
  framecalc::kernel::testing::MessageBoxRecorder boxes;
  EXPECT_EQ(ReadDrewnoBlock(block, kinds_), nullptr);
  EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(DesignRecord, BlockThatCannotBeWrittenIsNotBuilt) {
  framecalc::kernel::testing::MessageBoxRecorder boxes;
  auto many = Defaults();
  // 2100 holes of 32 bytes are 67200 bytes, more than the 65535 that the 16-bit length word can
  // express.
  many->Holes.assign(2100, TOtwor(1, 1, 0, 0, 0));
  EXPECT_FALSE(BuildDrewnoBlock(std::move(many)).has_value());
  auto huge = Defaults();
  // Six-byte reals end near 1.7e38, so this value has no stored form. The builder reports it and
  // returns nothing instead of letting an exception out.
  huge->OutOfPlaneQ = 1e40;
  EXPECT_FALSE(BuildDrewnoBlock(std::move(huge)).has_value());
  EXPECT_EQ(boxes.Boxes().size(), 2u);
}

TEST_F(DesignRecord, WeakeningPositionsBetweenMetresAndFractions) {
  auto record = Defaults();
  // Working positions are metres from the start, stored ones fractions of the bar: 2.5 of 5
  // becomes 0.5. The value -1 passes through unchanged both ways, and 4.99999 snaps to the end as
  // exactly 1.
  record->WeakeningPositions = {0, 0, 5, -1, 2.5, 4.99999, 0, 0};
  ToStoredForm(*record, 5);
  EXPECT_EQ(record->WeakeningPositions[1], 0);
  EXPECT_EQ(record->WeakeningPositions[2], 1);
  EXPECT_EQ(record->WeakeningPositions[3], -1);
  EXPECT_EQ(record->WeakeningPositions[4], 0.5);
  EXPECT_EQ(record->WeakeningPositions[5], 1);
  ToWorkingForm(*record, 5);
  EXPECT_EQ(record->WeakeningPositions[1], 0);
  EXPECT_EQ(record->WeakeningPositions[2], 5);
  EXPECT_EQ(record->WeakeningPositions[3], -1);
  EXPECT_EQ(record->WeakeningPositions[4], 2.5);
}

TEST_F(DesignRecord, LengthsAndBattenSpacingBetweenTheBarAndZero) {
  const struct {
    // A stored 0 stands for the whole bar, and a spacing well beyond the bar is brought back to
    // it: 7000 becomes 5000. An excess of a millionth is left alone.
    double stored, working;
  } imports[] = {{0, 5000}, {7000, 5000}, {3000, 3000}, {5000.000001, 5000.000001}};
  for (const auto& c : imports) {
    auto record = Defaults();
    record->BattenSpacing = c.stored;
    ToWorkingForm(*record, 5);
    EXPECT_EQ(record->BattenSpacing, c.working) << c.stored;
  }
  const struct {
    // On the way back a spacing close to the bar length turns into 0 again: 4999.2 is 0.8 mm short
    // and does, 4998.5 is 1.5 mm short and stays.
    double working, stored;
  } exports[] = {{5000, 0}, {4999.2, 0}, {5001, 0}, {4998.5, 4998.5}, {3000, 3000}};
  for (const auto& c : exports) {
    auto record = Defaults();
    record->BattenSpacing = c.working;
    ToStoredForm(*record, 5);
    EXPECT_EQ(record->BattenSpacing, c.stored) << c.working;
  }

  auto record = Defaults();
  record->LengthOutOfPlane = 2.5;
  ToWorkingForm(*record, 4.12345);
  // Lengths left at the whole bar take its length to the millimetre, 4.12345 giving 4.123, and
  // return to 0 on storing. The 2.5 typed for the other plane is kept in both directions.
  EXPECT_DOUBLE_EQ(record->LengthInPlane, 4.123);
  EXPECT_DOUBLE_EQ(record->LtbLength, 4.123);
  EXPECT_EQ(record->LengthOutOfPlane, 2.5);
  ToStoredForm(*record, 4.123);
  EXPECT_EQ(record->LengthInPlane, 0);
  EXPECT_EQ(record->LtbLength, 0);
  EXPECT_EQ(record->LengthOutOfPlane, 2.5);
}

// A reader the joint kinds would register: the base record, then one byte.
class MarkedJoint final : public TPolacz0 {
 public:
  // The base class is initialised before the member, so the base record is read from the stream
  // first and the mark after it. WriteToStream has to keep the same order.
  MarkedJoint(std::uint8_t kind, platform::BinaryReader& in) : TPolacz0(kind, in), Mark(in.U8()) {}
  void WriteToStream(platform::BinaryWriter& out) const override {
    WriteBase(out);
    out.U8(Mark);
  }
  std::uint8_t Mark = 0;
};

TEST_F(DesignRecord, JointsReadThroughTheRegistry) {
  kinds_.Register(kJointScrews, [](std::uint8_t kind, platform::BinaryReader& in) -> std::unique_ptr<TPolacz0> {
    return std::make_unique<MarkedJoint>(kind, in);
  });
  platform::BufferWriter joint;
  TPolacz0(kJointNone, 0, nullptr).WriteToStream(joint);
  Bytes kindA = joint.Take();
  // The kind byte follows the two-byte tag. The extra byte pushed at the end is what MarkedJoint
  // reads as its mark.
  kindA[2] = kJointScrews;
  kindA.push_back(0x5A);

  auto record = Defaults();
  Bytes block = Block(std::move(record));
  // Without holes joint A starts at 307. The new joint goes in front of the old one, which is then
  // erased right behind it, so the block grows by one byte.
  block.insert(block.begin() + 307, kindA.begin(), kindA.end());
  block.erase(block.begin() + 307 + static_cast<std::ptrdiff_t>(kindA.size()),
              block.begin() + 307 + static_cast<std::ptrdiff_t>(kindA.size() + kJointBaseRecordSize));
  block[0] = static_cast<std::uint8_t>(block.size());
  block[1] = static_cast<std::uint8_t>(block.size() >> 8);

  auto back = ReadDrewnoBlock(block, kinds_);
  kinds_.Register(kJointScrews, nullptr);
  ASSERT_NE(back, nullptr);
  const auto* marked = dynamic_cast<const MarkedJoint*>(back->JointA.get());
  ASSERT_NE(marked, nullptr);
  EXPECT_EQ(marked->Mark, 0x5A);
  EXPECT_EQ(back->JointB->Kind, kJointNone);
  // The mark survives although the reader is no longer registered: writing goes through the
  // joint's own virtual WriteToStream, not through the registry.
  EXPECT_EQ(Block(std::move(back)), block);

  // A kind no one registered reads as the base and keeps its kind byte.
  platform::BufferWriter other;
  TPolacz0(9, 0, nullptr).WriteToStream(other);
  platform::BufferReader in(other.Data());
  const auto plain = ReadPolaczFromStream(in, kinds_);
  EXPECT_EQ(plain->Kind, 9);
  EXPECT_EQ(plain->ForceDivisor, 1.0);
  EXPECT_TRUE(in.AtEnd());
}

TEST_F(DesignRecord, JointsMustEndTheBlockUnderTheirTag) {
  // Joint A and joint B as stored records: the base, a kind byte and bytes
  // of a kind part; the block's length word follows what is put in.
  const auto joint = [](std::uint8_t kind, std::size_t kindPart, std::int16_t tag = kJointTag) {
    platform::BufferWriter out;
    TPolacz0(kind, 0, nullptr).WriteToStream(out);
    Bytes bytes = out.Take();
    bytes[0] = static_cast<std::uint8_t>(tag & 0xFF);
    bytes[1] = static_cast<std::uint8_t>((tag >> 8) & 0xFF);
    for (std::size_t i = 0; i < kindPart; ++i) bytes.push_back(static_cast<std::uint8_t>(0x11 * (i + 1)));
    return bytes;
  };
  const Bytes base = Block(Defaults());
  // Keeps the 307 bytes up to the joints, valid because the default record has no holes, and puts
  // the given pair behind them.
  const auto withJoints = [&base](const Bytes& a, const Bytes& b) {
    Bytes block(base.begin(), base.begin() + 307);
    block.insert(block.end(), a.begin(), a.end());
    block.insert(block.end(), b.begin(), b.end());
    block[0] = static_cast<std::uint8_t>(block.size());
    block[1] = static_cast<std::uint8_t>(block.size() >> 8);
    return block;
  };
  const Bytes plain = joint(kJointNone, 0);
  const struct {
    const char* what;
    Bytes block;
  } refused[] = {
      {"joint A without its tag", withJoints(joint(kJointNone, 0, 9010), plain)},
      {"joint B without its tag", withJoints(plain, joint(kJointNone, 0, 0))},
      {"kind part of joint A read as the base", withJoints(joint(kJointNails, 10), plain)},
      {"kind part of joint B read as the base", withJoints(plain, joint(kJointBolts, 12))},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    framecalc::kernel::testing::MessageBoxRecorder boxes;
    EXPECT_EQ(ReadDrewnoBlock(c.block, kinds_), nullptr);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
  }

  // A registered kind reads its part; one longer than its reader takes is
  // refused as well.
  kinds_.Register(kJointScrews, [](std::uint8_t kind, platform::BinaryReader& in) -> std::unique_ptr<TPolacz0> {
    return std::make_unique<MarkedJoint>(kind, in);
  });
  const auto registered = ReadDrewnoBlock(withJoints(plain, joint(kJointScrews, 1)), kinds_);
  framecalc::kernel::testing::MessageBoxRecorder boxes;
  // The reader takes one byte of three, so 0x22 and 0x33 remain where joint B should start. The
  // recorder is created after the accepted block and therefore counts this refusal alone.
  const auto tooLong = ReadDrewnoBlock(withJoints(joint(kJointScrews, 3), plain), kinds_);
  kinds_.Register(kJointScrews, nullptr);
  ASSERT_NE(registered, nullptr);
  EXPECT_NE(dynamic_cast<const MarkedJoint*>(registered->JointB.get()), nullptr);
  EXPECT_EQ(tooLong, nullptr);
  EXPECT_EQ(boxes.Boxes().size(), 1u);

  // A kind outside 1 to 6 is the plain joint, and so is a kind of the list
  // whose record is the base alone.
  for (const std::uint8_t kind : {std::uint8_t{17}, kJointNails}) {
    const auto back = ReadDrewnoBlock(withJoints(joint(kind, 0), plain), kinds_);
    ASSERT_NE(back, nullptr) << int{kind};
    EXPECT_EQ(back->JointA->Kind, kind);
    EXPECT_EQ(back->JointB->Kind, kJointNone);
  }
}

}  // namespace
}  // namespace timbdesold

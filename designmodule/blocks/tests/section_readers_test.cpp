/*
 * Tests the section block reader, the profile factories, the interpolation of sections and the
 * lookup of groups by letter. Blocks are made by serialising real sections, and the damaged cases
 * are copies of a good block with a byte changed or the end cut off. The fixture replaces the
 * message box with a recorder, so a test can count the messages shown and no dialog opens. The
 * interpolation tests extend that fixture with two sections that differ in height, second flange
 * width and position.
 */
#include "designmodule/blocks/section_readers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designmodule/kernel/cross_section.h"
#include "designmodule/kernel/tests/profile_test_support.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "tests/designhost/fixtures/designhost_fixtures.h"

namespace designmodule {
namespace {

using testing::ProfileWith;

// A "Przekroje32" block of the sections as framecalc lays it out.
platform::Bytes SectionsBlock(const std::vector<const TPrzekroj*>& sections) {
  platform::BufferWriter w;
  // A placeholder for the length, which is known only once the sections are written. It is patched
  // in below, low byte first and counting its own two bytes: an empty list gives 2 + 4 = 6.
  w.U16(0);
  w.I32(static_cast<std::int32_t>(sections.size()));
  for (const TPrzekroj* s : sections) s->SaveToStream(w);
  platform::Bytes b = w.Take();
  b[0] = static_cast<std::uint8_t>(b.size() & 0xFF);
  b[1] = static_cast<std::uint8_t>(b.size() >> 8);
  return b;
}

class SectionReaders : public testing::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    // The presenter captures this fixture, so TearDown has to put the old one back before the
    // fixture is destroyed.
    old_ = framecalc::kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      shown_.push_back(text);
      return framecalc::kernel::kIdOk;
    });
  }
  void TearDown() override {
    framecalc::kernel::SetMessageBoxPresenter(old_);
    ProfileTest::TearDown();
  }

  // A user-defined castellated I, raised, with a narrower bottom flange.
  static std::unique_ptr<TProfil> CastellatedI() {
    auto p = ProfileWith('I', kProductionUserDefined, 300, 150, 7, 10);
    p->Name = "*IPE 300a";
    p->Width2 = 120;
    p->Flange2 = 12;
    p->Raise = 80;
    p->Castellation = 450;
    p->Extra1 = 11;
    p->Extra2 = 12;
    p->Extra3 = 13;
    p->Extra4 = 14;
    p->Extra5 = 15;
    EXPECT_TRUE(p->CalcProperties());
    p->Position = {5, 150};
    return p;
  }

  std::vector<std::string> shown_;

 private:
  framecalc::kernel::MessageBoxPresenter old_;
};

TEST_F(SectionReaders, CountZeroGivesAnEmptyList) {
  TZadanie task;
  // Starts with one section, so a count of 0 proves that the old list was replaced and not merely
  // left empty.
  task.Przekroje.Add(std::make_unique<TPrzekroj>());
  ASSERT_TRUE(ReadPrzekrojeBlock(task, SectionsBlock({})));
  EXPECT_EQ(task.Przekroje.Count(), 0);
}

TEST_F(SectionReaders, CastellatedIReadsBackWhole) {
  TPrzekroj s;
  s.Name = "Ażurowa";
  s.Profiles.Add(CastellatedI());
  s.Material = steel_;
  TZadanie task;
  ASSERT_TRUE(ReadPrzekrojeBlock(task, SectionsBlock({&s})));
  ASSERT_EQ(task.Przekroje.Count(), 1);
  const TPrzekroj& got = *task.Przekroje.GetItem(0);
  EXPECT_EQ(got.Name, "Ażurowa");
  EXPECT_EQ(got.Material, steel_);
  ASSERT_EQ(got.Profiles.Count(), 1);
  const TProfil& p = *got.Profiles.GetItem(0);
  const TProfil& want = *s.Profiles.GetItem(0);
  EXPECT_EQ(p.Kind, 'I');
  // The letter alone would not show that the matching class was created; the cast does.
  EXPECT_NE(dynamic_cast<const TProfilI*>(&p), nullptr);
  EXPECT_EQ(p.Name, want.Name);
  for (auto [got1, want1] : {std::pair{p.Raise, 80.0}, {p.Castellation, 450.0}, {p.Extra1, 11.0}, {p.Extra5, 15.0},
                             {p.MassArea, want.MassArea}, {p.Width2, 120.0}, {p.Flange2, 12.0}}) {
    EXPECT_EQ(got1, want1);
  }
  // The section's properties are computed on reading.
  EXPECT_GT(got.A, 0);
  // With a single profile, the section's area has to equal the profile's.
  EXPECT_NEAR(got.A, want.Area, 1e-9);
  EXPECT_GT(got.Jx, 0);
}

TEST_F(SectionReaders, FramecalcSectionsBlockReadsIntoEqualSections) {
  designhost::BuildFixture(designhost::TFixture::kThreeBarNode);
  platform::Bytes block;
  ASSERT_TRUE(framecalc::sections::PackAllSections(block));
  TZadanie task;
  ASSERT_TRUE(ReadPrzekrojeBlock(task, block)) << (shown_.empty() ? "" : shown_[0]);
  const auto& table = framecalc::sections::SectionTable();
  ASSERT_EQ(task.Przekroje.Count(), table.SectionCount());
  // The framecalc table numbers its sections from 1 and the task's list from 0, so section n is
  // compared with item n - 1.
  for (int n = 1; n <= table.SectionCount(); ++n) {
    const framecalc::sections::TPrzekroj& want = table.At(n);
    const TPrzekroj& got = *task.Przekroje.GetItem(n - 1);
    EXPECT_EQ(got.Name, want.Name) << n;
    EXPECT_EQ(got.Kind, want.Kind) << n;
    ASSERT_NE(got.Material, nullptr);
    EXPECT_EQ(got.Material->FNumer, want.Material->FNumer) << n;
    ASSERT_EQ(got.Profiles.Count(), want.ProfileCount()) << n;
    for (int i = 0; i < got.Profiles.Count(); ++i) {
      EXPECT_EQ(got.Profiles.GetItem(i)->Kind, want.Profiles[static_cast<std::size_t>(i)]->FKsztalt);
      EXPECT_EQ(got.Profiles.GetItem(i)->Height, want.Profiles[static_cast<std::size_t>(i)]->Fh);
    }
    // The tolerances are relative to the expected value, because areas and moments of inertia
    // differ widely in size.
    EXPECT_NEAR(got.A, want.Area, 1e-9 * want.Area) << n;
    EXPECT_NEAR(got.Jx, want.Jx, 1e-6 * want.Jx) << n;
  }
  EXPECT_TRUE(shown_.empty());
}

TEST_F(SectionReaders, DamagedBlocksAreRefusedWhole) {
  TPrzekroj s;
  s.Profiles.Add(CastellatedI());
  const platform::Bytes good = SectionsBlock({&s, &s});
  std::vector<std::pair<const char*, platform::Bytes>> cases;
  {
    platform::Bytes b = good;
    // Byte 2 is the low byte of the count, right after the two length bytes.
    b[2] = 3;  // three sections announced, two there
    cases.emplace_back("count past the end", b);
  }
  {
    platform::Bytes b = good;
    // Byte 5 is the top byte of the count, which becomes 0x7F000002, still positive but over two
    // thousand million. It exercises the bound on the count, not the sign check.
    b[5] = 0x7F;  // a count no block can hold
    cases.emplace_back("oversized count", b);
  }
  {
    platform::Bytes b = good;
    b[0] = static_cast<std::uint8_t>(b[0] + 1);
    cases.emplace_back("length past the data", b);
  }
  // The length word still states the full size, so this fails on the length check as the case
  // above does, this time because the data shrank.
  cases.emplace_back("cut short", platform::Bytes(good.begin(), good.end() - 20));
  {
    // The second section's profile letter: after the head, the first section and
    // the second section's head and profile count.
    platform::BufferWriter one;
    s.SaveToStream(one);
    platform::Bytes b = good;
    // Skips the length (2), the count (4), the whole first section and 91 bytes of the second,
    // which are its fields up to and including the profile count. The first section stays intact,
    // so the case shows that one already read is discarded as well.
    b[2 + 4 + one.Data().size() + 1 + 21 + 2 + 31 + 32 + 4] = 'Q';
    cases.emplace_back("unknown profile letter", b);
  }
  for (const auto& [name, block] : cases) {
    TZadanie task;
    // A section present beforehand lets the check at the end of the loop show that a refusal keeps
    // the task's list.
    task.Przekroje.Add(std::make_unique<TPrzekroj>());
    shown_.clear();
    EXPECT_FALSE(ReadPrzekrojeBlock(task, block)) << name;
    ASSERT_EQ(shown_.size(), 1u) << name;
    EXPECT_EQ(shown_[0], kTextSectionsBlockDamaged);
    EXPECT_EQ(task.Przekroje.Count(), 1) << name;
  }
}

TEST_F(SectionReaders, ProfilesOfAKindLetter) {
  EXPECT_EQ(NewProfilOfKind('Q'), nullptr);
  ASSERT_NE(NewProfilOfKind('Z'), nullptr);
  EXPECT_EQ(NewProfilOfKind('Z')->Kind, 'Z');
  platform::BufferWriter w;
  CastellatedI()->SaveToStream(w);
  platform::BufferReader in(w.Data());
  // ReadProfilOfKind expects the reader just past the kind letter, so the letter is consumed
  // first.
  in.U8();
  platform::BufferReader untouched(w.Data());
  EXPECT_EQ(ReadProfilOfKind(untouched, 'x'), nullptr);
  // An unknown letter must not consume anything, so that the caller can still decide what to do
  // with the data.
  EXPECT_EQ(untouched.Position(), 0u);
  const std::unique_ptr<TProfil> p = ReadProfilOfKind(in, 'I');
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Flange2, 12);
  // Reaching the end shows that the class read exactly as many bytes as SaveToStream wrote.
  EXPECT_TRUE(in.AtEnd());
}

// ---------------------------------------------------------------- interpolation

class Interpolation : public SectionReaders {
 protected:
  // Start 300 high, end 500 high; a rolled I and a cold-formed U beside it.
  void SetUp() override {
    SectionReaders::SetUp();
    a_.Kind = 0;
    b_.Kind = 0;
    Add(a_, 300, 100, 0);
    Add(b_, 500, 140, 40);
  }
  static void Add(TPrzekroj& s, double h, double width2, double x) {
    auto i = ProfileWith('I', kProductionRolled, h, 150, 7, 10);
    i->Width2 = width2;
    i->Flange2 = 10;
    EXPECT_TRUE(i->CalcProperties());
    // Set after CalcProperties, so the test starts from this name whatever the calculation writes.
    // It has 14 characters, one too many once a star is put in front.
    i->Name = "IPE 300abcdefg";
    i->Position = {x, h / 2};
    s.Profiles.Add(std::move(i));
    auto u = ProfileWith('U', kProductionColdFormed, h / 2, 60, 3, 3);
    EXPECT_TRUE(u->CalcProperties());
    u->Name = "Ce 150";
    u->Position = {200, 0};
    s.Profiles.Add(std::move(u));
  }

  TPrzekroj a_, b_;
};

TEST_F(Interpolation, EndsAndUserDefinedNames) {
  struct Case {
    double x, height, width2, positionX;
  };
  // At 0.5 the height is 300 + 0.5 * 200 = 400, the second width 100 + 0.5 * 40 = 120 and the
  // position 20. The last case, x = 3, has to match x = 1 because of the cap.
  for (const Case c : {Case{0, 300, 100, 0}, Case{0.5, 400, 120, 20}, Case{1, 500, 140, 40}, Case{3, 500, 140, 40}}) {
    const std::unique_ptr<TPrzekroj> s = InterpolatePrzekroj(a_, b_, c.x);
    ASSERT_EQ(s->Profiles.Count(), 2);
    const TProfil& i = *s->Profiles.GetItem(0);
    EXPECT_DOUBLE_EQ(i.Height, c.height) << c.x;
    EXPECT_DOUBLE_EQ(i.Width2, c.width2) << c.x;
    EXPECT_DOUBLE_EQ(i.Position.X, c.positionX) << c.x;
    EXPECT_NE(dynamic_cast<const TProfilI*>(&i), nullptr);
    EXPECT_EQ(i.Production, kProductionUserDefined);
    // Worked out again from its dimensions, a user-defined profile is named by them.
    EXPECT_EQ(i.Name, "*" + std::to_string(static_cast<int>(c.height)) + "x150");
    const TProfil& u = *s->Profiles.GetItem(1);
    EXPECT_EQ(u.Production, kProductionColdFormed);
    EXPECT_EQ(u.Name, "Ce 150");
    EXPECT_DOUBLE_EQ(u.Height, c.height / 2);
    EXPECT_GT(s->A, 0);
  }
  // Properties follow the interpolated dimensions, the cold-formed profile's too.
  const std::unique_ptr<TPrzekroj> start = InterpolatePrzekroj(a_, b_, 0);
  const std::unique_ptr<TPrzekroj> end = InterpolatePrzekroj(a_, b_, 1);
  // At either end the recalculated area has to agree with that of the section given there. This
  // would fail if the cold-formed profile kept the values of its clone, since section a's area
  // would then appear at x = 1.
  EXPECT_NEAR(start->Profiles.GetItem(1)->Area, a_.Profiles.GetItem(1)->Area, 1e-9);
  EXPECT_NEAR(end->Profiles.GetItem(1)->Area, b_.Profiles.GetItem(1)->Area, 1e-9);
  EXPECT_NEAR(end->Profiles.GetItem(0)->InertiaX, b_.Profiles.GetItem(0)->InertiaX, 1e-9);
  EXPECT_GT(end->Jx, start->Jx);
}

// A profile whose dimensions do not make a shape keeps the name the
// interpolation gave it: the star and the first 13 characters.
TEST_F(Interpolation, AnUncomputableProfileKeepsTheStarredName) {
  // At x = 1 the blended flange is the full 600 against a height of 500. The calculation then does
  // not rename the profile, which leaves the starred name visible to the test.
  b_.Profiles.GetItem(0)->Flange = 600;  // flanges thicker than the height
  const std::unique_ptr<TPrzekroj> s = InterpolatePrzekroj(a_, b_, 1);
  EXPECT_EQ(s->Profiles.GetItem(0)->Name, "*IPE 300abcdef");
  // Already starred, so it must come back with one star, and the two-byte letter must survive.
  a_.Profiles.GetItem(0)->Name = "*Ł200";
  b_.Profiles.GetItem(0)->Name = "*Ł200";
  EXPECT_EQ(InterpolatePrzekroj(a_, b_, 1)->Profiles.GetItem(0)->Name, "*Ł200");
}

TEST(GroupByLetter, TheLaterOfTwoEqualLettersWins) {
  std::vector<std::unique_ptr<TGrupaObc>> groups;
  // The repeated letter sits first and last, so a search that stopped at the first match would
  // return groups[0] and fail.
  for (char letter : {'A', 'B', 'A'}) {
    groups.push_back(std::make_unique<TGrupaObc>());
    groups.back()->Letter = letter;
  }
  EXPECT_EQ(FindGroupByLetter(groups, 'A'), groups[2].get());
  EXPECT_EQ(FindGroupByLetter(groups, 'B'), groups[1].get());
  EXPECT_EQ(FindGroupByLetter(groups, 'C'), nullptr);
}

}  // namespace
}  // namespace designmodule

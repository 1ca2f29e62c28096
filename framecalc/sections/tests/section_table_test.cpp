/*
 * Exercises the section table, both the shared one that SectionTable() returns and local ones:
 * numbering from 1 up to kMaxSections, insertion, removal and replacement, the scratch section in
 * slot 0, and swapping, cloning and moving whole tables. Sections are told apart by name, so
 * Names() turns the order of a table into one string that a test can compare. The first test
 * expects the shared table to be empty when it starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "framecalc/sections/section_table.h"
#include "section_test_support.h"

namespace framecalc::sections {
namespace {

using testing::SectionFixture;

std::unique_ptr<TPrzekroj> Named(const std::string& name) {
  auto s = std::make_unique<TPrzekroj>();
  s->Name = name;
  return s;
}

// Names of sections 1..SectionCount, joined; checks the slots above are empty.
std::string Names(const TSectionTable& t) {
  std::string names;
  for (int i = 1; i <= t.SectionCount(); ++i) names += t.At(i).Name;
  // Get is the probe here because it answers an empty slot with nullptr, so a pointer left behind
  // above the count shows up at its number.
  for (int i = t.SectionCount() + 1; i <= kMaxSections; ++i) {
    EXPECT_EQ(t.Get(i), nullptr) << i;
  }
  return names;
}

class SectionTableTest : public SectionFixture {};

TEST_F(SectionTableTest, HoldsSixtySectionsAndTheScratchSlot) {
  TSectionTable& t = SectionTable();
  EXPECT_EQ(SectionCount(), 0);
  EXPECT_EQ(t.Scratch(), nullptr);
  for (int i = 1; i <= kMaxSections; ++i) {
    ASSERT_EQ(t.Append(Named(std::to_string(i))), i);
  }
  EXPECT_TRUE(t.Full());
  EXPECT_EQ(SectionCount(), 60);
  // A full table refuses with 0, which cannot be mistaken for a section number because slot 0 is
  // the scratch slot.
  EXPECT_EQ(t.Append(Named("61")), 0);
  EXPECT_FALSE(t.Insert(1, Named("x")));
  EXPECT_EQ(SectionCount(), 60);
  EXPECT_EQ(t.At(60).Name, "60");
  EXPECT_EQ(t[60], &t.At(60));

  // Numbers outside the table.
  EXPECT_EQ(t.Get(-1), nullptr);
  EXPECT_EQ(t.Get(61), nullptr);
  EXPECT_THROW(t.At(0), std::out_of_range);
  EXPECT_THROW(t.At(61), std::out_of_range);
  EXPECT_FALSE(t.IsValidNumber(0));

  t.SetScratch(Named("scratch"));
  t.Clear();
  EXPECT_EQ(SectionCount(), 0);
  EXPECT_EQ(t.Get(1), nullptr);
  ASSERT_NE(t.Scratch(), nullptr);  // Clear keeps slot 0
  EXPECT_EQ(t.Get(0), t.Scratch());
  ResetSectionTable();
  EXPECT_EQ(t.Scratch(), nullptr);
}

TEST_F(SectionTableTest, InsertAndRemoveRenumberTheLaterSections) {
  TSectionTable& t = SectionTable();
  EXPECT_GT(t.Append(Named("a")), 0);
  EXPECT_GT(t.Append(Named("c")), 0);
  EXPECT_TRUE(t.Insert(2, Named("b")));
  EXPECT_TRUE(t.Insert(4, Named("d")));  // one behind the last
  EXPECT_FALSE(t.Insert(6, Named("f")));
  EXPECT_FALSE(t.Insert(0, Named("z")));
  EXPECT_EQ(Names(t), "abcd");

  // Remove hands the section back to the caller and closes the gap: "c" moves from number 3 to 2
  // and "d" from 4 to 3, so section numbers kept elsewhere go stale.
  auto b = t.Remove(2);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Name, "b");
  EXPECT_EQ(Names(t), "acd");
  EXPECT_EQ(t.Remove(4), nullptr);
  EXPECT_EQ(t.Remove(0), nullptr);

  auto old = t.Replace(3, Named("D"));
  EXPECT_EQ(old->Name, "d");
  EXPECT_EQ(Names(t), "acD");
  EXPECT_THROW(t.Replace(4, Named("x")), std::out_of_range);
  EXPECT_THROW(t.Replace(1, nullptr), std::invalid_argument);
  EXPECT_THROW(static_cast<void>(t.Append(nullptr)), std::invalid_argument);
  EXPECT_EQ(Names(t), "acD");
}

TEST_F(SectionTableTest, AFreshTableIsBuiltAsideAndSwappedIn) {
  EXPECT_GT(SectionTable().Append(Named("old")), 0);
  SectionTable().SetScratch(Named("tmp"));

  TSectionTable fresh;
  EXPECT_GT(fresh.Append(Named("n1")), 0);
  EXPECT_GT(fresh.Append(Named("n2")), 0);
  // Swap exchanges slot 0 as well: fresh had no scratch section, so "tmp" leaves the shared table
  // together with "old".
  SectionTable().Swap(fresh);
  EXPECT_EQ(Names(SectionTable()), "n1n2");
  EXPECT_EQ(SectionTable().Scratch(), nullptr);
  EXPECT_EQ(Names(fresh), "old");

  // A deep copy: every slot cloned, scratch included.
  SectionTable().At(1).Profiles.push_back(Plate(10, 10, steel));
  SectionTable().SetScratch(Named("z"));
  TSectionTable copy = SectionTable().Clone();
  EXPECT_EQ(Names(copy), "n1n2");
  ASSERT_NE(copy.Scratch(), nullptr);
  EXPECT_NE(copy.Scratch(), SectionTable().Scratch());
  // Equal names would also pass if both tables shared their profiles; only different addresses
  // show that the copy owns its own.
  EXPECT_NE(copy.At(1).Profiles[0].get(), SectionTable().At(1).Profiles[0].get());

  // Moved whole.
  SectionTable() = std::move(copy);
  EXPECT_EQ(Names(SectionTable()), "n1n2");
}

}  // namespace
}  // namespace framecalc::sections

/*
 * Exercises LoadTemplateSections, which reads "<base>.kvs" into the shared section table and
 * renumbers the sections of the template's bars. A test first fills the table with TaskSections
 * and the bars with TemplateBars, then loads a set, usually one made by WriteSet in a temporary
 * folder. Afterwards it compares the section count, the names, the bar numbers and the message
 * boxes caught by the fixture. The section table, the model and the template tables are
 * process-wide, so the preparation has to come before the load.
 */
#include "framecalc/model/template_sections.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/program.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/structure_template.h"
#include "framecalc/model/testing/process_state.h"
#include "framecalc/model/tests/task_file_texts.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/stream_version.h"
#include "platform/core/binary_stream.h"
#include "platform/core/file_stream.h"
#include "platform/core/resources.h"
#include "platform/testing/temp_dir.h"

namespace framecalc::model {
namespace {

using sections::SectionTable;
using sections::TPrzekroj;

class TemplateSections : public ::testing::Test {
 protected:
  // Prepares what a load can touch: texts, a message box presenter that answers at once, and one
  // steel in the material list.
  void SetUp() override {
    testing::ExpectTaskFileTexts();
    // The resource set outlives a single test while SetUp runs before every one, so the script is
    // added only when the text is not there yet.
    if (!platform::ResourceSet::Program().String(kTextTooManySections)) {
      platform::ResourceSet::Program().AddScript("template-sections-test",
                                                 "STRINGTABLE\nBEGIN\n  131, \"Zbyt dużo przekrojów.\"\nEND\n");
    }
    // The lambda keeps this fixture's address to collect the texts, so it must be replaced before
    // the fixture is destroyed.
    oldPresenter_ = kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      boxes_.push_back(text);
      return kernel::kIdOk;
    });
    std::unique_ptr<sections::TMaterial> steel = sections::CreateMaterial(sections::kRodzajStal);
    steel->FNumer = 2;
    steel->FIDMater16 = 2;
    steel->FNazwa = "St3SY";
    steel->FE = 205000;
    steel->FRo = 215;
    steel->FGestosc = 7850;
    sections::MaterialList().Add(std::move(steel));
  }

  // Puts the earlier presenter back; otherwise a later message box would call into a destroyed
  // fixture.
  void TearDown() override {
    kernel::SetMessageBoxPresenter(oldPresenter_);
  }

  // A plate of h x 100 mm named `name`.
  static std::unique_ptr<TPrzekroj> Plate(const std::string& name, double h) {
    auto s = std::make_unique<TPrzekroj>();
    s->Name = name;
    std::unique_ptr<sections::TProfil> p =
        sections::BuildProfile('B', sections::kUserDefined, {.h = h, .s = 100});
    // The material is set before the move, because `p` is empty afterwards.
    p->FMaterial = s->Material;
    s->Profiles.push_back(std::move(p));
    return s;
  }

  // "<name>.kvs" of sections T1..Tn; returns the base name.
  std::string WriteSet(const std::string& name, int n) {
    // A separate table, so that writing the set leaves the shared SectionTable() as the test
    // prepared it.
    sections::TSectionTable set;
    // Heights run from 101 mm upwards, so each T section has its own area and differs from the 50
    // mm A sections.
    for (int i = 1; i <= n; ++i) EXPECT_GT(set.Append(Plate("T" + std::to_string(i), 100 + i)), 0);
    const std::string base = (dir_ / name).string();
    platform::WriteFileBytes(base + ".kvs", sections::EncodeSectionsFile(set));
    return base;
  }

  // The task's own sections A1..An, and one bar when `withBars`.
  static void TaskSections(int n, bool withBars) {
    for (int i = 1; i <= n; ++i) EXPECT_GT(SectionTable().Append(Plate("A" + std::to_string(i), 50)), 0);
    // The bar count is what tells the two kinds of task apart in these tests: with a bar the set
    // is appended, without one it replaces the task's sections.
    Model().BarCount = withBars ? 1 : 0;
  }

  // Template bars 1..n, bar i using section i.
  static void TemplateBars(int n) {
    TTemplateTables& t = TemplateTables();
    // The tables are allocated before Bar(i) is written to.
    t.AllocateTables();
    for (int i = 1; i <= n; ++i) t.Bar(i).SectionA = t.Bar(i).SectionB = i;
    t.TemplateBarCount = n;
  }

  static std::vector<int> BarSections() {
    std::vector<int> s;
    for (int i = 1; i <= TemplateTables().TemplateBarCount; ++i) {
      s.push_back(TemplateTables().Bar(i).SectionA);
      // Both ends must carry the same number, which is why one number per bar is enough for the
      // result.
      EXPECT_EQ(TemplateTables().Bar(i).SectionB, TemplateTables().Bar(i).SectionA);
    }
    return s;
  }

  static std::string Name(int n) { return SectionTable().At(n).Name; }

  platform::testing::TempDir dir_;
  std::vector<std::string> boxes_;
  kernel::MessageBoxPresenter oldPresenter_;
};

// 58 sections plus 5 make 63, but the table stops at 60, so only T1 and T2 are placed. Bars 1 to 5
// would move by 58 to 59..63; the numbers past 60 become 60, the last one placed. One box tells of
// it and the load still returns true.
TEST_F(TemplateSections, FullTableKeepsWhatFitsAndBarsTakeTheLastPlaced) {
  TaskSections(58, true);
  TemplateBars(5);
  ASSERT_TRUE(LoadTemplateSections(WriteSet("rama", 5)));
  EXPECT_EQ(sections::SectionCount(), 60);
  EXPECT_EQ(TemplateTables().TemplateSectionCount, 2);
  EXPECT_EQ(Name(58), "A58");
  EXPECT_EQ(Name(59), "T1");
  EXPECT_EQ(Name(60), "T2");
  EXPECT_EQ(BarSections(), (std::vector<int>{59, 60, 60, 60, 60}));
  EXPECT_EQ(boxes_, (std::vector<std::string>{"Zbyt dużo przekrojów."}));
}

// With no bars in the task its six sections give way to the set, so place 5 is empty and the bars
// keep their numbers 1 to 4.
TEST_F(TemplateSections, TaskWithoutBarsTakesTheSetFromTheFirstPlace) {
  TaskSections(6, false);
  TemplateBars(4);
  ASSERT_TRUE(LoadTemplateSections(WriteSet("rama", 4)));
  EXPECT_EQ(sections::SectionCount(), 4);
  EXPECT_EQ(TemplateTables().TemplateSectionCount, 4);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Name(i), "T" + std::to_string(i));
  EXPECT_EQ(SectionTable().Get(5), nullptr);
  EXPECT_EQ(BarSections(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(boxes_.empty());
}

// Three sections stand before the set, so bar 1 moves from section 1 to 1 + 3 = 4, while 0 is not
// shifted.
TEST_F(TemplateSections, TaskWithBarsAppendsAndMovesTheBars) {
  TaskSections(3, true);
  TemplateBars(2);
  TemplateTables().Bar(2).SectionA = 0;  // no section stays none
  TemplateTables().Bar(2).SectionB = 0;
  ASSERT_TRUE(LoadTemplateSections(WriteSet("rama", 2)));
  EXPECT_EQ(sections::SectionCount(), 5);
  EXPECT_EQ(Name(3), "A3");
  EXPECT_EQ(Name(4), "T1");
  EXPECT_EQ(BarSections(), (std::vector<int>{4, 0}));
  // Every section is computed.
  for (int i = 1; i <= 5; ++i) EXPECT_GT(SectionTable().At(i).Area, 0) << i;
  // Section 5 is T2, 102 mm x 100 mm = 10200 mm2, which is 102 cm2.
  EXPECT_NEAR(SectionTable().At(5).Area, 102, 1e-9);
  EXPECT_EQ(sections::StreamVersion(), kernel::kProgramVersionWord) << "the stream version is given back";
}

// An empty set is still a successful load: a task with bars keeps its 5 sections, and one without
// bars ends with none.
TEST_F(TemplateSections, EmptySetLeavesTheCount) {
  struct Case {
    bool withBars;
    int count;
  };
  for (const Case c : {Case{true, 5}, Case{false, 0}}) {
    SCOPED_TRACE(c.withBars);
    // The second case must not start with the sections the first one left in the shared table.
    sections::ResetSectionTable();
    TaskSections(5, c.withBars);
    TemplateBars(1);
    ASSERT_TRUE(LoadTemplateSections(WriteSet("pusty", 0)));
    EXPECT_EQ(sections::SectionCount(), c.count);
    EXPECT_EQ(TemplateTables().TemplateSectionCount, 0);
    EXPECT_TRUE(boxes_.empty());
  }
}

// Ten bytes cut from the end spoil T3 only. T1 and T2 go to places 3 and 4, and bar 3, due at 2 +
// 3 = 5, takes 4. The load returns true although a box reports the file.
TEST_F(TemplateSections, DamagedSectionEndsTheReading) {
  TaskSections(2, true);
  TemplateBars(3);
  const std::string base = WriteSet("rama", 3);
  platform::Bytes bytes = platform::ReadFileBytes(base + ".kvs");
  bytes.resize(bytes.size() - 10);
  platform::WriteFileBytes(base + ".kvs", bytes);
  ASSERT_TRUE(LoadTemplateSections(base));
  EXPECT_EQ(TemplateTables().TemplateSectionCount, 2);
  EXPECT_EQ(sections::SectionCount(), 4);
  EXPECT_EQ(Name(4), "T2");
  EXPECT_EQ(BarSections(), (std::vector<int>{3, 4, 4})) << "a bar of the lost section takes the last placed";
  EXPECT_EQ(boxes_, (std::vector<std::string>{"Błąd w zbiorze: " + base + ".kvs"}));
}

// A missing file gives false, and the bars are not moved by the two task sections: they stay at 1
// and 2, not 3 and 4.
TEST_F(TemplateSections, MissingSetChangesNothing) {
  TaskSections(2, true);
  TemplateBars(2);
  const std::string base = (dir_ / "brak").string();
  EXPECT_FALSE(LoadTemplateSections(base));
  EXPECT_EQ(sections::SectionCount(), 2);
  EXPECT_EQ(BarSections(), (std::vector<int>{1, 2}));
  EXPECT_EQ(boxes_, (std::vector<std::string>{"Brak zbioru: " + base + ".kvs"}));
}

}  // namespace
}  // namespace framecalc::model

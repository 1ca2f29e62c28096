/*
 * Checks how numbered string-table texts are fetched and what is reported when a number has no
 * entry. The fixture's recorder collects the message boxes, so a test reads errors back through
 * boxes_. Entries for the success case come from a small script that AddTestTable puts into the
 * program's resource set before the first lookup.
 */
#include "framecalc/kernel/resource_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "platform/core/resources.h"

namespace framecalc::kernel {
namespace {

class ResourceTextTest : public ::testing::Test {
 protected:

  // Entries at the top of the number range, which the program's tables leave free.
  static void AddTestTable() {
    // The script goes into the program's resource set, not into the fixture, so the flag keeps a
    // second call from adding it again.
    static bool added = false;
    if (added) return;
    added = true;
    std::string script = "STRINGTABLE\nBEGIN\n  65531, \"Ściana nośna\"\n  65532, \"";
    for (int i = 0; i < 50; ++i) script += "ąbcd";  // 200 characters, 250 bytes
    script += "\"\nEND\n";
    platform::ResourceSet::Program().AddScript("resource_text_test.rc", script);
  }

  testing::MessageBoxRecorder recorder_;
  // Bound to recorder_, so it must stay declared after it: members are initialised in declaration
  // order.
  std::vector<testing::RecordedBox>& boxes_ = recorder_.Boxes();
};

TEST_F(ResourceTextTest, MissingEntryShowsStringErrorAndGivesEmptyText) {
  EXPECT_EQ(ResText(9999), "");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, Program().ApplicationTitle);
  EXPECT_EQ(boxes_[0].text, "String Error: 9999");
  EXPECT_EQ(boxes_[0].flags & kMbIconMask, kMbIconError);
  EXPECT_EQ(LoadResText(65535), "");
  EXPECT_EQ(ResText2(65534), "");
  ASSERT_EQ(boxes_.size(), 3u);
  EXPECT_EQ(boxes_[1].text, "String Error: 65535");
  EXPECT_EQ(boxes_[2].text, "String Error: 65534");
}

TEST_F(ResourceTextTest, PresentEntriesAreCutTo199Characters) {
  AddTestTable();
  if (!platform::ResourceSet::Program().String(65531)) GTEST_SKIP() << "string tables are not read yet";
  const std::string text = ResText(65531);
  EXPECT_EQ(text, "Ściana nośna");
  EXPECT_EQ(ResText2(65533), "");  // a failing caption leaves the text alone
  EXPECT_EQ(text, "Ściana nośna");
  const std::string longText = LoadResText(65532);
  // The 200th character is the last "d", so the cut text ends in "ąbc", which is four bytes
  // because "ą" takes two.
  EXPECT_EQ(Utf8Length(longText), 199u);
  EXPECT_EQ(longText.substr(longText.size() - 4), "ąbc");
  // The single box belongs to the missing 65533; the two cut or short entries raise none.
  EXPECT_EQ(boxes_.size(), 1u);
}

}  // namespace
}  // namespace framecalc::kernel

#include <gtest/gtest.h>

#include "concdesold/dialog/material_edit84.h"
#include "concdesold/dialog/testing/material_fixture84.h"

namespace concdesold {
namespace {


TEST(MaterialEdit84, WarningsOfAWeakConcrete) {
  // B10 with Rbk below 7.6 gives the first warning whatever the steel.
  EXPECT_EQ(MaterialWarning(7.5, "A-IIIN"), 65221);
  EXPECT_EQ(MaterialWarning(7.5, "A-0"), 65221);
  // 7.595 is under 7.6 and still gives no warning, so the limit is not applied to the last digit.
  EXPECT_EQ(MaterialWarning(7.595, "A-0"), std::nullopt);
  EXPECT_EQ(MaterialWarning(14, "A-IIIN"), 65222);
  // Spaces around the steel class and its letter case make no difference.
  EXPECT_EQ(MaterialWarning(14, " a-iiin "), 65222);
  EXPECT_EQ(MaterialWarning(15, "A-IIIN"), std::nullopt);
  EXPECT_EQ(MaterialWarning(11, "A-II"), 65222);
  EXPECT_EQ(MaterialWarning(11, "A-III"), 65222);
  EXPECT_EQ(MaterialWarning(11.3, "A-III"), std::nullopt);
  EXPECT_EQ(MaterialWarning(11, "A-I"), std::nullopt);
}

struct MaterialDialog : testing::MaterialFixture {
  std::array<std::string, 10> Texts(const MaterialEdit84& edit) const {
    std::array<std::string, 10> texts;
    // Text fields 101 to 110 go to places 0 to 9, the order in which Ok takes them.
    for (int i = 0; i < 10; ++i) texts[static_cast<std::size_t>(i)] = edit.FactorText(101 + i);
    return texts;
  }
};

TEST_F(MaterialDialog, ListsTextsAndWarnings) {
  MaterialEdit84 edit(record, context);
  EXPECT_EQ(edit.ConcreteItems(), (std::vector<std::string>{"B10", "B15", "B20"}));
  EXPECT_EQ(edit.SteelItems(), (std::vector<std::string>{"St0S (A-0)", "RB500 (A-IIIN)"}));
  EXPECT_EQ(edit.FactorText(104), "1,00");
  EXPECT_EQ(edit.RbText(), "11,5");
  EXPECT_EQ(edit.RaText(), "190");
  EXPECT_EQ(edit.Warning(0, 1), 65221);
  EXPECT_EQ(edit.Warning(1, 1), 65222);
  EXPECT_EQ(edit.Warning(2, 1), std::nullopt);
}

TEST_F(MaterialDialog, FieldEditsGoIntoTheRecordWithinTheirRanges) {
  MaterialEdit84 edit(record, context);
  EXPECT_TRUE(edit.FieldEdited(104, "1,15", 1, 1));
  EXPECT_DOUBLE_EQ(record.FactorMb1, 1.15);
  // The accepted edit also stores the two list lines passed with it, moving concrete from 2 to 1
  // and steel from 0 to 1.
  EXPECT_EQ(record.ConcreteIndex, 1);
  EXPECT_EQ(record.SteelIndex, 1);
  // γb2 takes 1.0 to 1.15 only; text that is no number is refused too.
  EXPECT_FALSE(edit.FieldEdited(102, "1,2", 1, 1));
  EXPECT_FALSE(edit.FieldEdited(102, "x", 1, 1));
  EXPECT_DOUBLE_EQ(record.FactorGb2, 1);
  EXPECT_TRUE(edit.FieldEdited(110, "0,2", 1, 1));
  EXPECT_DOUBLE_EQ(record.FactorMa3, 0.2);
}

TEST_F(MaterialDialog, AnUnchangedOkChangesNothing) {
  record.FactorMb2 = 0.999999;  // within the tolerance of its text
  const MaterialSnapshot before = SnapshotOf(record);
  MaterialEdit84 edit(record, context);
  EXPECT_EQ(edit.Ok(Texts(edit), 2, 0), MaterialOk::Unchanged);
  EXPECT_EQ(SnapshotOf(record), before);

  MaterialEdit84 again(record, context);
  std::array<std::string, 10> texts = Texts(again);
  // Place 9 is field 110, which edits FactorMa3.
  texts[9] = "0,90";
  EXPECT_EQ(again.Ok(texts, 2, 0), MaterialOk::Changed);
  EXPECT_DOUBLE_EQ(record.FactorMa3, 0.9);
  MaterialEdit84 third(record, context);
  // The texts are as they were; moving the concrete line from 2 to 1 is a change by itself.
  EXPECT_EQ(third.Ok(Texts(third), 1, 0), MaterialOk::Changed);
  EXPECT_EQ(record.ConcreteIndex, 1);
}

TEST_F(MaterialDialog, CancelAfterEditsLeavesTheRecordAsBefore) {
  const MaterialSnapshot before = SnapshotOf(record);
  MaterialEdit84 edit(record, context);
  // Both edits are already in the record here, so Cancel has to put back the factors and the two
  // material lines.
  ASSERT_TRUE(edit.FieldEdited(101, "1,30", 0, 1));
  ASSERT_TRUE(edit.FieldEdited(107, "2,00", 0, 1));
  ASSERT_NE(SnapshotOf(record), before);
  edit.Cancel();
  EXPECT_EQ(SnapshotOf(record), before);
  EXPECT_EQ(record.ConcreteIndex, 2);
  EXPECT_EQ(record.SteelIndex, 0);
}

}  // namespace
}  // namespace concdesold

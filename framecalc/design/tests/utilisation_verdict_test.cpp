/*
 * Checks how the raw record of one bar's utilisation becomes a verdict, a value and a reason for
 * not being checked. Record builds the bytes field by field, and one table of cases runs through
 * all three functions, so a new case needs only a row. The value is read independently of the
 * verdict: 9.99 comes back even where the verdict says nothing was checked.
 */
#include "framecalc/design/utilisation_verdict.h"

#include <gtest/gtest.h>

#include <string>

#include "designprotocol/design_items.h"

namespace framecalc::design {

using namespace designprotocol;
namespace {

// A 45-byte record as the programs poke it.
platform::Bytes Record(std::int32_t check, double value, const std::string& label, std::uint8_t warnings = 0) {
  platform::BufferWriter w;
  w.U16(kUtilisationRecordSize);
  w.I32(check);
  w.I32(1);
  // Starts at byte 10, after the 2-byte size and two 4-byte integers, and ends before byte 18.
  w.F64(value);
  w.F64(0.5);
  for (int i = 0; i < 6; ++i) w.U8(0);
  w.U8(static_cast<std::uint8_t>(label.size()));
  // The label field is always 10 bytes, zero-filled after the text; the length counts UTF-8 bytes,
  // so "BŁĄD" is 6.
  for (std::size_t i = 0; i < 10; ++i) w.U8(i < label.size() ? static_cast<std::uint8_t>(label[i]) : 0);
  w.U8(warnings);
  w.U8(0);
  return w.Take();
}

TEST(UtilisationVerdict, OnlyARecordOfACheckHoldsAVerdict) {
  using V = TUtilisationVerdict;
  struct Case {
    const char* what;
    platform::Bytes record;
    V verdict;
    double value;
  };
  platform::Bytes shortRecord = Record(4, 0.7, "Zgin.");
  // Twenty bytes still hold the whole value but not the label, hence kNoRecord together with 0.7.
  shortRecord.resize(20);
  const Case cases[] = {
      {"a check at 138 %", Record(8, 1.38, "Zgin.(54)"), V::kChecked, 1.38},
      {"a check at 0 %, unloaded", Record(8, 0, "Zgin.(54)"), V::kChecked, 0},
      {"lateral buckling left out: still a verdict", Record(8, 0.6, "Zgin.(54)", kUtilisationLtbUnchecked),
       V::kChecked, 0.6},
      {"slenderness warning: still a verdict", Record(6, 0.6, "Ścisk.", 0x01), V::kChecked, 0.6},
      {"nothing poked (a refused section)", {}, V::kNoRecord, 0},
      {"a cut record", shortRecord, V::kNoRecord, 0.7},
      {"the not-checked marker", Record(-1, 0, "?", kUtilisationNotChecked), V::kNothingChecked, 0},
      {"the marker beside a value", Record(3, 9.99, "Zgin.", kUtilisationNotChecked | 0x01), V::kNothingChecked,
       9.99},
      {"an empty label (offsets leave nothing)", Record(0, 9.99, ""), V::kNothingChecked, 9.99},
      {"an empty label, zero record", Record(0, 0, ""), V::kNothingChecked, 0},
      {"no governing check, nothing above 0", Record(-1, 0, "?"), V::kNothingChecked, 0},
      {"checks failed", Record(-1, -1, "BŁĄD"), V::kFailed, -1},
      {"a failed value under a check", Record(4, -1, "BŁĄD"), V::kFailed, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UtilisationVerdict(c.record), c.verdict) << c.what;
    EXPECT_DOUBLE_EQ(UtilisationValue(c.record), c.value) << c.what;
    // A reason must be present for every verdict except kChecked, and absent for that one.
    EXPECT_EQ(NotCheckedReason(c.verdict).empty(), c.verdict == V::kChecked) << c.what;
  }
}

}  // namespace
}  // namespace framecalc::design

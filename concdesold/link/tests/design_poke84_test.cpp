// What a closing design pokes to "Zelbet".
#include <gtest/gtest.h>

#include <memory>

#include "concdesold/link/design_poke84.h"
#include "concdesold/link/settings84.h"
#include "concdesold/link/zelbet84_block.h"

namespace concdesold::link {
namespace {

// Passes the same inputs on each call, so one result can serve as the untouched baseline while
// another is changed.
rcdesign::ZelbetRecord Fresh() {
  NewRecordInputs in;
  in.SteelCount = 5;
  in.CodeRestraints = std::array<double, 3>{0, 0, 1e20};
  return NewZelbetRecord(in, ZelbetInitValues{});
}

TEST(DesignPoke84, OnlyAnUntouchedNewRecordWithoutListsPokesZero) {
  rcdesign::ZelbetRecord fresh = Fresh();
  struct Case {
    const char* Name;
    void (*Change)(rcdesign::ZelbetRecord&);
    bool Zero;
  };
  // The length case passes because 6 is also the bar length handed to DesignBlockToPoke, so it
  // counts as no change. Zones without any bar groups are already enough to have the record sent
  // whole.
  const Case cases[] = {
      {"untouched", [](rcdesign::ZelbetRecord&) {}, true},
      {"lengths of the bar", [](rcdesign::ZelbetRecord& r) { r.ColumnLengthIn = r.ColumnLengthOut = 6; }, true},
      {"factors changed", [](rcdesign::ZelbetRecord& r) { r.FactorGb1 = 1.3; }, false},
      {"zones but no groups",
       [](rcdesign::ZelbetRecord& r) {
         r.StirrupZones = std::make_unique<rcdesign::TStrefaList>();
         r.StirrupZones->push_back(std::make_unique<rcdesign::TStrefa>(1, 0, 1, 0.2));
       },
       false},
      {"a group",
       [](rcdesign::ZelbetRecord& r) {
         r.BarGroups.push_back(std::make_unique<rcdesign::TPretGlb>(5, 16, 0.5, 30, 30, 30));
       },
       false},
  };
  for (const Case& c : cases) {
    // Each case changes a record of its own, and fresh stays as the baseline it is compared with.
    // Reusing one record would carry a change into the next case.
    rcdesign::ZelbetRecord r = Fresh();
    c.Change(r);
    const platform::Bytes block = DesignBlockToPoke(r, 6, &fresh);
    if (c.Zero) {
      EXPECT_EQ(block, platform::Bytes(2, 0)) << c.Name;
    } else {
      ASSERT_GT(block.size(), 2u) << c.Name;
      const Zelbet84ReadResult back = ReadZelbetRecord(block, {});
      ASSERT_NE(back.Record, nullptr) << c.Name;
    }
  }
  // A bar that came with a stored record is poked whole even without lists.
  rcdesign::ZelbetRecord stored = Fresh();
  // The null baseline stands for a bar whose record was already stored. The same unchanged values
  // that gave two zero bytes above now give a full block.
  EXPECT_GT(DesignBlockToPoke(stored, 6, nullptr).size(), 2u);
}

TEST(DesignPoke84, LengthsOfTheBarGoBackAsZero) {
  rcdesign::ZelbetRecord r = Fresh();
  // This is off the bar length of 6 by 1e-6 and still goes back as 0, so the comparison has a
  // tolerance. The 4.5 on the next line is a real difference and must survive.
  r.ColumnLengthIn = 6.000001;
  r.ColumnLengthOut = 4.5;
  r.BarGroups.push_back(std::make_unique<rcdesign::TPretGlb>(5, 16, 0.5, 30, 30, 30));
  const Zelbet84ReadResult back = ReadZelbetRecord(DesignBlockToPoke(r, 6, nullptr), {});
  ASSERT_NE(back.Record, nullptr);
  EXPECT_EQ(back.Record->ColumnLengthIn, 0);
  EXPECT_NEAR(back.Record->ColumnLengthOut, 4.5, 1e-11);
}

}  // namespace
}  // namespace concdesold::link

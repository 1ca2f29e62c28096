#include "loadcat/schedule/norm_data.h"

#include <gtest/gtest.h>

#include "loadcat/calc/eng_calc.h"
#include "loadcat/schedule/testing/schedule_sql.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"

namespace loadcat {
namespace {

// The shipped unit table and the calculator's units must agree: the form
// finds a result's unit by its code in the table.
TEST(NormData, TheUnitTableMatchesTheCalculatorsUnits) {
  auto normy = TdmNormy::Open(platform::testing::TestPath("NORMY"));
  ASSERT_TRUE(normy);
  for (int id = 0; id <= 10; ++id) {
    const std::optional<Jednostka> u = normy->UnitById(id);
    ASSERT_TRUE(u) << id;
    EXPECT_EQ(u->Oznaczenie, UnitSymbol(id)) << id;
    TQelEngCalc calc;
    calc.Calculate(std::string("1 [") + UnitSymbol(id) + "]");
    ASSERT_EQ(calc.Status, 0) << id;
    EXPECT_EQ(u->Wartosc, UnitCode(calc.SI)) << id;
    EXPECT_EQ(normy->UnitByCode(u->Wartosc)->ID, UnitIdFromCode(u->Wartosc)) << id;
  }
  EXPECT_EQ(normy->UnitByCode(10)->Oznaczenie, "kN");  // before "kNm/m"
  EXPECT_EQ(normy->UnitByCode(8)->ID, 4);
  EXPECT_FALSE(normy->UnitByCode(5));
  EXPECT_FALSE(normy->UnitById(11));
  EXPECT_EQ(TdmNormy::Open("/nonexistent/normy.sqlite"), nullptr);
}

TEST(NormData, ConstructionTypesAreTheRowsOfTheirTable) {
  auto normy = TdmNormy::Open(platform::testing::TestPath("NORMY"));
  ASSERT_TRUE(normy);
  const std::vector<TKonstrukcja> types = normy->ConstructionTypes();
  ASSERT_FALSE(types.empty());
  EXPECT_EQ(types.front().ID, 100);
  // A norm database without the table offers no types.
  platform::testing::TempDir dir;
  const std::string path = (dir / "normy.sqlite").string();
  ASSERT_TRUE(schedule::testing::MakeBareNormDatabase(path));
  const std::unique_ptr<TdmNormy> bare = TdmNormy::Open(path);
  ASSERT_TRUE(bare);
  EXPECT_TRUE(bare->ConstructionTypes().empty());
}

}  // namespace
}  // namespace loadcat

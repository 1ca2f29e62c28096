// The deflection part of the member chapters: the limit and its blocks,
// the blocks of the directions that deflect, the fields' values.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "framecalc/kernel/float_text.h"
#include "timbdes/report/deflection_chapter.h"
#include "timbdes/report/tests/report_fixture.h"

namespace timbdes {
namespace {

namespace fk = framecalc::kernel;

struct DeflectionFixture : testing::ReportBar {
  TDeflectionChapterInput In;
  DeflectionFixture() {
    Dane.Lsgu = 6;
    R.Kdef = 0.8;
    In.Task = &Task;
    In.Dane = &Dane;
    In.Results = &R;
  }
  std::string Write(std::string text) {
    WriteDeflectionChapter(text, In);
    return text;
  }
};

TEST(DeflectionChapter, ALimitOfL250OverSixMetres) {
  DeflectionFixture f;
  f.Dane.GranicaSGU = 3;
  f.R.Deflection.ugr = 24;
  f.R.Deflection.uzfin = 30;
  f.R.Deflection.u = 30;
  f.R.Deflection.kz = 1;
  EXPECT_EQ(f.Write("$l$|$SGUgr$|$ugr0$"), "6000|250|" + fk::FormatFloatWidth(9, 1, false, 24));
  EXPECT_EQ(f.Write("(*nieDowolne yes*|*no*)"), "yes");
  // Exceeded: coloured.
  EXPECT_EQ(f.Write("$WarSGUz$"), "{\\cf6 " + fk::FormatFloatWidth(9, 1, false, 30) + " > " +
                                      fk::FormatFloatWidth(9, 1, false, 24) + "}");
}

TEST(DeflectionChapter, AnyLimitShowsBareValuesAndInfinity) {
  DeflectionFixture f;
  f.Dane.GranicaSGU = 0;
  f.R.Deflection.uzfin = 30;
  f.R.Deflection.u = 30;
  EXPECT_EQ(f.Write("$SGUgr$|$ugr0$|(*nieDowolne yes*)"), "0|INF|");
  EXPECT_EQ(f.Write("$WarSGUyz$"), fk::FormatFloatWidth(9, 1, false, 30));
}

TEST(DeflectionChapter, TheDirectionsThatDeflect) {
  const char* blocks = "(*SGUz Z*)(*SGUy Y*)(*SGUyz YZ*)(*SGU U*)";
  DeflectionFixture onlyY;
  onlyY.R.Deflection.uyfin = 5;
  onlyY.R.Deflection.u = 5;
  EXPECT_EQ(onlyY.Write(blocks), "YU");
  DeflectionFixture none;
  EXPECT_EQ(none.Write(blocks), "Z");
  DeflectionFixture both;
  both.R.Deflection.uyfin = 3;
  both.R.Deflection.uzfin = 4;
  both.R.Deflection.u = 5;
  EXPECT_EQ(both.Write(blocks), "ZYYZU");
  // One section at both ends: the extents repeat; "(*Zmienny" has no blank.
  EXPECT_EQ(both.Write("$hh$=$hp$ $bb$=$bp$(*Zmienny x*)"),
            fk::FormatFloatWidth(9, 1, false, 200) + "=" + fk::FormatFloatWidth(9, 1, false, 200) + " " +
                fk::FormatFloatWidth(9, 1, false, 100) + "=" + fk::FormatFloatWidth(9, 1, false, 100));
}

// The resultant under the root is the one the condition compares: the final
// deflections with their shear factors, whose squares add up to u².
TEST(DeflectionChapter, TheResultantsRootEvaluatesToTheComparedDeflection) {
  TDeflectionBlock u;
  u.uzfin = 10;
  u.kz = 1.2;
  u.uyfin = -5;
  u.ky = 1.1;
  u.u = std::hypot(u.uzfin * u.kz, u.uyfin * u.ky);
  const std::string radicand = DeflectionRootRadicand(u);
  const std::regex shape(" *([0-9]+,[0-9]) *˛ \\+ *([0-9]+,[0-9]) *˛");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(radicand, m, shape)) << radicand;
  const auto value = [&](int i) {
    std::string t = m[i].str();
    t[t.find(',')] = '.';
    return std::stod(t);
  };
  EXPECT_NEAR(std::hypot(value(1), value(2)), u.u, 0.1) << radicand;
  EXPECT_DOUBLE_EQ(value(1), 12);
}

}  // namespace
}  // namespace timbdes

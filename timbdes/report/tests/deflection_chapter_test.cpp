// The deflection part of the member chapters: the limit and its blocks,
// the blocks of the directions that deflect, the fields' values.
#include <gtest/gtest.h>

#include "framecalc/kernel/float_text.h"
#include "timbdes/report/tests/report_fixture.h"
#include "timbdes/report/deflection_chapter.h"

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

}  // namespace
}  // namespace timbdes

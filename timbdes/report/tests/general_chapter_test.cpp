// The general chapter: its blocks by the design data and the fields whose
// form the report fixes.
#include <gtest/gtest.h>

#include "framecalc/kernel/float_text.h"
#include "timbdes/report/general_chapter.h"
#include "timbdes/report/tests/report_fixture.h"

namespace timbdes {
namespace {

namespace fk = framecalc::kernel;

struct GeneralFixture : testing::ReportBar {
  TGeneralChapterInput In;
  GeneralFixture() {
    Task.Name = "Hala\\A";
    Task.Przekroje.GetItem(0)->Name = "B 200x100 {GL}";
    In.Task = &Task;
    In.Dane = &Dane;
    In.Results = &R;
  }
  std::string Write(std::string text) {
    WriteGeneralChapter(text, In);
    return text;
  }
};

TEST(GeneralChapter, BlocksOfTheClassesLoadsAndWeakenings) {
  GeneralFixture f;
  f.Dane.KlasaUzytkowania = 2;
  f.Dane.KlasaTrwania = 3;
  f.Dane.GammaF = 1.5;  // a factor alone is no load
  EXPECT_EQ(f.Write("(*KU1 1*)(*KU2 2*)(*KU3 3*)(*KTOstale s*)(*KTOkrotkotrwale k*)"), "2k");
  EXPECT_EQ(f.Write("(*ObcProstopadle loads*)(*Otwory holes*)(*Oslabienia weak*)(*Zmienny var*|*same*)"), "same");
  f.Dane.Q = 2;
  f.Dane.PodciecieA = 1;
  f.Dane.KrawedzA = 0;
  EXPECT_EQ(f.Write("(*ObcProstopadle loads*)(*Oslabienia weak (*PodciecieA A (*KRgornaA g*)(*KRdolnaA d*)*)*)"),
            "loadsweak A g");
}

TEST(GeneralChapter, FieldsTheReportFixes) {
  GeneralFixture f;
  // "1,3" whatever the separator; no holes: 0 with two decimals.
  EXPECT_EQ(f.Write("$gammaMD$|$Aot$"), "1,3|" + fk::FormatFloatWidth(9, 2, false, 0));
  // User texts are escaped for the RTF.
  EXPECT_EQ(f.Write("$NazwaZadania$|$NazwaPrzekA$"), "Hala\\\\A|B 200x100 \\{GL\\}");
  EXPECT_EQ(f.Write("$WymPrzekA$"), "h=" + fk::FormatFloatWidth(9, 1, false, 200) + " mm  b=" +
                                        fk::FormatFloatWidth(9, 1, false, 100) + " mm");
  // A field split by a line break is found.
  EXPECT_EQ(f.Write("$NrP\r\nr$"), "1");
  EXPECT_NE(f.Write("$CharPrzekA$").find("cm{\\super 4}"), std::string::npos);
}

}  // namespace
}  // namespace timbdes

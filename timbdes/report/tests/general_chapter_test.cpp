// The general chapter: its blocks by the design data and the fields whose
// form the report fixes.
#include <gtest/gtest.h>

#include "framecalc/kernel/float_text.h"
#include "timbdes/blocks/section_readers.h"
#include "timbdes/checks/testing/glued_beam.h"
#include "timbdes/report/general_chapter.h"

namespace timbdes {
namespace {

namespace fk = framecalc::kernel;

struct GeneralFixture {
  TZadanie Task;
  TDane Dane;
  TWynikiWym R;
  TGeneralChapterInput In;
  GeneralFixture() {
    auto section = std::make_unique<TPrzekroj>();
    section->Material = &testing::LibraryGl24h();
    std::unique_ptr<TProfil> p = NewProfilOfKind('B');
    p->Height = 200;
    p->Width = 100;
    p->Material = section->Material;
    p->CalcProperties();
    section->Profiles.Add(std::move(p));
    section->ComputeProperties(true, false);
    section->Name = "B 200x100 {GL}";
    Task.Przekroje.Add(std::move(section));
    for (int n = 0; n < 2; ++n) Task.Wezly.push_back(std::make_unique<TWezel>());
    auto bar = std::make_unique<TPret>();
    bar->NodeB = 1;
    bar->L = 6;
    bar->Cos = 1;
    Task.AddPret(std::move(bar));
    Task.Name = "Hala\\A";
    SetDaneDefaults(Dane, 6, 20, 20);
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

// The deflection part of the member chapters: the limit and its blocks,
// the blocks of the directions that deflect, the fields' values.
#include <gtest/gtest.h>

#include "framecalc/kernel/float_text.h"
#include "timbdes/blocks/section_readers.h"
#include "timbdes/checks/testing/glued_beam.h"
#include "timbdes/report/deflection_chapter.h"

namespace timbdes {
namespace {

namespace fk = framecalc::kernel;

struct DeflectionFixture {
  TZadanie Task;
  TDane Dane;
  TWynikiWym R;
  TDeflectionChapterInput In;
  DeflectionFixture() {
    auto section = std::make_unique<TPrzekroj>();
    section->Material = &testing::LibraryGl24h();
    std::unique_ptr<TProfil> p = NewProfilOfKind('B');
    p->Height = 200;
    p->Width = 100;
    p->Material = section->Material;
    p->CalcProperties();
    section->Profiles.Add(std::move(p));
    section->ComputeProperties(true, false);
    Task.Przekroje.Add(std::move(section));
    for (int n = 0; n < 2; ++n) Task.Wezly.push_back(std::make_unique<TWezel>());
    auto bar = std::make_unique<TPret>();
    bar->NodeB = 1;
    bar->L = 6;
    bar->Cos = 1;
    Task.AddPret(std::move(bar));
    SetDaneDefaults(Dane, 6, 20, 20);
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

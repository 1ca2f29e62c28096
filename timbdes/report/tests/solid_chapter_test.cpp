// The solid member chapter: the blocks of the lateral-buckling cases and
// slenderness bounds, the axial blocks, the notch data's support, the
// bending-with-tension pictures without a tension term.
#include <gtest/gtest.h>

#include "framecalc/kernel/float_text.h"
#include "timbdes/report/solid_chapter.h"
#include "timbdes/report/tests/report_fixture.h"

namespace timbdes {
namespace {

namespace fk = framecalc::kernel;

struct SolidFixture : testing::ReportBar {
  TMemberChapterInput In;
  SolidFixture() {
    R.fmd = 20;
    R.ft0d = 12;
    R.km = 0.7;
    In.Task = &Task;
    In.Dane = &Dane;
    In.Results = &R;
  }
  std::string Write(std::string text) {
    WriteSolidMemberChapter(text, In);
    return text;
  }
};

TEST(SolidChapter, TheLateralBucklingCaseAndTheSlendernessBounds) {
  SolidFixture f;
  f.Dane.ZwichrzPrzypadek = 2;
  EXPECT_EQ(f.Write("$ldl$|(*Zwichrz0 0*)(*Zwichrz2 2*)(*Zwichrz4 4*)(*ZwichrzZabez z*)"),
            fk::FormatFloatWidth(9, 2, false, 0.85) + "|2");
  const char* bounds = "(*LambdaM<0,75 a*)(*LambdaM>0,75<1,4 b*)(*LambdaM>1,4 c*)";
  for (const auto& [lambda, expected] : {std::pair{0.75, "a"}, std::pair{1.4, "b"}, std::pair{1.41, "c"}}) {
    f.R.BendingStability.LambdaRelM = lambda;
    EXPECT_EQ(f.Write(bounds), expected) << lambda;
  }
  // A rectangle, not a circle.
  EXPECT_EQ(f.Write("(*Prostokat r*)(*Kolo k*)"), "r");
}

TEST(SolidChapter, NoAxialForceRemovesBothAxialBlocks) {
  SolidFixture f;
  EXPECT_EQ(f.Write("(*Rozciaganie t*)(*Sciskanie c*)|"), "|");
  f.R.Compression.Forces.N = -5;
  EXPECT_EQ(f.Write("(*Rozciaganie t*)(*Sciskanie c*)"), "c");
}

TEST(SolidChapter, TheNotchDataOfThePointsHalf) {
  SolidFixture f;
  f.Dane.HeA = 150;
  f.Dane.HeB = 120;
  f.R.hA = f.R.hB = 200;
  f.R.SectionHA = f.R.SectionHB = 200;
  f.R.Shear.Forces.X = 2.99;
  EXPECT_EQ(f.Write("$he$"), fk::FormatFloatWidth(9, 0, false, 150));
  f.R.Shear.Forces.X = 3.0;  // mid-length: support B
  EXPECT_EQ(f.Write("$he$"), fk::FormatFloatWidth(9, 0, false, 120));
}

// A 200 mm bar notched to 150 mm at end A: the engine keeps the notched
// depth for its checks, the report prints the section's own depth and α.
TEST(SolidChapter, ANotchedEndPrintsTheSectionsDepth) {
  SolidFixture f;
  f.Dane.PodciecieA = 1;
  f.Dane.HeA = 150;
  f.Dane.IA = 200;
  f.Dane.PodXA = 100;
  f.R.hA = 150;  // the notched depth, as the engine holds it
  f.R.SectionHA = 200;
  f.R.Shear.Forces.X = 0.3;
  f.R.Shear.kv0 = 0.9;
  EXPECT_EQ(f.Write("$h_ab$|$a$"), fk::FormatFloatWidth(9, 0, false, 200) + "|" + fk::FormatFloatWidth(9, 3, false, 0.75));
}

TEST(SolidChapter, BendingWithoutTensionBeginsWithTheBendingTerm) {
  SolidFixture f;
  f.R.BendingTension.SigmaMy = 5;
  const std::string without = f.Write("$W416a$");
  f.R.BendingTension.SigmaT = 2;
  const std::string with = f.Write("$W416a$");
  // The tension fraction is one more picture in front.
  EXPECT_LT(without.size(), with.size());
  EXPECT_EQ(with.substr(with.size() - without.size()), without);
  // A condition passing its limit prints in the exceeded colour.
  f.R.CompressionBending.CondI = 1.2;
  EXPECT_EQ(f.Write("$War421i$").rfind("{\\cf6 ", 0), 0u);
}

// The torsion stress comes from the size of the moment entered: a moment
// turning the other way prints the same formula, not a negative one.
TEST(SolidChapter, TheTorsionFormulaTakesTheMomentsSize) {
  SolidFixture f;
  f.R.Torsion.b = 100;
  f.R.Torsion.h = 200;
  f.R.Torsion.Eta = 1.5;
  f.Dane.Mtor = 2;
  const std::string turnedOneWay = f.Write("$Wtor$");
  f.Dane.Mtor = -2;
  EXPECT_EQ(f.Write("$Wtor$"), turnedOneWay);
}

}  // namespace
}  // namespace timbdes

// Rows of the check chapters in the governing variant: the value columns in
// the small font, the chapter's u, the combination letters at the end. The
// check data are round numbers so that every column can be read off by hand.
#include <gtest/gtest.h>

#include <string>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/results/report_text.h"
#include "steeldes/checks/web_panels.h"
#include "steeldes/report/check_rows.h"
#include "steeldes/report/report_format.h"

namespace steeldes::report {
namespace {

namespace res = framecalc::results;

// Every test prints the same bar and combination from row and changes only the check data. The
// row's u is 0,5, so a row that prints another value at its end shows that it took it from the
// data.
class GoverningRows : public ::testing::Test {
 protected:
  // row keeps the address of this member, so what SetUp writes here later is seen by the row
  // functions.
  SteelReportRun run_;
  void SetUp() override {
    // The report state is global; the reset comes first so that the texts assigned below are not
    // lost again.
    res::ResetReportState();
    framecalc::kernel::Parametry2D().IloscCyfr = 2;
    run_.ReportWidthScale = 1.25;
    run_.ChapterVariant = 1;
    res::Report().Texts.assign(900, std::string{});
    // Text 844 is the word that the tension row prints; the 900 empty entries make the index
    // valid.
    res::Report().Texts[844] = "mimosrod";
    d.X = 1;  // x/L 0,250 on the 4 m bar
  }
  // Bar 3, 4 m long, u 0,5 of the combination A, c (at its minimum) and D.
  const RowContext row{3, 4, 0.5, "AcD", &run_};
  CheckData d;
  static std::string S() { return Small(); }
  static std::string E() { return SmallEnd(); }
  // The blanks stand in the normal font, before the switch to the small one. The tension row has
  // them inside the small font and therefore spells out its ending.
  static std::string Tail(int blanks = 3) {
    return std::string(static_cast<std::size_t>(blanks), ' ') + S() + "AcD" + E();
  }
};

TEST_F(GoverningRows, Bending) {
  d.BendsX = 1;
  d.N = -20, d.Buckling.NRc = 200;  // |N/NRc| 0,1
  // My stays 0 but its column is still printed, as 0,00 beside MRy, unlike the shear rows, which
  // blank the direction that has no data.
  d.Mx = 10, d.Bending.MRx = 40, d.Bending.MRy = 30;
  d.BendingData2 = 0.9;
  d.BendingValue = 0.35;  // printed instead of u
  EXPECT_EQ(BendingRow(row, d),
            "  3  0,250  " + S() + "0,900   10,00   40,00    0,00   30,00   0,100" + E() + "    0,350" + Tail());
}

TEST_F(GoverningRows, BendingWithShear) {
  d.BendsX = 1;
  d.N = -20, d.Buckling.NRc = 200;  // |N/NRc| 0,1
  d.Mx = 10, d.Bending.MRVx = 40, d.Bending.MRVy = 30;
  d.BendingShearValue = 0.35;  // printed instead of u
  const auto r = BendingShearRow(row, d);
  // The row is optional, so its presence is checked before it is dereferenced.
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, "  3  0,250  " + S() + "   10,00    40,00     0,00    30,00    0,100  " + E() + "   0,350" + Tail());
}

TEST_F(GoverningRows, ShearWithAxialForceWithOnlyTheYPart) {
  d.BendsX = 1;
  // No shear along x is given, so 18 blanks take the place of its two columns and the ratio 20 /
  // 200 = 0,100 stays in its own column.
  d.Vy = 50, d.VRNy = 200;
  d.N = -20, d.Buckling.NRc = 200;
  const auto r = ShearAxialRow(row, d);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, "  3  0,250  " + S() + "   50,00   200,00 " + std::string(18, ' ') + "   0,100  " + E() + "   0,500" +
                    Tail());
}

TEST_F(GoverningRows, CompressionWithBending) {
  d.Compressed = 1, d.BendsX = 1;
  // 100 / (0,8 · 500) = 0,250 and 100 / (0,5 · 500) = 0,400; the sign of N does not show.
  d.N = -100, d.Buckling.NRc = 500, d.Buckling.PhiX = 0.8, d.Buckling.PhiY = 0.5;  // 0,250 and 0,400
  d.Interaction = {0.05, 0, 0, 0.9};
  d.MaxAbsMx = 18, d.Bending.MRx = 40, d.Bending.MRy = 30;  // 18 / (0,9 · 40) = 0,5
  const auto r = CompressionBendingRow(row, d, -1, 1);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, "  3  " + S() + "  0,250   0,400  0,900   0,500   0,000  0,050 0,000  " + E() + "   0,500" + Tail());
}

TEST_F(GoverningRows, ShearWithOnlyTheYPart) {
  d.BendsX = 1;
  // Three columns are missing for x here, the third being the counterpart of PhiPvY, so the gap is
  // 23 blanks.
  d.Vy = 50, d.VRy = 200, d.ShearAreas.PhiPvY = 0.9;
  const auto r = ShearRow(row, d);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, "  3  0,250  " + S() + "  50,00  200,00  0,900 " + std::string(23, ' ') + E() + "   0,500" + Tail());
}

TEST_F(GoverningRows, TensionEndsWithTheLettersInTheSmallFont) {
  d.Tensioned = 1;
  d.N = 100;
  // With these flags the row prints 10 and 200 but not 20; the 12,50 is the last argument, passed
  // through unchanged.
  d.Axial = {10, 20, 200};
  const auto r = TensionRow(row, d, true, false, 12.5);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, "  3   " + S() + "mimosrod          " + E() + " " + S() + "   12,50    10,00   100,00   200,00  " +
                    E() + "   0,500" + S() + "   AcD" + E());
}

TEST_F(GoverningRows, Compression) {
  d.Compressed = 1;
  // Here the force keeps its minus, unlike in the row of compression with bending.
  d.N = -150;
  d.Buckling.Lx = 3, d.Buckling.Ly = 1.5, d.Buckling.NRc = 300, d.Buckling.Phi = 0.7;
  d.Buckling.LambdaBar = 0.8;
  d.EffRatio1 = 1;
  const auto r = CompressionRow(row, d);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, "  3 " + S() + "  3,000   1,500   0,800 0,700 1,000  -150,00   300,00 " + E() + "   0,500" + Tail());
}

TEST_F(GoverningRows, HolesPutFourBlanksBeforeTheLetters) {
  d.N = 100;
  auto& s = d.Stress;
  // Three of the four factors are printed. N is tensile, so the first column is PsiT, 0,900, and
  // not PsiC.
  s.PsiT = 0.9, s.PsiC = 1, s.PsiVx = 1, s.PsiVy = 1;
  s.Sigma = 107.5, s.FdSigma = 215;    // σ/fd 0,5
  s.TauY = 24.94, s.FdTau = 215;  // τy/(0,58 fd) 0,2
  s.SigmaRed = 107.5, s.FdRed = 215;
  s.HoleArea = 2.5;
  EXPECT_EQ(HoleRow(row, d),
            "  3    2,50 " + S() + "0,900 1,000 1,000  0,500  0,200  0,000  0,500 " + E() + "   0,500" + Tail(4));
}

TEST_F(GoverningRows, WebInAComplexStressStatePrintsAllFourRatios) {
  d.SectionClass = 4;
  // The ratios are formed from absolute values: PanelN and PanelV are negative but print as 0,250
  // and 0,200. Each load has its own resistance, so a swapped pair would change a column.
  WebPanelResult p;
  p.PanelPhi = 0.8;
  p.PanelN = -50, p.PanelNR = 200;  // 0,250
  p.PanelM = 10, p.PanelMR = 40;    // 0,250
  p.PanelP = 30, p.PanelPR = 100;   // 0,300
  p.PanelV = -20, p.PanelVR = 100;  // 0,200
  const auto r = WebComplexStressRow(row, d, true, PanelValues(p));
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, "  3  0,250    " + S() + "0,800     0,250    0,250    0,300    0,200  " + E() + "   0,500" + Tail());
}

}  // namespace
}  // namespace steeldes::report

/*
 * Compares rows of the check tables with exact strings, so a changed column width, decimal or
 * blank shows up as a failure. The fixture sets the global report state that the row functions
 * read, and each test fills a CheckData with just the values its case needs. A row that does not
 * apply is expected to come back without a value.
 */
#include <gtest/gtest.h>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/results/report_text.h"
#include "steeldes/report/check_rows.h"
#include "steeldes/report/report_format.h"

namespace steeldes::report {
namespace {

namespace res = framecalc::results;

class CheckRows : public ::testing::Test {
 protected:
  SteelReportRun run_;
  void SetUp() override {
    res::ResetReportState();
    framecalc::kernel::Parametry2D().IloscCyfr = 2;
    run_.ReportWidthScale = 1.25;
    // Blank texts up to index 899 let a row look up any of these numbers; a label that a test
    // compares must be set here.
    res::Report().Texts.assign(900, std::string{});
    res::Report().Texts[844] = "mimosrod";
  }
};

TEST_F(CheckRows, AxialTensionOnlyListedInTensionHolesAndBucklingLengths) {
  CheckData d;
  d.Tensioned = 1;
  d.N = 100;
  d.Axial = {10, 20, 200};
  d.Stress.FdSigma = d.Stress.FdTau = d.Stress.FdRed = 1;
  const RowContext row{7, 4, 0.5, "", &run_};
  EXPECT_FALSE(LocalStabilityRow(row, d, 0, 0));
  EXPECT_FALSE(BendingShearRow(row, d));
  EXPECT_FALSE(ShearRow(row, d));
  EXPECT_FALSE(ShearAxialRow(row, d));
  EXPECT_FALSE(CompressionRow(row, d));
  EXPECT_FALSE(CompressionBendingRow(row, d, 1, 1));
  // The 12.5 passed in comes first, then 10 from Axial, N = 100, 200 from Axial and the row's 0.5.
  // Axial's 20 is not printed.
  const auto t = TensionRow(row, d, true, false, 12.5);
  ASSERT_TRUE(t);
  EXPECT_EQ(*t, "  7   " + Small() + "mimosrod          " + SmallEnd() + "    12,50    10,00   100,00   200,00     0,500");
  EXPECT_FALSE(HoleRow(row, d).empty());
}

TEST_F(CheckRows, LocalStabilityClassThreeIsBarAndClassOnly) {
  CheckData d;
  d.Compressed = 1;
  d.SectionClass = 3;
  EXPECT_EQ(*LocalStabilityRow({12, 4, 0, "", &run_}, d, 0, 0), " 12     3");
}

TEST_F(CheckRows, ShearPrintsBothPartsWhenBothResistancesAreThere) {
  CheckData d;
  d.BendsX = 1;
  d.VRx = 100, d.VRy = 200, d.Vx = 1, d.Vy = 2;
  d.X = 1;
  const auto s = ShearRow({1, 4, 0.25, "", &run_}, d);
  ASSERT_TRUE(s);
  EXPECT_EQ(*s, "  1  0,250     2,00  200,00  0,000    1,00  100,00  0,000    0,250");
  // Without a resistance for x its part becomes 23 blanks, the width of the part, while the y part
  // before it stays unchanged.
  d.VRx = 0;
  EXPECT_EQ(ShearRow({1, 4, 0.25, "", &run_}, d)->substr(12, 23), "   2,00  200,00  0,000 ");
  EXPECT_EQ(ShearRow({1, 4, 0.25, "", &run_}, d)->substr(35, 23), std::string(23, ' '));
}

TEST_F(CheckRows, ComplexStressZeroDivisorPrintsZero) {
  CheckData d;
  d.SectionClass = 4;
  std::array<double, 10> w{};
  // A nonzero value over a zero divisor would print as infinity in floating point; the row must
  // show 0,000 instead.
  w[1] = 5;
  const auto s = WebComplexStressRow({1, 4, 0.5, "", &run_}, d, true, w);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->find("inf"), std::string::npos);
  EXPECT_NE(s->find("   0,000    0,000"), std::string::npos) << *s;
  EXPECT_FALSE(WebComplexStressRow({1, 4, 0.5, "", &run_}, d, false, w));
}

}  // namespace
}  // namespace steeldes::report

/*
 * Fills short strings with the column base report writers and compares the result with the
 * expected RTF text, without reading a template. Each test takes the fixture's base and runs Check
 * on it; most then overwrite single fields before filling a few markers or fields. The overwriting
 * has to come after Check, because the writer reads the base as it stands and the values set by
 * hand must be the last ones in it. The first part covers FillReportPS and the dispatch through
 * WriteKindReport, the second FillReportPSo.
 */
#include "jointdes/report/column_base_report.h"

#include <gtest/gtest.h>

#include "jointdes/checks/testing/column_base_1985_fixtures.h"
#include "jointdes/checks/testing/column_base_fixtures.h"
#include "jointdes/report/report_run.h"

namespace jointdes::report {
namespace {

class ColumnBaseReportTest : public checks::testing::ColumnBaseFixture, public ::testing::Test {
 protected:
  ColumnBaseReportTest() {
    context_.Pictures.Digits = 2;
    context_.NodeNumber = 7;
    context_.TaskName = "Hala {B}";
  }
  // The text comes in by value, so the writer changes only this copy and one base can fill many
  // short texts in a row.
  std::string Fill(const checks::TPolaczPS& base, std::string text) {
    FillReportPS(text, base, context_);
    return text;
  }
  ReportContext context_;
};

TEST_F(ColumnBaseReportTest, AnchorEdgeInBracketsAndAnchorSteelTexts) {
  checks::TPolaczPS& base = Base();
  Check(base, 20, -300, 10);
  base.AnchorEdge = -40;
  base.AnchorSteel = 9;
  base.AnchorDiameterIndex = 3;  // d = 24
  EXPECT_EQ(Fill(base, "[$es$][$Stal_S$][$Sruby$][$NrWz$][$Nazwa$]"), "[(-40)][klasy 8.8][d=24][7][Hala \\{B\\}]");
  base.AnchorSteel = 10;
  base.AnchorEdge = 40;
  // For steel 10 the value of $Av$ is 0.8 · 353 = 282.4, while steel 0 below prints the full 353.
  EXPECT_EQ(Fill(base, "[$es$][$Stal_S$][$As$][$Av$]"), "[40][klasy 10.9][353,0][282,4]");
  base.AnchorSteel = 0;
  EXPECT_EQ(Fill(base, "$Stal_S$ $Av$"), "St3S 353,0");
}

// The hex digits of a picture group without its line breaks.
std::string HexOf(std::string picture) {
  // A line break may fall between any two digits, and a searched string split by one would not be
  // found.
  std::erase(picture, '\r');
  std::erase(picture, '\n');
  return picture;
}
// A text as the metafile's text record holds it, in hex.
std::string Hex(std::string_view text) {
  // The search compares characters, so the digits have to be upper case like those in the picture;
  // a space becomes 20 and a plus 2B.
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : text) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

TEST_F(ColumnBaseReportTest, NegativeEdgeDistanceAddsToTheLeverInTheAnchorForce) {
  checks::TPolaczPS& base = Base();
  Check(base, 20, -300, 10);
  base.AnchorEdge = -40;
  // Subtracting -40 must read as + 40 in the drawn formula, not as two signs in a row. The formula
  // is a picture, so its text can only be found in hex.
  EXPECT_NE(HexOf(Fill(base, "$W34$")).find(Hex(" + 40 - ")), std::string::npos);
  base.AnchorEdge = 40;
  EXPECT_NE(HexOf(Fill(base, "$W34$")).find(Hex(" - 40 - ")), std::string::npos);
}

TEST_F(ColumnBaseReportTest, OnlyTheFirstElasticModelBlockIsResolved) {
  checks::TPolaczPS& base = Base();
  Check(base, 20, -300, 10);
  base.ElasticModel = 1;
  // Both groups carry the same marker, yet only the first gives its part A; the second keeps its
  // marks and would show them in a printed report.
  EXPECT_EQ(Fill(base, "(*ModelSprez A*|*B*)(*ModelSprez C*|*D*)"), "A(*ModelSprez C*|*D*)");
  base.ElasticModel = 0;
  EXPECT_EQ(Fill(base, "(*ModelSprez A*|*B*)"), "B");
}

TEST_F(ColumnBaseReportTest, AxialBlocksAndSignOfNForNoForces) {
  checks::TPolaczPS& base = Base();
  Check(base, 0, 0, 0);
  // With N = 0 the Sciskanie and SciskOs groups still take their first parts, RozciagOs takes its
  // second, and the sign prints as +.
  EXPECT_EQ(Fill(base, "(*Sciskanie a*|*b*)(*SciskOs c*|*d*)(*RozciagOs e*|*f*)$~znN$(*Mech1 g*|*h*)"), "acf+g");
}

TEST_F(ColumnBaseReportTest, ConditionalFieldGroupsStayWithoutTheirParts) {
  checks::TPolaczPS& base = Base();
  Check(base, 20, -300, 10);
  base.TrapezT = 0;
  base.VerticalWeldArea = 0;
  base.PlateFieldSpan = 0;
  // A field whose quantity is zero is left in the text under its own name instead of being filled
  // with a zero.
  EXPECT_EQ(Fill(base, "$ybt$ $WarBt$ $Nsp$ $War95$ $uu$"), "$ybt$ $WarBt$ $Nsp$ $War95$ $uu$");
  base.PlateFieldSpan = 100;
  base.PlateFieldFactor = 50;
  EXPECT_EQ(Fill(base, "$uu$"), "0,500\\u215?100");
}

// The column's section modulus from its second moment (cm⁴) and its
// farthest fibre (cm from the centroid): an HEB 200's 5696 cm⁴ over 10 cm.
TEST_F(ColumnBaseReportTest, TheColumnsModulusIsInCubicCentimetres) {
  checks::TPolaczPS& base = Base();
  Check(base, 20, -300, 10);
  framecalc::sections::TPrzekroj& section = base.ColumnSection();
  section.Jx = 5696;
  // Both fibres lie 10 cm from the centroid, so either one gives 5696 / 10 = 569.6.
  section.OrdTop = 10;
  section.OrdBottom = -10;
  EXPECT_EQ(Fill(base, "$Wt$"), "569,60");
}

TEST_F(ColumnBaseReportTest, KindReportGoesThroughTheRegisteredWriter) {
  checks::TPolaczPS& base = Base();
  Check(base, 20, -300, 10);
  std::string text = "$NrWz$";
  ReportRun run;
  TPolacz0 noWriter(Node, 0, 1);  // a kind without a report writer
  (void)WriteKindReport(text, noWriter, run);
  // A kind without a writer leaves the text as it was, fields included.
  EXPECT_EQ(text, "$NrWz$");
  run.TaskName = [] { return std::string("Hala {2}"); };
  ConnectionNode node;
  node.NodeNumber = 31;
  // The run only points at the node, so the node has to outlive the call below.
  run.Node = &node;
  text = "$NrWz$ $Nazwa$";
  (void)WriteKindReport(text, base, run);
  EXPECT_EQ(text, "31 Hala \\{2\\}");
}

}  // namespace
}  // namespace jointdes::report

namespace jointdes::report {
namespace {

class ColumnBase1985ReportTest : public checks::testing::ColumnBase1985Fixture, public ::testing::Test {
 protected:
  ColumnBase1985ReportTest() { context_.Pictures.Digits = 2; }
  std::string Fill(const checks::TPolaczPSo& base, std::string text) {
    FillReportPSo(text, base, context_);
    return text;
  }
  ReportContext context_;
};

TEST_F(ColumnBase1985ReportTest, CoreBlocksByEccentricityAndAnchorEdge) {
  checks::TPolaczPSo& base = Base();
  Check(base, 20, -300, 10);
  base.PlateL = 600;
  const std::string blocks = "(*30 a*|*b*)(*31 c*|*d*)(*32 e*|*f*)";
  struct Case {
    double es, eo;
    std::string expected;
  };
  // With L = 600 and a positive edge distance the limit is 600 / 6 = 100: 90 keeps the first part
  // of block 30, 110 that of block 32. At -40, 80 still keeps block 30 but 100 moves to block 31.
  // A distance of 0 sends all three blocks to their second parts, even though 90 is below 100.
  for (const Case& c : {Case{-40, 80, "adf"}, Case{-40, 100, "bcf"}, Case{40, 110, "bde"}, Case{40, 90, "adf"},
                        Case{0, 90, "bdf"}}) {
    base.AnchorEdge = c.es;
    base.Eccentricity = c.eo;
    EXPECT_EQ(Fill(base, blocks), c.expected) << c.es << " " << c.eo;
  }
  base.AnchorEdge = -40;
  base.Eccentricity = 80;
  // The limit of 87 agrees with (600 - 2 · 40) / 6 = 86.7 rounded, and the 100 with 600 / 6.
  EXPECT_EQ(Fill(base, "$War1$|$War2$|$es$"), "80 < 87|80 < 100|(-40)");
}

TEST_F(ColumnBase1985ReportTest, AnchorKindLetterAndSteel) {
  checks::TPolaczPSo& base = Base();
  Check(base, 20, -300, 10);
  struct Case {
    int k;
    std::string expected;
  };
  // One index sets letter, diameter and steel together. 9 and 10 lie on either side of a change: F
  // turns to P, the diameter drops from 30 to 24 and the steel changes.
  for (const Case& c : {Case{9, "F30 St3"}, Case{10, "P24 18G2A"}, Case{20, "T36 18G2A"}}) {
    base.AnchorIndex = static_cast<std::uint8_t>(c.k);
    EXPECT_EQ(Fill(base, "$Sruby$ $Stal_S$"), c.expected) << c.k;
  }
}

TEST_F(ColumnBase1985ReportTest, RelationFieldsHoldTheSignAlone) {
  checks::TPolaczPSo& base = Base();
  Check(base, 20, -300, 10);
  base.BearingStrength = 10;
  base.AnchorageNzp = 1e6;
  base.BearingStress = 5;
  EXPECT_EQ(Fill(base, "[$WarD$][$War10$]"), "[ < ][ > ]");
  // Equal values count as >: 5 against 10 gave <, 10 against 10 does not.
  base.BearingStress = 10;
  EXPECT_EQ(Fill(base, "[$WarD$]"), "[ > ]");
}

}  // namespace
}  // namespace jointdes::report

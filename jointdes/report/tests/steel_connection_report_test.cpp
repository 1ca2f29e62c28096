// The steel connections' writers on small templates that list the fields a
// case is about; each case starts from a calculated fixture connection and
// sets the values it looks at.
#include "jointdes/report/steel_connection_report.h"

#include <gtest/gtest.h>

#include <functional>

#include "jointdes/report/report_run.h"
#include "jointdes/report/testing/steel_connection_cases.h"

namespace jointdes::report {
namespace {

class SteelConnectionReport : public testing::SteelConnectionCases, public ::testing::Test {
 protected:
  SteelConnectionReport() {
    report_.Pictures.Digits = 2;
    report_.NodeNumber = 5;
    report_.TaskName = "Hala {A}\\B";
    report_.Node = &context.Node;
  }
  ReportContext report_;
};

TEST_F(SteelConnectionReport, BoltRowSumsOfTheBoltedEndPlate) {
  checks::TPolaczDSrub& c = BoltedEnd();
  // Two upper rows at 20 and 110 of a plate with h1 = 20 under a negative
  // moment, h0 = 250: levers 20 + 250 − 20 = 250 and 160, both above
  // 0.6·h0 = 150; two columns: 2·2 = 4 bolts a row.
  c.M1 = -50;
  c.BoltPosA = {20, 110};
  c.BoltPosA2.clear();
  c.BoltPosB = {40, 80};
  c.PlateH1 = 20.0;
  c.LeverHeight = 250;
  c.FirstRowLever = 250;
  c.FirstRowOutside = 0;
  c.SlenderWeb = 0;
  c.BoltRows[0].WtTension = -0.5;
  c.BoltRows[1].WtTension = 0.35;
  c.BoltRows[0].WrBending = -0.4;
  c.BoltRows[1].WrBending = -0.3;
  c.BoltRows[0].WtBending = 0.6;
  c.BoltRows[1].WtBending = 0.5;
  std::string text = "[$Suma_wt$][$SumaM_wr$][$SumaM_wt$]";
  FillReportDSrub(text, c, context, report_);
  EXPECT_EQ(text,
            "[4\\u215?0,50+4\\u215?0,35]"
            "[(4\\u215?0,40\\u215?250\\u178?+4\\u215?0,30\\u215?160\\u178?)/250]"
            "[4\\u215?0,60\\u215?250+4\\u215?0,50\\u215?160]");

  // A row whose lever is below 0.6·h0 counts in the plain sums only: with
  // h0 = 300 the levers are 300 and 210 against 180, at 170 the second is 150.
  c.LeverHeight = 300;
  c.BoltPosA = {20, 170};
  text = "[$Suma_wt$][$SumaM_wt$]";
  FillReportDSrub(text, c, context, report_);
  EXPECT_EQ(text, "[4\\u215?0,50+4\\u215?0,35][4\\u215?0,60\\u215?300]");

  // Prying under a positive moment: the first lower row leaves the squared
  // sum and leads it without the square; the bracket is left empty.
  c.M1 = 50;
  c.BoltPosA.clear();
  c.BoltPosA2 = {20};
  c.PlateH2 = 20.0;
  c.LeverHeight = 250;
  c.FirstRowOutside = 1;
  c.BoltRows[5].WrBending = -0.7;
  text = "[$SumaM_wr$]";
  FillReportDSrub(text, c, context, report_);
  EXPECT_EQ(text, "[4\\u215?0,70\\u215?250+()/250]");
}

TEST_F(SteelConnectionReport, CategoryBlocksAndBoltClassOfTheBoltedEndPlate) {
  checks::TPolaczDSrub& c = BoltedEnd();
  struct Case {
    std::uint8_t category;
    int boltClass;
    const char* expected;
  };
  const Case cases[] = {{checks::kCategoryD, 9, "Zr Def 10.9"}, {checks::kCategoryE, 1, "ZR dEf 3.6"},
                        {checks::kCategoryF, 8, "zR deF 8.8"}};
  for (const Case& k : cases) {
    c.Category = k.category;
    c.BoltClassIndex = k.boltClass;
    std::string text = "(*Zerwanie Z*|*z*)(*Rozwarcie R*|*r*) (*KatD D*|*d*)(*KatE E*|*e*)(*KatF F*|*f*) $klasaSrub$";
    FillReportDSrub(text, c, context, report_);
    EXPECT_EQ(text, k.expected);
  }
}

TEST_F(SteelConnectionReport, ShearWithTensionAndTheBoltsInShear) {
  checks::TPolaczDSrub& c = BoltedEnd();
  // w = ((St,N + St,M)/SRt)² + (V/n/SRv)²: (60/100)² + (80/10/10)² = 1 reads " > ".
  c.BoltTension = 20;
  c.BoltMomentForce = 40;
  c.SRt = 100;
  c.SRv = 10;
  c.V1 = 80;
  c.BoltCount = 10;
  c.ShearBoltCount = 8;
  c.N1 = -40;
  std::string text = "$WarV$|$Sv$|$No$|$~znN$";
  FillReportDSrub(text, c, context, report_);
  EXPECT_EQ(text, "1,00  >  1|10,00|20,00|+");  // No of a compressed plate: |N|/2
  c.ShearBoltCount = 0;
  text = "$WarV$|$Sv$|$WarS$";
  FillReportDSrub(text, c, context, report_);
  EXPECT_EQ(text, "0,00  <  1|$Sv$|$WarS$");  // no bolts in shear: the template's block hides them
}

TEST_F(SteelConnectionReport, CompressedWeldGroupKeepsItsSignsInTheWeldedEndOnly) {
  checks::TPolaczDSpaw& welded = WeldedEnd();
  welded.SigmaPerp = -120;
  welded.NormalSigma = -150;
  std::string text = "$Sigma$ $SigmaMax$ $Sig_p$";
  FillReportDSpaw(text, welded, context, report_);
  EXPECT_EQ(text, "-169,71 -212,13 -120,00");  // √2·(−120), √2·(−150)
}

TEST_F(SteelConnectionReport, BoltedEndPlatePrintsMagnitudesOfTheWeldStresses) {
  checks::TPolaczDSrub& bolted = BoltedEnd();
  bolted.SigmaPerp = -120;
  bolted.NormalSigma = -150;
  std::string text = "$Sigma$ $SigmaMax$ $Sig_p$";
  FillReportDSrub(text, bolted, context, report_);
  EXPECT_EQ(text, "169,71 212,13 120,00");
}

TEST_F(SteelConnectionReport, WeldedEndBearsOnTheSupportingWallOrOnTheBisectorPlate) {
  checks::TPolaczDSpaw& c = WeldedEnd();
  // The supporting member's steel fd 200, Re 300; the plate's fd 305, Re 355;
  // the bar's own steel fd 215, Re 235.
  context.SupportMaterial = &Steel(9, 200, 300);
  c.SupportWallT1 = 10;
  c.ReducedRatio = 0.5;
  c.PlateMaterial = plateSteel;
  c.Bisector = 0;
  std::string text = "$Re_sp$|$War93a$|(*PolSym P*|*S*)";
  FillReportDSpaw(text, c, context, report_);
  EXPECT_EQ(text, "300|100,00  < 200|S");  // fdA = min(200, 215); 0.5·200
  c.Bisector = 1;
  text = "$Re_sp$|$War93a$|(*PolSym P*|*S*)";
  FillReportDSpaw(text, c, context, report_);
  EXPECT_EQ(text, "355|107,50  < 215|P");  // fdA = min(305, 215)
}

// The beam-web fields of the cleats (underscore) always; the support's bolt
// fields only for bolted cleats, the weld fields only for welded ones.
TEST_F(SteelConnectionReport, AngleCleatsBoltedOrWeldedOnTheSupport) {
  const std::string fields = "$SM$|$W79$|$War79_I$|$F_sp$|$War94$|$SF$|$Nsrub$|$nSv$|$psi_ov$|$psi_ov_$";
  checks::TPolaczNKat& bolted = Cleats();
  std::string text = fields;
  FillReportNKat(text, bolted, report_);
  // The hand case: V/2 = 25 on e' = 49 over 2 bolts ±35 apart: SM = 25·49·35/2450 = 17.5;
  // √0.185·50 = 21.51 against min(29.86, 97.6); ψ = 1.064, taken 1.
  EXPECT_EQ(text.substr(0, 6), "17,50|");
  EXPECT_NE(text.find("|21,51  <  29,86|$F_sp$|$War94$|12,50|2|1|1,064|1,000"), std::string::npos) << text;
  EXPECT_NE(text.find("{\\pict"), std::string::npos);
}

// The writers by kind read the node and the kind context the report run
// carries; a run without a kind context writes no end-plate report.
TEST_F(SteelConnectionReport, KindReportReadsTheRunsNodeAndKindContext) {
  checks::TPolaczDSpaw& c = WeldedEnd();
  ReportRun run;
  run.Node = &context.Node;
  std::string text = "$NrWz$";
  EXPECT_FALSE(WriteKindReport(text, c, run));
  EXPECT_EQ(text, "$NrWz$");
  run.Kinds = &context;
  context.Node.NodeNumber = 12;
  EXPECT_TRUE(WriteKindReport(text, c, run));
  EXPECT_EQ(text, "12");
}

class SteelConnectionWelded : public testing::SteelConnectionCases, public ::testing::Test {};

TEST_F(SteelConnectionWelded, WeldedCleatsFillTheWeldRowsAndLeaveTheSupportBolts) {
  checks::TPolaczNKat& welded = Cleats(true);
  std::string text = "$SM$|$W79$|$War79_I$|$F_sp$|$SM_$";
  ReportContext report;
  report.Pictures.Digits = 2;
  FillReportNKat(text, welded, report);
  // One cleat's welds: 160·5 + 2·80·5 = 1600 mm².
  EXPECT_TRUE(text.starts_with("$SM$|$W79$|$War79_I$|16,00|")) << text;
}

TEST_F(SteelConnectionReport, StiffenerPlateByDifference) {
  checks::TPolaczNZeb& z = StiffenerPlate();
  z.Offset = 0;  // at its node end eF is a quarter of the girder's flange, 300/4
  std::string text = "$eF$|$War79_I_$|$War81$|$StalKat$|$SM$|$Nsrub_$";
  FillReportNZeb(text, z, context, report_);
  // √f·50 against min(45.24, 68.8) with the sign's own blanks only.
  EXPECT_NE(text.find("75|"), std::string::npos) << text;
  EXPECT_EQ(text.find("  <"), std::string::npos) << text;
  EXPECT_NE(text.find(" < 45,24|"), std::string::npos) << text;
  EXPECT_NE(text.find("|$StalKat$|$SM$|2"), std::string::npos) << text;
}

TEST_F(SteelConnectionReport, GussetLayoutsAndTheChordBlocks) {
  checks::TPolaczBlWz& c = GussetBar();
  GussetRecord& g = *context.Node.Header.Gusset;
  const GussetReportParts all{.Joints = true, .Drawing = true};
  struct Case {
    std::int16_t layout;
    const char* expected;
  };
  // Chord 1 of flat bar 100 deep with equal welds on both faces: yc = 0,
  // ry = 50/10 = 5 unless the welds run in layout "2".
  for (const Case& k : {Case{0, "2|o|5,00"}, Case{1, "2|t|0,00"}, Case{2, "4|t|5,00"}}) {
    g.ChordLayout = k.layout;
    c.ChordWeldAOuter = c.ChordWeldAInner = 150;
    std::string text = "$L_spoin$|(*L=4 t*|*o*)|$ry1$";
    FillReportBlWz(text, c, all, report_);
    EXPECT_EQ(text, k.expected) << k.layout;
  }

  // Both chord blocks print while the joints are pending and the plate has
  // corners and a thickness; a chord with a gusset connection of its own drops its block.
  const std::string blocks = "(*PolaczenieBlachy1 A*|*a*)(*PolaczenieBlachy2 B*|*b*)";
  std::string text = blocks;
  FillReportBlWz(text, c, all, report_);
  EXPECT_EQ(text, "AB");
  text = blocks;
  FillReportBlWz(text, c, {.Joints = false, .Drawing = true}, report_);
  EXPECT_EQ(text, "ab");
  c.ChordConnA->Kind = checks::kKindGusset;
  text = blocks;
  FillReportBlWz(text, c, all, report_);
  EXPECT_EQ(text, "aB");
  c.ChordConnA->Kind = 0;

  // The drawing and its block only when the plate's drawing is due.
  text = "(*Rysuj [$Rysunek$]*|*-*)";
  FillReportBlWz(text, c, {.Joints = true, .Drawing = false}, report_);
  EXPECT_EQ(text, "-");
}

// The sentence on the plate's welds to the chords gives each chord its own
// two lengths: l1, l1' of the first chord, l2, l2' of the second.
TEST_F(SteelConnectionReport, GussetChordWeldLengthsBelongToTheirChords) {
  checks::TPolaczBlWz& c = GussetBar();
  c.ChordWeldAInner = 150;
  c.ChordWeldAOuter = 140;
  c.ChordWeldBInner = 120;
  c.ChordWeldBOuter = 80;
  std::string text = "$l1$|$l1_$|$l2$|$l2_$";
  FillReportBlWz(text, c, {}, report_);
  EXPECT_EQ(text, "150|140|120|80");
}

// A chord the plate has no weld to was not checked: no relation is printed.
TEST_F(SteelConnectionReport, GussetChordWithoutAWeldShowsNoComparison) {
  checks::TPolaczBlWz& c = GussetBar();
  c.ChordCheckA = {};
  c.ChordCheckB = {};
  c.ChordCheckB.Area = 1500;
  c.ChordCheckB.Reduced = 90;
  c.ChordCheckB.SigmaPerp = 40;
  std::string text = "$WarBC1$|$WarBS1_$|$WarBC2$|$WarBS2_$";
  FillReportBlWz(text, c, {}, report_);
  std::vector<std::string> parts;
  for (std::size_t at = 0, bar = 0; bar != std::string::npos; at = bar + 1) {
    bar = text.find('|', at);
    parts.push_back(text.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
  }
  ASSERT_EQ(parts.size(), 4u);
  for (const int unchecked : {0, 1}) {
    EXPECT_EQ(parts[unchecked].find_first_of("<>"), std::string::npos) << parts[unchecked];
  }
  for (const int checked : {2, 3}) {
    EXPECT_NE(parts[checked].find('<'), std::string::npos) << parts[checked];
  }
}

TEST_F(SteelConnectionReport, GussetBarEndingAtTheNodeSwapsItsThroats) {
  checks::TPolaczBlWz& c = GussetBar();
  c.Ag = 4;
  c.Ad = 6;
  c.M1 = 12;
  std::string text = "$a_g$|$a_d$|$zMMu$";
  FillReportBlWz(text, c, {}, report_);
  EXPECT_EQ(text, "4|6|-12,00");
  context.Node.Bars[2].FirstNode += 100;  // the diagonal now ends at the node
  text = "$a_g$|$a_d$|$zMMu$";
  FillReportBlWz(text, c, {}, report_);
  EXPECT_EQ(text, "6|4|12,00");
}

TEST_F(SteelConnectionReport, GussetFilletLimitsAreHalvedBesideAButtWeld) {
  checks::TPolaczBlWz& c = GussetBar();
  // α∥ 0.7 and fd 215: 150.50, or 75.25 when the butt weld shares the force.
  c.AlphaPar = 0.7;
  c.TauN = 10;
  c.ButtThickness = 0;
  std::string text = "$War94$";
  FillReportBlWz(text, c, {}, report_);
  EXPECT_EQ(text, "10,00  < 150,50");
  c.ButtThickness = 10;
  text = "$War94$";
  FillReportBlWz(text, c, {}, report_);
  EXPECT_EQ(text, "10,00  < 75,25");
}

// What every writer does with the user's task name, fields and blocks the
// writer does not know: the name is escaped for RTF, the rest stays. Each
// kind on a node of its own.
TEST(SteelConnectionReports, TaskNameEscapedAndUnknownFieldsLeftInEveryKind) {
  using Cases = testing::SteelConnectionCases;
  using Writer = std::function<void(Cases&, std::string&, const ReportContext&)>;
  const std::pair<const char*, Writer> writers[] = {
      {"kind 1", [](Cases& k, std::string& t, const ReportContext& r) { FillReportDSpaw(t, k.WeldedEnd(), k.context, r); }},
      {"kind 2", [](Cases& k, std::string& t, const ReportContext& r) { FillReportDSrub(t, k.BoltedEnd(), k.context, r); }},
      {"kind 3", [](Cases& k, std::string& t, const ReportContext& r) { FillReportNKat(t, k.Cleats(), r); }},
      {"kind 4",
       [](Cases& k, std::string& t, const ReportContext& r) { FillReportNZeb(t, k.StiffenerPlate(), k.context, r); }},
      {"kind 5",
       [](Cases& k, std::string& t, const ReportContext& r) { FillReportBlWz(t, k.GussetBar(), {true, true}, r); }},
  };
  ReportContext report;
  report.NodeNumber = 5;
  report.TaskName = "Hala {A}\\B " + std::string(3000, 'x');
  for (const auto& [kind, write] : writers) {
    Cases cases;
    std::string text = "$Nazwa$|$NrWz$|$Brak$|(*Nieznany a*|*b*)";
    ReportContext ofNode = report;
    ofNode.Node = &cases.context.Node;
    write(cases, text, ofNode);
    EXPECT_EQ(text, "Hala \\{A\\}\\\\B " + std::string(3000, 'x') + "|5|$Brak$|(*Nieznany a*|*b*)") << kind;
  }
}

}  // namespace
}  // namespace jointdes::report

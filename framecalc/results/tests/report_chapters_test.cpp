/*
 * Tests the chapter writers one at a time: each test sets up a small model, calls a writer and
 * checks the text it appended to Report().Buffer. Rows are compared with their blanks, because the
 * columns are aligned by padding. SetUp starts from a reset state with a 300x10 steel plate as
 * section 1 and the English texts. A test that writes a second time calls ResetReportState and
 * loads the texts again; the model stays, so nodes and bars add up across the two halves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "framecalc/analysis/load_kinds.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/results/report_chapters.h"
#include "framecalc/results/testing/report_fixture.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/testing/plate_section.h"
#include "framecalc/sections/testing/process_state.h"

namespace framecalc::results {
namespace {

using model::testing::FrameBar;
using model::testing::FrameNode;

// The paragraphs of the buffer without the RTF around them.
std::vector<std::string> Paragraphs() {
  // Splits at the paragraph mark, which is 7 characters long, and drops whatever follows the last
  // one. A group closed after a mark appears as a leading brace of the next paragraph, so the
  // brace is removed before the 8 characters of the keepn group are looked for. The two steps must
  // stay in this order.
  std::vector<std::string> out;
  const std::string& b = Report().Buffer;
  std::size_t at = 0;
  while (true) {
    const std::size_t end = b.find("\r\n\\par ", at);
    if (end == std::string::npos) break;
    std::string p = b.substr(at, end - at);
    if (p.rfind("}", 0) == 0) p.erase(0, 1);
    if (p.rfind("{\\keepn ", 0) == 0) p.erase(0, 8);
    out.push_back(p);
    at = end + 7;
  }
  return out;
}

bool HasParagraph(const std::string& text) {
  for (const auto& p : Paragraphs()) {
    // The whole paragraph must match, trailing blanks included.
    if (p == text) return true;
  }
  return false;
}

class ReportChapters : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetReportFixtureState();
    sections::testing::AddSteelPlateSection(300, 10);
    ASSERT_TRUE(testing::LoadReportTextsFor(1));
  }
};

TEST_F(ReportChapters, NodesInOneOrTwoColumnPairsFromTheSmallestCoordinates) {
  // Coordinates are printed from the smallest x and y, here 2,0 and 1,0. Node 1 at 5,5 becomes
  // 3,500 and node 2 becomes 0,000. Four nodes still fit one pair of columns.
  for (double x : {5.5, 2.0, 7.0, 9.0}) FrameNode(x, 1.0);
  WriteNodesChapter();
  EXPECT_TRUE(HasParagraph("  1       3,500      0,000       "));
  EXPECT_TRUE(HasParagraph("  2       0,000      0,000       "));
  EXPECT_FALSE(HasParagraph(" Nr:      X [m]:     Y [m]:       Nr:      X [m]:     Y [m]:      "));

  ResetReportState();
  ASSERT_TRUE(testing::LoadReportTextsFor(1));
  // This is the fifth node, since the first four are still in the model, and it switches the table
  // to two pairs of columns. Five nodes give three rows filled downwards: 1 and 4, 2 and 5, then 3
  // alone.
  FrameNode(9.0, 2.0);
  WriteNodesChapter();
  EXPECT_TRUE(HasParagraph(" Nr:      X [m]:     Y [m]:       Nr:      X [m]:     Y [m]:      "));
  // Three rows; the last holds node 3 only.
  EXPECT_TRUE(HasParagraph("  3       5,000      0,000       "));
  EXPECT_TRUE(HasParagraph("  1       3,500      0,000         4       7,000      0,000       "));
}

TEST_F(ReportChapters, BarsTypeCodesTaperedBarsAndLongNames) {
  sections::testing::AddSteelPlateSection(200, 8);
  sections::SectionTable().At(1).Name = "HEB 200 xyz";  // 11 characters
  sections::SectionTable().At(2).Name = "HEB 200 xy";   // 10
  for (int i = 0; i < 4; ++i) FrameNode(i, 0);
  // The third argument is the type code, printed with two digits (1 becomes 01); the last two are
  // the sections at the start and the end of the bar.
  FrameBar(1, 2, 1, 0, 0, 1, 1);
  FrameBar(2, 3, 11, 0, 0, 2, 2);
  FrameBar(3, 4, 0, 0, 0, 2, 5);
  // The sign is not printed: -0,5 appears as 0,500.
  model::Model().Bar(1).EJReduction = -0.5;
  WriteBarsChapter();
  const auto p = Paragraphs();
  // Finds a bar's row by its number and the blanks around it, six characters for a one-digit bar,
  // which is why the type code is read at position 6. If there is no such row the result is empty
  // and substr throws, so the test fails.
  auto row = [&](int bar) {
    for (const auto& s : p)
      if (s.rfind("  " + std::to_string(bar) + "   ", 0) == 0) return s;
    return std::string{};
  };
  EXPECT_EQ(row(1).substr(6, 2), "01");
  // At 11 characters the name moves to a group in the smaller fs16 type, and fs20 resumes after
  // it. The 10-character name of section 2 stays in the row's own type.
  EXPECT_NE(row(1).find(" 0,500   1 }{\\f1\\fs16 HEB 200 xyz}{\\f1\\fs20 "), std::string::npos);
  EXPECT_EQ(row(2).substr(6, 2), "11");
  EXPECT_NE(row(2).find("   2 HEB 200 xy"), std::string::npos);
  // Bar 3 starts with section 2 and ends with section 5, so both numbers are printed. The other
  // two bars have equal ends and show one number.
  EXPECT_EQ(row(3).substr(row(3).size() - 5), "  2-5");
}

TEST_F(ReportChapters, SupportsInExponentFormAndPrescribedRotationInDegrees) {
  FrameNode(0, 0);
  FrameNode(1, 0);
  model::TPodporaRec& pin = model::testing::FrameSupport(1, model::kSupportPin);
  pin.Dx = 0;
  pin.Dy = 2.5e-4;
  model::TPodporaRec& fixed = model::testing::FrameSupport(2, model::kSupportFixed);
  fixed.HasSettlement = 1;
  // The rotation is held in radians, so pi/2 has to come out as 90,000 degrees.
  fixed.FI = kernel::kPi / 2;
  WriteSupportsChapter();
  WriteSupportDisplacementsChapter();
  bool found = false;
  for (const auto& s : Paragraphs()) {
    if (s.rfind("   1", 0) == 0) {
      EXPECT_NE(s.find("0,000E+00   2,500E-04"), std::string::npos) << s;
      // The expectation sits inside the loop, so without this flag a missing row would pass
      // unnoticed.
      found = true;
    }
  }
  EXPECT_TRUE(found);
  EXPECT_NE(Report().Buffer.find(" 90,000\r\n"), std::string::npos);
}

TEST_F(ReportChapters, ImperfectionThresholds) {
  FrameNode(0, 0);
  FrameNode(4, 0);
  FrameBar(1, 2, 0);
  // Rounded to four decimals the value shows as 0,0001. Its inverse, 20000, is left blank, and
  // over 4 m it gives 0,0002 m, printed as 0,000.
  model::Model().Bar(1).SwayImperfection = 0.00005;  // counted, but no L/fo
  WriteImperfectionsChapter();
  EXPECT_TRUE(HasParagraph("  1       0,0000   0,0001                         0,000    0,000"));

  ResetReportState();
  ASSERT_TRUE(testing::LoadReportTextsFor(1));
  // With no imperfection left on the bar, the chapter prints text 438 in place of a table row.
  model::Model().Bar(1).SwayImperfection = 0;
  WriteImperfectionsChapter();
  EXPECT_TRUE(HasParagraph(GetReportString(438)));
}

// wo/L is the bow and fo/L the sway, as the task holds them.
TEST_F(ReportChapters, ImperfectionColumnsBowThenSway) {
  FrameNode(0, 0);
  FrameNode(4, 0);
  FrameBar(1, 2, 0);
  model::Model().Bar(1).BowImperfection = 0.004;
  model::Model().Bar(1).SwayImperfection = 0.005;
  WriteImperfectionsChapter();
  // The ratios are 1/0,004 = 250 and 1/0,005 = 200. The offsets are the values times the 4 m
  // length, 0,016 and 0,020. Using two different values reveals swapped columns.
  EXPECT_TRUE(HasParagraph("  1       0,0040   0,0050     250,0    200,0      0,016    0,020"));
}

// The moduli are the section's own (those the section window shows), for a
// section of every catalogue shape; a tube's outline has no polygon.
TEST_F(ReportChapters, SectionModuliAreTheSectionPropertiesOfEveryShape) {
  struct Case {
    char letter;
    std::uint8_t kind;
    sections::ProfileDimensions d;
  };
  // Several shapes, such as T and L, are unsymmetrical, so their opposite fibres have different
  // moduli and a swapped pair would fail.
  const Case cases[] = {
      {'I', sections::kUserDefined, {.h = 300, .s = 150, .g = 7, .t = 11}},
      {'S', sections::kUserDefined, {.h = 750, .s = 250, .g = 10, .t = 15, .s2 = 200}},
      {'U', sections::kUserDefined, {.h = 200, .s = 80, .g = 8, .t = 12}},
      {'T', sections::kUserDefined, {.h = 100, .s = 100, .g = 10, .t = 10}},
      {'L', sections::kUserDefined, {.h = 100, .s = 80, .g = 8, .t = 8}},
      {'Z', sections::kUserDefined, {.h = 160, .s = 60, .g = 6, .t = 8}},
      {'H', sections::kUserDefined, {.h = 200, .s = 100, .g = 6, .t = 6}},
      {'R', sections::kUserDefined, {.h = 168.3, .g = 5}},
  };
  std::vector<std::unique_ptr<sections::TProfil>> profiles;
  for (const Case& c : cases) profiles.push_back(sections::BuildProfile(c.letter, c.kind, c.d));
  // The hat exists only in catalogues.
  sections::KatRecord hat;
  hat.Name = "K 40x60";
  hat.h = 40;
  hat.s = 60;
  hat.c = 20;
  hat.g = 1.5;
  hat.r = 2;
  ASSERT_TRUE(sections::CompleteKatRecord('K', sections::kColdFormed, hat, sections::PropertySource::Outline));
  profiles.push_back(sections::ProfileFromCatalogue('K', sections::kColdFormed, hat));
  PrintChoices().Grafika = false;
  const auto f91 = [](double v) { return FloatToTextRight(9, 1, v); };
  for (auto& profile : profiles) {
    ResetReportState();
    ASSERT_TRUE(testing::LoadReportTextsFor(1));
    // Checked before the first use: a builder that returned nothing would otherwise crash the
    // loop.
    ASSERT_NE(profile, nullptr);
    // The letter and the material are read before the profile is moved into the section;
    // afterwards this pointer is empty.
    const char letter = profile->FKsztalt;
    profile->FMaterial = &sections::testing::SteelS235();
    auto section = std::make_unique<sections::TPrzekroj>();
    section->Material = profile->FMaterial;
    section->Profiles.push_back(std::move(profile));
    // Sections pile up in the table from pass to pass, so the number returned here is the one to
    // print and to look up.
    const int s = sections::SectionTable().Append(std::move(section));
    WriteSectionPropertiesChapter(s, 5);
    const sections::TPrzekroj& sec = *sections::SectionTable().Get(s);
    ASSERT_GT(sec.W1Top, 0) << letter;
    const std::string& b = Report().Buffer;
    // Top and right share the first line, bottom and left the second.
    EXPECT_NE(b.find("Wx=" + f91(sec.W1Top) + "      Wy=" + f91(sec.W2Right)), std::string::npos) << letter;
    EXPECT_NE(b.find("Wx=" + f91(sec.W1Bottom) + "      Wy=" + f91(sec.W2Left)), std::string::npos) << letter;
    // A division by a zero modulus or fibre distance would show up as INF in the text.
    EXPECT_EQ(b.find("INF"), std::string::npos) << letter;
    // RO 168,3x5 by hand: π(D⁴ − d⁴) / 32D.
    if (letter == 'R') {
      // With D = 168,3 and d = 158,3 mm this gives about 101 705 mm³, or 101,7 cm³, in both
      // directions.
      EXPECT_NE(b.find("Wx=    101,7      Wy=    101,7"), std::string::npos);
    }
  }
}

TEST_F(ReportChapters, BillWrapsEveryTwoItemsTotalsAndSkipsMissingSections) {
  FrameNode(0, 0);
  int n = 1;
  // Each bar runs from node 1 to a new node straight below it. The counter n must keep step with
  // the node numbers, so nodes are to be added only through this lambda.
  auto bar = [&](double length, int section) {
    FrameNode(0, -length);
    FrameBar(1, ++n, 0, 0, 0, section, section);
  };
  for (int i = 0; i < 3; ++i) bar(4.5, 1);
  bar(6.0, 1);
  WriteBillOfMaterialsChapter();
  // Equal lengths are gathered: 3 x 4,5 + 6 = 19,5 m. At 7850 kg/m³ the plate weighs 23,55 kg/m,
  // which makes 459 kg, or 0,459 t.
  EXPECT_TRUE(HasParagraph("300x10          S235          3x 4,50 + 1x 6,00   = 19,50   0,459"));

  // Five lengths take three lines; a bar of section 0 adds nothing but
  // leaves the total of the others.
  ResetReportState();
  ASSERT_TRUE(testing::LoadReportTextsFor(1));
  for (double l : {1.0, 2.0, 3.0}) bar(l, 1);
  // If this bar were counted, the length would be 32,5 m instead of 25,5 m.
  bar(7.0, 0);
  WriteBillOfMaterialsChapter();
  const auto p = Paragraphs();
  auto at = std::find(p.begin(), p.end(), "300x10          S235          3x 4,50 + 1x 6,00 +");
  ASSERT_NE(at, p.end());
  // The 29 blanks and the one before 1x put the continuation under the first item; a line that
  // goes on ends with a plus sign.
  EXPECT_EQ(*(at + 1), std::string(29, ' ') + " 1x 1,00 + 1x 2,00 +");
  EXPECT_EQ(*(at + 2), std::string(29, ' ') + " 1x 3,00             = 25,50   0,601");
  EXPECT_TRUE(HasParagraph(GetReportString(449) + "}{\\b\\f1\\fs20   0,601}{\\f1\\fs20 "));
}

TEST_F(ReportChapters, SectionListLeavesModuliOfUnstressedFibresBlank) {
  sections::TPrzekroj& s = sections::SectionTable().At(1);
  FrameNode(0, 0);
  FrameNode(0, 3);
  FrameBar(1, 2, 0);
  WriteSectionsListChapter();
  // Both moduli of the plate are 1 x 30² / 6 = 150 cm³, and its area is 30 cm².
  EXPECT_NE(Report().Buffer.find("     150    150   30,0  2 S235"), std::string::npos);
  // A fibre without stress has no modulus: its column stays blank instead
  // of dividing by zero.
  s.FibreTop = {0, 0};
  ResetReportState();
  ASSERT_TRUE(testing::LoadReportTextsFor(1));
  WriteSectionsListChapter();
  EXPECT_NE(Report().Buffer.find("       3" + std::string(8, ' ') + " " + "   150   30,0  2 S235"), std::string::npos);
}

TEST_F(ReportChapters, MaterialsOnlyOfSectionsAtTheStartOfBars) {
  sections::testing::AddSteelPlateSection(200, 8);
  auto other = sections::CreateMaterial(sections::kRodzajStal);
  other->FNumer = 7;
  other->FNazwa = "S355";
  // The raw pointer is taken before the material is moved into the list, and the profile below
  // needs it afterwards.
  sections::TMaterial* s355 = other.get();
  sections::MaterialList().Add(std::move(other));
  sections::SectionTable().At(2).Profiles[0]->FMaterial = s355;
  FrameNode(0, 0);
  FrameNode(0, 3);
  FrameBar(1, 2, 0, 0, 0, 1, 2);  // section 2 only at end B
  WriteMaterialsChapter();
  EXPECT_NE(Report().Buffer.find("  2 S235"), std::string::npos);
  EXPECT_EQ(Report().Buffer.find("S355"), std::string::npos);
  // One row: not kept with the closing rule.
  EXPECT_NE(Report().Buffer.find("\r\n\\par   2 S235"), std::string::npos);
}

TEST_F(ReportChapters, LoadGroupsFactorsNamesAndOneChapterPerGroup) {
  FrameNode(0, 0);
  FrameNode(4, 0);
  FrameBar(1, 2, 0);
  geometry::testing::AddLoadGroup('A', model::kGroupPermanent);
  geometry::testing::AddLoadGroup('B', model::kGroupVariable);
  geometry::testing::AddLoadGroup('C', model::kGroupVariable);
  model::Model().Group(1).Name = std::string(26, 'n');
  // Only a permanent group prints both factors, as 1,35/1,00 for group A. Here the smaller factor
  // is set but must not appear, leaving 1,50 alone.
  model::Model().Group(2).GammaMin = 1.0;  // differs, but not permanent
  model::Model().Group(3).Name = "";
  model::testing::FrameLoad(1, model::kLoadForce, 1, 1, 5, 5, 0, 'A');
  // With this setting a load of 5 is printed as 5,000E+00.
  kernel::Parametry2D().IloscCyfrObc = -2;
  WriteLoadsChapter(1, 1, model::GroupLetterBit('A') | model::GroupLetterBit('B') | model::GroupLetterBit('C'));
  const std::string& b = Report().Buffer;
  EXPECT_NE(b.find("A  \"" + std::string(26, 'n') + "\"  permanent  \\u947?f="), std::string::npos);
  EXPECT_NE(b.find(" 1,35/1,00\r\n"), std::string::npos);
  // The name column is 26 wide: an empty name is followed by 26 blanks of padding and the two that
  // separate the columns, 28 in all.
  EXPECT_NE(b.find("B  \"\"" + std::string(28, ' ') + "variable   "), std::string::npos);
  EXPECT_NE(b.find("variable   \\u947?f= 1,50\r\n"), std::string::npos);
  // Group C has no loads: its line and no rows. Values in exponent form.
  EXPECT_NE(b.find("C  \"\""), std::string::npos);
  EXPECT_NE(b.find(" 5,000E+00 "), std::string::npos);
}

// A schedule load's line carries its whole description but the last
// character, however long the description is.
TEST_F(ReportChapters, ScheduleLineKeepsTheWholeDescription) {
  FrameNode(0, 0);
  FrameNode(4, 0);
  FrameBar(1, 2, 0);
  geometry::testing::AddLoadGroup('A', model::kGroupPermanent);
  model::TObcPretaRec& load = model::testing::FrameLoad(1, model::kLoadDistributed, 0, 4, 5, 5, 0, 'A');
  load.ScheduleEntry.SetId(0, 3);
  load.ScheduleEntry.SetJednostka_ID(6);
  load.ScheduleEntry.SetPozycja("P1");
  const std::string description = "Stropodach wentylowany z papą podwójną na płytach korytkowych.";
  load.ScheduleEntry.SetOpis(description);
  WriteLoadsChapter(1, 1, model::GroupLetterBit('A'));
  const std::string& b = Report().Buffer;
  // The cut comes before the escaping; cutting the escaped text could split an RTF code. The
  // description ends with a full stop, so dropping one byte does not break a Polish letter.
  const std::string kept = RtfUserText(description.substr(0, description.size() - 1));
  EXPECT_NE(b.find("P1 " + kept + " "), std::string::npos) << b;
}

TEST_F(ReportChapters, DerivationTextsOfScheduleLoads) {
  model::TObcPretaRec load;
  load.ScheduleEntry.SetId(0, 3);
  // The four factors all differ, so a wrong factor or a wrong order changes the expected text.
  load.ScheduleFactors = {1.5, 6.0, 0.2, 2.0};
  load.ScheduleEntry.SetQk(2.5);
  struct Case {
    std::uint8_t kind;
    std::int32_t unit;
    std::string text;
  };
  // Kind and unit together pick the formula: kind 0 with unit 3 multiplies by the first three
  // factors, while unit 8 divides by the fourth. Combinations without a formula give an empty
  // text. The literal is split after \xD7 because the digit 2 would otherwise be read as part of
  // the hex escape.
  const Case cases[] = {
      {0, 3, "P=2,500*1,500*6,000*0,200"}, {0, 6, ""}, {0, 8, "P=2,500/2,000"},
      {1, 4, "p=2,500*1,500"},             {4, 8, "p=2,500/2,000/6,000"},
      {5, 3, "M=2,500*1,500*6,000*0,200\xD7" "2,000"},
      {5, 6, "M=2,500*2,000"},             {6, 9, "T=2,500*0,200"}, {6, 3, ""},
  };
  for (const Case& c : cases) {
    load.Kind = c.kind;
    load.ScheduleEntry.SetJednostka_ID(c.unit);
    EXPECT_EQ(LoadDerivationText(load, 3), c.text) << int(c.kind) << " " << c.unit;
  }
}

TEST_F(ReportChapters, ProfileLabelsHolesAndHalves) {
  // Blanks around the name are trimmed, the flag turns the letter to lower case, and a leading «
  // replaces the letter with 1/2. BillLabel prints no letter and escapes braces.
  EXPECT_EQ(ProfileTableLabel('I', false, " HEB 200 "), "I HEB 200");
  EXPECT_EQ(ProfileTableLabel('B', true, "100x10"), "b 100x10");
  EXPECT_EQ(ProfileTableLabel('I', false, "«IPE 300"), "1/2 IPE 300");
  EXPECT_EQ(BillLabel('I', "«IPE 300"), "1/2 IPE 300");
  EXPECT_EQ(BillLabel('C', "{x}"), "\\{x\\}");
}

}  // namespace
}  // namespace framecalc::results

/*
 * Checks report rows down to the single character: rounding, padding, bold and small marks,
 * escaped user texts and the utilisation bars drawn as metafiles. Some functions return a row, or
 * nothing where no row is due; others append to the shared res::Report().Buffer, in which the
 * tests look for fragments. The fixture resets that state and loads texts that read T plus their
 * own number, so an expected T737 tells which text a row took. ChapterVariant switches between the
 * plain layout and the one that also names the governing combinations.
 */
#include <gtest/gtest.h>

#include <string>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/results/report_text.h"
#include "platform/core/recording_dc.h"
#include "platform/core/wmf_player.h"
#include "steeldes/report/check_rows.h"
#include "steeldes/report/connector_chapter.h"
#include "steeldes/report/report_format.h"
#include "steeldes/report/summary_chapter.h"

namespace steeldes::report {
namespace {

namespace res = framecalc::results;

class ReportRows : public ::testing::Test {
 protected:
  SteelReportRun run_;
  void SetUp() override {
    res::ResetReportState();
    // Two decimals for the general figures, as in 300,00; ratios keep three and percentages one
    // whatever is set here.
    framecalc::kernel::Parametry2D().IloscCyfr = 2;
    run_.ReportWidthScale = 1.25;
    auto& t = res::Report().Texts;
    // Room for each number used below, the highest being 1043. Texts that are not filled in stay
    // empty.
    t.assign(1100, std::string{});
    for (int n : {734, 736, 737, 738, 934, 739, 740, 940, 862, 842, 843, 1042, 1043, 848, 851, 852, 855, 856, 857, 858, 859, 770, 779})
      t[static_cast<std::size_t>(n)] = "T" + std::to_string(n);
  }
  static std::string B() { return Bold(); }
  static std::string E() { return BoldEnd(); }
};

TEST_F(ReportRows, WidthsMarksAndLetters) {
  // At a scale of 1.25, 25 gives 31.25 and is rounded to 31, 11 gives 13.75 and becomes 14, and
  // the halves 17.5 and 7.5 become 18 and 8.
  EXPECT_EQ(ScaledWidth(run_, 25), 31);
  EXPECT_EQ(ScaledWidth(run_, 11), 14);
  EXPECT_EQ(ScaledWidth(run_, 14), 18);
  EXPECT_EQ(ScaledWidth(run_, 6), 8);
  // Both values print as 1,000, but the bold mark goes by the ratio before rounding: 0.999995 gets
  // it and 0.9999 does not.
  EXPECT_EQ(UtilisationMark(0.999995), B() + "   1,000" + E());
  EXPECT_EQ(UtilisationMark(0.9999), "   1,000");
  // A, C and D, C at its minimum factor.
  EXPECT_EQ(CombinationLetters(WidenGroupSet({0b00011010, 0, 0}), WidenGroupSet({0b00001000, 0, 0})), "AcD");
  // Bit 1 is A, so 0b00011010 with bits 1, 3 and 4 gave A, C and D above. An empty set gives no
  // letters.
  EXPECT_EQ(CombinationLetters(0, 0), "");
  // Bit 0 of a 3-byte set stands for the 24th group.
  EXPECT_EQ(CombinationLetters(WidenGroupSet({1, 0, 0}), 0), "X");
}

TEST_F(ReportRows, UserTextsAreEscaped) {
  struct Case { const char* in; std::string out; };
  // A character found in code page 1250 becomes its single byte, any other here an RTF escape with
  // its decimal code, 0x221E being 8734. Byte 1 passes through unchanged.
  const Case cases[] = {
      {"a\\b{c}", "a\\\\b\\{c\\}"},
      {"@\x01", "\\'40\x01"},
      {"\xC5\x82", "\xB3"},            // ł in code page 1250
      {"\xE2\x88\x9E", "\\u8734?"},    // ∞ is not
      {"\xE4\xB8\xAD", "\\u20013?"},
  };
  for (const Case& c : cases) EXPECT_EQ(SteelUserText(c.in), c.out) << c.in;
  run_.ReportHeader1 = "Poz {1}\\";
  ChapterHead(run_, 842, 843);
  EXPECT_NE(res::Report().Buffer.find("Poz \\{1\\}\\\\"), std::string::npos);
}

TEST_F(ReportRows, SummaryGroupsBySectionWithPictures) {
  std::vector<SummaryEntry> e(3);
  e[0] = {1, 1, 1, 0.75, {}, {}};
  e[1] = {0, 3, 5, 0.999995, {}, {}};  // tapered: under 3 and 5
  e[2] = {2, 61, 61, 0.5, {}, {}};     // beyond the 60 sections
  WriteSummaryTable(run_, e);
  const std::string& b = res::Report().Buffer;
  const std::string pic075 = UtilisationBarPicture(run_, 0.75);
  // T737 is padded to 31 characters, the 25 of the column at scale 1.25, hence the 27 spaces. The
  // text number is 736 plus the entry's first value, here 1.
  EXPECT_NE(b.find("     1      1  }{\\f1\\fs16 T737" + std::string(27, ' ') + "}{\\f1\\fs20 " + "     75,0%  " + pic075 + "\r\n\\par "),
            std::string::npos)
      << b;
  EXPECT_NE(b.find("     3      2"), std::string::npos);
  EXPECT_NE(b.find("     5      2"), std::string::npos);
  // Bar 3 has section 61 and gets no row.
  EXPECT_EQ(b.find("      3  }"), std::string::npos);
  // 0.999995 is 99.9995 %, which rounds to 100,0 and is still marked bold.
  EXPECT_NE(b.find("}{\\b\\f1\\fs20    100,0}{\\f1\\fs20 %"), std::string::npos);
}

TEST_F(ReportRows, SummaryGoverningPutsThePictureInItsPlace) {
  run_.ChapterVariant = 1;
  std::vector<SummaryEntry> e(1);
  e[0] = {4, 1, 1, 0.5, {0b00011010, 0, 0}, {0b00001000, 0, 0}};
  WriteSummaryTable(run_, e);
  const std::string& b = res::Report().Buffer;
  EXPECT_NE(b.find("T1042"), std::string::npos);
  EXPECT_NE(b.find("     1      1  T940            50,0%  " + UtilisationBarPicture(run_, 0.5) +
                   " }{\\f1\\fs16 AcD}{\\f1\\fs20 \r\n\\par "),
            std::string::npos)
      << b;
  EXPECT_EQ(b.find('\x01'), std::string::npos);
}

TEST_F(ReportRows, SummaryBarWithoutAVerdictIsNotChecked) {
  // No record (or failed checks, k -2) and no check that gave a figure (every
  // ratio 0, k -1): the row says "not checked", with no percentage and no
  // utilisation bar, in both variants. Bar 3 has a verdict of 0 %.
  for (std::uint8_t variant : {0, 1}) {
    // Without this, the second pass would find the rows of the first.
    res::Report().Buffer.clear();
    run_.ChapterVariant = variant;
    std::vector<SummaryEntry> e(3);
    e[0] = {-2, 1, 1, 0, {}, {}};
    e[1] = {-1, 1, 1, 0, {}, {}};
    e[2] = {4, 1, 1, 0, {}, {}};
    WriteSummaryTable(run_, e);
    const std::string& b = res::Report().Buffer;
    for (const char* bar : {"     1  ", "     2  "}) {
      const std::size_t row = b.find(bar);
      ASSERT_NE(row, std::string::npos) << b;
      // Cuts the text at the paragraph end, so that the checks below do not see the row of the
      // next bar.
      const std::string line = b.substr(row, b.find("\\par ", row) - row);
      EXPECT_NE(line.find("T862"), std::string::npos) << line;
      EXPECT_EQ(line.find('%'), std::string::npos) << line;
      // The label number is 736 or 936 plus the first value, so -2 and -1 would lead to these four
      // if they were used as they are.
      for (const char* label : {"T734", "T735", "T934", "T935"}) EXPECT_EQ(line.find(label), std::string::npos) << line;
    }
    EXPECT_FALSE(res::Report().MissingText) << int{variant};
    const std::size_t checked = b.find("     3  ");
    ASSERT_NE(checked, std::string::npos) << b;
    EXPECT_NE(b.find(variant == 0 ? "T740" : "T940", checked), std::string::npos) << b;
    EXPECT_NE(b.find("0,0%", checked), std::string::npos) << b;
    // Only the checked bar has its utilisation bar.
    EXPECT_EQ(b.find("\\pict"), b.rfind("\\pict")) << int{variant};
    EXPECT_GT(b.find("\\pict"), checked) << int{variant};
  }
}

TEST_F(ReportRows, UtilisationBarPicture) {
  const std::string g = UtilisationBarPicture(run_, 0.75);
  // The goal size is in twips and the other in hundredths of a millimetre: 1560 · 2540 / 1440 =
  // 2752 and 200 · 2540 / 1440 = 353.
  EXPECT_EQ(g.rfind("{\\pict\\picscalex100\\picscaley100\\wmetafile8\\picw2752\\pich353\\picwgoal1560\\pichgoal200 \r\n", 0), 0u);
  // The frame is 1200 wide and stands for 100 %. So 0.75 fills 900, 1.3 fills 1560, and 4.0 is
  // held at the picture's edge, also 1560.
  for (const auto& [u, right] : std::vector<std::pair<double, int>>{{0.75, 900}, {1.3, 1560}, {4.0, 1560}}) {
    platform::RecordingDc rec;
    ASSERT_TRUE(platform::PlayWmf(UtilisationBarMetafile(run_, u), rec));
    const std::string log = rec.Text();
    EXPECT_NE(log.find("Rectangle (0,50," + std::to_string(right) + ",200)"), std::string::npos) << log;
    EXPECT_NE(log.find("Rectangle (0,50,1200,200) pen(solid,0,#000000) brush(null)"), std::string::npos) << log;
  }
}

TEST_F(ReportRows, DeflectionRatioAndAllowed) {
  CheckData d;
  d.Deflection.MaxX = 25;
  DeflectionInput in;
  in.DeflLimitX = 2;
  in.DeflSpanX = 5000;
  const auto row = DeflectionRow({1, 5, 0, "", &run_}, in, d);
  ASSERT_TRUE(row);
  // The span of 5000 allows 20, that is L/250. The deflection of 25 gives 25 / 20 = 1.250, above 1
  // and therefore bold.
  EXPECT_EQ(*row, "  1    T857           T770      5000,0     20,0     25,0  " + B() + "   1,250" + E());
  // Equal ratios: the x span stays.
  in.DeflLimitY = 2;
  in.DeflSpanY = 5000;
  d.Deflection.MaxY = 25;
  EXPECT_EQ(GoverningDeflectionLimit(in, d).J, 0);
  EXPECT_FALSE(DeflectionRow({1, 5, 0, "", &run_}, DeflectionInput{}, d));
  // The second text is replaced by the first where the header holds it; otherwise the first is put
  // in front.
  EXPECT_EQ(DeflectionHeader2("a T663 b", "T662", "T663"), "a T662 b");
  EXPECT_EQ(DeflectionHeader2("a b", "T662", ""), "T662 a b");
  EXPECT_EQ(DeflectionHeader2("", "T662", "T663"), "T662");
}

TEST_F(ReportRows, WebWithStiffenersPrintsZeroInBold) {
  CheckData d;
  d.BendsX = 1;
  d.X = 2.5;
  const auto row = WebRow({4, 5, 1.2, "", &run_}, d, true, -10, 50, true, 100, 200);
  ASSERT_TRUE(row);
  // The position is relative to the bar's length, 2.5 / 5 = 0,500, and the force of -10 is printed
  // without its sign.
  EXPECT_EQ(*row, "  4  0,500  " + Small() + "T848    " + SmallEnd() + "     100,0    200,0     10,00    50,00  " + B() +
                      "   0,000" + E());
  EXPECT_FALSE(WebRow({4, 5, 1.2, "", &run_}, d, true, -10, 0, false, 100, 200));  // no bearing resistance
  run_.ChapterVariant = 1;
  const auto gov = WebRow({4, 5, 0.5, "AcD", &run_}, d, true, -10, 50, false, 100, 200);
  ASSERT_TRUE(gov);
  // Ten bytes: three spaces, three letters and four for the two marks around them.
  EXPECT_EQ(gov->substr(gov->size() - 10), "   " + Small() + "AcD" + SmallEnd());
}

TEST_F(ReportRows, BucklingLengthsBoldOnlyInCompression) {
  CheckData d;
  d.Buckling.LambdaX = 300;
  d.N = 10;
  EXPECT_EQ(BucklingLengthRow({1, 5, 0, "", &run_}, d, 1, 1).find(Bold()), std::string::npos);
  // Negative N is compression. The slenderness of 300 is the same in both calls, so the sign alone
  // decides the bold mark.
  d.N = -10;
  EXPECT_NE(BucklingLengthRow({1, 5, 0, "", &run_}, d, 1, 1).find(B() + " 300,00" + E()), std::string::npos);
}

TEST_F(ReportRows, ConnectorKeepsOnlyTheLastButOneRow) {
  std::vector<ConnectorEntry> e(3);
  for (auto& x : e) x.Kind = 1, x.Utilisation = 0.5;
  WriteConnectorTables(run_, e, {true, true, true});
  const std::string& b = res::Report().Buffer;
  const auto r1 = b.find("  1    ");
  const auto r2 = b.find("  2    ");
  const auto r3 = b.find("  3    ");
  ASSERT_NE(r3, std::string::npos);
  // The mark is 8 characters long, so the 8 before each row tell whether it has one. Keeping the
  // last row but one with the next stops a page break from leaving the last row alone.
  EXPECT_NE(b.substr(r1 - 8, 8), "{\\keepn ");
  EXPECT_EQ(b.substr(r2 - 8, 8), "{\\keepn ");
  EXPECT_NE(b.substr(r3 - 8, 8), "{\\keepn ");
  // No built-up bar: nothing at all.
  res::Report().Buffer.clear();
  WriteConnectorTables(run_, {ConnectorEntry{}}, {false});
  EXPECT_TRUE(res::Report().Buffer.empty());
}

TEST_F(ReportRows, BattenTakesPlaneTwoOnItsShearRatio) {
  ConnectorValues c;
  c.Planes[0].Q = 1, c.Planes[1].Q = 2, c.Planes[0].M = 1, c.Planes[1].M = 1;
  c.Planes[0].V = 10, c.Planes[1].V = 90, c.Planes[0].VR = 100, c.Planes[1].VR = 100;
  const ConnectorEntry e = BattenEntry(c, 100, 10, 215);
  // Plane two leads with 90 / 100 against 10 / 100 in shear; the moments are equal.
  EXPECT_EQ(e.Lead, 2);
  EXPECT_EQ(e.Value2, 90);
  // Bending resistance of a 100 by 10 rectangle at 215 MPa: 10 · 100² / 6 = 16667 mm³, times 215
  // gives about 3.58 kNm.
  EXPECT_NEAR(e.Value3, 100.0 * 100 * 10 / 6 * 215 * 1e-6, 1e-12);
}

}  // namespace
}  // namespace steeldes::report

namespace steeldes::report {
namespace {

// Russian texts are \uN? escapes: padding counts each as one character and
// never cuts one in two.
TEST(ReportPadding, EscapedTextsPadByShownCharacters) {
  const std::string ru = "\\u1053?\\u1045?\\u1057?";  // three letters
  EXPECT_EQ(PadText(ru, 5), ru + "  ");
  EXPECT_EQ(PadText(ru, 2), "\\u1053?\\u1045?");
  EXPECT_EQ(PadTextLeft(ru, 5), "  " + ru);
  // Plain text longer than the width loses its end.
  EXPECT_EQ(PadText("abc", 2), "ab");
}

}  // namespace
}  // namespace steeldes::report

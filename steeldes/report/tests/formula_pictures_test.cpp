// The formula pictures read back through our metafile player, laid out with
// a stub metric of 100 twips a character (any font), so positions can be
// worked out by hand.
#include "steeldes/report/formula_pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/testing/plate_section.h"
#include "platform/core/cp1250.h"
#include "platform/core/recording_dc.h"
#include "platform/core/wmf_player.h"
#include "platform/core/wmf_writer.h"

namespace steeldes::report {
namespace {

// Each character counts 100 twips whatever the font, so an expected x is the start plus 100 times
// the characters drawn before it. The same stub serves the picture maker, through kContext, and
// the player in Played, so both sides measure alike.
class StubMeasure final : public platform::TextMeasure {
 public:
  platform::TextMetrics Metrics(const platform::Font& font) const override {
    return {font.height, font.height * 4 / 5, font.height / 5, 100};
  }
  platform::Size Extent(const platform::Font& font, std::string_view utf8) const override {
    std::int32_t n = 0;
    // DecodeUtf8 moves pos on, so n counts characters and not bytes: "×" takes two bytes in UTF-8
    // but adds only 100 to the width.
    for (std::size_t pos = 0; pos < utf8.size(); ++n) (void)platform::DecodeUtf8(utf8, pos);
    return {100 * n, font.height};
  }
};

// Defined before kContext, which keeps a pointer to it; both live as long as the tests.
const StubMeasure kStub;
const FormulaContext kContext{&kStub};

// The metafile's bytes out of a picture group.
std::string Bytes(const std::string& group) {
  // The control words must end with a CR LF: the hex digits are taken from right after the first
  // one.
  const std::size_t start = group.find("\r\n") + 2;
  std::string hex;
  // The closing brace ends the data; line breaks between the digits are skipped, as they belong to
  // the RTF and not to the metafile.
  for (std::size_t i = start; i < group.size() && group[i] != '}'; ++i)
    if (group[i] != '\r' && group[i] != '\n') hex += group[i];
  std::string bytes;
  // Two digits make one byte, so "D7" gives 0xD7. An odd last digit would be ignored, and stoi
  // throws on a pair that does not start as hex.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

// Reads the little-endian word at 18 + 4 = 22, so at least 24 bytes are needed. The casts to
// unsigned char keep a byte above 0x7F from filling the upper bits with its sign.
std::uint16_t FirstRecordFunction(const std::string& bytes) {
  // An 18-byte header, then size (4 bytes) and function (2 bytes).
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[22]) | static_cast<unsigned char>(bytes[23]) << 8);
}

// Turns a picture group back into drawing calls. A failed playback is reported without stopping
// the test, so callers that index the result check its size first.
std::vector<platform::DcRecord> Played(const std::string& group) {
  platform::RecordingDc rec(kStub);
  EXPECT_TRUE(platform::PlayWmf(Bytes(group), rec));
  return rec.Records();
}

// The strings in drawing order, positions left out. They are turned into CP1250 so that the
// expected literals can write "×" as the single byte \xD7.
std::vector<std::string> Texts(const std::string& group) {
  std::vector<std::string> out;
  for (const auto& r : Played(group))
    if (r.call == platform::DcCall::TextOut) out.push_back(platform::Utf8ToCp1250(r.text));
  return out;
}

class SteelFormulaPictures : public ::testing::Test {
 protected:
  // The number of decimals is global and outlives a test; setting it here undoes the 3 that the
  // test on the user's decimals leaves behind.
  void SetUp() override { framecalc::kernel::Parametry2D().IloscCyfr = 2; }
};

TEST_F(SteelFormulaPictures, ReducedStressRecordsAndLayout) {
  CheckData d;
  // The printed result is SigmaRed as given; 132,29 agrees with √(100² + 3 · 50²) = √17500.
  d.Stress.SigmaAtRed = 100, d.Stress.TauAtRed = 50, d.Stress.SigmaRed = 132.29, d.Stress.FdRed = 215;
  const std::string g = ReducedStressPicture(d, kContext);
  // Height 420 twips: 420 · 127 / 72 = 740.8.
  EXPECT_NE(g.find("\\pich741\\picwgoal"), std::string::npos);
  EXPECT_NE(g.find("\\pichgoal420 \r\n"), std::string::npos);
  // rfind from position 0 can match only at the start, so this checks the prefix of the group.
  EXPECT_EQ(g.rfind("{\\pict\\wmetafile8\\picscalex100\\picscaley100\\picw", 0), 0u);
  const std::string bytes = Bytes(g);
  EXPECT_EQ(FirstRecordFunction(bytes), platform::wmf::kSetWindowExt);
  // The root: tick at 350 - 120, one "i" wide, the "a" stroke down to 0.1 H
  // below the baseline and up to 1.3 H above it; the radicand from x 200.
  std::vector<std::string> lines;
  std::vector<std::string> texts;
  std::vector<std::int32_t> textX;
  for (const auto& r : Played(g)) {
    // A line record carries both of its ends, so each stroke becomes one "x,y-x,y" string.
    if (r.call == platform::DcCall::LineTo)
      lines.push_back(std::to_string(r.points[0].x) + "," + std::to_string(r.points[0].y) + "-" +
                      std::to_string(r.points[1].x) + "," + std::to_string(r.points[1].y));
    if (r.call == platform::DcCall::TextOut)
      texts.push_back(platform::Utf8ToCp1250(r.text)), textX.push_back(r.points[0].x);
  }
  // The checks below index lines up to 4, so a shorter list must stop the test here.
  ASSERT_GE(lines.size(), 5u);
  // Baseline 350 and H 240 give the three strokes: the tick at 350 - 120 = 230, the low point at
  // 350 + 24 = 374 and the top at 350 - 312 = 38.
  EXPECT_EQ(lines[0], "0,230-50,230");
  EXPECT_EQ(lines[1], "50,230-150,374");
  EXPECT_EQ(lines[2], "150,374-200,38");
  // Literals are split after \xD7 because a hex escape would otherwise take in the digits that
  // follow it.
  const std::vector<std::string> expectedTexts = {" 100,00",
                                                  " 2",
                                                  " + 3\xD7"
                                                  "50,00",
                                                  " 2",
                                                  " ",
                                                  " = 132,29 < 215 "};
  EXPECT_EQ(texts, expectedTexts);
  EXPECT_EQ(textX[0], 200);
  // The radicand's five texts have 7, 2, 10, 2 and 1 characters, which gives the terms of this sum
  // after the root's own 200; the end is at 2400.
  EXPECT_EQ(textX[1], 900);  // after " 100,00"
  // The top line over the radicand and the closing stroke down to 350 - 240.
  const std::int32_t end = 200 + 700 + 200 + 1000 + 200 + 100;
  EXPECT_EQ(lines[3], "200,38-" + std::to_string(end) + ",38");
  EXPECT_EQ(lines[4], std::to_string(end) + ",38-" + std::to_string(end) + ",110");
  // The closing text " = 132,29 < 215 " has 16 characters, hence 1600 more up to the picture's
  // full width.
  EXPECT_NE(g.find("\\picwgoal" + std::to_string(end + 1600)), std::string::npos);
}

// A negative a gets brackets of its own in both products, but -1e-6, which prints as -0,000, does
// not. With s = -1 the minus is a separate text in front, which moves the first product to second
// place.
TEST_F(SteelFormulaPictures, CriticalMomentBracketsANegativeA) {
  struct Case {
    double s, a;
    std::string first, second;
  };
  const Case cases[] = {
      {1, -2,
       "(-2,000)\xD7"
       "10,00 + ",
       " ((-2,000)\xD7"
       "10,00)"},
      {-1, 2, "- ",
       "2,000\xD7"
       "10,00 + "},
      {1, -1e-6,
       "-0,000\xD7"
       "10,00 + ",
       " (-0,000\xD7"
       "10,00)"},
  };
  // Only the first two texts are compared, as the signs show there; the value of a is added to the
  // message to tell the cases apart.
  for (const Case& c : cases) {
    const auto t = Texts(CriticalMomentPicture(c.s, c.a, 10, 1, 200, 20, 55, kContext));
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t[0], c.first) << c.a;
    EXPECT_EQ(t[1], c.second) << c.a;
  }
}

TEST_F(SteelFormulaPictures, ConditionsAndLimits) {
  // 100 / (0,5 · 200) is exactly 1, and the limit itself already prints as "> 1".
  const auto axial = Texts(AxialConditionPicture(-100, 0.5, 200, 1, kContext));
  ASSERT_EQ(axial.size(), 3u);
  EXPECT_EQ(axial[2], " = 1,000  > 1 ");
  // 2 c0 equal to a1: the "20×" form, no fraction c0 / a1.
  const auto limit = Texts(WebStockinessLimitPicture(50, 100, 215, kContext));
  const std::vector<std::string> expected = {"20\xD7 ", "215", "215", " = 20,000 "};
  EXPECT_EQ(limit, expected);
  // 2 · 60 is more than 100, so the fraction is drawn and its numerator 60,0 comes first. The
  // result is 20 · 120 / 100 = 24,000, as the root of 215 / 215 is 1.
  const auto ratio = Texts(WebStockinessLimitPicture(60, 100, 215, kContext));
  ASSERT_GE(ratio.size(), 3u);
  EXPECT_EQ(ratio[0], "60,0");
  EXPECT_EQ(ratio.back(), " = 24,000 ");
}

TEST_F(SteelFormulaPictures, BendingConditionDrawsOnlyItsTerms) {
  CheckData d;
  // With no axial force and the first flag off, only the My term remains: 12,50 over 50,00,
  // printed without the sign of My.
  d.N = 0;
  d.My = -12.5;
  d.Bending.MRy = 50;
  d.BendingValue = 0.25;
  const std::vector<std::string> expected = {" =  ", "12,50", "50,00", " = 0,250 < 1"};
  EXPECT_EQ(Texts(BendingConditionPicture(d, false, true, kContext)), expected);
  // My, MRy and BendingValue stay from above. The three terms now add up to about 0,553, yet the
  // picture still ends in 0,250: it prints BendingValue and does not add up the terms itself.
  // BendingData2 appears as the factor before MRx.
  d.N = -10, d.Buckling.NRc = 400, d.Mx = 20, d.Bending.MRx = 80, d.BendingData2 = 0.9;
  const std::vector<std::string> both = {" =  ",
                                         "10,00",
                                         "400,00",
                                         " + ",
                                         "20,00",
                                         "0,900\xD7"
                                         "80,00",
                                         " + ",
                                         "12,50",
                                         "50,00",
                                         " = 0,250 < 1"};
  EXPECT_EQ(Texts(BendingConditionPicture(d, true, true, kContext)), both);
}

TEST_F(SteelFormulaPictures, NumbersFollowTheUsersDecimals) {
  // Overrides the 2 from SetUp: 1234,5 gets three decimals, while 2.5e13 goes over to exponent
  // form.
  framecalc::kernel::Parametry2D().IloscCyfr = 3;
  auto t = Texts(RelativeSlendernessPicture(1234.5, 2.5e13, 0.85, kContext));
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[1], " 1234,500 / 2,500000E+13 ");
  EXPECT_EQ(t[2], " = 0,850");
}

TEST_F(SteelFormulaPictures, SectionTwiceAsWideAsHighFillsTheBoxBothWays) {
  namespace fs = framecalc::sections;
  // The section table is shared, so sections of earlier tests are removed first.
  fs::SectionTable().Clear();
  const int n = fs::testing::AddSteelPlateSection(100, 200);  // h 100, s 200: twice as wide
  // The number is used to fetch the section and the result is dereferenced, so a failed insertion
  // must end the test here.
  ASSERT_GT(n, 0);
  fs::TPrzekroj& section = *fs::SectionTable().Get(n);
  ASSERT_NEAR(section.MaxX - section.MinX, 2 * (section.MaxY - section.MinY), 1e-9);
  // Drawing sets the shared world mapping, so the picture has to be made before the scales are
  // read.
  const std::string g = SectionPicture(section, 2880, 1440, kContext);
  const auto& m = framecalc::kernel::WorldMapping();
  // The box and the section are both twice as wide as high, so 2880 / (1,6 · width) and 1440 /
  // (1,6 · height) are the same number and neither direction limits the other.
  EXPECT_DOUBLE_EQ(m.WorldScaleX, m.WorldScaleY);
  EXPECT_DOUBLE_EQ(m.WorldScaleX, 2880 / (1.6 * (section.MaxX - section.MinX)));
  EXPECT_DOUBLE_EQ(m.WorldOriginX, section.MinX - 0.2 * (section.MaxX - section.MinX));
  EXPECT_NE(g.find("\\picwgoal2880\\pichgoal1440 "), std::string::npos);
  EXPECT_FALSE(Played(g).empty());
}

}  // namespace
}  // namespace steeldes::report

namespace steeldes::report {
namespace {

// This suite has no fixture, so each test sets the decimals itself. One decimal shows on the
// forces and moments, while the factors keep three.
TEST(SteelFormulaPictureTexts, CompressionBendingLeavesOutZeroMomentTerms) {
  framecalc::kernel::Parametry2D().IloscCyfr = 1;
  CheckData d;
  // 100 / (0,5 · 500) = 0,4 and 20 / (0,8 · 50) = 0,5 make the 0,900, compared with 1 - 0,050. No
  // moment about y is set, so no third term follows.
  d.N = -100, d.Buckling.NRc = 500;
  d.MaxAbsMx = 20, d.Interaction.PhiL = 0.8, d.Bending.MRx = 50;
  const std::vector<std::string> expected = {"100,0",
                                             "0,500\xD7"
                                             "500,0",
                                             " + ",
                                             "1,000\xD7"
                                             "20,0",
                                             "0,800\xD7"
                                             "50,0",
                                             " = 0,900 < 0,950 = 1 - 0,050 "};
  EXPECT_EQ(Texts(CompressionBendingConditionPicture(d, -1, 1, 0.5, 0.05, 0.9, kContext)), expected);
}

TEST(SteelFormulaPictureTexts, FlexuralTorsionalDenominatorIsCentredUnderTheLine) {
  framecalc::kernel::Parametry2D().IloscCyfr = 0;
  // The start values make a missing line or a missing denominator fail: lineEnd must be above 0,
  // and its half can never be -1.
  std::int32_t lineEnd = 0, denominatorX = -1;
  for (const auto& r : Played(FlexuralTorsionalForcePicture(10, 20, 5, 0.5, 10, 100, kContext))) {
    // The fraction line is found as the horizontal stroke at y 528. If several strokes or texts
    // match, the last one counts.
    if (r.call == platform::DcCall::LineTo && r.points[0].y == 528 && r.points[1].y == 528) lineEnd = r.points[1].x;
    if (r.call == platform::DcCall::TextOut && r.text.rfind("2", 0) == 0) denominatorX = r.points[0].x;
  }
  EXPECT_GT(lineEnd, 0);
  EXPECT_EQ(denominatorX, lineEnd / 2);
}

}  // namespace
}  // namespace steeldes::report

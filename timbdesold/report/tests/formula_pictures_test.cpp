/*
 * Draws formula pictures and reads them back to see what a reader of the report would get. Each
 * picture is an RTF group whose hex digits the probe turns into metafile bytes and plays onto a
 * recording device, so the tests compare sizes, lines and texts and not raw bytes. The stub
 * context makes every character half as wide as its font is high, which lets widths be worked out
 * by counting characters. The first tests cover the RTF wrapper, the next ones the frame of a
 * fraction and a root, and the rest the texts and layout of the check formulas.
 */
#include "timbdesold/report/formula_pictures.h"

#include <gtest/gtest.h>

#include "platform/core/wmf_writer.h"
#include "timbdesold/report/check_pictures.h"
#include "timbdesold/report/testing/picture_probe.h"

namespace timbdesold::report {
namespace {

namespace probe = timbdesold::report::testing;


TEST(TimberPictureText, SizesInHundredthsOfAMillimetreAndTwips) {
  // A twip is 1/1440 inch and an inch is 2540 hundredths of a millimetre, so 620 twips give 620 ×
  // 2540 / 1440 = 1093.6, written as 1094. The value is rounded to the nearest whole number;
  // cutting it off would fail for 620, 700 and 980.
  const std::pair<int, long> heights[] = {{376, 663}, {620, 1094}, {660, 1164}, {700, 1235}, {980, 1729}};
  for (auto [twips, mm100] : heights) {
    const std::string g = RtfPictureText("", 10, twips);
    EXPECT_EQ(probe::PictureWord(g, "pich"), mm100) << twips;
    EXPECT_EQ(probe::PictureWord(g, "pichgoal"), twips);
  }
  // The width follows the same rule as the height: 100 twips give 176.4, thus 176, and 1000 give
  // 1763.9, thus 1764.
  const std::string narrow = RtfPictureText("", 100, 376);
  EXPECT_EQ(probe::PictureWord(narrow, "picw"), 176);
  EXPECT_EQ(probe::PictureWord(narrow, "picwgoal"), 100);
  const std::string wide = RtfPictureText("", 1000, 376);
  EXPECT_EQ(probe::PictureWord(wide, "picw"), 1764);
  EXPECT_EQ(probe::PictureWord(wide, "picwgoal"), 1000);
  // Searching backwards from position 0 matches only at the start, so this fixes the order of the
  // control words. The blank and line break at the end matter too: the probe looks for them to
  // find where the hex digits begin.
  EXPECT_EQ(wide.rfind("{\\pict\\wmetafile8\\picscalex100\\picscaley100\\picw1764\\pich663\\picwgoal1000\\pichgoal376 \r\n",
                       0),
            0u);
}

TEST(TimberPictureText, LineBreakAfterEvery127thByte) {
  // With no bytes the group is its head and the closing brace, so dropping the last character
  // leaves the head alone.
  const std::string head = RtfPictureText("", 1, 1);
  const std::string line(254, 'A');
  // The break comes after a full line even when no byte follows it: 127 bytes are 254 digits, then
  // the break, then the brace. The 128th byte starts a new line.
  EXPECT_EQ(RtfPictureText(std::string(127, '\xAA'), 1, 1), head.substr(0, head.size() - 1) + line + "\r\n}");
  EXPECT_EQ(RtfPictureText(std::string(128, '\xAA'), 1, 1),
            head.substr(0, head.size() - 1) + line + "\r\nAA}");
}

TEST(TimberFormulaFrame, WindowExtentRecordComesFirst) {
  const PictureContext c = probe::StubContext();
  // Plain frames and composed check formulas stand side by side, so the record order is tested for
  // both ways of building a picture.
  const std::string pictures[] = {
      FractionToRtfPicture(c, "a", "b", "c", "d"),
      RootToRtfPicture(c, std::nullopt, "x", std::nullopt),
      NotchShearLimitGluedPicture(c, 50, 200, 150, 1.2),
      LateralSlendernessPicture(c, 300, 20, 13, 10, 8000, 10000, 500),
      BucklingBendingStressPicture(c, 100, 200, 0.5, 2, 10, 500, 5, 300, 11, 13, 10),
      ConnectionEfficiencyPicture(c, 100, 4.5, 10000, 200, 25),
  };
  for (const std::string& p : pictures) {
    const std::string bytes = probe::PictureBytes(p);
    // The probe reads the function number at bytes 22 and 23, after the 18-byte metafile header
    // and the 4-byte record size.
    EXPECT_EQ(probe::FirstRecord(bytes), platform::wmf::kSetWindowExt);
    const platform::WmfInfo info = platform::ReadWmfInfo(bytes);
    ASSERT_TRUE(info.Valid);
    // The window extent equals the goal size, so one logical unit of the drawing is one twip. The
    // coordinates expected in the tests below rely on this.
    EXPECT_EQ(info.WindowExt.cx, probe::PictureWord(p, "picwgoal"));
    EXPECT_EQ(info.WindowExt.cy, probe::PictureWord(p, "pichgoal"));
  }
}

TEST(TimberFormulaFrame, FractionIsAsWideAsItsWiderPart) {
  const PictureContext c = probe::StubContext();
  // Five characters of 120 twips over two.
  const std::string g = FractionToRtfPicture(c, std::nullopt, "12345", "12", std::nullopt);
  EXPECT_EQ(probe::PictureWord(g, "picwgoal"), 600);
  EXPECT_EQ(probe::PictureWord(g, "pichgoal"), 620);
  const auto records = probe::Played(g);
  std::vector<platform::Point> textAt;
  for (const auto& r : records) {
    if (r.call == platform::DcCall::TextOut) textAt.push_back(r.points.at(0));
    // The bar lies at 310, half of the picture height of 620.
    if (r.call == platform::DcCall::LineTo) {  // the bar, as long as the numerator
      EXPECT_EQ(r.points.at(0), (platform::Point{0, 310}));
      EXPECT_EQ(r.points.at(1), (platform::Point{600, 310}));
    }
  }
  // Both centred on the middle of the wider part, one line apart.
  ASSERT_EQ(textAt.size(), 2u);
  // The numerator's reference point is on the bar's own height, and the denominator's is 240
  // lower, the height of the font whose characters are 120 wide.
  EXPECT_EQ(textAt[0], (platform::Point{300, 310}));
  EXPECT_EQ(textAt[1], (platform::Point{300, 550}));
  // A prefix and suffix add their widths.
  EXPECT_EQ(probe::PictureWord(FractionToRtfPicture(c, "ab", "12345", "12", " ×10"), "picwgoal"), 600 + 240 + 480);
}

TEST(TimberFormulaFrame, RootSignAndOverbar) {
  const PictureContext c = probe::StubContext();
  const std::string g = RootToRtfPicture(c, "1,10× ", "xy", "");
  // prefix 6, i and a one each, radicand 2 characters: 10 × 120.
  EXPECT_EQ(probe::PictureWord(g, "picwgoal"), 1200);
  EXPECT_EQ(probe::PictureWord(g, "pichgoal"), 376);
  // An empty suffix gives no text call, so only the prefix and the radicand are played back.
  EXPECT_EQ(probe::Texts(g), (std::vector<std::string>{"1,10× ", "xy"}));
  std::vector<platform::Point> line;
  for (const auto& r : probe::Played(g))
    if (r.call == platform::DcCall::LineTo) line.push_back(r.points.at(1));
  // The prefix ends at 6 × 120 = 720 and the sign takes the next 240. Its strokes run down to 340
  // and up to the overbar at 28, which covers the radicand from 960 to 1200 and ends in a short
  // tick down to 100. Only the end point of each line is collected.
  const std::vector<platform::Point> expected{{780, 220}, {900, 340}, {960, 28}, {1200, 28}, {1200, 100}};
  EXPECT_EQ(line, expected);
}

TEST(TimberCheckPictures, TextsOfTheStrengthChecks) {
  const PictureContext c = probe::StubContext();
  // The texts are expected in drawing order, one entry for each text call, so a change in how a
  // formula is split into calls fails here even if it looks the same.
  struct Case {
    const char* what;
    std::string picture;
    std::vector<std::string> texts;
  };
  // Superscript 3 and 2 are the bytes B3 and B2 in the Western code page; code page 1250 reads
  // them as ł and ˛, hence those letters below. Forces and moments lose their sign. A stress equal
  // to its limit, 0.8 × 1.5, gets the ">" sign. At three digits a moment of 0.0004 rounds to zero
  // and its term disappears, while 0.0006 stays as 0,001. Brackets appear only when both moments
  // are shown.
  const Case cases[] = {
      {"notch shear at the limit", NotchShearStressPicture(c, -12, 100, 150, 0.8 * 1.5, 0.8, 1.5),
       {"1,5×12,000", "100×150", " ×10ł = 1,200  > 1,200 = 0,800×1,5"}},
      {"notch shear below", NotchShearStressPicture(c, 12, 100, 150, 1.1, 0.8, 1.5),
       {"1,5×12,000", "100×150", " ×10ł = 1,100  < 1,200 = 0,800×1,5"}},
      {"axial, no moments", AxialBendingStressPicture(c, -50, 120, 0, 300, 0, 200, 9, 13),
       {"50,000", "120,0", " ×10 ", " "}},
      {"axial, one moment", AxialBendingStressPicture(c, 50, 120, 0, 300, -4, 200, 9, 13),
       {"50,000", "120,0", " ×10 ", " + ", "4,000", "200,0", " ", "9,0", "13,0", " ×10ł "}},
      {"axial, both moments", AxialBendingStressPicture(c, 50, 120, 3, 300, -4, 200, 9, 13),
       {"50,000", "120,0", " ×10 ", " + ", "(", "3,000", "300,0", " + ", "4,000", "200,0", ")", " ", "9,0",
        "13,0", " ×10ł "}},
      {"bending, no moments", BendingStressPicture(c, 0, 300, 0, 200), {" "}},
      {"bending, 0.0004 dropped", BendingStressPicture(c, 0.0004, 300, 0, 200), {" "}},
      {"bending, 0.0006 kept", BendingStressPicture(c, 0.0006, 300, 0, 200),
       {"0,001", "300,0", " ×10ł ", " "}},
      {"bending, both", BendingStressPicture(c, -2, 300, 1, 200),
       {"2,000", "300,0", " ×10ł ", " + ", "1,000", "200,0", " ×10ł ", " "}},
      {"buckling bending, no moments", BucklingBendingStressPicture(c, -80, 200, 0.512, 2, 0, 500, 0, 300, 11, 13, 10),
       {"80,000", "200,0×0,512", " ×10 + ", " "}},
      {"buckling bending, both",
       BucklingBendingStressPicture(c, -80, 200, 0.512, 2, 1, 500, 2, 300, 11, 13, 10),
       {"80,000", "200,0×0,512", " ×10 + ", "(", "1,000", "500,0", " +  ", "2,000", "300,0", ")", " ", "11,0",
        "13,0", " ×10ł ", "1 - ", "0,512×80,000×10", "2,000×200,0×10,0", "1"}},
      {"buckling axial", BucklingAxialStressPicture(c, -80, 200, 0.9, 0.512),
       {"80,000", "200,0×0,900×0,512", " ×10"}},
      {"notch limit, solid", NotchShearLimitPicture(c, 50, 200, 150, 1.2),
       {" = ", "(", "150", "200", " + ", "50", "3×200", ")", " ×1,2 "}},
      {"notch limit, glued", NotchShearLimitGluedPicture(c, 50, 200, 150, 1.2),
       {" = ", "{", "1 - 2,8× ", "200 - 150", "200", "[", "1 - ", "50", "14×(200-150)", "]", "}", " ×1,2 "}},
      {"lateral slenderness", LateralSlendernessPicture(c, 300, 20, 13, 10, 8000, 10000, 500),
       {"300,0×20,0×13,0", "3,142×10,0˛×8000", "10000", "500"}},
  };
  for (const Case& k : cases) EXPECT_EQ(probe::Texts(k.picture), k.texts) << k.what;
}

TEST(TimberCheckPictures, TextsOfBucklingAndBuiltUpMembers) {
  const PictureContext c = probe::StubContext();
  struct Case {
    const char* what;
    std::string picture;
    std::vector<std::string> texts;
  };
  // Not all numbers follow the digit setting: 10 is printed as 10,0, 4.5 as 4,50 and 0.0123 in
  // full. In the buckling factor the radicand is 1.44 − 2 = −0.56. The single "1" of the
  // efficiency formulas comes last because the numerator over the long bar is drawn after its row.
  const Case cases[] = {
      {"gyration radius", GyrationRadiusPicture(c, 1234.5, 100), {" 1234,5 / 100,0 "}},
      {"euler ratio", EulerRatioPicture(c, 8000, 10, 85.25), {"3,142˛×8000", "10,0×85,25˛"}},
      {"buckling parameter", BucklingParameterPicture(c, 0.0123, 85.25, 11, 13, 0.9),
       {" 1 + ", "(", "1 + 0,0123×85,25× ", "11,0", "13,0", ")", " ×0,900 "}},
      // A negative value under the root is drawn as it is.
      {"buckling factor", BucklingFactorPicture(c, 1.2, 0.5),
       {" 0,5× ", "(", " 1,200 - ", " 1,200˛ - 4×0,500 ", " )"}},
      {"efficiency", ConnectionEfficiencyPicture(c, 100, 4.5, 10000, 200, 25),
       {"1 + ", "3,142˛×100,0×10000", "4,50˛×200,0", "×25,0", "1"}},
      {"efficiency of a pair", ConnectionEfficiencyPairPicture(c, 100, 50, 4.5, 10000, 200, 25),
       {"1 + ", "3,142˛×100,0×50,0×10000", "4,50˛×(100,0+50,0)×200,0", "×25,0", "1"}},
      {"fibre", MomentFibreStressPicture(c, -5, 12, 3000), {"5,000×12,0", "3000,0", " ×10ł"}},
      {"part centroid", PartCentroidStressPicture(c, -5, 4, 6, 0.8, 3000),
       {"5,000", "3000,0", " ×0,800×(4,0/2 + 6,0)×10ł"}},
      // σ keeps its minus, the moment never has one.
      {"stress plus half depth", StressPlusHalfDepthPicture(c, -5.5, -2, 12, 3000),
       {"-5,500 + ", "2,000", "3000,0", " ×12,0/2 ×10ł"}},
      {"half depth", HalfDepthStressPicture(c, 2, 12, 3000), {"2,000", "3000,0", " ×12,0/2 ×10ł"}},
      {"half sum", HalfSumStressPicture(c, 2, 4, 6, 0.8, 3000), {"2,000", "3000,0", " ×0,800×(4,0 + 6,0)/2 ×10ł"}},
      {"half difference", HalfDifferenceStressPicture(c, 2, 4, 6, 0.8, 3000),
       {"2,000", "3000,0", " ×0,800×(4,0 - 6,0)/2 ×10ł"}},
  };
  for (const Case& k : cases) EXPECT_EQ(probe::Texts(k.picture), k.texts) << k.what;
}

TEST(TimberCheckPictures, PiHasThreeDecimalsAtAnyDigitSetting) {
  // The settings include zero and a negative count, where a pi that followed the setting would
  // lose its decimals.
  for (int digits : {-2, 0, 1, 3, 6}) {
    const auto texts = probe::Texts(EulerRatioPicture(probe::StubContext(digits), 8000, 10, 85.25));
    // Stops the test before the first text is read from an empty list.
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].rfind("3,142˛×", 0), 0u) << digits;
  }
}

TEST(TimberCheckPictures, UnitFractionSitsOverItsRow) {
  // "1 + " (4) and a fraction of 18 characters and "×25,0" (5): the bar under
  // "1" spans the whole row at the base line 312, the row 300 lower.
  const std::string g = ConnectionEfficiencyPicture(probe::StubContext(), 100, 4.5, 10000, 200, 25);
  const auto records = probe::Played(g);
  // These point into the list of records, which must stay unchanged while they are used.
  const platform::DcRecord* one = nullptr;
  const platform::DcRecord* bar = nullptr;
  for (const auto& r : records) {
    if (r.call == platform::DcCall::TextOut && r.text == "1") one = &r;
    // The height tells the long bar from the bar of the inner fraction, which is also drawn as a
    // line.
    if (r.call == platform::DcCall::LineTo && r.points.at(0).y == 312) bar = &r;
  }
  ASSERT_TRUE(one && bar);
  // The width is taken from the picture itself: 27 characters of 120 twips make 3240, so the "1"
  // belongs at 1620.
  const std::int32_t width = probe::PictureWord(g, "picwgoal");
  EXPECT_EQ(bar->points.at(0), (platform::Point{0, 312}));
  EXPECT_EQ(bar->points.at(1), (platform::Point{width, 312}));
  EXPECT_EQ(one->points.at(0), (platform::Point{width / 2, 312}));
  EXPECT_EQ(probe::PictureWord(g, "pichgoal"), 980);
}

}  // namespace
}  // namespace timbdesold::report

// The formula pictures laid out with a stub metric of 100 twips a character
// and read back through our metafile player.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "concdesold/report/formula_pictures84.h"
#include "concdesold/report/testing/picture_probe.h"

namespace concdesold::report {
namespace {


// Checks the formula pictures from the outside: each one is drawn into its RTF text, the metafile
// bytes are taken back out of the hexadecimal, and our player replays them into a recording
// device. The tests then look at the control words, the window extent and the drawn texts and
// lines. The same stub metric serves drawing and playing, so a width is simply 100 twips times the
// number of characters. Forces take three decimals here, which the expected strings rely on.
const PictureContext kCtx{&testing::Stub(), 3};

// Matches one whole drawn text, blanks included. A formula is drawn in several pieces, and this
// says nothing of their order or place.
bool Has(const std::vector<std::string>& texts, const std::string& t) {
  return std::find(texts.begin(), texts.end(), t) != texts.end();
}

TEST(FormulaPictures84, FixedHeightsAndTheExtentFirst) {
  struct Case {
    const char* Name;
    std::function<std::string()> Draw;
    // Twips is the fixed height of the formula, Pich the same height in hundredths of a
    // millimetre, rounded: 780 × 2540 / 1440 = 1375,8, so 1376.
    long Twips, Pich;
  };
  const std::vector<Case> cases{
      {"Nkr", [] { return FormulaPictureNkr(27000, 6, 0.0054, 1.5, 0.2, 7.8, 0.0001, 1234, kCtx); }, 780, 1376},
      {"Eta", [] { return FormulaPictureEta(-500, 2000, 1.333, kCtx); }, 680, 1199},
      {"W45", [] { return FormulaPictureW45(0.9, 1.1, 0.3, 0.46, 150, kCtx); }, 700, 1235},
      {"W45u", [] { return FormulaPictureW45u(0.2, 0.1, 150, 0.9, 1.1, 0.3, kCtx); }, 1060, 1870},
      {"W47", [] { return FormulaPictureW47(0.9, 1.1, 0.3, 0.46, 12, 45, 1.2, 300, kCtx); }, 420, 741},
      {"War83", [] { return FormulaPictureWar83(10, 20, 1.5, 2, 3, 4, 5, 6, kCtx); }, 1200, 2117},
      {"Z5_24", [] { return FormulaPictureZ5_24(1, 2, 3, 4, 5, 6, 7, 8, 0, 0.5, kCtx); }, 1020, 1799},
      {"Z5_13", [] { return FormulaPictureZ5_13(1, 2, 3, 4, 0.5, kCtx); }, 980, 1729},
      {"Z5_9", [] { return FormulaPictureZ5_9(1, 2, 3, 4, 5, 6, 0.5, kCtx); }, 800, 1411},
      {"Z4_21", [] { return FormulaPictureZ4_21(1, 2, 3, 4, 5, 6, 0.5, kCtx); }, 1040, 1834},
      {"Z4_15", [] { return FormulaPictureZ4_15(1, 2, 3, 4000, 5, 0.5, kCtx); }, 720, 1270},
      {"Z4_14", [] { return FormulaPictureZ4_14(-1, 2, 3, 4, 5, 0.5, kCtx); }, 680, 1199},
      {"Z5_27", [] { return FormulaPictureZ5_27(1, 2, kCtx); }, 680, 1199},
  };
  for (const Case& c : cases) {
    const std::string t = c.Draw();
    EXPECT_EQ(testing::ControlNumber(t, "pichgoal"), c.Twips) << c.Name;
    // The search takes the first match, which works because "\pich" stands before "\pichgoal" in
    // the picture header.
    EXPECT_EQ(testing::ControlNumber(t, "pich"), c.Pich) << c.Name;
    // Stays -1 when no extent record is found, so a missing record fails the check just as a late
    // one does.
    int index = -1;
    const platform::Size ext = testing::WindowExtent(testing::PictureBytes(t), &index);
    EXPECT_EQ(index, 0) << c.Name << ": the window extent is the first record";
    EXPECT_EQ(ext.cy, c.Twips) << c.Name;
    // The width follows from the measured texts and has no table value; it only has to agree with
    // the control word.
    EXPECT_EQ(ext.cx, testing::ControlNumber(t, "picwgoal")) << c.Name;
    bool played = false;
    (void)testing::PlayedRecords(t, &played);
    EXPECT_TRUE(played) << c.Name;
  }
}

TEST(FormulaPictures84, EtaLaidOutByHand) {
  // " 1 " over "1 - (500,000 / 2000,000)": 3 and 24 characters, both centred on 1200.
  const std::string t = FormulaPictureEta(-500, 2000, 1.333, kCtx);
  std::vector<platform::DcRecord> texts, lines;
  for (const auto& r : testing::PlayedRecords(t)) {
    if (r.call == platform::DcCall::TextOut) texts.push_back(r);
    // A LineTo record carries both ends of the line, so the fraction bar can be checked without
    // the move before it.
    if (r.call == platform::DcCall::LineTo) lines.push_back(r);
  }
  // Fatal on a wrong count, because the lines below index into the vector.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, " 1 ");
  EXPECT_EQ(texts[0].points[0], (platform::Point{1200, 340}));
  EXPECT_EQ(texts[1].text, "1 - (500,000 / 2000,000)");
  EXPECT_EQ(texts[1].points[0], (platform::Point{1200, 580}));
  EXPECT_EQ(texts[2].text, " = 1,333");
  // The result starts where the 2400 wide bar ends. Its 8 characters add 800, which gives the
  // picture width of 3200.
  EXPECT_EQ(texts[2].points[0], (platform::Point{2400, 460}));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].points[0], (platform::Point{0, 340}));
  EXPECT_EQ(lines[0].points[1], (platform::Point{2400, 340}));
  EXPECT_EQ(testing::ControlNumber(t, "picwgoal"), 2400 + 800);
}

TEST(FormulaPictures84, ComparisonAndSignCases) {
  // Equal numbers are written with " > "; " < " needs the first to be smaller.
  EXPECT_TRUE(Has(testing::DrawnTexts(FormulaPictureWar83(5, 5, 1, 2, 3, 4, 5, 6, kCtx)), "5,000 > 5,000 =  "));
  EXPECT_TRUE(Has(testing::DrawnTexts(FormulaPictureWar83(4, 5, 1, 2, 3, 4, 5, 6, kCtx)), "4,000 < 5,000 =  "));
  struct Sign {
    double P9;
    const char* Between;
    const char* Five;
  };
  // The sign of P9 moves one of two signs, never both: a negative one turns the minus between the
  // parts into a plus, a positive one turns the minus before the 5 into a plus, and zero leaves
  // both minus.
  for (const Sign& s : {Sign{0, "  -  ", " - 5"}, Sign{-1, "  +  ", " - 5"}, Sign{1, "  -  ", " + 5"}}) {
    const auto texts = testing::DrawnTexts(FormulaPictureZ5_24(1, 2, 3, 4, 5, 6, 7, 8, s.P9, 0.5, kCtx));
    EXPECT_TRUE(Has(texts, s.Between)) << s.P9;
    EXPECT_TRUE(Has(texts, s.Five)) << s.P9;
  }
}

TEST(FormulaPictures84, NumbersAsTheFormulasWriteThem) {
  const auto z59 = testing::DrawnTexts(FormulaPictureZ5_9(300, 10, 0.5, 20, 0.25, -0.25, 150, kCtx));
  // Some numbers keep one decimal and others three, and a negative term stands in brackets so that
  // no "+-" comes up.
  EXPECT_TRUE(Has(z59, "10,0/300,0 \xD7" "0,500 + 2\xD7" "20,0/300,0 \xD7" "0,250 + (-0,250)\xB2"));
  EXPECT_TRUE(Has(z59, "2\xD7 (0,500+0,250+(-0,250))"));

  // Equal arguments make the ratio 1: 1,3 - 0,8 × 1 = 0,5.
  EXPECT_EQ(Z5_27Value(7, 7), 1.3 - 0.8);
  EXPECT_TRUE(Has(testing::DrawnTexts(FormulaPictureZ5_27(7, 7, kCtx)), " = 0,500 "));
  // A zero second argument gives 0,000 instead of a division by zero.
  EXPECT_TRUE(Has(testing::DrawnTexts(FormulaPictureZ5_27(7, 0, kCtx)), " = 0,000 "));

  EXPECT_TRUE(Has(testing::DrawnTexts(FormulaPictureEta(-250, 1000, 1.333, kCtx)), "1 - (250,000 / 1000,000)"));

  const auto nkr = testing::DrawnTexts(FormulaPictureNkr(27000, 6, 0.0054, 1.5, 0.2, 7.8, 0.000123, 1234, kCtx));
  // 27000 MPa goes in as kPa: 27000 × 1000 = 2,70 × 10 to the 7th. The exponent is a text of its
  // own with a leading blank, hence the separate " 7" below.
  EXPECT_TRUE(Has(nkr, "2,70\xD7" "10"));
  EXPECT_TRUE(Has(nkr, " 7"));
  EXPECT_TRUE(Has(nkr, "5,400\xD7" "10"));  // 0,0054 at three digits
  EXPECT_TRUE(Has(nkr, " -3"));
  // 0,000123 becomes 1,230 × 10 to the -4th, while the 7,8 in front keeps two decimals.
  EXPECT_TRUE(Has(nkr, " + 7,80\xD7" "1,230\xD7" "10"));
  EXPECT_TRUE(Has(nkr, " -4"));
  EXPECT_TRUE(Has(nkr, " = 1234,000 kN "));

  const auto w45 = testing::DrawnTexts(FormulaPictureW45(0.9, 1.1, 0.3, 0.46, 150, kCtx));
  // The 1,1 is written as given, with 10³ as a factor of its own, unlike the split into mantissa
  // and exponent above.
  EXPECT_TRUE(Has(w45, "0,90\xD7" "1,1\xD7" "10\xB3\xD7" "0,300\xD7" "0,460\xB2"));
}

TEST(FormulaPictures84, WidthGrowsWithTheNumbersHeightStays) {
  const std::string small = FormulaPictureZ4_21(0.001, 2, 3, 0.002, 5, 6, 0.5, kCtx);
  // 2000 and 3000 have three digits more than 2 and 3, which must widen the picture and leave its
  // height alone.
  const std::string large = FormulaPictureZ4_21(0.001, 2000, 3000, 0.002, 5, 6, 0.5, kCtx);
  EXPECT_GT(testing::ControlNumber(large, "picwgoal"), testing::ControlNumber(small, "picwgoal"));
  EXPECT_EQ(testing::ControlNumber(large, "pichgoal"), testing::ControlNumber(small, "pichgoal"));
}

TEST(FormulaPictures84, MantissaAndExponent) {
  struct Case {
    int Digits;
    double X, Mantissa;
    int Exponent;
  };
  // The sign stays with the mantissa: -4,2e5 gives -4,2 and 5. Zero has no power of ten and gives
  // the pair 0, 0.
  for (const Case& c : {Case{3, 27.5e6, 2.75, 7}, Case{2, 27e6, 2.7, 7}, Case{3, 0.0054, 5.4, -3},
                        Case{3, -4.2e5, -4.2, 5}, Case{3, 0, 0, 0}}) {
    const MantissaExponent me = SplitMantissaExponent(c.Digits, c.X);
    EXPECT_DOUBLE_EQ(me.Mantissa, c.Mantissa) << c.X;
    EXPECT_EQ(me.Exponent, c.Exponent) << c.X;
  }
}

}  // namespace
}  // namespace concdesold::report

/*
 * Checks the formula pictures and the drawing that go into an RTF report as metafiles in hex. A
 * case builds a picture group, reads its sizes from the control words, or turns the hex back to
 * bytes and plays them into a recording device context to compare texts and lines in drawing
 * order. The expected texts carry decimal commas and the blanks between the pieces, so they must
 * match to the blank. The cases on fitting a drawing work through the kernel's shared world
 * mapping and reset it first.
 */
#include "jointdes/report/report_pictures.h"

#include <gtest/gtest.h>

#include <regex>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "platform/core/recording_dc.h"
#include "platform/core/wmf_player.h"

namespace jointdes::report {
namespace {

// The hex digits of a picture group back to bytes.
std::string PictureBytes(const std::string& group) {
  // The head ends with a blank and a line break; the hex digits start right behind these three
  // characters.
  const std::size_t start = group.find(" \r\n") + 3;
  std::string bytes;
  // Stops at the closing brace. Line breaks fall between bytes, so skipping them keeps the digits
  // in pairs.
  for (std::size_t i = start; i + 1 < group.size() && group[i] != '}';) {
    if (group[i] == '\r' || group[i] == '\n') {
      ++i;
      continue;
    }
    bytes += static_cast<char>(std::stoi(group.substr(i, 2), nullptr, 16));
    i += 2;
  }
  return bytes;
}

// Number behind an RTF control word, or -99999 when the word is missing, so that a comparison
// fails instead of throwing. The digits must follow the word at once: "pich" finds \pich741 but
// not \pichgoal420.
long Word(const std::string& group, const std::string& word) {
  std::smatch m;
  const std::regex re("\\\\" + word + "(-?[0-9]+)");
  if (!std::regex_search(group, m, re)) return -99999;
  return std::stol(m[1]);
}

// Uses EXPECT because gtest's ASSERT macros need a function returning void; a metafile that fails
// to play still returns what was recorded.
std::vector<platform::DcRecord> Played(const std::string& group) {
  platform::RecordingDc dc;
  EXPECT_TRUE(platform::PlayWmf(PictureBytes(group), dc));
  return dc.Drawings();
}

int Count(const std::vector<platform::DcRecord>& records, platform::DcCall call) {
  int n = 0;
  for (const auto& r : records) n += r.call == call;
  return n;
}

std::vector<std::string> Texts(const std::vector<platform::DcRecord>& records) {
  std::vector<std::string> texts;
  for (const auto& r : records)
    if (r.call == platform::DcCall::TextOut) texts.push_back(r.text);
  return texts;
}

TEST(RtfPictureText, HeadAndLineBreaksAfterEvery127thByte) {
  const std::string g = RtfPictureText(std::string(1, '\xAB'), 1000, 420);
  // Goals are in twips, picw and pich in hundredths of a millimetre: 1000·2540/1440 = 1763,9,
  // written 1764.
  EXPECT_EQ(g, "{\\pict\\wmetafile8\\picscalex100\\picscaley100\\picw1764\\pich741\\picwgoal1000\\pichgoal420 \r\nAB}");
  struct Case {
    std::size_t bytes;
    std::size_t breaks;
  };
  for (const Case c : {Case{126, 0}, Case{127, 1}, Case{128, 1}, Case{254, 2}}) {
    const std::string text = RtfPictureText(std::string(c.bytes, '\x0f'), 10, 10);
    // Cuts off the head with its own line break, so that only breaks among the data are counted.
    const std::string hex = text.substr(text.find(" \r\n") + 3);
    std::size_t breaks = 0;
    for (std::size_t p = hex.find("\r\n"); p != std::string::npos; p = hex.find("\r\n", p + 1)) ++breaks;
    EXPECT_EQ(breaks, c.breaks) << c.bytes;
    // When the last byte is itself a 127th one, its break still comes, right before the brace.
    if (c.bytes % 127 == 0) {
      EXPECT_TRUE(text.ends_with("\r\n}")) << c.bytes;
    }
  }
}

TEST(RtfPictureText, HeightsInHundredthsOfAMillimetre) {
  // The values are rounded, not cut: 420 twips are 740,8 and give 741, 700 are 1234,7 and give
  // 1235.
  for (const auto& [twips, hundredths] : {std::pair{376, 663}, {420, 741}, {639, 1127}, {700, 1235}}) {
    EXPECT_EQ(Word(RtfPictureText("", 100, twips), "pich"), hundredths) << twips;
  }
}

TEST(FormulaPictures, FixedHeightsAndWhatIsDrawn) {
  const PictureContext context;
  const std::string root = RootFormulaPicture(context, "", "1,5", "");
  EXPECT_EQ(Word(root, "pichgoal"), 376);
  const auto rootDrawn = Played(root);
  EXPECT_EQ(Texts(rootDrawn), std::vector<std::string>{"1,5 "});
  EXPECT_EQ(Count(rootDrawn, platform::DcCall::LineTo), 5);  // three of the sign, bar and hook
  // Without a prefix the sign starts at x = 0.
  platform::RecordingDc all;
  ASSERT_TRUE(platform::PlayWmf(PictureBytes(root), all));
  for (const auto& r : all.Records()) {
    if (r.call == platform::DcCall::MoveTo) {
      EXPECT_EQ(r.points.at(0).x, 0);
      break;
    }
  }

  const std::string fraction = FractionPicture(context, "2×10", "3");
  EXPECT_EQ(Word(fraction, "pichgoal"), 639);
  EXPECT_EQ(Texts(Played(fraction)), (std::vector<std::string>{"2×10", "3"}));
  EXPECT_EQ(Word(RootFractionPicture(context, "a", "b"), "pichgoal"), 700);

  // The first stress prints without its sign, and the last argument, 30, comes before 20, under
  // the factor 3. The squares are texts of their own.
  const std::string weld = WeldStressPicture(context, 0.7, -100, 20, 30);
  EXPECT_EQ(Word(weld, "pichgoal"), 420);
  EXPECT_EQ(Texts(Played(weld)), (std::vector<std::string>{"0,70× ", " 100,000", " 2", " + 3×(30,000", " 2", " + 20,000",
                                                            " 2", ") "}));
}

TEST(FormulaPictures, RootSumOfSquaresSigns) {
  const PictureContext context;
  // A negative third number turns the plus inside the first bracket into a minus and prints as its
  // magnitude.
  const auto minus = Texts(Played(RootSumOfSquaresPicture(context, 5, 2, -1, 3)));
  ASSERT_EQ(minus.size(), 4u);
  EXPECT_EQ(minus[0], " (5,000-2,000×1,00)");
  EXPECT_EQ(minus[2], " + (2,000×3,00)");
  EXPECT_EQ(minus[3], " 2  ");
  // In the second bracket the sign of the fourth number moves to the front of the product instead.
  const auto negative = Texts(Played(RootSumOfSquaresPicture(context, 5, 2, 1, -3)));
  EXPECT_EQ(negative[0], " (5,000+2,000×1,00)");
  EXPECT_EQ(negative[2], " + (-2,000×3,00)");
}

TEST(StressSumPicture, NoneOneOrTwoFractions) {
  PictureContext context;
  context.Digits = 2;
  // At two digits 0,004, 0,001 and -0,003 would print as zero, so no fraction is left and there is
  // no picture.
  EXPECT_FALSE(StressSumPicture(context, 10, 20, 0.004, 0.001, -0.003, 1e6, 1e6, 100).has_value());

  const auto onlyN = Played(*StressSumPicture(context, 10, 20, 0, 0, 12, 1e6, 1e6, 400));
  EXPECT_EQ(Texts(onlyN), (std::vector<std::string>{"12,00×10", "4,00"}));

  // The second moment is zero and drops out. The other values are rescaled for print: -50 becomes
  // 5,0 without its sign, 2e6 becomes 200,0 and 400 becomes 4,00.
  const std::string two = *StressSumPicture(context, 10, -50, 3, 0, 12, 2e6, 1e6, 400);
  const auto drawn = Played(two);
  EXPECT_EQ(Texts(drawn), (std::vector<std::string>{"3,00×5,0×10" + kSup3, "200,0", " + ", "12,00×10", "4,00"}));
  EXPECT_EQ(Count(drawn, platform::DcCall::LineTo), 2);  // one bar per fraction
  EXPECT_EQ(Word(two, "pichgoal"), 639);
}

TEST(StressSumPicture, DigitsDecideWhatCountsAsZero) {
  PictureContext context;
  context.Digits = 1;
  // 0,04 prints as 0,0 at one digit and drops out; at two digits it is 0,04 and gets its fraction.
  EXPECT_FALSE(StressSumPicture(context, 1, 1, 0, 0.04, 0, 1, 1, 1).has_value());
  context.Digits = 2;
  EXPECT_TRUE(StressSumPicture(context, 1, 1, 0, 0.04, 0, 1, 1, 1).has_value());
}

TEST(MetafileFit, LongerSideIs8640AndTheRectangleCentred) {
  framecalc::kernel::ResetWorldMapping();
  // The scale is 8640/200 = 43,2 in both directions, so the height is 100·43,2 = 4320. The fit
  // also sets the shared mapping that the checks below read.
  const MetafileExtent e = MetafileFit(0, 200, 0, 100);
  EXPECT_EQ(e.X, 8640);
  EXPECT_EQ(e.Y, 4320);
  EXPECT_EQ(framecalc::kernel::WorldToDevX(0), 0);
  EXPECT_EQ(framecalc::kernel::WorldToDevX(200), 8640);
  // Device y runs downwards: the top of the world rectangle lands on 0.
  EXPECT_EQ(framecalc::kernel::WorldToDevY(100), 0);
  EXPECT_EQ(framecalc::kernel::WorldToDevY(0), 4320);
}

TEST(DrawingRtfPicture, DrawingTwiceAsWideAsHighAfterWidening) {
  framecalc::kernel::ResetParametry2D();
  framecalc::kernel::ResetWorldMapping();
  framecalc::kernel::Parametry2D().SkalaEksportu = 10;
  designkernel::DrawingList list;
  // The line spans 180 by 80; ten more on each side make 200 by 100, hence 8640 by 4320. Without
  // the widening the height would be 3840.
  list.Add<designkernel::TLinia>(designkernel::Point2{10, 10}, designkernel::Point2{190, 90}, 1, designkernel::kPsSolid,
                                 platform::Color{0});
  const std::optional<std::string> picture = DrawingRtfPicture(list, PictureContext{});
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(Word(*picture, "picwgoal"), 8640);
  EXPECT_EQ(Word(*picture, "pichgoal"), 4320);
  const platform::WmfInfo info = platform::ReadWmfInfo(PictureBytes(*picture));
  EXPECT_TRUE(info.HasWindowExt);
  EXPECT_EQ(info.WindowExt.cx, 8640);
  EXPECT_EQ(Count(Played(*picture), platform::DcCall::LineTo), 1);

  // An empty list gives no picture at all, not an empty one.
  EXPECT_FALSE(DrawingRtfPicture(designkernel::DrawingList{}, PictureContext{}).has_value());
}

}  // namespace
}  // namespace jointdes::report

namespace jointdes::report {
namespace {

TEST(FormulaPictures, EndPlateAndGussetFormulas) {
  PictureContext context;
  context.Digits = 1;
  const std::string thickness = EndPlateMinThicknessPicture(context, 40, 120.5, 80, 215);
  EXPECT_EQ(Word(thickness, "pichgoal"), 700);
  EXPECT_EQ(Texts(Played(thickness)), (std::vector<std::string>{"1,2×", "40×120,5×10" + kSup3, "80×215"}));

  const std::string cubeRoot = EndPlateCubeRootPicture(context, 20, 800);
  EXPECT_EQ(Word(cubeRoot, "pichgoal"), 376);
  EXPECT_EQ(Texts(Played(cubeRoot)), (std::vector<std::string>{"20×", "3", " 800 / 1000 "}));

  // At 90 degrees the cosine 0,000 stands in the first bracket and the sine 1,000 in the second.
  // The eccentricity loses its sign, -50 printing as 5,0, and area and modulus are scaled to 12,00
  // and 8,00.
  const std::string gusset = GussetStressPicture(
      context, {.Area = 1200, .Fd = 215, .Eccentricity = -50, .AngleDeg = 90, .Modulus = 8000, .AlfaPerp = 0.85,
                .AlfaPar = 0.7});
  EXPECT_EQ(Word(gusset, "pichgoal"), 420);
  EXPECT_EQ(Texts(Played(gusset)),
            (std::vector<std::string>{"12,00×215×10", "-1 ", " / ", " (12,00×5,0×0,000 / 8,00×0,850)", " 2",
                                      " + (1,000 / 0,7)", " 2  "}));
}

}  // namespace
}  // namespace jointdes::report

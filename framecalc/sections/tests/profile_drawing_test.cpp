/*
 * Checks what a profile says about itself and how it draws itself. Descriptions are compared as
 * text, down to their line ends and number formats, and drawings are made on a recording device
 * whose calls, points, pens and brushes are then inspected. World coordinates reach the device
 * through the process-wide mapping, and colours come from the process-wide material and drawing
 * colour tables, so tests set the entries they depend on before drawing. Several tests also
 * require that a drawing method leaves the device's font, pen, brush or raster mode as it found
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/testing/program_texts.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/profile_drawing.h"
#include "framecalc/sections/profile_shapes.h"
#include "framecalc/sections/testing/process_state.h"
#include "platform/core/recording_dc.h"
#include "platform/core/resources.h"

namespace framecalc::sections {
namespace {

using platform::DcCall;
using platform::DcRecord;

// Lends one steel material to the profiles under test. SetUp runs before each test and renews the
// material and the steel colour; the texts are dealt with once for the whole suite.
class ProfileDrawing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The texts of the description, where the program's tables do not have them yet.
    const std::pair<int, const char*> texts[] = {{96, "Materiał"},        {97, "Położenie:"}, {98, "Wymiary:"},
                                                 {99, "Charakterystyka:"}, {109, "Otwór"},     {110, "Symetria"}};
    kernel::testing::ExpectProgramTexts(texts);
  }

  void SetUp() override {
    material_.FNumer = 5;
    material_.FNazwa = "St3SX";
    // The colour appears as #0a141e in the recorded drawings and as the expected brush of the
    // fills.
    MaterialColors()[kRodzajStal] = platform::RGB(10, 20, 30);
  }

  // The dimensions must be ones BuildProfile accepts, because the pointer is used straight away.
  // The profile only points to the fixture's material, so it must not outlive the test.
  std::unique_ptr<TProfil> User(char letter, ProfileDimensions d) {
    auto p = BuildProfile(letter, kUserDefined, d);
    EXPECT_NE(p, nullptr);
    p->FMaterial = &material_;
    return p;
  }

  TStalMat material_;
};

// A line ends at the first CR or LF and two characters are skipped there, so "\r\n" and "\n\r"
// both count as one break; the description uses both. Text after the last break is not returned,
// which is why a complete description gives exactly four lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

TEST_F(ProfileDrawing, DescriptionOfARectangle) {
  auto p = User('B', {.h = 200, .s = 100});
  p->Fx = 1000;
  // Chosen to sit on a rounding boundary: with one decimal, −52.25 is shown as −52,3, away from
  // zero.
  p->Fy = -52.25;
  p->Ffi = 90;
  // The first line ends in "\n\r" and the others in "\r\n"; the comparison is exact, so that order
  // is part of the format. The figures are in centimetres: F = 200·100/100 = 200, Jy = 200·100³/12
  // mm⁴ = 1666,7 cm⁴, and i1 = √(1666,7/200) = 2,89.
  EXPECT_EQ(p->Describe(),
            "Materiał:\t5  St3SX\n\r"
            "Położenie:\tx=1000,0  y=-52,3  fi=90,00\r\n"
            "Wymiary:\th=200,0  s=100,0\r\n"
            "Charakterystyka:\tF=200,0  Jx=6666,7  Jy=1666,7  i1=2,89\r\n");
}

TEST_F(ProfileDrawing, HoleAndMirrorMarks) {
  auto p = User('D', {.h = 120, .s = 90});
  // A negative area is what makes a profile a hole. The mark in the first line and the minus sign
  // of F both follow from it.
  p->FPole = -p->FPole;
  p->FSymetria = true;
  const std::vector<std::string> lines = Lines(p->Describe());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Materiał:\t5  St3SX\tOtwór");
  EXPECT_EQ(lines[1], "Położenie:\tx=0,0  y=0,0  fi=0,00\tSymetria");
  // The centroid of the right triangle lies a third of the way along each leg, 90/3 = 30 and 120/3
  // = 40, and the area is 120·90/2 = 5400 mm², shown as 54,0.
  EXPECT_EQ(lines[2], "Wymiary:\th=120,0  s=90,0  ex=30,0  ey=40,0");
  EXPECT_EQ(lines[3].substr(0, 29), "Charakterystyka:\tF=-54,0  Jx=");
  // The right triangle is not symmetric about its axes, so its product of inertia is listed too.
  EXPECT_NE(lines[3].find("  Dxy="), std::string::npos);

  // No material: number 0 and no name.
  p->FMaterial = nullptr;
  EXPECT_EQ(Lines(p->Describe())[0], "Materiał:\t0  \tOtwór");
}

TEST_F(ProfileDrawing, DescriptionOfIFlangesAndTorsion) {
  auto equal = User('I', {.h = 300, .s = 150, .g = 7, .t = 11});
  equal->CalcProperties();
  std::vector<std::string> lines = Lines(equal->Describe());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "Wymiary:\th=300,0  g=7,0  s=150,0  t=11,0  vx=0,0  vy=0,0");
  // With equal flanges ys is left out, along with s' and t' in the line of dimensions, while the
  // other torsion values still appear.
  EXPECT_EQ(lines[3].find("  ys="), std::string::npos);
  EXPECT_NE(lines[3].find("  is="), std::string::npos);
  EXPECT_NE(lines[3].find("  J\u03c9="), std::string::npos);

  // A different s2 is enough to list both s' and t'; t2 is not given and shows up as the 11 of the
  // first flange.
  auto unequal = User('I', {.h = 300, .s = 150, .g = 7, .t = 11, .s2 = 120, .vx = 5, .vy = 4, .r = 6});
  unequal->CalcProperties();
  lines = Lines(unequal->Describe());
  EXPECT_EQ(lines[2],
            "Wymiary:\th=300,0  g=7,0  s=150,0  t=11,0  s'=120,0  t'=11,0  vx=5,0  vy=4,0  r=6,0  ey=" +
                kernel::FloatToText(7, 1, unequal->Fey));
  // Expected numbers are formatted from the profile's own fields, so this pins the labels, their
  // order and the decimals (two for i1, one for the rest) rather than the computed values.
  EXPECT_EQ(lines[3], "Charakterystyka:\tF=" + kernel::FloatToText(9, 1, unequal->FPole) +
                          "  Jx=" + kernel::FloatToText(9, 1, unequal->FJx) +
                          "  Jy=" + kernel::FloatToText(9, 1, unequal->FJy) +
                          "  i1=" + kernel::FloatToText(9, 2, unequal->Fi1) +
                          "  ys=" + kernel::FloatToText(7, 1, unequal->Fys) +
                          "  is=" + kernel::FloatToText(7, 1, unequal->Fis) +
                          "  J\u03c9=" + kernel::FloatToText(9, 1, unequal->FJw) +
                          "  Jt=" + kernel::FloatToText(9, 1, unequal->FJt) +
                          "  rx=" + kernel::FloatToText(7, 1, unequal->Frx) +
                          "  by=" + kernel::FloatToText(7, 1, unequal->Fby));

  // A catalogue I shows the mean flange thickness and no typed triangle.
  KatRecord ipn;
  ipn.Name = "I 200";
  ipn.h = 200;
  ipn.s = 90;
  ipn.g = 7.5;
  ipn.t = 11.3;
  ipn.r = 7.5;
  // The toe radius makes this a tapered section, so the tip and mean flange thicknesses differ.
  ipn.r1 = 4.5;
  auto rolled = ProfileFromCatalogue('I', kRolled, ipn);
  rolled->CalcProperties();
  lines = Lines(rolled->Describe());
  EXPECT_EQ(lines[2], "Wymiary:\th=200,0  g=7,5  s=90,0  t=" + kernel::FloatToText(7, 1, rolled->Ftm) + "  r=7,5");
  EXPECT_GT(rolled->Ftm, rolled->Ft);  // tapered: the mean is thicker than the tip
}

TEST_F(ProfileDrawing, ChannelsShowTorsionOnlyWhenRolledOrTyped) {
  auto cold = NewProfil('U');
  cold->FRodzaj = kColdFormed;
  cold->Fh = 120;
  cold->Fs = 50;
  cold->Fg = 2;
  cold->Ft = 2;
  cold->Fc = 15;
  cold->Fr = 3;
  cold->Fex = 14.1;
  cold->FPole = 5;
  cold->FJx = 100;
  cold->FJy = 15;
  cold->Fi1 = 1.7;
  // The section values typed in above must survive this call: the description still shows F=5,0,
  // Jx=100,0, Jy=15,0 and i1=1,70, with no torsion values after them.
  cold->CalcProperties();
  std::vector<std::string> lines = Lines(cold->Describe());
  EXPECT_EQ(lines[2], "Wymiary:\th=120,0  s=50,0  c=15,0  g=2,0  t=2,0  r=3,0  ex=14,1");
  EXPECT_EQ(lines[3], "Charakterystyka:\tF=5,0  Jx=100,0  Jy=15,0  i1=1,70");

  auto rolled = User('U', {.h = 200, .s = 75, .g = 8.5, .t = 11.5, .vx = 12, .vy = 5});
  // The kind is changed after building, so the profile keeps its typed dimensions but is treated
  // as rolled, which brings the torsion values into the description.
  rolled->FRodzaj = kRolled;
  rolled->CalcProperties();
  lines = Lines(rolled->Describe());
  EXPECT_NE(lines[3].find("  ys=" + kernel::FloatToText(7, 1, rolled->Fys) + "  is="), std::string::npos);
  EXPECT_EQ(lines[2].find("  c="), std::string::npos);
}

TEST_F(ProfileDrawing, DescriptionsOfTheOtherShapes) {
  struct Case {
    char letter;
    std::uint8_t kind;
    const char* dims;
    const char* characteristicsStart;
  };
  // The areas check by hand for h = s = 100 and g = t = 10: T and L give 100·10 + 90·10 = 1900
  // mm², Z and S 2800, the hollow section 100² − 80² = 3600, and the tube π/4·(100² − 80²) = 2827,
  // shown as 28,3. The rows stop before values not worked out here.
  const Case cases[] = {
      {'T', kUserDefined, "h=100,0  s=100,0  g=10,0  t=10,0  vx=0,0  vy=0,0  ey=", "F=19,0  Jx="},
      {'L', kUserDefined, "h=100,0  s=100,0  g=10,0  vx=0,0  vy=0,0  ex=", "F=19,0  Jx="},
      {'Z', kUserDefined, "h=100,0  s=100,0  g=10,0  t=10,0  vx=0,0  vy=0,0", "F=28,0  Jx="},
      {'H', kUserDefined, "h=100,0  s=100,0  g=10,0  t=10,0  vx=0,0  vy=0,0", "F=36,0  Jx="},
      {'R', kUserDefined, "D=100,0  d=80,0  g=10,0", "F=28,3  J="},
      {'S', kUserDefined, "h=100,0  g=10,0  s=100,0  t=10,0", "F=28,0  Jx="},
  };
  for (const Case& c : cases) {
    auto p = User(c.letter, {.h = 100, .s = 100, .g = 10, .t = 10});
    p->CalcProperties();
    const std::vector<std::string> lines = Lines(p->Describe());
    ASSERT_EQ(lines.size(), 4u) << c.letter;
    // Compares prefixes: 9 and 17 are the lengths of "Wymiary:" and "Charakterystyka:" with their
    // tabs. Both are plain ASCII, so bytes and characters agree.
    EXPECT_EQ(lines[2].substr(0, 9 + std::string(c.dims).size()), std::string("Wymiary:\t") + c.dims) << c.letter;
    EXPECT_EQ(lines[3].substr(0, 17 + std::string(c.characteristicsStart).size()),
              std::string("Charakterystyka:\t") + c.characteristicsStart)
        << c.letter;
  }
  // Filled in field by field with no section values, so the hat's characteristics are printed as
  // zeros instead of being left out.
  auto hat = NewProfil('K');
  hat->FRodzaj = kColdFormed;
  hat->Fh = 40;
  hat->Fs = 60;
  hat->Fc = 20;
  hat->Fg = 1.5;
  hat->Fr = 2;
  hat->Fey = 21.5;
  EXPECT_EQ(Lines(hat->Describe())[2], "Wymiary:\th=40,0  b1=60,0  b2=20,0  g=1,5  r=2,0  ey=21,5");
  EXPECT_EQ(Lines(hat->Describe())[3], "Charakterystyka:\tF=0,0  Jx=0,0  Jy=0,0  i1=0,00");
}

TEST_F(ProfileDrawing, NumberBesideTheProfile) {
  kernel::WorldMapping() = {-500, 0.5, 500, 0.5, 2};  // x to the right, y up, half a pixel per mm
  auto p = User('B', {.h = 200, .s = 100});
  platform::RecordingDc dc;
  p->DrawName(dc, 3);
  const std::vector<DcRecord> texts = dc.Drawings();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].call, DcCall::TextOut);
  EXPECT_EQ(texts[0].text, "3");
  EXPECT_EQ(texts[0].state.textAlign & platform::kTaHorizontalMask, platform::kTaCenter);
  EXPECT_EQ(texts[0].state.font.face, "ARIAL");
  // 22 pixels at half a pixel per millimetre are the 44 mm of text height used below.
  EXPECT_EQ(texts[0].state.font.height, 22);
  EXPECT_EQ(texts[0].state.bkMode, platform::BkMode::Transparent);
  // The label point (50, 50) is within three text heights (132 mm) of the
  // centroid: the number goes one text height (44 mm) beyond it, moved down
  // by half a text height in pixels.
  const double d = 44 / std::sqrt(2.0);
  EXPECT_EQ(texts[0].points[0], (platform::Point{kernel::WorldToDevX(50 + d), kernel::WorldToDevY(50 + d) + 11}));

  // Far from the centroid: halfway to the label point.
  auto big = User('B', {.h = 2000, .s = 1000});
  dc.Clear();
  big->DrawName(dc, 12);
  EXPECT_EQ(dc.Drawings()[0].points[0], (platform::Point{kernel::WorldToDevX(250), kernel::WorldToDevY(250) + 11}));
  EXPECT_EQ(dc.Drawings()[0].text, "12");
  // The device gets its font back.
  EXPECT_EQ(dc.State().font, platform::Font{});
}

TEST_F(ProfileDrawing, PictureOfAnI) {
  kernel::WorldMapping() = {-200, 1, 200, 1, 1};
  auto p = User('I', {.h = 300, .s = 150, .g = 8, .t = 12, .vx = 10, .vy = 10});
  platform::RecordingDc dc;
  p->DrawFill(dc);
  p->DrawOutline(dc, platform::PenStyle::Solid);
  // The mapping puts the centroid at pixel (200, 200) with y pointing up. The first point is x =
  // g/2 = 4 and y = 150 − 12 − 10 = 128, hence (204,72). The list ends where it began, so the
  // polygon is closed. The axes follow the outline, drawn with an inverting raster mode, and the
  // vertical one reaches 1.2·150 = 180 to either side.
  EXPECT_EQ(dc.Text(true),
            "Polygon (204,72) (214,62) (275,62) (275,50) (125,50) (125,62) (186,62) (196,72) (196,328) (186,338) (125,338) (125,350) (275,350) (275,338) (214,338) (204,328) (204,72) pen(null) brush(solid,#0a141e) alternate\n"
            "Polyline (204,72) (214,62) (275,62) (275,50) (125,50) (125,62) (186,62) (196,72) (196,328) (186,338) (125,338) (125,350) (275,350) (275,338) (214,338) (204,328) (204,72) pen(solid,1,#000000)\n"
            "LineTo (125,200)-(275,200) pen(dot,0,#808000) not\n"
            "LineTo (200,20)-(200,380) pen(dot,0,#808000) not\n");
  EXPECT_EQ(dc.State().pen, platform::Pen{});
  EXPECT_EQ(dc.State().brush, platform::Brush{});
  EXPECT_EQ(dc.State().rasterOp, platform::RasterOp::CopyPen);
}

TEST_F(ProfileDrawing, HoleIsFilledWithTheBackgroundAndOpeningsArePaintedOver) {
  ProfileDrawColors().KolorTla = platform::RGB(1, 2, 3);
  auto hole = User('B', {.h = 100, .s = 50});
  // Reversing the sign of the area turns the rectangle into a hole, so the fill must take the
  // background colour instead of the material's.
  hole->FPole = -hole->FPole;
  platform::RecordingDc dc;
  hole->DrawFill(dc);
  EXPECT_EQ(dc.Drawings()[0].state.brush, platform::Brush::Solid(platform::RGB(1, 2, 3)));

  auto web = User('I', {.h = 300, .s = 150, .g = 8, .t = 12});
  web->Fa = 1;
  web->Fho = 100;
  web->Fc = 10;
  web->Fx = 1000;
  web->Ffi = 90;
  web->FSymetria = true;
  dc.Clear();
  web->DrawFill(dc);
  const std::vector<DcRecord> d = dc.Drawings();
  // Order matters: the section is filled with the material first and the opening is painted over
  // it in the background colour. Swapped, the opening would vanish under the fill.
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].state.brush, platform::Brush::Solid(platform::RGB(10, 20, 30)));
  EXPECT_EQ(d[1].state.brush, platform::Brush::Solid(platform::RGB(1, 2, 3)));
  // The opening's rectangle (±4, ±60), turned a quarter and moved to x = 1000.
  EXPECT_EQ(d[1].points, (platform::PointList{{940, 4}, {940, -4}, {1060, -4}, {1060, 4}, {940, 4}}));
}

TEST_F(ProfileDrawing, HighlightTwiceRestoresThePicture) {
  // World and device origin coincide, so the centroid lands on pixel (0, 0) and the anchor circle
  // can be given as plain offsets.
  kernel::WorldMapping() = {0, 1, 0, 1, 2};
  ProfileDrawColors().KolorWyroznione = platform::RGB(255, 0, 0);
  ProfileDrawColors().KolorTla = platform::RGB(255, 255, 255);
  // One shape for each way of drawing: a single polygon, circles, and two separate loops.
  for (char letter : {'B', 'R', 'H'}) {
    auto p = User(letter, {.h = 100, .s = 60, .g = 5, .t = 5});
    p->FKotwica = 1;
    platform::RecordingDc dc;
    p->DrawHighlight(dc);
    const std::vector<DcRecord> once = dc.Drawings();
    ASSERT_FALSE(once.empty()) << letter;
    // Every stroke inverts through the pen colour, so a second pass takes it away.
    for (const DcRecord& r : once) {
      EXPECT_EQ(r.state.rasterOp, platform::RasterOp::XorPen) << letter << " " << r.ToString();
      EXPECT_EQ(r.state.brush.style, platform::BrushStyle::Null) << letter;
      EXPECT_EQ(r.state.pen.width, 2) << letter;
    }
    // The device is not cleared, so these records are appended to the first pass. Exclusive-or
    // cancels only if the strokes are identical in place, pen and mode, which is why the halves
    // are compared as text.
    p->DrawHighlight(dc);
    const std::vector<DcRecord> twice = dc.Drawings();
    ASSERT_EQ(twice.size(), 2 * once.size());
    for (std::size_t i = 0; i < once.size(); ++i) EXPECT_EQ(twice[once.size() + i].ToString(), once[i].ToString());
    EXPECT_EQ(dc.State().rasterOp, platform::RasterOp::CopyPen);
    // The anchor circle: radius round(4·ts) pixels about the anchor (point 1).
    EXPECT_EQ(once.back().call, DcCall::Ellipse);
    // With a text scale of 2 the radius is 4·2 = 8 pixels, and the circle has to be the last thing
    // drawn.
    EXPECT_EQ(once.back().rect, (platform::Rect{-8, -8, 8, 8})) << letter;
  }
}

// A profile far out at a scale far up (what absurd pasted properties
// once led to): pen widths, the anchor circle and the number stay at the
// edge of the device range instead of wrapping.
TEST_F(ProfileDrawing, DeviceArithmeticSaturatesFarOut) {
  // Largest value of a 32-bit signed integer. Converting a double beyond it is undefined in C++,
  // so values have to be clamped before the conversion.
  constexpr std::int32_t kEdge = 2147483647;
  for (const double textScale : {2.0, 1e12, std::numeric_limits<double>::infinity()}) {
    kernel::WorldMapping() = {0, 1e6, 0, 1e6, textScale};
    auto p = User('B', {.h = 100, .s = 60});
    // At a million pixels per millimetre this is 10¹⁵ pixels, far past the range. The device's y
    // runs downwards, so the negative world y also ends at the upper limit. The anchor's own
    // coordinates are moved along with the profile.
    p->Fx = p->FKotwicaX = 1e9;
    p->Fy = p->FKotwicaY = -1e9;
    p->FKotwica = 1;
    platform::RecordingDc dc;
    p->DrawHighlight(dc);
    p->DrawName(dc, 1);
    p->DrawOutline(dc, platform::PenStyle::Solid);
    for (const DcRecord& r : dc.Drawings()) {
      // A width that wrapped around would show up as negative, and a wrapped circle as a rectangle
      // with its sides exchanged.
      EXPECT_GE(r.state.pen.width, 0) << textScale << " " << r.ToString();
      if (r.call == DcCall::Ellipse) {
        EXPECT_LE(r.rect.left, r.rect.right) << textScale;
        EXPECT_LE(r.rect.top, r.rect.bottom) << textScale;
        EXPECT_EQ(r.rect.right, kEdge) << textScale;
      }
      if (r.call == DcCall::TextOut) {
        EXPECT_EQ(r.points[0].y, kEdge) << textScale;
      }
    }
  }
}

TEST_F(ProfileDrawing, TubeAndHollowSectionDrawTheirOwnWay) {
  kernel::WorldMapping() = {-100, 1, 100, 1, 1};
  auto tube = User('R', {.h = 100, .g = 10});
  platform::RecordingDc dc;
  tube->DrawOutline(dc, platform::PenStyle::Dash);
  std::vector<DcRecord> d = dc.Drawings();
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0].call, DcCall::Ellipse);
  // The centre maps to (100, 100): the outer radius 50 gives 50 to 150, and the inner radius 50 −
  // 10 = 40 gives 60 to 140.
  EXPECT_EQ(d[0].rect, (platform::Rect{50, 50, 150, 150}));
  EXPECT_EQ(d[1].rect, (platform::Rect{60, 60, 140, 140}));
  EXPECT_EQ(d[0].state.pen.style, platform::PenStyle::Dash);

  dc.Clear();
  tube->DrawFill(dc);
  d = dc.Drawings();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].call, DcCall::FillRegion);
  // This point is 45 from the centre, inside the wall between 40 and 50; the centre itself belongs
  // to the bore.
  EXPECT_TRUE(d[0].region.Contains({55, 100}));
  EXPECT_FALSE(d[0].region.Contains({100, 100}));

  // A wall equal to the radius is still accepted and leaves no bore, so the centre is now part of
  // the filled region.
  auto bar = User('R', {.h = 100, .g = 50});
  dc.Clear();
  bar->DrawFill(dc);
  EXPECT_TRUE(dc.Drawings()[0].region.Contains({100, 100}));  // a solid bar

  auto box = User('H', {.h = 100, .s = 60, .g = 5, .t = 5});
  dc.Clear();
  box->DrawOutline(dc, platform::PenStyle::Solid);
  d = dc.Drawings();
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0].call, DcCall::Polyline);
  // Eight corner points plus the repeated first one; the outline draws the outer and the inner
  // loop as separate polylines.
  EXPECT_EQ(d[0].points.size(), 9u);
  EXPECT_EQ(d[1].points.size(), 9u);
  dc.Clear();
  box->DrawFill(dc);
  d = dc.Drawings();
  ASSERT_EQ(d.size(), 1u);
  // The fill joins both closed loops in one polygon of 2·9 points. Alternate filling leaves the
  // inside empty, and the edge leading to the inner loop is retraced on the way back, so it
  // encloses no area.
  EXPECT_EQ(d[0].points.size(), 18u);
  EXPECT_EQ(d[0].state.polyFillMode, platform::PolyFillMode::Alternate);
}

TEST_F(ProfileDrawing, DimensionSketchLabels) {
  struct Case {
    char letter;
    std::vector<std::string> labels;
  };
  // Labels are listed in drawing order, and a letter appears twice where the sketch marks the same
  // dimension at two places. The hat has no sketch, so nothing at all may be drawn for it.
  const Case cases[] = {
      {'I', {"H", "t", "vy", "t'", "S'", "S", "vx", "g"}},
      {'S', {"H", "t", "t'", "S'", "S", "g"}},
      {'U', {"H", "t", "vy", "t", "S", "g", "vx"}},
      {'T', {"H", "vy", "t", "S", "vx", "g"}},
      {'L', {"H", "vy", "t", "S", "g", "vx"}},
      {'Z', {"H", "t", "vy", "t", "S", "vx", "g"}},
      {'H', {"H", "t", "vy", "t", "S", "g", "vx", "g"}},
      {'R', {"D", "g"}},
      {'B', {"H", "S"}},
      {'D', {"H", "S"}},
      {'K', {}},
  };
  kernel::WorldMapping() = {-120, 1, 120, 1, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    // No dimensions are set: the sketch brings its own sample sizes and needs just the shape and a
    // material for the fill.
    auto p = NewProfil(c.letter);
    p->FMaterial = &material_;
    platform::RecordingDc dc;
    p->DrawDimensionSketch(dc);
    std::vector<std::string> labels;
    for (const DcRecord& r : dc.Drawings()) {
      if (r.call != DcCall::TextOut) continue;
      labels.push_back(r.text);
      EXPECT_EQ(r.state.font.weight, platform::kFwBold);
      EXPECT_EQ(r.state.font.height, 12);
      EXPECT_EQ(r.state.textColor, platform::RGB(255, 0, 0));
      EXPECT_EQ(r.state.bkMode, platform::BkMode::Opaque);
    }
    EXPECT_EQ(labels, c.labels);
    if (c.labels.empty()) {
      EXPECT_TRUE(dc.Drawings().empty());
      continue;
    }
    // The sample is filled in the material's colour first.
    const DcRecord fill = dc.Drawings()[0];
    // A region fill carries its brush in the record itself, the other fills in the device state,
    // so the tube is read differently.
    EXPECT_EQ(fill.call == DcCall::FillRegion ? fill.brush : fill.state.brush,
              platform::Brush::Solid(platform::RGB(10, 20, 30)));
    EXPECT_EQ(dc.State().textColor, platform::kBlack);  // put back
    EXPECT_EQ(dc.State().pen, platform::Pen{});
  }
}

TEST_F(ProfileDrawing, SketchOfIPlacesItsDimensions) {
  kernel::WorldMapping() = {-120, 1, 120, 1, 1};
  auto p = NewProfil('I');
  p->FMaterial = &material_;
  ProfileDrawColors().KolorTla = platform::RGB(250, 250, 250);
  platform::RecordingDc dc;
  p->DrawDimensionSketch(dc);
  std::vector<DcRecord> texts;
  for (const DcRecord& r : dc.Drawings()) {
    if (r.call == DcCall::TextOut) texts.push_back(r);
  }
  // The fixed indices below rely on the label order of the previous test: 0 is "H", 4 is "S'", 6
  // is "vx" and 7 is "g". Stopping here on a wrong count keeps them in range.
  ASSERT_EQ(texts.size(), 8u);
  // "H" right of the profile at x = s/2 + 20 = 70, label 10 further out, 7 above the middle.
  EXPECT_EQ(texts[0].points[0], (platform::Point{kernel::WorldToDevX(80), kernel::WorldToDevY(7)}));
  // "S'" below: y = -h/2 - 20 = -80, label at y + 8 - 9.
  EXPECT_EQ(texts[4].points[0], (platform::Point{kernel::WorldToDevX(0), kernel::WorldToDevY(-81)}));
  // Labels are drawn opaque, so each needs the colour it stands on: "vx" lies on the background,
  // "g" on the filled web.
  EXPECT_EQ(texts[6].state.bkColor, platform::RGB(250, 250, 250));
  EXPECT_EQ(texts[7].state.bkColor, platform::RGB(10, 20, 30));  // "g" on the web
  // The dimension line of "H" with its two ticks.
  bool found = false;
  for (const DcRecord& r : dc.Drawings()) {
    // The line is searched for rather than expected at a fixed place among the records. The sample
    // is 120 high, so it runs from 120 − 60 to 120 + 60 at x = 120 + 70 = 190.
    if (r.call == DcCall::LineTo && r.points[0] == platform::Point{190, 60} && r.points[1] == platform::Point{190, 180}) {
      found = true;
      EXPECT_EQ(r.state.pen, platform::Pen::Solid(0, platform::RGB(128, 128, 0)));
    }
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace framecalc::sections

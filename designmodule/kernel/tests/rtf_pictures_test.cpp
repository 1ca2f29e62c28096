/*
 * Checks the RTF text of pictures by turning it back into drawing calls. A picture group is cut at
 * its first space and line break: the head before it is compared as text, and the hex digits after
 * it become metafile bytes that are replayed on a recording device. The tests then compare the
 * recorded points, pens, brushes, fonts and texts with positions worked out by hand, which the
 * fixed-width measure makes possible. The highlight test at the end stands apart and edits plain
 * RTF strings in place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designmodule/kernel/drawing.h"
#include "designmodule/kernel/rtf_pictures.h"
#include "platform/core/recording_dc.h"
#include "platform/core/wmf_player.h"

namespace designmodule {
namespace {

using platform::DcCall;
using platform::Point;

// Every character 100 units wide, cells 200 high: layouts become plain sums.
class FixedWidthMeasure final : public platform::TextMeasure {
 public:
  platform::TextMetrics Metrics(const platform::Font&) const override { return {200, 160, 40, 100}; }
  platform::Size Extent(const platform::Font&, std::string_view utf8) const override {
    // Counts code points by leaving out UTF-8 continuation bytes (10xxxxxx), so the two-byte × in
    // "b×c" counts once and the text is 300 wide, not 400.
    std::int32_t n = 0;
    for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return {100 * n, 200};
  }
};

RtfPictureContext StubContext() {
  // The context is given only the address of the measure, so the object has to be static to
  // outlive this call.
  static const FixedWidthMeasure measure;
  RtfPictureContext c;
  c.Measure = &measure;
  return c;
}

// The metafile bytes of a picture group.
std::string GroupBytes(const std::string& group) {
  // Skips the three characters of the separator; the group must contain it for the start to mean
  // anything.
  const std::size_t start = group.find(" \r\n") + 3;
  std::string bytes;
  std::string digits;
  for (std::size_t i = start; i < group.size() && group[i] != '}'; ++i) {
    // Line breaks are dropped before pairs are formed, so only digits count towards a pair; "AB"
    // then becomes the byte 0xAB.
    if (group[i] == '\r' || group[i] == '\n') continue;
    digits += group[i];
    if (digits.size() == 2) {
      bytes += static_cast<char>(std::stoi(digits, nullptr, 16));
      digits.clear();
    }
  }
  return bytes;
}

std::vector<platform::DcRecord> Played(const std::string& group) {
  platform::RecordingDc dc;
  // EXPECT rather than ASSERT, since ASSERT returns without a value and does not compile in a
  // function that has to return one. After a failure the calls recorded so far are still handed
  // back.
  EXPECT_TRUE(platform::PlayWmf(GroupBytes(group), dc));
  return dc.Drawings();
}

std::string Head(const std::string& group) { return group.substr(0, group.find(" \r\n")); }

TEST(RtfPictGroup, HeadAndHexLines) {
  // 254 bytes make 508 hex digits, exactly two lines of 127 bytes, so the closing brace has to
  // follow the second line break with no empty line between.
  const std::string bytes(254, '\xAB');
  const std::string g = RtfPictGroup(bytes, 80, 4320, 2160);
  // The goal sizes are twips, 1440 to the inch, and picw and pich are hundredths of a millimetre:
  // 4320 * 2540 / 1440 = 7620, and 2160 gives 3810. The scale of 80 goes into the two scale words
  // alone and leaves the sizes as they are.
  EXPECT_EQ(Head(g), "{\\pict\\wmetafile8\\picscalex80\\picscaley80\\picw7620\\pich3810\\picwgoal4320\\pichgoal2160");
  std::string pairs;
  for (int i = 0; i < 127; ++i) pairs += "AB";
  EXPECT_EQ(g.substr(g.find(" \r\n") + 3), pairs + "\r\n" + pairs + "\r\n}");
}

TEST(RysunekToRtfPict, FitsTheDrawingIntoTheSquareKeepingTheAspect) {
  struct Case {
    TModelPoint p2;
    Point s1, s2;  // the line's ends in twips
  };
  // 200 x 100 fills 4320 x 2160; 200 x 40 gets the same picture, centred
  const Case cases[] = {{{200, 100}, {360, 1980}, {3960, 180}}, {{200, 40}, {360, 1440}, {3960, 720}}};
  // Both drawings are scaled by 18 twips a unit: 200 units take 3600 of the 4320 and leave 360 on
  // either side. The heights 100 and 40 become 1800 and 720, both centred on y = 1080. The y axis
  // is turned over, so the lower end in the model gets the larger y.
  for (const Case& c : cases) {
    TRysunek r;
    // These differ from the settings the picture is drawn with, so the checks after the call can
    // tell what is left behind: ShowTexts is false again, while LineScale stays at 1.
    r.LineScale = 3;
    r.ShowTexts = false;
    r.Add(TPioro::Create(1, 0, kPenSolid, kPenModeCopy));
    r.Add(TLinia::Create({0, 0}, c.p2));
    r.Add(TNapis::Create({100, 0}, "x", 0, 10, true, 0, 0, 0, 0));
    const std::string g = RysunekToRtfPict(StubContext(), &r, 4320, 4320);
    EXPECT_EQ(Head(g), "{\\pict\\wmetafile8\\picscalex100\\picscaley100\\picw7620\\pich3810\\picwgoal4320\\pichgoal2160");
    EXPECT_EQ(r.LineScale, 1);
    EXPECT_FALSE(r.ShowTexts);
    const platform::WmfInfo info = platform::ReadWmfInfo(GroupBytes(g));
    // With the window as large as the goal size, the logical units are twips and the points
    // compare directly with the case.
    EXPECT_EQ(info.WindowExt, (platform::Size{4320, 2160}));
    const auto d = Played(g);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].points, (platform::PointList{c.s1, c.s2}));
    // Pen width and text height grow by 12, not by the 18 of the geometry: width 1 becomes 12 here
    // and text height 10 becomes 120.
    EXPECT_EQ(d[0].state.pen.width, 12);
    EXPECT_EQ(d[1].call, DcCall::TextOut);  // shown although hidden on screen
    EXPECT_EQ(d[1].state.font.height, 120);
  }
  EXPECT_EQ(RysunekToRtfPict(StubContext(), nullptr, 4320, 4320), "");
}

TEST(RysunekToRtfPict, PolishTextsReadBackAsTheyWereWritten) {
  TRysunek r;
  r.Add(TLinia::Create({0, 0}, {200, 100}));
  r.Add(TNapis::Create({100, 50}, "2x płytka łóżĄĘ", 0, 10, true, 0, 0, 0, 0));
  const auto d = Played(RysunekToRtfPict(StubContext(), &r, 4320, 4320));
  ASSERT_EQ(d.size(), 2u);
  ASSERT_EQ(d[1].call, DcCall::TextOut);
  // The record's own font is passed along with its text, so the selected font and the written
  // bytes have to agree for the letters to come back.
  EXPECT_EQ(platform::FontText(d[1].state.font, d[1].text), "2x płytka łóżĄĘ");
}

TEST(RysunekToRtfPict, RingIsFilledWithTheBrushAndNoOutline) {
  TRysunek r;
  r.Add(TPioro::Create(1, 0, kPenSolid, kPenModeCopy));
  r.Add(TPedzel::Create(framecalc::kernel::clNavy, kBrushSolid));
  // The outer radius is 10 and the inner 5. The line added next runs along the full diameter, so
  // its played ends give the ring's centre and outer radius in picture units.
  r.Add(TPierscien::Create({0, 0}, 10, 5));
  r.Add(TLinia::Create({-10, 0}, {10, 0}));
  const auto d = Played(RysunekToRtfPict(StubContext(), &r, 4320, 4320));
  ASSERT_GE(d.size(), 2u);
  platform::Region ring;
  // The number of polygons is left open: their union is what gets tested, so the ring may arrive
  // as one shape with a hole or as several pieces.
  for (std::size_t i = 0; i + 1 < d.size(); ++i) {
    ASSERT_TRUE(d[i].call == DcCall::Polygon || d[i].call == DcCall::PolyPolygon) << i;
    EXPECT_EQ(d[i].state.pen.style, platform::PenStyle::Null);
    EXPECT_EQ(d[i].state.brush, platform::Brush::Solid(platform::RGB(0, 0, 0x80)));
    // The fill mode can decide whether an inner contour leaves a hole, so each region is built
    // with the mode recorded for its call.
    const platform::PolyFillMode mode = d[i].state.polyFillMode;
    ring = ring.Union(d[i].call == DcCall::Polygon ? platform::Region::FromPolygon(d[i].points, mode)
                                                   : platform::Region::FromPolyPolygon(d[i].rings, mode));
  }
  // the line across the ring has the drawing's pen again
  EXPECT_EQ(d.back().call, DcCall::Polyline);
  EXPECT_EQ(d.back().state.pen, platform::Pen::Solid(12, platform::kBlack));
  const platform::Point left = d.back().points[0];
  const std::int32_t outer = (d.back().points[1].x - left.x) / 2;
  const platform::Point centre{left.x + outer, left.y};
  EXPECT_FALSE(ring.Contains(centre));
  // The 20 units keep the probe points clear of the edges, where a polygon only approximates the
  // circle. The points at 3/4 of the radius lie midway between the inner edge at 1/2 and the outer
  // edge.
  EXPECT_FALSE(ring.Contains({centre.x + outer / 2 - 20, centre.y}));  // the hole
  EXPECT_TRUE(ring.Contains({centre.x + outer * 3 / 4, centre.y}));
  EXPECT_TRUE(ring.Contains({centre.x, centre.y - outer * 3 / 4}));
  EXPECT_FALSE(ring.Contains({centre.x + outer + 20, centre.y}));
}

TEST(RtfFormula, RootWritesTheDegreeOnlyAboveTwo) {
  for (const int degree : {2, 3}) {
    // The widths add up to 1000 twips, which is 1763.9 hundredths of a millimetre and is rounded
    // to 1764; the height of 400 gives 705.6, rounded to 706.
    const std::string g = RtfFormulaRoot(StubContext(), "a=", "b×c", " m", static_cast<std::uint8_t>(degree));
    // prefix 200, radical 200, radicand "bxcw" 400, suffix 200
    EXPECT_EQ(Head(g), "{\\pict\\wmetafile8\\picscalex100\\picscaley100\\picw1764\\pich706\\picwgoal1000\\pichgoal400");
    const auto d = Played(g);
    std::vector<std::string> texts;
    for (const auto& r : d) {
      if (r.call == DcCall::TextOut) texts.push_back(r.text + "@" + std::to_string(r.points[0].x) + "," +
                                                      std::to_string(r.points[0].y));
    }
    if (degree == 2) {
      EXPECT_EQ(texts, (std::vector<std::string>{"a=@0,330", "b×c@400,330", " m@800,330"}));
    } else {
      EXPECT_EQ(texts, (std::vector<std::string>{"a=@0,330", "3@200,230", "b×c@400,330", " m@800,330"}));
    }
    std::vector<Point> ends;
    for (const auto& r : d) {
      if (r.call == DcCall::LineTo) ends.push_back(r.points[1]);
    }
    // The last two ends are the overbar from 400 to 800 and the short stroke down from it. The
    // letters stop at 700; the extra 100 is the room of the added "w". The lines are the same for
    // both degrees.
    EXPECT_EQ(ends, (std::vector<Point>{{250, 230}, {350, 330}, {400, 70}, {800, 70}, {800, 130}}));
    EXPECT_EQ(d.front().state.font.face, "Times New Roman");
    // A negative font height asks for the character height instead of the cell height.
    EXPECT_EQ(d.front().state.font.height, -200);
    EXPECT_EQ(d.front().state.font.charSet, platform::kAnsiCharset);
    EXPECT_EQ(d.front().state.textAlign, platform::kTaBottom);
    EXPECT_EQ(d.front().state.bkMode, platform::BkMode::Transparent);
  }
}

std::vector<std::pair<Point, Point>> LinesOf(const std::vector<platform::DcRecord>& d) {
  std::vector<std::pair<Point, Point>> lines;
  for (const auto& r : d) {
    if (r.call == DcCall::LineTo) lines.emplace_back(r.points[0], r.points[1]);
  }
  return lines;
}

// A backslash at the start of a part opens a root and one at its end closes it. The expected
// widths count the backslashes as characters and add one more: "\ab\" gives 400 + 100 = 500 and
// "\ab" gives 300 + 100 = 400.
TEST(RtfFormula, FractionBackslashesOpenAndCloseRoots) {
  using Lines = std::vector<std::pair<Point, Point>>;
  const Lines radical{{{0, 200}, {50, 200}}, {{50, 200}, {100, 300}}, {{100, 300}, {150, 80}}};
  // closed root: the overbar ends B div 3 past the letters (they end at 300)
  Lines closed = radical;
  // B is the character width of 100, so the letters run from 100 to 300 and the overbar ends at
  // 300 + 33 = 333. The last pair is the fraction bar, as wide as the picture.
  closed.insert(closed.end(), {{{150, 80}, {333, 80}}, {{333, 80}, {333, 140}}, {{0, 320}, {500, 320}}});
  // open root: the overbar starts B past the letters' start and runs over "abw"
  Lines open = radical;
  open.insert(open.end(), {{{200, 80}, {500, 80}}, {{500, 80}, {433, 140}}, {{0, 320}, {400, 320}}});
  struct Case {
    const char* numerator;
    Lines lines;
    std::int32_t width;
  };
  const Case cases[] = {{"\\ab\\", closed, 500}, {"\\ab", open, 400}};
  for (const Case& c : cases) {
    const std::string g = RtfFormulaFraction(StubContext(), "", c.numerator, "c", "");
    const auto d = Played(g);
    EXPECT_EQ(LinesOf(d), c.lines) << c.numerator;
    EXPECT_NE(g.find("\\picwgoal" + std::to_string(c.width) + "\\pichgoal640"), std::string::npos) << c.numerator;
    EXPECT_NE(g.find("\\pich1129"), std::string::npos);
  }
  // prefix and suffix stand on the line under the bar; the shorter part is centred
  const auto d = Played(RtfFormulaFraction(StubContext(), "k=", "a", "bcd", "!"));
  std::vector<Point> at;
  for (const auto& r : d) {
    if (r.call == DcCall::TextOut) at.push_back(r.points[0]);
  }
  // The fraction is as wide as "bcd" plus one character, from 200 to 600, where the suffix starts.
  // "a" is moved in by (300 - 100) / 2 and so stands at 300.
  EXPECT_EQ(at, (std::vector<Point>{{0, 420}, {300, 300}, {200, 580}, {600, 420}}));
}

TEST(RtfFormula, RootOverAFractionIsCentred) {
  const std::string g = RtfFormulaRootFraction(StubContext(), "x", "ab", "c", "y", 3);
  EXPECT_NE(g.find("\\picwgoal800\\pichgoal700"), std::string::npos);
  const auto d = Played(g);
  std::vector<std::string> texts;
  for (const auto& r : d) {
    if (r.call == DcCall::TextOut) {
      texts.push_back(r.text + "@" + std::to_string(r.points[0].x) + "," + std::to_string(r.points[0].y));
      EXPECT_EQ(r.state.textAlign, platform::kTaBottom | platform::kTaCenter);
    }
  }
  // With centre alignment each x is the middle of its text: "x" at 350 covers 300 to 400 and "ab"
  // at 550 covers 450 to 650.
  EXPECT_EQ(texts, (std::vector<std::string>{"3@150,250", "x@350,450", "ab@550,330", "c@550,610", "y@750,450"}));
  const auto lines = LinesOf(d);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], (std::pair<Point, Point>{{400, 350}, {700, 350}}));
  // The overbar spans 300 to 800, so the prefix and the suffix stand under the root as well.
  EXPECT_EQ(lines[4], (std::pair<Point, Point>{{300, 90}, {800, 90}}));
}

// Without groups only the mark goes and the space after it stays; with groups the enclosing group
// goes too, along with the groups nested in it.
TEST(RemoveRtfHighlight, MarksOrWholeGroups) {
  struct Case {
    const char* in;
    bool groups;
    const char* out;
  };
  const Case cases[] = {
      {"a{\\highlight16 x}b", false, "a{ x}b"},
      {"a{\\highlight16 x}b", true, "ab"},
      {"{\\b a}{\\highlight16 {\\i x} y}{\\highlight16 z}.", true, "{\\b a}."},
      // a highlighted paragraph closing its group leaves no empty paragraph
      {"{\\par {\\highlight16 x}}", true, "{ }"},
      // a group opening right after the mark is the one removed; the braces
      // around it stay paired
      {"{\\highlight16{\\b x}} y", true, "{} y"},
      // a mark outside a closed group is left alone
      {"\\highlight16 x", true, "\\highlight16 x"},
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    RemoveRtfHighlight(s, c.groups);
    EXPECT_EQ(s, c.out) << c.in;
  }
}

}  // namespace
}  // namespace designmodule

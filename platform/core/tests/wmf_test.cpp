#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/recording_dc.h"
#include "platform/core/wmf_player.h"
#include "platform/core/wmf_writer.h"
#include "platform/testing/test_paths.h"

namespace platform {
namespace {

// Draws the same calls on any device: every record kind the writer knows.
void DrawEveryWmfRecord(Dc& dc) {
  dc.SelectPen(Pen::Solid(3, RGB(200, 10, 20)));
  dc.SelectBrush(Brush::Hatched(HatchStyle::Cross, RGB(0, 0, 255)));
  Font f;
  f.face = "Arial";
  f.height = -120;
  f.weight = kFwBold;
  f.escapement = 900;
  f.italic = true;
  f.charSet = kEastEuropeCharset;
  dc.SelectFont(f);
  dc.SetTextColor(RGB(1, 2, 3));
  dc.SetBkColor(RGB(250, 251, 252));
  dc.SetBkMode(BkMode::Transparent);
  dc.SetTextAlign(kTaCenter | kTaTop);
  dc.SetRasterOp(RasterOp::XorPen);
  dc.SetPolyFillMode(PolyFillMode::Winding);
  dc.MoveTo({10, 20});
  dc.LineTo({-30, 400});
  dc.LineTo({500, 400});
  const PointList tri{{0, 0}, {100, 0}, {50, 80}};
  dc.Polyline(tri);
  dc.Polygon(tri);
  dc.PolyPolygon(std::vector<PointList>{tri, {{10, 10}, {20, 10}, {20, 20}, {10, 20}}});
  dc.SaveDC();
  dc.SelectPen(Pen::Null());
  dc.SelectBrush(Brush::Solid(kWhite));
  dc.Rectangle({0, 0, 50, 60});
  dc.RestoreDC();
  dc.Ellipse({-5, -5, 5, 5});
  dc.Arc({0, 0, 100, 100}, {100, 50}, {50, 0});
  dc.Chord({0, 0, 100, 100}, {100, 50}, {50, 0});
  dc.Pie({0, 0, 100, 100}, {100, 50}, {50, 0});
  dc.TextOut({7, 8}, "Zażółć γ");  // γ has no cp1250 byte
  dc.TextOut({7, 8}, "odd");
  dc.SelectPen(Pen::Solid(3, RGB(200, 10, 20)));  // a value met before: selected again
}

TEST(Wmf, ReplayingGivesTheSameRecordingAsDrawingDirectly) {
  RecordingDc direct;
  DrawEveryWmfRecord(direct);

  WmfWriter writer;
  writer.SetWindowExt(9071, 13606);
  writer.SetWindowOrg(0, 0);
  DrawEveryWmfRecord(writer);
  RecordingDc replayed;
  ASSERT_TRUE(PlayWmf(writer.Bytes(), replayed));

  auto expected = direct.Lines();
  // Text outside cp1250 comes back as '?'.
  for (auto& line : expected) {
    const auto at = line.find("γ");
    if (at != std::string::npos) line.replace(at, std::string("γ").size(), "?");
  }
  EXPECT_EQ(replayed.Lines(), expected);
}

// Under 0.1 mm units (y upwards) the file holds y negated, so readers show
// the picture upright, and our player gives the caller's drawing back; a
// stretched picture keeps the caller's coordinates.
TEST(Wmf, MappingModesKeepThePictureUpright) {
  RecordingDc direct;
  DrawEveryWmfRecord(direct);
  auto expected = direct.Lines();
  for (auto& line : expected) {
    const auto at = line.find("γ");
    if (at != std::string::npos) line.replace(at, std::string("γ").size(), "?");
  }
  for (const auto& [mode, sign] : {std::pair{WmfMapMode::LoMetric, -1}, std::pair{WmfMapMode::Anisotropic, 1}}) {
    WmfWriter writer;
    writer.SetMapMode(mode);
    writer.SetWindowExt(2970, 2100);
    DrawEveryWmfRecord(writer);
    const std::string bytes = writer.Bytes();
    EXPECT_EQ(ReadWmfInfo(bytes).MapMode, static_cast<std::uint16_t>(mode));
    // The first move to (10, 20) as written: y first.
    const std::string moveTo{'\x05', '\0', '\0', '\0', '\x14', '\x02'};
    const auto at = bytes.find(moveTo);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at + 6]) | (static_cast<unsigned char>(bytes[at + 7]) << 8)),
              sign * 20);
    RecordingDc replayed;
    ASSERT_TRUE(PlayWmf(bytes, replayed));
    EXPECT_EQ(replayed.Lines(), expected);
  }
  // A clip comes back as it was set.
  WmfWriter writer;
  writer.SetMapMode(WmfMapMode::LoMetric);
  writer.SetClipRect({0, 10, 100, 200});
  writer.Rectangle({5, 20, 50, 60});
  RecordingDc replayed;
  ASSERT_TRUE(PlayWmf(writer.Bytes(), replayed));
  const auto drawings = replayed.Drawings();
  ASSERT_EQ(drawings.size(), 1u);
  EXPECT_EQ(drawings[0].rect, (Rect{5, 20, 50, 60}));
  EXPECT_EQ(drawings[0].state.clip, (Rect{0, 10, 100, 200}));
}

TEST(Wmf, HeaderCountsWordsObjectsAndTheLargestRecord) {
  WmfWriter writer;
  writer.SetWindowExt(100, 200);
  writer.SelectPen(Pen::Solid(1, kBlack));
  writer.SelectPen(Pen::Solid(2, kBlack));
  writer.SelectPen(Pen::Solid(1, kBlack));
  const std::string b = writer.Bytes();
  auto word = [&](std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
  };
  EXPECT_EQ(word(0), 1u);
  EXPECT_EQ(word(2), 9u);
  EXPECT_EQ(word(4), 0x300u);
  EXPECT_EQ(word(6) | (word(8) << 16), b.size() / 2);
  EXPECT_EQ(word(10), 2u);                    // two distinct pens
  EXPECT_EQ(word(12) | (word(14) << 16), 8u);  // a pen record: 3 + 5 words
  // Window extent: y before x.
  EXPECT_EQ(word(18 + 4), 0x020Cu);
  EXPECT_EQ(word(18 + 6), 200u);
  EXPECT_EQ(word(18 + 8), 100u);
  // Ends with the end record.
  EXPECT_EQ(b.substr(b.size() - 6), std::string("\x03\0\0\0\0\0", 6));

  const WmfInfo info = ReadWmfInfo(b);
  EXPECT_TRUE(info.Valid);
  EXPECT_FALSE(info.Placeable);
  EXPECT_EQ(info.WindowExt, (Size{100, 200}));
}

// The writer's text is code-page-1250 bytes; a font that takes the text as
// it stands must say so in its record, or another reader takes the bytes as
// Windows-1252 ("Gwoździe" comes out "GwoŸdzie").
TEST(Wmf, FontRecordsNameTheCharacterSetTheTextIsWrittenIn) {
  struct Case {
    const char* face;
    std::uint8_t set;
    unsigned written;
  };
  const Case cases[] = {
      {"ARIAL", kDefaultCharset, kEastEuropeCharset},
      {"ARIAL CE", kEastEuropeCharset, kEastEuropeCharset},
      {"Arial", kAnsiCharset, kAnsiCharset},  // its bytes mean Windows-1252 on purpose
      {"Symbol", kDefaultCharset, kDefaultCharset},
      {"Arial", kSymbolCharset, kSymbolCharset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.set));
    WmfWriter writer;
    Font f;
    f.face = c.face;
    f.height = -12;
    f.charSet = c.set;
    writer.SelectFont(f);
    writer.TextOut({0, 0}, "ąćęłńóśźż");
    const std::string b = writer.Bytes();
    auto word = [&](std::size_t at) {
      return static_cast<unsigned>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
    };
    unsigned charSet = 999;
    std::string text;
    for (std::size_t at = 18; at + 6 <= b.size();) {
      const std::size_t words = word(at) | (word(at + 2) << 16);
      if (words < 3) break;
      if (word(at + 4) == 0x02FB) charSet = static_cast<unsigned char>(b[at + 6 + 2 * 6 + 1]);
      if (word(at + 4) == 0x0521) text = b.substr(at + 8, word(at + 6));
      at += 2 * words;
    }
    EXPECT_EQ(charSet, c.written);
    if (c.set != kSymbolCharset && std::string(c.face) != "Symbol") {
      EXPECT_EQ(text, "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF");  // the letters in code page 1250
    }
  }
}

TEST(Wmf, PlaceableHeaderCarriesBoxUnitsAndChecksum) {
  WmfWriter writer;
  writer.SetWindowExt(1440, 720);
  const std::string b = writer.PlaceableBytes({0, 0, 1440, 720}, 1440);
  ASSERT_GE(b.size(), 22u);
  unsigned checksum = 0;
  for (std::size_t i = 0; i < 20; i += 2)
    checksum ^= static_cast<unsigned>(static_cast<unsigned char>(b[i]) | (static_cast<unsigned char>(b[i + 1]) << 8));
  EXPECT_EQ(checksum, static_cast<unsigned>(static_cast<unsigned char>(b[20]) | (static_cast<unsigned char>(b[21]) << 8)));
  const WmfInfo info = ReadWmfInfo(b);
  EXPECT_TRUE(info.Placeable);
  EXPECT_EQ(info.Bounds, (Rect{0, 0, 1440, 720}));
  EXPECT_EQ(info.UnitsPerInch, 1440);
  RecordingDc dc;
  EXPECT_TRUE(PlayWmf(b, dc));
}

TEST(Wmf, CoordinatesBeyondSixteenBitsAreCutAndJunkIsRefused) {
  WmfWriter writer;
  writer.MoveTo({0, 0});
  writer.LineTo({40000, -40000});
  RecordingDc dc;
  ASSERT_TRUE(PlayWmf(writer.Bytes(), dc));
  EXPECT_EQ(dc.Records().back().points.back(), (Point{32767, -32767}));

  EXPECT_FALSE(PlayWmf("not a metafile at all", dc));
  EXPECT_FALSE(ReadWmfInfo("").Valid);
  // A record claiming more words than the file has ends the replay.
  std::string cut = writer.Bytes();
  cut.resize(cut.size() - 10);
  RecordingDc partial;
  EXPECT_TRUE(PlayWmf(cut, partial));
}

TEST(Wmf, EllipticClipIsWrittenAsItsBoundingRectangle) {
  WmfWriter writer;
  writer.SetClipEllipse({0, 0, 40, 30});
  writer.MoveTo({0, 0});
  writer.LineTo({50, 50});
  RecordingDc replayed;
  ASSERT_TRUE(PlayWmf(writer.Bytes(), replayed));
  const std::vector<std::string> lines = replayed.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find(" clip(0,0,40,30)"), std::string::npos) << lines.back();
}

std::string ReadWmfFixture(const std::string& name) {
  std::ifstream in(testing::TestDataDir() + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Fuzz input: a PolyPolygon of 200 rings that each promise 65535 points and
// a Polygon that promises 65535, in records holding four and two. Such
// records are skipped whole, and the sound records after them still play.
TEST(Wmf, PointCountsBeyondTheRecordAreSkipped) {
  const std::string bytes = ReadWmfFixture("wmf_ring_counts_beyond_record.wmf");
  ASSERT_FALSE(bytes.empty());
  RecordingDc dc;
  ASSERT_TRUE(PlayWmf(bytes, dc));
  const std::vector<std::string> drawn = dc.Lines(true);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].rfind("LineTo (1,2)-(30,20)", 0), 0u) << drawn[0];

  // The same rings with the counts they hold do play.
  WmfWriter writer;
  writer.PolyPolygon(std::vector<PointList>{{{0, 0}, {10, 0}, {10, 10}}, {{1, 1}, {2, 2}, {1, 2}}});
  RecordingDc sound;
  ASSERT_TRUE(PlayWmf(writer.Bytes(), sound));
  ASSERT_EQ(sound.Drawings().size(), 1u);
  EXPECT_EQ(sound.Drawings()[0].rings.size(), 2u);
}

// Playing a metafile and writing it again gives the same file, also with
// clips set, changed, cleared and restored.
TEST(Wmf, PlayingAndWritingAgainIsAFixedPoint) {
  WmfWriter first;
  first.SetWindowExt(2000, 1000);
  first.SetClipRect({0, 0, 100, 100});
  first.Rectangle({10, 10, 50, 50});
  first.SetClipRect({20, 20, 80, 80});
  first.Ellipse({0, 0, 90, 90});
  first.SaveDC();
  first.ClearClip();
  first.Rectangle({0, 0, 5, 5});
  first.RestoreDC();
  first.Rectangle({1, 1, 6, 6});
  first.SetPolyFillMode(PolyFillMode::Winding);
  first.FillRegion(Region::FromEllipse({0, 0, 60, 40}).Difference(Region::FromEllipse({10, 10, 50, 30})),
                   Brush::Solid(RGB(9, 8, 7)));
  first.ClearClip();
  first.ClearClip();
  first.MoveTo({0, 0});
  first.LineTo({7, 7});

  std::string bytes = first.Bytes();
  for (int pass = 0; pass < 3; ++pass) {
    WmfWriter again;
    again.SetWindowExt(2000, 1000);
    ASSERT_TRUE(PlayWmf(bytes, again));
    EXPECT_EQ(again.Bytes(), bytes) << "pass " << pass;
    bytes = again.Bytes();
  }
  // And the clips still act as drawn.
  RecordingDc direct;
  RecordingDc replayed;
  direct.SetClipRect({0, 0, 100, 100});
  direct.Rectangle({10, 10, 50, 50});
  ASSERT_TRUE(PlayWmf(first.Bytes(), replayed));
  EXPECT_EQ(replayed.Drawings()[0].state.clip, direct.Drawings()[0].state.clip);
}

// The pixels that the polygons of a replayed region fill cover.
Region FilledByPolygons(const std::vector<DcRecord>& drawings) {
  Region filled;
  for (const DcRecord& r : drawings) {
    if (r.call == DcCall::Polygon) {
      filled = filled.Union(Region::FromPolygon(r.points, r.state.polyFillMode));
    } else if (r.call == DcCall::PolyPolygon) {
      filled = filled.Union(Region::FromPolyPolygon(r.rings, r.state.polyFillMode));
    }
  }
  return filled;
}

// Pixels where the two regions differ, and how many of those lie off the
// expected region's edge (all eight neighbours on the same side as the
// pixel).
struct PixelDifference {
  int differing = 0;
  int offEdge = 0;
};

PixelDifference ComparePixels(const Region& expected, const Region& got) {
  const Rect b = expected.Bounds();
  PixelDifference d;
  for (std::int32_t y = b.top - 2; y < b.bottom + 2; ++y) {
    for (std::int32_t x = b.left - 2; x < b.right + 2; ++x) {
      const bool in = expected.Contains({x, y});
      if (in == got.Contains({x, y})) continue;
      ++d.differing;
      bool edge = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) edge = edge || expected.Contains({x + dx, y + dy}) != in;
      }
      d.offEdge += edge ? 0 : 1;
    }
  }
  return d;
}

// Pixels in one region and not the other, counted row by row.
std::int64_t DifferingPixels(const Region& a, const Region& b) {
  const Rect box = a.Bounds();
  std::int64_t n = 0;
  for (std::int32_t y = box.top - 2; y < box.bottom + 2; ++y) {
    const std::vector<Region::Span> ra = a.Row(y);
    const std::vector<Region::Span> rb = b.Row(y);
    auto length = [](const std::vector<Region::Span>& runs) {
      std::int64_t sum = 0;
      for (const Region::Span& s : runs) sum += s.right - s.left;
      return sum;
    };
    std::int64_t common = 0;
    for (const Region::Span& s : ra) {
      for (const Region::Span& t : rb) common += std::max(0, std::min(s.right, t.right) - std::max(s.left, t.left));
    }
    n += length(ra) + length(rb) - 2 * common;
  }
  return n;
}

// A region fill becomes polygons of the region's outline, filled by the
// alternate rule with the brush given and no outline; the pen, brush and
// fill mode in force come back afterwards.
TEST(Wmf, RegionFillsArePolygonsOfTheOutline) {
  const PointList star{{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};  // a hole by the alternate rule only
  struct Case {
    const char* name;
    Region region;
    bool exact;  // straight edges only: every pixel as the region says
  };
  const Case cases[] = {
      {"tube", Region::FromEllipse({0, 0, 101, 81}).Difference(Region::FromEllipse({20, 15, 71, 60})), false},
      {"disc", Region::FromEllipse({-40, -40, 40, 40}), false},
      {"rectangle", Region::FromRect({3, 4, 50, 9}), true},
      {"two rectangles apart", Region::FromRect({0, 0, 10, 10}).Union(Region::FromRect({20, 5, 30, 15})), true},
      {"frame", Region::FromRect({0, 0, 40, 30}).Difference(Region::FromRect({10, 10, 30, 20})), true},
      {"corner to corner", Region::FromRect({0, 0, 10, 10}).Union(Region::FromRect({10, 10, 20, 20})), true},
      {"winding star", Region::FromPolygon(star, PolyFillMode::Winding), false},
      {"band cut by a disc",
       Region::FromRect({0, 40, 100, 60}).Difference(Region::FromEllipse({30, 30, 70, 70})), false},
  };
  const Brush brush = Brush::Hatched(HatchStyle::DiagCross, RGB(0, 128, 0));
  for (const Case& c : cases) {
    WmfWriter writer;
    writer.SelectPen(Pen::Solid(2, RGB(255, 0, 0)));
    writer.SelectBrush(Brush::Solid(RGB(0, 0, 255)));
    writer.SetPolyFillMode(PolyFillMode::Winding);
    writer.FillRegion(c.region, brush);
    writer.MoveTo({0, 0});
    writer.LineTo({1, 1});
    RecordingDc replayed;
    ASSERT_TRUE(PlayWmf(writer.Bytes(), replayed)) << c.name;
    const std::vector<DcRecord> d = replayed.Drawings();
    ASSERT_GE(d.size(), 2u) << c.name;
    for (std::size_t i = 0; i + 1 < d.size(); ++i) {
      EXPECT_TRUE(d[i].call == DcCall::Polygon || d[i].call == DcCall::PolyPolygon) << c.name;
      EXPECT_EQ(d[i].state.pen.style, PenStyle::Null) << c.name;
      EXPECT_EQ(d[i].state.brush, brush) << c.name;
      EXPECT_EQ(d[i].state.polyFillMode, PolyFillMode::Alternate) << c.name;
    }
    EXPECT_EQ(d.back().state.pen, Pen::Solid(2, RGB(255, 0, 0))) << c.name;
    EXPECT_EQ(d.back().state.brush, Brush::Solid(RGB(0, 0, 255))) << c.name;
    EXPECT_EQ(d.back().state.polyFillMode, PolyFillMode::Winding) << c.name;

    const PixelDifference diff = ComparePixels(c.region, FilledByPolygons(d));
    EXPECT_EQ(diff.offEdge, 0) << c.name;
    if (c.exact) {
      EXPECT_EQ(diff.differing, 0) << c.name;
    }
  }
}

TEST(Wmf, RegionFillsStaySmallAndSkipWhatShowsNothing) {
  // A tube 4000 twips across: a few hundred points, not a record a row.
  WmfWriter writer;
  const Region tube = Region::FromEllipse({0, 0, 4000, 4000}).Difference(Region::FromEllipse({400, 400, 3600, 3600}));
  writer.FillRegion(tube, Brush::Solid(kBlack));
  EXPECT_LT(writer.Bytes().size(), 2000u);
  RecordingDc replayed;
  ASSERT_TRUE(PlayWmf(writer.Bytes(), replayed));
  // a pixel here and there along the edges, which run some 22600 units
  EXPECT_LT(DifferingPixels(tube, FilledByPolygons(replayed.Drawings())), 11300);

  // Beyond the 16-bit plane the fill is cut to it, not wrapped.
  WmfWriter huge;
  huge.FillRegion(Region::FromRect({-100000, 5, 100000, 7}), Brush::Solid(kBlack));
  RecordingDc cut;
  ASSERT_TRUE(PlayWmf(huge.Bytes(), cut));
  ASSERT_EQ(cut.Drawings().size(), 1u);
  EXPECT_EQ(cut.Drawings()[0].points, (PointList{{-32767, 5}, {-32767, 7}, {32767, 7}, {32767, 5}}));

  const std::string empty = WmfWriter().Bytes();
  for (const auto& [region, brush] : {std::pair{tube, Brush::Null()},
                                      std::pair{Region::FromEllipse({5, 5, 5, 40}), Brush::Solid(kBlack)},
                                      std::pair{Region::FromRect({40000, 0, 50000, 10}), Brush::Solid(kBlack)}}) {
    WmfWriter nothing;
    nothing.FillRegion(region, brush);
    EXPECT_EQ(nothing.Bytes(), empty);
  }
}

}  // namespace
}  // namespace platform

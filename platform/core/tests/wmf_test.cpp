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

}  // namespace
}  // namespace platform

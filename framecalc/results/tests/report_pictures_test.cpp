/*
 * Tests the metafile pictures in the report: their RTF wrapping, the split into page tiles, and
 * what they draw. PicturesOf takes the pictures back out of the buffer as bytes, and PlayWmf
 * replays them into a RecordingDc. The replay is then compared with the same content drawn
 * directly under the same mapping. Section sketches go through a drawer held in shared state;
 * tests install their own to record the drawing or the mapping, and clear it afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/results/report_pictures.h"
#include "framecalc/results/testing/report_fixture.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section_drawing.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/process_state.h"
#include "platform/core/recording_dc.h"
#include "platform/core/wmf_player.h"

namespace framecalc::results {
namespace {

struct EmbeddedPicture {
  std::string head;  // from "{\pict" to the blank before CR LF
  std::string hex;   // as written, line ends included
  std::string bytes;
};

// The pictures of a report text, in order.
std::vector<EmbeddedPicture> PicturesOf(const std::string& rtf) {
  // Relies on the form RtfPictureGroup writes: a head up to the first CR LF, then hex digits up to
  // the first closing brace. Digits contain no brace and the picture has no inner groups, so that
  // brace ends the picture.
  std::vector<EmbeddedPicture> out;
  std::size_t at = 0;
  while ((at = rtf.find("{\\pict", at)) != std::string::npos) {
    EmbeddedPicture p;
    const std::size_t body = rtf.find("\r\n", at);
    const std::size_t end = rtf.find('}', body);
    p.head = rtf.substr(at, body - at);
    p.hex = rtf.substr(body + 2, end - body - 2);
    std::string digits;
    for (char c : p.hex) {
      // Line ends are dropped before pairing, so a pair of digits is never taken across a break.
      if (c != '\r' && c != '\n') digits += c;
    }
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
      p.bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
    out.push_back(p);
    at = end;
  }
  return out;
}

void InstallTestSketchDrawer() { SetSectionSketchDrawer(DrawSectionSketch); }

TEST(ReportPictureGroup, HeadHexLinesOf127BytesAndClosingBrace) {
  std::string bytes;
  // 300 bytes cover each byte value, zero included, and make lines of 127, 127 and 46 bytes. The
  // last two bytes wrap round to 2A and 2B.
  for (int i = 0; i < 300; ++i) bytes += static_cast<char>(i & 0xFF);
  const std::string group = RtfPictureGroup(bytes, 9071, 1440);
  const auto p = PicturesOf(group);
  ASSERT_EQ(p.size(), 1u);
  // picw and pich are the goal sizes turned from twips into hundredths of a millimetre: 9071 x
  // 2540 / 1440 = 16000, and 1440 twips make 2540.
  EXPECT_EQ(p[0].head,
            "{\\pict\\picscalex100\\picscaley100\\wmetafile8\\picw16000\\pich2540\\picwgoal9071\\pichgoal1440 ");
  EXPECT_EQ(p[0].bytes, bytes);
  // 127 bytes (254 digits) a line; the last line ends with the brace.
  const std::size_t body = group.find("\r\n") + 2;
  EXPECT_EQ(group.find("\r\n", body), body + 254);
  EXPECT_EQ(group.substr(body, 6), "000102");
  EXPECT_EQ(group.substr(group.size() - 5), "2A2B}");
  // Exactly 127 bytes: the line end comes before the brace.
  EXPECT_EQ(RtfPictureGroup(bytes.substr(0, 127), 1, 1).substr(RtfPictureGroup(bytes.substr(0, 127), 1, 1).size() - 3),
            "\r\n}");
}

TEST(ReportTiles, CountsAndTitles) {
  // 15000 does not fit a page of 10000, so two tiles of 7500 share the width evenly, with no
  // narrow rest at the end.
  const TileGrid two = ComputeTiles(15000, 3000, 10000, 8000);
  EXPECT_EQ(two.Across, 2);
  EXPECT_EQ(two.Down, 1);
  EXPECT_EQ(two.TileWidth, 7500);
  EXPECT_EQ(TileTitle("", 100, two, 0, 0), "Skala 1:100 x:1/2");
  EXPECT_EQ(TileTitle("", 100, two, 0, 1), "Skala 1:100 x:2/2");
  // Within 0.001 of a page is one page.
  EXPECT_EQ(ComputeTiles(10009, 3000, 10000, 8000).Across, 1);
  EXPECT_EQ(ComputeTiles(10011, 3000, 10000, 8000).Across, 2);
  const TileGrid one = ComputeTiles(5000, 5000, 10000, 8000);
  EXPECT_EQ(TileTitle("Schemat", 100, one, 0, 0), "Schemat  Skala 1:100");
  // 20000 / 8000 = 2,5 needs three tiles. Row 2, counted from 0, is shown as y:3/3, and no x part
  // appears because there is only one column.
  EXPECT_EQ(TileTitle("S", 50, ComputeTiles(5000, 20000, 10000, 8000), 2, 0), "S  Skala 1:50 y:3/3");
}

TEST(ReportModelPictures, FreeScaleBoxAndReplayEqualsTheDirectDrawing) {
  testing::BuildReportFixture();  // 6 m wide, 4 m high
  ASSERT_TRUE(testing::LoadReportTextsFor(0));
  ReportModelPicture(34, model::GroupLetterBit('A') | model::GroupLetterBit('B'), "Obciążenia");
  const auto pictures = PicturesOf(Report().Buffer);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_NE(pictures[0].head.find("\\picwgoal9071\\pichgoal"), std::string::npos);
  const platform::WmfInfo info = platform::ReadWmfInfo(pictures[0].bytes);
  ASSERT_TRUE(info.Valid);
  // 9071 twips are 16 cm and 13606 are 24 cm. The wide fixture takes the full width and stays
  // below the height limit.
  EXPECT_EQ(info.WindowExt.cx, 9071);
  EXPECT_LT(info.WindowExt.cy, 13606);

  platform::RecordingDc replayed;
  ASSERT_TRUE(platform::PlayWmf(pictures[0].bytes, replayed));

  // The same content drawn directly with the mapping the picture used.
  const ModelBox box = ModelBounds(0.15);
  const double ww = box.Right - box.Left, wh = box.Top - box.Bottom;
  // The smaller of the two scales is used in both directions, so the whole box fits without
  // distortion.
  const double k = std::min(info.WindowExt.cx / ww, info.WindowExt.cy / wh);
  geometry::DrawingContext ctx;
  ctx.Mapping = {box.Left, k, box.Top, k, 11};
  ctx.PrintMode = true;
  ctx.VisibleRect = {0, 0, info.WindowExt.cx, info.WindowExt.cy};
  platform::RecordingDc direct;
  DrawReportPictureContent(ctx, &direct, ReportReferenceDevice(), 34,
                           model::GroupLetterBit('A') | model::GroupLetterBit('B'));
  // Two empty recordings would also be equal, so the direct drawing must first prove to have
  // content.
  ASSERT_GT(direct.Drawings().size(), 10u);
  EXPECT_EQ(replayed.Lines(true), direct.Lines(true));
}

TEST(ReportModelPictures, SquareStructureFillsTheBoxHeight) {
  testing::ResetReportFixtureState();
  model::testing::FrameNode(0, 0);
  model::testing::FrameNode(5, 5);
  model::testing::FrameBar(1, 2, 0);
  ReportModelPicture(2, 0, "");
  const auto pictures = PicturesOf(Report().Buffer);
  ASSERT_EQ(pictures.size(), 1u);
  // Equal extents give a square picture of 24 cm a side, unlike the 6 by 4 m fixture, which is 16
  // cm wide.
  EXPECT_NE(pictures[0].head.find("\\picwgoal13606\\pichgoal13606"), std::string::npos);
}

TEST(ReportModelPictures, FixedScaleTilesAWideStructure) {
  testing::ResetReportFixtureState();
  model::testing::FrameNode(0, 0);
  model::testing::FrameNode(30, 0);
  model::testing::FrameNode(30, 1);
  model::testing::FrameBar(1, 2, 0);
  model::testing::FrameBar(2, 3, 0);
  PrintChoices().FixedScale = true;
  PrintChoices().ScaleN = 100;  // 30 m at 1:100 is 30 cm: two pages of 18 cm
  ReportModelPicture(2, 0, "Schemat");
  const std::string& rtf = Report().Buffer;
  EXPECT_NE(rtf.find("Schemat  Skala 1:100 x:1/2"), std::string::npos);
  EXPECT_NE(rtf.find("Schemat  Skala 1:100 x:2/2"), std::string::npos);
  // 30 / 18 rounds up to two tiles; the height of 1 m needs one page only, so the titles carry no
  // y part.
  EXPECT_EQ(PicturesOf(rtf).size(), 2u);
}

TEST(ReportSectionPictures, SketchReplaysIntoTheDirectDrawing) {
  testing::BuildReportFixture();
  ASSERT_TRUE(testing::LoadReportTextsFor(0));
  // The drawer draws each sketch a second time, with the same mapping, on a
  // recording device.
  platform::RecordingDc direct;
  SetSectionSketchDrawer([&](sections::TPrzekroj& a, sections::TPrzekroj* b, int flags, platform::Dc& dc) {
    // The sketch takes its mapping from shared state, so the second drawing made inside the same
    // call lands on the same coordinates.
    for (platform::Dc* device : {&dc, static_cast<platform::Dc*>(&direct)}) DrawSectionSketch(a, b, flags, *device);
  });
  ReportSectionPicture(2060, 1, 2, 5, "");
  // Cleared before the assertions: a failed ASSERT leaves the test at once, and the drawer would
  // keep a reference to the dead local.
  SetSectionSketchDrawer({});
  const auto pictures = PicturesOf(Report().Buffer);
  ASSERT_EQ(pictures.size(), 1u);
  platform::RecordingDc replayed;
  ASSERT_TRUE(platform::PlayWmf(pictures[0].bytes, replayed));
  ASSERT_GT(direct.Drawings().size(), 4u);
  EXPECT_EQ(replayed.Lines(true), direct.Lines(true));
}

TEST(ReportSectionPictures, SketchSizesScaleLineAndSharedScale) {
  testing::BuildReportFixture();
  ASSERT_TRUE(testing::LoadReportTextsFor(0));
  InstallTestSketchDrawer();
  ReportSectionPicture(2060, 1, 1, 5, "");
  ReportSectionPicture(2052, 1, 1, 5, "");
  const auto pictures = PicturesOf(Report().Buffer);
  ASSERT_EQ(pictures.size(), 2u);
  // The two flag values differ only in bit 3. With it the picture is 8000 twips square; without it
  // 682 and 517 twips are added outside.
  EXPECT_NE(pictures[0].head.find("\\picwgoal8000\\pichgoal8000"), std::string::npos);
  EXPECT_NE(pictures[1].head.find("\\picwgoal8682\\pichgoal8517"), std::string::npos);
  EXPECT_NE(Report().Buffer.find("Skala rysunku 1:5\r\n"), std::string::npos);
  platform::RecordingDc replayed;
  ASSERT_TRUE(platform::PlayWmf(pictures[0].bytes, replayed));
  EXPECT_FALSE(replayed.Drawings().empty());
  SetSectionSketchDrawer({});

  // The 300 mm plate fits at 1:5 (1:2 leaves 7295 twips, 257 mm); the scale
  // is the same whichever sections are chosen with it.
  PrintChoices().SectionSelected.fill(0);
  PrintChoices().SectionSelected[1] = 1;
  PrintChoices().SectionSelected[2] = 1;
  // At 1:2 the 300 mm plate would take 8504 twips, more than the 7295 available; at 1:5 it takes
  // 3402. Section 2 alone fits at 1:2.
  EXPECT_EQ(ChooseSectionScale(8000, 8000), 5);
  PrintChoices().SectionSelected[1] = 0;
  EXPECT_EQ(ChooseSectionScale(8000, 8000), 2);
}

// With dimension chains (bit 3) the picture's box reaches section A's
// chains: its right and lower limits are A's outline with the chains'
// room, whatever B's outline is; without them the box is both outlines.
TEST(ReportSectionPictures, ChainsSetTheBoxToSectionAsLimits) {
  testing::BuildReportFixture();
  ASSERT_TRUE(testing::LoadReportTextsFor(0));
  ASSERT_NE(sections::SectionTable().Get(2), nullptr);
  kernel::WorldMappingState seen;
  SetSectionSketchDrawer([&](sections::TPrzekroj&, sections::TPrzekroj*, int, platform::Dc&) {
    // This drawer draws nothing; it only notes the mapping in force when the picture calls it.
    seen = kernel::WorldMapping();
  });
  struct Box {
    // The limits start inverted, so the first point sets all four.
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    void Add(const sections::TPrzekroj& s) {
      for (const auto& p : s.Profiles) {
        sections::TOutline o;
        p->GetOutline(o);
        // The outline has to be placed before it is measured, or a profile's position in the
        // section would be ignored.
        p->PlaceOutline(o);
        for (int i = 3; i <= o.N; ++i) {
          minX = std::min(minX, o[i].x), maxX = std::max(maxX, o[i].x);
          minY = std::min(minY, o[i].y), maxY = std::max(maxY, o[i].y);
        }
      }
    }
  };
  Box a, both;
  a.Add(*sections::SectionTable().Get(1));
  both.Add(*sections::SectionTable().Get(1));
  both.Add(*sections::SectionTable().Get(2));
  const int scale = 5;
  // Twips on paper per millimetre of section: 1440 / 25,4 / 5 is about 11,34.
  const double k = 1440 / 25.4 / scale;
  for (const int flags : {2060, 2052}) {
    SCOPED_TRACE(flags);
    ReportSectionPicture(flags, 1, 2, scale, "");
    const bool chains = (flags & 8) != 0;
    // With chains the 682 and 517 twips are taken from inside the 8000, leaving 7318 by 7483 for
    // the drawing.
    const double w = chains ? 8000 - 682 : 8000, h = chains ? 8000 - 517 : 8000;
    // The room for the chains is 572 twips on paper, about 50,4 mm of section at 1:5. Only the
    // right and lower limits change; the left and upper ones come from both outlines in either
    // case.
    const double maxX = chains ? a.maxX + 52 * 11 / k : both.maxX;
    const double minY = chains ? a.minY - 52 * 11 / k : both.minY;
    // The origin is the left edge moved out by half of the unused width, so the box sits in the
    // middle. The next check does the same from the top edge.
    EXPECT_NEAR(seen.WorldOriginX, both.minX - (w / k - (maxX - both.minX)) / 2, 1e-9);
    EXPECT_NEAR(seen.WorldOriginY, both.maxY + (h / k - std::fabs(minY - both.maxY)) / 2, 1e-9);
  }
  SetSectionSketchDrawer({});
}

}  // namespace
}  // namespace framecalc::results

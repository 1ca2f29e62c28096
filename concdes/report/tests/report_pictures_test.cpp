// The picture groups, the frames the drawings are fitted into and the
// formula pictures, each read back through the metafile player.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "concdes/report/report_pictures.h"
#include "platform/core/recording_dc.h"
#include "platform/core/wmf_player.h"

namespace concdes::report {
namespace {

// The metafile bytes of a picture group, back from its hexadecimal.
std::string BytesOf(const std::string& picture) {
  const std::size_t start = picture.find(" \r\n") + 3;
  std::string bytes;
  for (std::size_t i = start; i + 1 < picture.size() && picture[i] != '}';) {
    if (picture[i] == '\r' || picture[i] == '\n') {
      ++i;
      continue;
    }
    bytes += static_cast<char>(std::stoi(picture.substr(i, 2), nullptr, 16));
    i += 2;
  }
  return bytes;
}

TEST(ReportPictures, PictureGroupHeadAndHexLines) {
  const std::string head = RtfPictureText(std::string(1, '\x0A'), 1440, 720);
  EXPECT_EQ(head, "{\\pict\\wmetafile8\\picscalex100\\picscaley100\\picw2540\\pich1270\\picwgoal1440\\pichgoal720 "
                  "\r\n0A}");
  struct Case {
    std::size_t bytes;
    std::string tail;
  };
  for (const Case& c : {Case{127, std::string(254, 'F') + "\r\n}"},
                        Case{128, std::string(254, 'F') + "\r\nFF}"}}) {
    const std::string group = RtfPictureText(std::string(c.bytes, '\xFF'), 1440, 720);
    const std::string body = group.substr(group.find(" \r\n") + 3);
    EXPECT_EQ(body, c.tail) << c.bytes;
  }
}

TEST(ReportPictures, SplitMantissaExponent) {
  struct Case {
    double x, mantissa;
    int exponent;
  };
  for (const Case& c : {Case{27500.0 * 1000, 2.75, 7}, Case{2e-4, 2, -4}, Case{-1.5e5, -1.5, 5}}) {
    double m = 0;
    int e = 0;
    SplitMantissaExponent(3, m, e, c.x);
    EXPECT_DOUBLE_EQ(m, c.mantissa) << c.x;
    EXPECT_EQ(e, c.exponent) << c.x;
  }
}

TEST(ReportPictures, ExtractTemplateTagLeavesTheTextBehindTheBlock) {
  std::string text = "head <*Strefa body A*>B tail";
  std::string body;
  ExtractTemplateTag(text, text.find("<*Strefa "), body);
  EXPECT_EQ(body, "body A");
  EXPECT_EQ(text, "head B tail");

  std::string open = "x <*Strefa no end";
  ExtractTemplateTag(open, open.find("<*Strefa "), body);
  EXPECT_EQ(open, "x no end");
  EXPECT_EQ(body, "");

  std::string none = "unchanged";
  ExtractTemplateTag(none, std::string::npos, body);
  EXPECT_EQ(none, "unchanged");
}

TEST(ReportPictures, SectionFittedIntoItsFrame) {
  // 300 × 500 mm in 3000 × 3000 twips: the height governs, 3000/800.
  const PictureMapping m = SectionPictureMapping(-150, 150, -250, 250, 3000, 3000, 1.6);
  EXPECT_DOUBLE_EQ(m.Scale, 3.75);
  // The section's top lies 0.2 × 500 mm below the picture's top edge.
  EXPECT_NEAR((m.OriginY - 250) * m.Scale, 375, 1e-9);
  // Across: 0.2 of the width, then half of what the 1.6 widths leave.
  const double left = (-150 - m.OriginX) * m.Scale;
  EXPECT_NEAR(left, 0.2 * 300 * 3.75 + (3000 - 1.6 * 300 * 3.75) / 2, 1e-9);
}

TEST(ReportPictures, MemberFrames) {
  // Horizontal, L 6 m, depth 0.5 m: Bw 7.8, Bh 2.3.
  const MemberFrame h = MemberPictureFrame(3, 0, 6, 1, 0, 0.5, 0.3);
  EXPECT_EQ(h.Width, 8640);
  EXPECT_EQ(h.Height, 2548);
  // Vertical: the roles swap.
  const MemberFrame v = MemberPictureFrame(0, 3, 6, 0, 1, 0.5, 0.3);
  EXPECT_EQ(v.Height, 8640);
  EXPECT_EQ(v.Width, 2548);
}

TEST(ReportPictures, FormulaPicturesPlayBack) {
  const FormulaContext context;
  const std::string empty;
  const std::string a = "12,5", b = "1 + 2,00";
  const std::string plain = FractionPicture(context, nullptr, a, b, nullptr);
  const std::string withEmpty = FractionPicture(context, &empty, a, b, &empty);
  EXPECT_EQ(PictureGoalWidth(plain), PictureGoalWidth(withEmpty));
  platform::Font main;
  main.face = "Times New Roman";
  main.height = -220;
  main.weight = 0;
  main.charSet = platform::kAnsiCharset;
  // As wide as the wider of its two texts.
  EXPECT_EQ(PictureGoalWidth(plain),
            std::max(context.Measure->Extent(main, a).cx, context.Measure->Extent(main, b).cx));
  for (const std::string& picture :
       {plain, withEmpty, RootPicture(context, &a, b, nullptr), MagnifierPicture(context, 1.25, 1200, -240),
        CriticalForcePicture(context, 5210.5, 1.8, 2.1e-4, 3.125e-3, 30000, 0.12, 4.2)}) {
    platform::RecordingDc dc(platform::ApproximateTextMeasure());
    EXPECT_TRUE(platform::PlayWmf(BytesOf(picture), dc));
    EXPECT_NE(picture.find("\\pichgoal"), std::string::npos);
  }
}

}  // namespace
}  // namespace concdes::report

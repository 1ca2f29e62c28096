// A check-page document of three pages assembled as the design dialog does
// it, with small fillers that use the template language and the pictures,
// read back through the RTF reader of the preview: the pictures play
// through our metafile player and no section marker or field is left.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <vector>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/sections/testing/plate_section.h"
#include "platform/qt/rtf_reader.h"
#include "steeldes/dialog/design_document.h"
#include "steeldes/report/formula_pictures.h"
#include "steeldes/report/page_template.h"

namespace steeldes::report {
namespace {

namespace fs = framecalc::sections;

// Each page block stands between two copies of its label, and the text outside the pairs is the
// frame of the document. Page 3 has two conditional sections, so that one can be kept and one
// dropped. The positioned paragraph around $Przek$ measures 2880 by 1440 twips, which is 2 by 1
// inches.
constexpr const char* kTemplate =
    "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\r\n"
    "\\pard Dokument\\par \r\n"
    "<0>\r\n\\par {\\b $0.2$}\\par \\pard\\pvpara\\absw2880\\absh1440 $Przek$\\par \\pard\r\n<0>\r\n"
    "<3>\r\n\\par (*Otw $W5.3$\\par *)<(*Brak none\\par *)<\r\n<3>\r\n"
    "<6>\r\n\\par N = $W39$\\par \r\n<6>\r\n"
    "<14>\r\n\\par never\r\n<14>\r\n"
    "}";

TEST(CheckDocument, ThreePagesWithPicturesReadBack) {
  framecalc::kernel::Parametry2D().IloscCyfr = 2;
  fs::SectionTable().Clear();
  const int n = fs::testing::AddSteelPlateSection(200, 100);
  ASSERT_GT(n, 0);
  fs::TPrzekroj& section = *fs::SectionTable().Get(n);
  CheckData d;
  // The reduced stress agrees with its parts: 100 squared plus 3 times 50 squared is 17500, whose
  // root is 132.29.
  d.Stress.SigmaAtRed = 100, d.Stress.TauAtRed = 50, d.Stress.SigmaRed = 132.29, d.Stress.FdRed = 215;

  const DocumentPageSource pages = [&](int page, DocumentPage& out) {
    out.Label = std::to_string(page);
    // The page number is copied because it is a parameter of the provider; the section and the
    // check data live as long as the test.
    out.Fill = [&, page](std::string& block) {
      std::vector<TemplateMarker> markers;
      std::vector<TemplateField> fields;
      SectionPictureMaker picture;
      if (page == 0) {
        // The name carries braces and the text of its own field, so it shows both that RTF
        // characters are escaped and that replaced text is not searched for fields again.
        fields.push_back({"$0.2$", [] { return DocumentUserText("P {200} $0.2$"); }});
        picture = [&](std::int32_t w, std::int32_t h) { return SectionPicture(section, w, h); };
      } else if (page == 3) {
        // True keeps a section and false drops it with its contents, which is why "none" must be
        // missing below.
        markers = {{"(*Otw ", true}, {"(*Brak ", false}};
        fields.push_back({"$W5.3$", [&] { return ReducedStressPicture(d); }});
      } else {
        fields.push_back({"$W39$", [] { return AxialConditionPicture(-100, 0.5, 400, 0.5); }});
      }
      FillPageText(block, markers, fields, picture);
    };
    // Page 14 is in the order but declined here, so its block, with the word "never", must vanish.
    return page != 14;
  };
  const std::string document = AssembleDocument(kTemplate, {0, 3, 6, 14}, pages);
  EXPECT_EQ(document.find("(*"), std::string::npos);
  EXPECT_EQ(document.find("never"), std::string::npos);

  QTextDocument read;
  ASSERT_TRUE(platform::ReadRtf(document, read));
  int images = 0;
  for (QTextBlock b = read.begin(); b != read.end(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().isImageFormat()) ++images;
    }
  }
  // One picture from each page kept: the section on page 0, the reduced stress on page 3 and the
  // axial condition on page 6.
  EXPECT_EQ(images, 3);
  const std::string text = read.toPlainText().toStdString();
  EXPECT_NE(text.find("P {200} $0.2$"), std::string::npos) << text;  // the user's name once, as written
  EXPECT_EQ(text.find("$Przek$"), std::string::npos);
  EXPECT_EQ(text.find("$W"), std::string::npos);
  EXPECT_EQ(text.find("none"), std::string::npos);
  EXPECT_LT(text.find("Dokument"), text.find("N ="));
}

}  // namespace
}  // namespace steeldes::report

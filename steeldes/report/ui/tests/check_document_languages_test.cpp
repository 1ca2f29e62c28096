// The whole check-page document of fixture members in the five languages:
// every page block filled by its page's filler from the shipped templates,
// no section marker or field left, and the preview's reader takes the
// document with its pictures.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <fstream>
#include <iterator>
#include <vector>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/sections/testing/plate_section.h"
#include "platform/qt/rtf_reader.h"
#include "platform/testing/test_paths.h"
#include "steeldes/dialog/design_document.h"
#include "steeldes/report/page_fillers.h"

namespace steeldes::report {
namespace {

namespace sec = framecalc::sections;

// Read in binary so that the template's bytes, line ends included, reach the assembler unchanged.
// A file that cannot be opened gives an empty string, which the test refuses by the template's
// name.
std::string Template(int language) {
  std::ifstream in(platform::testing::TestPath("SHEETS") + "/" + DocumentTemplateName(language), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Walks each block's fragments, because a picture in a QTextDocument is a piece of text whose
// character format is an image format.
int Pictures(const QTextDocument& d) {
  int n = 0;
  for (QTextBlock b = d.begin(); b != d.end(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) n += it.fragment().charFormat().isImageFormat() ? 1 : 0;
  return n;
}

// Set runs after the test has filled the common inputs, so a fixture may override them. It is a
// plain function pointer, so the lambdas in the table cannot capture anything.
struct Fixture {
  const char* Name;
  void (*Set)(PageFillInput&, MemberRecord&);
};

// A compressed, bent member with holes, shear both ways, limits chosen and
// a deflection; and the same member with nothing acting.
const Fixture kFixtures[] = {
    {"acting",
     [](PageFillInput& in, MemberRecord& r) {
       // The check data are part of the fill input; the reference writes straight into it.
       CheckData& d = in.Data;
       d.BendsX = d.BendsY = d.Compressed = 1;
       d.SectionClass = 4;
       d.N = -120, d.Mx = 30, d.My = 5, d.Vx = 10, d.Vy = 40, d.VRx = 300, d.VRy = 500;
       d.Fd = 215, d.X = 2;
       // The values go in by the order of the struct's members, here and in the brace lists below,
       // so a member added or moved there shifts what each number means.
       d.Stress = {0.9, 1, 150, -90, 60, 215, 20, 1, 1, 10, 30, 1, 1, 13, 13, 215, 160, 215, 150, 13, 2.5};
       d.Buckling.NRc = 1500, d.Buckling.Phi = 0.7, d.Buckling.Nx = 3000, d.Buckling.Ny = 900;
       d.Buckling.Nz = 1200, d.Buckling.Nyz = 800;
       d.Bending = {400, 80, 86, 17, 80, 15};
       d.ShearLimits = {20, 30};
       d.LtbValue = 250;
       d.Deflection = {4, 12, 3, 4, 3000, 5};
       r.DriftLimit = 2;
       r.BucklingLength1 = r.BucklingLength2 = 5;
       in.ActiveGroups = 0b110;
       in.MemberMinN = -150;
       in.GoverningPanel = WebPanelView{{}, 8, true};
       in.WorstPanel = WebPanelView{{}, 8, true};
     }},
    {"idle", [](PageFillInput&, MemberRecord&) {}},
};

TEST(CheckDocumentLanguages, EveryPageFilledInEveryLanguage) {
  // These digits and the section table are shared state outside the test, so both are set before a
  // page is filled.
  framecalc::kernel::Parametry2D().IloscCyfr = 2;
  sec::SectionTable().Clear();
  const int n = sec::testing::AddSteelPlateSection(300, 12);
  ASSERT_GT(n, 0);
  // Braces open and close groups in RTF, so a name written without escaping would upset the
  // document's structure.
  sec::SectionTable().Get(n)->Name = "Blacha {300}";
  std::vector<int> order(kCheckPageLabels.size());
  // Asks for each check page once, in the order of the label table.
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  for (const Fixture& f : kFixtures) {
    MemberRecord record;
    PageFillInput in;
    in.Record = &record;
    in.Section = sec::SectionTable().Get(n);
    in.Length = 5;
    in.Bar = 3;
    in.TaskName = "Hala $0.01$";
    f.Set(in, record);
    for (int language = 0; language < 5; ++language) {
      const std::string text = Template(language);
      ASSERT_FALSE(text.empty()) << DocumentTemplateName(language);
      const DocumentPageSource pages = [&](int page, DocumentPage& out) {
        const std::string_view label = kCheckPageLabels[static_cast<std::size_t>(page)];
        out.Label = std::string(label);
        // The label is captured by value because it is a local of the provider, which has returned
        // by the time a stored Fill may run; the input outlives the whole assembly and is taken by
        // reference.
        out.Fill = [&in, label](std::string& block) { CheckPageFiller(label)(block, in); };
        return true;
      };
      const std::string document = AssembleDocument(text, order, pages);
      const std::string where = std::string(f.Name) + " " + DocumentTemplateName(language);
      // The task's name holds a field: it is written once, as it stands.
      const std::size_t name = document.find("Hala $0.01$");
      EXPECT_NE(name, std::string::npos) << where;
      std::string rest = document;
      // The name is 11 characters long. Its own two dollar signs must not count as a field left
      // over, and since one occurrence is cut out, a second copy would fail the next check.
      if (name != std::string::npos) rest.erase(name, 11);
      EXPECT_EQ(rest.find('$'), std::string::npos) << where << ": " << rest.substr(rest.find('$') - 80, 160);
      for (const char* mark : {"(*", "*)", "*|*"})
        EXPECT_EQ(rest.find(mark), std::string::npos) << where << " " << mark;
      QTextDocument read;
      ASSERT_TRUE(platform::ReadRtf(document, read)) << where;
      // Holds for the idle member too, so the pages must keep their pictures even when nothing
      // acts.
      EXPECT_GT(Pictures(read), 5) << where;
      // The labels in angle brackets delimit page blocks in the template; one in the readable text
      // means that a delimiter was left behind.
      EXPECT_FALSE(read.toPlainText().contains("<14>")) << where;
      if (std::string(f.Name) == "acting") {  // the pages' start as the preview shows it, for a look
        const QString shots = QString::fromStdString(platform::testing::ScreenshotDir());
        QDir().mkpath(shots);
        // The text width equals the image width, so lines wrap inside it, and what lies below 2400
        // pixels is cut off. No expectation depends on the saved picture.
        read.setTextWidth(800);
        QImage image(800, 2400, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        read.drawContents(&painter, QRectF(0, 0, 800, 2400));
        // The painter must let go of the image before it is saved.
        painter.end();
        image.save(shots + QString("/st90_document_%1.png").arg(language));
      }
    }
  }
}

}  // namespace
}  // namespace steeldes::report

// Report texts as the print preview reads them: one with every formula
// picture and a section sketch, where each field becomes one image and the
// texts around them stay, and the dr81 templates with every joint block
// filled. The filled texts and a rendering go to build/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <fstream>
#include <iterator>

#include "designkernel/drawing_objects.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/section_table.h"
#include "platform/qt/rtf_reader.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/testing/test_paths.h"
#include "printview/printview_api.h"
#include "printview/ui/preview_window.h"
#include "timbdesold/checks/joints/dowel_joints.h"
#include "timbdesold/checks/joints/notch_joints.h"
#include "timbdesold/checks/joints/ring_joint.h"
#include "timbdesold/model/testing/timber_fixtures.h"
#include "timbdesold/report/check_pictures.h"
#include "timbdesold/report/formula_pictures.h"
#include "timbdesold/report/joint_report.h"
#include "timbdesold/report/report_text.h"

namespace timbdesold::report {
namespace {

namespace fs = framecalc::sections;

// Binary mode keeps the template's bytes as stored, line ends included. A file that cannot be
// opened gives an empty string, which the joint test catches with its check on empty().
std::string Template(const std::string& name) {
  std::ifstream in(platform::testing::TestPath("REPORT_SHEETS") + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the preview shows: the text the test puts here.
std::string& PreviewText() {
  // PreviewRender is a free function with no parameter for its source, so the text waits in this
  // static. ShowInPreview has to fill it before it opens the preview.
  static std::string text;
  return text;
}
void PreviewRender(std::uint16_t, std::uint8_t, std::int32_t, std::string& rtf) { rtf = PreviewText(); }

// Opens the text in the print preview and keeps a picture of it.
void ShowInPreview(const std::string& rtf, const QString& name) {
  PreviewText() = rtf;
  QWidget owner;
  Podglad(qApp, &owner, 1, 2, 0, 1, 0, &PreviewRender);
  printview::TPodglad* preview = printview::CurrentPreview();
  ASSERT_NE(preview, nullptr);
  preview->resize(900, 1000);
  // Handles the events pending from opening and resizing, so that the screenshot shows the window
  // at its new size.
  QApplication::processEvents();
  EXPECT_TRUE(platform::testing::SaveScreenshot(preview, name));
  // Closes the preview while its owner still exists; the owner is destroyed when this function
  // returns.
  ZamknijPodglad(qApp);
}

// Walks the blocks in document order and adds 1 for each fragment whose format is an image. Blocks
// inside tables are reached too, since next() runs through their cells like any other paragraph.
int PictureCount(const QTextDocument& document) {
  int pictures = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) pictures += it.fragment().charFormat().isImageFormat();
  }
  return pictures;
}

TEST(TimberReportPreview, EveryPictureReadsBack) {
  auto& timber = timbdesold::testing::AddTimber();
  const int n = timbdesold::testing::AddSection(0, timbdesold::testing::TimberProfile('B', 200, 100, timber));
  const PictureContext c = ReportPictureContext();
  struct Field {
    const char* name;
    std::string picture;
  };
  // The closing '$' belongs to the name and keeps "$W4$" from matching inside "$W43$". "$W19_" has
  // none, so its replacement runs up to the next '$' in the text. The arguments are sample
  // figures: the test counts the pictures and does not look at the values drawn in them.
  const Field fields[] = {
      {"$W43$", FractionToRtfPicture(c, std::nullopt, "12,5", "3,25", " ×10ł")},
      {"$W55$", RootToRtfPicture(c, "1,10× ", "12,5/3,0", "")},
      {"$Wpal$", NotchShearStressPicture(c, 12, 100, 150, 1.1, 0.8, 1.5)},
      {"$Wpap$", NotchShearLimitPicture(c, 50, 200, 150, 1.3)},
      {"$Wpbp$", NotchShearLimitGluedPicture(c, 50, 200, 150, 1.3)},
      {"$W4$", AxialBendingStressPicture(c, 50, 120, 3, 300, -4, 200, 9.5, 13)},
      {"$W6$", BendingStressPicture(c, 3, 300, -4, 200)},
      {"$W11$", LateralSlendernessPicture(c, 300, 20, 13, 10, 8000, 10000, 500)},
      {"$W76$", BucklingBendingStressPicture(c, -80, 200, 0.512, 2, 1, 500, 2, 300, 11.5, 13, 10)},
      {"$W78x$", BucklingAxialStressPicture(c, -80, 200, 0.9, 0.512)},
      {"$W47x$", GyrationRadiusPicture(c, 1234.5, 100)},
      {"$W49$", EulerRatioPicture(c, 8000, 11.5, 85.25)},
      {"$W45B$", BucklingParameterPicture(c, 0.0123, 85.25, 11.5, 13, 0.9)},
      {"$W45$", BucklingFactorPicture(c, 2.1, 0.9)},
      {"$W22$", ConnectionEfficiencyPicture(c, 100, 450, 10000, 200, 25)},
      {"$W23$", ConnectionEfficiencyPairPicture(c, 100, 50, 450, 10000, 200, 25)},
      {"$W12$", MomentFibreStressPicture(c, -5, 12, 3000)},
      {"$W13$", PartCentroidStressPicture(c, -5, 4, 6, 0.8, 3000)},
      {"$W14$", StressPlusHalfDepthPicture(c, -5.5, -2, 12, 3000)},
      {"$W15$", HalfDepthStressPicture(c, 2, 12, 3000)},
      {"$W16$", HalfSumStressPicture(c, 2, 4, 6, 0.8, 3000)},
      {"$W19_", HalfDifferenceStressPicture(c, 2, 4, 6, 0.8, 3000)},
  };
  std::string text = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\froman\\fcharset238 Times New Roman;}}\n"
                     "\\pard\\plain\\f0\\fs20 Zadanie: $Nazwa$\\par\n";
  for (const Field& f : fields) {
    // The label is the name without its '$' signs, so it cannot be taken for a field: "$W43$"
    // gives "W43: $W43$". For "$W19_" the character dropped is the underscore, and a '$' is added
    // to close the field: "W19: $W19_$".
    text += std::string("\\pard ") + (f.name[1] == 'W' ? f.name + 1 : f.name);
    text.pop_back();
    text += std::string(": ") + f.name + (std::string(f.name).back() == '$' ? "" : "$") + "\\par\n";
  }
  // The sketch takes its box from this group, 2400 by 1800 twips. The word after it shows that
  // reading goes on past the last picture.
  text += "{\\pard\\pvpara\\absw2400\\absh1800 $PrzekA$\\par}\\pard koniec\\par\n}";
  // The name holds braces and its own field on purpose. Unescaped braces would be read as an RTF
  // group and be lost from the plain text; the field must stay, because a value just filled in is
  // not searched again.
  ReplaceUserField(text, "$Nazwa$", "Hala {2} $Nazwa$");
  for (const Field& f : fields) ReplaceFields(text, f.name, f.picture);
  ReplaceSectionField(text, "$PrzekA$", c, fs::SectionTable().At(n));
  EXPECT_EQ(text.find('$', text.find("Hala")), text.find("$Nazwa$"));  // only the user's own

  // An ofstream does not create folders, so the path is made first. The text is written before it
  // is read back and can be looked at when a check below fails.
  QDir().mkpath(QString::fromStdString(platform::testing::ScreenshotDir()));
  std::ofstream(platform::testing::ScreenshotDir() + "/timbdesold_report_pictures.rtf", std::ios::binary) << text;
  QTextDocument document;
  ASSERT_TRUE(platform::ReadRtf(text, document));
  // 22 formula fields and one section sketch make 23 images; a field left unfilled or a picture
  // the reader drops would lower the count.
  EXPECT_EQ(PictureCount(document), static_cast<int>(std::size(fields)) + 1);
  const QString plain = document.toPlainText();
  EXPECT_TRUE(plain.contains("Zadanie: Hala {2} $Nazwa$"));
  ShowInPreview(text, "timbdesold_report_pictures_preview");
  EXPECT_TRUE(plain.contains("koniec"));

  // The width has to be set before size() is asked: the text wraps at 900, and the image's height
  // follows from that layout.
  document.setTextWidth(900);
  QImage image(document.size().toSize(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  document.drawContents(&painter);
  painter.end();
  image.save(QString::fromStdString(platform::testing::ScreenshotDir() + "/timbdesold_report_pictures.png"));
  // There is no fixture here, so the test empties the shared tables it filled itself.
  fs::ResetSectionTable();
  fs::MaterialList().Clear();
}

TEST(TimberJointReportPreview, EveryJointBlockReadsBack) {
  // Puts the kernel's shared settings back, so that those of an earlier test do not carry over
  // into the joint blocks.
  framecalc::kernel::ResetParametry2D();
  framecalc::kernel::ResetWorldMapping();
  TPolaczGwoz nails(kJointNails, 12, nullptr);
  TPolaczSrub bolts(kJointBolts, 12, nullptr);
  TPolaczWkret screws(kJointScrews, 12, nullptr);
  TPolaczPier rings(kJointRings, 12, nullptr);
  // A braced list in a range-based for needs one element type, hence the casts to the common base.
  for (TPolaczGwoz* j : {&nails, static_cast<TPolaczGwoz*>(&bolts), static_cast<TPolaczGwoz*>(&screws),
                         static_cast<TPolaczGwoz*>(&rings)}) {
    // No check has run on these joints; their results are set by hand. The figures fit together: 2
    // rows × 2 columns are 4 fasteners, and four of them at radius 60 give a PolarMoment of 4 ×
    // 60² = 14400.
    j->Rows = 2;
    j->Columns = 2;
    j->FastenerCount = 4;
    j->ShearPlanes = 1;
    j->N = 12;
    j->M = 0.8;
    j->F1 = 3;
    j->MaxForce = 2.5;
    j->MaxForceRadius = 60;
    j->PolarMoment = 14400;
  }
  TPolaczWrab1 single(kJointNotchSingle, 12, nullptr);
  TPolaczWrab2 twin(kJointNotchDouble, 12, nullptr);
  for (TPolaczWrab* j : {static_cast<TPolaczWrab*>(&single), static_cast<TPolaczWrab*>(&twin)}) {
    j->N = -100;
    j->JoinAngle = 40;
    j->NotchAngle = 40;
    j->BoltDiameter = 12;
  }
  designkernel::DrawingList drawing;
  drawing.Add<designkernel::TLinia>(designkernel::Point2{0, 0}, designkernel::Point2{380, 180}, 1, 0, 0);
  JointReportContext context;
  context.Pictures = ReportPictureContext();
  context.NodeNumber = 7;
  context.BarNumber = 12;
  context.TaskName = "Hala {B}";
  // The context keeps only the address, so the drawing has to live as long as the context is used.
  context.Drawing = &drawing;

  for (const char* language : {"p", "e", "f", "g", "r"}) {
    SCOPED_TRACE(language);
    const std::string templ = Template(std::string("dr81_") + language + ".rtf");
    ASSERT_FALSE(templ.empty());
    // Only the head is taken here. The template's tail is not added, so the "}" after the loop
    // closes the group that the head opened.
    std::string report = templ.substr(0, templ.find("<0>"));
    for (const TPolacz0* j : std::initializer_list<const TPolacz0*>{&nails, &bolts, &screws, &rings, &single, &twin}) {
      // Each joint gets its own copy of its block, filled in place; the template stays unchanged
      // for the next joint.
      std::string block = TemplateBlock(templ, TemplateName(*j));
      WriteJointReport(block, *j, context);
      report += block;
    }
    report += "}";
    QDir().mkpath(QString::fromStdString(platform::testing::ScreenshotDir()));
    std::ofstream(platform::testing::ScreenshotDir() + "/timbdesold_joint_report_" + language + ".rtf",
                  std::ios::binary)
        << report;
    QTextDocument document;
    ASSERT_TRUE(platform::ReadRtf(report, document));
    // Six drawings, the dowel formulas (nails 3, the rest 2 each) and the notches' (3 and 5).
    EXPECT_EQ(PictureCount(document), 6 + 3 + 2 + 2 + 2 + 3 + 5);
    const QString plain = document.toPlainText();
    EXPECT_TRUE(plain.contains("PN-81/B-03150"));
    EXPECT_TRUE(plain.contains("Hala {B}"));
    // The task's name has no '$' in this test, so one in the plain text would be a field that no
    // joint filled.
    EXPECT_FALSE(plain.contains("$"));
    // All five languages go through the checks above; only "p" is also shown in the preview and
    // drawn to an image.
    if (std::string_view(language) == "p") {
      ShowInPreview(report, "timbdesold_joint_report_preview");
      document.setTextWidth(900);
      QImage image(document.size().toSize(), QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      document.drawContents(&painter);
      painter.end();
      image.save(QString::fromStdString(platform::testing::ScreenshotDir() + "/timbdesold_joint_report.png"));
    }
  }
}

}  // namespace
}  // namespace timbdesold::report

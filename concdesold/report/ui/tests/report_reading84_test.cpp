// The first three sections of the report filled from a case worked out by
// hand and read back through our RTF reader, in Polish and in English:
// a 300 × 500 mm rectangle of B20 (Rbk 16,7, Rb 11,5 MPa; mb1 0,85, gb1 1,15:
// Rbk·Πmb = 14,2, Rb = 11,5 × 0,85 / 1,15 = 8,5 MPa) and A-II (Ra 310,
// ma1 0,9: 279 MPa), Fa + Fa' = 9,42 + 3,14 = 12,56 cm² of 1500 cm² (0,84 %),
// 4,03 cm² required: 2 bars of ⌀16 (4,02 cm²).
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QXmlStreamReader>

#include <map>
#include <string>
#include <vector>

#include "concdesold/checks/testing/bending_fixture84.h"
#include "concdesold/report/report_sections84.h"
#include "concdesold/report/testing/report_files84.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/model_tables.h"
#include "platform/qt/rtf_reader.h"
#include "platform/testing/office_convert.h"
#include "platform/testing/temp_dir.h"

namespace concdesold::report {
namespace {

namespace fm = framecalc::model;

// Walks the blocks in document order until next() runs past the last one and returns an invalid
// block. Each fragment adds its bool, so one in an image format counts as 1 and text as 0.
int Pictures(const QTextDocument& document) {
  int pictures = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) pictures += it.fragment().charFormat().isImageFormat();
  }
  return pictures;
}

// Fills the first three blocks of the sheet in the given language from fixed input, so each
// expected line in the tests can be recomputed from the numbers set here. Changing one of them
// means changing the Polish and the English lines that show it.
std::string Report(const std::string& language) {
  concdesold::testing::BendingFixture84 f(rcdesign::testing::ConcreteSection('B', {.h = 500, .s = 300}));
  rcdesign::ZelbetRecord& r = f.member.record;
  r.FactorMb1 = 0.85;
  r.FactorGb1 = 1.15;
  r.FactorMa1 = 0.9;
  // The first mask holds the active groups A, C and D, the second only C. The report is expected
  // to print them as "AcD", with the group that is also in the second mask in lower case.
  f.Context().Shared.ActiveLoadSet = {fm::GroupLetterBit('A') | fm::GroupLetterBit('C') | fm::GroupLetterBit('D'),
                                      fm::GroupLetterBit('C')};
  SectionStateRec84 s = f.rec;
  s.Fa = 9.42;
  s.Fac = 3.14;
  s.KsiGr = 0.55;
  // Forces are in kN and moments in kNm. The expected eccentricities follow from them: ey = Mx / N
  // = 20 / -100 = -0,200 m, while ex has the size My / N = 10 / 100 = 0,100 m and the opposite
  // sign to that quotient.
  s.N = -100;
  s.Mx = 20;
  s.My = 10;
  // Q1 is printed as Qy (30,00 kN) and Q2 as Qx (5,00 kN), so swapping the two values here would
  // break the line of forces.
  s.Q1 = 30;
  s.Q2 = 5;
  s.eta1 = 1.2;
  s.eta2 = 1.1;
  s.slender1 = s.compressed = 1;
  // The design values are in N and Nmm, unlike N, Mx and My above: -100000 is the same -100 kN,
  // and -26.4e6 is printed as -26,40 kNm.
  s.NDes = -100000;
  s.MxDes = -26.4e6;
  s.MyDes = 13.2e6;
  // The design record repeats the state, forces included, and adds results that only the main
  // reinforcement block receives.
  SectionStateRec84 d = s;
  d.FaDes = 1;
  // One ⌀16 bar has 2,01 cm², so 4,03 cm² needs 2,004 bars. The expected answer is 2 bars with
  // 4,02 cm², a hair under the requirement; plain rounding up would give 3 and fail the test.
  d.FaReq = 4.03;
  d.FaMin = 2.5;
  d.a = 40;
  d.Rb = 11.5;
  d.Ra = 310;
  d.x = 150;
  d.xi = 0.326;
  d.h = 500;
  d.h0 = 460;

  // Braces open and close groups in RTF. A task name that contains them shows that the writer
  // escapes such text, since the name must read back whole.
  const ReportContext84 rc{f.Context(), {nullptr, 2}, "Hala {A}"};
  auto& section = *f.member.bar.rc.section;
  testing::SplitTemplate split = testing::Split(testing::SheetTemplate84(language));
  std::string b0 = testing::Block(split, "0"), b1 = testing::Block(split, "1"), b2 = testing::Block(split, "2");
  // The writers change their block in place. The distance to the bar's end (4.5) comes before the
  // distance from its start (1.5), the reverse of the printed sentence.
  RaportMaterialy(b0, rc, section, r, 12, s, 4.5, 1.5);
  RaportSilyPrzekrojowe(b1, rc, r, s, 4.5, 1.5);
  RaportZbrojenieGlowne(b2, rc, section, d, 4.5, 1.5, 16);
  framecalc::kernel::ResetWorldMapping();
  std::string report = split.Frame;
  // The blocks go back into the frame at the position where the split took them out, in the order
  // 0, 1, 2.
  report.insert(split.At, b0 + b1 + b2);
  return report;
}

TEST(ReportReading84, FirstSectionsReadBackAsComputedByHand) {
  struct Language {
    const char* Suffix;
    std::vector<QString> Lines;
  };
  // Each list holds whole lines that must occur somewhere in the text. Their order is not checked,
  // and lines of the report that are not listed here do not matter.
  const Language languages[] = {
      {"p",
       {QStringLiteral("Zadanie: Hala {A}"),
        QStringLiteral("Pręt nr 12, przekrój P1 w odległości 1,50 m od początku i 4,50 m od końca pręta."),
        QStringLiteral("Wymiary przekroju [cm]: H=50,0  S=30,0"),
        QStringLiteral("Beton B20: Rbk = 16,7 MPa; współczynniki warunków pracy mb1..mb4 = 0,85, 1,00, 1,00, 1,00; "
                       "Rbk·Πmb = 14,2 MPa."),
        QStringLiteral("Wytrzymałość obliczeniowa Rb = 11,5 MPa; współczynniki gb1..gb3 = 1,15, 1,00, 1,00; "
                       "Rb,obl = 8,5 MPa."),
        QStringLiteral("Stal A-II (A-II): Rak = 355 MPa, Ra = 310 MPa; współczynniki ma1..ma3 = 0,90, 1,00, 1,00; "
                       "Ra,obl = 279 MPa; ξgr = 0,55."),
        QStringLiteral("Zbrojenie główne Fa + Fa' = 12,56 cm², Iax = 0 cm4, Iay = 0 cm4; stopień zbrojenia μ = 0,84 %."),
        QStringLiteral("Grupy obciążeń: AcD. Przekrój w odległości 1,50 m od początku i 4,50 m od końca pręta."),
        QStringLiteral("Mx = 20,00 kNm, My = 10,00 kNm, Qx = 5,00 kN, Qy = 30,00 kN, N = -100,00 kN."),
        QStringLiteral("Mimośrody statyczne: ex = 0,100 m, ey = -0,200 m."),
        QStringLiteral("Moment obliczeniowy w płaszczyźnie ramy: M = 1,200×(-0,020 -0,200)×(-100,00) = -26,40 kNm."),
        QStringLiteral("Zbrojenie wymagane Fa = 4,03 cm², Fa' = 0,00 cm²; Fb = 1500 cm²."),
        QStringLiteral("Przyjęto 2 pręty ⌀16 o polu 4,02 cm²."),
        QStringLiteral("Uwaga: zbrojenie wyznaczone według PN-84/B-03264, p. 5.2.")}},
      {"e",
       {QStringLiteral("Task: Hala {A}"),
        QStringLiteral("Bar 12, section P1 at 1,50 m from the start and 4,50 m from the end of the bar."),
        QStringLiteral("Steel A-II (A-II): Rak = 355 MPa, Ra = 310 MPa; factors ma1..ma3 = 0,90, 1,00, 1,00; "
                       "Ra,obl = 279 MPa; ξgr = 0,55."),
        QStringLiteral("Design moment in the frame plane: M = 1,200×(-0,020 -0,200)×(-100,00) = -26,40 kNm."),
        QStringLiteral("Chosen: 2 bars ⌀16 of area 4,02 cm²."),
        QStringLiteral("Note: reinforcement designed to PN-84/B-03264, cl. 5.2.")}},
  };
  for (const Language& l : languages) {
    QTextDocument document;
    ASSERT_TRUE(platform::ReadRtf(Report(l.Suffix), document)) << l.Suffix;
    const QStringList lines = document.toPlainText().split(QLatin1Char('\n'));
    for (const QString& expected : l.Lines) EXPECT_TRUE(lines.contains(expected)) << l.Suffix << ": " << expected.toStdString();
    // Pictures leave no readable text in the plain lines, so they are counted separately.
    EXPECT_EQ(Pictures(document), 2) << l.Suffix;  // the section in blocks 0 and 2
    // Template fields are written between dollar signs, as in $Przek$, so a dollar sign left in
    // the text means a field was not filled.
    EXPECT_FALSE(document.toPlainText().contains(QLatin1Char('$'))) << l.Suffix;
  }
}

// How the word processor lays out the frames of a document it converted
// to flat ODF: per frame that is not a character of its line, how text
// flows beside it ("none": above and below only), and the pictures.
struct OfficeFrames {
  // One entry for each such frame in document order, empty where neither its style nor the parents
  // followed set a wrap.
  std::vector<std::string> Wraps;
  int Pictures = 0;
};

// Reads the XML once, collecting styles and the style names of frames, and looks up the wraps only
// afterwards, so a frame may come before the style it uses. Broken XML ends the loop early and
// yields what was read so far.
OfficeFrames FramesOfFlatOdf(const std::string& xml) {
  struct Style {
    std::string Wrap, Parent;
  };
  std::map<std::string, Style> styles;
  std::vector<std::string> frameStyles;
  OfficeFrames out;
  QXmlStreamReader r(QByteArray::fromStdString(xml));
  std::string style;
  while (!r.atEnd()) {
    if (r.readNext() != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes a = r.attributes();
    const auto attr = [&](const char* name) { return a.value(QString::fromLatin1(name)).toString().toStdString(); };
    if (r.qualifiedName() == QLatin1String("style:style")) {
      style = attr("style:name");
      styles[style].Parent = attr("style:parent-style-name");
    } else if (r.qualifiedName() == QLatin1String("style:graphic-properties") && !style.empty()) {
      // The properties belong to the style element opened last, whose name is kept in style. Those
      // met before the first named style are passed over, and an element without the attribute
      // leaves an earlier wrap as it was.
      const std::string wrap = attr("style:wrap");
      if (!wrap.empty()) styles[style].Wrap = wrap;
    } else if (r.qualifiedName() == QLatin1String("draw:frame") && attr("text:anchor-type") != "as-char") {
      // A frame with no anchor type is collected too, because an empty value differs from
      // "as-char".
      frameStyles.push_back(attr("draw:style-name"));
    } else if (r.qualifiedName() == QLatin1String("draw:image")) {
      ++out.Pictures;
    }
  }
  for (std::string name : frameStyles) {
    std::string wrap;
    // Climbs from the frame's style to its parents until one sets a wrap: a style without one
    // whose parent says "none" gives "none" on the second step. The limit of 8 steps ends a circle
    // of parents, and count() keeps the lookup from adding unknown names to the map.
    for (int depth = 0; depth < 8 && wrap.empty() && styles.count(name) != 0; ++depth) {
      wrap = styles[name].Wrap;
      name = styles[name].Parent;
    }
    out.Wraps.push_back(wrap);
  }
  return out;
}

// The section pictures stand on lines of their own in the word processor:
// every frame keeps the picture's box and lets no text flow beside it, in
// every language; the word processor's own layout of the Polish report
// shows it.
TEST(ReportReading84, PicturesStandOnTheirOwnLinesInTheWordProcessor) {
  for (const char* language : testing::kLanguages) {
    const std::string sheet = testing::SheetTemplate84(language);
    int frames = 0;
    // Takes the text from each frame width up to the next section picture field, where the frame's
    // other control words stand, and looks for the no-wrap word in it.
    for (std::size_t at = sheet.find("\\absw"); at != std::string::npos; at = sheet.find("\\absw", at + 1)) {
      ++frames;
      const std::size_t field = sheet.find("$Przek$", at);
      ASSERT_NE(field, std::string::npos) << language;
      const std::string frame = sheet.substr(at, field - at);
      EXPECT_NE(frame.find("\\nowrap"), std::string::npos) << language << ": " << frame;
    }
    // Without this check a template that has no frames at all would pass, as the loop would never
    // run.
    EXPECT_GT(frames, 0) << language;
  }
  // The template checks above need no word processor, so they have already run when the rest is
  // skipped.
  if (!platform::testing::OfficeInstalled()) GTEST_SKIP() << "no word processor installed";
  const std::string report = Report("p");
  // The box is given in twips, 1440 to the inch: 4320 × 3600 is 3 × 2.5 inches. It must still be
  // there after the fields are filled.
  ASSERT_NE(report.find("\\absw4320\\absh3600"), std::string::npos);
  const platform::testing::TempDir folder;
  const auto converted = platform::testing::ConvertWithOffice(folder.Path(), report, "fodt");
  ASSERT_TRUE(converted.has_value());
  const OfficeFrames laidOut = FramesOfFlatOdf(platform::testing::ReadWholeFile(*converted));
  // Every image element counts, also one in a frame set as a character, so this is a lower bound,
  // while the number of frames below must be exact.
  EXPECT_GE(laidOut.Pictures, 2);  // the section in blocks 0 and 2
  ASSERT_EQ(laidOut.Wraps.size(), 2u);
  for (const std::string& wrap : laidOut.Wraps) EXPECT_EQ(wrap, "none");
}

}  // namespace
}  // namespace concdesold::report

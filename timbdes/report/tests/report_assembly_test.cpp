// The report assembly on fixture templates: the language's file, the
// fields with the exceeded colour, the chapters by section kind and the
// joints' chapters, the short and full forms and the zoom.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "platform/testing/test_paths.h"
#include "timbdes/record/joint_stream.h"
#include "timbdes/report/deflection_chapter.h"
#include "timbdes/report/general_chapter.h"
#include "timbdes/report/report_assembly.h"
#include "timbdes/report/tests/report_fixture.h"

namespace timbdes {
namespace {

namespace fk = framecalc::kernel;

TEST(ReportAssembly, TheTemplateOfTheLanguage) {
  EXPECT_EQ(ReportTemplatePath("Arkusze", "Dr00", 0), "Arkusze/Dr00_p.rtf");
  EXPECT_EQ(ReportTemplatePath("Arkusze/", "Dr00", 3), "Arkusze/Dr00_g.rtf");
  // An index outside the languages reads as Polish.
  EXPECT_EQ(ReportLanguageSuffix(7), "_p");
  EXPECT_EQ(ReportLanguageSuffix(-1), "_p");

  const auto dir = std::filesystem::temp_directory_path() / ("timbdes_report_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "Dr00_g.rtf", std::ios::binary) << "{\\rtf1 $Nazwa\r\nZadania$\\par\r\nText}";
  fk::Parametry2DModel& o = fk::Parametry2D();
  const std::string folder = o.FolderArkuszy;
  const int language = o.JezykWydrukow;
  o.FolderArkuszy = dir.string();
  o.JezykWydrukow = 3;
  // The field split by a line break is whole; the break behind "\par"
  // still ends the word.
  EXPECT_EQ(LoadReportTemplate("Dr00"), "{\\rtf1 $NazwaZadania$\\par Text}");
  // A field right behind a control word at a line's end.
  EXPECT_EQ(JoinTemplateLines("a\\par\r\n$Pole$\\fs20\n{x}\\\\\r\nb"), "a\\par $Pole$\\fs20 {x}\\\\b");
  o.JezykWydrukow = 0;
  EXPECT_EQ(LoadReportTemplate("Dr00"), "");  // no Polish file: empty, no message
  o.FolderArkuszy = folder;
  o.JezykWydrukow = language;
  std::filesystem::remove_all(dir);
}

// The delivered templates of every language, a solid member with and
// without loads and weakenings on the bar: the chapters are numbered 1 to 6
// in order whichever of them has content, and the deflected shape is drawn
// once.
TEST(ReportAssembly, TheDeliveredTemplatesNumberEveryChapterAndDrawTheDeflectedShapeOnce) {
  for (const bool loaded : {false, true}) {
    for (const char* suffix : {"_p", "_e", "_f", "_g", "_r"}) {
      SCOPED_TRACE(std::string(suffix) + (loaded ? " loaded and notched" : " bare"));
      std::ifstream in(platform::testing::TestPath("REPORT_SHEETS") + "/Dr00" + suffix + ".rtf", std::ios::binary);
      ASSERT_TRUE(in) << suffix;
      std::stringstream file;
      file << in.rdbuf();
      testing::ReportBar bar;
      bar.R.Deflection.uzfin = 5;
      bar.R.Deflection.u = 5;
      bar.R.Deflection.kz = 1;
      if (loaded) {
        bar.Dane.Q = 2;
        bar.Dane.PodciecieA = 1;
      }
      TGeneralChapterInput general;
      general.Task = &bar.Task;
      general.Dane = &bar.Dane;
      general.Results = &bar.R;
      TDeflectionChapterInput deflection;
      deflection.Task = &bar.Task;
      deflection.Dane = &bar.Dane;
      deflection.Results = &bar.R;
      // The pictures stand for themselves: the deflected shape by a word.
      const auto pictures = [](std::string& text) {
        for (const char* field : {"$RysunekPrzekA$", "$RysunekPrzekB$", "$RysunekPreta$", "$WSGU$"})
          ReplaceReportField(text, field, "");
        ReplaceReportField(text, "$RysunekPrzem$", "DEFLECTED");
      };
      TTimberReportWriters writers;
      writers.General = [&](std::string& text) {
        pictures(text);
        WriteGeneralChapter(text, general);
      };
      writers.Deflection = [&](std::string& text) {
        pictures(text);
        WriteDeflectionChapter(text, deflection);
      };
      const std::string report = AssembleTimberReport(JoinTemplateLines(file.str()), 0, nullptr, nullptr, writers);
      std::size_t at = 0;
      for (int chapter = 1; chapter <= 6; ++chapter) {
        const std::size_t next = report.find("{\\b " + std::to_string(chapter) + ". ", at);
        ASSERT_NE(next, std::string::npos) << "chapter " << chapter;
        at = next + 1;
      }
      const std::size_t first = report.find("DEFLECTED");
      ASSERT_NE(first, std::string::npos);
      EXPECT_EQ(report.find("DEFLECTED", first + 1), std::string::npos);
      // The general chapter, up to the member chapter, keeps no marker.
      const std::string opening = report.substr(0, at);
      EXPECT_EQ(opening.find("(*"), std::string::npos);
      EXPECT_EQ(opening.find("*)"), std::string::npos);
    }
  }
}

TEST(ReportAssembly, FieldsEveryOccurrenceAndTheExceededColour) {
  std::string t = "$War1$|$War1$|$x$|$x$|$x$";
  ReplaceReportField(t, "$War1$", "2,0 > 1,0");
  ReplaceReportField(t, "$x$", "a > b");
  EXPECT_EQ(t, "{\\cf6 2,0 > 1,0}|{\\cf6 2,0 > 1,0}|a > b|a > b|a > b");
  for (const char* plain : {"0,5 < 1,0", "1,0 = 1,0"}) {
    std::string u = "[$War2$]";
    ReplaceReportField(u, "$War2$", plain);
    EXPECT_EQ(u, std::string("[") + plain + "]");
  }
  // A value holding its own field is not replaced again.
  std::string self = "$a$ $a$";
  ReplaceReportField(self, "$a$", "$a$!");
  EXPECT_EQ(self, "$a$! $a$!");
}

// A template with every chapter, each writer marking what it filled (the
// character before a closing tag belongs to no chapter).
const char* kTemplate =
    "{\\rtf1 head <0>G <0> <1z>Z <1z> <1zs>S <1zs> <1>P <1> mid <pk>K <pk><tr>T <tr><wr>W <wr> tail}";

TTimberReportWriters Markers() {
  TTimberReportWriters w;
  w.General = [](std::string& t) { t = "[" + t + "]"; };
  w.Jointed = w.Spaced = w.Solid = [](std::string& t) { t = "(" + t; };
  w.Deflection = [](std::string& t) { t += "u)"; };
  w.Joint = [](std::string& t, const TPolacz0& j) { t += std::to_string(j.EndA ? 1 : 2); };
  return w;
}

TEST(ReportAssembly, TheMemberChapterByTheSectionKind) {
  const auto body = [](std::uint8_t kind) {
    const std::string r = AssembleTimberReport(kTemplate, kind, nullptr, nullptr, Markers());
    return r.substr(r.find("head"));
  };
  EXPECT_NE(body(16).find("(Zu)"), std::string::npos);
  EXPECT_EQ(body(16).find("(Su)"), std::string::npos);
  EXPECT_EQ(body(16).find("(Pu)"), std::string::npos);
  EXPECT_NE(body(22).find("(Su)"), std::string::npos);
  EXPECT_EQ(body(22).find("(Zu)"), std::string::npos);
  EXPECT_NE(body(0).find("(Pu)"), std::string::npos);
  EXPECT_EQ(body(0).find("(Zu)"), std::string::npos);
  EXPECT_NE(body(0).find("[G]"), std::string::npos);
  // No joints: the three joint chapters go and nothing replaces them.
  EXPECT_EQ(body(0), "head [G]   (Pu) mid  tail}");
}

TEST(ReportAssembly, JointChaptersInEndOrderWhereTheFirstStood) {
  TPolacz0 notch(1), screws(0);
  notch.Kind = 5;
  screws.Kind = 2;
  const std::string r = AssembleTimberReport(kTemplate, 0, &notch, &screws, Markers());
  EXPECT_EQ(r.substr(r.find("mid")), "mid W1T2 tail}");
  // A template without "<pk>": the joints go where "<tr>" stood.
  const std::string noPk = AssembleTimberReport("x <tr>T <tr> y <wr>W <wr> z", 0, &notch, &screws, Markers());
  EXPECT_EQ(noPk, "x W1T2 y  z");
  // None of the three: the joints are left out.
  EXPECT_EQ(AssembleTimberReport("x <0>G <0> y", 0, &notch, &screws, Markers()), "x [G] y");
}

TEST(ReportAssembly, ShortAndFullFormsAndTheZoom) {
  const std::string text = "{\\rtf1 a\\par {\\highlight16 only full\\par }b\\fs20\\fi-360 {\\pict\\picscalex100\\picscaley100 00}}";
  const std::string full = FinishReport(text, false, 100);
  EXPECT_NE(full.find("only full"), std::string::npos);
  EXPECT_EQ(full.find("highlight16"), std::string::npos);
  EXPECT_NE(full.find("\\fs20\\fi-360"), std::string::npos);
  const std::string brief = FinishReport(text, true, 100);
  EXPECT_EQ(brief.find("only full"), std::string::npos);
  const std::string half = FinishReport(text, false, 50);
  EXPECT_NE(half.find("\\fs10\\fi-180"), std::string::npos) << half;
  EXPECT_NE(half.find("\\picscalex50\\picscaley50"), std::string::npos) << half;
  // Whatever zoom came before, 50 is half the pictures' full size.
  FinishReport(text, false, 75);
  EXPECT_NE(FinishReport(text, false, 50).find("\\picscalex50"), std::string::npos);
}

}  // namespace
}  // namespace timbdes

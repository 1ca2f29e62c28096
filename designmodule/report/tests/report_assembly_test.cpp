// The report assembly on fixture templates: the language's file, the
// fields with the exceeded colour, the short and full forms and the zoom.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "designmodule/report/report_assembly.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"

namespace designmodule {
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
}  // namespace designmodule

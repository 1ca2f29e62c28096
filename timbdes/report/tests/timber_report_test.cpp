// The timber member report in its templates: the chapters by section kind
// and the joints' chapters, on fixture templates and on the delivered ones.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/testing/test_paths.h"
#include "timbdes/model/joint_stream.h"
#include "timbdes/report/deflection_chapter.h"
#include "timbdes/report/general_chapter.h"
#include "timbdes/report/tests/report_fixture.h"
#include "timbdes/report/timber_report.h"

namespace timbdes {

using designmodule::JoinTemplateLines;
using designmodule::ReplaceReportField;
namespace {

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

}  // namespace
}  // namespace timbdes

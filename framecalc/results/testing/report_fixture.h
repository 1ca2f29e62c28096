#pragma once
// The report's small fixture (3 nodes, 2 bars, 1 support, 2 sections, 2
// load groups) and the report state as a program starts, with the texts of
// a language read from the sheets folder the build writes.
#include <fstream>
#include <iterator>
#include <string>

#include "framecalc/geometry/testing/drawing_fixture.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/model/task_file.h"
#include "framecalc/results/print_choices.h"
#include "framecalc/results/report_text.h"
#include "platform/testing/test_paths.h"

namespace framecalc::results::testing {

inline void ResetReportFixtureState() {
  geometry::testing::ResetDrawingState();
  model::ResetTaskState();
  ResetReportState();
  ResetPrintChoices();
  kernel::Kernel().ReportPicture = 0;
  kernel::Kernel().WspCzcinonkiWydruku = 1.0;
}

inline std::string ReportSheetsFolder() { return platform::testing::TestPath("REPORT_SHEETS"); }

// Loads the texts of a language and sets the body font word; false when
// the file is missing or malformed.
inline bool LoadReportTextsFor(int language) {
  std::ifstream in(ReportTextsPath(ReportSheetsFolder(), language), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Report().BodyFont = "f1";
  return in.good() && ParseReportTexts(bytes, Report().Texts);
}

inline void BuildReportFixture() {
  namespace mt = model::testing;
  ResetReportFixtureState();
  sections::testing::AddSteelPlateSection(300, 10);
  sections::testing::AddSteelPlateSection(200, 8);
  sections::SectionTable().At(1).Name = "Blacha {300}";
  sections::SectionTable().At(2).Name = "Pas dolny 200x8";
  mt::FrameNode(2.0, 0.0);
  mt::FrameNode(2.0, 4.0);
  mt::FrameNode(8.0, 4.0);
  model::TPodporaRec& support = mt::FrameSupport(1, model::kSupportFixed, 90);
  support.HasSettlement = 1;
  support.Wy = -0.002;
  support.FI = kernel::kPi / 2;
  mt::FrameBar(1, 2, model::kReleaseRigidRigid, 0, 0, 1, 1);
  mt::FrameBar(2, 3, model::kReleaseRigidHinge, 0, 0, 2, 2);
  model::Model().Bar(1).SwayImperfection = 1.0 / 200;
  model::Model().Bar(2).EJReduction = -0.5;
  geometry::testing::AddLoadGroup('A', model::kGroupPermanent);
  geometry::testing::AddLoadGroup('B', model::kGroupVariable);
  model::Model().Group(1).Name = "Ciężar własny";
  model::Model().Group(2).Name = "Śnieg @1 {dach}";
  mt::FrameLoad(2, model::kLoadDistributed, 0, 6, 2.5, 2.5, 90, 'A');
  mt::FrameLoad(1, model::kLoadForce, 2, 2, 10, 10, 0, 'B');
  mt::FrameLoad(2, model::kLoadMoment, 3, 3, 4, 4, 0, 'B');
}

}  // namespace framecalc::results::testing

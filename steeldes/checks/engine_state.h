#pragma once
// The engine's state of one run: what the last evaluation built (the wall
// models, the web list and its results), what it keeps between points (the
// wall models' source, the channel's stand-in), the governing check and the
// run's warnings. The run owns it (MemberWorkingSection holds it) and the
// checks reach it through the check data bound to the run.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "designkernel/wall_elements.h"
#include "steeldes/checks/member_notifier.h"
#include "steeldes/checks/web_panels.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace steeldes {

// What the engine's wall models were last built from by the member
// evaluation, so that a scan rebuilds them only when the section or the
// member's options change. Any other build of a wall model clears Valid.
struct WallModelSource {
  bool Valid = false;
  const void* Section = nullptr;
  const void* Material = nullptr;
  const void* Holes = nullptr;
  std::size_t HoleCount = 0;
  int Kind = 0, Profiles = 0, Welds = 0;
  std::uint64_t ProfileHash = 0;  // shape, kind, dimensions, place and material of every profile
  double Area = 0, J1 = 0, J2 = 0, Alfa = 0, W1Top = 0, W1Bottom = 0;
  std::uint8_t HotRolledTube = 0;
  double DistB1 = 0;
  double TMax = 0, Fd = 0;  // the builder's outputs
};

// The engine's lists; they describe the section of the last evaluation.
struct EngineState {
  designkernel::TSciankaList WallModel;
  designkernel::TSciankaList ShearWallModel;
  designkernel::TSrodnikList WebList;
  // The check results of WebList's panels, index for index.
  std::vector<WebPanelResult> WebResults;
  WallModelSource WallSource;
  // The I that stands in for a rolled channel in lateral buckling, kept
  // for the channel's dimensions and material it was built for.
  struct StandInSection {
    std::shared_ptr<framecalc::sections::TPrzekroj> Section;
    double H = -1, S = -1, G = -1, T = -1;
    const void* Material = nullptr;
  } ChannelStandIn;
  int GoverningCheckIndex = -1;  // -1: no check governs
  std::uint8_t Warned58 = 0;

  // The wall-slenderness message is shown once per bar: the shell names
  // the bar being designed (CurrentBar) and resets WallWarnedBar when it
  // requests a bar's data. In BatchMode the message only sets
  // SlendernessWarningWall. Without a notifier the application's message
  // box shows it. The member-slenderness message works the same way with
  // BarWarnedBar and SlendernessWarningBar.
  MemberNotifier* Notifier = nullptr;
  std::uint8_t BatchMode = 0;
  std::uint8_t SlendernessWarningWall = 0;
  int CurrentBar = 0;
  int WallWarnedBar = 0;
  std::uint8_t SlendernessWarningBar = 0;
  int BarWarnedBar = 0;
};

}  // namespace steeldes

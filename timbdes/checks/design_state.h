#pragma once
// What the timber checks read besides the task: the bar, its design record,
// the options of the design form (the modes, the marker on the bar, which
// pages apply), the bar's load combinations and the status bar the checks
// report to. The design form edits this model; the DDE commands fill it
// without a form, so the checks never read a widget.
#include <vector>

#include "designmodule/checks/combination_host.h"
#include "designmodule/checks/status_bar.h"
#include "designmodule/kernel/structure_task.h"
#include "timbdes/model/drewno_record.h"

namespace timbdes {

// The tree index of each page sheet that applies to the bar, -1 for the
// others (the form's ArrangePages sets them).
struct TPageTags {
  int Osiowa = -1;
  int Zginanie = -1;
  int ZginanieZloz = -1;
  int Scinanie = -1;
  int Skrecanie = -1;
  int Przewiazki = -1;
  int SGU = -1;
  int WezelA = -1;
  int WezelB = -1;
};

struct TDesignState {
  designmodule::TZadanie* Task = nullptr;
  int BarIndex = 0;
  TDane* Dane = nullptr;
  // framecalc's buckling length factor in the frame's plane ("DlugoscWyb").
  double BucklingFactor = 1.0;

  bool Komb = false;         // "Kombinatoryka obc."
  bool Ekstremalne = false;  // "Wartości ekstremalne"
  double MarkerPosition = 0;  // 0..1 along the bar
  int MarkerSide = -1;
  TPageTags Pages;
  std::vector<designmodule::TLoadSetPair> CombinationList;
  // The item of each end's joint-kind choice (0 "<nieokreślone>").
  int JointKindItemA = 0;
  int JointKindItemB = 0;

  designmodule::TStatusBarModel Status;
  // The diameter edits of the branches' fasteners (`Ed_lacz`) and of the
  // packs' or gussets' (`Ed_laczP`) show red: the members are too thin.
  bool FastenerDiameterRed = false;
  bool PackFastenerDiameterRed = false;

  designmodule::TPret& Bar() const { return *Task->Prety.at(static_cast<std::size_t>(BarIndex)); }
};

// The tags the form's page arrangement gives a bar of one rectangular or
// round section (kind 0): every page but the built-up ones.
TPageTags SingleSectionPages();

}  // namespace timbdes

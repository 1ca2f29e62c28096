#pragma once
// What a joint reads besides its own object: the task with the designed
// bar, the member checks' kmod, the fd of the plate steel, the drawing
// options and where its messages go. The engine (or a test) fills it; the
// joints never reach a form.
#include <cstdint>
#include <functional>
#include <string>

#include "designmodule/kernel/structure_task.h"
#include "framecalc/kernel/parametry2d.h"

namespace timbdes {

using designmodule::TColor;
using designmodule::TPret;
using designmodule::TZadanie;

// The forces at the joint's end for the combination under examination
// (kN, kNm; tension positive) and its two load-group sets.
struct TJointForces {
  double N = 0;
  double MPlane = 0;
  double VPlane = 0;
  double MPerp = 0;  // from the loads across the frame's plane
  std::uint32_t Groups = 0;
  std::uint32_t SecondGroups = 0;
};

// The options the joint drawing reads.
struct TJointDrawOptions {
  TColor KolorWymiar = framecalc::kernel::clOlive;
  std::int32_t HNumWym = 13;
  double wspSkaliEksportu = 1.0;
  std::int32_t IloscCyfr = 3;
};

struct TJointContext {
  const TZadanie* Task = nullptr;
  int BarIndex = 0;
  double Kmod = 0;         // of the member checks
  double PlateSteelFd = 0;  // fd of steel number 2 of the material list, MPa
  // The designed bar's timber as the member checks found it, MPa.
  double Fc0d = 0, Fc90d = 0, Fvd = 0;
  TJointDrawOptions Options;
  // The design form's status text; messages are ignored without it.
  std::function<void(const std::string&)> Status;

  const TPret& Bar() const { return *Task->Prety.at(static_cast<std::size_t>(BarIndex)); }
  void Message(const std::string& text) const {
    if (Status) Status(text);
  }
};

}  // namespace timbdes

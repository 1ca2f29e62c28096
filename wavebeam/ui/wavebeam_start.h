#pragma once
// The start of wavebeam: cellbeam's steps with wavebeam's front form and
// design form.
#include <memory>
#include <string>
#include <vector>

#include "cellbeam/ui/cellbeam_start.h"

namespace wavebeam {

class TDDEMain;
class TDialogGL;

struct TWavebeamProgram {
  cellbeam::TStartedProgram Started;
  std::unique_ptr<TDialogGL> Form;
  std::unique_ptr<TDDEMain> Front;
  TWavebeamProgram();
  ~TWavebeamProgram();
};

void StartWavebeam(TWavebeamProgram& program, const std::string& programPath, const std::vector<std::string>& arguments);

}  // namespace wavebeam

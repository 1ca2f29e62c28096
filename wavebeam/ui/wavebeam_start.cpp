/*
 * Starts wavebeam by handing cellbeam's shared start steps two callbacks, one making the front
 * form and one the design form it drives.
 */
#include "wavebeam/ui/wavebeam_start.h"

#include "designshell/ui/shell_start.h"
#include "wavebeam/ui/dde_main.h"
#include "wavebeam/ui/dialog_gl.h"

namespace wavebeam {

// Defined here because unique_ptr needs the complete form types, which the header only
// forward-declares.
TWavebeamProgram::TWavebeamProgram() = default;

TWavebeamProgram::~TWavebeamProgram() {
  if (Form) Form->SavePlacement();
  // Front was given a raw pointer to Form, so it goes first.
  Front.reset();
  Form.reset();
}

void StartWavebeam(TWavebeamProgram& program, const std::string& programPath, const std::vector<std::string>& arguments) {
  if (!cellbeam::StartDesignProgram(program.Started, "wavebeam", programPath, arguments)) return;
  const bool made = cellbeam::MakeProgramForms(
      program.Started,
      [&] { program.Front = std::make_unique<TDDEMain>(program.Started.Instance, program.Started.HostWindow); },
      [&] {
        program.Form = std::make_unique<TDialogGL>();
        // Front must already exist here; Form stays owned by program.
        program.Front->SetDesignForm(program.Form.get());
        if (designshell::ScriptedRun()) {
          // Nobody at the form: it is filled and recomputed, then closed.
          program.Front->ShowDesignForm = [](TDialogGL& form) { form.FormShow(); };
        }
      });
  // A failed start leaves Front null.
  if (!made) program.Front.reset();
}

}  // namespace wavebeam

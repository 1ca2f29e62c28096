/*
 * Holds the one KernelState object, built on first use, and resets the kernel's process-wide
 * values by calling the reset or setter of each part in turn.
 */
#include "framecalc/kernel/kernel_state.h"

#include "framecalc/kernel/dialog_font.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/session_state.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/kernel/world_mapping.h"

namespace framecalc::kernel {

KernelState& Kernel() {
  static KernelState state;
  return state;
}

void ResetKernelState() {
  Kernel() = KernelState{};
  Program() = ProgramState{};
  ResetParametry2D();
  ResetSystemColors();
  ResetWorldMapping();
  ResetDialogFont();
  SetMessageBoxPresenter(nullptr);
  SetValidatorBeepHook(nullptr);
  // ResetParametry2D drops the provider only when an options model exists; this also drops one
  // that was installed without it.
  SetWorkingFolderProvider(nullptr);
  ResetSessionState();
}

}  // namespace framecalc::kernel

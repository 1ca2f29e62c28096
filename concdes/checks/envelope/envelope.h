#pragma once
// The reinforcement envelope over the member's load combinations: the
// required reinforcement and the capacity check with the actual bars run
// for every combination of the side file at every design section (or the
// current one), framecalc switched to each combination by "AktywneObc";
// what governs is kept per design section, and the governing combination
// is left active in framecalc.
//
// This library sits above the member run (concdes/rcrun), whose search for
// the governing section calls these runs through its solver hooks.
#include <cstdint>
#include <functional>

#include "concdes/checks/run/section_results.h"
#include "rcdesign/checks/member/load_set_switch.h"

namespace concdes {

inline constexpr int kMsgEnvelopeCaption = 950;
inline constexpr const char* kTextEnvelopeCaption = "Obwiednia zbrojenia";

// Envelope kinds of the required run: top, top and bottom ("G+D"), bottom.
inline constexpr int kEnvelopeTop = 0;
inline constexpr int kEnvelopeTopAndBottom = 1;
inline constexpr int kEnvelopeBottom = 2;

// What a run needs of the program around it.
struct EnvelopeEnvironment {
  // framecalc; none: nothing is poked or requested.
  rcdesign::DesignHost* Host = nullptr;
  // The yes/no question of `textId` under the caption `captionId`; true for Yes.
  std::function<bool(int textId, int captionId)> Question;
  // Message 1127 to framecalc's window with wParam 0 and these flags.
  std::function<void(std::uint32_t flags)> PostModelChanged;
  // true: the hourglass (the cursor before it kept); false: that cursor back.
  std::function<void(bool on)> WaitCursor;
  // The section computations (the section solvers unless a test puts others).
  MemberRunSolvers Solvers;
  // Set by AskAbortEnvelope when Escape was pressed and kept on Yes.
  bool AbortFlag = false;
};

enum class EnvelopeOutcome : std::uint8_t {
  Skipped,  // no side file was read, or another long computation runs
  Done,
  Aborted,
};

// true: go on; false: the user answered Yes to 951 after Escape.
bool AskAbortEnvelope(EnvelopeEnvironment& env);

// `current`: in, the section to process when not `wholeMember`; out, the
// governing section (unchanged when none governs or the run was stopped).
EnvelopeOutcome EnvelopeRequiredReinforcement(rcdesign::MemberContext& member, EnvelopeEnvironment& env,
                                              rcdesign::TPrzekWym*& current, bool wholeMember, int envelopeKind);
// forceKind: 0 moments, 1 shear (selects nothing), 2 axial forces.
EnvelopeOutcome EnvelopeCapacityCheck(rcdesign::MemberContext& member, EnvelopeEnvironment& env,
                                      rcdesign::TPrzekWym*& current, bool wholeMember, int forceKind);

// The member run's hooks over `env` for the whole member: the governing
// section, or null when none governs.
void SetEnvelopeSolvers(MemberRunSolvers& solvers, EnvelopeEnvironment& env);

}  // namespace concdes

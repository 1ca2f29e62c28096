/*
 * Takes the member's design sections through its load combinations and keeps, per section, the
 * worst results and the combinations they came from. A `RunKind` supplies the counter, solver,
 * fold, selection and clearing that set the required run apart from the capacity run, and
 * `RunEnvelope` does the rest for both. It marks the context busy, switches framecalc to a
 * combination, solves section by section and folds the results, then selects the governing section
 * and switches once more. The counts kept in the sections outlive a run, so finished sections are
 * not computed again.
 */
#include "concdes/checks/envelope/envelope.h"

#include <memory>
#include <vector>

#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"
#include "platform/core/key_state.h"
#include "rcdesign/checks/member/member_forces.h"
#include "rcdesign/model/bar_groups.h"

namespace concdes {

namespace rc = rcdesign;

namespace {

namespace fm = framecalc::model;

// The section, its outline and bars at a design section's position. They
// do not change with the load set, so a run builds them once and every
// combination computes on them.
struct PreparedSection {
  rc::OutlinePoints Points{};
  rc::TEdgeList Edges;
  // Slot.Section stays null where the position yields no section; no bars are built for such an
  // entry and the solver is not called for it.
  rc::SectionSlot Slot;
  rc::TZCollection Bars;
};

// What differs between the two runs.
struct RunKind {
  // Points to the run's own counter, so finishing the required run leaves the capacity run still
  // to do, and the other way round.
  std::int32_t rc::TPrzekWym::*Count;
  const SectionComputation MemberRunSolvers::*Solve;
  // Folds a computed section state of the combination into the section's blocks.
  void (*Fold)(rc::TPrzekWym& s, const rc::SectionStateRec& state, const rc::LoadSetPair& set);
  // The governing section of the range, from `first` to `last`.
  rc::TPrzekWym* (*Select)(rc::TPCollection& sections, std::size_t first, std::size_t last, int kind, rc::LoadSetPair& set,
                       double& cur);
  // Drops partial results after a stop; the counts must go back with the blocks, or the next run
  // would take the sections for finished.
  void (*Clear)(rc::DesignContext& context);
};

// Each record takes the whole `rec`, so the top record also holds the bottom demand of that same
// combination. Strict comparisons keep the earlier combination on a tie. Example: 3 + 3 followed
// by bottom 4, top 0 leaves the total at 6 from the first combination and moves the bottom record
// to the second.
void FoldRequired(rc::TPrzekWym& s, const rc::SectionStateRec& state, const rc::LoadSetPair& set) {
  if (state.Lambda < 0) return;
  // The gradient of the plane along y tells which layer lies at the bottom.
  const bool bottomIsAs2 = state.Plane.A > 0;
  const double bottom = bottomIsAs2 ? state.AsReq2 : state.AsReq1;
  const double top = bottomIsAs2 ? state.AsReq1 : state.AsReq2;
  const rc::RequiredEnvelopeRec rec{set, bottom, top, state.As2, state.As1};
  if (s.ReqTop.ReqTop < top) s.ReqTop = rec;
  if (bottom + top > s.ReqTotal.ReqBottom + s.ReqTotal.ReqTop) s.ReqTotal = rec;
  if (s.ReqBottom.ReqBottom < bottom) s.ReqBottom = rec;
}

void FoldCapacity(rc::TPrzekWym& s, const rc::SectionStateRec& state, const rc::LoadSetPair& set) {
  // The negated test drops NaN along with zero and negative values before the division.
  if (!(state.Lambda > 0)) return;
  // λ 2 gives 0.5 and λ 0.8 gives 1.25, so the larger figure is the more demanding. It competes
  // twice: among the moments by the slope of the plane, and among the axial forces by the sign of
  // N, where zero counts on the N2 side.
  const double util = 1 / state.Lambda;
  rc::CapacityEnvelopeRec& m = state.Plane.A > 0 ? s.CapM2 : s.CapM1;
  if (util > m.Utilisation) m = {util, -state.Mx / 1e6, set};
  const double n = state.N / 1000;
  rc::CapacityEnvelopeRec& a = n >= 0 ? s.CapN2 : s.CapN1;
  if (util > a.Utilisation) a = {util, n, set};
}

rc::TPrzekWym* SelectRequired(rc::TPCollection& sections, std::size_t first, std::size_t last, int kind, rc::LoadSetPair& set,
                          double& cur) {
  rc::TPrzekWym* chosen = nullptr;
  // Starting at -1 lets a section that needs nothing be chosen with `cur` 0; the caller then goes
  // back to the initial load set.
  cur = -1;
  if (kind < kEnvelopeTop || kind > kEnvelopeBottom) return nullptr;
  for (std::size_t i = first; i <= last; ++i) {
    rc::TPrzekWym& s = *sections.Items[i];
    const rc::RequiredEnvelopeRec& rec = kind == kEnvelopeTop ? s.ReqTop : (kind == kEnvelopeBottom ? s.ReqBottom : s.ReqTotal);
    const double value = kind == kEnvelopeTop      ? rec.ReqTop
                         : kind == kEnvelopeBottom ? rec.ReqBottom
                                                   : rec.ReqBottom + rec.ReqTop;
    if (value > cur) {
      chosen = &s;
      cur = value;
      set = rec.Combination;
    }
  }
  return chosen;
}

rc::TPrzekWym* SelectCapacity(rc::TPCollection& sections, std::size_t first, std::size_t last, int kind, rc::LoadSetPair& set,
                          double& cur) {
  rc::TPrzekWym* chosen = nullptr;
  // Starting at 0 means that sections without a folded utilisation select nothing, unlike in the
  // required run.
  cur = 0;
  if (kind != 0 && kind != 2) return nullptr;
  for (std::size_t i = first; i <= last; ++i) {
    rc::TPrzekWym& s = *sections.Items[i];
    for (const rc::CapacityEnvelopeRec* rec : kind == 0 ? std::array{&s.CapM1, &s.CapM2} : std::array{&s.CapN1, &s.CapN2}) {
      if (rec->Utilisation > cur) {
        chosen = &s;
        cur = rec->Utilisation;
        set = rec->Combination;
      }
    }
  }
  return chosen;
}

constexpr RunKind kRequiredRun{&rc::TPrzekWym::ReqCount, &MemberRunSolvers::DetermineRequiredReinforcement, FoldRequired,
                               SelectRequired, rc::ClearRequiredEnvelope};
constexpr RunKind kCapacityRun{&rc::TPrzekWym::CapCount, &MemberRunSolvers::CheckActualReinforcement, FoldCapacity,
                               SelectCapacity, rc::ClearCapacityEnvelope};

void Cursor(const EnvelopeEnvironment& env, bool on) {
  if (env.WaitCursor) env.WaitCursor(on);
}

EnvelopeOutcome RunEnvelope(const RunKind& run, rc::MemberContext& member, EnvelopeEnvironment& env,
                            rc::TPrzekWym*& current, bool wholeMember, int kind) {
  rc::DesignContext& context = member.Design;
  env.AbortFlag = false;
  if (!context.CombinationFileRead || context.Busy) return EnvelopeOutcome::Skipped;
  // The function has a single exit from here on; an early return added in between would leave the
  // context busy and turn later runs into Skipped.
  context.Busy = true;
  Cursor(env, true);
  const rc::LoadSetPair initial = context.ActiveLoadSet;
  rc::LoadSetPair governing = initial;

  rc::TPCollection& sections = context.DesignSections;
  std::size_t first = 0, last = 0;
  bool inRange = false;
  if (wholeMember) {
    inRange = !sections.Empty();
    last = sections.Empty() ? 0 : sections.Items.size() - 1;
  } else {
    // A `current` that is null or not in the list leaves `inRange` false: nothing is computed or
    // selected, and the initial set is switched to again.
    for (std::size_t i = 0; i < sections.Items.size(); ++i) {
      if (sections.Items[i].get() == current) {
        first = last = i;
        inRange = true;
      }
    }
  }
  // A section is finished when its count reaches this number, and a finished range goes straight
  // to the selection. With no combinations, fresh counts of 0 already match.
  const auto n = static_cast<std::int32_t>(context.BarCombinations.size());
  bool complete = true;
  if (inRange && first == last) {
    complete = (*sections.Items[first]).*run.Count == n;
  } else if (inRange) {
    for (std::size_t i = first; i <= last; ++i) complete = complete && (*sections.Items[i]).*run.Count >= n;
  }

  bool aborted = false;
  if (inRange && !complete) {
    // The run's own working record: the dialog's is not touched in the loop.
    rc::SectionStateRec working = member.State;
    rc::MemberContext work(context, member.Record, working);
    work.Bar = member.Bar;
    work.HostBar = member.HostBar;
    work.DisplayDecimals = member.DisplayDecimals;
    work.ForcesFromResults = member.ForcesFromResults;
    work.Fcd = member.Fcd;
    work.Klt = member.Klt;
    std::vector<std::unique_ptr<PreparedSection>> prepared(last - first + 1);
    const SectionComputation& solve = env.Solvers.*run.Solve;
    // A copy: the refresh of the bar's data may rebuild the member's list.
    const std::vector<rc::LoadSetPair> combinations = context.BarCombinations;
    for (const rc::LoadSetPair& set : combinations) {
      rc::SwitchLoadSet(work, env.Host, set);
      Cursor(env, true);
      // Read after the switch, so it is the refreshed bar's length. Positions are fractions of it:
      // 0.5 on 6 m puts the forces at 3 m.
      const double length = member.Design.TaskBar(member.Bar).Length;
      for (std::size_t i = first; i <= last && !aborted; ++i) {
        // Polled before the count check, so passing over finished sections can be stopped too. A
        // run on the current section alone is not interruptible.
        if (wholeMember && !AskAbortEnvelope(env)) {
          aborted = true;
          break;
        }
        rc::TPrzekWym& s = *sections.Items[i];
        if (s.*run.Count >= n) continue;
        std::unique_ptr<PreparedSection>& p = prepared[i - first];
        if (!p) {
          p = std::make_unique<PreparedSection>();
          rc::BuildSectionOutline(context, p->Points, p->Edges, p->Slot, s.Position);
          if (p->Slot.Section != nullptr) {
            rc::BuildSectionBarsAt(context, member.Record, p->Points, p->Edges, *p->Slot.Section, p->Bars, s.Position);
          }
        }
        // Counted before solving, so a combination without a section or a solution still counts as
        // done; otherwise the section would not become complete and later runs would repeat it.
        ++(s.*run.Count);
        if (p->Slot.Section == nullptr) continue;
        // `working` is shared by the whole loop, so the forces must be set before the solver reads
        // them. Folding only on true keeps values left from another section out of the envelope.
        rc::SectionForcesAt(work, s.Kind, *p->Slot.Section, s.Position * length, p->Bars, working);
        if (solve && solve(work, *p->Slot.Section, working, p->Points, p->Edges, p->Bars)) {
          run.Fold(s, working, set);
        }
      }
      if (aborted) break;
    }
  }

  if (aborted) {
    rc::SwitchLoadSet(member, env.Host, initial);
    run.Clear(context);
  } else {
    double cur = 0;
    if (inRange) {
      rc::TPrzekWym* chosen = run.Select(sections, first, last, kind, governing, cur);
      if (chosen != nullptr) current = chosen;
    } else {
      cur = -1;
    }
    // Goes through `member`, not `work`, so the switch reaches the dialog's own record. A `cur` of
    // 0 or -1 means nothing governs.
    rc::SwitchLoadSet(member, env.Host, cur > 0 ? governing : initial);
    if (env.PostModelChanged) env.PostModelChanged(framecalc::kernel::model_change_flags::kChangeActiveGroups);
    rc::ClearAllResults(context, member.State);
  }
  Cursor(env, false);
  context.Busy = false;
  return aborted ? EnvelopeOutcome::Aborted : EnvelopeOutcome::Done;
}

}  // namespace

// With no `Question` hook the flag is dropped and the run goes on. After Yes the flag stays set
// until the next run clears it.
bool AskAbortEnvelope(EnvelopeEnvironment& env) {
  if (platform::EscapePressed()) env.AbortFlag = true;
  if (!env.AbortFlag) return true;
  if (env.Question && env.Question(rc::kMsgAbortQuestion, kMsgEnvelopeCaption)) return false;
  env.AbortFlag = false;
  return true;
}

EnvelopeOutcome EnvelopeRequiredReinforcement(rc::MemberContext& member, EnvelopeEnvironment& env, rc::TPrzekWym*& current,
                                              bool wholeMember, int envelopeKind) {
  return RunEnvelope(kRequiredRun, member, env, current, wholeMember, envelopeKind);
}

EnvelopeOutcome EnvelopeCapacityCheck(rc::MemberContext& member, EnvelopeEnvironment& env, rc::TPrzekWym*& current,
                                      bool wholeMember, int forceKind) {
  return RunEnvelope(kCapacityRun, member, env, current, wholeMember, forceKind);
}

void SetEnvelopeSolvers(MemberRunSolvers& solvers, EnvelopeEnvironment& env) {
  // The hooks hold `env` by reference, so it must outlive `solvers`. Skipped and Aborted both come
  // back as null, as does a run that selects nothing.
  solvers.EnvelopeRequiredReinforcement = [&env](rc::MemberContext& member, int kind) -> rc::TPrzekWym* {
    rc::TPrzekWym* current = nullptr;
    return EnvelopeRequiredReinforcement(member, env, current, true, kind) == EnvelopeOutcome::Done ? current
                                                                                                      : nullptr;
  };
  solvers.EnvelopeCapacityCheck = [&env](rc::MemberContext& member, int kind) -> rc::TPrzekWym* {
    rc::TPrzekWym* current = nullptr;
    return EnvelopeCapacityCheck(member, env, current, true, kind) == EnvelopeOutcome::Done ? current : nullptr;
  };
}

}  // namespace concdes

/*
 * Finds the largest force in the top and bottom bars at each shear section and joins these forces
 * into envelopes along the member. In envelope mode it sweeps the member's load combinations,
 * switching framecalc to each and keeping the maxima with the groups that caused them; otherwise
 * it takes the forces the sections already hold. Gaps are then filled, envelopes built and values
 * without tension set to zero, in that order. Sections of one run share a single envelope value
 * through a shared pointer.
 */
#include "concdes/checks/member/longitudinal_forces.h"

#include <limits>

#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"
#include "rcdesign/checks/member/member_forces.h"

namespace concdes {

namespace fk = framecalc::kernel;
namespace rc = rcdesign;

namespace fm = framecalc::model;

// Id1 fills bytes 0 to 3 and Id2 bytes 4 to 7: Id1 = 0x01020304 is stored as 04 03 02 01.
// LoadSetOfGroupBytes reads from the high byte down to undo this.
std::array<std::uint8_t, 8> GroupBytes(const rc::LoadSetPair& set) {
  std::array<std::uint8_t, 8> out{};
  for (int i = 0; i < 4; ++i) {
    out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(set.Id1 >> (8 * i));
    out[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(set.Id2 >> (8 * i));
  }
  return out;
}

rc::LoadSetPair LoadSetOfGroupBytes(const std::array<std::uint8_t, 8>& bytes) {
  rc::LoadSetPair set;
  for (int i = 3; i >= 0; --i) {
    set.Id1 = (set.Id1 << 8) | bytes[static_cast<std::size_t>(i)];
    set.Id2 = (set.Id2 << 8) | bytes[static_cast<std::size_t>(4 + i)];
  }
  return set;
}

namespace {

// One combination over the sections; false when the user stopped the sweep.
bool SweepCombination(rc::MemberContext& member, ShearCheck& check, const rc::LoadSetPair& set,
                      const rc::YesNoQuestion& question) {
  for (auto& sp : *check.Sections) {
    TPrzekSc& s = *sp;
    if (rc::AbortAsked(question)) {
      // The maxima are incomplete after a stop, so envelope mode is turned off and the caller
      // falls back to the active load set.
      member.Design.Options.EnvelopeMode = 0;
      return false;
    }
    // The forces at x of this combination, with the design's own loads
    // perpendicular to the frame, which act in every combination.
    rc::SectionStateRec state = member.State;
    const framecalc::sections::TPrzekroj* section = member.Design.Member.StartSection;
    if (section != nullptr) {
      rcdesign::PerpendicularForcesAt(member, s.Side, *section, state, s.X);
    } else {
      const fm::TBarForces f = fm::BarForcesAt(member.Design.TaskTables(), member.Bar, s.Side, s.X);
      state.ForceM1 = -f.M;
      state.ForceN = f.N;
      state.ForceV1 = f.T;
      state.ForceM2 = state.ForceV2 = 0;
      state.PointForce1 = state.PointForce2 = 0;
    }
    const LeverArmResult arm = LeverArmAt(member, check, s.Side, state, s.X);
    if (!arm.Ok) continue;
    // The forces start at minus infinity, so the first combination that can be solved is recorded
    // even in compression. Of equal forces the earlier combination keeps its groups.
    if (arm.FsBottom > s.FsBottom) {
      s.FsBottom = arm.FsBottom;
      s.GroupsFsBottom = GroupBytes(set);
    }
    if (arm.FsTop > s.FsTop) {
      s.FsTop = arm.FsTop;
      s.GroupsFsTop = GroupBytes(set);
    }
    s.StateOk = 1;
  }
  return true;
}

// Raising the shared value raises it for the whole run: forces 10, 40 and 25 under one moment sign
// all end with the envelope 40. A new value starts only when the product of neighbouring moments
// is negative, so a zero moment does not end a run.
void BuildEnvelopes(const rc::MemberContext& member, ShearCheck& check) {
  const bool envelope = member.Design.Options.EnvelopeMode != 0;
  const double a = member.Record.SupportEdgeA;
  const double b = member.Record.SupportEdgeB;
  const double length = member.Design.TaskBar(member.Bar).Length;
  TPrzekScList& list = *check.Sections;
  const auto topMoment = [&](const TPrzekSc& s) { return envelope ? s.Extremes[kSetMaxM].M : s.M; };
  const auto bottomMoment = [&](const TPrzekSc& s) { return envelope ? s.Extremes[kSetMinM].M : s.M; };
  double mTop = 0, mBottom = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    TPrzekSc& s = *list[i];
    if (i == 0) {
      const bool before = fk::FloatSign(s.X - a) < 0;
      s.TopEnvelope = std::make_shared<double>(before ? -1e20 : s.FsTop);
      s.BottomEnvelope = std::make_shared<double>(before ? -1e20 : s.FsBottom);
    } else {
      const TPrzekSc& prev = *list[i - 1];
      s.TopEnvelope = prev.TopEnvelope;
      s.BottomEnvelope = prev.BottomEnvelope;
      // Sections outside the support edges share the envelope but neither raise it nor update the
      // moments compared next.
      if (fk::FloatSign(s.X - a) < 0 || fk::FloatSign(s.X - (length - b)) > 0) continue;
      if (topMoment(s) * mTop >= 0) {
        if (s.FsTop > *s.TopEnvelope) *s.TopEnvelope = s.FsTop;
      } else {
        s.TopEnvelope = std::make_shared<double>(s.FsTop);
      }
      if (bottomMoment(s) * mBottom >= 0) {
        if (s.FsBottom > *s.BottomEnvelope) *s.BottomEnvelope = s.FsBottom;
      } else {
        s.BottomEnvelope = std::make_shared<double>(s.FsBottom);
      }
    }
    mTop = topMoment(s);
    mBottom = bottomMoment(s);
  }
}

}  // namespace

void ComputeLongitudinalForces(rc::MemberContext& member, ShearCheck& check, rc::DesignHost* host,
                               const rc::YesNoQuestion& question) {
  if (!check.Sections) return;
  rc::DesignContext& context = member.Design;
  check.LongitudinalForcesComputed = true;
  TPrzekScList& list = *check.Sections;

  if (context.Options.EnvelopeMode != 0) {
    // DrawTensileForceLine returns at once while Busy is set, so it cannot draw half-swept forces.
    context.Busy = true;
    const rc::LoadSetPair active = context.ActiveLoadSet;
    for (auto& s : list) {
      s->FsTop = s->FsBottom = -std::numeric_limits<double>::infinity();
      s->StateOk = 0;
    }
    bool aborted = false;
    // A copy: the refresh of the bar's data may rebuild the member's list.
    const std::vector<rc::LoadSetPair> combinations = context.BarCombinations;
    for (const rc::LoadSetPair& set : combinations) {
      rc::SwitchLoadSet(member, host, set);
      if (!SweepCombination(member, check, set, question)) {
        aborted = true;
        break;
      }
    }
    rc::SwitchLoadSet(member, host, active);
    context.Busy = false;
    // The sweep has overwritten the sections' forces, so they are computed again, after the active
    // set is back.
    if (aborted) ComputeShearAlongMember(member, check);
  }

  // A section whose state failed in every combination takes its neighbours' mean.
  for (std::size_t i = 1; i + 1 < list.size(); ++i) {
    TPrzekSc& s = *list[i];
    if (s.StateOk != 0) continue;
    s.FsBottom = (list[i - 1]->FsBottom + list[i + 1]->FsBottom) / 2;
    s.FsTop = (list[i - 1]->FsTop + list[i + 1]->FsTop) / 2;
    s.GroupsFsBottom = {};
    s.GroupsFsTop = {};
  }

  BuildEnvelopes(member, check);
  for (auto& s : list) {
    // The negated comparison also catches NaN, besides minus infinity and the -1e20 start value of
    // an envelope.
    if (!(s->FsBottom >= 1e-10)) s->FsBottom = 0;
    if (!(s->FsTop >= 1e-10)) s->FsTop = 0;
    if (!(*s->BottomEnvelope >= 1e-10)) *s->BottomEnvelope = 0;
    if (!(*s->TopEnvelope >= 1e-10)) *s->TopEnvelope = 0;
  }
}

}  // namespace concdes

/*
 * Points three hooks of a SectionSolvers at the section solvers, overwriting whatever they held
 * before.
 */
#include "concdes/rcsection/section_solvers.h"

#include "concdes/rcsection/capacity_check.h"
#include "concdes/rcsection/required_reinforcement.h"

namespace concdes {

void InstallSectionSolvers(SectionSolvers& solvers) {
  solvers.CheckActualReinforcement = &CheckActualReinforcement;
  solvers.DetermineRequiredReinforcement = &DetermineRequiredReinforcement;
  // The solver takes the member's Design rather than the member, so this hook needs an adapter;
  // the other two are assigned directly.
  solvers.BuildDesignLines = [](MemberContext& member, const OutlinePoints& points, const TEdgeList& edges,
                                const SectionStateRec& state, bool round) {
    BuildDesignLines(member.Design, points, edges, state, round);
  };
}

}  // namespace concdes

#pragma once
// Fills the member computations' hooks with the section solvers.
#include "concdes/rcmember/member_context.h"

namespace concdes {

// The capacity check, the required reinforcement and the design lines;
// the envelope hooks are left as they are.
void InstallSectionSolvers(SectionSolvers& solvers);

}  // namespace concdes

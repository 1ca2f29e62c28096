#pragma once
// The section forces of the current member (bar 1 of the model tables)
// along its length, resolved onto the principal axes of the section being
// checked: the frame's in-plane results combined with the member's simple
// out-of-plane loading (end moments Ma, Mb [kNm], a uniform load q [kN/m],
// all times a factor γ, on a simply supported span), the concentrated
// transverse forces acting at a point, and the member-wide facts the
// checks share: its extreme moments and the equivalent-moment factors β.
// The moments alone are designkernel's (member_moments.h).
// θ is the section's principal-axis angle [degrees]; x [m] from the start;
// side -1 or +1 picks a limit where a result jumps. The member, its loads
// and its results are read from the run's tables `m`.
#include <cstdint>

#include "designkernel/member_moments.h"
#include "steeldes/checks/check_data.h"
#include "steeldes/checks/kept_result.h"
#include "steeldes/checks/member_record.h"

namespace framecalc::model {
struct TModelTables;
}
namespace framecalc::sections {
class TPrzekroj;
}

namespace steeldes {

// Writes X, N, Mx, Vx, My, Vy, LocalForceY and LocalForceX of `data` for
// member `member` (1..156; std::out_of_range outside).
void MemberForcesAt(const framecalc::model::TModelTables& m, int member, int side,
                    const framecalc::sections::TPrzekroj& section, double x, const MemberRecord& record,
                    CheckData& data);

// True when member `member` carries, in an active load group, a load with a
// component across the bar between its ends.
bool HasTransverseLoads(const framecalc::model::TModelTables& m, int member);

// The member-wide facts: BendsX, BendsY, Compressed, Tensioned, MaxAbsMx,
// MaxAbsMy, SignMx, SignMy of `data`; and the equivalent-moment factors
// BetaX, BetaY, BetaX2 of the record, rounded to 0.001, each unless the
// user gave it (a negative value stays).
void EquivalentMomentFactors(const framecalc::model::TModelTables& m, const framecalc::sections::TPrzekroj& section,
                             int member, CheckData& data, MemberRecord& record);

// Everything the equivalent-moment factors are worked out from but the
// bar's forces and loads: the member, the section's angle, the member's
// restraints and its out-of-plane loading.
struct EquivalentMomentInput : BitCompared<EquivalentMomentInput> {
  std::int64_t Member = 0;
  double Alfa = 0;
  double RestraintA1 = 0, RestraintA2 = 0, RestraintB1 = 0, RestraintB2 = 0, RestraintV1 = 0, RestraintV2 = 0;
  double MomentOutA = 0, MomentOutB = 0, LoadOutQ = 0, LoadOutFactor = 0;
};
EquivalentMomentInput EquivalentMomentInputOf(const framecalc::sections::TPrzekroj& section, int member,
                                              const MemberRecord& record);

// EquivalentMomentFactors in two halves: what it works out from its input
// and the bar's forces, and the storing, which alone looks at the factors
// the record holds.
EquivalentMoments WorkOutEquivalentMoments(const framecalc::model::TModelTables& m, const EquivalentMomentInput& in);
void StoreEquivalentMoments(const EquivalentMoments& moments, CheckData& data, MemberRecord& record);

}  // namespace steeldes

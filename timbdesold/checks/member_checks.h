#pragma once
// The member checks of a timber bar at the point whose forces are in the
// results record: each writes its intermediate values into the record and
// returns its utilisation (1.0 the limit). They run in this order, each
// using what the earlier ones left in the record, whose first fields
// (material, single-profile flags, axes) PrepareMemberResults has set. A
// check that would divide by a depth, area or count of zero fails with
// +infinity.
#include "timbdesold/checks/design_context.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace timbdesold {

using framecalc::sections::TPrzekroj;

// End notches over the supports (the larger notch utilisation) and the net
// section at a weakening point within 0.01 m of x (m). A notch with no
// remaining depth or a net area of zero or less gives +infinity and warning 1.
double CheckWeakenings(TimberDesignContext& context, const TPrzekroj& section, TWynikiDrewna& wyniki, double x);
// Tension with bending on the net section; 0 unless N > 0.
double CheckTension(TimberDesignContext& context, const TPrzekroj& section, TWynikiDrewna& wyniki);

// Depth, width, the height factor kh and the lateral-torsional factor kst
// (written into the design record).
void PrepareLateralStability(TimberDesignContext& context, const TPrzekroj& section, TWynikiDrewna& wyniki);
// Bending of a single member with its stability, or of a built-up member
// (kinds 15 to 24) with the reduced stiffness of its connectors.
double CheckBending(TimberDesignContext& context, const TPrzekroj& section, TWynikiDrewna& wyniki);

// Compression with buckling about both principal axes.
double CheckCompression(TimberDesignContext& context, const TPrzekroj& section, TWynikiDrewna& wyniki);
// Compression with bending, in and out of the plane of bending.
double CheckCompressionBending(TimberDesignContext& context, const TPrzekroj& section, TWynikiDrewna& wyniki);

// Shear stresses and, for kinds 15 to 20, the shear flow on the connectors.
double CheckShear(TimberDesignContext& context, const TPrzekroj& section, TWynikiDrewna& wyniki);
// Battens of spaced members (kinds 21 to 24) and their fasteners; 0 for
// other kinds. Fewer than one row or column of fasteners, or a single
// fastener in kinds 23 and 24, fails with +infinity.
double CheckBattens(TimberDesignContext& context, const TPrzekroj& section, TWynikiDrewna& wyniki);

// The largest deflection along the bar under the characteristic loads
// against the limit L/n of the record; the design record's chord flag and
// span may change.
double CheckTimberDeflection(TimberDesignContext& context, const TPrzekroj& section, TWynikiDrewna& wyniki);

// The divisor n of the deflection limit of index 0..9 (0 for "Dowolne").
int DeflectionLimitDivisor(int index);
// The initial eccentricity of a bar of length L (m): L/450, at least 5 mm.
double InitialEccentricity(double length);
// The lateral-torsional factor of slenderness λm.
double LateralStabilityFactor(double lambdaM);
// The long-term deflection factor of the record.
double DeflectionFactor(const TDaneDrewna& dane);

}  // namespace timbdesold

#pragma once
// The buckling-lengths page: restraint values k shown and typed as
// flexibility factors κ between 0 (fully restrained) and 1 (free), the
// typed lengths, and the buckling-lengths chapter.
#include <optional>
#include <string>

#include "timbdesold/model/design_record.h"

namespace timbdesold::pages {

// κ of an end, 1 / (k/4 + 1), and of sway, 1 / (k + 1).
double EndFlexibility(double k);
double SwayFlexibility(double k);

// The restraint k a typed factor stores, or nothing when it is within 0.001
// of the factor shown. The factor is taken absolute and at most 1; a free
// value with the direction's other two restraints free (k 0) makes this
// one full instead, since a bar free at both ends and in sway is a
// mechanism.
std::optional<double> TypedRestraint(double typed, double stored, bool sway, double other1, double other2);

// The length a typed value stores (absolute, at least 0.1 m), or nothing
// when it equals the stored one.
std::optional<double> TypedLength(double typed, double stored);

// Fills the "<4>" block from the record's restraints, μ and lengths.
void WriteBucklingChapter(std::string& text, const TDaneDrewna& record);

}  // namespace timbdesold::pages

#pragma once
// Between the schedule's wind row and the form's WindModel: what a stored
// row puts into the model, with its checks, and the row the model writes.
#include <string>
#include <vector>

#include "loadcat/schedule/wind_rows.h"
#include "loadcat/wind/wind_model.h"

namespace loadcat::wind {

// Puts the stored numbers of `w` into `m`. A number that is not finite, or
// lies outside its column's range (outside the target type, or outside the
// list it picks from), leaves the model's default; each such number adds a
// message. Null columns leave the default silently, as does "Teren" = 0,
// the table's own default. The expression and the pictures stay with the
// caller.
std::vector<std::string> ApplyWindRow(const WindRow& w, WindModel& m);

// The row for the model's values. Whatever the form shows rather than the
// model holds (expression, list indexes, zone, conditions, terrain, Ce,
// Δz, pictures) the caller fills in.
WindRow WindRowOf(const WindModel& m);

// The stored zone: 1 to 5, negated with the Az1 amendment.
int StoredZone(int zone, bool az1);

}  // namespace loadcat::wind

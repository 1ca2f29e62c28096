#pragma once
// The 176-byte schedule record handed to callers (TZestaw), as framecalc's
// kernel defines it for both sides of the link, and which units a caller may
// pick.
#include <cstdint>

#include "framecalc/kernel/schedule_record.h"

namespace loadcat {

using framecalc::kernel::TZestaw;

// The units a caller asking for `unitFamily` may pick: family 6 every unit
// but the temperature ones (9, 10), family 10 only those two; any other
// family admits every unit.
bool UnitInFamily(std::int32_t unitFamily, std::int32_t unit);

}  // namespace loadcat

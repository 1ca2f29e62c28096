/*
 * Judges a unit by its number alone; numbers outside 0 to 10 count as non-temperature.
 */
#include "loadcat/schedule/zestaw_record.h"

namespace loadcat {

bool UnitInFamily(std::int32_t unitFamily, std::int32_t unit) {
  const bool temperature = unit == 9 || unit == 10;
  if (unitFamily == 6) return !temperature;
  if (unitFamily == 10) return temperature;
  return true;
}

}  // namespace loadcat

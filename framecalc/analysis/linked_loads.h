#pragma once
// Bar loads linked to a record of the project's load schedule: their values
// follow the schedule's Qk through the formula table (load_kinds.h), and the
// links are refreshed from the schedule that the loadcat library reads.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framecalc/model/model_tables.h"

namespace framecalc::analysis {

// "Nie odnaleziono niezbędnych danych w zestawieniu obciążeń."
inline constexpr std::uint16_t kTextScheduleDataMissing = 410;

// The schedule's files in the project folder are named by this stem.
inline constexpr const char* kScheduleName = "zestawienie";

using TZestawArray = std::vector<model::TZestaw>;

// The loaded loadcat library, as far as the linked loads use it. The main
// window provides one over the library it loaded; tests provide a fake.
class ScheduleLibrary {
 public:
  virtual ~ScheduleLibrary() = default;
  // Calls the export "PobierzWszystkie" with the application object, the
  // application's window handle, `scheduleText` and `loads`, and returns
  // its result (1 when it filled the array). None when the library has no
  // such export.
  [[nodiscard]] virtual std::optional<int> PobierzWszystkie(const std::string& scheduleText, TZestawArray& loads) = 0;
};

// Whether a load of a user bar (1..BarCount) is linked.
bool HasLinkedCatalogLoads();
// Unlinks every load of the user bars; values and the rest of the link stay.
void UnlinkCatalogLoads();
// Applies the formula table to a linked load: the first value from Qk and
// the factors, the second value equal to it for kinds 1 to 4 and 6, else 0;
// both 0 when the formula's divisor is 0. A load that is not linked stays.
void RecalcLinkedLoad(model::TObcPretaRec& load);

// Refreshes the linked loads of the user bars from the schedule of `folder`
// (the project folder with its trailing delimiter): copies each load's
// schedule record into its link and recomputes its values; true when a
// value changed by more than 1e-5. Without a library (`library`
// null) or without the export nothing happens.
//
// A schedule that cannot be read (the export reports failure or no loads)
// leaves every link as it is and warns with text 410. From a schedule that
// was read, a load whose record is gone is unlinked, keeping its values, and
// text 410 is shown once for all of them.
[[nodiscard]] bool RefreshLinkedLoads(ScheduleLibrary* library, const std::string& folder);

}  // namespace framecalc::analysis

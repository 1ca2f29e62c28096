#pragma once
// The connector chapter's two tables (battens, lacing) from the entries the
// bar loop filled.
#include <array>
#include <cstdint>
#include <vector>

#include "steeldes/checks/check_data.h"

namespace steeldes::report {

struct SteelReportRun;

struct ConnectorEntry {
  double Lead = 0;
  double Utilisation = 0;   // 0: not reported
  std::uint8_t Kind = 0;    // 1 battens, 0 lacing
  double Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0;  // M, V, MR, VR or NR, N, l, φ
  std::array<std::uint8_t, 3> First{};
  std::array<std::uint8_t, 3> Second{};
};

// Battens: MR of the batten [kNm]; the governing plane of `data` gives
// lead (its Q), M, V and VR.
ConnectorEntry BattenEntry(const ConnectorValues& data, double battenWidth, double battenThickness, double fd);

// Writes the tables: bars counted in `battened` and `laced` (the keep rule),
// entries of bars 1..n.
void WriteConnectorTables(const SteelReportRun& run, const std::vector<ConnectorEntry>& entries,
                          const std::vector<bool>& counted);

}  // namespace steeldes::report

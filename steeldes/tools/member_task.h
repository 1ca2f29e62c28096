#pragma once
// A bar of a solved frame handed to the member check engine as framecalc
// hands it to steeldes: its packed results decoded and stored as member 1
// (the first result set current, the second in the alternate tables), the
// working section prepared and the member evaluated at mid-length. Used by
// the command-line dump of the check data and by the benchmarks. No Qt.
#include <iosfwd>
#include <optional>
#include <vector>

#include "designshell/packed_block_reader.h"
#include "steeldes/checks/check_data.h"
#include "steeldes/checks/member_record.h"
#include "steeldes/checks/member_tables.h"
#include "steeldes/checks/working_section.h"

namespace steeldes::tools {

// The packed results of bar `bar` of the solved model; none when the bar
// has no results.
std::optional<designshell::TBarResultsBlock> PackedBar(int bar);

// Stores the two result sets as the member in the run's tables, as the
// link unpacks them (framecalc's model, which solved them, stays).
void LoadMember(const designshell::TBarResultsBlock& current, const designshell::TBarResultsBlock& alternate,
                MemberTables& tables);

// The design settings a member gets here: buckling lengths of the bar in
// both planes, β computed, the scan points of the record's defaults.
MemberRecord PlainMemberRecord(double length);

// The working section of member 1 (its start section, or the
// interpolation of its two end sections at mid-length) made in `working`
// and bound to `data`, its torsion data, the check options and the
// evaluation at mid-length, side +1.
void PrepareMember(MemberWorkingSection& working, MemberRecord& record, CheckData& data);

// The fixture task: a frame of 156 bars (6 bays, 12 storeys) solved twice,
// under all its loads but the accidental one and the wind from the right,
// and under the dead load alone; every bar packed in both result sets. The
// bars are then designed as a rolled I 300 × 150 of a steel with fd 215 MPa
// (section DesignSection). False when a solution fails.
struct FixtureTask {
  std::vector<designshell::TBarResultsBlock> First, Second;  // index bar − 1
  int DesignSection = 0;
};
bool BuildFixtureTask(FixtureTask& task);
// Loads bar `bar` (1-based) of the fixture as the member and designs it as
// the fixture's section.
void LoadFixtureMember(const FixtureTask& task, int bar, MemberTables& tables, bool secondAsCurrent = false);

// Every field of the check data, one per line, "name value" or "name v0 v1 ...".
void PrintCheckData(std::ostream& out, const CheckData& data);

}  // namespace steeldes::tools

#pragma once
// The engine's side of a run that designs the member: its working section
// and the engine's state with its kept results; and the check options that
// depend on the working section.
#include <memory>

#include "steeldes/checks/check_data.h"
#include "steeldes/checks/engine_state.h"
#include "steeldes/checks/member_record.h"
#include "steeldes/checks/member_tables.h"
#include "steeldes/checks/scan_reuse.h"

namespace framecalc::model {
struct TModelTables;
}
namespace framecalc::sections {
class TPrzekroj;
}

namespace steeldes {

// A run's working section (the design command's, the report's, a tool's or
// a test's) with the engine's state of the run: the run owns it and hands
// it to the checks in its CheckData (CheckData::Working). It stands apart
// from framecalc's section table, whose scratch slot stays framecalc's.
// Every Copy or Interpolate makes a new section: a pointer or reference
// taken earlier is stale afterwards. It reads the member from the run's
// tables, which the run keeps as long as it.
class MemberWorkingSection {
 public:
  explicit MemberWorkingSection(const MemberTables& tables);
  ~MemberWorkingSection();
  MemberWorkingSection(const MemberWorkingSection&) = delete;
  MemberWorkingSection& operator=(const MemberWorkingSection&) = delete;

  // Null until made.
  framecalc::sections::TPrzekroj* Get() const { return section_.get(); }
  framecalc::sections::TPrzekroj& operator*() const { return *section_; }
  framecalc::sections::TPrzekroj* operator->() const { return section_.get(); }
  // Whether `section` is this working section (not a section of the table).
  bool Is(const framecalc::sections::TPrzekroj& section) const { return &section == section_.get(); }

  // A copy of section n (1..60; 0 copies the working section itself) for
  // the checks: its fields and welds, and of its profiles only the steel
  // ones with an area; then its properties are computed. An empty slot
  // gives a section without profiles. std::out_of_range for n outside
  // 0..60 (the operation in progress is given up).
  void Copy(int n);
  // The section between sections a and b at t (0 at a, 1 at b), as
  // framecalc interpolates it; framecalc's scratch slot is left as it was.
  // Without a section a the working section stays.
  void Interpolate(int a, int b, double t);
  // The working section of bar 1 at `x` (m from its start): a copy of its
  // section when the bar is prismatic, else its end sections interpolated
  // (half way along a bar without length), with the thin-walled properties
  // (Jw, Jt, shear centre, symmetry) that the checks read.
  framecalc::sections::TPrzekroj& At(double x);

  // The run's tables.
  const MemberTables& Tables() const { return tables_; }

  // What the run keeps of its steps (the engine state's kept results).
  ScanReuse& Reuse() { return state_.Kept; }
  // The engine's state of the run.
  EngineState& State() { return state_; }
  const EngineState& State() const { return state_; }

 private:
  const MemberTables& tables_;
  std::unique_ptr<framecalc::sections::TPrzekroj> section_;
  EngineState state_;
};

// Binds the check data to the run of `working`: its working section, its
// engine state and its tables.
void BindRun(CheckData& data, MemberWorkingSection& working);
// The working section the check data is bound to; std::logic_error when
// the run has bound none.
MemberWorkingSection& WorkingSectionOf(const CheckData& data);
// The engine's state of the run the check data is bound to; std::logic_error
// when the run has bound none.
EngineState& EngineOf(const CheckData& data);
// The current and the characteristic tables of the run the check data is
// bound to (they stay bound when the working section is unbound);
// std::logic_error when none are.
const framecalc::model::TModelTables& TablesOf(const CheckData& data);
const framecalc::model::TModelTables& CharacteristicOf(const CheckData& data);

// Sets HasTube, TubeWeldingApplies and HasPlateOrWeldedI from the section's
// profiles and clears the member's options that do not apply: HotRolledTube
// for a tapered member (taperedMember) or a section without a tube,
// WeldingStresses where tube welding does not apply.
void SetCheckOptions(const framecalc::sections::TPrzekroj& section, bool taperedMember, MemberRecord& member,
                     CheckData& data);

}  // namespace steeldes

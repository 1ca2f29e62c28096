#pragma once
// What the chapters print, gathered from the engine's records: the design
// section, the materials with their design values, the strain state of the
// section solvers and the forces at the design section. The chapters
// themselves read only these plain values.
#include "concdes/checks/member/crack_check.h"
#include "concdes/checks/shear/shear_sections.h"
#include "concdes/report/report_chapters.h"
#include "rcdesign/checks/member/member_context.h"

namespace framecalc::sections {
class TPrzekroj;
}  // namespace framecalc::sections

namespace concdes::report {

SectionFacts SectionFactsOf(const framecalc::sections::TPrzekroj& section);
// Material names and values of the record's materials; a material index
// outside the lists leaves the names empty and the values 0.
MaterialFacts MaterialFactsOf(const rcdesign::ZelbetRecord& record, const rcdesign::DesignContext& context);
ReinforcementFacts ReinforcementFactsOf(const rcdesign::ZelbetRecord& record, const rcdesign::SectionStateRec& state);
// `sectionArea` in cm² (the design section's).
BendingFacts BendingFactsOf(const rcdesign::SectionStateRec& state, double sectionArea);
// `envelopeKind` is the reinforcement panel's choice (0 top, 1 both, 2 bottom).
BendingOptions BendingOptionsOf(const rcdesign::MemberContext& member, int envelopeKind);
ForceFacts ForceFactsOf(const rcdesign::MemberContext& member);

// Buckling data of the record and what the slenderness computation left;
// the depths are the means over the bar's end sections.
SlendernessFacts SlendernessFactsOf(const rcdesign::MemberContext& member);
// The zones of the record and the shear check's sections (none without a check).
StirrupFacts StirrupFactsOf(const rcdesign::MemberContext& member, const ShearCheck* check);
ShearFacts ShearFactsOf(const rcdesign::MemberContext& member, const ShearCheck& check);
// The segment of the list at `index` (0-based).
ShearSegmentFacts SegmentFactsOf(const ShearCheck& check, std::size_t index);
TensionFacts TensionFactsOf(const rcdesign::SectionStateRec& state, const TPrzekSc* section);
CrackFacts CrackFactsOf(const rcdesign::MemberContext& member, const framecalc::sections::TPrzekroj& section,
                        const ShearCheck* check);
CrackSectionFacts CrackSectionFactsOf(const TPrzekRs& station);
// Runs the deflection at x on a copy of the state (the chapter's own
// computation) and reads the two governing stations.
DeflectionFacts DeflectionFactsOf(const rcdesign::MemberContext& member, const ServiceCheck& check, double x);

// The report's context of a member: bar, digits, position, length and the
// active load groups; the task name and the pictures are the caller's.
ReportContext ReportContextOf(const rcdesign::MemberContext& member, double x);

}  // namespace concdes::report

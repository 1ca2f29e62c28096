/*
 * Connects the check panels to the design data and the report. Refresh builds the panel's check
 * lists and then lets the window show them; FillText collects the facts at the cursor through
 * ChapterInputsOf and passes them to the chapter writer. ChapterInputsOf calls none of the list
 * builders itself, so shear segment and tension facts appear only if the lists were built before.
 * It also computes on the shared member state.
 */
#include "concdes/dialog/panels/concdes_panels.h"

#include "concdes/checks/member/tensile_force.h"
#include "concdes/dialog/panels/check_lists.h"
#include "concdes/dialog/panels/panel_rules.h"
#include "concdes/dialog/panels/shear_view.h"
#include "concdes/report/report_drawings.h"
#include "concdes/report/report_inputs.h"
#include "framecalc/results/report_pictures.h"
#include "framecalc/sections/section.h"
#include "rcdesign/checks/member/member_forces.h"

namespace concdes {

using rcdesign::MemberContext;
using rcdesign::SectionForcesAt;
using rcdesign::SectionStateRec;

namespace {

// The chapter's values of panel `index` at the cursor; the pictures'
// objects outlive the report.
report::ChapterInputs ChapterInputsOf(int index, const ChapterSources& s, const framecalc::sections::TPrzekroj& section) {
  MemberContext& member = *s.Member;
  // Every callback may be unset: the cursor then stands at 0 with side 1, and the task name and
  // bar number stay as ReportContextOf gave them.
  const double x = s.X ? s.X() : 0;
  const int side = s.Side ? s.Side() : 1;
  report::ChapterInputs in;
  in.Context = report::ReportContextOf(member, x);
  if (s.TaskName) in.Context.TaskName = s.TaskName();
  if (s.HostBar && s.HostBar() > 0) in.Context.Bar = s.HostBar();
  in.Context.Pictures = report::PictureHooksFor(member, section, s.Shear, s.Service,
                                                framecalc::results::ReportReferenceDevice().Measure());
  in.Section = report::SectionFactsOf(section);
  in.Materials = report::MaterialFactsOf(member.Record, member.Design);
  in.Bars = report::ReinforcementFactsOf(member.Record, member.State);
  in.Forces = report::ForceFactsOf(member);
  in.Bending = report::BendingFactsOf(member.State, section.Area);
  in.Options = report::BendingOptionsOf(member, s.MainReinforcement != nullptr ? s.MainReinforcement->EnvelopeKind : 0);
  in.Slenderness = report::SlendernessFactsOf(member);
  // The remaining facts come from the shear check, so other panels, or a missing check, end here
  // with the general facts only.
  if (index < kStirrupPanel || index > kDeflectionPanel || s.Shear == nullptr) return in;
  ShearCheck& shear = *s.Shear;
  in.Stirrups = report::StirrupFactsOf(member, &shear);
  in.Shear = report::ShearFactsOf(member, shear);
  if (shear.Segments) {
    // SegmentFactsOf takes an index while the search gives a pointer, so the loop finds the
    // element with the same address. Without a match in.Segment stays unset.
    const TOdcinekSc* at = ShearSegmentAt(*shear.Segments, x, side);
    for (std::size_t i = 0; i < shear.Segments->size(); ++i)
      if ((*shear.Segments)[i].get() == at) in.Segment = report::SegmentFactsOf(shear, i);
  }
  if (index == kTensionPanel && shear.Sections) {
    // The force at the cursor is computed before the facts are taken from member.State; keep this
    // order.
    ComputeTensileForceAt(member, shear, side, x);
    in.Tension = report::TensionFactsOf(member.State, FindShearSection(member, shear, side, x));
  }
  in.Crack = report::CrackFactsOf(member, section, &shear);
  if (index == kCrackPanel && s.Service != nullptr) {
    // A temporary station at the cursor, separate from the service check's own list. If
    // ComputeCracks reports failure, the crack section facts stay unset.
    TPrzekRs station(-1, 0);
    station.X = x;
    station.Kind = side;
    if (ComputeCracks(station, member, *s.Service)) in.CrackSection = report::CrackSectionFactsOf(station);
    // The crack computation works on the state; the forces at the cursor come back.
    SectionForcesAt(member, side, section, x, member.Design.SectionBars, member.State);
  }
  if (index == kDeflectionPanel && s.Service != nullptr) in.Deflection = report::DeflectionFactsOf(member, *s.Service, x);
  return in;
}

}  // namespace

std::string ConcdesPanel::PageLabel() const {
  switch (Index()) {
    case kMainReinforcementPanel:
    case kCapacityPanel:
      // Lambda is read through the state reference at each call, so the label follows a new result
      // without a new panel.
      return report::ChapterLabel(Index(), state_.Lambda);
    case kStirrupPanel:
    case kShearPanel:
    case kTensionPanel:
    case kCrackPanel:
    case kDeflectionPanel:
      return std::to_string(Index());
    default:
      return TDialogWewCore::PageLabel();
  }
}

std::string ConcdesPanel::FillText(const std::string& block) {
  const framecalc::sections::TPrzekroj* section = sources_.Section ? sources_.Section() : nullptr;
  if (sources_.Member == nullptr || section == nullptr || Index() == kDrawingPanel)
    return TDialogWewCore::FillText(block);
  return report::WriteChapter(Index(), block, ChapterInputsOf(Index(), sources_, *section));
}

void ConcdesPanel::Refresh(int wParam, int lParam) {
  if (sources_.Member != nullptr && sources_.Shear != nullptr && sources_.Service != nullptr)
    EnsurePanelLists(Index(), *sources_.Member, *sources_.Shear, *sources_.Service, sources_.Host, sources_.Ask);
  if (ShowValues) ShowValues(wParam, lParam);
}

std::unique_ptr<TDialogWewCore> CreateConcdesPanel(int index, const PanelHostLinks& links,
                                                   const SectionStateRec& state, const ChapterSources& sources) {
  // The panel keeps a reference to state but its own copy of sources, so the state must outlive
  // the panel.
  if (index >= 0 && index < kPanelCount)
    return std::make_unique<ConcdesPanel>(index, links, state, sources);
  return MakePlainPanel(index, links);
}

}  // namespace concdes

#include "timbdesold/dialog/ui/check_pages.h"

#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "timbdesold/pages/section_page.h"
#include "timbdesold/checks/results_record.h"
#include "timbdesold/data/design_record.h"
#include "timbdesold/dialog/design_dialog_rules.h"
#include "timbdesold/dialog/ui/dialog_drew.h"
#include "timbdesold/joints/joint_base.h"
#include "timbdesold/joints/joint_drawing.h"
#include "timbdesold/report/joint_report.h"

namespace timbdesold {

namespace fm = framecalc::model;
namespace fs = framecalc::sections;

int PageTemplate(int page) { return page >= kPageJointA ? 9230 : 9100 + 10 * page; }

CheckFunction PageCheck(int page) {
  switch (page) {
    case 2: return &StressCheckAt;
    case 5: return &TensionCheckAt;
    case 6: case 7: return &BendingCheckAt;
    case 8: return &CompressionCheckAt;
    case 9: return &CompressionBendingCheckAt;
    case 10: return &ShearCheckAt;
    case 11: return &BattenCheckAt;
    default: return &NoCheckAt;
  }
}

TDialogWewDrew::TDialogWewDrew(TDialogDrew& host, int page)
    : steeldes::TDialogWew(host, PageTemplate(page), PageTemplate(page)),
      dialog_(host),
      page_(page),
      check_(PageCheck(page)) {
  setObjectName(QStringLiteral("TDialogWew%1").arg(page));
}

std::string TDialogWewDrew::PageLabel() {
  std::string joint;
  if (page_ == kPageJointA || page_ == kPageJointB) {
    const TDaneDrewna& record = dialog_.Record();
    const TPolacz0* end = page_ == kPageJointA ? record.JointA.get() : record.JointB.get();
    if (end == nullptr || end->Kind == kJointNone) return {};
    joint = TemplateName(*end);
  }
  return timbdesold::PageLabel(page_, false, joint);
}

bool TDialogWewDrew::IsApplicable() { return dialog_.PageApplies(page_); }

std::unique_ptr<steeldes::TDialogWew> TDialogWewDrew::PrevPage() {
  const std::optional<int> p = PreviousPage(ApplicablePages(dialog_.CurrentPageFacts()), page_);
  if (!p) return nullptr;
  return dialog_.CreatePage(*p);
}

std::unique_ptr<steeldes::TDialogWew> TDialogWewDrew::NextPage() {
  const std::optional<int> p = timbdesold::NextPage(ApplicablePages(dialog_.CurrentPageFacts()), page_);
  if (!p) return nullptr;
  return dialog_.CreatePage(*p);
}

bool TDialogWewDrew::HasCheck() const { return PageHasCheck(page_); }

void TDialogWewDrew::FillText(std::string& text) {
  if (page_ == 0) {
    const fm::TPretRec& bar = fm::Model().Bar(1);
    const TimberLinkState& state = dialog_.Session().State;
    pages::WriteSectionChapter(text, {state.CurrentBar, state.TaskName, bar.SectionA, bar.SectionB,
                                      dialog_.Results().X, bar.Length},
                               report::ReportPictureContext());
    return;
  }
  if (!IsJointPage(page_)) return;
  TDaneDrewna& record = dialog_.Record();
  TPolacz0* joint = page_ == kPageJointA ? record.JointA.get() : record.JointB.get();
  if (joint == nullptr || joint->Kind == kJointNone) return;
  TimberDesignContext& context = dialog_.Context();
  SelectBarEnd(context, page_ == kPageJointA ? context.EndA.Node : context.EndB.Node);
  static_cast<void>(JointEndUtilisation(context, *joint, dialog_.Results()));
  JointSite site(context.CurrentEnd, dialog_.Session().State.CurrentBar, &dialog_.Results());
  std::unique_ptr<designkernel::DrawingList> drawing;
  RebuildJointDrawing(drawing, *joint, site);
  report::JointReportContext report;
  report.Pictures = report::ReportPictureContext();
  report.NodeNumber = context.CurrentEnd.Node;
  report.BarNumber = dialog_.Session().State.CurrentBar;
  report.TaskName = dialog_.Session().State.TaskName;
  report.Drawing = drawing.get();
  report.Results = &dialog_.Results();
  report::WriteJointReport(text, *joint, report);
}

void TDialogWewDrew::RefreshPage() {
  dialog_.SetItemText(kItemWarning, framecalc::kernel::LoadResText(
                                        static_cast<std::uint16_t>(kTextWarningBase + DesignWarning())));
  if (page_ == 0) {
    const fs::TPrzekroj& working = *fs::SectionTable().Scratch();
    SetItemText(300, pages::DimensionText(working, false));
    SetItemText(301, pages::PropertyText(working, false));
  }
}

}  // namespace timbdesold

/*
 * Runs the numbered pages of the design dialog with one class, in which page_ selects the branch
 * to take. A refresh writes the design record and the check results into the boxes. An edit goes
 * the other way: ItemCommand hands it to the command method of the page, which reads the box,
 * stores an accepted value in the record and has the checks run again before the page is shown
 * anew. FillText writes the report chapter of the same page. Record, results, bar and session are
 * reached through the host dialog, while the selected hole and the typed hole sizes live in the
 * page object.
 */
#include "timbdesold/dialog/ui/check_pages.h"

#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include <QApplication>
#include <algorithm>
#include <cmath>
#include <limits>

#include "designshell/shell_texts.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "platform/qt/window_messages.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/checks/joints/joint_base.h"
#include "timbdesold/checks/joints/joint_drawing.h"
#include "timbdesold/checks/results_record.h"
#include "timbdesold/dialog/design_dialog_rules.h"
#include "timbdesold/dialog/pages/batten_page.h"
#include "timbdesold/dialog/pages/bending_page.h"
#include "timbdesold/dialog/pages/buckling_page.h"
#include "timbdesold/dialog/pages/built_up_bending_page.h"
#include "timbdesold/dialog/pages/compression_bending_page.h"
#include "timbdesold/dialog/pages/compression_page.h"
#include "timbdesold/dialog/pages/deflection_page.h"
#include "timbdesold/dialog/pages/forces_page.h"
#include "timbdesold/dialog/pages/material_page.h"
#include "timbdesold/dialog/pages/section_page.h"
#include "timbdesold/dialog/pages/shear_page.h"
#include "timbdesold/dialog/pages/tension_page.h"
#include "timbdesold/dialog/pages/weakenings_page.h"
#include "timbdesold/dialog/ui/design_views.h"
#include "timbdesold/dialog/ui/dialog_drew.h"
#include "timbdesold/link/bar_session.h"
#include "timbdesold/model/design_record.h"
#include "timbdesold/report/joint_report.h"

namespace timbdesold {

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;

// Numbers step by 10 from 9100, so page 2 uses 9120 and page 12 uses 9220. The joint pages share
// 9230, which the formula alone would not give for the second of them.
int PageTemplate(int page) { return page >= kPageJointA ? 9230 : 9100 + 10 * page; }

// Pages 6 and 7 share the bending check. A page without a case here, such as the deflection page
// or a joint page, gets NoCheckAt, so the pointer returned is never null.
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

// The page number settles the window template, the help and the check function at construction.
// The object name ends in the same number, which tells the pages apart by name.
TDialogWewDrew::TDialogWewDrew(TDialogDrew& host, int page)
    // The section page carries the dialog's own help.
    : designpages::TDialogWew(host, PageTemplate(page), page == 0 ? kTemplateDesignDialog : PageTemplate(page)),
      dialog_(host),
      page_(page),
      check_(PageCheck(page)) {
  setObjectName(QStringLiteral("TDialogWew%1").arg(page));
}

// A joint page whose end has no joint returns an empty label; with a joint, the template name is
// passed on as the label text. Page 8 takes its label from the current results, so it can change
// after a recheck.
std::string TDialogWewDrew::PageLabel() {
  std::string joint;
  if (page_ == kPageJointA || page_ == kPageJointB) {
    const TDaneDrewna& record = dialog_.Record();
    const TPolacz0* end = page_ == kPageJointA ? record.JointA.get() : record.JointB.get();
    if (end == nullptr || end->Kind == kJointNone) return {};
    joint = TemplateName(*end);
  }
  if (page_ == 8) return pages::CompressionLabel(dialog_.Results());
  // The namespace is spelled out because this member function hides the free function of the same
  // name.
  return timbdesold::PageLabel(page_, false, joint);
}

bool TDialogWewDrew::IsApplicable() { return dialog_.PageApplies(page_); }

// Works out afresh which pages apply, so a change in the record counts at the next step. Returns
// null when no earlier page applies; otherwise the caller owns the new page.
std::unique_ptr<designpages::TDialogWew> TDialogWewDrew::PrevPage() {
  const std::optional<int> p = PreviousPage(ApplicablePages(dialog_.CurrentPageFacts()), page_);
  if (!p) return nullptr;
  return dialog_.CreatePage(*p);
}

// The counterpart of PrevPage. With pages 0, 1, 2, 5, 6, 10, 12 and 13 applying, the step from 6
// goes to 10, and from 13 there is none and the result is null.
std::unique_ptr<designpages::TDialogWew> TDialogWewDrew::NextPage() {
  const std::optional<int> p = timbdesold::NextPage(ApplicablePages(dialog_.CurrentPageFacts()), page_);
  if (!p) return nullptr;
  return dialog_.CreatePage(*p);
}

bool TDialogWewDrew::HasCheck() const { return PageHasCheck(page_); }

// Writes the report chapter of this page into text. Each branch gathers what its writer needs from
// the dialog and returns; a joint page falls through to the end, where the joint is computed and
// drawn before it is reported.
void TDialogWewDrew::FillText(std::string& text) {
  if (page_ == 1) {
    pages::WriteMaterialChapter(text, dialog_.WorkingSection(), dialog_.Record());
    return;
  }
  if (page_ == 5) {
    pages::WriteTensionChapter(text, dialog_.WorkingSection(), dialog_.Record(), dialog_.Results(),
                               {dialog_.Bar().Length, fk::Parametry2D().IloscCyfr},
                               report::ReportPictureContext());
    return;
  }
  if (page_ == 4) {
    pages::WriteBucklingChapter(text, dialog_.Record());
    return;
  }
  if (page_ == 6) {
    pages::WriteBendingChapter(text, dialog_.Record(), dialog_.Results(),
                               {dialog_.Bar().Length, fk::Parametry2D().IloscCyfr},
                               report::ReportPictureContext());
    return;
  }
  if (page_ == 10) {
    pages::WriteShearChapter(text, dialog_.WorkingSection(), dialog_.Record(), dialog_.Results(),
                             {dialog_.Bar().Length, fk::Parametry2D().IloscCyfr}, report::ReportPictureContext());
    return;
  }
  if (page_ == 7) {
    pages::WriteBuiltUpBendingChapter(text, dialog_.WorkingSection(), dialog_.Record(), dialog_.Results(),
                                      {dialog_.Bar().Length, fk::Parametry2D().IloscCyfr},
                                      report::ReportPictureContext());
    return;
  }
  if (page_ == 11) {
    pages::WriteBattenChapter(text, dialog_.WorkingSection(), dialog_.Record(), dialog_.Results(),
                              {dialog_.Bar().Length, fk::Parametry2D().IloscCyfr},
                              report::ReportPictureContext());
    return;
  }
  if (page_ == 12) {
    const fs::TPrzekroj& section = dialog_.WorkingSection();
    pages::WriteDeflectionChapter(text, section.Material, dialog_.Record(), dialog_.Results(),
                                  {section.Kind, fk::Parametry2D().IloscCyfr}, report::ReportPictureContext());
    return;
  }
  if (page_ == 8) {
    pages::WriteCompressionChapter(text, dialog_.WorkingSection(), dialog_.Record(), dialog_.Results(),
                                   {dialog_.Bar().Length, fk::Parametry2D().IloscCyfr},
                                   report::ReportPictureContext());
    return;
  }
  if (page_ == 9) {
    pages::WriteCompressionBendingChapter(text, dialog_.WorkingSection(), dialog_.Record(), dialog_.Results(),
                                          {dialog_.Bar().Length, fk::Parametry2D().IloscCyfr},
                                          report::ReportPictureContext());
    return;
  }
  if (page_ == 3) {
    const fm::TPretRec& bar = dialog_.Bar();
    const TWynikiDrewna& w = dialog_.Results();
    // With no material in the results, the shear strength is passed as 0 rather than read through
    // a null pointer.
    const double rdv = w.Material != nullptr ? MemberRdv(dialog_.Record(), *w.Material) : 0;
    pages::WriteWeakeningsChapter(text, dialog_.WorkingSection(), dialog_.Record(), w,
                                  {bar.Length, bar.SectionA, bar.SectionB, rdv}, report::ReportPictureContext());
    return;
  }
  if (page_ == 2) {
    const fm::TModelTables& m = dialog_.Bars();
    pages::WriteForcesChapter(text, dialog_.WorkingSection(), dialog_.Record(), dialog_.Results(),
                              {m.ActiveGroups, m.MinFactorGroups, m.Bar(1).Length, fk::Parametry2D().IloscCyfr});
    return;
  }
  if (page_ == 0) {
    const fm::TPretRec& bar = dialog_.Bar();
    const TimberLinkState& state = dialog_.Session().State;
    pages::WriteSectionChapter(text, {state.CurrentBar, state.TaskName, bar.SectionA, bar.SectionB,
                                      dialog_.Results().X, bar.Length, dialog_.SearchFlag()},
                               report::ReportPictureContext());
    return;
  }
  if (!IsJointPage(page_)) return;
  TDaneDrewna& record = dialog_.Record();
  TPolacz0* joint = page_ == kPageJointA ? record.JointA.get() : record.JointB.get();
  // An end without a joint adds nothing to the report.
  if (joint == nullptr || joint->Kind == kJointNone) return;
  TimberDesignContext& context = dialog_.Context();
  // The site and the report below read context.CurrentEnd, so the end of this page has to be
  // selected first; otherwise the chapter could describe the other end of the bar.
  SelectBarEnd(context, page_ == kPageJointA ? context.EndA.Node : context.EndB.Node);
  static_cast<void>(JointEndUtilisation(context, *joint, dialog_.Results()));
  JointSite site(context.CurrentEnd, dialog_.Session().State.CurrentBar, &dialog_.Results());
  std::unique_ptr<designkernel::DrawingList> drawing;
  RebuildJointDrawing(drawing, *joint, site);
  context.Warning.Set(site.Warning.Number);
  report::JointReportContext report;
  report.Pictures = report::ReportPictureContext();
  report.NodeNumber = context.CurrentEnd.Node;
  report.BarNumber = dialog_.Session().State.CurrentBar;
  report.TaskName = dialog_.Session().State.TaskName;
  // The report context only borrows the drawing. The local unique_ptr owns it and has to outlive
  // the WriteJointReport call.
  report.Drawing = drawing.get();
  report.Results = &dialog_.Results();
  report::WriteJointReport(text, *joint, report);
}

// Shows the record and the results on the page. The warning line belongs to the dialog, not to the
// page, so it is written first whichever page is open; its text is the resource numbered
// kTextWarningBase plus the warning number.
void TDialogWewDrew::RefreshPage() {
  dialog_.SetItemText(kItemWarning, framecalc::kernel::LoadResText(
                                        static_cast<std::uint16_t>(kTextWarningBase + dialog_.Context().Warning.Number)));
  if (page_ == 0) {
    const fs::TPrzekroj& working = dialog_.WorkingSection();
    SetItemText(300, pages::DimensionText(working, false));
    SetItemText(301, pages::PropertyText(working, false));
  } else if (page_ == 1) {
    RefreshMaterialPage();
  } else if (page_ == 2) {
    RefreshForcesPage();
  } else if (page_ == 3) {
    RefreshWeakeningsPage();
  } else if (page_ == 4) {
    RefreshBucklingPage();
  } else if (page_ == 5) {
    RefreshTensionPage();
  } else if (page_ == 6) {
    RefreshBendingPage();
  } else if (page_ == 8) {
    RefreshCompressionPage();
  } else if (page_ == 10) {
    RefreshShearPage();
  } else if (page_ == 12) {
    RefreshDeflectionPage();
  } else if (page_ == 9) {
    RefreshCompressionBendingPage();
  } else if (page_ == 11) {
    RefreshBattenPage();
  } else if (page_ == 7) {
    RefreshBuiltUpBendingPage();
  } else if (IsJointPage(page_)) {
    RefreshJointPage();
  }
}

// Shows bending of a built-up section in two columns, items 30x for the x axis and 31x for the y
// axis. A column is hidden when its moment is absent, while the conditions in 401 and 402 are left
// visible in either case.
void TDialogWewDrew::RefreshBuiltUpBendingPage() {
  const TWynikiDrewna& w = dialog_.Results();
  const int D = fk::Parametry2D().IloscCyfr;
  const int kind = dialog_.WorkingSection().Kind;
  const bool bx = w.HasMx, by = w.HasMy;
  for (const int id : {100, 101, 102, 103, 104, 105, 301, 302, 303, 304, 305, 120, 121, 122, 403}) ShowItem(id, bx);
  for (const int id : {110, 111, 112, 113, 114, 115, 311, 312, 313, 314, 315, 130, 131, 132, 404}) ShowItem(id, by);
  SetItemNumber(301, w.Mx, 8, D);
  SetItemNumber(311, w.My, 8, D);
  // The first direction fills the column of its axis.
  const int c = w.AxesAligned ? 0 : 10;
  // With aligned axes c is 0, and IredX goes to 302 and IredY to 312. Otherwise c is 10 and the
  // two swap: IredX goes to 302 + 10 = 312 and IredY to 312 - 10 = 302.
  SetItemNumber(302 + c, w.IredX, 8, 0);
  SetItemNumber(303 + c, w.SigmaWx, 8, D);
  SetItemNumber(304 + c, w.SigmaFx, 8, D);
  SetItemNumber(305 + c, w.SigmaFmX, 8, D);
  SetItemNumber(312 - c, w.IredY, 8, 0);
  SetItemNumber(313 - c, w.SigmaWy, 8, D);
  SetItemNumber(314 - c, w.SigmaFy, 8, D);
  SetItemNumber(315 - c, w.SigmaFmY, 8, D);
  const pages::BuiltUpBendingConditions conditions =
      pages::BuiltUpBendingConditionsOf(kind, dialog_.Record(), w, D);
  SetItemText(122, conditions.MiddleLimit);
  SetItemText(132, conditions.MiddleLimit);
  SetItemText(401, conditions.Web);
  SetItemText(402, conditions.Flange);
  SetItemText(403, conditions.Middle);
  SetItemText(404, conditions.SecondMiddle);
}

// Shows the restraints as flexibilities, converted from the stored values, next to the length
// coefficients and the buckling lengths.
void TDialogWewDrew::RefreshBucklingPage() {
  const TDaneDrewna& d = dialog_.Record();
  // The in-plane boxes can be edited only while the restraints are given by hand; the out-of-plane
  // boxes 245 to 247 are not switched here.
  for (const int id : {240, 241, 242}) EnableItem(id, d.RestraintsGiven == 1);
  SetItemNumber(240, pages::EndFlexibility(d.RestraintA), 5, 3);
  SetItemNumber(241, pages::EndFlexibility(d.RestraintB), 5, 3);
  SetItemNumber(242, pages::SwayFlexibility(d.RestraintSway), 5, 3);
  SetItemNumber(245, pages::EndFlexibility(d.OutRestraintA), 5, 3);
  SetItemNumber(246, pages::EndFlexibility(d.OutRestraintB), 5, 3);
  SetItemNumber(247, pages::SwayFlexibility(d.OutRestraintSway), 5, 3);
  SetItemNumber(301, d.MuInPlane, 8, 3);
  SetItemNumber(302, d.MuOutOfPlane, 8, 3);
  SetItemNumber(243, d.LengthInPlane, 8, 3);
  SetItemNumber(248, d.LengthOutOfPlane, 8, 3);
  SetItemNumber(261, d.LtbLength, 8, 3);
  // Both buttons mirror the one field RestraintsGiven, so they cannot be shown checked together.
  CheckItem(251, d.RestraintsGiven == 0 ? 1 : 0);
  CheckItem(252, d.RestraintsGiven == 1 ? 1 : 0);
}

// Takes the edits of the buckling page. Restraints and lengths are read when the focus leaves
// their box, and a value that the rules in pages turn down or find unchanged ends the command
// without a recheck.
void TDialogWewDrew::BucklingCommand(int id, int code) {
  TDaneDrewna& d = dialog_.Record();
  const std::int32_t release = dialog_.Bar().Release;
  if ((id >= 240 && id <= 242) || (id >= 245 && id <= 247)) {
    if (code != fk::kEnKillFocus) return;
    const std::optional<double> typed = TypedNumber(id, 20);
    if (!typed) return;
    const bool inPlane = id <= 242;
    // The three restraints of one direction in a fixed order: end A, end B, sway. The index at
    // follows the box numbers, so box 246 gives at = 246 - 245 = 1, the out-of-plane end B.
    double* k[3] = {inPlane ? &d.RestraintA : &d.OutRestraintA, inPlane ? &d.RestraintB : &d.OutRestraintB,
                    inPlane ? &d.RestraintSway : &d.OutRestraintSway};
    const int at = (id - (inPlane ? 240 : 245));
    // The rule also gets the other two restraints of the direction, found by stepping round the
    // array: for at = 1 these are entries 2 and 0. The length coefficient is then computed from
    // all three, so it has to follow the store.
    const std::optional<double> value =
        pages::TypedRestraint(*typed, *k[at], at == 2, *k[(at + 1) % 3], *k[(at + 2) % 3]);
    if (!value) return;
    *k[at] = *value;
    (inPlane ? d.MuInPlane : d.MuOutOfPlane) = BucklingLengthCoefficient(release, *k[0], *k[1], *k[2]);
    Changed();
  } else if (id == 243 || id == 248 || id == 261) {
    if (code != fk::kEnKillFocus) return;
    const std::optional<double> typed = TypedNumber(id, 20);
    if (!typed) return;
    double& stored = id == 243 ? d.LengthInPlane : id == 248 ? d.LengthOutOfPlane : d.LtbLength;
    const std::optional<double> value = pages::TypedLength(*typed, stored);
    if (!value) return;
    stored = *value;
    Changed();
  } else if (id == 251 && code == fk::kBnClicked) {
    // The restraints are fetched through the session before anything is rechecked. On failure the
    // user is told the bar number and no recheck is run.
    if (!TakeMechanicsRestraints(dialog_.Session(), d)) {
      fk::AppMessageBox(fk::LoadResText(kTextBucklingLengthFailed) + " " +
                            fk::FloatToText(4, 0, dialog_.Session().State.CurrentBar),
                        fk::kMbOk | fk::kMbIconError);
      // The stored method shows again, not the button just clicked.
      HandleWindowMessage(designpages::kMsgRefresh, 0, 0);
      return;
    }
    Changed();
  } else if (id == 252 && code == fk::kBnClicked) {
    d.RestraintsGiven = 1;
    Changed();
  } else {
    designpages::TDialogWew::ItemCommand(id, code);
  }
}

// Shows the shear check. A single rectangle or round has one combined condition in 401, while
// other sections get one condition for each direction, in 401 and 402. Which result belongs to
// which column depends on AxesAligned.
void TDialogWewDrew::RefreshShearPage() {
  const TDaneDrewna& d = dialog_.Record();
  const TWynikiDrewna& w = dialog_.Results();
  const fs::TPrzekroj& working = dialog_.WorkingSection();
  const int D = fk::Parametry2D().IloscCyfr;
  const bool solid = w.SingleRect || w.SingleRound, sel = w.AxesAligned;
  const bool both = w.HasMx && w.HasMy;
  for (const int id : {100, 101, 102, 104, 105, 301, 302, 304, 305}) ShowItem(id, w.HasMx);
  for (const int id : {110, 111, 112, 114, 115, 311, 312, 314, 315}) ShowItem(id, w.HasMy);
  // The sketch follows the case: item 120 for a solid section bent about one axis, picture 755 for
  // one bent about both, and items 121 and 122 for the directions of a built-up section.
  ShowItem(120, solid && !both);
  ShowPicture(755, solid && both);
  ShowItem(121, !solid && w.HasMx);
  for (const int id : {131, 401}) ShowItem(id, solid || w.HasMx);
  for (const int id : {122, 132, 402}) ShowItem(id, !solid && w.HasMy);
  SetItemText(102, solid ? "Ibr=" : "Ired=");
  SetItemText(112, solid ? "Ibr=" : "Ired=");
  SetItemNumber(301, w.Vy, 8, D);
  SetItemNumber(311, w.Vx, 8, D);
  // A solid section shows its own moments of inertia whatever the axes. A built-up one shows the
  // reduced values, exchanged when the axes are not aligned, so that 302 then holds IredY and 312
  // holds IredX.
  SetItemNumber(302, solid ? working.J1 : (sel ? w.IredX : w.IredY), 8, 0);
  SetItemNumber(312, solid ? working.J2 : (sel ? w.IredY : w.IredX), 8, 0);
  // The width in shear: the extents of the section when it is solid, the b values of the results
  // when it is built up. Both pairs are exchanged between the columns when the axes are not
  // aligned.
  SetItemNumber(304, solid ? (sel ? w.xExtent : w.yExtent) : (sel ? w.bTauX : w.bTauY), 8, 1);
  SetItemNumber(314, solid ? (sel ? w.yExtent : w.xExtent) : (sel ? w.bTauY : w.bTauX), 8, 1);
  SetItemNumber(305, sel ? w.TauX : w.TauY, 8, D);
  SetItemNumber(315, sel ? w.TauY : w.TauX, 8, D);
  if (solid) {
    // These values stand when the section has no material: the factor leaves the limit alone and
    // the limit itself is 0.
    double m = 1, rdv = 0;
    if (working.Material != nullptr) {
      m = WorkConditionFactor(d, *working.Material, true);
      rdv = MemberRdv(d, *working.Material);
    }
    SetItemText(401, pages::ShearConditionText(w.Tau, m * rdv, D));
  } else {
    const std::string x = pages::ShearConditionText(w.TauX, w.RdvX * w.mvX, D);
    const std::string y = pages::ShearConditionText(w.TauY, w.RdvY * w.mvY, D);
    // The texts are made for the first and second direction and only then placed, so each stress
    // stays with its own strength and factor when the columns are exchanged.
    SetItemText(401, sel ? x : y);
    SetItemText(402, sel ? y : x);
  }
  // Kinds 15 to 20 are the mechanically jointed sections, where the force on a connector is
  // checked against its spacing as well.
  const bool delamination = working.Kind >= 15 && working.Kind <= 20;
  for (const int id : {140, 141, 142, 403}) ShowItem(id, delamination);
  ShowPicture(139, delamination);
  if (delamination) SetItemText(403, pages::DelaminationConditionText(w.Fv, w.F1, d.ConnectorSpacing, D));
}

// Shows the deflections at the maximum and their limit, which follows from the stored span and the
// limit chosen in list 202.
void TDialogWewDrew::RefreshDeflectionPage() {
  const TDaneDrewna& d = dialog_.Record();
  const TWynikiDrewna& w = dialog_.Results();
  // The check forces the chord for loads out of the frame's plane.
  EnableItem(200, !w.OutOfPlaneLoads);
  // The span can be typed only while the deflection is not measured from the chord.
  EnableItem(201, d.DeflectionFromChord == 0);
  CheckItem(200, d.DeflectionFromChord != 0 ? 1 : 0);
  // A stored index outside 0 to 9 is shown as the first entry, since the list has ten.
  const int index = d.DeflectionLimit >= 0 && d.DeflectionLimit <= 9 ? d.DeflectionLimit : 0;
  SetItemSelection(202, index);
  const std::optional<double> limit = pages::DeflectionLimitValue(d.DeflectionSpan, index);
  SetItemNumber(201, d.DeflectionSpan, 8, 1);
  SetItemNumber(311, w.fxAtMax, 8, 1);
  SetItemNumber(301, w.fyAtMax, 8, 1);
  // When there is no limit value, the box shows the text of an infinite number.
  SetItemText(320, fk::FloatToText(8, 1, limit.value_or(std::numeric_limits<double>::infinity())));
  SetItemText(401, pages::DeflectionConditionText(w.fMax, limit));
}

// Takes the edits of the deflection page: the chord check box, the choice of limit and the span.
void TDialogWewDrew::DeflectionCommand(int id, int code) {
  TDaneDrewna& d = dialog_.Record();
  if (id == 200 && code == fk::kBnClicked) {
    d.DeflectionFromChord = IsItemChecked(200) != 0 ? 1 : 0;
    Changed();
  } else if (id == 202 && code == fk::kCbnSelChange) {
    const int i = ItemSelection(202);
    // Covers both an empty selection and an index past the ten entries, so the narrowing below
    // cannot lose anything.
    if (i < 0 || i > 9) return;
    d.DeflectionLimit = static_cast<std::int16_t>(i);
    Changed();
  } else if (id == 201 && code == fk::kEnKillFocus) {
    const std::optional<double> typed = TypedNumber(201, 100);
    // A span equal to the stored one within the tolerance of FloatSign is no change, and leaving
    // the box untouched starts no recheck.
    if (!typed || fk::FloatSign(*typed - d.DeflectionSpan) == 0) return;
    d.DeflectionSpan = *typed;
    Changed();
  } else {
    designpages::TDialogWew::ItemCommand(id, code);
  }
}

// Shows the compression check with one column of buckling values for each axis and two conditions,
// for SigmaC and SigmaCw, against the same limit.
void TDialogWewDrew::RefreshCompressionPage() {
  const TWynikiDrewna& w = dialog_.Results();
  const int D = fk::Parametry2D().IloscCyfr;
  SetItemNumber(301, w.An, 8, 2);
  SetItemNumber(302, w.Ad, 8, 2);
  SetItemNumber(303, w.N, 8, D);
  // The first direction fills the column of its axis.
  const int c = w.AxesAligned ? 0 : 10;
  const pages::BucklingDirection f = pages::FirstDirection(w), s = pages::SecondDirection(w);
  // With c = 10 the first direction fills 321 to 324 and the second, by 321 - 10, fills 311 to
  // 314; with c = 0 they keep the order of the box numbers. Lengths are shown multiplied by 100.
  SetItemNumber(311 + c, f.Lc * 100, 8, 1);
  SetItemNumber(312 + c, f.LambdaC, 8, 1);
  SetItemNumber(313 + c, f.LambdaRed, 8, 1);
  SetItemNumber(314 + c, f.Kw, 8, 3);
  SetItemNumber(321 - c, s.Lc * 100, 8, 1);
  SetItemNumber(322 - c, s.LambdaC, 8, 1);
  SetItemNumber(323 - c, s.LambdaRed, 8, 1);
  SetItemNumber(324 - c, s.Kw, 8, 3);
  const pages::CompressionLimits l = pages::CompressionLimitsOf(dialog_.Record(), w);
  SetItemText(401, pages::CompressionConditionText(w.SigmaC, l.m * l.Rdc, D));
  SetItemText(402, pages::CompressionConditionText(w.SigmaCw, l.m * l.Rdc, D));
}

// Shows compression with bending. DirectionsOf has already sorted the buckling values by axis, so
// this page needs no column offset as the compression page does.
void TDialogWewDrew::RefreshCompressionBendingPage() {
  const TWynikiDrewna& w = dialog_.Results();
  const int D = fk::Parametry2D().IloscCyfr;
  const pages::SectionDirections s = pages::DirectionsOf(w);
  SetItemNumber(301, w.Mx, 8, D);
  SetItemNumber(302, w.Wx, 8, 1);
  SetItemNumber(303, w.Wxn, 8, 1);
  SetItemNumber(304, s.X.Kw, 8, 3);
  SetItemNumber(305, s.X.KE, 8, 3);
  SetItemNumber(311, w.My, 8, D);
  SetItemNumber(312, w.Wy, 8, 1);
  SetItemNumber(313, w.Wyn, 8, 1);
  SetItemNumber(314, s.Y.Kw, 8, 3);
  SetItemNumber(315, s.Y.KE, 8, 3);
  SetItemNumber(321, w.N, 8, D);
  SetItemNumber(322, w.An, 8, 1);
  SetItemNumber(323, w.Ad, 8, 1);
  const pages::CompressionLimits l = pages::CompressionLimitsOf(dialog_.Record(), w);
  SetItemText(401, pages::CompressionBendingConditionText(w.SigmaCM, l.m * l.Rdc, D));
  // One line covers two stresses: the larger of them is held against the limit, so the condition
  // holds only when both do.
  SetItemText(402, pages::CompressionBendingConditionText(std::max(w.SigmaCMw, w.SigmaCMo), l.m * l.Rdc, D));
}

// Shows or hides a picture by its tag; when the page has no control with that tag, nothing
// happens.
void TDialogWewDrew::ShowPicture(int id, bool show) {
  // Pictures are no items: found by their tag.
  if (QWidget* picture = FindControlByTag(id)) picture->setVisible(show);
}

// Shows the bending check. The y column appears only with a moment about y, but the x column also
// stays when there is no moment at all, so the page is not left without one.
void TDialogWewDrew::RefreshBendingPage() {
  const TDaneDrewna& d = dialog_.Record();
  const TWynikiDrewna& w = dialog_.Results();
  for (const int id : {101, 102, 103, 104, 311, 312}) ShowItem(id, w.HasMx || !w.HasMy);
  for (const int id : {111, 112, 113, 114, 321, 322}) ShowItem(id, w.HasMy);
  for (const int id : {401, 121}) ShowItem(id, w.HasMx && w.HasMy);
  ShowPicture(754, w.HasMx && w.HasMy);
  const fs::TPrzekroj& working = dialog_.WorkingSection();
  const double h = (working.MaxY - working.MinY), b = (working.MaxX - working.MinX);  // mm
  // Whether lateral stability counts is decided from the moments and the outer size of the
  // section. The answer drives the beam type and load level controls, the formula in 122 and the
  // condition in 402 together, so these must use the same value.
  const bool stability = pages::StabilityApplies(w.HasMx, w.HasMy, b, h);
  for (const int id : {200, 211, 212, 213}) EnableItem(id, stability);
  SetItemText(122, stability ? "= kh kst Rdm m" : "= Rdm m");
  SetItemSelection(200, d.BeamType);
  // The three buttons 211 to 213 stand for load levels 0 to 2, the numbering BendingCommand reads
  // back.
  for (int level = 0; level < 3; ++level) CheckItem(211 + level, d.LoadLevel == level ? 1 : 0);
  const int D = fk::Parametry2D().IloscCyfr;
  SetItemNumber(301, w.ld, 8, 0);
  SetItemNumber(302, w.LambdaM, 8, 3);
  SetItemNumber(303, w.kh, 8, 3);
  SetItemNumber(304, d.Kst, 8, 3);
  SetItemNumber(311, w.Mx, 8, D);
  SetItemNumber(312, w.Wxn, 8, 1);
  SetItemNumber(321, w.My, 8, D);
  SetItemNumber(322, w.Wyn, 8, 1);
  // Without a material, or with one that is not a TDrewno81Mat, the condition is written with a
  // limit of 0.
  double m = 1, rdm = 0;
  if (working.Material != nullptr && dynamic_cast<const fs::TDrewno81Mat*>(working.Material) != nullptr) {
    m = WorkConditionFactor(d, *working.Material, false);
    rdm = MemberRdm(d, *working.Material);
  }
  const std::string bending = pages::BendingConditionText(w.SigmaM, m * rdm, D);
  SetItemText(401, bending);
  // With stability the limit is reduced by both factors: Kst = 0.8, kh = 0.9, m = 1 and rdm = 13
  // give 0.8 * 0.9 * 13 = 9.36. Without it, 402 repeats the plain condition, which matters because
  // 401 is hidden unless both moments act.
  SetItemText(402, stability ? pages::BendingConditionText(w.SigmaLT, d.Kst * w.kh * m * rdm, D) : bending);
}

// Takes the beam type and the load level of the bending page.
void TDialogWewDrew::BendingCommand(int id, int code) {
  TDaneDrewna& d = dialog_.Record();
  if (id == 200 && code == fk::kCbnSelChange) {
    const int i = ItemSelection(200);
    if (i < 0) return;
    d.BeamType = static_cast<std::uint8_t>(i);
    Changed();
  } else if (id >= 211 && id <= 213 && code == fk::kBnClicked) {
    // Only the button that is now checked sets the level, 212 giving 212 - 211 = 1; a button that
    // went off leaves the stored level alone.
    if (IsItemChecked(id) != 0) d.LoadLevel = static_cast<std::uint8_t>(id - 211);
    Changed();
  } else {
    designpages::TDialogWew::ItemCommand(id, code);
  }
}

// Shows the tension check. The section moduli, the moment and the bending strength belong to
// tension with bending, so their boxes and the second picture appear only when there is a moment
// about either axis.
void TDialogWewDrew::RefreshTensionPage() {
  const TDaneDrewna& d = dialog_.Record();
  const TWynikiDrewna& w = dialog_.Results();
  const bool bending = w.HasMx || w.HasMy;
  ShowPicture(732, !bending);
  ShowPicture(733, bending);
  for (const int id : {101, 102, 103, 104, 105, 106, 107, 108, 311, 312, 313, 314}) ShowItem(id, bending);
  const int D = fk::Parametry2D().IloscCyfr;
  // Without a material the factor is shown as 1 and both strengths as 0.
  double m = 1, rdt = 0, rdm = 0;
  if (w.Material != nullptr) {
    m = WorkConditionFactor(d, *w.Material, false);
    rdt = MemberRdt(d, *w.Material);
    rdm = MemberRdm(d, *w.Material);
  }
  SetItemNumber(301, dialog_.WorkingSection().Area, 8, 2);
  SetItemNumber(302, w.An, 8, 2);
  SetItemNumber(311, w.Wx, 8, 1);
  SetItemNumber(312, w.Wxn, 8, 1);
  SetItemNumber(303, w.N, 8, D);
  SetItemNumber(313, w.Mx, 8, D);
  SetItemNumber(304, rdt, 8, 2);
  SetItemNumber(314, rdm, 8, 2);
  SetItemNumber(309, m, 8, 2);
  SetItemText(401, pages::TensionConditionText(w.SigmaT, m * rdt, D));
}

// Fills the lists of the page before the base class sets up the window. The refresh and command
// methods treat a list position as a stored number, so the order of the entries is part of the
// record's meaning.
void TDialogWewDrew::SetupWindow() {
  if (page_ == 12) {
    ClearItemList(202);
    for (int i = 0; i < 10; ++i) AddItemString(202, pages::DeflectionLimitText(i));
  }
  if (page_ == 6) {
    ClearItemList(200);
    // Six beam types, whose positions 0 to 5 are what BeamType stores.
    for (int t = 784; t <= 789; ++t) AddItemString(200, fk::LoadResText(static_cast<std::uint16_t>(t)));
  }
  if (page_ == 1) {
    // Two lists of three texts: 752 to 754 for the load duration in list 201, and 755 to 757 for
    // the moisture class in list 202.
    for (const auto& [combo, first] : {std::pair{201, 752}, std::pair{202, 755}}) {
      ClearItemList(combo);
      for (int t = first; t < first + 3; ++t) AddItemString(combo, fk::LoadResText(static_cast<std::uint16_t>(t)));
    }
  }
  if (IsJointPage(page_)) SetupJointPage();
  designpages::TDialogWew::SetupWindow();
}

// Follows an edit of the record. The checks have to run first, since the refresh shows their
// results; the notification comes last, when record and results agree again.
void TDialogWewDrew::Changed() {
  dialog_.Recheck();
  HandleWindowMessage(designpages::kMsgRefresh, 0, 0);
  dialog_.Notify();
}

// Hands a command to the page that owns the control. Pages 0, 5, 7, 8, 9 and 10 have no branch and
// leave it to the base class, as the page methods themselves do with an id they do not know.
void TDialogWewDrew::ItemCommand(int id, int code) {
  if (page_ == 1) {
    MaterialCommand(id, code);
    return;
  }
  if (page_ == 2) {
    ForcesCommand(id, code);
    return;
  }
  if (page_ == 3) {
    WeakeningsCommand(id, code);
    return;
  }
  if (page_ == 4) {
    BucklingCommand(id, code);
    return;
  }
  if (page_ == 12) {
    DeflectionCommand(id, code);
    return;
  }
  if (page_ == 6) {
    BendingCommand(id, code);
    return;
  }
  if (IsJointPage(page_)) {
    JointCommand(id, code);
    return;
  }
  if (page_ == 11) {
    BattenCommand(id, code);
    return;
  }
  designpages::TDialogWew::ItemCommand(id, code);
}

// Shows the typed out-of-plane loads, the load groups in use and the forces and extreme stresses
// that come from them.
void TDialogWewDrew::RefreshForcesPage() {
  const TDaneDrewna& d = dialog_.Record();
  const TWynikiDrewna& w = dialog_.Results();
  const int D = fk::Parametry2D().IloscCyfr;
  SetItemNumber(207, d.OutOfPlaneMa, 12, D);
  SetItemNumber(208, d.OutOfPlaneMb, 12, D);
  SetItemNumber(209, d.OutOfPlaneQ, 6, 2);
  SetItemNumber(210, d.OutOfPlaneFactor, 7, 3);
  const fm::TModelTables& m = dialog_.Bars();
  // The search button works only with valid combination results; FindUnfavourableGroups tests the
  // same flag again.
  EnableItem(201, m.CombinationResultsValid != 0);
  SetItemText(301, pages::LoadGroupText(m.ActiveGroups, m.MinFactorGroups));
  SetItemNumber(311, w.Mx, 12, D);
  SetItemNumber(312, w.Vy, 12, D);
  SetItemNumber(313, w.N, 12, D);
  SetItemNumber(321, w.My, 12, D);
  SetItemNumber(322, w.Vx, 12, D);
  const auto [sigmaT, sigmaC] = pages::ExtremeStresses(dialog_.WorkingSection(), w);
  SetItemNumber(325, sigmaT, 12, D);
  SetItemNumber(326, sigmaC, 12, D);
}

// Takes the edits of the forces page and the button that looks for the unfavourable load groups.
void TDialogWewDrew::ForcesCommand(int id, int code) {
  TDaneDrewna& d = dialog_.Record();
  switch (id) {
    case 201:
      if (code == fk::kBnClicked) FindUnfavourableGroups();
      return;
    case 207:
    case 208:
    case 209: {
      if (code != fk::kEnKillFocus) return;
      const std::optional<double> typed = TypedNumber(id, 100);
      if (!typed) return;
      double& stored = id == 207 ? d.OutOfPlaneMa : id == 208 ? d.OutOfPlaneMb : d.OutOfPlaneQ;
      const std::optional<double> value = pages::TypedPerpendicularLoad(*typed, stored);
      if (!value) return;
      stored = *value;
      // The perpendicular loads go through the dialog's own Changed(true), not through the Changed
      // of this page that the load factor below uses.
      dialog_.Changed(true);
      return;
    }
    case 210: {
      if (code != fk::kEnKillFocus) return;
      const std::optional<double> typed = TypedNumber(id, 100);
      if (!typed) return;
      const std::optional<double> value = pages::TypedLoadFactor(*typed, d.OutOfPlaneFactor);
      if (!value) return;
      d.OutOfPlaneFactor = *value;
      Changed();
      return;
    }
    default:
      designpages::TDialogWew::ItemCommand(id, code);
  }
}

// Shows the check positions, the net section, the hole being edited and the notches. It can change
// state as well: positions past the bar end are pulled back in the record, and the hole boxes are
// reloaded from the selected hole.
void TDialogWewDrew::RefreshWeakeningsPage() {
  TDaneDrewna& d = dialog_.Record();
  const TWynikiDrewna& w = dialog_.Results();
  const fs::TPrzekroj& working = dialog_.WorkingSection();
  SetItemText(230, pages::PositionText(d.WeakeningPositions, dialog_.Bar().Length, " "));
  SetItemNumber(301, working.Area, 8, 1);
  SetItemNumber(302, w.An, 8, 1);
  SetItemNumber(303, w.Ad, 8, 1);
  SetItemNumber(304, w.Wxn, 8, 1);
  SetItemNumber(305, w.Wyn, 8, 1);
  // The list of holes can have become shorter since the selection was made, so the index is tested
  // before it is used below.
  if (selectedHole_ >= static_cast<int>(d.Holes.size())) selectedHole_ = -1;
  // A selected hole overwrites the typed values. With none selected they are kept, as they
  // describe the hole that may be added next.
  if (selectedHole_ >= 0) {
    const TOtwor& hole = d.Holes[static_cast<std::size_t>(selectedHole_)];
    holeB_ = hole.b;
    holeH_ = hole.h;
    holeX_ = hole.x;
    holeY_ = hole.y;
  }
  SetItemNumber(231, holeH_, 7, 1);
  SetItemNumber(232, holeB_, 7, 1);
  SetItemNumber(233, holeX_, 7, 1);
  SetItemNumber(234, holeY_, 7, 1);
  // Adding needs no hole to be selected and removing needs one, so exactly one of the two buttons
  // is enabled.
  EnableItem(240, selectedHole_ < 0);
  EnableItem(241, selectedHole_ >= 0);
  CheckItem(242, d.HolesInPrincipalAxes != 0 ? 1 : 0);
  CheckItem(251, d.NotchA != 0 ? 1 : 0);
  CheckItem(261, d.NotchB != 0 ? 1 : 0);
  // Notches can be switched only on a single rectangle with a moment about x; their size boxes
  // depend just on the notch being set.
  const bool notches = w.SingleRect && w.HasMx;
  EnableItem(251, notches);
  EnableItem(261, notches);
  SetItemNumber(252, d.NotchDepthA, 7, 0);
  SetItemNumber(253, d.NotchLengthA, 7, 0);
  SetItemNumber(262, d.NotchDepthB, 7, 0);
  SetItemNumber(263, d.NotchLengthB, 7, 0);
  for (const int id : {252, 253}) EnableItem(id, d.NotchA != 0);
  for (const int id : {262, 263}) EnableItem(id, d.NotchB != 0);
  const double rdv = w.Material != nullptr ? MemberRdv(d, *w.Material) : 0;
  const int D = fk::Parametry2D().IloscCyfr;
  // An end without a notch shows empty lines, not a comparison with an unused stress.
  SetItemText(410, d.NotchA != 0 ? pages::NotchCheckText(w.TauA, w.kA, rdv, D) : "");
  SetItemText(310, d.NotchA != 0 ? pages::NotchFactorText(w.kA) : "");
  SetItemText(420, d.NotchB != 0 ? pages::NotchCheckText(w.TauB, w.kB, rdv, D) : "");
  SetItemText(320, d.NotchB != 0 ? pages::NotchFactorText(w.kB) : "");
}

// Selects the hole under a point of the section drawing, or clears the selection when there is
// none. A point in the hole already selected changes nothing and repaints nothing.
void TDialogWewDrew::PickHole(double x, double y) {
  TDaneDrewna& d = dialog_.Record();
  const fs::TPrzekroj& working = dialog_.WorkingSection();
  // The point in the holes' axes (cm × 10 are the drawing's units).
  double px = x, py = y;
  if (d.HolesInPrincipalAxes != 0) {
    // Turns the point back by the section's angle, in radians. For Alfa = 90 the point (0, 10)
    // becomes (10, 0).
    const double a = -working.Alfa * M_PI / 180.0;
    px = x * std::cos(a) - y * std::sin(a);
    py = x * std::sin(a) + y * std::cos(a);
  }
  int hit = -1;
  // The first hole that contains the point is taken. Holes are kept in cm by centre and full size,
  // so half a width in drawing units is b * 10 / 2 = b * 5: with x = 2 and b = 4 it reaches from 0
  // to 40, edges excluded.
  for (std::size_t i = 0; i < d.Holes.size() && hit < 0; ++i) {
    const TOtwor& h = d.Holes[i];
    if (std::fabs(px - h.x * 10) < h.b * 5 && std::fabs(py - h.y * 10) < h.h * 5) hit = static_cast<int>(i);
  }
  if (hit == selectedHole_) return;
  selectedHole_ = hit;
  // Leaving the last selected hole empties the boxes, so its size does not become a proposal for a
  // new one.
  if (hit < 0) holeH_ = holeB_ = holeX_ = holeY_ = 0;
  if (TRysPrzek* section = dialog_.SectionWindow()) section->Invalidate();
  HandleWindowMessage(designpages::kMsgRefresh, 0, 0);
}

// Takes the edits of the weakenings page: positions, the hole boxes with their add and remove
// buttons, and the notches. Changes to holes are drawn on the section window too, which the
// recheck in Changed does not replace here.
void TDialogWewDrew::WeakeningsCommand(int id, int code) {
  TDaneDrewna& d = dialog_.Record();
  const auto repaintSection = [this] {
    if (TRysPrzek* section = dialog_.SectionWindow()) section->Invalidate();
  };
  switch (id) {
    case 230:
      if (code != fk::kEnKillFocus) return;
      {
        // The page is refreshed even when no position moved, which writes the text back in its
        // regular form; the notification is sent only for a real change.
        const bool moved = pages::TypedPositions(ItemText(id).substr(0, 100), d.WeakeningPositions);
        dialog_.Recheck();
        HandleWindowMessage(designpages::kMsgRefresh, 0, 0);
        if (moved) dialog_.Notify();
      }
      return;
    case 231:
    case 232:
    case 233:
    case 234: {
      if (code != fk::kEnKillFocus) return;
      const std::optional<double> typed = TypedNumber(id, 100);
      if (!typed) return;
      // Height and width are taken by magnitude, while the offsets in 233 and 234 keep their sign
      // because they tell the side of the origin.
      const double value = id <= 232 ? std::fabs(*typed) : *typed;
      double& field = id == 231 ? holeH_ : id == 232 ? holeB_ : id == 233 ? holeX_ : holeY_;
      field = value;
      // With no hole selected, the value only waits in the page for the add button and the record
      // is not touched.
      if (selectedHole_ < 0) return;
      TOtwor& hole = d.Holes[static_cast<std::size_t>(selectedHole_)];
      double& stored = id == 231 ? hole.h : id == 232 ? hole.b : id == 233 ? hole.x : hole.y;
      if (fk::FloatSign(value - stored) == 0) return;
      const double kept = stored;
      stored = value;
      // The net area is judged over the whole list of holes, so the new value has to be in the
      // record before the test and is put back if nothing of the section would remain.
      if (!pages::HolesLeaveSection(dialog_.WorkingSection(), d.Holes)) {
        // The hole keeps its size; the box shows it again.
        stored = kept;
        field = kept;
        fk::AppMessageBox(fk::LoadResText(kTextHolesTakeSection), fk::kMbOk | fk::kMbIconError);
        HandleWindowMessage(designpages::kMsgRefresh, 0, 0);
        return;
      }
      repaintSection();
      Changed();
      return;
    }
    case 240:
      if (code != fk::kBnClicked || !pages::CanAddHole(holeH_, holeB_)) return;
      // The hole is added first, as the test needs the complete list, and taken off again when
      // refused. A height and a width are required before this point.
      d.Holes.emplace_back(holeB_, holeH_, holeX_, holeY_, 0);
      if (!pages::HolesLeaveSection(dialog_.WorkingSection(), d.Holes)) {
        // Refused with a word; the typed values stay in their boxes.
        d.Holes.pop_back();
        fk::AppMessageBox(fk::LoadResText(kTextHolesTakeSection), fk::kMbOk | fk::kMbIconError);
        setFocus();
        return;
      }
      // The new hole becomes the selected one, so further typing edits it and the refresh disables
      // the add button.
      selectedHole_ = static_cast<int>(d.Holes.size()) - 1;
      repaintSection();
      Changed();
      setFocus();
      return;
    case 241:
      if (code != fk::kBnClicked) return;
      if (selectedHole_ >= 0) {
        d.Holes.erase(d.Holes.begin() + selectedHole_);
        // Cleared before the refresh, which would otherwise load whichever hole moved into this
        // place. The boxes keep the values of the removed hole, so it can be added again.
        selectedHole_ = -1;
        repaintSection();
        Changed();
      }
      setFocus();
      return;
    case 242:
    case 251:
    case 261:
      if (code != fk::kBnClicked) return;
      (id == 242 ? d.HolesInPrincipalAxes : id == 251 ? d.NotchA : d.NotchB) =
          static_cast<std::uint8_t>(IsItemChecked(id) != 0 ? 1 : 0);
      // The choice of axes turns the holes, so the drawing has to follow; the notch boxes do not
      // repaint it.
      if (id == 242) repaintSection();
      Changed();
      return;
    case 252:
    case 253:
    case 262:
    case 263: {
      if (code != fk::kEnKillFocus) return;
      double& stored = id == 252 ? d.NotchDepthA : id == 253 ? d.NotchLengthA : id == 262 ? d.NotchDepthB : d.NotchLengthB;
      const std::optional<double> typed = TypedNumber(id, 100);
      if (!typed) return;
      // Depths and lengths are magnitudes: -30 is taken as 30, and is no change when 30 is already
      // stored.
      const double value = std::fabs(*typed);
      if (fk::FloatSign(value - stored) == 0) return;
      stored = value;
      Changed();
      return;
    }
    default:
      designpages::TDialogWew::ItemCommand(id, code);
  }
}

// Reads at most length characters of a box as a number. Text that is no number is reported and
// gives an empty result, on which the callers return without storing; an emptied box reads as 0
// and does count as a value.
std::optional<double> TDialogWewDrew::TypedNumber(int id, std::size_t length) {
  const TypedNumberText typed = ReadTypedNumber(ItemText(id).substr(0, length));
  if (typed.Value) return typed.Value;
  fk::AppMessageBox(typed.Message, fk::kMbOk | fk::kMbIconError);
  // The page shows again the values it keeps.
  HandleWindowMessage(designpages::kMsgRefresh, 0, 0);
  return std::nullopt;
}

// Searches for the load groups that govern the design, hands them to framecalc and loads the bar's
// forces for them. Without valid combination results, or when the search finds nothing, it ends
// before any exchange.
void TDialogWewDrew::FindUnfavourableGroups() {
  fm::TModelTables& m = dialog_.Bars();
  if (m.CombinationResultsValid == 0) return;
  TimberSession& session = dialog_.Session();
  // Copies, not references: the table is written to when the groups change, and these two values
  // are what a failed exchange is undone with.
  const std::uint32_t active = m.ActiveGroups, minFactor = m.MinFactorGroups;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::optional<WykorzystanieData> best = GoverningLoadGroups(session, dialog_.Record());
  // Restored before the first return below, as an override cursor stays on the whole application
  // until it is taken off.
  QApplication::restoreOverrideCursor();
  if (!best) return;
  if (!PokeActiveGroups(session, m.ActiveGroups, m.MinFactorGroups)) {
    // framecalc did not take the groups: the old ones stay, with their forces.
    m.ActiveGroups = active;
    m.MinFactorGroups = minFactor;
    static_cast<void>(PokeActiveGroups(session, active, minFactor));
    static_cast<void>(RefreshBarData(session, &dialog_.Record()));
    fk::AppMessageBox(fk::LoadResText(designshell::kTextDdeConnect), fk::kMbOk | fk::kMbIconError);
  } else {
    // The forces are read only after framecalc has accepted the groups, so that they belong to the
    // new ones; the active groups are announced after that.
    static_cast<void>(RefreshBarData(session, &dialog_.Record()));
    dialog_.NotifyActiveGroups();
  }
  // Reached on success and after an undone exchange alike, since the bar data was loaded again in
  // both cases.
  dialog_.MemberView().Invalidate();
  platform::SendWindowMessage(&dialog_, platform::kMsgDrawingToDialog, 0, 0);
}

// Shows the service conditions with their factors, then the strengths and stiffnesses of the
// material selected in the dialog's list. The first group needs only the record and is filled even
// when no material can be shown.
void TDialogWewDrew::RefreshMaterialPage() {
  const TDaneDrewna& d = dialog_.Record();
  SetItemSelection(201, d.LoadDuration);
  // Moisture classes are stored from 1 and list positions count from 0, so class 1 selects
  // position 0.
  SetItemSelection(202, d.MoistureClass - 1);
  SetItemNumber(203, d.MoistureContent, 4, 0);
  SetItemNumber(220, d.CurvatureRatio, 4, 0);
  for (int c = 1; c <= 3; ++c) CheckItem(210 + c, d.HasCondition(c) ? 1 : 0);
  SetItemNumber(101, MoistureClassFactor(d), 4, 2);
  SetItemNumber(102, ConditionFlagsFactor(d), 4, 2);
  SetItemNumber(104, CurvatureFactor(d), 4, 2);
  SetItemText(106, pages::FactorKText(d));
  // The material chosen in the dialog's list.
  const int line = dialog_.ItemSelection(kItemMaterials);
  const std::int32_t number = line >= 0 ? static_cast<std::int32_t>(dialog_.ItemData(kItemMaterials, line)) : -1;
  const fs::TMaterial* m = fs::MaterialList().FindMaterial(number, "", fs::kRodzajDrewno81, false);
  // Also catches an empty selection, for which the number searched is -1. The dependent boxes are
  // emptied so that no values of an earlier material remain.
  if (m == nullptr || dynamic_cast<const fs::TDrewno81Mat*>(m) == nullptr) {
    for (const int id : {103, 105, 121, 122, 123, 124, 125, 126}) SetItemText(id, "");
    return;
  }
  SetItemNumber(121, MemberRdm(d, *m), 5, 2);
  SetItemNumber(122, MemberRdt(d, *m), 5, 2);
  SetItemNumber(123, MemberRdc(d, *m), 5, 2);
  SetItemNumber(124, MemberRdv(d, *m), 5, 2);
  SetItemNumber(125, MemberEmean(d, *m), 5, 0);
  SetItemNumber(126, MemberGmean(d, *m), 5, 0);
  SetItemNumber(103, SpeciesFactor(*m, false), 4, 2);
  SetItemNumber(105, WorkConditionFactor(d, *m, false), 4, 2);
}

// Takes the edits of the material page. Lists and check boxes are stored at once; the two typed
// numbers pass through their rules first and may turn out to be no change.
void TDialogWewDrew::MaterialCommand(int id, int code) {
  TDaneDrewna& d = dialog_.Record();
  switch (id) {
    case 201:
    case 202:
      if (code == fk::kCbnSelChange) {
        const int i = ItemSelection(id);
        // A list with nothing selected gives a negative position, which would be stored as a false
        // value in the unsigned LoadDuration.
        if (i < 0) return;
        if (id == 201) d.LoadDuration = static_cast<std::uint8_t>(i);
        else d.MoistureClass = static_cast<std::int16_t>(i + 1);
        Changed();
      }
      return;
    case 211:
    case 212:
    case 213:
      if (code == fk::kBnClicked) {
        // Check boxes 211 to 213 stand for conditions 1 to 3, the same numbering the refresh uses.
        d.SetCondition(id - 210, IsItemChecked(id) != 0);
        Changed();
      }
      return;
    case 203:
    case 220:
      if (code == fk::kEnKillFocus) {
        const std::optional<double> typed = TypedNumber(id, 100);
        if (!typed) return;
        const std::optional<double> value = id == 203 ? pages::TypedMoistureContent(*typed, d.MoistureContent)
                                                      : pages::TypedCurvatureRatio(*typed, d.CurvatureRatio);
        if (!value) return;
        (id == 203 ? d.MoistureContent : d.CurvatureRatio) = *value;
        Changed();
      }
      return;
    default:
      designpages::TDialogWew::ItemCommand(id, code);
  }
}

}  // namespace timbdesold

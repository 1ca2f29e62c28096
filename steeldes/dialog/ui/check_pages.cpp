/*
 * Ties a check page to its number: template, check, label, applicability and neighbours are looked
 * up from it, the last three against the dialog's state at the moment of asking. Edits on a page
 * go into the member record and then through the dialog's Changed, which evaluates the member
 * again. For the document, a page hands the dialog's current results to a text filler.
 */
#include "steeldes/dialog/ui/check_pages.h"

#include <QMetaObject>
#include <cmath>

#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section_table.h"
#include "steeldes/dialog/page_table.h"
#include "steeldes/dialog/ui/dialog_stal.h"
#include "steeldes/report/page_fillers.h"

namespace steeldes {

int PageResource(int n, std::uint8_t connectorKind) {
  if (n == kConnectorResistancePage) return connectorKind != 0 ? 7125 : 7126;
  return PageOf(n).Resource;
}

TDialogWewStal::TDialogWewStal(TDialogStal& dialog, int n)
    : TDialogWewStal(dialog, n, PageResource(n, dialog.Record().ConnectorKind)) {}

// The base class gets both the template in use and the page table's own, since the two differ when
// a page is built on its second template.
TDialogWewStal::TDialogWewStal(TDialogStal& dialog, int n, int resource)
    : designpages::TDialogWew(dialog, resource, PageOf(n).Resource), dialog_(dialog), n_(n) {
  setObjectName(QStringLiteral("TDialogWew%1").arg(n));
}

CheckFunction TDialogWewStal::Check() const { return PageOf(n_).Check; }

std::string TDialogWewStal::PageLabel() { return steeldes::PageLabel(n_, dialog_.CurrentPageState()); }

double MemberMinN(const CheckData& data) {
  const double n = framecalc::model::BarMinOf(TablesOf(data), framecalc::model::BarAxialAt, 1).Value;
  return std::isfinite(n) ? n : data.N;
}

// A filler registered with the dialog wins over the one found by label; with neither, the text
// stays as it came. The results are read at the moment of the call, so the member must already be
// evaluated at the point the block is to describe.
void TDialogWewStal::FillText(std::string& text) {
  if (const TDialogStal::PageFiller& fill = dialog_.PageFillerOf(n_)) {
    fill(text, dialog_);
    return;
  }
  const report::PageFiller fill = report::CheckPageFiller(PageLabel());
  if (fill == nullptr) return;
  const framecalc::model::TModelTables& m = dialog_.Tables();
  report::PageFillInput in;
  in.Section = dialog_.WorkingSection();
  in.Bar = dialog_.BarNumber();
  in.TaskName = dialog_.Run().State().TaskName;
  in.Record = &dialog_.Record();
  in.Data = dialog_.Data();
  in.Length = m.Bar(1).Length;
  in.ActiveGroups = m.ActiveGroups;
  in.MinFactorGroups = m.MinFactorGroups;
  in.MemberMinN = MemberMinN(in.Data);
  in.GoverningPanel = report::EngineWebPanel(EngineOf(in.Data), in.Data.GoverningWeb);
  in.WorstPanel = report::EngineWebPanel(EngineOf(in.Data), in.Data.WorstWebPanel);
  fill(text, in);
}

bool TDialogWewStal::IsApplicable() { return PageApplies(n_, dialog_.CurrentPageState()); }

std::unique_ptr<designpages::TDialogWew> TDialogWewStal::PrevPage() {
  return dialog_.CreatePage(steeldes::PrevPage(n_, dialog_.CurrentPageState()));
}

std::unique_ptr<designpages::TDialogWew> TDialogWewStal::NextPage() {
  return dialog_.CreatePage(steeldes::NextPage(n_, dialog_.CurrentPageState()));
}

bool TDialogWewStal::HasCheck() const { return PageHasCheck(n_); }

void TDialogWewStal::OnRecordCheckBox(int id, std::uint8_t MemberRecord::*field) {
  OnItem(id, [this, id, field](int code) {
    if (code != framecalc::kernel::kBnClicked) return;
    dialog_.Record().*field = IsItemChecked(id) != 0 ? 1 : 0;
    dialog_.Changed();
  });
}

void TDialogWewStal::OnRecordEdit(int id, std::size_t length,
                                  std::function<bool(MemberRecord&, std::string_view)> apply) {
  // Nothing is stored while the user types. When `apply` returns false the record is unchanged and
  // the evaluation is skipped.
  OnItem(id, [this, id, length, apply = std::move(apply)](int code) {
    if (code == framecalc::kernel::kEnKillFocus && apply(dialog_.Record(), ItemText(id).substr(0, length)))
      dialog_.Changed();
  });
}

void TDialogWewStal::RefreshPage() {
  // Page 0 stays whatever the state. For the others the step back is queued, because it destroys
  // this page, which is still inside its own refresh here.
  if (n_ != 0 && !IsApplicable()) {
    // The page no longer applies: the dialog goes back as "< Wstecz" does.
    QMetaObject::invokeMethod(
        &dialog_, [d = &dialog_] { d->ItemCommand(designpages::kItemBack, framecalc::kernel::kBnClicked); },
        Qt::QueuedConnection);
    return;
  }
  SetItemText(kItemPageTitle, framecalc::kernel::LoadResText(PageTitleText(n_, dialog_.Data().Compressed != 0)));
}

}  // namespace steeldes

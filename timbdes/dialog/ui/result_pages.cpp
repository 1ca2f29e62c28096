// The design form's results: the value and relation labels of the pages,
// the results put on them after a recompute, the bar's diagrams, the
// deflected shape and the fastener layout.
#include "timbdes/dialog/ui/dialog_gl.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QTreeWidget>

#include "designmodule/front/diagrams.h"
#include "designmodule/kernel/ui/label_relacji.h"
#include "designmodule/kernel/ui/pret_control.h"
#include "designmodule/ui/design_form_parts.h"
#include "framecalc/sections/material_list.h"
#include "timbdes/checks/check_engine.h"
#include "timbdes/dialog/results_display.h"
#include "timbdes/dialog/ui/form_parts.h"
#include "timbdes/link/joints/joint_link.h"

namespace timbdes {

namespace dm = designmodule;
namespace fk = framecalc::kernel;

using namespace detail;

// Creates one result row and registers its label by name. The flag picks the label's type, and
// ShowResults later tells the two kinds apart by that type. Registering a name twice makes the map
// point to the later label, leaving the earlier one without updates. The page owns the label.
QLabel* TDialogGL::AddResult(QWidget* page, const char* name, const char* caption, bool relation) {
  QLabel* label = relation ? new dm::TLabelRelacji(page) : new QLabel(page);
  label->setObjectName(name);
  label->setMinimumWidth(120);
  Rows(page)->addRow(QString::fromUtf8(caption), label);
  resultLabels_[name] = label;
  return label;
}

// Creates the rows for the computed values and relations, page by page. The names must match those
// in the results view, because ShowResults skips a name it cannot find and the row would then stay
// empty without any error.
void TDialogGL::BuildResultLabels() {
  QWidget* sgn = Pages[kTabSGN];
  AddResult(sgn, "LabelGammaM", "γM:", false);
  AddResult(sgn, "LabelKmod", "kmod:", false);
  // A row holds the label name of the characteristic strength, that of the design strength, and
  // the shared start of both captions. The last row, for example, gives "fv,k [MPa]:" and "fv,d
  // [MPa]:".
  const char* strengths[][3] = {{"Labelfmk", "Labelfmd", "fm"},     {"Labelft0k", "Labelft0d", "ft,0"},
                                {"Labelft90k", "Labelft90d", "ft,90"}, {"Labelfc0k", "Labelfc0d", "fc,0"},
                                {"Labelfc90k", "Labelfc90d", "fc,90"}, {"Labelfvk", "Labelfvd", "fv"}};
  for (const auto& s : strengths) {
    const std::string k = std::string(s[2]) + ",k [MPa]:";
    const std::string d = std::string(s[2]) + ",d [MPa]:";
    AddResult(sgn, s[0], k.c_str(), false);
    AddResult(sgn, s[1], d.c_str(), false);
  }
  AddResult(sgn, "LabelE0mean", "E0,mean [MPa]:", false);

  QWidget* axial = Pages[kTabOsiowa];
  AddResult(axial, "LabelAn", "An [cm²]:", false);
  AddResult(axial, "LabelWarRozciag", "σt,0,d ≤ ft,0,d:", true);
  AddResult(axial, "LabelAd", "Ad [cm²]:", false);
  AddResult(axial, "LabelLambdaY", "λy:", false);
  AddResult(axial, "LabelLambdaZ", "λz:", false);
  AddResult(axial, "LabelKcy", "kc,y:", false);
  AddResult(axial, "LabelKcz", "kc,z:", false);
  AddResult(axial, "LabelWarSciskanie", "σc,0,d ≤ kc·fc,0,d:", true);
  AddResult(axial, "LabelWar421", "ściskanie ze zginaniem:", true);

  QWidget* bending = Pages[kTabZginanie];
  AddResult(bending, "LabelLd", "ld [mm]:", false);
  AddResult(bending, "LabelLambdaM", "λrel,m:", false);
  AddResult(bending, "LabelKcrit", "kcrit:", false);
  AddResult(bending, "LabelWar422", "σm,d ≤ kcrit·fm,d:", true);
  AddResult(bending, "LabelWarZginRozc", "zginanie z rozciąganiem:", true);
  AddResult(bending, "LabelWarZginScisk", "zginanie ze ściskaniem:", true);

  QWidget* jointed = Pages[kTabZginanieZloz];
  AddResult(jointed, "LabelWarSigM", "σm ≤ fm,d:", true);
  AddResult(jointed, "LabelWarSigC", "σc ≤ fc,0,d:", true);
  AddResult(jointed, "LabelWarSigR", "σt ≤ ft,0,d:", true);
  AddResult(jointed, "LabelWarZginRozcZ", "zginanie z rozciąganiem:", true);
  AddResult(jointed, "LabelWarZginSciskZ", "zginanie ze ściskaniem:", true);

  QWidget* shear = Pages[kTabScinanie];
  AddResult(shear, "LabelKv", "kv:", false);
  AddResult(shear, "LabelTauZ", "τz,d [MPa]:", false);
  AddResult(shear, "LabelTauY", "τy,d [MPa]:", false);
  AddResult(shear, "LabelWarScin", "τd ≤ kv·fv,d:", true);
  AddResult(shear, "LabelL", "Łączniki:", false);
  AddResult(shear, "LabelWarLacz", "F ≤ Rd [N]:", true);

  QWidget* torsion = Pages[kTabSkrecanie];
  AddResult(torsion, "LabelEta", "η:", false);
  AddResult(torsion, "LabelWarSkrec", "τtor,d ≤ fv,d:", true);
  AddResult(torsion, "LabelWarSkrecScin", "skręcanie ze ścinaniem:", true);

  QWidget* packs = Pages[kTabPrzewiazki];
  for (const char* a : {"Labela1", "Labela2", "Labela3", "Labela4"}) {
    // Index 6 is the digit at the end of the name, so "Labela3" gives the caption "a3 [mm]:". A
    // name of another length would break this.
    const std::string caption = std::string("a") + a[6] + " [mm]:";
    AddResult(packs, a, caption.c_str(), false);
  }
  AddResult(packs, "LabelWarPrzewF", "łączniki:", true);
  AddResult(packs, "LabelWarPrzewS", "σ ≤ fm,d:", true);
  AddResult(packs, "LabelWarPrzewT", "τ ≤ fv,d:", true);

  QWidget* sgu = Pages[kTabSGU];
  AddResult(sgu, "LabelKdef", "kdef:", false);
  AddResult(sgu, "LabelUz", "uz,fin [mm]:", false);
  AddResult(sgu, "LabelUy", "uy,fin [mm]:", false);
  AddResult(sgu, "LabelWarSGU", "u [mm]:", true);
  AddResult(sgu, "LabelUgr", "ugr [mm]:", false);

  BuildJointResults(true);
  BuildJointResults(false);
}

// Returns null for an unknown name. Using find keeps the lookup from adding an empty entry to the
// map, as the index operator would.
QLabel* TDialogGL::ResultLabel(const std::string& name) const {
  const auto it = resultLabels_.find(name);
  return it == resultLabels_.end() ? nullptr : it->second;
}

// Gathers the engine's results, the member's data and the display options into one input, lets
// BuildResultsView turn it into texts and colours, and applies these to the labels, the joint
// panels and the tree. The engine must have been run before, since nothing is calculated again
// here.
void TDialogGL::ShowResults() {
  if (!engine_ || !state_ || !state_->Task || !state_->Dane) return;
  const dm::TPret& bar = state_->Bar();
  const dm::TZadanie& task = *state_->Task;
  TResultsInput in;
  in.Results = &engine_->Results();
  in.Pages = &arrangement_;
  const dm::TPrzekroj& working = engine_->Working().Section();
  // An empty working section is passed as null, so the view can tell it from a section with
  // profiles.
  in.Working = working.Profiles.Count() > 0 ? &working : nullptr;
  // The bar's section index is checked against the task's list before use. Outside that range no
  // start section is fetched, and the material lookup below is skipped with it.
  if (bar.SectionA >= 0 && bar.SectionA < task.Przekroje.Count()) in.Start = task.Przekroje.GetItem(bar.SectionA);
  if (in.Start && in.Start->Material) {
    const auto& items = framecalc::sections::MaterialList().Items();
    // The material is found by its address and not by its name, so an equal copy held outside the
    // list would not match and the position would keep its initial value.
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i].get() == in.Start->Material) in.MaterialPosition = static_cast<std::int32_t>(i);
  }
  const TDane& d = *state_->Dane;
  in.L = bar.L;
  // With the method left on mechanics the factor comes from the state, and the μ stored in the
  // data counts only when the user has chosen to give it.
  in.Mi = d.SposobNaDlug ? d.Mi : state_->BucklingFactor;
  in.Lwo = d.Lwo;
  in.Mi_ = d.Mi_;
  in.Lwo_ = d.Lwo_;
  in.GranicaSGU = d.GranicaSGU;
  in.Digits = fk::Parametry2D().IloscCyfr;
  in.Extremes = CBEkstremalne->isChecked();
  in.Komb = CBKomb->isChecked();
  in.MarkerInRange = engine_->MarkerInRange();
  in.NothingChecked = engine_->NothingChecked();
  // A joint object alone is not enough: a Kind of 0 means that no joint is set at this end.
  in.JointSetA = d.WezelA && d.WezelA->Kind != 0;
  in.JointSetB = d.WezelB && d.WezelB->Kind != 0;
  if (joints_) {
    if (d.WezelA) in.JointCheckA = joints_->StateOf(*d.WezelA).GoverningCheck;
    if (d.WezelB) in.JointCheckB = joints_->StateOf(*d.WezelB).GoverningCheck;
  }
  const TResultsView view = BuildResultsView(in);
  for (const auto& [name, shown] : view.Labels) {
    QLabel* label = ResultLabel(name);
    if (!label) continue;
    if (auto* relation = dynamic_cast<dm::TLabelRelacji*>(label)) {
      relation->SetCaption(Q(shown.Caption));
      // The plain button face colour means no verdict to show, so the label's own colour is
      // cleared instead of painting it in that shade.
      if (shown.Background == fk::clBtnFace) {
        relation->ClearColor();
      } else {
        relation->SetColor(shown.Background);
      }
    } else {
      label->setText(Q(shown.Caption));
      QPalette p = label->palette();
      // The normal colour is taken from the form's palette and not from the label's, which may
      // still be red from the previous results.
      p.setColor(QPalette::WindowText, shown.Red ? QColor(255, 0, 0) : palette().color(QPalette::WindowText));
      label->setPalette(p);
    }
    label->setToolTip(Q(shown.Hint));
    // Hiding goes through the form layout, because hiding the label alone would leave its caption
    // standing in the row.
    if (auto* rows = qobject_cast<QFormLayout*>(label->parentWidget()->layout())) rows->setRowVisible(label, shown.Visible);
  }
  for (const std::string& m : view.Messages) state_->Status.SetStatusText(m);
  PrepareJointPanels(view.GoverningLabel);
  if (arrangement_.Has(kTabPrzewiazki)) DrawSpacerLayout();
  for (QTreeWidgetItemIterator it(TreeView); *it; ++it) {
    // The page number kept in the tree node indexes NodeTexts directly, so every node must carry a
    // page number that lies within that list.
    const int page = (*it)->data(0, Qt::UserRole).toInt();
    (*it)->setText(0, Q(view.NodeTexts[static_cast<std::size_t>(page)]));
  }
  RefreshTreeColours();
  // The marker moves to the governing point when extremes are shown and no joint page is open. The
  // length test also protects the division below.
  if (in.Extremes && !JointPageShown() && bar.L > 0) {
    const TSilyPunktu& f = engine_->GoverningForces();
    const bool wasBusy = busy_;
    busy_ = true;
    // The position is given as a fraction of the length: a point 1.5 m along a 6 m bar gives 0.25.
    // The busy flag is raised meanwhile so that handlers testing it ignore the move, and its
    // earlier value is restored in case the caller had already set it.
    RysPreta->SetPolozenie(f.X / bar.L);
    RysPreta->SetZnacznikStrona(f.Side);
    busy_ = wasBusy;
  }
}

// Draws the bar's diagrams and records which combination and load groups they show, so that the
// caption agrees with the drawing. Without results the control still receives a drawing, an empty
// one, which replaces the diagrams of an earlier state.
void TDialogGL::DrawBarDiagrams() {
  if (!state_ || !state_->Task) return;
  const dm::TPret& bar = state_->Bar();
  auto drawing = std::make_unique<dm::TRysunek>();
  // The design forces the checks use: after the combinations' search the
  // task holds the governing combination's.
  diagramsGoverning_ = state_->Komb;
  diagramGroups_ = state_->Task->AktywneObcText();
  if (bar.TaskResults) {
    RysPreta->Stops() = dm::IntervalBorders(*bar.TaskResults);
    dm::AddBarDiagrams(*drawing, *bar.TaskResults, bar.L, fk::Parametry2D().KolorWykresy,
                       platform::ApproximateTextMeasure());
  }
  RysPreta->ShowPret(std::move(drawing));
  LabelWykresy->setText(Q(dm::BarDiagramCaption(diagramsGoverning_, diagramGroups_)));
}

// Draws the deflected shape both on the bar's control and on the serviceability page. Without
// current results it returns early and leaves the earlier drawings in place.
void TDialogGL::DrawDeflectedShape() {
  if (!state_ || !state_->Task || !engine_) return;
  const dm::TPret& bar = state_->Bar();
  if (!bar.CurrentResults) return;
  const bool wasBusy = busy_;
  busy_ = true;
  double x0 = 0;
  int side = 0;
  // Writes the position of the largest deflection to x0, which the drawing call below takes over.
  // The side is returned too but has no use here.
  bar.CurrentResults->MaxAbsValue(dm::FunUgiecie, 0, 0, 0, x0, side);
  auto drawing = std::make_unique<dm::TRysunek>();
  // The products with Cos and Sin are the bar's projections: a length of 5 with 0.8 and 0.6 gives
  // 4 and 3. The creep factor Kdef comes from the engine's results, so the check must have run
  // first.
  dm::AddDeflectedShape(*drawing, *bar.CurrentResults, bar.L, bar.L * bar.Cos, bar.L * bar.Sin, engine_->Results().Kdef,
                        x0);
  // This has to come before the next line, because the drawing is moved away there and the pointer
  // is empty afterwards.
  RysPreta->AddPretDrawing(*drawing);
  RysUgiecia->SetRysunek(std::move(drawing));
  busy_ = wasBusy;
}

// Collects the layout of the packs or gussets from two sources, the entered fastener data and the
// spacings found by the engine, and draws it on the spaced member page. It should therefore run
// after the results are up to date, as it does from ShowResults.
void TDialogGL::DrawSpacerLayout() {
  if (!state_ || !state_->Dane || !engine_) return;
  const TWynikiWym& r = engine_->Results();
  const TDane& d = *state_->Dane;
  const dm::TPrzekroj& working = engine_->Working().Section();
  dm::TSpacerLayout s;
  s.Gussets = working.Kind == 23 || working.Kind == 24;
  // The bar's start section, when its index is valid, overrides the answer taken from the working
  // section. The working section decides just for a bar without a valid start section.
  if (const dm::TPret& bar = state_->Bar(); bar.SectionA >= 0 && bar.SectionA < state_->Task->Przekroje.Count()) {
    const dm::TPrzekroj& start = *state_->Task->Przekroje.GetItem(bar.SectionA);
    s.Gussets = start.Kind == 23 || start.Kind == 24;
  }
  s.L2 = d.Bprzew;
  s.D = d.D_laczP;
  s.N = d.N_laczP;
  s.M = d.M_laczP;
  s.SAlong = r.SAlong;
  s.SAcross = r.SAcross;
  s.A3 = r.a3;
  s.A4 = r.a4;
  s.Grid = r.FastenerGrid;
  if (working.Profiles.Count() > 0) {
    const dm::TProfil& first = *working.Profiles.GetItem(0);
    // The width to draw is the first profile's height for gussets and its width for packs. With no
    // profiles the layout keeps its initial value.
    s.W = s.Gussets ? first.Height : first.Width;
  }
  auto drawing = std::make_unique<dm::TRysunek>();
  dm::AddSpacerLayout(*drawing, s);
  RysPrzew->SetRysunek(std::move(drawing));
}

}  // namespace timbdes

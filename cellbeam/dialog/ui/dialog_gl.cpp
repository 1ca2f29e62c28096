/*
 * Builds the design form for a castellated beam and keeps the bound design data, the checks and
 * the controls in step. Bind has to come before FormShow, which loads the controls from the data
 * and runs the first computation. After that an edit stores its value and calls Recompute, which
 * passes the computing and the showing to the base class; stability edits renew the lateral or
 * buckling values first. The busy_ flag marks the times when the form itself moves controls, so
 * that handlers do not mistake this for the user's work.
 */
#include "cellbeam/dialog/ui/dialog_gl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <cmath>

#include "beamdesign/dialog/ui/beam_form_handlers.h"
#include "cellbeam/checks/beam_checks.h"
#include "cellbeam/checks/ui/lateral_buckling_form.h"
#include "cellbeam/dialog/front_rules.h"
#include "cellbeam/drawing/beam_drawings.h"
#include "cellbeam/report/castellated_report.h"
#include "designkernel/ui/reg_storage.h"
#include "designmodule/front/form_rules.h"
#include "designmodule/front/governing_colours.h"
#include "designmodule/kernel/number_geometry.h"
#include "designmodule/kernel/ui/label_relacji.h"
#include "designmodule/kernel/ui/pret_control.h"
#include "designmodule/kernel/ui/rysunek_control.h"
#include "designmodule/ui/design_edit.h"
#include "designmodule/ui/design_form_parts.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/results/report_pictures.h"
#include "platform/qt/qt_text.h"

namespace cellbeam {

namespace fk = framecalc::kernel;
using designmodule::SignEps;
using designmodule::TDesignFloatEdit;

namespace {

QString Q(const std::string& s) { return platform::ToQString(s); }
QString Fixed(int decimals, double v) { return Q(fk::FormatFixed(v, 15, decimals)); }
QString Width(int width, int decimals, double v) { return Q(fk::FormatFloatWidth(width, decimals, false, v)); }

// Utilisation as |p / pr|: p = -30 with pr = 120 gives 0.25. A resistance that counts as zero
// gives 0 instead of a division by zero, so that side ranks as unused.
double ForceRatio(double p, double pr) { return SignEps(5, pr) == 0 ? 0 : std::fabs(p / pr); }

}  // namespace

// The groups come first because Connect dereferences the controls they create. No state is bound
// yet at this point.
TDialogGL::TDialogGL(QWidget* owner, platform::SettingsStore* store)
    : TBeamFormBase(owner, "DialogGL", 736, 677) {
  setWindowTitle(QString::fromUtf8("Dźwigar ażurowy"));
  BuildGroups();
  FinishLayout(store);
  // The two sizes add up to the 736 passed to the base class.
  SplitterV->setSizes({380, 356});
  Connect();
  ExecTableForm = [](TFormZwichrz& form) { return form.exec(); };
}

TDialogGL::~TDialogGL() = default;

// Keeps both pointers without taking ownership, so the objects must outlive their use here.
// Nothing on the form changes until FormShow.
void TDialogGL::Bind(TBeamState* state, TBeamChecks* checks) {
  state_ = state;
  checks_ = checks;
}

const TWynikiBelki* TDialogGL::Results() const { return checks_ ? &checks_->Results() : nullptr; }

// Fills the control members, which the rest of the form uses without null tests. Each relation is
// stored under its check's constant and not in order of appearance, because ShowResults pairs slot
// k with the texts and colour of check k.
void TDialogGL::BuildGroups() {
  ForcesGroup();
  QGridLayout* g = OffsetsGroup();
  Caption(g, "Podparcie bezpośrednie:", 1, 0, 3);
  g->addWidget(CBPodparcieA, 1, 3, 1, 1);
  g->addWidget(CBPodparcieB, 1, 4, 1, 2);

  g = Group("Stateczność:");
  CBMiX_zadane = new QCheckBox(QString::fromUtf8("µx:"));
  CBMiX_zadane->setObjectName("CBMiX_zadane");
  g->addWidget(CBMiX_zadane, 0, 0);
  Emix = Edit(g, "Emix", 0, 1, 0.5, 100);
  Caption(g, "lwx:", 0, 2);
  ELwx = Edit(g, "ELwx", 0, 3, 0.1, 1e300);
  Caption(g, "m", 0, 4);
  Caption(g, "l1:", 1, 2);
  EL1 = Edit(g, "EL1", 1, 3, 0.1, 1e300);
  Caption(g, "m", 1, 4);
  ButtonZwichrz = new QPushButton("&Zwichrzenie");
  ButtonZwichrz->setObjectName("ButtonZwichrz");
  g->addWidget(ButtonZwichrz, 1, 0, 1, 2);
  Caption(g, "λL:", 2, 0);
  LabelLambdaM = Value(g, "LabelLambdaM", 2, 1);
  Caption(g, "λx:", 2, 2);
  LabelLambdaX = Value(g, "LabelLambdaX", 2, 3);
  Caption(g, "λy:", 2, 4);
  LabelLambdaY = Value(g, "LabelLambdaY", 2, 5);
  Caption(g, "φL:", 3, 0);
  LabelFiL = Value(g, "LabelFiL", 3, 1);
  Caption(g, "φx:", 3, 2);
  LabelFiX = Value(g, "LabelFiX", 3, 3);
  Caption(g, "φy:", 3, 4);
  LabelFiY = Value(g, "LabelFiY", 3, 5);

  // The label members are passed by reference because they are still null and get set here. The
  // grid is returned so that the caller can add its relations below the stress row.
  const auto stresses = [&](const char* title, const char* s, const char* t, QLabel*& ls, QLabel*& lt) {
    QGridLayout* grid = Group(title);
    Caption(grid, "σ:", 0, 0);
    ls = Value(grid, s, 0, 1);
    Caption(grid, "τ:", 0, 2);
    lt = Value(grid, t, 0, 3);
    Caption(grid, "MPa", 0, 4);
    return grid;
  };
  // Two checks share this group, the stress in row 1 and the shear in row 2; the three stress
  // groups after it have one relation each.
  g = stresses("Przekrój pełny:", "LabelS0", "LabelT", LabelS0, LabelT);
  Caption(g, "σz:", 1, 0);
  Relations[kCheckFullSection] = Relation(g, "LabelWarPelny", "= fd", 1);
  Caption(g, "τ:", 2, 0);
  Relations[kCheckShear] = Relation(g, "LabelWarPelnyV", "= 0,58 fd", 2);
  g = stresses("Nośność pasa:", "LabelSp", "LabelTp", LabelSp, LabelTp);
  Relations[kCheckChord] = Relation(g, "LabelWarPasa", "= fd", 1);
  g = stresses("Nośność słupka:", "LabelSs", "LabelTs", LabelSs, LabelTs);
  Relations[kCheckWebPost] = Relation(g, "LabelWarSlupka", "= fd", 1);
  g = stresses("Nośność spoiny:", "LabelSsp", "LabelTsp", LabelSsp, LabelTsp);
  Relations[kCheckWeld] = Relation(g, "LabelWarSpoin", "= fd", 1);

  g = Group("Nośność na siłę skupioną:");
  Caption(g, "x:", 0, 0);
  LabelXp = Value(g, "LabelXp", 0, 1);
  Caption(g, "m", 0, 2);
  Caption(g, "c:", 0, 3);
  ErozdzA = Edit(g, "ErozdzA", 0, 4, 0, 1e300);
  ErozdzA->setToolTip(QString::fromUtf8("Szerokość rozkładu siły"));
  Caption(g, "mm", 0, 5);
  Caption(g, "P:", 1, 0);
  LabelP = Value(g, "LabelP", 1, 1);
  Caption(g, "kN", 1, 2);
  Caption(g, "P =", 2, 0);
  Relations[kCheckForce] = Relation(g, "LabelWarP", "= PR", 2);

  // The base class builds this group and returns its relation, which fills the remaining slot.
  Relations[kCheckDeflection] = DeflectionGroup();
}

// Runs from the constructor, before Bind, so the handlers set up here capture the form and read
// state_ when they fire.
void TDialogGL::Connect() {
  ConnectShared(state_);
  // clicked is emitted for the user's clicks and not for setChecked, so loading the box in
  // FormShow does not come through here.
  connect(CBMiX_zadane, &QCheckBox::clicked, this, [this](bool on) {
    RunGuarded("CBMiX_zadaneClick", [this, on] {
      if (!state_) return;
      TDane& d = *state_->Dane;
      d.MiXGiven = on;
      Emix->setEnabled(on);
      ELwx->setEnabled(on);
      // Without a given µx the lwx field is locked, so its value returns to the bar's length: 3
      // typed on a 6 m bar becomes 6 again. The stored MiX is left as it was.
      if (!on) {
        d.Lwx = state_->Bar().L;
        ELwx->SetValue(d.Lwx);
      }
      StabilityChanged(false);
    });
  });
  // One handler serves three fields: the member pointer selects the value to store, and lateral
  // tells StabilityChanged whether the lateral values depend on it, which holds for l1 alone.
  const auto stability = [this](TDesignFloatEdit* e, const char* name, double TDane::*field, bool lateral) {
    connect(e, &fk::NumericEdit::Exited, this, [this, e, name, field, lateral] {
      RunGuarded(name, [this, e, field, lateral] {
        // A locked Emix displays a computed factor. Storing that on exit would turn a result into
        // design data.
        if (!state_ || busy_ || !e->isEnabled()) return;
        double& stored = state_->Dane->*field;
        // Leaving a field without a real change must not start a computation; differences up to
        // 1e-5 count as none.
        if (std::fabs(e->Value() - stored) <= 1e-5) return;
        stored = e->Value();
        StabilityChanged(lateral);
      });
    });
  };
  stability(Emix, "EmixExit", &TDane::MiX, false);
  stability(ELwx, "ELwxExit", &TDane::Lwx, false);
  stability(EL1, "EL1Exit", &TDane::L1, true);
  connect(ButtonZwichrz, &QPushButton::clicked, this, [this] { RunGuarded("ButtonZwichrzClick", [this] { ButtonZwichrzClick(); }); });
  connect(ErozdzA, &fk::NumericEdit::Exited, this, [this] { RunGuarded("ErozdzAExit", [this] { ErozdzAExit(); }); });
  RysPreta->OnZnacznik = [this](designmodule::TPretControl&) { RunGuarded("RysPretaZnacznik", [this] { RysPretaZnacznik(); }); };
  RysPrzek->OnPaint = [this](designmodule::TRysunekControl& c) {
    // The section's number and name in grey at the top left.
    if (!state_ || !state_->Task) return;
    // Sections are counted from 0 in the list and from 1 in the caption, so SectionA = 0 is drawn
    // as "1" and the name.
    const TPret& bar = state_->Bar();
    if (bar.SectionA < 0 || bar.SectionA >= state_->Task->Przekroje.Count()) return;
    designmodule::DrawCornerCaption(
        c, std::to_string(bar.SectionA + 1) + " " + state_->Task->Przekroje.GetItem(bar.SectionA)->Name);
  };
}

// Renews the values that follow from the stability data and then runs the checks on them. The
// caller must have stored its new value already, because the computations read the state and not
// the controls.
void TDialogGL::StabilityChanged(bool lateral) {
  TWynikiBelki& r = checks_->MutableResults();
  if (lateral) {
    ComputeLateralValues(*state_, r.Section, r.Tee);
    // Full takes over the fresh lateral values before the buckling step receives it. Copied any
    // earlier, it would still hold those of the previous l1 or table row.
    r.Full = r.Tee;
  }
  ComputeBuckling(*state_, r.Full, r);
  Recompute();
  ShowLateral();
}

// λL and φL have their own method because ShowResults does not write them; whoever changes the
// lateral values has to call this as well.
void TDialogGL::ShowLateral() {
  const TWynikiBelki* r = Results();
  if (!r) return;
  LabelLambdaM->setText(Width(8, 3, r->Tee.Ltb.LambdaL));
  LabelFiL->setText(Width(8, 3, r->Tee.Ltb.FiL));
}

void TDialogGL::FormShow() {
  PlaceFrontForm();
  if (!state_ || !state_->Task || !state_->Dane || !checks_) return;
  // Guards the loading below: a handler reacting to a half-filled form could store a control's old
  // value over the design data.
  busy_ = true;
  TDane& d = *state_->Dane;
  TPret& bar = state_->Bar();
  DrawSection();
  checks_->PrepareSection();
  SetDeflection(nullptr);
  designmodule::ShowBarIn(*RysPreta, bar);
  // Rebuilt on each show because the loads may have changed since the last one. This must precede
  // Recompute, as the force index in the results refers to this list.
  d.Rozdzial = RebuildForcePositions(bar, d.Rozdzial);
  // Offsets are stored in metres and edited in millimetres: 0.1 shows as 100.
  EOdWezlaA->SetValue(d.OffsetA * 1000);
  EOdWezlaB->SetValue(d.OffsetB * 1000);
  CBPodparcieA->setChecked(d.SupportA);
  CBPodparcieB->setChecked(d.SupportB);
  // A stored index outside the list is shown as the nearest valid entry; the stored value itself
  // is not altered.
  CBSGU->setCurrentIndex(std::clamp(d.DeflectionLimit, 0, CBSGU->count() - 1));
  CheckBoxSGU->setChecked(d.DeflectionFromChord);
  EL1->SetValue(d.L1);
  ELwx->SetValue(d.Lwx);
  // While µx is not given, the field shows the computed factor and stays locked.
  Emix->SetValue(d.MiXGiven ? d.MiX : state_->BucklingFactor);
  CBMiX_zadane->setChecked(d.MiXGiven);
  Emix->setEnabled(d.MiXGiven);
  ELwx->setEnabled(d.MiXGiven);
  CBEkstremalne->setChecked(state_->Ekstremalne);
  CBKomb->setChecked(state_->Komb);
  CBEkstremalne->setEnabled(!state_->Komb);
  // Each show starts with the marker at mid-span. The state gets the same value because
  // ShowResults reads the internal forces at the state's position.
  RysPreta->SetPolozenie(0.5);
  state_->MarkerPosition = 0.5;
  RysPreta->setEnabled(!state_->Ekstremalne);
  // Cleared before Recompute, which returns at once while the flag is set.
  busy_ = false;
  DrawBarDiagrams();
  Recompute();
  DrawDeflection();
  ShowLateral();
  LabelObc->setText(Q("Obciążenia: " + state_->Task->AktywneObcText()));
  CBKomb->setEnabled(state_->Task->Combination != 0);
  // Emitted by hand so that whatever listens to the splitter runs once for the newly filled form,
  // as if the handle had been moved.
  emit SplitterH->splitterMoved(0, 0);
  StatusPanel0->setText(Q(MassText(*state_->Task, state_->BarIndex)));
}

// Used when there is nothing valid to show. The λ and φ labels are not in the list and keep their
// last text.
void TDialogGL::ClearResults() {
  for (QLabel* l : {LabelS0, LabelT, LabelSp, LabelTp, LabelSs, LabelTs, LabelSsp, LabelTsp, LabelXp, LabelP,
                    LabelSGUa, LabelMx, LabelVy, LabelN})
    l->clear();
  for (designmodule::TLabelRelacji* l : Relations) {
    l->SetCaption({});
    l->setToolTip({});
    l->ClearColor();
  }
  ErozdzA->setEnabled(false);
  ErozdzA->setText({});
}

// Does nothing while the form is changing its own controls. Code that sets busy_ has to clear or
// restore it before a computation is wanted.
void TDialogGL::Recompute() {
  if (busy_ || !checks_ || !state_) return;
  RunRecompute([this] { checks_->Recompute(); },
               [this] {
                 if (state_->Komb) DrawBarDiagrams();
                 ShowResults();
               });
}

void TDialogGL::ShowResults() {
  const TBeamDisplay& display = checks_->Display();
  // The status is shown before the early return, so its message still appears when the results are
  // cleared.
  ShowStatusPanel1(Q(state_->Status.Panel1));
  StatusBar->setToolTip(Q(state_->Status.Hint));
  // A marker outside the checked range matters only when the results follow the marker. With the
  // extremes on, only NothingToCheck clears the form.
  if ((!display.MarkerInRange && !state_->Ekstremalne) || display.NothingToCheck) {
    ClearResults();
    return;
  }
  const TWynikiBelki& r = checks_->Results();
  const int digits = fk::Parametry2D().IloscCyfr;
  const auto number = [digits](double v) { return Fixed(digits, v); };
  Emix->SetValue(r.Full.MiXUsed);
  const auto& c = r.Checks;
  LabelS0->setText(number(c[kCheckFullSection].Sigma));
  LabelT->setText(number(c[kCheckFullSection].Tau));
  LabelSp->setText(number(c[kCheckChord].Sigma));
  LabelTp->setText(number(c[kCheckChord].Tau));
  LabelSs->setText(number(c[kCheckWebPost].Sigma));
  LabelTs->setText(number(c[kCheckWebPost].Tau));
  LabelSsp->setText(number(c[kCheckWeld].Sigma));
  LabelTsp->setText(number(c[kCheckWeld].Tau));
  LabelSGUa->setText(Width(8, 1, c[kCheckDeflection].Value));
  const double lambdaX = SlendernessX(r), lambdaY = SlendernessY(r);
  LabelLambdaX->setText(Width(9, 3, lambdaX));
  LabelLambdaY->setText(Width(9, 3, lambdaY));
  ShowRed(LabelLambdaX, SlendernessShownRed(lambdaX));
  ShowRed(LabelLambdaY, SlendernessShownRed(lambdaY));
  LabelFiX->setText(Width(9, 2, r.FiX));
  LabelFiY->setText(Width(9, 2, r.FiY));
  // A negative index means no force is shown, so there is no width to edit.
  if (r.ForceIndex < 0) {
    ErozdzA->setEnabled(false);
    ErozdzA->setText({});
    LabelXp->clear();
    LabelP->clear();
  } else {
    const TRozdzialEntry& e = state_->Dane->Rozdzial[static_cast<std::size_t>(r.ForceIndex)];
    // The more heavily used side is shown, and a tie goes to the first. ErozdzAExit picks its side
    // by the same rule; if the two differed, a typed width would be stored for the side not on
    // display.
    const bool second = ForceRatio(e.P2, e.PR2) > ForceRatio(e.P1, e.PR1);
    ErozdzA->setEnabled(true);
    LabelXp->setText(Fixed(2, e.X));
    LabelP->setText(number(second ? e.P2 : e.P1));
    ErozdzA->SetValue(second ? e.C2 : e.C1);
  }
  for (int k = 0; k < kCheckCount; ++k) {
    designmodule::TLabelRelacji* label = Relations[static_cast<std::size_t>(k)];
    const TRelationTexts t = checks_->RelationTexts(k, digits);
    label->SetCaption(Q(t.Caption));
    label->setToolTip(Q(t.Hint));
    switch (display.Colours[static_cast<std::size_t>(k)]) {
      case TRelationColour::LightBlue: label->SetColor(designmodule::kGoverningBlue); break;
      case TRelationColour::LightRed: label->SetColor(designmodule::kGoverningRed); break;
      default: label->ClearColor(); break;
    }
  }
  // With the extremes on, the marker goes to the governing place instead of being chosen by the
  // user. busy_ keeps this move from asking for another computation, and its former value is
  // restored in case the caller had set it.
  if (state_->Ekstremalne && display.Governing >= 0) {
    const bool wasBusy = busy_;
    busy_ = true;
    RysPreta->SetPolozenie(display.MarkerPosition);
    RysPreta->SetZnacznikStrona(display.MarkerSide);
    state_->MarkerPosition = display.MarkerPosition;
    state_->MarkerSide = display.MarkerSide;
    busy_ = wasBusy;
  }
  const TPret& bar = state_->Bar();
  // The marker is a fraction of the length: 0.5 on a 6 m bar gives x = 3. Read after the move
  // above, so the forces belong to the governing place.
  const double x = state_->MarkerPosition * bar.L;
  if (bar.TaskResults && bar.TaskResults->Present) {
    LabelMx->setText(number(bar.TaskResults->ValueAt(designmodule::FunMoment, state_->MarkerSide, 0, x)));
    LabelVy->setText(number(bar.TaskResults->ValueAt(designmodule::FunTnaca, state_->MarkerSide, 0, x)));
    LabelN->setText(number(bar.TaskResults->ValueAt(designmodule::FunNormalna, state_->MarkerSide, 0, x)));
  }
}

// The new place is stored even when no computation follows. The section is redrawn only if the
// bar's ends differ, and the checks rerun only if the extremes are off.
void TDialogGL::RysPretaZnacznik() {
  if (!state_) return;
  state_->MarkerPosition = RysPreta->Polozenie();
  state_->MarkerSide = RysPreta->Strona();
  const TPret& bar = state_->Bar();
  if (bar.SectionA != bar.SectionB) DrawSection();
  if (!CBEkstremalne->isChecked() && !busy_) Recompute();
}

void TDialogGL::DrawSection() {
  if (state_ && state_->Task && state_->Task->Przekroje.Count() > 0) ShowSection(*state_->Task, state_->Bar());
}

void TDialogGL::DrawBarDiagrams() {
  if (state_ && state_->Task) ShowBarDiagrams(state_->Bar());
}

void TDialogGL::DrawDeflection() {
  if (!state_ || !state_->Task) return;
  const TPret& bar = state_->Bar();
  if (!bar.CurrentResults || !bar.CurrentResults->Present) return;
  const bool wasBusy = busy_;
  busy_ = true;
  auto drawing = std::make_unique<designmodule::TRysunek>();
  AddBeamDeflection(*drawing, *bar.CurrentResults, bar);
  // The bar's control gets the drawing by reference first; the move then hands ownership on and
  // leaves the local pointer null, so these two calls cannot change places.
  RysPreta->AddPretDrawing(*drawing);
  SetDeflection(std::move(drawing));
  busy_ = wasBusy;
}

void TDialogGL::ChangeBarProfil() {
  if (!state_ || !state_->Task || !checks_) return;
  // Leaving the picker without a change ends here, with results and combinations untouched.
  if (!PickBarProfile(*state_->Task, state_->Bar(), true, nullptr)) return;
  // The section values must be renewed before Recompute, or the checks would run on the old
  // profile.
  checks_->PrepareSection();
  StatusPanel0->setText(Q(MassText(*state_->Task, state_->BarIndex)));
  // The side file's combinations were of the old section.
  CBKomb->setChecked(false);
  CBKomb->setEnabled(false);
  // setChecked does not emit clicked, so the state and the extremes box are brought into line by
  // hand.
  state_->Komb = false;
  CBEkstremalne->setEnabled(true);
  Recompute();
  // λL and φL of the new profile: the recompute shows only the buckling values.
  ShowLateral();
  DrawSection();
}

void TDialogGL::ButtonZwichrzClick() {
  if (!state_ || !checks_) return;
  TWynikiBelki& r = checks_->MutableResults();
  TDane& d = *state_->Dane;
  TFormZwichrz form(this);
  form.SetInput(d.L1, r.Tee.Beta, r.Section.Ltb, r.Section.h / 20, r.Section.MR, d.TableRow);
  // Cancelling returns before anything is written, so both l1 and the table row keep their values.
  if (ExecTableForm(form) != QDialog::Accepted) return;
  const int row = form.Row();
  // The cantilever heading can be the selected row but is stored as 0, the same value a default
  // design has.
  d.TableRow = row == kCantileverHeadingRow ? 0 : row;
  d.L1 = form.L1();
  // With the field equal to the stored l1, leaving it later is not taken for an edit.
  EL1->SetValue(d.L1);
  StabilityChanged(true);
}

void TDialogGL::ErozdzAExit() {
  if (!state_ || !checks_ || busy_) return;
  const int index = checks_->Results().ForceIndex;
  if (index < 0) return;
  TRozdzialEntry& e = state_->Dane->Rozdzial[static_cast<std::size_t>(index)];
  // A reference, so the assignment below writes straight into the stored entry. With ratios 0.4
  // and 0.7 the typed value goes to C2, the width ShowResults displayed.
  double& width = ForceRatio(e.P1, e.PR1) >= ForceRatio(e.P2, e.PR2) ? e.C1 : e.C2;
  const double v = ErozdzA->Value();
  if (SignEps(5, v - width) == 0) return;
  width = v;
  Recompute();
}

// Returns an empty text under the same conditions that make ShowResults clear the form, so no
// report is made from results the form does not show.
std::string TDialogGL::BuildReport(std::uint16_t zoom, bool shortForm, int language) {
  if (!state_ || !state_->Task || !state_->Dane || !checks_) return {};
  if (!checks_->Display().MarkerInRange && !CBEkstremalne->isChecked()) return {};
  if (checks_->Display().NothingToCheck) return {};
  // Set on the shared parameters before the report is built; it is not put back afterwards.
  fk::Parametry2D().JezykWydrukow = language;
  TCastellatedReportInput in;
  in.Task = state_->Task;
  in.BarIndex = state_->BarIndex;
  in.Dane = state_->Dane;
  // The input points at the form's live results and drawings, so it is meant for this one call and
  // not for keeping.
  in.Results = &checks_->Results();
  in.Komb = CBKomb->isChecked();
  in.Ekstremalne = CBEkstremalne->isChecked();
  in.Digits = fk::Parametry2D().IloscCyfr;
  in.Pictures.Measure = &framecalc::results::ReportReferenceDevice().Measure();
  in.SectionDrawing = RysPrzek->Rysunek();
  in.BarDrawing = RysPreta->GetRysunek();
  in.DeflectionDrawing = Deflection();
  return BuildCastellatedReport(in, zoom, shortForm);
}

}  // namespace cellbeam

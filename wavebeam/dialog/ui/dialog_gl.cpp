/*
 * Shows and edits the design of one corrugated web girder. The constructor builds the controls and
 * connects them; Bind then supplies the state and the checks, and FormShow fills the controls from
 * them. An edit writes into the state's TDane and calls RecomputeDesign, which renews the
 * resistances, runs the checks with them and lets ShowResults copy the outcome into the labels.
 * While busy_ is set, Recompute and the handlers of the number boxes do nothing, so the form can
 * set its own controls without starting a calculation.
 */
#include "wavebeam/dialog/ui/dialog_gl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "beamdesign/dialog/ui/beam_form_handlers.h"
#include "beamdesign/model/force_positions.h"
#include "designmodule/front/governing_colours.h"
#include "designmodule/kernel/number_geometry.h"
#include "designmodule/kernel/ui/label_relacji.h"
#include "designmodule/kernel/ui/pret_control.h"
#include "designmodule/kernel/ui/rysunek_control.h"
#include "designmodule/ui/design_edit.h"
#include "designmodule/ui/design_form_parts.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/float_edit.h"
#include "framecalc/results/report_pictures.h"
#include "framecalc/sections/material_list.h"
#include "platform/qt/qt_text.h"
#include "wavebeam/checks/deflection_lines.h"
#include "wavebeam/dialog/front_rules.h"
#include "wavebeam/report/corrugated_report.h"

namespace wavebeam {

namespace fk = framecalc::kernel;
using designmodule::SignEps;
using designmodule::TDesignFloatEdit;

namespace {

QString Q(const std::string& s) { return platform::ToQString(s); }
QString Fixed(int decimals, double v) { return Q(fk::FormatFixed(v, 15, decimals)); }

// The steels of the flanges and the web come from the material library.
constexpr const char* kTextNoGirderSteel = "Brak stali dźwigara w bibliotece materiałów.";

// Gives 0 for a zero resistance instead of dividing by it. A force of 12 against 300 gives 0.04,
// and the sign of the force does not matter.
double Ratio(double p, double pr) { return SignEps(5, pr) == 0 ? 0 : std::fabs(p / pr); }

// Null when the bar's section index is out of range or the section has no profile. The result
// points into the task, so it must be fetched again once the task's sections have been replaced.
const designmodule::TProfil* GirderProfile(const TGirderState& s) {
  const designmodule::TPret& bar = s.Bar();
  if (bar.SectionA < 0 || bar.SectionA >= s.Task->Przekroje.Count()) return nullptr;
  const designmodule::TPrzekroj& section = *s.Task->Przekroje.GetItem(bar.SectionA);
  return section.Profiles.Count() > 0 ? section.Profiles.GetItem(0) : nullptr;
}

// The force positions rebuilt by the beam programs' rule, with their two widths.
std::vector<TRozdzial> RebuildPositions(const designmodule::TPret& bar, const std::vector<TRozdzial>& stored) {
  // The shared rule works on its own type, so the widths are carried over and back. The forces and
  // resistances are not: rebuilt entries start with the defaults for those.
  std::vector<beamdesign::TForcePosition> widths;
  for (const TRozdzial& e : stored) widths.push_back({.X = e.X, .Width1 = e.A1, .Width2 = e.A2});
  std::vector<TRozdzial> out;
  for (const beamdesign::TForcePosition& e : beamdesign::RebuildForcePositions(bar, widths))
    out.push_back({.X = e.X, .A1 = e.Width1, .A2 = e.Width2});
  return out;
}

}  // namespace

TDialogGL::TDialogGL(QWidget* owner, platform::SettingsStore* store)
    : TBeamFormBase(owner, "DialogGL", 686, 673) {
  setWindowTitle(QString::fromUtf8("Blachownice ze środnikiem falistym"));
  LabelSymbol = new QLabel(PanelRysunkow);
  LabelSymbol->setObjectName("LabelSymbol");
  // The cast is unchecked and relies on the base form having given this panel a box layout. Index
  // 0 puts the symbol above what the panel already holds.
  static_cast<QBoxLayout*>(PanelRysunkow->layout())->insertWidget(0, LabelSymbol);
  static_cast<QBoxLayout*>(PanelRysunkow->layout())->setDirection(QBoxLayout::TopToBottom);
  // The rows and groups must be built before the loop that sets the decimals and before Connect,
  // since both use the controls created here.
  BuildMarkerRow();
  BuildGroups();
  FinishLayout(store);
  // The decimals the boxes show: µx three, lengths in m two, mm whole.
  for (const auto& [edit, digits] : {std::pair{Emix, 3}, std::pair{ESkx, 2}, std::pair{ECg, 2}, std::pair{ECd, 2},
                                     std::pair{EOdWezlaA, 0}, std::pair{EOdWezlaB, 0}, std::pair{ErozdzA, 0}}) {
    edit->SetLPrecision(10);
    edit->SetLDigits(digits);
  }
  Podglad->setText("Do&kument");
  Podglad->setEnabled(false);
  Zamknij->setText("Zamknij");
  // 330 + 356 = 686, the first of the two sizes passed to the base form.
  SplitterV->setSizes({330, 356});
  Connect();
}

TDialogGL::~TDialogGL() = default;

// Stores the pointers and refreshes nothing; FormShow does the filling. The form does not delete
// either object, so both must live as long as it uses them.
void TDialogGL::Bind(TGirderState* state, TGirderChecks* checks) {
  state_ = state;
  checks_ = checks;
}

void TDialogGL::BuildMarkerRow() {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("a:", PanelRysunkow));
  ExA = new fk::TFloatEdit(PanelRysunkow);
  ExA->setObjectName("ExA");
  row->addWidget(ExA);
  row->addWidget(new QLabel("b:", PanelRysunkow));
  ExB = new fk::TFloatEdit(PanelRysunkow);
  ExB->setObjectName("ExB");
  row->addWidget(ExB);
  // The distances as the measure line writes them: two decimals.
  for (fk::TFloatEdit* edit : {ExA, ExB}) {
    edit->SetLPrecision(10);
    edit->SetLDigits(2);
    edit->setMaximumWidth(80);
  }
  BXs = new QPushButton("s:", PanelRysunkow);
  BXs->setObjectName("BXs");
  row->addWidget(BXs);
  row->addStretch(1);
  static_cast<QBoxLayout*>(PanelRysunkow->layout())->addLayout(row);
  // The two boxes and the button are handed to the bar drawing, and no handler is connected to
  // them here. The form learns of a moved marker through OnZnacznik.
  RysPreta->SetEditA(ExA);
  RysPreta->SetEditB(ExB);
  RysPreta->SetButtonXs(BXs);
}

void TDialogGL::ShowMarkerEdits() {
  // The distances can be typed only while the form is not looking for the extreme place itself.
  const bool on = !CBEkstremalne->isChecked();
  ExA->setEnabled(on);
  ExB->setEnabled(on);
}

void TDialogGL::BuildGroups() {
  ForcesGroup();
  OffsetsGroup();
  QGridLayout* g = Group("Podparcie bezpośrednie:");
  g->addWidget(CBPodparcieA, 0, 0);
  g->addWidget(CBPodparcieB, 0, 1);

  g = Group("Stateczność względem osi X:");
  CBmiX_zadane = new QCheckBox(QString::fromUtf8("µx:"));
  CBmiX_zadane->setObjectName("CBmiX_zadane");
  g->addWidget(CBmiX_zadane, 0, 0);
  // The µx limits match what the block reader accepts, 0.1 and 100. Widening them here alone would
  // let a user save a design that is refused when it is read back.
  Emix = Edit(g, "Emix", 0, 1, 0.1, 100);
  Caption(g, "lx:", 0, 2);
  ESkx = Edit(g, "ESkx", 0, 3, 0.1, 1e300);
  Caption(g, "m", 0, 4);
  Caption(g, "λid:", 1, 0);
  LabelLambdaID = Value(g, "LabelLambdaID", 1, 1);
  Caption(g, "M2:", 2, 0);
  LabelM2 = Value(g, "LabelM2", 2, 1);
  Caption(g, "kNm", 2, 2);
  Caption(g, "V2:", 3, 0);
  LabelV2 = Value(g, "LabelV2", 3, 1);
  Caption(g, "kN", 3, 2);

  g = Group("Nośność pasów:");
  Caption(g, "Stal pasów:", 0, 0);
  RBSt3S = new QRadioButton("St3S");
  RBSt3S->setObjectName("RBSt3S");
  g->addWidget(RBSt3S, 0, 1);
  RB18G2A = new QRadioButton("18G2A");
  RB18G2A->setObjectName("RB18G2A");
  g->addWidget(RB18G2A, 0, 2);
  Caption(g, "Rozstaw stężeń bocznych          c:", 1, 0);
  ECg = Edit(g, "ECg", 1, 1, 0.1, 1e300);
  ECd = Edit(g, "ECd", 1, 2, 0.1, 1e300);
  for (TDesignFloatEdit* e : {ECg, ECd}) e->setToolTip(QString::fromUtf8("Rozstaw stężeń bocznych."));
  Caption(g, "m", 1, 3);
  Caption(g, "Pas górny:", 2, 1);
  Caption(g, "Pas dolny:", 2, 2);
  const char* rows[] = {"NgRk:", "NgRk,l:", "NgRk,g:", "fyk:", "γm:"};
  // The arrays hold the addresses of the label members, and the loop below creates the labels
  // through them. All five arrays must keep the same order, because one index picks the caption,
  // both members and both object names.
  QLabel** top[] = {&LabelNRk, &LabelNRkl, &LabelNRkg, &Labelfyk, &LabelGm};
  QLabel** bottom[] = {&LabelNRk_, &LabelNRkl_, &LabelNRkg_, &Labelfyk_, &LabelGm_};
  const char* topNames[] = {"LabelNRk", "LabelNRkl", "LabelNRkg", "Labelfyk", "LabelGm"};
  const char* bottomNames[] = {"LabelNRk_", "LabelNRkl_", "LabelNRkg_", "Labelfyk_", "LabelGm_"};
  for (int i = 0; i < 5; ++i) {
    Caption(g, rows[i], 3 + i, 0);
    *top[i] = Value(g, topNames[i], 3 + i, 1);
    *bottom[i] = Value(g, bottomNames[i], 3 + i, 2);
  }
  Caption(g, "Pas górny: Ng =", 8, 0);
  // ShowResults walks Relations from 0 to kGirderChecks − 1 and uses the pointers untested, so a
  // new check needs its label created in these groups.
  Relations[kCheckTopFlange] = Relation(g, "LabelWarGorny", "= NgRd", 8);
  Caption(g, "Pas dolny: Ng =", 9, 0);
  Relations[kCheckBottomFlange] = Relation(g, "LabelWarDolny", "= NgRd", 9);

  g = Group("Nośność środnika:");
  Caption(g, "Stal środnika: St3SX", 0, 0, 4);
  Caption(g, "VRk:", 1, 0);
  LabelVRk = Value(g, "LabelVRk", 1, 1);
  Caption(g, "fyk:", 1, 2);
  Labelfyk_w = Value(g, "Labelfyk_w", 1, 3);
  Caption(g, "γm:", 2, 0);
  LabelGm_w = Value(g, "LabelGm_w", 2, 1);
  Caption(g, "V =", 3, 0);
  Relations[kCheckWeb] = Relation(g, "LabelWarScin", "= VRd", 3);

  g = Group("Nośność na siłę skupioną:");
  Caption(g, "P:", 0, 0);
  LabelP = Value(g, "LabelP", 0, 1);
  Caption(g, "kN", 0, 2);
  Caption(g, "x:", 1, 0);
  LabelXp = Value(g, "LabelXp", 1, 1);
  Caption(g, "m", 1, 2);
  Caption(g, "a:", 1, 3);
  // One box serves both widths of a force position; the selected force and its flange decide which
  // one it shows. Zero is allowed here, unlike in the length boxes.
  ErozdzA = Edit(g, "ErozdzA", 1, 4, 0, 1e300);
  ErozdzA->setToolTip(QString::fromUtf8("Szerokość rozkładu siły"));
  Caption(g, "P =", 2, 0);
  Relations[kCheckForce] = Relation(g, "LabelWarP", "= PRd", 2);

  Relations[kCheckDeflection] = DeflectionGroup();
}

void TDialogGL::Connect() {
  ConnectShared(state_);
  // After the shared handlers: the marker's boxes follow the bar drawing.
  connect(CBEkstremalne, &QCheckBox::clicked, this, [this] { ShowMarkerEdits(); });
  connect(CBKomb, &QCheckBox::clicked, this, [this] { ShowMarkerEdits(); });
  // Qt raises clicked for the user's action and not for setChecked, so FormShow can set this box
  // without changing the design or starting a calculation.
  connect(CBmiX_zadane, &QCheckBox::clicked, this, [this](bool on) {
    RunGuarded("CBmiX_zadaneClick", [this, on] {
      if (!state_) return;
      TDane& d = *state_->Dane;
      d.MiXGiven = on;
      Emix->setEnabled(on);
      ESkx->setEnabled(on);
      if (!on) {
        // With µx no longer given, the length returns to that of the bar. IsDefaultDesign compares
        // the two, so a leftover length would keep the design from counting as default.
        d.Lx = state_->Bar().L;
        ESkx->SetValue(d.Lx);
      }
      RecomputeDesign();
    });
  });
  // One handler for four boxes: the pointer to member names the TDane field a box edits, so the
  // value goes straight into the state.
  const auto real = [this](TDesignFloatEdit* e, const char* name, double TDane::*field) {
    connect(e, &fk::NumericEdit::Exited, this, [this, e, name, field] {
      RunGuarded(name, [this, e, field] {
        if (!state_ || busy_ || !e->isEnabled()) return;
        double& stored = state_->Dane->*field;
        // Leaving a box without changing its value must not cost a recompute.
        if (SignEps(5, e->Value() - stored) == 0) return;
        stored = e->Value();
        RecomputeDesign();
      });
    });
  };
  real(Emix, "EmixExit", &TDane::MiX);
  real(ESkx, "ESkxExit", &TDane::Lx);
  real(ECg, "ECgExit", &TDane::BracingTop);
  real(ECd, "ECdExit", &TDane::BracingBottom);
  const auto steel = [this](QRadioButton* button, std::uint8_t value) {
    connect(button, &QRadioButton::clicked, this, [this, value] {
      RunGuarded("RBStalClick", [this, value] {
        if (!state_) return;
        // 0 stands for St3S and 1 for 18G2A, the same numbers FormShow reads when it ticks a
        // button.
        state_->Dane->FlangeSteel = value;
        QFont bold = RBSt3S->font(), plain = bold;
        bold.setBold(true);
        plain.setBold(false);
        RBSt3S->setFont(value == 0 ? bold : plain);
        RB18G2A->setFont(value == 1 ? bold : plain);
        RecomputeDesign();
      });
    });
  };
  steel(RBSt3S, 0);
  steel(RB18G2A, 1);
  connect(ErozdzA, &fk::NumericEdit::Exited, this, [this] { RunGuarded("ErozdzAExit", [this] { ErozdzAExit(); }); });
  RysPreta->OnZnacznik = [this](designmodule::TPretControl&) { RunGuarded("RysPretaZnacznik", [this] { RysPretaZnacznik(); }); };
}

void TDialogGL::RecomputeDesign() {
  // The resistances come first because Recompute passes resistances_ to the checks. The other way
  // round, a new steel or bracing spacing would be judged by the old values.
  ComputeResistances();
  Recompute();
}

void TDialogGL::ComputeResistances() {
  if (!state_) return;
  const std::optional<double> fykw = TakeGirderSteels(*state_, framecalc::sections::MaterialList());
  // Thrown before resistances_ and fykw_ are assigned, so both keep their last values when a steel
  // is not found.
  if (!fykw) throw std::runtime_error(kTextNoGirderSteel);
  // The namespace is needed: inside this method the plain name would find the member function,
  // which hides the free one.
  resistances_ = wavebeam::ComputeResistances(*state_, *fykw);
  fykw_ = *fykw;
  // Fills the values that do not depend on the load. The NgRk,g labels are left to ShowResults,
  // since they come from the action effects.
  const auto show = [](QLabel* nrk, QLabel* nrkl, QLabel* fyk, QLabel* gm, const TFlangeResistance& f, double fy) {
    nrk->setText(Fixed(1, f.NgRk));
    nrkl->setText(Fixed(1, f.NgRkl));
    fyk->setText(Fixed(0, fy));
    gm->setText(Fixed(2, f.GammaM));
  };
  // A spacing too wide for its flange shows on red.
  const QColor window = QApplication::palette().color(QPalette::Active, QPalette::Base);
  ECg->SetColor(resistances_.TopSpacingTooWide ? QColor(255, 0, 0) : window);
  ECd->SetColor(resistances_.BottomSpacingTooWide ? QColor(255, 0, 0) : window);
  show(LabelNRk, LabelNRkl, Labelfyk, LabelGm, resistances_.Top, state_->Fyk1);
  show(LabelNRk_, LabelNRkl_, Labelfyk_, LabelGm_, resistances_.Bottom, state_->Fyk2);
  LabelVRk->setText(Fixed(1, resistances_.Web.VRk));
  Labelfyk_w->setText(Fixed(0, *fykw));
  LabelGm_w->setText(Fixed(2, resistances_.Web.GammaM));
}

void TDialogGL::FormShow() {
  PlaceFrontForm();
  if (!state_ || !state_->Task || !state_->Dane || !checks_) return;
  // Setting the controls below can raise their signals; busy_ keeps the handlers from writing
  // half-filled boxes back or recomputing.
  busy_ = true;
  TDane& d = *state_->Dane;
  designmodule::TPret& bar = state_->Bar();
  const designmodule::TProfil* p = GirderProfile(*state_);
  // Set before ComputeResistances, which works from the whole state.
  if (p) state_->Section = GirderSection(p->Height, p->Width, p->Flange, p->Width2, p->Flange2, p->Web);
  DrawSection();
  SetDeflection(nullptr);
  designmodule::ShowBarIn(*RysPreta, bar);
  // The stored positions are replaced by those the bar has now, before the checks index into the
  // list.
  d.Rozdzial = RebuildPositions(bar, d.Rozdzial);
  // Offsets are kept in metres and shown in millimetres: 0.15 appears as 150.
  EOdWezlaA->SetValue(d.OffsetA * 1000);
  EOdWezlaB->SetValue(d.OffsetB * 1000);
  CBPodparcieA->setChecked(d.SupportA);
  CBPodparcieB->setChecked(d.SupportB);
  busy_ = false;
  ComputeResistances();
  busy_ = true;
  (d.FlangeSteel != 0 ? RB18G2A : RBSt3S)->setChecked(true);
  ECg->SetValue(d.BracingTop);
  ECd->SetValue(d.BracingBottom);
  Emix->SetValue(d.MiXGiven ? d.MiX : state_->BucklingFactor);
  ESkx->SetValue(d.Lx);
  CBmiX_zadane->setChecked(d.MiXGiven);
  Emix->setEnabled(d.MiXGiven);
  ESkx->setEnabled(d.MiXGiven);
  // A stored limit outside the list selects the nearest entry instead of leaving the box without a
  // selection. The design itself keeps its value.
  CBSGU->setCurrentIndex(std::clamp(d.DeflectionLimit, 0, CBSGU->count() - 1));
  CheckBoxSGU->setChecked(d.DeflectionFromChord);
  // A task of the second order has no combinations to scan.
  if (state_->Task->Combination == 0 || state_->Task->SecondOrder != 0) state_->Komb = false;
  CBKomb->setChecked(state_->Komb);
  CBEkstremalne->setChecked(state_->Ekstremalne);
  CBEkstremalne->setEnabled(!state_->Komb);
  CBKomb->setEnabled(state_->Task->Combination != 0);
  // Drawing and state get the same starting position, so the first check is made where the marker
  // stands.
  RysPreta->SetPolozenie(0.5);
  state_->MarkerPosition = 0.5;
  // Must be cleared before Recompute below, which returns at once while it is set.
  busy_ = false;
  RysPreta->setEnabled(!state_->Ekstremalne);
  ShowMarkerEdits();
  DrawBarDiagrams();
  Recompute();
  DrawDeflection();
  LabelObc->setText(Q("Obciążenia: " + state_->Task->AktywneObcText()));
  // The bar and its profile afresh: a scan of the combinations reads the
  // model again, which replaces the task's bars and sections.
  if (const designmodule::TProfil* girder = GirderProfile(*state_)) {
    StatusPanel0->setText(Q(MassText(*girder, state_->Bar().L)));
    LabelSymbol->setText(Q(GirderSymbol(*girder)));
  }
  // Sent by hand so that whatever is connected to the splitter runs once for the starting layout,
  // as if the user had moved it.
  emit SplitterH->splitterMoved(0, 0);
}

void TDialogGL::Recompute() {
  if (busy_ || !checks_ || !state_) return;
  RunRecompute([this] { checks_->Recompute(resistances_); },
               [this] {
                 // A scan of the combinations replaces the bars, so the diagrams are drawn again
                 // from the new bar before the results are shown.
                 if (state_->Komb) DrawBarDiagrams();
                 ShowResults();
               });
}

void TDialogGL::ShowResults() {
  const TGirderDisplay& display = checks_->Display();
  ShowStatusPanel1(Q(state_->Status.Panel1));
  StatusBar->setToolTip(Q(state_->Status.Hint));
  const int digits = fk::Parametry2D().IloscCyfr;
  const auto number = [digits](double v) { return Fixed(digits, v); };
  // The relations are written before the early return below, so their texts and colours are
  // renewed even when there is nothing else to show.
  for (int k = 0; k < kGirderChecks; ++k) {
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
  // Without a valid place or anything to check, there are no effects to show. The labels are
  // cleared so that numbers from an earlier run do not stand beside the new status.
  if ((!display.MarkerInRange && !state_->Ekstremalne) || display.NothingToCheck) {
    for (QLabel* l : {LabelMx, LabelVy, LabelN, LabelXp, LabelP, LabelSGUa}) l->clear();
    ErozdzA->setEnabled(false);
    ErozdzA->setText({});
    return;
  }
  const TActionEffects& e = checks_->Effects();
  LabelNRkg->setText(Fixed(1, e.Flanges[kTopCompression].NgRkg));
  LabelNRkg_->setText(Fixed(1, e.Flanges[kBottomCompression].NgRkg));
  // Stability about x of the more compressed flange.
  const FlangeCheckRecord& st = e.Flanges[static_cast<std::size_t>(display.StabilityRecord)];
  // The factor the stability values come from: framecalc's gives a new one
  // with every load state it sends.
  if (!state_->Dane->MiXGiven) Emix->SetValue(st.Mi);
  LabelLambdaID->setText(Fixed(2, st.LambdaId));
  ShowRed(LabelLambdaID, display.TooSlender);
  LabelM2->setText(number(st.MII));
  LabelV2->setText(number(e.Webs[kWebAtCheck].VII));
  LabelMx->setText(number(e.M));
  LabelVy->setText(number(e.V));
  LabelN->setText(number(e.N));
  LabelSGUa->setText(Fixed(1, e.Deflection.A));
  // A negative index means that no force is selected. The box is disabled then, and ErozdzAExit
  // tests the same index before it writes.
  if (display.SelectedForce < 0) {
    ErozdzA->setEnabled(false);
    ErozdzA->setText({});
    LabelXp->clear();
    LabelP->clear();
  } else {
    const TRozdzial& f = state_->Dane->Rozdzial[static_cast<std::size_t>(display.SelectedForce)];
    ErozdzA->setEnabled(true);
    LabelXp->setText(Fixed(2, f.X));
    // A force on the top flange uses P1 and A1, one on the bottom flange P2 and A2. The load and
    // the width shown must come from the same side.
    LabelP->setText(number(std::fabs(display.ForceOnTop ? f.P1 : f.P2)));
    ErozdzA->SetValue(display.ForceOnTop ? f.A1 : f.A2);
  }
  if (state_->Ekstremalne && display.Governing >= 0) {
    // The marker jumps to the governing place, and busy_ keeps that move from starting another
    // recompute. The earlier value is put back, not a plain false, because a caller may have set
    // it already.
    const bool wasBusy = busy_;
    busy_ = true;
    RysPreta->SetPolozenie(display.MarkerPosition);
    state_->MarkerPosition = display.MarkerPosition;
    busy_ = wasBusy;
  }
}

void TDialogGL::RysPretaZnacznik() {
  if (!state_) return;
  state_->MarkerPosition = RysPreta->Polozenie();
  state_->MarkerSide = RysPreta->Strona();
  // The position and side are stored in either case, but they call for a new check only when the
  // user chooses the place.
  if (!CBEkstremalne->isChecked() && !busy_) Recompute();
}

void TDialogGL::DrawSection() {
  if (!state_ || !state_->Task) return;
  ShowSection(*state_->Task, state_->Bar(), [](designmodule::TRysunek& drawing, designmodule::TPrzekroj& section) {
    // Takes the first profile without a test, so the section must have one.
    AddWebFoldLines(drawing, *section.Profiles.GetItem(0));
  });
}

void TDialogGL::DrawBarDiagrams() {
  if (state_ && state_->Task) ShowBarDiagrams(state_->Bar());
}

void TDialogGL::DrawDeflection() {
  if (!state_ || !state_->Task) return;
  const designmodule::TPret& bar = state_->Bar();
  if (!bar.CurrentResults || !bar.CurrentResults->Present) return;
  const bool wasBusy = busy_;
  busy_ = true;
  // The total line with the web's shear part, then the bending line alone;
  // without the unit-force state the shear part is left out.
  auto drawing = std::make_unique<designmodule::TRysunek>();
  AddGirderDeflectionLines(*drawing, *bar.CurrentResults, bar.L, bar.L * bar.Cos, bar.L * bar.Sin, [this](double x) {
    // Both an unset function and an empty result count as zero shear, which leaves the bending
    // part.
    return ShearDeflectionAt ? ShearDeflectionAt(x).value_or(0) : 0.0;
  });
  // The drawing is lent to the bar view first, because the next line gives it away and leaves the
  // pointer empty.
  RysPreta->AddPretDrawing(*drawing);
  SetDeflection(std::move(drawing));
  busy_ = wasBusy;
}

void TDialogGL::ChangeBarProfil() {
  if (!state_ || !state_->Task || !checks_) return;
  // Runs on the picked profile and refuses it with a message unless it is a corrugated girder.
  const auto corrugated = [](const designmodule::TProfil& picked) {
    if (IsCorrugatedGirderProfile(picked)) return true;
    fk::AppMessageBox(kTextBadGirder, fk::kMbOk);
    return false;
  };
  if (!PickBarProfile(*state_->Task, state_->Bar(), false, corrugated)) return;
  const designmodule::TProfil& p = *GirderProfile(*state_);
  state_->Section = GirderSection(p.Height, p.Width, p.Flange, p.Width2, p.Flange2, p.Web);
  // A scan of the combinations would read the model again and replace the section just picked, so
  // it is switched off and locked. setChecked does not raise clicked, which is why state_->Komb is
  // cleared separately.
  CBKomb->setChecked(false);
  CBKomb->setEnabled(false);
  state_->Komb = false;
  CBEkstremalne->setEnabled(true);
  // Comes after the new Section is in the state, so the resistances and checks use the picked
  // profile.
  RecomputeDesign();
  DrawSection();
  StatusPanel0->setText(Q(MassText(p, state_->Bar().L)));
  LabelSymbol->setText(Q(GirderSymbol(p)));
}

void TDialogGL::ErozdzAExit() {
  if (!state_ || !checks_ || busy_) return;
  const int index = checks_->Display().SelectedForce;
  if (index < 0) return;
  TRozdzial& e = state_->Dane->Rozdzial[static_cast<std::size_t>(index)];
  // The box edits the width on the side with the larger ratio, and a tie goes to A2. With 12
  // against 300 on top and a zero resistance below, 0.04 beats 0 and A1 is changed. ShowResults
  // picks its side by ForceOnTop, so the two choices have to agree.
  double& width = Ratio(e.P1, e.PR1) > Ratio(e.P2, e.PR2) ? e.A1 : e.A2;
  const double v = ErozdzA->Value();
  if (SignEps(5, v - width) == 0) return;
  width = v;
  RecomputeDesign();
}

// Returns an empty string when there is no result to report, under the conditions that make
// ShowResults clear its labels.
std::string TDialogGL::BuildReport(std::uint16_t zoom, bool shortForm, int language) {
  if (!state_ || !state_->Task || !state_->Dane || !checks_) return {};
  if (!checks_->Display().MarkerInRange && !CBEkstremalne->isChecked()) return {};
  if (checks_->Display().NothingToCheck) return {};
  // The language goes into shared parameters and is not put back here, so it still holds after the
  // report is built.
  fk::Parametry2D().JezykWydrukow = language;
  TCorrugatedReportInput in;
  in.State = state_;
  // The input holds pointers to the form's own data, not copies. Resistances and effects are those
  // last computed, so the report agrees with the screen, and nothing may recompute them while it
  // is being built.
  in.Resistances = &resistances_;
  in.Fykw = fykw_;
  in.Effects = &checks_->Effects();
  in.SelectedForce = checks_->Display().SelectedForce;
  in.Symbol = LabelSymbol->text().toStdString();
  in.Digits = fk::Parametry2D().IloscCyfr;
  in.Pictures.Measure = &framecalc::results::ReportReferenceDevice().Measure();
  in.SectionDrawing = RysPrzek->Rysunek();
  in.BarDrawing = RysPreta->GetRysunek();
  in.DeflectionDrawing = Deflection();
  return BuildCorrugatedReport(in, zoom, shortForm);
}

}  // namespace wavebeam

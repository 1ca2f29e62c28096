// The design form's refresh: the controls filled from the design state
// when it shows, the recompute, the page tree, the forces at the marker and
// the section drawing with its edit.
#include "timbdes/dialog/ui/dialog_gl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTreeWidget>

#include "designmodule/kernel/ui/pret_control.h"
#include "designmodule/kernel/ui/profile_form.h"
#include "designmodule/kernel/ui/radio_group.h"
#include "designmodule/kernel/ui/section_form.h"
#include "designmodule/ui/design_form_parts.h"
#include "framecalc/kernel/float_text.h"
#include "timbdes/checks/check_engine.h"
#include "timbdes/dialog/front_rules.h"
#include "timbdes/dialog/ui/form_parts.h"
#include "timbdes/link/joints/joint_link.h"

namespace timbdes {

namespace dm = designmodule;
namespace fk = framecalc::kernel;

using namespace detail;

// Fills the design form from the state and keeps it in step with the results. FormShow loads the
// controls with busy_ set, so that handlers which test it hold back, then arranges the pages,
// clears busy_ and only then calls Recompute, which returns at once while busy_ is set. Recompute
// runs the engine and shows what it found; a moved marker and an edited section lead to it as
// well. ArrangePages rebuilds the page tree, where arrangement_.Tree leads from a place in the
// tree to a page and arrangement_.Tags leads back.
void TDialogGL::FormShow() {
  PlaceFrontForm();
  if (!state_ || !state_->Task || !state_->Dane) return;
  busy_ = true;
  TDane& d = *state_->Dane;
  const dm::TPret& bar = state_->Bar();
  dm::ShowBarIn(*RysPreta, bar);
  // The place is a fraction of the bar's length: on a bar with L of 4, 0.5 stands for 2.
  RysPreta->SetPolozenie(0.5);
  state_->MarkerPosition = 0.5;
  DrawBarDiagrams();
  CBEkstremalne->setChecked(state_->Ekstremalne);
  CBKomb->setChecked(state_->Komb);
  RysPreta->setEnabled(!state_->Ekstremalne);
  ExA->setEnabled(!state_->Ekstremalne);
  ExB->setEnabled(!state_->Ekstremalne);
  const auto tick = [](const std::vector<QRadioButton*>& items, int index) {
    if (index >= 0 && index < static_cast<int>(items.size())) items[static_cast<std::size_t>(index)]->setChecked(true);
  };
  tick(KlasaTrwaniaItems, d.KlasaTrwania);
  // This class counts from 1 in the record, so 1 ticks the first button; 0 would tick none.
  tick(KlasaUzytkowaniaItems, d.KlasaUzytkowania - 1);
  tick(KlasaTrwaniaZmItems, d.KlasaTrwaniaZm);
  const dm::TPrzekroj* start = nullptr;
  if (bar.SectionA >= 0 && bar.SectionA < state_->Task->Przekroje.Count())
    start = state_->Task->Przekroje.GetItem(bar.SectionA);
  const bool builtUp = start && start->Kind != 0;
  if (builtUp) d.Mtor = 0;
  EMtor->setEnabled(!builtUp);
  for (const auto& e : realEdits_) {
    const double* v = e->Field();
    if (v) e->Edit->SetValue(*v / e->Scale);
  }
  for (const auto& e : intEdits_) {
    const std::int32_t* v = e->Field();
    if (v) e->Edit->SetValue(*v);
  }
  for (const auto& e : checks_) {
    const std::uint8_t* v = e->Field();
    if (v) e->Box->setChecked(*v != 0);
  }
  EPolozOslab->setText(Q(PositionsText(d.PolozeniaOslab)));
  grid_ = GridOfWeakenings(d.Oslabienia);
  FillGrid();
  tick(RGpodciecieAItems, d.KrawedzA == 1 ? 1 : 0);
  tick(RGpodciecieBItems, d.KrawedzB == 1 ? 1 : 0);
  EnableNotch(true);
  EnableNotch(false);
  const bool given = d.SposobNaDlug != 0;
  tick(RGSposobNaDlugItems, given ? 1 : 0);
  // Set after the loop over the edits, so that with no given factor the one held in the state is
  // what shows, locked against editing.
  Emi->SetValue(given ? d.Mi : state_->BucklingFactor);
  Emi->setEnabled(given);
  Elwo->setEnabled(given);
  // A stored case past the list falls back to its last entry, 9 in a list of six becoming 5. The
  // list must not be empty, as clamp needs an upper bound of at least 0.
  ComboZwichrz->setCurrentIndex(std::clamp(d.ZwichrzPrzypadek, 0, ComboZwichrz->count() - 1));
  ComboZwichrz->setToolTip(ComboZwichrz->currentText());
  tick(RadioZwichrzItems, d.ZwichrzMiejsce);
  const bool lateral = start && start->Profiles.Count() == 1 && start->Profiles.GetItem(0)->Kind == 'B';
  ComboZwichrz->setEnabled(lateral);
  RadioZwichrz->setEnabled(lateral);
  const std::array<QRadioButton*, 3> branch{RBGwozdzie, RBWkrety, RBSruby};
  const std::array<QRadioButton*, 3> packs{RBgwozdzieP, RBWkretyP, RBSrubyP};
  // The kind is unsigned, so only the upper bound needs a test; a larger value leaves the buttons
  // alone.
  if (d.RodzLacz < 3) branch[d.RodzLacz]->setChecked(true);
  if (d.RodzLaczP < 3) packs[d.RodzLaczP]->setChecked(true);
  CBSGU->setCurrentIndex(std::clamp(d.GranicaSGU, 0, CBSGU->count() - 1));
  CBRodzPolaczA->setCurrentIndex(d.WezelA ? d.WezelA->Kind : 0);
  CBRodzPolaczB->setCurrentIndex(d.WezelB ? d.WezelB->Kind : 0);
  ArrangePages();
  ShowJointControls();
  busy_ = false;
  Recompute();
  DrawDeflectedShape();
  DrawSection();
  LabelObc->setText(Q("Obciążenia: " + state_->Task->AktywneObcText()));
  CBKomb->setEnabled(state_->Task->Combination != 0);
  StatusPanel0->setText(MassText());
}

// Does nothing while busy_ is set, which also stops a handler fired by the filling below from
// starting a second run inside this one.
void TDialogGL::Recompute() {
  if (busy_ || !engine_ || !state_) return;
  // The hourglass and the guard against handlers fired meanwhile hold until
  // the results are shown: a combination scan can take a while.
  struct TBusy {
    bool& Flag;
    explicit TBusy(bool& flag) : Flag(flag) {
      Flag = true;
      QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // Runs on an exception too, so the form can't stay locked under the hourglass.
    ~TBusy() {
      QApplication::restoreOverrideCursor();
      Flag = false;
    }
  };
  std::optional<TBusy> busy(std::in_place, busy_);
  engine_->Recompute();
  ShowResults();
  ShowDiameterColours();
  // The joints size their fasteners when they calculate: their boxes show
  // what the check used.
  for (const auto& e : realEdits_) {
    // Only edits of a joint's end are refilled; the one with the focus is passed over so that
    // typing isn't overwritten.
    if (e->End < 0 || e->Edit->hasFocus()) continue;
    if (const double* v = e->Field()) e->Edit->SetValue(*v / e->Scale);
  }
  for (const auto& e : intEdits_) {
    if (e->End < 0 || e->Edit->hasFocus()) continue;
    if (const std::int32_t* v = e->Field()) e->Edit->SetValue(*v);
  }
  // The combination search leaves the governing combination's results.
  if (state_->Komb) DrawBarDiagrams();
  ShowStatusPanel1(Q(state_->Status.Panel1));
  StatusBar->setToolTip(Q(state_->Status.Hint));
  ShowForces();
  RefreshTreeColours();
  // Ended before the callback, which can then start a recompute itself without being turned away.
  busy.reset();
  if (OnRecomputed) OnRecomputed();
}

// Rebuilds the tree for the bar's section, hides controls its kind has no use for and limits the
// notch depths. The selection is remembered as a place in the tree, since the items are deleted
// and made anew.
void TDialogGL::ArrangePages() {
  const int remembered = SelectedTreeIndex();
  if (state_ && state_->Task) arrangement_ = ArrangePagesFor(*state_->Task, state_->BarIndex);
  // Called with busy_ set by FormShow and clear by SectionEdited, so the former value is put back
  // at the end instead of false.
  const bool wasBusy = busy_;
  busy_ = true;
  TreeView->clear();
  std::array<QTreeWidgetItem*, kPageCount> items{};
  for (const int page : arrangement_.Tree) {
    const TPageNode& node = kPageNodes[static_cast<std::size_t>(page)];
    // Tree must list a parent before its children: a child that comes first finds null here and
    // lands at the top level.
    QTreeWidgetItem* parent = node.Parent >= 0 ? items[static_cast<std::size_t>(node.Parent)] : nullptr;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView);
    item->setText(0, QString::fromUtf8(node.Text));
    item->setData(0, Qt::UserRole, page);
    items[static_cast<std::size_t>(page)] = item;
  }
  TreeView->expandAll();
  for (int p = 0; p < kPageCount; ++p) Pages[static_cast<std::size_t>(p)]->setProperty("Tag", arrangement_.Tags[static_cast<std::size_t>(p)]);
  std::uint8_t kind = 0;
  if (state_ && state_->Task) {
    const dm::TPret& bar = state_->Bar();
    if (bar.SectionA >= 0 && bar.SectionA < state_->Task->Przekroje.Count())
      kind = state_->Task->Przekroje.GetItem(bar.SectionA)->Kind;
    // Without the notch page the user has no notch to edit, so both ends' flags are cleared in the
    // record.
    if (!arrangement_.Has(kTabPodciecia) && state_->Dane) state_->Dane->PodciecieA = state_->Dane->PodciecieB = 0;
    state_->Pages = PageTagsOf(arrangement_);
  }
  const TKindControls k = KindControlsOf(kind);
  for (QWidget* w : std::initializer_list<QWidget*>{BevelL1, SLabelL1, LabelL1, El1}) w->setVisible(k.BattenSpacing);
  for (QWidget* w : std::initializer_list<QWidget*>{LabelT1, LabelT2, Et_przew}) w->setVisible(k.BattenThickness);
  if (auto* rows = qobject_cast<QFormLayout*>(Pages[kTabCechyPrzek]->layout())) {
    rows->setRowVisible(Et_przew, k.BattenThickness);
    rows->setRowVisible(LabelT1, k.BattenThickness);
  }
  GroupBoxLacznikiZloz->setVisible(k.Connectors);
  if (state_ && state_->Dane) {
    ShowFastenerLength(EL_lacz, LabelL_lacz1, LabelL_lacz2, state_->Dane->RodzLacz != 2);
    ShowFastenerLength(EL_laczP, LabelL_lacz1p, LabelL_lacz2p, state_->Dane->RodzLaczP != 2);
    // A notch leaves at least 10 mm of its end's section to cut.
    for (const bool a : {true, false}) {
      const double limit = NotchDepthLimit(*state_->Task, state_->BarIndex, a);
      if (limit <= 0) continue;
      dm::TDesignFloatEdit* edit = a ? EheA : EheB;
      // A minimum above the limit wins: a limit of 15 with a minimum of 20 gives a maximum of 20.
      edit->SetMaxValue(std::max(limit, edit->MinValue()));
      if (edit->Value() > edit->MaxValue()) {
        // With the maximum at 150, a depth of 180 becomes 150 in the edit and in the record. The
        // record is written here because an edit's own handler does nothing while busy_ is set.
        edit->SetValue(edit->MaxValue());
        (a ? state_->Dane->HeA : state_->Dane->HeB) = edit->MaxValue();
      }
    }
  }
  busy_ = wasBusy;
  SelectTreeIndex(SelectedAfterArrange(remembered, arrangement_));
}

// Takes a place in the tree, not a page number, and pulls it into range: of seven entries, 9
// selects the last and -1 the first. With an empty tree nothing happens.
void TDialogGL::SelectTreeIndex(int index) {
  const int count = static_cast<int>(arrangement_.Tree.size());
  if (count == 0) return;
  if (index >= count) index = count - 1;
  if (index < 0) index = 0;
  const int page = arrangement_.Tree[static_cast<std::size_t>(index)];
  QTreeWidgetItemIterator it(TreeView);
  for (; *it; ++it) {
    if ((*it)->data(0, Qt::UserRole).toInt() == page) {
      TreeView->setCurrentItem(*it);
      break;
    }
  }
  PageControl->setCurrentIndex(page);
}

int TDialogGL::SelectedTreeIndex() const {
  QTreeWidgetItem* item = TreeView->currentItem();
  if (!item) return -1;
  return arrangement_.Tags[static_cast<std::size_t>(item->data(0, Qt::UserRole).toInt())];
}

// A joint's drawings are made when its page is opened. The forces come after the page change
// because their labels mean different things on a joint's page.
void TDialogGL::TreeViewChange() {
  QTreeWidgetItem* item = TreeView->currentItem();
  if (!item) return;
  const int page = item->data(0, Qt::UserRole).toInt();
  PageControl->setCurrentIndex(page);
  const bool joint = page == kTabWezelA || page == kTabWezelB;
  PanelRysPr->setVisible(!joint);
  PanelRysPolacz->setVisible(joint);
  if (joint) {
    MakeNodeDrawing(page == kTabWezelA);
    MakeJointDrawing(page == kTabWezelA);
  }
  ShowForces();
  RefreshTreeColours();
}

void TDialogGL::ShowForces() {
  if (!engine_) return;
  const TSilyPunktu& f = engine_->GoverningForces();
  const int digits = fk::Parametry2D().IloscCyfr;
  const auto text = [digits](double v) { return Q(fk::FormatFloatWidth(9, digits, false, v)); };
  QTreeWidgetItem* item = TreeView->currentItem();
  const int page = item ? item->data(0, Qt::UserRole).toInt() : 0;
  if (page == kTabWezelA || page == kTabWezelB) {
    TJointForces jf{.N = f.N, .MPlane = f.MPlane, .VPlane = f.VPlane};
    if (TPolacz0* j = JointOf(page == kTabWezelA); j && joints_) jf = joints_->StateOf(*j).Forces;
    LabelMy->setText(text(jf.MPlane));
    LabelVz->setText(text(jf.VPlane));
    LabelN->setText(text(jf.N));
    // A joint's page shows only the forces in its plane, so the labels of the other direction must
    // not keep old text.
    LabelMz->clear();
    LabelVy->clear();
    return;
  }
  LabelMy->setText(text(f.My));
  LabelMz->setText(text(f.Mz));
  LabelVy->setText(text(f.Vy));
  LabelVz->setText(text(f.Vz));
  LabelN->setText(text(f.N));
}

QColor TDialogGL::NodeColour(QTreeWidgetItem* item) const {
  const QColor ordinary = TreeView->palette().color(QPalette::Text);
  // TColor keeps red in the lowest byte and blue in the third, so pure blue packs to 0xFF0000;
  // ToQColor unpacks in the same order.
  const fk::TColor plain = static_cast<fk::TColor>(ordinary.red() | ordinary.green() << 8 | ordinary.blue() << 16);
  return ToQColor(NodeTextColour(item->text(0).toStdString(), item->isSelected(), plain));
}

void TDialogGL::RefreshTreeColours() {
  QTreeWidgetItemIterator it(TreeView);
  for (; *it; ++it) (*it)->setForeground(0, NodeColour(*it));
}

QString TDialogGL::MassText() const {
  if (!state_ || !state_->Task) return "Masa:";
  const dm::TPret& bar = state_->Bar();
  double mass = 0;
  if (bar.SectionA >= 0 && bar.SectionA < state_->Task->Przekroje.Count())
    mass = bar.L * state_->Task->Przekroje.GetItem(bar.SectionA)->Mass;
  return Q("Masa: " + fk::FormatFloatWidth(9, 0, false, mass) + " kg");
}

// With the extremes ticked, the marker's place changes the state and the section drawing, but no
// recompute follows.
void TDialogGL::RysPretaZnacznik() {
  if (!state_) return;
  state_->MarkerPosition = RysPreta->Polozenie();
  state_->MarkerSide = RysPreta->Strona();
  DrawSection();
  RysPrzek->update();
  if (!CBEkstremalne->isChecked() && !busy_) Recompute();
}

// Builds a new drawing and hands it over only at the end, so on an early return the old one stays
// in view.
void TDialogGL::DrawSection() {
  if (!state_ || !state_->Task || !state_->Dane || state_->Task->Przekroje.Count() == 0) return;
  const dm::TZadanie& task = *state_->Task;
  const dm::TPret& bar = state_->Bar();
  auto drawing = std::make_unique<dm::TRysunek>();
  // When the bar's ends differ, both end sections go in first, before the section at the marker.
  // They are copies, so the task's own stay untouched.
  if (bar.SectionA != bar.SectionB) {
    dm::TPrzekroj a(*task.Przekroje.GetItem(bar.SectionA));
    dm::TPrzekroj b(*task.Przekroje.GetItem(bar.SectionB));
    a.Draw(*drawing, false, 0);
    b.Draw(*drawing, false, 0);
  }
  TWorkingSection working;
  if (!BuildSectionAt(working, task, bar, *state_->Dane, true, state_->MarkerPosition)) return;
  dm::TPrzekroj section(working.Section());
  if (section.Profiles.Count() == 0) return;
  section.Draw(*drawing, true, 0);
  section.AddAxes(*drawing, false);
  section.AddDimensions(*drawing);
  // The holes cut out at a weakening, outlined elsewhere.
  const TDane& d = *state_->Dane;
  if (!MarkerAtWeakening(state_->MarkerPosition * bar.L, d.PolozeniaOslab) && !d.Oslabienia.empty()) {
    drawing->Add(dm::TPioro::Create(1, fk::clSilver, dm::kPenSolid, dm::kPenModeCopy));
    drawing->Add(dm::TPedzel::Create(fk::clSilver, dm::kBrushClear));
    for (const auto& r : HoleOutlines(d.Oslabienia, d.WOsiachGL != 0, section.Alfa))
      drawing->Add(dm::TPoligon::Create(r));
  }
  RysPrzek->SetRysunek(std::move(drawing));
}

// Changes the section in place in the task, so other bars that refer to the same index get the
// change too. A cancelled dialog, or one that gives nothing back, leaves it as it was.
void TDialogGL::EditSection() {
  if (!state_ || !state_->Task) return;
  dm::TZadanie& task = *state_->Task;
  dm::TPret& bar = state_->Bar();
  if (bar.SectionA < 0 || bar.SectionA >= task.Przekroje.Count()) return;
  dm::TPrzekroj& section = *task.Przekroje.GetItem(bar.SectionA);
  if (section.Kind == 0) {
    if (section.Profiles.Count() == 0) return;
    dm::TFormProfil form(this);
    form.RadioRodzaj->setEnabled(false);
    form.GroupBox->setEnabled(false);
    form.CBAzurowy->setEnabled(false);
    form.RadioMater->setEnabled(false);
    form.CheckOtwor->setEnabled(false);
    form.SetProfil(*section.Profiles.GetItem(0));
    if (form.exec() != QDialog::Accepted) return;
    std::unique_ptr<dm::TProfil> picked = form.TakeProfil();
    if (!picked) return;
    // A section of kind 0 that timbdes accepts holds this one profile.
    section.Profiles.Clear();
    section.Profiles.Add(std::move(picked));
  } else {
    dm::TFDefPrzek form(this);
    form.RadioGroup->setEnabled(false);
    form.RadioMater->setEnabled(false);
    form.SetPrzekroj(section);
    if (form.exec() != QDialog::Accepted) return;
    std::unique_ptr<dm::TPrzekroj> edited = form.TakePrzekroj();
    if (!edited) return;
    section = *edited;
  }
  // The name follows from the new content and must be set before SectionEdited runs the callback.
  section.Name = section.NameText();
  SectionEdited();
}

// The callback can refuse by returning false, and then nothing on the form is refreshed. Otherwise
// the combination box is switched off here, and FormShow can enable it again.
void TDialogGL::SectionEdited() {
  if (!state_) return;
  if (OnSectionsChanged && !OnSectionsChanged()) return;
  StatusPanel0->setText(MassText());
  CBKomb->setChecked(false);
  CBKomb->setEnabled(false);
  state_->Komb = false;
  CBEkstremalne->setEnabled(true);
  // Comes before the recompute, as it can clear notch flags and cut notch depths in the record.
  ArrangePages();
  // The joints' outlines were cut from the old section.
  if (joints_) {
    for (const bool endA : {true, false}) {
      if (const TPolacz0* joint = JointOf(endA)) joints_->ForgetContours(*joint);
    }
  }
  Recompute();
  DrawSection();
}

}  // namespace timbdes

// The design form's pages of the joints at the bar's ends: their controls,
// panels and drawings, the kind chosen and the joined bar picked.
#include "timbdes/dialog/ui/dialog_gl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>

#include "designkernel/ui/reg_storage.h"
#include "designmodule/kernel/ui/label_relacji.h"
#include "designmodule/kernel/ui/section_form.h"
#include "designmodule/ui/design_form_parts.h"
#include "framecalc/kernel/ui/symb_label.h"
#include "timbdes/checks/check_engine.h"
#include "timbdes/dialog/joint_panels.h"
#include "timbdes/dialog/node_drawing.h"
#include "timbdes/dialog/results_display.h"
#include "timbdes/dialog/ui/form_parts.h"
#include "timbdes/dialog/ui/joint_drawing_form.h"
#include "timbdes/link/joints/joint_link.h"

namespace timbdes {

namespace dm = designmodule;
namespace fk = framecalc::kernel;

using namespace detail;

// Builds the same set of controls for each end, told apart by the suffix A or B. The edits and
// checks get accessors that look the joint up on each call and hold no pointer, because choosing
// another kind replaces the joint object while the controls stay.
void TDialogGL::BuildJointPages() {
  constexpr double kBig = 1e300;
  // The order matters: the item's index is stored as PlateKind and later used to select the item
  // again.
  const QStringList plates = {"Mitek GNA20", "Mitek T150", "MERIT-F"};
  for (const bool a : {true, false}) {
    QWidget* page = Pages[a ? kTabWezelA : kTabWezelB];
    // Ends are coded 1 for A and 0 for B, as in the call to ChooseJointKind.
    const int end = a ? 1 : 0;
    // PrepareJointPanels and ShowDiameterColours find controls by these names, so a base name
    // changed here must change there too.
    const auto name = [a](const char* base) { return QString::fromLatin1(base) + (a ? "A" : "B"); };
    QComboBox* kinds = new QComboBox(page);
    kinds->setObjectName(name("CBRodzPolacz"));
    for (const char* t : kJointKindTexts) kinds->addItem(QString::fromUtf8(t));
    Rows(page)->addRow(QString::fromUtf8("Rodzaj połączenia:"), kinds);
    (a ? CBRodzPolaczA : CBRodzPolaczB) = kinds;
    // The signal activated comes only from the user's choice, so setting the index from code does
    // not start another change of kind.
    connect(kinds, &QComboBox::activated, this, [this, a](int index) {
      RunGuarded("CBRodzPolacz", [this, a, index] { JointKindChosen(a, index); });
    });
    QComboBox* plateKinds = new QComboBox(page);
    plateKinds->setObjectName(name("CBRodzPlytki"));
    plateKinds->addItems(plates);
    Rows(page)->addRow(QString::fromUtf8("Płytki:"), plateKinds);
    (a ? CBRodzPlytkiA : CBRodzPlytkiB) = plateKinds;
    // Does nothing while the form is busy, when the end has no toothed plates or when the same
    // plate is picked again, so FollowUp runs only after a real change.
    connect(plateKinds, &QComboBox::activated, this, [this, a, end](int index) {
      RunGuarded("CBRodzPlytki", [this, a, end, index] {
        TPolaczPlytkiKol* j = PlatesOf(a);
        if (!state_ || !state_->Dane || busy_ || !j || j->PlateKind == index) return;
        j->PlateKind = static_cast<std::uint8_t>(index);
        FollowUp(kFollowJoint, end);
      });
    });

    // The dowel-type joints (nails, screws, bolts).
    QGroupBox* g = Group(page, name("GroupBoxTrzpien"), "Łączniki trzpieniowe");
    (a ? GroupBoxTrzpienA : GroupBoxTrzpienB) = g;
    // Turns a pointer to a field into an accessor for this end. It yields null when the joint is
    // not of the dowel type, so its users must expect that. The two helpers below do the same for
    // counts and flags.
    const auto real = [this, a](double TPolaczTrzpien::*f) {
      return [this, a, f]() -> double* {
        TPolaczTrzpien* j = DowelOf(a);
        return j ? &(j->*f) : nullptr;
      };
    };
    const auto count = [this, a](std::int32_t TPolaczTrzpien::*f) {
      return [this, a, f]() -> std::int32_t* {
        TPolaczTrzpien* j = DowelOf(a);
        return j ? &(j->*f) : nullptr;
      };
    };
    const auto flag = [this, a](std::uint8_t TPolaczTrzpien::*f) {
      return [this, a, f]() -> std::uint8_t* {
        TPolaczTrzpien* j = DowelOf(a);
        return j ? &(j->*f) : nullptr;
      };
    };
    AddEdit(g, name("Ed_lacz"), "d [mm]:", 0, 50, real(&TPolaczTrzpien::Diameter), 1, kFollowJoint, end);
    AddEdit(g, name("EL_lacz"), "L [mm]:", 0, 1000, real(&TPolaczTrzpien::FastenerLength), 1, 0, end);
    AddIntEdit(g, name("En_lacz"), "n:", 1, count(&TPolaczTrzpien::CountAlong), kFollowJoint, end);
    AddIntEdit(g, name("Em_lacz"), "m:", 1, count(&TPolaczTrzpien::CountAcross), kFollowJoint, end);
    AddEdit(g, name("ETp"), "t płytek [mm]:", 0, kBig, real(&TPolaczTrzpien::PlateThickness), 1, kFollowJoint, end);
    AddEdit(g, name("EBpl"), "b płytek [mm]:", 0, kBig, real(&TPolaczTrzpien::PlateWidth), 1, kFollowJoint, end);
    AddEdit(g, name("ESpl"), "położenie płytek [mm]:", -kBig, kBig, real(&TPolaczTrzpien::PlatePosition), 1,
            kFollowJoint, end);
    AddCheck(g, name("CBDwuciete"), "Dwucięte", flag(&TPolaczTrzpien::DoubleShear), 0, end);
    AddCheck(g, name("CBWciecia"), "Wcięcia", flag(&TPolaczTrzpien::Notched), 0, end);
    // Steel plates and plywood have setters of their own, SetSteelPlates and SetPlywood, which
    // receive the whole joint and not just the flag.
    AddCheck(g, name("CBPlytki"), "Płytki st.", flag(&TPolaczTrzpien::SteelPlates), kFollowJoint, end,
             [this, a](bool on) {
               if (TPolaczTrzpien* j = DowelOf(a)) SetSteelPlates(*j, on);
             });
    AddCheck(g, name("CBSklejka"), "Sklejka", flag(&TPolaczTrzpien::Plywood), kFollowJoint, end,
             [this, a](bool on) {
               if (TPolaczTrzpien* j = DowelOf(a)) SetPlywood(*j, on);
             });
    AddCheck(g, name("CBobcpoprzecz"), "Obciążenie poprzeczne", flag(&TPolaczTrzpien::TransverseLoad), kFollowJoint, end);
    AddCheck(g, name("CBOtwory"), "Otwory nawiercane", flag(&TPolaczTrzpien::PreDrilled), kFollowJoint, end);
    AddCheck(g, name("CBWzdluzOsi"), "Wzdłuż osi", flag(&TPolaczTrzpien::AlongAxis), kFollowJoint, end);
    AddCheck(g, name("CBSasiednie"), "Pręty sąsiednie", flag(&TPolaczTrzpien::ShowNeighbours), kFollowJoint, end);
    auto* spacings = new QWidget(g);
    auto* spacingRow = new QHBoxLayout(spacings);
    spacingRow->setContentsMargins(0, 0, 0, 0);
    // The labels stay empty until PrepareJointPanels writes the smallest spacings into them.
    for (const char* n : {"LabelA1", "LabelA2", "LabelA3", "LabelA4"}) {
      auto* l = new QLabel(spacings);
      l->setObjectName(name(n));
      spacingRow->addWidget(l);
    }
    Rows(g)->addRow(QString::fromUtf8("a1, a2, a3, a4 [mm]:"), spacings);

    // The toothed plates.
    QGroupBox* pg = Group(page, name("GroupBoxPlytki"), "Płytki kolczaste");
    (a ? GroupBoxPlytkiA : GroupBoxPlytkiB) = pg;
    // The same scheme as for the dowels, but null unless the joint is one of toothed plates.
    const auto plateReal = [this, a](double TPolaczPlytkiKol::*f) {
      return [this, a, f]() -> double* {
        TPolaczPlytkiKol* j = PlatesOf(a);
        return j ? &(j->*f) : nullptr;
      };
    };
    const auto plateFlag = [this, a](std::uint8_t TPolaczPlytkiKol::*f) {
      return [this, a, f]() -> std::uint8_t* {
        TPolaczPlytkiKol* j = PlatesOf(a);
        return j ? &(j->*f) : nullptr;
      };
    };
    // The dowel group on this page already has an EBpl and an ESpl, so the names here get an extra
    // Pl; a search by name would otherwise find two controls.
    AddEdit(pg, name("EBplPl"), "B [mm]:", 0, kBig, plateReal(&TPolaczPlytkiKol::PlateWidth), 1, kFollowJoint, end);
    AddEdit(pg, name("ELpl"), "L [mm]:", 0, kBig, plateReal(&TPolaczPlytkiKol::PlateLength), 1, kFollowJoint, end);
    AddEdit(pg, name("ESplPl"), "położenie S [mm]:", -kBig, kBig, plateReal(&TPolaczPlytkiKol::PlatePosition), 1,
            kFollowJoint, end);
    AddEdit(pg, name("eWpl"), "przesunięcie w [mm]:", -kBig, kBig, plateReal(&TPolaczPlytkiKol::PlateOffset), 1,
            kFollowJoint, end);
    AddCheck(pg, name("CBWzdluzOsiPl"), "Wzdłuż osi", plateFlag(&TPolaczPlytkiKol::AlongAxis), kFollowJoint, end);
    AddCheck(pg, name("CBSasiedniePl"), "Sąsiednie", plateFlag(&TPolaczPlytkiKol::ShowNeighbours), kFollowJoint, end);

    // The notch.
    QGroupBox* notch = Group(page, name("GroupBoxWrab"), "Wrąb");
    (a ? GroupBoxWrabA : GroupBoxWrabB) = notch;
    AddCheck(notch, name("CBPodwojny"), "Podwójny",
             [this, a]() -> std::uint8_t* {
               TPolaczWrab* j = NotchOf(a);
               return j ? &j->DoubleNotch : nullptr;
             },
             kFollowJoint, end);
  }
}

// Lays out four result lines, each with a left side, a relation and a right side. The captions are
// filled by PrepareJointPanels, which rebuilds the same names to find the labels.
void TDialogGL::BuildJointResults(bool endA) {
  QWidget* page = Pages[endA ? kTabWezelA : kTabWezelB];
  const std::string end = endA ? "A" : "B";
  auto* box = new QWidget(page);
  box->setObjectName(Q("PanelWarunki" + end));
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  // The first line carries no number: at end A the relations are LabelWarA, LabelWar1A, LabelWar2A
  // and LabelWar3A.
  const char* lines[] = {"", "1", "2", "3"};
  for (int i = 0; i < 4; ++i) {
    auto* left = new fk::TSymbLabel(box);
    left->setObjectName(Q(std::string("LabelL") + lines[i] + end));
    left->SetAlignment(Qt::AlignRight);
    left->setMinimumSize(150, 22);
    auto* relation = new dm::TLabelRelacji(box);
    const std::string name = std::string("LabelWar") + lines[i] + end;
    relation->setObjectName(Q(name));
    relation->setMinimumWidth(170);
    relation->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* right = new fk::TSymbLabel(box);
    right->setObjectName(Q(std::string("LabelR") + lines[i] + end));
    right->setMinimumSize(90, 22);
    grid->addWidget(left, i, 0);
    grid->addWidget(relation, i, 1);
    grid->addWidget(right, i, 2);
    // Only the relations are registered here; the left and right labels are looked up as child
    // widgets.
    resultLabels_[name] = relation;
  }
  // An empty fourth column takes the spare width, so the three label columns stay together on the
  // left.
  grid->setColumnStretch(3, 1);
  Rows(page)->addRow(QString::fromUtf8("Wykorzystanie:"), box);
}

// Brings both pages in line with the joints and the engine's last results, so it belongs after a
// calculation. The argument names the relation label that governs; that label keeps its colour and
// the others lose theirs.
void TDialogGL::PrepareJointPanels(const std::string& governing) {
  // The last condition stops re-entry while a Recompute started further down is still running.
  if (!state_ || !state_->Dane || !joints_ || !engine_ || preparingJoints_) return;
  const TWynikiWym& r = engine_->Results();
  const int digits = fk::Parametry2D().IloscCyfr;
  for (const bool a : {true, false}) {
    const std::string end = a ? "A" : "B";
    const auto widget = [this, &end](const char* base) { return findChild<QWidget*>(Q(base + end)); };
    const auto enable = [&](const char* base, bool on) {
      if (QWidget* w = widget(base)) w->setEnabled(on);
    };
    const auto tick = [&](const char* base, bool on) {
      if (auto* box = qobject_cast<QCheckBox*>(widget(base))) box->setChecked(on);
    };
    TJointPanel panel;
    bool own = false;
    if (TPolaczTrzpien* d = DowelOf(a)) {
      // Noted before DowelPanel, which may clear these flags; the comparison below shows whether
      // it did.
      const std::uint8_t steel = d->SteelPlates, plywood = d->Plywood;
      panel = DowelPanel(*d, *state_->Task, joints_->StateOf(*d), digits);
      own = true;
      enable("CBPlytki", panel.SteelPlatesEnabled);
      enable("CBSklejka", panel.PlywoodEnabled);
      enable("ETp", panel.PlateThicknessEnabled);
      enable("EBpl", panel.PlatePlaceEnabled);
      enable("ESpl", panel.PlatePlaceEnabled);
      enable("CBDwuciete", panel.DoubleShearEnabled);
      enable("CBWciecia", panel.NotchedEnabled);
      enable("CBSasiednie", panel.NeighboursEnabled);
      enable("CBWzdluzOsi", panel.AlongAxisEnabled);
      // Ticked only after DowelPanel, so that the boxes show the flags it left behind and not
      // those it was given.
      tick("CBPlytki", d->SteelPlates != 0);
      tick("CBSklejka", d->Plywood != 0);
      const char* spacings[] = {"LabelA1", "LabelA2", "LabelA3", "LabelA4"};
      for (std::size_t i = 0; i < 4; ++i) {
        if (auto* l = qobject_cast<QLabel*>(widget(spacings[i]))) l->setText(Q(panel.MinSpacings[i]));
      }
      // Plates a built-up section cannot take are gone: the results follow.
      if (steel != d->SteelPlates || plywood != d->Plywood) {
        // The flag is up only during Recompute, so a call that leads back into this method returns
        // at its first line.
        preparingJoints_ = true;
        Recompute();
        preparingJoints_ = false;
        MakeJointDrawing(a);
        return;
      }
    } else if (TPolaczPlytkiKol* pl = PlatesOf(a)) {
      panel = PlatePanel(*pl, joints_->StateOf(*pl), digits);
      own = true;
      enable("CBWzdluzOsiPl", panel.PlateAlongEnabled);
      tick("CBWzdluzOsiPl", pl->AlongAxis != 0);
      tick("CBSasiedniePl", pl->ShowNeighbours != 0);
    } else if (TPolaczWrab* n = NotchOf(a)) {
      panel = NotchPanel(*n, joints_->StateOf(*n), digits);
      own = true;
      enable("CBPodwojny", panel.DoubleNotchEnabled);
      tick("CBPodwojny", n->DoubleNotch != 0);
    }
    // A joint of no kind checks nothing: its page shows no utilisation.
    if (QWidget* results = widget("PanelWarunki")) {
      // Hiding the whole form row takes its caption away together with the labels.
      if (QFormLayout* rows = Rows(Pages[a ? kTabWezelA : kTabWezelB])) rows->setRowVisible(results, own);
    }
    // The forces of this end, used for the tooltip of each line.
    const TJointSummary& block = a ? r.JointA : r.JointB;
    const char* lines[] = {"", "1", "2", "3"};
    for (int i = 0; i < 4; ++i) {
      const std::string name = std::string("LabelWar") + lines[i] + end;
      auto* relation = qobject_cast<dm::TLabelRelacji*>(ResultLabel(name));
      auto* left = findChild<fk::TSymbLabel*>(Q(std::string("LabelL") + lines[i] + end));
      auto* right = findChild<fk::TSymbLabel*>(Q(std::string("LabelR") + lines[i] + end));
      if (!relation || !left || !right) continue;
      if (name != governing) relation->ClearColor();
      // With no joint of a known type the panel was never filled, so old captions are wiped and
      // the labels hidden.
      if (!own) {
        left->SetCaption(QString());
        right->SetCaption(QString());
        for (QWidget* w : {static_cast<QWidget*>(left), static_cast<QWidget*>(relation), static_cast<QWidget*>(right)})
          w->setVisible(false);
        continue;
      }
      const TJointPanelLine& line = panel.Lines[static_cast<std::size_t>(i)];
      left->SetCaption(Q(line.Left));
      right->SetCaption(Q(line.Right));
      relation->SetCaption(Q(line.Caption));
      // The tooltip describes the line's ratio with the end's forces, the bar length and the state
      // of the extremes and combination boxes.
      relation->setToolTip(Q(WykorzystanieText(block.Forces, line.Ratio, state_->Bar().L, CBEkstremalne->isChecked(),
                                               CBKomb->isChecked())));
      for (QWidget* w : {static_cast<QWidget*>(left), static_cast<QWidget*>(relation), static_cast<QWidget*>(right)})
        w->setVisible(line.Visible);
    }
  }
}

// A dynamic_cast of null gives null, so this and the two methods below return null both for a
// missing joint and for one of another type.
TPolaczTrzpien* TDialogGL::DowelOf(bool endA) const { return dynamic_cast<TPolaczTrzpien*>(JointOf(endA)); }

TPolaczWrab* TDialogGL::NotchOf(bool endA) const { return dynamic_cast<TPolaczWrab*>(JointOf(endA)); }

TPolaczPlytkiKol* TDialogGL::PlatesOf(bool endA) const { return dynamic_cast<TPolaczPlytkiKol*>(JointOf(endA)); }

bool TDialogGL::JointPageShown() const {
  const int page = PageControl->currentIndex();
  return page == kTabWezelA || page == kTabWezelB;
}

// The pointer is borrowed: Dane owns the joint, and a change of kind can replace it. Look it up
// again after such a change instead of keeping it.
TPolacz0* TDialogGL::JointOf(bool endA) const {
  if (!state_ || !state_->Dane) return nullptr;
  return endA ? state_->Dane->WezelA.get() : state_->Dane->WezelB.get();
}

// Shows only the group that fits each end's joint and greys the kinds the end cannot take. It
// needs the controls from BuildJointPages to exist, but copes with a missing joint or state.
void TDialogGL::ShowJointControls() {
  for (const bool a : {true, false}) {
    TPolacz0* joint = JointOf(a);
    QComboBox* kinds = a ? CBRodzPolaczA : CBRodzPolaczB;
    (a ? GroupBoxTrzpienA : GroupBoxTrzpienB)->setVisible(DowelOf(a) != nullptr);
    (a ? GroupBoxWrabA : GroupBoxWrabB)->setVisible(NotchOf(a) != nullptr);
    (a ? GroupBoxPlytkiA : GroupBoxPlytkiB)->setVisible(PlatesOf(a) != nullptr);
    QComboBox* plates = a ? CBRodzPlytkiA : CBRodzPlytkiB;
    if (TPolaczPlytkiKol* p = PlatesOf(a)) plates->setCurrentIndex(p->PlateKind);
    // The plate list has its own row outside the group box, so it must be shown and hidden
    // separately.
    Rows(Pages[a ? kTabWezelA : kTabWezelB])->setRowVisible(plates, joint && joint->Kind == 4);
    // The kinds this end cannot take are written in grey.
    for (int item = 1; item < kinds->count(); ++item) {
      bool allowed = false;
      if (joints_ && state_ && joint) {
        // Each kind is tried on a temporary joint with the real one's end and joined bar, which
        // leaves the real joint untouched. Where no probe can be made, the item stays grey.
        std::unique_ptr<TPolacz0> probe = NewJointOfKind(item, joint->EndA);
        if (probe) {
          probe->JoinedBar = joint->JoinedBar;
          allowed = joints_->JointKindAllowed(*state_, *probe);
        }
      }
      // An empty variant removes the colour set earlier, so a kind that becomes allowed looks
      // normal again. Grey is only a hint: the item can still be picked, and JointKindChosen
      // decides.
      kinds->setItemData(item, allowed ? QVariant() : QVariant(QColor(Qt::gray)), Qt::ForegroundRole);
    }
  }
}

void TDialogGL::JointKindChosen(bool endA, int item) {
  if (!state_ || !state_->Dane) return;
  // A reference to the owning pointer, not to the joint, so that ChooseJointKind can put another
  // object in its place.
  std::unique_ptr<TPolacz0>& slot = endA ? state_->Dane->WezelA : state_->Dane->WezelB;
  QComboBox* box = endA ? CBRodzPolaczA : CBRodzPolaczB;
  // Without the joint link nothing can be tested, so every kind passes.
  TJointChoice choice = ChooseJointKind(slot, endA ? 1 : 0, item, [this](const TPolacz0& j) {
    return !joints_ || joints_->JointKindAllowed(*state_, j);
  });
  // Set before the test below because the box already shows the user's pick, which a refusal may
  // have to undo.
  box->setCurrentIndex(choice.BoxItem);
  if (!choice.Accepted) return;
  // The new joint is bound to the bar before the drawings and the calculation, which work from it.
  if (joints_) joints_->BindToBar(*state_, *slot);
  MakeNodeDrawing(endA);
  // The old joint lives until the new one is bound and the node drawn, and is released before the
  // controls are refreshed.
  choice.Old.reset();
  ShowJointControls();
  // The joint drawing follows the calculation, as it is built from the joint's state.
  Recompute();
  MakeJointDrawing(endA);
}

// Reads the state without a test, so it may be called only while the form has one.
void TDialogGL::ShowDiameterColours() {
  // Red while the members are too thin for the fastener, the window colour
  // again once they are not.
  const QColor red(Qt::red);
  // The active group is named explicitly, so the colour does not depend on whether the window has
  // the focus.
  const QColor normal = QApplication::palette().color(QPalette::Active, QPalette::Base);
  const auto show = [&](fk::NumericEdit* edit, bool tooThin) {
    if (edit) edit->SetColor(tooThin ? red : normal);
  };
  show(Ed_lacz, state_->FastenerDiameterRed);
  show(Ed_laczP, state_->PackFastenerDiameterRed);
  for (const bool a : {true, false}) {
    const TPolaczTrzpien* j = DowelOf(a);
    // With no dowel joint at this end the edit gets its normal colour, which clears a red left by
    // an earlier joint.
    show(findChild<fk::NumericEdit*>(a ? "Ed_laczA" : "Ed_laczB"), j && j->DiameterTooLarge);
  }
}

// Draws the node with the bars that meet there; -1 stands for no joined bar when the end has no
// joint. The namespace must be written out in the call, because this method's name hides the free
// function.
void TDialogGL::MakeNodeDrawing(bool endA) {
  if (!state_ || !state_->Task) return;
  const TPolacz0* joint = JointOf(endA);
  auto drawing = std::make_unique<dm::TRysunek>();
  timbdes::MakeNodeDrawing(*drawing, *state_->Task, state_->BarIndex, endA, joint ? joint->JoinedBar : -1);
  RysWezla->SetRysunek(std::move(drawing));
}

// Builds a new drawing that the caller owns, or null without a joint, link or state. Both the
// design form and the separate drawing window get their pictures here.
std::unique_ptr<dm::TRysunek> TDialogGL::JointDrawing(bool endA) {
  TPolacz0* joint = JointOf(endA);
  if (!joint || !joints_ || !state_) return nullptr;
  const fk::Parametry2DModel& o = fk::Parametry2D();
  // Copied on each build, since the user can change the settings in between; the text size edited
  // in TFmRysPolacz reaches the picture through wspSkaliEksportu.
  joints_->Options.KolorWymiar = o.KolorWymiar;
  joints_->Options.HNumWym = o.HNumWym;
  joints_->Options.IloscCyfr = o.IloscCyfr;
  joints_->Options.wspSkaliEksportu = o.wspSkaliEksportu;
  auto drawing = std::make_unique<dm::TRysunek>();
  JointBuildConnectionView(joints_->ContextFor(*state_), *joint, joints_->StateOf(*joint), *drawing);
  return drawing;
}

// When no drawing can be made, the control keeps the one it has.
void TDialogGL::MakeJointDrawing(bool endA) {
  if (auto drawing = JointDrawing(endA)) RysPolacz->SetRysunek(std::move(drawing));
}

// Opens the drawing window for the page on show; a page other than that of end A counts as end B.
void TDialogGL::RysPolaczDblClick() {
  const bool endA = PageControl->currentIndex() == kTabWezelA;
  // The callbacks keep the end and not the joint, so each call finds the current one. The form
  // lives on the stack and ends with this method.
  TFmRysPolacz form(
      this, [this, endA] { return JointDrawing(endA); }, [this, endA] { MakeJointDrawing(endA); },
      RegStorage ? RegStorage->Store() : nullptr);
  // With the hook set, the form is filled and handed over without a modal loop. It is destroyed on
  // return, so the hook must not keep the reference.
  if (OnJointFormShown) {
    form.FormShow();
    OnJointFormShown(form);
    return;
  }
  form.exec();
}

// Joins the end to the bar clicked in the node drawing. The old contours are dropped, the joint is
// bound to the new bar, double shear is settled, and only then come the calculation and both
// drawings.
void TDialogGL::PickJoinedBarAt(const dm::TModelPoint& click) {
  const bool endA = PageControl->currentIndex() == kTabWezelA;
  TPolacz0* joint = JointOf(endA);
  if (!joint || !joints_ || !state_) return;
  const int picked = PickJoinedBar(*state_->Task, state_->BarIndex, endA, click);
  // A negative result means no bar was picked, and the joint stays as it was.
  if (picked < 0) return;
  joint->JoinedBar = picked;
  // The contours were made for the bar joined before, so they go before the new binding.
  joints_->ForgetContours(*joint);
  // Taken as a reference, so the sections read further down are those in place after BindToBar.
  TJointState& geometry = joints_->StateOf(*joint);
  joints_->BindToBar(*state_, *joint);
  if (auto* dowel = dynamic_cast<TPolaczTrzpien*>(joint)) {
    // A built-up member on either side is joined in double shear.
    const auto builtUp = [this](int section) {
      const dm::TZadanie& task = *state_->Task;
      // The range test comes first, so an index such as -1 counts as not built-up and never
      // reaches GetItem.
      return section >= 0 && section < task.Przekroje.Count() && task.Przekroje.GetItem(section)->Kind != 0;
    };
    // Set both ways, replacing the user's tick: section kinds 0 and 2 give 1, while 0 and 0 give
    // 0.
    dowel->DoubleShear = builtUp(geometry.Section) || builtUp(geometry.JoinedSection) ? 1 : 0;
  }
  Recompute();
  MakeNodeDrawing(endA);
  MakeJointDrawing(endA);
}

}  // namespace timbdes

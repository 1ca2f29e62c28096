/*
 * Builds the design form in code and keeps its widgets, the design data and the engine's results
 * in step. Bind supplies the state and engine; showing the form copies the data into the fields,
 * arranges the pages for the bar's section and computes once. From then on a field left with a new
 * value, a box clicked or a marker moved writes to the state and calls Recompute, which refreshes
 * status, forces, tree colours and the printview. busy_ holds back recomputes while widgets are
 * being filled, and RunGuarded wraps the event handlers so an exception ends in a message.
 */
#include "timbdes/ui/dialog_gl.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <exception>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "platform/qt/qt_text.h"
#include "timbdes/checks/check_engine.h"
#include "timbdes/checks/design_state.h"
#include "timbdes/front/form_rules.h"
#include "timbdes/front/front_rules.h"
#include "timbdes/joints/dowel_joint.h"
#include "timbdes/joints/joint_kinds.h"
#include "timbdes/joints/link/joint_link.h"
#include "timbdes/kernel/ui/pret_control.h"
#include "timbdes/kernel/ui/profile_form.h"
#include "timbdes/kernel/ui/reg_storage.h"
#include "timbdes/kernel/ui/rysunek_control.h"
#include "timbdes/kernel/ui/section_form.h"
#include "timbdes/kernel/ui/radio_group.h"
#include "timbdes/ui/design_edit.h"

namespace timbdes {

namespace fk = framecalc::kernel;

namespace {

// Red sits in the lowest byte and blue in the third: 0xFF8000 gives red 0, green 128, blue 255.
QColor ToQColor(fk::TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QString Q(const std::string& s) { return platform::ToQString(s); }

QLabel* Caption(const char* text, QWidget* parent) { return new QLabel(QString::fromUtf8(text), parent); }

}  // namespace

// A real edit of the design data: its field, scale and follow-ups.
struct TDialogGL::RealEdit {
  // The widget belongs to its Qt parent; the entry only points at it.
  TDesignFloatEdit* Edit = nullptr;
  // A pointer to member, so one handler can serve each of the number fields whatever it stores.
  double TDanePola::*Field = nullptr;
  // Stored value = shown value times Scale; 0.001 turns 250 mm into 0.25 m.
  double Scale = 1;
  bool RedrawSection = false;
};

TDialogGL::TDialogGL(QWidget* owner, platform::SettingsStore* store) : TFormKVF(owner) {
  setObjectName("DialogGL");
  setWindowTitle(QString::fromUtf8("Drewno PN-B-03150:2000"));
  // The widgets must exist before the menus, the scaling and the placement store touch them.
  // Stored placement is loaded last, so it wins over the sizes set while building.
  BuildLayout();
  BuildMenus();
  ScaleToScreen();
  RegStorage = new TRegStorage(this, store);
  RegStorage->SetProps({"Left", "Top", "Height", "Width", "PanelRysPolacz.Width", "PanelRysPr.Width",
                        "RysPrzek.Height", "ScrollBoxG.Height"});
  // No bar is bound yet; this starting arrangement lets the tree be built and a page selected
  // before Bind.
  arrangement_ = timbdes::ArrangePages(0, 'B');
  ArrangePages();
  SelectTreeIndex(0);
  placementRestored_ = RegStorage->LoadProps();
}

TDialogGL::~TDialogGL() = default;

void TDialogGL::SavePlacement() { RegStorage->SaveProps(); }

void TDialogGL::Bind(TDesignState* state, TCheckEngine* engine) {
  // Neither pointer is owned. A null engine is allowed and turns recomputing and the force display
  // off.
  state_ = state;
  engine_ = engine;
}

void TDialogGL::BuildLayout() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(2);

  SplitterV = new QSplitter(Qt::Horizontal, this);
  SplitterV->setObjectName("SplitterV");
  PanelRysunkow = new QWidget(SplitterV);
  PanelRysunkow->setObjectName("PanelRysunkow");
  auto* drawings = new QHBoxLayout(PanelRysunkow);
  drawings->setContentsMargins(0, 0, 0, 0);

  SplitterH = new QSplitter(Qt::Vertical, PanelRysunkow);
  SplitterH->setObjectName("SplitterH");
  PanelRysPr = SplitterH;
  // PanelRysPr and SplitterH are one widget, so this name replaces the one set above; the
  // placement list refers to "PanelRysPr". The same holds for PanelRysPolacz and SplitterHP.
  PanelRysPr->setObjectName("PanelRysPr");
  RysPrzek = new TRysunekControl(SplitterH);
  RysPrzek->setObjectName("RysPrzek");
  RysPreta = new TPretControl(SplitterH);
  RysPreta->setObjectName("RysPreta");
  RysPreta->setMinimumHeight(80);
  SplitterH->setStretchFactor(0, 3);
  SplitterH->setStretchFactor(1, 1);
  drawings->addWidget(SplitterH);

  SplitterHP = new QSplitter(Qt::Vertical, PanelRysunkow);
  SplitterHP->setObjectName("SplitterHP");
  PanelRysPolacz = SplitterHP;
  PanelRysPolacz->setObjectName("PanelRysPolacz");
  RysPolacz = new TRysunekControl(SplitterHP);
  RysPolacz->setObjectName("RysPolacz");
  RysWezla = new TRysunekControl(SplitterHP);
  RysWezla->setObjectName("RysWezla");
  drawings->addWidget(SplitterHP);
  // The joint drawings stay hidden until a joint page is selected in the tree.
  PanelRysPolacz->hide();

  SplitterG = new QSplitter(Qt::Vertical, SplitterV);
  PanelCtrl = SplitterG;
  PanelCtrl->setObjectName("PanelCtrl");
  SplitterV->setStretchFactor(0, 1);
  SplitterV->setStretchFactor(1, 1);
  PanelRysunkow->setMinimumWidth(100);
  PanelCtrl->setMinimumWidth(100);

  ScrollBoxG = new QScrollArea(SplitterG);
  ScrollBoxG->setObjectName("ScrollBoxG");
  ScrollBoxG->setWidgetResizable(true);
  auto* top = new QWidget;
  auto* topLayout = new QVBoxLayout(top);
  LabelObc = Caption("Obciążenia:", top);
  LabelObc->setObjectName("LabelObc");
  LabelObc->setToolTip(QString::fromUtf8("Aktualna kombinacja obciążeń."));
  topLayout->addWidget(LabelObc);
  auto* forces = new QGridLayout;
  const char* forceNames[] = {"My [kNm]:", "Mz [kNm]:", "Vy [kN]:", "Vz [kN]:", "N [kN]:"};
  QLabel** forceLabels[] = {&LabelMy, &LabelMz, &LabelVy, &LabelVz, &LabelN};
  const char* forceObjects[] = {"LabelMy", "LabelMz", "LabelVy", "LabelVz", "LabelN"};
  for (int i = 0; i < 5; ++i) {
    // Three name and value pairs to a row: N, at i = 4, lands in row 1 with its name in column 2
    // and its value in column 3.
    forces->addWidget(Caption(forceNames[i], top), i / 3, (i % 3) * 2);
    *forceLabels[i] = new QLabel(top);
    (*forceLabels[i])->setObjectName(forceObjects[i]);
    (*forceLabels[i])->setMinimumWidth(60);
    forces->addWidget(*forceLabels[i], i / 3, (i % 3) * 2 + 1);
  }
  topLayout->addLayout(forces);
  auto* offsets = new QGridLayout;
  offsets->addWidget(Caption("Od węzła A [mm]:", top), 0, 0);
  EOdWezlaA = new TDesignFloatEdit(top);
  EOdWezlaA->setObjectName("EOdWezlaA");
  offsets->addWidget(EOdWezlaA, 0, 1);
  offsets->addWidget(Caption("Od węzła B [mm]:", top), 0, 2);
  EOdWezlaB = new TDesignFloatEdit(top);
  EOdWezlaB->setObjectName("EOdWezlaB");
  offsets->addWidget(EOdWezlaB, 0, 3);
  BevelL1 = new QFrame(top);
  BevelL1->setObjectName("BevelL1");
  BevelL1->setFrameShape(QFrame::HLine);
  offsets->addWidget(BevelL1, 1, 0, 1, 4);
  SLabelL1 = Caption("l1", top);
  SLabelL1->setObjectName("SLabelL1");
  LabelL1 = Caption("Rozstaw przewiązek [mm]:", top);
  LabelL1->setObjectName("LabelL1");
  El1 = new TDesignFloatEdit(top);
  El1->setObjectName("El1");
  offsets->addWidget(SLabelL1, 2, 0);
  offsets->addWidget(LabelL1, 2, 1, 1, 2);
  offsets->addWidget(El1, 2, 3);
  topLayout->addLayout(offsets);
  TreeView = new QTreeWidget(top);
  TreeView->setObjectName("TreeView");
  TreeView->setHeaderHidden(true);
  TreeView->setRootIsDecorated(false);
  TreeView->setItemsExpandable(false);
  TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeView->setSelectionBehavior(QAbstractItemView::SelectRows);
  TreeView->setMinimumHeight(200);
  topLayout->addWidget(TreeView, 1);
  CBEkstremalne = new QCheckBox(QString::fromUtf8("Wartości ekstremalne"), top);
  CBEkstremalne->setObjectName("CBEkstremalne");
  CBKomb = new QCheckBox(QString::fromUtf8("Kombinatoryka obc."), top);
  CBKomb->setObjectName("CBKomb");
  auto* boxes = new QHBoxLayout;
  boxes->addWidget(CBEkstremalne);
  boxes->addWidget(CBKomb);
  topLayout->addLayout(boxes);
  ScrollBoxG->setWidget(top);

  ScrollBoxD = new QScrollArea(SplitterG);
  ScrollBoxD->setObjectName("ScrollBoxD");
  ScrollBoxD->setWidgetResizable(true);
  PageControl = new QStackedWidget;
  PageControl->setObjectName("PageControl");
  ScrollBoxD->setWidget(PageControl);
  BuildPages();
  outer->addWidget(SplitterV, 1);
  SplitterV->setSizes({420, 580});

  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(4, 0, 4, 0);
  bottom->addWidget(Caption("a:", this));
  ExA = new fk::TFloatEdit(this);
  ExA->setObjectName("ExA");
  bottom->addWidget(ExA);
  bottom->addWidget(Caption("b:", this));
  ExB = new fk::TFloatEdit(this);
  ExB->setObjectName("ExB");
  bottom->addWidget(ExB);
  BXs = new QPushButton("s:", this);
  BXs->setObjectName("BXs");
  bottom->addWidget(BXs);
  bottom->addStretch(1);
  Podglad = new QPushButton("&Dokument", this);
  Podglad->setObjectName("Podglad");
  bottom->addWidget(Podglad);
  Zamknij = new QPushButton("&Zamknij", this);
  Zamknij->setObjectName("Zamknij");
  bottom->addWidget(Zamknij);
  outer->addLayout(bottom);
  RysPreta->SetEditA(ExA);
  RysPreta->SetEditB(ExB);
  RysPreta->SetButtonXs(BXs);

  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName("StatusBar");
  StatusBar->setSizeGripEnabled(false);
  StatusPanel0 = new QLabel("Masa:", StatusBar);
  StatusPanel0->setObjectName("StatusPanel0");
  StatusPanel0->setFixedWidth(kStatusPanel0Designed);
  StatusPanel0->setAlignment(Qt::AlignCenter);
  StatusPanel1 = new QLabel(StatusBar);
  StatusPanel1->setObjectName("StatusPanel1");
  StatusPanel1->setMinimumWidth(50);
  StatusPanel1->setAlignment(Qt::AlignCenter);
  StatusBar->addWidget(StatusPanel0);
  StatusBar->addWidget(StatusPanel1, 1);
  outer->addWidget(StatusBar);

  // Ends the modal exec() and hides the form, which leads on to hideEvent.
  connect(Zamknij, &QPushButton::clicked, this, [this] { done(2); });
  connect(TreeView, &QTreeWidget::itemSelectionChanged, this, [this] {
    RunGuarded("TreeViewChange", [this] { TreeViewChange(); });
  });
  // clicked comes from the user, not from setChecked, so filling the boxes in FormShow or
  // EditSection starts no recompute.
  connect(CBEkstremalne, &QCheckBox::clicked, this, [this](bool on) {
    RunGuarded("CBEkstremalne", [this, on] {
      if (!state_) return;
      state_->Ekstremalne = on;
      // With extreme values the engine looks for the governing point itself, so the marker and its
      // two distance fields are locked.
      RysPreta->setEnabled(!on);
      ExA->setEnabled(!on);
      ExB->setEnabled(!on);
      Recompute();
    });
  });
  connect(CBKomb, &QCheckBox::clicked, this, [this](bool on) {
    RunGuarded("CBKomb", [this, on] {
      if (!state_) return;
      state_->Komb = on;
      // Combinations imply extreme values: that box is ticked and locked while they are on.
      // Switching them off unlocks it but leaves it ticked.
      if (on) {
        CBEkstremalne->setChecked(true);
        state_->Ekstremalne = true;
      }
      CBEkstremalne->setEnabled(!on);
      Recompute();
      LabelObc->setText(Q("Obciążenia: " + state_->Task->AktywneObcText()));
      RysPreta->setEnabled(!CBEkstremalne->isChecked());
    });
  });
  RysPreta->OnZnacznik = [this](TPretControl&) { RunGuarded("RysPretaZnacznik", [this] { RysPretaZnacznik(); }); };
  RysPrzek->OnMouseDown = nullptr;
  RysWezla->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
    if (button != Qt::LeftButton || !JointPageShown()) return;
    RunGuarded("RysWezlaMouseDown", [this, pos] {
      // The pixel position is turned into model coordinates, in which the bars are searched.
      PickJoinedBarAt(RysWezla->GetRysCanvas().ScreenToWorld(platform::Point{pos.x(), pos.y()}));
    });
  };
  connect(SplitterH, &QSplitter::splitterMoved, this, [this] {
    // Keeps room for the bar drawing and the space below it. With the section drawing ending at
    // 300, a 5-pixel handle and the bar's minimum of 80, the form's minimum height becomes 300 + 5
    // + 80 + 150 = 535.
    setMinimumHeight(RysPrzek->geometry().bottom() + SplitterH->handleWidth() + RysPreta->minimumHeight() + 150);
  });
  connect(SplitterV, &QSplitter::splitterMoved, this, [this] {
    // The same for the width, with 300 pixels kept for the controls: a drawing ending at 400 and a
    // 5-pixel handle give 705.
    setMinimumWidth(RysPrzek->geometry().right() + SplitterV->handleWidth() + 300);
  });
}

TDesignFloatEdit* TDialogGL::AddRealEdit(QWidget* page, const QString& name, const QString& label,
                                         double TDanePola::*field, double scale, double min, double max,
                                         bool redrawSection) {
  // The page must already have a QFormLayout, since the cast is used without a test; BuildPages
  // gives one to each page and to the connectors' group box.
  auto* form = qobject_cast<QFormLayout*>(page->layout());
  auto* edit = new TDesignFloatEdit(page);
  edit->setObjectName(name);
  edit->SetMinValue(min);
  edit->SetMaxValue(max);
  form->addRow(label, edit);
  auto entry = std::make_unique<RealEdit>();
  entry->Edit = edit;
  entry->Field = field;
  entry->Scale = scale;
  entry->RedrawSection = redrawSection;
  ConnectRealEdit(std::move(entry));
  return edit;
}

void TDialogGL::ConnectRealEdit(std::unique_ptr<RealEdit> entry) {
  // The handler keeps this raw pointer. It stays valid as the list grows, because the vector moves
  // the unique_ptrs and not the entries they own.
  RealEdit* e = entry.get();
  realEdits_.push_back(std::move(entry));
  // The value is taken when the field is left, not at each keystroke, so a half-typed number never
  // reaches the design data.
  connect(e->Edit, &fk::NumericEdit::Exited, this, [this, e] {
    RunGuarded(e->Edit->objectName().toUtf8().constData(), [this, e] {
      // A disabled field may show a value that is not the stored one, such as the computed
      // buckling factor, so it must not be written back.
      if (!state_ || !state_->Dane || !e->Edit->isEnabled()) return;
      const double v = e->Edit->Liczba() * e->Scale;
      double& stored = static_cast<TDanePola&>(*state_->Dane).*(e->Field);
      // The tolerance is in stored units and keeps an untouched field from starting a recompute.
      // For an offset held in metres, going from 120 to 120.005 mm changes 0.000005 and is
      // ignored.
      if (std::abs(v - stored) <= 1e-5) return;
      stored = v;
      if (e->RedrawSection) DrawSection();
      Recompute();
    });
  });
}

void TDialogGL::BuildPages() {
  // Pages are added in the order of kPageNodes, so a page's number is also its index in
  // PageControl. TreeViewChange and JointPageShown rely on that.
  for (int p = 0; p < kPageCount; ++p) {
    auto* page = new QWidget;
    page->setObjectName(kPageNodes[static_cast<std::size_t>(p)].Name);
    page->setLayout(new QFormLayout);
    Pages[static_cast<std::size_t>(p)] = page;
    PageControl->addWidget(page);
  }
  // Stands for no practical upper limit.
  constexpr double kBig = 1e300;
  QWidget* cechy = Pages[kTabCechyPrzek];
  GroupBoxLacznikiZloz = new QGroupBox(QString::fromUtf8("Łączniki"), cechy);
  GroupBoxLacznikiZloz->setObjectName("GroupBoxLacznikiZloz");
  GroupBoxLacznikiZloz->setLayout(new QFormLayout);
  qobject_cast<QFormLayout*>(cechy->layout())->addRow(GroupBoxLacznikiZloz);
  AddRealEdit(GroupBoxLacznikiZloz, "Ed_lacz", "d [mm]:", &TDanePola::D_lacz, 1, 0, 50, false);
  AddRealEdit(GroupBoxLacznikiZloz, "Ea_lacz", "a [mm]:", &TDanePola::A_lacz, 1, 0, 1000, false);
  AddRealEdit(GroupBoxLacznikiZloz, "EL_lacz", "L [mm]:", &TDanePola::L_lacz, 1, 0, 1000, false);
  LabelT1 = Caption("Grubość przewiązek", cechy);
  LabelT1->setObjectName("LabelT1");
  LabelT2 = Caption("[mm]:", cechy);
  LabelT2->setObjectName("LabelT2");
  qobject_cast<QFormLayout*>(cechy->layout())->addRow(LabelT1, LabelT2);
  Et_przew = AddRealEdit(cechy, "Et_przew", "t:", &TDanePola::T_przew, 1, 10, kBig, false);
  AddRealEdit(cechy, "El2", "Szerokość przewiązek [mm]:", &TDanePola::Bprzew, 1, 5, kBig, false);

  QWidget* sily = Pages[kTabSilyPrzek];
  EMa = AddRealEdit(sily, "EMa", "Ma [kNm]:", &TDanePola::Ma, 1, -kBig, kBig, false);
  EMb = AddRealEdit(sily, "EMb", "Mb [kNm]:", &TDanePola::Mb, 1, -kBig, kBig, false);
  Eq = AddRealEdit(sily, "Eq", "q [kN/m]:", &TDanePola::Q, 1, -kBig, kBig, false);
  Egammaf = AddRealEdit(sily, "Egammaf", "γf:", &TDanePola::GammaF, 1, 0, kBig, false);
  EMtor = AddRealEdit(sily, "EMtor", "Mtor [kNm]:", &TDanePola::Mtor, 1, 0, kBig, false);

  QWidget* oslab = Pages[kTabOslabienia];
  EPolozOslab = new QLineEdit(oslab);
  EPolozOslab->setObjectName("EPolozOslab");
  GridOslab = new QTableWidget(2, 5, oslab);
  GridOslab->setObjectName("GridOslab");
  GridOslab->horizontalHeader()->hide();
  GridOslab->verticalHeader()->hide();
  qobject_cast<QFormLayout*>(oslab->layout())->addRow(QString::fromUtf8("Położenia [m]:"), EPolozOslab);
  qobject_cast<QFormLayout*>(oslab->layout())->addRow(GridOslab);

  QWidget* podc = Pages[kTabPodciecia];
  // The notch fields pass true for redrawing: their dimensions affect the section picture as well
  // as the checks.
  EheA = AddRealEdit(podc, "EheA", "he A [mm]:", &TDanePola::HeA, 1, 10, kBig, true);
  EheB = AddRealEdit(podc, "EheB", "he B [mm]:", &TDanePola::HeB, 1, 10, kBig, true);
  AddRealEdit(podc, "EpodXA", "x A [mm]:", &TDanePola::PodXA, 1, 0, kBig, true);
  AddRealEdit(podc, "EpodXB", "x B [mm]:", &TDanePola::PodXB, 1, 0, kBig, true);
  AddRealEdit(podc, "EiA", "i A [mm]:", &TDanePola::IA, 1, 10, kBig, true);
  AddRealEdit(podc, "EiB", "i B [mm]:", &TDanePola::IB, 1, 10, kBig, true);

  QWidget* dl = Pages[kTabDlugosciW];
  Emi = AddRealEdit(dl, "Emi", "μ:", &TDanePola::Mi, 1, 0.5, kBig, false);
  Elwo = AddRealEdit(dl, "Elwo", "lo [m]:", &TDanePola::Lwo, 1, 0.1, kBig, false);
  AddRealEdit(dl, "Emi_", "μ':", &TDanePola::Mi_, 1, 0.5, kBig, false);
  AddRealEdit(dl, "Elwo_", "lo' [m]:", &TDanePola::Lwo_, 1, 0.1, kBig, false);
  AddRealEdit(dl, "ELom", "ld [m]:", &TDanePola::Lw, 1, 0.1, kBig, false);
  AddRealEdit(dl, "ELsgu", "l [m]:", &TDanePola::Lsgu, 1, 0, kBig, false);

  QWidget* a = Pages[kTabWezelA];
  QWidget* b = Pages[kTabWezelB];
  // The position in this list is the joint's Kind, which FormShow uses directly as the index: 4 is
  // the plates entry and 5 the last one. Reordering the texts would show the wrong kind.
  const QStringList kinds = {QString::fromUtf8("<nieokreślone>"), QString::fromUtf8("Gwoździe"),
                             QString::fromUtf8("Wkręty"), QString::fromUtf8("Śruby/Sworznie"),
                             QString::fromUtf8("Płytki kolczaste"), QString::fromUtf8("Wrąb")};
  CBRodzPolaczA = new QComboBox(a);
  CBRodzPolaczA->setObjectName("CBRodzPolaczA");
  CBRodzPolaczA->addItems(kinds);
  qobject_cast<QFormLayout*>(a->layout())->addRow(QString::fromUtf8("Rodzaj połączenia:"), CBRodzPolaczA);
  CBRodzPolaczB = new QComboBox(b);
  CBRodzPolaczB->setObjectName("CBRodzPolaczB");
  CBRodzPolaczB->addItems(kinds);
  qobject_cast<QFormLayout*>(b->layout())->addRow(QString::fromUtf8("Rodzaj połączenia:"), CBRodzPolaczB);
  const QStringList plates = {"Mitek GNA20", "Mitek T150", "MERIT-F"};
  CBRodzPlytkiA = new QComboBox(a);
  CBRodzPlytkiA->setObjectName("CBRodzPlytkiA");
  CBRodzPlytkiA->addItems(plates);
  qobject_cast<QFormLayout*>(a->layout())->addRow(QString::fromUtf8("Płytki:"), CBRodzPlytkiA);
  CBRodzPlytkiB = new QComboBox(b);
  CBRodzPlytkiB->setObjectName("CBRodzPlytkiB");
  CBRodzPlytkiB->addItems(plates);
  qobject_cast<QFormLayout*>(b->layout())->addRow(QString::fromUtf8("Płytki:"), CBRodzPlytkiB);

  // Offsets and batten spacing live above the tree.
  const auto plain = [this](TDesignFloatEdit* edit, double TDanePola::*field, double scale, double min) {
    // These three edits were already made and placed in BuildLayout, so they need just limits and
    // the handler, not a form row.
    edit->SetMinValue(min);
    edit->SetMaxValue(1e300);
    auto entry = std::make_unique<RealEdit>();
    entry->Edit = edit;
    entry->Field = field;
    entry->Scale = scale;
    ConnectRealEdit(std::move(entry));
  };
  // Shown in millimetres and stored in metres: 120 becomes 0.12.
  plain(EOdWezlaA, &TDanePola::OdWezlaA, 0.001, 0);
  plain(EOdWezlaB, &TDanePola::OdWezlaB, 0.001, 0);
  plain(El1, &TDanePola::Lprzew, 0.001, 0);
}

QMenu* TDialogGL::MakeZoomMenu(const QString& extra, const std::function<void()>& extraAction) {
  auto* menu = new QMenu(this);
  // Wraps a drawing command so that its target is chosen when the action runs, not when the menu
  // is made. The same menu can thus serve several drawings, and nothing happens when none has the
  // focus.
  const auto act = [this](void (TRysunekControl::*f)()) {
    return [this, f] {
      if (TRysunekControl* c = ActiveDrawing()) (c->*f)();
    };
  };
  menu->addAction(QString::fromUtf8("Powiększ"), this, act(&TRysunekControl::ZoomIn));
  menu->addAction(QString::fromUtf8("Pomniejsz"), this, act(&TRysunekControl::ZoomOut));
  menu->addAction(QString::fromUtf8("Wycinek"), QKeySequence(Qt::Key_F9), this, act(&TRysunekControl::ZoomWindow));
  menu->addAction(QString::fromUtf8("Dopasuj"), QKeySequence(Qt::CTRL | Qt::Key_F9), this,
                  act(&TRysunekControl::ZoomToFit));
  menu->addSeparator();
  menu->addAction(QString::fromUtf8("Do schowka"), this, act(&TRysunekControl::CopyToClipboard));
  if (!extra.isEmpty()) menu->addAction(extra, this, extraAction);
  return menu;
}

// The bar and node drawings share one menu; the section and joint drawings get their own for the
// extra entry.
void TDialogGL::BuildMenus() {
  PopupMenuRys = MakeZoomMenu({}, {});
  PopupMenuPrzek = MakeZoomMenu(QString::fromUtf8("Przekrój"), [this] { RunGuarded("MWlasnosci", [this] { EditSection(); }); });
  PopupMenuPol = MakeZoomMenu(QString::fromUtf8("Rysunek"), [] {});
  RysPreta->SetPopupMenu(PopupMenuRys);
  RysWezla->SetPopupMenu(PopupMenuRys);
  RysPrzek->SetPopupMenu(PopupMenuPrzek);
  RysPolacz->SetPopupMenu(PopupMenuPol);
  // The shortcuts act without opening a menu.
  for (QMenu* m : {PopupMenuPrzek}) addActions(m->actions());
}

TRysunekControl* TDialogGL::ActiveDrawing() const {
  // The order settles which drawing is taken should more than one report focus: the section comes
  // first.
  for (TRysunekControl* c : {RysPrzek, static_cast<TRysunekControl*>(RysPreta), RysPolacz, RysWezla}) {
    if (c->hasFocus() || c->Focused()) return c;
  }
  return nullptr;
}

void TDialogGL::RunGuarded(const char* what, const std::function<void()>& handler) {
  // A handler's failure is shown and the form stays: the design is still
  // poked back when the form closes.
  try {
    handler();
  } catch (const std::exception& e) {
    // A handler that threw halfway, for example while FormShow was filling fields, may have left
    // busy_ set; every later recompute would then return at once.
    busy_ = false;
    fk::AppMessageBox(std::string(what) + ": " + e.what(), fk::kMbOk | fk::kMbIconError);
  }
}

void TDialogGL::ArrangePages() {
  // Taken before arrangement_ is replaced, since the lookup goes through the tags of the
  // arrangement the tree was built from.
  const int remembered = SelectedTreeIndex();
  if (state_ && state_->Task) arrangement_ = ArrangePagesFor(*state_->Task, state_->BarIndex);
  // Restored at the end instead of simply cleared, because FormShow calls this with busy_ already
  // set and still needs it.
  const bool wasBusy = busy_;
  busy_ = true;
  TreeView->clear();
  std::array<QTreeWidgetItem*, kPageCount> items{};
  for (const int page : arrangement_.Tree) {
    const TPageNode& node = kPageNodes[static_cast<std::size_t>(page)];
    // A parent has to come before its children in the arrangement, as its item is looked up among
    // those made so far; a node whose parent is absent goes to the top level.
    QTreeWidgetItem* parent = node.Parent >= 0 ? items[static_cast<std::size_t>(node.Parent)] : nullptr;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView);
    item->setText(0, QString::fromUtf8(node.Text));
    // The page number travels with the item, so handlers find the page without depending on the
    // item's row or text.
    item->setData(0, Qt::UserRole, page);
    items[static_cast<std::size_t>(page)] = item;
  }
  TreeView->expandAll();
  for (int p = 0; p < kPageCount; ++p) Pages[static_cast<std::size_t>(p)]->setProperty("Tag", arrangement_.Tags[static_cast<std::size_t>(p)]);
  // Kind 0 applies when no state is bound or the bar's section index is out of range, so the
  // controls below still get a definite visibility.
  std::uint8_t kind = 0;
  if (state_ && state_->Task) {
    const TPret& bar = state_->Bar();
    if (bar.SectionA >= 0 && bar.SectionA < state_->Task->Przekroje.Count())
      kind = state_->Task->Przekroje.GetItem(bar.SectionA)->Kind;
    // Notches left in the data would still be checked although the user has no page to see or
    // remove them.
    if (!arrangement_.Has(kTabPodciecia) && state_->Dane) state_->Dane->PodciecieA = state_->Dane->PodciecieB = 0;
    state_->Pages = PageTagsOf(arrangement_);
  }
  const TKindControls k = KindControlsOf(kind);
  for (QWidget* w : std::initializer_list<QWidget*>{BevelL1, SLabelL1, LabelL1, El1}) w->setVisible(k.BattenSpacing);
  for (QWidget* w : std::initializer_list<QWidget*>{LabelT1, LabelT2, Et_przew}) w->setVisible(k.BattenThickness);
  if (auto* rows = qobject_cast<QFormLayout*>(Pages[kTabCechyPrzek]->layout())) {
    // Hides the complete form row, with the label AddRealEdit created for it, which setVisible on
    // the edit alone does not cover.
    rows->setRowVisible(Et_przew, k.BattenThickness);
    rows->setRowVisible(LabelT1, k.BattenThickness);
  }
  GroupBoxLacznikiZloz->setVisible(k.Connectors);
  busy_ = wasBusy;
  SelectTreeIndex(SelectedAfterArrange(remembered, arrangement_));
}

void TDialogGL::SelectTreeIndex(int index) {
  const int count = static_cast<int>(arrangement_.Tree.size());
  if (count == 0) return;
  // Out-of-range indices are pulled to the nearest end: with 8 nodes, 12 becomes 7 and -1 becomes
  // 0.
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
  // Set directly as well, because choosing the item that is already current sends no selection
  // signal.
  PageControl->setCurrentIndex(page);
}

int TDialogGL::SelectedTreeIndex() const {
  QTreeWidgetItem* item = TreeView->currentItem();
  if (!item) return -1;
  // Gives the tag of the page, not the page number kept in the item; -1 above means no item is
  // current.
  return arrangement_.Tags[static_cast<std::size_t>(item->data(0, Qt::UserRole).toInt())];
}

void TDialogGL::TreeViewChange() {
  QTreeWidgetItem* item = TreeView->currentItem();
  if (!item) return;
  const int page = item->data(0, Qt::UserRole).toInt();
  PageControl->setCurrentIndex(page);
  // Joint pages swap the section and bar drawings for the node and joint drawings, which are made
  // afresh at each visit.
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
  // Without an engine there are no forces to show and the labels keep their text.
  if (!engine_) return;
  const TSilyPunktu& f = engine_->GoverningForces();
  const int digits = fk::Parametry2D().IloscCyfr;
  const auto text = [digits](double v) { return Q(fk::FormatFloatWidth(9, digits, false, v)); };
  QTreeWidgetItem* item = TreeView->currentItem();
  const int page = item ? item->data(0, Qt::UserRole).toInt() : 0;
  if (page == kTabWezelA || page == kTabWezelB) {
    // The governing point's forces are the fallback; when the end has a joint and the link is set,
    // the joint's own forces replace them.
    TJointForces jf{.N = f.N, .MPlane = f.MPlane, .VPlane = f.VPlane};
    if (TPolacz0* j = JointOf(page == kTabWezelA); j && joints_) jf = joints_->StateOf(*j).Forces;
    LabelMy->setText(text(jf.MPlane));
    LabelVz->setText(text(jf.VPlane));
    LabelN->setText(text(jf.N));
    // A joint works with forces in its plane, so the other moment and shear are emptied rather
    // than left from the previous page.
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
  // Packs the palette colour with red in the low byte, the reverse of ToQColor.
  const fk::TColor plain = static_cast<fk::TColor>(ordinary.red() | ordinary.green() << 8 | ordinary.blue() << 16);
  return ToQColor(NodeTextColour(item->text(0).toStdString(), item->isSelected(), plain));
}

void TDialogGL::RefreshTreeColours() {
  // The colour depends on whether the item is selected, so the complete tree is gone through after
  // each selection change and each recompute.
  QTreeWidgetItemIterator it(TreeView);
  for (; *it; ++it) (*it)->setForeground(0, NodeColour(*it));
}

QString TDialogGL::MassText() const {
  if (!state_ || !state_->Task) return "Masa:";
  const TPret& bar = state_->Bar();
  double mass = 0;
  if (bar.SectionA >= 0 && bar.SectionA < state_->Task->Przekroje.Count())
    mass = bar.L * state_->Task->Przekroje.GetItem(bar.SectionA)->Mass;
  return Q("Masa: " + fk::FormatFloatWidth(9, 0, false, mass) + " kg");
}

void TDialogGL::showEvent(QShowEvent* event) {
  TFormKVF::showEvent(event);
  // Spontaneous events come from the window system, such as restoring a minimised window. They
  // must not reload the fields or move the marker back to the middle.
  if (!event->spontaneous()) RunGuarded("FormShow", [this] { FormShow(); });
}

void TDialogGL::hideEvent(QHideEvent* event) {
  TFormKVF::hideEvent(event);
  // Minimising is not closing: the printview and the front form go only when the program itself
  // hides this form.
  if (event->spontaneous()) return;
  if (OnHidden) OnHidden();
  if (FrontForm) FrontForm->hide();
}

void TDialogGL::FormShow() {
  PlaceFrontForm();
  if (!state_ || !state_->Task || !state_->Dane) return;
  // Holds recomputes back while the fields are filled; a single one follows at the end, when the
  // data is consistent.
  busy_ = true;
  TDane& d = *state_->Dane;
  const TPret& bar = state_->Bar();
  const fk::Parametry2DModel& options = fk::Parametry2D();
  // The tens digit of Releases marks end A and the units digit end B: 10 is A alone, 1 is B alone,
  // 11 both.
  RysPreta->SetPrzegubA(bar.Releases == 10 || bar.Releases == 11);
  RysPreta->SetPrzegubB(bar.Releases == 1 || bar.Releases == 11);
  RysPreta->SetLx(bar.L * bar.Cos);
  RysPreta->SetLy(bar.L * bar.Sin);
  RysPreta->SetLL(bar.L);
  RysPreta->SetKolorZnacznika(options.KolorWyroznione);
  RysPreta->SetKolorWymiar(options.KolorWymiar);
  RysPreta->SetPolozenie(0.5);
  // Set next to the control so that the first section drawing and recompute already use the middle
  // of the bar.
  state_->MarkerPosition = 0.5;
  auto drawing = std::make_unique<TRysunek>();
  RysPreta->AddPretDrawing(*drawing);
  RysPreta->ShowPret(std::move(drawing));
  CBEkstremalne->setChecked(state_->Ekstremalne);
  CBKomb->setChecked(state_->Komb);
  RysPreta->setEnabled(!state_->Ekstremalne);
  ExA->setEnabled(!state_->Ekstremalne);
  ExB->setEnabled(!state_->Ekstremalne);
  EOdWezlaA->SetValue(d.OdWezlaA * 1000);
  EOdWezlaB->SetValue(d.OdWezlaB * 1000);
  for (const auto& e : realEdits_) {
    // The two offsets were set just above, where times 1000 equals dividing by their scale of
    // 0.001.
    if (e->Edit == EOdWezlaA || e->Edit == EOdWezlaB) continue;
    e->Edit->SetValue(static_cast<const TDanePola&>(d).*(e->Field) / e->Scale);
  }
  bool builtUp = false;
  if (bar.SectionA >= 0 && bar.SectionA < state_->Task->Przekroje.Count())
    builtUp = state_->Task->Przekroje.GetItem(bar.SectionA)->Kind != 0;
  // Cleared in the data too, not only in the field: with the field disabled, an old moment could
  // not be removed by the user but would still be there for the checks.
  if (builtUp) d.Mtor = 0;
  EMtor->setEnabled(!builtUp);
  EMtor->SetValue(d.Mtor);
  std::string positions;
  for (const double p : d.PolozeniaOslab) positions += fk::FormatFloatWidth(9, 2, false, p) + " ";
  EPolozOslab->setText(Q(positions));
  // One heading row, one row per hole and a closing row marked "*": two holes make four rows, with
  // the mark in row 3.
  GridOslab->setRowCount(static_cast<int>(d.Oslabienia.size()) + 2);
  const char* head[] = {"Nr", "h", "b", "y", "z"};
  for (int c = 0; c < 5; ++c) GridOslab->setItem(0, c, new QTableWidgetItem(head[c]));
  for (std::size_t i = 0; i < d.Oslabienia.size(); ++i) {
    const TOtwor& o = d.Oslabienia[i];
    const int r = static_cast<int>(i) + 1;
    GridOslab->setItem(r, 0, new QTableWidgetItem(QString::number(r)));
    const double v[] = {o.H, o.B, o.Y, o.Z};
    for (int c = 0; c < 4; ++c) GridOslab->setItem(r, c + 1, new QTableWidgetItem(Q(fk::FormatFloatWidth(9, 1, false, v[c]))));
  }
  GridOslab->setItem(GridOslab->rowCount() - 1, 0, new QTableWidgetItem("*"));
  const bool given = d.SposobNaDlug != 0;
  // When the length is not given by the user, the computed factor is displayed and the field
  // disabled, which also keeps its handler from storing it.
  Emi->SetValue(given ? d.Mi : state_->BucklingFactor);
  Emi->setEnabled(given);
  Elwo->setEnabled(given);
  CBRodzPolaczA->setCurrentIndex(d.WezelA ? d.WezelA->Kind : 0);
  CBRodzPolaczB->setCurrentIndex(d.WezelB ? d.WezelB->Kind : 0);
  // Done once the state is loaded, as the visible pages depend on the bar's section; it also
  // selects a page again.
  ArrangePages();
  // Must be cleared before the next line, or Recompute would return without doing anything.
  busy_ = false;
  Recompute();
  DrawSection();
  LabelObc->setText(Q("Obciążenia: " + state_->Task->AktywneObcText()));
  // Combinations can be chosen only if their tables were read when the command began.
  CBKomb->setEnabled(state_->Task->Combination != 0);
  StatusPanel0->setText(MassText());
}

void TDialogGL::Recompute() {
  // Returns while fields are being filled or a recompute is running, so a handler triggered
  // meanwhile cannot start a second one inside it.
  if (busy_ || !engine_ || !state_) return;
  busy_ = true;
  try {
    engine_->Recompute();
  } catch (...) {
    // The flag is released before the exception goes on to RunGuarded, which shows it.
    busy_ = false;
    throw;
  }
  busy_ = false;
  ShowStatusPanel1(Q(state_->Status.Panel1));
  StatusBar->setToolTip(Q(state_->Status.Hint));
  ShowForces();
  RefreshTreeColours();
  if (OnRecomputed) OnRecomputed();
}

void TDialogGL::RysPretaZnacznik() {
  if (!state_) return;
  state_->MarkerPosition = RysPreta->Polozenie();
  state_->MarkerSide = RysPreta->Strona();
  DrawSection();
  RysPrzek->update();
  // With extreme values the marker just chooses which section is drawn; otherwise it is the
  // checked point, so the results must follow it.
  if (!CBEkstremalne->isChecked() && !busy_) Recompute();
}

void TDialogGL::DrawSection() {
  if (!state_ || !state_->Task || !state_->Dane || state_->Task->Przekroje.Count() == 0) return;
  const TZadanie& task = *state_->Task;
  const TPret& bar = state_->Bar();
  auto drawing = std::make_unique<TRysunek>();
  // On a bar whose ends differ, both end sections are added first and the section at the marker
  // goes over them.
  if (bar.SectionA != bar.SectionB) {
    TPrzekroj a(*task.Przekroje.GetItem(bar.SectionA));
    TPrzekroj b(*task.Przekroje.GetItem(bar.SectionB));
    a.Draw(*drawing, false, 0);
    b.Draw(*drawing, false, 0);
  }
  TWorkingSection working;
  // Nothing is handed to the control until the end, so returning here leaves the previous picture
  // in place.
  if (!BuildSectionAt(working, task, bar, *state_->Dane, true, state_->MarkerPosition)) return;
  TPrzekroj section(working.Section());
  if (section.Profiles.Count() == 0) return;
  section.Draw(*drawing, true, 0);
  section.AddAxes(*drawing, false);
  section.AddDimensions(*drawing);
  // The holes cut out at a weakening, outlined elsewhere.
  const TDane& d = *state_->Dane;
  // The marker is a fraction of the length while the weakenings are positions along the bar: 0.5
  // on a 4 m bar is compared as 2 m.
  if (!MarkerAtWeakening(state_->MarkerPosition * bar.L, d.PolozeniaOslab) && !d.Oslabienia.empty()) {
    drawing->Add(TPioro::Create(1, fk::clSilver, kPenSolid, kPenModeCopy));
    drawing->Add(TPedzel::Create(fk::clSilver, kBrushClear));
    for (const auto& r : HoleOutlines(d.Oslabienia, d.WOsiachGL != 0, section.Alfa)) drawing->Add(TPoligon::Create(r));
  }
  RysPrzek->SetRysunek(std::move(drawing));
}

void TDialogGL::EditSection() {
  if (!state_ || !state_->Task) return;
  TZadanie& task = *state_->Task;
  TPret& bar = state_->Bar();
  if (bar.SectionA < 0 || bar.SectionA >= task.Przekroje.Count()) return;
  TPrzekroj& section = *task.Przekroje.GetItem(bar.SectionA);
  // A section of kind 0 is edited through its single profile, any other kind as a complete
  // section. In both dialogs the disabled controls keep the user from changing what they govern.
  if (section.Kind == 0) {
    if (section.Profiles.Count() == 0) return;
    TFormProfil form(this);
    form.RadioRodzaj->setEnabled(false);
    form.GroupBox->setEnabled(false);
    form.CBAzurowy->setEnabled(false);
    form.RadioMater->setEnabled(false);
    form.CheckOtwor->setEnabled(false);
    form.SetProfil(*section.Profiles.GetItem(0));
    // Cancelling, or a dialog that hands nothing over, leaves before the task's section is
    // touched.
    if (form.exec() != QDialog::Accepted) return;
    std::unique_ptr<TProfil> picked = form.TakeProfil();
    if (!picked) return;
    // A section of kind 0 that timbdes accepts holds this one profile.
    section.Profiles.Clear();
    section.Profiles.Add(std::move(picked));
  } else {
    TFDefPrzek form(this);
    form.RadioGroup->setEnabled(false);
    form.RadioMater->setEnabled(false);
    form.SetPrzekroj(section);
    if (form.exec() != QDialog::Accepted) return;
    std::unique_ptr<TPrzekroj> edited = form.TakePrzekroj();
    if (!edited) return;
    section = *edited;
  }
  // The name is rebuilt from the new contents before the section is sent out.
  section.Name = section.NameText();
  // The hook reads sections and model anew into the same task, so the references taken above
  // should not be used after it; the code below finds the bar again through state_.
  if (OnSectionsChanged && !OnSectionsChanged()) return;
  StatusPanel0->setText(MassText());
  // The combination tables are read once per command and not again after a section change, so
  // combinations are switched off in the box and in the state, and the extreme-values box is
  // freed.
  CBKomb->setChecked(false);
  CBKomb->setEnabled(false);
  state_->Komb = false;
  CBEkstremalne->setEnabled(true);
  // Pages and controls follow the section, so they are arranged before the recompute, which uses
  // the page list left in the state.
  ArrangePages();
  Recompute();
  DrawSection();
}

void TDialogGL::ScaleToScreen() {
  // pointSize() is -1 for a font sized in pixels; the lower bound of 1 keeps the sizes from being
  // worked out from a negative number.
  const TFormSizes sizes = FormSizesFor(logicalDpiY(), std::max(1, font().pointSize()));
  GridOslab->horizontalHeader()->setDefaultSectionSize(sizes.GridColumn);
  GridOslab->verticalHeader()->setDefaultSectionSize(sizes.GridRow);
  StatusPanel0->setFixedWidth(sizes.StatusPanel0);
  // The joint-kind boxes stand level with the plate-kind boxes.
  CBRodzPolaczA->setFixedHeight(CBRodzPlytkiA->sizeHint().height());
  CBRodzPolaczB->setFixedHeight(CBRodzPlytkiB->sizeHint().height());
  const TPanelLook look = StatusPanelLook(0, StatusPanel0->text().toStdString());
  QPalette p = StatusPanel0->palette();
  p.setColor(QPalette::WindowText, ToQColor(look.Colour));
  StatusPanel0->setPalette(p);
}

void TDialogGL::ShowStatusPanel1(const QString& text) {
  // Colour and weight are derived from the text itself, so each new text has to come through here
  // rather than be set on the label.
  const TPanelLook look = StatusPanelLook(1, text.toStdString());
  QPalette p = StatusPanel1->palette();
  p.setColor(QPalette::WindowText, ToQColor(look.Colour));
  StatusPanel1->setPalette(p);
  QFont f = StatusPanel1->font();
  f.setBold(look.Bold);
  StatusPanel1->setFont(f);
  StatusPanel1->setText(text);
}

void TDialogGL::PlaceFrontForm() {
  if (!FrontForm) return;
  // The size must be settled first, because the place is worked out from the front form's width
  // and height.
  FrontForm->adjustSize();
  QScreen* screen = this->screen();
  // Without a screen a 1920 by 1080 area at the origin is assumed, so a place can still be
  // computed.
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
  const QRect g = frameGeometry();
  const TFormPoint at = FrontFormPlace({g.x(), g.y(), g.width(), g.height()}, FrontForm->width(),
                                       FrontForm->height(), {area.x(), area.y(), area.width(), area.height()});
  FrontForm->move(at.X, at.Y);
  FrontForm->show();
}

bool TDialogGL::JointPageShown() const {
  const int page = PageControl->currentIndex();
  return page == kTabWezelA || page == kTabWezelB;
}

TPolacz0* TDialogGL::JointOf(bool endA) const {
  // Null also when the end has no joint yet, so callers test the result before using it.
  if (!state_ || !state_->Dane) return nullptr;
  return endA ? state_->Dane->WezelA.get() : state_->Dane->WezelB.get();
}

void TDialogGL::MakeNodeDrawing(bool endA) {
  if (!state_ || !state_->Task) return;
  const TPolacz0* joint = JointOf(endA);
  auto drawing = std::make_unique<TRysunek>();
  // -1 tells the drawing that no joined bar is chosen.
  timbdes::MakeNodeDrawing(*drawing, *state_->Task, state_->BarIndex, endA, joint ? joint->JoinedBar : -1);
  RysWezla->SetRysunek(std::move(drawing));
}

void TDialogGL::MakeJointDrawing(bool endA) {
  TPolacz0* joint = JointOf(endA);
  // The view needs the joint's data and the link that keeps its state; if either is absent the
  // control is left alone.
  if (!joint || !joints_ || !state_) return;
  auto drawing = std::make_unique<TRysunek>();
  JointBuildConnectionView(joints_->ContextFor(*state_), *joint, joints_->StateOf(*joint), *drawing);
  RysPolacz->SetRysunek(std::move(drawing));
}

void TDialogGL::PickJoinedBarAt(const TModelPoint& click) {
  const bool endA = PageControl->currentIndex() == kTabWezelA;
  TPolacz0* joint = JointOf(endA);
  if (!joint || !joints_ || !state_) return;
  const int picked = PickJoinedBar(*state_->Task, state_->BarIndex, endA, click);
  // A negative result means the click hit no bar that can be joined, and the previous choice
  // stands.
  if (picked < 0) return;
  joint->JoinedBar = picked;
  TJointState& geometry = joints_->StateOf(*joint);
  // The contours belong to the bar joined before. Both the points and the built flags are reset
  // ahead of the new binding, otherwise the old outline would count as ready.
  geometry.Contour.clear();
  geometry.JoinedContour.clear();
  geometry.ContourBuilt = geometry.JoinedContourBuilt = false;
  joints_->BindToBar(*state_, *joint);
  if (auto* dowel = dynamic_cast<TPolaczTrzpien*>(joint)) {
    // A built-up member on either side is joined in double shear.
    const auto builtUp = [this](int section) {
      const TZadanie& task = *state_->Task;
      // An index outside the list counts as not built up, so a missing section does not turn on
      // double shear.
      return section >= 0 && section < task.Przekroje.Count() && task.Przekroje.GetItem(section)->Kind != 0;
    };
    // Kind 0 on both sides gives 0; kind 16 on either side gives 1. It is set before the recompute
    // so that the checks use the new value.
    dowel->DoubleShear = builtUp(geometry.Section) || builtUp(geometry.JoinedSection) ? 1 : 0;
  }
  // Comes before the two drawings, so they are made from the joint's state after the new
  // computation.
  Recompute();
  MakeNodeDrawing(endA);
  MakeJointDrawing(endA);
}

}  // namespace timbdes

#include "timbdes/dialog/ui/dialog_gl.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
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
#include <QTimer>
#include <QTreeWidget>
#include <exception>
#include <optional>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "platform/qt/qt_text.h"
#include "timbdes/checks/check_engine.h"
#include "timbdes/checks/design_state.h"
#include "timbdes/checks/end_offsets.h"
#include "designmodule/front/diagrams.h"
#include "timbdes/dialog/form_handlers.h"
#include "designmodule/front/form_rules.h"
#include "timbdes/dialog/node_drawing.h"
#include "timbdes/dialog/front_rules.h"
#include "timbdes/dialog/results_display.h"
#include "designmodule/kernel/ui/label_relacji.h"
#include "framecalc/sections/material_list.h"
#include "timbdes/checks/joints/dowel_joint.h"
#include "timbdes/checks/joints/notch_joint.h"
#include "timbdes/checks/joints/plate_joint.h"
#include "timbdes/dialog/joint_panels.h"
#include "framecalc/kernel/ui/symb_label.h"
#include "timbdes/checks/joints/joint_kinds.h"
#include "timbdes/link/joints/joint_link.h"
#include "designmodule/kernel/ui/pret_control.h"
#include "designmodule/kernel/ui/profile_form.h"
#include "designkernel/ui/reg_storage.h"
#include "designmodule/kernel/ui/rysunek_control.h"
#include "designmodule/kernel/ui/section_form.h"
#include "designmodule/kernel/ui/radio_group.h"
#include "designmodule/ui/design_edit.h"
#include "designmodule/ui/design_form_parts.h"
#include "timbdes/dialog/ui/joint_drawing_form.h"
#include "timbdes/report/deflection_chapter.h"
#include "timbdes/report/general_chapter.h"
#include "timbdes/report/solid_chapter.h"
#include "designmodule/report/report_assembly.h"
#include "timbdes/report/timber_report.h"
#include "timbdes/checks/joints/joint_report.h"
#include "timbdes/report/joint_chapters.h"
#include "timbdes/report/built_up_chapter.h"
#include "designshell/ui/printview_binding.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/results/report_pictures.h"
#include <QGuiApplication>

namespace timbdes {

using designmodule::AddBarDiagrams;
using designmodule::AddDeflectedShape;
using designmodule::AddSpacerLayout;
using designmodule::BarDiagramCaption;
using designmodule::FinishReport;
using designmodule::FormSizesFor;
using designmodule::FrontFormPlace;
using designmodule::FunUgiecie;
using designmodule::IntervalBorders;
using designmodule::LoadReportTemplate;
using designmodule::RenderReportText;
using designmodule::RtfPictureContext;
using designmodule::ShowBarIn;
using designmodule::ShowStatusPanel1Text;
using designmodule::StatusPanelLook;
using designmodule::TDesignFloatEdit;
using designmodule::TDesignIntEdit;
using designmodule::TFDefPrzek;
using designmodule::TFormPoint;
using designmodule::TFormProfil;
using designmodule::TFormSizes;
using designmodule::TLabelRelacji;
using designmodule::TModelPoint;
using designmodule::TPanelLook;
using designmodule::TPedzel;
using designmodule::TPioro;
using designmodule::TPoligon;
using designmodule::TPret;
using designmodule::TPretControl;
using designmodule::TProfil;
using designmodule::TPrzekroj;
using designmodule::TRysunek;
using designmodule::TRysunekControl;
using designmodule::TSpacerLayout;
using designmodule::TZadanie;
using designmodule::kBrushClear;
using designmodule::kPenModeCopy;
using designmodule::kPenSolid;
using designmodule::kStatusPanel0Designed;

namespace fk = framecalc::kernel;

namespace {

QColor ToQColor(fk::TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QString Q(const std::string& s) { return platform::ToQString(s); }

QLabel* Caption(const char* text, QWidget* parent) { return new QLabel(QString::fromUtf8(text), parent); }

}  // namespace

// A real edit of the design data: its field, scale and follow-ups.
// An edit of a real of the design data or of a joint: where its value
// lives (none when the joint of its end is of another kind), its scale,
// the follow-ups and its end (1 A, 0 B, -1 none).
struct TDialogGL::RealEdit {
  TDesignFloatEdit* Edit = nullptr;
  std::function<double*()> Field;
  double Scale = 1;
  int Follow = 0;
  int End = -1;
};

struct TDialogGL::IntEdit {
  TDesignIntEdit* Edit = nullptr;
  std::function<std::int32_t*()> Field;
  int Follow = 0;
  int End = -1;
};

struct TDialogGL::CheckEntry {
  QCheckBox* Box = nullptr;
  std::function<std::uint8_t*()> Field;
};

TDialogGL::TDialogGL(QWidget* owner, platform::SettingsStore* store) : TFormKVF(owner) {
  setObjectName("DialogGL");
  setWindowTitle(QString::fromUtf8("Drewno PN-B-03150:2000"));
  BuildLayout();
  BuildMenus();
  ScaleToScreen();
  // The designed size, until a stored placement says otherwise.
  resize(1000, 720);
  RegStorage = new designkernel::TRegStorage(this, store);
  RegStorage->SetProps({"Left", "Top", "Height", "Width", "PanelRysPolacz.Width", "PanelRysPr.Width",
                        "RysPrzek.Height", "ScrollBoxG.Height"});
  arrangement_ = timbdes::ArrangePages(0, 'B');
  ArrangePages();
  SelectTreeIndex(0);
  placementRestored_ = RegStorage->LoadProps();
}

TDialogGL::~TDialogGL() = default;

void TDialogGL::SavePlacement() { RegStorage->SaveProps(); }

void TDialogGL::Bind(TDesignState* state, TCheckEngine* engine) {
  state_ = state;
  engine_ = engine;
}

void TDialogGL::BuildLayout() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(2);
  BuildDrawingPanels();
  BuildControlPanel();
  BuildPages();
  outer->addWidget(SplitterV, 1);
  SplitterV->setSizes({420, 580});
  BuildBottomRow(*outer);
  BuildStatusBar(*outer);
  ConnectLayout();
}

void TDialogGL::BuildDrawingPanels() {
  SplitterV = new QSplitter(Qt::Horizontal, this);
  SplitterV->setObjectName("SplitterV");
  PanelRysunkow = new QWidget(SplitterV);
  PanelRysunkow->setObjectName("PanelRysunkow");
  auto* drawings = new QHBoxLayout(PanelRysunkow);
  drawings->setContentsMargins(0, 0, 0, 0);

  SplitterH = new QSplitter(Qt::Vertical, PanelRysunkow);
  SplitterH->setObjectName("SplitterH");
  PanelRysPr = SplitterH;
  PanelRysPr->setObjectName("PanelRysPr");
  RysPrzek = new TRysunekControl(SplitterH);
  RysPrzek->setObjectName("RysPrzek");
  auto* barPanel = new QWidget(SplitterH);
  auto* barLayout = new QVBoxLayout(barPanel);
  barLayout->setContentsMargins(0, 0, 0, 0);
  barLayout->setSpacing(0);
  LabelWykresy = new QLabel(barPanel);
  LabelWykresy->setObjectName("LabelWykresy");
  barLayout->addWidget(LabelWykresy);
  RysPreta = new TPretControl(barPanel);
  RysPreta->setObjectName("RysPreta");
  RysPreta->setMinimumHeight(80);
  barLayout->addWidget(RysPreta, 1);
  SplitterH->setStretchFactor(0, 3);
  SplitterH->setStretchFactor(1, 1);
  drawings->addWidget(SplitterH);

  SplitterHP = new QSplitter(Qt::Vertical, PanelRysunkow);
  SplitterHP->setObjectName("SplitterHP");
  PanelRysPolacz = SplitterHP;
  PanelRysPolacz->setObjectName("PanelRysPolacz");
  RysPolacz = new TRysunekControl(SplitterHP);
  RysPolacz->setObjectName("RysPolacz");
  RysPolacz->installEventFilter(this);
  RysWezla = new TRysunekControl(SplitterHP);
  RysWezla->setObjectName("RysWezla");
  drawings->addWidget(SplitterHP);
  PanelRysPolacz->hide();
}

void TDialogGL::BuildControlPanel() {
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
}

void TDialogGL::BuildBottomRow(QVBoxLayout& outer) {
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
  // The marker's distances as the measure line writes them: fixed, two
  // decimals, precision 10.
  for (fk::TFloatEdit* edit : {ExA, ExB}) {
    edit->SetLPrecision(10);
    edit->SetLDigits(2);
  }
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
  outer.addLayout(bottom);
  RysPreta->SetEditA(ExA);
  RysPreta->SetEditB(ExB);
  RysPreta->SetButtonXs(BXs);
}

void TDialogGL::BuildStatusBar(QVBoxLayout& outer) {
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
  outer.addWidget(StatusBar);
}

void TDialogGL::ConnectLayout() {
  connect(Zamknij, &QPushButton::clicked, this, [this] { done(2); });
  connect(Podglad, &QPushButton::clicked, this, [this] { RunGuarded("PodgladClick", [this] { PodgladClick(); }); });
  connect(TreeView, &QTreeWidget::itemSelectionChanged, this, [this] {
    RunGuarded("TreeViewChange", [this] { TreeViewChange(); });
  });
  connect(CBEkstremalne, &QCheckBox::clicked, this, [this](bool on) {
    RunGuarded("CBEkstremalne", [this, on] {
      if (!state_) return;
      state_->Ekstremalne = on;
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
      if (on) {
        CBEkstremalne->setChecked(true);
        state_->Ekstremalne = true;
      }
      CBEkstremalne->setEnabled(!on);
      if (on) {
        RysUgiecia->SetRysunek(nullptr);
      } else {
        DrawDeflectedShape();
      }
      Recompute();
      LabelObc->setText(Q("Obciążenia: " + state_->Task->AktywneObcText()));
      // The marker means nothing while the extremes are shown.
      const bool marker = !CBEkstremalne->isChecked();
      RysPreta->setEnabled(marker);
      ExA->setEnabled(marker);
      ExB->setEnabled(marker);
    });
  });
  RysPreta->OnZnacznik = [this](TPretControl&) { RunGuarded("RysPretaZnacznik", [this] { RysPretaZnacznik(); }); };
  RysPrzek->OnMouseDown = nullptr;
  RysPrzek->OnPaint = [this](TRysunekControl& c) {
    // The bar's start section by its number and name, in grey at the top left.
    if (!state_ || !state_->Task) return;
    const TPret& bar = state_->Bar();
    if (bar.SectionA < 0 || bar.SectionA >= state_->Task->Przekroje.Count()) return;
    designmodule::DrawCornerCaption(
        c, std::to_string(bar.SectionA + 1) + " " + state_->Task->Przekroje.GetItem(bar.SectionA)->Name);
  };
  RysWezla->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
    if (button != Qt::LeftButton || !JointPageShown()) return;
    RunGuarded("RysWezlaMouseDown", [this, pos] {
      PickJoinedBarAt(RysWezla->GetRysCanvas().ScreenToWorld(platform::Point{pos.x(), pos.y()}));
    });
  };
  connect(SplitterH, &QSplitter::splitterMoved, this, [this] {
    setMinimumHeight(RysPrzek->geometry().bottom() + SplitterH->handleWidth() + RysPreta->minimumHeight() + 150);
  });
  connect(SplitterV, &QSplitter::splitterMoved, this, [this] {
    setMinimumWidth(RysPrzek->geometry().right() + SplitterV->handleWidth() + 300);
  });
}

namespace {

QFormLayout* Rows(QWidget* w) { return qobject_cast<QFormLayout*>(w->layout()); }

QGroupBox* Group(QWidget* page, const QString& name, const char* title) {
  auto* box = new QGroupBox(QString::fromUtf8(title), page);
  box->setObjectName(name);
  box->setLayout(new QFormLayout);
  Rows(page)->addRow(box);
  return box;
}

}  // namespace

TDesignFloatEdit* TDialogGL::AddEdit(QWidget* parent, const QString& name, const char* label, double min, double max,
                                     std::function<double*()> field, double scale, int follow, int end) {
  auto* edit = new TDesignFloatEdit(parent);
  edit->setObjectName(name);
  edit->SetMinValue(min);
  edit->SetMaxValue(max);
  if (label) Rows(parent)->addRow(QString::fromUtf8(label), edit);
  auto entry = std::make_unique<RealEdit>();
  entry->Edit = edit;
  entry->Field = std::move(field);
  entry->Scale = scale;
  entry->Follow = follow;
  entry->End = end;
  RealEdit* e = entry.get();
  realEdits_.push_back(std::move(entry));
  connect(edit, &fk::NumericEdit::Exited, this, [this, e] {
    RunGuarded(e->Edit->objectName().toUtf8().constData(), [this, e] {
      if (!state_ || !state_->Dane || !e->Edit->isEnabled() || busy_) return;
      double* stored = e->Field();
      if (!stored) return;
      const double v = e->Edit->Value() * e->Scale;
      if (!ValueChanged(*stored, v)) return;
      *stored = v;
      FollowUp(e->Follow, e->End);
    });
  });
  return edit;
}

TDesignIntEdit* TDialogGL::AddIntEdit(QWidget* parent, const QString& name, const char* label, int min,
                                      std::function<std::int32_t*()> field, int follow, int end) {
  auto* edit = new TDesignIntEdit(parent);
  edit->setObjectName(name);
  edit->SetMinValue(min);
  edit->SetMaxValue(1000000);
  Rows(parent)->addRow(QString::fromUtf8(label), edit);
  auto entry = std::make_unique<IntEdit>();
  entry->Edit = edit;
  entry->Field = std::move(field);
  entry->Follow = follow;
  entry->End = end;
  IntEdit* e = entry.get();
  intEdits_.push_back(std::move(entry));
  connect(edit, &fk::NumericEdit::Exited, this, [this, e] {
    RunGuarded(e->Edit->objectName().toUtf8().constData(), [this, e] {
      if (!state_ || !state_->Dane || !e->Edit->isEnabled() || busy_) return;
      std::int32_t* stored = e->Field();
      if (!stored || *stored == e->Edit->Value()) return;
      *stored = e->Edit->Value();
      FollowUp(e->Follow, e->End);
    });
  });
  return edit;
}

QCheckBox* TDialogGL::AddCheck(QWidget* parent, const QString& name, const char* text,
                               std::function<std::uint8_t*()> field, int follow, int end,
                               std::function<void(bool)> extra) {
  auto* box = new QCheckBox(QString::fromUtf8(text), parent);
  box->setObjectName(name);
  Rows(parent)->addRow(box);
  auto entry = std::make_unique<CheckEntry>();
  entry->Box = box;
  entry->Field = std::move(field);
  CheckEntry* e = entry.get();
  checks_.push_back(std::move(entry));
  // `clicked` comes from the user only: a box set while the form is filled
  // does not act.
  connect(box, &QCheckBox::clicked, this, [this, e, follow, end, extra](bool on) {
    RunGuarded(e->Box->objectName().toUtf8().constData(), [this, e, follow, end, extra, on] {
      if (!state_ || !state_->Dane) return;
      if (std::uint8_t* stored = e->Field()) *stored = on ? 1 : 0;
      if (extra) extra(on);
      FollowUp(follow, end);
    });
  });
  return box;
}

std::vector<QRadioButton*> TDialogGL::AddRadios(QGroupBox* box, const std::vector<const char*>& names,
                                                const std::vector<const char*>& texts,
                                                const std::function<void(int)>& clicked) {
  std::vector<QRadioButton*> buttons;
  auto* row = new QWidget(box);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(texts[i]), row);
    if (i < names.size()) b->setObjectName(names[i]);
    layout->addWidget(b);
    buttons.push_back(b);
    const int index = static_cast<int>(i);
    connect(b, &QRadioButton::clicked, this, [this, clicked, index, b] {
      RunGuarded(b->objectName().toUtf8().constData(), [this, clicked, index] {
        if (!state_ || !state_->Dane || busy_) return;
        clicked(index);
      });
    });
  }
  layout->addStretch(1);
  Rows(box)->addRow(row);
  return buttons;
}

void TDialogGL::FollowUp(int follow, int end) {
  if (follow & kFollowSection) DrawSection();
  if (follow & kFollowRepaint) RysPrzek->update();
  Recompute();
  if ((follow & kFollowJoint) && end >= 0) MakeJointDrawing(end == 1);
}

TPolaczTrzpien* TDialogGL::DowelOf(bool endA) const { return dynamic_cast<TPolaczTrzpien*>(JointOf(endA)); }
TPolaczWrab* TDialogGL::NotchOf(bool endA) const { return dynamic_cast<TPolaczWrab*>(JointOf(endA)); }
TPolaczPlytkiKol* TDialogGL::PlatesOf(bool endA) const { return dynamic_cast<TPolaczPlytkiKol*>(JointOf(endA)); }

void TDialogGL::BuildPages() {
  for (int p = 0; p < kPageCount; ++p) {
    auto* page = new QWidget;
    page->setObjectName(kPageNodes[static_cast<std::size_t>(p)].Name);
    page->setLayout(new QFormLayout);
    Pages[static_cast<std::size_t>(p)] = page;
    PageControl->addWidget(page);
  }
  BuildSectionPage();
  BuildLoadPage();
  BuildWeakeningPage();
  BuildNotchPage();
  BuildBucklingPage();
  BuildClassPage();
  BuildSpacedPage();
  BuildServiceabilityPage();
  BuildJointPages();
  BuildResultLabels();

  BuildOffsetEdits();
}

std::function<double*()> TDialogGL::DaneField(double TDanePola::*f) {
  return [this, f]() -> double* { return state_ && state_->Dane ? &(state_->Dane->*f) : nullptr; };
}

std::function<std::uint8_t*()> TDialogGL::DaneFlag(std::uint8_t TDanePola::*f) {
  return [this, f]() -> std::uint8_t* { return state_ && state_->Dane ? &(state_->Dane->*f) : nullptr; };
}

std::function<std::int32_t*()> TDialogGL::DaneInt(std::int32_t TDanePola::*f) {
  return [this, f]() -> std::int32_t* { return state_ && state_->Dane ? &(state_->Dane->*f) : nullptr; };
}

std::function<void(int)> TDialogGL::FastenerKindClicked(std::uint8_t TDanePola::*f, TDesignFloatEdit** length, QLabel** l1,
                                                        QLabel** l2) {
  return [this, f, length, l1, l2](int index) {
    state_->Dane->*f = static_cast<std::uint8_t>(index);
    ShowFastenerLength(*length, *l1, *l2, index != 2);
    Recompute();
  };
}

void TDialogGL::BuildSectionPage() {
  constexpr double kBig = 1e300;
  // The section: its values and the connectors of a built-up section.
  QWidget* cechy = Pages[kTabCechyPrzek];
  LabelWymiary = new QLabel(cechy);
  LabelWymiary->setObjectName("LabelWymiary");
  LabelCharakterystka = new QLabel(cechy);
  LabelCharakterystka->setObjectName("LabelCharakterystka");
  LabelNazwaMater = new QLabel(cechy);
  LabelNazwaMater->setObjectName("LabelNazwaMater");
  Rows(cechy)->addRow(QString::fromUtf8("Wymiary:"), LabelWymiary);
  Rows(cechy)->addRow(QString::fromUtf8("Charakterystyka:"), LabelCharakterystka);
  Rows(cechy)->addRow(QString::fromUtf8("Materiał:"), LabelNazwaMater);
  resultLabels_["LabelWymiary"] = LabelWymiary;
  resultLabels_["LabelCharakterystka"] = LabelCharakterystka;
  resultLabels_["LabelNazwaMater"] = LabelNazwaMater;
  GroupBoxLacznikiZloz = Group(cechy, "GroupBoxLacznikiZloz", "Łączniki");
  const auto radiosZloz = AddRadios(GroupBoxLacznikiZloz, {"RBGwozdzie", "RBWkrety", "RBSruby"},
                                    {"Gwoździe", "Wkręty", "Śruby"},
                                    FastenerKindClicked(&TDanePola::RodzLacz, &EL_lacz, &LabelL_lacz1, &LabelL_lacz2));
  RBGwozdzie = radiosZloz[0];
  RBWkrety = radiosZloz[1];
  RBSruby = radiosZloz[2];
  Ed_lacz = AddEdit(GroupBoxLacznikiZloz, "Ed_lacz", "d [mm]:", 0, 50, DaneField(&TDanePola::D_lacz), 1, 0);
  AddEdit(GroupBoxLacznikiZloz, "Ea_lacz", "a [mm]:", 0, 1000, DaneField(&TDanePola::A_lacz), 1, 0);
  EL_lacz = AddEdit(GroupBoxLacznikiZloz, "EL_lacz", nullptr, 0, 1000, DaneField(&TDanePola::L_lacz), 1, 0);
  LabelL_lacz1 = new QLabel(QString::fromUtf8("L [mm]:"), GroupBoxLacznikiZloz);
  LabelL_lacz1->setObjectName("LabelL_lacz1");
  LabelL_lacz2 = new QLabel(QString::fromUtf8("długość łącznika"), GroupBoxLacznikiZloz);
  LabelL_lacz2->setObjectName("LabelL_lacz2");
  Rows(GroupBoxLacznikiZloz)->addRow(LabelL_lacz1, EL_lacz);
  Rows(GroupBoxLacznikiZloz)->addRow(LabelL_lacz2);
  LabelT1 = new QLabel(QString::fromUtf8("Grubość przewiązek"), cechy);
  LabelT1->setObjectName("LabelT1");
  LabelT2 = new QLabel(QString::fromUtf8("[mm]:"), cechy);
  LabelT2->setObjectName("LabelT2");
  Rows(cechy)->addRow(LabelT1, LabelT2);
  Et_przew = AddEdit(cechy, "Et_przew", "t:", 10, kBig, DaneField(&TDanePola::T_przew), 1, 0);
}

void TDialogGL::BuildLoadPage() {
  constexpr double kBig = 1e300;
  // Perpendicular loads.
  QWidget* sily = Pages[kTabSilyPrzek];
  EMa = AddEdit(sily, "EMa", "Ma [kNm]:", -kBig, kBig, DaneField(&TDanePola::Ma), 1, 0);
  EMb = AddEdit(sily, "EMb", "Mb [kNm]:", -kBig, kBig, DaneField(&TDanePola::Mb), 1, 0);
  Eq = AddEdit(sily, "Eq", "q [kN/m]:", -kBig, kBig, DaneField(&TDanePola::Q), 1, 0);
  Egammaf = AddEdit(sily, "Egammaf", "γf:", 0, kBig, DaneField(&TDanePola::GammaF), 1, 0);
  EMtor = AddEdit(sily, "EMtor", "Mtor [kNm]:", 0, kBig, DaneField(&TDanePola::Mtor), 1, 0);
}

void TDialogGL::BuildWeakeningPage() {
  // Weakenings by holes.
  QWidget* oslab = Pages[kTabOslabienia];
  EPolozOslab = new QLineEdit(oslab);
  EPolozOslab->setObjectName("EPolozOslab");
  Rows(oslab)->addRow(QString::fromUtf8("Położenia [m]:"), EPolozOslab);
  connect(EPolozOslab, &QLineEdit::editingFinished, this, [this] {
    RunGuarded("EPolozOslab", [this] { PositionsEntered(); });
  });
  GridOslab = new QTableWidget(2, 5, oslab);
  GridOslab->setObjectName("GridOslab");
  GridOslab->horizontalHeader()->hide();
  GridOslab->verticalHeader()->hide();
  GridOslab->setMinimumHeight(140);
  GridOslab->installEventFilter(this);
  Rows(oslab)->addRow(GridOslab);
  connect(GridOslab, &QTableWidget::cellChanged, this, [this](int row, int column) {
    if (gridFilling_) return;
    RunGuarded("GridOslab", [this, row, column] { GridOslabSetEditText(row, column); });
  });
  CBWosiachGL = AddCheck(oslab, "CBWosiachGL", "W osiach głównych", DaneFlag(&TDanePola::WOsiachGL), kFollowRepaint, -1);
}

void TDialogGL::BuildNotchPage() {
  constexpr double kBig = 1e300;
  // Notches at the supports.
  QWidget* podc = Pages[kTabPodciecia];
  for (const bool a : {true, false}) {
    QGroupBox* g = Group(podc, a ? "GroupBoxPodciecieA" : "GroupBoxPodciecieB", a ? "Węzeł A" : "Węzeł B");
    QCheckBox*& box = a ? CBPodciecieA : CBPodciecieB;
    box = AddCheck(g, a ? "CBPodciecieA" : "CBPodciecieB", "Podcięcie", DaneFlag(a ? &TDanePola::PodciecieA : &TDanePola::PodciecieB),
                   kFollowSection, -1, [this, a](bool) { EnableNotch(a); });
    TDesignFloatEdit*& he = a ? EheA : EheB;
    he = AddEdit(g, a ? "EheA" : "EheB", "he [mm]:", 10, kBig, DaneField(a ? &TDanePola::HeA : &TDanePola::HeB), 1,
                 kFollowSection);
    (a ? EpodXA : EpodXB) = AddEdit(g, a ? "EpodXA" : "EpodXB", "x [mm]:", 0, kBig,
                                    DaneField(a ? &TDanePola::PodXA : &TDanePola::PodXB), 1, kFollowSection);
    (a ? EiA : EiB) = AddEdit(g, a ? "EiA" : "EiB", "i [mm]:", 10, kBig, DaneField(a ? &TDanePola::IA : &TDanePola::IB), 1,
                              kFollowSection);
    auto* rg = new QGroupBox(QString::fromUtf8("Krawędź"), g);
    rg->setObjectName(a ? "RGpodciecieA" : "RGpodciecieB");
    rg->setLayout(new QFormLayout);
    Rows(g)->addRow(rg);
    (a ? RGpodciecieA : RGpodciecieB) = rg;
    const auto edges = AddRadios(rg, {}, {"górna", "dolna"}, [this, a](int index) {
      (a ? state_->Dane->KrawedzA : state_->Dane->KrawedzB) = static_cast<std::uint8_t>(index);
      FollowUp(kFollowSection, -1);
    });
    (a ? RGpodciecieAItems : RGpodciecieBItems) = edges;
  }
}

void TDialogGL::BuildBucklingPage() {
  constexpr double kBig = 1e300;
  // Buckling lengths.
  QWidget* dl = Pages[kTabDlugosciW];
  RGSposobNaDlug = new QGroupBox(QString::fromUtf8("Długość wyboczeniowa"), dl);
  RGSposobNaDlug->setObjectName("RGSposobNaDlug");
  RGSposobNaDlug->setLayout(new QFormLayout);
  Rows(dl)->addRow(RGSposobNaDlug);
  RGSposobNaDlugItems = AddRadios(RGSposobNaDlug, {}, {"wg mechaniki", "zadana"}, [this](int index) {
    const TBucklingBoxes boxes = SetBucklingMethod(*state_->Dane, index, state_->Bar().L, state_->BucklingFactor);
    Emi->SetValue(boxes.Mi);
    Elwo->SetValue(boxes.Lwo);
    Emi->setEnabled(boxes.Enabled);
    Elwo->setEnabled(boxes.Enabled);
    Recompute();
  });
  Emi = AddEdit(dl, "Emi", "μ:", 0.5, kBig, DaneField(&TDanePola::Mi), 1, 0);
  Elwo = AddEdit(dl, "Elwo", "lo [m]:", 0.1, kBig, DaneField(&TDanePola::Lwo), 1, 0);
  LabelLw = new QLabel(dl);
  LabelLw->setObjectName("LabelLw");
  Rows(dl)->addRow(QString::fromUtf8("lc = μ·lo [m]:"), LabelLw);
  Emi_ = AddEdit(dl, "Emi_", "μ':", 0.5, kBig, DaneField(&TDanePola::Mi_), 1, 0);
  Elwo_ = AddEdit(dl, "Elwo_", "lo' [m]:", 0.1, kBig, DaneField(&TDanePola::Lwo_), 1, 0);
  LabelLw_ = new QLabel(dl);
  LabelLw_->setObjectName("LabelLw_");
  Rows(dl)->addRow(QString::fromUtf8("lc' = μ'·lo' [m]:"), LabelLw_);
  resultLabels_["LabelLw"] = LabelLw;
  resultLabels_["LabelLw_"] = LabelLw_;
  ELom = AddEdit(dl, "ELom", "ld [m]:", 0.1, kBig, DaneField(&TDanePola::Lw), 1, 0);
  ComboZwichrz = new QComboBox(dl);
  ComboZwichrz->setObjectName("ComboZwichrz");
  ComboZwichrz->addItems({QString::fromUtf8("Przypadek 1"), QString::fromUtf8("Przypadek 2"),
                          QString::fromUtf8("Przypadek 3"), QString::fromUtf8("Przypadek 4"),
                          QString::fromUtf8("Przypadek 5"), QString::fromUtf8("Zabezpieczony przed zwichrzeniem")});
  Rows(dl)->addRow(QString::fromUtf8("Zwichrzenie:"), ComboZwichrz);
  connect(ComboZwichrz, &QComboBox::currentIndexChanged, this, [this](int index) {
    ComboZwichrz->setToolTip(ComboZwichrz->itemText(index));
    if (!state_ || !state_->Dane || busy_) return;
    RunGuarded("ComboZwichrz", [this, index] {
      state_->Dane->ZwichrzPrzypadek = index;
      Recompute();
    });
  });
  RadioZwichrz = new QGroupBox(QString::fromUtf8("Obciążenie przyłożone"), dl);
  RadioZwichrz->setObjectName("RadioZwichrz");
  RadioZwichrz->setLayout(new QFormLayout);
  Rows(dl)->addRow(RadioZwichrz);
  RadioZwichrzItems = AddRadios(RadioZwichrz, {}, {"góra", "środek", "dół"}, [this](int index) {
    state_->Dane->ZwichrzMiejsce = static_cast<std::uint8_t>(index);
    Recompute();
  });
}

void TDialogGL::BuildClassPage() {
  // The classes of the ultimate limit state.
  QWidget* sgn = Pages[kTabSGN];
  const std::vector<const char*> durations = {"Stałe", "Długotrwałe", "Średniotrwałe", "Krótkotrwałe", "Chwilowe"};
  GBKlasaTrwania = Group(sgn, "GBKlasaTrwania", "Klasa trwania obciążenia");
  KlasaTrwaniaItems = AddRadios(GBKlasaTrwania, {"RBStale", "RBDlugotrwale", "RBSredniotrwale", "RBKrotkotrwale", "RBChwilowe"},
                                durations, [this](int index) {
                                  if (KlasaTrwaniaItems[static_cast<std::size_t>(index)]->isChecked())
                                    state_->Dane->KlasaTrwania = static_cast<std::uint8_t>(index);
                                  Recompute();
                                });
  GBKlasaTrwaniaZm = Group(sgn, "GBKlasaTrwaniaZm", "Klasa trwania obciążeń zmiennych");
  KlasaTrwaniaZmItems = AddRadios(GBKlasaTrwaniaZm,
                                  {"RBStaleZm", "RBDlugotrwaleZm", "RBSredniotrwaleZm", "RBKrotkotrwaleZm", "RBChwiloweZm"},
                                  durations, [this](int index) {
                                    if (KlasaTrwaniaZmItems[static_cast<std::size_t>(index)]->isChecked())
                                      state_->Dane->KlasaTrwaniaZm = static_cast<std::uint8_t>(index);
                                    Recompute();
                                  });
  GBKlasaUzytkowania = Group(sgn, "GBKlasaUzytkowania", "Klasa użytkowania");
  KlasaUzytkowaniaItems = AddRadios(GBKlasaUzytkowania, {"RB1", "RB2", "RB3"}, {"1", "2", "3"}, [this](int index) {
    if (KlasaUzytkowaniaItems[static_cast<std::size_t>(index)]->isChecked())
      state_->Dane->KlasaUzytkowania = static_cast<std::uint8_t>(index + 1);
    Recompute();
  });
}

void TDialogGL::BuildSpacedPage() {
  constexpr double kBig = 1e300;
  // Packs and gussets of a spaced member.
  QWidget* przew = Pages[kTabPrzewiazki];
  QGroupBox* packs = Group(przew, "GroupBoxLacznikiP", "Łączniki przewiązek");
  const auto radiosP = AddRadios(packs, {"RBgwozdzieP", "RBWkretyP", "RBSrubyP"}, {"Gwoździe", "Wkręty", "Śruby"},
                                 FastenerKindClicked(&TDanePola::RodzLaczP, &EL_laczP, &LabelL_lacz1p, &LabelL_lacz2p));
  RBgwozdzieP = radiosP[0];
  RBWkretyP = radiosP[1];
  RBSrubyP = radiosP[2];
  Ed_laczP = AddEdit(packs, "Ed_laczP", "d [mm]:", 1, 50, DaneField(&TDanePola::D_laczP), 1, 0);
  EL_laczP = AddEdit(packs, "EL_laczP", nullptr, 10, 1000, DaneField(&TDanePola::L_laczP), 1, 0);
  LabelL_lacz1p = new QLabel(QString::fromUtf8("L [mm]:"), packs);
  LabelL_lacz1p->setObjectName("LabelL_lacz1p");
  LabelL_lacz2p = new QLabel(QString::fromUtf8("długość łącznika"), packs);
  LabelL_lacz2p->setObjectName("LabelL_lacz2p");
  Rows(packs)->addRow(LabelL_lacz1p, EL_laczP);
  Rows(packs)->addRow(LabelL_lacz2p);
  Em_laczP = AddIntEdit(packs, "Em_laczP", "m:", 1, DaneInt(&TDanePola::M_laczP), 0);
  En_laczP = AddIntEdit(packs, "En_laczP", "n:", 1, DaneInt(&TDanePola::N_laczP), 0);
  El2 = AddEdit(przew, "El2", "Szerokość przewiązek [mm]:", 5, kBig, DaneField(&TDanePola::Bprzew), 1, 0);
  RysPrzew = new TRysunekControl(przew);
  RysPrzew->setObjectName("RysPrzew");
  RysPrzew->setMinimumHeight(160);
  Rows(przew)->addRow(RysPrzew);
}

void TDialogGL::BuildServiceabilityPage() {
  constexpr double kBig = 1e300;
  // The serviceability limit state.
  QWidget* sgu = Pages[kTabSGU];
  CBSGU = new QComboBox(sgu);
  CBSGU->setObjectName("CBSGU");
  CBSGU->addItems({"Dowolne", "L/150", "L/200", "L/250", "L/300", "L/400", "L/600"});
  Rows(sgu)->addRow(QString::fromUtf8("Ugięcie graniczne:"), CBSGU);
  connect(CBSGU, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!state_ || !state_->Dane || busy_) return;
    RunGuarded("CBSGU", [this, index] {
      state_->Dane->GranicaSGU = index;
      Recompute();
    });
  });
  ELsgu = AddEdit(sgu, "ELsgu", "l [m]:", 0, kBig, DaneField(&TDanePola::Lsgu), 1, 0);
  CheckBoxSGU = AddCheck(sgu, "CheckBoxSGU", "liczone od cięciwy pręta", DaneFlag(&TDanePola::SGUOdCieciwy), 0, -1);
  CheckBoxRemont = AddCheck(sgu, "CheckBoxRemont", "Obiekt remontowany", DaneFlag(&TDanePola::Remont), 0, -1);
  RysUgiecia = new TRysunekControl(sgu);
  RysUgiecia->setObjectName("RysUgiecia");
  RysUgiecia->setMinimumHeight(160);
  Rows(sgu)->addRow(RysUgiecia);
}

void TDialogGL::BuildOffsetEdits() {
  // Offsets and batten spacing live above the tree.
  const auto above = [this](TDesignFloatEdit* edit, double TDanePola::*f, double TDanePola::*other = nullptr) {
    edit->SetMinValue(0);
    edit->SetMaxValue(1e300);
    auto entry = std::make_unique<RealEdit>();
    entry->Edit = edit;
    entry->Field = [this, f]() -> double* { return state_ && state_->Dane ? &(state_->Dane->*f) : nullptr; };
    entry->Scale = 0.001;
    RealEdit* e = entry.get();
    realEdits_.push_back(std::move(entry));
    connect(edit, &fk::NumericEdit::Exited, this, [this, e, other] {
      RunGuarded(e->Edit->objectName().toUtf8().constData(), [this, e, other] {
        if (!state_ || !state_->Dane || busy_) return;
        double* stored = e->Field();
        const double v = e->Edit->Value() * e->Scale;
        if (!stored || !ValueChanged(*stored, v)) return;
        if (other) {
          const std::string refusal = EndOffsetRefusal(v, state_->Dane->*other, state_->Bar().L);
          if (!refusal.empty()) {
            fk::AppMessageBox(refusal, fk::kMbOk | fk::kMbIconWarning);
            e->Edit->SetValue(*stored / e->Scale);
            return;
          }
        }
        *stored = v;
        Recompute();
      });
    });
  };
  above(EOdWezlaA, &TDanePola::OdWezlaA, &TDanePola::OdWezlaB);
  above(EOdWezlaB, &TDanePola::OdWezlaB, &TDanePola::OdWezlaA);
  above(El1, &TDanePola::Lprzew);
}

void TDialogGL::BuildJointPages() {
  constexpr double kBig = 1e300;
  const QStringList plates = {"Mitek GNA20", "Mitek T150", "MERIT-F"};
  for (const bool a : {true, false}) {
    QWidget* page = Pages[a ? kTabWezelA : kTabWezelB];
    const int end = a ? 1 : 0;
    const auto name = [a](const char* base) { return QString::fromLatin1(base) + (a ? "A" : "B"); };
    QComboBox* kinds = new QComboBox(page);
    kinds->setObjectName(name("CBRodzPolacz"));
    for (const char* t : kJointKindTexts) kinds->addItem(QString::fromUtf8(t));
    Rows(page)->addRow(QString::fromUtf8("Rodzaj połączenia:"), kinds);
    (a ? CBRodzPolaczA : CBRodzPolaczB) = kinds;
    connect(kinds, &QComboBox::activated, this, [this, a](int index) {
      RunGuarded("CBRodzPolacz", [this, a, index] { JointKindChosen(a, index); });
    });
    QComboBox* plateKinds = new QComboBox(page);
    plateKinds->setObjectName(name("CBRodzPlytki"));
    plateKinds->addItems(plates);
    Rows(page)->addRow(QString::fromUtf8("Płytki:"), plateKinds);
    (a ? CBRodzPlytkiA : CBRodzPlytkiB) = plateKinds;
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
    for (const char* n : {"LabelA1", "LabelA2", "LabelA3", "LabelA4"}) {
      auto* l = new QLabel(spacings);
      l->setObjectName(name(n));
      spacingRow->addWidget(l);
    }
    Rows(g)->addRow(QString::fromUtf8("a1, a2, a3, a4 [mm]:"), spacings);

    // The toothed plates.
    QGroupBox* pg = Group(page, name("GroupBoxPlytki"), "Płytki kolczaste");
    (a ? GroupBoxPlytkiA : GroupBoxPlytkiB) = pg;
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

void TDialogGL::BuildJointResults(bool endA) {
  QWidget* page = Pages[endA ? kTabWezelA : kTabWezelB];
  const std::string end = endA ? "A" : "B";
  auto* box = new QWidget(page);
  box->setObjectName(Q("PanelWarunki" + end));
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  const char* lines[] = {"", "1", "2", "3"};
  for (int i = 0; i < 4; ++i) {
    auto* left = new fk::TSymbLabel(box);
    left->setObjectName(Q(std::string("LabelL") + lines[i] + end));
    left->SetAlignment(Qt::AlignRight);
    left->setMinimumSize(150, 22);
    auto* relation = new TLabelRelacji(box);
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
    resultLabels_[name] = relation;
  }
  grid->setColumnStretch(3, 1);
  Rows(page)->addRow(QString::fromUtf8("Wykorzystanie:"), box);
}

void TDialogGL::PrepareJointPanels(const std::string& governing) {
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
      tick("CBPlytki", d->SteelPlates != 0);
      tick("CBSklejka", d->Plywood != 0);
      const char* spacings[] = {"LabelA1", "LabelA2", "LabelA3", "LabelA4"};
      for (std::size_t i = 0; i < 4; ++i) {
        if (auto* l = qobject_cast<QLabel*>(widget(spacings[i]))) l->setText(Q(panel.MinSpacings[i]));
      }
      // Plates a built-up section cannot take are gone: the results follow.
      if (steel != d->SteelPlates || plywood != d->Plywood) {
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
      if (QFormLayout* rows = Rows(Pages[a ? kTabWezelA : kTabWezelB])) rows->setRowVisible(results, own);
    }
    const TJointSummary& block = a ? r.JointA : r.JointB;
    const char* lines[] = {"", "1", "2", "3"};
    for (int i = 0; i < 4; ++i) {
      const std::string name = std::string("LabelWar") + lines[i] + end;
      auto* relation = qobject_cast<TLabelRelacji*>(ResultLabel(name));
      auto* left = findChild<fk::TSymbLabel*>(Q(std::string("LabelL") + lines[i] + end));
      auto* right = findChild<fk::TSymbLabel*>(Q(std::string("LabelR") + lines[i] + end));
      if (!relation || !left || !right) continue;
      if (name != governing) relation->ClearColor();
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
      relation->setToolTip(Q(WykorzystanieText(block.Forces, line.Ratio, state_->Bar().L, CBEkstremalne->isChecked(),
                                               CBKomb->isChecked())));
      for (QWidget* w : {static_cast<QWidget*>(left), static_cast<QWidget*>(relation), static_cast<QWidget*>(right)})
        w->setVisible(line.Visible);
    }
  }
}

QMenu* TDialogGL::MakeZoomMenu(const QString& extra, const std::function<void()>& extraAction) {
  auto* menu = new QMenu(this);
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

void TDialogGL::BuildMenus() {
  PopupMenuRys = MakeZoomMenu({}, {});
  PopupMenuPrzek = MakeZoomMenu(QString::fromUtf8("Przekrój"), [this] { RunGuarded("MWlasnosci", [this] { EditSection(); }); });
  PopupMenuPol = MakeZoomMenu(QString::fromUtf8("Rysunek"), [this] {
    RunGuarded("RysunekPol", [this] { RysPolaczDblClick(); });
  });
  RysPreta->SetPopupMenu(PopupMenuRys);
  RysWezla->SetPopupMenu(PopupMenuRys);
  RysPrzek->SetPopupMenu(PopupMenuPrzek);
  RysPolacz->SetPopupMenu(PopupMenuPol);
  RysUgiecia->SetPopupMenu(PopupMenuRys);
  RysPrzew->SetPopupMenu(PopupMenuRys);
  // The shortcuts act without opening a menu.
  for (QMenu* m : {PopupMenuPrzek}) addActions(m->actions());
}

TRysunekControl* TDialogGL::ActiveDrawing() const {
  for (TRysunekControl* c : {RysPrzek, static_cast<TRysunekControl*>(RysPreta), RysPolacz, RysWezla, RysUgiecia, RysPrzew}) {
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
    busy_ = false;
    fk::AppMessageBox(std::string(what) + ": " + e.what(), fk::kMbOk | fk::kMbIconError);
  }
}

void TDialogGL::ArrangePages() {
  const int remembered = SelectedTreeIndex();
  if (state_ && state_->Task) arrangement_ = ArrangePagesFor(*state_->Task, state_->BarIndex);
  const bool wasBusy = busy_;
  busy_ = true;
  TreeView->clear();
  std::array<QTreeWidgetItem*, kPageCount> items{};
  for (const int page : arrangement_.Tree) {
    const TPageNode& node = kPageNodes[static_cast<std::size_t>(page)];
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
    const TPret& bar = state_->Bar();
    if (bar.SectionA >= 0 && bar.SectionA < state_->Task->Przekroje.Count())
      kind = state_->Task->Przekroje.GetItem(bar.SectionA)->Kind;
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
      TDesignFloatEdit* edit = a ? EheA : EheB;
      edit->SetMaxValue(std::max(limit, edit->MinValue()));
      if (edit->Value() > edit->MaxValue()) {
        edit->SetValue(edit->MaxValue());
        (a ? state_->Dane->HeA : state_->Dane->HeB) = edit->MaxValue();
      }
    }
  }
  busy_ = wasBusy;
  SelectTreeIndex(SelectedAfterArrange(remembered, arrangement_));
}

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
  const fk::TColor plain = static_cast<fk::TColor>(ordinary.red() | ordinary.green() << 8 | ordinary.blue() << 16);
  return ToQColor(NodeTextColour(item->text(0).toStdString(), item->isSelected(), plain));
}

void TDialogGL::RefreshTreeColours() {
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
  if (!event->spontaneous()) {
    RunGuarded("FormShow", [this] { FormShow(); });
    // framecalc may still be bringing its own windows up when the form
    // first shows: the form comes to the front once they are.
    QTimer::singleShot(300, this, [this] {
      if (!isVisible()) return;
      raise();
      activateWindow();
    });
  }
}

void TDialogGL::hideEvent(QHideEvent* event) {
  TFormKVF::hideEvent(event);
  if (event->spontaneous()) return;
  if (OnHidden) OnHidden();
  if (FrontForm) FrontForm->hide();
}

void TDialogGL::FormShow() {
  PlaceFrontForm();
  if (!state_ || !state_->Task || !state_->Dane) return;
  busy_ = true;
  TDane& d = *state_->Dane;
  const TPret& bar = state_->Bar();
  ShowBarIn(*RysPreta, bar);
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
  tick(KlasaUzytkowaniaItems, d.KlasaUzytkowania - 1);
  tick(KlasaTrwaniaZmItems, d.KlasaTrwaniaZm);
  const TPrzekroj* start = nullptr;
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
  Emi->SetValue(given ? d.Mi : state_->BucklingFactor);
  Emi->setEnabled(given);
  Elwo->setEnabled(given);
  ComboZwichrz->setCurrentIndex(std::clamp(d.ZwichrzPrzypadek, 0, ComboZwichrz->count() - 1));
  ComboZwichrz->setToolTip(ComboZwichrz->currentText());
  tick(RadioZwichrzItems, d.ZwichrzMiejsce);
  const bool lateral = start && start->Profiles.Count() == 1 && start->Profiles.GetItem(0)->Kind == 'B';
  ComboZwichrz->setEnabled(lateral);
  RadioZwichrz->setEnabled(lateral);
  const std::array<QRadioButton*, 3> branch{RBGwozdzie, RBWkrety, RBSruby};
  const std::array<QRadioButton*, 3> packs{RBgwozdzieP, RBWkretyP, RBSrubyP};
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

void TDialogGL::FillGrid() {
  gridFilling_ = true;
  GridOslab->setRowCount(grid_.RowCount());
  for (int r = 0; r < grid_.RowCount(); ++r) {
    for (int c = 0; c < 5; ++c) {
      const std::string& text = grid_.Rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      auto* item = new QTableWidgetItem(Q(text));
      if (r == 0 || c == 0) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      GridOslab->setItem(r, c, item);
    }
  }
  gridFilling_ = false;
}

void TDialogGL::PositionsEntered() {
  if (!state_ || !state_->Dane || busy_) return;
  state_->Dane->PolozeniaOslab = ParsePositions(EPolozOslab->text().toStdString());
  EPolozOslab->setText(Q(PositionsText(state_->Dane->PolozeniaOslab)));
  Recompute();
}

void TDialogGL::GridOslabSetEditText(int row, int column) {
  if (!state_ || !state_->Dane || busy_) return;
  QTableWidgetItem* item = GridOslab->item(row, column);
  GridCellEdited(grid_, state_->Dane->Oslabienia, row, column, item ? item->text().toStdString() : std::string());
  FillGrid();
  FollowUp(kFollowSection, -1);
}

void TDialogGL::GridOslabKeyDown(int key) {
  if (!state_ || !state_->Dane) return;
  const int row = GridOslab->currentRow();
  const int column = GridOslab->currentColumn();
  if (key == Qt::Key_Delete) {
    if (!GridRowDeleted(grid_, state_->Dane->Oslabienia, row)) return;
    FillGrid();
    FollowUp(kFollowSection, -1);
    return;
  }
  if (!grid_.IsDataRow(row) || column < 1 || column > 4) return;
  std::string& cell = grid_.Rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  QTableWidgetItem* item = GridOslab->item(row, column);
  cell = GridCellText(item ? item->text().toStdString() : cell);
  FillGrid();
}

bool TDialogGL::eventFilter(QObject* watched, QEvent* event) {
  if (watched == RysPolacz && event->type() == QEvent::MouseButtonDblClick) {
    RunGuarded("RysPolaczDblClick", [this] { RysPolaczDblClick(); });
    return true;
  }
  if (watched == GridOslab && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    switch (key) {
      case Qt::Key_Delete:
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Tab:
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down:
        RunGuarded("GridOslabKeyDown", [this, key] { GridOslabKeyDown(key); });
        break;
      default:
        break;
    }
  }
  return TFormKVF::eventFilter(watched, event);
}

void TDialogGL::ShowFastenerLength(QWidget* edit, QLabel* l1, QLabel* l2, bool shown) {
  for (QWidget* w : {edit, static_cast<QWidget*>(l1), static_cast<QWidget*>(l2)}) w->setVisible(shown);
}

void TDialogGL::EnableNotch(bool endA) {
  if (!state_ || !state_->Dane) return;
  const bool on = (endA ? state_->Dane->PodciecieA : state_->Dane->PodciecieB) != 0;
  const std::array<QWidget*, 4> controls = endA ? std::array<QWidget*, 4>{EheA, EpodXA, EiA, RGpodciecieA}
                                                : std::array<QWidget*, 4>{EheB, EpodXB, EiB, RGpodciecieB};
  for (QWidget* w : controls) w->setEnabled(on);
}

void TDialogGL::ShowJointControls() {
  for (const bool a : {true, false}) {
    TPolacz0* joint = JointOf(a);
    QComboBox* kinds = a ? CBRodzPolaczA : CBRodzPolaczB;
    (a ? GroupBoxTrzpienA : GroupBoxTrzpienB)->setVisible(DowelOf(a) != nullptr);
    (a ? GroupBoxWrabA : GroupBoxWrabB)->setVisible(NotchOf(a) != nullptr);
    (a ? GroupBoxPlytkiA : GroupBoxPlytkiB)->setVisible(PlatesOf(a) != nullptr);
    QComboBox* plates = a ? CBRodzPlytkiA : CBRodzPlytkiB;
    if (TPolaczPlytkiKol* p = PlatesOf(a)) plates->setCurrentIndex(p->PlateKind);
    Rows(Pages[a ? kTabWezelA : kTabWezelB])->setRowVisible(plates, joint && joint->Kind == 4);
    // The kinds this end cannot take are written in grey.
    for (int item = 1; item < kinds->count(); ++item) {
      bool allowed = false;
      if (joints_ && state_ && joint) {
        std::unique_ptr<TPolacz0> probe = NewJointOfKind(item, joint->EndA);
        if (probe) {
          probe->JoinedBar = joint->JoinedBar;
          allowed = joints_->JointKindAllowed(*state_, *probe);
        }
      }
      kinds->setItemData(item, allowed ? QVariant() : QVariant(QColor(Qt::gray)), Qt::ForegroundRole);
    }
  }
}

void TDialogGL::JointKindChosen(bool endA, int item) {
  if (!state_ || !state_->Dane) return;
  std::unique_ptr<TPolacz0>& slot = endA ? state_->Dane->WezelA : state_->Dane->WezelB;
  QComboBox* box = endA ? CBRodzPolaczA : CBRodzPolaczB;
  TJointChoice choice = ChooseJointKind(slot, endA ? 1 : 0, item, [this](const TPolacz0& j) {
    return !joints_ || joints_->JointKindAllowed(*state_, j);
  });
  box->setCurrentIndex(choice.BoxItem);
  if (!choice.Accepted) return;
  if (joints_) joints_->BindToBar(*state_, *slot);
  MakeNodeDrawing(endA);
  choice.Old.reset();
  ShowJointControls();
  Recompute();
  MakeJointDrawing(endA);
}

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
  busy.reset();
  if (OnRecomputed) OnRecomputed();
}

void TDialogGL::ShowDiameterColours() {
  // Red while the members are too thin for the fastener, the window colour
  // again once they are not.
  const QColor red(Qt::red);
  const QColor normal = QApplication::palette().color(QPalette::Active, QPalette::Base);
  const auto show = [&](fk::NumericEdit* edit, bool tooThin) {
    if (edit) edit->SetColor(tooThin ? red : normal);
  };
  show(Ed_lacz, state_->FastenerDiameterRed);
  show(Ed_laczP, state_->PackFastenerDiameterRed);
  for (const bool a : {true, false}) {
    const TPolaczTrzpien* j = DowelOf(a);
    show(findChild<fk::NumericEdit*>(a ? "Ed_laczA" : "Ed_laczB"), j && j->DiameterTooLarge);
  }
}

void TDialogGL::RysPretaZnacznik() {
  if (!state_) return;
  state_->MarkerPosition = RysPreta->Polozenie();
  state_->MarkerSide = RysPreta->Strona();
  DrawSection();
  RysPrzek->update();
  if (!CBEkstremalne->isChecked() && !busy_) Recompute();
}

void TDialogGL::DrawSection() {
  if (!state_ || !state_->Task || !state_->Dane || state_->Task->Przekroje.Count() == 0) return;
  const TZadanie& task = *state_->Task;
  const TPret& bar = state_->Bar();
  auto drawing = std::make_unique<TRysunek>();
  if (bar.SectionA != bar.SectionB) {
    TPrzekroj a(*task.Przekroje.GetItem(bar.SectionA));
    TPrzekroj b(*task.Przekroje.GetItem(bar.SectionB));
    a.Draw(*drawing, false, 0);
    b.Draw(*drawing, false, 0);
  }
  TWorkingSection working;
  if (!BuildSectionAt(working, task, bar, *state_->Dane, true, state_->MarkerPosition)) return;
  TPrzekroj section(working.Section());
  if (section.Profiles.Count() == 0) return;
  section.Draw(*drawing, true, 0);
  section.AddAxes(*drawing, false);
  section.AddDimensions(*drawing);
  // The holes cut out at a weakening, outlined elsewhere.
  const TDane& d = *state_->Dane;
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
  if (section.Kind == 0) {
    if (section.Profiles.Count() == 0) return;
    TFormProfil form(this);
    form.RadioRodzaj->setEnabled(false);
    form.GroupBox->setEnabled(false);
    form.CBAzurowy->setEnabled(false);
    form.RadioMater->setEnabled(false);
    form.CheckOtwor->setEnabled(false);
    form.SetProfil(*section.Profiles.GetItem(0));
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
  section.Name = section.NameText();
  SectionEdited();
}

void TDialogGL::SectionEdited() {
  if (!state_) return;
  if (OnSectionsChanged && !OnSectionsChanged()) return;
  StatusPanel0->setText(MassText());
  CBKomb->setChecked(false);
  CBKomb->setEnabled(false);
  state_->Komb = false;
  CBEkstremalne->setEnabled(true);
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

void TDialogGL::ScaleToScreen() {
  // The drawings pan as the options say.
  const fk::Parametry2DModel& o = fk::Parametry2D();
  for (TRysunekControl* c : {RysPrzek, static_cast<TRysunekControl*>(RysPreta), RysPolacz, RysWezla, RysPrzew, RysUgiecia}) {
    c->PrzesuwanieZawartoscizCTRL = o.PrzesuwanieZawartosciCTRL.Checked();
    c->PrzesuwanieZawartosciLMB = o.PrzesuwanieZawartosciLMB.Checked();
    c->PrzesuwanieZawartosciRMB = o.PrzesuwanieZawartosciRMB.Checked();
  }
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

void TDialogGL::ShowStatusPanel1(const QString& text) { ShowStatusPanel1Text(*StatusPanel1, text); }

void TDialogGL::PlaceFrontForm() {
  if (!FrontForm) return;
  FrontForm->adjustSize();
  QScreen* screen = this->screen();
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
  if (!state_ || !state_->Dane) return nullptr;
  return endA ? state_->Dane->WezelA.get() : state_->Dane->WezelB.get();
}

void TDialogGL::MakeNodeDrawing(bool endA) {
  if (!state_ || !state_->Task) return;
  const TPolacz0* joint = JointOf(endA);
  auto drawing = std::make_unique<TRysunek>();
  timbdes::MakeNodeDrawing(*drawing, *state_->Task, state_->BarIndex, endA, joint ? joint->JoinedBar : -1);
  RysWezla->SetRysunek(std::move(drawing));
}

std::unique_ptr<TRysunek> TDialogGL::JointDrawing(bool endA) {
  TPolacz0* joint = JointOf(endA);
  if (!joint || !joints_ || !state_) return nullptr;
  const fk::Parametry2DModel& o = fk::Parametry2D();
  joints_->Options.KolorWymiar = o.KolorWymiar;
  joints_->Options.HNumWym = o.HNumWym;
  joints_->Options.IloscCyfr = o.IloscCyfr;
  joints_->Options.wspSkaliEksportu = o.wspSkaliEksportu;
  auto drawing = std::make_unique<TRysunek>();
  JointBuildConnectionView(joints_->ContextFor(*state_), *joint, joints_->StateOf(*joint), *drawing);
  return drawing;
}

void TDialogGL::MakeJointDrawing(bool endA) {
  if (auto drawing = JointDrawing(endA)) RysPolacz->SetRysunek(std::move(drawing));
}

void TDialogGL::RysPolaczDblClick() {
  const bool endA = PageControl->currentIndex() == kTabWezelA;
  TFmRysPolacz form(
      this, [this, endA] { return JointDrawing(endA); }, [this, endA] { MakeJointDrawing(endA); },
      RegStorage ? RegStorage->Store() : nullptr);
  if (OnJointFormShown) {
    form.FormShow();
    OnJointFormShown(form);
    return;
  }
  form.exec();
}

void TDialogGL::PickJoinedBarAt(const TModelPoint& click) {
  const bool endA = PageControl->currentIndex() == kTabWezelA;
  TPolacz0* joint = JointOf(endA);
  if (!joint || !joints_ || !state_) return;
  const int picked = PickJoinedBar(*state_->Task, state_->BarIndex, endA, click);
  if (picked < 0) return;
  joint->JoinedBar = picked;
  joints_->ForgetContours(*joint);
  TJointState& geometry = joints_->StateOf(*joint);
  joints_->BindToBar(*state_, *joint);
  if (auto* dowel = dynamic_cast<TPolaczTrzpien*>(joint)) {
    // A built-up member on either side is joined in double shear.
    const auto builtUp = [this](int section) {
      const TZadanie& task = *state_->Task;
      return section >= 0 && section < task.Przekroje.Count() && task.Przekroje.GetItem(section)->Kind != 0;
    };
    dowel->DoubleShear = builtUp(geometry.Section) || builtUp(geometry.JoinedSection) ? 1 : 0;
  }
  Recompute();
  MakeNodeDrawing(endA);
  MakeJointDrawing(endA);
}

QLabel* TDialogGL::AddResult(QWidget* page, const char* name, const char* caption, bool relation) {
  QLabel* label = relation ? new TLabelRelacji(page) : new QLabel(page);
  label->setObjectName(name);
  label->setMinimumWidth(120);
  Rows(page)->addRow(QString::fromUtf8(caption), label);
  resultLabels_[name] = label;
  return label;
}

void TDialogGL::BuildResultLabels() {
  QWidget* sgn = Pages[kTabSGN];
  AddResult(sgn, "LabelGammaM", "γM:", false);
  AddResult(sgn, "LabelKmod", "kmod:", false);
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

QLabel* TDialogGL::ResultLabel(const std::string& name) const {
  const auto it = resultLabels_.find(name);
  return it == resultLabels_.end() ? nullptr : it->second;
}

void TDialogGL::ShowResults() {
  if (!engine_ || !state_ || !state_->Task || !state_->Dane) return;
  const TPret& bar = state_->Bar();
  const TZadanie& task = *state_->Task;
  TResultsInput in;
  in.Results = &engine_->Results();
  in.Pages = &arrangement_;
  const TPrzekroj& working = engine_->Working().Section();
  in.Working = working.Profiles.Count() > 0 ? &working : nullptr;
  if (bar.SectionA >= 0 && bar.SectionA < task.Przekroje.Count()) in.Start = task.Przekroje.GetItem(bar.SectionA);
  if (in.Start && in.Start->Material) {
    const auto& items = framecalc::sections::MaterialList().Items();
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i].get() == in.Start->Material) in.MaterialPosition = static_cast<std::int32_t>(i);
  }
  const TDane& d = *state_->Dane;
  in.L = bar.L;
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
    if (auto* relation = dynamic_cast<TLabelRelacji*>(label)) {
      relation->SetCaption(Q(shown.Caption));
      if (shown.Background == fk::clBtnFace) {
        relation->ClearColor();
      } else {
        relation->SetColor(shown.Background);
      }
    } else {
      label->setText(Q(shown.Caption));
      QPalette p = label->palette();
      p.setColor(QPalette::WindowText, shown.Red ? QColor(255, 0, 0) : palette().color(QPalette::WindowText));
      label->setPalette(p);
    }
    label->setToolTip(Q(shown.Hint));
    if (auto* rows = qobject_cast<QFormLayout*>(label->parentWidget()->layout())) rows->setRowVisible(label, shown.Visible);
  }
  for (const std::string& m : view.Messages) state_->Status.SetStatusText(m);
  PrepareJointPanels(view.GoverningLabel);
  if (arrangement_.Has(kTabPrzewiazki)) DrawSpacerLayout();
  for (QTreeWidgetItemIterator it(TreeView); *it; ++it) {
    const int page = (*it)->data(0, Qt::UserRole).toInt();
    (*it)->setText(0, Q(view.NodeTexts[static_cast<std::size_t>(page)]));
  }
  RefreshTreeColours();
  if (in.Extremes && !JointPageShown() && bar.L > 0) {
    const TSilyPunktu& f = engine_->GoverningForces();
    const bool wasBusy = busy_;
    busy_ = true;
    RysPreta->SetPolozenie(f.X / bar.L);
    RysPreta->SetZnacznikStrona(f.Side);
    busy_ = wasBusy;
  }
}

void TDialogGL::DrawBarDiagrams() {
  if (!state_ || !state_->Task) return;
  const TPret& bar = state_->Bar();
  auto drawing = std::make_unique<TRysunek>();
  // The design forces the checks use: after the combinations' search the
  // task holds the governing combination's.
  diagramsGoverning_ = state_->Komb;
  diagramGroups_ = state_->Task->AktywneObcText();
  if (bar.TaskResults) {
    RysPreta->Stops() = IntervalBorders(*bar.TaskResults);
    AddBarDiagrams(*drawing, *bar.TaskResults, bar.L, fk::Parametry2D().KolorWykresy,
                   platform::ApproximateTextMeasure());
  }
  RysPreta->ShowPret(std::move(drawing));
  LabelWykresy->setText(Q(BarDiagramCaption(diagramsGoverning_, diagramGroups_)));
}

void TDialogGL::DrawDeflectedShape() {
  if (!state_ || !state_->Task || !engine_) return;
  const TPret& bar = state_->Bar();
  if (!bar.CurrentResults) return;
  const bool wasBusy = busy_;
  busy_ = true;
  double x0 = 0;
  int side = 0;
  bar.CurrentResults->MaxAbsValue(FunUgiecie, 0, 0, 0, x0, side);
  auto drawing = std::make_unique<TRysunek>();
  AddDeflectedShape(*drawing, *bar.CurrentResults, bar.L, bar.L * bar.Cos, bar.L * bar.Sin, engine_->Results().Kdef, x0);
  RysPreta->AddPretDrawing(*drawing);
  RysUgiecia->SetRysunek(std::move(drawing));
  busy_ = wasBusy;
}

void TDialogGL::DrawSpacerLayout() {
  if (!state_ || !state_->Dane || !engine_) return;
  const TWynikiWym& r = engine_->Results();
  const TDane& d = *state_->Dane;
  const TPrzekroj& working = engine_->Working().Section();
  TSpacerLayout s;
  s.Gussets = working.Kind == 23 || working.Kind == 24;
  if (const TPret& bar = state_->Bar(); bar.SectionA >= 0 && bar.SectionA < state_->Task->Przekroje.Count()) {
    const TPrzekroj& start = *state_->Task->Przekroje.GetItem(bar.SectionA);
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
    const TProfil& first = *working.Profiles.GetItem(0);
    s.W = s.Gussets ? first.Height : first.Width;
  }
  auto drawing = std::make_unique<TRysunek>();
  AddSpacerLayout(*drawing, s);
  RysPrzew->SetRysunek(std::move(drawing));
}

namespace {

TDialogGL*& PreviewedForm() {
  static TDialogGL* form = nullptr;
  return form;
}

void RenderTimberReport(std::uint16_t zoom, std::uint8_t shortForm, std::int32_t language, std::string& rtf) {
  std::function<std::string()> build;
  if (TDialogGL* form = PreviewedForm()) build = [=] { return form->BuildReport(zoom, shortForm != 0); };
  RenderReportText(language, rtf, build);
}

}  // namespace

void TDialogGL::PodgladClick() {
  PreviewedForm() = this;
  static_cast<void>(designshell::Printview().Preview(this, HostWindow, 0, 1, fk::Parametry2D().JezykWydrukow,
                                                     &RenderTimberReport));
}

std::string TDialogGL::BuildReport(std::uint16_t zoom, bool shortForm) {
  if (!state_ || !state_->Task || !state_->Dane || !engine_) return {};
  if (!engine_->MarkerInRange() && !CBEkstremalne->isChecked()) return {};
  if (engine_->NothingChecked()) return {};
  fk::Kernel().RtfZoomPercent = 100;
  fk::Kernel().RtfLastZoom = 0;
  RtfPictureContext pictures;
  pictures.Measure = &framecalc::results::ReportReferenceDevice().Measure();
  std::string text = LoadReportTemplate("Dr00");
  if (text.empty()) return {};
  TTimberReportWriters writers;
  writers.General = [&](std::string& chapter) {
    TGeneralChapterInput in;
    in.Task = state_->Task;
    in.BarIndex = state_->BarIndex;
    in.Dane = state_->Dane;
    in.Results = &engine_->Results();
    in.Positions = EPolozOslab->text().toStdString();
    in.BarDrawing = RysPreta->Rysunek();
    in.DiagramsOfGoverningCombination = diagramsGoverning_;
    in.DiagramGroups = diagramGroups_;
    in.DeflectionDrawing = RysUgiecia->Rysunek();
    in.Pictures = pictures;
    in.Digits = fk::Parametry2D().IloscCyfr;
    WriteGeneralChapter(chapter, in);
  };
  TMemberChapterInput member;
  member.Task = state_->Task;
  member.BarIndex = state_->BarIndex;
  member.Dane = state_->Dane;
  member.Results = &engine_->Results();
  member.Komb = CBKomb->isChecked();
  member.Ekstremalne = CBEkstremalne->isChecked();
  member.Mi = state_->Dane->SposobNaDlug ? state_->Dane->Mi : state_->BucklingFactor;
  member.Lwo = state_->Dane->Lwo;
  member.Pictures = pictures;
  member.Digits = fk::Parametry2D().IloscCyfr;
  writers.Solid = [&member](std::string& chapter) { WriteSolidMemberChapter(chapter, member); };
  writers.Jointed = [&member](std::string& chapter) {
    WriteBuiltUpCommonChapter(chapter, member);
    WriteJointedMemberFields(chapter, member);
  };
  writers.Spaced = [this, &member](std::string& chapter) {
    WriteBuiltUpCommonChapter(chapter, member);
    WriteSpacedMemberFields(chapter, member, RysPrzew->Rysunek());
  };
  writers.Deflection = [&](std::string& chapter) {
    TDeflectionChapterInput in;
    in.Task = state_->Task;
    in.BarIndex = state_->BarIndex;
    in.Dane = state_->Dane;
    in.Results = &engine_->Results();
    in.DeflectionDrawing = RysUgiecia->Rysunek();
    in.Pictures = pictures;
    in.Digits = fk::Parametry2D().IloscCyfr;
    WriteDeflectionChapter(chapter, in);
  };
  if (joints_) {
    writers.Joint = [&](std::string& chapter, const TPolacz0& joint) {
      auto& j = const_cast<TPolacz0&>(joint);
      WriteJointChapter(chapter, j, joints_->ContextFor(*state_), joints_->StateOf(j), pictures,
                        fk::Parametry2D().IloscCyfr);
    };
  }
  std::uint8_t kind = 0;
  const TPret& bar = state_->Bar();
  if (bar.SectionA >= 0 && bar.SectionA < state_->Task->Przekroje.Count())
    kind = state_->Task->Przekroje.GetItem(bar.SectionA)->Kind;
  text = AssembleTimberReport(std::move(text), kind, state_->Dane->WezelA.get(), state_->Dane->WezelB.get(), writers);
  return FinishReport(std::move(text), shortForm, zoom);
}

}  // namespace timbdes

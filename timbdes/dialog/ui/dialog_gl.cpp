/*
 * Builds the design form's window and turns user input into calls on the design state. The
 * constructor lays out drawings, forces, page tree, bottom row and status bar, then menus and
 * sizes, and loads the stored placement last. Until Bind supplies a state, the checkbox and
 * caption handlers do nothing. From then on a click typically writes to the state and calls
 * Recompute, with RunGuarded around the handlers so that an exception ends in a message box.
 * Showing the form refills it through FormShow, and hiding it notifies OnHidden and takes the
 * front form down too.
 */
#include "timbdes/dialog/ui/dialog_gl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include "designkernel/ui/reg_storage.h"
#include "designmodule/front/form_rules.h"
#include "designmodule/kernel/ui/pret_control.h"
#include "designmodule/ui/design_form_parts.h"
#include "framecalc/kernel/message_box.h"
#include "timbdes/dialog/ui/form_parts.h"

namespace timbdes {

namespace dm = designmodule;
namespace fk = framecalc::kernel;

using namespace detail;

// The order matters: BuildMenus and ScaleToScreen dereference controls that BuildLayout creates,
// and LoadProps comes after resize so that stored sizes win over the designed ones.
TDialogGL::TDialogGL(QWidget* owner, platform::SettingsStore* store) : TFormKVF(owner) {
  setObjectName("DialogGL");
  setWindowTitle(QString::fromUtf8("Drewno PN-B-03150:2000"));
  BuildLayout();
  BuildMenus();
  ScaleToScreen();
  // The designed size, until a stored placement says otherwise.
  resize(1000, 720);
  RegStorage = new designkernel::TRegStorage(this, store);
  // The part before each dot matches an object name given in the Build methods, so keep the two in
  // step when renaming a control. The list must be set before LoadProps below.
  RegStorage->SetProps({"Left", "Top", "Height", "Width", "PanelRysPolacz.Width", "PanelRysPr.Width",
                        "RysPrzek.Height", "ScrollBoxG.Height"});
  // The qualified call is the free function that computes which pages exist; the unqualified one
  // on the next line is the member that rebuilds the tree. No state is bound yet, so the form
  // starts from this fixed arrangement.
  arrangement_ = timbdes::ArrangePages(0, 'B');
  ArrangePages();
  SelectTreeIndex(0);
  placementRestored_ = RegStorage->LoadProps();
}

// Defaulted here and not in the header, because destroying the vectors of unique_ptr needs
// RealEdit, IntEdit and CheckEntry to be complete types, and the header only declares them.
TDialogGL::~TDialogGL() = default;

void TDialogGL::SavePlacement() { RegStorage->SaveProps(); }

// Stores plain pointers without taking ownership, so both objects must outlive their use by the
// form. Nothing is redrawn here; the controls are filled on the next show.
void TDialogGL::Bind(TDesignState* state, TCheckEngine* engine) {
  state_ = state;
  engine_ = engine;
}

// Each step relies on earlier ones: the control panel is parented to SplitterV, the pages go into
// PageControl, and the bottom row hands its edits to RysPreta. ConnectLayout comes last because it
// dereferences controls from all of them.
void TDialogGL::BuildLayout() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(2);
  BuildDrawingPanels();
  BuildControlPanel();
  BuildPages();
  outer->addWidget(SplitterV, 1);
  // The two widths add up to the designed form width of 1000: 420 for the drawings and 580 for the
  // controls.
  SplitterV->setSizes({420, 580});
  BuildBottomRow(*outer);
  BuildStatusBar(*outer);
  ConnectLayout();
}

void TDialogGL::BuildDrawingPanels() {
  SplitterV = new QSplitter(Qt::Horizontal, this);
  SplitterV->setObjectName("SplitterV");
  // Being created with SplitterV as parent makes this its pane 0; PanelCtrl follows as pane 1. The
  // stretch factors and the initial sizes go by that order.
  PanelRysunkow = new QWidget(SplitterV);
  PanelRysunkow->setObjectName("PanelRysunkow");
  auto* drawings = new QHBoxLayout(PanelRysunkow);
  drawings->setContentsMargins(0, 0, 0, 0);

  SplitterH = new QSplitter(Qt::Vertical, PanelRysunkow);
  SplitterH->setObjectName("SplitterH");
  // PanelRysPr and SplitterH are one widget under two members. The second setObjectName replaces
  // the first, so the widget ends up named PanelRysPr.
  PanelRysPr = SplitterH;
  PanelRysPr->setObjectName("PanelRysPr");
  RysPrzek = new dm::TRysunekControl(SplitterH);
  RysPrzek->setObjectName("RysPrzek");
  auto* barPanel = new QWidget(SplitterH);
  auto* barLayout = new QVBoxLayout(barPanel);
  barLayout->setContentsMargins(0, 0, 0, 0);
  barLayout->setSpacing(0);
  LabelWykresy = new QLabel(barPanel);
  LabelWykresy->setObjectName("LabelWykresy");
  barLayout->addWidget(LabelWykresy);
  RysPreta = new dm::TPretControl(barPanel);
  RysPreta->setObjectName("RysPreta");
  RysPreta->setMinimumHeight(80);
  barLayout->addWidget(RysPreta, 1);
  SplitterH->setStretchFactor(0, 3);
  SplitterH->setStretchFactor(1, 1);
  drawings->addWidget(SplitterH);

  SplitterHP = new QSplitter(Qt::Vertical, PanelRysunkow);
  SplitterHP->setObjectName("SplitterHP");
  // The same double role as above: PanelRysPolacz is SplitterHP itself, so hiding the panel hides
  // both the joint and the node drawing.
  PanelRysPolacz = SplitterHP;
  PanelRysPolacz->setObjectName("PanelRysPolacz");
  RysPolacz = new dm::TRysunekControl(SplitterHP);
  RysPolacz->setObjectName("RysPolacz");
  // Routes the drawing's events through eventFilter, which turns a double click into
  // RysPolaczDblClick.
  RysPolacz->installEventFilter(this);
  RysWezla = new dm::TRysunekControl(SplitterHP);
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
  // Created without a parent because setWidget below hands it over to the scroll area, which then
  // owns and deletes it.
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
  // Three caption and value pairs fit in a row. For i = 4 (N) the caption goes to row 1, column 2
  // and the value to row 1, column 3.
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
  EOdWezlaA = new dm::TDesignFloatEdit(top);
  EOdWezlaA->setObjectName("EOdWezlaA");
  offsets->addWidget(EOdWezlaA, 0, 1);
  offsets->addWidget(Caption("Od węzła B [mm]:", top), 0, 2);
  EOdWezlaB = new dm::TDesignFloatEdit(top);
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
  El1 = new dm::TDesignFloatEdit(top);
  El1->setObjectName("El1");
  offsets->addWidget(SLabelL1, 2, 0);
  offsets->addWidget(LabelL1, 2, 1, 1, 2);
  offsets->addWidget(El1, 2, 3);
  topLayout->addLayout(offsets);
  TreeView = new QTreeWidget(top);
  TreeView->setObjectName("TreeView");
  TreeView->setHeaderHidden(true);
  // With no root handles and expanding switched off, the user cannot fold the tree.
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
  // The bar drawing and these controls work on the same marker, so RysPreta, made in
  // BuildDrawingPanels, must already exist here.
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
  // A starting width only; ScaleToScreen replaces it with one derived from the screen's DPI and
  // the font.
  StatusPanel0->setFixedWidth(dm::kStatusPanel0Designed);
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
  // Connected to clicked, not toggled, so it reacts to the user and not to setChecked calls made
  // from code.
  connect(CBEkstremalne, &QCheckBox::clicked, this, [this](bool on) {
    RunGuarded("CBEkstremalne", [this, on] {
      if (!state_) return;
      state_->Ekstremalne = on;
      // The extremes do not belong to one place on the bar, so the marker and its two distances
      // are locked while they are on.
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
        // setChecked does not emit clicked, so the handler above does not run and the state flag
        // has to be set here as well.
        CBEkstremalne->setChecked(true);
        state_->Ekstremalne = true;
      }
      // Combinations force the extremes on, and the box stays locked until they are switched off.
      // It then remains checked, so the marker below is still disabled until the user clears it.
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
  RysPreta->OnZnacznik = [this](dm::TPretControl&) { RunGuarded("RysPretaZnacznik", [this] { RysPretaZnacznik(); }); };
  RysPrzek->OnMouseDown = nullptr;
  RysPrzek->OnPaint = [this](dm::TRysunekControl& c) {
    // The bar's start section by its number and name, in grey at the top left.
    if (!state_ || !state_->Task) return;
    const dm::TPret& bar = state_->Bar();
    // An index outside the section list draws no caption. SectionA counts from zero and is shown
    // from one, so index 0 gives "1" followed by the section's name.
    if (bar.SectionA < 0 || bar.SectionA >= state_->Task->Przekroje.Count()) return;
    designmodule::DrawCornerCaption(
        c, std::to_string(bar.SectionA + 1) + " " + state_->Task->Przekroje.GetItem(bar.SectionA)->Name);
  };
  RysWezla->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
    // Other buttons are ignored, as are clicks while no joint page is shown, since there is then
    // no joint to assign the bar to.
    if (button != Qt::LeftButton || !JointPageShown()) return;
    RunGuarded("RysWezlaMouseDown", [this, pos] {
      // PickJoinedBarAt expects model coordinates, so the pixel position is converted with the
      // drawing's current canvas first.
      PickJoinedBarAt(RysWezla->GetRysCanvas().ScreenToWorld(platform::Point{pos.x(), pos.y()}));
    });
  };
  connect(SplitterH, &QSplitter::splitterMoved, this, [this] {
    // Keeps the window from being shrunk over the split just chosen. With the section drawing's
    // bottom at 399 and a handle of 5, the minimum is 399 + 5 + 80 + 150 = 634.
    setMinimumHeight(RysPrzek->geometry().bottom() + SplitterH->handleWidth() + RysPreta->minimumHeight() + 150);
  });
  connect(SplitterV, &QSplitter::splitterMoved, this, [this] {
    // The same rule across: a right edge at 419 and a handle of 5 give a minimum width of 724,
    // leaving 300 for the controls.
    setMinimumWidth(RysPrzek->geometry().right() + SplitterV->handleWidth() + 300);
  });
}

void TDialogGL::BuildPages() {
  // Pages are added to an empty stack in order, so page p has the same index in kPageNodes, Pages
  // and PageControl. The builders below run after the loop because the pages must exist before
  // they are filled.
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

// Wraps each zoom method so that its target is looked up when the action fires, not when the menu
// is built. One menu can therefore serve several drawings. An empty `extra` leaves out the last
// entry and its action.
QMenu* TDialogGL::MakeZoomMenu(const QString& extra, const std::function<void()>& extraAction) {
  auto* menu = new QMenu(this);
  const auto act = [this](void (dm::TRysunekControl::*f)()) {
    return [this, f] {
      // With no drawing in focus the action does nothing.
      if (dm::TRysunekControl* c = ActiveDrawing()) (c->*f)();
    };
  };
  menu->addAction(QString::fromUtf8("Powiększ"), this, act(&dm::TRysunekControl::ZoomIn));
  menu->addAction(QString::fromUtf8("Pomniejsz"), this, act(&dm::TRysunekControl::ZoomOut));
  menu->addAction(QString::fromUtf8("Wycinek"), QKeySequence(Qt::Key_F9), this, act(&dm::TRysunekControl::ZoomWindow));
  menu->addAction(QString::fromUtf8("Dopasuj"), QKeySequence(Qt::CTRL | Qt::Key_F9), this,
                  act(&dm::TRysunekControl::ZoomToFit));
  menu->addSeparator();
  menu->addAction(QString::fromUtf8("Do schowka"), this, act(&dm::TRysunekControl::CopyToClipboard));
  if (!extra.isEmpty()) menu->addAction(extra, this, extraAction);
  return menu;
}

// Only the section menu's actions are also added to the form. Adding the other menus' too would
// register F9 and Ctrl+F9 several times, which Qt treats as ambiguous and does not trigger. One
// set is enough, since the zoom actions act on the active drawing.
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

// Returns the first drawing in list order that has focus, by Qt's account or its own, or null when
// none has. The cast gives the braced list a single element type, which the loop needs.
dm::TRysunekControl* TDialogGL::ActiveDrawing() const {
  for (dm::TRysunekControl* c :
       {RysPrzek, static_cast<dm::TRysunekControl*>(RysPreta), RysPolacz, RysWezla, RysUgiecia, RysPrzew}) {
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
    // A handler that threw midway may have left the flag set, and it would stay set for later
    // handlers.
    busy_ = false;
    fk::AppMessageBox(std::string(what) + ": " + e.what(), fk::kMbOk | fk::kMbIconError);
  }
}

void TDialogGL::showEvent(QShowEvent* event) {
  TFormKVF::showEvent(event);
  // Spontaneous events come from the window system, for example on restoring a minimized window;
  // refilling the controls then would be needless work.
  if (!event->spontaneous()) {
    RunGuarded("FormShow", [this] { FormShow(); });
    // framecalc may still be bringing its own windows up when the form
    // first shows: the form comes to the front once they are.
    QTimer::singleShot(300, this, [this] {
      // The form may have been closed again within the 300 ms. If it was destroyed, the timer does
      // not fire at all, because `this` is its context object.
      if (!isVisible()) return;
      raise();
      activateWindow();
    });
  }
}

void TDialogGL::hideEvent(QHideEvent* event) {
  TFormKVF::hideEvent(event);
  // Minimizing must not count as closing, or the preview and the front form would go away with it.
  if (event->spontaneous()) return;
  if (OnHidden) OnHidden();
  if (FrontForm) FrontForm->hide();
}

bool TDialogGL::eventFilter(QObject* watched, QEvent* event) {
  if (watched == RysPolacz && event->type() == QEvent::MouseButtonDblClick) {
    RunGuarded("RysPolaczDblClick", [this] { RysPolaczDblClick(); });
    // Returning true consumes the double click, so the drawing does not handle it as well.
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
        // The filter runs before the table sees the key, so the current cell is still the one
        // being left. The event is not consumed here but goes on to the base class below.
        RunGuarded("GridOslabKeyDown", [this, key] { GridOslabKeyDown(key); });
        break;
      default:
        break;
    }
  }
  return TFormKVF::eventFilter(watched, event);
}

void TDialogGL::ScaleToScreen() {
  // The drawings pan as the options say.
  const fk::Parametry2DModel& o = fk::Parametry2D();
  for (dm::TRysunekControl* c :
       {RysPrzek, static_cast<dm::TRysunekControl*>(RysPreta), RysPolacz, RysWezla, RysPrzew, RysUgiecia}) {
    c->PrzesuwanieZawartoscizCTRL = o.PrzesuwanieZawartosciCTRL.Checked();
    c->PrzesuwanieZawartosciLMB = o.PrzesuwanieZawartosciLMB.Checked();
    c->PrzesuwanieZawartosciRMB = o.PrzesuwanieZawartosciRMB.Checked();
  }
  // pointSize returns -1 for a font set in pixels, so it is raised to at least 1 before sizes are
  // derived from it.
  const dm::TFormSizes sizes = dm::FormSizesFor(logicalDpiY(), std::max(1, font().pointSize()));
  GridOslab->horizontalHeader()->setDefaultSectionSize(sizes.GridColumn);
  GridOslab->verticalHeader()->setDefaultSectionSize(sizes.GridRow);
  StatusPanel0->setFixedWidth(sizes.StatusPanel0);
  // The joint-kind boxes stand level with the plate-kind boxes.
  CBRodzPolaczA->setFixedHeight(CBRodzPlytkiA->sizeHint().height());
  CBRodzPolaczB->setFixedHeight(CBRodzPlytkiB->sizeHint().height());
  const dm::TPanelLook look = dm::StatusPanelLook(0, StatusPanel0->text().toStdString());
  // palette() gives a read-only reference, so a copy is changed and set back.
  QPalette p = StatusPanel0->palette();
  p.setColor(QPalette::WindowText, ToQColor(look.Colour));
  StatusPanel0->setPalette(p);
}

void TDialogGL::ShowStatusPanel1(const QString& text) { dm::ShowStatusPanel1Text(*StatusPanel1, text); }

// adjustSize comes first because the placement is worked out from the front form's final width and
// height, and the move precedes show so that it does not appear elsewhere and jump.
void TDialogGL::PlaceFrontForm() {
  if (!FrontForm) return;
  FrontForm->adjustSize();
  QScreen* screen = this->screen();
  // Uses the part of the screen not taken by taskbars; with no screen known, a 1920 by 1080 area
  // at the origin stands in.
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
  const QRect g = frameGeometry();
  const dm::TFormPoint at = dm::FrontFormPlace({g.x(), g.y(), g.width(), g.height()}, FrontForm->width(),
                                               FrontForm->height(), {area.x(), area.y(), area.width(), area.height()});
  FrontForm->move(at.X, at.Y);
  FrontForm->show();
}

}  // namespace timbdes

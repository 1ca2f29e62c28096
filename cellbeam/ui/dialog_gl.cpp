/*
 * Lets the user edit one bar's design and shows the outcome of its checks at once. An edit goes
 * through RunGuarded into the bound state, then Recompute runs the checks and ShowResults writes
 * the labels, the relations and, with extremes on, the marker. The state and the checks are
 * borrowed through Bind and must be set before the form is shown, since FormShow fills the fields
 * from them. The flag busy_ is shared by nearly all paths: while it is set, field and marker
 * signals do not start another calculation. The report is built later, on a callback from
 * printview, from the same results and the drawings on screen.
 */
#include "cellbeam/ui/dialog_gl.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <cmath>
#include <exception>

#include "cellbeam/checks/beam_checks.h"
#include "cellbeam/checks/ui/lateral_buckling_form.h"
#include "cellbeam/front/beam_drawings.h"
#include "cellbeam/front/front_rules.h"
#include "cellbeam/report/castellated_report.h"
#include "designshell/ui/printview_binding.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/results/report_pictures.h"
#include "platform/qt/qt_text.h"
#include "timbdes/front/diagrams.h"
#include "timbdes/front/form_rules.h"
#include "timbdes/front/results_display.h"
#include "timbdes/kernel/number_geometry.h"
#include "timbdes/kernel/ui/label_relacji.h"
#include "timbdes/kernel/ui/pret_control.h"
#include "timbdes/kernel/ui/profile_form.h"
#include "timbdes/kernel/ui/radio_group.h"
#include "timbdes/kernel/ui/reg_storage.h"
#include "timbdes/kernel/ui/rysunek_control.h"
#include "timbdes/ui/design_edit.h"

namespace cellbeam {

namespace fk = framecalc::kernel;
using timbdes::SignEps;
using timbdes::TDesignFloatEdit;

namespace {

// The colour holds red in its low byte, then green, then blue: 0xFF8000 gives red 0, green 128,
// blue 255.
QColor ToQColor(fk::TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
QString Q(const std::string& s) { return platform::ToQString(s); }
QString Fixed(int decimals, double v) { return Q(fk::FormatFixed(v, 15, decimals)); }
QString Width(int width, int decimals, double v) { return Q(fk::FormatFloatWidth(width, decimals, false, v)); }

// The position in this list is what is stored as the deflection limit, so the order must match the
// divisors' and must not be sorted: index 1 is L/350, 3 is L/150 and 0 is the free limit without a
// divisor.
constexpr const char* kLimitTexts[] = {"Dowolne", "L/350", "L/250", "L/150", "L/200",
                                       "L/400",   "L/500", "L/600", "L/1000"};

// How much of the resistance a force uses, without regard to its sign: -20 against 200 gives 0.1.
// A resistance of about zero gives 0 instead of a division by zero, so a side without a resistance
// cannot win the comparison.
double ForceRatio(double p, double pr) { return SignEps(5, pr) == 0 ? 0 : std::fabs(p / pr); }

// Printview calls back through a plain function pointer that carries no form, so the form to
// report on is kept here. PodgladClick sets it before each preview.
TDialogGL*& PreviewedForm() {
  static TDialogGL* form = nullptr;
  return form;
}

// Called by printview for each rendering, with the language chosen there. An exception stops here:
// it is shown in a box and the text is emptied, so that printview gets no half-built report. The
// cursor is restored once, on both paths.
void RenderCastellatedReport(std::uint16_t zoom, std::uint8_t shortForm, std::int32_t language, std::string& rtf) {
  fk::Parametry2D().JezykWydrukow = language;
  rtf.clear();
  if (!PreviewedForm()) return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    rtf = PreviewedForm()->BuildReport(zoom, shortForm != 0, language);
  } catch (const std::exception& e) {
    rtf.clear();
    fk::AppMessageBox(e.what(), fk::kMbOk | fk::kMbIconError);
  }
  QGuiApplication::restoreOverrideCursor();
}

}  // namespace

// The widgets come first, because the menus, the signal handlers and the restored sizes all refer
// to them. The two Exec hooks hold the modal call of the profile and the table form, so a caller
// can replace them and answer without a user.
TDialogGL::TDialogGL(QWidget* owner, platform::SettingsStore* store) : TFormKVF(owner) {
  setObjectName("DialogGL");
  setWindowTitle(QString::fromUtf8("Dźwigar ażurowy"));
  resize(736, 677);
  BuildLayout();
  BuildMenus();
  Connect();
  ExecProfileForm = [](timbdes::TFormProfil& form) { return form.exec(); };
  ExecTableForm = [](TFormZwichrz& form) { return form.exec(); };
  // Qt gives a point size of -1 for a font set in pixels; the lower bound keeps the size rule from
  // seeing it.
  const timbdes::TFormSizes sizes = timbdes::FormSizesFor(logicalDpiY(), std::max(1, font().pointSize()));
  // 100 pixels are scaled by the ratio of the fitted to the designed width, so a panel 1.25 times
  // its designed width gets 125. The multiplication stands first so that the division does not cut
  // the ratio down to a whole number.
  StatusPanel0->setFixedWidth(sizes.StatusPanel0 * 100 / timbdes::kStatusPanel0Designed);
  RegStorage = new timbdes::TRegStorage(this, store);
  RegStorage->SetProps({"Left", "Top", "Height", "Width", "PanelRysunkow.Width", "RysPrzek.Height"});
  placementRestored_ = RegStorage->LoadProps();
}

TDialogGL::~TDialogGL() = default;

void TDialogGL::SavePlacement() { RegStorage->SaveProps(); }

// Both pointers are borrowed and may be null. With null checks Results gives null, and Recompute
// and BuildReport do nothing.
void TDialogGL::Bind(TBeamState* state, TBeamChecks* checks) {
  state_ = state;
  checks_ = checks;
}

const TWynikiBelki* TDialogGL::Results() const { return checks_ ? &checks_->Results() : nullptr; }

// Builds the drawings on the left, the scrolled column of groups on the right, and the buttons and
// status bar below. The groups appear in the order of their calls, and g is the grid of the group
// being filled.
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
  RysPrzek = new timbdes::TRysunekControl(SplitterH);
  RysPrzek->setObjectName("RysPrzek");
  RysPreta = new timbdes::TPretControl(SplitterH);
  RysPreta->setObjectName("RysPreta");
  RysPreta->setMinimumHeight(80);
  SplitterH->setStretchFactor(0, 3);
  SplitterH->setStretchFactor(1, 2);
  drawings->addWidget(SplitterH);
  PanelRysunkow->setMinimumWidth(100);

  ScrollBox = new QScrollArea(SplitterV);
  ScrollBox->setObjectName("ScrollBox");
  ScrollBox->setWidgetResizable(true);
  ScrollBox->setMinimumWidth(300);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setSpacing(4);
  // Returns the new group's grid; the box itself is already in the column. The labels and fields
  // below are made without a parent and get one when their grid takes them in.
  const auto group = [&](const char* title) {
    auto* box = new QGroupBox(QString::fromUtf8(title), content);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    column->addWidget(box);
    return grid;
  };
  const auto caption = [](QGridLayout* grid, const char* text, int row, int col, int span = 1) {
    auto* l = new QLabel(QString::fromUtf8(text));
    grid->addWidget(l, row, col, 1, span);
    return l;
  };
  const auto value = [](QGridLayout* grid, const char* name, int row, int col) {
    auto* l = new QLabel;
    l->setObjectName(name);
    l->setMinimumWidth(50);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(l, row, col);
    return l;
  };
  // The limits are in the unit shown beside the field, not in the stored one. A maximum of 1e300
  // means no practical upper limit.
  const auto edit = [](QGridLayout* grid, const char* name, int row, int col, double min, double max) {
    auto* e = new TDesignFloatEdit;
    e->setObjectName(name);
    e->SetMinValue(min);
    e->SetMaxValue(max);
    e->setMaximumWidth(80);
    grid->addWidget(e, row, col);
    return e;
  };
  // Registers the label under its check's number. ShowResults goes through the numbers 0 to
  // kCheckCount - 1 without testing for null, so a new check needs a row here too.
  const auto relation = [this](QGridLayout* grid, int check, const char* name, const char* limit, int row) {
    auto* l = new timbdes::TLabelRelacji;
    l->setObjectName(name);
    l->setMinimumWidth(150);
    grid->addWidget(l, row, 1, 1, 3);
    grid->addWidget(new QLabel(QString::fromUtf8(limit)), row, 4);
    Relations[static_cast<std::size_t>(check)] = l;
  };

  QGridLayout* g = group("Siły przekrojowe:");
  caption(g, "M:", 0, 0);
  LabelMx = value(g, "LabelMx", 0, 1);
  caption(g, "kNm", 0, 2);
  caption(g, "V:", 1, 0);
  LabelVy = value(g, "LabelVy", 1, 1);
  caption(g, "kN", 1, 2);
  caption(g, "N:", 2, 0);
  LabelN = value(g, "LabelN", 2, 1);
  caption(g, "kN", 2, 2);
  LabelObc = caption(g, "Obciążenia:", 3, 0, 5);
  LabelObc->setObjectName("LabelObc");
  LabelObc->setToolTip(QString::fromUtf8("Aktualna kombinacja obciążeń."));
  CBEkstremalne = new QCheckBox(QString::fromUtf8("Wartości ekstremalne"));
  CBEkstremalne->setObjectName("CBEkstremalne");
  g->addWidget(CBEkstremalne, 4, 0, 1, 3);
  CBKomb = new QCheckBox(QString::fromUtf8("Kombinatoryka obciążeń"));
  CBKomb->setObjectName("CBKomb");
  g->addWidget(CBKomb, 4, 3, 1, 3);

  g = group("Odsunięcie od węzła:");
  caption(g, "A:", 0, 0);
  EOdWezlaA = edit(g, "EOdWezlaA", 0, 1, 0, 1e300);
  EOdWezlaA->setToolTip(QString::fromUtf8("Odległość od węzła A"));
  caption(g, "mm", 0, 2);
  caption(g, "B:", 0, 3);
  EOdWezlaB = edit(g, "EOdWezlaB", 0, 4, 0, 1e300);
  EOdWezlaB->setToolTip(QString::fromUtf8("Odległość od węzła B"));
  caption(g, "mm", 0, 5);
  caption(g, "Podparcie bezpośrednie:", 1, 0, 3);
  CBPodparcieA = new QCheckBox(QString::fromUtf8("węzeł A"));
  CBPodparcieA->setObjectName("CBPodparcieA");
  g->addWidget(CBPodparcieA, 1, 3, 1, 1);
  CBPodparcieB = new QCheckBox(QString::fromUtf8("węzeł B"));
  CBPodparcieB->setObjectName("CBPodparcieB");
  g->addWidget(CBPodparcieB, 1, 4, 1, 2);

  g = group("Stateczność:");
  CBMiX_zadane = new QCheckBox(QString::fromUtf8("µx:"));
  CBMiX_zadane->setObjectName("CBMiX_zadane");
  g->addWidget(CBMiX_zadane, 0, 0);
  Emix = edit(g, "Emix", 0, 1, 0.5, 100);
  caption(g, "lwx:", 0, 2);
  ELwx = edit(g, "ELwx", 0, 3, 0.1, 1e300);
  caption(g, "m", 0, 4);
  caption(g, "l1:", 1, 2);
  EL1 = edit(g, "EL1", 1, 3, 0.1, 1e300);
  caption(g, "m", 1, 4);
  ButtonZwichrz = new QPushButton("&Zwichrzenie");
  ButtonZwichrz->setObjectName("ButtonZwichrz");
  g->addWidget(ButtonZwichrz, 1, 0, 1, 2);
  caption(g, "λL:", 2, 0);
  LabelLambdaM = value(g, "LabelLambdaM", 2, 1);
  caption(g, "λx:", 2, 2);
  LabelLambdaX = value(g, "LabelLambdaX", 2, 3);
  caption(g, "λy:", 2, 4);
  LabelLambdaY = value(g, "LabelLambdaY", 2, 5);
  caption(g, "φL:", 3, 0);
  LabelFiL = value(g, "LabelFiL", 3, 1);
  caption(g, "φx:", 3, 2);
  LabelFiX = value(g, "LabelFiX", 3, 3);
  caption(g, "φy:", 3, 4);
  LabelFiY = value(g, "LabelFiY", 3, 5);

  // The four stress groups share this head line of σ and τ. The labels go to the members passed by
  // reference, and the grid is returned so that the relation rows can be added from row 1 down.
  const auto stresses = [&](const char* title, const char* s, const char* t, QLabel*& ls, QLabel*& lt) {
    QGridLayout* grid = group(title);
    caption(grid, "σ:", 0, 0);
    ls = value(grid, s, 0, 1);
    caption(grid, "τ:", 0, 2);
    lt = value(grid, t, 0, 3);
    caption(grid, "MPa", 0, 4);
    return grid;
  };
  g = stresses("Przekrój pełny:", "LabelS0", "LabelT", LabelS0, LabelT);
  caption(g, "σz:", 1, 0);
  relation(g, kCheckFullSection, "LabelWarPelny", "= fd", 1);
  caption(g, "τ:", 2, 0);
  relation(g, kCheckShear, "LabelWarPelnyV", "= 0,58 fd", 2);
  g = stresses("Nośność pasa:", "LabelSp", "LabelTp", LabelSp, LabelTp);
  relation(g, kCheckChord, "LabelWarPasa", "= fd", 1);
  g = stresses("Nośność słupka:", "LabelSs", "LabelTs", LabelSs, LabelTs);
  relation(g, kCheckWebPost, "LabelWarSlupka", "= fd", 1);
  g = stresses("Nośność spoiny:", "LabelSsp", "LabelTsp", LabelSsp, LabelTsp);
  relation(g, kCheckWeld, "LabelWarSpoin", "= fd", 1);

  g = group("Nośność na siłę skupioną:");
  caption(g, "x:", 0, 0);
  LabelXp = value(g, "LabelXp", 0, 1);
  caption(g, "m", 0, 2);
  caption(g, "c:", 0, 3);
  ErozdzA = edit(g, "ErozdzA", 0, 4, 0, 1e300);
  ErozdzA->setToolTip(QString::fromUtf8("Szerokość rozkładu siły"));
  caption(g, "mm", 0, 5);
  caption(g, "P:", 1, 0);
  LabelP = value(g, "LabelP", 1, 1);
  caption(g, "kN", 1, 2);
  caption(g, "P =", 2, 0);
  relation(g, kCheckForce, "LabelWarP", "= PR", 2);

  g = group("Ugięcia:");
  CheckBoxSGU = new QCheckBox(QString::fromUtf8("liczone od cięciwy pręta"));
  CheckBoxSGU->setObjectName("CheckBoxSGU");
  g->addWidget(CheckBoxSGU, 0, 0, 1, 4);
  caption(g, "agr:", 1, 0);
  CBSGU = new QComboBox;
  CBSGU->setObjectName("CBSGU");
  for (const char* t : kLimitTexts) CBSGU->addItem(QString::fromUtf8(t));
  g->addWidget(CBSGU, 1, 1, 1, 2);
  caption(g, "a =", 2, 0);
  LabelSGUa = value(g, "LabelSGUa", 2, 1);
  caption(g, "mm", 2, 2);
  caption(g, "a =", 3, 0);
  relation(g, kCheckDeflection, "LabelSGU", "= agr", 3);
  column->addStretch(1);
  ScrollBox->setWidget(content);
  // The results keep their width; the drawings give way.
  ScrollBox->setMinimumWidth(content->sizeHint().width() + ScrollBox->verticalScrollBar()->sizeHint().width() + 4);
  SplitterV->setStretchFactor(0, 1);
  SplitterV->setStretchFactor(1, 1);
  outer->addWidget(SplitterV, 1);
  SplitterV->setSizes({380, 356});

  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(4, 0, 4, 0);
  bottom->addStretch(1);
  Podglad = new QPushButton("&Dokument", this);
  Podglad->setObjectName("Podglad");
  bottom->addWidget(Podglad);
  Zamknij = new QPushButton("&Zamknij", this);
  Zamknij->setObjectName("Zamknij");
  bottom->addWidget(Zamknij);
  outer->addLayout(bottom);

  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName("StatusBar");
  StatusBar->setSizeGripEnabled(false);
  StatusPanel0 = new QLabel("Masa:", StatusBar);
  StatusPanel0->setObjectName("StatusPanel0");
  StatusPanel0->setAlignment(Qt::AlignCenter);
  StatusPanel1 = new QLabel(StatusBar);
  StatusPanel1->setObjectName("StatusPanel1");
  StatusPanel1->setMinimumWidth(50);
  StatusPanel1->setAlignment(Qt::AlignCenter);
  StatusBar->addWidget(StatusPanel0);
  StatusBar->addWidget(StatusPanel1, 1);
  outer->addWidget(StatusBar);
}

// Makes one menu for the bar drawing and one for the section, which alone gets the entry that
// changes the profile. The zoom entries act on the drawing found by ActiveDrawing, while the copy
// entry is fixed to the drawing of its own menu.
void TDialogGL::BuildMenus() {
  const auto menu = [this](bool section) {
    auto* m = new QMenu(this);
    const auto add = [&](const char* text, QKeySequence key, std::function<void(timbdes::TRysunekControl&)> act) {
      QAction* a = m->addAction(QString::fromUtf8(text));
      if (!key.isEmpty()) a->setShortcut(key);
      // The action is captured by value: add and its arguments are gone long before the menu entry
      // is used.
      connect(a, &QAction::triggered, this, [this, act] {
        RunGuarded("Zoom", [this, act] {
          if (timbdes::TRysunekControl* c = ActiveDrawing()) act(*c);
        });
      });
    };
    add("Powiększ", {}, [](timbdes::TRysunekControl& c) { c.ZoomIn(); });
    add("Pomniejsz", {}, [](timbdes::TRysunekControl& c) { c.ZoomOut(); });
    add("Wycinek", QKeySequence(Qt::Key_F9), [](timbdes::TRysunekControl& c) { c.ZoomWindow(); });
    add("Dopasuj", QKeySequence(Qt::CTRL | Qt::Key_F9), [](timbdes::TRysunekControl& c) { c.ZoomToFit(); });
    m->addSeparator();
    QAction* copy = m->addAction(QString::fromUtf8("Do schowka"));
    connect(copy, &QAction::triggered, this, [this, section] {
      RunGuarded("DoSchowka", [this, section] {
        if (section) {
          RysPrzek->CopyToClipboard();
        } else {
          RysPreta->CopyToClipboard();
        }
      });
    });
    if (section) {
      QAction* profile = m->addAction(QString::fromUtf8("Przekrój"));
      connect(profile, &QAction::triggered, this, [this] { RunGuarded("RysPrzekDblClick", [this] { ChangeBarProfil(); }); });
    }
    return m;
  };
  PopupMenuRys = menu(false);
  PopupMenuPrzek = menu(true);
  RysPreta->SetPopupMenu(PopupMenuRys);
  RysPrzek->SetPopupMenu(PopupMenuPrzek);
  // An action's shortcut works only through a widget that holds the action, so the form takes the
  // section menu's actions too and F9 works with the menu closed.
  addActions(PopupMenuPrzek->actions());
}

// The drawing that has the focus by Qt's account or by its own. The section is tried first and is
// also the answer when neither has it, so the result is not null once the layout is built. The
// cast gives both list entries one type.
timbdes::TRysunekControl* TDialogGL::ActiveDrawing() const {
  for (timbdes::TRysunekControl* c : {RysPrzek, static_cast<timbdes::TRysunekControl*>(RysPreta)})
    if (c->hasFocus() || c->Focused()) return c;
  return RysPrzek;
}

// Wraps the handlers of buttons, fields, menus and of the form's showing; what names the handler
// in the box. Only exceptions derived from std::exception are caught.
void TDialogGL::RunGuarded(const char* what, const std::function<void()>& handler) {
  // A handler's failure is shown and the form stays: the design is still
  // poked back when the form closes.
  try {
    handler();
  } catch (const std::exception& e) {
    // A throw can skip the line that clears the flag. Left set, it would make each later Recompute
    // return at once and the form would stop reacting to edits.
    busy_ = false;
    fk::AppMessageBox(std::string(what) + ": " + e.what(), fk::kMbOk | fk::kMbIconError);
  }
}

// Check boxes are connected by clicked and the list by activated, which Qt sends only for the
// user's own action. The form can therefore set them from code without starting a handler, but
// must then write the matching state itself.
void TDialogGL::Connect() {
  connect(Zamknij, &QPushButton::clicked, this, [this] { done(2); });
  connect(Podglad, &QPushButton::clicked, this, [this] { RunGuarded("PodgladClick", [this] { PodgladClick(); }); });
  connect(CBEkstremalne, &QCheckBox::clicked, this, [this](bool on) {
    RunGuarded("CBEkstremalneClick", [this, on] {
      if (!state_) return;
      state_->Ekstremalne = on;
      Recompute();
      // With extremes on, the marker is a result that ShowResults places, so the bar is closed to
      // the user; without them the marker is an input again.
      RysPreta->setEnabled(!on);
      RysPreta->update();
    });
  });
  connect(CBKomb, &QCheckBox::clicked, this, [this](bool on) {
    RunGuarded("CBKombClick", [this, on] {
      if (!state_) return;
      state_->Komb = on;
      // Combinations are evaluated only as extreme values, so turning them on ticks and locks the
      // other box. Its state flag is written as well, because setChecked does not send clicked.
      // The deflected shape is dropped, and the report then leaves that drawing's field empty.
      if (on) {
        CBEkstremalne->setChecked(true);
        state_->Ekstremalne = true;
        deflection_.reset();
      } else {
        DrawDeflection();
      }
      CBEkstremalne->setEnabled(!on);
      Recompute();
      // Read after Recompute, because a scan of the combinations leaves the load groups of the
      // governing one active.
      LabelObc->setText(Q("Obciążenia: " + state_->Task->AktywneObcText()));
      RysPreta->setEnabled(!CBEkstremalne->isChecked());
    });
  });
  connect(CBSGU, &QComboBox::activated, this, [this](int index) {
    RunGuarded("CBSGUChange", [this, index] {
      if (!state_ || busy_) return;
      state_->Dane->DeflectionLimit = index;
      Recompute();
    });
  });
  connect(CheckBoxSGU, &QCheckBox::clicked, this, [this](bool on) {
    RunGuarded("CheckBoxSGUClick", [this, on] {
      if (!state_) return;
      state_->Dane->DeflectionFromChord = on;
      Recompute();
    });
  });
  const auto offset = [this](TDesignFloatEdit* e, bool endA) {
    connect(e, &fk::NumericEdit::Exited, this, [this, e, endA] {
      RunGuarded(endA ? "EOdWezlaAExit" : "EOdWezlaBExit", [this, e, endA] {
        if (!state_ || busy_) return;
        double& stored = endA ? state_->Dane->OffsetA : state_->Dane->OffsetB;
        // The field shows millimetres and the design keeps metres: 250 is stored as 0.25, and
        // FormShow multiplies by 1000 on the way back. Leaving the field without a real change
        // ends at the comparison and costs no calculation.
        const double v = e->Value() * 0.001;
        if (SignEps(5, v - stored) == 0) return;
        stored = v;
        Recompute();
      });
    });
  };
  offset(EOdWezlaA, true);
  offset(EOdWezlaB, false);
  const auto support = [this](QCheckBox* box, bool endA) {
    connect(box, &QCheckBox::clicked, this, [this, endA](bool on) {
      RunGuarded("CBPodparcieClick", [this, endA, on] {
        if (!state_) return;
        (endA ? state_->Dane->SupportA : state_->Dane->SupportB) = on;
        Recompute();
      });
    });
  };
  support(CBPodparcieA, true);
  support(CBPodparcieB, false);
  connect(CBMiX_zadane, &QCheckBox::clicked, this, [this](bool on) {
    RunGuarded("CBMiX_zadaneClick", [this, on] {
      if (!state_) return;
      TDane& d = *state_->Dane;
      d.MiXGiven = on;
      Emix->setEnabled(on);
      ELwx->setEnabled(on);
      // Without a given factor the buckling length goes back to the bar's length. Emix needs no
      // reset here, since ShowResults writes the factor that the calculation used.
      if (!on) {
        d.Lwx = state_->Bar().L;
        ELwx->SetValue(d.Lwx);
      }
      StabilityChanged(false);
    });
  });
  // One handler serves three fields, told apart by the pointer to member. The last argument is
  // true only for L1, the one of the three that the lateral-torsional values depend on.
  const auto stability = [this](TDesignFloatEdit* e, const char* name, double TDane::*field, bool lateral) {
    connect(e, &fk::NumericEdit::Exited, this, [this, e, name, field, lateral] {
      RunGuarded(name, [this, e, field, lateral] {
        // Emix shows the factor in use even when it is not given by the user. A disabled field
        // must not write that shown value into the design.
        if (!state_ || busy_ || !e->isEnabled()) return;
        double& stored = state_->Dane->*field;
        // Differences up to 1e-5 are taken as rounding of the shown text: 2.000005 against a
        // stored 2 changes nothing, 2.001 does.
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
  RysPreta->OnZnacznik = [this](timbdes::TPretControl&) { RunGuarded("RysPretaZnacznik", [this] { RysPretaZnacznik(); }); };
  RysPrzek->OnPaint = [this](timbdes::TRysunekControl& c) {
    // The section's number and name in grey at the top left.
    platform::Dc* dc = c.GetRysCanvas().Dc;
    // Painting can come before a design is bound or with a section index outside the task's list;
    // then no caption is drawn.
    if (!dc || !state_ || !state_->Task) return;
    const TPret& bar = state_->Bar();
    if (bar.SectionA < 0 || bar.SectionA >= state_->Task->Przekroje.Count()) return;
    // The font, colour and alignment set below are put back by RestoreDC, so the caption leaves
    // the drawing's own settings as they were.
    dc->SaveDC();
    platform::Font font;
    font.face = "Arial";
    font.height = -11;
    dc->SelectFont(font);
    dc->SetTextColor(platform::RGB(128, 128, 128));
    dc->SetBkMode(platform::BkMode::Transparent);
    dc->SetTextAlign(platform::kTaLeft | platform::kTaTop);
    // Sections are numbered from 0 in the task and from 1 for the user: index 0 is captioned 1.
    dc->TextOut({2, 2}, std::to_string(bar.SectionA + 1) + " " + state_->Task->Przekroje.GetItem(bar.SectionA)->Name);
    dc->RestoreDC();
  };
  RysPrzek->installEventFilter(this);
  // Keeps the form high enough for the section as dragged, the bar drawing at its minimum and 150
  // pixels for the rest. With the section's bottom at 299, a handle of 5 and a minimum of 80 the
  // form cannot go below 534.
  connect(SplitterH, &QSplitter::splitterMoved, this, [this] {
    setMinimumHeight(RysPrzek->geometry().bottom() + SplitterH->handleWidth() + RysPreta->minimumHeight() + 150);
  });
  connect(SplitterV, &QSplitter::splitterMoved, this, [this] {
    setMinimumWidth(RysPrzek->geometry().right() + SplitterV->handleWidth() + 300);
  });
}

// Returning true consumes the double click, so the drawing control does not act on it as well.
// Other events pass on to the base.
bool TDialogGL::eventFilter(QObject* watched, QEvent* event) {
  if (watched == RysPrzek && event->type() == QEvent::MouseButtonDblClick) {
    RunGuarded("RysPrzekDblClick", [this] { ChangeBarProfil(); });
    return true;
  }
  return TFormKVF::eventFilter(watched, event);
}

// Refreshes the values that Recompute alone would take over from before, so it has to run first. A
// lateral change recomputes the tee's values and copies them to the full section; ComputeBuckling
// then works on that copy. The state and the checks must both be bound.
void TDialogGL::StabilityChanged(bool lateral) {
  TWynikiBelki& r = checks_->MutableResults();
  if (lateral) {
    ComputeLateralValues(*state_, r.Section, r.Tee);
    r.Full = r.Tee;
  }
  ComputeBuckling(*state_, r.Full, r);
  Recompute();
  ShowLateral();
}

void TDialogGL::ShowLateral() {
  const TWynikiBelki* r = Results();
  if (!r) return;
  LabelLambdaM->setText(Width(8, 3, r->Tee.Ltb.LambdaL));
  LabelFiL->setText(Width(8, 3, r->Tee.Ltb.FiL));
}

// Qt also sends a show event when the window system restores a minimised window. Such an event is
// spontaneous and must not reset the marker and the fields to their opening values.
void TDialogGL::showEvent(QShowEvent* event) {
  TFormKVF::showEvent(event);
  if (!event->spontaneous()) RunGuarded("FormShow", [this] { FormShow(); });
}

// Minimising is spontaneous too and leaves the front form alone. On a real hide the hook runs
// before the front form is hidden.
void TDialogGL::hideEvent(QHideEvent* event) {
  TFormKVF::hideEvent(event);
  if (event->spontaneous()) return;
  if (OnHidden) OnHidden();
  if (FrontForm) FrontForm->hide();
}

// Places the front form by this form's frame, title bar included, within the screen's area free of
// task bars. Without a screen a 1920 by 1080 area is assumed.
void TDialogGL::PlaceFrontForm() {
  if (!FrontForm) return;
  QScreen* screen = this->screen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
  const QRect g = frameGeometry();
  const timbdes::TFormPoint at = timbdes::FrontFormPlace({g.x(), g.y(), g.width(), g.height()}, FrontForm->width(),
                                                         FrontForm->height(), {area.x(), area.y(), area.width(), area.height()});
  FrontForm->move(at.X, at.Y);
  FrontForm->show();
}

// Brings the form in line with the bound design each time it opens. The front form is placed even
// when nothing is bound; the rest needs the state, the task, the data and the checks.
void TDialogGL::FormShow() {
  PlaceFrontForm();
  if (!state_ || !state_->Task || !state_->Dane || !checks_) return;
  // Held while the fields are filled, so that a signal sent by a half-filled form neither stores a
  // value nor starts a calculation.
  busy_ = true;
  TDane& d = *state_->Dane;
  TPret& bar = state_->Bar();
  DrawSection();
  checks_->PrepareSection();
  deflection_.reset();
  const fk::Parametry2DModel& options = fk::Parametry2D();
  // Releases is read as two decimal digits, the tens for end A and the units for end B: 10 sets
  // only A, 1 only B and 11 both.
  RysPreta->SetPrzegubA(bar.Releases == 10 || bar.Releases == 11);
  RysPreta->SetPrzegubB(bar.Releases == 1 || bar.Releases == 11);
  RysPreta->SetLx(bar.Cos);
  RysPreta->SetLy(bar.Sin);
  RysPreta->SetLL(bar.L);
  RysPreta->SetKolorZnacznika(options.KolorWyroznione);
  RysPreta->SetKolorWymiar(options.KolorWymiar);
  d.Rozdzial = RebuildForcePositions(bar, d.Rozdzial);
  EOdWezlaA->SetValue(d.OffsetA * 1000);
  EOdWezlaB->SetValue(d.OffsetB * 1000);
  CBPodparcieA->setChecked(d.SupportA);
  CBPodparcieB->setChecked(d.SupportB);
  // The stored index is brought into the list's range for display: 12 would select the last entry,
  // 8.
  CBSGU->setCurrentIndex(std::clamp(d.DeflectionLimit, 0, CBSGU->count() - 1));
  CheckBoxSGU->setChecked(d.DeflectionFromChord);
  EL1->SetValue(d.L1);
  ELwx->SetValue(d.Lwx);
  Emix->SetValue(d.MiXGiven ? d.MiX : state_->BucklingFactor);
  CBMiX_zadane->setChecked(d.MiXGiven);
  Emix->setEnabled(d.MiXGiven);
  ELwx->setEnabled(d.MiXGiven);
  CBEkstremalne->setChecked(state_->Ekstremalne);
  CBKomb->setChecked(state_->Komb);
  CBEkstremalne->setEnabled(!state_->Komb);
  // The marker's position is a fraction of the bar's length, so 0.5 on a 6 m bar stands at 3 m.
  // Control and state are set together.
  RysPreta->SetPolozenie(0.5);
  state_->MarkerPosition = 0.5;
  RysPreta->setEnabled(!state_->Ekstremalne);
  // Must be cleared before Recompute, which returns at once while it is set. The diagrams come
  // first as the base drawing. The deflection is added last, because with combinations on
  // Recompute draws the diagrams anew.
  busy_ = false;
  DrawBarDiagrams();
  Recompute();
  DrawDeflection();
  ShowLateral();
  LabelObc->setText(Q("Obciążenia: " + state_->Task->AktywneObcText()));
  CBKomb->setEnabled(state_->Task->Combination != 0);
  // Nothing was dragged; the signal runs the handler that sets the minimum height from the present
  // layout. Its arguments are not used there.
  emit SplitterH->splitterMoved(0, 0);
  StatusPanel0->setText(Q(MassText(*state_->Task, state_->BarIndex)));
}

// Used when the marker stands where no check applies. The slenderness and buckling labels are left
// as they are; the forces, stresses and relations are emptied, and the width field is closed so
// that it cannot be edited without a force.
void TDialogGL::ClearResults() {
  for (QLabel* l : {LabelS0, LabelT, LabelSp, LabelTp, LabelSs, LabelTs, LabelSsp, LabelTsp, LabelXp, LabelP,
                    LabelSGUa, LabelMx, LabelVy, LabelN})
    l->clear();
  for (timbdes::TLabelRelacji* l : Relations) {
    l->SetCaption({});
    l->setToolTip({});
    l->ClearColor();
  }
  ErozdzA->setEnabled(false);
  ErozdzA->setText({});
}

// The single way from an edit to new results. It does nothing while busy_ is set, which also stops
// it from entering itself through a signal of the controls it updates.
void TDialogGL::Recompute() {
  if (busy_ || !checks_ || !state_) return;
  busy_ = true;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    checks_->Recompute();
  } catch (...) {
    // The flag and the cursor are put back before the exception goes on to RunGuarded, which shows
    // it.
    busy_ = false;
    QGuiApplication::restoreOverrideCursor();
    throw;
  }
  // A scan of the combinations can end on another governing one, so the diagrams are drawn again;
  // otherwise they are still those of the loads already shown.
  if (state_->Komb) DrawBarDiagrams();
  ShowResults();
  busy_ = false;
  QGuiApplication::restoreOverrideCursor();
  // Runs last, with busy_ cleared, so the hook sees finished labels and may itself start a
  // calculation.
  if (OnRecomputed) OnRecomputed();
}

// Copies the results to the form and, with extremes on, the governing position back to the state.
// The status line is written before the range test, so it shows even when the other results are
// cleared.
void TDialogGL::ShowResults() {
  const TBeamDisplay& display = checks_->Display();
  ShowStatusPanel1(Q(state_->Status.Panel1));
  StatusBar->setToolTip(Q(state_->Status.Hint));
  if (!display.MarkerInRange && !state_->Ekstremalne) {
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
  LabelLambdaX->setText(Width(8, 3, r.LambdaXRel));
  LabelLambdaY->setText(Width(8, 3, r.LambdaYRel));
  LabelFiX->setText(Width(8, 3, r.FiX));
  LabelFiY->setText(Width(8, 3, r.FiY));
  if (r.ForceIndex < 0) {
    ErozdzA->setEnabled(false);
    ErozdzA->setText({});
    LabelXp->clear();
    LabelP->clear();
  } else {
    const TRozdzialEntry& e = state_->Dane->Rozdzial[static_cast<std::size_t>(r.ForceIndex)];
    // The side that uses more of its resistance is shown, with its own width. With 10 of 100
    // against 30 of 200 the ratios are 0.1 and 0.15, so the second is taken; equal ratios show the
    // first. ErozdzAExit must choose by the same rule, or an edited width would go to the other
    // side.
    const bool second = ForceRatio(e.P2, e.PR2) > ForceRatio(e.P1, e.PR1);
    ErozdzA->setEnabled(true);
    LabelXp->setText(Fixed(2, e.X));
    LabelP->setText(number(second ? e.P2 : e.P1));
    ErozdzA->SetValue(second ? e.C2 : e.C1);
  }
  for (int k = 0; k < kCheckCount; ++k) {
    timbdes::TLabelRelacji* label = Relations[static_cast<std::size_t>(k)];
    const TRelationTexts t = checks_->RelationTexts(k, digits);
    label->SetCaption(Q(t.Caption));
    label->setToolTip(Q(t.Hint));
    // The colours come ready from the checks, one for each relation; a value other than the two
    // named takes away a colour left by the previous calculation.
    switch (display.Colours[static_cast<std::size_t>(k)]) {
      case TRelationColour::LightBlue: label->SetColor(timbdes::kGoverningBlue); break;
      case TRelationColour::LightRed: label->SetColor(timbdes::kGoverningRed); break;
      default: label->ClearColor(); break;
    }
  }
  if (state_->Ekstremalne && display.Governing >= 0) {
    // The old value is kept because this usually runs inside Recompute, which still needs the flag
    // set afterwards; clearing it here would end that protection early.
    const bool wasBusy = busy_;
    busy_ = true;
    RysPreta->SetPolozenie(display.MarkerPosition);
    RysPreta->SetZnacznikStrona(display.MarkerSide);
    state_->MarkerPosition = display.MarkerPosition;
    state_->MarkerSide = display.MarkerSide;
    busy_ = wasBusy;
  }
  const TPret& bar = state_->Bar();
  // Taken after the block above, so with extremes on the forces belong to the governing place and
  // not to the marker's old one. A position of 0.25 on an 8 m bar reads them at 2 m.
  const double x = state_->MarkerPosition * bar.L;
  if (bar.TaskResults && bar.TaskResults->Present) {
    LabelMx->setText(number(bar.TaskResults->ValueAt(timbdes::FunMoment, state_->MarkerSide, 0, x)));
    LabelVy->setText(number(bar.TaskResults->ValueAt(timbdes::FunTnaca, state_->MarkerSide, 0, x)));
    LabelN->setText(number(bar.TaskResults->ValueAt(timbdes::FunNormalna, state_->MarkerSide, 0, x)));
  }
}

void TDialogGL::ShowStatusPanel1(const QString& text) {
  const timbdes::TPanelLook look = timbdes::StatusPanelLook(1, text.toStdString());
  QPalette p = StatusPanel1->palette();
  p.setColor(QPalette::WindowText, ToQColor(look.Colour));
  StatusPanel1->setPalette(p);
  QFont f = StatusPanel1->font();
  f.setBold(look.Bold);
  StatusPanel1->setFont(f);
  StatusPanel1->setText(text);
}

// The state follows the marker in either mode, but a calculation starts only without extremes,
// where the marker is an input.
void TDialogGL::RysPretaZnacznik() {
  if (!state_) return;
  state_->MarkerPosition = RysPreta->Polozenie();
  state_->MarkerSide = RysPreta->Strona();
  const TPret& bar = state_->Bar();
  if (bar.SectionA != bar.SectionB) DrawSection();
  if (!CBEkstremalne->isChecked() && !busy_) Recompute();
}

void TDialogGL::DrawSection() {
  if (!state_ || !state_->Task || state_->Task->Przekroje.Count() == 0) return;
  const TPret& bar = state_->Bar();
  if (bar.SectionA < 0 || bar.SectionA >= state_->Task->Przekroje.Count()) return;
  // A copy is drawn, so the task's section is not touched. Each early return leaves the drawing
  // that is already on screen.
  TPrzekroj section(*state_->Task->Przekroje.GetItem(bar.SectionA));
  if (section.Profiles.Count() == 0) return;
  auto drawing = std::make_unique<timbdes::TRysunek>();
  section.Draw(*drawing, true, 0);
  section.AddAxes(*drawing, false);
  section.AddDimensions(*drawing);
  RysPrzek->SetRysunek(std::move(drawing));
}

// Without results an empty drawing is still handed over, so that the diagrams of an earlier
// calculation do not stay on the bar. The stops are the interval borders of the same results.
void TDialogGL::DrawBarDiagrams() {
  if (!state_ || !state_->Task) return;
  const TPret& bar = state_->Bar();
  auto drawing = std::make_unique<timbdes::TRysunek>();
  if (bar.TaskResults && bar.TaskResults->Present) {
    RysPreta->Stops() = timbdes::IntervalBorders(*bar.TaskResults);
    timbdes::AddBarDiagrams(*drawing, *bar.TaskResults, bar.L, fk::Parametry2D().KolorWykresy,
                            platform::ApproximateTextMeasure());
  }
  RysPreta->ShowPret(std::move(drawing));
}

// Adds the deflected shape to the bar's drawing and keeps it in deflection_ for the report. It
// takes CurrentResults, whereas the diagrams take TaskResults. Without them both the bar and the
// kept shape stay as they are.
void TDialogGL::DrawDeflection() {
  if (!state_ || !state_->Task) return;
  const TPret& bar = state_->Bar();
  if (!bar.CurrentResults || !bar.CurrentResults->Present) return;
  const bool wasBusy = busy_;
  busy_ = true;
  auto drawing = std::make_unique<timbdes::TRysunek>();
  AddBeamDeflection(*drawing, *bar.CurrentResults, bar);
  RysPreta->AddPretDrawing(*drawing);
  deflection_ = std::move(drawing);
  busy_ = wasBusy;
}

// Offers the section's first profile in the form, with the controls for other kinds and materials
// closed. The accepted one replaces the section's whole list of profiles, and the name is rebuilt
// from it. A cancelled form changes nothing.
void TDialogGL::ChangeBarProfil() {
  if (!state_ || !state_->Task || !checks_) return;
  TZadanie& task = *state_->Task;
  const TPret& bar = state_->Bar();
  if (bar.SectionA < 0 || bar.SectionA >= task.Przekroje.Count()) return;
  TPrzekroj& section = *task.Przekroje.GetItem(bar.SectionA);
  if (section.Profiles.Count() == 0) return;
  timbdes::TFormProfil form(this);
  form.GroupBox->setEnabled(false);
  form.RadioMater->setEnabled(false);
  form.CheckOtwor->setEnabled(false);
  form.RadioRodzaj->setEnabled(false);
  form.CBAzurowy->setEnabled(false);
  form.SetProfil(*section.Profiles.GetItem(0));
  if (ExecProfileForm(form) != QDialog::Accepted) return;
  std::unique_ptr<timbdes::TProfil> picked = form.TakeProfil();
  if (!picked) return;
  section.Profiles.Clear();
  section.Profiles.Add(std::move(picked));
  section.Name = section.NameText();
  // The section is already replaced when the hook is asked. A false answer ends here, before the
  // checks and drawings are renewed; without a hook the change counts as accepted.
  if (OnSectionsChanged && !OnSectionsChanged()) return;
  checks_->PrepareSection();
  StatusPanel0->setText(Q(MassText(*state_->Task, state_->BarIndex)));
  // The side file's combinations were of the old section.
  CBKomb->setChecked(false);
  CBKomb->setEnabled(false);
  // The boxes were set from code, which sends no clicked, so the flag is cleared by hand. The
  // extremes box is opened again because turning combinations on had locked it.
  state_->Komb = false;
  CBEkstremalne->setEnabled(true);
  Recompute();
  DrawSection();
}

// The table form works on copies of the inputs. Row and length reach the design only when it is
// accepted, and then the lateral values are computed anew from both.
void TDialogGL::ButtonZwichrzClick() {
  if (!state_ || !checks_) return;
  TWynikiBelki& r = checks_->MutableResults();
  TDane& d = *state_->Dane;
  TFormZwichrz form(this);
  form.SetInput(d.L1, r.Tee.Beta, r.Section.Ltb, r.Section.h / 20, r.Section.MR, d.TableRow);
  if (ExecTableForm(form) != QDialog::Accepted) return;
  const int row = form.Row();
  // The cantilever heading is a title within the table and not a case to choose, so it is stored
  // as row 0; the report treats both as a restrained beam.
  d.TableRow = row == kCantileverHeadingRow ? 0 : row;
  d.L1 = form.L1();
  EL1->SetValue(d.L1);
  StabilityChanged(true);
}

void TDialogGL::ErozdzAExit() {
  if (!state_ || !checks_ || busy_) return;
  const int index = checks_->Results().ForceIndex;
  if (index < 0) return;
  TRozdzialEntry& e = state_->Dane->Rozdzial[static_cast<std::size_t>(index)];
  // A reference into the stored entry, so the assignment below changes the design itself. At equal
  // ratios the first width is edited, as ShowResults shows the first.
  double& width = ForceRatio(e.P1, e.PR1) >= ForceRatio(e.P2, e.PR2) ? e.C1 : e.C2;
  const double v = ErozdzA->Value();
  if (SignEps(5, v - width) == 0) return;
  width = v;
  Recompute();
}

void TDialogGL::PodgladClick() {
  PreviewedForm() = this;
  static_cast<void>(designshell::Printview().Preview(this, HostWindow, 0, 1, fk::Parametry2D().JezykWydrukow,
                                                     &RenderCastellatedReport));
}

// Gives an empty text where ShowResults would have cleared the form: with the marker out of range
// and extremes off there are no current results to report. The input holds only borrowed pointers,
// which are used during this call.
std::string TDialogGL::BuildReport(std::uint16_t zoom, bool shortForm, int language) {
  if (!state_ || !state_->Task || !state_->Dane || !checks_) return {};
  if (!checks_->Display().MarkerInRange && !CBEkstremalne->isChecked()) return {};
  fk::Parametry2D().JezykWydrukow = language;
  TCastellatedReportInput in;
  in.Task = state_->Task;
  in.BarIndex = state_->BarIndex;
  in.Dane = state_->Dane;
  in.Results = &checks_->Results();
  in.Komb = CBKomb->isChecked();
  in.Ekstremalne = CBEkstremalne->isChecked();
  in.Digits = fk::Parametry2D().IloscCyfr;
  in.PitchLoad = checks_->PitchLoadAt(checks_->Results().Checks[kCheckWebPost].X);
  in.Pictures.Measure = &framecalc::results::ReportReferenceDevice().Measure();
  in.SectionDrawing = RysPrzek->Rysunek();
  in.BarDrawing = RysPreta->GetRysunek();
  // Null after combinations were turned on or before a shape was drawn; the report then has an
  // empty field in its place.
  in.DeflectionDrawing = deflection_.get();
  return BuildCastellatedReport(in, zoom, shortForm);
}

}  // namespace cellbeam

/*
 * Builds and runs the window that both beam design programs derive their forms from. The
 * constructor makes the splitters, the two drawings and an empty column; the derived form then
 * adds its groups and calls FinishLayout, which adds the buttons, status bar and menus and loads
 * the stored placement. User actions run through RunGuarded, and RunRecompute brackets the checks
 * with busy_ and the wait cursor before the results are shown. The form owns the deflection
 * drawing and lends it to RysPreta, while the callbacks (OnSectionsChanged, OnRecomputed,
 * OnHidden) carry news out to the program.
 */
#include "beamdesign/dialog/ui/beam_form.h"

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
#include <QTimer>
#include <exception>

#include "designkernel/ui/reg_storage.h"
#include "designmodule/front/diagrams.h"
#include "designmodule/front/form_rules.h"
#include "designmodule/kernel/structure_task.h"
#include "designmodule/kernel/ui/label_relacji.h"
#include "designmodule/kernel/ui/pret_control.h"
#include "designmodule/kernel/ui/profile_form.h"
#include "designmodule/kernel/ui/radio_group.h"
#include "designmodule/kernel/ui/rysunek_control.h"
#include "designmodule/ui/design_edit.h"
#include "designmodule/ui/design_form_parts.h"
#include "designshell/ui/printview_binding.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"

namespace beamdesign {

namespace fk = framecalc::kernel;

TBeamFormBase::TBeamFormBase(QWidget* owner, const QString& objectName, int width, int height) : TFormKVF(owner) {
  setObjectName(objectName);
  resize(width, height);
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
  RysPrzek = new designmodule::TRysunekControl(SplitterH);
  RysPrzek->setObjectName("RysPrzek");
  RysPreta = new designmodule::TPretControl(SplitterH);
  RysPreta->setObjectName("RysPreta");
  RysPreta->setMinimumHeight(80);
  SplitterH->setStretchFactor(0, 3);
  SplitterH->setStretchFactor(1, 2);
  drawings->addWidget(SplitterH);
  PanelRysunkow->setMinimumWidth(100);
  ScrollBox = new QScrollArea(SplitterV);
  ScrollBox->setObjectName("ScrollBox");
  ScrollBox->setWidgetResizable(true);
  content_ = new QWidget;
  column_ = new QVBoxLayout(content_);
  column_->setSpacing(4);
  outer->addWidget(SplitterV, 1);
  // The picker runs modally by default; PickBarProfile calls this without testing it for empty, so
  // a replacement must be a callable function.
  ExecProfileForm = [](designmodule::TFormProfil& form) { return form.exec(); };
}

// The bar control shows the form's deflection drawing, so it forgets it first.
TBeamFormBase::~TBeamFormBase() {
  // deflection_ is a member and is destroyed before the QWidget base deletes the child controls.
  // Without this line RysPreta would outlive the drawing it points to.
  if (RysPreta) RysPreta->SetSecondDrawing(nullptr);
}

// Ownership stays with the form and RysPreta gets the bare pointer, so a new drawing has to come
// through here to keep the two in step. Null takes the deflected shape away, as the combination
// mode does.
void TBeamFormBase::SetDeflection(std::unique_ptr<designmodule::TRysunek> drawing) {
  deflection_ = std::move(drawing);
  if (RysPreta) RysPreta->SetSecondDrawing(deflection_.get());
}

void TBeamFormBase::PodgladClick() {
  // A form not tied to a program has no printview to ask.
  if (Printview == nullptr) return;
  // The report is not built here but in the callback, with the zoom, form and language it is
  // given. The inner lambda copies those three values, while rtf is filled in place through the
  // reference.
  static_cast<void>(Printview->Preview(
      this, HostWindow, 0, 1, fk::Parametry2D().JezykWydrukow,
      [this](std::uint16_t zoom, std::uint8_t shortForm, std::int32_t language, std::string& rtf) {
        designmodule::RenderReportText(language, rtf,
                                       [=, this] { return BuildReport(zoom, shortForm != 0, language); });
      }));
}

// Call this once, after the last group is added: the closing stretch pushes the groups to the top
// of the column, and the minimum width of the scroll area is measured from the contents present at
// this moment.
void TBeamFormBase::FinishLayout(platform::SettingsStore* store) {
  column_->addStretch(1);
  ScrollBox->setWidget(content_);
  // The results keep their width; the drawings give way.
  ScrollBox->setMinimumWidth(content_->sizeHint().width() + ScrollBox->verticalScrollBar()->sizeHint().width() + 4);
  SplitterV->setStretchFactor(0, 1);
  SplitterV->setStretchFactor(1, 1);
  auto* outer = static_cast<QVBoxLayout*>(layout());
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
  // QFont::pointSize() gives -1 for a font set in pixels, so the size is held to at least 1 before
  // the form sizes are worked out from it.
  const designmodule::TFormSizes sizes = designmodule::FormSizesFor(logicalDpiY(), std::max(1, font().pointSize()));
  // The panel is 100 pixels wide at its designed size and scales from there: a computed size one
  // and a half times kStatusPanel0Designed gives 150. Multiplying before dividing keeps the
  // fraction if the sizes are whole numbers.
  StatusPanel0->setFixedWidth(sizes.StatusPanel0 * 100 / designmodule::kStatusPanel0Designed);
  StatusPanel1 = new QLabel(StatusBar);
  StatusPanel1->setObjectName("StatusPanel1");
  StatusPanel1->setMinimumWidth(50);
  StatusPanel1->setAlignment(Qt::AlignCenter);
  StatusBar->addWidget(StatusPanel0);
  StatusBar->addWidget(StatusPanel1, 1);
  outer->addWidget(StatusBar);
  BuildMenus();
  // Result 2 differs from both QDialog::Accepted (1) and QDialog::Rejected (0), so code that reads
  // the result can tell this button from those two.
  connect(Zamknij, &QPushButton::clicked, this, [this] { done(2); });
  connect(Podglad, &QPushButton::clicked, this, [this] { RunGuarded("PodgladClick", [this] { PodgladClick(); }); });
  // Double clicks on the section drawing reach ChangeBarProfil through eventFilter, which sees
  // nothing without this registration.
  RysPrzek->installEventFilter(this);
  // Both drawings pan as the options say, not by their own defaults.
  const fk::Parametry2DModel& options = fk::Parametry2D();
  // The cast gives both list entries one pointer type; a braced list of two different pointer
  // types would not compile in a range for.
  for (designmodule::TRysunekControl* c : {RysPrzek, static_cast<designmodule::TRysunekControl*>(RysPreta)}) {
    c->PrzesuwanieZawartoscizCTRL = options.PrzesuwanieZawartosciCTRL.Checked();
    c->PrzesuwanieZawartosciLMB = options.PrzesuwanieZawartosciLMB.Checked();
    c->PrzesuwanieZawartosciRMB = options.PrzesuwanieZawartosciRMB.Checked();
  }
  // Dragging the splitter moves the smallest allowed height with it, so the window cannot be
  // shrunk over the bar drawing. With the section's bottom at 299, a handle of 5 and the bar's
  // minimum of 80, the form needs 299 + 5 + 80 + 150 = 534 pixels.
  connect(SplitterH, &QSplitter::splitterMoved, this, [this] {
    setMinimumHeight(RysPrzek->geometry().bottom() + SplitterH->handleWidth() + RysPreta->minimumHeight() + 150);
  });
  connect(SplitterV, &QSplitter::splitterMoved, this, [this] {
    setMinimumWidth(RysPrzek->geometry().right() + SplitterV->handleWidth() + 300);
  });
  // Loading comes last because the stored properties include sizes of PanelRysunkow and RysPrzek,
  // which must exist and be laid out in their splitters by then.
  RegStorage = new designkernel::TRegStorage(this, store);
  RegStorage->SetProps({"Left", "Top", "Height", "Width", "PanelRysunkow.Width", "RysPrzek.Height"});
  placementRestored_ = RegStorage->LoadProps();
}

// Groups stand in the column in the order of the calls. The box belongs to content_ and the grid
// to the box, so callers fill the returned grid but do not delete it.
QGridLayout* TBeamFormBase::Group(const char* title) {
  auto* box = new QGroupBox(QString::fromUtf8(title), content_);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setVerticalSpacing(2);
  column_->addWidget(box);
  return grid;
}

// The label is made without a parent; adding it to a grid already set on a group box hands it to
// that box. The same holds for Value, Edit and Relation.
QLabel* TBeamFormBase::Caption(QGridLayout* grid, const char* text, int row, int column, int span) {
  auto* l = new QLabel(QString::fromUtf8(text));
  grid->addWidget(l, row, column, 1, span);
  return l;
}

QLabel* TBeamFormBase::Value(QGridLayout* grid, const char* name, int row, int column) {
  auto* l = new QLabel;
  l->setObjectName(name);
  l->setMinimumWidth(50);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grid->addWidget(l, row, column);
  return l;
}

// Switching the background fill off is enough to end the alarm: the red stays in the label's
// palette but is no longer painted.
void TBeamFormBase::ShowRed(QLabel* label, bool red) {
  if (!red) {
    label->setAutoFillBackground(false);
    return;
  }
  QPalette p = label->palette();
  p.setColor(QPalette::Window, QColor(255, 0, 0));
  label->setPalette(p);
  label->setAutoFillBackground(true);
}

designmodule::TDesignFloatEdit* TBeamFormBase::Edit(QGridLayout* grid, const char* name, int row, int column, double min,
                                               double max) {
  auto* e = new designmodule::TDesignFloatEdit;
  e->setObjectName(name);
  e->SetMinValue(min);
  e->SetMaxValue(max);
  e->setMaximumWidth(80);
  grid->addWidget(e, row, column);
  return e;
}

designmodule::TLabelRelacji* TBeamFormBase::Relation(QGridLayout* grid, const char* name, const char* limit, int row) {
  auto* l = new designmodule::TLabelRelacji;
  l->setObjectName(name);
  l->setMinimumWidth(150);
  grid->addWidget(l, row, 1, 1, 3);
  grid->addWidget(new QLabel(QString::fromUtf8(limit)), row, 4);
  return l;
}

void TBeamFormBase::ForcesGroup() {
  QGridLayout* g = Group("Siły przekrojowe:");
  Caption(g, "M:", 0, 0);
  LabelMx = Value(g, "LabelMx", 0, 1);
  Caption(g, "kNm", 0, 2);
  Caption(g, "V:", 1, 0);
  LabelVy = Value(g, "LabelVy", 1, 1);
  Caption(g, "kN", 1, 2);
  Caption(g, "N:", 2, 0);
  LabelN = Value(g, "LabelN", 2, 1);
  Caption(g, "kN", 2, 2);
  LabelObc = Caption(g, "Obciążenia:", 3, 0, 5);
  LabelObc->setObjectName("LabelObc");
  LabelObc->setToolTip(QString::fromUtf8("Aktualna kombinacja obciążeń."));
  CBEkstremalne = new QCheckBox(QString::fromUtf8("Wartości ekstremalne"));
  CBEkstremalne->setObjectName("CBEkstremalne");
  g->addWidget(CBEkstremalne, 4, 0, 1, 3);
  CBKomb = new QCheckBox(QString::fromUtf8("Kombinatoryka obciążeń"));
  CBKomb->setObjectName("CBKomb");
  g->addWidget(CBKomb, 4, 3, 1, 3);
}

// The two support boxes are made here but have no parent and no place in the grid. The program
// must add them to a layout, which also gives them an owner.
QGridLayout* TBeamFormBase::OffsetsGroup() {
  QGridLayout* g = Group("Odsunięcie od węzła:");
  Caption(g, "A:", 0, 0);
  // The upper bound of 1e300 is no practical limit, because the bar's length is not known here;
  // the handler in ConnectShared tests the entry against that length.
  EOdWezlaA = Edit(g, "EOdWezlaA", 0, 1, 0, 1e300);
  EOdWezlaA->setToolTip(QString::fromUtf8("Odległość od węzła A"));
  Caption(g, "mm", 0, 2);
  Caption(g, "B:", 0, 3);
  EOdWezlaB = Edit(g, "EOdWezlaB", 0, 4, 0, 1e300);
  EOdWezlaB->setToolTip(QString::fromUtf8("Odległość od węzła B"));
  Caption(g, "mm", 0, 5);
  CBPodparcieA = new QCheckBox(QString::fromUtf8("węzeł A"));
  CBPodparcieA->setObjectName("CBPodparcieA");
  CBPodparcieB = new QCheckBox(QString::fromUtf8("węzeł B"));
  CBPodparcieB->setObjectName("CBPodparcieB");
  return g;
}

designmodule::TLabelRelacji* TBeamFormBase::DeflectionGroup() {
  // The order is data, not just looks: ConnectShared stores the chosen index as DeflectionLimit,
  // so index 2 means L/250. Reordering or inserting entries changes the meaning of stored values.
  static constexpr const char* kLimitTexts[] = {"Dowolne", "L/350", "L/250", "L/150", "L/200",
                                                "L/400",   "L/500", "L/600", "L/1000"};
  QGridLayout* g = Group("Ugięcia:");
  CheckBoxSGU = new QCheckBox(QString::fromUtf8("liczone od cięciwy pręta"));
  CheckBoxSGU->setObjectName("CheckBoxSGU");
  g->addWidget(CheckBoxSGU, 0, 0, 1, 4);
  Caption(g, "agr:", 1, 0);
  CBSGU = new QComboBox;
  CBSGU->setObjectName("CBSGU");
  for (const char* t : kLimitTexts) CBSGU->addItem(QString::fromUtf8(t));
  g->addWidget(CBSGU, 1, 1, 1, 2);
  Caption(g, "a =", 2, 0);
  LabelSGUa = Value(g, "LabelSGUa", 2, 1);
  Caption(g, "mm", 2, 2);
  Caption(g, "a =", 3, 0);
  return Relation(g, "LabelSGU", "= agr", 3);
}

// One lambda builds both menus, since an action of one menu is not shared with the other. The flag
// picks which drawing is copied and whether the profile entry is added.
void TBeamFormBase::BuildMenus() {
  const auto menu = [this](bool section) {
    auto* m = new QMenu(this);
    const auto add = [&](const char* text, QKeySequence key, std::function<void(designmodule::TRysunekControl&)> act) {
      QAction* a = m->addAction(QString::fromUtf8(text));
      if (!key.isEmpty()) a->setShortcut(key);
      // act is captured by copy because the parameter is gone once add returns, while the action
      // may fire at any later time.
      connect(a, &QAction::triggered, this, [this, act] {
        RunGuarded("Zoom", [this, act] {
          // Zooming goes to the drawing in use rather than to the one whose menu was built, so a
          // single shortcut can serve both.
          if (designmodule::TRysunekControl* c = ActiveDrawing()) act(*c);
        });
      });
    };
    add("Powiększ", {}, [](designmodule::TRysunekControl& c) { c.ZoomIn(); });
    add("Pomniejsz", {}, [](designmodule::TRysunekControl& c) { c.ZoomOut(); });
    add("Wycinek", QKeySequence(Qt::Key_F9), [](designmodule::TRysunekControl& c) { c.ZoomWindow(); });
    add("Dopasuj", QKeySequence(Qt::CTRL | Qt::Key_F9), [](designmodule::TRysunekControl& c) { c.ZoomToFit(); });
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
      connect(profile, &QAction::triggered, this,
              [this] { RunGuarded("RysPrzekDblClick", [this] { ChangeBarProfil(); }); });
    }
    return m;
  };
  PopupMenuRys = menu(false);
  PopupMenuPrzek = menu(true);
  RysPreta->SetPopupMenu(PopupMenuRys);
  RysPrzek->SetPopupMenu(PopupMenuPrzek);
  // Shortcuts of a popup menu work in the window only when its actions are added to the window
  // too. Just one menu is added: both carry F9 and Ctrl+F9, and a doubled key would be ambiguous
  // and trigger neither.
  addActions(PopupMenuPrzek->actions());
}

// The section drawing is tried first and is also the answer when neither drawing has the focus, so
// the result is not null once the constructor has run.
designmodule::TRysunekControl* TBeamFormBase::ActiveDrawing() const {
  for (designmodule::TRysunekControl* c : {RysPrzek, static_cast<designmodule::TRysunekControl*>(RysPreta)})
    if (c->hasFocus() || c->Focused()) return c;
  return RysPrzek;
}

void TBeamFormBase::RunGuarded(const char* what, const std::function<void()>& handler) {
  // A handler's failure is shown and the form stays: the design is still
  // poked back when the form closes.
  try {
    handler();
  } catch (const std::exception& e) {
    // A failure part way through a recompute can leave busy_ set, and the offset and limit
    // handlers would then ignore the user from here on.
    busy_ = false;
    fk::AppMessageBox(std::string(what) + ": " + e.what(), fk::kMbOk | fk::kMbIconError);
  }
}

bool TBeamFormBase::PickBarProfile(designmodule::TZadanie& task, const designmodule::TPret& bar, bool fixCastellation,
                                   const std::function<bool(const designmodule::TProfil&)>& accept) {
  // SectionA is an index into the task's sections; a negative or too large one means there is no
  // profile to offer, and the picker is not opened.
  if (bar.SectionA < 0 || bar.SectionA >= task.Przekroje.Count()) return false;
  designmodule::TPrzekroj& section = *task.Przekroje.GetItem(bar.SectionA);
  if (section.Profiles.Count() == 0) return false;
  designmodule::TFormProfil form(this);
  form.GroupBox->setEnabled(false);
  form.RadioMater->setEnabled(false);
  form.CheckOtwor->setEnabled(false);
  form.RadioRodzaj->setEnabled(false);
  if (fixCastellation) form.CBAzurowy->setEnabled(false);
  form.SetProfil(*section.Profiles.GetItem(0));
  if (ExecProfileForm(form) != QDialog::Accepted) return false;
  std::unique_ptr<designmodule::TProfil> picked = form.TakeProfil();
  if (!picked || (accept && !accept(*picked))) return false;
  // The old profiles are dropped only after the picked one has passed, so a cancel or a refusal
  // leaves the section as it was. The name is made again afterwards because it is derived from the
  // section's contents.
  section.Profiles.Clear();
  section.Profiles.Add(std::move(picked));
  section.Name = section.NameText();
  // With no callback set the change counts as done. When the callback answers false, the task here
  // already holds the new profile.
  return !OnSectionsChanged || OnSectionsChanged();
}

void TBeamFormBase::RunRecompute(const std::function<void()>& checks, const std::function<void()>& show) {
  // While this is set, the offset and limit handlers return at once, so filling controls in show
  // does not start another recompute through them.
  busy_ = true;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    checks();
  } catch (...) {
    busy_ = false;
    // Override cursors are stacked, so each set needs its own restore. It happens before the
    // rethrow, so the message in RunGuarded does not appear under the wait cursor; show and
    // OnRecomputed are skipped.
    QGuiApplication::restoreOverrideCursor();
    throw;
  }
  show();
  busy_ = false;
  QGuiApplication::restoreOverrideCursor();
  if (OnRecomputed) OnRecomputed();
}

void TBeamFormBase::ShowSection(const designmodule::TZadanie& task, const designmodule::TPret& bar,
                                const std::function<void(designmodule::TRysunek&, designmodule::TPrzekroj&)>& beforeAxes) {
  if (bar.SectionA < 0 || bar.SectionA >= task.Przekroje.Count()) return;
  // Drawing works on a copy, because the task is const here and beforeAxes receives a section it
  // may change.
  designmodule::TPrzekroj section(*task.Przekroje.GetItem(bar.SectionA));
  if (section.Profiles.Count() == 0) return;
  auto drawing = std::make_unique<designmodule::TRysunek>();
  section.Draw(*drawing, true, 0);
  if (beforeAxes) beforeAxes(*drawing, section);
  section.AddAxes(*drawing, false);
  section.AddDimensions(*drawing);
  RysPrzek->SetRysunek(std::move(drawing));
}

void TBeamFormBase::ShowBarDiagrams(const designmodule::TPret& bar) {
  auto drawing = std::make_unique<designmodule::TRysunek>();
  // Without results the new drawing stays empty but is still handed over below, so diagrams of an
  // earlier state do not remain on screen.
  if (bar.TaskResults && bar.TaskResults->Present) {
    RysPreta->Stops() = designmodule::IntervalBorders(*bar.TaskResults);
    designmodule::AddBarDiagrams(*drawing, *bar.TaskResults, bar.L, fk::Parametry2D().KolorWykresy,
                            platform::ApproximateTextMeasure());
  }
  RysPreta->ShowPret(std::move(drawing));
}

void TBeamFormBase::SavePlacement() { RegStorage->SaveProps(); }

void TBeamFormBase::ShowStatusPanel1(const QString& text) { designmodule::ShowStatusPanel1Text(*StatusPanel1, text); }

void TBeamFormBase::PlaceFrontForm() {
  if (!FrontForm) return;
  QScreen* screen = this->screen();
  // The available area leaves out taskbars and the like; the fixed rectangle stands in when Qt
  // reports no screen for the form.
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
  const QRect g = frameGeometry();
  const designmodule::TFormPoint at = designmodule::FrontFormPlace({g.x(), g.y(), g.width(), g.height()}, FrontForm->width(),
                                                         FrontForm->height(), {area.x(), area.y(), area.width(), area.height()});
  FrontForm->move(at.X, at.Y);
  FrontForm->show();
}

void BringToFront(QWidget& window) {
  window.raise();
  window.activateWindow();
}

void TBeamFormBase::showEvent(QShowEvent* event) {
  TFormKVF::showEvent(event);
  // Spontaneous events come from the window system, for example when a minimised window is
  // restored. FormShow must not run again for those.
  if (event->spontaneous()) return;
  RunGuarded("FormShow", [this] { FormShow(); });
  BringToFront(*this);
  // framecalc may still be bringing its own windows up when the form first
  // shows: the form comes to the front again once they are.
  QTimer::singleShot(300, this, [this] {
    // The form may have been closed within the 300 ms, and raising it then would be pointless.
    // Passing this as the timer's context drops the call if the form is destroyed first.
    if (isVisible()) BringToFront(*this);
  });
}

void TBeamFormBase::hideEvent(QHideEvent* event) {
  TFormKVF::hideEvent(event);
  // Minimising leaves the preview and the front form alone; only a hide by the program itself goes
  // on.
  if (event->spontaneous()) return;
  if (OnHidden) OnHidden();
  if (FrontForm) FrontForm->hide();
}

bool TBeamFormBase::eventFilter(QObject* watched, QEvent* event) {
  if (watched == RysPrzek && event->type() == QEvent::MouseButtonDblClick) {
    RunGuarded("RysPrzekDblClick", [this] { ChangeBarProfil(); });
    // Returning true ends the event here, so the control's own double click handling does not run
    // as well.
    return true;
  }
  return TFormKVF::eventFilter(watched, event);
}

}  // namespace beamdesign

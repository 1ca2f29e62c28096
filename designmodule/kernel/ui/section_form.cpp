/*
 * Runs the dialog that edits a cross-section: its profiles, kind, name and material. SetPrzekroj
 * puts a copy in section_ and shows the page for its kind, the handlers change that copy, and
 * TakePrzekroj hands it over. A change follows one path: alter or rebuild section_, draw it anew,
 * then refresh the figures with ShowProperties. Composed sections are edited with the mouse and
 * the profile actions on RysControl, timber ones through dimension edits that rebuild the section.
 * The current profile's index, the last mouse position, the crosshair and two dragging flags carry
 * the state from press through move to release.
 */
#include "designmodule/kernel/ui/section_form.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "designkernel/ui/reg_storage.h"
#include "designmodule/kernel/ui/kernel_pictures.h"
#include "designmodule/kernel/ui/profile_form.h"
#include "designmodule/kernel/ui/radio_group.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/sections/material.h"
#include "platform/qt/qt_text.h"

namespace designmodule {

namespace {

using framecalc::kernel::TFloatEdit;

QString SfQ(const std::string& s) { return platform::ToQString(s); }

// An item's position is the material kind's number: FormShow sets the group from FRodzaj and
// ListMaterials passes the index on as the kind. Reordering the captions would list the wrong
// materials.
const QStringList kSectionMaterKinds = {"Wszystkie", "Stal",       "Beton",       "Stal zbr.",
                                        "Drewno",    "Beton84",    "Stal zbr.84", "Drewno 81"};

// Text that is not a number counts as 0, so the handlers can go on computing while an edit holds
// something unreadable.
double EditValue(TFloatEdit* e) {
  try {
    return e->Liczba();
  } catch (const framecalc::kernel::NumberConversionError&) {
    return 0;
  }
}

// The properties' labels: caption, the label, its unit.
// Two values a row: caption, value and unit in columns 0-2 or 3-5.
QLabel* PropertyRow(QGridLayout* grid, int row, int column, const QString& caption, const QString& unit,
                    QWidget* parent) {
  grid->addWidget(new QLabel(caption, parent), row, 3 * column);
  auto* value = new QLabel(parent);
  value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  value->setMinimumWidth(62);
  grid->addWidget(value, row, 3 * column + 1);
  grid->addWidget(new QLabel(unit, parent), row, 3 * column + 2);
  return value;
}

void Heading(QGridLayout* grid, int row, const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setUnderline(true);
  l->setFont(f);
  grid->addWidget(l, row, 0, 1, 6);
}

}  // namespace

// --- the drawing control ---

void TSectionRysunekControl::DrawFeedback(const std::function<void(const TRysCanvas&)>& draw) {
  WithBufferDc([&](platform::Dc& dc) {
    // The copy keeps the view's mapping but draws on the buffer's device, so the canvas the view
    // itself uses is left as it was.
    TRysCanvas canvas = GetRysCanvas();
    canvas.Dc = &dc;
    draw(canvas);
  });
}

void TSectionRysunekControl::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos) {
  // The base class runs the host's hook before it takes the focus, and gaining the focus refits
  // the view. Here the focus comes first, so the form maps the press with the refitted view, and
  // the XOR outline it starts is not wiped by that refit. The base then finds the control focused
  // and does not enter again.
  if (!Focused() && isVisible()) {
    setFocus(Qt::MouseFocusReason);
    if (!Focused()) DoEnter();
  }
  TRysunekControl::MouseDown(button, mods, pos);
}

// QWidget's own version would hand the second press to mousePressEvent, so it is not called. The
// subtracted point is the one-pixel frame, which makes the position a client one.
void TSectionRysunekControl::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click starts nothing.
  if (OnDblClick) OnDblClick(event->position().toPoint() - QPoint(1, 1));
}

// --- the form ---

TFDefPrzek::TFDefPrzek(QWidget* owner) : TFormKVF(owner) {
  setObjectName(QStringLiteral("FDefPrzek"));
  setWindowTitle(QStringLiteral("Przekrój"));
  resize(772, 570);
  setMinimumSize(400, 400);
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  BuildControls();
  const auto& options = framecalc::kernel::Parametry2D();
  // Both drawing controls are created by BuildControls, so the user's panning options can be
  // copied only after it.
  for (TRysunekControl* c : {static_cast<TRysunekControl*>(RysControl), RysPrzekDrew}) {
    c->PrzesuwanieZawartoscizCTRL = options.PrzesuwanieZawartosciCTRL.Checked();
    c->PrzesuwanieZawartosciLMB = options.PrzesuwanieZawartosciLMB.Checked();
    c->PrzesuwanieZawartosciRMB = options.PrzesuwanieZawartosciRMB.Checked();
  }
  // The placement of the form between runs.
  FormStorage1 = new designkernel::TRegStorage(this);
  FormStorage1->SetProps({QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"),
                          QStringLiteral("Height")});
  // Loaded after the default size is set, so that a stored placement replaces it.
  FormStorage1->LoadProps();
}

TFDefPrzek::~TFDefPrzek() {
  // The edits lose their focus as they go and would call the form's
  // handlers while the form is no longer whole.
  for (QObject* child : findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
}

void TFDefPrzek::BuildControls() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(6, 6, 6, 0);
  auto* body = new QHBoxLayout;
  root->addLayout(body, 1);

  // Left column: name, kind, properties, material.
  auto* left = new QVBoxLayout;
  body->addLayout(left);
  left->addWidget(new QLabel(QStringLiteral("Nazwa przekroju:"), this));
  ENazwa = new QLineEdit(this);
  ENazwa->setObjectName(QStringLiteral("ENazwa"));
  connect(ENazwa, &QLineEdit::editingFinished, this, &TFDefPrzek::ENazwaExit);
  left->addWidget(ENazwa);
  RadioGroup = new TRadioGroup(QStringLiteral("Rodzaj przekroju:"),
                               {QStringLiteral("Składany"), QStringLiteral("Stalowy - wielogałęziowy"),
                                QStringLiteral("Drewniany- wielogałęziowy")},
                               this);
  RadioGroup->SetItemIndex(0);
  connect(RadioGroup, &TRadioGroup::Click, this, &TFDefPrzek::RadioGroupClick);
  left->addWidget(RadioGroup);

  GroupBox = new QGroupBox(QStringLiteral("Charakterystyka:"), this);
  auto* grid = new QGridLayout(GroupBox);
  grid->setVerticalSpacing(0);
  grid->setContentsMargins(6, 2, 6, 2);
  // Only the last entry of a line advances the row: the heading takes row 0, X and Y share row 1,
  // and α follows in row 2.
  int row = 0;
  Heading(grid, row++, QStringLiteral("Osie główne:"), GroupBox);
  LabelX = PropertyRow(grid, row, 0, QStringLiteral("X:"), QStringLiteral("cm"), GroupBox);
  LabelY = PropertyRow(grid, row++, 1, QStringLiteral("Y:"), QStringLiteral("cm"), GroupBox);
  LabelAlfa = PropertyRow(grid, row++, 0, QStringLiteral("α:"), QStringLiteral("°"), GroupBox);
  Heading(grid, row++, QStringLiteral("Momenty bezwładności:"), GroupBox);
  LabelJx = PropertyRow(grid, row, 0, QStringLiteral("Jx:"), QStringLiteral("cm⁴"), GroupBox);
  LabelJy = PropertyRow(grid, row++, 1, QStringLiteral("Jy:"), QStringLiteral("cm⁴"), GroupBox);
  LabelDxy = PropertyRow(grid, row++, 0, QStringLiteral("Dxy:"), QStringLiteral("cm⁴"), GroupBox);
  Heading(grid, row++, QStringLiteral("Główne momenty bezwładności:"), GroupBox);
  LabelJxg = PropertyRow(grid, row, 0, QStringLiteral("Jxg:"), QStringLiteral("cm⁴"), GroupBox);
  LabelJyg = PropertyRow(grid, row++, 1, QStringLiteral("Jyg:"), QStringLiteral("cm⁴"), GroupBox);
  Heading(grid, row++, QStringLiteral("Wskaźniki wytrzymałości:"), GroupBox);
  LabelWx1 = PropertyRow(grid, row, 0, QStringLiteral("Wx:"), QStringLiteral("cm³"), GroupBox);
  LabelWy1 = PropertyRow(grid, row++, 1, QStringLiteral("Wy:"), QStringLiteral("cm³"), GroupBox);
  LabelWx2 = PropertyRow(grid, row, 0, QStringLiteral("Wx:"), QStringLiteral("cm³"), GroupBox);
  LabelWy2 = PropertyRow(grid, row++, 1, QStringLiteral("Wy:"), QStringLiteral("cm³"), GroupBox);
  Heading(grid, row++, QStringLiteral("Powierzchnia i masa:"), GroupBox);
  LabelA = PropertyRow(grid, row, 0, QStringLiteral("A:"), QStringLiteral("cm²"), GroupBox);
  LabelM = PropertyRow(grid, row++, 1, QStringLiteral("m:"), QStringLiteral("kg/m"), GroupBox);
  left->addWidget(GroupBox);

  RadioMater = new TRadioGroup(QStringLiteral("Materiał Główny"), kSectionMaterKinds, this, 4);
  RadioMater->SetItemIndex(1);
  connect(RadioMater, &TRadioGroup::Click, this, [this] { RadioMaterClick(); });
  left->addWidget(RadioMater);
  ListaMater = new QListWidget(this);
  ListaMater->setObjectName(QStringLiteral("ListaMater"));
  ListaMater->setMinimumHeight(50);
  // Unlike the radio groups' Click, this signal also comes when code or the keyboard changes the
  // row, unless the list's signals are blocked.
  connect(ListaMater, &QListWidget::currentRowChanged, this, [this] { ListaMaterClick(); });
  left->addWidget(ListaMater);

  // The pages.
  PageControl = new QStackedWidget(this);
  body->addWidget(PageControl, 1);

  NowyPrf = new QAction(KernelPictureIcon("tool_new", QSize(24, 24)), QStringLiteral("Nowy profil"), this);
  NowyPrf->setToolTip(QStringLiteral("Nowy profil"));
  NowyPrf->setShortcut(QKeySequence(Qt::Key_Insert));
  UsunPrf = new QAction(KernelPictureIcon("tool_delete", QSize(24, 24)), QStringLiteral("Usuń profil"), this);
  UsunPrf->setToolTip(QStringLiteral("Usuń profil"));
  ZmienPrf = new QAction(KernelPictureIcon("tool_change", QSize(24, 24)), QStringLiteral("Zmień profil"), this);
  ZmienPrf->setToolTip(QStringLiteral("Zmień profil"));
  PozPrf = new QAction(KernelPictureIcon("tool_position", QSize(24, 24)), QStringLiteral("Położenie profilu"), this);
  PozPrf->setToolTip(QStringLiteral("Położenie profilu"));
  PozPrf->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
  PozPrf->setEnabled(false);  // no operation behind it
  for (QAction* a : {NowyPrf, UsunPrf, ZmienPrf, PozPrf}) {
    // The actions belong to the form as well as to the tool bar, so their shortcuts work wherever
    // the focus is in this window.
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
  }
  connect(NowyPrf, &QAction::triggered, this, &TFDefPrzek::NowyPrfExecute);
  connect(UsunPrf, &QAction::triggered, this, &TFDefPrzek::UsunPrfExecute);
  connect(ZmienPrf, &QAction::triggered, this, &TFDefPrzek::ZmienPrfExecute);

  TabSkladany = new QWidget;
  {
    auto* l = new QVBoxLayout(TabSkladany);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* h = new QHBoxLayout;
    ToolBar = new QToolBar(TabSkladany);
    ToolBar->setOrientation(Qt::Vertical);
    ToolBar->setIconSize(QSize(24, 24));
    ToolBar->addActions({NowyPrf, UsunPrf, ZmienPrf, PozPrf});
    h->addWidget(ToolBar);
    RysControl = new TSectionRysunekControl(TabSkladany);
    RysControl->setObjectName(QStringLiteral("RysControl"));
    RysControl->OdwrotneDzialanieKolka = true;
    RysControl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    h->addWidget(RysControl, 1);
    l->addLayout(h, 1);
    l->addWidget(new QStatusBar(TabSkladany));
    PopupMenu1 = new QMenu(this);
    // The menu shows Ctrl+Y beside the action's own Ctrl+X.
    QAction* poz = PopupMenu1->addAction(PozPrf->text() + QStringLiteral("\tCtrl+Y"));
    poz->setEnabled(false);
    PopupMenu1->addAction(NowyPrf);
    PopupMenu1->addAction(UsunPrf);
    RysControl->SetPopupMenu(PopupMenu1);
    RysControl->OnMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) {
      RysControlMouseDown(b, m, p);
    };
    RysControl->OnMouseMove = [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPoint p) { RysControlMouseMove(p); };
    RysControl->OnMouseUp = [this](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint) { RysControlMouseUp(b); };
    RysControl->OnPaint = [this](TRysunekControl& c) { RysControlPaint(c); };
    RysControl->OnDblClick = [this](QPoint p) { RysControlDblClick(p); };
  }
  // The pages are added in the order of RadioGroup's items, because SetPrzekroj, RadioGroupClick
  // and HelpContext use one index for both: 0 composed, 1 steel, 2 timber.
  PageControl->addWidget(TabSkladany);
  TabStal = new QWidget;
  PageControl->addWidget(TabStal);
  TabDrew = BuildTimberPage();
  PageControl->addWidget(TabDrew);

  // Buttons and the status bar.
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OK = new QPushButton(QStringLiteral("OK"), this);
  OK->setDefault(true);
  Anuluj = new QPushButton(QStringLiteral("Anuluj"), this);
  Pomoc = new QPushButton(QStringLiteral("&Pomoc"), this);
  buttons->addWidget(OK);
  buttons->addWidget(Anuluj);
  buttons->addWidget(Pomoc);
  root->addLayout(buttons);
  root->addWidget(new QStatusBar(this));
  connect(OK, &QPushButton::clicked, this, &TFDefPrzek::OKClick);
  connect(Anuluj, &QPushButton::clicked, this, &QDialog::reject);
  connect(Pomoc, &QPushButton::clicked, this, &TFDefPrzek::ShowHelp);
}

QWidget* TFDefPrzek::BuildTimberPage() {
  auto* page = new QWidget;
  auto* l = new QHBoxLayout(page);
  l->setContentsMargins(0, 0, 0, 0);
  RysPrzekDrew = new TRysunekControl(page);
  RysPrzekDrew->setObjectName(QStringLiteral("RysPrzekDrew"));
  RysPrzekDrew->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  l->addWidget(RysPrzekDrew, 1);
  PopupMenu2 = new QMenu(this);
  Powieksz = PopupMenu2->addAction(QStringLiteral("Powiększ"));
  Pomniejsz = PopupMenu2->addAction(QStringLiteral("Pomniejsz"));
  Wycinek = PopupMenu2->addAction(QStringLiteral("Wycinek"));
  Wycinek->setShortcut(QKeySequence(Qt::Key_F9));
  Dopasuj = PopupMenu2->addAction(QStringLiteral("Dopasuj"));
  Dopasuj->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F9));
  connect(Powieksz, &QAction::triggered, this, [this] { ActiveControlZoom(0); });
  connect(Pomniejsz, &QAction::triggered, this, [this] { ActiveControlZoom(1); });
  connect(Wycinek, &QAction::triggered, this, [this] { ActiveControlZoom(2); });
  connect(Dopasuj, &QAction::triggered, this, [this] { ActiveControlZoom(3); });
  RysPrzekDrew->SetPopupMenu(PopupMenu2);

  auto* right = new QVBoxLayout;
  l->addLayout(right);
  GroupBoxDrew = new QGroupBox(QStringLiteral("Typ przekroju złożonego:"), page);
  auto* g = new QGridLayout(GroupBoxDrew);
  layoutGroup_ = new QButtonGroup(this);
  for (int i = 0; i < 8; ++i) {
    const std::uint8_t kind = kTimberLayoutKinds[i];
    auto* b = new QToolButton(GroupBoxDrew);
    b->setObjectName(QStringLiteral("SpeedButton%1").arg(kind - 15));
    b->setProperty("Tag", kind - 15);
    b->setCheckable(true);
    b->setAutoRaise(true);
    b->setIcon(KernelPictureIcon("layout_" + std::to_string(kind), QSize(40, 40)));
    b->setIconSize(QSize(40, 40));
    static const char* const kLayoutNames[] = {"Ia", "Ib", "Ic", "Id", "IIIa", "IIIb", "IVa", "IVb"};
    b->setToolTip(QString::fromLatin1(kLayoutNames[i]));
    // The button's id is the section kind itself, which lets CheckLayoutButton find it from
    // section_->Kind.
    layoutGroup_->addButton(b, kind);
    // Four buttons a row: button 5 goes to row 1, column 1.
    g->addWidget(b, i / 4, i % 4);
    LayoutButtons[static_cast<std::size_t>(i)] = b;
    connect(b, &QToolButton::clicked, this, [this, kind] { GroupBoxDrewClick(kind); });
  }
  LayoutButtons[0]->setChecked(true);
  right->addWidget(GroupBoxDrew);

  auto* dims = new QGroupBox(QStringLiteral("Wymiary (cm):"), page);
  auto* d = new QGridLayout(dims);
  // Makes one dimension row and hands its label back through the reference, since
  // DrawTimberPreview later renames the hw label and hides the bw one. The section is rebuilt when
  // the edit is left, not at each typed character.
  auto edit = [&](const char* name, const char* caption, double value, QLabel*& label, int row) {
    label = new QLabel(QString::fromUtf8(caption), dims);
    auto* e = new TFloatEdit(dims);
    e->setObjectName(QString::fromLatin1(name));
    e->SetMinValue(0);
    e->SetMaxValue(1e30);
    e->SetLPrecision(10);
    e->SetLDigits(1);
    e->SetLiczba(value);
    e->setFixedWidth(80);
    d->addWidget(label, row, 0);
    d->addWidget(e, row, 1);
    connect(e, &TFloatEdit::Exited, this, &TFDefPrzek::EDrewExit);
    return e;
  };
  Ehf = edit("Ehf", "hf:", 4, Labelhf, 0);
  Ebf = edit("Ebf", "bf:", 12, Labelbf, 1);
  Ehw = edit("Ehw", "hw:", 16, Labelhw, 2);
  Ebw = edit("Ebw", "bw:", 4, Labelbw, 3);
  right->addWidget(dims);
  auto* turn = new QHBoxLayout;
  turn->addWidget(new QLabel(QStringLiteral("Kąt obrotu:"), page));
  Ebeta = new TFloatEdit(page);
  Ebeta->setObjectName(QStringLiteral("Ebeta"));
  Ebeta->SetMinValue(-360);
  Ebeta->SetMaxValue(360);
  Ebeta->SetLDigits(-1);  // its shortest form
  Ebeta->SetLiczba(0);
  Ebeta->setFixedWidth(80);
  connect(Ebeta, &TFloatEdit::Exited, this, &TFDefPrzek::EDrewExit);
  turn->addWidget(Ebeta);
  turn->addWidget(new QLabel(QStringLiteral("Deg"), page));
  turn->addStretch();
  right->addLayout(turn);
  right->addStretch();
  return page;
}

void TFDefPrzek::SetPrzekroj(const TPrzekroj& source) {
  section_ = std::make_unique<TPrzekroj>(source);
  // The unturned profiles belong to the former section; FillTimberEdits stores new ones where the
  // kind needs them.
  timberBase_.clear();
  const std::uint8_t kind = section_->Kind;
  // Kind 0 opens the composed page, a timber kind the timber page, and any other kind the steel
  // page.
  const int index = kind == 0 ? 0 : IsTimberKind(kind) ? 2 : 1;
  // Showing the kind changes nothing: no handler runs.
  RadioGroup->SetItemIndex(index);
  PageControl->setCurrentIndex(index);
  ENazwa->setText(SfQ(section_->Name));
  if (kind == 0) {
    DrawSection();
  } else if (IsTimberKind(kind)) {
    FillTimberEdits();
    CheckLayoutButton();
    // This also writes the section's composed name into the name edit and marks it modified. The
    // mark is taken off below, so merely opening the form does not replace the stored name.
    DrawTimberPreview();
  }
  // What the name edit shows on opening is no change of the user's.
  ENazwa->setModified(false);
  ShowProperties();
}

// Leaves section_ null, as it is before SetPrzekroj. The handlers test for that state, so a late
// signal does no harm to a form without a section.
std::unique_ptr<TPrzekroj> TFDefPrzek::TakePrzekroj() { return std::move(section_); }

int TFDefPrzek::HelpContext() const {
  switch (PageControl->currentIndex()) {
    case 0: return kHelpSkladany;
    case 1: return kHelpStal;
    case 2: return kHelpDrew;
    default: return kHelpContext;
  }
}

void TFDefPrzek::ShowHelp() {
  framecalc::kernel::AppMessageBox("Temat pomocy nr " + std::to_string(HelpContext()) + ".",
                                   framecalc::kernel::kMbOk | framecalc::kernel::kMbIconInformation);
}

void TFDefPrzek::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelp();
    return;
  }
  TFormKVF::keyPressEvent(event);
}

// --- showing ---

void TFDefPrzek::showEvent(QShowEvent* event) {
  TFormKVF::showEvent(event);
  // A spontaneous show comes from the window system, for instance when a minimised window returns.
  // It must not reset the crosshair or a running edit.
  if (!event->spontaneous()) FormShow();
}

void TFDefPrzek::FormShow() {
  draggingProfile_ = false;
  draggingCrosshair_ = false;
  crosshair_ = TModelPoint{};
  if (!section_) return;
  if (section_->Kind == 0) DrawSection();
  // Showing the material's kind runs no handler: nothing is recomputed.
  const std::uint8_t kind = section_->Material ? section_->Material->FRodzaj : 0;
  // A kind beyond the last item, or a section without a material, shows item 0: with 8 items, kind
  // 7 selects the last and kind 8 falls back to 0.
  RadioMater->SetItemIndex(kind < RadioMater->Count() ? kind : 0);
  ListMaterials();
}

void TFDefPrzek::DrawSection() {
  auto drawing = std::make_unique<TRysunek>();
  // A section without profiles still gets a drawing, an empty one, so the control is not left
  // showing the previous picture.
  if (section_ && section_->Profiles.Count() > 0) {
    section_->Draw(*drawing, true, 0);
    section_->AddAxes(*drawing, false);
    // The current index may be negative or past the end, and then no profile is highlighted.
    if (current_ >= 0 && current_ < section_->Profiles.Count())
      section_->Profiles.GetItem(current_)->DrawHighlight(*drawing);
  }
  RysControl->SetRysunek(std::move(drawing));
}

void TFDefPrzek::ShowProperties() {
  if (!section_) return;
  const TPrzekroj& s = *section_;
  auto put = [](QLabel* l, double v) { l->setText(SfQ(framecalc::kernel::FormatFloatWidth(9, 2, false, v))); };
  // The centre is shown relative to the crosshair. The crosshair is in model units, ten to a
  // centimetre: a centre at 5 cm and a crosshair at 20 give 3.
  put(LabelX, s.Xc - crosshair_.X / 10);
  put(LabelY, s.Yc - crosshair_.Y / 10);
  put(LabelAlfa, s.Alfa);
  put(LabelJx, s.Jx);
  put(LabelJy, s.Jy);
  put(LabelDxy, s.Jxy);
  put(LabelJxg, s.J1);
  put(LabelJyg, s.J2);
  put(LabelWx1, s.W1Plus);
  put(LabelWy1, s.W2Minus);
  put(LabelWx2, s.W1Minus);
  put(LabelWy2, s.W2Plus);
  put(LabelA, s.A);
  put(LabelM, s.Mass);
}

void TFDefPrzek::ListMaterials() {
  TMaterial* chosen =
      FillMaterialList(ListaMater, OK, RadioMater->ItemIndex(), section_ ? section_->Material : nullptr);
  // The list may select another material than the section had, and the section then takes it, so
  // that the two agree. An empty list leaves the section's material alone.
  if (chosen != nullptr && section_) section_->Material = chosen;
}

// --- mouse editing ---

TModelPoint TFDefPrzek::ToModel(QPoint pos) {
  const TRysCanvas& c = RysControl->GetRysCanvas();
  TModelPoint p;
  p.X = c.ScreenToWorldX(pos.x());
  p.Y = c.ScreenToWorldY(pos.y());
  return p;
}

// Turns the pick tolerance from pixels into model units, so snapping feels the same at every zoom:
// 8 pixels at a scale of 2 pixels a unit would be 4 units.
double TFDefPrzek::SnapDistance() { return PickTolerance / RysControl->GetRysCanvas().ScaleX; }

void TFDefPrzek::RysControlMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos) {
  if (!section_ || section_->Profiles.Count() == 0) return;
  QApplication::setStartDragDistance(PickTolerance - 1);
  lastMouse_ = ToModel(pos);
  if (button == Qt::LeftButton) {
    // A negative result means that the press selects nothing new, and the current profile stays
    // current.
    const int hit = ProfileToSelect(*section_, current_, lastMouse_);
    if (hit >= 0) {
      current_ = hit;
      DrawSection();
    }
    // Ctrl with the left button sets the current profile's anchor to the point nearest the mouse.
    // Returning before PressDrag keeps the press from starting a drag as well.
    if (mods & Qt::ControlModifier) {
      if (current_ >= 0 && current_ < section_->Profiles.Count())
        SetAnchorNearest(*section_->Profiles.GetItem(current_), lastMouse_);
      DrawSection();
      return;
    }
  }
  if (button != Qt::LeftButton) return;
  // Each drag begins by drawing its XOR figure once, because the first move starts by drawing it
  // again to remove it. A redraw asked for above does not disturb this: the buffer is brought up
  // to date before feedback goes onto it.
  switch (PressDrag(*section_, current_, lastMouse_, crosshair_)) {
    case TPressDrag::Crosshair:
      draggingCrosshair_ = true;
      DrawCrosshairXor();
      break;
    case TPressDrag::Profile:
      draggingProfile_ = true;
      DrawXorOutline();
      break;
    case TPressDrag::None: break;
  }
}

void TFDefPrzek::RysControlMouseMove(QPoint pos) {
  if (!section_) return;
  const TModelPoint m = ToModel(pos);
  if (draggingProfile_ && current_ >= 0 && current_ < section_->Profiles.Count()) {
    TProfil& p = *section_->Profiles.GetItem(current_);
    // XOR drawing removes the outline only if it repeats exactly the one on the buffer. So it is
    // drawn at the old position, then the profile moves and snaps, and only then is it drawn at
    // the new one. Changing the position outside this pair would leave a stray outline.
    DrawXorOutline();
    MoveByMouse(p, m, lastMouse_);
    // This is the mouse's own position; the snap shift below moves the profile only.
    lastMouse_ = m;
    TModelPoint shift;
    if (SnapDraggedProfile(*section_, current_, SnapDistance(), shift)) p.Position = AddPoint2D(p.Position, shift);
    DrawXorOutline();
  } else if (draggingCrosshair_) {
    DrawCrosshairXor();
    // The free position is rounded to one decimal, so 12.34 becomes 12.3. A snap point found next
    // replaces it unrounded.
    crosshair_.X = RoundDecimals(1, m.X);
    crosshair_.Y = RoundDecimals(1, m.Y);
    TModelPoint snapped;
    if (SnapCrosshair(*section_, crosshair_, SnapDistance(), snapped)) crosshair_ = snapped;
    DrawCrosshairXor();
  }
}

void TFDefPrzek::RysControlMouseUp(Qt::MouseButton button) {
  if (button != Qt::LeftButton || !section_) return;
  if (draggingProfile_) {
    // The properties are computed once, at release; during the drag only the outline moves.
    // DrawSection then supplies a fresh picture without the XOR outline.
    section_->ComputeProperties(true, false);
    DrawSection();
    ShowProperties();
    draggingProfile_ = false;
  }
  if (draggingCrosshair_) {
    // The full repaint replaces the XOR lines with the silver ones of RysControlPaint. The section
    // has not changed, so nothing is recomputed, but the centre's coordinates are relative to the
    // crosshair and must be shown again.
    RysControl->Invalidate();
    ShowProperties();
    draggingCrosshair_ = false;
  }
}

void TFDefPrzek::RysControlDblClick(QPoint pos) {
  if (!section_ || section_->Profiles.Count() == 0) return;
  if (current_ < 0 || current_ >= section_->Profiles.Count()) return;
  // The first press of the double click has already chosen the current profile, so testing that
  // one is enough. A double click beside it opens nothing.
  if (section_->Profiles.GetItem(current_)->ContainsPoint(ToModel(pos))) ZmienPrfExecute();
}

void TFDefPrzek::RysControlPaint(TRysunekControl& control) {
  const TRysCanvas& c = control.GetRysCanvas();
  if (!c.Dc) return;
  platform::Dc& dc = *c.Dc;
  const platform::Rect r = control.ClientRect();
  // Runs as the control's OnPaint hook, so the crosshair lies over the drawing. The former pen is
  // put back for whatever is drawn next on this device.
  const platform::Pen old = dc.SelectPen(
      platform::Pen::Solid(0, static_cast<platform::Color>(framecalc::kernel::ColorRGB(framecalc::kernel::clSilver))));
  const std::int32_t y = c.WorldToScreenY(crosshair_.Y);
  const std::int32_t x = c.WorldToScreenX(crosshair_.X);
  dc.MoveTo({r.left, y});
  dc.LineTo({r.right, y});
  dc.MoveTo({x, r.top});
  dc.LineTo({x, r.bottom});
  dc.SelectPen(old);
}

void TFDefPrzek::DrawCrosshairXor() {
  RysControl->DrawFeedback([&](const TRysCanvas& c) {
    platform::Dc& dc = *c.Dc;
    const platform::Rect r = RysControl->ClientRect();
    dc.SetRasterOp(platform::RasterOp::XorPen);
    // On the window colour this pen shows fuchsia, and drawing again restores the background: with
    // white FFFFFF the pen is 00FF00, white XOR pen gives FF00FF, and a second pass gives FFFFFF
    // again. The raster operation goes back to plain copying afterwards.
    dc.SelectPen(platform::Pen::Solid(0, framecalc::kernel::ColorRGB(framecalc::kernel::clFuchsia) ^
                                             framecalc::kernel::ColorRGB(framecalc::kernel::clWindow)));
    const std::int32_t y = c.WorldToScreenY(crosshair_.Y);
    const std::int32_t x = c.WorldToScreenX(crosshair_.X);
    dc.MoveTo({r.left, y});
    dc.LineTo({r.right, y});
    dc.MoveTo({x, r.top});
    dc.LineTo({x, r.bottom});
    dc.SetRasterOp(platform::RasterOp::CopyPen);
  });
}

void TFDefPrzek::DrawXorOutline() {
  if (!section_ || current_ < 0 || current_ >= section_->Profiles.Count()) return;
  TProfil& p = *section_->Profiles.GetItem(current_);
  // The outline takes the line scale of the drawing on show, or 1 when there is none.
  const double size = RysControl->Rysunek() ? RysControl->Rysunek()->LineScale : 1.0;
  RysControl->DrawFeedback([&](const TRysCanvas& c) { p.DrawXorOutline(c, size); });
}

// --- profile actions ---

void TFDefPrzek::NowyPrfExecute() {
  if (!section_) return;
  auto start = ProfilClassOf('I');
  std::unique_ptr<TProfil> picked;
  // A PickProfile function, when set, takes the place of the dialog. Both ways carry over whether
  // the kind and material groups are enabled, so limits set on this form hold in the picker too,
  // and both leave picked null when nothing was chosen.
  if (PickProfile) {
    picked = PickProfile(*start, RadioGroup->isEnabled(), RadioMater->isEnabled());
  } else {
    TFormProfil picker(this);
    picker.RadioRodzaj->setEnabled(RadioGroup->isEnabled());
    picker.RadioMater->setEnabled(RadioMater->isEnabled());
    picker.SetProfil(*start);
    if (picker.exec() == QDialog::Accepted) picked = picker.TakeProfil();
  }
  if (!picked) return;
  section_->Profiles.Add(std::move(picked));
  section_->ComputeProperties(true, false);
  // The new profile is last in the list and becomes the current one, ready for dragging or
  // changing.
  current_ = section_->Profiles.Count() - 1;
  DrawSection();
  ShowProperties();
}

void TFDefPrzek::ZmienPrfExecute() {
  if (!section_ || current_ < 0 || current_ >= section_->Profiles.Count()) return;
  std::unique_ptr<TProfil> picked;
  // This refers to the profile inside the section, which Clear below removes, so it must not be
  // used after that.
  const TProfil& start = *section_->Profiles.GetItem(current_);
  if (PickProfile) {
    picked = PickProfile(start, RadioGroup->isEnabled(), RadioMater->isEnabled());
  } else {
    TFormProfil picker(this);
    picker.RadioRodzaj->setEnabled(RadioGroup->isEnabled());
    picker.RadioMater->setEnabled(RadioMater->isEnabled());
    picker.SetProfil(start);
    if (picker.exec() == QDialog::Accepted) picked = picker.TakeProfil();
  }
  if (!picked) return;
  // The changed profile takes the place, and the index, of the old one.
  std::vector<std::unique_ptr<TProfil>> all;
  // The other profiles are cloned before the list is cleared, and the order is kept: with three
  // profiles and current_ at 1, the list becomes clone 0, the picked one, clone 2. current_
  // therefore stays valid.
  for (int i = 0; i < section_->Profiles.Count(); ++i)
    all.push_back(i == current_ ? std::move(picked) : section_->Profiles.GetItem(i)->Clone());
  section_->Profiles.Clear();
  for (auto& p : all) section_->Profiles.Add(std::move(p));
  section_->ComputeProperties(true, false);
  DrawSection();
  ShowProperties();
}

void TFDefPrzek::UsunPrfExecute() {
  // When nothing could be deleted the section is unchanged, and neither figures nor picture are
  // renewed.
  if (!section_ || !DeleteCurrentProfile(*section_, current_)) return;
  section_->ComputeProperties(true, false);
  DrawSection();
  ShowProperties();
}

// --- kind and material ---

void TFDefPrzek::RadioGroupClick(int index) {
  if (!section_) return;
  PageControl->setCurrentIndex(index);
  if (index == 0) {
    section_->Kind = 0;
    DrawSection();
  } else if (index == 1) {
    section_->Kind = 1;
  } else {
    // A section that is already timber keeps its layout and dimensions. One coming from another
    // kind starts as kind 15, built from the values now in the edits.
    if (!IsTimberKind(section_->Kind)) {
      section_->Kind = 15;
      timberBase_.clear();
      TTimberDims d = TimberDims();
      BuildTimberSection(*section_, d, EditValue(Ebeta), nullptr);
      // The dimensions are shown again after the build, so the edits agree with what
      // BuildTimberSection left in d.
      ShowTimberDims(d);
      DrawTimberPreview();
      ShowProperties();
    }
    CheckLayoutButton();
  }
  crosshair_ = TModelPoint{};
}

void TFDefPrzek::RadioMaterClick() {
  // The list is filled first, because it may give the section another material, which the common
  // steps then apply and compute with.
  ListMaterials();
  MaterialCommonSteps();
}

void TFDefPrzek::ListaMaterClick() {
  const std::vector<TMaterialLine> lines = MaterialLines(std::max(0, RadioMater->ItemIndex()));
  const int row = ListaMater->currentRow();
  // The lines are fetched for the same kind as the list shows, so the row serves as their index.
  // The greyed line of an empty list has no entry here, and the size test keeps it from being
  // taken for a material.
  if (section_ && row >= 0 && row < static_cast<int>(lines.size()))
    section_->Material = lines[static_cast<std::size_t>(row)].Material;
  MaterialCommonSteps();
}

void TFDefPrzek::MaterialCommonSteps() {
  if (!section_) return;
  // A timber section passes its material on to each of its profiles; in other kinds the profiles
  // keep their own.
  if (IsTimberKind(section_->Kind)) {
    for (int i = 0; i < section_->Profiles.Count(); ++i) section_->Profiles.GetItem(i)->Material = section_->Material;
    DrawTimberPreview();
  }
  section_->ComputeProperties(true, true);
  ShowProperties();
}

// --- timber ---

TTimberDims TFDefPrzek::TimberDims() {
  return {EditValue(Ehf), EditValue(Ebf), EditValue(Ehw), EditValue(Ebw)};
}

void TFDefPrzek::ShowTimberDims(const TTimberDims& d) {
  Ehf->SetLiczba(d.Hf);
  Ebf->SetLiczba(d.Bf);
  Ehw->SetLiczba(d.Hw);
  Ebw->SetLiczba(d.Bw);
}

void TFDefPrzek::CheckLayoutButton() {
  if (!section_) return;
  // A kind without a button gives null, and the button checked before stays checked.
  if (QAbstractButton* b = layoutGroup_->button(section_->Kind)) b->setChecked(true);
}

void TFDefPrzek::GroupBoxDrewClick(std::uint8_t kind) {
  if (!section_) return;
  section_->Kind = kind;
  CheckLayoutButton();
  timberBase_.clear();
  // Choosing a layout starts from that layout's default dimensions and drops the ones typed
  // before; the angle in Ebeta is kept.
  TTimberDims d = TimberDefaults(kind);
  BuildTimberSection(*section_, d, EditValue(Ebeta), nullptr);
  ShowTimberDims(d);
  DrawTimberPreview();
  ShowProperties();
}

void TFDefPrzek::EDrewExit() {
  if (!section_ || !IsTimberKind(section_->Kind)) return;
  TTimberDims d = TimberDims();
  const std::uint8_t kind = section_->Kind;
  // A kind without a layout cannot be built from dimensions alone, so it is turned from its stored
  // unturned profiles. Starting from those each time keeps turns from adding up: leaving the edit
  // twice with 30 degrees gives 30, not 60.
  BuildTimberSection(*section_, d, EditValue(Ebeta), HasTimberLayout(kind) ? nullptr : &timberBase_);
  if (kind == 17 || kind == 18) Ebw->SetLiczba(d.Bw);
  DrawTimberPreview();
  ShowProperties();
}

void TFDefPrzek::FillTimberEdits() {
  // The namespace is spelled out because this method has the same name and would hide the free
  // function.
  const TTimberEdits e = designmodule::FillTimberEdits(*section_);
  Ebeta->SetLiczba(e.Beta);
  Ehf->SetLiczba(e.Dims.Hf);
  Ebf->SetLiczba(e.Dims.Bf);
  // Without a second set of dimensions, hw and bw keep the values they had.
  if (e.HasSecond) {
    Ehw->SetLiczba(e.Dims.Hw);
    Ebw->SetLiczba(e.Dims.Bw);
  }
  // Kinds without a layout turn from their unturned profiles from now on.
  if (!HasTimberLayout(section_->Kind)) timberBase_ = UnturnedProfiles(*section_, e.Beta);
}

void TFDefPrzek::DrawTimberPreview() {
  if (!section_) return;
  const std::uint8_t kind = section_->Kind;
  auto drawing = TimberPreview(*section_);
  // The picture goes to the control on the page for this kind. A steel kind gets no picture, but
  // its name is still renewed below.
  if (IsTimberKind(kind)) {
    Labelbw->setVisible(TimberBwVisible(kind));
    Ebw->setVisible(TimberBwVisible(kind));
    Labelhw->setText(SfQ(TimberHwLabel(kind)));
    RysPrzekDrew->SetRysunek(std::move(drawing));
  } else if (kind == 0) {
    RysControl->SetRysunek(std::move(drawing));
  }
  // QLineEdit clears its modified mark in setText, so the mark has to be set after the text.
  ENazwa->setText(SfQ(section_->NameText()));
  // A rebuilt section takes the name it shows when the form closes with OK.
  ENazwa->setModified(true);
}

void TFDefPrzek::ActiveControlZoom(int which) {
  // The menu acts on the drawing control that has the focus. With the focus in an edit the cast
  // gives null, and nothing is zoomed.
  auto* control = qobject_cast<TRysunekControl*>(focusWidget());
  if (!control) return;
  switch (which) {
    case 0: control->ZoomIn(); break;
    case 1: control->ZoomOut(); break;
    case 2: control->ZoomWindow(); break;
    default: control->ZoomToFit(); break;
  }
}

// --- name, OK, closing ---

void TFDefPrzek::ENazwaExit() {
  // Only a name the user typed (or a rebuilt section's) replaces the stored one.
  if (!section_ || !ENazwa->isModified()) return;
  const std::string name = platform::ToUtf8(ENazwa->text().left(static_cast<int>(kSectionNameCapacity)));
  section_->Name = name;
}

void TFDefPrzek::OKClick() {
  // The exit handler of an edit that still has the focus runs first.
  OK->setFocus(Qt::OtherFocusReason);
  // Called directly because a name written by DrawTimberPreview may sit in an edit that never had
  // the focus and so never sent editingFinished.
  ENazwaExit();
  if (section_) section_->ComputeProperties(true, true);
  accept();
}

void TFDefPrzek::SavePlacement() {
  // Closing by the window's button runs closeEvent and, through the dialog's reject, done as well.
  // The flag keeps the placement from being stored twice.
  if (placementSaved_) return;
  placementSaved_ = true;
  FormStorage1->SaveProps();
}

void TFDefPrzek::done(int result) {
  SavePlacement();
  TFormKVF::done(result);
}

void TFDefPrzek::closeEvent(QCloseEvent* event) {
  SavePlacement();
  TFormKVF::closeEvent(event);
}

}  // namespace designmodule

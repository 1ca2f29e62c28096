/*
 * Runs the dialog in which a wind load is entered: it builds the pages, fills them from the stored
 * row, recalculates as the user types and writes the result back to the schedule. Widgets and the
 * model m_ are kept in step by a pair of methods: a change handler calls ReadInputs, applies the
 * wind rules to m_ and ends in ShowModel. loading_ holds the recalculating handlers off until
 * FormShow is done, and shown_ tells later changes from the first fill. OK checks the dimensions,
 * evaluates the expression, then saves the wind row before the load row.
 */
#include "loadcat/wind/ui/wind_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <optional>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "loadcat/calc/eng_calc.h"
#include "loadcat/calc/text_routines.h"
#include "loadcat/forms/ui/calculator_popup.h"
#include "loadcat/forms/ui/form_routines.h"
#include "loadcat/forms/ui/map_forms.h"
#include "loadcat/forms/ui/unit_picker.h"
#include "loadcat/schedule/norm_data.h"
#include "loadcat/wind/coefficients.h"
#include "loadcat/wind/dimension_checks.h"
#include "loadcat/wind/edit_limits.h"
#include "loadcat/wind/exposure_pictures.h"
#include "loadcat/wind/number_text.h"
#include "loadcat/wind/pressure_rules.h"
#include "loadcat/wind/result_formula.h"
#include "loadcat/wind/scheme_drawing.h"
#include "loadcat/wind/ui/construction_types.h"
#include "loadcat/wind/ui/dynamics_form.h"
#include "loadcat/wind/ui/openings_form.h"
#include "loadcat/wind/ui/wind_row_binding.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/qt_dc.h"

namespace loadcat::wind {

namespace {

// A label whose click focuses the control it names.
class ClickLabel : public QLabel {
 public:
  using QLabel::QLabel;
  // May stay empty; the press handler tests it before the call.
  std::function<void()> onClick;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (onClick) onClick();
    QLabel::mousePressEvent(e);
  }
};

}  // namespace

namespace {

// The form's boxes go through the kernel's presenter, which the program
// (or a test) installs.
void ShowWarning(const QString& caption, const QString& text) {
  framecalc::kernel::ShowMessageBox(caption.toStdString(), text.toStdString(),
                                    framecalc::kernel::kMbOk | framecalc::kernel::kMbIconWarning);
}
// The five hook functions share one pattern: a function-local static, created on first use and
// returned by reference, so that the setters below assign to the very object the form later calls.
// An empty hook is skipped; a filled one receives the dialog after it is built and before exec()
// blocks, which lets a test drive it.
TfrmWiatr::OverlayHook& WindOverlayHook() {
  static TfrmWiatr::OverlayHook hook;
  return hook;
}
TfrmWiatr::DynamicsHook& WindDynamicsHook() {
  static TfrmWiatr::DynamicsHook hook;
  return hook;
}
TfrmWiatr::CalculatorHook& WindCalculatorHook() {
  static TfrmWiatr::CalculatorHook hook;
  return hook;
}
TfrmWiatr::MapHook& WindMapHook() {
  static TfrmWiatr::MapHook hook;
  return hook;
}
std::function<void(TfrmWiatr&)>& WindFormHook() {
  static std::function<void(TfrmWiatr&)> hook;
  return hook;
}

// Reads the whole picture into a std::string used as a byte buffer; the size is passed explicitly
// because binary data may contain zero bytes. A name without a resource path, or a file that
// cannot be opened, gives nullopt, which tells the drawing code that there is no picture.
std::optional<std::string> WindPicture(std::string_view name) {
  const QString path = platform::ResourceFilePath("WMF", platform::ResourceName(name));
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString Shown(double v, const char* pattern) { return QString::fromStdString(FormatNumber(v, pattern)); }
// The value of an input. The model takes only values within the input's
// range (leaving the input reports the rest); Δ and T go in as typed, the
// gust factor showing 0 while it cannot be worked out.
double ValueOf(const QLineEdit* e) {
  // The object name is the key to the box's range, so the names given to NewEdit take part in the
  // calculation: renaming a box can drop or change its limit. A box without a limit gives the
  // number as typed.
  const double v = TextToReal(e->text().trimmed().toStdString());
  const QString name = e->objectName();
  if (name == QLatin1String("edtDelta") || name == QLatin1String("edtT")) return v;
  const std::optional<EditLimit> limit = FindEditLimit(name.toStdString());
  return limit ? WithinLimit(v, *limit) : v;
}

// Writes to a box without raising textChanged. ShowModel depends on this: a raised signal would
// call a change handler, which calls ShowModel again. Equal text is left alone so that the cursor
// stays where the user is typing, and the former blocking state is restored instead of simply
// switched off, so a caller's own block survives.
void SetTextQuietly(QLineEdit* e, const QString& text) {
  if (e->text() == text) return;
  const bool old = e->blockSignals(true);
  e->setText(text);
  e->blockSignals(old);
}

platform::Color ColourOf(const QColor& c) { return platform::RGB(c.red(), c.green(), c.blue()); }

// A paint box whose picture the form draws through the wind rules.
class WindPaintBox : public QWidget {
 public:
  // The drawing function is kept and called on every repaint, so it has to take its data from the
  // model as it stands then; calling update() after a model change is enough to refresh the
  // picture.
  WindPaintBox(QWidget* parent, const QString& name, std::function<void(QImage&)> draw)
      : QWidget(parent), draw_(std::move(draw)) {
    setObjectName(name);
    setMinimumSize(80, 60);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // A new QImage has undefined pixels, so it is filled with the window colour before the drawing
    // function runs. Drawing off screen and copying once also keeps half-drawn pictures off the
    // form.
    QImage image(size(), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Window));
    draw_(image);
    QPainter(this).drawImage(0, 0, image);
  }

 private:
  std::function<void(QImage&)> draw_;
};

// A labelled input with its hint and unit, in three columns from `column`.
void AddInputRow(QGridLayout* l, int r, const QString& label, const QString& hint, QLineEdit* e, const QString& unit,
                 int column = 0) {
  // The label and the unit take their parent from the input, so the input must already have been
  // created with its group box. The buddy link lets a mnemonic in the label focus the box. Passing
  // column 3 puts a second input on the same grid row, as the escarpment group does.
  auto* lb = new QLabel(label, e->parentWidget());
  lb->setToolTip(hint);
  lb->setBuddy(e);
  l->addWidget(lb, r, column, Qt::AlignRight);
  l->addWidget(e, r, column + 1);
  l->addWidget(new QLabel(unit, e->parentWidget()), r, column + 2);
}

// Index z stands for zone z + 1, the number kept in m_.Zone: "Strefa IIa" at index 2 is zone 3.
const char* const kZoneTexts[5] = {"Strefa I", "Strefa II", "Strefa IIa", "Strefa IIb", "Strefa III"};
// The index is also the place in m_.Conditions and the bit in the stored sum, so the order must
// not change: the text at index 4 belongs to the bit of value 16.
const char* const kConditionTexts[5] = {
    "Budowla w stadium montażu", "Budowla tymczasowa o przewidywanym okresie użytkowania nie przekraczającym 10 lat",
    "Budowla o wysokości niższej niż 5 m",
    "Budowla w strefie III znajdująca się w dolinie lub kotlinie zamkniętej ze wszystkich stron",
    "Budowla monumentalna"};
// The three dimension tables, the arrays in BuildStructurePage and LoadWindRecord, and the bits of
// a type's Dane all use the same index. A new or moved dimension has to change in all of them
// together, or a box would show another one's value, unit or visibility.
const char* const kDimensionLabels[13] = {"B = ", "L = ", "H = ", "α = ", "f = ", "h1 = ", "h2 = ",
                                          "b = ", "n = ", "pw = ", "F = ", "d = ", "Cx(n-1) = "};
const char* const kDimensionUnits[13] = {" m", " m", " m", " °", " m", " m", " m",
                                         " m", "",   " kPa", " m2", " m", ""};
// These names become the object names "row", "lb" and "edt" plus the name; the "edt" form, such as
// edtAlfa, is what ValueOf and LeaveEdit use to find the range.
const char* const kDimensionNames[13] = {"B", "L", "H", "Alfa", "F", "H1", "H2", "B2", "N", "Pw", "FF", "D", "Cxpop"};

}  // namespace

void TfrmWiatr::SetOverlayHook(OverlayHook hook) { WindOverlayHook() = std::move(hook); }
void TfrmWiatr::SetDynamicsHook(DynamicsHook hook) { WindDynamicsHook() = std::move(hook); }
void TfrmWiatr::SetMapHook(MapHook hook) { WindMapHook() = std::move(hook); }
void TfrmWiatr::SetCalculatorHook(CalculatorHook hook) { WindCalculatorHook() = std::move(hook); }
void SetWindFormHook(std::function<void(TfrmWiatr&)> hook) { WindFormHook() = std::move(hook); }

// Returns 1 when the load was written and 2 for everything else: closing the window with Escape
// ends exec() with 0, which becomes 2 here. loadId must name an existing load, since the
// constructor dereferences the result of doc.Load without a test.
int ShowWindLoadForm(QWidget* owner, Schedule& doc, std::int64_t loadId, bool added,
                     const std::vector<TKonstrukcja>& types) {
  if (types.empty()) {
    // Without the construction types the form has nothing to offer.
    const QString text = QStringLiteral("Brak bazy norm ") + QString::fromLatin1(kNormDatabaseName) +
                         QStringLiteral(" lub jej tabeli typów konstrukcji.");
    ShowWarning(QStringLiteral("Obciążenie wiatrem"), text);
    return 2;
  }
  TfrmWiatr form(doc, loadId, added, types, owner);
  // The hook runs after construction but before exec(), so FormShow has not run yet and loading_
  // still holds the handlers off.
  if (WindFormHook()) WindFormHook()(form);
  const int result = form.exec();
  return result == 1 ? 1 : 2;
}

// The order of the steps matters. BuildControls comes first because the others write into its
// widgets; LoadWindRecord then fills m_, and BuildTypeTree needs the stored TypeId, surface and
// variant from there. The first evaluation of the expression waits for FormShow.
TfrmWiatr::TfrmWiatr(Schedule& doc, std::int64_t loadId, bool added, const std::vector<TKonstrukcja>& types,
                     QWidget* owner)
    : QDialog(owner), doc_(doc), types_(types), row_(*doc.Load(loadId)), added_(added) {
  setObjectName(QStringLiteral("frmWiatr"));
  setWindowTitle(QStringLiteral("Poz. ") + QString::fromStdString(doc.Pozycja(row_)) +
                 QStringLiteral(" Obciążenie wiatrem wg PN-77/B-02011"));
  setProperty("helpContext", 1160);
  platform::LoadEmbeddedResources();
  BuildControls();
  // Width and height are cut separately to the free screen area: with 1366 x 480 available the
  // form opens at 800 x 480.
  QSize size(800, 500);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size());
  resize(size);
  LoadWindRecord();
  BuildTypeTree();
  edtOpis->setText(QString::fromStdString(row_.Opis));
  txtQk->setText(QStringLiteral("0"));
  UstawForme();
}

TfrmWiatr::~TfrmWiatr() = default;

// Without a caption of its own a message carries the window title, and so names the load's
// position.
void TfrmWiatr::Message(const QString& text, const QString& caption) {
  const QString c = caption.isEmpty() ? windowTitle() : caption;
  ShowWarning(c, text);
}

// The tab widget must exist before the page builders add to it, and their order fixes the page
// indexes: 0 for qk, 1 for Ce and 2 for the structure. FormShow and OkClicked select page 2 by
// that number.
void TfrmWiatr::BuildControls() {
  auto* root = new QVBoxLayout(this);
  pages = new QTabWidget(this);
  root->addWidget(pages, 1);
  BuildQkPage();
  BuildCePage();
  BuildStructurePage();
  BuildLoadGroup(root);
}

// Makes the form the event filter of each box, which is how leaving a box reaches LeaveEdit and
// how F2 reaches the calculator. A box made without this method would get neither.
QLineEdit* TfrmWiatr::NewEdit(QWidget* parent, const QString& name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->installEventFilter(this);
  e->setMaximumWidth(110);
  return e;
}

// A result box. It is both read-only and disabled, and LeaveEdit and CalculatorKey turn back on
// either, so a computed value is never checked against a range or overwritten from there.
QLineEdit* TfrmWiatr::NewDisplay(QWidget* parent, const QString& name) {
  auto* e = NewEdit(parent, name);
  e->setReadOnly(true);
  e->setFrame(false);
  e->setEnabled(false);
  return e;
}

void TfrmWiatr::BuildQkPage() {
  auto* qkPage = new QWidget;
  qkPage->setObjectName(QStringLiteral("tbsQk"));
  auto* qkl = new QGridLayout(qkPage);
  auto* gbStrefa = new QGroupBox(QStringLiteral("Strefa"), qkPage);
  auto* zl = new QVBoxLayout(gbStrefa);
  for (int z = 0; z < 5; ++z) {
    rbStrefa[z] = new QRadioButton(QString::fromUtf8(kZoneTexts[z]), gbStrefa);
    static const char* const names[5] = {"rbStrefaI", "rbStrefaII", "rbStrefaIIa", "rbStrefaIIb", "rbStrefaIII"};
    rbStrefa[z]->setObjectName(QString::fromLatin1(names[z]));
    zl->addWidget(rbStrefa[z]);
    // Switching a zone raises toggled twice, for the button going off and for the one coming on;
    // reacting to the second alone gives one recalculation per choice.
    connect(rbStrefa[z], &QRadioButton::toggled, this, [this](bool on) {
      if (on) QkChanged();
    });
  }
  cbZmianaAz1 = new QCheckBox(QStringLiteral("Zmiana Az1"), gbStrefa);
  cbZmianaAz1->setObjectName(QStringLiteral("cbZmianaAz1"));
  zl->addWidget(cbZmianaAz1);
  connect(cbZmianaAz1, &QCheckBox::toggled, this, [this] { QkChanged(); });
  bbtnMapa = new QPushButton(QStringLiteral("&Mapa"), gbStrefa);
  bbtnMapa->setObjectName(QStringLiteral("bbtnMapa"));
  // Push buttons in a dialog are auto-default, so Enter could press this one; switching that off
  // leaves Enter to OK. The form's other buttons are treated alike.
  bbtnMapa->setAutoDefault(false);
  zl->addWidget(bbtnMapa);
  connect(bbtnMapa, &QPushButton::clicked, this, &TfrmWiatr::MapClicked);
  auto* hrow = new QHBoxLayout;
  auto* lbHnpm = new QLabel(QStringLiteral("&H = "), gbStrefa);
  lbHnpm->setToolTip(QStringLiteral("Wysokość nad poziomem morza"));
  edtHnpm = NewEdit(gbStrefa, QStringLiteral("edtHnpm"));
  lbHnpm->setBuddy(edtHnpm);
  hrow->addWidget(lbHnpm);
  hrow->addWidget(edtHnpm);
  hrow->addWidget(new QLabel(QStringLiteral(" m n.p.m."), gbStrefa));
  zl->addLayout(hrow);
  connect(edtHnpm, &QLineEdit::textChanged, this, [this] { QkChanged(); });
  qkl->addWidget(gbStrefa, 0, 0, 2, 1);
  auto* gbBud = new QGroupBox(QStringLiteral("Budowla"), qkPage);
  auto* bl = new QVBoxLayout(gbBud);
  for (int k = 0; k < 5; ++k) {
    chbBudowla[k] = new QCheckBox(QString::fromUtf8(kConditionTexts[k]), gbBud);
    // Object names count from 1 while the array counts from 0: chbBudowla5 is chbBudowla[4].
    chbBudowla[k]->setObjectName(QStringLiteral("chbBudowla%1").arg(k + 1));
    bl->addWidget(chbBudowla[k]);
    connect(chbBudowla[k], &QCheckBox::toggled, this, [this] { QkChanged(); });
  }
  qkl->addWidget(gbBud, 0, 1);
  auto* gbWs = new QGroupBox(qkPage);
  auto* wl = new QGridLayout(gbWs);
  chbWarunkiSzczegolne = new QCheckBox(QStringLiteral("Szczególne warunki terenowe"), gbWs);
  chbWarunkiSzczegolne->setObjectName(QStringLiteral("chbWarunkiSzczegolne"));
  wl->addWidget(chbWarunkiSzczegolne, 0, 0, 1, 3);
  connect(chbWarunkiSzczegolne, &QCheckBox::toggled, this, [this] { QkChanged(); });
  edtRo = NewEdit(gbWs, QStringLiteral("edtRo"));
  edtVk = NewEdit(gbWs, QStringLiteral("edtVk"));
  edtQkWiatr = NewDisplay(gbWs, QStringLiteral("edtQkWiatr"));
  AddInputRow(wl, 1, QStringLiteral("ρ = "), QStringLiteral("Gęstość powietrza"), edtRo, QStringLiteral(" kg/m3"));
  AddInputRow(wl, 2, QStringLiteral("Vk = "), QStringLiteral("Charakterystyczna prędkość wiatru"), edtVk,
       QStringLiteral(" m/s"));
  AddInputRow(wl, 3, QStringLiteral("qk = "), QStringLiteral("Ciśnienie prędkości wiatru"), edtQkWiatr,
       QStringLiteral(" kN/m2"));
  connect(edtRo, &QLineEdit::textChanged, this, [this] { QkChanged(); });
  connect(edtVk, &QLineEdit::textChanged, this, [this] { QkChanged(); });
  qkl->addWidget(gbWs, 1, 1);
  pages->addTab(qkPage, QStringLiteral("qk"));
}

void TfrmWiatr::BuildCePage() {
  auto* cePage = new QWidget;
  cePage->setObjectName(QStringLiteral("tbsCe"));
  auto* cel = new QGridLayout(cePage);
  auto* gbTeren = new QGroupBox(QStringLiteral("Rodzaj terenu"), cePage);
  auto* tl = new QVBoxLayout(gbTeren);
  // Each line of a hint ends with a line feed and a carriage return.
  const auto hintLines = [](std::initializer_list<const char*> lines) {
    QString text;
    for (const char* line : lines) text += QString::fromUtf8(line) + QStringLiteral("\n\r");
    return text;
  };
  const QString terrainHint = hintLines(
      {"PN-77/B-02011.", "4.1. Rodzaje terenu i wartości współczynnika ekspozycji", "Rozróżnia się trzy rodzaje terenu:",
       "A - otwarty z nielicznymi przegrodami",
       "B - zabudowany przy wysokości istniejących budynków do 10 m lub zalesiony",
       "C - zabudowany przy wysokości istniejących budynków powyżej 10 m",
       "Budowla jest usytuowana w terenie B lub C, jeżeli zabudowa lub zalesienie w promieniu ",
       "równym co najmniej 30*H (H - wysokość budowli) odpowiadają warunkom  terenu B lub C.",
       "W przeciwnym przypadku budowlę uważa się za usytuowaną w terenie A."});
  // One index gives the letter, 'A' + t, and the terrain number, t + 1: t = 2 is terrain C, stored
  // as 3.
  for (int t = 0; t < 3; ++t) {
    rbTeren[t] = new QRadioButton(gbTeren);
    rbTeren[t]->setObjectName(QStringLiteral("rbTeren") + QChar('A' + t));
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(rbTeren[t]);
    auto* word = new ClickLabel(QStringLiteral("Teren "), gbTeren);
    word->setObjectName(QStringLiteral("lbTeren%1").arg(t + 1));
    auto* letter = new QLabel(QString(QChar('A' + t)), gbTeren);
    letter->setObjectName(QStringLiteral("lbTeren") + QChar('A' + t));
    QFont bold = letter->font();
    bold.setBold(true);
    letter->setFont(bold);
    letter->setToolTip(terrainHint);
    // The pointer is copied into a local so that the lambda holds the button itself rather than
    // the loop's index. A click on the word moves the focus to the button; it does not choose the
    // terrain.
    QRadioButton* button = rbTeren[t];
    word->onClick = [button] { button->setFocus(); };
    row->addWidget(word);
    row->addWidget(letter);
    row->addStretch();
    tl->addLayout(row);
    // Acts on the button that comes on, and not while the form is being filled. The inputs are
    // read before ChangeTerrain so that the rule works with what is typed, and the gust factor is
    // computed after it from the changed model.
    connect(rbTeren[t], &QRadioButton::toggled, this, [this, t](bool on) {
      if (!on || loading_) return;
      SetModified();
      ReadInputs();
      ChangeTerrain(m_, t + 1);
      ComputeGustFactor(m_);
      ShowModel();
    });
  }
  cel->addWidget(gbTeren, 0, 0);
  auto* gbSk = new QGroupBox(cePage);
  gbSkarpa = gbSk;
  gbSkarpa->setObjectName(QStringLiteral("gbSkarpa"));
  auto* sl = new QGridLayout(gbSk);
  chbSkarpa = new QCheckBox(QStringLiteral("&Położenie na skarpie "), gbSk);
  chbSkarpa->setObjectName(QStringLiteral("chbSkarpa"));
  sl->addWidget(chbSkarpa, 0, 0, 1, 3);
  edtTga = NewEdit(gbSk, QStringLiteral("edtTga"));
  edtHSkarpy = NewEdit(gbSk, QStringLiteral("edtHSkarpy"));
  edtX = NewEdit(gbSk, QStringLiteral("edtX"));
  txtDz = NewDisplay(gbSk, QStringLiteral("txtDz"));
  txtDz->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  txtDz->setFrame(true);  // sunken
  AddInputRow(sl, 1, QStringLiteral("tg α = "), QStringLiteral("Tangens kąta nachylenia skarpy"), edtTga, QString());
  AddInputRow(sl, 1, QStringLiteral("h = "), QStringLiteral("Wysokość skarpy"), edtHSkarpy, QStringLiteral(" m"), 3);
  AddInputRow(sl, 2, QStringLiteral("x = "),
       QStringLiteral("Położenie budowli względem wierchołka skarpy (+/- oznacza prawo/lewo)"), edtX,
       QStringLiteral(" m"));
  AddInputRow(sl, 2, QStringLiteral("Δz = "),
       QStringLiteral("Różnica wysokości pomiędzy poziomem podstawy budowli a umownym poziomem grunt (przy "
                      "nachyleniu większym od 1/3)"),
       txtDz, QStringLiteral(" m"), 3);
  tl->setSpacing(0);
  for (QLineEdit* e : {edtTga, edtHSkarpy, edtX}) connect(e, &QLineEdit::textChanged, this, [this] { CeChanged(); });
  connect(chbSkarpa, &QCheckBox::toggled, this, [this] { CeChanged(); });
  cel->addWidget(gbSk, 0, 1);
  auto* zrow = new QHBoxLayout;
  edtZ = NewEdit(cePage, QStringLiteral("edtZ"));
  zrow->addWidget(new QLabel(QStringLiteral("z = "), cePage));
  zrow->addWidget(edtZ);
  updZ = new QWidget(cePage);
  updZ->setObjectName(QStringLiteral("updZ"));
  {
    auto* ul = new QVBoxLayout(updZ);
    ul->setContentsMargins(0, 0, 0, 0);
    ul->setSpacing(0);
    for (bool up : {true, false}) {
      auto* button = new QToolButton(updZ);
      button->setObjectName(up ? QStringLiteral("updZUp") : QStringLiteral("updZDown"));
      button->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
      button->setFixedSize(16, 10);
      // Without focus of their own the arrows leave it in the height box, so a click does not run
      // LeaveEdit there.
      button->setFocusPolicy(Qt::NoFocus);
      // Sets just the text; the box's own textChanged handler then reads it, updates Ce and
      // refreshes the form. The slider takes the same route, so a new height has a single path
      // into the model.
      connect(button, &QToolButton::clicked, this, [this, up] {
        if (loading_ || !m_.ZEnabled) return;
        edtZ->setText(Shown(NextCeBreak(m_, up), "0.00"));
      });
      ul->addWidget(button);
    }
  }
  zrow->addWidget(updZ);
  lbZm = new QLabel(QStringLiteral(" m"), cePage);
  zrow->addWidget(lbZm);
  trbZ = new QSlider(Qt::Vertical, cePage);
  trbZ->setObjectName(QStringLiteral("trbZ"));
  trbZ->setPageStep(10);
  zrow->addWidget(trbZ);
  edtCe = NewDisplay(cePage, QStringLiteral("edtCe"));
  zrow->addWidget(new QLabel(QStringLiteral("Ce = "), cePage));
  zrow->addWidget(edtCe);
  lbHL = new QLabel(cePage);
  lbHL->setObjectName(QStringLiteral("lbHL"));
  lbHL->setToolTip(hintLines(
      {"PN-77/B-02011.", "4.1. Rodzaje terenu i wartości współczynnika ekspozycji",
       "Wartości współczynnika Ce do obliczeń obciążeń charakterystycznych należy przyjmować:",
       "* stałą na całej wysokości budowli określoną dla z=H, gdy H/L<=2,",
       "* zmienną w zależności od wysokości z, gdy H/L>2.",
       "Zamiast liniowo zmiennego rozkładu wartości Ce wg rysunku można przyjmować rozkład",
       "skokowy o wartościach stałych równych średnim na odcinkach nie dłuższych niż 10 m."}));
  zrow->addWidget(lbHL);
  zrow->addStretch();
  cel->addLayout(zrow, 1, 0, 1, 2);
  connect(edtZ, &QLineEdit::textChanged, this, [this] {
    if (loading_) return;
    SetModified();
    ReadInputs();
    UpdateCe(m_);
    ShowModel();
  });
  trbZ->setInvertedAppearance(true);  // the top of the bar is the top of the structure
  trbZ->setInvertedControls(true);    // and Up moves the handle up, z with it
  trbZ->setSingleStep(1);
  // The slider counts centimetres below zero, from -100 * H at the top to 0 at the base: -1250
  // gives 12.5 m, written as 12.50. A single step is thus 1 cm and a page step 10 cm. ShowModel
  // moves the handle with signals blocked, so this slot runs for the user's moves and for the keys
  // handled in eventFilter.
  connect(trbZ, &QSlider::valueChanged, this, [this](int v) {
    if (loading_ || !m_.ZEnabled) return;
    edtZ->setText(Shown(-v / 100.0, "0.00"));
  });
  trbZ->installEventFilter(this);
  // Draws from m_ at the moment of painting, with the size of the box at that time, so resizing
  // needs no extra code.
  pbSkarpa = new WindPaintBox(cePage, QStringLiteral("pbSkarpa"), [this](QImage& image) {
    platform::QtDc dc(image);
    ExposureCanvas canvas;
    canvas.Width = image.width();
    canvas.Height = image.height();
    canvas.BackColor = ColourOf(palette().color(QPalette::Window));
    DrawEscarpment(dc, m_, canvas);
  });
  cel->addWidget(pbSkarpa, 2, 0, 1, 2);
  cel->setRowStretch(2, 1);
  pages->addTab(cePage, QStringLiteral("Ce"));
}

void TfrmWiatr::BuildStructurePage() {
  auto* bPage = new QWidget;
  bPage->setObjectName(QStringLiteral("tbsBudowla"));
  auto* bgl = new QGridLayout(bPage);
  auto* gbTyp = new QGroupBox(QStringLiteral("Rodzaj budowli/elementu"), bPage);
  gbTyp->setObjectName(QStringLiteral("gbTyp"));
  auto* tyl = new QVBoxLayout(gbTyp);
  tvTyp = new QTreeWidget(gbTyp);
  tvTyp->setObjectName(QStringLiteral("tvTyp"));
  tvTyp->setHeaderHidden(true);
  tvTyp->installEventFilter(this);
  // Mouse events of a tree arrive at its viewport, not at the tree itself; the double click
  // handled in eventFilter is seen through this second filter.
  tvTyp->viewport()->installEventFilter(this);
  tyl->addWidget(tvTyp, 1);
  cmbWariant = new QComboBox(gbTyp);
  cmbWariant->setObjectName(QStringLiteral("cmbWariant"));
  // These entries are placeholders until ApplyLists fills both lists from the chosen type. They
  // are added before the signals are connected, so no handler runs here.
  cmbWariant->addItems({QStringLiteral("Wariant I"), QStringLiteral("Wariant II")});
  cmbPowierzchnia = new QComboBox(gbTyp);
  cmbPowierzchnia->setObjectName(QStringLiteral("cmbPowierzchnia"));
  cmbPowierzchnia->addItems({QStringLiteral("Parcie ze strony nawietrznej"),
                             QStringLiteral("Ssanie ze strony zawietrznej"), QStringLiteral("Ssanie z boku")});
  tyl->addWidget(cmbWariant);
  tyl->addWidget(cmbPowierzchnia);
  connect(cmbWariant, &QComboBox::currentIndexChanged, this, [this] { VariantChanged(); });
  connect(cmbPowierzchnia, &QComboBox::currentIndexChanged, this, [this] { SurfaceChanged(); });
  bgl->addWidget(gbTyp, 0, 0, 2, 1);

  gbWymiary = new QGroupBox(QStringLiteral("Wymiary"), bPage);
  gbWymiary->setObjectName(QStringLiteral("gbWymiary"));
  auto* dimLayout = new QGridLayout(gbWymiary);
  // Addresses of the member pointers, so that the loop can fill them by index. A null entry in the
  // label table marks a label that no other method needs to reach.
  QLineEdit** dimEdits[13] = {&edtB, &edtL, &edtH, &edtAlfa, &edtF, &edtH1, &edtH2,
                              &edtB2, &edtN, &edtPw, &edtFF, &edtD, &edtCxpop};
  QLabel** dimLabels[13] = {nullptr, &lbL, nullptr, &lbAlfa, &lbF, nullptr, &lbH2,
                            &lbB2,   nullptr, nullptr, &lbFF, &lbD, nullptr};
  for (int k = 0; k < 13; ++k) {
    auto* row = new QWidget(gbWymiary);
    row->setObjectName(QStringLiteral("row") + QString::fromLatin1(kDimensionNames[k]));
    auto* rl = new QHBoxLayout(row);
    rl->setContentsMargins(0, 0, 0, 0);
    auto* lb = new QLabel(QString::fromUtf8(kDimensionLabels[k]), row);
    lb->setObjectName(QStringLiteral("lb") + QString::fromLatin1(kDimensionNames[k]));
    lb->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lb->setMinimumWidth(60);
    QLineEdit* e = NewEdit(row, QStringLiteral("edt") + QString::fromLatin1(kDimensionNames[k]));
    e->setMinimumWidth(60);
    lb->setBuddy(e);
    rl->addWidget(lb);
    rl->addWidget(e);
    rl->addWidget(new QLabel(QString::fromUtf8(kDimensionUnits[k]), row));
    *dimEdits[k] = e;
    if (dimLabels[k] != nullptr) *dimLabels[k] = lb;
    dimensionRows[k] = row;
    // Seven rows to a column: pw, with k = 9, lands in row 2 of the second column. The buttons go
    // into row 7, below both columns.
    dimLayout->addWidget(row, k % 7, k / 7);
    dimLayout->setVerticalSpacing(2);
    // The handler gets the box that changed because B, L and H each have a rule of their own,
    // while the others share one.
    connect(e, &QLineEdit::textChanged, this, [this, e] { DimensionChanged(e); });
  }
  auto* buttons = new QHBoxLayout;
  bbtnKierunek = new QPushButton(QStringLiteral("Kierunek"), gbWymiary);
  bbtnObroc = new QPushButton(QStringLiteral("Obróć"), gbWymiary);
  bbtnOtwarcie = new QPushButton(QStringLiteral("Otwórz"), gbWymiary);
  bbtnKierunek->setObjectName(QStringLiteral("bbtnKierunek"));
  bbtnObroc->setObjectName(QStringLiteral("bbtnObroc"));
  bbtnOtwarcie->setObjectName(QStringLiteral("bbtnOtwarcie"));
  for (QPushButton* b : {bbtnKierunek, bbtnObroc, bbtnOtwarcie}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  connect(bbtnKierunek, &QPushButton::clicked, this, &TfrmWiatr::DirectionClicked);
  connect(bbtnObroc, &QPushButton::clicked, this, &TfrmWiatr::RotateClicked);
  connect(bbtnOtwarcie, &QPushButton::clicked, this, &TfrmWiatr::OpeningClicked);
  dimLayout->addLayout(buttons, 7, 0, 1, 2);
  bgl->addWidget(gbWymiary, 0, 1);
  pbxWymiary = new WindPaintBox(bPage, QStringLiteral("pbxWymiary"), [this](QImage& image) {
    platform::QtDc dc(image);
    SchemeCanvas canvas;
    canvas.Width = image.width();
    canvas.Height = image.height();
    canvas.BackColor = ColourOf(palette().color(QPalette::Window));
    canvas.WindowText = ColourOf(palette().color(QPalette::WindowText));
    canvas.LoadPicture = WindPicture;
    // The drawing also reports where the plan lies, in the paint box's own coordinates.
    // OpeningClicked places its overlay on that rectangle, so the corners are valid only after a
    // paint with the current model and size.
    const SchemeResult r = DrawScheme(dc, m_, canvas);
    planTopLeft_ = QPoint(r.PlanTopLeft.x, r.PlanTopLeft.y);
    planBottomRight_ = QPoint(r.PlanBottomRight.x, r.PlanBottomRight.y);
  });
  bgl->addWidget(pbxWymiary, 1, 1);
  bgl->setRowStretch(1, 1);
  bgl->setColumnStretch(0, 2);
  bgl->setColumnStretch(1, 3);
  bgl->setColumnStretch(2, 2);
  BuildCoefficientGroups(bPage, bgl);
  pages->addTab(bPage, QStringLiteral("Parametry budowli"));
}

void TfrmWiatr::BuildCoefficientGroups(QWidget* bPage, QGridLayout* bgl) {
  gbC = new QGroupBox(QStringLiteral("C = Cz - Cw"), bPage);
  gbC->setObjectName(QStringLiteral("gbC"));
  gbC->setToolTip(QStringLiteral("C - współczynnik aerodynamiczny"));
  gbC->setMouseTracking(true);
  gbC->installEventFilter(this);
  auto* cl = new QGridLayout(gbC);
  // The order Cz, Cw, Cx, Cp, Ct is also that of coefficientRows, which SelectConstructionType
  // shows or hides by fixed index.
  QLineEdit** coefs[5] = {&edtCz, &edtCw, &edtCx, &edtCp, &edtCt};
  static const char* const coefNames[5] = {"Cz", "Cw", "Cx", "Cp", "Ct"};
  for (int k = 0; k < 5; ++k) {
    auto* row = new QWidget(gbC);
    auto* rl = new QHBoxLayout(row);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addWidget(new QLabel(QString::fromLatin1(coefNames[k]) + QStringLiteral(" = "), row));
    *coefs[k] = NewDisplay(row, QStringLiteral("edt") + QString::fromLatin1(coefNames[k]));
    rl->addWidget(*coefs[k]);
    coefficientRows[k] = row;
    cl->addWidget(row, k, 0);
  }
  bgl->addWidget(gbC, 0, 2);
  gbBeta = new QGroupBox(QStringLiteral("ß"), bPage);
  gbBeta->setObjectName(QStringLiteral("gbBeta"));
  auto* gl = new QGridLayout(gbBeta);
  edtDelta = NewEdit(gbBeta, QStringLiteral("edtDelta"));
  edtT = NewEdit(gbBeta, QStringLiteral("edtT"));
  edtBeta = NewDisplay(gbBeta, QStringLiteral("edtBeta"));
  AddInputRow(gl, 0, QStringLiteral("Δ = "), QStringLiteral("Logarytmiczny dekrement tłumienia"), edtDelta, QString());
  AddInputRow(gl, 1, QStringLiteral("T = "), QStringLiteral("Okres drgań własnych"), edtT, QStringLiteral(" s"));
  AddInputRow(gl, 2, QStringLiteral(" ß = "), QStringLiteral("Współczynnik działania porywów wiatru"), edtBeta,
              QString());
  for (QLineEdit* e : {edtDelta, edtT}) {
    // The action inside the box opens the dynamics picker: mode 0 for Δ and 1 for T. Mode 2, from
    // the button below, shows the chart without taking a value back.
    QAction* pick = e->addAction(QIcon(), QLineEdit::TrailingPosition);
    pick->setText(QStringLiteral("…"));
    pick->setObjectName(e->objectName() + QStringLiteral("Button"));
    connect(pick, &QAction::triggered, this, [this, e] { DynamicsClicked(e == edtDelta ? 0 : 1); });
    connect(e, &QLineEdit::textChanged, this, [this] { GustChanged(); });
  }
  lbPodatna = new QLabel(QStringLiteral("Budowla\nNIEPODATNA"), gbBeta);
  lbPodatna->setObjectName(QStringLiteral("lbPodatna"));
  lbPodatna->setWordWrap(true);
  gl->addWidget(lbPodatna, 3, 0, 1, 2);
  bbtnWykresTD = new QPushButton(QStringLiteral("Wykres"), gbBeta);
  bbtnWykresTD->setObjectName(QStringLiteral("bbtnWykresTD"));
  bbtnWykresTD->setAutoDefault(false);
  gl->addWidget(bbtnWykresTD, 3, 2);
  connect(bbtnWykresTD, &QPushButton::clicked, this, [this] { DynamicsClicked(2); });
  bgl->addWidget(gbBeta, 1, 2, Qt::AlignBottom);
}

void TfrmWiatr::BuildLoadGroup(QVBoxLayout* root) {
  auto* resultLine = new QHBoxLayout;
  auto* lbObc = new QLabel(QStringLiteral("Obciążenie charakterystyczne wywołane działaniem wiatru:"), this);
  lbObc->setObjectName(QStringLiteral("lbObciazenieWiatrem"));
  lbPk = new QLabel(QStringLiteral("pk = qk * Ce * C * ß = "), this);
  lbPk->setObjectName(QStringLiteral("lbPk"));
  txtPk = new QLabel(this);
  txtPk->setObjectName(QStringLiteral("txtPk"));
  QFont bold = txtPk->font();
  bold.setBold(true);
  txtPk->setFont(bold);
  lbWartoscPk = new QLabel(QStringLiteral(" = 1.0 kN/m2"), this);
  lbWartoscPk->setObjectName(QStringLiteral("lbWartoscPk"));
  root->addWidget(lbObc);
  resultLine->addWidget(lbPk);
  resultLine->addWidget(txtPk);
  resultLine->addWidget(lbWartoscPk);
  resultLine->addStretch();
  root->addLayout(resultLine);
  auto* gbObc = new QGroupBox(QStringLiteral("Obciążenie charakterystyczne"), this);
  auto* ol = new QGridLayout(gbObc);
  edtOpis = NewEdit(gbObc, QStringLiteral("edtOpis"));
  edtOpis->setMaxLength(255);
  edtOblicz = NewEdit(gbObc, QStringLiteral("edtOblicz"));
  edtOblicz->setMaxLength(255);
  // Lifts the width cap of 110 that NewEdit sets, since these two boxes hold text and expressions
  // and not single numbers.
  edtOpis->setMaximumWidth(QWIDGETSIZE_MAX);
  edtOblicz->setMaximumWidth(QWIDGETSIZE_MAX);
  // Set before the textChanged connection below, so this starting text starts no evaluation.
  edtOblicz->setText(QStringLiteral("1"));
  SetWidgetTag(edtOblicz, kDecimalTagBit);  // the schedule's key hook types the decimal separator here
  ol->addWidget(edtOpis, 0, 0, 1, 6);
  ol->addWidget(edtOblicz, 1, 0);
  sbtnOblicz = new QPushButton(QStringLiteral("= "), gbObc);
  sbtnOblicz->setAutoDefault(false);
  sbtnOblicz->setObjectName(QStringLiteral("sbtnOblicz"));
  ol->addWidget(sbtnOblicz, 1, 1);
  txtQk = new QLabel(gbObc);
  txtQk->setObjectName(QStringLiteral("txtQk"));
  txtQk->setFont(bold);
  txtJednostka = new QLabel(gbObc);
  txtJednostka->setObjectName(QStringLiteral("txtJednostka"));
  ol->addWidget(txtQk, 1, 2);
  ol->addWidget(txtJednostka, 1, 3);
  bbtnOK = new QPushButton(QStringLiteral("&OK"), gbObc);
  bbtnOK->setObjectName(QStringLiteral("bbtnOK"));
  bbtnOK->setDefault(true);
  bbtnAnuluj = new QPushButton(QStringLiteral("&Anuluj"), gbObc);
  bbtnAnuluj->setObjectName(QStringLiteral("bbtnAnuluj"));
  bbtnAnuluj->setAutoDefault(false);
  ol->addWidget(bbtnOK, 1, 4);
  ol->addWidget(bbtnAnuluj, 1, 5);
  ol->setColumnStretch(0, 1);
  root->addWidget(gbObc);
  connect(edtOpis, &QLineEdit::textChanged, this, [this] { SetModified(); });
  // While the user types, the evaluation is quiet, because a half-typed expression is often wrong.
  // The "=" button and OK evaluate with messages.
  connect(edtOblicz, &QLineEdit::textChanged, this, [this] {
    SetModified();
    if (!loading_) Oblicz(true);
  });
  connect(sbtnOblicz, &QPushButton::clicked, this, [this] { Oblicz(false); });
  connect(bbtnOK, &QPushButton::clicked, this, &TfrmWiatr::OkClicked);
  // Cancel ends with 2, the same result that OK gives when nothing was changed.
  connect(bbtnAnuluj, &QPushButton::clicked, this, [this] { done(2); });
}

void TfrmWiatr::UstawForme() {
  // The layouts place the controls; the display panels follow their text.
  for (QLineEdit* e : {edtQkWiatr, edtCe, edtBeta, edtCz, edtCw, edtCx, edtCp, edtCt})
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(e->text() + QStringLiteral("00")) + 4);
}

void TfrmWiatr::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  UstawForme();
}

// Reads the stored row into m_ and then the boxes. Without a row, as after a reading error, m_
// keeps its defaults and the form still opens. Refused numbers are gathered and reported in one
// message.
void TfrmWiatr::LoadWindRecord() {
  std::string error;
  const std::optional<WindRow> r = doc_.ReadWindRow(row_.ID, &error);
  if (!error.empty())
    Message(QStringLiteral("Nie można odczytać danych obciążenia wiatrem.\n") + QString::fromStdString(error));
  if (r) {
    // The stored expression refers to other loads by ID; for display the IDs become positions in
    // the schedule. StoredExpression does the reverse when saving.
    if (r->Obliczenie) {
      const auto idToPos = [this](std::int64_t id) -> std::optional<std::string> {
        const std::optional<Obciazenie> o = doc_.Load(id);
        if (!o) return std::nullopt;
        return doc_.Pozycja(*o);
      };
      const std::string text = TranslatePozReferences(FixDecimalSeparator(*r->Obliczenie), true, idToPos, {});
      if (!text.empty()) {
        edtOblicz->setText(QString::fromStdString(FormatExprSpacing(text)));
        // Tells FormShow to keep this expression instead of replacing it with the computed
        // formula.
        storedExpression_ = true;
      }
    }
    const std::vector<std::string> refused = ApplyWindRow(*r, m_);
    if (!refused.empty()) {
      std::string text;
      for (const std::string& line : refused) text += (text.empty() ? "" : "\n") + line;
      Message(QString::fromStdString(text));
    }
  }
  // A row holds inputs as well as results, so the dependent values are worked out again before
  // anything is shown. Passing B, H and L back through their own rules has the same effect as
  // typing them, and the coefficients come last because they are computed from the finished
  // dimensions.
  ChangeEscarpment(m_);
  ComputeQk(m_);
  SetB(m_, m_.B);
  SetH(m_, m_.H);
  ChangeL(m_, m_.L);
  UpdateCoefficients(m_);
  // The typed inputs into their boxes; the displays follow in ShowModel.
  edtHnpm->setText(Shown(m_.Hnpm, "0.##"));
  edtRo->setText(Shown(m_.Ro, "0.00#"));
  edtVk->setText(Shown(m_.Vk, "0.00#"));
  edtTga->setText(Shown(m_.TanAlfaEscarpment, "0.00##"));
  edtHSkarpy->setText(Shown(m_.EscarpmentHeight, "0.00#"));
  edtX->setText(Shown(m_.EscarpmentX, "0.00#"));
  edtZ->setText(Shown(m_.Z, "0.00#"));
  edtDelta->setText(Shown(m_.Delta, "0.000#"));
  edtT->setText(Shown(m_.T, "0.00#"));
  // Values, patterns and boxes stand in the order of the dimension tables above. ReadInputs later
  // takes most of these numbers back from their text, so a pattern also decides how many decimals
  // go on into the calculation, for example one for the roof angle.
  const double dims[13] = {m_.B, m_.L, m_.H, m_.Alfa, m_.F, m_.H1, m_.H2, m_.B2, static_cast<double>(m_.N),
                           m_.Pw, m_.FF, m_.D, m_.CxPrev};
  static const char* const patterns[13] = {"0.###", "0.###", "0.###", "0.#", "0.###", "0.###", "0.###",
                                           "0.###", "0",     "0.00#", "0.00##", "0.00##", "0.00#"};
  QLineEdit* edits[13] = {edtB, edtL, edtH, edtAlfa, edtF, edtH1, edtH2, edtB2, edtN, edtPw, edtFF, edtD, edtCxpop};
  for (int k = 0; k < 13; ++k) edits[k]->setText(Shown(dims[k], patterns[k]));
  chbSkarpa->setChecked(m_.OnEscarpment);
  chbWarunkiSzczegolne->setChecked(m_.SpecialConditions);
  cbZmianaAz1->setChecked(m_.Az1);
  // No button matches a zone outside 1 to 5, which leaves the group empty; ReadInputs turns that
  // state into zone 0.
  for (int z = 0; z < 5; ++z) rbStrefa[z]->setChecked(m_.Zone == z + 1);
  for (int k = 0; k < 5; ++k) chbBudowla[k]->setChecked(m_.Conditions[static_cast<std::size_t>(k)]);
  // Used directly as an index, so Terrain must be 1, 2 or 3 here.
  rbTeren[m_.Terrain - 1]->setChecked(true);
  ShowModel();
}

void TfrmWiatr::BuildTypeTree() {
  tvTyp->clear();
  QTreeWidgetItem* group = nullptr;
  QTreeWidgetItem* found = nullptr;
  for (const TKonstrukcja& t : types_) {
    QTreeWidgetItem* item = nullptr;
    // An ID divisible by 100 starts a group and the types after it become its children: 200 opens
    // a group, 210 and 220 go under it. The table must therefore come in ID order. The first entry
    // opens a group whatever its ID, because there is no parent yet.
    if (t.ID % 100 == 0 || group == nullptr) {
      item = new QTreeWidgetItem(tvTyp, {QString::fromStdString(t.Nazwa)});
      group = item;
    } else {
      item = new QTreeWidgetItem(group, {QString::fromStdString(t.Nazwa)});
    }
    item->setData(0, Qt::UserRole, t.ID);
    if (t.ID == m_.TypeId) found = item;
  }
  tvTyp->expandAll();
  // A top-level item without children is a type in itself and may be chosen; one with children is
  // just a heading. A missing type or a heading falls back to the first item and marks the load as
  // modified in FormShow.
  if (found == nullptr || found->childCount() > 0) {
    // A stored type the table lacks: the first type, as for a new load.
    typeFallback_ = true;
    found = tvTyp->topLevelItem(0);
  }
  connect(tvTyp, &QTreeWidget::currentItemChanged, this, &TfrmWiatr::TypeNodeChanged);
  // Kept aside because SelectConstructionType refills both lists and, for type 240, sets the
  // surface index anew.
  const int surface = m_.SurfaceIndex;
  const int variant = m_.VariantIndex;
  {
    // The selection is made silently and the type is then applied by a direct call; otherwise
    // TypeNodeChanged would run and mark the load as modified.
    const QSignalBlocker block(tvTyp);
    tvTyp->setCurrentItem(found);
  }
  SelectConstructionType(found->data(0, Qt::UserRole).toInt());
  // The stored items after the type's lists are in place; an item the list
  // lacks is the first one, with a message (a list may be empty: item 0).
  const auto inList = [this](const char* column, int index, const QComboBox* list) {
    // An empty list counts as having one item, so index 0 passes there. Index 4 in a list of three
    // gives a message and 0; after a fallback to the first type it becomes 0 silently, since the
    // stored index belonged to another type.
    if (index < std::max(list->count(), 1) || typeFallback_) return index < std::max(list->count(), 1) ? index : 0;
    Message(QStringLiteral("Zapisana wartość \"%1\" = %2 jest poza listą; przyjęto 0.")
                .arg(QString::fromLatin1(column))
                .arg(index));
    return 0;
  };
  m_.VariantIndex = inList("Wariant", variant, cmbWariant);
  {
    const QSignalBlocker b1(cmbWariant);
    if (m_.VariantIndex < cmbWariant->count()) cmbWariant->setCurrentIndex(m_.VariantIndex);
  }
  // The variant goes first because for type 240 it decides how many surfaces there are. With
  // variant 0 and surface 4 the rebuilt list has five items and keeps 4; with variant 1 it has
  // four, so the next check reports 4 and takes 0.
  m_.SurfaceIndex = surface;
  VariantChanged();
  m_.SurfaceIndex = inList("Powierzchnia", surface, cmbPowierzchnia);
  {
    const QSignalBlocker b2(cmbPowierzchnia);
    if (m_.SurfaceIndex < cmbPowierzchnia->count()) cmbPowierzchnia->setCurrentIndex(m_.SurfaceIndex);
  }
  SurfaceChanged();
  // Called with false here and with true from the button. It runs before the variant list is
  // enabled because VariantEnabled is read right after it.
  ClickDirection(m_, false);
  cmbWariant->setEnabled(m_.VariantEnabled && cmbWariant->count() > 1);
  ShowModel();
}

void TfrmWiatr::TypeNodeChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
  if (current == nullptr) return;
  // Headings cannot be chosen as types, so the selection moves on by itself. Going down from the
  // last child of one group reaches the next heading and then its first child; going up goes to
  // the item above the heading, or back to the first child when nothing is above.
  if (current->childCount() > 0) {
    // A group: on to its first type when moving down, else to the type before it.
    const bool down = previous != nullptr && tvTyp->indexFromItem(previous).isValid() &&
                      tvTyp->visualItemRect(previous).top() < tvTyp->visualItemRect(current).top();
    QTreeWidgetItem* next = down ? current->child(0) : tvTyp->itemAbove(current);
    if (next == nullptr) next = current->child(0);
    // Put off to the event loop, because the tree is still in the middle of changing its current
    // item when this slot runs.
    QTimer::singleShot(0, this, [this, next] { tvTyp->setCurrentItem(next); });
    return;
  }
  SetModified();
  SelectConstructionType(current->data(0, Qt::UserRole).toInt());
}

void TfrmWiatr::ApplyLists(const std::string& surfaces, const std::string& variants) {
  // Fills a list with signals blocked, as clearing and adding would otherwise call the change
  // handlers on a half-filled list; SelectConstructionType calls them itself afterwards. A list
  // without items is hidden, and one with a single item is shown but disabled because there is
  // nothing to choose.
  const auto fill = [](QComboBox* c, const std::string& text) {
    const QSignalBlocker block(c);
    c->clear();
    for (const std::string& item : SplitItems(text)) c->addItem(QString::fromStdString(item));
    if (c->count() > 0) c->setCurrentIndex(0);
    c->setVisible(c->count() > 0);
    c->setEnabled(c->count() > 1);
  };
  fill(cmbPowierzchnia, surfaces);
  fill(cmbWariant, variants);
}

// Switches the form to another type: it sets the visible boxes, captions and lists, then runs the
// surface and variant handlers and the wind rules. An unknown ID changes nothing.
void TfrmWiatr::SelectConstructionType(int typeId) {
  const TKonstrukcja* t = FindType(types_, typeId);
  if (t == nullptr) return;
  // The former state is put back later, since this method runs both while the form is filled and
  // on a user's choice. In between, the box handlers stay quiet. ReadInputs comes first so that
  // what is typed is in the model before the type changes.
  const bool wasLoading = loading_;
  loading_ = true;
  ReadInputs();
  m_.TypeId = typeId;
  m_.TypeText = t->Opis;
  // Once the form is shown, the description follows the type if a checked action with exactly this
  // text exists in some top-level window. The link is the caption itself, so changing the menu
  // text would break it.
  if (shown_) {
    bool automatic = false;
    for (QWidget* w : QApplication::topLevelWidgets())
      for (QAction* a : w->findChildren<QAction*>())
        if (a->text() == QStringLiteral("&Automatyczny opis") && a->isChecked()) automatic = true;
    if (automatic) edtOpis->setText(QString::fromStdString(t->Opis));
  }
  // The former type may have disabled some boxes; all are enabled again before the rules of the
  // new type disable theirs.
  for (QWidget* w : gbWymiary->findChildren<QWidget*>()) w->setEnabled(true);
  cmbWariant->setEnabled(true);
  cmbPowierzchnia->setEnabled(true);
  ApplyLists(t->Powierzchnia, t->Wariant);
  m_.VariantCount = cmbWariant->count();
  bbtnOtwarcie->setVisible((t->Status & kStatusOpen) != 0);
  bbtnObroc->setVisible((t->Status & kStatusRotate) != 0);
  SetElementCalc(m_, (t->Status & kStatusElementCalc) != 0);
  coefficientRows[0]->setVisible((t->Status & kStatusCz) != 0);
  coefficientRows[1]->setVisible((t->Status & kStatusCw) != 0);
  coefficientRows[2]->setVisible((t->Status & kStatusCx) != 0);
  coefficientRows[3]->setVisible((t->Status & kStatusCp) != 0);
  coefficientRows[4]->setVisible((t->Status & kStatusCt) != 0);
  bbtnKierunek->setVisible((t->Status & kStatusDirection) != 0);
  // Bit k of Dane shows row k: a value of 7 = 1 + 2 + 4 shows B, L and H and hides the rest.
  for (int k = 0; k < kDaneCount; ++k) dimensionRows[k]->setVisible((t->Dane & (1 << k)) != 0);
  // Captions and hints of the type's labels.
  struct LabelText {
    std::initializer_list<int> types;
    QLabel* label;
    const char* caption;  // null: unchanged
    const char* hint;
  };
  // A type may match several lines, and all of them apply: 250 sets the hint of the angle and the
  // captions and hints of h2 and b. A null caption changes the hint alone.
  const LabelText texts[] = {
      {{210, 220, 410, 420}, lbAlfa, nullptr, "Kąt nachylenia dachu"},
      {{230, 300}, lbF, "f = ", "Wysokość dachu"},
      {{240}, lbH2, "h2 = ", "Wysokość świetlika (bez dachu)"},
      {{240}, lbB2, "b = ", "Szerokość świetlika"},
      {{240, 250}, lbAlfa, nullptr, "Kąt nachylenia dachu części niższej"},
      {{250}, lbH2, "h2 = ",
       "Różnica wyskości między dolną krawędzią dachu części wyższej a górną krawędzią dachu części niższej"},
      {{250}, lbB2, "b = ", "Szerokość części wyższej"},
      {{300}, lbAlfa, nullptr, "Kąt nachylenia dachu w Wariancie II"},
      {{500}, lbF, "h = ", "Wysokość galerii/łącznika"},
      {{600}, lbH2, "h = ", "Wysokość zbiornika w Wariancie d"},
      {{600}, lbF, "f = ", "Wysokość przekrycia w Wariancie b, c i d"},
      {{600, 810}, lbAlfa, nullptr, "Kąt względem kierunku wiatru"},
      {{810, 820}, lbF, "h = ", "Wysokość dźwigara"},
      {{810, 830, 840}, lbD, nullptr, "Średnica pasa w przypadku skratowania z rur"},
      {{810, 820}, lbFF, nullptr, "Suma powierzchni rzutów wszystkich elementów dźwigara na jego płaszczyznę"},
      {{820}, lbB2, "b = ", "Odległość między dźwigarami"},
      {{830}, lbFF, nullptr,
       "Suma powierzchni rzutów wszystkich elementów jednej ściany ustroju na płaszczyznę odniesienia równoległą do "
       "tej ściany"},
      {{840}, lbFF, nullptr,
       "Suma powierzchni rzutów wszystkich elementów jednej ściany ustroju, prostopadłej do kierunku wiatru, na "
       "płaszczyznę odniesienia równoległą do tej ściany"},
      {{910}, lbF, "h = ", "Wysokość płyty"},
      {{1010, 1020}, lbB2, "l = ", "Długość elementu"},
      {{1010}, lbD, nullptr, "Średnica elementu"},
      {{1020}, lbD, nullptr, "Wymiar elementu wg rysunku niezależnie od kierunku wiatru"},
      {{1030}, lbB2, "l = ", "Długość flagi/transparentu"},
      {{1030}, lbH2, "h = ", "Wysokość flagi/transparentu"},
      {{1040}, lbB2, "b = ", "Szerokość połaci dachu"},
  };
  for (const LabelText& lt : texts)
    for (int type : lt.types)
      if (type == typeId) {
        if (lt.caption != nullptr) lt.label->setText(QString::fromUtf8(lt.caption));
        lt.label->setToolTip(QString::fromUtf8(lt.hint));
      }
  // These three types are described by a diameter, so the second dimension is labelled D, though
  // it is still m_.L in the model.
  lbL->setText(typeId == 600 || typeId == 700 || typeId == 920 ? QStringLiteral("D = ") : QStringLiteral("L = "));
  // Closed at first for type 600; the surface handler opens pw for the fourth surface, and the
  // variant handler opens f and h from the second and fourth variants on.
  if (typeId == 600)
    for (QLineEdit* e : {edtF, edtH2, edtPw}) e->setEnabled(false);
  loading_ = wasLoading;
  // Called directly because ApplyLists blocked the signals. They run after loading_ is restored,
  // so on a user's choice they take the new index from the lists, while during the first fill the
  // stored one stays.
  SurfaceChanged();
  VariantChanged();
  // The value 12 is kept for type 600 alone; any other type gets 14, which is 12 with the bit of
  // value 2 added.
  if (m_.Openings == 12 && typeId != 600) m_.Openings = 14;
  // The inputs are read again after the handlers, then corrected, and just then used for the
  // coefficients and the gust factor. ShowModel writes corrected dimensions back into their boxes.
  ReadInputs();
  CorrectDimensionsSilently(m_);
  UpdateCoefficients(m_);
  ComputeGustFactor(m_);
  ShowModel();
}

void TfrmWiatr::SurfaceChanged() {
  // During the first fill the list may not yet stand at the stored item, so its index must not
  // overwrite the model. An empty list has index -1, which becomes 0.
  if (!loading_ || shown_) m_.SurfaceIndex = std::max(cmbPowierzchnia->currentIndex(), 0);
  const int s = cmbPowierzchnia->currentIndex();
  // Some boxes depend on the surface: pw is open just for the fourth one of type 600, and d just
  // for the second one of the types from 810 to 840.
  if (m_.TypeId == 600) edtPw->setEnabled(s == 3);
  if (m_.TypeId >= 810 && m_.TypeId <= 840) edtD->setEnabled(s == 1);
  SetModified();
  ReadInputs();
  UpdateCoefficients(m_);
  ShowModel();
}

void TfrmWiatr::VariantChanged() {
  if (!loading_ || shown_) m_.VariantIndex = std::max(cmbWariant->currentIndex(), 0);
  const int v = cmbWariant->currentIndex();
  switch (m_.TypeId) {
    case 240: {
      edtH2->setEnabled(v == 0);
      // The variant decides the number of surfaces of type 240: five, a to e, for the first, and
      // four for the others. The list is rebuilt with signals blocked so that SurfaceChanged does
      // not run on an incomplete list, and the model's index is then taken from the list.
      const QSignalBlocker block(cmbPowierzchnia);
      cmbPowierzchnia->clear();
      for (int k = 0; k < (v == 0 ? 5 : 4); ++k)
        cmbPowierzchnia->addItem(QStringLiteral("Powierzchnia ") + QChar('a' + k));
      // While the form is filled the stored surface is applied again: the
      // rebuilt list would otherwise lose it.
      const int surface = loading_ && !shown_ ? m_.SurfaceIndex : 0;
      cmbPowierzchnia->setCurrentIndex(surface >= 0 && surface < cmbPowierzchnia->count() ? surface : 0);
      m_.SurfaceIndex = cmbPowierzchnia->currentIndex();
      break;
    }
    case 300: edtAlfa->setEnabled(v == 1); break;
    case 600:
      // In type 600, f belongs to the second and later variants and h2 to the fourth alone.
      edtF->setEnabled(v >= 1);
      edtH2->setEnabled(v == 3);
      break;
    default: break;
  }
  SetModified();
  ReadInputs();
  UpdateCoefficients(m_);
  ShowModel();
}

void TfrmWiatr::ReadInputs() {
  // Brings the model up to date with the widgets. B, L and H are left out on purpose: they go in
  // through DimensionChanged, whose rules also adjust the values that depend on them. Handlers
  // call this before any rule, or the rule would work with old inputs.
  m_.Hnpm = ValueOf(edtHnpm);
  for (int z = 0; z < 5; ++z)
    if (rbStrefa[z]->isChecked()) m_.Zone = z + 1;
  if (!rbStrefa[0]->isChecked() && !rbStrefa[1]->isChecked() && !rbStrefa[2]->isChecked() &&
      !rbStrefa[3]->isChecked() && !rbStrefa[4]->isChecked())
    m_.Zone = 0;
  m_.Az1 = cbZmianaAz1->isChecked();
  for (int k = 0; k < 5; ++k) m_.Conditions[static_cast<std::size_t>(k)] = chbBudowla[k]->isChecked();
  m_.SpecialConditions = chbWarunkiSzczegolne->isChecked();
  // Without special conditions ρ and Vk are results, so the model's full values stay and are not
  // replaced by the rounded text in the boxes.
  if (m_.SpecialConditions) {
    m_.Ro = ValueOf(edtRo);
    m_.Vk = ValueOf(edtVk);
  }
  for (int t = 0; t < 3; ++t)
    if (rbTeren[t]->isChecked()) m_.Terrain = t + 1;
  m_.OnEscarpment = chbSkarpa->isChecked();
  m_.TanAlfaEscarpment = ValueOf(edtTga);
  m_.EscarpmentHeight = ValueOf(edtHSkarpy);
  m_.EscarpmentX = ValueOf(edtX);
  m_.Z = ValueOf(edtZ);
  m_.Delta = ValueOf(edtDelta);
  m_.T = ValueOf(edtT);
  m_.F = ValueOf(edtF);
  m_.H1 = ValueOf(edtH1);
  m_.H2 = ValueOf(edtH2);
  m_.B2 = ValueOf(edtB2);
  m_.D = ValueOf(edtD);
  m_.FF = ValueOf(edtFF);
  m_.Alfa = ValueOf(edtAlfa);
  // The number is an integer in the model; 2.6 typed into the box counts as 3.
  m_.N = static_cast<int>(std::lround(ValueOf(edtN)));
  m_.Pw = ValueOf(edtPw);
  m_.CxPrev = ValueOf(edtCxpop);
}

void TfrmWiatr::ShowModel() {
  // Direct children are enough, as the boxes and labels of this group sit straight in it. The
  // check box stays enabled, otherwise the group could not be switched on again.
  for (QWidget* w : gbSkarpa->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w != chbSkarpa) w->setEnabled(m_.OnEscarpment);
  SetTextQuietly(edtQkWiatr, Shown(m_.Qk, "0.00#"));
  // With special conditions the user types into these two boxes, so they are not rewritten;
  // without them they show computed values.
  if (!m_.SpecialConditions) {
    SetTextQuietly(edtRo, Shown(m_.Ro, "0.00#"));
    SetTextQuietly(edtVk, Shown(m_.Vk, "0.00#"));
  }
  SetTextQuietly(txtDz, Shown(m_.Dz, "0.00") + QLatin1Char(' '));
  SetTextQuietly(edtCe, Shown(m_.Ce, "0.00#"));
  SetTextQuietly(edtBeta, Shown(m_.Beta, "0.00#"));
  SetTextQuietly(edtCz, Shown(m_.Cz, "0.00#"));
  SetTextQuietly(edtCw, Shown(m_.Cw, "0.00#"));
  // A Cx that does not apply is shown as an empty box, not as 0.
  SetTextQuietly(edtCx, m_.CxValid ? Shown(m_.Cx, "0.00#") : QString());
  SetTextQuietly(edtCp, Shown(m_.Cp, "0.00#"));
  SetTextQuietly(edtCt, Shown(m_.Ct, "0.00#"));
  // Dimensions that the rules may have changed (rotation, corrections).
  const auto dim = [](QLineEdit* e, double v, const char* pattern) {
    // Rewrites a box just when its number really differs from the model, so that "20.0" is not
    // turned into "20" under the user's cursor. The tolerance is relative above 1 and fixed below:
    // for 20 m it is 0.00002, for 0.5 m it is 0.000001.
    if (std::fabs(ValueOf(e) - v) > 1e-6 * std::max(1.0, std::fabs(v))) SetTextQuietly(e, Shown(v, pattern));
  };
  dim(edtB, m_.B, "0.###");
  dim(edtL, m_.L, "0.###");
  dim(edtH, m_.H, "0.###");
  dim(edtF, m_.F, "0.###");
  dim(edtB2, m_.B2, "0.###");
  dim(edtH2, m_.H2, "0.###");
  dim(edtFF, m_.FF, "0.00##");
  dim(edtD, m_.D, "0.00##");
  dim(edtAlfa, m_.Alfa, "0.#");
  if (m_.ZEnabled != edtZ->isEnabled()) edtZ->setEnabled(m_.ZEnabled);
  updZ->setEnabled(m_.ZEnabled);
  if (!m_.ZEnabled || std::fabs(ValueOf(edtZ) - m_.Z) > 1e-6) SetTextQuietly(edtZ, Shown(m_.Z, "0.00#"));
  {
    // Signals are blocked, or moving the handle would write into the height box. The range is set
    // before the value because a slider cuts its value to the range: H = 20 and z = 12.5 give
    // -2000 to 0 and -1250.
    const QSignalBlocker block(trbZ);
    trbZ->setRange(-static_cast<int>(std::lround(100 * m_.H)), 0);
    trbZ->setValue(-static_cast<int>(std::lround(100 * m_.Z)));
    trbZ->setVisible(m_.ZEnabled);
  }
  lbZm->setText(QString::fromStdString(HeightNote(m_)));
  lbHL->setText(QString::fromStdString(HLText(m_.H, m_.L)));
  gbC->setTitle(QString::fromStdString(m_.CaptionC));
  {
    // The label of the gust factor as the rules give it; ß itself stays.
    WindModel probe = m_;
    // ComputeGustFactor changes the model it is given, so it works on a copy here; only its label,
    // hint and state are used.
    const GustResult g = ComputeGustFactor(probe);
    lbPodatna->setText(QString::fromStdString(g.Label));
    lbPodatna->setToolTip(QString::fromStdString(g.Hint));
    lbPodatna->setStyleSheet(g.State == SusceptibilityState::ElementCalc ? QStringLiteral("color: palette(highlight)")
                             : g.State == SusceptibilityState::Susceptible ? QStringLiteral("color: red")
                                                                           : QStringLiteral("color: green"));
  }
  for (QWidget* w : {static_cast<QWidget*>(edtDelta), static_cast<QWidget*>(edtT),
                     static_cast<QWidget*>(bbtnWykresTD)})
    w->setEnabled(!m_.ElementCalc);
  ShowEnabling();
  ShowResultFormula();
  UstawForme();
  if (pbxWymiary != nullptr) pbxWymiary->update();
  if (pbSkarpa != nullptr) pbSkarpa->update();
}

void TfrmWiatr::ShowEnabling() {
  // Zones IIa and IIb cannot be chosen while Az1 is on.
  rbStrefa[2]->setEnabled(!m_.Az1);
  rbStrefa[3]->setEnabled(!m_.Az1);
  // ConditionEnabled counts conditions from 1, hence k + 1.
  for (int k = 0; k < 5; ++k) chbBudowla[k]->setEnabled(ConditionEnabled(m_, k + 1));
  edtRo->setEnabled(m_.SpecialConditions);
  edtVk->setEnabled(m_.SpecialConditions);
  // The height above sea level is open exactly when the typed ρ and Vk are closed.
  edtHnpm->setEnabled(!m_.SpecialConditions);
  for (QLineEdit* e : {edtTga, edtHSkarpy, edtX}) e->setEnabled(m_.OnEscarpment);
}

void TfrmWiatr::ShowResultFormula() {
  UpdateResultFormula(m_);
  lbPk->setText(QString::fromStdString(m_.FormulaHead + m_.Formula + " = "));
  // The old formula text is read before it is replaced, because it is what is looked for in the
  // user's expression. If the expression is the formula times 2, the new formula takes its place
  // and the factor stays. Before the form is shown nothing is replaced, so a stored expression
  // opens as it was saved.
  const QString old = txtPk->text();
  const QString text = QString::fromStdString(ResultFormulaText(m_));
  txtPk->setText(text);
  if (shown_ && old != text) {
    edtOblicz->setText(QString::fromStdString(
        ReplaceIgnoringCaseAndBlanks(edtOblicz->text().toStdString(), old.toStdString(), text.toStdString())));
  }
  lbWartoscPk->setText(QString::fromStdString(ResultValueLabel(m_)));
}

void TfrmWiatr::QkChanged() {
  if (loading_) return;
  SetModified();
  ReadInputs();
  if (m_.Hnpm > kHighestSummit && !m_.SpecialConditions) {
    Message(QString::fromUtf8(kSummitWarning));
    SetTextQuietly(edtHnpm, Shown(kHighestSummit, "0.##"));
  }
  ComputeQk(m_);
  ShowModel();
}

void TfrmWiatr::CeChanged() {
  if (loading_) return;
  SetModified();
  ReadInputs();
  // The same rule as on loading; it covers the check box and the three escarpment inputs alike.
  ChangeEscarpment(m_);
  ShowModel();
}

void TfrmWiatr::GustChanged() {
  if (loading_) return;
  SetModified();
  ReadInputs();
  // ß shows 0 while it cannot be worked out; OK refuses it then.
  ComputeGustFactor(m_);
  ShowModel();
}

void TfrmWiatr::DimensionChanged(QLineEdit* sender) {
  if (loading_) return;
  SetModified();
  ReadInputs();
  // An emptied box usually means that a new number is about to be typed, so the rules wait for it
  // and the other boxes are not disturbed.
  if (sender->text().trimmed().isEmpty()) return;
  const auto value = static_cast<float>(ValueOf(sender));
  // B, L and H have rules of their own, since ReadInputs does not carry them. The other inputs are
  // already in the model by now and need just the coefficients.
  if (sender == edtB) SetB(m_, value);
  else if (sender == edtL) ChangeL(m_, value);
  else if (sender == edtH) SetH(m_, value);
  else UpdateCoefficients(m_);
  ShowModel();
}

QRect TfrmWiatr::PlanRect() const {
  // The corners are mapped to the form's coordinates; normalized() puts them in order if the
  // drawing gave them the other way round.
  return QRect(pbxWymiary->mapTo(this, planTopLeft_), pbxWymiary->mapTo(this, planBottomRight_)).normalized();
}

void TfrmWiatr::OpeningClicked() {
  // repaint() draws at once, whereas update() would wait for the event loop; the plan's corners
  // must be current before the overlay is placed on them. Global coordinates are used because the
  // overlay is a window of its own.
  pbxWymiary->repaint();
  const QRect plan(pbxWymiary->mapToGlobal(planTopLeft_), pbxWymiary->mapToGlobal(planBottomRight_));
  TfrmOtwarcie overlay(this, plan.normalized());
  overlay.SetClosedSides(static_cast<int>(m_.Openings));
  // Type 600 offers no third and fourth side.
  if (m_.TypeId == 600) {
    overlay.Box(3)->hide();
    overlay.Box(4)->hide();
  }
  if (WindOverlayHook()) WindOverlayHook()(overlay);
  const int side = overlay.exec();
  // Results 1 to 4 name the clicked side; any other result leaves the openings as they are.
  if (side >= 1 && side <= 4) {
    SetModified();
    ReadInputs();
    ClickOpening(m_, side);
  }
  UpdateCoefficients(m_);
  ShowModel();
}

void TfrmWiatr::DirectionClicked() {
  SetModified();
  ReadInputs();
  ClickDirection(m_, true);
  cmbWariant->setEnabled(m_.VariantEnabled && cmbWariant->count() > 1);
  // The rule may have picked another variant, so the list follows it. The signal is blocked
  // because VariantChanged is not needed here; ShowModel refreshes the form below.
  if (cmbWariant->currentIndex() != m_.VariantIndex && m_.VariantIndex < cmbWariant->count()) {
    const QSignalBlocker block(cmbWariant);
    cmbWariant->setCurrentIndex(m_.VariantIndex);
  }
  ShowModel();
}

void TfrmWiatr::RotateClicked() {
  SetModified();
  ReadInputs();
  Rotate(m_);
  ShowModel();
}

void TfrmWiatr::MapClicked() {
  if (cbZmianaAz1->isChecked()) {
    // The Az1 map only shows the amended zones; the zone stays.
    TfrMapaTemp map(this);
    if (WindMapHook()) WindMapHook()(map);
    map.exec();
    return;
  }
  TfrmMapa map(kMapKindWind, this);
  if (WindMapHook()) WindMapHook()(map);
  const int result = map.exec();
  // A chosen zone comes back above kMapZoneResult with its number in the low byte: a low byte of 3
  // checks the third button, IIa. Checking the button raises toggled, which recalculates qk, so
  // nothing more is needed here.
  if (result <= kMapZoneResult) return;
  const int zone = result & 0xFF;
  if (zone >= 1 && zone <= 5) rbStrefa[zone - 1]->setChecked(true);
}

void TfrmWiatr::DynamicsClicked(int mode) {
  TfrmDynamika picker(this, m_.H, m_.B, m_.T, m_.Delta);
  // The picker starts with the text of the box it serves. On acceptance the new text raises
  // textChanged, so GustChanged works out ß; the chart mode returns nothing.
  picker.Setup(mode, mode == 0 ? edtDelta->text() : mode == 1 ? edtT->text() : QString());
  if (WindDynamicsHook()) WindDynamicsHook()(picker);
  if (picker.exec() == QDialog::Accepted && mode != 2) (mode == 0 ? edtDelta : edtT)->setText(picker.Value());
}

void TfrmWiatr::LeaveEdit(QLineEdit* edit) {
  if (loading_ || edit->isReadOnly() || !edit->isEnabled()) return;
  // Cancelling the form checks nothing: the focus is already on its button.
  if (QApplication::focusWidget() == bbtnAnuluj) return;
  const std::string name = edit->objectName().toStdString();
  const std::string text = edit->text().toStdString();
  // The range comes from the box's name, except for z, whose upper limit is the current height H
  // and so changes with the structure.
  std::optional<EditLimit> limit = FindEditLimit(name);
  // The height of evaluation lies within the structure.
  if (edit == edtZ) limit = EditLimit{0, m_.H, false};
  if (!limit) {
    // A box without a range still works out arithmetic typed into it.
    if (IsCalculatorBox(name) && !ParseInputNumber(text))
      if (const std::optional<double> v = EvaluateInputText(text)) edit->setText(Shown(*v, "0.####"));
    return;
  }
  // Accepted text stays as typed. Otherwise the replacement goes in first, which also recalculates
  // the form. If there is a message it is shown after that, and the focus then returns to the box
  // because the message window took it away.
  const EditExit exit = CheckEditExit(text, *limit);
  if (exit.Accepted) return;
  edit->setText(Shown(exit.Value, "0.####"));
  if (exit.Message.empty()) return;
  Message(QString::fromStdString(exit.Message));
  edit->setFocus();
}

void TfrmWiatr::CalculatorKey(QLineEdit* edit) {
  if (edit->isReadOnly() || !edit->isEnabled()) return;
  TCalculatorPopup calculator(edit->text(), this);
  if (WindCalculatorHook()) WindCalculatorHook()(calculator);
  if (calculator.exec() != QDialog::Accepted) return;
  // An accepted calculator may still have no value; the box then keeps its text.
  if (const std::optional<double> v = calculator.Value()) {
    edit->setText(Shown(*v, "0.####"));
    LeaveEdit(edit);  // the range holds for the calculator's value too
  }
}

// Handles keys and focus for the boxes, the tree and the slider in one place. Returning true
// swallows the event; the rest goes on to the widget. Leaving a box is checked here but not
// swallowed, so the widget still sees the loss of focus.
bool TfrmWiatr::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::FocusOut)
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) LeaveEdit(edit);
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (watched == edtOblicz) {
      // The sign starts an evaluation with messages and is swallowed, so it does not appear in the
      // expression.
      if (k->text() == QStringLiteral("=")) {
        Oblicz(false);
        return true;
      }
      if (k->text() == QStringLiteral("[") && (asysta_ == nullptr || !asysta_->isVisible())) {
        // The bracket is typed as any key; the picker then adds the unit
        // and its closing bracket.
        if (asysta_ == nullptr) asysta_ = new TfrmAsysta(edtOblicz, this);
        asysta_->show();
      }
      // Insert saves the wind row at once, without closing the form, and then evaluates the
      // expression. The load row is left to OK.
      if (k->key() == Qt::Key_Insert) {
        std::string error;
        if (!SaveWindRecord(&error))
          Message(QStringLiteral("Nie można zapisać danych obciążenia wiatrem.\n") + QString::fromStdString(error));
        Oblicz(false);
        return true;
      }
      if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & Qt::ControlModifier)) {
        Oblicz(false);
        return true;
      }
    }
    if ((watched == edtZ || watched == trbZ) && m_.ZEnabled) {
      // Ctrl with Up or Down goes to the next break of the Ce profile.
      const bool ctrl = (k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;  // Ctrl alone
      // Upward means a smaller slider value: from -1250 the Up key goes to -1251, or 12.51 m, and
      // PageUp to -1260. The slider handles its own plain arrows, so those are taken over just
      // from the height box.
      const int old = trbZ->value();
      std::optional<int> target;  // none: a key the bar does not take from here
      if (ctrl && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down))
        target = -static_cast<int>(std::lround(100 * NextCeBreak(m_, k->key() == Qt::Key_Up)));
      else if (watched == edtZ && k->modifiers() == Qt::NoModifier && k->key() == Qt::Key_Up)
        target = old - trbZ->singleStep();
      else if (watched == edtZ && k->modifiers() == Qt::NoModifier && k->key() == Qt::Key_Down)
        target = old + trbZ->singleStep();
      else if (watched == edtZ && k->modifiers() == Qt::NoModifier && k->key() == Qt::Key_PageUp)
        target = old - trbZ->pageStep();
      else if (watched == edtZ && k->modifiers() == Qt::NoModifier && k->key() == Qt::Key_PageDown)
        target = old + trbZ->pageStep();
      if (target) {
        // Clamping keeps z between 0 and H. The new slider value writes the height box, which then
        // updates Ce. At either end nothing moves, but the key is still swallowed.
        const int to = std::clamp(*target, trbZ->minimum(), trbZ->maximum());
        if (to != old) trbZ->setValue(to);
        return true;
      }
    }
    if (watched == edtOpis && k->key() == Qt::Key_Insert) {
      // Inserts the standard text of the chosen type at the cursor.
      edtOpis->insert(QString::fromStdString(m_.TypeText));
      return true;
    }
    // F2 in Δ and T is the calculator's key there, not the picker's.
    if ((watched == edtT || watched == edtDelta) && k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier)) {
      DynamicsClicked(watched == edtDelta ? 0 : 1);
      return true;
    }
    if (k->key() == Qt::Key_F2 && k->modifiers() == Qt::NoModifier) {
      auto* edit = qobject_cast<QLineEdit*>(watched);
      if (edit != nullptr && IsCalculatorBox(edit->objectName().toStdString())) {
        // Δ and T keep F2 from their picker and have no calculator button.
        if (edit != edtT && edit != edtDelta) CalculatorKey(edit);
        return true;
      }
    }
  }
  if (e->type() == QEvent::MouseButtonDblClick && watched == tvTyp->viewport()) {
    // The tree as indented text beside the program.
    QFile file(QApplication::applicationFilePath() + QStringLiteral(".tv"));
    // If the file cannot be opened, the export is skipped without a message; the double click
    // itself still goes on to the tree.
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
      QTextStream out(&file);
      for (int i = 0; i < tvTyp->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* g = tvTyp->topLevelItem(i);
        out << g->text(0) << '\n';
        for (int c = 0; c < g->childCount(); ++c) out << '\t' << g->child(c)->text(0) << '\n';
      }
    }
  }
  if (e->type() == QEvent::ToolTip && watched == gbC) {
    // The group's hint only over its caption corner.
    const QPoint p = static_cast<QHelpEvent*>(e)->pos();
    if (p.x() > 16 || p.y() > 16) return true;
  }
  return QDialog::eventFilter(watched, e);
}

void TfrmWiatr::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Runs once; showing the form again after hiding it must not reset its state.
  if (!shown_) FormShow();
}

void TfrmWiatr::FormShow() {
  edtOpis->setFocus();
  pages->setCurrentIndex(2);
  // Everything is worked out once more while loading_ is still on, so setting the expression below
  // starts no evaluation of its own.
  ReadInputs();
  ComputeQk(m_);
  ChangeEscarpment(m_);
  ComputeGustFactor(m_);
  UpdateCoefficients(m_);
  ShowModel();
  // A load without an expression of its own starts with the formula.
  if (!storedExpression_) edtOblicz->setText(txtPk->text());
  // The order counts: with the handlers released and shown_ set, the expression is evaluated once,
  // and modified_ is set last because earlier steps may have marked the form. A new load, or one
  // whose type was replaced, counts as modified, so that OK saves it even without an edit.
  loading_ = false;
  shown_ = true;
  Oblicz(true);
  modified_ = added_ || typeFallback_;
}

// Evaluates the expression in stages: decimal signs are unified, positions become IDs, IDs become
// values with units, and the calculator works out the rest. Returns true if both the formula and
// its unit are acceptable, which OK requires. With quiet set, this method shows no error and does
// not move the focus.
bool TfrmWiatr::Oblicz(bool quiet) {
  if (edtOblicz->text().trimmed().isEmpty()) {
    // Blocked, because the textChanged handler would call this method again.
    const QSignalBlocker block(edtOblicz);
    edtOblicz->setText(QStringLiteral("0"));
  }
  const std::string text = FixDecimalSeparator(edtOblicz->text().toStdString());
  // Searches all groups for the load whose position text matches; an unknown position gives
  // nullopt.
  const auto posToId = [this](const std::string& pos) -> std::optional<std::int64_t> {
    for (const Grupa& g : doc_.Groups())
      for (const Obciazenie& o : doc_.Loads(g.ID))
        if (doc_.Pozycja(o) == pos) return o.ID;
    return std::nullopt;
  };
  const std::string byId = TranslatePozReferences(text, false, {}, posToId);
  const auto valueOf = [this](std::int64_t id) -> std::optional<PozValue> {
    const std::optional<Obciazenie> other = doc_.Load(id);
    if (!other) return std::nullopt;
    return PozValue{other->Qk, UnitSymbol(other->Jednostka_ID)};
  };
  const ExpandResult expanded = ExpandPozValues(byId, row_.ID, valueOf);
  TQelEngCalc calc;
  calc.Quiet = quiet;
  calc.ShowMessage = [this](const std::string& m) { Message(QString::fromStdString(m)); };
  // A reference that cannot be expanded stops before the calculator. The error position of -1
  // sends it to the branch below that shows a red 0 instead of selecting a piece of the text.
  if (!expanded.error.empty()) {
    if (!quiet) Message(QString::fromStdString(expanded.error));
    calc.Status = -1;
    calc.ErrorPos = -1;
  } else {
    calc.Calculate(expanded.text);
  }
  const QString rowUnit = QStringLiteral("[") + QString::fromUtf8(UnitSymbol(row_.Jednostka_ID)) + "]";
  if (calc.Status != 0) {
    formulaOk_ = false;
    unitOk_ = true;
    txtJednostka->setText(rowUnit);
    txtJednostka->setStyleSheet(QString());
    // An error with a known place blanks the result and, unless quiet, selects the faulty piece in
    // the box; one without a place shows a red 0. In both cases the load's own unit is displayed.
    if (calc.ErrorPos >= 0 && expanded.error.empty()) {
      if (!quiet) {
        edtOblicz->setFocus();
        edtOblicz->setSelection(PosAfterNonBlanks(edtOblicz->text().toStdString(), calc.ErrorPos), calc.ErrorLen);
      }
      txtQk->setText(QString());
      txtQk->setStyleSheet(QString());
    } else {
      if (!quiet) edtOblicz->setFocus();
      txtQk->setText(QStringLiteral("0"));
      txtQk->setStyleSheet(QStringLiteral("color: red"));
    }
    if (txtQk->text().isEmpty()) txtQk->setText(QStringLiteral(" "));
    return false;
  }
  txtQk->setText(QString::fromStdString(framecalc::kernel::FormatGeneral(calc.Value, 15, 0)));
  txtQk->setStyleSheet(QString());
  formulaOk_ = true;
  // A result with a unit must match one of the program's units; a negative ID means none fits, and
  // the unit is then shown in red. A result without a unit takes that of the load, so a plain
  // number is acceptable.
  if (calc.HasUnit) {
    unitId_ = UnitIdFromCode(UnitCode(calc.SI));
    unitOk_ = unitId_ >= 0;
  } else {
    unitId_ = row_.Jednostka_ID;
    unitOk_ = true;
  }
  const char* symbol = unitOk_ ? UnitSymbol(unitId_) : "";
  if (unitOk_ && symbol != nullptr && *symbol != '\0') {
    txtJednostka->setText(QStringLiteral("[") + QString::fromUtf8(symbol) + "]");
    txtJednostka->setStyleSheet(QString());
  } else {
    txtJednostka->setText(QString::fromStdString(calc.UnitText));
    txtJednostka->setStyleSheet(QStringLiteral("color: red"));
  }
  return formulaOk_ && unitOk_;
}

// The expression as it is stored: references go by ID, so they stay with the same load even if its
// position in the schedule changes.
std::string TfrmWiatr::StoredExpression() const {
  const auto posToId = [this](const std::string& pos) -> std::optional<std::int64_t> {
    for (const Grupa& g : doc_.Groups())
      for (const Obciazenie& o : doc_.Loads(g.ID))
        if (doc_.Pozycja(o) == pos) return o.ID;
    return std::nullopt;
  };
  return FormatExprSpacing(TranslatePozReferences(edtOblicz->text().toStdString(), false, {}, posToId));
}

bool TfrmWiatr::SaveWindRecord(std::string* error) {
  // Passes the text on if the caller wants it and returns false, so that a failure can be written
  // as a single return statement.
  const auto fail = [&](const std::string& text) {
    if (error != nullptr) *error = text;
    return false;
  };
  ReadInputs();
  WindRow w = WindRowOf(m_);
  try {
    // Both pictures are drawn before anything is written; a failure while drawing therefore ends
    // the save with the database untouched by it.
    w.Rys1 = StoredSchemePicture(m_, pbxWymiary->width(), pbxWymiary->height(), WindPicture);
    // The escarpment drawing gets a copy of the model, so whatever it changes does not reach the
    // form.
    WindModel copy = m_;
    w.Rys2 = StoredEscarpmentPicture(copy, pbSkarpa->width(), pbSkarpa->height());
  } catch (const std::exception& ex) {
    return fail(std::string("Nie można narysować schematu: ") + ex.what());
  }
  // What the form shows rather than the model holds.
  int zone = 5;
  // Checks the first four buttons; zone 5 is the starting value and so covers both the fifth
  // button and an empty group.
  for (int z = 0; z < 4; ++z)
    if (rbStrefa[z]->isChecked()) zone = z + 1;
  // Adds up one bit for each checked box: the second and fifth give 2 + 16 = 18.
  int conditions = 0;
  for (int k = 0; k < 5; ++k)
    if (chbBudowla[k]->isChecked()) conditions |= 1 << k;
  w.Obliczenie = StoredExpression();
  w.Wariant = std::max(cmbWariant->currentIndex(), 0);
  w.Powierzchnia = std::max(cmbPowierzchnia->currentIndex(), 0);
  // The zone and the Az1 switch share one column: zone 3 with Az1 is stored as -3.
  w.Strefa = StoredZone(zone, cbZmianaAz1->isChecked());
  w.Budowla = conditions;
  w.Teren = rbTeren[0]->isChecked() ? 1 : rbTeren[1]->isChecked() ? 2 : 3;
  // These two are taken from the boxes and so are stored with the decimals shown there, two for
  // the height difference.
  w.DZSkarpy = ValueOf(txtDz);
  w.Ce = ValueOf(edtCe);
  // A load without a wind row stores only the load row.
  std::string why;
  return doc_.WriteWindRow(row_.ID, w, &why) != WindRowWrite::Failed || fail(why);
}

void TfrmWiatr::OkClicked() {
  // Nothing changed, so nothing is written and the result is the same as for Cancel.
  if (!modified_) {
    done(2);
    return;
  }
  ReadInputs();
  DimensionFailure f;
  if (!CheckDimensions(m_, true, &f)) {
    // Shown before the message, so that the user sees the dimensions as the check left them.
    ShowModel();
    Message(QString::fromStdString(f.Message), QString::fromUtf8(kDimensionCaption));
    QWidget* focus = nullptr;
    switch (f.Control) {
      case WindControl::Alfa: focus = edtAlfa; break;
      case WindControl::F: focus = edtF; break;
      case WindControl::H: focus = edtH; break;
      case WindControl::L: focus = edtL; break;
      case WindControl::B: focus = edtB; break;
      case WindControl::B2: focus = edtB2; break;
      case WindControl::FF: focus = edtFF; break;
      case WindControl::D: focus = edtD; break;
      case WindControl::Variant: focus = cmbWariant; break;
      case WindControl::None: break;
    }
    if (focus != nullptr) {
      // All controls in the switch are on the structure page, which has to be in front before one
      // of them can take the focus.
      pages->setCurrentIndex(2);
      focus->setFocus();
    }
    return;
  }
  const std::string refusal = AcceptanceError(m_);
  if (!refusal.empty()) {
    Message(QString::fromStdString(refusal));
    return;
  }
  // Stops on a bad formula as well as on an unknown unit. It also sets txtQk and unitId_, which
  // are stored below, so it must run before them.
  if (!Oblicz(false)) return;
  std::string error;
  if (!SaveWindRecord(&error)) {
    // Nothing of the load is written: the visit's transaction takes the rest back.
    Message(QStringLiteral("Nie można zapisać danych obciążenia wiatrem.\n") + QString::fromStdString(error));
    return;
  }
  // The load is read again just before writing, so the fields this form does not edit keep their
  // current values.
  Obciazenie o = *doc_.Load(row_.ID);
  o.Opis = edtOpis->text().toStdString();
  o.Obliczenie = StoredExpression();
  // The number stored is the one displayed, read back from the label that Oblicz has just filled.
  o.Qk = framecalc::kernel::TextToFloat(txtQk->text().toStdString());
  // The factor depends on the Az1 switch alone: 1.5 with it and 1.3 without.
  o.Gf1 = cbZmianaAz1->isChecked() ? 1.5 : 1.3;
  o.Jednostka_ID = unitId_;
  doc_.UpdateLoad(o);
  done(1);
}

}  // namespace loadcat::wind

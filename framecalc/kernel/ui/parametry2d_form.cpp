/*
 * Builds the options dialog and carries its settings between the shared options model and the
 * widgets. The builders create one tab page each, giving the widgets the names used in the option
 * table; Values and SetValues then walk that table, so adding a setting means a table entry plus a
 * widget of the same name and matching kind. Each show that is not spontaneous reloads the model
 * and takes a snapshot; accepting writes the widgets' values to the model and the registry,
 * anything else puts the snapshot back. TColorBox is the colour list used on two pages, with its
 * first row for a custom colour.
 */
#include "framecalc/kernel/ui/parametry2d_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <limits>
#include <string>
#include <variant>

#include "framecalc/kernel/dialog_font.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/ui/dialog_font_qt.h"
#include "framecalc/kernel/ui/float_edit.h"
#include "platform/qt/qt_text.h"

namespace framecalc::kernel {
namespace {

using M = Parametry2DModel;

struct NamedColor {
  TColor color;
  const char* name;
};

// Standard and extended colours, then the system colours, in the order of
// the system's colour lists.
const NamedColor kColors[] = {
    {clBlack, "Czarny"},
    {clMaroon, "Kasztanowy"},
    {clGreen, "Zielony"},
    {clOlive, "Oliwkowy"},
    {clNavy, "Granatowy"},
    {clPurple, "Purpurowy"},
    {clTeal, "Morski"},
    {clGray, "Szary"},
    {clSilver, "Srebrny"},
    {clRed, "Czerwony"},
    {clLime, "Limonkowy"},
    {clYellow, "Żółty"},
    {clBlue, "Niebieski"},
    {clFuchsia, "Fuksja"},
    {clAqua, "Turkusowy"},
    {clWhite, "Biały"},
    {clMoneyGreen, "Miętowy"},
    {clSkyBlue, "Błękitny"},
    {clCream, "Kremowy"},
    {clMedGray, "Średnioszary"},
    {SystemColor(0), "Pasek przewijania"},
    {SystemColor(1), "Pulpit"},
    {SystemColor(2), "Aktywny pasek tytułu"},
    {SystemColor(3), "Nieaktywny pasek tytułu"},
    {SystemColor(4), "Menu"},
    {SystemColor(5), "Okno"},
    {SystemColor(6), "Ramka okna"},
    {SystemColor(7), "Tekst menu"},
    {SystemColor(8), "Tekst okna"},
    {SystemColor(9), "Tekst paska tytułu"},
    {SystemColor(10), "Aktywne obramowanie"},
    {SystemColor(11), "Nieaktywne obramowanie"},
    {SystemColor(12), "Obszar roboczy aplikacji"},
    {SystemColor(13), "Zaznaczenie"},
    {SystemColor(14), "Tekst zaznaczenia"},
    {SystemColor(15), "Powierzchnia przycisku"},
    {SystemColor(16), "Cień przycisku"},
    {SystemColor(17), "Tekst wyszarzony"},
    {SystemColor(18), "Tekst przycisku"},
    {SystemColor(19), "Tekst nieaktywnego paska tytułu"},
    {SystemColor(20), "Podświetlenie przycisku"},
    {SystemColor(21), "Ciemny cień 3D"},
    {SystemColor(22), "Jasny element 3D"},
    {SystemColor(23), "Tekst podpowiedzi"},
    {SystemColor(24), "Tło podpowiedzi"},
    {SystemColor(26), "Łącze"},
    {SystemColor(27), "Gradient aktywnego paska tytułu"},
    {SystemColor(28), "Gradient nieaktywnego paska tytułu"},
    {SystemColor(29), "Podświetlenie menu"},
    {SystemColor(30), "Pasek menu"},
};

constexpr const char* kCustomColorText = "Inny...";
constexpr const char* kDefaultColorText = "Domyślny";
// The role must stay Qt::UserRole, because addItem and insertItem store their user data argument
// there, while Selected, SetSelected and SetItemColor read or write it through this name.
constexpr int kColorRole = Qt::UserRole;

// The colour passes through OptionQColor, so a system colour gets its present RGB value. The
// outline is drawn one less than the pixmap each way, because drawRect with a one pixel pen
// reaches one pixel further: 15 by 11 covers exactly the edge of 16 by 12.
QIcon Swatch(TColor color) {
  QPixmap pixmap(16, 12);
  pixmap.fill(OptionQColor(color));
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
  return QIcon(pixmap);
}

// The name must be in the option table: the result is a reference, so there is no way to report a
// missing entry. The edit factories use it to read limits and decimals.
const OptionControl& ControlInfo(const char* name) {
  const OptionControl* c = FindOptionControl(name);
  Q_ASSERT(c);
  return *c;
}

// The widgets of the form's settings, named after them.
QCheckBox* NewCheck(QWidget* parent, const char* name, const char* text, const char* hint = nullptr) {
  auto* box = new QCheckBox(platform::ToQString(text), parent);
  box->setObjectName(platform::ToQString(name));
  if (hint) box->setToolTip(platform::ToQString(hint).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  return box;
}

TFloatEdit* NewFloatEdit(QWidget* parent, const char* name) {
  const OptionControl& c = ControlInfo(name);
  auto* edit = new TFloatEdit(parent);
  edit->setObjectName(platform::ToQString(name));
  edit->SetMinValue(c.MinValue);
  edit->SetMaxValue(c.MaxValue);
  edit->SetLDigits(c.Decimals);
  edit->setMaximumWidth(100);
  return edit;
}

TIntEdit* NewIntEdit(QWidget* parent, const char* name) {
  const OptionControl& c = ControlInfo(name);
  auto* edit = new TIntEdit(parent);
  edit->setObjectName(platform::ToQString(name));
  edit->SetMinValue(static_cast<std::int32_t>(c.MinValue));
  edit->SetMaxValue(static_cast<std::int32_t>(c.MaxValue));
  edit->setMaximumWidth(100);
  return edit;
}

QLineEdit* NewEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(platform::ToQString(name));
  return edit;
}

// N is deduced from the array, so every item gets a row. Row numbers are what Values stores for a
// list, so reordering the items changes the meaning of values already saved.
template <std::size_t N>
QComboBox* NewList(QWidget* parent, const char* name, const char* const (&items)[N]) {
  auto* list = new QComboBox(parent);
  list->setObjectName(platform::ToQString(name));
  for (const char* item : items) list->addItem(platform::ToQString(item));
  return list;
}

TColorBox* NewColorBox(QWidget* parent, const char* name) {
  auto* box = new TColorBox(parent);
  box->setObjectName(platform::ToQString(name));
  return box;
}

QLabel* NewLabel(QWidget* parent, const char* text, QWidget* buddy = nullptr) {
  auto* label = new QLabel(platform::ToQString(text), parent);
  if (buddy) label->setBuddy(buddy);
  return label;
}

// A number edit with the texts before and after it.
QWidget* EditRow(QWidget* parent, const char* before, QWidget* edit, const char* after = nullptr) {
  // The edit arrives as a child of the page and moves into the row widget, which then owns it
  // together with the labels. The trailing stretch takes the spare width, so the parts stay
  // together at the left.
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(NewLabel(row, before, edit));
  edit->setParent(row);
  layout->addWidget(edit);
  if (after) layout->addWidget(NewLabel(row, after));
  layout->addStretch(1);
  return row;
}

QFormLayout* NewFormLayout() {
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return form;
}

// The number with its unit to the right, as one field of a form layout.
QWidget* WithUnit(QWidget* parent, QWidget* edit, const char* unit) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  edit->setParent(row);
  layout->addWidget(edit);
  layout->addWidget(NewLabel(row, unit));
  return row;
}

QWidget* NewPage(QTabWidget* pages, const char* name, const char* caption) {
  auto* page = new QWidget(pages);
  page->setObjectName(platform::ToQString(name));
  pages->addTab(page, platform::ToQString(caption));
  return page;
}

// Works only if the button group was created as a child of the group box, as BuildSchemat does.
// The callers use the result directly, so an entry of kind RadioGroup must have such a group.
QButtonGroup* RadioButtons(QWidget* group) { return group->findChild<QButtonGroup*>(); }

}  // namespace

// Copies the application palette into the system colour slots, so that options holding a system
// colour follow the look of the desktop. Some slots share a role, such as 4 and 30 with the window
// colour; slots not set here, such as 0 or 12, are left as they were.
void InstallSystemColors() {
  const QPalette p = QApplication::palette();
  auto set = [](int index, const QColor& c) {
    SetSystemColorRGB(index, platform::RGB(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                                           static_cast<std::uint8_t>(c.blue())));
  };
  set(4, p.color(QPalette::Window));
  set(5, p.color(QPalette::Base));
  set(7, p.color(QPalette::WindowText));
  set(8, p.color(QPalette::Text));
  set(13, p.color(QPalette::Highlight));
  set(14, p.color(QPalette::HighlightedText));
  set(15, p.color(QPalette::Button));
  set(16, p.color(QPalette::Dark));
  set(17, p.color(QPalette::Disabled, QPalette::Text));
  set(18, p.color(QPalette::ButtonText));
  set(20, p.color(QPalette::Light));
  set(21, p.color(QPalette::Shadow));
  set(22, p.color(QPalette::Midlight));
  set(23, p.color(QPalette::ToolTipText));
  set(24, p.color(QPalette::ToolTipBase));
  set(26, p.color(QPalette::Link));
  set(29, p.color(QPalette::Highlight));
  set(30, p.color(QPalette::Window));
}

// ColorRGB comes first because an option may hold a system colour instead of a plain RGB value.
// The channels are handed over one by one, so the packing order of platform::Color does not matter
// to Qt.
QColor OptionQColor(TColor color) {
  const platform::Color rgb = ColorRGB(color);
  return QColor(platform::GetRValue(rgb), platform::GetGValue(rgb), platform::GetBValue(rgb));
}

// ---------------------------------------------------------------------------

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent) {
  // Row 0 is the custom colour and the named colours start at row 1; SetSelected, CustomColor and
  // the handler below depend on this order.
  setIconSize(QSize(16, 12));
  setMaxVisibleItems(16);
  addItem(platform::ToQString(kCustomColorText), clBlack);
  SetItemColor(0, clBlack);
  for (const NamedColor& c : kColors) {
    addItem(Swatch(c.color), platform::ToQString(c.name), c.color);
  }
  setCurrentIndex(1);
  // The activated signal comes only from the user's choice, so SetSelected can move to row 0
  // without opening the colour dialog. It also comes when the current row is chosen again, which
  // lets the user change a custom colour already selected.
  connect(this, &QComboBox::activated, this, [this](int index) {
    if (index == 0) PickCustomColor();
  });
}

TColor TColorBox::Selected() const {
  const int i = currentIndex();
  return i < 0 ? clBlack : static_cast<TColor>(itemData(i, kColorRole).toInt());
}

// The search starts at row 1, so a listed colour is shown by its name, and the first match wins:
// if the default colour is black, the default row 1 is chosen ahead of the black row 2. Values are
// compared as stored, so a system colour and a plain RGB of the same look stay distinct. An
// unlisted colour overwrites the custom row.
void TColorBox::SetSelected(TColor color) {
  for (int i = 1; i < count(); ++i) {
    if (static_cast<TColor>(itemData(i, kColorRole).toInt()) == color) {
      setCurrentIndex(i);
      return;
    }
  }
  SetItemColor(0, color);
  setCurrentIndex(0);
}

// The new row pushes the named colours down by one, so the choice is remembered as a colour and
// looked up again. If it equals the default, the default row becomes current. The form's
// constructor calls this once for each colour entry; a second call would add a second default row.
void TColorBox::AddDefaultColorItem(TColor color) {
  const TColor selected = Selected();
  insertItem(1, Swatch(color), platform::ToQString(kDefaultColorText), color);
  SetSelected(selected);
}

TColor TColorBox::CustomColor() const { return static_cast<TColor>(itemData(0, kColorRole).toInt()); }

void TColorBox::SetItemColor(int index, TColor color) {
  setItemData(index, color, kColorRole);
  setItemIcon(index, Swatch(color));
}

// Cancelling leaves row 0 current with its previous colour. An accepted colour goes into row 0
// even if a named row has the same value; the next SetSelected with it picks the named row.
void TColorBox::PickCustomColor() {
  QColorDialog dialog(OptionQColor(CustomColor()), this);
  dialog.setObjectName(QStringLiteral("ColorDialog"));
  if (dialog.exec() == QDialog::Accepted) {
    const QColor c = dialog.selectedColor();
    SetItemColor(0, static_cast<TColor>(platform::RGB(static_cast<std::uint8_t>(c.red()),
                                                      static_cast<std::uint8_t>(c.green()),
                                                      static_cast<std::uint8_t>(c.blue()))));
  }
}

// ---------------------------------------------------------------------------

TParametry2D::TParametry2D(QWidget* parent) : TFormKVF(parent) {
  setObjectName(QStringLiteral("Parametry2D"));
  setWindowTitle(QStringLiteral("Parametry"));
  setFixedSize(657, 580);
  // The system colours must be in place before the pages are built, because each TColorBox paints
  // its swatches while it is being constructed and they are not repainted when a slot changes
  // later.
  InstallSystemColors();

  auto* layout = new QVBoxLayout(this);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  layout->addWidget(PageControl, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  OK = new QPushButton(QStringLiteral("OK"), this);
  OK->setObjectName(QStringLiteral("OK"));
  OK->setDefault(true);
  Anuluj = new QPushButton(QStringLiteral("Anuluj"), this);
  Anuluj->setObjectName(QStringLiteral("Anuluj"));
  BitBtn1 = new QPushButton(QStringLiteral("Pomoc"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  for (QPushButton* b : {OK, Anuluj, BitBtn1}) {
    b->setMinimumWidth(90);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);
  connect(OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(Anuluj, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn1, &QPushButton::clicked, this, &TParametry2D::ShowHelp);

  // All pages must exist before the loop and SetValues below, which ask for the widgets of the
  // option table's entries, whichever tab they are on.
  BuildOgolne();
  BuildSchemat();
  BuildWyniki();
  BuildWymiarowanie();
  BuildKolory();
  BuildRysunek();
  BuildFoldery();

  PageControl->setCurrentIndex(0);
  const M defaults;
  for (const OptionControl& c : OptionControls()) {
    if (c.Kind != OptionKind::ColorBox) continue;
    Control<TColorBox>(c.Name)->AddDefaultColorItem(defaults.*std::get<std::int32_t M::*>(c.Field));
  }
  // SetValues has just made base_ equal to the current options, so the snapshot is valid even if
  // the form is rejected before its first show.
  SetValues(Parametry2D());
  snapshot_ = base_;
}

void TParametry2D::BuildOgolne() {
  QWidget* page = NewPage(PageControl, "Ogolne", "Ogólne");
  auto* v = new QVBoxLayout(page);
  v->addWidget(NewCheck(page, "WczytajOstatnieZadanie", "Automatycznie wczytaj ostatnie zadanie"));
  v->addWidget(EditRow(page, "Zapis awaryjny co ", NewFloatEdit(page, "CzestotliwoscZapisuAwaryjnego"), "min"));
  v->addWidget(NewCheck(page, "PodgladPlikow", "Podgląd plików przy otwieraniu zadania."));

  auto* editor = new QGroupBox(platform::ToQString("Wklejanie do edytora tekstu:"), page);
  editor->setObjectName(QStringLiteral("GroupBoxEdytor"));
  QFormLayout* f = NewFormLayout();
  f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  QLineEdit* button = NewEdit(editor, "EdytorPrzycisk");
  QLineEdit* window = NewEdit(editor, "EdytorOkno");
  TIntEdit* command = NewIntEdit(editor, "EdytorCommand");
  f->addRow(NewLabel(editor, "Nazwa przcisku:", button), button);
  f->addRow(NewLabel(editor, "Nazwa okna aplikacji edytora:", window), window);
  f->addRow(NewLabel(editor, "Polecenie wklejenia:", command), command);
  editor->setLayout(f);
  v->addWidget(editor);

  v->addWidget(NewCheck(page, "OdwrotneDzialanieKolka", "Odwrotne działanie kółka myszy"));
  v->addWidget(NewCheck(page, "PowiekszanieZalezneOdPolozenia", "Powiększanie zależne od położenia kursora."));

  auto* pan = new QGroupBox(platform::ToQString("Przesuwanie zawartości okien:"), page);
  pan->setObjectName(QStringLiteral("GroupBoxPrzesuwanie"));
  auto* h = new QHBoxLayout(pan);
  h->addWidget(NewCheck(pan, "PrzesuwanieZawartosciCTRL", "Z klawiszem CTRL"));
  h->addWidget(NewCheck(pan, "PrzesuwanieZawartosciLMB", "Lewy klawisz myszy"));
  h->addWidget(NewCheck(pan, "PrzesuwanieZawartosciRMB", "Prawy klawisz myszy"));
  h->addStretch(1);
  v->addWidget(pan);

  // The text must keep its colon and one space after it, because UpdateFontCaption cuts the
  // caption there before adding the font.
  btFont = new QPushButton(platform::ToQString("&Czcionka okien: "), page);
  btFont->setObjectName(QStringLiteral("btFont"));
  connect(btFont, &QPushButton::clicked, this, &TParametry2D::btFontClick);
  auto* fontRow = new QHBoxLayout;
  fontRow->addWidget(btFont);
  fontRow->addStretch(1);
  v->addLayout(fontRow);

  v->addStretch(1);
  v->addWidget(NewCheck(page, "PrzywrocDomyslne",
                        "Przywróć ustawienia domyślne przy ponownym uruchomieniu programu.",
                        "Podczas zamykania programu, usuwane są wszystkie parametry \r\n"
                        "i ustawienia programu zapisane w rejestrach."));
}

void TParametry2D::BuildSchemat() {
  QWidget* page = NewPage(PageControl, "Schemat", "Schemat");
  auto* grid = new QGridLayout(page);

  QFormLayout* f = NewFormLayout();
  TFloatEdit* tolerance = NewFloatEdit(page, "Tolerancja");
  f->addRow(NewLabel(page, "Tolerancja:", tolerance), WithUnit(page, tolerance, "m"));
  TFloatEdit* step = NewFloatEdit(page, "Skok");
  f->addRow(NewLabel(page, "Skok:", step), WithUnit(page, step, "m"));
  TIntEdit* mouse = NewIntEdit(page, "TolerancjaMyszy");
  f->addRow(NewLabel(page, "Tolerancja myszy:", mouse), mouse);
  TFloatEdit* scale = NewFloatEdit(page, "SkalaSchematu");
  f->addRow(NewLabel(page, "Skala schematu:", scale), scale);
  grid->addLayout(f, 0, 0);

  auto* units = new QGroupBox(platform::ToQString("Jednostki wymiarów przekroju:"), page);
  units->setObjectName(QStringLiteral("JednostkiPrzekroju"));
  auto* unitsLayout = new QVBoxLayout(units);
  // The group is a child of the box so that RadioButtons can find it. Each button's id is its
  // index in kJednostkiPrzekroju, and Values stores that id, so the order of the texts is part of
  // the saved setting.
  auto* unitButtons = new QButtonGroup(units);
  for (int i = 0; i < static_cast<int>(std::size(kJednostkiPrzekroju)); ++i) {
    auto* radio = new QRadioButton(platform::ToQString(kJednostkiPrzekroju[i]), units);
    unitButtons->addButton(radio, i);
    unitsLayout->addWidget(radio);
  }
  grid->addWidget(units, 0, 1, Qt::AlignTop);

  auto* fonts = new QGroupBox(platform::ToQString("Wielkiość czcionki"), page);
  fonts->setObjectName(QStringLiteral("GroupBoxCzcionka"));
  QFormLayout* ff = NewFormLayout();
  const std::pair<const char*, const char*> heights[] = {
      {"HNumPr", "Numeracja prętów:"},
      {"HNumWz", "Numeracja węzłów:"},
      {"HNumObc", "Wartości obciążeń:"},
      {"HNumWym", "Wymiary:"},
  };
  for (const auto& [name, text] : heights) {
    TIntEdit* edit = NewIntEdit(fonts, name);
    ff->addRow(NewLabel(fonts, text, edit), edit);
  }
  TFloatEdit* print = NewFloatEdit(fonts, "WspCzcinonkiWydruku");
  ff->addRow(NewLabel(fonts, "Wsp. dla wydruku:", print), print);
  fonts->setLayout(ff);
  grid->addWidget(fonts, 1, 0, Qt::AlignTop);

  auto* digits = new QGroupBox(platform::ToQString("Ilość cyfr dziesiętnych"), page);
  digits->setObjectName(QStringLiteral("GroupBoxCyfry"));
  QFormLayout* fd = NewFormLayout();
  TIntEdit* loads = NewIntEdit(digits, "IloscCyfrObc");
  fd->addRow(NewLabel(digits, "Wartości obciążeń:", loads), loads);
  TIntEdit* dims = NewIntEdit(digits, "IloscCyfrWymiar");
  fd->addRow(NewLabel(digits, "Wymiary:", dims), dims);
  digits->setLayout(fd);
  grid->addWidget(digits, 1, 1, Qt::AlignTop);

  grid->setRowStretch(2, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
}

void TParametry2D::BuildWyniki() {
  QWidget* page = NewPage(PageControl, "Wyniki", "Wyniki");
  auto* v = new QVBoxLayout(page);
  QFormLayout* f = NewFormLayout();
  f->addRow(NewCheck(page, "ZginanieCiegien", "Zginanie cięgien", "Uwzględnienie ciężaru własnego cięgien."));
  f->addRow(NewCheck(page, "PominSkroceniaPretow", "Pomiń podatność prętów na siłę osiową",
                     "Pręty (bez cięgien) są liczone jako nieodkształcalne osiowo.\r\n"
                     "To ustawienie nie jest zapamiętywane\r\n"
                     "i nie powinno być stosowane w obliczeniach inżynierskich. "));
  TFloatEdit* limit = NewFloatEdit(page, "OgraniczeniePrzemieszczen");
  f->addRow(NewLabel(page, "Ograniczanie przemieszczeń:", limit), WithUnit(page, limit, "%"));
  TIntEdit* digits = NewIntEdit(page, "IloscCyfr");
  f->addRow(NewLabel(page, "Ilość cyfr dziesiętnych dla sił wew.:", digits), digits);
  TIntEdit* font = NewIntEdit(page, "HNumWyn");
  f->addRow(NewLabel(page, "Wielkość czcionki:", font), font);
  f->addRow(NewCheck(page, "KreskowanieWykresow", "Kreskowanie wykresów"));
  TIntEdit* precision = NewIntEdit(page, "DokladnoscWykresow");
  f->addRow(NewLabel(page, "Dokładność wykresów ", precision), precision);
  QComboBox* language = NewList(page, "JezykWydrukow", kJezykiWydrukow);
  language->setMinimumWidth(140);
  f->addRow(NewLabel(page, "Język wydruków:", language), language);
  v->addLayout(f);
  v->addStretch(1);
}

void TParametry2D::BuildWymiarowanie() {
  QWidget* page = NewPage(PageControl, "Wymiarowanie", "Wymiarowanie");
  auto* v = new QVBoxLayout(page);
  v->addWidget(NewCheck(page, "UgieciaOdCieciwy", "Ugięcia liczone od cięciwy pręta (ustawienie domyślne)."));
  v->addWidget(NewCheck(page, "UwzgledniajWarunkiKonstrukcyjneStrzemion",
                        "Automatycznie uwzględniaj warunki konstrukcyjne dla strzemion (belki)."));
  v->addStretch(1);
}

void TParametry2D::BuildKolory() {
  QWidget* page = NewPage(PageControl, "Kolory", "Kolory");
  auto* v = new QVBoxLayout(page);
  QFormLayout* f = NewFormLayout();
  const std::pair<const char*, const char*> colors[] = {
      {"KolorTla", "Tło:"},
      {"KolorTekst", "Tekst:"},
      {"KolorObciazenia", "Obciążenia:"},
      {"KolorPodpory", "Podpory:"},
      {"KolorPodporyWyr", "Podpory wyróżnione:"},
      {"KolorWyroznione", "Obiekty wyróżnione:"},
      {"KolorWykresy", "Wykresy:"},
      {"KolorWymiar", "Linie wymiarowe:"},
      {"KolorWygaszone", "Pręty wygaszone:"},
  };
  for (const auto& [name, text] : colors) {
    TColorBox* box = NewColorBox(page, name);
    box->setMinimumWidth(240);
    f->addRow(NewLabel(page, text, box), box);
  }
  v->addLayout(f);
  v->addStretch(1);
}

void TParametry2D::BuildRysunek() {
  QWidget* page = NewPage(PageControl, "Rysunek", "Rysunek");
  auto* v = new QVBoxLayout(page);
  // Kept for the design programs that read them; not shown.
  for (const char* name : {"NaPrzedluzeniu", "RysLinieWymiar", "RysOpisy", "PrzekrojPionowy", "WszystkiePrzek"}) {
    // They get their own name as text and no place in the layout. The explicit hide keeps them out
    // of sight when the page is shown, since Qt shows a parent's children except those hidden
    // explicitly.
    QCheckBox* hidden = NewCheck(page, name, name);
    hidden->hide();
  }

  auto* export_ = new QGroupBox(platform::ToQString("Eksport rysunku:"), page);
  export_->setObjectName(QStringLiteral("GroupBoxEksport"));
  QFormLayout* f = NewFormLayout();
  TFloatEdit* scale = NewFloatEdit(export_, "SkalaEksportu");
  f->addRow(NewLabel(export_, "Skala rysunków eksportu:", scale), scale);
  TFloatEdit* sectionScale = NewFloatEdit(export_, "SkalaEksportuPrzek");
  f->addRow(NewLabel(export_, "Skala rysunków przekroju eksportu:", sectionScale), sectionScale);
  TFloatEdit* factor = NewFloatEdit(export_, "wspSkaliEksportu");
  f->addRow(NewLabel(export_, "Współczynnki skali rysunków eksportu:", factor), factor);
  f->addRow(NewCheck(export_, "ZamianaWspolrzednychTekstu", "Zamiana współrzędnych tekstu."));
  QComboBox* sheet = NewList(export_, "ArkuszRysunku", kArkuszeRysunku);
  sheet->setMinimumWidth(140);
  f->addRow(NewLabel(export_, "Arkusz rysunku:", sheet), sheet);
  export_->setLayout(f);
  v->addWidget(export_);

  QFormLayout* fc = NewFormLayout();
  const std::pair<const char*, const char*> colors[] = {
      {"RysKolorOsie", "Osie:"},
      {"RysKolorKontur", "Kontur pręta:"},
      {"RysKolorPretyZbr", "Pręty zbrojenia:"},
      {"RysKolorOpisPretow", "Opis prętów zbrojenia:"},
      {"RysKolorStrzemiona", "Strzemiona:"},
      {"RysKolorKonturPrzek", "Kontur przekroju:"},
      {"RysKolorOznaczeniePrzek", "Oznaczenie przekrojów:"},
      {"RysKolorPozostaleOpisy", "Pozostałe opisy:"},
  };
  for (const auto& [name, text] : colors) {
    TColorBox* box = NewColorBox(page, name);
    box->setMinimumWidth(240);
    fc->addRow(NewLabel(page, text, box), box);
  }
  v->addSpacing(6);
  v->addLayout(fc);
  v->addStretch(1);
}

void TParametry2D::BuildFoldery() {
  QWidget* page = NewPage(PageControl, "Foldery", "Foldery dyskowe");
  auto* grid = new QGridLayout(page);
  // One entry describes a folder: its edit, label and button, the member that receives the button
  // and the handler for its click. The address of the member is taken because the button does not
  // exist yet when the table is filled.
  struct Folder {
    const char* name;
    const char* label;
    QPushButton** button;
    const char* buttonName;
    void (TParametry2D::*click)();
  };
  const Folder folders[] = {
      {"FolderSzablonow", "Folder szablonów:", &btFSzablonow, "btFSzablonow", &TParametry2D::btFSzablonowClick},
      {"FolderArkuszy", "Folder arkuszy:", &btFArkuszy, "btFArkuszy", &TParametry2D::btFArkuszyClick},
      {"FolderProfili", "Folder katalogów profili:", &btFKatalogow, "btFKatalogow",
       &TParametry2D::btFKataloowClick},
      {"FolderRoboczy", "Folder roboczy:", &btFRoboczy, "btFRoboczy", &TParametry2D::btFRoboczyClick},
      {"FolderProjektow", "Folder projektów:", &btFProjektow, "btFProjektow", &TParametry2D::btFProjektowClick},
  };
  int row = 0;
  for (const Folder& folder : folders) {
    QLineEdit* edit = NewEdit(page, folder.name);
    QLabel* label = NewLabel(page, folder.label, edit);
    // The click handlers find the label by this name, the word Label followed by the edit's name,
    // and use its text as the title of the folder dialog.
    label->setObjectName(QString::fromLatin1("Label") + platform::ToQString(folder.name));
    auto* button = new QPushButton(QStringLiteral("..."), page);
    button->setObjectName(platform::ToQString(folder.buttonName));
    button->setToolTip(QStringLiteral("Wybierz folder"));
    button->setFixedWidth(32);
    *folder.button = button;
    connect(button, &QPushButton::clicked, this, folder.click);
    // Each folder takes two grid rows: the label across both columns, then the edit and the button
    // below it. With five folders, row goes 0, 2, 4, 6, 8 and ends at 10, the empty row that gets
    // the stretch.
    grid->addWidget(label, row, 0, 1, 2);
    grid->addWidget(edit, row + 1, 0);
    grid->addWidget(button, row + 1, 1);
    if (std::string(folder.name) == "FolderProjektow") {
      // Kept for the project dialogs, which change it; not shown.
      for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(label), static_cast<QWidget*>(button)}) {
        w->hide();
      }
    }
    row += 2;
  }
  grid->setRowStretch(row, 1);
  grid->setColumnStretch(0, 1);
}

// ---------------------------------------------------------------------------

Parametry2DModel TParametry2D::Values() {
  // Starting from base_ means that fields without a control, and numbers that cannot be read, keep
  // the values last given to SetValues.
  M m = base_;
  for (const OptionControl& c : OptionControls()) {
    QWidget* w = Control<QWidget>(c.Name);
    Q_ASSERT(w);
    // Kind decides both the cast and the field type, so a table entry must agree with the widget
    // class its builder made. std::get throws std::bad_variant_access when the field is of another
    // type, but a static_cast to the wrong class is not checked.
    switch (c.Kind) {
      case OptionKind::FloatEdit:
        try {
          m.*std::get<double M::*>(c.Field) = static_cast<TFloatEdit*>(w)->Liczba();
        } catch (const NumberConversionError&) {
          // The box was reset to its lower bound; the option keeps its value.
        }
        break;
      case OptionKind::IntEdit:
        try {
          m.*std::get<std::int32_t M::*>(c.Field) = static_cast<TIntEdit*>(w)->Liczba();
        } catch (const NumberConversionError&) {
        }
        break;
      // The state is stored as 0 for clear, 1 for checked and 2 for the partial state.
      case OptionKind::CheckBox:
        (m.*std::get<CheckBoxState M::*>(c.Field)).State = static_cast<QCheckBox*>(w)->checkState() ==
                                                                    Qt::PartiallyChecked
                                                                ? 2
                                                                : static_cast<QCheckBox*>(w)->isChecked();
        break;
      case OptionKind::ColorBox:
        m.*std::get<std::int32_t M::*>(c.Field) = static_cast<TColorBox*>(w)->Selected();
        break;
      case OptionKind::Edit:
        m.*std::get<std::string M::*>(c.Field) = platform::ToUtf8(static_cast<QLineEdit*>(w)->text());
        break;
      case OptionKind::ComboBox:
        m.*std::get<std::int32_t M::*>(c.Field) = static_cast<QComboBox*>(w)->currentIndex();
        break;
      case OptionKind::RadioGroup:
        m.*std::get<std::int32_t M::*>(c.Field) = RadioButtons(w)->checkedId();
        break;
    }
  }
  return m;
}

void TParametry2D::SetValues(const Parametry2DModel& values) {
  base_ = values;
  for (const OptionControl& c : OptionControls()) {
    QWidget* w = Control<QWidget>(c.Name);
    Q_ASSERT(w);
    switch (c.Kind) {
      case OptionKind::FloatEdit:
        static_cast<TFloatEdit*>(w)->SetLiczba(values.*std::get<double M::*>(c.Field));
        break;
      case OptionKind::IntEdit:
        static_cast<TIntEdit*>(w)->SetLiczba(values.*std::get<std::int32_t M::*>(c.Field));
        break;
      // The third state is offered only while the option itself holds 2; a box loaded with 0 or 1
      // goes between clear and checked when clicked. Any value besides 1 and 2 shows as clear.
      case OptionKind::CheckBox: {
        const std::int32_t state = (values.*std::get<CheckBoxState M::*>(c.Field)).State;
        auto* box = static_cast<QCheckBox*>(w);
        box->setTristate(state == 2);
        box->setCheckState(state == 2 ? Qt::PartiallyChecked : state == 1 ? Qt::Checked : Qt::Unchecked);
        break;
      }
      case OptionKind::ColorBox:
        static_cast<TColorBox*>(w)->SetSelected(values.*std::get<std::int32_t M::*>(c.Field));
        break;
      case OptionKind::Edit:
        static_cast<QLineEdit*>(w)->setText(platform::ToQString(values.*std::get<std::string M::*>(c.Field)));
        break;
      case OptionKind::ComboBox:
        static_cast<QComboBox*>(w)->setCurrentIndex(values.*std::get<std::int32_t M::*>(c.Field));
        break;
      case OptionKind::RadioGroup:
        // The lookup returns null for a number that is no button's id, such as -1, and the group
        // then keeps the choice it had.
        if (QAbstractButton* b = RadioButtons(w)->button(values.*std::get<std::int32_t M::*>(c.Field))) {
          b->setChecked(true);
        }
        break;
    }
  }
}

void TParametry2D::showEvent(QShowEvent* event) {
  TFormKVF::showEvent(event);
  // A spontaneous event comes from the window system, for instance when a minimised window
  // returns; reloading then would discard what the user has typed.
  if (event->spontaneous()) return;
  SetValues(Parametry2D());
  // The snapshot is read back from the widgets after loading, so it holds the values as the boxes
  // give them back, not a plain copy of the model.
  snapshot_ = Values();
  UpdateFontCaption();
}

void TParametry2D::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (event->spontaneous()) return;
  // Every number edit shows its value in its own format again.
  for (TFloatEdit* edit : findChildren<TFloatEdit*>()) {
    // Reading and writing back rebuilds the text from the number. A box that cannot be read is
    // passed over, and the loop goes on with the next one.
    try {
      edit->SetLiczba(edit->Liczba());
    } catch (const NumberConversionError&) {
    }
  }
}

// Accept and reject both pass here, so Escape is handled like Anuluj. The base call comes last: it
// hides the form and emits the result signals, by which time the model is already updated or the
// widgets are restored.
void TParametry2D::done(int result) {
  if (result == QDialog::Accepted) {
    // A value typed into the focused box is checked as if the focus left it.
    if (auto* edit = qobject_cast<NumericEdit*>(focusWidget())) edit->clearFocus();
    // The values must be read after the focus has been taken away: pressing Enter triggers the
    // default button OK without moving the focus, and the check on leaving may still change the
    // number.
    const M values = Values();
    SetParametry2D(values);
    values.SaveToRegistry();
  } else {
    SetValues(snapshot_);
  }
  QDialog::done(result);
}

// Keys other than F1 must go on to QDialog, which turns Escape into reject and Enter into a click
// on the default button.
void TParametry2D::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelp();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TParametry2D::ShowHelp() {
  AppMessageBox("Temat pomocy nr " + std::to_string(kHelpContext) + ".", kMbOk | kMbIconInformation);
}

// Keeps the caption up to the colon and the space after it, then adds font name and size, so
// repeated calls replace the old font instead of adding to it. In "&Czcionka okien: " the colon is
// at index 15, so 17 characters stay; with Arial at 10 the text becomes "&Czcionka okien: Arial,
// 10".
void TParametry2D::UpdateFontCaption() {
  QString caption = btFont->text();
  const qsizetype colon = caption.indexOf(u':');
  if (colon >= 0) caption = caption.left(colon + 2);
  btFont->setText(caption + platform::ToQString(DialogFontName()) + QStringLiteral(", ") +
                  QString::number(DialogFontSize()));
}

// The chosen font is stored at once and is not part of the snapshot, so Anuluj does not take it
// back. Only family and point size are passed on; the style and weight chosen in the dialog are
// not.
void TParametry2D::btFontClick() {
  QFont preset = DialogQFont();
  // The face's regular style, which the dialog would not pick by itself.
  preset.setStyleName(QFontInfo(preset).styleName());
  QFontDialog dialog(preset, this);
  dialog.setObjectName(QStringLiteral("FontDialog"));
  if (dialog.exec() != QDialog::Accepted) return;
  const QFont font = dialog.selectedFont();
  SetDialogFont(platform::ToUtf8(font.family()), font.pointSize());
  UpdateFontCaption();
  AppMessageBox("Czcionka zostanie zmieniona po ponownym uruchomieniu programu.", kMbOk | kMbIconInformation);
}

// Only the edit changes here; the folder reaches the options when the form is accepted. The label
// must not be null, because its text becomes the dialog's title, and the edit's present text is
// where the dialog starts.
void TParametry2D::BrowseFolder(const char* editName, QLabel* label) {
  auto* edit = Control<QLineEdit>(editName);
  QFileDialog dialog(this, label->text(), edit->text());
  dialog.setObjectName(QStringLiteral("FolderBrowser"));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    // Qt gives paths with forward slashes; the edit shows them with the separators of the system.
    edit->setText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
  }
  // Runs after a cancelled dialog too, so that the form is asked to become the active window
  // either way.
  activateWindow();
}

// This handler and those below pair an edit's name with the label name that BuildFoldery makes
// from it, so renaming a folder setting means changing both places.
void TParametry2D::btFProjektowClick() {
  BrowseFolder("FolderProjektow", findChild<QLabel*>(QStringLiteral("LabelFolderProjektow")));
}
void TParametry2D::btFRoboczyClick() {
  BrowseFolder("FolderRoboczy", findChild<QLabel*>(QStringLiteral("LabelFolderRoboczy")));
}
void TParametry2D::btFSzablonowClick() {
  BrowseFolder("FolderSzablonow", findChild<QLabel*>(QStringLiteral("LabelFolderSzablonow")));
}
void TParametry2D::btFArkuszyClick() {
  BrowseFolder("FolderArkuszy", findChild<QLabel*>(QStringLiteral("LabelFolderArkuszy")));
}
void TParametry2D::btFKataloowClick() {
  BrowseFolder("FolderProfili", findChild<QLabel*>(QStringLiteral("LabelFolderProfili")));
}

}  // namespace framecalc::kernel

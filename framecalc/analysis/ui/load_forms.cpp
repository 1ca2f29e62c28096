/*
 * Runs two modal forms for bar loads. The first collects one row of equal forces, keeps P and its
 * design value tied through the group's load factor, and on OK places the forces on the bar copies
 * given by the caller. The second lists the model's bar loads; an edit takes the selected
 * LoadRefs, changes the global model, refills the rows and has the change posted to the main
 * window. A LoadRef is a bar and an index, so an edit that moves or removes loads must renew or
 * clear the selection before the list is filled again.
 */
#include "framecalc/analysis/ui/load_forms.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "framecalc/analysis/ui/load_dialogs.h"
#include "framecalc/analysis/ui/load_group_dialogs.h"
#include "framecalc/analysis/ui/load_window.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/float_edit.h"
#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/model/load_groups.h"

namespace framecalc::analysis {

namespace {

constexpr std::uint16_t kTextDeleteSelected = 65194;  // "Usunąć wybrane obciążenia?"
constexpr std::uint16_t kTextMultiplierCaption = 65195;
constexpr std::uint16_t kTextMultiplierPrompt = 65196;
constexpr std::uint16_t kTextLinkedLoadsLost = 65197;
constexpr std::uint16_t kTextBadNumber = 65201;

constexpr std::array<const char*, kLoadListColumns> kListHeaders{
    "Grupa", "Pręt", "Rodzaj", "Wartość", "Współczynniki", "Położenie", "Poz.", "Przeliczanie war.", ""};

// The header images: a marker for the sort column, nothing for the others.
QPixmap ListHeaderImage(bool sorted) {
  // Both images have the same size, so the header text stays in place when the marker moves to
  // another column.
  QPixmap image(10, 10);
  image.fill(Qt::transparent);
  if (sorted) {
    // The painter ends with this block, before the pixmap is handed out; a pixmap should not be
    // copied while a painter is active on it.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::darkGray);
    p.setPen(Qt::NoPen);
    const QPointF triangle[3] = {{1, 3}, {9, 3}, {5, 8}};
    p.drawPolygon(triangle, 3);
  }
  return image;
}

double FormNumber(const QLineEdit* edit) { return kernel::ParseFloatText(edit->text().toStdString()); }

}  // namespace

// ---------------------------------------------------------- TfrSilySkupione

TfrSilySkupione::TfrSilySkupione(QWidget* owner, WorkingGroups& groups) : TFormKVF(owner), groups_(groups) {
  setObjectName(QStringLiteral("frSilySkupione"));
  setWindowTitle(QStringLiteral("Zadawanie grupy sił skupionych"));
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPixelSize(14);
  setFont(f);
  auto* grid = new QGridLayout(this);
  eIlosc = new kernel::TIntEdit(this);
  eIlosc->setObjectName("eIlosc");
  eIlosc->SetMinValue(0);
  eIlosc->SetText("1");
  ePolozenie = new QLineEdit(this);
  ePolozenie->setObjectName("ePolozenie");
  grid->addWidget(new QLabel(QStringLiteral("Ilość sił na pręt:"), this), 0, 0);
  grid->addWidget(eIlosc, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Położenie sił:"), this), 1, 0);
  grid->addWidget(ePolozenie, 1, 1, 1, 3);
  auto* box = new QGroupBox(QStringLiteral("Obciążenie [kN]:"), this);
  auto* boxGrid = new QGridLayout(box);
  // Builds one numeric edit of the box; a negative `digits` leaves the edit's own number of
  // decimals.
  const auto floatEdit = [this, box](const char* name, double min, double max, int digits, const char* text) {
    auto* e = new kernel::TFloatEdit(box);
    e->setObjectName(name);
    e->SetMinValue(min);
    e->SetMaxValue(max);
    e->SetLPrecision(10);
    if (digits >= 0) e->SetLDigits(digits);
    e->SetText(QString::fromUtf8(text));
    return e;
  };
  const int loadDigits = kernel::Parametry2D().IloscCyfrObc;
  ePchr = floatEdit("ePchr", -1e30, 1e30, loadDigits, "0");
  ePobl = floatEdit("ePobl", -1e30, 1e30, loadDigits, "0");
  eBeta = floatEdit("eBeta", -360, 360, 2, "0,00");
  eGammaF = floatEdit("eGammaF", 0.01, 1e30, 3, "1,000");
  eGrupa = new QLineEdit(box);
  eGrupa->setObjectName("eGrupa");
  eGrupa->setMaxLength(1);
  // The mask takes one letter, turns it to upper case and lets the field stay blank. Y and Z pass
  // it too and are dealt with in eGrupaChange.
  eGrupa->setInputMask(QStringLiteral(">a;_"));
  boxGrid->addWidget(new QLabel(QStringLiteral("P:"), box), 0, 0);
  boxGrid->addWidget(ePchr, 0, 1);
  boxGrid->addWidget(new QLabel(QStringLiteral("Obliczeniowe:"), box), 0, 2);
  boxGrid->addWidget(ePobl, 0, 3);
  boxGrid->addWidget(new QLabel(QStringLiteral("Beta:"), box), 1, 0);
  boxGrid->addWidget(eBeta, 1, 1);
  boxGrid->addWidget(new QLabel(QStringLiteral("Grupa:"), box), 2, 0);
  boxGrid->addWidget(eGrupa, 2, 1);
  boxGrid->addWidget(new QLabel(QStringLiteral("γf :"), box), 2, 2);
  boxGrid->addWidget(eGammaF, 2, 3);
  grid->addWidget(box, 2, 0, 1, 4);
  OK = new QPushButton(QStringLiteral("OK"), this);
  OK->setObjectName("OK");
  OK->setDefault(true);
  Cancel = new QPushButton(QStringLiteral("Anuluj"), this);
  Cancel->setObjectName("Cancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OK);
  buttons->addWidget(Cancel);
  grid->addLayout(buttons, 3, 0, 1, 4);
  resize(509, 239);
  // The numbers are recalculated when an edit is left, not at each keystroke, while the group
  // reacts to typing at once.
  connect(ePchr, &kernel::NumericEdit::Exited, this, [this] { ePchrExit(); });
  connect(ePobl, &kernel::NumericEdit::Exited, this, [this] { ePoblExit(); });
  connect(eGammaF, &kernel::NumericEdit::Exited, this, [this] { eGammaFExit(); });
  connect(ePolozenie, &QLineEdit::editingFinished, this, [this] { ePolozenieExit(); });
  connect(eGrupa, &QLineEdit::textEdited, this, [this] { eGrupaChange(); });
  connect(OK, &QPushButton::clicked, this, [this] { OKClick(); });
  connect(Cancel, &QPushButton::clicked, this, [this] { reject(); });
  // FormCreate: the working groups, the last group and its factor.
  groups_ = FillWorkingGroups(model::Model());
  // The letter goes in first because Letter() reads this edit. The factor is then written
  // directly, since setText does not emit textEdited and so does not run eGrupaChange.
  eGrupa->setText(QString(QChar(OstatniaGrupaObc())));
  eGammaF->SetText(QString::fromStdString(kernel::FloatToText(8, 3, groups_[Letter()].GammaMax)));
}

// The index into groups_, always A to X: blank text, Y, Z and a character outside Latin-1 (which
// toLatin1 turns into 0) all give A.
char TfrSilySkupione::Letter() const {
  const QString t = eGrupa->text().trimmed().toUpper();
  const char c = t.isEmpty() ? 'A' : static_cast<char>(t.at(0).toLatin1());
  return c >= 'A' && c <= 'X' ? c : 'A';
}

// Keeps the value the user entered and derives the other. With P = 10 and a factor of 1.2 the
// design value becomes 12; if 12 was entered as the design value and the factor becomes 1.5, P
// becomes 8. A zero factor leaves P as it is, as it cannot be divided by.
void TfrSilySkupione::Recompute() {
  const double gamma = FormNumber(eGammaF);
  if (EnteredAsDesign) {
    if (kernel::FloatSign(gamma) != 0) ePchr->SetText(QString::fromStdString(kernel::FloatToText(12, 6, FormNumber(ePobl) / gamma)));
  } else {
    ePobl->SetText(QString::fromStdString(kernel::FloatToText(12, 6, FormNumber(ePchr) * gamma)));
  }
  // Read back from the edits because their text is rounded; an unrounded result kept here could
  // differ from it and pass for typing at the next exit.
  lastP_ = FormNumber(ePchr);
  lastPobl_ = FormNumber(ePobl);
}

// Leaving the edit does not mean it was changed: only a difference above 0.001 from the last known
// P makes P the entered value. After a design value of 12 has given P = 10, tabbing through P
// keeps EnteredAsDesign true.
void TfrSilySkupione::ePchrExit() {
  if (std::abs(FormNumber(ePchr) - lastP_) > 0.001) EnteredAsDesign = false;
  ePobl->SetText(QString::fromStdString(kernel::FloatToText(12, 6, FormNumber(ePchr) * FormNumber(eGammaF))));
  lastP_ = FormNumber(ePchr);
  lastPobl_ = FormNumber(ePobl);
}

// The mirror of ePchrExit: with a factor of 1.2, typing 18 sets EnteredAsDesign and gives P = 15.
// With a zero factor P stays, though the flag still changes.
void TfrSilySkupione::ePoblExit() {
  if (std::abs(FormNumber(ePobl) - lastPobl_) > 0.001) EnteredAsDesign = true;
  const double gamma = FormNumber(eGammaF);
  if (kernel::FloatSign(gamma) != 0) ePchr->SetText(QString::fromStdString(kernel::FloatToText(12, 6, FormNumber(ePobl) / gamma)));
  lastP_ = FormNumber(ePchr);
  lastPobl_ = FormNumber(ePobl);
}

void TfrSilySkupione::eGammaFExit() {
  // Stored before the recalculation, so that choosing another group and coming back shows the
  // typed factor again. groups_ belongs to the caller, who sees the new factor even after Cancel.
  groups_[Letter()].GammaMax = FormNumber(eGammaF);
  Recompute();
}

void TfrSilySkupione::eGrupaChange() {
  // Letter() falls back to A, so a mismatch with the typed character reveals one outside A to X: Y
  // compares as A against Y and the text becomes A.
  if (eGrupa->text().isEmpty() || Letter() != eGrupa->text().toUpper().at(0).toLatin1()) eGrupa->setText("A");
  eGammaF->SetText(QString::fromStdString(kernel::FloatToText(8, 3, groups_[Letter()].GammaMax)));
  Recompute();
}

void TfrSilySkupione::ePolozenieExit() {
  // The text is rebuilt from the parsed list, so the user sees how the entry was understood.
  Spacings = ParseSpacings(ePolozenie->text().toStdString());
  ePolozenie->setText(QString::fromStdString(SpacingsText(Spacings)));
}

void TfrSilySkupione::OKClick() {
  // Enter presses the default button without moving the focus. Taking the focus here makes the
  // edit in use run its exit handler before the values are read.
  OK->setFocus();
  ePolozenieExit();
  ePchrExit();
  ForceRow row;
  row.Count = static_cast<int>(std::lround(FormNumber(eIlosc)));
  row.Spacings = Spacings;
  row.P = FormNumber(ePchr);
  row.EnteredAsDesign = EnteredAsDesign;
  row.Beta = FormNumber(eBeta);
  row.Group = Letter();
  // Checked before the first write, so a refused row leaves the form open with the model and Bars
  // untouched.
  if (!ForceRowAccepted(row)) return;
  // The group's bit goes straight into the model, but the forces go only into Bars, which the
  // caller fills before showing the form and has to take back afterwards.
  model::Model().ActiveGroups |= model::GroupLetterBit(row.Group);
  for (model::TPretRec& bar : Bars) PlaceForces(bar, row);
  accept();
}

void TfrSilySkupione::hideEvent(QHideEvent* event) {
  // Runs after OK and Cancel alike, so the letter of a cancelled form is also offered next time.
  OstatniaGrupaObc() = Letter();
  TFormKVF::hideEvent(event);
}

// -------------------------------------------------------------- TFrListaObc

std::function<std::optional<std::string>(const std::string&)>& TFrListaObc::MultiplierInput() {
  // One function object shared by all forms and returned by reference, so an assigned answer stays
  // in force; while it is empty, PomnozClick shows the input box.
  static std::function<std::optional<std::string>(const std::string&)> input;
  return input;
}

TFrListaObc::TFrListaObc(QWidget* owner) : TFormKVF(owner) {
  setObjectName(QStringLiteral("FrListaObc"));
  setWindowTitle(QStringLiteral("Lista obciążeń"));
  setWhatsThis(QString::number(kHelpContextLoadList));
  setMinimumSize(400, 201);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addWidget(new QLabel(QStringLiteral("Lista obciążeń:"), this));
  ListView = new QTreeWidget(this);
  ListView->setObjectName("ListView");
  ListView->setRootIsDecorated(false);
  ListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView->setAlternatingRowColors(false);
  ListView->setColumnCount(kLoadListColumns);
  ListView->setStyleSheet(QStringLiteral(
      "QTreeView::item { border: 1px solid #d0d0d0; }"
      "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
  sortImage_ = ListHeaderImage(true);
  otherImage_ = ListHeaderImage(false);
  auto* header = new QTreeWidgetItem;
  for (int c = 0; c < kLoadListColumns; ++c) {
    header->setText(c, QString::fromUtf8(kListHeaders[static_cast<std::size_t>(c)]));
    header->setIcon(c, c == SortColumn ? sortImage_ : otherImage_);
  }
  ListView->setHeaderItem(header);
  ListView->header()->setSectionsClickable(true);
  ListView->setColumnWidth(0, 172);
  ListView->setColumnWidth(1, 73);
  ListView->setColumnWidth(2, 100);
  layout->addWidget(ListView, 1);
  auto* buttons = new QHBoxLayout;
  const auto button = [this, buttons](QPushButton*& b, const char* name, const char* text) {
    b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(name);
    buttons->addWidget(b);
  };
  button(btZmien, "btZmien", "Własności");
  button(Usun, "Usun", "Usuń");
  button(Powiel, "Powiel", "Powiel");
  button(Pomnoz, "Pomnoz", "Pomnóż");
  buttons->addStretch();
  button(Zamknij, "Zamknij", "Zamknij");
  layout->addLayout(buttons);
  btZmien->setDefault(true);
  btZmien->setEnabled(false);
  resize(820, 360);
  connect(ListView->header(), &QHeaderView::sectionClicked, this, [this](int c) { ListViewColumnClick(c); });
  // Selection follows every change made by the user, which is why btZmienClick can use it without
  // calling SaveSelection.
  connect(ListView, &QTreeWidget::itemSelectionChanged, this, [this] {
    ListViewChange();
    SaveSelection();
  });
  connect(ListView, &QTreeWidget::itemDoubleClicked, this, [this] { btZmienClick(); });
  connect(btZmien, &QPushButton::clicked, this, [this] { btZmienClick(); });
  connect(Usun, &QPushButton::clicked, this, [this] { UsunClick(); });
  connect(Powiel, &QPushButton::clicked, this, [this] { PowielClick(); });
  connect(Pomnoz, &QPushButton::clicked, this, [this] { PomnozClick(); });
  connect(Zamknij, &QPushButton::clicked, this, [this] { reject(); });
  // The list is still empty, so this disables the three editing buttons; the rows come with
  // showEvent.
  ListViewChange();
}

void TFrListaObc::showEvent(QShowEvent* event) {
  TFormKVF::showEvent(event);
  FillList();
}

// Rebuilds the rows from the model and selects again by LoadRef rather than by row position, since
// sorting moves the rows.
void TFrListaObc::FillList() {
  if (!fillAllowed_) return;
  // Override cursors are stacked in Qt, so each path from here must reach the restore below; a
  // return added in between would leave the wait cursor on.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const model::TModelTables& m = model::Model();
  rows_ = BuildLoadListRows(m, kernel::Parametry2D().IloscCyfr);
  SortLoadRows(m, rows_, SortColumn);
  const std::vector<LoadRef> keep = Selection;
  // Clearing and selecting items would otherwise emit itemSelectionChanged on a half-built list,
  // and SaveSelection would overwrite Selection. The buttons are therefore updated by hand
  // afterwards.
  ListView->blockSignals(true);
  ListView->clear();
  QTreeWidgetItem* firstSelected = nullptr;
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    auto* item = new QTreeWidgetItem(ListView);
    for (int c = 0; c < kLoadListColumns; ++c) {
      item->setText(c, QString::fromStdString(rows_[r].Cells[static_cast<std::size_t>(c)]));
    }
    // The item carries its index in rows_, through which SaveSelection finds the LoadRef; items
    // and rows_ must be rebuilt together.
    item->setData(0, Qt::UserRole, static_cast<int>(r));
    if (std::find(keep.begin(), keep.end(), rows_[r].Ref) != keep.end()) {
      item->setSelected(true);
      if (firstSelected == nullptr) firstSelected = item;
    }
  }
  ListView->setColumnWidth(kLoadListColumns - 1, 0);
  for (int c = 3; c < kLoadListColumns - 1; ++c) ListView->resizeColumnToContents(c);
  ListView->blockSignals(false);
  if (firstSelected != nullptr) ListView->scrollToItem(firstSelected);
  btZmien->setEnabled(!ListView->selectedItems().isEmpty());
  ListViewChange();
  QApplication::restoreOverrideCursor();
  // The load windows show the loads as they are now.
  if (auto* main = kernel::ApplicationMainForm()) {
    for (auto* window : main->findChildren<TOknoObcDef*>()) window->Invalidate();
  }
}

// Reads the items from the top, so Selection is in the order of the list and not in the order of
// clicking.
void TFrListaObc::SaveSelection() {
  Selection.clear();
  for (int i = 0; i < ListView->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = ListView->topLevelItem(i);
    if (item->isSelected()) Selection.push_back(rows_[static_cast<std::size_t>(item->data(0, Qt::UserRole).toInt())].Ref);
  }
  btZmien->setEnabled(!Selection.empty());
}

void TFrListaObc::ListViewChange() {
  const bool any = !ListView->selectedItems().isEmpty();
  Usun->setEnabled(any);
  Powiel->setEnabled(any);
  Pomnoz->setEnabled(any);
}

void TFrListaObc::ListViewColumnClick(int column) {
  if (QTreeWidgetItem* header = ListView->headerItem()) {
    // SortColumn still names the old column here. Its marker is removed before the new one is set,
    // so a click on the same column leaves the marker there.
    header->setIcon(SortColumn, otherImage_);
    header->setIcon(column, sortImage_);
  }
  SortColumn = column;
  FillList();
}

void TFrListaObc::btZmienClick() {
  if (Selection.empty()) return;
  TZmienObc dialog(this, Selection);
  // TZmienObc applies and posts the change itself while closing. What remains is to take over its
  // refs, which can differ when loads go to another bar, and to refill the list.
  if (dialog.exec() == kernel::kMrOk) {
    Selection = dialog.Loads();
    FillList();
  }
}

void TFrListaObc::UsunClick() {
  SaveSelection();
  if (Selection.empty()) return;
  if (kernel::AppMessageBox(kernel::ResText(kTextDeleteSelected), kernel::kMbYesNo | kernel::kMbIconQuestion) !=
      kernel::kIdYes) {
    return;
  }
  DeleteLoads(model::Model(), Selection);
  // After the deletion the old indexes may belong to other loads, which FillList would then
  // select.
  Selection.clear();
  FillList();
  PostModelChanged(0, kernel::kChangeLoads);
}

void TFrListaObc::PowielClick() {
  SaveSelection();
  if (Selection.empty()) return;
  // The returned refs become the selection, so the next command works on them.
  Selection = DuplicateLoads(model::Model(), Selection);
  FillList();
  PostModelChanged(0, kernel::kChangeLoads);
}

void TFrListaObc::PomnozClick() {
  SaveSelection();
  if (Selection.empty()) return;
  const std::string initial = kernel::FloatToText(10, 2, 1.0);
  std::optional<std::string> typed;
  if (MultiplierInput()) {
    typed = MultiplierInput()(initial);
  } else {
    std::string text = initial;
    kernel::TInputDialog input(this, kernel::ResText(kTextMultiplierCaption), kernel::ResText(kTextMultiplierPrompt),
                               text, 64);
    if (input.exec() == kernel::kMrOk) typed = text;
  }
  // None means the box was cancelled and ends quietly; text that gives no factor gets a message
  // below.
  if (!typed) return;
  const std::optional<double> factor = ParseMultiplier(*typed);
  if (!factor) {
    kernel::AppMessageBox(kernel::ResText(kTextBadNumber), kernel::kMbOk | kernel::kMbIconError);
    return;
  }
  // A factor of 1 changes nothing, so the question about linked loads and the notification are
  // left out too.
  if (*factor == 1.0) return;
  // Asked before the first load is multiplied and only when the selection holds a linked load, so
  // a refusal leaves all loads as they were.
  if (AnyLinked(model::Model(), Selection) &&
      kernel::AppMessageBox(kernel::ResText(kTextLinkedLoadsLost), kernel::kMbYesNo | kernel::kMbIconQuestion) !=
          kernel::kIdYes) {
    return;
  }
  MultiplyLoads(model::Model(), Selection, *factor);
  FillList();
  PostModelChanged(0, kernel::kChangeLoads);
}

void CmLoadList(QWidget* mainWindow) {
  if (model::Model().BarCount == 0) return;
  TFrListaObc form(mainWindow);
  form.exec();
}

}  // namespace framecalc::analysis

/*
 * Shows a schedule as two linked tables, groups above and the current group's loads below, and
 * edits it through buttons. Each cell carries the id of its row, so the selection is kept and
 * found by id while the tables are refilled from the schedule. Changes go to the schedule first,
 * then set its modified flag, then redraw tables and caption. A visit to a load form is enclosed
 * in one transaction, which is committed only when the form is accepted.
 */
#include "loadcat/ui/schedule_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <map>

#include "loadcat/calc/eng_calc.h"
#include "loadcat/forms/ui/form_routines.h"
#include "loadcat/ui/given_load_form.h"
#include "loadcat/ui/library_folder.h"
#include "loadcat/wind/ui/wind_form.h"
#include "platform/qt/dde_link.h"

namespace loadcat {

namespace {

// After a save every running framecalc refreshes the loads linked to it.
std::function<void()>& SavedHook() {
  static std::function<void()> hook = [] { platform::dde::BroadcastWindowMessage("Framecalc_", 1324); };
  return hook;
}

// Forms set here by kind are looked up before the built-in ones; the map starts empty.
std::map<int, TfrmZestawienie::LoadFormRunner>& FormRunners() {
  static std::map<int, TfrmZestawienie::LoadFormRunner> runners;
  return runners;
}

int RunGivenLoadForm(QWidget* owner, Schedule& doc, std::int64_t loadId, bool added) {
  TfrmObciazenieZadane form(doc, loadId, added, owner);
  return form.exec();
}

QString KindText(int kind) { return kind == kKindWind ? QStringLiteral("wiatr") : QStringLiteral("zadane"); }
// Categories run from 1 to 3; other numbers show as blank.
QString CategoryText(int category) {
  switch (category) {
    case 1: return QStringLiteral("Stałe");
    case 2: return QStringLiteral("Zmienne");
    case 3: return QStringLiteral("Wyjątkowe");
    default: return {};
  }
}

// The id sits in the user role, apart from the text, for RowId and SelectId to read from column 0.
QTableWidgetItem* Cell(const QString& text, std::int64_t id) {
  auto* item = new QTableWidgetItem(text);
  item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(id));
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

std::optional<std::int64_t> RowId(const QTableWidget* t) {
  const int row = t->currentRow();
  // A row made by setRowCount has no items until it is filled, so a missing first cell counts as
  // no selection.
  if (row < 0 || t->item(row, 0) == nullptr) return std::nullopt;
  return t->item(row, 0)->data(Qt::UserRole).toLongLong();
}

// An unknown id leaves the current cell alone. Rows must already be filled, as each one's first
// cell is read.
void SelectId(QTableWidget* t, std::int64_t id) {
  for (int r = 0; r < t->rowCount(); ++r)
    if (t->item(r, 0)->data(Qt::UserRole).toLongLong() == id) t->setCurrentCell(r, 0);
}

}  // namespace

// An empty hook switches the notice off, as Save tests it before the call.
void SetScheduleSavedHook(std::function<void()> hook) { SavedHook() = std::move(hook); }

void TfrmZestawienie::SetLoadFormRunner(int kind, LoadFormRunner runner) {
  if (runner) FormRunners()[kind] = std::move(runner);
  else FormRunners().erase(kind);
}

QString ScheduleCaption(const Schedule& s) {
  return QStringLiteral("Zestawienie obciążeń [") + QString::fromStdString(s.Text()) +
         (s.Modified() ? QStringLiteral("*]") : QStringLiteral("]"));
}

TfrmZestawienie::TfrmZestawienie(std::unique_ptr<Schedule> schedule, QWidget* parent)
    : QDialog(parent), schedule_(std::move(schedule)) {
  setObjectName(QStringLiteral("frmZestawienie"));
  groups_ = new QTableWidget(0, 4, this);
  groups_->setObjectName(QStringLiteral("grdGrupy"));
  groups_->setHorizontalHeaderLabels({QStringLiteral("Nr"), QStringLiteral("Nazwa"), QStringLiteral("Rodzaj"),
                                      QStringLiteral("Kategoria")});
  loads_ = new QTableWidget(0, 6, this);
  loads_->setObjectName(QStringLiteral("grdObciazenia"));
  loads_->setHorizontalHeaderLabels({QStringLiteral("Pozycja"), QStringLiteral("Opis"), QStringLiteral("Qk"),
                                     QStringLiteral("Jednostka"), QStringLiteral("γf1"), QStringLiteral("ψd")});
  for (QTableWidget* t : {groups_, loads_}) {
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->horizontalHeader()->setStretchLastSection(true);
    t->verticalHeader()->hide();
  }
  // Moving to another group reloads the loads table; SelectGroup relies on this too.
  connect(groups_, &QTableWidget::currentCellChanged, this, [this] { RefreshLoads(); });
  connect(loads_, &QTableWidget::cellDoubleClicked, this, [this] {
    if (pickMode_) Pick();
    else OpenLoadForm();
  });

  auto* buttons = new QHBoxLayout;
  auto button = [this, buttons](const QString& text, auto slot) {
    auto* b = new QPushButton(text, this);
    buttons->addWidget(b);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
  };
  button(QStringLiteral("Dodaj grupę"), [this] {
    bool ok = false;
    const QString name = QInputDialog::getText(this, QStringLiteral("Grupa"), QStringLiteral("Nazwa"),
                                               QLineEdit::Normal, {}, &ok);
    if (!ok) return;
    const QStringList kinds{KindText(kKindGiven), KindText(kKindWind)};
    const QString kind = QInputDialog::getItem(this, QStringLiteral("Grupa"), QStringLiteral("Rodzaj"), kinds, 0,
                                               false, &ok);
    if (!ok) return;
    const QStringList cats{CategoryText(1), CategoryText(2), CategoryText(3)};
    const QString cat = QInputDialog::getItem(this, QStringLiteral("Grupa"), QStringLiteral("Kategoria"), cats, 0,
                                              false, &ok);
    if (!ok) return;
    // The list starts at index 0 and categories at 1: "Zmienne" is at index 1 and gives category
    // 2.
    AddGroup(name.toStdString(), kind == kinds[1] ? kKindWind : kKindGiven, static_cast<int>(cats.indexOf(cat)) + 1);
  });
  button(QStringLiteral("Usuń grupę"), [this] { DeleteGroup(); });
  button(QStringLiteral("Dodaj obciążenie"), [this] { AddLoad(); });
  button(QStringLiteral("Popraw"), [this] { OpenLoadForm(); });
  button(QStringLiteral("Usuń obciążenie"), [this] { DeleteLoad(); });
  button(QStringLiteral("Zapisz"), [this] { Save(); });
  pick_ = button(QStringLiteral("Wybierz"), [this] { Pick(); });
  pick_->hide();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(groups_, 1);
  layout->addWidget(loads_, 2);
  layout->addLayout(buttons);
  resize(720, 480);
  RefreshGroups();
  UpdateCaption();
}

TfrmZestawienie::~TfrmZestawienie() = default;

void TfrmZestawienie::SetPickMode(int unitFamily, std::int64_t id) {
  pickMode_ = true;
  unitFamily_ = unitFamily;
  pick_->show();
  if (const std::optional<Obciazenie> o = schedule_->Load(id)) {
    // The group comes first: selecting it fills the loads table in which SelectLoad then looks for
    // the id.
    SelectGroup(o->Grupa_ID);
    SelectLoad(id);
  }
}

std::optional<std::int64_t> TfrmZestawienie::CurrentGroup() const { return RowId(groups_); }
std::optional<std::int64_t> TfrmZestawienie::CurrentLoad() const { return RowId(loads_); }
void TfrmZestawienie::SelectGroup(std::int64_t id) { SelectId(groups_, id); }
void TfrmZestawienie::SelectLoad(std::int64_t id) { SelectId(loads_, id); }

void TfrmZestawienie::RefreshGroups() {
  const std::optional<std::int64_t> current = CurrentGroup();
  // Without the blocker, moving the current cell would reload the loads during the refill;
  // RefreshLoads runs once at the end instead.
  const QSignalBlocker block(groups_);
  const std::vector<Grupa> gs = schedule_->Groups();
  groups_->setRowCount(static_cast<int>(gs.size()));
  for (int r = 0; r < static_cast<int>(gs.size()); ++r) {
    const Grupa& g = gs[static_cast<std::size_t>(r)];
    groups_->setItem(r, 0, Cell(QString::number(g.Numer), g.ID));
    groups_->setItem(r, 1, Cell(QString::fromStdString(g.Nazwa), g.ID));
    groups_->setItem(r, 2, Cell(KindText(g.Rodzaj_ID), g.ID));
    groups_->setItem(r, 3, Cell(CategoryText(g.Kategoria), g.ID));
  }
  if (current) SelectGroup(*current);
  // When the old group is gone and no row is current, the first group takes over.
  if (groups_->currentRow() < 0 && !gs.empty()) groups_->setCurrentCell(0, 0);
  RefreshLoads();
}

void TfrmZestawienie::RefreshLoads() {
  const std::optional<std::int64_t> current = CurrentLoad();
  // Emptying the table first leaves it blank when no group is current.
  loads_->setRowCount(0);
  const std::optional<std::int64_t> g = CurrentGroup();
  if (!g) return;
  const std::vector<Obciazenie> ls = schedule_->Loads(*g);
  loads_->setRowCount(static_cast<int>(ls.size()));
  for (int r = 0; r < static_cast<int>(ls.size()); ++r) {
    const Obciazenie& o = ls[static_cast<std::size_t>(r)];
    const QString qk = ShownNumber(o.Qk);
    loads_->setItem(r, 0, Cell(QString::fromStdString(schedule_->Pozycja(o)), o.ID));
    loads_->setItem(r, 1, Cell(QString::fromStdString(o.Opis), o.ID));
    loads_->setItem(r, 2, Cell(qk, o.ID));
    loads_->setItem(r, 3, Cell(QString::fromUtf8(UnitSymbol(o.Jednostka_ID)), o.ID));
    loads_->setItem(r, 4, Cell(o.Gf1 ? ShownNumber(*o.Gf1) : QString(), o.ID));
    loads_->setItem(r, 5, Cell(o.Psid ? ShownNumber(*o.Psid) : QString(), o.ID));
    // In pick mode a load of another unit family is shown but greyed, with no flags left to select
    // it.
    if (pickMode_ && !UnitInFamily(unitFamily_, o.Jednostka_ID))
      for (int c = 0; c < loads_->columnCount(); ++c) loads_->item(r, c)->setFlags(Qt::NoItemFlags);
  }
  // After a change of group the old id matches no row and nothing is reselected.
  if (current) SelectLoad(*current);
}

void TfrmZestawienie::UpdateCaption() { setWindowTitle(ScheduleCaption(*schedule_)); }

void TfrmZestawienie::AddGroup(const std::string& name, int kind, int category) {
  const std::int64_t id = schedule_->AddGroup(name, kind, category);
  schedule_->SetModified(true);
  RefreshGroups();
  // RefreshGroups puts the earlier selection back, so the new group is selected after it.
  SelectGroup(id);
  UpdateCaption();
}

void TfrmZestawienie::DeleteGroup() {
  const std::optional<std::int64_t> g = CurrentGroup();
  if (!g) return;
  schedule_->DeleteGroup(*g);
  schedule_->SetModified(true);
  RefreshGroups();
  UpdateCaption();
}

void TfrmZestawienie::AddLoad() {
  const std::optional<std::int64_t> g = CurrentGroup();
  if (!g) return;  // no groups: nothing to add to
  const std::optional<Grupa> group = schedule_->Group(*g);
  // The row is added inside the form's transaction, so Cancel takes it back.
  schedule_->Begin();
  std::optional<std::int64_t> id;
  if (group->Rodzaj_ID == kKindWind) id = schedule_->AddWindLoad(*g, CurrentLoad());
  else if (group->Rodzaj_ID == kKindGiven) id = schedule_->AddGivenLoad(*g);
  if (!id) {
    // The transaction begun above has to be closed here, since no form will open to do it.
    schedule_->Rollback();
    QApplication::beep();
    return;
  }
  RefreshLoads();
  // OpenLoadForm works on the current load, so the new row has to be current before the call.
  SelectLoad(*id);
  OpenLoadForm(true);
}

void TfrmZestawienie::DeleteLoad() {
  const std::optional<std::int64_t> id = CurrentLoad();
  if (!id) return;
  schedule_->DeleteLoad(*id);
  schedule_->SetModified(true);
  RefreshLoads();
  UpdateCaption();
}

void TfrmZestawienie::OpenLoadForm(bool added) {
  const std::optional<std::int64_t> id = CurrentLoad();
  const std::optional<std::int64_t> g = CurrentGroup();
  if (!id || !g) {
    // For an added load this ends the transaction that AddLoad began.
    schedule_->Rollback();
    return;
  }
  if (!added) schedule_->Begin();  // an added row is already in its visit
  const int kind = schedule_->Group(*g)->Rodzaj_ID;
  // Zero equals QDialog::Rejected, so a kind without a form ends in the rollback below.
  int result = 0;
  const auto runner = FormRunners().find(kind);
  if (runner != FormRunners().end()) {
    result = runner->second(this, *schedule_, *id, added);
  } else if (kind == kKindGiven) {
    result = RunGivenLoadForm(this, *schedule_, *id, added);
  } else if (kind == kKindWind) {
    // The construction types come from the norm database; the list is empty when that is missing.
    result = wind::ShowWindLoadForm(this, *schedule_, *id, added, TypykonsRows());
  } else {
    QApplication::beep();
  }
  if (result == QDialog::Accepted) {
    schedule_->Commit();
    // The flag is set only after a commit, so a cancelled visit does not mark the schedule as
    // changed.
    schedule_->SetModified(true);
  } else {
    schedule_->Rollback();
    RefreshGroups();
  }
  // Drops a row that the rollback took back, or shows the accepted values.
  RefreshLoads();
  UpdateCaption();
}

bool TfrmZestawienie::Save() {
  if (!schedule_->Save()) {
    QMessageBox::critical(this, windowTitle(), QStringLiteral("Nie można zapisać zestawienia."));
    return false;
  }
  UpdateCaption();
  // The hook runs only after a successful save, so those it notifies find the new data stored.
  if (SavedHook()) SavedHook()();
  return true;
}

void TfrmZestawienie::Pick() {
  const std::optional<std::int64_t> id = CurrentLoad();
  if (!id) return;
  const std::optional<TZestaw> z = schedule_->Record(*id);
  // The unit family is tested here as well as in the table, so a load of another family is never
  // returned, whatever its row looked like.
  if (!z || !UnitInFamily(unitFamily_, z->Jednostka_ID())) {
    QApplication::beep();
    return;
  }
  // The record is kept before accept() ends the dialog, for the caller to read through Picked().
  picked_ = z;
  accept();
}

bool TfrmZestawienie::EndEdit() {
  if (!schedule_->Modified()) return true;
  const auto answer = QMessageBox::question(this, windowTitle(), QStringLiteral("Zapisać zmiany w zestawieniu?"),
                                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  if (answer == QMessageBox::Cancel) return false;
  // A failed save answers false, which keeps the window open as Cancel does.
  if (answer == QMessageBox::Yes) return Save();
  // QDialog::closeEvent calls reject(), which comes back here; clearing the flag stops a second
  // question after No.
  schedule_->SetModified(false);
  return true;
}

void TfrmZestawienie::reject() {
  // Embedded in the main form this is no window, and hiding it on Esc would leave that form empty.
  if (!isWindow()) return;
  if (!EndEdit()) return;
  QDialog::reject();
}

void TfrmZestawienie::closeEvent(QCloseEvent* e) {
  // Ignoring the event is what keeps the window open.
  if (!EndEdit()) {
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

}  // namespace loadcat

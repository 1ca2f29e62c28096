// The design form's pages of the member: section, loads, weakenings,
// notches, buckling, classes, spaced members, serviceability, and the
// offsets from the nodes above the tree.
#include "timbdes/dialog/ui/dialog_gl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "designmodule/kernel/ui/radio_group.h"
#include "designmodule/kernel/ui/section_form.h"
#include "designmodule/ui/design_form_parts.h"
#include "framecalc/kernel/message_box.h"
#include "timbdes/checks/end_offsets.h"
#include "timbdes/dialog/ui/form_parts.h"

namespace timbdes {

namespace dm = designmodule;
namespace fk = framecalc::kernel;

using namespace detail;

// Builds the controls of the section page. The three labels at the top are filled later, when
// ShowResults looks them up by name in resultLabels_, so the key must equal the name the results
// view uses. The edits and radios write straight to fields of TDanePola through the accessors
// handed to them.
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
  // The handler gets the addresses of the pointers, because EL_lacz and both length labels are
  // created further down. Passing the pointers themselves would hand over their values from before
  // that creation.
  const auto radiosZloz = AddRadios(GroupBoxLacznikiZloz, {"RBGwozdzie", "RBWkrety", "RBSruby"},
                                    {"Gwoździe", "Wkręty", "Śruby"},
                                    FastenerKindClicked(&TDanePola::RodzLacz, &EL_lacz, &LabelL_lacz1, &LabelL_lacz2));
  // The buttons come back in the order of the names above, so these three indexes must be changed
  // together with that list.
  RBGwozdzie = radiosZloz[0];
  RBWkrety = radiosZloz[1];
  RBSruby = radiosZloz[2];
  Ed_lacz = AddEdit(GroupBoxLacznikiZloz, "Ed_lacz", "d [mm]:", 0, 50, DaneField(&TDanePola::D_lacz), 1, 0);
  AddEdit(GroupBoxLacznikiZloz, "Ea_lacz", "a [mm]:", 0, 1000, DaneField(&TDanePola::A_lacz), 1, 0);
  // The edit takes no caption here, since its row is put in the layout below with LabelL_lacz1,
  // the label that the fastener kind handler also knows.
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

// The end moments and the line load accept both signs, while the load factor and the torsional
// moment start at zero. The limit of 1e300 means no practical bound, so it is the lower limits
// that restrict what can be typed.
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

// Sets up two ways of entering data: a line of positions, handled by PositionsEntered, and a table
// of holes, handled by GridOslabSetEditText and GridOslabKeyDown. The table's size of two rows is
// a starting value, as FillGrid sets the row count from grid_.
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
  // The filter lets the form see the table's events before the table itself handles them.
  GridOslab->installEventFilter(this);
  Rows(oslab)->addRow(GridOslab);
  connect(GridOslab, &QTableWidget::cellChanged, this, [this](int row, int column) {
    // Qt sends cellChanged for items set by code as well as for typing. Without this test the
    // items placed by FillGrid would come back as user edits, and each such edit would call
    // FillGrid again.
    if (gridFilling_) return;
    RunGuarded("GridOslab", [this, row, column] { GridOslabSetEditText(row, column); });
  });
  CBWosiachGL = AddCheck(oslab, "CBWosiachGL", "W osiach głównych", DaneFlag(&TDanePola::WOsiachGL), kFollowRepaint, -1);
}

// Copies grid_ into the table, so grid_ is the source and the table its picture. Every row of
// grid_ must hold at least five texts. The table owns the new items and deletes the ones they
// replace, so item pointers taken earlier are invalid afterwards.
void TDialogGL::FillGrid() {
  gridFilling_ = true;
  GridOslab->setRowCount(grid_.RowCount());
  for (int r = 0; r < grid_.RowCount(); ++r) {
    for (int c = 0; c < 5; ++c) {
      const std::string& text = grid_.Rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      auto* item = new QTableWidgetItem(Q(text));
      // The first row and first column are locked against typing. With three rows, for example, 8
      // of the 15 cells stay editable: rows 1 and 2, columns 1 to 4.
      if (r == 0 || c == 0) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      GridOslab->setItem(r, c, item);
    }
  }
  gridFilling_ = false;
}

// Stores the parsed positions and then writes them back as text, so that the user sees what was
// understood rather than what was typed. Setting the text by code does not emit editingFinished,
// so the handler is not entered again.
void TDialogGL::PositionsEntered() {
  if (!state_ || !state_->Dane || busy_) return;
  state_->Dane->PolozeniaOslab = ParsePositions(EPolozOslab->text().toStdString());
  EPolozOslab->setText(Q(PositionsText(state_->Dane->PolozeniaOslab)));
  Recompute();
}

// Passes the typed text to GridCellEdited together with grid_ and the stored weakenings, then
// redraws the table from grid_, which may show the cell differently from what was typed. A cell
// without an item counts as empty text. The item pointer must not be used after FillGrid, which
// replaces it.
void TDialogGL::GridOslabSetEditText(int row, int column) {
  if (!state_ || !state_->Dane || busy_) return;
  QTableWidgetItem* item = GridOslab->item(row, column);
  GridCellEdited(grid_, state_->Dane->Oslabienia, row, column, item ? item->text().toStdString() : std::string());
  FillGrid();
  FollowUp(kFollowSection, -1);
}

// Delete removes the current row from the data and starts the section follow-up. For other keys
// the current cell's text is merely normalised in grid_ and shown again: the stored weakenings are
// not touched and nothing is recomputed here.
void TDialogGL::GridOslabKeyDown(int key) {
  if (!state_ || !state_->Dane) return;
  const int row = GridOslab->currentRow();
  const int column = GridOslab->currentColumn();
  if (key == Qt::Key_Delete) {
    // When the row cannot be deleted, the table and the results still agree with the data, so both
    // the redraw and the follow-up are skipped.
    if (!GridRowDeleted(grid_, state_->Dane->Oslabienia, row)) return;
    FillGrid();
    FollowUp(kFollowSection, -1);
    return;
  }
  // Columns 1 to 4 of data rows are the editable cells. The test also stops the case of no current
  // cell, where Qt reports column -1, before it can index grid_.
  if (!grid_.IsDataRow(row) || column < 1 || column > 4) return;
  std::string& cell = grid_.Rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  QTableWidgetItem* item = GridOslab->item(row, column);
  cell = GridCellText(item ? item->text().toStdString() : cell);
  FillGrid();
}

// Builds the same group of controls for both ends in one loop, picking the member and the data
// field by the flag a. The handlers capture a by value, so they keep their end after the loop has
// finished.
void TDialogGL::BuildNotchPage() {
  constexpr double kBig = 1e300;
  // Notches at the supports.
  QWidget* podc = Pages[kTabPodciecia];
  for (const bool a : {true, false}) {
    QGroupBox* g = Group(podc, a ? "GroupBoxPodciecieA" : "GroupBoxPodciecieB", a ? "Węzeł A" : "Węzeł B");
    // A reference to the member pointer, so that the assignment below fills CBPodciecieA or
    // CBPodciecieB itself and not a local copy.
    QCheckBox*& box = a ? CBPodciecieA : CBPodciecieB;
    // EnableNotch ignores the bool it could have been given and reads the stored flag. The flag
    // therefore has to be written to the data before this last callback runs.
    box = AddCheck(g, a ? "CBPodciecieA" : "CBPodciecieB", "Podcięcie", DaneFlag(a ? &TDanePola::PodciecieA : &TDanePola::PodciecieB),
                   kFollowSection, -1, [this, a](bool) { EnableNotch(a); });
    dm::TDesignFloatEdit*& he = a ? EheA : EheB;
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
    // The index is stored as the edge, 0 for "górna" and 1 for "dolna", so the order of the
    // captions is part of the data's meaning.
    const auto edges = AddRadios(rg, {}, {"górna", "dolna"}, [this, a](int index) {
      (a ? state_->Dane->KrawedzA : state_->Dane->KrawedzB) = static_cast<std::uint8_t>(index);
      FollowUp(kFollowSection, -1);
    });
    (a ? RGpodciecieAItems : RGpodciecieBItems) = edges;
  }
}

// Makes the notch controls of one end follow its stored flag. The check box is left out, otherwise
// a notch switched off could not be switched on again. Values in disabled boxes are kept, and
// disabling the group box disables the edge radios inside it.
void TDialogGL::EnableNotch(bool endA) {
  if (!state_ || !state_->Dane) return;
  const bool on = (endA ? state_->Dane->PodciecieA : state_->Dane->PodciecieB) != 0;
  const std::array<QWidget*, 4> controls = endA ? std::array<QWidget*, 4>{EheA, EpodXA, EiA, RGpodciecieA}
                                                : std::array<QWidget*, 4>{EheB, EpodXB, EiB, RGpodciecieB};
  for (QWidget* w : controls) w->setEnabled(on);
}

// Builds the boxes for the buckling lengths in two directions and for lateral buckling. The method
// radios govern Emi and Elwo alone; the primed pair stays editable under both methods.
void TDialogGL::BuildBucklingPage() {
  constexpr double kBig = 1e300;
  // Buckling lengths.
  QWidget* dl = Pages[kTabDlugosciW];
  RGSposobNaDlug = new QGroupBox(QString::fromUtf8("Długość wyboczeniowa"), dl);
  RGSposobNaDlug->setObjectName("RGSposobNaDlug");
  RGSposobNaDlug->setLayout(new QFormLayout);
  Rows(dl)->addRow(RGSposobNaDlug);
  // SetBucklingMethod takes the data, the chosen index, the bar's length and the mechanical
  // buckling factor, and returns what the two boxes must show and whether they may be edited. The
  // boxes are created below, which is fine because they are reached through the form at the time
  // of the click.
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
  // This box is bound to Lw, unlike the lc rows above, whose captions give the length as the
  // product of μ and lo. The similar names Lw and LabelLw must not be mixed up when changing
  // either.
  ELom = AddEdit(dl, "ELom", "ld [m]:", 0.1, kBig, DaneField(&TDanePola::Lw), 1, 0);
  ComboZwichrz = new QComboBox(dl);
  ComboZwichrz->setObjectName("ComboZwichrz");
  ComboZwichrz->addItems({QString::fromUtf8("Przypadek 1"), QString::fromUtf8("Przypadek 2"),
                          QString::fromUtf8("Przypadek 3"), QString::fromUtf8("Przypadek 4"),
                          QString::fromUtf8("Przypadek 5"), QString::fromUtf8("Zabezpieczony przed zwichrzeniem")});
  Rows(dl)->addRow(QString::fromUtf8("Zwichrzenie:"), ComboZwichrz);
  // Connected after the items are added, because adding the first item to an empty combo box
  // changes its index and would call the handler during construction.
  connect(ComboZwichrz, &QComboBox::currentIndexChanged, this, [this](int index) {
    // The tool tip is set before the guard, so it also follows an index set by code while the form
    // is busy.
    ComboZwichrz->setToolTip(ComboZwichrz->itemText(index));
    if (!state_ || !state_->Dane || busy_) return;
    RunGuarded("ComboZwichrz", [this, index] {
      // The position in the list is what gets stored: 0 to 4 for the numbered cases and 5 for the
      // member secured against lateral buckling. Inserting an item in the middle would change the
      // meaning of stored data.
      state_->Dane->ZwichrzPrzypadek = index;
      Recompute();
    });
  });
  RadioZwichrz = new QGroupBox(QString::fromUtf8("Obciążenie przyłożone"), dl);
  RadioZwichrz->setObjectName("RadioZwichrz");
  RadioZwichrz->setLayout(new QFormLayout);
  Rows(dl)->addRow(RadioZwichrz);
  // Stored as 0 for the top, 1 for the middle and 2 for the bottom, following the order of the
  // captions.
  RadioZwichrzItems = AddRadios(RadioZwichrz, {}, {"góra", "środek", "dół"}, [this](int index) {
    state_->Dane->ZwichrzMiejsce = static_cast<std::uint8_t>(index);
    Recompute();
  });
}

void TDialogGL::BuildClassPage() {
  // The classes of the ultimate limit state.
  QWidget* sgn = Pages[kTabSGN];
  // Both duration groups share this list, so an index means the same class in either of them.
  const std::vector<const char*> durations = {"Stałe", "Długotrwałe", "Średniotrwałe", "Krótkotrwałe", "Chwilowe"};
  GBKlasaTrwania = Group(sgn, "GBKlasaTrwania", "Klasa trwania obciążenia");
  KlasaTrwaniaItems = AddRadios(GBKlasaTrwania, {"RBStale", "RBDlugotrwale", "RBSredniotrwale", "RBKrotkotrwale", "RBChwilowe"},
                                durations, [this](int index) {
                                  // The button's own state is checked before storing, so an index
                                  // whose button is not checked cannot overwrite the class. The
                                  // recompute runs in either case.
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
  // Service classes count from 1 while indexes count from 0, hence the added one: clicking the
  // third button gives index 2 and stores class 3. The duration classes above are stored without
  // this shift.
  KlasaUzytkowaniaItems = AddRadios(GBKlasaUzytkowania, {"RB1", "RB2", "RB3"}, {"1", "2", "3"}, [this](int index) {
    if (KlasaUzytkowaniaItems[static_cast<std::size_t>(index)]->isChecked())
      state_->Dane->KlasaUzytkowania = static_cast<std::uint8_t>(index + 1);
    Recompute();
  });
}

// The connectors of the packs have their own fields, with P at the end of the name, separate from
// those on the section page. A change to one page's fastener handling does not reach the other's
// data.
void TDialogGL::BuildSpacedPage() {
  constexpr double kBig = 1e300;
  // Packs and gussets of a spaced member.
  QWidget* przew = Pages[kTabPrzewiazki];
  QGroupBox* packs = Group(przew, "GroupBoxLacznikiP", "Łączniki przewiązek");
  // As on the section page, the addresses of the pointers are passed because the length edit and
  // its labels do not exist yet.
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
  // The counts start at 1, so a layout with no fasteners in a direction cannot be entered here.
  Em_laczP = AddIntEdit(packs, "Em_laczP", "m:", 1, DaneInt(&TDanePola::M_laczP), 0);
  En_laczP = AddIntEdit(packs, "En_laczP", "n:", 1, DaneInt(&TDanePola::N_laczP), 0);
  El2 = AddEdit(przew, "El2", "Szerokość przewiązek [mm]:", 5, kBig, DaneField(&TDanePola::Bprzew), 1, 0);
  // Stays empty until DrawSpacerLayout puts a drawing on it, which ShowResults asks for when the
  // page is part of the arrangement.
  RysPrzew = new dm::TRysunekControl(przew);
  RysPrzew->setObjectName("RysPrzew");
  RysPrzew->setMinimumHeight(160);
  Rows(przew)->addRow(RysPrzew);
}

// The choices made here reach the results in two ways: through the recompute after a change, and
// through ShowResults, which passes the limit's index on to the results view.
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
      // The list position is stored, not the divisor: "L/300" is stored as 4 and the free choice
      // "Dowolne" as 0. New limits in the middle of the list would shift the meaning of the stored
      // values.
      state_->Dane->GranicaSGU = index;
      Recompute();
    });
  });
  ELsgu = AddEdit(sgu, "ELsgu", "l [m]:", 0, kBig, DaneField(&TDanePola::Lsgu), 1, 0);
  CheckBoxSGU = AddCheck(sgu, "CheckBoxSGU", "liczone od cięciwy pręta", DaneFlag(&TDanePola::SGUOdCieciwy), 0, -1);
  CheckBoxRemont = AddCheck(sgu, "CheckBoxRemont", "Obiekt remontowany", DaneFlag(&TDanePola::Remont), 0, -1);
  RysUgiecia = new dm::TRysunekControl(sgu);
  RysUgiecia->setObjectName("RysUgiecia");
  RysUgiecia->setMinimumHeight(160);
  Rows(sgu)->addRow(RysUgiecia);
}

// Connects three edits to lengths in the data by means of a shared helper. The edits must already
// exist when this runs. The two end offsets are given each other's field so they can be checked as
// a pair, while the batten spacing has no partner and is stored without that check.
void TDialogGL::BuildOffsetEdits() {
  // Offsets and batten spacing live above the tree.
  const auto above = [this](dm::TDesignFloatEdit* edit, double TDanePola::*f, double TDanePola::*other = nullptr) {
    edit->SetMinValue(0);
    edit->SetMaxValue(1e300);
    auto entry = std::make_unique<RealEdit>();
    entry->Edit = edit;
    // The field's address is worked out at each call, so the entry follows a change of state_ or
    // its data instead of keeping a stale pointer.
    entry->Field = [this, f]() -> double* { return state_ && state_->Dane ? &(state_->Dane->*f) : nullptr; };
    // The box shows a thousand times the stored value: 250 in the box is stored as 0.25.
    entry->Scale = 0.001;
    // The raw pointer stays valid when realEdits_ grows, because the vector moves the owning
    // pointers and not the entries. The entry must live as long as the connection made below.
    RealEdit* e = entry.get();
    realEdits_.push_back(std::move(entry));
    connect(edit, &fk::NumericEdit::Exited, this, [this, e, other] {
      RunGuarded(e->Edit->objectName().toUtf8().constData(), [this, e, other] {
        if (!state_ || !state_->Dane || busy_) return;
        double* stored = e->Field();
        const double v = e->Edit->Value() * e->Scale;
        // Leaving the box without changing its value ends here, which saves a needless recompute.
        if (!stored || !ValueChanged(*stored, v)) return;
        if (other) {
          // The new offset is checked against the opposite offset and the bar's length before it
          // is stored, so a refused pair never reaches the data.
          const std::string refusal = EndOffsetRefusal(v, state_->Dane->*other, state_->Bar().L);
          if (!refusal.empty()) {
            fk::AppMessageBox(refusal, fk::kMbOk | fk::kMbIconWarning);
            // Puts the old value back in the box by undoing the scale, so a stored 0.25 is shown
            // as 250 again.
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

}  // namespace timbdes

/*
 * Runs the dialog that picks a section's kind, production, size and material, working on its own
 * copy of the profile. Each user action changes that copy and then refills the catalogue list or
 * the dimension fields from it; catalogue and material choices are stored at once, while typed
 * dimensions and the sign of the area are stored on OK. The host calls SetProfil before showing
 * the form and TakeProfil afterwards. Many handlers return early while there is no profile.
 * Programmatic changes to the lists are made with signals blocked, so they do not come back as
 * user choices.
 */
#include "designmodule/kernel/ui/profile_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "designmodule/kernel/profile_catalog.h"
#include "designmodule/kernel/section_form_rules.h"
#include "designmodule/kernel/ui/kernel_pictures.h"
#include "designmodule/kernel/ui/radio_group.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/sections/material.h"
#include "platform/core/binary_stream.h"
#include "platform/qt/qt_text.h"

namespace designmodule {

namespace {

using framecalc::kernel::TFloatEdit;

// The letter serves as the button's tag, as the end of its icon name and as the argument of its
// click handler.
struct KindButtonText {
  char letter;
  const char* caption;
  const char* hint;
};
// In the order of kPickerKinds.
constexpr KindButtonText kKindButtons[] = {
    {'I', "Dwuteownik", "Dwuteownik"}, {'U', "Ceownik", "Ceownik"},
    {'T', "Teownik", "Teownik"},       {'L', "Kątownik", "Kątownik"},
    {'S', "Dwut. Spaw.", "Duteownik spawany"}, {'Z', "Zetownik", "Zetownik"},
    {'R', "Rura", "Rura"},             {'H', "Rura Kwadr.", "Rura kwadratowa lub prostokątna"},
    {'K', "Kapeluszowy", "Kapeluszowy"}, {'B', "Prostokąt", "Prostokąt"},
    {'D', "Trójkąt", "Trójkąt"}};

// A position in this list is used as a material's FRodzaj number, with 0 standing for all kinds,
// so the order must not change.
const QStringList kMaterKinds = {"Wszystkie", "Stal",       "Beton",       "Stal zbr.",
                                 "Drewno",    "Beton84",    "Stal zbr.84", "Drewno 81"};

QString Q(const std::string& s) { return platform::ToQString(s); }

// An edit's number; text that is no number counts as 0.
double ValueOf(TFloatEdit* e) {
  try {
    return e->Liczba();
  } catch (const framecalc::kernel::NumberConversionError&) {
    return 0;
  }
}

}  // namespace

TFormProfil::TFormProfil(QWidget* owner) : TFormKVF(owner) {
  setObjectName(QStringLiteral("FormProfil"));
  setWindowTitle(QStringLiteral("Profil"));
  FolderProfili = framecalc::kernel::Parametry2D().FolderProfili;
  // The controls must exist before the loop below, because findChildren returns just the widgets
  // already created.
  BuildControls();
  // The form sees the keys before its controls.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

TFormProfil::~TFormProfil() = default;

void TFormProfil::BuildControls() {
  auto* root = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  root->addLayout(top);
  BuildKindButtons(*top);
  auto* middle = new QVBoxLayout;
  top->addLayout(middle, 1);
  RadioRodzaj = new TRadioGroup(QStringLiteral("Rodzaj"),
                                {QStringLiteral("&Walcowane i Spawane"), QStringLiteral("&Gięte"),
                                 QStringLiteral("&Definiowane")},
                                this, 3);
  // The first entry is chosen before the connection is made, so RadioRodzajClick cannot run while
  // the form is half built.
  RadioRodzaj->SetItemIndex(0);
  connect(RadioRodzaj, &TRadioGroup::Click, this, &TFormProfil::RadioRodzajClick);
  middle->addWidget(RadioRodzaj);

  // Both page builders add their page to this stack, so it has to be created before they are
  // called.
  PageControl = new QStackedWidget(this);
  BuildCataloguePage();
  BuildDimensionPage();
  middle->addWidget(PageControl, 1);
  BuildMaterialColumn(*top);
  BuildButtons(*root);
}

void TFormProfil::BuildKindButtons(QHBoxLayout& top) {
  // Kinds.
  GroupBox = new QGroupBox(this);
  auto* kinds = new QGridLayout(GroupBox);
  kinds->setSpacing(2);
  // A button group is exclusive by default, so checking one kind unchecks the one before it.
  kindGroup_ = new QButtonGroup(this);
  for (int i = 0; i < 11; ++i) {
    const KindButtonText& k = kKindButtons[i];
    auto* b = new QToolButton(GroupBox);
    b->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
    b->setText(Q(k.caption));
    b->setToolTip(Q(k.hint));
    b->setIcon(KernelPictureIcon(std::string("kind_") + k.letter, QSize(32, 32)));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setCheckable(true);
    // KindButton finds a button by this property.
    b->setProperty("Tag", QChar(k.letter));
    b->setMinimumWidth(96);
    kindGroup_->addButton(b, i);
    // Two columns: button 5 goes to row 2, column 1.
    kinds->addWidget(b, i / 2, i % 2);
    SpeedButtons[static_cast<std::size_t>(i)] = b;
    // The clicked signal comes from the user and not from setChecked, so highlighting a button in
    // code does not replace the profile.
    connect(b, &QToolButton::clicked, this, [this, letter = k.letter] { GroupBoxClick(letter); });
  }
  SpeedButtons[0]->setChecked(true);
  top.addWidget(GroupBox);
}

void TFormProfil::BuildCataloguePage() {
  // Catalogue page.
  TabWalcowane = new QWidget;
  auto* l = new QVBoxLayout(TabWalcowane);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(new QLabel(QStringLiteral("Katalog:"), TabWalcowane));
  Lista = new QListWidget(TabWalcowane);
  Lista->setObjectName(QStringLiteral("Lista"));
  l->addWidget(Lista, 1);
  auto* checks = new QHBoxLayout;
  CBAzurowy = new QCheckBox(QStringLiteral("Ażurowy"), TabWalcowane);
  CBPodwyzszony = new QCheckBox(QStringLiteral("Podwyższony"), TabWalcowane);
  checks->addWidget(CBAzurowy);
  checks->addWidget(CBPodwyzszony);
  checks->addStretch();
  l->addLayout(checks);
  // Unlike clicked, this signal also fires when code changes the row, which is why the list is
  // filled with its signals blocked.
  connect(Lista, &QListWidget::currentRowChanged, this, [this] { ListaClick(); });
  connect(CBAzurowy, &QCheckBox::clicked, this, [this] { CBAzurowyClick(true); });
  connect(CBPodwyzszony, &QCheckBox::clicked, this, [this] { CBPodwyzszonyClick(true); });
  PageControl->addWidget(TabWalcowane);
}

void TFormProfil::BuildDimensionPage() {
  // Dimension page.
  TabDefiniowane = new QWidget;
  auto* l = new QHBoxLayout(TabDefiniowane);
  l->setContentsMargins(0, 0, 0, 0);
  Image = new QLabel(TabDefiniowane);
  Image->setFixedSize(200, 200);
  Image->setFrameShape(QFrame::StyledPanel);
  Image->setAlignment(Qt::AlignCenter);
  l->addWidget(Image);
  auto* right = new QVBoxLayout;
  auto* grid = new QGridLayout;
  // The order on the page: H, g, S, t, vx, vy, S', t'.
  const TDimEdit order[] = {kEH, kEg, kES, kEt, kEvx, kEvy, kES_, kEt_};
  // Runs parallel to the order array and is indexed by row, not by TDimEdit; reorder both
  // together.
  const char* names[] = {"EH", "Eg", "ES", "Et", "Evx", "Evy", "ES_", "Et_"};
  int row = 0;
  for (TDimEdit e : order) {
    auto* label = new QLabel(Q(kDimEditLabels[e]), TabDefiniowane);
    auto* edit = new TFloatEdit(TabDefiniowane);
    edit->setObjectName(QString::fromLatin1(names[row]));
    edit->SetMaxValue(1e30);
    edit->SetLPrecision(10);
    edit->SetLDigits(1);
    edit->setFixedWidth(80);
    // Four fields to a column pair: the sixth, Evy at row 5, has its label at grid row 1, column 2
    // and its edit in column 3.
    grid->addWidget(label, row % 4, (row / 4) * 2);
    grid->addWidget(edit, row % 4, (row / 4) * 2 + 1);
    Edits[e] = edit;
    EditLabels[e] = label;
    // Leaving vx or vy does not start a new search for a matching corrugated web.
    if (e != kEvx && e != kEvy) connect(edit, &TFloatEdit::Exited, this, &TFormProfil::ESinExit);
    ++row;
  }
  right->addLayout(grid);
  CheckBoxMM = new QCheckBox(QStringLiteral("Milimetry"), TabDefiniowane);
  connect(CheckBoxMM, &QCheckBox::clicked, this, &TFormProfil::CheckBoxMMClick);
  right->addWidget(CheckBoxMM);
  SinBox = new QGroupBox(QStringLiteral("Środnik falisty"), TabDefiniowane);
  auto* sin = new QHBoxLayout(SinBox);
  sin->addWidget(new QLabel(QStringLiteral("WT"), SinBox));
  CBSinABC = new QComboBox(SinBox);
  CBSinH = new QComboBox(SinBox);
  CBSin = new QComboBox(SinBox);
  // The blank first entry stands for no choice, so real entries start at index 1; the change
  // handlers and MatchCorrugatedWeb count on this.
  CBSinABC->addItem(QString());
  for (const auto& s : CorrugatedClasses()) CBSinABC->addItem(Q(s));
  CBSinH->addItem(QString());
  for (const auto& s : CorrugatedHeights()) CBSinH->addItem(Q(s));
  CBSin->addItem(QString());
  for (const auto& s : CorrugatedFlanges()) CBSin->addItem(Q(s));
  sin->addWidget(CBSinABC);
  sin->addWidget(CBSinH);
  sin->addWidget(new QLabel(QStringLiteral("-"), SinBox));
  sin->addWidget(CBSin);
  // The activated signal comes from a user's choice alone, so setCurrentIndex in
  // MatchCorrugatedWeb does not call these handlers back.
  connect(CBSinABC, &QComboBox::activated, this, &TFormProfil::CBSinABCChange);
  connect(CBSinH, &QComboBox::activated, this, &TFormProfil::CBSinHChange);
  connect(CBSin, &QComboBox::activated, this, &TFormProfil::CBSinChange);
  right->addWidget(SinBox);
  right->addStretch();
  l->addLayout(right, 1);
  PageControl->addWidget(TabDefiniowane);
}

void TFormProfil::BuildMaterialColumn(QHBoxLayout& top) {
  auto* right = new QVBoxLayout;
  top.addLayout(right);
  RadioMater = new TRadioGroup(QStringLiteral("Materiał"), kMaterKinds, this, 2);
  RadioMater->SetItemIndex(1);
  connect(RadioMater, &TRadioGroup::Click, this, [this] { RadioMaterClick(); });
  right->addWidget(RadioMater);
  ListaMater = new QListWidget(this);
  ListaMater->setObjectName(QStringLiteral("ListaMater"));
  ListaMater->setMinimumWidth(180);
  connect(ListaMater, &QListWidget::currentRowChanged, this, [this] { ListaMaterClick(); });
  right->addWidget(ListaMater, 1);
  // No handler is connected: OKClick reads the box and turns it into the sign of the area.
  CheckOtwor = new QCheckBox(QStringLiteral("Otwór"), this);
  right->addWidget(CheckOtwor);
}

void TFormProfil::BuildButtons(QVBoxLayout& root) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OK = new QPushButton(QStringLiteral("OK"), this);
  OK->setDefault(true);
  Anuluj = new QPushButton(QStringLiteral("Anuluj"), this);
  Pomoc = new QPushButton(QStringLiteral("&Pomoc"), this);
  buttons->addWidget(OK);
  buttons->addWidget(Anuluj);
  buttons->addWidget(Pomoc);
  root.addLayout(buttons);
  connect(OK, &QPushButton::clicked, this, [this] {
    // The dialog stays open when the dimensions entered are not accepted.
    if (OKClick()) accept();
  });
  connect(Anuluj, &QPushButton::clicked, this, &QDialog::reject);
  connect(Pomoc, &QPushButton::clicked, this, &TFormProfil::ShowHelp);
}

QToolButton* TFormProfil::KindButton(char letter) const {
  for (QToolButton* b : SpeedButtons) {
    if (b->property("Tag").toChar() == QChar(letter)) return b;
  }
  return nullptr;
}

void TFormProfil::SetProfil(const TProfil& profile) {
  // The caller's profile is not edited. The controls are filled from the clone in FormShow, so set
  // it before the form is shown.
  profil_ = profile.Clone();
}

// Hands over ownership and leaves the form without a profile.
std::unique_ptr<TProfil> TFormProfil::TakeProfil() { return std::move(profil_); }

int TFormProfil::HelpContext() const {
  return PageControl->currentWidget() == TabDefiniowane ? kHelpDefiniowane : kHelpWalcowane;
}

void TFormProfil::ShowHelp() {
  framecalc::kernel::AppMessageBox("Temat pomocy nr " + std::to_string(HelpContext()) + ".",
                                   framecalc::kernel::kMbOk | framecalc::kernel::kMbIconInformation);
}

void TFormProfil::ShowPage(int index) {
  // The index is a production value, not a page number: two of the three productions share the
  // catalogue page.
  PageControl->setCurrentWidget(index == kProductionUserDefined ? TabDefiniowane : TabWalcowane);
}

// --- showing ---

void TFormProfil::showEvent(QShowEvent* event) {
  TFormKVF::showEvent(event);
  // Spontaneous show events come from the window system, for instance on restoring a minimised
  // window; loading again then would overwrite what the user has entered.
  if (!event->spontaneous()) FormShow();
}

void TFormProfil::FormShow() {
  if (!profil_) return;
  TProfil& p = *profil_;
  RadioRodzaj->SetItemIndex(p.Production);
  // Has to come before FillCatalogueList, which picks its file by these two boxes.
  ShowCastellatedChecks();
  {
    const QSignalBlocker block(CheckBoxMM);
    CheckBoxMM->setChecked(p.Millimetres);
  }
  EnableKindButtons();
  ShowPage(p.Production);
  if (p.Production == kProductionUserDefined) ShowUserDimensions();
  else FillCatalogueList();
  // EnableKindButtons may have checked a replacement button; this puts the mark back on the
  // profile's own kind.
  if (QToolButton* b = KindButton(p.Kind)) b->setChecked(true);
  // A negative area marks a hole; OKClick writes the sign back.
  CheckOtwor->setChecked(profil_->Area < 0);
  const std::uint8_t kind = profil_->Material ? profil_->Material->FRodzaj : 0;
  // A profile without a material, or with a kind beyond the radio group, falls back to entry 0,
  // all kinds.
  RadioMater->SetItemIndex(kind < RadioMater->Count() ? kind : 0);
  ListMaterials();
}

void TFormProfil::ShowCastellatedChecks() {
  const bool rolledI = profil_->Production == kProductionRolled && profil_->Kind == 'I';
  CBAzurowy->setVisible(rolledI);
  CBPodwyzszony->setVisible(rolledI);
  if (!rolledI) return;
  CBAzurowy->setChecked(profil_->Castellation > 0);
  CBPodwyzszony->setEnabled(CBAzurowy->isChecked());
  CBPodwyzszony->setChecked(profil_->Raise > 0);
  // Since setChecked sends no clicked signal, the dependent boxes are brought into line by this
  // call; false leaves the list alone, as the callers fill it later.
  CBAzurowyClick(false);
}

void TFormProfil::EnableKindButtons() {
  const std::uint8_t production = profil_ ? profil_->Production : kProductionRolled;
  for (std::size_t i = 0; i < SpeedButtons.size(); ++i)
    SpeedButtons[i]->setEnabled(KindEnabled(kPickerKinds[i], production));
  const char letter = profil_ ? profil_->Kind : 'I';
  // A zero result leaves the checked button as it is. Just the button changes here;
  // RadioRodzajClick replaces the profile itself.
  const char replacement = ReplacementKind(production, letter);
  if (replacement) {
    if (QToolButton* b = KindButton(replacement)) b->setChecked(true);
  }
}

void TFormProfil::SetEditValue(TDimEdit e, double v) { Edits[e]->SetLiczba(v); }

TDimValues TFormProfil::EditValues() const {
  TDimValues v{};
  for (int e = 0; e < kDimEditCount; ++e) v[static_cast<std::size_t>(e)] = ValueOf(Edits[static_cast<std::size_t>(e)]);
  return v;
}

void TFormProfil::ShowUserDimensions() {
  if (!profil_ || profil_->Production != kProductionUserDefined) return;
  TProfil& p = *profil_;
  const TDimValues shown = ShownDimensions(p);
  for (int i = 0; i < kDimEditCount; ++i) {
    const auto e = static_cast<TDimEdit>(i);
    Edits[e]->SetLDigits(p.Millimetres ? 1 : 2);
    // Hidden fields are written too, because EditValues reads every field, visible or not.
    SetEditValue(e, shown[e]);
    const bool visible = DimEditVisible(e, p.Kind);
    Edits[e]->setVisible(visible);
    EditLabels[e]->setVisible(visible);
  }
  SinBox->setVisible(CorrugatedWebVisible(p.Kind, p.Production));
  // Follows the loop because the match is made against the numbers now in the fields.
  MatchCorrugatedWeb();
  ShowKindPicture();
}

std::filesystem::path TFormProfil::CatalogueFile() const {
  const bool rolledI = profil_->Production == kProductionRolled && profil_->Kind == 'I';
  return CatalogFileName(FolderProfili, profil_->Kind, profil_->Production, rolledI && CBAzurowy->isChecked(),
                         rolledI && CBPodwyzszony->isChecked());
}

void TFormProfil::FillCatalogueList() {
  if (!profil_ || profil_->Production == kProductionUserDefined) return;
  const bool rolledI = profil_->Production == kProductionRolled && profil_->Kind == 'I';
  CBAzurowy->setVisible(rolledI);
  CBPodwyzszony->setVisible(rolledI);
  if (rolledI) CBPodwyzszony->setEnabled(CBAzurowy->isChecked());
  const std::filesystem::path file = CatalogueFile();
  // Read before the clear, which resets the current row; CatalogueSelection takes it along with
  // the profile's name.
  const int oldIndex = Lista->currentRow();
  std::vector<TCatalogRecord> records;
  {
    const QSignalBlocker block(Lista);
    // Clearing before the read means a file that cannot be read leaves an empty list, not the
    // entries of the previous kind.
    Lista->clear();
  }
  try {
    records = ReadCatalogFile(file);
  } catch (const platform::StreamError&) {
    // The profile keeps its values; the user hears which file is missing.
    framecalc::kernel::AppMessageBox(kMissingCatalogue + file.string(),
                                     framecalc::kernel::kMbOk | framecalc::kernel::kMbIconError);
    return;
  }
  std::vector<std::string> names;
  // Names and records share their index, which lets the selected row pick the record below.
  for (const TCatalogRecord& r : records) names.push_back(CatalogRecordName(r));
  const int selected = CatalogueSelection(names, profil_->Name, oldIndex);
  {
    const QSignalBlocker block(Lista);
    for (const std::string& n : names) Lista->addItem(Q(n));
    if (selected >= 0) Lista->setCurrentRow(selected);
  }
  // With the signals blocked ListaClick did not run, so the selected record is stored in the
  // profile here.
  if (selected >= 0) profil_->SetFromCatalog(records[static_cast<std::size_t>(selected)]);
  if (isVisible()) Lista->setFocus();
}

void TFormProfil::ListaClick() {
  if (!profil_ || Lista->currentRow() < 0) return;
  const std::filesystem::path file = CatalogueFile();
  try {
    const std::vector<TCatalogRecord> records = ReadCatalogFile(file);
    const auto index = static_cast<std::size_t>(Lista->currentRow());
    // The file is read anew for each selection, so the row is checked against the present number
    // of records.
    if (index < records.size()) profil_->SetFromCatalog(records[index]);
  } catch (const platform::StreamError&) {
    framecalc::kernel::AppMessageBox(kMissingCatalogue + file.string(),
                                     framecalc::kernel::kMbOk | framecalc::kernel::kMbIconError);
  }
}

// Fills the list for one material kind and returns the material selected. When there is none, a
// line that cannot be selected says so, OK is disabled and the result is null. A negative kind
// index, meaning no radio entry chosen, counts as 0. The pointer returned leads to the material
// itself, not into the local vector of lines.
TMaterial* FillMaterialList(QListWidget* list, QPushButton* ok, int kindIndex, const TMaterial* current) {
  const std::vector<TMaterialLine> lines = MaterialLines(std::max(0, kindIndex));
  const int selected = MaterialLineToSelect(lines, current);
  {
    const QSignalBlocker block(list);
    list->clear();
    for (const TMaterialLine& l : lines) list->addItem(Q(l.Text));
    if (lines.empty()) {
      auto* item = new QListWidgetItem(Q(kNoMaterialOfKind), list);
      item->setFlags(Qt::NoItemFlags);
    } else {
      list->setCurrentRow(selected);
    }
  }
  ok->setEnabled(!lines.empty());
  return lines.empty() ? nullptr : lines[static_cast<std::size_t>(selected)].Material;
}

void TFormProfil::ListMaterials() {
  TMaterial* chosen = FillMaterialList(ListaMater, OK, RadioMater->ItemIndex(), profil_ ? profil_->Material : nullptr);
  // When the kind has no materials the profile keeps its former one, and OK stays disabled until
  // another kind is chosen.
  if (chosen != nullptr && profil_) profil_->Material = chosen;
}

void TFormProfil::ShowKindPicture() {
  if (!profil_) return;
  const std::string bytes = KernelPictureBytes(std::string(1, profil_->Kind) + "_wmf");
  if (bytes.empty()) {
    Image->clear();
    return;
  }
  const auto& colours = framecalc::sections::MaterialColors();
  // A missing material, or a kind beyond the colour table, uses the colour at index 0.
  const std::uint8_t kind = profil_->Material && profil_->Material->FRodzaj < colours.size()
                                ? profil_->Material->FRodzaj
                                : 0;
  // The mask keeps the low 24 bits of the colour: 0xFF112233 becomes 0x00112233.
  const std::string recoloured = RecolourFirstBrush(bytes, kSketchFill, colours[kind] & 0x00FFFFFFu);
  // The picture is 196 by 196 pixels, which leaves 2 pixels on each side of the 200 by 200 label
  // for its frame.
  Image->setPixmap(QPixmap::fromImage(PlayPicture(recoloured, Image->size() - QSize(4, 4))));
}

void TFormProfil::MatchCorrugatedWeb() {
  const QSignalBlocker b1(CBSinABC), b2(CBSinH), b3(CBSin);
  // All three boxes go back to blank first, so fields that match no corrugated web leave them
  // empty.
  CBSinABC->setCurrentIndex(0);
  CBSinH->setCurrentIndex(0);
  CBSin->setCurrentIndex(0);
  if (!profil_) return;
  // The qualified name is needed: inside this method the bare one would find the member and not
  // the free function.
  const TCorrugatedMatch m = designmodule::MatchCorrugatedWeb(profil_->Kind, profil_->Production, EditValues());
  if (m.Height > 0) {
    CBSinH->setCurrentIndex(m.Height);
    CBSin->setCurrentIndex(m.Flange);
    CBSinABC->setCurrentIndex(m.Class);
  }
}

// --- the user's actions ---

void TFormProfil::ReplaceProfile(char letter) {
  // Read before the old profile goes, since the new one takes over its production and nothing
  // else. A letter without a class leaves the present profile in place.
  const std::uint8_t production = profil_ ? profil_->Production : kProductionRolled;
  auto p = ProfilClassOf(letter);
  if (!p) return;
  p->Production = production;
  profil_ = std::move(p);
}

void TFormProfil::RadioRodzajClick(int index) {
  if (!profil_ || index < 0) return;
  // Stored before EnableKindButtons, which reads the production from the profile.
  profil_->Production = static_cast<std::uint8_t>(index);
  EnableKindButtons();
  if (const char replacement = ReplacementKind(profil_->Production, profil_->Kind)) ReplaceProfile(replacement);
  profil_->Production = static_cast<std::uint8_t>(index);
  ShowPage(index);
  // Sets the boxes that choose the catalogue file, so it precedes the fill. Of the two calls after
  // it just one has an effect, as each returns at once for the other's production.
  ShowCastellatedChecks();
  FillCatalogueList();
  ShowUserDimensions();
}

void TFormProfil::GroupBoxClick(char letter) {
  const int production = std::max(0, RadioRodzaj->ItemIndex());
  // Starts a fresh profile of the chosen class, dropping the values of the previous one. A letter
  // without a class leaves no profile, and the handlers that check for one then do nothing.
  profil_ = ProfilClassOf(letter);
  if (!profil_) return;
  profil_->Production = static_cast<std::uint8_t>(production);
  FillCatalogueList();
  ShowUserDimensions();
}

bool TFormProfil::FormKeyPress(const QString& text) {
  // Keys such as the arrows carry no text and end here.
  if (text.size() != 1 || !profil_) return false;
  // Letters typed into an edit are text, not kind choices.
  QWidget* focus = focusWidget();
  const bool editFocused = qobject_cast<QLineEdit*>(focus) || qobject_cast<QComboBox*>(focus);
  const auto letter = KindForKey(text[0].unicode(), editFocused, profil_->Production);
  if (!letter) return false;
  QToolButton* b = KindButton(*letter);
  // The keyboard cannot choose a kind that the current production has disabled.
  if (!b || !b->isEnabled()) return false;
  b->setChecked(true);
  // Called directly because setChecked does not send clicked.
  GroupBoxClick(*letter);
  return true;
}

void TFormProfil::CBAzurowyClick(bool byUser) {
  const bool on = CBAzurowy->isChecked();
  CBPodwyzszony->setEnabled(on);
  // Castellated and hole exclude each other: checking this box clears and locks the hole box.
  // Unchecking it clears and locks the raised box, which has a meaning for castellated sections
  // alone.
  if (on) CheckOtwor->setChecked(false);
  else CBPodwyzszony->setChecked(false);
  CheckOtwor->setEnabled(!on);
  if (byUser) FillCatalogueList();
}

void TFormProfil::CBPodwyzszonyClick(bool byUser) {
  if (byUser) FillCatalogueList();
}

void TFormProfil::RadioMaterClick() {
  ListMaterials();
  // Comes after the list, since the sketch takes its colour from the material just chosen.
  ShowKindPicture();
}

void TFormProfil::ListaMaterClick() {
  // Built from the same kind index as in FillMaterialList, so rows and lines agree. The notice
  // shown for an empty kind fails the size check below and stores nothing.
  const std::vector<TMaterialLine> lines = MaterialLines(std::max(0, RadioMater->ItemIndex()));
  const int row = ListaMater->currentRow();
  if (profil_ && row >= 0 && row < static_cast<int>(lines.size()))
    profil_->Material = lines[static_cast<std::size_t>(row)].Material;
  ShowKindPicture();
}

void TFormProfil::CheckBoxMMClick() {
  if (!profil_) return;
  profil_->Millimetres = CheckBoxMM->isChecked();
  // The fields are written again from the profile, now in the other unit.
  ShowUserDimensions();
}

void TFormProfil::CBSinABCChange(int index) {
  if (!CheckBoxMM->isChecked()) {
    // The sizes in the boxes are millimetres, so the unit is switched first; doing it after
    // writing a value would overwrite that value. The handler is called by hand because setChecked
    // does not send clicked.
    CheckBoxMM->setChecked(true);
    CheckBoxMMClick();
  }
  // Entries go up by half a millimetre: index 1 gives 2.0, index 2 gives 2.5 and index 3 gives
  // 3.0.
  if (index > 0) SetEditValue(kEg, (index + 3) / 2.0);
  // The blank entry writes nothing, so this puts the boxes back to what the fields still describe.
  MatchCorrugatedWeb();
}

void TFormProfil::CBSinHChange(int index) {
  if (!CheckBoxMM->isChecked()) {
    CheckBoxMM->setChecked(true);
    CheckBoxMMClick();
  }
  if (index > 0) {
    const double h = framecalc::kernel::ParseFloatText(platform::ToUtf8(CBSinH->itemText(index)));
    // The box holds the web height while the field holds the total: a web of 500 with flanges of
    // 10 and 10 gives 520.
    SetEditValue(kEH, h + ValueOf(Edits[kEt]) + ValueOf(Edits[kEt_]));
  }
  MatchCorrugatedWeb();
}

void TFormProfil::CBSinChange(int index) {
  if (!CheckBoxMM->isChecked()) {
    CheckBoxMM->setChecked(true);
    CheckBoxMMClick();
  }
  double b = 0, t = 0;
  // The blank entry, or a text that does not parse as a flange size, leaves the fields unchanged.
  if (index > 0 && CorrugatedFlangeSize(platform::ToUtf8(CBSin->itemText(index)), b, t)) {
    SetEditValue(kES, b);
    SetEditValue(kES_, b);
    // The web height stays.
    SetEditValue(kEH, ValueOf(Edits[kEH]) - ValueOf(Edits[kEt]) - ValueOf(Edits[kEt_]) + 2 * t);
    // The thicknesses are written after the total height, whose sum needs the old ones: 520 with
    // flanges of 10 and 10, changed to 12, gives 520 - 20 + 24 = 524, and the web is still 500.
    SetEditValue(kEt, t);
    SetEditValue(kEt_, t);
  }
  MatchCorrugatedWeb();
}

void TFormProfil::ESinExit() {
  // The match matters just where ShowUserDimensions has left the box visible for the kind.
  if (SinBox->isVisibleTo(this)) MatchCorrugatedWeb();
}

bool TFormProfil::OKClick() {
  // Without a profile there is nothing to check, so the dialog may close.
  if (!profil_) return true;
  bool ok = true;
  if (profil_->Production == kProductionUserDefined) ok = ReadUserDimensions(*profil_, EditValues());
  // Applied after the dimensions are read, so the sign is final whatever that step did to the
  // area. Taking the absolute value first makes repeated OK clicks harmless: 25 with the box
  // checked gives -25, and -25 gives -25 again.
  profil_->Area = CheckOtwor->isChecked() ? -std::fabs(profil_->Area) : std::fabs(profil_->Area);
  return ok;
}

// --- keys ---

bool TFormProfil::eventFilter(QObject* watched, QEvent* event) {
  // Once, at the control the key was typed into, before that control sees it.
  if (event->type() == QEvent::KeyPress && watched == focusWidget()) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The result is dropped and the event goes on, so a letter that picks a kind still reaches the
    // control. Ctrl and Alt combinations are left out, which keeps shortcuts from picking a kind.
    if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) FormKeyPress(key->text());
  }
  return TFormKVF::eventFilter(watched, event);
}

void TFormProfil::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelp();
    return;
  }
  // Keys reaching the form itself had no control with the focus to see them first.
  if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && focusWidget() == nullptr)
    FormKeyPress(event->text());
  // Every key except F1 goes on to the base class, so the dialog's usual keys, such as Escape,
  // keep working.
  TFormKVF::keyPressEvent(event);
}

}  // namespace designmodule

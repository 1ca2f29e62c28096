/*
 * Builds the material editor from the MaterialFormFields() table and moves texts between its
 * controls and one material. Showing the form runs FormShow, which loads the material at
 * MaterialIndex; OKClick collects the texts with State(), checks the required fields and stores
 * them in the same material. The edits are found by control name through edits_, which Build
 * fills. The kind number ties the rest together: it is the radio button's id, the page's index and
 * the index of the fill colour.
 */
#include "framecalc/sections/ui/material_form.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/float_edit.h"
#include "framecalc/sections/material_list.h"

namespace framecalc::sections {
namespace {

constexpr int kMaterialFormHelpContext = 2100;

// Red sits in the lowest byte and blue in the third, so 0x00FF0000 is pure blue; ToColorRef is the
// exact inverse for opaque colours.
QColor FromColorRef(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
std::uint32_t ToColorRef(const QColor& c) {
  return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
         static_cast<std::uint32_t>(c.blue()) << 16;
}

// Indexed by kind, like kPageNames below: both must keep the order of the kind numbers, or a radio
// button would open another kind's page.
const char* const kKindItems[kMaterialKindCount] = {"Nieokreślony", "Stal",     "Beton",       "Stal zbrojeniowa",
                                                    "Drewno",       "Beton 84", "Stal zbrojeniowa 84", "Drewno 81"};
const char* const kPageNames[kMaterialKindCount] = {"TSInny",   "TSStal",      "TSBeton",    "TSStalZbr",
                                                    "TSDrewno", "TSBeton84", "TSStalZbr84", "TSDrewno81"};

}  // namespace

// Returns a reference to the pointer, so the caller can assign the form as well as read it; it is
// null until someone does.
TFormMater*& FormMater() {
  static TFormMater* form = nullptr;
  return form;
}

TFormMater::TFormMater(QWidget* owner) : TFormKVF(owner) {
  setObjectName(QStringLiteral("FormMater"));
  setWindowTitle(QString::fromStdString(kernel::LoadResText(kTextMaterialCaption)));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  ChooseColor = [this](std::uint32_t current) -> std::optional<std::uint32_t> {
    const QColor c = QColorDialog::getColor(FromColorRef(current), this, QStringLiteral("Kolor"));
    // Cancelling the Qt colour dialog yields an invalid colour, which becomes "no choice" here, so
    // KolorClick keeps the old one.
    if (!c.isValid()) return std::nullopt;
    return ToColorRef(c);
  };
  Build();
}

QLineEdit* TFormMater::Edit(const QString& control) const {
  const auto it = edits_.find(control);
  return it != edits_.end() ? it->second : nullptr;
}

void TFormMater::Build() {
  auto* top = new QVBoxLayout(this);
  auto* common = new QGridLayout;
  top->addLayout(common);

  // Creates the edit that suits the field's type and registers it in edits_ under its control
  // name. Names have to be unique across all pages: a second edit of the same name would replace
  // the first in the map, and its text would be neither loaded nor saved.
  auto addEdit = [this](const MaterialFormField& f, QWidget* parent) -> QLineEdit* {
    QLineEdit* e = nullptr;
    if (f.Type == MaterialFieldType::Text) {
      e = new QLineEdit(parent);
      e->setMaxLength(static_cast<int>(f.MaxLength));
      e->setStyleSheet(QStringLiteral("QLineEdit { background: #00FF00; }"));
    } else if (f.Type == MaterialFieldType::Integer) {
      auto* ie = new kernel::TIntEdit(parent);
      ie->SetMinValue(static_cast<std::int32_t>(f.Min));
      ie->SetMaxValue(static_cast<std::int32_t>(f.Max));
      e = ie;
    } else {
      auto* fe = new kernel::TFloatEdit(parent);
      // A material value below zero (E, a strength, a density) is a typing slip.
      fe->SetMinValue(f.Min);
      fe->SetMaxValue(f.Max);
      e = fe;
    }
    e->setObjectName(QString::fromStdString(f.Control));
    if (!f.Hint.empty()) e->setToolTip(QString::fromStdString(f.Hint));
    edits_[QString::fromStdString(f.Control)] = e;
    return e;
  };

  common->addWidget(new QLabel(QStringLiteral("ID:"), this), 0, 0);
  LabelNR = new QLabel(this);
  LabelNR->setObjectName(QStringLiteral("LabelNR"));
  common->addWidget(LabelNR, 0, 1);
  int row = 1;
  for (const auto& f : MaterialFormFields()) {
    // The common fields stay visible above the pages whatever the kind; those of the kinds are
    // added further down.
    if (f.Page != kMaterialCommonPage) continue;
    common->addWidget(new QLabel(QString::fromStdString(f.Label), this), row, 0);
    common->addWidget(addEdit(f, this), row, 1);
    if (!f.Unit.empty()) common->addWidget(new QLabel(QString::fromStdString(f.Unit), this), row, 2);
    ++row;
  }

  auto* kindBox = new QGroupBox(QStringLiteral("Rodzaj materiału:"), this);
  kindBox->setObjectName(QStringLiteral("RGRodz"));
  auto* kindLayout = new QVBoxLayout(kindBox);
  RGRodz = new QButtonGroup(this);
  // The button ids are the kind numbers themselves, which lets SelectedKind return checkedId
  // directly.
  for (int k = 0; k < kMaterialKindCount; ++k) {
    auto* b = new QRadioButton(QString::fromUtf8(kKindItems[k]), kindBox);
    RGRodz->addButton(b, k);
    kindLayout->addWidget(b);
  }
  // idClicked follows user clicks only. Checking a button from code does not emit it, which is why
  // SelectKind calls RGRodzClick itself.
  connect(RGRodz, &QButtonGroup::idClicked, this, [this](int) { RGRodzClick(); });
  // Here row is one past the last common field. With eight of them it is 9, so the box spans rows
  // 0 to 8 and the colour controls below take row 9.
  common->addWidget(kindBox, 0, 3, row, 1);

  Shape = new QFrame(this);
  Shape->setObjectName(QStringLiteral("Shape"));
  Shape->setFixedSize(40, 24);
  // Without this the frame would not paint its palette's Window colour, which is how
  // ShowShapeColor displays the fill.
  Shape->setAutoFillBackground(true);
  Kolor = new QPushButton(QStringLiteral("Kolor"), this);
  Kolor->setObjectName(QStringLiteral("Kolor"));
  connect(Kolor, &QPushButton::clicked, this, &TFormMater::KolorClick);
  auto* colorRow = new QHBoxLayout;
  colorRow->addWidget(Shape);
  colorRow->addWidget(Kolor);
  common->addLayout(colorRow, row, 3);

  top->addWidget(new QLabel(QStringLiteral("Własności normowe:"), this));
  PageControl = new QStackedWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  // Pages are added in kind order, empty ones included, so that a page's index in the stack equals
  // its kind.
  for (int k = 0; k < kMaterialKindCount; ++k) {
    auto* page = new QWidget(PageControl);
    page->setObjectName(QString::fromUtf8(kPageNames[k]));
    auto* grid = new QGridLayout(page);
    int n = 0;
    for (const auto& f : MaterialFormFields()) {
      if (f.Page != k) continue;
      // Two columns of label, edit and unit.
      const int r = n / 2, c = (n % 2) * 3;
      // The fourth field (n = 3) lands in row 1, with its label, edit and unit in columns 3 to 5.
      grid->addWidget(new QLabel(QString::fromStdString(f.Label), page), r, c);
      grid->addWidget(addEdit(f, page), r, c + 1);
      grid->addWidget(new QLabel(QString::fromStdString(f.Unit), page), r, c + 2);
      ++n;
    }
    // An empty row below the last field takes the spare height and keeps the fields together at
    // the top of the page.
    grid->setRowStretch(n / 2 + 1, 1);
    PageControl->addWidget(page);
  }
  top->addWidget(PageControl);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Anuluj"), this);
  cancel->setObjectName(QStringLiteral("Anuluj"));
  auto* help = new QPushButton(QStringLiteral("Pomoc"), this);
  help->setObjectName(QStringLiteral("BitBtn1"));
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  top->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &TFormMater::OKClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [] {
    kernel::AppMessageBox("Temat pomocy nr " + std::to_string(kMaterialFormHelpContext) + ".",
                          kernel::kMbOk | kernel::kMbIconInformation);
  });
}

void TFormMater::showEvent(QShowEvent* event) {
  TFormKVF::showEvent(event);
  FormShow();
}

// Reloads all controls from the list, so a form reused for another material does not keep the last
// one's values. An index outside the list changes nothing.
void TFormMater::FormShow() {
  const TMaterialList& list = MaterialList();
  if (MaterialIndex < 0 || MaterialIndex >= list.Count()) return;
  const TMaterial& m = *list.GetMaterial(MaterialIndex);
  // The present texts go in as the previous state, because numbers on the pages of other kinds are
  // carried over from them.
  shown_ = LoadMaterialForm(m, State());
  // No edit holds the number, so it is kept aside for State() to hand back on saving.
  numer_ = shown_.Numer;
  LabelNR->setText(QString::number(numer_));
  for (const auto& [control, text] : shown_.Texts)
    if (QLineEdit* e = Edit(QString::fromStdString(control))) e->setText(QString::fromStdString(text));
  SelectKind(shown_.Kind);
  if (QLineEdit* name = Edit(QStringLiteral("ENazwa"))) name->setFocus();
}

std::uint8_t TFormMater::SelectedKind() const {
  // checkedId is -1 while no button is checked, as before the first showing; kind 0 stands in for
  // it.
  const int id = RGRodz->checkedId();
  return static_cast<std::uint8_t>(id < 0 ? 0 : id);
}

void TFormMater::SelectKind(std::uint8_t kind) {
  if (QAbstractButton* b = RGRodz->button(kind)) b->setChecked(true);
  RGRodzClick();
}

int TFormMater::ActivePage() const { return PageControl->currentIndex(); }

void TFormMater::RGRodzClick() {
  PageControl->setCurrentIndex(SelectedKind());
  ShowShapeColor();
}

void TFormMater::ShowShapeColor() {
  // Changes a copy of the palette and sets it back, since a widget's palette cannot be modified in
  // place.
  QPalette p = Shape->palette();
  p.setColor(QPalette::Window, FromColorRef(MaterialColors()[SelectedKind()]));
  Shape->setPalette(p);
}

std::uint32_t TFormMater::ShapeColor() const { return ToColorRef(Shape->palette().color(QPalette::Window)); }

// The colour belongs to the kind, so a change here applies to all materials of that kind, not just
// the one being edited.
void TFormMater::KolorClick() {
  const std::uint8_t kind = SelectedKind();
  // The colour takes effect at once, also when the form is then cancelled.
  if (const auto c = ChooseColor(MaterialColors()[kind])) MaterialColors()[kind] = *c;
  ShowShapeColor();
}

// Collects the texts of all pages, hidden ones too, so values typed for one kind survive a look at
// another before OK.
MaterialFormState TFormMater::State() const {
  MaterialFormState s;
  s.Kind = SelectedKind();
  s.Numer = numer_;
  for (const auto& [control, edit] : edits_) s.Texts[control.toStdString()] = edit->text().toStdString();
  return s;
}

bool TFormMater::PageFilled() const {
  const MaterialFormField* f = FirstEmptyField(State());
  return f == nullptr || f->Page == kMaterialCommonPage;
}

void TFormMater::OKClick() {
  // The check and the store below work on this one snapshot, so what is stored is exactly what was
  // checked.
  const MaterialFormState state = State();
  // An empty required field stores nothing; the form stays open and says
  // which field it is.
  if (const MaterialFormField* empty = FirstEmptyField(state)) {
    kernel::AppMessageBox(EmptyFieldMessage(*empty), kernel::kMbOk | kernel::kMbIconWarning);
    if (QLineEdit* e = Edit(QString::fromStdString(empty->Control))) e->setFocus();
    return;
  }
  // The index is tested again because the list may have changed since the form was shown; accept()
  // is reached only after a store.
  TMaterialList& list = MaterialList();
  if (MaterialIndex < 0 || MaterialIndex >= list.Count()) return;
  StoreMaterialForm(list, MaterialIndex, state);
  accept();
}

}  // namespace framecalc::sections

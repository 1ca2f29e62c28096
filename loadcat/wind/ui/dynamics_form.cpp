/*
 * One dialog serves three purposes, chosen by Setup: picking the damping decrement from the kind
 * of structure, picking the natural period from a formula, or showing the chart of the two. The
 * constructor builds the controls for all three, and Setup then shows the ones it needs, writes
 * the starting value and lays them out. Each toggled button runs KindChanged or PeriodChanged,
 * which reads the buttons anew and writes the result into the value field. The caller takes it
 * from there as text through Value.
 */
#include "loadcat/wind/ui/dynamics_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "loadcat/wind/exposure_pictures.h"
#include "loadcat/wind/number_text.h"
#include "loadcat/wind/pressure_rules.h"
#include "platform/qt/qt_dc.h"

namespace loadcat::wind {

namespace {

// The chart of Δ against T, drawn by the wind rules.
class DeltaChartBox : public QWidget {
 public:
  // T and delta are taken once, at construction, so the chart keeps showing these values whatever
  // is chosen in the dialog later.
  DeltaChartBox(QWidget* parent, double T, double delta) : QWidget(parent), T_(T), delta_(delta) {
    setObjectName(QStringLiteral("pbWykres"));
    setMinimumSize(420, 320);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QImage image(size(), QImage::Format_RGB32);
    const QColor back = palette().color(QPalette::Window);
    // A new QImage has undefined contents, so it is filled with the window colour before the chart
    // is drawn. The same colour goes to the chart routine, which lets the picture blend into the
    // dialog.
    image.fill(back);
    {
      // The inner block ends the life of the device context, and with it the drawing on the image,
      // before the image is copied to the widget.
      platform::QtDc dc(image);
      DrawDeltaVsTChart(dc, width(), height(), T_, delta_, platform::RGB(back.red(), back.green(), back.blue()));
    }
    QPainter(this).drawImage(0, 0, image);
  }

 private:
  double T_, delta_;
};

// The group of the kinds, with etched frames round the steel kinds and
// their additions, the concrete kinds with theirs, masonry and timber.
class KindsBox : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;
  // In the box's own coordinates, filled by ArrangeControls; empty until Setup has run.
  std::vector<QRect> frames;

 protected:
  void paintEvent(QPaintEvent* e) override {
    QGroupBox::paintEvent(e);
    QPainter p(this);
    for (const QRect& r : frames) {
      p.setPen(palette().color(QPalette::Dark));
      p.drawRect(r);
      p.setPen(palette().color(QPalette::Light));
      // The light rectangle lies one pixel right of and below the dark one, and the pair looks
      // like a groove.
      p.drawRect(r.translated(1, 1));
    }
  }
};

}  // namespace

TfrmDynamika::TfrmDynamika(QWidget* owner, double H, double B, double T, double delta)
    : QDialog(owner, Qt::Tool), H_(H), B_(B), T_(T), delta_(delta), owner_(owner) {
  setObjectName(QStringLiteral("frmDynamika"));
  QFont f = font();
  f.setPixelSize(13);
  setFont(f);
  auto* layout = new QVBoxLayout(this);
  gbDelta = new KindsBox(this);
  static const char* const kinds[7] = {
      "Konstrukcje stalowe pełnościenne spawane", "Stalowe kratownice i ramy spawane",
      "Konstrukcje betonowe sprężone",            "Konstrukcje żelbetowe monolityczne",
      "Konstrukcje żelbetowe prefabrykowane",     "Konstrukcje murowane z cegły, kamienia i bloków",
      "Konstrukcje drewniane"};
  static const char* const additions[4] = {"dodatek na połączenia na śruby", "dodatek na wykładzinę",
                                           "dodatek na wypełnienie szkieletu", "dodatek na wypełnienie szkieletu"};
  for (int k = 0; k < 7; ++k) {
    rbKonstrukcje[k] = new QRadioButton(QString::fromUtf8(kinds[k]), gbDelta);
    rbKonstrukcje[k]->setObjectName(QStringLiteral("rbKonstrukcje%1").arg(k + 1));
    // Choosing another kind switches one button off and one on, so the slot runs twice. It reads
    // the state of all the buttons instead of trusting the sender, and the last run leaves the
    // right value.
    connect(rbKonstrukcje[k], &QRadioButton::toggled, this, &TfrmDynamika::KindChanged);
  }
  for (int a = 0; a < 4; ++a) {
    chbDodatek[a] = new QCheckBox(QString::fromUtf8(additions[a]), gbDelta);
    chbDodatek[a]->setObjectName(QStringLiteral("chbDodatek%1").arg(a + 1));
    connect(chbDodatek[a], &QCheckBox::toggled, this, &TfrmDynamika::KindChanged);
  }
  layout->addWidget(gbDelta);
  gbT = new QGroupBox(this);
  static const char* const periods[4] = {
      "Budynki murowane lub z betonu monolitycznego ( H < 30 m ) :  T = 0.015*H",
      "Budynki żelbetowe wielkopłytowe ( H < 30 m ) :  T = 0.02 * H",
      "Budynki o szkielecie żelbetowym ( H < 50 m ) :  T = 0.09 * H / B^0.5",
      "Budynki o szkielecie metalowym ( H < 50 m ) :  T = 0.10 * H / B^0.5"};
  for (int b = 0; b < 4; ++b) {
    rbT[b] = new QRadioButton(QString::fromUtf8(periods[b]), gbT);
    rbT[b]->setObjectName(QStringLiteral("rbT%1").arg(b + 1));
    rbT[b]->setEnabled(PeriodButtonEnabled(b + 1, H_));
    connect(rbT[b], &QRadioButton::toggled, this, &TfrmDynamika::PeriodChanged);
  }
  layout->addWidget(gbT);
  pbWykres = new DeltaChartBox(this, T_, delta_);
  pbWykres->setProperty("helpContext", 1020);
  layout->addWidget(pbWykres, 1);
  valueRow_ = new QWidget(this);
  auto* vl = new QHBoxLayout(valueRow_);
  lbWartosc = new QLabel(QStringLiteral("Δ = "), valueRow_);
  lbWartosc->setToolTip(QStringLiteral("Logarytmiczny dekrement tłumienia"));
  edtWartosc = new QLineEdit(valueRow_);
  edtWartosc->setObjectName(QStringLiteral("edtWartosc"));
  // The field can't be typed into; its text comes from Setup and the two slots only.
  edtWartosc->setEnabled(false);
  lbS = new QLabel(QStringLiteral(" s"), valueRow_);
  vl->addWidget(lbWartosc);
  vl->addWidget(edtWartosc);
  vl->addWidget(lbS);
  vl->addStretch();
  bbtnOK = new QPushButton(QStringLiteral("&OK"), this);
  bbtnOK->setDefault(true);
  bbtnAnuluj = new QPushButton(QStringLiteral("&Anuluj"), valueRow_);
  // Adding the button to this layout also moves it from the dialog into the value row.
  vl->addWidget(bbtnOK);
  vl->addWidget(bbtnAnuluj);
  layout->addWidget(valueRow_);
  connect(bbtnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(bbtnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

// Mode 0 is the decrement, 1 the period, and any other value gets the chart's title, though the
// chart itself shows only for 2. The given text stays in the field until a button is toggled.
void TfrmDynamika::Setup(int mode, const QString& value) {
  mode_ = mode;
  gbDelta->setVisible(mode == 0);
  gbT->setVisible(mode == 1);
  pbWykres->setVisible(mode == 2);
  lbWartosc->setVisible(mode != 2);
  edtWartosc->setVisible(mode != 2);
  bbtnAnuluj->setVisible(mode != 2);
  lbS->setVisible(mode == 1);
  if (mode == 0) {
    setWindowTitle(QStringLiteral("Wartości logarytmicznego dekrementu tłumienia drgań"));
    lbWartosc->setText(QStringLiteral("Δ = "));
  } else if (mode == 1) {
    setWindowTitle(QStringLiteral("Wartości okresu drgań własnych budynków"));
    lbWartosc->setText(QStringLiteral("T = "));
  } else {
    setWindowTitle(QStringLiteral("Podział budowli na podatne i niepodatne na dynamiczne działanie wiatru"));
    // OK alone below the chart.
    layout()->addWidget(bbtnOK);
  }
  edtWartosc->setText(value);
  // Must come before adjustSize, which works from the fixed sizes set here.
  ArrangeControls();
  adjustSize();
}

// The two groups have no layouts, so each button is placed by hand. All measures derive from the
// button height and the text widths and thus follow the font.
void TfrmDynamika::ArrangeControls() {
  const int h = rbKonstrukcje[0]->sizeHint().height();
  // The column is as wide as caption 5, the longest of the seven, plus two button heights for the
  // round mark and the gaps. A longer caption elsewhere would be cut off unless this index changes
  // too.
  const int radioW = rbKonstrukcje[0]->fontMetrics().horizontalAdvance(rbKonstrukcje[5]->text()) + 2 * h;
  const int checkW = chbDodatek[0]->fontMetrics().horizontalAdvance(chbDodatek[3]->text()) + 2 * h;
  const int clientW = radioW + checkW + 24;
  const int checkX = 8 + radioW + 16;
  // With h = 17 the rows are 20 apart: row 0 at 11, row 4 at 91.
  auto rowY = [h](int row) { return 11 + row * (h + 3); };
  // Rows: the steel kinds and their three additions, a free row, the
  // concrete kinds with theirs, a free row, masonry, a free row, timber.
  static const int kindRows[7] = {0, 1, 4, 5, 6, 8, 10};
  static const int additionRows[4] = {0, 1, 2, 4};
  for (int k = 0; k < 7; ++k) rbKonstrukcje[k]->setGeometry(8, rowY(kindRows[k]), radioW, h);
  for (int a = 0; a < 4; ++a) chbDodatek[a]->setGeometry(checkX, rowY(additionRows[a]), checkW, h);
  auto* kinds = static_cast<KindsBox*>(gbDelta);
  // Setup may be called again, and without this the old frames would be drawn along with the new
  // ones.
  kinds->frames.clear();
  // Pairs of first and last row for each frame. With h = 17 the first starts at 11 - 2 = 9 and is
  // 51 + 17 - 11 + 3 = 60 high, which just encloses rows 0 to 2.
  for (auto [first, last] : {std::pair{0, 2}, std::pair{4, 6}, std::pair{8, 8}, std::pair{10, 10}})
    kinds->frames.push_back(QRect(3, rowY(first) - 2, clientW - 8, rowY(last) + h - rowY(first) + 3));
  // Row 10 is the last one used, so the start of row 11 marks the end of the contents.
  gbDelta->setFixedSize(clientW, rowY(11) + 8);
  const int periodH = rbT[0]->sizeHint().height();
  // Starts from the width of the kinds group, so the period group is never narrower than that.
  int periodW = clientW;
  for (QRadioButton* b : rbT) periodW = std::max(periodW, b->sizeHint().width() + 16);
  for (int b = 0; b < 4; ++b) rbT[b]->setGeometry(8, 11 + b * (periodH + 3), periodW - 16, periodH);
  gbT->setFixedSize(periodW, 11 + 4 * (periodH + 3) + 8);
  // The chart is as high as the wind form.
  if (owner_ != nullptr) pbWykres->setMinimumHeight(owner_->height());
}

QString TfrmDynamika::Value() const { return edtWartosc->text(); }

double TfrmDynamika::DecrementSum() const {
  // Kinds are numbered from 1, and 0 stands for none chosen. The additions go by position, from 0,
  // and are passed on even when their box is disabled.
  int kind = 0;
  for (int k = 0; k < 7 && kind == 0; ++k)
    if (rbKonstrukcje[k]->isChecked()) kind = k + 1;
  std::array<bool, 4> additions{};
  for (int a = 0; a < 4; ++a) additions[static_cast<std::size_t>(a)] = chbDodatek[a]->isChecked();
  // The member function hides the free one of the same name, so the namespace is needed to reach
  // it.
  return wind::DecrementSum(kind, additions);
}

void TfrmDynamika::KindChanged() {
  int kind = 0;
  for (int k = 0; k < 7 && kind == 0; ++k)
    if (rbKonstrukcje[k]->isChecked()) kind = k + 1;
  // Without a kind there is nothing to decide by, and the boxes keep their state.
  if (kind != 0)
    for (int a = 0; a < 4; ++a) chbDodatek[a]->setEnabled(DecrementAdditionEnabled(kind, a + 1));
  edtWartosc->setText(QString::fromStdString(FormatNumber(DecrementSum(), "0.000#")));
}

void TfrmDynamika::PeriodChanged() {
  int button = 0;
  for (int b = 0; b < 4 && button == 0; ++b)
    if (rbT[b]->isChecked()) button = b + 1;
  // The formula is chosen by the button's number from 1, or 0 for none. By the first caption H =
  // 20 gives 0.015 * 20 = 0.3; the format keeps two decimals and adds a third when needed.
  edtWartosc->setText(QString::fromStdString(FormatNumber(PeriodFormula(button, H_, B_), "0.00#")));
}

}  // namespace loadcat::wind

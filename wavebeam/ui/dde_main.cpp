/*
 * Supplies the corrugated-girder steps of a design command as overrides of the shared program
 * front, and paints the picture shown on it. The overrides work on the inherited state_, dane_ and
 * form_: the model is fetched into the task, dane_ takes defaults or a stored block, and the
 * design form edits it. ResetDesign and DesignBlock both read the bar's length, so the bar must be
 * in the task before either runs. The calculation objects live only inside RunDesign, while the
 * form and the state outlast it.
 */
#include "wavebeam/ui/dde_main.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "designmodule/kernel/ui/dde/dde_client_conversation.h"
#include "designmodule/ui/version_row.h"
#include "designprotocol/design_items.h"
#include "wavebeam/checks/girder_effects.h"
#include "wavebeam/checks/shear_deflection.h"
#include "wavebeam/dialog/front_rules.h"
#include "wavebeam/dialog/ui/dialog_gl.h"
#include "wavebeam/link/framecalc_exchanges.h"

namespace wavebeam {

namespace items = designprotocol;

namespace {

// A short length of girder seen from the side: two flanges and the web's
// sinusoid between them, the program's name across it.
class TGirderPicture final : public QWidget {
 public:
  explicit TGirderPicture(QWidget* parent) : QWidget(parent) { setObjectName("Image1"); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::black);
    const double w = width(), h = height();
    const double flange = h * 0.06, top = h * 0.22, bottom = h * 0.72;
    const QColor steel(150, 170, 190);
    p.fillRect(QRectF(w * 0.05, top - flange, w * 0.9, flange), steel);
    p.fillRect(QRectF(w * 0.05, bottom, w * 0.9, flange), steel);
    // The web's folds: sine lines seen from above, drawn down the web.
    p.setPen(QPen(steel.darker(130), 1.5));
    for (double x = w * 0.08; x < w * 0.92; x += w * 0.08) {
      QPainterPath fold(QPointF(x, top));
      // One full sine wave runs from top to bottom, so the line starts on x. With w = 200 it
      // stands 4 pixels off x a quarter of the way down.
      for (double y = top; y <= bottom; y += 2) fold.lineTo(x + std::sin((y - top) / (bottom - top) * 6.2832) * w * 0.02, y);
      p.drawPath(fold);
    }
    QFont big = font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    p.setFont(big);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, bottom + flange, w, h - bottom - flange), Qt::AlignCenter, QStringLiteral("wavebeam"));
  }
};

}  // namespace

TDDEMain::TDDEMain(std::uint32_t instance, std::uint32_t hostWindow, QWidget* parent)
    : TProgramFront("WAVEBEAMServer", instance, hostWindow, parent) {
  setObjectName("DDEMain");
  resize(243, 320);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::black);
  p.setColor(QPalette::WindowText, Qt::white);
  setPalette(p);
  auto* layout = new QVBoxLayout(this);
  Image1 = new TGirderPicture(this);
  layout->addWidget(Image1, 1);
  LabelVer = designmodule::AddVersionRow(layout, this, "wavebeam");
}

TDDEMain::~TDDEMain() = default;

void TDDEMain::SetCaption(int bar) {
  if (form_) form_->setWindowTitle(QString::fromUtf8("Blachownice ze środnikiem falistym - Pręt: ") + QString::number(bar));
}

std::string TDDEMain::DesignItem() const { return std::string(items::kItemCorrugatedBeam); }

bool TDDEMain::FetchModel() {
  TGirderFramecalcExchanges exchanges(*DdeClientConv, Task(), state_.BucklingFactor, HostWindow());
  return exchanges.FetchModel();
}

void TDDEMain::ResetDesign() { dane_ = DefaultDane(state_.Bar().L); }

void TDDEMain::RestoreDesign(const platform::Bytes& stored) {
  // A damaged block was reported; the defaults stand.
  static_cast<void>(ReadStalSinBlock(dane_, stored));
}

bool TDDEMain::Admissible() const { return GirderSectionAdmissible(*state_.Task, state_.BarIndex); }

// state_ outlives a command, so the switches and the second-order moment of the last one are
// cleared first. The combination list is left as it is.
void TDDEMain::RunDesign() {
  state_.Komb = false;
  state_.Ekstremalne = false;
  state_.SecondOrderMoment = 0;
  TGirderFramecalcExchanges exchanges(*DdeClientConv, Task(), state_.BucklingFactor, HostWindow());
  TShearDeflection shear(exchanges, OtherGirderStiffness(Task()));
  TGirderEffects effects(state_, shear);
  TGirderChecks checks(state_, effects, &exchanges);
  if (!form_) return;
  form_->HostWindow = HostWindow();
  form_->Bind(&state_, &checks);
  // The lambda holds shear by reference, so it may be called only while this method runs. GAw is
  // read at each call and follows a change of section.
  form_->ShearDeflectionAt = [this, &shear](double x) {
    return shear.At(*state_.Task, state_.BarIndex, state_.Section.GAw, x);
  };
  // Declared after the exchanges, shear, effects and checks, so it is destroyed before them: the
  // form lets go of its pointers while they are still valid, also when an exception leaves the
  // method.
  struct Unbind {
    TDialogGL* Form;
    TGirderState* State;
    ~Unbind() {
      Form->ShearDeflectionAt = nullptr;
      Form->Bind(State, nullptr);
    }
  } unbind{form_, &state_};
  ShowDesignForm(*form_);
}

// Two zero bytes stand for a design equal to the defaults for this bar's length, and also replace
// whatever a failed build left in the block.
platform::Bytes TDDEMain::DesignBlock() const {
  platform::Bytes block{0, 0};
  if (!IsDefaultDesign(dane_, state_.Bar().L) && !BuildStalSinBlock(dane_, block)) block = {0, 0};
  return block;
}

}  // namespace wavebeam

/*
 * Runs the design step of a framecalc command behind a small window that shows a turning beam. The
 * design state, the checks and the link they use live here, and the form only borrows them while
 * it is up. The overrides fetch the model, set the defaults, lay a stored block over them, run the
 * form and turn the edited design back into a block; the base front calls them.
 */
#include "cellbeam/ui/dde_main.h"

#include <QBoxLayout>
#include <QOpenGLFunctions_1_1>
#include <QTimer>

#include "beamdesign/link/dde/framecalc_exchanges.h"
#include "cellbeam/checks/beam_checks.h"
#include "cellbeam/dialog/front_rules.h"
#include "cellbeam/dialog/ui/dialog_gl.h"
#include "cellbeam/ui/gl_view.h"
#include "designmodule/kernel/ui/dde/dde_client_conversation.h"
#include "designmodule/ui/version_row.h"
#include "designprotocol/design_items.h"

namespace cellbeam {

namespace items = designprotocol;

TDDEMain::TDDEMain(std::uint32_t instance, std::uint32_t hostWindow, QWidget* parent)
    : TProgramFront("CELLBEAMServer", instance, hostWindow, parent),
      plain_(PlainBeamModel()),
      raised_(RaisedBeamModel()) {
  setObjectName("DDEMain");
  resize(291, 256);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 8);
  LabelVer = designmodule::AddVersionRow(layout, this, "cellbeam");
  GLControl = new TGLControl(this);
  GLControl->setMinimumSize(274, 208);
  GLControl->SetBackground(QColor(218, 242, 254));
  GLControl->OnSetup = [this](TGLControl&) { GLControlSetup(); };
  GLControl->OnRender = [this](TGLControl&) { GLControlRender(); };
  GLControl->OnClick = [this] { GLControlClick(); };
  layout->addWidget(GLControl, 1);

  Timer = new QTimer(this);
  // At half a degree a tick, 20 ticks a second turn the view by 10 degrees a second, a full turn
  // in 36 s. The constructor leaves the timer stopped.
  Timer->setInterval(50);
  connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });

}

TDDEMain::~TDDEMain() = default;

void TDDEMain::SetCaption(int bar) {
  if (form_) form_->setWindowTitle(QString::fromUtf8("Dźwigar ażurowy - Pręt: ") + QString::number(bar) + "  ");
}

std::string TDDEMain::DesignItem() const { return std::string(items::kItemCellularBeam); }

void TDDEMain::GLControlSetup() {
  if (QOpenGLFunctions_1_1* gl = GLControl->Gl()) SetupBeamScene(*gl);
  camera_ = TOrbitCamera{};
}

void TDDEMain::GLControlRender() {
  if (QOpenGLFunctions_1_1* gl = GLControl->Gl()) RenderBeamScene(*gl, camera_, plain_, raised_);
}

void TDDEMain::TimerTimer() {
  camera_.Tick();
  GLControl->Invalidate();
}

void TDDEMain::GLControlClick() {
  if (Timer->isActive()) {
    Timer->stop();
  } else {
    Timer->start();
  }
  if (form_ && form_->isVisible()) form_->activateWindow();
}

bool TDDEMain::FetchModel() {
  beamdesign::TBeamFramecalcExchanges exchanges(*DdeClientConv, state_, HostWindow());
  return exchanges.FetchModel();
}

void TDDEMain::ResetDesign() { dane_ = DefaultDane(state_.Bar().L); }

void TDDEMain::RestoreDesign(const platform::Bytes& stored) {
  // A damaged block was reported; the defaults stand.
  static_cast<void>(ReadStalAzurBlock(dane_, stored));
}

bool TDDEMain::Admissible() const { return CastellatedSectionAdmissible(*state_.Task, state_.BarIndex); }

void TDDEMain::RunDesign() {
  // Each run opens at the marker, without combinations or extremes, whatever the last run left in
  // the state; the form sets its two check boxes from these flags.
  state_.Komb = false;
  state_.Ekstremalne = false;
  exchanges_ = std::make_unique<beamdesign::TBeamFramecalcExchanges>(*DdeClientConv, state_, HostWindow());
  checks_ = std::make_unique<TBeamChecks>(state_, exchanges_.get());
  if (!form_) return;
  form_->HostWindow = HostWindow();
  form_->Bind(&state_, checks_.get());
  // The form is not owned here and outlives this call, so the destructor takes the checks away
  // from it even when showing it throws. The state stays bound.
  struct Unbind {
    TDialogGL* Form;
    TBeamState* State;
    ~Unbind() { Form->Bind(State, nullptr); }
  } unbind{form_, &state_};
  ShowDesignForm(*form_);
}

// Two zero bytes stand for a design that is still the default or that could not be written. The
// reset after a failed build drops whatever it had already put in the block.
platform::Bytes TDDEMain::DesignBlock() const {
  platform::Bytes block{0, 0};
  if (!IsDefaultDesign(dane_, state_.Bar().L) && !BuildStalAzurBlock(dane_, block)) block = {0, 0};
  return block;
}

}  // namespace cellbeam

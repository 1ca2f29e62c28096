#include "wavebeam/ui/dde_main.h"

#include <QBoxLayout>
#include <QLabel>

#include "framecalc/design/design_items.h"
#include "designmodule/kernel/ui/dde/dde_client_conversation.h"
#include "wavebeam/link/framecalc_exchanges.h"
#include "wavebeam/checks/girder_effects.h"
#include "wavebeam/checks/shear_deflection.h"
#include "wavebeam/dialog/front_rules.h"
#include "designmodule/ui/version_row.h"
#include "wavebeam/dialog/ui/dialog_gl.h"

namespace wavebeam {

namespace items = framecalc::design;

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
  auto* picture = new QLabel("wavebeam", this);
  QFont big = picture->font();
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  picture->setFont(big);
  picture->setAlignment(Qt::AlignCenter);
  layout->addWidget(picture, 1);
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
  form_->ShearDeflectionAt = [this, &shear](double x) {
    return shear.At(*state_.Task, state_.BarIndex, state_.Section.GAw, x);
  };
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

platform::Bytes TDDEMain::DesignBlock() const {
  platform::Bytes block{0, 0};
  if (!IsDefaultDesign(dane_, state_.Bar().L) && !BuildStalSinBlock(dane_, block)) block = {0, 0};
  return block;
}

}  // namespace wavebeam

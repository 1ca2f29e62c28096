/*
 * Connects the shared controls to the design state: a handler writes the user's choice into the
 * state, then has the checks run again through Recompute or RecomputeDesign. The controls must
 * already exist, so the three group builders have to run before ConnectShared. Lengths are shown
 * in millimetres and stored in metres.
 */
#pragma once
// The handlers both design forms share, on either program's design state;
// included only where a form connects its controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "beamdesign/dialog/ui/beam_form.h"
#include "designmodule/kernel/number_geometry.h"
#include "designmodule/kernel/ui/pret_control.h"
#include "designmodule/ui/design_edit.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/numeric_edit_logic.h"
#include "platform/qt/qt_text.h"

namespace beamdesign {

// The handlers keep a reference to the caller's pointer, not a copy, so pass the member itself; it
// must live as long as the connections. A null pointer makes them do nothing.
template <class State>
void TBeamFormBase::ConnectShared(State* const& state) {
  connect(CBEkstremalne, &QCheckBox::clicked, this, [this, &state](bool on) {
    RunGuarded("CBEkstremalneClick", [this, &state, on] {
      if (!state) return;
      state->Ekstremalne = on;
      Recompute();
      RysPreta->setEnabled(!on);
      RysPreta->update();
    });
  });
  connect(CBKomb, &QCheckBox::clicked, this, [this, &state](bool on) {
    RunGuarded("CBKombClick", [this, &state, on] {
      if (!state) return;
      state->Komb = on;
      if (on) {
        CBEkstremalne->setChecked(true);
        // setChecked does not emit clicked, so the handler above does not run and the state has to
        // be set by hand.
        state->Ekstremalne = true;
        SetDeflection(nullptr);
      } else {
        DrawDeflection();
      }
      CBEkstremalne->setEnabled(!on);
      RecomputeDesign();
      LabelObc->setText(platform::ToQString("Obciążenia: " + state->Task->AktywneObcText()));
      RysPreta->setEnabled(!CBEkstremalne->isChecked());
    });
  });
  connect(CBSGU, &QComboBox::activated, this, [this, &state](int index) {
    RunGuarded("CBSGUChange", [this, &state, index] {
      // activated reports the user's choice only, so filling the box from code does not come
      // through here.
      if (!state || busy_) return;
      state->Dane->DeflectionLimit = index;
      RecomputeDesign();
    });
  });
  connect(CheckBoxSGU, &QCheckBox::clicked, this, [this, &state](bool on) {
    RunGuarded("CheckBoxSGUClick", [this, &state, on] {
      if (!state) return;
      state->Dane->DeflectionFromChord = on;
      Recompute();
    });
  });
  const auto offset = [this, &state](designmodule::TDesignFloatEdit* e, bool endA) {
    connect(e, &framecalc::kernel::NumericEdit::Exited, this, [this, &state, e, endA] {
      RunGuarded(endA ? "EOdWezlaAExit" : "EOdWezlaBExit", [this, &state, e, endA] {
        if (!state || busy_) return;
        // A reference, so the assignment at the end writes straight into the design data of the
        // chosen end.
        double& stored = endA ? state->Dane->OffsetA : state->Dane->OffsetB;
        const double other = endA ? state->Dane->OffsetB : state->Dane->OffsetA;
        const double v = e->Value() * 0.001;
        if (designmodule::SignEps(5, v - stored) == 0) return;
        // The two offsets leave some of the bar to check.
        const double L = state->Bar().L;
        // With L = 6 m, the other offset 0.5 m and an entry of 5500 mm, 6 - 0.5 - 5.5 leaves 0:
        // the entry is refused, the message gives the range 0 to 5500, and the edit returns to the
        // stored value.
        if (designmodule::SignEps(5, L - other - v) <= 0) {
          framecalc::kernel::AppMessageBox(framecalc::kernel::FloatRangeMessage(0, (L - other) * 1000),
                                           framecalc::kernel::kMbOk | framecalc::kernel::kMbIconWarning);
          e->SetValue(stored * 1000);
          return;
        }
        stored = v;
        Recompute();
      });
    });
  };
  offset(EOdWezlaA, true);
  offset(EOdWezlaB, false);
  const auto support = [this, &state](QCheckBox* box, bool endA) {
    connect(box, &QCheckBox::clicked, this, [this, &state, endA](bool on) {
      RunGuarded("CBPodparcieClick", [this, &state, endA, on] {
        if (!state) return;
        (endA ? state->Dane->SupportA : state->Dane->SupportB) = on;
        Recompute();
      });
    });
  };
  support(CBPodparcieA, true);
  support(CBPodparcieB, false);
}

}  // namespace beamdesign

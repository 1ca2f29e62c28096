// The design form's edits, check boxes and radio rows bound to the fields
// of the design record, and what follows an edit.
#include "timbdes/dialog/ui/dialog_gl.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <exception>
#include <optional>
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "platform/qt/qt_text.h"
#include "timbdes/checks/check_engine.h"
#include "timbdes/checks/design_state.h"
#include "timbdes/checks/end_offsets.h"
#include "designmodule/front/diagrams.h"
#include "timbdes/dialog/form_handlers.h"
#include "designmodule/front/form_rules.h"
#include "timbdes/dialog/node_drawing.h"
#include "timbdes/dialog/front_rules.h"
#include "timbdes/dialog/results_display.h"
#include "designmodule/kernel/ui/label_relacji.h"
#include "framecalc/sections/material_list.h"
#include "timbdes/checks/joints/dowel_joint.h"
#include "timbdes/checks/joints/notch_joint.h"
#include "timbdes/checks/joints/plate_joint.h"
#include "timbdes/dialog/joint_panels.h"
#include "framecalc/kernel/ui/symb_label.h"
#include "timbdes/checks/joints/joint_kinds.h"
#include "timbdes/link/joints/joint_link.h"
#include "designmodule/kernel/ui/pret_control.h"
#include "designmodule/kernel/ui/profile_form.h"
#include "designkernel/ui/reg_storage.h"
#include "designmodule/kernel/ui/rysunek_control.h"
#include "designmodule/kernel/ui/section_form.h"
#include "designmodule/kernel/ui/radio_group.h"
#include "designmodule/ui/design_edit.h"
#include "designmodule/ui/design_form_parts.h"
#include "timbdes/dialog/ui/joint_drawing_form.h"
#include "timbdes/report/deflection_chapter.h"
#include "timbdes/report/general_chapter.h"
#include "timbdes/report/solid_chapter.h"
#include "designmodule/report/report_assembly.h"
#include "timbdes/report/timber_report.h"
#include "timbdes/checks/joints/joint_report.h"
#include "timbdes/report/joint_chapters.h"
#include "timbdes/report/built_up_chapter.h"
#include "designshell/ui/printview_binding.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/results/report_pictures.h"
#include <QGuiApplication>
#include "timbdes/dialog/ui/form_parts.h"

namespace timbdes {

using designmodule::AddBarDiagrams;
using designmodule::AddDeflectedShape;
using designmodule::AddSpacerLayout;
using designmodule::BarDiagramCaption;
using designmodule::FinishReport;
using designmodule::FormSizesFor;
using designmodule::FrontFormPlace;
using designmodule::FunUgiecie;
using designmodule::IntervalBorders;
using designmodule::LoadReportTemplate;
using designmodule::RenderReportText;
using designmodule::RtfPictureContext;
using designmodule::ShowBarIn;
using designmodule::ShowStatusPanel1Text;
using designmodule::StatusPanelLook;
using designmodule::TDesignFloatEdit;
using designmodule::TDesignIntEdit;
using designmodule::TFDefPrzek;
using designmodule::TFormPoint;
using designmodule::TFormProfil;
using designmodule::TFormSizes;
using designmodule::TLabelRelacji;
using designmodule::TModelPoint;
using designmodule::TPanelLook;
using designmodule::TPedzel;
using designmodule::TPioro;
using designmodule::TPoligon;
using designmodule::TPret;
using designmodule::TPretControl;
using designmodule::TProfil;
using designmodule::TPrzekroj;
using designmodule::TRysunek;
using designmodule::TRysunekControl;
using designmodule::TSpacerLayout;
using designmodule::TZadanie;
using designmodule::kBrushClear;
using designmodule::kPenModeCopy;
using designmodule::kPenSolid;
using designmodule::kStatusPanel0Designed;
namespace fk = framecalc::kernel;

using namespace detail;

// Builds the form's input controls and binds each to a field of the design record. The Add
// functions make the widgets, put them in a row of the parent's form layout and connect the signal
// of a user's change; for edits and check boxes the handler writes the field and goes on to
// FollowUp, which redraws and recomputes. The field is reached through a getter called afresh at
// each use, so a replaced record is picked up without binding again. The entries kept in
// realEdits_, intEdits_ and checks_ also serve the other way, when the form is filled from the
// record.
TDesignFloatEdit* TDialogGL::AddEdit(QWidget* parent, const QString& name, const char* label, double min, double max,
                                     std::function<double*()> field, double scale, int follow, int end) {
  auto* edit = new TDesignFloatEdit(parent);
  edit->setObjectName(name);
  edit->SetMinValue(min);
  edit->SetMaxValue(max);
  // Without a label the edit gets no row here, and the caller has to place it. Rows gives null
  // unless the parent's layout is a QFormLayout, so that layout must be set before.
  if (label) Rows(parent)->addRow(QString::fromUtf8(label), edit);
  auto entry = std::make_unique<RealEdit>();
  entry->Edit = edit;
  entry->Field = std::move(field);
  entry->Scale = scale;
  entry->Follow = follow;
  entry->End = end;
  // The entry lives on the heap, so this pointer stays good for the handler when the vector grows
  // and moves its unique_ptrs.
  RealEdit* e = entry.get();
  realEdits_.push_back(std::move(entry));
  connect(edit, &fk::NumericEdit::Exited, this, [this, e] {
    RunGuarded(e->Edit->objectName().toUtf8().constData(), [this, e] {
      // busy_ is set while the form is filled or recomputed; a disabled edit, such as one FormShow
      // has switched off, may not write either.
      if (!state_ || !state_->Dane || !e->Edit->isEnabled() || busy_) return;
      double* stored = e->Field();
      if (!stored) return;
      // Scale turns the shown value into the stored one: with a Scale of 1000 a shown 2.5 is
      // stored as 2500, and the refresh divides by the same factor.
      const double v = e->Edit->Value() * e->Scale;
      if (!ValueChanged(*stored, v)) return;
      *stored = v;
      FollowUp(e->Follow, e->End);
    });
  });
  return edit;
}

// Works as AddEdit does, but the number is stored as shown, with no scale, and is compared exactly
// to see whether it changed.
TDesignIntEdit* TDialogGL::AddIntEdit(QWidget* parent, const QString& name, const char* label, int min,
                                      std::function<std::int32_t*()> field, int follow, int end) {
  auto* edit = new TDesignIntEdit(parent);
  edit->setObjectName(name);
  edit->SetMinValue(min);
  edit->SetMaxValue(1000000);
  Rows(parent)->addRow(QString::fromUtf8(label), edit);
  auto entry = std::make_unique<IntEdit>();
  entry->Edit = edit;
  entry->Field = std::move(field);
  entry->Follow = follow;
  entry->End = end;
  IntEdit* e = entry.get();
  intEdits_.push_back(std::move(entry));
  connect(edit, &fk::NumericEdit::Exited, this, [this, e] {
    RunGuarded(e->Edit->objectName().toUtf8().constData(), [this, e] {
      if (!state_ || !state_->Dane || !e->Edit->isEnabled() || busy_) return;
      std::int32_t* stored = e->Field();
      if (!stored || *stored == e->Edit->Value()) return;
      *stored = e->Edit->Value();
      FollowUp(e->Follow, e->End);
    });
  });
  return edit;
}

// follow and end go into the handler rather than the entry, since the refresh needs only the box
// and its field. extra may be empty.
QCheckBox* TDialogGL::AddCheck(QWidget* parent, const QString& name, const char* text,
                               std::function<std::uint8_t*()> field, int follow, int end,
                               std::function<void(bool)> extra) {
  auto* box = new QCheckBox(QString::fromUtf8(text), parent);
  box->setObjectName(name);
  Rows(parent)->addRow(box);
  auto entry = std::make_unique<CheckEntry>();
  entry->Box = box;
  entry->Field = std::move(field);
  CheckEntry* e = entry.get();
  checks_.push_back(std::move(entry));
  // `clicked` comes from the user only: a box set while the form is filled
  // does not act.
  connect(box, &QCheckBox::clicked, this, [this, e, follow, end, extra](bool on) {
    RunGuarded(e->Box->objectName().toUtf8().constData(), [this, e, follow, end, extra, on] {
      if (!state_ || !state_->Dane) return;
      // The flag is written first, so extra already sees the new record, and what extra changes
      // still enters the recompute in FollowUp. With a null field only the write is skipped.
      if (std::uint8_t* stored = e->Field()) *stored = on ? 1 : 0;
      if (extra) extra(on);
      FollowUp(follow, end);
    });
  });
  return box;
}

// Nothing is stored here: clicked gets the button's place in texts, from 0, and has to write the
// record and recompute itself. The buttons share one new row widget as parent, which makes Qt
// treat them as one exclusive group; a second call on the same box gives an independent group.
std::vector<QRadioButton*> TDialogGL::AddRadios(QGroupBox* box, const std::vector<const char*>& names,
                                                const std::vector<const char*>& texts,
                                                const std::function<void(int)>& clicked) {
  std::vector<QRadioButton*> buttons;
  auto* row = new QWidget(box);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(texts[i]), row);
    if (i < names.size()) b->setObjectName(names[i]);
    layout->addWidget(b);
    buttons.push_back(b);
    const int index = static_cast<int>(i);
    connect(b, &QRadioButton::clicked, this, [this, clicked, index, b] {
      RunGuarded(b->objectName().toUtf8().constData(), [this, clicked, index] {
        // Handlers passed as clicked rely on this test: FastenerKindClicked uses state_->Dane
        // without one of its own.
        if (!state_ || !state_->Dane || busy_) return;
        clicked(index);
      });
    });
  }
  layout->addStretch(1);
  Rows(box)->addRow(row);
  return buttons;
}

// follow is a set of bits. The joint drawing comes after the recompute because the joints size
// their fasteners while they calculate, and it would otherwise show the old ones; an end of -1
// skips it.
void TDialogGL::FollowUp(int follow, int end) {
  if (follow & kFollowSection) DrawSection();
  if (follow & kFollowRepaint) RysPrzek->update();
  Recompute();
  if ((follow & kFollowJoint) && end >= 0) MakeJointDrawing(end == 1);
}

// The member pointer is fixed when the getter is made, but state_ and Dane are looked up at each
// call. The address lasts only as long as that record, so use it at once and don't keep it.
std::function<double*()> TDialogGL::DaneField(double TDanePola::*f) {
  return [this, f]() -> double* { return state_ && state_->Dane ? &(state_->Dane->*f) : nullptr; };
}

std::function<std::uint8_t*()> TDialogGL::DaneFlag(std::uint8_t TDanePola::*f) {
  return [this, f]() -> std::uint8_t* { return state_ && state_->Dane ? &(state_->Dane->*f) : nullptr; };
}

std::function<std::int32_t*()> TDialogGL::DaneInt(std::int32_t TDanePola::*f) {
  return [this, f]() -> std::int32_t* { return state_ && state_->Dane ? &(state_->Dane->*f) : nullptr; };
}

// The widgets come as pointers to pointers and are read at the click, so the handler can be made
// before they are created.
std::function<void(int)> TDialogGL::FastenerKindClicked(std::uint8_t TDanePola::*f, TDesignFloatEdit** length, QLabel** l1,
                                                        QLabel** l2) {
  return [this, f, length, l1, l2](int index) {
    state_->Dane->*f = static_cast<std::uint8_t>(index);
    // Kind 2, which FormShow ticks as RBSruby or RBSrubyP, has its length hidden; 0 and 1 show it.
    ShowFastenerLength(*length, *l1, *l2, index != 2);
    Recompute();
  };
}

// All three pointers must be set. The casts give the braced list a single element type, without
// which the loop wouldn't compile.
void TDialogGL::ShowFastenerLength(QWidget* edit, QLabel* l1, QLabel* l2, bool shown) {
  for (QWidget* w : {edit, static_cast<QWidget*>(l1), static_cast<QWidget*>(l2)}) w->setVisible(shown);
}

}  // namespace timbdes

#pragma once
// What the design form's sources share; not for other code: the edits'
// bindings to the design record and small helpers of the pages' layout.
#include <QColor>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

#include "designmodule/ui/design_edit.h"
#include "framecalc/kernel/parametry2d.h"
#include "platform/qt/qt_text.h"
#include "timbdes/dialog/ui/dialog_gl.h"

namespace timbdes {

namespace detail {

inline QColor ToQColor(framecalc::kernel::TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

inline QString Q(const std::string& s) { return platform::ToQString(s); }

inline QLabel* Caption(const char* text, QWidget* parent) { return new QLabel(QString::fromUtf8(text), parent); }

inline QFormLayout* Rows(QWidget* w) { return qobject_cast<QFormLayout*>(w->layout()); }

inline QGroupBox* Group(QWidget* page, const QString& name, const char* title) {
  auto* box = new QGroupBox(QString::fromUtf8(title), page);
  box->setObjectName(name);
  box->setLayout(new QFormLayout);
  Rows(page)->addRow(box);
  return box;
}

}  // namespace detail

// An edit of a real of the design data or of a joint: where its value
// lives (none when the joint of its end is of another kind), its scale,
// the follow-ups and its end (1 A, 0 B, -1 none).
struct TDialogGL::RealEdit {
  designmodule::TDesignFloatEdit* Edit = nullptr;
  std::function<double*()> Field;
  double Scale = 1;
  int Follow = 0;
  int End = -1;
};

// An edit of a whole number of the design data or of a joint.
struct TDialogGL::IntEdit {
  designmodule::TDesignIntEdit* Edit = nullptr;
  std::function<std::int32_t*()> Field;
  int Follow = 0;
  int End = -1;
};

// A check box of a flag of the design data.
struct TDialogGL::CheckEntry {
  QCheckBox* Box = nullptr;
  std::function<std::uint8_t*()> Field;
};

}  // namespace timbdes

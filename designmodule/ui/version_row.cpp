/*
 * Builds a caption and a version label in a horizontal row and appends it to the caller's layout.
 */
#include "designmodule/ui/version_row.h"

#include <QBoxLayout>
#include <QLabel>
#include <cstdint>

#include "framecalc/kernel/program.h"

namespace designmodule {

QLabel* AddVersionRow(QBoxLayout* layout, QWidget* owner, const char* program) {
  auto* version = new QHBoxLayout;
  version->addWidget(new QLabel(QString(program) + " wersja:", owner));
  // The high byte goes before the dot and the low byte after it, both in decimal: 0x020A shows as
  // 2.10.
  const std::uint16_t v = framecalc::kernel::Program().ProgramVersion;
  auto* label = new QLabel(QString("%1.%2").arg(v >> 8).arg(v & 0xFF), owner);
  label->setObjectName("LabelVer");
  version->addWidget(label);
  version->addStretch(1);
  layout->addLayout(version);
  return label;
}

}  // namespace designmodule

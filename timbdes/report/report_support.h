#pragma once
// What the chapter writers of the timber report share: numbers in the
// report's width and decimals, and a section of the task by its index.
#include <string>

#include "designmodule/kernel/structure_task.h"
#include "framecalc/kernel/float_text.h"

namespace timbdes {

using designmodule::TPrzekroj;
using designmodule::TZadanie;

inline std::string ReportNumber(int width, int decimals, double v) {
  return framecalc::kernel::FormatFloatWidth(width, decimals, false, v);
}

// Null for an index outside the task's sections.
inline const TPrzekroj* ReportSection(const TZadanie& task, int index) {
  return index >= 0 && index < task.Przekroje.Count() ? task.Przekroje.GetItem(index) : nullptr;
}

}  // namespace timbdes

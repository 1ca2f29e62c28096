#include "framecalc/model/task_family.h"

#include <filesystem>
#include <system_error>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/session_state.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/design_results_file.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_copy.h"
#include "framecalc/model/task_file.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::model {

namespace fs = std::filesystem;

void ClearModel() {
  ResetModel();
  EmptyCombinationArrays();
  kernel::Parametry2D().SkalaSchematu = 1.0;
}

bool ReadTaskFamily(const std::string& name) {
  if (!ReadTaskFile(name)) return false;
  // Each reader reports its own failure; the task stays open without that
  // part. The previous task's sections go in every case (bars name their
  // sections by number), and a missing set is told, except for an
  // emergency copy, which has none when the task had none.
  std::error_code ec;
  if (!fs::exists(sections::SectionsFilePath(name), ec) && IsEmergencyTaskName(name)) {
    sections::SectionTable().Clear();
    sections::AfterSectionsChanged1();
    sections::AfterSectionsChanged2();
  } else {
    static_cast<void>(sections::LoadSectionsFile(name));
  }
  static_cast<void>(ReadDesignResultsFile(name));
  static_cast<void>(ReadCombinationFile(name));
  return true;
}

bool WriteTaskFamily(const std::string& name) {
  bool ok = WriteTaskFile(name);
  ok = sections::SaveSectionsFile(name) && ok;
  ok = WriteDesignResultsFile(name) && ok;
  // The other writers report their own failures; this one leaves it to us.
  if (!WriteCombinationFile(name)) {
    kernel::AppMessageBox(kernel::ResText(sections::kTextFileError) + CombinationFilePath(name).string(),
                          kernel::kMbOk | kernel::kMbIconError);
    ok = false;
  }
  if (ok) DeleteEmergencyFiles(EmergencyTaskName(kernel::SessionState().MainWindowHandle));
  return ok;
}

}  // namespace framecalc::model

/*
 * Resets process-wide state through the parts' own reset functions, except the substitute picker,
 * which is cleared by setting it to null.
 */
#include "framecalc/sections/sections_state.h"

#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_drawing.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/stream_version.h"

namespace framecalc::sections {

void ResetSectionsState() {
  ResetSectionTable();
  ResetMaterialState();
  SetMaterialSubstitutePicker(nullptr);
  ResetStreamVersion();
  ResetProfileDrawColors();
}

}  // namespace framecalc::sections

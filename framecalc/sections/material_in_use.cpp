/*
 * Walks the section table, whose places count from 1, and stops at the first section or profile
 * that points to this very object, not merely an equal one.
 */
#include "framecalc/sections/material_in_use.h"

#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::sections {

bool MaterialInUse(const TMaterial& material) {
  const TSectionTable& table = SectionTable();
  for (int i = 1; i <= table.SectionCount(); ++i) {
    const TPrzekroj& section = table.At(i);
    if (section.Material == &material) return true;
    for (const auto& p : section.Profiles)
      if (p->FMaterial == &material) return true;
  }
  return false;
}

}  // namespace framecalc::sections

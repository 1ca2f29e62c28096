// What the profiles use of the material library.
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile_internal.h"
#include "framecalc/sections/profile_records.h"

#if __has_include("framecalc/sections/material_list.h")
#include "framecalc/sections/material_list.h"
#define FC_HAVE_MATERIAL_LIST 1
#endif

namespace framecalc::sections::detail {

// The three readers accept a null material, as for a profile with nothing bound: the numbers come
// back as 0 and the name as an empty string.
std::uint16_t MaterialNumber(const TMaterial* m) { return m ? m->FNumer : 0; }
std::uint16_t MaterialIdMater16(const TMaterial* m) { return m ? m->FIDMater16 : 0; }
std::string MaterialName(const TMaterial* m) { return m ? m->FNazwa : std::string(); }

platform::Color MaterialFillColor(const TMaterial* m) {
  // The kind indexes the colour table, so it is checked against the table's count first. A null
  // material or a kind past the end takes entry 0.
  if (!m || m->FRodzaj >= kMaterialKindCount) return MaterialColors()[0];
  return MaterialColors()[m->FRodzaj];
}

TMaterial* BindMaterial(int number, const std::string& name, bool legacy) {
#ifdef FC_HAVE_MATERIAL_LIST
  TMaterial* m = MaterialList().FindMaterial(number, name, 0, legacy);
  // A failed search ends in an exception here, so in this branch the returned pointer is not null.
  if (!m) throw MaterialNotChosenError(MaterialNotChosenText(number, name));
  return m;
#else
  (void)number;
  (void)name;
  (void)legacy;
  return nullptr;
#endif
}

}  // namespace framecalc::sections::detail

/*
 * Reads and rounds the values the column bases share, leaning on state of the whole process: the
 * section table, the material library, the displayed digits and the current stream version. That
 * version decides how a stored material is decoded, so it must be right before ReadBaseMaterial
 * runs; BaseStreamVersionScope changes it for a limited time.
 */
#include "jointdes/checks/column_base_common.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_records.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/stream_version.h"
#include "jointdes/checks/end_connection.h"

namespace jointdes::checks {

namespace fs = framecalc::sections;

// The flag lets the first existing plate set both values, so the initial 0 cannot win as the
// minimum. Thicknesses 12 and 8 give 8 and 12; 12 and 0 give 12 twice.
VerticalWeldPlates VerticalWeldPlatesOf(double trapezT, double ribT) {
  VerticalWeldPlates plates;
  bool any = false;
  for (const double t : {trapezT, ribT}) {
    if (framecalc::kernel::FloatSign(t) <= 0) continue;
    plates.Thinnest = any ? std::min(plates.Thinnest, t) : t;
    plates.Thickest = any ? std::max(plates.Thickest, t) : t;
    any = true;
  }
  return plates;
}

double RoundBaseMoment(double m) {
  return designkernel::RoundToDigits(framecalc::kernel::Parametry2D().IloscCyfr, m);
}

fs::TPrzekroj& BaseSectionOf(std::int32_t index) { return ConnectionSectionAt(index); }

fs::TMaterial* BaseLibraryItem(int index) {
  const fs::TMaterialList& list = fs::MaterialList();
  return index < list.Count() ? list.GetMaterial(index) : nullptr;
}

// The version settles both the width read and the meaning of the number: a material number, or a
// position among materials of that kind. A wrong width would shift the fields read after it.
fs::TMaterial* ReadBaseMaterial(platform::BinaryReader& in, std::uint8_t kind, bool wordBefore300) {
  std::int32_t wanted = 0;
  fs::TMaterial* material = nullptr;
  if (fs::StreamVersion() >= kMaterialNumberVersion) {
    wanted = in.I16();
    material = fs::MaterialList().FindMaterial(wanted, "", kind, false);
  } else {
    wanted = wordBefore300 ? in.I16() : in.U8();
    material = designkernel::NthOfKind(fs::MaterialList(), wanted, kind);
  }
  // The number just read goes into the error text, so the caller gets either a material or an
  // exception and no null.
  if (material == nullptr) throw fs::MaterialNotChosenError(fs::MaterialNotChosenText(wanted, ""));
  return material;
}

std::int16_t BaseMaterialNumber(const fs::TMaterial* material) {
  return static_cast<std::int16_t>(material != nullptr ? material->FNumer : 0);
}

// The old version is saved in the initializer, before the body replaces it. Nested scopes
// therefore unwind in the right order.
BaseStreamVersionScope::BaseStreamVersionScope(std::uint16_t version) : saved_(fs::StreamVersion()) {
  fs::SetStreamVersion(version);
}

BaseStreamVersionScope::~BaseStreamVersionScope() { fs::SetStreamVersion(saved_); }

}  // namespace jointdes::checks

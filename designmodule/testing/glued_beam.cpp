/*
 * Sets up a small timber beam in the shared model, section table and material library. The library
 * entry is found or created first, then a profile and a section are built around it, and nodes,
 * bar and supports follow once the section is in the table. The model and table are emptied at the
 * start, so a false result leaves them without the earlier contents.
 */
#include "designmodule/testing/glued_beam.h"

#include <memory>

#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_family.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"

namespace designmodule::testing {

namespace fm = framecalc::model;
namespace fs = framecalc::sections;

void SetGl24h(fs::TMaterial& m) {
  m.FNazwa = "GL24h";
  m.FKlasa = "GL24h";
  m.FFmk = 24;
  m.FFt0k = 16.5;
  m.FFt90k = 0.4;
  m.FFc0k = 24;
  m.FFc90k = 2.7;
  m.FFvk = 2.7;
  m.FE = 11600;
  m.FE005 = 9400;
  m.FG = 720;
  m.FRoK = 380;
  m.FGestosc = 380;
}

fs::TMaterial& LibraryGl24h() {
  constexpr std::uint16_t kNumber = 77;
  // An entry already numbered 77 is returned as it stands; its values are not set again.
  for (const auto& m : fs::MaterialList().Items()) {
    if (m->FNumer == kNumber) return *m;
  }
  auto m = fs::CreateMaterial(fs::kRodzajDrewno);
  m->FNumer = m->FIDMater16 = kNumber;
  SetGl24h(*m);
  // The reference is taken before the move, which hands the material over to the library.
  fs::TMaterial& kept = *m;
  fs::MaterialList().Add(std::move(m));
  return kept;
}

bool BuildGluedBeamFrame() {
  framecalc::model::ClearModel();
  fs::SectionTable().Clear();
  fs::TMaterial& timber = LibraryGl24h();
  auto plate = fs::ProfileWithDimensions('B', fs::kUserDefined, {.h = 200, .s = 100});
  if (!plate->CheckDimensions()) return false;
  plate->CalcProperties();
  plate->FMaterial = &timber;
  auto section = std::make_unique<fs::TPrzekroj>();
  section->Material = &timber;
  section->Profiles.push_back(std::move(plate));
  // The table was cleared above, so this section must get number 1, the one the bar relies on.
  if (!section->CalcProperties(true) || fs::SectionTable().Append(std::move(section)) != 1) return false;
  using namespace fm::testing;
  FrameNode(0, 0);
  FrameNode(6, 0);
  FrameBar(1, 2, fm::kReleaseRigidRigid);
  FrameSupport(1, fm::kSupportPin);
  FrameSupport(2, fm::kSupportRoller);
  return true;
}

}  // namespace designmodule::testing

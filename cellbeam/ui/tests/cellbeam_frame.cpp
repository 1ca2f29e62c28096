/*
 * Fills framecalc's shared model, material list and section table with a row of five beams for
 * tests. It starts from another module's frame, replaces the section table and then adds the
 * further nodes, bars, supports, loads and load groups. The order of the sections matters, since
 * bars refer to them by their place in the table. The tables are changed as the build goes along,
 * so after a false return they are left partly filled.
 */
#include "cellbeam/ui/tests/cellbeam_frame.h"

#include <filesystem>

#include "designmodule/testing/glued_beam.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"

namespace cellbeam::testing {

namespace fm = framecalc::model;
namespace fs = framecalc::sections;

namespace {

// The materials of the suite's library by their numbers: steel 3 and timber 55.
fs::TMaterial& Material(std::uint8_t kind, std::uint16_t number, const char* name, double E, double G) {
  // Looking first keeps repeated builds in one process from adding the same material twice; a
  // material already there is returned as it stands, without comparing name or moduli.
  for (const auto& m : fs::MaterialList().Items())
    if (m->FRodzaj == kind && m->FNumer == number) return *m;
  auto m = fs::CreateMaterial(kind);
  m->FNumer = m->FIDMater16 = number;
  m->FNazwa = name;
  m->FE = E;
  m->FG = G;
  // The reference is taken before the move, because m is null afterwards while the object itself
  // stays where it is.
  fs::TMaterial& kept = *m;
  fs::MaterialList().Add(std::move(m));
  return kept;
}

fs::TMaterial& SteelSt3S() {
  for (const auto& m : fs::MaterialList().Items())
    if (m->FRodzaj == fs::kRodzajStal && m->FNumer == 3) return *m;
  auto m = fs::CreateMaterial(fs::kRodzajStal);
  m->FNumer = m->FIDMater16 = 3;
  m->FNazwa = "St3S";
  m->FE = 205000;
  m->FG = 80000;
  m->FFd = {215, 205, 195, 185};
  m->FGestosc = 7850;
  fs::TMaterial& kept = *m;
  fs::MaterialList().Add(std::move(m));
  return kept;
}

// Takes over the profiles and gives section and profiles the same material, which must outlive
// them as a plain pointer. The result is null when the properties cannot be calculated.
std::unique_ptr<fs::TPrzekroj> SectionOf(std::vector<std::unique_ptr<fs::TProfil>> profiles, fs::TMaterial* material) {
  auto section = std::make_unique<fs::TPrzekroj>();
  section->Material = material;
  for (auto& p : profiles) {
    p->FMaterial = material;
    section->Profiles.push_back(std::move(p));
  }
  if (!section->CalcProperties(true)) return nullptr;
  return section;
}

}  // namespace

bool BuildCastellatedFrame(const std::string& catalogueDir) {
  if (!designmodule::testing::BuildGluedBeamFrame()) return false;  // the nodes and bar 1
  fs::TMaterial* timber = &Material(fs::kRodzajDrewno, 55, "C24", 11000, 690);
  // Emptied so that the sections appended below are numbered from 1, whatever the starting frame
  // had put there.
  fs::SectionTable().Clear();
  fs::TMaterial& steel = SteelSt3S();
  const auto records = fs::ReadCatalogueFile(fs::CatalogueFilePath(catalogueDir, 'I', "a"));
  const int index = fs::FindCatalogueEntry(records, "IPEa 300");
  if (index < 0) return false;
  const fs::KatRecord record = fs::DecodeKatRecord(records[static_cast<std::size_t>(index)]);
  const auto castellated = [&] { return fs::ProfileFromCatalogue('I', fs::kRolled, record); };
  std::vector<std::unique_ptr<fs::TProfil>> one;
  one.push_back(castellated());
  std::vector<std::unique_ptr<fs::TProfil>> copy, copy2;
  copy.push_back(castellated());
  copy2.push_back(castellated());
  std::vector<std::unique_ptr<fs::TProfil>> two;
  two.push_back(castellated());
  two.push_back(castellated());
  two.back()->Fx = 200;
  std::vector<std::unique_ptr<fs::TProfil>> plain;
  plain.push_back(fs::BuildProfile('I', fs::kUserDefined, {.h = 300, .s = 150, .g = 7.1, .t = 10.7}));
  std::vector<std::unique_ptr<fs::TProfil>> wood;
  wood.push_back(fs::BuildProfile('B', fs::kUserDefined, {.h = 200, .s = 100}));
  auto s1 = SectionOf(std::move(one), &steel);
  // Bar 2 gets two equal but separate sections, so its ends differ by section number and not by
  // shape.
  auto s2 = SectionOf(std::move(copy), &steel);
  auto s2b = SectionOf(std::move(copy2), &steel);
  auto s3 = SectionOf(std::move(two), &steel);
  // SectionOf dereferences its profiles, so a null from BuildProfile is caught here and ends in
  // the common check below.
  auto s4 = plain.front() ? SectionOf(std::move(plain), &steel) : nullptr;
  auto s5 = wood.front() ? SectionOf(std::move(wood), timber) : nullptr;
  if (!s1 || !s2 || !s2b || !s3 || !s4 || !s5) return false;
  // The order gives the numbers used by FrameBar: s2 and s2b become 2 and 3 for the ends of bar 2,
  // s3, s4 and s5 become 4, 5 and 6. Append answers 0 on failure.
  for (auto* s : {&s1, &s2, &s2b, &s3, &s4, &s5})
    if (fs::SectionTable().Append(std::move(*s)) == 0) return false;

  using namespace fm::testing;
  // Gives nodes 3 to 6 at 12, 18, 24 and 30 m; nodes 1 and 2 come with bar 1.
  for (int k = 2; k <= 5; ++k) FrameNode(6.0 * k, 0);
  FrameBar(2, 3, fm::kReleaseRigidRigid, 0, 0, 2, 3);
  FrameBar(3, 4, fm::kReleaseRigidRigid, 0, 0, 4, 4);
  FrameBar(4, 5, fm::kReleaseRigidRigid, 0, 0, 5, 5);
  FrameBar(5, 6, fm::kReleaseRigidRigid, 0, 0, 6, 6);
  for (int n = 3; n <= 6; ++n) FrameSupport(n, fm::kSupportRoller);
  for (int bar = 1; bar <= 5; ++bar) {
    FrameLoad(bar, fm::kLoadDistributed, 0, 6, 8, 8, 0, 'A');
    FrameLoad(bar, fm::kLoadDistributed, 0, 6, 6, 6, 0, 'B');
  }
  // The front's test expects the positions 2.04 and 0.03 in this order, after the two bar ends.
  FrameLoad(1, fm::kLoadForce, 2.04, 0, 30, 0, 0, 'B');
  FrameLoad(1, fm::kLoadForce, 0.03, 0, 10, 0, 0, 'B');
  fm::TModelTables& m = fm::Model();
  m.GroupCount = 2;
  // A fresh record first, so that nothing left from an earlier model stays in the fields not set
  // here.
  m.Group(1) = fm::TGrupaObcRec{};
  m.Group(1).Letter = 'A';
  m.Group(1).Kind = fm::kGroupPermanent;
  m.Group(2) = fm::TGrupaObcRec{};
  m.Group(2).Letter = 'B';
  m.Group(2).Kind = fm::kGroupVariable;
  m.UsedGroups = m.ActiveGroups = fm::GroupLetterBit('A') | fm::GroupLetterBit('B');
  return true;
}

}  // namespace cellbeam::testing

#pragma once
// A small reinforced-concrete portal frame for trying concdes from
// framecalc: columns 300 × 300 mm and a beam 300 × 500 mm of the library's
// concrete B30, both column feet fixed, 20 kN/m of group A on the 6 m beam
// and 15 kN across the top of the left column in group B. The materials
// come from the library already read into MaterialList.
#include <string>

#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"

namespace rcdesign::testing {

// The library's concrete of that name; null when it has none.
inline framecalc::sections::TMaterial* LibraryConcrete(const std::string& name) {
  namespace fs = framecalc::sections;
  for (const auto& m : fs::MaterialList().Items())
    if (m->FRodzaj == fs::kRodzajBeton && m->FNazwa == name) return m.get();
  return nullptr;
}

// Builds the frame into the model and section table; false without the concrete.
inline bool BuildRcPortalFrame() {
  namespace fm = framecalc::model;
  namespace fs = framecalc::sections;
  fs::TMaterial* concrete = LibraryConcrete("B30");
  if (concrete == nullptr) return false;
  fm::ResetModel();
  fs::SectionTable().Clear();
  for (const double h : {300.0, 500.0}) {
    auto profile = fs::BuildProfile('B', fs::kUserDefined, {.h = h, .s = 300});
    profile->FMaterial = concrete;
    auto section = std::make_unique<fs::TPrzekroj>();
    section->Material = concrete;
    section->Profiles.push_back(std::move(profile));
    if (!section->CalcProperties(true)) return false;
    section->Name = fs::SectionShortName(*section);
    static_cast<void>(fs::SectionTable().Append(std::move(section)));
  }
  using namespace fm::testing;
  FrameNode(0, 0);
  FrameNode(0, 4);
  FrameNode(6, 4);
  FrameNode(6, 0);
  FrameBar(1, 2, fm::kReleaseRigidRigid, 0, 0, 1, 1);
  FrameBar(2, 3, fm::kReleaseRigidRigid, 0, 0, 2, 2);
  FrameBar(3, 4, fm::kReleaseRigidRigid, 0, 0, 1, 1);
  FrameSupport(1, fm::kSupportFixed);
  FrameSupport(4, fm::kSupportFixed);
  FrameLoad(2, fm::kLoadDistributed, 0, 6, 20, 20, 0, 'A');
  FrameLoad(1, fm::kLoadForce, 4, 4, 15, 15, 90, 'B');
  fm::TModelTables& m = fm::Model();
  m.GroupCount = 2;
  m.Group(1) = fm::TGrupaObcRec{};
  m.Group(1).Letter = 'A';
  m.Group(1).Kind = fm::kGroupPermanent;
  m.Group(2) = fm::TGrupaObcRec{};
  m.Group(2).Letter = 'B';
  m.Group(2).Kind = fm::kGroupVariable;
  m.UsedGroups = m.ActiveGroups = fm::GroupLetterBit('A') | fm::GroupLetterBit('B');
  return true;
}

}  // namespace rcdesign::testing

#pragma once
// framecalc's side of a design request for tests: one concrete beam of 6 m
// (bar 1, 300 × 500 mm of the library's "Beton B30") from a pin to a roller
// under 5 kN/m of group A, and the blocks framecalc's service would answer
// for it. A library of four concretes (B15, B20, B30, "Beton B30") and
// five reinforcing steels. The model and section table are emptied again
// once the blocks are made, as a design program starts without them.
// `analysed`: the blocks carry the results of framecalc's analysis
// (moments and shears along the beam); otherwise the bar has none.
#include <memory>

#include "framecalc/analysis/buckling_records.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/packed_blocks.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "rcdesign/link/zelbet_block.h"

namespace rcdesign::testing {

struct ConcreteBarTask {
  // `shape`: 'B' the rectangle, 'R' a round section of ⌀400 with the wall
  // `roundWall` (solid: 200), 'T' a T of 500 × 600 with a web of 250 and a
  // flange of 120.
  explicit ConcreteBarTask(std::uint8_t sectionMaterialKind = framecalc::sections::kRodzajBeton,
                           bool analysed = false, char shape = 'B', double roundWall = 200) {
    namespace fm = framecalc::model;
    namespace fs = framecalc::sections;
    fm::ResetModel();
    fs::SectionTable().Clear();
    fs::MaterialList().Clear();
    int number = 10;
    auto add = [&](std::uint8_t kind, const char* name) -> fs::TMaterial& {
      auto m = fs::CreateMaterial(kind);
      m->FNumer = m->FIDMater16 = static_cast<std::uint16_t>(++number);
      m->FNazwa = name;
      m->FE = kind == fs::kRodzajBeton ? 30000 : 200000;
      fs::TMaterial& out = *m;
      fs::MaterialList().Add(std::move(m));
      return out;
    };
    for (const char* name : {"B15", "B20", "B30"}) add(fs::kRodzajBeton, name);
    fs::TMaterial& sectionMaterial = sectionMaterialKind == fs::kRodzajBeton
                                         ? add(fs::kRodzajBeton, "Beton B30")
                                         : add(sectionMaterialKind, "S235");
    for (const char* name : {"A-0", "A-I", "A-II", "A-III", "A-IIIN"}) add(fs::kRodzajStalZbr, name);

    // Dimensions the profile check refuses still make a profile, as framecalc's blocks may carry one.
    auto profile = shape == 'R'   ? fs::ProfileWithDimensions('R', fs::kUserDefined, {.h = 400, .g = roundWall})
                   : shape == 'T' ? fs::ProfileWithDimensions('T', fs::kUserDefined, {.h = 500, .s = 600, .g = 250, .t = 120})
                                  : fs::ProfileWithDimensions('B', fs::kUserDefined, {.h = 500, .s = 300});
    static_cast<void>(profile->CheckDimensions());
    profile->CalcProperties();
    profile->FMaterial = &sectionMaterial;
    auto section = std::make_unique<fs::TPrzekroj>();
    section->Material = &sectionMaterial;
    section->Profiles.push_back(std::move(profile));
    static_cast<void>(section->CalcProperties(true));
    static_cast<void>(fs::SectionTable().Append(std::move(section)));

    using namespace fm::testing;
    FrameNode(0, 0);
    FrameNode(6, 0);
    FrameBar(1, 2, fm::kReleaseRigidRigid);
    FrameSupport(1, fm::kSupportPin);
    FrameSupport(2, fm::kSupportRoller);
    FrameLoad(1, fm::kLoadDistributed, 0, 6, 5, 5, 0, 'A');
    fm::TModelTables& m = fm::Model();
    m.GroupCount = 1;
    m.Group(1) = fm::TGrupaObcRec{};
    m.Group(1).Letter = 'A';
    m.Group(1).Kind = fm::kGroupVariable;
    m.UsedGroups = m.ActiveGroups = fm::GroupLetterBit('A');

    if (analysed && !framecalc::analysis::RunStaticAnalysis(m)) return;
    BarData.assign(65535, 0);
    Ok = fm::PackBarData(1, BarData) && fs::PackBarSections(1, 1, Sections);
    framecalc::analysis::TBucklingRec rec;
    rec.mu = 0.85;
    rec.ma = 2.5;
    rec.mb = 3.5;
    rec.kv = 20;
    rec.valid = 1;
    const auto packed = framecalc::analysis::PackBucklingRec(rec);
    Buckling.assign(packed.begin(), packed.end());
    fm::ResetModel();
    fs::SectionTable().Clear();
  }
  ~ConcreteBarTask() {
    framecalc::model::ResetModel();
    framecalc::sections::SectionTable().Clear();
    framecalc::sections::MaterialList().Clear();
  }
  ConcreteBarTask(const ConcreteBarTask&) = delete;
  ConcreteBarTask& operator=(const ConcreteBarTask&) = delete;

  bool Ok = false;
  platform::Bytes BarData;
  platform::Bytes Sections;
  platform::Bytes Buckling;
};

}  // namespace rcdesign::testing

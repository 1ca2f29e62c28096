// The example tasks for the design programs other than the steel ones: a
// reinforced-concrete frame, a timber roof to each timber code and two
// steel girders (one castellated, one with a corrugated web), built from
// the shipped material library and catalogues and written by framecalc's
// own task writer. With FC_EXAMPLES_DIR set they are written there too,
// which is how the shipped examples are made:
//   FC_EXAMPLES_DIR=$PWD/examples/Przykłady build/tests/fc_app_tests --gtest_filter='DesignExamples.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "framecalc/app/core/task_family.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_file.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"

namespace framecalc::app {
namespace {

namespace fmodel = framecalc::model;
namespace sec = framecalc::sections;
using namespace fmodel::testing;

sec::TMaterial* LibraryMaterial(std::uint8_t kind, const std::string& name) {
  for (const auto& m : sec::MaterialList().Items())
    if (m->FRodzaj == kind && m->FNazwa == name) return m.get();
  return nullptr;
}

// A section of one or more profiles of one material, its properties computed.
bool AppendSection(std::vector<std::unique_ptr<sec::TProfil>> profiles, sec::TMaterial* material) {
  if (material == nullptr) return false;
  auto section = std::make_unique<sec::TPrzekroj>();
  section->Material = material;
  for (auto& p : profiles) {
    if (p == nullptr) return false;
    p->FMaterial = material;
    section->Profiles.push_back(std::move(p));
  }
  if (!section->CalcProperties(true)) return false;
  section->Name = sec::SectionShortName(*section);
  return sec::SectionTable().Append(std::move(section)) != 0;
}

bool AppendSection(std::unique_ptr<sec::TProfil> profile, sec::TMaterial* material) {
  std::vector<std::unique_ptr<sec::TProfil>> profiles;
  profiles.push_back(std::move(profile));
  return AppendSection(std::move(profiles), material);
}

// A load group; a permanent one always acts.
void SetGroup(int index, char letter, std::uint8_t kind, const char* name, double gammaMax, double gammaMin,
              double longTerm) {
  fmodel::TGrupaObcRec& g = fmodel::Model().Group(index);
  g = fmodel::TGrupaObcRec{};
  g.Letter = letter;
  g.Kind = kind;
  g.Name = name;
  g.GammaMax = gammaMax;
  g.GammaMin = gammaMin;
  g.LongTermFactor = longTerm;
  if (kind == fmodel::kGroupPermanent) fmodel::Model().Relation(index, index) = fmodel::kRelationAlways;
}

// The roofs' groups: roofing (A), always, and snow (B); self-weight on.
void SetRoofGroups() {
  fmodel::TModelTables& m = fmodel::Model();
  m.GroupCount = 2;
  SetGroup(1, 'A', fmodel::kGroupPermanent, "Pokrycie dachu", 1.35, 1.0, 1.0);
  SetGroup(2, 'B', fmodel::kGroupVariable, "Śnieg", 1.5, 0.0, 0.2);
  m.CombinationCriteria[0] = {"A", "B"};
  m.UsedGroups = m.ActiveGroups = fmodel::GroupLetterBit('A') | fmodel::GroupLetterBit('B');
  m.SelfWeight = 1;
}

void SetHeader(const char* position, const char* comment) {
  fmodel::TaskState().Metryka.CreationDate = "18.12.2026 08:00";
  fmodel::TaskState().Metryka.Position = position;
  fmodel::TaskState().Metryka.Comment = comment;
}

void StartTask() {
  ClearModel();
  sec::SectionTable().Clear();
  fmodel::ResetTaskState();
}

// Two-bay reinforced-concrete frame of a small hall: columns 300 × 300 mm,
// beams 300 × 500 mm of B25, fixed feet; self-weight with the slab, the
// imposed load and wind from the left.
bool BuildRcFrame() {
  StartTask();
  sec::TMaterial* concrete = LibraryMaterial(sec::kRodzajBeton, "B25");
  if (!AppendSection(sec::BuildProfile('B', sec::kUserDefined, {.h = 300, .s = 300}), concrete) ||
      !AppendSection(sec::BuildProfile('B', sec::kUserDefined, {.h = 500, .s = 300}), concrete))
    return false;
  for (const double x : {0.0, 6.0, 12.0}) {
    FrameNode(x, 0);
    FrameNode(x, 4.2);
  }
  FrameBar(1, 2, fmodel::kReleaseRigidRigid, 0, 0, 1, 1);
  FrameBar(3, 4, fmodel::kReleaseRigidRigid, 0, 0, 1, 1);
  FrameBar(5, 6, fmodel::kReleaseRigidRigid, 0, 0, 1, 1);
  FrameBar(2, 4, fmodel::kReleaseRigidRigid, 0, 0, 2, 2);
  FrameBar(4, 6, fmodel::kReleaseRigidRigid, 0, 0, 2, 2);
  for (const int node : {1, 3, 5}) FrameSupport(node, fmodel::kSupportFixed);
  for (const int beam : {4, 5}) {
    FrameLoad(beam, fmodel::kLoadDistributed, 0, 6, 18, 18, 0, 'A');
    FrameLoad(beam, fmodel::kLoadDistributed, 0, 6, 12, 12, 0, 'B');
  }
  FrameLoad(1, fmodel::kLoadDistributedX, 0, 4.2, 2.4, 2.4, 90, 'C');
  FrameLoad(3, fmodel::kLoadDistributedX, 0, 4.2, 1.5, 1.5, 90, 'C');
  fmodel::TModelTables& m = fmodel::Model();
  m.GroupCount = 3;
  SetGroup(1, 'A', fmodel::kGroupPermanent, "Strop i posadzka", 1.1, 0.9, 1.0);
  SetGroup(2, 'B', fmodel::kGroupVariable, "Obciążenie użytkowe", 1.4, 0.0, 0.5);
  SetGroup(3, 'C', fmodel::kGroupVariable, "Wiatr z lewej", 1.3, 0.0, 0.0);
  m.CombinationCriteria[0] = {"A", "B+C"};
  m.UsedGroups = m.ActiveGroups = fmodel::GroupLetterBit('A') | fmodel::GroupLetterBit('B') | fmodel::GroupLetterBit('C');
  m.SelfWeight = 1;
  SetHeader("Hala warsztatowa, rama żelbetowa", "Rama żelbetowa dwunawowa 2 x 6 m, wysokość 4,2 m,\r\n"
                                               "słupy 30 x 30 cm, rygle 30 x 50 cm z betonu B25.");
  return true;
}

// A tied-rafter timber roof of 8 m span and 30° pitch: the rafters
// 75 × 200 mm, one bar each side of the ridge, and the tie 75 × 175 mm
// hinged at both ends, on a pin and a roller; roofing and snow on the
// rafters. In C24 for the current code, in pine K27 for the 1981 one.
bool BuildTimberRoof(std::uint8_t kind, const char* timber, const char* comment) {
  StartTask();
  sec::TMaterial* material = LibraryMaterial(kind, timber);
  if (!AppendSection(sec::BuildProfile('B', sec::kUserDefined, {.h = 200, .s = 75}), material) ||
      !AppendSection(sec::BuildProfile('B', sec::kUserDefined, {.h = 175, .s = 75}), material))
    return false;
  FrameNode(0, 0);
  FrameNode(4, 2.309);
  FrameNode(8, 0);
  FrameBar(1, 2, fmodel::kReleaseRigidRigid, 0, 0, 1, 1);
  FrameBar(2, 3, fmodel::kReleaseRigidRigid, 0, 0, 1, 1);
  FrameBar(1, 3, fmodel::kReleaseHingeHinge, 0, 0, 2, 2);
  FrameSupport(1, fmodel::kSupportPin);
  FrameSupport(3, fmodel::kSupportRoller);
  const double rafter = fmodel::Model().Bar(1).Length;
  for (const int bar : {1, 2}) {
    FrameLoad(bar, fmodel::kLoadDistributed, 0, rafter, 0.9, 0.9, 0, 'A');
    FrameLoad(bar, fmodel::kLoadDistributedY, 0, rafter, 0.72, 0.72, 0, 'B');
  }
  SetRoofGroups();
  SetHeader("Budynek mieszkalny, wiązar dachowy", comment);
  return true;
}

// Two single-span roof girders: a castellated IPEa 300 of 9 m and a
// corrugated-web girder 630 × 250 × 12 with a 2.5 mm web of 12 m, each on a
// pin and a roller; roofing and snow.
bool BuildSteelGirders(const std::string& catalogueDir) {
  StartTask();
  sec::TMaterial* steel = LibraryMaterial(sec::kRodzajStal, "St3SX");
  const auto records = sec::ReadCatalogueFile(sec::CatalogueFilePath(catalogueDir, 'I', "a"));
  const int index = sec::FindCatalogueEntry(records, "IPEa 300");
  if (index < 0) return false;
  const sec::KatRecord record = sec::DecodeKatRecord(records[static_cast<std::size_t>(index)]);
  auto girder = sec::ProfileWithDimensions('S', sec::kUserDefined, {.h = 630, .s = 250, .g = 2.5, .t = 12});
  if (!girder->CheckDimensions()) return false;
  girder->CalcProperties();
  if (!AppendSection(sec::ProfileFromCatalogue('I', sec::kRolled, record), steel) ||
      !AppendSection(std::move(girder), steel))
    return false;
  FrameNode(0, 0);
  FrameNode(9, 0);
  FrameNode(12, 0);
  FrameNode(24, 0);
  FrameBar(1, 2, fmodel::kReleaseRigidRigid, 0, 0, 1, 1);
  FrameBar(3, 4, fmodel::kReleaseRigidRigid, 0, 0, 2, 2);
  FrameSupport(1, fmodel::kSupportPin);
  FrameSupport(2, fmodel::kSupportRoller);
  FrameSupport(3, fmodel::kSupportPin);
  FrameSupport(4, fmodel::kSupportRoller);
  FrameLoad(1, fmodel::kLoadDistributed, 0, 9, 4.5, 4.5, 0, 'A');
  FrameLoad(1, fmodel::kLoadDistributed, 0, 9, 3.6, 3.6, 0, 'B');
  FrameLoad(2, fmodel::kLoadDistributed, 0, 12, 4.5, 4.5, 0, 'A');
  FrameLoad(2, fmodel::kLoadDistributed, 0, 12, 3.6, 3.6, 0, 'B');
  SetRoofGroups();
  SetHeader("Hala magazynowa, dźwigary dachowe", "Pręt 1: belka ażurowa z IPEa 300, rozpiętość 9 m.\r\n"
                                                "Pręt 2: dźwigar z falistym środnikiem 630 x 250 x 12 x 2,5, 12 m.");
  return true;
}

struct Example {
  const char* name;
  std::function<bool()> build;
  std::uint8_t materialKind;
  int bars;
};

class DesignExamples : public ::testing::Test {
 protected:
  void SetUp() override {
    sec::MaterialList() = sec::TMaterialList::CreateFromFile(platform::testing::TestPath("MATERIALS"));
  }
  void TearDown() override {
    ClearModel();
    sec::SectionTable().Clear();
    sec::MaterialList().Clear();
    fmodel::ResetTaskState();
  }
};

TEST_F(DesignExamples, AreWrittenAndReadBackWithTheirMaterials) {
  const std::string catalogues = platform::testing::TestPath("CATALOGUE_DIR");
  const Example examples[] = {
      {"rama_zelbetowa", BuildRcFrame, sec::kRodzajBeton, 5},
      {"dach_drewniany",
       [] {
         return BuildTimberRoof(sec::kRodzajDrewno, "C24",
                                "Wiązar krokwiowy o rozpiętości 8 m i nachyleniu 30°,\r\n"
                                "krokwie 7,5 x 20 cm, ściąg 7,5 x 17,5 cm z drewna C24.");
       },
       sec::kRodzajDrewno, 3},
      {"dach_drewniany_pn81",
       [] {
         return BuildTimberRoof(sec::kRodzajDrewno81, "Sosna K27",
                                "Wiązar krokwiowy o rozpiętości 8 m i nachyleniu 30°,\r\n"
                                "krokwie 7,5 x 20 cm, ściąg 7,5 x 17,5 cm z sosny K27 (PN-81).");
       },
       sec::kRodzajDrewno81, 3},
      {"dzwigary_stalowe", [&] { return BuildSteelGirders(catalogues); }, sec::kRodzajStal, 2},
  };
  const platform::testing::TempDir dir;
  const char* keep = std::getenv("FC_EXAMPLES_DIR");
  for (const Example& e : examples) {
    SCOPED_TRACE(e.name);
    ASSERT_TRUE(e.build());
    const std::string path = (dir.Path() / e.name).string();
    ASSERT_TRUE(WriteTaskFamily(path));
    if (keep != nullptr) {
      ASSERT_TRUE(WriteTaskFamily((std::filesystem::path(keep) / e.name).string()));
    }
    ClearModel();
    sec::SectionTable().Clear();
    ASSERT_TRUE(ReadTaskFamily(path));
    const fmodel::TModelTables& m = fmodel::Model();
    EXPECT_EQ(m.BarCount, e.bars);
    for (int i = 1; i <= m.BarCount; ++i) {
      const sec::TPrzekroj* section = sec::SectionTable().Get(m.Bar(i).SectionA);
      ASSERT_NE(section, nullptr) << "bar " << i;
      ASSERT_NE(section->Material, nullptr) << "bar " << i;
      EXPECT_EQ(section->Material->FRodzaj, e.materialKind) << "bar " << i;
    }
  }
}

// The shipped girders are the ones the castellated-beam and corrugated-web
// programs take: bar 1 castellated, bar 2 an "S" girder.
TEST_F(DesignExamples, TheShippedGirdersHaveTheirProfiles) {
  const std::filesystem::path task =
      std::filesystem::path(platform::testing::SourceDir()) / "examples/Przykłady/dzwigary_stalowe";
  ASSERT_TRUE(ReadTaskFamily(task.string()));
  const sec::TPrzekroj* castellated = sec::SectionTable().Get(fmodel::Model().Bar(1).SectionA);
  const sec::TPrzekroj* corrugated = sec::SectionTable().Get(fmodel::Model().Bar(2).SectionA);
  ASSERT_NE(castellated, nullptr);
  ASSERT_NE(corrugated, nullptr);
  ASSERT_EQ(castellated->Profiles.size(), 1u);
  ASSERT_EQ(corrugated->Profiles.size(), 1u);
  EXPECT_EQ(castellated->Profiles.front()->FKsztalt, 'I');
  EXPECT_EQ(corrugated->Profiles.front()->FKsztalt, 'S');
  EXPECT_EQ(corrugated->Profiles.front()->FNazwa, "630x250x12x2,5");
}

}  // namespace
}  // namespace framecalc::app

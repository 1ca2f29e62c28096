// A tapered concrete beam as framecalc sends it: framecalc cuts it into
// sub-bars when it analyses the frame and packs them all into the bar-data
// block; concdesold stores the block and zones the member for its
// deflection over every sub-bar.
#include <gtest/gtest.h>

#include <memory>

#include "concdesold/checks/deflection84.h"
#include "concdesold/checks/result_sets84.h"
#include "concdesold/checks/testing/service_fixture84.h"
#include "designshell/packed_block_reader.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/packed_blocks.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"

namespace concdesold {
namespace {

namespace fm = framecalc::model;
namespace fs = framecalc::sections;

std::unique_ptr<fs::TPrzekroj> Rectangle(fs::TMaterial& concrete, double h) {
  auto profile = fs::ProfileWithDimensions('B', fs::kUserDefined, {.h = h, .s = 300});
  static_cast<void>(profile->CheckDimensions());
  profile->CalcProperties();
  profile->FMaterial = &concrete;
  auto section = std::make_unique<fs::TPrzekroj>();
  section->Material = &concrete;
  section->Profiles.push_back(std::move(profile));
  static_cast<void>(section->CalcProperties(true));
  return section;
}

struct TaperedBeam {
  TaperedBeam() {
    fm::ResetModel();
    fs::SectionTable().Clear();
    fs::MaterialList().Clear();
    auto material = fs::CreateMaterial(fs::kRodzajBeton);
    material->FNumer = material->FIDMater16 = 1;
    material->FNazwa = "Beton B30";
    material->FE = 30000;
    fs::TMaterial& concrete = *material;
    fs::MaterialList().Add(std::move(material));
    static_cast<void>(fs::SectionTable().Append(Rectangle(concrete, 600)));
    static_cast<void>(fs::SectionTable().Append(Rectangle(concrete, 400)));
    using namespace fm::testing;
    FrameNode(0, 0);
    FrameNode(5, 0);
    FrameBar(1, 2, fm::kReleaseRigidRigid, 0, 0, 1, 2);
    FrameSupport(1, fm::kSupportPin);
    FrameSupport(2, fm::kSupportRoller);
    FrameLoad(1, fm::kLoadDistributed, 0, 5, 10, 10, 0, 'A');
    fm::TModelTables& m = fm::Model();
    m.GroupCount = 1;
    m.Group(1) = fm::TGrupaObcRec{};
    m.Group(1).Letter = 'A';
    m.Group(1).Kind = fm::kGroupVariable;
    m.UsedGroups = m.ActiveGroups = fm::GroupLetterBit('A');
    Analysed = framecalc::analysis::RunStaticAnalysis(m);
    SubBars = m.SubBarsPerTaperedBar;
    Block.assign(fm::kPackedBlockSize, 0);
    Packed = fm::PackBarData(1, Block);
  }
  ~TaperedBeam() {
    fm::ResetModel();
    fs::SectionTable().Clear();
    fs::MaterialList().Clear();
  }
  bool Analysed = false, Packed = false;
  int SubBars = 0;
  platform::Bytes Block;
};

TEST(TaperedMember84, TheZonesOfFramecalcsBlockCoverTheWholeMember) {
  TaperedBeam beam;
  ASSERT_TRUE(beam.Analysed);
  ASSERT_TRUE(beam.Packed);
  ASSERT_GT(beam.SubBars, 3);  // more than the tables' default
  std::optional<designshell::TBarResultsBlock> block = designshell::ParseBarResultsBlock(beam.Block);
  ASSERT_TRUE(block);
  // concdesold's run starts with tables of its own, with the default count.
  fm::TModelTables task;
  ASSERT_NE(task.SubBarsPerTaperedBar, beam.SubBars);
  designshell::StoreBarResults(*std::move(block), task);
  EXPECT_EQ(task.SubBarsPerTaperedBar, beam.SubBars);

  DesignContext context;
  context.Shared.Task = &task;
  context.Bar = 1;
  context.Shared.Member.Length = task.Bar(1).Length;
  context.Shared.Member.StartSection = &fs::SectionTable().At(1);
  context.Shared.Member.EndSection = &fs::SectionTable().At(2);
  ASSERT_NE(context.Shared.Member.StartSection, context.Shared.Member.EndSection);
  StoreResultSet(context, ResultSet84::Total);
  rcdesign::ZelbetRecord design;
  TSztywnoscList zones;
  BuildStiffnessZones(context, zones, ResultSet84::Total, design);
  ASSERT_FALSE(zones.empty());
  // Zone after zone from A to B: the sagging span has no moment zero
  // inside, so each sub-bar is one zone.
  EXPECT_EQ(zones.size(), static_cast<std::size_t>(beam.SubBars));
  EXPECT_NEAR(zones.front()->xs, 0, 1e-9);
  for (std::size_t i = 1; i < zones.size(); ++i) EXPECT_NEAR(zones[i]->xs, zones[i - 1]->xe, 1e-6) << i;
  EXPECT_NEAR(zones.back()->xe, 5, 1e-6);
}

TEST(TaperedMember84, TheDeflectionOfATaperedBeamRunsOverTheWholeMember) {
  TaperedBeam beam;
  ASSERT_TRUE(beam.Analysed && beam.Packed);
  std::optional<designshell::TBarResultsBlock> block = designshell::ParseBarResultsBlock(beam.Block);
  ASSERT_TRUE(block);
  // The member of the 1984 code: 600 deep at A, 400 at B, three ⌀20 at the
  // bottom; its results are framecalc's block of the beam above.
  testing::ServiceFixture84 f(5, 600, 300);
  const std::unique_ptr<fs::TPrzekroj> end = rcdesign::testing::ConcreteSection('B', {.h = 400, .s = 300});
  f.context().Shared.Member.EndSection = end.get();
  f.BottomBars();
  fm::TModelTables& task = f.context().Task();
  designshell::StoreBarResults(*std::move(block), task);
  ASSERT_EQ(task.SubBarsPerTaperedBar, beam.SubBars);
  StoreResultSet(f.context(), ResultSet84::Total);
  StoreResultSet(f.context(), ResultSet84::LongTerm);

  CheckDeflection(f.context(), f.record(), f.rec());
  const TSztywnoscList& zones = f.context().Service.Stiffness3;
  ASSERT_FALSE(zones.empty());
  EXPECT_NEAR(zones.front()->xs, 0, 1e-9);
  EXPECT_NEAR(zones.back()->xe, 5, 1e-6);
  // Simply supported: nothing at the supports, the most in the span, and
  // more towards the shallow end B than at the same distance from A.
  const auto at = [&](double x) {
    SectionStateRec84 s = f.rec();
    return DeflectionAt(f.context(), f.record(), s, x);
  };
  EXPECT_NEAR(at(0), 0, 1e-9);
  EXPECT_NEAR(at(5), 0, 1e-9);
  const double mid = at(2.5);
  EXPECT_GT(std::abs(mid), 1e-4);
  EXPECT_GT(std::abs(at(3.5)), std::abs(at(1.5)));
}

}  // namespace
}  // namespace concdesold

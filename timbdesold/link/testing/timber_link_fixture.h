#pragma once
#include <array>
// framecalc's side of a timber design command, served by a fake link: a
// 5 m timber beam (bar 1, nodes 1 and 2) under 5 kN/m with a post (bar 2)
// below its end B, solved; the bars', nodes' and buckling blocks served on
// their topics. timbdesold's tables then start empty, as in a fresh
// process (the material library stays: both read it).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "designshell/testing/fake_framecalc_link.h"
#include "framecalc/analysis/analysis_state.h"
#include "framecalc/analysis/buckling_records.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/packed_blocks.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "timbdesold/checks/results_record.h"
#include "timbdesold/link/bar_session.h"
#include "timbdesold/model/testing/timber_fixtures.h"

namespace timbdesold::testing {

inline const char* const kConnectText = "Nie można ustanowić połączenia DDE.";

class TimberLinkFixture : public ::testing::Test {
 protected:
  using Section = std::function<int(framecalc::sections::TDrewno81Mat& wood)>;
  void SetUp() override { Reset(); }
  void TearDown() override {
    Reset();
    framecalc::sections::ResetMaterialState();
  }
  static void Reset() {
    framecalc::sections::ResetSectionTable();
    framecalc::kernel::ResetParametry2D();
    framecalc::analysis::ResetAnalysisState();
    framecalc::model::EmptyCombinationArrays();
  }

  // framecalc's side: a 5 m timber beam (bar 1, nodes 1 and 2) under 5 kN/m
  // with a post (bar 2) below its end B, solved; the blocks served on the
  // bars' and nodes' topics. Then timbdesold's tables start empty, as in a
  // fresh process (the material library stays: both read it).
  // `section` builds the beam's section (a 400 × 120 rectangle unless given).
  void ServeFrame(bool timber = true, const Section& build = {}) {
    auto& wood = AddTimber();
    const int section = build ? build(wood) : AddSection(0, TimberProfile('B', 400, 120, wood));
    int served = section;
    if (!timber) {
      // The same rectangle in a material that is no 1981-code timber.
      auto other = std::make_unique<framecalc::sections::TMaterial>();
      other->FNumer = 500;
      other->FNazwa = "Inny";
      framecalc::sections::TMaterial& material = *other;
      framecalc::sections::MaterialList().Add(std::move(other));
      served = AddSection(0, TimberProfile('B', 400, 120, material));
    }
    // framecalc's model, a value of the test's own; its builders, analysis
    // and packers work on the model in use.
    const auto host = std::make_unique<framecalc::model::TModelTables>();
    framecalc::model::TModelTables& m = *host;
    const framecalc::model::TModelInUse use(m);
    m.GroupCount = 1;
    m.Group(1).Letter = loadGroup_;
    m.ActiveGroups = m.UsedGroups = framecalc::model::GroupLetterBit(loadGroup_);
    framecalc::model::testing::FrameNode(0, 0);
    framecalc::model::testing::FrameNode(5, 0);
    framecalc::model::testing::FrameNode(5, -3);
    framecalc::model::testing::FrameBar(1, 2, framecalc::model::kReleaseRigidRigid, 0, 0, section, section);
    framecalc::model::testing::FrameBar(2, 3, framecalc::model::kReleaseRigidRigid, 0, 0, section, section);
    framecalc::model::testing::FrameSupport(1, framecalc::model::kSupportPin);
    framecalc::model::testing::FrameSupport(3, framecalc::model::kSupportFixed);
    framecalc::model::testing::FrameLoad(1, framecalc::model::kLoadDistributed, 0, 5, load_, load_, 0, loadGroup_);
    framecalc::model::UpdateNodeJoints();
    ASSERT_TRUE(framecalc::analysis::RunStaticAnalysis(m));
    // The bars as framecalc serves them: on the served section.
    for (int bar : {1, 2}) m.Bar(bar).SectionA = m.Bar(bar).SectionB = served;
    for (int bar : {1, 2}) {
      platform::Bytes data(framecalc::model::kPackedBlockSize);
      ASSERT_TRUE(framecalc::model::PackBarData(bar, data));
      servedBars_[bar] = data;
      link_.Serve(bar, "Pret32", data);
      link_.Serve(bar, "Pret32_char", data);
      platform::Bytes sections;
      ASSERT_TRUE(framecalc::sections::PackBarSections(served, served, sections));
      link_.Serve(bar, "PrzekrojePreta", sections);
    }
    for (int node : {1, 2, 3}) {
      platform::Bytes data(framecalc::model::kPackedBlockSize);
      ASSERT_TRUE(framecalc::model::PackNodeData(node, data));
      link_.Serve(node, "Wezel", data);
    }
    framecalc::analysis::TBucklingRec buckling;
    buckling.mu = 1, buckling.ma = 0, buckling.mb = 0, buckling.kv = 1e20, buckling.valid = 1;
    const auto bytes = framecalc::analysis::PackBucklingRec(buckling);
    link_.Serve(0, "DlugoscWyb", platform::Bytes(bytes.begin(), bytes.end()));
    framecalc::sections::ResetSectionTable();
    framecalc::analysis::ResetAnalysisState();
  }

  const designshell::testing::TFakeFramecalcLink::TPoke* Poked(const std::string& item) const {
    for (const auto& p : link_.Pokes())
      if (p.Item == item) return &p;
    return nullptr;
  }
  bool Journaled(const std::string& entry) const {
    return std::find(link_.Journal().begin(), link_.Journal().end(), entry) != link_.Journal().end();
  }

  double load_ = 5;       // kN/m on the beam
  char loadGroup_ = 'A';  // its load group, the one active
  // The bar data last served for bars 1 and 2 (index 0 unused).
  std::array<platform::Bytes, 3> servedBars_;
  designshell::testing::TFakeFramecalcLink link_;
  TimberLinkState state_;
  TimberSession session_{link_, state_};
  framecalc::kernel::testing::MessageBoxRecorder boxes_;
};

}  // namespace timbdesold::testing

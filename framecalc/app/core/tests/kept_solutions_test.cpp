// What the design service keeps solved for the task, across the main
// window's reading of the change messages that follow a design program's
// requests.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>

#include "framecalc/analysis/solver_state.h"
#include "framecalc/app/core/model_change.h"
#include "framecalc/app/core/testing/process_state.h"
#include "framecalc/design/design_server.h"
#include "framecalc/design/testing/design_frame.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/testing/plate_section.h"
#include "platform/core/binary_stream.h"

namespace framecalc::app {
namespace {

// The main window as the runs see it: each message 1127 read at once by
// its handler; each static analysis counted by the cursor it shows.
struct MainWindowHost : analysis::TAnalysisHost {
  void PostModelChanged(std::uint32_t, std::uint32_t flags) override { HandleModelChange(flags, {}); }
  void ShowWaitCursor() override { ++solves; }
  int solves = 0;
};

class KeptSolutions : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = analysis::SetAnalysisHost(&host_);
    ASSERT_EQ(sections::testing::AddSteelPlateSection(200, 100), 1);
    design::testing::AddColumnAndCantilever();
    model::TModelTables& m = model::Model();
    m.GroupCount = 2;
    for (int g = 1; g <= 2; ++g) {
      m.Group(g).Letter = static_cast<char>('A' + g - 1);
      m.Group(g).Kind = model::kGroupPermanent;
      m.Group(g).GammaMax = 1.2;
      m.Group(g).GammaMin = 0.9;
    }
    model::testing::FrameLoad(1, model::kLoadForce, 2, 2, 5, 5, 0, 'B');
    m.UsedGroups = m.ActiveGroups = kA | kB;
    m.DesignLoads = 1;
    model::ComputeGroupFactors();
  }
  void TearDown() override { analysis::SetAnalysisHost(old_); }

  std::optional<platform::Bytes> BarData() { return server_.Request({1, "2"}, "Pret32"); }
  bool PokeSets(std::uint32_t active) {
    platform::Bytes data(8);
    std::memcpy(data.data(), &active, 4);
    return server_.Poke({1, "2"}, "AktywneObc", data);
  }

  const std::uint32_t kA = model::GroupLetterBit('A');
  const std::uint32_t kB = model::GroupLetterBit('B');
  MainWindowHost host_;
  analysis::TAnalysisHost* old_ = nullptr;
  design::TDesignServer server_;
};

// A scan tries candidate sets and ends by giving the user's back, with the
// message "active groups changed": the sets the scan asked for are answered
// again from what was solved for them, byte for byte and without a solve.
// An edit of the task drops them: the same sets are solved again.
TEST_F(KeptSolutions, AScansEndKeepsThemAndATaskEditDropsThem) {
  const std::uint32_t revision = model::Model().InputRevision;
  std::optional<platform::Bytes> both, onlyA;
  {
    design::TUserGroupSets userSets;
    ASSERT_TRUE(PokeSets(kA | kB));
    both = BarData();
    ASSERT_TRUE(PokeSets(kA));
    onlyA = BarData();
  }
  ASSERT_TRUE(both && onlyA);
  EXPECT_NE(both, onlyA);
  EXPECT_EQ(model::Model().ActiveGroups, kA | kB);
  EXPECT_EQ(model::Model().InputRevision, revision) << "the scan's end is no edit of the task";

  const int solves = host_.solves;
  {
    design::TUserGroupSets userSets;
    ASSERT_TRUE(PokeSets(kA));
    EXPECT_EQ(BarData(), onlyA);
    ASSERT_TRUE(PokeSets(kA | kB));
    EXPECT_EQ(BarData(), both);
  }
  EXPECT_EQ(BarData(), both);
  EXPECT_EQ(host_.solves, solves) << "answered from the kept solutions";

  model::testing::FrameLoad(2, model::kLoadForce, 2, 2, 7, 7, 0, 'A');
  HandleModelChange(kChangeLoads, {});
  EXPECT_GT(model::Model().InputRevision, revision);
  const std::optional<platform::Bytes> edited = BarData();
  EXPECT_GT(host_.solves, solves) << "solved again after the edit";
  EXPECT_NE(edited, both);
}

}  // namespace
}  // namespace framecalc::app

// The reinforced-concrete portal frame written as a task framecalc opens:
// its sections keep the library's concrete. With FC_RC_FRAME_DIR set the
// task is also left there as "rama_zelbetowa" for trying concdes by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "framecalc/app/core/task_family.h"
#include "framecalc/sections/material.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"
#include "rcdesign/link/testing/rc_portal_frame.h"

namespace concdes {
namespace {

namespace fs = framecalc::sections;
namespace fm = framecalc::model;

TEST(RcPortalFrame, IsWrittenAndReadBackWithItsConcrete) {
  fs::MaterialList() = fs::TMaterialList::CreateFromFile(platform::testing::TestPath("MATERIALS"));
  ASSERT_TRUE(rcdesign::testing::BuildRcPortalFrame());
  platform::testing::TempDir dir;
  const std::string path = (dir.Path() / "rama_zelbetowa").string();
  ASSERT_TRUE(framecalc::app::WriteTaskFamily(path));
  if (const char* keep = std::getenv("FC_RC_FRAME_DIR")) {
    ASSERT_TRUE(framecalc::app::WriteTaskFamily((std::filesystem::path(keep) / "rama_zelbetowa").string()));
  }
  framecalc::app::ClearModel();
  fs::SectionTable().Clear();
  ASSERT_TRUE(framecalc::app::ReadTaskFamily(path));
  EXPECT_EQ(fm::Model().BarCount, 3);
  ASSERT_NE(fs::SectionTable().Get(2), nullptr);
  ASSERT_NE(fs::SectionTable().Get(2)->Material, nullptr);
  EXPECT_EQ(fs::SectionTable().Get(2)->Material->FRodzaj, fs::kRodzajBeton);
  EXPECT_EQ(fm::Model().Bar(2).SectionA, 2);
  framecalc::app::ClearModel();
  fs::SectionTable().Clear();
  fs::MaterialList().Clear();
}

}  // namespace
}  // namespace concdes

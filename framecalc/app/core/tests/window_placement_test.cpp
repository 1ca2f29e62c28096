// The main window's placement between runs and the size of a restored child.
#include "framecalc/app/core/window_placement.h"

#include <gtest/gtest.h>

#include "platform/core/settings_store.h"
#include "platform/testing/temp_dir.h"

namespace framecalc::app {
namespace {

TEST(WindowPlacementTest, FittingKeepsAWindowOnItsScreen) {
  const TWindowBox screen{0, 0, 1024, 700};
  struct Case {
    TWindowBox box;
    TWindowBox fitted;
  };
  const Case cases[] = {
      {{0, 0, 1024, 720}, {0, 0, 1024, 700}},          // the first size on a small screen
      {{100, 50, 640, 480}, {100, 50, 640, 480}},      // fits as it is
      {{900, 600, 640, 480}, {384, 220, 640, 480}},    // hanging off the right and the foot
      {{-300, -40, 640, 480}, {0, 0, 640, 480}},       // off the left and the top
      {{3000, 2000, 1920, 1200}, {0, 0, 1024, 700}},   // from a larger screen no longer there
  };
  for (const Case& c : cases) EXPECT_EQ(FitToArea(c.box, screen), c.fitted) << c.box.Left << "," << c.box.Top;
  // A work area that does not start at the origin (a panel at the top).
  EXPECT_EQ(FitToArea({0, 0, 800, 600}, {0, 30, 1024, 670}), (TWindowBox{0, 30, 800, 600}));
}

TEST(WindowPlacementTest, PlacementRoundTripsThroughTheSettings) {
  platform::testing::TempDir dir;
  platform::SettingsStore store(dir / "registry.ini");
  EXPECT_FALSE(ReadWindowPlacement(store, kMainWindowPlacementKey).has_value());
  const TWindowPlacement placement{{12, 34, 900, 650}, true};
  store.Update([&](platform::SettingsEditor& e) { WriteWindowPlacement(e, kMainWindowPlacementKey, placement); });
  EXPECT_EQ(ReadWindowPlacement(store, kMainWindowPlacementKey), placement);

  // A damaged size is no placement.
  store.Update([](platform::SettingsEditor& e) { e.WriteInt(kMainWindowPlacementKey, "Width", 0); });
  EXPECT_FALSE(ReadWindowPlacement(store, kMainWindowPlacementKey).has_value());
}

TEST(WindowPlacementTest, ARestoredChildGetsAUsefulSize) {
  const TWindowBox titleOnly{0, 0, 120, 25};
  // A child made while another was maximised has no size of its own.
  EXPECT_EQ(RestoredChildBox(titleOnly, std::nullopt, 900, 600), (TWindowBox{0, 0, 600, 400}));
  // It had one before it was maximised.
  EXPECT_EQ(RestoredChildBox(titleOnly, TWindowBox{30, 40, 500, 300}, 900, 600), (TWindowBox{30, 40, 500, 300}));
  // What the restore gave is kept when it is of a useful size.
  EXPECT_EQ(RestoredChildBox({50, 60, 420, 300}, TWindowBox{30, 40, 500, 300}, 900, 600),
            (TWindowBox{50, 60, 420, 300}));
  // A size remembered in a larger client area is fitted to this one.
  EXPECT_EQ(RestoredChildBox(titleOnly, TWindowBox{700, 500, 800, 500}, 900, 600), (TWindowBox{100, 100, 800, 500}));
}

}  // namespace
}  // namespace framecalc::app
